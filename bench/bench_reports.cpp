// The employee time report for 100 employees over one month, to PDF: the whole path (database,
// time calculations, page drawing, PDF) beside the engine alone writing the same pages to PDF,
// in the same run. Prints the best of a few runs of each and their ratio.
#include "tests/clock/ClockTestDatabase.h"
#include "reports/engine/TPdfRenderer.h"
#include "clock/uPunchEngine.h"
#include "reports/uReportRequest.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

constexpr int Employees = 100;
constexpr int Runs = 3;

double BestSeconds(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// Two work periods on each working day of March 2025 for every employee, punched through the
// punch engine; every third employee comes late on Mondays and leaves early on Fridays.
void Punch(TClockTestDatabase& database)
{
    database.AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 10, false);
    database.Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'Almacén' WHERE GROUPID = 1"_s);
    for (int id = 1; id <= Employees; ++id) {
        database.AddEmployee(id, 1);
        database.Execute(u"UPDATE EMPLOYEES SET REGULARRATE = 12.5, EXTRARATE = 18.75 WHERE EMPLOYEEID = %1"_s.arg(id));
    }
    TPunchEngine engine(database.AppData().Database(), database.AppData().Settings());
    for (QDate day(2025, 3, 1); day.month() == 3; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const TDateTime date = DateTimeConv::FromQDate(day);
        for (int id = 1; id <= Employees; ++id) {
            const bool late = id % 3 == 0 && day.dayOfWeek() == 1;
            const bool early = id % 3 == 0 && day.dayOfWeek() == 5;
            engine.RegisterCheckIn(
                {.EmployeeId = id,
                 .PunchTime = date + DateTimeConv::EncodeTime(late ? 8 : 7, late ? 40 : 55)});
            engine.RegisterCheckOut({.EmployeeId = id, .PunchTime = date + DateTimeConv::EncodeTime(12, 0)});
            engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = date + DateTimeConv::EncodeTime(13, 0)});
            engine.RegisterCheckOut(
                {.EmployeeId = id, .PunchTime = date + DateTimeConv::EncodeTime(early ? 15 : 17, id % 7)});
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    TClockTestDatabase database(TClockTestDatabase::Sqlite);
    database.Start();
    out << "Punching " << Employees << " employees x March 2025 through the punch engine..." << Qt::endl;
    QElapsedTimer setup;
    setup.start();
    database.Execute(u"PRAGMA synchronous = OFF"_s); // only to make the fixture quickly
    Punch(database);
    out << "  done in " << setup.elapsed() / 1000.0 << " s" << Qt::endl;

    TReportRequest request;
    request.Kind = TReportKind::EmployeeTime;
    request.StartDate = DateTimeConv::EncodeDate(2025, 3, 1);
    request.LastDay = DateTimeConv::EncodeDate(2025, 3, 31);
    TdtmAppData& appData = database.AppData();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"cards.pdf"_s);

    const double wholePath = BestSeconds([&] { WriteReport(appData, request, TReportFormat::Pdf, file); });
    const TReportDocument document = BuildReport(appData, request);
    const double engineAlone = BestSeconds([&] {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        TPdfRenderer().Write(document, buffer);
    });
    const double drawing = BestSeconds([&] { BuildReport(appData, request); });

    out << "Time card, " << Employees << " employees, " << document.PageCount() << " pages (best of " << Runs
        << "):" << Qt::endl;
    out << "  whole path (database -> pages -> PDF file): " << wholePath << " s" << Qt::endl;
    out << "  of which reading and drawing the pages:      " << drawing << " s" << Qt::endl;
    out << "  engine alone (the same pages -> PDF):        " << engineAlone << " s" << Qt::endl;
    out << "  ratio whole path / engine alone:             " << wholePath / engineAlone << Qt::endl;
    out << "  goal under 2 s for the whole path:           " << (wholePath < 2 ? "met" : "NOT met") << Qt::endl;
    return 0;
}
