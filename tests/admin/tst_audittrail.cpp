// The audit trail on SQLite, MariaDB, Firebird and PostgreSQL: a correction, an employee change and
// a group change each leave a chained row in their own transaction, and stations appending at once
// keep one unbroken chain; `kronvikclock2 audit verify` passes on
// the chain and fails, naming the row, once a row is altered or removed in the database.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBManager.h"
#include "admin/uEmployeeGroups.h"
#include "admin/uEmployeeTime.h"
#include "admin/uEmployees.h"
#include "foundation/uPasswordHash.h"
#include "reports/uReportRequest.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registers TBackend with Qt's meta-type system so the data functions can add it as a column and
// each test can read it back with QFETCH.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Employee ids created in initTestCase for every backend: Administrator is the one logged in and
// passed as the editor of each change, and Worker owns the records being corrected.
constexpr int Administrator = 1;
constexpr int Worker = 2;

// Builds a time relative to today, so rows stay inside windows such as the report's
// 7-to-1-days-ago range whatever day the suite runs; At(3, "08:00") is 08:00 three days before
// today in local time.
TDateTime At(int daysAgo, const QString& time)
{
    const QDate day = QDate::currentDate().addDays(-daysAgo);
    return DateTimeConv::FromQDateTime(QDateTime(day, QTime::fromString(time, u"HH:mm"_s)));
}

// One Normal entry with check-in and check-out on the same day; a check-out earlier than the
// check-in gives the entry the editor refuses in refusedCorrectionLeavesNoRow.
TTimeEntry Entry(int daysAgo, const QString& checkIn, const QString& checkOut)
{
    return {At(daysAgo, checkIn), true, At(daysAgo, checkOut), CheckType::Normal};
}

} // namespace

// Each backend's database lives for the whole run and every test writes into it, so tests count
// rows before a step and compare against that count, never against an absolute number.
class TestAuditTrail : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // Result of one run of the command: status is its exit code, -1 when it did not finish in time
    // and -2 when it did not exit normally; out is standard output followed by standard error.
    struct TRun {
        int status;
        QString out;
    };

    // `kronvikclock2 audit ...` on the settings of `database`, without a display.
    static TRun RunCommand(const TClockTestDatabase& database, const QStringList& arguments)
    {
        // The child process must read the same settings file as this process: user directories are
        // pointed at the database's settings root first, and the INI path QSettings then reports
        // for that organisation and application decides XDG_CONFIG_HOME below.
        TestSupport::UseUserDirectoriesIn(database.SettingsRoot());
        const QString settingsFile = QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s,
                                               u"KronvikClock2"_s).fileName();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The INI file sits in an organisation folder inside the configuration home, so its
        // directory plus ".." is the configuration home itself.
        environment.insert(u"XDG_CONFIG_HOME"_s, QFileInfo(settingsFile).dir().absoluteFilePath(u".."_s));
        // A fixed English UTF-8 locale keeps messages such as "intact" and "row N was changed" in
        // the form the tests search for.
        environment.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
        // With no DISPLAY and no QT_QPA_PLATFORM the command has no display to open, which is what
        // proves it runs without a window.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KRONVIKCLOCK2), QStringList{u"audit"_s} + arguments);
        // Waits up to 120000 ms, two minutes.
        if (!program.waitForFinished(120000))
            return {-1, u"did not finish"_s};
        // A crash is mapped to -2, so it can never be mistaken for exit code 0 (intact) or 1
        // (broken).
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2,
                QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())};
    }

    static QList<TAuditRow> RowsOf(TdtmAppData& appData, int employeeId)
    {
        // A new TAuditTrail on each call, so every count reflects what is in the database at that
        // moment.
        return TAuditTrail(appData).Rows(employeeId, 1, 2958465);
    }

