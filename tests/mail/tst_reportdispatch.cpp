// Automated e-mail reports: the next-date rule, and the dispatch of due schedules through a real
// SMTP server, with the row moving on only once its mails were accepted.

#include "tests/clock/ClockTestDatabase.h"
#include "tests/mail/MailTestServers.h"
#include "mail/uDispatchCommand.h"
#include "foundation/uLog.h"
#include "clock/uPunchEngine.h"
#include "mail/uReportDispatch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QFileInfo>
#include <QTest>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;
using MailTestServers::TSmtp;

// Registers the backend enum so data rows can carry it and QFETCH can read it.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Parses a date with milliseconds, because the next-date rows need values such as 23:59:59.999 to
// survive the round trip.
TDateTime At(const QString& text)
{
    return DateTimeConv::FromQDateTime(QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss.zzz"_s));
}

// Dates are compared as formatted text, so a failing comparison prints readable dates and
// floating-point differences below a millisecond do not count.
QString Text(TDateTime value)
{
    return DateTimeConv::ToQDateTime(value).toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

// Writes a small stand-in PDF naming what was asked for, and remembers where.
struct TWrittenReports {
    QStringList files;
    QStringList requests; // "kind/range/details"
    // When set, every report fails to be written, whatever its kind.
    bool fail = false;
    // The default 0 matches none of the kinds 1 to 4 that these tests request.
    int failKind = 0; // a single report kind that cannot be written

    // The writer captures this object, so the TWrittenReports must outlive every dispatch that is
    // given the writer. For kind 2, DATESRANGE 4 and details on, the request is "2/4/1" and the
    // file holds "%PDF-1.4 2/4/1", which the tests read back from the mail attachment.
    TReportFileWriter Writer()
    {
        return [this](const TEmailReportFile& report) {
            // Throws before anything is recorded, so a failed kind appears in neither files nor
            // requests.
            if (fail || report.Kind == failKind)
                throw Exception(u"The report could not be written."_s, u"disk full"_s);
            const QString request =
                u"%1/%2/%3"_s.arg(report.Kind).arg(report.DatesRange).arg(report.IncludeDetails ? 1 : 0);
            QFile file(report.FileName);
            if (!file.open(QIODevice::WriteOnly))
                throw Exception(u"cannot write"_s, report.FileName);
            file.write("%PDF-1.4 " + request.toLatin1());
            // Names are kept only after a successful write, so the tests can later check that the
            // dispatch removed each file and its folder.
            files << report.FileName;
            requests << request;
        };
    }
};

} // namespace

class tst_ReportDispatch : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    int m_nextId = 300;

    // A daily schedule (every day) of `reports`, due `daysAgo` days ago at 08:00 server time.
    int AddSchedule(TClockTestDatabase& database, const QString& address, int reports, TDateTime nextReport)
    {
        // Each row is daily, with FRECUENCY, CRITERIA1 and CRITERIA2 all 1 as in the next-date
        // rows, and has DATESRANGE 4, details on and SENDAT 8. REPORTS is a bit set in which bit
        // k-1 selects kind k, so 15 asks for kinds 1 to 4 and 5 asks for kinds 1 and 3.
        const int id = m_nextId++;
        database.Execute(u"INSERT INTO EMAILREPORTS (EMAILREPORTID, EMAILADDRESS, REPORTS, DATESRANGE, INCLUDEDETAILS, "
                         "FRECUENCY, CRITERIA1, CRITERIA2, SENDAT, NEXTREPORT) VALUES (%1, '%2', %3, 4, 1, 1, 1, 1, 8, '%4')"_s
                             .arg(id)
                             .arg(address)
                             .arg(reports)
                             .arg(database.AppData().FormatDateTimeForSQL(nextReport)));
        return id;
    }
    // Reads NEXTREPORT back through the database driver, to compare it with what a dispatch wrote.
    static TDateTime NextReport(TClockTestDatabase& database, int id)
    {
        return DateTimeConv::FromQDateTime(
            database.Scalar(u"SELECT NEXTREPORT FROM EMAILREPORTS WHERE EMAILREPORTID = %1"_s.arg(id)).toDateTime());
    }

private slots:
    void initTestCase()
    {
        qputenv("HORAVANT_MAIL_CA_FILE", qgetenv("HORAVANT_TEST_MAIL_CA_FILE"));
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    // In these rows frequency 1 is daily, 2 weekly and 3 monthly. criteria1 is the weekday (Monday
    // 1 to Sunday 7) or the day of the month, with 32 for the last day, and criteria2 is the
    // number of weeks or months between sends.
    void next_report_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("criteria1");
        QTest::addColumn<int>("criteria2");
        QTest::addColumn<int>("sendAt");
        QTest::addColumn<QString>("stored"); // empty: a new schedule
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("expected"); // the next dates, one after the other
        // 2024-03-05 is a Tuesday.
        QTest::newRow("new daily at 6 pm on a Tuesday")
            << 1 << 1 << 1 << 18 << QString() << u"2024-03-05 10:00:00.000"_s
            << QStringList{u"2024-03-05 18:00:00.000"_s, u"2024-03-06 18:00:00.000"_s};
        // From Tuesday 2024-03-05 the first Monday sent is 2024-03-18, and each later one comes 14
        // days on, at 09:00.
        QTest::newRow("new weekly on Monday every 2 weeks, on a Tuesday")
            << 2 << 1 << 2 << 9 << QString() << u"2024-03-05 10:00:00.000"_s
            << QStringList{u"2024-03-18 09:00:00.000"_s, u"2024-04-01 09:00:00.000"_s};
        QTest::newRow("weekly on Friday from a stored Friday")
            << 2 << 5 << 1 << 0 << u"2024-03-08 08:00:00.000"_s << u"2024-03-08 09:00:00.000"_s
            << QStringList{u"2024-03-15 08:00:00.000"_s};
        // The stored Wednesday at 07:00 first moves to Sunday 2024-03-10 and keeps its time; three
        // weeks after that gives 2024-03-31.
        QTest::newRow("weekly on Sunday from a Wednesday moves to the Sunday")
            << 2 << 7 << 3 << 0 << u"2024-03-06 07:00:00.000"_s << u"2024-03-06 09:00:00.000"_s
            << QStringList{u"2024-03-10 07:00:00.000"_s, u"2024-03-31 07:00:00.000"_s};
        QTest::newRow("monthly on the last day")
            << 3 << 32 << 1 << 0 << u"2024-01-31 23:59:59.999"_s << u"2024-02-01 09:00:00.000"_s
            << QStringList{u"2024-02-29 23:59:59.999"_s, u"2024-03-31 23:59:59.999"_s, u"2024-04-30 23:59:59.999"_s};
        // Every two months from February 2023: the last day of February, then the last day of
        // April, both at 23:59:59.999.
        QTest::newRow("monthly on the last day, from the middle of a month")
            << 3 << 32 << 2 << 0 << u"2023-02-10 08:00:00.000"_s << u"2023-02-11 09:00:00.000"_s
            << QStringList{u"2023-02-28 23:59:59.999"_s, u"2023-04-30 23:59:59.999"_s};
        // The 31st becomes 28 February, yet the next month goes back to the 31st, so the clamp is
        // not carried forward.
        QTest::newRow("monthly on the 31st: clamped, then the next 31st")
            << 3 << 31 << 1 << 0 << u"2023-01-31 06:00:00.000"_s << u"2023-02-01 09:00:00.000"_s
            << QStringList{u"2023-02-28 06:00:00.000"_s, u"2023-03-31 06:00:00.000"_s};
        // Weekday 9 still lands on the next Sunday, 2024-03-10, the same as weekday 7, and the
        // search does not run forever.
        QTest::newRow("stored weekday out of range does not loop")
            << 2 << 9 << 1 << 0 << u"2024-03-06 07:00:00.000"_s << u"2024-03-06 09:00:00.000"_s
            << QStringList{u"2024-03-10 07:00:00.000"_s};
    }
    void next_report()
    {
        QFETCH(int, frequency);
        QFETCH(int, criteria1);
        QFETCH(int, criteria2);
        QFETCH(int, sendAt);
        QFETCH(QString, stored);
        QFETCH(QString, now);
        QFETCH(QStringList, expected);
        TEmailReport schedule;
        schedule.Frequency = frequency;
        schedule.Criteria1 = criteria1;
        schedule.Criteria2 = criteria2;
        // The hour becomes a fraction of a day, so 18 gives 0.75.
        schedule.SendAtTime = sendAt / 24.0;
        // Zero marks a new schedule, whose first date comes only from the criteria and from now.
        schedule.NextReport = stored.isEmpty() ? 0 : At(stored);
        QStringList dates;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Each result is stored back and the same now is used again, so each later entry shows
            // one period's step from the stored date.
            schedule.NextReport = NextReportAfter(schedule, At(now));
            dates << Text(schedule.NextReport);
        }
        QCOMPARE(dates, expected);
    }

    void report_names()
    {
        // 5 has bits 1 and 4 set, so it names kinds 1 and 3 joined by a comma; 0 names nothing.
        QCOMPARE(TEmailReportKinds::Names(5), u"Employee Times, Punctuality"_s);
        QCOMPARE(TEmailReportKinds::Names(0), QString());
    }

    // REPORTS 0 sends nothing and moves on; 15 sends four mails, one PDF each under its title; a
    // row due several periods ago is sent once per run and moves on by one period each time.
    void dispatch_sends_due_reports_data() { TClockTestDatabase::AddBackendRows(); }
    void dispatch_sends_due_reports()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        // Takes the whole-day part of server time, so now + 8.0/24 is today at 08:00 and now - 1 +
        // 8.0/24 is yesterday at 08:00.
        const TDateTime now = std::floor(appData.GetServerTime());
        const QString nothing = MailTestServers::UniqueAddress(u"none"_s);
        const QString all = MailTestServers::UniqueAddress(u"all"_s);
        const QString late = MailTestServers::UniqueAddress(u"late"_s);
        const QString future = MailTestServers::UniqueAddress(u"future"_s);
        const int none = AddSchedule(*database, nothing, 0, now - 1 + 8.0 / 24);
        const int four = AddSchedule(*database, all, 15, now - 1 + 8.0 / 24);
        // Due three days ago with REPORTS 2, this row sends only kind 2 and moves on by one day
        // per run.
        const int behind = AddSchedule(*database, late, 2, now - 3 + 8.0 / 24);
        // Due in two days, this row is not counted as due and keeps its date.
        const int notYet = AddSchedule(*database, future, 1, now + 2);

        TWrittenReports written;
        TReportDispatch dispatch(appData, written.Writer());
        TDispatchResult result = dispatch.DispatchDue();
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join(u'\n')));
        // Three rows are due, and the REPORTS 0 row counts and advances even though it sends
        // nothing. The five mails are four for REPORTS 15 plus one for REPORTS 2.
        QCOMPARE(result.dueSchedules, 3);
        QCOMPARE(result.advancedSchedules, 3);
        QCOMPARE(result.mailsSent, 5);
        // The four kinds of the REPORTS 15 row come first, in kind order, then the single kind of
        // the row that was behind.
        QCOMPARE(written.requests, (QStringList{u"1/4/1"_s, u"2/4/1"_s, u"3/4/1"_s, u"4/4/1"_s, u"2/4/1"_s}));
        // After the run, no written report and no report folder is left on disk.
        for (const QString& file : written.files)
            QVERIFY2(!QFile::exists(file) && !QFileInfo::exists(QFileInfo(file).path()), qPrintable(file));

        QVERIFY(MailTestServers::MessagesTo(nothing).isEmpty());
        const auto four_mails = MailTestServers::MessagesTo(all);
        QCOMPARE(four_mails.size(), 4);
        const QStringList titles{u"Employee Time Report"_s, u"Employee Check Out Reasons"_s, u"Punctuality Report"_s,
                                 u"Exception Report"_s};
        for (int i = 0; i < 4; ++i) {
            const QString& content = four_mails[i].content;
            QVERIFY2(content.contains(u"filename=\""_s + titles[i] + u".pdf\""_s), qPrintable(content.left(2000)));
            // The attachment holds exactly what the writer wrote, so mail i carries kind i + 1.
            QCOMPARE(MailTestServers::DecodedPart(content, u"filename="_s), u"%PDF-1.4 %1/4/1"_s.arg(i + 1));
            QVERIFY(content.contains(u"Subject: Automatic Report by Horavant"_s));
            QCOMPARE(four_mails[i].login, qEnvironmentVariable("HORAVANT_TEST_MAIL_USER"));
        }
        // Each daily row moves exactly one day from its stored date: yesterday 08:00 becomes today
        // 08:00, and three days ago becomes two days ago, not today.
        QCOMPARE(Text(NextReport(*database, none)), Text(now + 8.0 / 24));
        QCOMPARE(Text(NextReport(*database, four)), Text(now + 8.0 / 24));
        QCOMPARE(Text(NextReport(*database, behind)), Text(now - 2 + 8.0 / 24));
        QCOMPARE(Text(NextReport(*database, notYet)), Text(now + 2));

        // The next run: the row that was behind goes again, one period on; the others wait.
        result = dispatch.DispatchDue();
        // The row that was behind is still due at two days ago. The two rows now at today 08:00
        // are due again only if the server clock has passed 08:00 when this line runs.
        QCOMPARE(result.dueSchedules, 1 + (now + 8.0 / 24 <= appData.GetServerTime() ? 2 : 0));
        QCOMPARE(MailTestServers::MessagesTo(late).size(), 2);
        // A second period goes out and the row moves to yesterday 08:00, still one day per run.
        QCOMPARE(Text(NextReport(*database, behind)), Text(now - 1 + 8.0 / 24));
        QVERIFY(MailTestServers::MessagesTo(future).isEmpty());
    }

    // A schedule whose mail is refused, or whose report cannot be written, stays due with its
    // failure kept; once it goes through, the failure is cleared.
    void failed_schedule_stays_due_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("SMTP server refuses") << u"smtp"_s;
        QTest::newRow("report cannot be written") << u"writer"_s;
    }
    void failed_schedule_stays_due()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(QString, failure);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        // Only the smtp case uses the refusing server; the writer case fails before any mail is
        // tried.
        MailTestServers::UseInSettings(appData.AppRegistry(), failure == u"smtp"_s ? TSmtp::Failing : TSmtp::StartTls);
        const TDateTime due = std::floor(appData.GetServerTime()) - 1 + 8.0 / 24;
        const QString address = MailTestServers::UniqueAddress(u"stays"_s);
        // REPORTS 3 asks for kinds 1 and 2, which gives two mails once the row goes through.
        const int id = AddSchedule(*database, address, 3, due);

        TWrittenReports written;
        written.fail = failure == u"writer"_s;
        // As the dispatch-due command runs it: the outcome on the terminal and in the exit status.
        QString output, errors;
        QTextStream out(&output), err(&errors);
        // The command-level runner writes its summary and errors to the given streams. It returns
        // exit status 1 because a due schedule was not sent.
        QCOMPARE(RunDispatchDue(appData, written.Writer(), out, err), 1);
        QVERIFY2(output.contains(u"Due automated reports: 1; sent and moved to their next date: 0"_s), qPrintable(output));
        QVERIFY2(errors.contains(u"Not sent, tried again at the next run:"_s), qPrintable(errors));
        // NEXTREPORT stays at the due date, so the next run picks the row up again.
        QCOMPARE(Text(NextReport(*database, id)), Text(due));
        // LastFailure is static and keyed by schedule id, so the kept failure is visible here and
        // is later cleared by a separate TReportDispatch.
        const QString kept = TReportDispatch::LastFailure(id);
        QVERIFY2(kept.contains(failure == u"smtp"_s ? u"did not accept the message"_s : u"could not be written"_s),
                 qPrintable(kept));
        // Even when mail is refused after the reports were written, their folder is removed.
        for (const QString& file : written.files)
            QVERIFY(!QFileInfo::exists(QFileInfo(file).path()));
        QFile log(Log::FilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log file records which schedule stayed due and to which address.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(u"Automated report %1 to %2 stays due"_s.arg(id).arg(address)));

        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        written.fail = false;
        // A new dispatch with a working server and writer sends both reports and moves the row on.
        QCOMPARE(TReportDispatch(appData, written.Writer()).DispatchDue().advancedSchedules, 1);
        QVERIFY(TReportDispatch::LastFailure(id).isEmpty());
        QCOMPARE(MailTestServers::MessagesTo(address).size(), 2);
    }

    // Four reports, the third cannot be written: the first two go out, the row stays due, and the
    // next run sends only the third and fourth, then moves the row on. Four mails in all.
    void partly_failed_schedule_sends_only_the_missing_reports_data() { TClockTestDatabase::AddBackendRows(); }
    void partly_failed_schedule_sends_only_the_missing_reports()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        const TDateTime due = std::floor(appData.GetServerTime()) - 1 + 8.0 / 24;
        const QString address = MailTestServers::UniqueAddress(u"partly"_s);
        const int id = AddSchedule(*database, address, 15, due);

        TWrittenReports written;
        // Kind 3 throws, so the run stops there: kinds 1 and 2 go out and kind 4 is not tried.
        // That is why the requests later read 1, 2, 3, 4 with nothing repeated.
        written.failKind = 3;
        TDispatchResult result = TReportDispatch(appData, written.Writer()).DispatchDue();
        QCOMPARE(result.mailsSent, 2);
        QCOMPARE(result.advancedSchedules, 0);
        // Not every report of the period went out, so the row stays at its due date and the
        // failure is kept.
        QCOMPARE(Text(NextReport(*database, id)), Text(due));
        QVERIFY2(TReportDispatch::LastFailure(id).contains(u"could not be written"_s), qPrintable(TReportDispatch::LastFailure(id)));

        written.failKind = 0;
        // The second run for the same period skips kinds 1 and 2, which were already delivered,
        // sends kinds 3 and 4, then moves the row on by one day.
        result = TReportDispatch(appData, written.Writer()).DispatchDue();
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join(u'\n')));
        QCOMPARE(result.mailsSent, 2);
        QCOMPARE(result.advancedSchedules, 1);
        QCOMPARE(Text(NextReport(*database, id)), Text(due + 1));
        QCOMPARE(written.requests, (QStringList{u"1/4/1"_s, u"2/4/1"_s, u"3/4/1"_s, u"4/4/1"_s}));
        const auto received = MailTestServers::MessagesTo(address);
        QCOMPARE(received.size(), 4);
        for (int kind = 1; kind <= 4; ++kind)
            QVERIFY(received[kind - 1].content.contains(u"filename=\""_s + TEmailReportKinds::Title(kind) + u".pdf\""_s));

        // Another period sends every report again: what was delivered belonged to the last one.
        database->Execute(u"UPDATE EMAILREPORTS SET NEXTREPORT = '%1' WHERE EMAILREPORTID = %2"_s.arg(
            appData.FormatDateTimeForSQL(due - 1)).arg(id));
        written.failKind = 4;
        // With kind 4 failing, kinds 1 to 3 of the new period go out: three more mails, seven in
        // all.
        QCOMPARE(TReportDispatch(appData, written.Writer()).DispatchDue().mailsSent, 3);
        QCOMPARE(MailTestServers::MessagesTo(address).size(), 7);
    }

    // A dispatch killed while it mails leaves its report folder behind; the next run removes the
    // folders of processes that are gone and those untouched for a day, and leaves alone a running
    // process's folder and anything not named as ours.
    void stale_report_folders_are_removed_data()
    {
        QTest::addColumn<QString>("process"); // whose id the name holds: "gone", "running", or none
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<bool>("removed");
        QTest::newRow("killed run") << u"gone"_s << 0 << true;
        QTest::newRow("run still going") << u"running"_s << 0 << false;
        QTest::newRow("earlier version, fresh") << QString() << 0 << false;
        QTest::newRow("earlier version, two days old") << QString() << 2 << true;
        QTest::newRow("process id used again, two days old") << u"running"_s << 2 << true;
        QTest::newRow("not ours") << u"other"_s << 2 << false;
    }
    void stale_report_folders_are_removed()
    {
        QFETCH(QString, process);
        QFETCH(int, ageDays);
        QFETCH(bool, removed);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        // With no schedules, the dispatch run below does nothing but clean up folders, so no mail
        // server is needed.
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        qint64 pid = 0;
        if (process == u"running"_s)
            pid = QCoreApplication::applicationPid();
        else if (process == u"gone"_s) {
            // The child exits at once and waitpid reaps it, so its id names a process that no
            // longer runs.
            const pid_t child = fork();
            if (child == 0)
                _exit(0);
            waitpid(child, nullptr, 0);
            pid = child;
        }
        // A process's folder is named horavant-report-<pid>-AbC123, a folder without a process id
        // is named horavant-report-AbC123, and the "other" row uses a name without that prefix.
        QString name = u"horavant-report-"_s + (pid ? QString::number(pid) + u"-AbC123"_s : u"AbC123"_s);
        if (process == u"other"_s)
            name = u"horavant-reports-kept"_s;
        const QString folder = QDir(QDir::tempPath()).filePath(name);
        QVERIFY(QDir().mkpath(folder));
        // Removes the folder afterwards whatever the dispatch did, so the data rows do not see
        // each other's folders.
        const auto cleanup = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        QFile leftover(folder + u"/report.pdf"_s);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        // Sets access and modification times back by ageDays days plus a minute, so "two days old"
        // is past the one-day limit and "fresh" is only a minute old. This runs after the file is
        // created, because creating the file resets the folder's modification time.
        const timeval then[2] = {{time(nullptr) - ageDays * 86400 - 60, 0}, {time(nullptr) - ageDays * 86400 - 60, 0}};
        QCOMPARE(utimes(QFile::encodeName(folder).constData(), then), 0);

        TWrittenReports written;
        TReportDispatch(database->AppData(), written.Writer()).DispatchDue();
        // A running process's folder survives while it is fresh but is removed once it is two days
        // old, so age alone is enough to remove it.
        QCOMPARE(!QFileInfo::exists(folder), removed);
    }

    // Two stations on one database run the dispatch at the same time: station B runs while station
    // A sends its first row, after both read the second row as due. Each row is sent by one
    // station only and moves on by one period.
    void stations_share_the_due_rows_data() { TClockTestDatabase::AddBackendRows(); }
    void stations_share_the_due_rows()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& stationA = database->AppData();
        // A second application data object on the same database, acting as another station.
        const std::unique_ptr<TdtmAppData> stationB = database->StartAnotherStation();
        for (TdtmAppData* station : {&stationA, stationB.get()})
            MailTestServers::UseInSettings(station->AppRegistry(), TSmtp::StartTls);
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        // Weekly on the weekday it was due: its next date is a week on, never due during the test.
        const TDateTime due = std::floor(stationA.GetServerTime()) - 1 + 8.0 / 24;
        const QString firstAddress = MailTestServers::UniqueAddress(u"first"_s);
        const QString secondAddress = MailTestServers::UniqueAddress(u"second"_s);
        const int first = AddSchedule(*database, firstAddress, 1, due);
        const int second = AddSchedule(*database, secondAddress, 1, due);
        // Makes both rows weekly on the weekday of the due date, so each row moves exactly seven
        // days.
        database->Execute(u"UPDATE EMAILREPORTS SET FRECUENCY = 2, CRITERIA1 = %1"_s.arg(
            DateTimeConv::ToQDate(due).dayOfWeek()));

        TWrittenReports writtenByA, writtenByB;
        TDispatchResult resultB;
        // On A's first write, before anything is recorded, B runs its whole dispatch inside this
        // call. By then A has taken its first row, and both stations had read both rows as due.
        TReportFileWriter writerA = [&, write = writtenByA.Writer()](const TEmailReportFile& report) {
            if (writtenByA.requests.isEmpty())
                resultB = TReportDispatch(*stationB, writtenByB.Writer()).DispatchDue();
            write(report);
        };
        const TDispatchResult resultA = TReportDispatch(stationA, writerA).DispatchDue();

        QVERIFY2(resultA.failures.isEmpty() && resultB.failures.isEmpty(),
                 qPrintable((resultA.failures + resultB.failures).join(u'\n')));
        QCOMPARE(resultA.advancedSchedules, 1);
        QCOMPARE(resultB.advancedSchedules, 1);
        // Two reports were written across both stations, so no row was written twice.
        QCOMPARE(writtenByA.requests.size() + writtenByB.requests.size(), 2);
        QCOMPARE(MailTestServers::MessagesTo(firstAddress).size(), 1);
        QCOMPARE(MailTestServers::MessagesTo(secondAddress).size(), 1);
        // Each row moved once, by exactly one week.
        for (const int id : {first, second})
            QCOMPARE(Text(NextReport(*database, id)), Text(due + 7));
    }

    // The local database keeps NEXTREPORT as text, and not every writer wrote it in one form: the
    // claim before sending must still find the row it read.
    void local_row_in_another_text_form_is_sent_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("with milliseconds") << u"yyyy-MM-dd HH:mm:ss.zzz"_s;
        QTest::newRow("ISO with T") << u"yyyy-MM-ddTHH:mm:ss"_s;
    }
    void local_row_in_another_text_form_is_sent()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(QString, form);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        // The row is daily and due a week ago, so one run sends it once and moves it on by a
        // single day.
        const TDateTime due = std::floor(appData.GetServerTime()) - 7 + 8.0 / 24;
        const QString address = MailTestServers::UniqueAddress(u"form"_s);
        const int id = AddSchedule(*database, address, 1, due);
        // Rewrites the stored text in the given form, so the claim has to match a row whose text
        // differs from the form the dispatch itself writes.
        database->Execute(u"UPDATE EMAILREPORTS SET NEXTREPORT = '%1'"_s.arg(
            DateTimeConv::ToQDateTime(due).toString(form)));

        TWrittenReports written;
        QCOMPARE(TReportDispatch(appData, written.Writer()).DispatchDue().advancedSchedules, 1);
        QCOMPARE(MailTestServers::MessagesTo(address).size(), 1);
        QCOMPARE(Text(NextReport(*database, id)), Text(due + 1));
    }

    // The command an office computer runs from cron: the real reports as PDF, no display, and the
    // exit status says whether everything due went out.
    void dispatch_due_command_without_a_display()
    {
        REQUIRE_MAIL_SERVERS();
        // A station of its own: its settings file is the one the command reads.
        auto database = std::make_unique<TClockTestDatabase>(TBackend::Sqlite);
        QVERIFY(database->Start());
        TdtmAppData& appData = database->AppData();
        database->AddGroup(900, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        database->AddEmployee(900, 900);
        const TDateTime today = std::floor(appData.GetServerTime());
        TPunchEngine engine(appData.Database(), appData.Settings(), TPunchEngine::TrackThrough(appData));
        // Yesterday the employee checks in at 08:30 and out at 17:00, so the reports have punches
        // to show.
        engine.RegisterCheckIn({.EmployeeId = 900, .PunchTime = today - 1 + 8.5 / 24});
        engine.RegisterCheckOut({.EmployeeId = 900, .PunchTime = today - 1 + 17.0 / 24});

        QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
        const auto runCommand = [&](TSmtp smtp, QString* output) {
            const TMailAccount account = MailTestServers::Account(smtp);
            settings.setValue(u"PopServer"_s, account.PopServer);
            settings.setValue(u"PopPort"_s, account.PopPort);
            settings.setValue(u"SMTPServer"_s, account.SMTPServer);
            settings.setValue(u"SMTPPort"_s, account.SMTPPort);
            settings.setValue(u"emailUsername"_s, account.UserName);
            settings.setValue(u"emailPassword"_s, account.Password);
            settings.setValue(u"EmailAddress"_s, account.FromAddress);
            settings.setValue(u"emailCaFile"_s, account.CaFile); // the options' setting, not the environment
            settings.sync();
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The settings file sits in a folder named after the organisation under the config
            // home, so going one level up hands that home to the child process and it reads this
            // same file.
            environment.insert(u"XDG_CONFIG_HOME"_s, QFileInfo(settings.fileName()).dir().absolutePath() + u"/.."_s);
            // With the display variables removed, the command has to run without a display.
            for (const QString& display :
                 {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"HORAVANT_MAIL_CA_FILE"_s})
                environment.remove(display);
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(KRONVIKCLOCK2), {u"dispatch-due"_s});
            process.waitForFinished(120000);
            *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
            // A crash or kill is reported as -1, so it cannot pass for exit status 0 or 1.
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };

        const QString address = MailTestServers::UniqueAddress(u"command"_s);
        // REPORTS 5 selects kinds 1 and 3, the Employee Time Report and the Punctuality Report
        // checked below.
        const int id = AddSchedule(*database, address, 5, today - 1 + 8.0 / 24);
        database->Execute(u"UPDATE EMAILREPORTS SET DATESRANGE = 1 WHERE EMAILREPORTID = %1"_s.arg(id)); // the last 7 days
        QString output;
        // The refused mail gives exit status 1 and leaves the row at its due date.
        QCOMPARE(runCommand(TSmtp::Failing, &output), 1);
        QVERIFY2(output.contains(u"Not sent, tried again at the next run"_s), qPrintable(output));
        QCOMPARE(Text(NextReport(*database, id)), Text(today - 1 + 8.0 / 24));

        // With the working server the command sends both mails, exits with 0 and moves the row on
        // by one day.
        QCOMPARE(runCommand(TSmtp::StartTls, &output), 0);
        QVERIFY2(output.contains(u"e-mails sent: 2."_s), qPrintable(output));
        QCOMPARE(Text(NextReport(*database, id)), Text(today + 8.0 / 24));
        const auto received = MailTestServers::MessagesTo(address);
        QCOMPARE(received.size(), 2);
        QVERIFY(received[0].content.contains(u"filename=\"Employee Time Report.pdf\""_s));
        QVERIFY(received[1].content.contains(u"filename=\"Punctuality Report.pdf\""_s));
        for (const auto& message : received)
            QVERIFY(MailTestServers::DecodedPart(message.content, u"filename="_s).startsWith(u"%PDF"_s));
    }
};

QTEST_GUILESS_MAIN(tst_ReportDispatch)
#include "tst_reportdispatch.moc"
