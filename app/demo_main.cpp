// kronvikclock2-demo: fills the station's database with a small demo staff, enrolling each
// employee's finger on the simulated reader through the program's own reader wrapper. Run by
// scripts/run --demo, before the program starts (the reader is free then).
#include "clock/uAppStartup.h"
#include "foundation/uClock.h"
#include "app/uConsolePrompts.h"
#include "app/uDemoData.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTextStream>

namespace
{

bool PlaceFinger(const QString& finger, int times)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/trivane-sim"),
               {QStringLiteral("place"), finger, QStringLiteral("--times"), QString::number(times)});
    return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KronvikClock2"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrelo"));
    QTextStream out(stdout);
    TConsolePrompts prompts;
    const auto appData = CreateAppData(prompts);
    if (appData->CannotContinue())
        return 1;
    std::pair<TDateTime, TDateTime> history;
    try {
        TDemoData demo(*appData, PlaceFinger);
        if (!demo.Fill()) {
            out << "The database already has employees; nothing was added." << Qt::endl;
            return 0;
        }
        history = demo.AddHistory(TClock::Now());
    } catch (const Exception& error) {
        QTextStream(stderr) << error.Message() << Qt::endl;
        return 1;
    }
    out << "Demo staff added:" << Qt::endl;
    for (const QString& line : TDemoData::Summary())
        out << "  " << line << Qt::endl;
    out << "with a month of punches from " << DateTimeConv::ToQDate(history.first).toString(Qt::ISODate) << " to "
        << DateTimeConv::ToQDate(history.second).toString(Qt::ISODate) << " for the reports." << Qt::endl;
    return 0;
}
