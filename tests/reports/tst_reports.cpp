/*
 * Qt Test suite that checks the report builders against a fixed set of employees, punches and
 * groups that Fill loads into every available database backend. Most tests build a report document
 * with BuildReport, flatten it with DocumentText and search it for expected lines. Others write
 * files through WriteReport or WriteEmailReport and read them back, or inspect the document's
 * pages, images and page setup directly. All tests share the databases in m_databases, so a test
 * that adds employees or records, or changes an option, undoes or retires the change through a
 * scope guard. Data-driven tests take their rows from the matching _data function, often one row
 * per backend.
 */
#include "tests/reports/ReportFixture.h"
#include "reports/engine/TReportDocument.h"
#include "foundation/uAppSession.h"
#include "foundation/uExceptions.h"
#include "reports/uKXReports.h"
#include "reports/uReportRequest.h"

#include "foundation/uClock.h"
#include "clock/uPunchEngine.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace ReportFixture;
using TBackend = TClockTestDatabase::TBackend;

// Registers the types carried through QTest columns, so addColumn and QFETCH can store and read
// them as QVariant values.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)
Q_DECLARE_METATYPE(TReportFormat)
Q_DECLARE_METATYPE(TReportKind)
Q_DECLARE_METATYPE(TReportRequest)

namespace
{

// Fails with the whole text when a line is missing, so the difference shows at once.
void ExpectLines(const QString& text, const QStringList& lines)
{
    // Each entry is matched as a substring, so one entry can hold several consecutive lines joined
    // by \n and must then appear with exactly that layout; the first missing entry ends the loop.
    for (const QString& line : lines) {
        if (!text.contains(line))
            QFAIL(qPrintable(u"missing \"%1\" in:\n%2"_s.arg(line, text)));
    }
}

// Takes the request by value and returns a copy with the selection, the chosen ids and the details
// flag replaced; details defaults to off, so callers that omit it get the summary form of a
// report.
TReportRequest With(TReportRequest request, TReportSelection selection, QList<int> ids, bool details = false)
{
    request.Selection = selection;
    request.Ids = std::move(ids);
    request.IncludeDetails = details;
    return request;
}

} // namespace

// Each slot reads one or more backends from m_databases; AppData gives a backend's application
// data, and Build turns a request into the flat text that the assertions search.
class TestReports : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Holds the files the output tests write; QTemporaryDir removes the directory when the test
    // object is destroyed.
    QTemporaryDir m_dir;

    // Looks the backend up in m_databases and returns that database's application data, which
    // holds the options and connections the report builders read.
    TdtmAppData& AppData(TBackend backend) { return m_databases[backend]->AppData(); }

    // Builds the document and flattens it to text in one step; setting REPORT_DUMP in the
    // environment prints each built report, which helps when writing new expected lines.
    QString Build(TBackend backend, const TReportRequest& request)
    {
        const QString text = DocumentText(BuildReport(AppData(backend), request));
        if (qEnvironmentVariableIsSet("REPORT_DUMP"))
            qInfo().noquote() << text;
        return text;
    }

