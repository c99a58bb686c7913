// A year of punches: what the data module's start, a punch pair and each report for last month
// cost with 10 and with 1,000 employees, so that whatever grows with the history shows. Every
// employee has two records on each working day of the last twelve months (late arrivals, early
// leaves with a reason, incomplete days among them). On SQLite, and on MariaDB when the test
// servers are configured (the HORAVANT_TEST_MYSQL_* variables of scripts/test-servers). A timed
// program: prints one column per size.
//
// The SQLite files are generated once a month into the cache directory (HORAVANT_BENCH_CACHE, or
// the user's cache) and copied for every run; the MariaDB databases are generated on each run.
// HORAVANT_BENCH_ONLY=<part of a name> limits the measures (to profile one);
// HORAVANT_BENCH_KEEP=<folder> keeps the reports written there, to compare outputs between versions.

#include "tests/support/TestServers.h"
#include "tests/support/TestSupport.h"
#include "foundation/dmAppData.h"
#include "foundation/uClock.h"
#include "clock/uPunchEngine.h"
#include "reports/uReportRequest.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <time.h>

using namespace Qt::StringLiterals;

namespace
{

// Each size is one full run and one printed column: RunSqlite and RunMariaDb are called once per
// entry, and Print walks the same list to lay out its columns.
constexpr int Sizes[] = {10, 1000};
// Rows per prepared multi-row INSERT; with the 16 record columns, one full batch binds 1,600
// values.
constexpr int RowsPerInsert = 100;
// The cached SQLite file's name carries this value, so a file generated from older data is never
// picked up.
const QString DataVersion = u"1"_s; // raise when the generated data changes

// Answers yes to every question, shows nothing and declines to edit the database settings, so the
// data module starts with no one at the keyboard.
class TQuietPrompts final : public TStartupPrompts
{
public:
    bool AskYesNo(TKind, const QString&) override { return true; }
    void Show(TKind, const QString&) override {}
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};

// The best of `runs`: wall-clock and processor milliseconds (the processor's share shows what the
// program costs on a machine that other work keeps busy).
struct TTiming {
    // Starts far above any real time, so the first run's figures always replace it.
    double Wall = 1e12;
    double Processor = 1e12;
};

// CPU time of the whole process in milliseconds, counting every thread, not only the caller.
double ProcessorMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs the work `runs` times and keeps the smallest wall time and the smallest CPU time
// separately, so the two may come from different runs: runs of 10/8 and 9/9 ms give 9 wall and 8
// processor.
TTiming Best(int runs, const std::function<void(int run)>& work)
{
    TTiming best;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double processor = ProcessorMilliseconds();
        work(run);
        best.Processor = std::min(best.Processor, ProcessorMilliseconds() - processor);
        best.Wall = std::min(best.Wall, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs an already prepared and bound query; a failure becomes an exception that names the step.
void Exec(QSqlQuery& query, const QString& what)
{
    if (!query.exec())
        throw std::runtime_error(QString(what + u": "_s + query.lastError().text()).toStdString());
}

// Runs one statement given as text; the error message carries the failing SQL.
void Exec(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw std::runtime_error(QString(query.lastError().text() + u'\n' + sql).toStdString());
}

// A timestamp in the text form used in the generated records, e.g. hour 8 and minute 20 give that
// day's date with 08:20:00.
QString Stamp(const QDate& day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The first day of the generated year: twelve months before the first of this month.
QDate FirstDay()
{
    // On any day of a month this is the first of the same month a year earlier, so the cache file
    // name, which contains it, changes once a month.
    const QDate today = DateTimeConv::ToQDate(TClock::Now());
    return QDate(today.year(), today.month(), 1).addMonths(-12);
}

// Groups, employees, a reason and a year of records, in one transaction with prepared inserts.
void Generate(const QSqlDatabase& database, int employees)
{
    // Records are generated up to yesterday, because the loop below stops before today.
    const QDate today = DateTimeConv::ToQDate(TClock::Now());
    QSqlDatabase db = database;
    // All rows are written in this one transaction and committed at the end.
    db.transaction();
    Exec(db, u"DELETE FROM CHECKOUTREASONS"_s);
    Exec(db, u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) VALUES (1, 'Doctor', 'D', 1)"_s);
    // One group with five columns for each weekday; the values are fractions of a day (8/24 is
    // 0.3333 for 08:00, 0.5 is 12:00, 13/24 is 0.5417, 17/24 is 0.7083) and 480 minutes, the same
    // hours the records below use.
    QStringList columns{u"GROUPID"_s, u"GROUPNAME"_s, u"TOLERANCE"_s, u"CHECKINEARLY"_s};
    QStringList values{u"1"_s, u"'Almacén'"_s, u"10"_s, u"0"_s};
    for (const QString& day : {u"MONDAY"_s, u"TUESDAY"_s, u"WEDNESDAY"_s, u"THURSDAY"_s, u"FRIDAY"_s}) {
        columns << day + u"_S"_s << day + u"_L"_s << day + u"_B"_s << day + u"_E"_s << day + u"_T"_s;
        values << u"0.333333333333333"_s << u"0.5"_s << u"0.541666666666667"_s << u"0.708333333333333"_s << u"480"_s;
    }
    Exec(db, u"INSERT INTO EMPLOYEEGROUPS (%1) VALUES (%2)"_s.arg(columns.join(u','), values.join(u',')));
    // Employees are inserted one statement each; only the records are batched.
    for (int id = 1; id <= employees; ++id)
        Exec(db, u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION, REGULARRATE, "
                 "EXTRARATE) VALUES (%1, 'Ana%1', 'García%1', 1, 0, 12.5, 18.75)"_s.arg(id));

    const QString recordColumns =
        u"EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, CHECKINSTATIONID, CHECKOUTSTATIONID, SHOULDCHECKINAT, "
        "SHOULDCHECKOUTAT, SHOULDWORKFOR, TOLERANCE, CHECKEXCEPTION, MINUTESLATE, CHECKTYPE, WORKED, ACCUMWORKED, "
        "REASONID, NOTE"_s;
    // Must equal the number of names in recordColumns, since every row binds exactly this many
    // placeholders.
    constexpr int Columns = 16;
    // Builds an INSERT with `rows` groups of 16 placeholders, e.g. insertOf(2) has two
    // parenthesised groups of 16 question marks.
    const auto insertOf = [&](int rows) {
        QStringList tuples;
        for (int row = 0; row < rows; ++row)
            tuples << u'(' + QStringList(Columns, u"?"_s).join(u',') + u')';
        return u"INSERT INTO CHECKRECORD (%1) VALUES %2"_s.arg(recordColumns, tuples.join(u','));
    };
    QSqlQuery many(db);
    // The 100-row statement handles full batches; the single-row one handles whatever is left at
    // the end.
    many.prepare(insertOf(RowsPerInsert));
    QSqlQuery one(db);
    one.prepare(insertOf(1));
    QVariantList pending;
    // Sends full batches while at least 1,600 values are pending; with `all` set it then sends the
    // rest one row at a time. Each employee adds two rows (32 values), so the pending count is
    // always a multiple of 16 and the single-row statement always gets a whole row. With 10
    // employees a day adds 20 rows, so a full batch goes out every fifth working day.
    const auto flush = [&](bool all) {
        while (pending.size() >= RowsPerInsert * Columns || (all && !pending.isEmpty())) {
            const bool full = pending.size() >= RowsPerInsert * Columns;
            QSqlQuery& query = full ? many : one;
            const int count = full ? RowsPerInsert * Columns : Columns;
            for (int i = 0; i < count; ++i)
                query.bindValue(i, pending[i]);
            Exec(query, u"Inserting the records"_s);
            // Drops the values just inserted; any extra values stay at the front for the next
            // pass.
            pending.remove(0, count);
        }
    };
    int dayIndex = 0;
    for (QDate day = FirstDay(); day < today; day = day.addDays(1)) {
        // Saturdays and Sundays (6 and 7) get no records; dayIndex counts only working days.
        if (day.dayOfWeek() > 5)
            continue;
        ++dayIndex;
        for (int id = 1; id <= employees; ++id) {
            // An employee is late when id plus the working day's index is a multiple of 10, and
            // leaves early on multiples of 15; on multiples of 30 both apply. Example: id 3 on
            // working day 7 gives 10, a late day.
            const bool late = (id + dayIndex) % 10 == 0;
            const bool early = (id + dayIndex) % 15 == 0;
            const int lateMinutes = late ? 20 : 0;
            const int earlyMinutes = early ? 30 : 0;
            // Morning and afternoon, minutes in WORKED and ACCUMWORKED; a day with an exception
            // is incomplete on both its records.
            const int incomplete = late || early ? 4 : 0;
            // Morning record: in at 08:00 plus the late minutes, out at 12:00, expected
            // 08:00–12:00, 480 minutes to work, tolerance 10, and 240 minus the late minutes in
            // both WORKED and ACCUMWORKED.
            pending << id << Stamp(day, 8, lateMinutes) << Stamp(day, 12, 0) << 1 << 1 << Stamp(day, 8, 0)
                    << Stamp(day, 12, 0) << 480 << 10 << (late ? 1 : 0) + incomplete << lateMinutes << 1 << 240 - lateMinutes
                    << 240 - lateMinutes << QVariant() << QVariant();
            // The day's running total: on a day both late and early, 480 − 20 − 30 = 430.
            const int accum = 480 - lateMinutes - earlyMinutes;
            const int code = (early ? 2 : 0) + incomplete;
            // Afternoon record: out at 16:30 on an early day, otherwise 17:00; only early days
            // carry reason 1 and a note.
            pending << id << Stamp(day, 13, 0) << Stamp(day, early ? 16 : 17, early ? 30 : 0) << 1 << 1
                    << Stamp(day, 13, 0) << Stamp(day, 17, 0) << 480 << 10 << code << earlyMinutes << 1
                    << 240 - earlyMinutes << accum << (early ? QVariant(1) : QVariant())
                    << (early ? QVariant(u"Appointment, back tomorrow"_s) : QVariant());
            // Flushing after every employee keeps fewer than 1,600 values plus one employee's 32
            // waiting.
            flush(false);
        }
    }
    // Sends the remainder that is smaller than a full batch.
    flush(true);
    if (!db.commit())
        throw std::runtime_error(db.lastError().text().toStdString());
}

// Settings for a data module on `databaseName` (SQLite file) or on the MariaDB database.
void WriteSettings(const QString& root, const QString& databaseName, const TestServers::Database* server)
{
    TestSupport::UseUserDirectoriesIn(root);
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
    // A null server means SQLite, with the file path as the database name; otherwise the server's
    // dialect and database.
    settings.setValue(u"DatabaseType"_s, server ? server->dialect : Dialect::LOCAL);
    settings.setValue(u"DatabaseName"_s, server ? server->database : databaseName);
    if (server) {
        settings.setValue(u"HostName"_s, QString(server->host + u':' + QString::number(server->port)));
        settings.setValue(u"UserName"_s, server->user);
        settings.setValue(u"Password"_s, server->password);
    }
    settings.setValue(u"WizardStep"_s, 5);
    settings.sync();
}

std::unique_ptr<TdtmAppData> StartDataModule()
{
    TQuietPrompts prompts;
    auto appData = std::make_unique<TdtmAppData>(prompts);
    // A data module that cannot continue becomes an exception, which main reports as a failure.
    if (appData->CannotContinue())
        throw std::runtime_error("The data module cannot start on the benchmark's database.");
    return appData;
}

// The cached SQLite file of `employees`, generated when missing.
QString CachedSqliteFile(int employees, QTextStream& out)
{
    // Resolved once, before the runs point the user directories into their temporary folders.
    static const QString folder = [] {
        // If the variable is empty, the cache lives in the user's generic cache folder under
        // horavant-bench.
        const QString chosen = qEnvironmentVariable("HORAVANT_BENCH_CACHE");
        return chosen.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/horavant-bench"_s
                   : chosen;
    }();
    QDir().mkpath(folder);
    // Example: 1000 employees gives year-1000-<first day's year-month>-v1.db, with DataVersion at
    // the end.
    const QString file = QDir(folder).filePath(
        u"year-%1-%2-v%3.db"_s.arg(employees).arg(FirstDay().toString(u"yyyy-MM"_s), DataVersion));
    // An existing file is used as it is, without checking its contents.
    if (QFile::exists(file))
        return file;
    out << "  generating " << file << "..." << Qt::endl;
    QTemporaryDir settingsRoot;
    // Generation writes to a .part file that is renamed only when it is complete, so an
    // interrupted run never leaves a half-built file under the final name.
    const QString partial = file + u".part"_s;
    QFile::remove(partial);
    WriteSettings(settingsRoot.path(), partial, nullptr);
    {
        // The data module lives only in this block, so it is closed before the rename.
        const std::unique_ptr<TdtmAppData> appData = StartDataModule();
        QSqlDatabase db = QSqlDatabase::database(appData->ActiveConnectionName());
        QElapsedTimer timer;
        timer.start();
        Generate(db, employees);
        out << "  " << timer.elapsed() / 1000.0 << " s" << Qt::endl;
    }
    QFile::rename(partial, file);
    return file;
}

using TResults = std::map<QString, std::map<int, TTiming>>; // measure -> employees -> ms

// Whether the measure `name` was asked for (HORAVANT_BENCH_ONLY).
bool Wanted(const QString& name)
{
    // This is a plain substring test, so one part of a name can pick several measures: "PDF" picks
    // five of the report cases.
    return name.contains(qEnvironmentVariable("HORAVANT_BENCH_ONLY"));
}

void Measure(TdtmAppData& appData, int employees, TResults& results, const QString& root)
{
    const auto record = [&](const QString& name, TTiming timing) { results[name][employees] = timing; };
    {
        QSqlQuery count(QSqlDatabase::database(appData.ActiveConnectionName()));
        count.exec(u"SELECT COUNT(*) FROM CHECKRECORD"_s);
        count.next();
        // The row count is stored in both fields; Print shows it without decimals instead of as a
        // time.
        record(u"records"_s, {count.value(0).toDouble(), count.value(0).toDouble()});
    }
    TPunchEngine engine(appData.Database(), appData.Settings());
    // The integer part of the clock's day value, i.e. the start of today, to which the punch times
    // below are added.
    const TDateTime today = std::floor(TClock::Now());
    if (Wanted(u"punch pair (in and out)"_s))
        record(u"punch pair (in and out)"_s, Best(5, [&](int run) {
                   const int id = run + 1;
                   engine.RegisterCheckIn(
                       {.EmployeeId = id, .PunchTime = today + DateTimeConv::EncodeTime(8, run)});
                   engine.RegisterCheckOut(
                       {.EmployeeId = id, .PunchTime = today + DateTimeConv::EncodeTime(12, run)});
               }));

    struct TCase {
        QString Name;
        TReportKind Kind;
        TReportFormat Format;
        bool Details;
    };
    const TCase cases[] = {
        {u"time report, PDF"_s, TReportKind::EmployeeTime, TReportFormat::Pdf, false},
        {u"time report, CSV"_s, TReportKind::EmployeeTime, TReportFormat::Csv, false},
        {u"check-out reasons, details, PDF"_s, TReportKind::CheckOutReasons, TReportFormat::Pdf, true},
        {u"punctuality, PDF"_s, TReportKind::Punctuality, TReportFormat::Pdf, false},
        {u"exceptions, details, PDF"_s, TReportKind::Exceptions, TReportFormat::Pdf, true},
        {u"exceptions, per group, PDF"_s, TReportKind::Exceptions, TReportFormat::Pdf, false},
    };
    const QString keep = qEnvironmentVariable("HORAVANT_BENCH_KEEP");
    const QString driver = QSqlDatabase::database(appData.ActiveConnectionName()).driverName();
    for (const TCase& c : cases) {
        if (!Wanted(u"last month: "_s + c.Name))
            continue;
        TReportRequest request;
        request.Kind = c.Kind;
        request.IncludeDetails = c.Details;
        std::tie(request.StartDate, request.LastDay) = DateRangeDates(6, TClock::Now());
        const QString file = QDir(root).filePath(u"report."_s + FormatExtension(c.Format));
        // The larger size is timed once and the smaller three times.
        record(u"last month: "_s + c.Name, Best(employees > 100 ? 1 : 3, [&](int) {
                   WriteReport(appData, request, c.Format, file);
               }));
        // The kept copy is named after driver, size and case, e.g. "time report, PDF" becomes
        // time-report-PDF, so outputs of two builds can be compared file by file.
        if (!keep.isEmpty()) {
            const QString kept = QDir(keep).filePath(u"%1-%2-%3.%4"_s.arg(driver).arg(employees)
                                                         .arg(QString(c.Name).replace(u", "_s, u"-"_s).replace(u' ', u'-'))
                                                         .arg(FormatExtension(c.Format)));
            QFile::remove(kept);
            QFile::copy(file, kept);
        }
    }
}

void RunSqlite(int employees, TResults& results, QTextStream& out)
{
    // Runs work on a copy in a temporary folder, so the cached file is never changed by a measure.
    const QString cached = CachedSqliteFile(employees, out);
    QTemporaryDir root;
    const QString file = root.filePath(u"clock.db"_s);
    QFile::copy(cached, file);
    WriteSettings(root.path(), file, nullptr);
    if (Wanted(u"data module start"_s))
        results[u"data module start"_s][employees] = Best(3, [&](int) { StartDataModule(); });
    if (Wanted(u"data module start after a crash"_s))
        results[u"data module start after a crash"_s][employees] = Best(3, [&](int run) {
            // The trace a run leaves that did not close the file: a marker nobody holds.
            QFile marker(root.filePath(u".clock.db.%1.running"_s).arg(900000 + run));
            marker.open(QIODevice::WriteOnly);
            marker.close();
            StartDataModule();
        });
    // One data module serves all the measures for this size.
    const std::unique_ptr<TdtmAppData> appData = StartDataModule();
    Measure(*appData, employees, results, root.path());
}

bool RunMariaDb(int employees, TResults& results, QTextStream& out)
{
    const auto server = TestServers::CreateMariaDbDatabase(u"bench_history"_s);
    // No configured server: returns false so main prints the message instead of a MariaDB table.
    if (!server)
        return false;
    QTemporaryDir root;
    WriteSettings(root.path(), QString(), &*server);
    {
        std::unique_ptr<TdtmAppData> appData = StartDataModule(); // creates the tables
        QElapsedTimer timer;
        timer.start();
        Generate(QSqlDatabase::database(appData->ActiveConnectionName()), employees);
        out << "  MariaDB, " << employees << " employees generated in " << timer.elapsed() / 1000.0 << " s"
            << Qt::endl;
        if (Wanted(u"data module start"_s))
            results[u"data module start"_s][employees] = Best(3, [&](int) { StartDataModule(); });
        Measure(*appData, employees, results, root.path());
    }
    TestServers::DropDatabase(*server);
    return true;
}

// Rows come out in the map's name order; a size with no result for a measure prints "-".
void Print(const QString& title, const TResults& results, QTextStream& out)
{
    out << Qt::endl << title << Qt::endl;
    out << qSetFieldWidth(44) << Qt::left << u"  ms of the best run: wall / processor"_s << qSetFieldWidth(22)
        << Qt::right;
    for (int size : Sizes)
        out << u"%1 employees"_s.arg(size);
    out << qSetFieldWidth(0) << Qt::endl;
    for (const auto& [name, bySize] : results) {
        out << qSetFieldWidth(44) << Qt::left << u"  "_s + name << qSetFieldWidth(22) << Qt::right;
        for (int size : Sizes) {
            if (!bySize.count(size))
                out << u"-"_s;
            else if (name == u"records"_s)
                out << QString::number(bySize.at(size).Wall, 'f', 0);
            else
                out << u"%1 / %2"_s.arg(bySize.at(size).Wall, 0, 'f', 1).arg(bySize.at(size).Processor, 0, 'f', 1);
        }
        out << qSetFieldWidth(0) << Qt::endl;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    try {
        TResults sqlite;
        for (int size : Sizes)
            RunSqlite(size, sqlite, out);
        Print(u"SQLite"_s, sqlite, out);
        TResults mariaDb;
        bool withMariaDb = true;
        for (int size : Sizes)
            withMariaDb = withMariaDb && RunMariaDb(size, mariaDb, out);
        if (withMariaDb)
            Print(u"MariaDB"_s, mariaDb, out);
        else
            out << Qt::endl << "MariaDB: not configured (" << TestServers::MissingServersMessage() << ")" << Qt::endl;
    } catch (const std::exception& error) {
        out << "Failed: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
