// Prepares a station for the browser tests, which run `kronvikclock2 serve` on it:
//
//   web_test_seed ROOT setup      the database ROOT/clock.db with the people of WebTestSite, Eve's
//                                 day of work two days ago and Eve checked in now, all punched
//                                 through the punch engine
//   web_test_seed ROOT check-out  Eve checks out now (ROOT/config holds the station's settings)
#include "tests/support/TestSupport.h"
#include "tests/web/WebTestSite.h"
#include "foundation/uPasswordHash.h"
#include "clock/uPunchEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

class TQuietPrompts final : public TStartupPrompts
{
public:
    bool AskYesNo(TKind, const QString&) override { return true; }
    void Show(TKind, const QString& text) override { QTextStream(stderr) << text << Qt::endl; }
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};

constexpr int Eve = 3;
constexpr double Hour = 1.0 / 24;

void Setup(const QString& root)
{
    TClockTestDatabase database(TClockTestDatabase::Sqlite, root);
    if (!database.Start())
        throw std::runtime_error("the database could not be made");
    WebTestSite::AddPeople(database);
    TPunchEngine engine(database.AppData().Database(), database.AppData().Settings());
    const TDateTime now = database.AppData().GetServerTime();
    const TDateTime twoDaysAgo = std::floor(now) - 2;
    engine.RegisterCheckIn({.EmployeeId = Eve, .PunchTime = twoDaysAgo + 9 * Hour});
    engine.RegisterCheckOut({.EmployeeId = Eve, .PunchTime = twoDaysAgo + 17.5 * Hour});
    engine.RegisterCheckIn({.EmployeeId = Eve, .PunchTime = now});
}

void CheckOut(const QString& root)
{
    TestSupport::UseUserDirectoriesIn(root);
    TQuietPrompts prompts;
    TdtmAppData appData(prompts);
    if (appData.CannotContinue())
        throw std::runtime_error("the database could not be opened");
    TPunchEngine(appData.Database(), appData.Settings())
        .RegisterCheckOut({.EmployeeId = Eve, .PunchTime = appData.GetServerTime()});
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: web_test_seed ROOT setup|check-out" << Qt::endl;
        return 2;
    }
    PasswordHash::SetCost(PasswordHash::LowestCost());
    const QString root = QDir(arguments[1]).absolutePath();
    try {
        if (arguments[2] == u"setup"_s)
            Setup(root);
        else
            CheckOut(root);
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