private slots:
    // Runs once before every other slot. The US English default locale fixes the formats the
    // expected strings rely on, such as 3/4/2024 dates and $ amounts. Each started backend gets
    // the same fixture data and options, and ExtraTimeComp at 0 is the baseline that tests
    // changing it restore.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_databases = TClockTestDatabase::StartAvailable();
        for (auto& [backend, database] : m_databases) {
            Fill(*database);
            database->AppData().AppRegistry().TimeFormat = 1; // 24-hour clock
            database->AppData().AppRegistry().ExtraTimeComp = 0;
        }
    }

    // One row per backend, so the same expectations are checked on each database.
    void timeCard_data() { TClockTestDatabase::AddBackendRows(); }
    void timeCard()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // The grand total is the sum of the four pay lines, each hours times rate: 14:30 at $10.00
        // is 14.5 × 10 = 145.00, and 145.00 + 5.00 + 56.00 + 54.00 = 260.00.
        const QString text = Build(backend, WeekRequest(TReportKind::EmployeeTime));
        ExpectLines(text, {
            u"Employee Time Report"_s,
            u"Employee: | Müller-Ñúñez, Zoë"_s,
            u"Group: | Shop"_s,
            u"Period: | 3/4/2024 - 3/10/2024"_s,
            u"Check In | Check Out | Normal | Extra | Sick | Vacations | Notes"_s,
            u"3/4/2024 08:00:00 | 3/4/2024 11:00:00 | 3:00 | 0:00 | 0:00 | 0:00"_s,
            u"3/5/2024 12:00:00 | 3/5/2024 16:00:00 | 3:40 | 0:20 | 0:00 | 0:00"_s,
            u"3/6/2024 08:00:00 | 3/6/2024 10:00:00 | 2:00 | 0:00 | 0:00 | 0:00 | Manually modified by Rivera, Ana. Médico:"_s,
            u"3/7/2024 08:00:00 | 3/7/2024 15:00:00 | 0:00 | 0:00 | 7:00 | 0:00"_s,
            u"3/8/2024 08:00:00 | 3/8/2024 14:00:00 | 0:00 | 0:00 | 0:00 | 6:00"_s,
            u"14:30 | 0:20 | 7:00 | 6:00"_s,
            u"Regular Time: | 14:30 @ $10.00 = $145.00"_s,
            u"Extra Time: | 0:20 @ $15.00 = $5.00"_s,
            u"Sick Time: | 7:00 @ $8.00 = $56.00"_s,
            u"Vacation Time: | 6:00 @ $9.00 = $54.00"_s,
            u"Grand Total: | $260.00"_s,
            u"Employee: | Rivera, Ana"_s,
            u"3/4/2024 08:00:00 | 3/4/2024 11:00:00 | 3:00 | 0:00 | 0:00 | 0:00 | Manually modified by Müller-Ñúñez, Zoë.\nForgot to punch"_s,
            u"Grand Total: | $70.00"_s,
            u"Employee: | Nobody, Empty"_s,
            u"There are no records in this period."_s,
            u"Grand Total: | $0.00"_s,
        });
        // A note's lines go on below its record, wrapped inside the page.
        ExpectLines(text, {u"\nVuelvo mañana, \"seguro\"\n"_s});
    }

    void checkOutReasons_data() { TClockTestDatabase::AddBackendRows(); }
    void checkOutReasons()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // With details the report lists each record that has a checkout reason, then a
        // per-employee count; Ana has none, so her section shows the empty message.
        const TReportRequest request = WeekRequest(TReportKind::CheckOutReasons);
        ExpectLines(Build(backend, With(request, TReportSelection::Employees, {Zoe, Ana}, true)),
                    {u"Date | Check Out Reason | Check Out | Time Missed | Notes"_s,
                     u"3/6/2024 | Médico | 10:00:00 |  00:30 | Médico: cita urgente"_s,
                     u"Times Out | 1 |  00:30"_s, u"Employee: | Rivera, Ana"_s,
                     u"No Records with Checkout Reason"_s});
        // Without details the same records are summed per reason instead of listed.
        ExpectLines(Build(backend, With(request, TReportSelection::Employees, {Zoe}, false)),
                    {u"Check Out Reason | Times Out | Time Missed"_s, u"0001   - Médico | 1 |  00:30"_s});
    }

    void punctuality_data() { TClockTestDatabase::AddBackendRows(); }
    void punctuality()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const TReportRequest request = WeekRequest(TReportKind::Punctuality);
        // Fewest incidents first. Zoë: late Tuesday; Wednesday out early on an incomplete day
        // (2) and back late the same day (1, its incomplete day already counted). Ana: late,
        // early and incomplete on one record.
        ExpectLines(Build(backend, request),
                    {u"Place | Employee | Group | Incidents | Time Difference"_s, u"1 | Nobody, Empty | Shop | 0 |  00:00"_s,
                     u"2 | Rivera, Ana | Shop | 3 |  02:00"_s, u"3 | Müller-Ñúñez, Zoë | Shop | 4 |  04:10"_s});
        // With a group selection each group gets its own section, and a group without employees
        // still prints its header, period and column row before its message.
        ExpectLines(Build(backend, With(request, TReportSelection::Groups, {Shop, EmptyGroup})),
                    {u"Group: | Shop"_s, u"Place | Employee | Times Late | Time Difference"_s,
                     u"2 | Rivera, Ana | 3 |  02:00"_s, u"3 | Müller-Ñúñez, Zoë | 4 |  04:10"_s,
                     u"Group: | Vacía\nPeriod: | 3/4/2024 - 3/10/2024\nPlace | Employee | Times Late | Time Difference\n"
                     "Group Without Employees"_s});
    }

    void exceptions_data() { TClockTestDatabase::AddBackendRows(); }
    void exceptions()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const TReportRequest request = WeekRequest(TReportKind::Exceptions);
        // The late arrival differences are the arrival minus the expected time, 08:40 − 08:00 =
        // 00:40 and 10:30 − 08:00 = 02:30; incomplete days show scheduled hours, worked hours and
        // the shortfall, 06:00 − 02:30 = 03:30.
        ExpectLines(Build(backend, With(request, TReportSelection::Employees, {Zoe, Ana, Empty}, true)),
                    {u"Late Arrivals\nDate | Should Arrive | Arrived | Time Difference | Notes\n"
                     "3/5/2024 | 08:00:00 | 08:40:00 |  00:40\n3/6/2024 | 08:00:00 | 10:30:00 |  02:30"_s,
                     u"Leaves Early\nDate | Should Leave | Left | Time Difference | Notes\n"
                     "3/6/2024 | 11:00:00 | 10:00:00 |  01:00 | * Modified by Rivera, Ana"_s,
                     u"3/6/2024 |  06:00 |  02:30 |  03:30 | * Modified by Rivera, Ana"_s,
                     u"3/5/2024 |  06:00 |  01:00 |  05:00\n"_s,
                     u"Incomplete Work Days\nThere are no exceptions"_s});
        // Without a selection the report summarises per group: one row per employee with each
        // kind's count and their sum, 2 + 1 + 1 = 4 for Zoë, and groups without employees still
        // appear.
        ExpectLines(Build(backend, request),
                    {u"Employee | Late Arrivals | Leaves Early | Incomplete Work Days | Total"_s,
                     u"Müller-Ñúñez, Zoë | 2 | 1 | 1 | 4"_s, u"Nobody, Empty | 0 | 0 | 0 | 0"_s,
                     u"Rivera, Ana | 1 | 1 | 1 | 3"_s, u"Group: | Vacía"_s, u"Group Without Employees"_s});
        // Single employees without details: nothing follows the page header.
        QCOMPARE(Build(backend, With(request, TReportSelection::Employees, {Zoe})), u"Exception Report"_s);
    }
    // Every output carries the same figures as the pages.
    void outputs_data()
    {
        QTest::addColumn<TReportRequest>("request");
        QTest::addColumn<TReportFormat>("format");
        QTest::addColumn<QStringList>("expected");
        // Figures that the readable output of every format must contain, taken from the same
        // fixture as the page tests above.
        const QStringList timeCard{u"14:30"_s, u"0:20"_s, u"$260.00"_s, u"$70.00"_s};
        const QStringList punctuality{u"04:10"_s, u"02:00"_s};
        const QStringList exceptions{u"08:40"_s, u"03:30"_s};
        const QStringList reasons{u"00:30"_s};
        // A local table of reports: the label used in the row name, the request and the figures
        // expected in its output.
        const struct {
            const char* name;
            TReportRequest request;
            QStringList expected;
        } reports[] = {
            {"time card", WeekRequest(TReportKind::EmployeeTime), timeCard},
            {"reasons", With(WeekRequest(TReportKind::CheckOutReasons), TReportSelection::AllEmployees, {}, true),
             reasons},
            {"punctuality", WeekRequest(TReportKind::Punctuality), punctuality},
            {"exceptions", With(WeekRequest(TReportKind::Exceptions), TReportSelection::Groups, {Shop}, true),
             exceptions},
        };
        // Adds one row per report and format, named after the report and the format's extension.
        for (const auto& report : reports) {
            for (TReportFormat format : {TReportFormat::Pdf, TReportFormat::Html, TReportFormat::Rtf,
                                         TReportFormat::Text}) {
                QTest::addRow("%s %s", report.name, qPrintable(FormatExtension(format)))
                    << report.request << format << report.expected;
            }
        }
        // Names and notes that only the PDF's text and the plain text show as they are.
        QTest::addRow("time card pdf names") << WeekRequest(TReportKind::EmployeeTime) << TReportFormat::Pdf
                                             << QStringList{u"Müller-Ñúñez, Zoë"_s, u"Grand Total:"_s,
                                                            u"by Rivera, Ana. Médico:"_s};
        // CSV is not among the four formats looped above, so it is checked here through the
        // per-employee total rows, whose names are quoted because they contain a comma.
        QTest::addRow("time card csv") << WeekRequest(TReportKind::EmployeeTime) << TReportFormat::Csv
                                       << QStringList{u"Rivera, Ana\",Total,,7:00,0:00,0:00,0:00,"_s,
                                                      u"\"Müller-Ñúñez, Zoë\",Total,,14:30,0:20,7:00,6:00,"_s};
    }
    // Runs on SQLite only; WriteAndRead is handed the temporary directory's path and returns the
    // output's text for the substring checks.
    void outputs()
    {
        QFETCH(TReportRequest, request);
        QFETCH(TReportFormat, format);
        QFETCH(QStringList, expected);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        ExpectLines(WriteAndRead(database->AppData(), request, format, m_dir.path()), expected);
    }

    void csv()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        const QString path = m_dir.filePath(u"card.csv"_s);
        // The selection lists Ana first, so her records lead the file.
        WriteReport(database->AppData(), With(WeekRequest(TReportKind::EmployeeTime), TReportSelection::Employees,
                                              {Ana, Zoe, Empty}),
                    TReportFormat::Csv, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reads raw bytes so the leading UTF-8 byte order mark can be checked before decoding;
        // mid(3) drops those three bytes and the rows are split on CRLF, the CSV line ending.
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
        // Row 0 is the heading; row 1 is Ana's first record, with her name quoted because of its
        // comma and the note as one quoted field.
        QCOMPARE(rows.value(0), u"Employee,Check In,Check Out,Regular,Extra,Sick,Vacation,Notes"_s);
        QCOMPARE(rows.value(1), u"\"Rivera, Ana\",2024-03-04 08:00,2024-03-04 11:00,3:00,0:00,0:00,0:00,"
                                "\"Manually modified by Müller-Ñúñez, Zoë. Forgot to punch\""_s);
        // Row 4 is Ana's total line: the check-out field is empty and the sums follow.
        QCOMPARE(rows.value(4), u"\"Rivera, Ana\",Total,,7:00,0:00,0:00,0:00,"_s);
        // The note's quotes doubled and its line breaks kept inside the quoted field.
        QVERIFY(rows.join(u"\r\n"_s).contains(
            u"2024-03-06 08:00,2024-03-06 10:00,2:00,0:00,0:00,0:00,\"Manually modified by Rivera, Ana. Médico: "
            "cita urgente\nVuelvo mañana, \"\"seguro\"\"\nTercera línea"_s));
        // An employee with no records still gets a total row of zero hours.
        QVERIFY(rows.contains(u"\"Nobody, Empty\",Total,,0:00,0:00,0:00,0:00,"_s));
        QCOMPARE(rows.last(), QString()); // the last row ends with its line break
    }

    // Every text and rule of every report stays on the paper, however long a note or name, on
    // US Letter and on A4 as the options choose.
    void insidePage_data()
    {
        QTest::addColumn<TReportRequest>("request");
        QTest::addColumn<int>("paper");
        TReportRequest timeCard = WeekRequest(TReportKind::EmployeeTime);
        // A copy of the time card with stations shown and one employee per page, which changes the
        // layout whose bounds are checked.
        TReportRequest withStations = timeCard;
        withStations.ShowStations = true;
        withStations.OneEmployeePerPage = true;
        const std::pair<const char*, TReportRequest> reports[] = {
            {"time card", timeCard},
            {"time card with stations", withStations},
            {"reasons", With(WeekRequest(TReportKind::CheckOutReasons), TReportSelection::AllEmployees, {}, true)},
            {"exceptions", With(WeekRequest(TReportKind::Exceptions), TReportSelection::AllEmployees, {}, true)},
            {"punctuality", WeekRequest(TReportKind::Punctuality)},
        };
        // Every report runs on both paper sizes; the paper is passed as an int because that is the
        // form the option stores.
        for (const auto& [name, request] : reports) {
            QTest::addRow("%s, Letter", name) << request << int(TReportPaper::Letter);
            QTest::addRow("%s, A4", name) << request << int(TReportPaper::A4);
        }
    }
    void insidePage()
    {
        QFETCH(TReportRequest, request);
        QFETCH(int, paper);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TAppRegistry& options = database->AppData().AppRegistry();
        // Sets the paper option before building; the guard puts it back to 0 when the slot
        // returns, even after a failed check, so later tests build with the default setup.
        options.ReportPaperSize = paper;
        const auto usual = qScopeGuard([&] { options.ReportPaperSize = 0; });
        const TReportDocument document = BuildReport(database->AppData(), request);
        // The document must carry the page setup of the chosen paper, which then gives the bounds
        // for every item.
        QCOMPARE(document.PageSetup, PaperPageSetup(paper));
        const TReportPageSetup& paperSetup = document.PageSetup;
        for (const TReportPage& page : document.Pages) {
            for (const TReportItem& item : page.Items) {
                if (const auto* text = std::get_if<TReportText>(&item)) {
                    // A text must start at or right of the page's left edge and end within the
                    // right margin; the 1e-6 tolerance absorbs rounding in the summed
                    // floating-point positions.
                    QVERIFY2(text->X >= 0 && text->X + text->Width <= paperSetup.Width - paperSetup.RightMargin + 1e-6,
                             qPrintable(text->Text));
                    // Only the top of a text is compared with the bottom margin.
                    QVERIFY2(text->Y <= paperSetup.Height - paperSetup.BottomMargin + 1e-6, qPrintable(text->Text));
                } else if (const auto* rect = std::get_if<TReportRect>(&item)) {
                    // Rules and boxes need only lie within the paper's full width, margins
                    // included.
                    QVERIFY(rect->X1 >= 0 && rect->X2 <= paperSetup.Width);
                }
            }
        }
    }

    // Whom "all employees" covers comes from the session the report is given: a supervisor sees the
    // own group only; an administrator, or nobody signed in (automated e-mail), everybody.
    void sessionDecidesWhomAllEmployeesCovers_data()
    {
        QTest::addColumn<int>("privileges");
        QTest::addColumn<int>("groupId");
        QTest::addColumn<QList<int>>("employees");
        QTest::addColumn<QList<int>>("groups");
        // The three fixture employees, all in Shop, since the supervisor of the shop sees every
        // one of them.
        const QList<int> staff{Zoe, Ana, Empty};
        // Each row gives a privilege level and the signed-in group, then the sorted employee and
        // group ids LoadEmployees must produce; the supervisor of the empty group gets that group
        // and no employees.
        QTest::newRow("nobody signed in") << 0 << 0 << staff << QList<int>{Shop, EmptyGroup};
        QTest::newRow("supervisor of the shop") << 1 << Shop << staff << QList<int>{Shop};
        QTest::newRow("supervisor of another group")
            << 1 << EmptyGroup << QList<int>{} << QList<int>{EmptyGroup};
        QTest::newRow("administrator") << 2 << EmptyGroup << staff << QList<int>{Shop, EmptyGroup};
    }
    void sessionDecidesWhomAllEmployeesCovers()
    {
        QFETCH(int, privileges);
        QFETCH(int, groupId);
        QFETCH(QList<int>, employees);
        QFETCH(QList<int>, groups);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TAppSession session;
        // A user id of 0 goes with the row for nobody signed in; otherwise Ana signs in with the
        // row's group and privileges.
        session.Login(privileges > 0 ? Ana : 0, groupId, privileges);
        TKXEmployeeTimeReport report(database->AppData().Database(), database->AppData().Settings(), session);
        report.LoadEmployees();
        // The ids are copied out and sorted so the comparison does not depend on the order in
        // which the report keeps them.
        QList<int> listed(report.EmployeeIds.begin(), report.EmployeeIds.end());
        QList<int> listedGroups(report.GroupIds.begin(), report.GroupIds.end());
        std::sort(listed.begin(), listed.end());
        std::sort(listedGroups.begin(), listedGroups.end());
        QCOMPARE(listed, employees);
        QCOMPARE(listedGroups, groups);
    }

    // Monthly overtime for a period that starts mid-month counts the month's earlier hours.
    void monthlyOvertimeFromMidMonth()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        // 60 minutes a day, Monday to Saturday: 6 hours a week, 24 a month.
        database->AddGroup(30, {u"08:00"_s, QString(), QString(), u"16:00"_s}, 60, 0, false);
        database->AddEmployee(30, 30);
        TPunchEngine engine(appData.Database(), appData.Settings());
        // Four full days, April 1 to 4, of 8 hours each; the first three already make 3 × 8 = 24
        // hours, the month's scheduled total, before the period begins.
        for (const QString& day : {u"2024-04-01"_s, u"2024-04-02"_s, u"2024-04-03"_s, u"2024-04-04"_s}) {
            engine.RegisterCheckIn({.EmployeeId = 30, .PunchTime = At(day + u" 08:00"_s)});
            engine.RegisterCheckOut({.EmployeeId = 30, .PunchTime = At(day + u" 16:00"_s)});
        }
        // Switches the overtime option to the setting this test covers; the guard restores 0 for
        // the tests that follow.
        appData.AppRegistry().ExtraTimeComp = 2;
        const auto reset = qScopeGuard([&] { appData.AppRegistry().ExtraTimeComp = 0; });
        TReportRequest request = With(WeekRequest(TReportKind::EmployeeTime), TReportSelection::Employees, {30});
        request.StartDate = Day(2024, 4, 4);
        request.LastDay = Day(2024, 4, 30);
        const QString text = Build(TBackend::Sqlite, request);
        // All 8 hours of April 4 are extra, because the scheduled 24 were used up by April 1 to 3,
        // which are counted but not listed.
        ExpectLines(text, {u"4/4/2024 08:00:00 | 4/4/2024 16:00:00 | 0:00 | 8:00 | 0:00 | 0:00"_s,
                           u"0:00 | 8:00 | 0:00 | 0:00"_s});
        QVERIFY2(!text.contains(u"4/3/2024"_s), "a record before the start is listed");
    }

    void requestErrors_data()
    {
        QTest::addColumn<TReportRequest>("request");
        TReportRequest request = WeekRequest(TReportKind::EmployeeTime);
        // The kind row expects CheckReportRequest to reject the kind value 5.
        request.Kind = static_cast<TReportKind>(5);
        QTest::addRow("kind") << request;
        request = WeekRequest(TReportKind::EmployeeTime);
        // The last day falls one day before the start, an empty period.
        request.LastDay = request.StartDate - 1;
        QTest::addRow("period") << request;
        // A group selection with no ids chooses nobody.
        QTest::addRow("nobody chosen") << With(WeekRequest(TReportKind::EmployeeTime), TReportSelection::Groups, {});
    }
    void requestErrors()
    {
        QFETCH(TReportRequest, request);
        // Each row must throw Exception from the check alone, without building a report.
        QVERIFY_THROWS_EXCEPTION(Exception, CheckReportRequest(request));
    }

    // What the mail dispatch calls: the range code's days from the program's clock, PDF.
    void emailReport()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        // A clock whose local time is fixed at Wednesday 2024-03-13 07:00, the same day from which
        // the dateRanges rows are computed.
        class TFixedClock final : public TClock
        {
        protected:
            QDateTime LocalNow() const override { return QDateTime(QDate(2024, 3, 13), QTime(7, 0)); }
        };
        // Installs the fixed clock globally; the guard installs nullptr again when the slot ends.
        TClock::Install(std::make_unique<TFixedClock>());
        const auto restore = qScopeGuard([] { TClock::Install(nullptr); });
        const QString file = m_dir.filePath(u"mailed.pdf"_s);
        WriteEmailReport(database->AppData(),
                         {.Kind = 4, .DatesRange = 4, .IncludeDetails = true, .FileName = file});
        QProcess pdftotext;
        // Extracts the PDF's text with the external pdftotext tool, keeping the layout and writing
        // to standard output through "-".
        pdftotext.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        ExpectLines(text, {u"Exception Report"_s, u"3/4/2024 - 3/10/2024"_s, u"08:40"_s});
        // A kind value of 9 must make WriteEmailReport throw.
        QVERIFY_THROWS_EXCEPTION(
            Exception, WriteEmailReport(database->AppData(), {.Kind = 9, .DatesRange = 4, .FileName = file}));
    }

    // Every report as CSV: its column headings, then a row per printed line of figures (totals
    // too), led by the employee or group; the same quoting as the time card.
    void csvOfEveryReport_data()
    {
        QTest::addColumn<TReportRequest>("request");
        QTest::addColumn<QStringList>("expected"); // the first is the heading row
        // Names with a comma are quoted in CSV, so Zoë's name is prepared once with its quotes.
        const QString zoe = u"\"Müller-Ñúñez, Zoë\""_s;
        // With no group selection the Group field of each row stays empty, unlike the group row
        // below.
        QTest::addRow("punctuality") << WeekRequest(TReportKind::Punctuality)
                                     << QStringList{u"Group,Place,Employee,Incidents,Time Difference"_s,
                                                    u",\"Nobody, Empty\",0,00:00"_s, u",\"Rivera, Ana\",3,02:00"_s,
                                                    u","_s + zoe + u",4,04:10"_s};
        QTest::addRow("punctuality of a group")
            << With(WeekRequest(TReportKind::Punctuality), TReportSelection::Groups, {Shop})
            << QStringList{u"Group,Place,Employee,Incidents,Time Difference"_s, u"Shop,2,\"Rivera, Ana\",3,02:00"_s};
        QTest::addRow("exceptions, details")
            << With(WeekRequest(TReportKind::Exceptions), TReportSelection::Employees, {Zoe}, true)
            << QStringList{u"Employee,Exception,Date,Expected,Actual,Time Difference,Notes"_s,
                           zoe + u",Late Arrivals,2024-03-05,08:00,08:40,00:40,"_s,
                           zoe + u",Incomplete Work Days,2024-03-06,06:00,02:30,03:30,\"* Modified by Rivera, Ana\""_s};
        QTest::addRow("exceptions, per group")
            << WeekRequest(TReportKind::Exceptions)
            << QStringList{u"Group,Employee,Late Arrivals,Leaves Early,Incomplete Work Days,Total"_s,
                           u"Shop,"_s + zoe + u",2,1,1,4"_s, u"Shop,\"Nobody, Empty\",0,0,0,0"_s};
        // The note is expected as one quoted field with each double quote inside it doubled.
        QTest::addRow("reasons, details")
            << With(WeekRequest(TReportKind::CheckOutReasons), TReportSelection::Employees, {Zoe}, true)
            << QStringList{u"Employee,Date,Check Out Reason,Check Out,Time Missed,Notes"_s,
                           zoe + u",2024-03-06,Médico,10:00,00:30,\""_s +
                               QString(ThreeLineNote).replace(u"\""_s, u"\"\""_s) + u'"',
                           zoe + u",,Times Out,1,00:30,"_s};
        QTest::addRow("reasons, per reason")
            << With(WeekRequest(TReportKind::CheckOutReasons), TReportSelection::Employees, {Zoe})
            << QStringList{u"Employee,Check Out Reason,Times Out,Time Missed"_s, zoe + u",0001   - Médico,1,00:30"_s};
    }
    void csvOfEveryReport()
    {
        QFETCH(TReportRequest, request);
        QFETCH(QStringList, expected);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        const QString path = m_dir.filePath(u"report.csv"_s);
        WriteReport(database->AppData(), request, TReportFormat::Csv, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        // The heading must be the very first row, and every expected row must be followed by CRLF,
        // so a row that is only the start of a longer one does not match.
        QVERIFY2(text.startsWith(expected.first() + u"\r\n"_s), qPrintable(text));
        for (const QString& row : expected)
            QVERIFY2(text.contains(row + u"\r\n"_s), qPrintable(u"missing %1 in:\n%2"_s.arg(row, text)));
    }

    // A record belongs to the day it was checked in: one that runs past midnight after the last
    // day is on the card, one checked in the day after is not. Read as a range of check-in times.
    void timeCardPeriodIsTheCheckInDay_data() { TClockTestDatabase::AddBackendRows(); }
    void timeCardPeriodIsTheCheckInDay()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // An id used only by this test, added to Shop; the guard below marks it inactive
        // afterwards.
        constexpr int NightShift = 40;
        database->AddEmployee(NightShift, Shop);
        // Out of the other reports once done.
        const auto retire = qScopeGuard([&] {
            database->Execute(u"UPDATE EMPLOYEES SET EMPLOYEESTATUS = 0 WHERE EMPLOYEEID = %1"_s.arg(NightShift));
        });
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // Registers one check-in and check-out pair through the punch engine, as a real punch
        // would be stored.
        const auto pair = [&](const QString& in, const QString& out) {
            engine.RegisterCheckIn({.EmployeeId = NightShift, .PunchTime = At(in)});
            engine.RegisterCheckOut({.EmployeeId = NightShift, .PunchTime = At(out)});
        };
        // The first pair lies inside the week, the second starts on the last day and ends after
        // midnight, and the third starts the day after the period.
        pair(u"2024-03-04 06:00"_s, u"2024-03-04 07:00"_s);
        pair(u"2024-03-10 22:00"_s, u"2024-03-11 02:00"_s);
        pair(u"2024-03-11 06:00"_s, u"2024-03-11 07:00"_s);
        const QString text = Build(backend, With(WeekRequest(TReportKind::EmployeeTime),
                                                 TReportSelection::Employees, {NightShift}));
        ExpectLines(text, {u"3/4/2024 06:00:00 | 3/4/2024 07:00:00"_s, u"3/10/2024 22:00:00 | 3/11/2024 02:00:00"_s});
        // The record checked in on 3/11 must not appear, even though the overnight record's
        // check-out falls on that date too.
        QVERIFY2(!text.contains(u"3/11/2024 06:00:00"_s), qPrintable(text));
    }

    // The check-out reasons and exception reports take a record by its check-in day too: the
    // period's first moment and a shift past its last midnight are in, the evening before and the
    // day after are out. Each record is a late arrival, an early leave with a reason and an
    // incomplete day, so every list of both reports shows it.
    void periodBoundariesOfReasonsAndExceptions_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<TReportKind>("kind");
        QTest::addColumn<bool>("details");
        QTest::addColumn<QStringList>("expected");
        // Three rows per backend: the reasons list with details, the exception lists with details,
        // and the exception summary.
        for (const TBackend backend : TClockTestDatabase::AllBackends()) {
            const QString name = TClockTestDatabase::Name(backend);
            QTest::newRow(qPrintable(name + u": reasons"_s))
                << backend << TReportKind::CheckOutReasons << true
                << QStringList{u"3/4/2024 | Médico | 00:30:00"_s, u"3/10/2024 | Médico | 02:00:00"_s,
                               u"Times Out | 2"_s};
            QTest::newRow(qPrintable(name + u": exceptions"_s))
                << backend << TReportKind::Exceptions << true
                << QStringList{u"Late Arrivals\nDate | Should Arrive | Arrived | Time Difference | Notes\n"
                               "3/4/2024 | 00:00:00 | 00:00:00 |  00:05\n3/10/2024 | 22:00:00 | 22:00:00 |  00:05\n"_s,
                               u"Leaves Early\nDate | Should Leave | Left | Time Difference | Notes\n"
                               "3/4/2024 | 00:30:00 | 00:30:00 |  00:05\n3/10/2024 | 02:00:00 | 02:00:00 |  00:05\n"_s,
                               u"Incomplete Work Days\nDate | Should Work | Worked | Time Difference | Notes\n"
                               "3/4/2024 |  01:00 |  00:30 |  00:30\n3/10/2024 |  01:00 |  00:30 |  00:30"_s};
            // The summary counts the two records inside the period in each of the three lists, 2 +
            // 2 + 2 = 6.
            QTest::newRow(qPrintable(name + u": exceptions per group"_s))
                << backend << TReportKind::Exceptions << false << QStringList{u"Last43, First43 | 2 | 2 | 2 | 6"_s};
        }
    }
    void periodBoundariesOfReasonsAndExceptions()
    {
        QFETCH(TBackend, backend);
        QFETCH(TReportKind, kind);
        QFETCH(bool, details);
        QFETCH(QStringList, expected);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // Fixed id 43, added to Shop afresh for every row.
        constexpr int Edges = 43;
        database->AddEmployee(Edges, Shop);
        // Gone once done: out of the other reports, and added afresh for the next row.
        const auto remove = qScopeGuard([&] {
            database->Execute(u"DELETE FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(Edges));
            database->Execute(u"DELETE FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(Edges));
        });
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // Every check-out is registered with the fixture reason, so each record belongs in the
        // reasons report.
        for (const auto& [in, out] : {std::pair{u"2024-03-03 22:00"_s, u"2024-03-03 23:00"_s},
                                      {u"2024-03-04 00:00"_s, u"2024-03-04 00:30"_s},
                                      {u"2024-03-10 22:00"_s, u"2024-03-11 02:00"_s},
                                      {u"2024-03-11 06:00"_s, u"2024-03-11 07:00"_s}}) {
            engine.RegisterCheckIn({.EmployeeId = Edges, .PunchTime = At(in)});
            engine.RegisterCheckOut(
                {.EmployeeId = Edges, .PunchTime = At(out), .WithReason = true, .ReasonId = ReasonId});
        }
        // Overwrites every record of this employee with the same exception data: 5 minutes late,
        // expected times equal to the actual ones, and 60 minutes scheduled against 30 worked, so
        // the incomplete list shows 01:00, 00:30 and a 00:30 difference.
        database->Execute(u"UPDATE CHECKRECORD SET CHECKEXCEPTION = 7, MINUTESLATE = 5, REASONID = %1, "
                          "SHOULDCHECKINAT = CHECKINTIMESTAMP, SHOULDCHECKOUTAT = CHECKOUTTIMESTAMP, SHOULDWORKFOR = 60, "
                          "ACCUMWORKED = 30 "
                          "WHERE EMPLOYEEID = %2"_s.arg(ReasonId).arg(Edges));
        TReportRequest request = WeekRequest(kind);
        request.IncludeDetails = details;
        // Details are asked for this one employee; the summary row keeps the request's default
        // selection.
        if (details)
            request = With(request, TReportSelection::Employees, {Edges}, true);
        const QString text = Build(backend, request);
        ExpectLines(text, expected);
        // Record lines start with the date followed by " |", so these substrings find only records
        // of 3/3 or 3/11.
        for (const QString& outside : {u"3/3/2024 |"_s, u"3/11/2024 |"_s})
            QVERIFY2(!text.contains(outside), qPrintable(text));
    }

    // Lists consider only active employees: an inactive one is on no punctuality ranking.
    void punctualityLeavesOutInactiveEmployees()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        constexpr int Retired = 41;
        database->AddEmployee(Retired, Shop);
        // The employee is added and at once set inactive, so neither the all-employees ranking nor
        // the Shop group ranking may list it.
        database->Execute(u"UPDATE EMPLOYEES SET EMPLOYEESTATUS = 0 WHERE EMPLOYEEID = %1"_s.arg(Retired));
        for (const TReportRequest& request :
             {WeekRequest(TReportKind::Punctuality),
              With(WeekRequest(TReportKind::Punctuality), TReportSelection::Groups, {Shop})}) {
            const QString text = Build(TBackend::Sqlite, request);
            QVERIFY2(text.contains(u"Rivera, Ana"_s) && !text.contains(u"Last41"_s), qPrintable(text));
        }
    }

    // More active employees than a server takes in one IN list (Firebird before 5: 1,500): the
    // ranking is made, and an incident of the last employee is counted.
    void punctualityOfManyEmployees_data() { TClockTestDatabase::AddBackendRows(); }
    void punctualityOfManyEmployees()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // 1600 employees, 2001 to 3600, more than the 1,500 mentioned above.
        constexpr int First = 2001, Last = 3600;
        QSqlDatabase connection = database->Database();
        // Inserts all employees in one transaction, committed before any punch is registered.
        QVERIFY(connection.transaction());
        for (int id = First; id <= Last; ++id)
            database->AddEmployee(id, Shop);
        QVERIFY(connection.commit());
        // Out of the other reports once done.
        const auto retire = qScopeGuard([&] {
            database->Execute(u"UPDATE EMPLOYEES SET EMPLOYEESTATUS = 0 WHERE EMPLOYEEID >= %1"_s.arg(First));
        });
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // Only the last employee punches, checking in at 09:00 on Tuesday, and its row must show a
        // nonzero incident count.
        engine.RegisterCheckIn({.EmployeeId = Last, .PunchTime = At(u"2024-03-05 09:00"_s)});
        engine.RegisterCheckOut({.EmployeeId = Last, .PunchTime = At(u"2024-03-05 15:00"_s)});
        const TReportRequest request = WeekRequest(TReportKind::Punctuality);
        // The patterns escape | for the regular expression and require a nonzero leading digit in
        // the count; the group selection's lines have no Group column.
        for (const auto& [selection, line] :
             {std::pair{request, u"Last%1, First%1 \\| Shop \\| [1-9]"_s},
              std::pair{With(request, TReportSelection::Groups, {Shop}), u"Last%1, First%1 \\| [1-9]"_s}}) {
            const QString text = Build(backend, selection);
            // On failure only the last 2000 characters are printed, where the last employee's line
            // is expected.
            QVERIFY2(text.contains(QRegularExpression(line.arg(Last))), qPrintable(text.right(2000)));
            // The first added employee must be listed too.
            QVERIFY(text.contains(u"Last%1, First%1 |"_s.arg(First)));
        }
    }

    void dateRanges_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Wednesday 2024-03-13.
        QTest::addRow("last 7 days") << 0 << u"2024-03-06"_s << u"2024-03-13"_s;
        QTest::addRow("last 14 days") << 2 << u"2024-02-28"_s << u"2024-03-13"_s;
        // From Wednesday 3/13, this week starts on Monday 3/11, last week runs from Monday 3/4 to
        // Sunday 3/10, and last month ends on February 29 of the leap year.
        QTest::addRow("this week") << 3 << u"2024-03-11"_s << u"2024-03-13"_s;
        QTest::addRow("last week") << 4 << u"2024-03-04"_s << u"2024-03-10"_s;
        QTest::addRow("this month") << 5 << u"2024-03-01"_s << u"2024-03-13"_s;
        QTest::addRow("last month, leap year") << 6 << u"2024-02-01"_s << u"2024-02-29"_s;
    }
    void dateRanges()
    {
        QFETCH(int, code);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Evaluated at 17:45 on that day, so the time of day must not shift the range's dates.
        const auto [start, end] = DateRangeDates(code, At(u"2024-03-13 17:45"_s));
        QCOMPARE(DateTimeConv::ToQDate(start).toString(Qt::ISODate), first);
        QCOMPARE(DateTimeConv::ToQDate(end).toString(Qt::ISODate), last);
    }

    void formatNames()
    {
        // Names match without regard to case, htm is taken for Html, and FormatOfFileName goes by
        // the extension; an unknown name or a path without extension yields a value that tests
        // false.
        QCOMPARE(FormatFromName(u"PDF"_s), TReportFormat::Pdf);
        QCOMPARE(FormatFromName(u"htm"_s), TReportFormat::Html);
        QCOMPARE(FormatFromName(u"snapshot"_s), TReportFormat::Snapshot);
        QCOMPARE(FormatOfFileName(u"/tmp/week.Csv"_s), TReportFormat::Csv);
        QVERIFY(!FormatFromName(u"xls"_s));
        QVERIFY(!FormatOfFileName(u"/tmp/week"_s));
    }
    // The page header: title, company name and address, the rule, and the logo fitted into the
    // header's height and 2 inches' width with its proportions kept.
    void pageHeader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A 400 × 100 logo keeps its 4:1 proportion: 1.98 wide by 0.495 high, and 1.98 / 4 =
        // 0.495.
        QTest::newRow("wide logo, full header") << u"Panadería La Espiga"_s << u"Calle Mayor 12"_s << QSize(400, 100)
                                                << 1.98 << 0.495;
        // A 1 × 1 logo is scaled up to a square whose side follows the header's height, smaller
        // when name and address are empty.
        QTest::newRow("tiny logo, full header") << u"Panadería La Espiga"_s << u"Calle Mayor 12"_s << QSize(1, 1)
                                                << 1.0 << 1.0;
        QTest::newRow("tiny logo, bare header") << QString() << QString() << QSize(1, 1) << 0.599 << 0.599;
    }
    void pageHeader()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QSize, logo);
        QFETCH(double, width);
        QFETCH(double, height);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TAppRegistry& company = database->AppData().AppRegistry();
        // Builds a plain-colour image of the row's size and encodes it as JPEG in memory, the form
        // the logo option holds.
        QImage image(logo, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        company.CompanyName = name;
        company.CompanyAddress = address;
        company.CompanyLogo = jpeg;
        // Clears name, address and logo when the slot ends so the other reports print without
        // them.
        const auto reset = qScopeGuard([&] {
            company.CompanyName.clear();
            company.CompanyAddress.clear();
            company.CompanyLogo.clear();
        });
        const TReportDocument document = BuildReport(database->AppData(), WeekRequest(TReportKind::Punctuality));
        const TReportPage& page = document.Pages.front();
        // Finds the first image item on the first page, which is taken as the logo.
        const auto picture = std::find_if(page.Items.begin(), page.Items.end(),
                                          [](const TReportItem& item) { return std::holds_alternative<TReportImage>(item); });
        QVERIFY(picture != page.Items.end());
        const TReportImage& drawn = std::get<TReportImage>(*picture);
        // The logo's top-left corner is fixed at (0.5, 0.1); only its size depends on the row.
        QCOMPARE(drawn.X1, 0.5);
        QCOMPARE(drawn.Y1, 0.1);
        QVERIFY2(std::abs(drawn.X2 - drawn.X1 - width) < 0.01, qPrintable(QString::number(drawn.X2 - drawn.X1)));
        QVERIFY2(std::abs(drawn.Y2 - drawn.Y1 - height) < 0.01, qPrintable(QString::number(drawn.Y2 - drawn.Y1)));
        const QString text = DocumentText(document);
        // The flattened text starts with the title, then the name and address when they are set,
        // otherwise straight with the period line.
        QVERIFY(text.startsWith(name.isEmpty() ? u"Punctuality Report\nPeriod:"_s
                                               : u"Punctuality Report\nPanadería La Espiga\nCalle Mayor 12\n"_s));
    }

    // Weekly overtime for a period starting on Thursday: the week's earlier days are not listed
    // but count towards the week's scheduled hours: Monday's 4 of 6 leave Thursday 2 regular.
    void weeklyOvertimeFromThursday()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        // 60 minutes a day, Monday to Saturday: 6 hours a week.
        database->AddGroup(31, {u"08:00"_s, QString(), QString(), u"16:00"_s}, 60, 0, false);
        database->AddEmployee(31, 31);
        TPunchEngine engine(appData.Database(), appData.Settings());
        // Works 4 hours on Monday 5/6 and on Thursday 5/9.
        for (const QString& day : {u"2024-05-06"_s, u"2024-05-09"_s}) {
            engine.RegisterCheckIn({.EmployeeId = 31, .PunchTime = At(day + u" 08:00"_s)});
            engine.RegisterCheckOut({.EmployeeId = 31, .PunchTime = At(day + u" 12:00"_s)});
        }
        // Sets the overtime option this test covers; the guard restores 0 when the slot ends.
        appData.AppRegistry().ExtraTimeComp = 1;
        const auto reset = qScopeGuard([&] { appData.AppRegistry().ExtraTimeComp = 0; });
        TReportRequest request = With(WeekRequest(TReportKind::EmployeeTime), TReportSelection::Employees, {31});
        request.StartDate = Day(2024, 5, 9);
        request.LastDay = Day(2024, 5, 12);
        const QString text = Build(TBackend::Sqlite, request);
        // Monday's 4 hours count towards the 6 scheduled, so only 6 − 4 = 2 of Thursday's 4 are
        // regular and 2 are extra; Monday itself is not listed.
        ExpectLines(text, {u"5/9/2024 08:00:00 | 5/9/2024 12:00:00 | 2:00 | 2:00 | 0:00 | 0:00"_s,
                           u"2:00 | 2:00 | 0:00 | 0:00"_s});
        QVERIFY(!text.contains(u"5/6/2024"_s));
    }
};

// Runs the private slots in declaration order after initTestCase, so employees and records a test
// adds stay in the shared databases unless its guard retires or deletes them.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
