/*
 * Test fixture that builds a fresh clock database on one of four backends and starts a TdtmAppData
 * on it. Start writes INI settings under the fixture's temporary directory, pointing either to a
 * SQLite file or to a server database made by TestServers. It then builds the data module with
 * prompts that answer yes and throws with the collected notices when the module cannot continue.
 * Further stations reuse those settings, optionally through another host. Execute and Scalar run
 * raw SQL on the module's active connection, and AddGroup and AddEmployee insert rows through
 * Execute.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "tests/support/TestSupport.h"

#include "foundation/uFormatters.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Needed so AddBackendRows can add a QTest column of type TBackend.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Start-up asks only whether to create the tables of a new server database: yes.
class TAgreeingPrompts final : public TStartupPrompts
{
public:
    // Collected so that a failed start can report them in its exception text.
    QStringList notices;
    bool AskYesNo(TKind, const QString&) override { return true; }
    void Show(TKind, const QString& text) override { notices.append(text); }
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};

const QStringList WorkDays{u"MONDAY"_s,   u"TUESDAY"_s, u"WEDNESDAY"_s,
                           u"THURSDAY"_s, u"FRIDAY"_s,  u"SATURDAY"_s};

} // namespace

QString TClockTestDatabase::Name(TBackend backend)
{
    // Indexed by the enum value, so the list order must follow the enum: Sqlite, the value 0,
    // gives "sqlite".
    static const QStringList names{u"sqlite"_s, u"mariadb"_s, u"firebird"_s, u"postgres"_s};
    return names.at(backend);
}

const QList<TClockTestDatabase::TBackend>& TClockTestDatabase::AllBackends()
{
    static const QList<TBackend> backends{Sqlite, MariaDb, Firebird, Postgres};
    return backends;
}

std::map<TClockTestDatabase::TBackend, std::unique_ptr<TClockTestDatabase>>
TClockTestDatabase::StartAvailable()
{
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> databases;
    for (TBackend backend : AllBackends()) {
        auto database = std::make_unique<TClockTestDatabase>(backend);
        // A backend whose Start returns false is left out of the map, so a lookup for it yields
        // null. An exception thrown by Start leaves this function.
        if (database->Start())
            databases[backend] = std::move(database);
    }
    return databases;
}

void TClockTestDatabase::AddBackendRows(const QList<TBackend>& backends)
{
    QTest::addColumn<TBackend>("backend");
    for (TBackend backend : backends)
        QTest::newRow(qPrintable(Name(backend))) << backend;
}

TClockTestDatabase::TClockTestDatabase(TBackend backend, const QString& localFolder)
    : m_backend(backend), m_localFolder(localFolder)
{
}

TClockTestDatabase::~TClockTestDatabase()
{
    m_appData.reset(); // Firebird drops no database that is still attached
    if (m_server)
        TestServers::DropDatabase(*m_server);
}

bool TClockTestDatabase::Start()
{
    // Redirects the user directories into this fixture's temporary directory, so the UserScope
    // settings below are written there. StartAnotherStation reads them back with the same names.
    TestSupport::UseUserDirectoriesIn(m_dir.path());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
    if (m_backend == Sqlite) {
        settings.setValue(u"DatabaseType"_s, Dialect::LOCAL);
        settings.setValue(u"DatabaseName"_s,
                          QDir(m_localFolder.isEmpty() ? m_dir.path() : m_localFolder).filePath(u"clock.db"_s));
    } else {
        // PostgreSQL covers the remaining non-SQLite backend.
        const int dialect = m_backend == MariaDb    ? TestServers::DialectMySql
                            : m_backend == Firebird ? TestServers::DialectInterbase
                                                    : TestServers::DialectPostgres;
        m_server = TestServers::CreateDatabase(dialect, u"clock"_s);
        // With no server database, the fixture reports the backend as unavailable instead of
        // throwing.
        if (!m_server)
            return false;
        settings.setValue(u"DatabaseType"_s, m_server->dialect);
        settings.setValue(u"HostName"_s, QString(m_server->host + u':' + QString::number(m_server->port)));
        settings.setValue(u"DatabaseName"_s, m_server->database);
        settings.setValue(u"UserName"_s, m_server->user);
        settings.setValue(u"Password"_s, m_server->password);
    }
    // A station that has been set up: the main window opens without the setup wizard (whose tests
    // start it again).
    settings.setValue(u"WizardStep"_s, 5);
    // Flushed to disk before the data module is constructed, so it reads these values.
    settings.sync();

    TAgreeingPrompts prompts;
    m_appData = std::make_unique<TdtmAppData>(prompts);
    // Throws instead of returning false, which keeps a broken start-up apart from an unconfigured
    // server.
    if (m_appData->CannotContinue())
        throw std::runtime_error(prompts.notices.join(u'\n').toStdString());
    return true;
}

std::unique_ptr<TdtmAppData> TClockTestDatabase::StartStationIn(const QString& settingsRoot)
{
    // Writes no settings itself; it relies on those already stored under settingsRoot.
    TestSupport::UseUserDirectoriesIn(settingsRoot);
    TAgreeingPrompts prompts;
    auto appData = std::make_unique<TdtmAppData>(prompts);
    if (appData->CannotContinue())
        throw std::runtime_error(prompts.notices.join(u'\n').toStdString());
    return appData;
}

std::unique_ptr<TdtmAppData> TClockTestDatabase::StartAnotherStation(const QString& hostName)
{
    TestSupport::UseUserDirectoriesIn(m_dir.path()); // the settings Start() wrote
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
    // Saved so the fixture's own host can be written back after the new station has read the
    // override.
    const QVariant ownHost = settings.value(u"HostName"_s);
    if (!hostName.isEmpty()) {
        settings.setValue(u"HostName"_s, hostName);
        settings.sync();
    }
    // Runs after StartStationIn returns or throws, so later stations see the original host again.
    // With no override it writes back the same value.
    const auto restoreHost = qScopeGuard([&] {
        settings.setValue(u"HostName"_s, ownHost);
        settings.sync();
    });
    return StartStationIn(m_dir.path());
}

std::unique_ptr<TdtmAppData> TClockTestDatabase::StartImpatientStation()
{
    auto station = StartAnotherStation();
    // MariaDB gets its session variable, and every other backend gets the lock_timeout statement.
    station->DBManager().Execute(m_backend == MariaDb ? u"SET SESSION innodb_lock_wait_timeout = 1"_s
                                                      : u"SET lock_timeout = '1s'"_s);
    return station;
}

QSqlDatabase TClockTestDatabase::Database() const
{
    // Queries go to the same named connection the data module uses.
    return QSqlDatabase::database(m_appData->ActiveConnectionName());
}

void TClockTestDatabase::Execute(const QString& sql) const
{
    QSqlQuery query(Database());
    if (!query.exec(sql))
        throw std::runtime_error(QString(query.lastError().text() + u'\n' + sql).toStdString());
}

QVariant TClockTestDatabase::Scalar(const QString& sql) const
{
    QSqlQuery query(Database());
    if (!query.exec(sql))
        throw std::runtime_error(QString(query.lastError().text() + u'\n' + sql).toStdString());
    // With no row, the result is an invalid QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void TClockTestDatabase::AddGroup(int groupId, const QStringList& startBreakEndTimes, int minutesToWork,
                                  int tolerance, bool checkInEarly, int sundayMinutes) const
{
    // The columns and values lists stay parallel and are joined into one INSERT at the end.
    QStringList columns{u"GROUPID"_s, u"GROUPNAME"_s, u"TOLERANCE"_s, u"CHECKINEARLY"_s};
    QStringList values{QString::number(groupId), u"'Group %1'"_s.arg(groupId), QString::number(tolerance),
                       checkInEarly ? u"1"_s : u"0"_s};
    for (const QString& day : WorkDays) {
        const QStringList suffixes{u"_S"_s, u"_L"_s, u"_B"_s, u"_E"_s};
        for (int i = 0; i < suffixes.size(); ++i) {
            columns.append(day + suffixes[i]);
            // Suffix i takes time i. QStringList::value returns an empty string past the end, so
            // two times such as {"08:00","12:00"} leave _B and _E as empty, meaning null.
            values.append(Formatters::TimeOfDayForSQL(startBreakEndTimes.value(i)));
        }
        columns.append(day + u"_T"_s);
        values.append(QString::number(minutesToWork));
    }
    // Six days of five columns plus these two and the first four give 36 columns.
    columns << u"SUNDAY_S"_s << u"SUNDAY_T"_s;
    values << u"0"_s << QString::number(sundayMinutes);
    Execute(
        u"INSERT INTO EMPLOYEEGROUPS (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), values.join(u", "_s)));
}

void TClockTestDatabase::AddEmployee(int employeeId, int groupId) const
{
    // Names are derived from the id, for example 7 gives 'First7' and 'Last7'.
    Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION) "
            "VALUES (%1, 'First%1', 'Last%1', %2, 0)"_s.arg(employeeId)
                .arg(groupId));
}