private slots:
    void initTestCase()
    {
        // The lowest hashing cost keeps every login and password save in the suite fast.
        PasswordHash::SetCost(PasswordHash::LowestCost());
        try {
            // A failure to start any database ends the whole test case here.
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        for (auto& [backend, database] : m_databases) {
            // Group 1 gets the 08:00–12:00, 13:00–17:00 schedule; the 5 is the tolerance that
            // employeeAndGroupChangesLeaveRows later finds as TOLERANCE=5 in the group row's old
            // values.
            database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, true);
            database->AddEmployee(Administrator, 1);
            database->AddEmployee(Worker, 1);
            database->AppData().Login(Administrator, 1, 2);
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    // Added, changed and deleted in the time-record editor: one row each, by the administrator, with
    // the values before and after, and the record's history through the change.
    void correctionsLeaveChainedRows_data() { TClockTestDatabase::AddBackendRows(); }
    void correctionsLeaveChainedRows()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        // Counted first because earlier tests on the same database have already written rows for
        // Worker.
        const int before = RowsOf(appData, Worker).size();
        TEmployeeTime time(appData, Worker);
        QCOMPARE(time.Add(Entry(3, u"08:00"_s, u"12:00"_s), Administrator).Problem, TTimeProblem::None);
        // The record just added is taken to be the last one ListAll returns.
        const int added = time.ListAll().last().CheckId;
        QCOMPARE(time.Change(added, Entry(3, u"08:00"_s, u"12:30"_s), Administrator).Problem, TTimeProblem::None);
        // The id is read again after Change, and the history below is asked for under this id; it
        // must still reach back to the Add row.
        const int changed = time.ListAll().last().CheckId;

        const QList<TAuditRow> history = time.History(changed);
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].Kind, AuditKind::Add);
        QCOMPARE(history[1].Kind, AuditKind::Modify);
        // The old values keep the check-out with its ISO date, for example CHECKOUT=<date three
        // days ago> 12:00, while the new values carry 12:30.
        QVERIFY2(history[1].Before.contains(u"CHECKOUT=%1 12:00"_s.arg(QDate::currentDate().addDays(-3).toString(Qt::ISODate))),
                 qPrintable(history[1].Before));
        QVERIFY2(history[1].After.contains(u"12:30"_s), qPrintable(history[1].After));
        QCOMPARE(history[1].ChangedBy, Administrator);
        QCOMPARE(history[1].StationId, appData.AppRegistry().StationId);
        // The change was stamped after midnight starting yesterday, so it is recent and not a
        // default time.
        QVERIFY(history[1].ChangedAt > At(1, u"00:00"_s));

        QCOMPARE(time.Delete(changed).Problem, TTimeProblem::None);
        const QList<TAuditRow> rows = RowsOf(appData, Worker);
        // Three rows for this test: the add, the modify and the delete.
        QCOMPARE(rows.size(), before + 3);
        QCOMPARE(rows.last().Kind, AuditKind::Delete);
        // A delete row keeps the values before and has none after.
        QVERIFY(rows.last().After.isEmpty());
        QVERIFY(TAuditTrail(appData).Verify().Intact);
    }

    // Two stations append to the trail at the same moment, each on its own connection: no append
    // fails, and every row follows the one before it.
    void stationsAppendAtOnce_data()
    {
        // Only MariaDB and PostgreSQL appear here, since every thread opens its own connection to
        // a server.
        QTest::addColumn<TBackend>("backend");
        QTest::newRow("mariadb") << TClockTestDatabase::MariaDb;
        QTest::newRow("postgres") << TClockTestDatabase::Postgres;
    }
    void stationsAppendAtOnce()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        constexpr int Stations = 2, Appends = 25;
        // The total over the whole chain, not one employee's rows, because Verify checks every
        // row.
        const int before = TAuditTrail(database->AppData()).Verify().Rows;
        // Copied before the threads start, so each thread reads only its own copy of the server
        // settings.
        const TestServers::Database server = *database->Server();
        const QString dateFormat = database->AppData().DBDateFormat();
        // Both threads may fail at once: the counter is atomic, and the error list is only touched
        // under errorsLock.
        std::atomic<int> failures{0};
        QStringList errors;
        std::mutex errorsLock;
        std::vector<std::thread> stations;
        for (int station = 1; station <= Stations; ++station) {
            // station is captured by value because the loop variable changes; everything else is
            // by reference and outlives the threads, which are joined before the function returns.
            stations.emplace_back([&, station] {
                // A distinct connection name per thread keeps the two connections apart.
                const QString name = u"audit-station-%1"_s.arg(station);
                try {
                    DBConnection::Open(server.dialect,
                                       {server.host + u':' + QString::number(server.port), server.database,
                                        server.user, server.password},
                                       name);
                    TDBManager db;
                    db.SetServerConnection(name);
                    db.SetServerMode(true);
                    // A trail on this thread's own manager, using the dialect of the server and
                    // the date format of the main connection.
                    TAuditTrail trail(db, server.dialect, dateFormat);
                    // 25 Modify rows per thread, keyed 0 to 24, each stamped with its station
                    // number and the time of the append.
                    for (int i = 0; i < Appends; ++i)
                        trail.Append({u"CHECKRECORD"_s, QString::number(i), AuditKind::Modify, Worker, u"a"_s,
                                      u"b"_s, u"station %1"_s.arg(station)},
                                     Administrator, station, TClock::Now());
                } catch (const EDatabaseError& error) {
                    ++failures;
                    const std::lock_guard<std::mutex> lock(errorsLock);
                    errors.append(error.Details());
                }
                // Closed after a failure as well as after success.
                DBConnection::Close(name);
            });
        }
        for (std::thread& station : stations)
            station.join();
        QVERIFY2(failures == 0, qPrintable(errors.join(u'\n')));
        const TAuditCheck check = TAuditTrail(database->AppData()).Verify();
        QVERIFY2(check.Intact, qPrintable(check.Problem));
        // With 2 stations of 25 appends, the chain must have grown by exactly 50 rows.
        QCOMPARE(check.Rows, before + Stations * Appends);
    }

    // The time report can end with the history of the period's corrected records.
    void timeReportListsCorrections_data() { TClockTestDatabase::AddBackendRows(); }
    // The corrections listed come from rows left by correctionsLeaveChainedRows, which QTest runs
    // earlier because slots run in declaration order. That test's record was three days ago,
    // inside this 7-to-1-day window.
    void timeReportListsCorrections()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TReportRequest request;
        request.Selection = TReportSelection::Employees;
        request.Ids = {Worker};
        request.StartDate = At(7, u"00:00"_s);
        request.LastDay = At(1, u"00:00"_s);
        request.ShowCorrections = true;
        // The directory and the report in it are removed when the test ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"time.txt"_s);
        WriteReport(database->AppData(), request, TReportFormat::Text, file);
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(text.readAll());
        QVERIFY2(report.contains(u"Corrections"_s) && report.contains(u"modify CHECKRECORD"_s), qPrintable(report));
    }

    // Two stations append at once: one holds the chain's last row while the other saves a change.
    // The second waits or, refused for the conflict, runs its save again; both rows are chained.
    void appendsOfTwoStationsAtOnce_data() { TClockTestDatabase::AddBackendRows(); }
    void appendsOfTwoStationsAtOnce()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        // Counted before either station writes; the count must rise by exactly two.
        const int before = RowsOf(appData, 0).size();
        QSemaphore holding;
        QString otherFailure;
        // The other station opens a transaction and writes a change to the trail. It then releases
        // the semaphore while the transaction is still open, so the main station saves during that
        // time. It commits 700 ms later.
        std::thread other([&] {
            try {
                auto station = database->StartAnotherStation();
                TDBTransaction transaction(station->DBManager());
                RecordChange(*station, {u"EMPLOYEES"_s,
                                        QString::number(Worker),
                                        AuditKind::Modify,
                                        Worker,
                                        u"NOTE=a"_s,
                                        u"NOTE=b"_s,
                                        {}});
                holding.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                transaction.Commit();
            } catch (const std::exception& error) {
                otherFailure = QString::fromUtf8(error.what());
                // Released on failure too, so the main thread never waits forever in acquire.
                holding.release();
            }
        });
        // If a check below returns early, the guard still joins the thread; destroying a joinable
        // std::thread would end the program.
        auto join = qScopeGuard([&] { other.join(); });
        holding.acquire();
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        TEmployees employees(appData);
        TEmployeeData data = employees.Load(Worker);
        // The save must change something; employeeAndGroupChangesLeaveRows shows that an unchanged
        // save writes no row.
        data.ExtraRate += 1;
        try {
            // Must succeed while the other transaction holds the chain, whether by waiting or by
            // running the save again.
            QCOMPARE(employees.Save(Worker, data, false), Worker);
        } catch (const EDatabaseError& error) {
            QFAIL(qPrintable(error.Details()));
        }
        // The guard is dismissed so the thread is joined exactly once, before otherFailure is
        // read.
        join.dismiss();
        other.join();
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        QCOMPARE(RowsOf(appData, 0).size(), before + 2);
        QVERIFY(TAuditTrail(appData).Verify().Intact);
    }

    // A refused correction changes nothing, in the trail neither.
    void refusedCorrectionLeavesNoRow_data() { TClockTestDatabase::AddBackendRows(); }
    void refusedCorrectionLeavesNoRow()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int before = RowsOf(database->AppData(), 0).size();
        TEmployeeTime time(database->AppData(), Worker);
        // Check-out 08:00 before check-in 12:00 is refused with CheckOutNotAfterCheckIn.
        QCOMPARE(time.Add(Entry(2, u"12:00"_s, u"08:00"_s), Administrator).Problem,
                 TTimeProblem::CheckOutNotAfterCheckIn);
        QCOMPARE(RowsOf(database->AppData(), 0).size(), before);
    }

    // Rates, privileges and identification: what changed is kept, never a password.
    void employeeAndGroupChangesLeaveRows_data() { TClockTestDatabase::AddBackendRows(); }
    void employeeAndGroupChangesLeaveRows()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        TEmployees employees(appData);
        TEmployeeData data = employees.Load(Worker);
        const int before = RowsOf(appData, Worker).size();
        // Saving the loaded data unchanged must leave the trail as it was.
        QCOMPARE(employees.Save(Worker, data, false), Worker); // nothing changed: no row
        QCOMPARE(RowsOf(appData, Worker).size(), before);

        // Three changes in one save give a single row.
        data.RegularRate = 12.5;
        data.PrivilegesLevel = 1;
        data.Password = u"n3w-s3cret"_s;
        QCOMPARE(employees.Save(Worker, data, false), Worker);
        const QList<TAuditRow> rows = RowsOf(appData, Worker);
        QCOMPARE(rows.size(), before + 1);
        const TAuditRow& row = rows.last();
        QCOMPARE(row.Table, u"EMPLOYEES"_s);
        QCOMPARE(row.Key, QString::number(Worker));
        QVERIFY2(row.Before.contains(u"REGULARRATE=0;"_s) && row.After.contains(u"REGULARRATE=12.5;"_s),
                 qPrintable(row.Before + u" / "_s + row.After));
        QVERIFY(row.After.contains(u"PRIVILEGESLEVEL=1;"_s));
        // A changed password shows only as "(new)"; neither the plain text nor the string argon2
        // may appear.
        QVERIFY(row.After.contains(u"PASSWORD=(new)"_s));
        QVERIFY(!row.After.contains(u"n3w-s3cret"_s) && !row.After.contains(u"argon2"_s));

        TEmployeeGroups groups(appData);
        TEmployeeGroup group = groups.Load(1);
        group.Tolerance = 15;
        // MinutesToWork on the first day goes from 480 to 420, recorded in the new values as
        // "/420".
        group.Days[0].MinutesToWork = 420;
        QCOMPARE(groups.Save(group), 1);
        // The newest row in the history of group 1.
        const TAuditRow groupRow = TAuditTrail(appData).History(u"EMPLOYEEGROUPS"_s, u"1"_s).last();
        QVERIFY2(groupRow.Before.contains(u"TOLERANCE=5;"_s) && groupRow.After.contains(u"TOLERANCE=15;"_s),
                 qPrintable(groupRow.After));
        QVERIFY2(groupRow.After.contains(u"/420"_s), qPrintable(groupRow.After));
        QVERIFY(TAuditTrail(appData).Verify().Intact);
    }

    // The command checks the chain without a window: whole, then altered, then with a row missing.
    void verifyCommandFindsTheBrokenRow_data() { TClockTestDatabase::AddBackendRows(); }
    void verifyCommandFindsTheBrokenRow()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmployeeTime time(database->AppData(), Worker);
        // Three more CHECKRECORD rows, so the chain has at least three rows to alter and remove.
        for (int day : {6, 5, 4})
            QCOMPARE(time.Add(Entry(day, u"08:00"_s, u"12:00"_s), Administrator).Problem, TTimeProblem::None);
        const int last = database->Scalar(u"SELECT MAX(AUDITID) FROM AUDITLOG"_s).toInt();
        QVERIFY(last >= 3);

        TRun run = RunCommand(*database, {u"verify"_s});
        QVERIFY2(run.status == 0 && run.out.contains(u"intact"_s), qPrintable(run.out));

        // The row before the last is altered. Its own stored values no longer match its chain
        // link, so the command names this row.
        const int altered = last - 1;
        const QVariant after = database->Scalar(u"SELECT AFTERVALUES FROM AUDITLOG WHERE AUDITID = %1"_s.arg(altered));
        database->Execute(u"UPDATE AUDITLOG SET AFTERVALUES = 'CHECKOUT=23:59' WHERE AUDITID = %1"_s.arg(altered));
        run = RunCommand(*database, {u"verify"_s});
        QVERIFY2(run.status == 1 && run.out.contains(u"row %1 was changed"_s.arg(altered)), qPrintable(run.out));
        // The original text is restored with single quotes doubled for the SQL literal; Verify
        // passing again proves the restore is exact.
        database->Execute(u"UPDATE AUDITLOG SET AFTERVALUES = '%1' WHERE AUDITID = %2"_s
                              .arg(after.toString().replace(u"'"_s, u"''"_s))
                              .arg(altered));
        QVERIFY(TAuditTrail(database->AppData()).Verify().Intact);

        // Removing the row breaks the link of the row that followed it, so the break is reported
        // at the last row.
        database->Execute(u"DELETE FROM AUDITLOG WHERE AUDITID = %1"_s.arg(altered));
        const TAuditCheck check = TAuditTrail(database->AppData()).Verify();
        QVERIFY(!check.Intact);
        QCOMPARE(check.BrokenId, last);

        // The show command prints Worker's rows as CSV starting with its header, and the
        // CHECKRECORD rows from above are among them.
        run = RunCommand(*database, {u"show"_s, u"--employee"_s, QString::number(Worker), u"--csv"_s});
        QVERIFY2(run.status == 0 && run.out.startsWith(u"AUDITID,CHANGEDAT"_s), qPrintable(run.out));
        QVERIFY(run.out.contains(u",CHECKRECORD,"_s));
    }
};

QTEST_MAIN(TestAuditTrail)
#include "tst_audittrail.moc"
