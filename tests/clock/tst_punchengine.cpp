/*
 * Drives the punch engine against real clock databases of each available backend and compares what
 * it stores with fixed expectations. Each test adds fresh employees through AddEmployee, punches
 * them with Punch or with the engine directly, and reads CHECKRECORD and EMPLOYEES back through
 * Snapshot, which turns every record into one comparable line. Several tests disturb the server on
 * purpose: a private server started and stopped by a script, sessions ended from another
 * connection, a cutter that breaks the commit, a full disk, or a second process punching the same
 * staff. That second process is this same executable started with HORAVANT_PUNCH_STATION set,
 * which main checks before running any test.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "tests/clock/CommitCutter.h"
#include "tests/support/TestSupport.h"
#include "foundation/LibStringUtils.h"
#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/uFailureText.h"
#include "clock/uIdentification.h"
#include "clock/uPunchEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <map>
#include <optional>
#include <thread>

#include <unistd.h>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registers TBackend as a metatype so it can be a QTest data column, be fetched by QFETCH and be
// held in a QVariant.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// The schedule of the examples: 08:00-11:00 and 12:00-15:00, 360 minutes, 15 minutes' tolerance on
// Monday..Saturday; Sunday has no schedule and 120 minutes to work.
const QStringList DaySchedule{u"08:00"_s, u"11:00"_s, u"12:00"_s, u"15:00"_s};
// A night shift: from 22:00 to 06:00, no break, 480 minutes.
const QStringList NightSchedule{u"22:00"_s, QString(), QString(), u"06:00"_s};

// Turns a test time into the engine's TDateTime. A text that fits neither format throws
// std::invalid_argument, so a mistyped time in a data row fails the test instead of punching at an
// invalid moment.
TDateTime ParseTime(const QString& text)
{
    // Seconds are read only when given: "2024-03-04 08:16" is 16 characters and takes the minute
    // format, while "2024-03-04 08:16:59" is 19 and takes the seconds format.
    const QString format = text.size() > 16 ? u"yyyy-MM-dd HH:mm:ss"_s : u"yyyy-MM-dd HH:mm"_s;
    const QDateTime value = QDateTime::fromString(text, format);
    if (!value.isValid())
        throw std::invalid_argument(text.toStdString());
    return DateTimeConv::FromQDateTime(value);
}

// Shows month, day, hours and minutes only, so seconds never appear in a snapshot line; a NULL
// field becomes "-".
QString Stamp(const TField& field)
{
    return field.IsNull() ? u"-"_s : DateTimeConv::ToQDateTime(field.AsDateTime()).toString(u"MM-dd HH:mm"_s);
}

// Up to 12 significant digits, so whole values print without decimals (360.0 prints as 360) while
// a fraction still shows; a NULL field becomes "-".
QString Number(const TField& field)
{
    return field.IsNull() ? u"-"_s : QString::number(field.AsFloat(), 'g', 12);
}

// A check record as one line, for comparing whole records at once.
QString RecordLine(const TQuery& row)
{
    // Fields are found by name, so the line does not depend on the column order SELECT * gives on
    // each backend.
    const auto field = [&](const char* name) { return row.FieldByName(QString::fromLatin1(name)); };
    // The should-times collapse to a single "-" only when both are NULL; with only one set, the
    // missing one shows as "-" on its side of the slash.
    const QString should = field("SHOULDCHECKINAT").IsNull() && field("SHOULDCHECKOUTAT").IsNull()
                               ? u"-"_s
                               : Stamp(field("SHOULDCHECKINAT")) + u'/' + Stamp(field("SHOULDCHECKOUTAT"));
    // Every expected string in the data rows is written against this order and these labels;
    // changing either means rewriting them all.
    QString line = u"in=%1 out=%2 should=%3 exc=%4 late=%5 worked=%6 accum=%7 swf=%8"_s.arg(
        Stamp(field("CHECKINTIMESTAMP")), Stamp(field("CHECKOUTTIMESTAMP")), should,
        Number(field("CHECKEXCEPTION")), Number(field("MINUTESLATE")), Number(field("WORKED")),
        Number(field("ACCUMWORKED")), Number(field("SHOULDWORKFOR")));
    // Reason and note are appended only when a reason id is stored, so lines for check-outs
    // without a reason stay short.
    if (!field("REASONID").IsNull())
        line += u" reason=%1 note=%2"_s.arg(Number(field("REASONID")), field("NOTE").AsString());
    return line;
}

// The employee's check records in the order they were made, then the employee's last operation.
QStringList Snapshot(TdtmAppData& appData, int employeeId)
{
    TDBManager& db = appData.DBManager();
    QStringList lines;
    {
        // The records query lives in its own block, so its result set is released before the
        // employee row is opened.
        auto rows =
            db.OpenFmt(u"SELECT * FROM CHECKRECORD WHERE EMPLOYEEID = %d ORDER BY CHECKID"_s, {employeeId});
        for (; !rows->Eof(); rows->Next())
            lines.append(RecordLine(*rows));
    }
    // The last line is the employee's state: LASTOPERATION as an integer and the last punch time.
    // Tests compare it to see that a refused or failed punch left the state alone.
    auto employee = db.OpenFmt(
        u"SELECT LASTOPERATION, LASTCHECKTIMESTAMP FROM EMPLOYEES WHERE EMPLOYEEID = %d"_s, {employeeId});
    lines.append(u"employee op=%1 last=%2"_s.arg(employee->FieldByName(u"LASTOPERATION"_s).AsInteger())
                     .arg(Stamp(employee->FieldByName(u"LASTCHECKTIMESTAMP"_s))));
    return lines;
}

// Reads a whole file, or gives an empty array when it cannot be opened. It is used for the
// server's pid file and the /proc entries, where an empty result shows up as a failed check later.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
QString ReadText(const QString& path) { return QString::fromUtf8(ReadBytes(path)); }

// "in|2024-03-04 08:15" or "out|2024-03-04 15:00[|reason id|note]", as the clock station punches.
void Punch(TPunchEngine& engine, int employeeId, const QString& punch)
{
    // The first part picks check-in or check-out and the second is the time. A check-out with more
    // than two parts carries a reason, and then both the reason id and the note must be present,
    // because the fourth part is read whenever there are more than two. Every punch made through
    // here asks for tracking.
    const QStringList parts = punch.split(u'|');
    const TDateTime time = ParseTime(parts.at(1));
    if (parts.at(0) == u"in"_s)
        engine.RegisterCheckIn({.EmployeeId = employeeId, .PunchTime = time, .Track = true});
    else if (parts.size() > 2)
        engine.RegisterCheckOut({.EmployeeId = employeeId,
                                 .PunchTime = time,
                                 .Track = true,
                                 .WithReason = true,
                                 .ReasonId = parts.at(2).toInt(),
                                 .Note = parts.at(3)});
    else
        engine.RegisterCheckOut({.EmployeeId = employeeId, .PunchTime = time, .Track = true});
}

// A server of its own for a test that stops and starts it (scripts/test-servers), with a clock
// database on it; the shared servers of the other tests are left alone.
class TPrivateServer final
{
public:
    // Only stores the backend and its name; nothing runs until Start.
    explicit TPrivateServer(TBackend backend)
        : m_backend(backend), m_name(TClockTestDatabase::Name(backend))
    {
    }
    // The stop script runs in the destructor body, before any member is destroyed, so m_work, and
    // with it the server's data directory, is removed only after the server has stopped.
    ~TPrivateServer()
    {
        m_database.reset(); // drops its database while the server runs
        QProcess::execute(Script(), {u"stop"_s, m_work.path()});
    }

    // Starts the server and a database on it; an error text when either failed.
    QString Start()
    {
        // The start script gets three minutes. On a timeout or a non-zero exit, Start returns the
        // script path, Qt's process error and the script's standard error as its text.
        QProcess start;
        start.start(Script(), {u"start"_s, m_work.path(), m_name});
        if (!start.waitForFinished(180000) || start.exitCode() != 0)
            return u"%1 %2: %3"_s.arg(Script(), start.errorString(), QString::fromLocal8Bit(start.readAllStandardError()));
        // "export NAME=value" lines: the server's variables point at this server for a while.
        std::vector<std::pair<QByteArray, QByteArray>> saved;
        // Each "export" line that names a HORAVANT_TEST_ variable sets that variable in this
        // process, and the value it had before is kept in saved.
        for (const QString& line : QString::fromLocal8Bit(start.readAllStandardOutput()).split(u'\n')) {
            const QRegularExpressionMatch match =
                QRegularExpression(u"^export (HORAVANT_TEST_\\w+)=(.*)$"_s).match(line.trimmed());
            if (!match.hasMatch())
                continue;
            const QByteArray name = match.captured(1).toLatin1();
            saved.emplace_back(name, qgetenv(name.constData()));
            qputenv(name.constData(), match.captured(2).toLocal8Bit());
        }
        // The database is built and started while the variables point at the private server. Right
        // after, the saved values are put back whether it started or not, so the shared databases
        // of the other tests keep their settings.
        m_database = std::make_unique<TClockTestDatabase>(m_backend);
        const bool started = m_database->Start();
        for (const auto& [name, value] : saved)
            qputenv(name.constData(), value);
        // An empty text means both the server and its database started.
        return started ? QString() : u"no database on the private server"_s;
    }

    // Stops the server and starts it again on its port, its data kept; false when it did not return.
    bool Restart() const { return QProcess::execute(Script(), {u"restart"_s, m_work.path(), m_name}) == 0; }

    // Valid only after a successful Start, because it dereferences m_database, which is empty
    // before.
    TClockTestDatabase& Database() { return *m_database; }
    QString Dir() const { return m_work.path(); }

private:
    // The helper script is found in the source tree; its start, stop and restart commands all take
    // the work directory.
    static QString Script() { return TestSupport::SourceDir() + u"/scripts/test-servers"_s; }

    TBackend m_backend;
    QString m_name;
    QTemporaryDir m_work{u"/tmp/hv-XXXXXX"_s}; // a short path: MariaDB's socket lives in it
    std::unique_ptr<TClockTestDatabase> m_database;
};

} // namespace

// The Qt Test object. Its private slots run in declaration order, and each _data slot feeds rows
// to the slot of the same name without the suffix. initTestCase starts the shared databases once;
// after that, the tests add fresh employees so rows and backends never see each other's records.
class TestPunchEngine : public QObject
{
    Q_OBJECT

    // One database of each kind for the whole run; every test uses employees of its own.
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Starts at 100 and only grows, across every backend, so no two rows share an employee or
    // group id. twoProcessesPunchTheSameStaff relies on consecutive calls giving consecutive ids.
    int m_nextId = 100;

    // A new employee in a new group of the given schedule.
    int AddEmployee(TClockTestDatabase& database, const QStringList& schedule = DaySchedule,
                    int minutesToWork = 360, bool checkInEarly = false)
    {
        // The same new id is passed for both the group and the employee.
        const int id = m_nextId++;
        // 15 and 120 match the tolerance and the Sunday minutes described in the schedule comment.
        // With DaySchedule, an 08:16 check-in is late, and the Sunday row expects swf=120.
        database.AddGroup(id, schedule, minutesToWork, 15, checkInEarly, 120);
        database.AddEmployee(id, id);
        return id;
    }

    // Every data slot starts with this column, so QFETCH(TBackend, backend) works the same way in
    // every test.
    static void AddBackendColumn() { QTest::addColumn<TBackend>("backend"); }
    // Calls addRow once for each backend AllBackends gives, with its display name for the row tag.
    // This does not depend on which databases StartAvailable actually started.
    template <typename AddRow> static void ForEachBackend(AddRow addRow)
    {
        for (TBackend backend : TClockTestDatabase::AllBackends())
            addRow(backend, TClockTestDatabase::Name(backend));
    }

private slots:
    // If starting the databases throws, QFAIL fails initTestCase with the exception's text, and Qt
    // Test then runs none of the tests.
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    // Clearing the map destroys every shared database before Qt Test finishes.
    void cleanupTestCase() { m_databases.clear(); }

    // Schedule, lateness, early arrival and departure, minutes worked and day totals: each row
    // punches a fresh employee and compares the records it left and the employee's last operation.
    void punches_data()
    {
        // Each row holds the backend, whether the night schedule is used, whether the group may
        // check in early, the punch texts, and the expected Snapshot lines.
        AddBackendColumn();
        QTest::addColumn<bool>("nightShift");
        QTest::addColumn<bool>("checkInEarly");
        QTest::addColumn<QStringList>("punches");
        QTest::addColumn<QStringList>("expected");

        // Reading the rows: late is minutes away from the should-time. An 08:16 check-in is past
        // the 15 minutes' tolerance and counts 16, from 08:00, while 08:15 counts 0. A check-out
        // at 10:45 is 15 minutes before 11:00, so late=15. An 08:20 check-in followed by a 10:50
        // check-out adds 20 and 10 to give 30.
        struct TCase {
            const char* name;
            bool nightShift;
            bool checkInEarly;
            QStringList punches;
            QStringList expected;
        };
        // worked and accum are minutes. 08:00 to 11:00 is 180; a second period of 12:00 to 14:30
        // adds 150 for an accum of 330, short of the 360 in swf. One record from 08:00 to 15:00
        // counts 420, break included.
        const QString dayShould = u"should=03-04 08:00/03-04 11:00"_s;
        // clang-format off
        const QList<TCase> cases{
            {"in 08:15, the end of the tolerance", false, false, {u"in|2024-03-04 08:15"_s},
             {u"in=03-04 08:15 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 08:15"_s}},
            {"in 08:16, late", false, false, {u"in|2024-03-04 08:16"_s},
             {u"in=03-04 08:16 out=- %1 exc=1 late=16 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 08:16"_s}},
            {"in 08:16:59, seconds dropped", false, false, {u"in|2024-03-04 08:16:59"_s},
             {u"in=03-04 08:16 out=- %1 exc=1 late=16 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 08:16"_s}},
            {"in 07:30, moved to the start", false, false, {u"in|2024-03-04 07:30"_s},
             {u"in=03-04 08:00 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 08:00"_s}},
            {"in 07:30, group checks in early", false, true, {u"in|2024-03-04 07:30"_s},
             {u"in=03-04 07:30 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 07:30"_s}},
            {"in 07:00, exactly an hour early", false, false, {u"in|2024-03-04 07:00"_s},
             {u"in=03-04 08:00 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 08:00"_s}},
            {"in 06:55, more than an hour early", false, false, {u"in|2024-03-04 06:55"_s},
             {u"in=03-04 06:55 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 06:55"_s}},
            {"in 06:55, group checks in early", false, true, {u"in|2024-03-04 06:55"_s},
             {u"in=03-04 06:55 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(dayShould),
              u"employee op=1 last=03-04 06:55"_s}},
            {"in 11:30, after the break start", false, false, {u"in|2024-03-04 11:30"_s},
             {u"in=03-04 12:00 out=- should=03-04 12:00/03-04 15:00 exc=0 late=0 worked=- accum=0 swf=360"_s,
              u"employee op=1 last=03-04 12:00"_s}},
            {"in 11:30, group checks in early", false, true, {u"in|2024-03-04 11:30"_s},
             {u"in=03-04 11:30 out=- should=03-04 12:00/03-04 15:00 exc=0 late=0 worked=- accum=0 swf=360"_s,
              u"employee op=1 last=03-04 11:30"_s}},
            {"in 11:00, exactly at the break start", false, false, {u"in|2024-03-04 11:00"_s},
             {u"in=03-04 11:00 out=- should=03-04 08:00/03-04 15:00 exc=1 late=180 worked=- accum=0 swf=360"_s,
              u"employee op=1 last=03-04 11:00"_s}},
            {"in 15:01, after the end", false, false, {u"in|2024-03-04 15:01"_s},
             {u"in=03-04 15:01 out=- should=- exc=0 late=0 worked=- accum=0 swf=360"_s,
              u"employee op=1 last=03-04 15:01"_s}},
            {"in on a day without schedule", false, false, {u"in|2024-03-10 09:00"_s},
             {u"in=03-10 09:00 out=- should=- exc=0 late=0 worked=- accum=0 swf=120"_s,
              u"employee op=1 last=03-10 09:00"_s}},
            {"night shift, in before its end", true, false, {u"in|2024-03-04 05:00"_s},
             {u"in=03-04 05:00 out=- should=03-04 22:00/03-04 06:00 exc=0 late=0 worked=- accum=0 swf=480"_s,
              u"employee op=1 last=03-04 05:00"_s}},
            {"night shift, in after its end", true, false, {u"in|2024-03-04 22:00"_s},
             {u"in=03-04 22:00 out=- should=- exc=0 late=0 worked=- accum=0 swf=480"_s,
              u"employee op=1 last=03-04 22:00"_s}},
            {"out 10:45, early", false, false, {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 10:45"_s},
             {u"in=03-04 08:00 out=03-04 10:45 %1 exc=6 late=15 worked=165 accum=165 swf=360"_s.arg(dayShould),
              u"employee op=0 last=03-04 10:45"_s}},
            {"out 11:00, on time, day incomplete", false, false,
             {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s},
             {u"in=03-04 08:00 out=03-04 11:00 %1 exc=4 late=0 worked=180 accum=180 swf=360"_s.arg(dayShould),
              u"employee op=0 last=03-04 11:00"_s}},
            {"late in and early out add up", false, false, {u"in|2024-03-04 08:20"_s, u"out|2024-03-04 10:50"_s},
             {u"in=03-04 08:20 out=03-04 10:50 %1 exc=7 late=30 worked=150 accum=150 swf=360"_s.arg(dayShould),
              u"employee op=0 last=03-04 10:50"_s}},
            {"two periods complete the day", false, false,
             {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s, u"in|2024-03-04 12:00"_s,
              u"out|2024-03-04 15:00"_s},
             {u"in=03-04 08:00 out=03-04 11:00 %1 exc=0 late=0 worked=180 accum=180 swf=360"_s.arg(dayShould),
              u"in=03-04 12:00 out=03-04 15:00 should=03-04 12:00/03-04 15:00 exc=0 late=0 worked=180 accum=360 "
              "swf=360"_s,
              u"employee op=0 last=03-04 15:00"_s}},
            {"two periods short of the day", false, false,
             {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s, u"in|2024-03-04 12:00"_s,
              u"out|2024-03-04 14:30"_s},
             {u"in=03-04 08:00 out=03-04 11:00 %1 exc=4 late=0 worked=180 accum=180 swf=360"_s.arg(dayShould),
              u"in=03-04 12:00 out=03-04 14:30 should=03-04 12:00/03-04 15:00 exc=6 late=30 worked=150 accum=330 "
              "swf=360"_s,
              u"employee op=0 last=03-04 14:30"_s}},
            {"out before the check-in it closes", false, false,
             {u"in|2024-03-04 07:30"_s, u"out|2024-03-04 07:45"_s},
             {u"in=03-04 08:00 out=03-04 08:00 %1 exc=4 late=0 worked=0 accum=0 swf=360"_s.arg(dayShould),
              u"employee op=0 last=03-04 08:00"_s}},
            {"out with a reason and a note", false, false,
             {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 15:00|3|Doctor's visit"_s},
             {u"in=03-04 08:00 out=03-04 15:00 %1 exc=0 late=0 worked=420 accum=420 swf=360 reason=3 "
              "note=Doctor's visit"_s.arg(dayShould),
              u"employee op=0 last=03-04 15:00"_s}},
            {"period across midnight completes the day it began on", false, false,
             {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s, u"in|2024-03-04 22:00"_s,
              u"out|2024-03-05 02:00"_s},
             {u"in=03-04 08:00 out=03-04 11:00 %1 exc=0 late=0 worked=180 accum=180 swf=360"_s.arg(dayShould),
              u"in=03-04 22:00 out=03-05 02:00 should=- exc=0 late=0 worked=240 accum=420 swf=360"_s,
              u"employee op=0 last=03-05 02:00"_s}},
            // In, out and in again within one minute: two records with one check-in time. The open
            // one is closed; the closed one keeps its check-out.
            {"in, out and in again on one check-in time", false, false,
             {u"in|2024-03-04 07:30"_s, u"out|2024-03-04 07:40"_s, u"in|2024-03-04 07:50"_s,
              u"out|2024-03-04 11:00"_s},
             {u"in=03-04 08:00 out=03-04 08:00 %1 exc=4 late=0 worked=0 accum=0 swf=360"_s.arg(dayShould),
              u"in=03-04 08:00 out=03-04 11:00 %1 exc=4 late=0 worked=180 accum=180 swf=360"_s.arg(dayShould),
              u"employee op=0 last=03-04 11:00"_s}},
            {"period across midnight short of its day is marked", false, false,
             {u"in|2024-03-04 22:00"_s, u"out|2024-03-05 02:00"_s},
             {u"in=03-04 22:00 out=03-05 02:00 should=- exc=4 late=0 worked=240 accum=240 swf=360"_s,
              u"employee op=0 last=03-05 02:00"_s}},
            // The next day's own period counts and is marked with that day only.
            {"period after one across midnight is a day of its own", false, false,
             {u"in|2024-03-04 22:00"_s, u"out|2024-03-05 02:00"_s, u"in|2024-03-05 08:00"_s,
              u"out|2024-03-05 15:00"_s},
             {u"in=03-04 22:00 out=03-05 02:00 should=- exc=4 late=0 worked=240 accum=240 swf=360"_s,
              u"in=03-05 08:00 out=03-05 15:00 %1 exc=0 late=0 worked=420 accum=420 swf=360"_s.arg(
                  u"should=03-05 08:00/03-05 11:00"_s),
              u"employee op=0 last=03-05 15:00"_s}},
        };
        // clang-format on
        ForEachBackend([&](TBackend backend, const QString& backendName) {
            // A check-in before the start is expected to move to the start (07:30 becomes 08:00)
            // unless the group checks in early. The rows expect the same move at exactly an hour
            // early (07:00), but at 06:55 the punch time is kept.
            for (const TCase& c : cases) {
                QTest::addRow("%s: %s", qPrintable(backendName), c.name)
                    << backend << c.nightShift << c.checkInEarly << c.punches << c.expected;
            }
        });
    }
    // Each row gets a fresh employee and a new engine, so no engine state carries over between
    // rows.
    void punches()
    {
        QFETCH(TBackend, backend);
        QFETCH(bool, nightShift);
        QFETCH(bool, checkInEarly);
        QFETCH(QStringList, punches);
        QFETCH(QStringList, expected);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // The night schedule asks for 480 minutes and the day schedule for 360, matching swf in
        // the expected lines.
        const int employee = nightShift ? AddEmployee(*database, NightSchedule, 480, checkInEarly)
                                        : AddEmployee(*database, DaySchedule, 360, checkInEarly);

        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        for (const QString& punch : punches)
            Punch(engine, employee, punch);

        // Comparing whole lists catches extra records and wrong order as well as wrong fields.
        QCOMPARE(Snapshot(database->AppData(), employee), expected);
        // Every record must carry this station on both sides. For an open record, the NULL
        // check-out station makes its <> test unknown, so that record is not counted.
        const int station = database->AppData().AppRegistry().StationId;
        QCOMPARE(
            database
                ->Scalar(
                    u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND (CHECKINSTATIONID <> %2 "
                    "OR CHECKOUTSTATIONID <> %2)"_s.arg(employee)
                        .arg(station))
                .toInt(),
            0);
    }

    // A statement that fails after the record was closed and the last operation set (here the
    // running totals, blocked by a trigger): the whole check-out is undone.
    void failingStatementLeavesCheckOutUndone_data() { TClockTestDatabase::AddBackendRows(); }
    // The check-in is made before the trigger exists and without setting Track, so only the
    // check-out meets the block.
    void failingStatementLeavesCheckOutUndone()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        QList<TTrackEvent> told;
        engine.SetTrackHandler([&](int, TTrackEvent event, TDateTime) { told.append(event); });
        engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 08:00"_s)});
        const QStringList before = Snapshot(database->AppData(), employee);

        // Both statement lists are built before either runs. The scope guard drops the block even
        // when a check fails and returns early, so the shared database is never left with a
        // trigger that would break later tests.
        const QStringList blockTotals = BlockAccumulatedTotals(backend);
        const QStringList unblock = UnblockAccumulatedTotals(backend);
        for (const QString& sql : blockTotals)
            database->Execute(sql);
        auto removeTrigger = qScopeGuard([&] {
            for (const QString& sql : unblock)
                database->Execute(sql);
        });
        // The check-out must throw EDatabaseError from the trigger. Afterwards, the snapshot must
        // equal the one taken before, tracking must have heard nothing, and no transaction may be
        // left open on the connection.
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError,
            engine.RegisterCheckOut(
                {.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 11:00"_s), .Track = true}));
        QCOMPARE(Snapshot(database->AppData(), employee), before);
        QCOMPARE(told, QList<TTrackEvent>());
        QVERIFY(!database->AppData().DBManager().InTransaction());

        // The connection is usable again: the same check-out goes through once the block is gone.
        removeTrigger.dismiss();
        // The guard is dismissed and the block dropped here by hand, so the retry below runs
        // without it and the drop statements are not run a second time.
        for (const QString& sql : unblock)
            database->Execute(sql);
        // The same punch is now accepted on the same engine and connection. Tracking then hears
        // CheckOut and Exceptions, in that order, and only for this committed check-out.
        engine.RegisterCheckOut(
            {.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 11:00"_s), .Track = true});
        QCOMPARE(Snapshot(database->AppData(), employee).last(), u"employee op=0 last=03-04 11:00"_s);
        QCOMPARE(told, (QList<TTrackEvent>{TTrackEvent::CheckOut, TTrackEvent::Exceptions}));
    }

    // A check-out of an employee marked checked out is refused and changes nothing, whether they
    // never checked in or already checked out; so is a check-in of one with an open record.
    void punchAgainstTheStateIsRefused_data()
    {
        // The expected reason is kept as an int so it can be a plain data column; the test casts
        // the refusal's reason to int to compare.
        AddBackendColumn();
        QTest::addColumn<QStringList>("punches");
        QTest::addColumn<QString>("punch");
        QTest::addColumn<int>("reason");
        // The rows are a check-out with no record at all, a second check-out after a closed
        // morning period, and a second check-in while the 08:00 record is still open.
        ForEachBackend([](TBackend backend, const QString& name) {
            QTest::addRow("%s: out, never checked in", qPrintable(name))
                << backend << QStringList() << u"out|2024-03-04 16:00"_s << int(EPunchRefused::AlreadyCheckedOut);
            QTest::addRow("%s: out, already checked out", qPrintable(name))
                << backend << QStringList{u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s}
                << u"out|2024-03-04 16:00"_s << int(EPunchRefused::AlreadyCheckedOut);
            QTest::addRow("%s: in, already checked in", qPrintable(name))
                << backend << QStringList{u"in|2024-03-04 08:00"_s} << u"in|2024-03-04 09:00"_s
                << int(EPunchRefused::AlreadyCheckedIn);
        });
    }
    void punchAgainstTheStateIsRefused()
    {
        QFETCH(TBackend, backend);
        QFETCH(QStringList, punches);
        QFETCH(QString, punch);
        QFETCH(int, reason);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // The earlier punches set up the state; only the last punch is expected to be refused.
        for (const QString& earlier : punches)
            Punch(engine, employee, earlier);
        const QStringList before = Snapshot(database->AppData(), employee);

        // An accepted punch reaches QFAIL. Only EPunchRefused is caught, so any other exception
        // reaches Qt Test as an error.
        try {
            Punch(engine, employee, punch);
            QFAIL("the punch was accepted");
        } catch (const EPunchRefused& refusal) {
            QCOMPARE(int(refusal.Reason()), reason);
        }
        // A refusal must leave the records and the employee's state exactly as they were.
        QCOMPARE(Snapshot(database->AppData(), employee), before);
    }

    // An employee marked checked in whose open record was changed or deleted by hand: the check-out
    // says so and marks them out, nothing else is touched, and they can check in and out again.
    void lostOpenRecordHealsTheState_data()
    {
        // change holds the statement that damages the state, with %1 for the employee. lastCheck
        // is the LASTCHECKTIMESTAMP expected after the refusal: the 08:00 check-in, except in the
        // row that moves it to 07:00.
        AddBackendColumn();
        QTest::addColumn<QString>("change"); // %1: the employee
        QTest::addColumn<QString>("lastCheck");
        ForEachBackend([](TBackend backend, const QString& name) {
            QTest::addRow("%s: record deleted", qPrintable(name))
                << backend << u"DELETE FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s << u"03-04 08:00"_s;
            QTest::addRow("%s: record closed by hand", qPrintable(name))
                << backend
                << u"UPDATE CHECKRECORD SET CHECKOUTTIMESTAMP = CHECKINTIMESTAMP, WORKED = 0 WHERE EMPLOYEEID = %1"_s
                << u"03-04 08:00"_s;
            QTest::addRow("%s: last check-in time changed", qPrintable(name))
                << backend
                << u"UPDATE EMPLOYEES SET LASTCHECKTIMESTAMP = '2024-03-04 07:00:00' WHERE EMPLOYEEID = %1"_s
                << u"03-04 07:00"_s;
        });
    }
    void lostOpenRecordHealsTheState()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, change);
        QFETCH(QString, lastCheck);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        QList<TTrackEvent> told;
        engine.SetTrackHandler([&](int, TTrackEvent event, TDateTime) { told.append(event); });
        // The check-in goes through the engine first, so the employee is marked checked in with an
        // open record; the change then breaks the match between the two.
        engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 08:00"_s)});
        database->Execute(change.arg(employee));
        // These are the records as the change left them, without the employee line. The refusal
        // must leave them untouched, and only the employee line is expected to turn to checked
        // out.
        QStringList records = Snapshot(database->AppData(), employee);
        records.removeLast();

        try {
            Punch(engine, employee, u"out|2024-03-04 11:00"_s);
            QFAIL("a check-out without its record was accepted");
        } catch (const EPunchRefused& refusal) {
            // The refusal must be NoOpenCheckIn, and its message must tell the user to check in
            // again.
            QCOMPARE(refusal.Reason(), EPunchRefused::NoOpenCheckIn);
            QVERIFY2(refusal.Message().contains(u"check in again"_s), qPrintable(refusal.Message()));
        }
        // op=0 with the last check time unchanged: the employee is marked out, and no check-out
        // time is written anywhere.
        QCOMPARE(Snapshot(database->AppData(), employee), records + QStringList{u"employee op=0 last=%1"_s.arg(lastCheck)});
        QCOMPARE(told, QList<TTrackEvent>());

        // A new period from 12:00 to 15:00 must then be accepted, which shows the healed state is
        // usable.
        Punch(engine, employee, u"in|2024-03-04 12:00"_s);
        Punch(engine, employee, u"out|2024-03-04 15:00"_s);
        // The day's incomplete mark may change on the earlier record; nothing else of it does.
        const auto withoutException = [](QStringList lines) {
            for (QString& line : lines)
                line.remove(QRegularExpression(u" exc=\\d+"_s));
            return lines;
        };
        const QStringList after = Snapshot(database->AppData(), employee);
        QCOMPARE(withoutException(after.mid(0, records.size())), withoutException(records));
        // The first record after the old ones must be the new 12:00 to 15:00 period; on failure
        // the whole snapshot is printed.
        QVERIFY2(after.at(records.size()).startsWith(u"in=03-04 12:00 out=03-04 15:00 "_s), qPrintable(after.join(u'\n')));
        QCOMPARE(after.last(), u"employee op=0 last=03-04 15:00"_s);
    }

    // Two stations punch one employee at the same moment: the other station's punch holds the
    // employee (its transaction not yet committed) while this station's punch starts. This one waits,
    // then finds the punch made and is refused: one record, opened once and closed once.
    void twoStationsPunchOneEmployeeAtOnce_data()
    {
        // checkOut false means both stations check the employee in. true means the employee is
        // checked in at 08:00 first, and then both stations check out.
        AddBackendColumn();
        QTest::addColumn<bool>("checkOut");
        ForEachBackend([](TBackend backend, const QString& name) {
            QTest::addRow("%s: both check in", qPrintable(name)) << backend << false;
            QTest::addRow("%s: both check out", qPrintable(name)) << backend << true;
        });
    }
    void twoStationsPunchOneEmployeeAtOnce()
    {
        QFETCH(TBackend, backend);
        QFETCH(bool, checkOut);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // In the check-out rows, the 08:00 check-in is made and committed before the race.
        if (checkOut)
            Punch(engine, employee, u"in|2024-03-04 08:00"_s);
        // The other station punches a minute before this one (11:00 against 11:01, or 08:10
        // against 08:11), so the expected record shows which punch was kept.
        const QString theirs = checkOut ? u"out|2024-03-04 11:00"_s : u"in|2024-03-04 08:10"_s;
        const QString ours = checkOut ? u"out|2024-03-04 11:01"_s : u"in|2024-03-04 08:11"_s;
        // Both stations see the employee in the same state before either punches.
        QCOMPARE(database->AppData().GetLastOperation(employee), checkOut ? 1 : 0);

        // holding tells the main thread that the other punch is done but uncommitted, or that the
        // thread failed. done tells it that the thread has finished.
        QSemaphore holding, done;
        QString otherFailure;
        std::thread other([&] {
            try {
                // The other station uses a separate connection. Its outer transaction wraps the
                // engine's, so the punch stays uncommitted for 700 ms while the main thread
                // punches.
                auto station = database->StartAnotherStation();
                QCOMPARE(station->GetLastOperation(employee), checkOut ? 1 : 0);
                TPunchEngine otherEngine(station->Database(), station->Settings());
                TDBTransaction transaction(station->DBManager());
                Punch(otherEngine, employee, theirs); // joins the open transaction: not committed yet
                holding.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                // Only this commit lets this station's waiting punch see the new state.
                transaction.Commit();
            } catch (const std::exception& error) {
                otherFailure = QString::fromUtf8(error.what());
                holding.release();
            }
            done.release();
        });
        // Joins the thread on every return, also after a failed check, so the std::thread is never
        // destroyed while still joinable.
        const auto join = qScopeGuard([&] { other.join(); });
        holding.acquire();
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        // This punch starts while the other is uncommitted; the test expects it to wait and then
        // be refused for the state the other station left.
        try {
            Punch(engine, employee, ours);
            QFAIL("both stations' punches were recorded");
        } catch (const EPunchRefused& refusal) {
            QCOMPARE(refusal.Reason(), checkOut ? EPunchRefused::AlreadyCheckedOut : EPunchRefused::AlreadyCheckedIn);
        }
        // Waiting on done ensures the other commit has finished before the records are read.
        done.acquire();
        const QString should = u"should=03-04 08:00/03-04 11:00"_s;
        // Only the other station's punch may show: either the 11:00 check-out with 180 worked from
        // 08:00, or the 08:10 check-in, within tolerance so late=0.
        const QStringList expected =
            checkOut ? QStringList{u"in=03-04 08:00 out=03-04 11:00 %1 exc=4 late=0 worked=180 accum=180 swf=360"_s.arg(should),
                                   u"employee op=0 last=03-04 11:00"_s}
                     : QStringList{u"in=03-04 08:10 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(should),
                                   u"employee op=1 last=03-04 08:10"_s};
        QCOMPARE(Snapshot(database->AppData(), employee), expected);
    }

    // Odd texts through every path that splices text into SQL: the check-out note, a check-out
    // reason's name, an employee's name and bar code. Each is stored and found byte for byte
    // (less the characters no column holds); a note longer than its column is refused before
    // anything is written.
    void textIsStoredExactly_data()
    {
        AddBackendColumn();
        QTest::addColumn<QString>("text");
        // Each case is a name and a raw text. The same text goes through the note, the reason name
        // and code, and the employee's name and bar code.
        QList<std::pair<QString, QString>> cases;
        // Runs of one to six quotes between two letters, from a'b up to a''''''b, so every depth
        // of doubled quotes is tried.
        for (int run = 1; run <= 6; ++run)
            cases.append({u"quote run of %1"_s.arg(run), u"a"_s + QString(run, u'\'') + u"b"_s});
        cases.append({u"quotes at both ends"_s, u"''x'"_s});
        cases.append({u"backslashes"_s, uR"(C:\dir\ a\'b \\)"_s});
        cases.append({u"printf markers"_s, u"%s %d 100% %%"_s});
        cases.append({u"placeholder-like"_s, u"<#EMPLOYEEID/> <#NOTE>"_s});
        // QChar(0) puts a NUL inside the string. The value read back is compared with StorableText
        // of the text, not with the raw text.
        cases.append({u"NUL and control characters"_s, u"a"_s + QChar(0) + u"b\x01c"_s});
        cases.append({u"lone surrogate"_s, u"x"_s + QChar(0xD800) + u"y"_s});
        cases.append({u"emoji"_s, u"ok \U0001F600\U0001F44D"_s});
        cases.append({u"Spanish"_s, u"Peña Muñoz: ¿año? ¡sí! ÁÉÍÓÚÜ"_s});
        // Rows near the note's length limit; which branch they take is decided by ColumnLength
        // against TPunchEngine::NoteLength.
        cases.append({u"1000-character note"_s, QString(999, u'n') + u"\U0001F600"_s});
        cases.append({u"1001-character note"_s, QString(1001, u'n')});
        ForEachBackend([&](TBackend backend, const QString& name) {
            for (const auto& [caseName, text] : cases)
                QTest::addRow("%s: %s", qPrintable(name), qPrintable(caseName)) << backend << text;
        });
    }
    void textIsStoredExactly()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, text);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        TDBManager& db = appData.DBManager();
        // Every read-back is compared with this: the text as the columns can hold it.
        const QString stored = StorableText(text);
        const int employee = AddEmployee(*database);

        // The note of a check-out with a reason.
        TPunchEngine engine(appData.Database(), appData.Settings());
        Punch(engine, employee, u"in|2024-03-04 08:00"_s);
        // A text longer than the note column must be refused with TooLong before anything is
        // written, so the snapshot stays as it was after the check-in.
        if (ColumnLength(stored) > TPunchEngine::NoteLength) {
            const QStringList before = Snapshot(appData, employee);
            try {
                engine.RegisterCheckOut({.EmployeeId = employee,
                                         .PunchTime = ParseTime(u"2024-03-04 11:00"_s),
                                         .WithReason = true,
                                         .ReasonId = 1,
                                         .Note = text});
                QFAIL("a note longer than its column was accepted");
            } catch (const EDatabaseError& error) {
                QCOMPARE(error.Failure(), TDatabaseFailure::TooLong);
            }
            QCOMPARE(Snapshot(appData, employee), before);
            return; // too long for every other column as well
        }
        engine.RegisterCheckOut({.EmployeeId = employee,
                                 .PunchTime = ParseTime(u"2024-03-04 11:00"_s),
                                 .WithReason = true,
                                 .ReasonId = 1,
                                 .Note = text});
        {
            // The note is read by employee id; this employee has only the one record.
            auto row = db.OpenFmt(u"SELECT NOTE FROM CHECKRECORD WHERE EMPLOYEEID = %d"_s, {employee});
            QCOMPARE(row->FieldByName(u"NOTE"_s).AsString(), stored);
        }
        // Texts over 50 characters stop here; the name, code and bar code columns are checked only
        // with shorter texts.
        if (ColumnLength(stored) > 50)
            return; // the rest are shorter columns

        // A check-out reason's name (and its code, the end of the text).
        TCheckOutReasons reasons(appData);
        // The code ends with this row's new employee id, so it never matches a code added by an
        // earlier row, while its last six characters still carry the odd text.
        const QString code = stored.right(6) + QString::number(employee);
        reasons.Add(text, code);
        bool found = false;
        // Looks for a reason whose name and code both came back as stored.
        for (const TCheckOutReason& reason : reasons.Load())
            found = found || (reason.Name == stored && reason.Code == code);
        QVERIFY2(found, "the reason was not stored as given");
        QVERIFY(reasons.Exists(text, QString(), 0));

        // An employee's name and bar code, written through statement placeholders.
        TSQLStringsHolder holder;
        // The statement is stored as NAME=SQL under the MSSQL dialect's strings. TEXT fills the
        // first name, last name and bar code, each inside quotes in the SQL, so the substituted
        // text must not break out of them.
        holder.Language(Dialect::MSSQL).Strings() = QStringList{
            u"SETNAME=UPDATE EMPLOYEES SET FIRSTNAME = '<#TEXT/>', LASTNAME = '<#TEXT/>', BARCODE = '<#TEXT/>', "
            "EMPLOYEESTATUS = 1 WHERE EMPLOYEEID = <#EMPLOYEEID/>"_s};
        holder.AddParam(u"TEXT"_s, text);
        holder.AddParam(u"EMPLOYEEID"_s, employee);
        db.Execute(holder.GetStatement(u"SETNAME"_s));
        // The name reads back as first and last joined by one space, both equal to the stored
        // text.
        QCOMPARE(appData.EmployeeNameFirstLast(employee), stored + u' ' + stored);
        TIdentification identification(appData);
        // The bar code is looked up with the raw text and must find this employee.
        QCOMPARE(identification.EmployeeIdByBarCode(text), employee);
    }

    // The server ends the station's session (as after a restart or a night past its time-out): the
    // next statement and the next punch open a new session and go through.
    void punchAfterTheServerDroppedTheSession_data()
    {
        // Each row gives a query that reads the connection's own session id and a statement that
        // ends a session from another connection: KILL for MariaDB, a delete from MON$ATTACHMENTS
        // for Firebird, and pg_terminate_backend for PostgreSQL.
        AddBackendColumn();
        QTest::addColumn<QString>("ownSession");
        QTest::addColumn<QString>("endSession"); // %1: the session
        QTest::newRow("mariadb") << TBackend::MariaDb << u"SELECT CONNECTION_ID()"_s << u"KILL %1"_s;
        QTest::newRow("firebird") << TBackend::Firebird << u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s
                                  << u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1"_s;
        QTest::newRow("postgres") << TBackend::Postgres << u"SELECT pg_backend_pid()"_s
                                  << u"SELECT pg_terminate_backend(%1)"_s;
    }
    void punchAfterTheServerDroppedTheSession()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, ownSession);
        QFETCH(QString, endSession);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // Reads the session id over the test's own connection, then ends that session from a clone
        // opened under a connection name of its own.
        const auto endTheSession = [&] {
            const QString session = database->Scalar(ownSession).toString();
            const QString name = u"session-ender"_s;
            {
                // The clone and its query live in a block, so no QSqlDatabase or QSqlQuery for
                // that name is alive when removeDatabase runs; Qt needs this to remove the
                // connection cleanly.
                QSqlDatabase other = QSqlDatabase::cloneDatabase(database->Database(), name);
                QVERIFY2(other.open(), qPrintable(other.lastError().text()));
                QSqlQuery end(other);
                QVERIFY2(end.exec(endSession.arg(session)), qPrintable(end.lastError().text()));
                other.close();
            }
            QSqlDatabase::removeDatabase(name);
        };

        // The session is ended three times, each before a different kind of work: a punch, a lone
        // statement, and a punch again. Each must reconnect by itself.
        endTheSession();
        Punch(engine, employee, u"in|2024-03-04 08:00"_s); // a punch: its transaction starts anew
        endTheSession();
        QVERIFY(database->AppData().GetServerTime() > 0); // a statement alone is run again
        endTheSession();
        Punch(engine, employee, u"out|2024-03-04 11:00"_s);
        // Both punches land once: one record from 08:00 to 11:00, with the employee checked out.
        QCOMPARE(Snapshot(database->AppData(), employee),
                 (QStringList{u"in=03-04 08:00 out=03-04 11:00 should=03-04 08:00/03-04 11:00 exc=4 late=0 worked=180 "
                              "accum=180 swf=360"_s,
                              u"employee op=0 last=03-04 11:00"_s}));
    }

    // The station's connection breaks at its commit. Lost before the server had it, the punch is not
    // stored and is made once more on a new session; its answer lost, the punch is stored and the
    // station, having looked, says so (never "not recorded", never twice); with the server out of
    // reach afterwards, nobody can tell, and the station says exactly that.
    void commitWhoseAnswerIsLost_data()
    {
        AddBackendColumn();
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("checkOut");
        QTest::addColumn<bool>("refuseAfter");
        // Only MariaDB and PostgreSQL get rows, since the cutter is placed in front of the
        // server's host and port.
        for (TBackend backend : {TBackend::MariaDb, TBackend::Postgres}) {
            const auto row = [&](const char* name, TCommitCutter::TCut cut, bool checkOut, bool refuseAfter) {
                QTest::addRow("%s: %s", qPrintable(TClockTestDatabase::Name(backend)), name)
                    << backend << int(cut) << checkOut << refuseAfter;
            };
            row("check-in, commit lost", TCommitCutter::CutCommit, false, false);
            row("check-in, answer lost", TCommitCutter::CutAnswer, false, false);
            row("check-out, commit lost", TCommitCutter::CutCommit, true, false);
            row("check-out, answer lost", TCommitCutter::CutAnswer, true, false);
            // refuseAfter: after the cut, the server is also out of reach, so the station cannot
            // check whether the commit happened.
            row("answer lost, server out of reach", TCommitCutter::CutAnswer, false, true);
        }
    }
    void commitWhoseAnswerIsLost()
    {
        QFETCH(TBackend, backend);
        QFETCH(int, cut);
        QFETCH(bool, checkOut);
        QFETCH(bool, refuseAfter);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        // The cutter stands between a new station and the server; the station connects to the
        // cutter's host name instead of the server's.
        TCommitCutter cutter(database->Server()->host, database->Server()->port);
        auto station = database->StartAnotherStation(cutter.HostName());
        TPunchEngine engine(station->Database(), station->Settings());
        QList<TTrackEvent> told;
        engine.SetTrackHandler([&](int, TTrackEvent event, TDateTime) { told.append(event); });
        if (checkOut)
            Punch(engine, employee, u"in|2024-03-04 08:00"_s);
        // In the check-out rows the check-in is made before arming, and its tracking events are
        // cleared, so only the cut punch's events are compared.
        told.clear();

        // From here, the next commit or its answer is cut, as the row says.
        cutter.Arm(TCommitCutter::TCut(cut), refuseAfter);
        const QString punch = checkOut ? u"out|2024-03-04 15:00"_s : u"in|2024-03-04 08:00"_s;
        // Without refuseAfter, the punch must return normally, whether the commit was lost and
        // redone or its answer was lost and the stored punch found. With refuseAfter, only
        // CommitUnknown is accepted, and the message must open by saying it is not known whether
        // the punch was recorded.
        try {
            Punch(engine, employee, punch);
            QVERIFY(!refuseAfter);
        } catch (const EDatabaseError& error) {
            QVERIFY2(refuseAfter, qPrintable(error.Details()));
            QCOMPARE(error.Failure(), TDatabaseFailure::CommitUnknown);
            const TFailureText text = TFailureText::Of(TFailureText::PunchNotRecorded(), error);
            QVERIFY2(text.Message.startsWith(u"It is NOT known whether the punch was recorded."_s),
                     qPrintable(text.Message));
        }
        // Makes sure the cut actually happened, so no row can pass without the connection having
        // been broken.
        QVERIFY(cutter.HasCut());
        const QString should = u"should=03-04 08:00/03-04 11:00"_s;
        // In every row the punch is stored exactly once, even when the station could not tell: the
        // check-in as an open 08:00 record, or the check-out closing it at 15:00 with 420 worked.
        const QStringList expected =
            checkOut ? QStringList{u"in=03-04 08:00 out=03-04 15:00 %1 exc=0 late=0 worked=420 accum=420 "
                                   "swf=360"_s.arg(should),
                                   u"employee op=0 last=03-04 15:00"_s}
                     : QStringList{u"in=03-04 08:00 out=- %1 exc=0 late=0 worked=- accum=0 swf=360"_s.arg(should),
                                   u"employee op=1 last=03-04 08:00"_s};
        QCOMPARE(Snapshot(database->AppData(), employee), expected);
        // Tracking hears of a punch the station reports stored, once.
        const QList<TTrackEvent> expectedTold =
            refuseAfter ? QList<TTrackEvent>() : QList<TTrackEvent>{checkOut ? TTrackEvent::CheckOut : TTrackEvent::CheckIn};
        // Tracking hears the punch once when the station reported it stored, and not at all when
        // the station reported not knowing.
        QCOMPARE(told, expectedTold);
    }

    // Two station processes punch the same staff on one database as fast as they can: every punch
    // either is stored or refused for the state the other station left; none fails for the lock,
    // none is lost, no record is left open or closed twice.
    void twoProcessesPunchTheSameStaff_data()
    {
        AddBackendColumn();
        ForEachBackend([](TBackend backend, const QString& name) { QTest::newRow(qPrintable(name)) << backend; });
    }
    void twoProcessesPunchTheSameStaff()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // Three employees, 60 rounds and two processes: up to 2 × 3 × 60 = 360 punches racing on
        // the same rows.
        constexpr int Employees = 3, Rounds = 60;
        const int first = AddEmployee(*database);
        for (int i = 1; i < Employees; ++i)
            AddEmployee(*database);

        std::vector<std::unique_ptr<QProcess>> stations;
        // Both children are this test program, started with HORAVANT_PUNCH_STATION so main runs
        // RunPunchingStation. Offsets 0 and 1 put their punch times a minute apart.
        for (int offset = 0; offset < 2; ++offset) {
            auto station = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The variable carries the database's settings root, the first id, the employee count,
            // the rounds and the offset, joined by '|' in the order RunPunchingStation splits
            // them.
            environment.insert(u"HORAVANT_PUNCH_STATION"_s, u"%1|%2|%3|%4|%5"_s.arg(database->SettingsRoot())
                                                                 .arg(first)
                                                                 .arg(Employees)
                                                                 .arg(Rounds)
                                                                 .arg(offset));
            station->setProcessEnvironment(environment);
            station->start(QCoreApplication::applicationFilePath(), {});
            stations.push_back(std::move(station));
        }
        int ins = 0, outs = 0;
        for (const auto& station : stations) {
            // Each child gets up to four minutes and must exit with 0 and print four counts. The
            // fourth count, errors, must be 0; when it is not, the child's standard error is
            // shown.
            QVERIFY(station->waitForFinished(240000));
            const QString errors = QString::fromLocal8Bit(station->readAllStandardError());
            QCOMPARE(station->exitCode(), 0);
            const QStringList counts = QString::fromLatin1(station->readAllStandardOutput()).split(u' ');
            QCOMPARE(counts.size(), 4);
            QVERIFY2(counts.at(3).trimmed() == u"0"_s, qPrintable(errors));
            ins += counts.at(0).toInt();
            outs += counts.at(1).toInt();
        }
        // Both kinds of punch must have happened, or the counts below would prove nothing.
        QVERIFY(ins > 0 && outs > 0);

        const QString employees = u"EMPLOYEEID >= %1 AND EMPLOYEEID < %2"_s.arg(first).arg(first + Employees);
        // Each accepted check-in opens one record and each accepted check-out closes one, so the
        // counts must equal the children's ins and outs exactly: no punch lost and none stored
        // twice.
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE "_s + employees).toInt(), ins);
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE CHECKOUTTIMESTAMP IS NOT NULL AND "_s +
                                  employees)
                     .toInt(),
                 outs);
        // Each employee has at most one open record, and GetLastOperation must equal that count: 1
        // with an open record, 0 without.
        for (int employee = first; employee < first + Employees; ++employee) {
            const int open = database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE CHECKOUTTIMESTAMP IS NULL "
                                              "AND EMPLOYEEID = %1"_s.arg(employee)).toInt();
            QVERIFY2(open <= 1, "an employee has two open records");
            QCOMPARE(database->AppData().GetLastOperation(employee), open);
        }
    }

    // The server goes away (a private MariaDB server, stopped and started again by the test): a punch
    // says the database cannot be reached and stores nothing; once the server is back, the next
    // punch goes through on a new session without the program being restarted.
    void punchWhileTheServerIsDown()
    {
        REQUIRE_CLOCK_DATABASE(shared, m_databases, TBackend::MariaDb); // the servers are installed
        Q_UNUSED(shared);
        // A private server, so stopping it leaves the shared MariaDB of the other tests running.
        TPrivateServer server(TBackend::MariaDb);
        const QString failure = server.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QDir work(server.Dir());
        TClockTestDatabase* database = &server.Database();
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // This first punch opens the connection that the later punches must lose.
        Punch(engine, employee, u"in|2024-03-04 08:00"_s);

        // Stop the server, keeping its command line and environment to start it again.
        const QString pid = ReadText(work.filePath(u"mariadb/server.pid"_s)).trimmed();
        // The server's command line and environment are read from /proc, where they are
        // NUL-separated, before it is stopped, so it can later be started exactly as before.
        const QStringList command = QString::fromLocal8Bit(ReadBytes(u"/proc/%1/cmdline"_s.arg(pid))).split(QChar(0), Qt::SkipEmptyParts);
        const QStringList environment = QString::fromLocal8Bit(ReadBytes(u"/proc/%1/environ"_s.arg(pid))).split(QChar(0), Qt::SkipEmptyParts);
        QVERIFY(command.size() > 1);
        // Sends SIGTERM, then waits up to a minute for its /proc entry to disappear, so the punch
        // below cannot reach a server that is still shutting down.
        QCOMPARE(QProcess::execute(u"kill"_s, {u"-TERM"_s, pid}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(u"/proc/%1"_s.arg(pid)), 60000);

        // With the server gone, the check-out must fail as ConnectionLost.
        try {
            Punch(engine, employee, u"out|2024-03-04 11:00"_s);
            QFAIL("a punch went through without a server");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Failure(), TDatabaseFailure::ConnectionLost);
        }

        // The server is started again detached, with its old arguments and environment and its
        // output discarded, so this test does not wait on it.
        QProcess restarted;
        restarted.setEnvironment(environment);
        restarted.setProgram(command.first());
        restarted.setArguments(command.mid(1));
        restarted.setStandardOutputFile(QProcess::nullDevice());
        restarted.setStandardErrorFile(QProcess::nullDevice());
        qint64 serverPid = 0;
        QVERIFY(restarted.startDetached(&serverPid));
        // The first punches may still find the server starting; it says so and stores nothing.
        bool stored = false;
        // Up to 120 tries, 500 ms apart, for about a minute. A failed try must fail as
        // ConnectionLost, and the first try that works ends the loop.
        for (int attempt = 0; attempt < 120 && !stored; ++attempt) {
            try {
                Punch(engine, employee, u"out|2024-03-04 11:00"_s);
                stored = true;
            } catch (const EDatabaseError& error) {
                QCOMPARE(error.Failure(), TDatabaseFailure::ConnectionLost);
                QTest::qWait(500);
            }
        }
        QVERIFY(stored);
        // The check-out is stored on a new session of the same engine, leaving the employee
        // checked out at 11:00.
        QCOMPARE(Snapshot(database->AppData(), employee).last(), u"employee op=0 last=03-04 11:00"_s);
    }

    // A station punches one employee in and out as fast as it can while the server ends its
    // sessions, or is stopped and started, again and again. No punch hangs; a punch reported
    // stored is there once, one reported not stored is not there, nothing is stored twice; once
    // the server is left alone, every punch goes through.
    void stationOutlivesItsServer_data()
    {
        // Each backend gets two modes: its sessions ended from the server, or the whole server
        // restarted.
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<bool>("restart"); // else the session is ended from the server
        QTest::newRow("mariadb: sessions killed") << TBackend::MariaDb << false;
        QTest::newRow("firebird: attachments deleted") << TBackend::Firebird << false;
        QTest::newRow("mariadb: server restarted") << TBackend::MariaDb << true;
        QTest::newRow("firebird: server restarted") << TBackend::Firebird << true;
        QTest::newRow("postgres: sessions terminated") << TBackend::Postgres << false;
        QTest::newRow("postgres: server restarted") << TBackend::Postgres << true;
    }
    void stationOutlivesItsServer()
    {
        QFETCH(TBackend, backend);
        QFETCH(bool, restart);
        REQUIRE_CLOCK_DATABASE(shared, m_databases, backend);
        // Restart rows use a private server, so only that server is restarted; the other rows
        // disturb the shared database.
        std::optional<TPrivateServer> privateServer;
        TClockTestDatabase* database = shared;
        if (restart) {
            privateServer.emplace(backend);
            const QString failure = privateServer->Start();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            database = &privateServer->Database();
        }
        // The employee's group has an empty schedule, like the Sunday row, where a check-in keeps
        // its own time; the checks at the end find each punch by that time.
        const int employee = AddEmployee(*database, {QString(), QString(), QString(), QString()}); // no schedule
        // The id of the test's own session, which the disturber spares so the checks at the end
        // can still read the records through it.
        const QString ownSession = database->Scalar(backend == TBackend::MariaDb ? u"SELECT CONNECTION_ID()"_s
                                                    : backend == TBackend::Postgres
                                                        ? u"SELECT pg_backend_pid()"_s
                                                        : u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s)
                                       .toString();
        // The punches go through another station, whose sessions are the ones being ended.
        auto station = database->StartAnotherStation();
        TPunchEngine engine(station->Database(), station->Settings());

        // The disturbance, on a thread of its own while the station punches.
        std::atomic<bool> disturbing{true};
        std::atomic<int> disturbances{0};
        std::thread disturber([&] {
            const auto pause = [](int from, int to) {
                std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(from, to)));
            };
            // Restart mode: four restarts, each after 300 to 1200 ms, stopping early if the script
            // fails.
            if (restart) {
                for (int i = 0; i < 4; ++i, ++disturbances) {
                    pause(300, 1200);
                    if (!privateServer->Restart())
                        break;
                }
            } else {
                // Session mode: for up to 8 seconds, every 20 to 250 ms, ends every session on the
                // test database except the killer's own and the test's.
                TestServers::Connection killer(*database->Server());
                QSqlQuery query(killer.database());
                const QElapsedTimer running = [] { QElapsedTimer t; t.start(); return t; }();
                while (killer.isOpen() && running.elapsed() < 8000) {
                    pause(20, 250);
                    if (backend == TBackend::Postgres) {
                        query.exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' "
                                   "AND pid <> pg_backend_pid() AND pid <> %2"_s.arg(database->Server()->database,
                                                                                   ownSession));
                    } else if (backend == TBackend::MariaDb) {
                        // The ids are read first and then each is killed in turn; the query object
                        // is reused for the KILL statements only after all ids are collected.
                        query.exec(u"SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '%1' AND ID <> "
                                   "CONNECTION_ID() AND ID <> %2"_s.arg(database->Server()->database, ownSession));
                        QStringList sessions;
                        while (query.next())
                            sessions.append(query.value(0).toString());
                        for (const QString& session : sessions)
                            query.exec(u"KILL "_s + session);
                    } else {
                        // MON$SYSTEM_FLAG = 0 keeps Firebird's system attachments out of the
                        // delete.
                        query.exec(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                   "AND MON$ATTACHMENT_ID <> %1 AND MON$SYSTEM_FLAG = 0"_s.arg(ownSession));
                    }
                    ++disturbances;
                }
            }
            // Tells the punching loop the disturbance is over; from then on it counts calm
            // punches.
            disturbing = false;
        });
        // Joins the disturber on every return, also after a failed check.
        const auto join = qScopeGuard([&] { disturber.join(); });

        // What the station said about one punch: Stored, Refused for the state, NotStored after a
        // database error, or Unknown when the outcome of the commit could not be known.
        struct TOutcome {
            bool checkOut;
            QString time;
            enum { Stored, Refused, NotStored, Unknown } result;
        };
        QList<TOutcome> outcomes;
        const TDateTime start = ParseTime(u"2024-03-04 00:00"_s);
        bool checkedIn = false, stateKnown = true;
        int afterwards = 0;
        qint64 longest = 0;
        // One punch per minute of the test day, until five punches have been made after the
        // disturbance or 20000 in all.
        for (int minute = 0; afterwards < 5 && minute < 20000; ++minute) {
            if (!disturbing)
                ++afterwards;
            if (!stateKnown) { // after an unknown outcome the station reads where the employee is
                try {
                    checkedIn = station->GetLastOperation(employee) == LastOperation::CheckedIn;
                    stateKnown = true;
                } catch (const EDatabaseError&) {
                    // The server may still be away, so the loop waits and moves on to the next
                    // minute.
                    QThread::msleep(100);
                    continue;
                }
            }
            // Each punch gets its own minute, so its timestamp identifies it in the checks below.
            const TDateTime time = start + minute / DateTimeConv::MinutesPerDay;
            TOutcome outcome{checkedIn, DateTimeConv::ToQDateTime(time).toString(u"yyyy-MM-dd HH:mm:ss"_s),
                             TOutcome::Stored};
            QElapsedTimer took;
            took.start();
            try {
                if (checkedIn)
                    engine.RegisterCheckOut({.EmployeeId = employee, .PunchTime = time});
                else
                    engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = time});
                // Only a stored punch flips the state.
                checkedIn = !checkedIn;
            } catch (const EPunchRefused& refusal) {
                outcome.result = TOutcome::Refused;
                // A refusal tells where the employee is: AlreadyCheckedIn means in, and any other
                // reason is taken as out.
                checkedIn = refusal.Reason() == EPunchRefused::AlreadyCheckedIn;
            } catch (const EDatabaseError& error) {
                // CommitUnknown makes the state unknown, to be read again before the next punch.
                // Any other database error means the punch was not stored, so the state stays as
                // it was.
                outcome.result = error.Failure() == TDatabaseFailure::CommitUnknown ? TOutcome::Unknown
                                                                                     : TOutcome::NotStored;
                stateKnown = outcome.result != TOutcome::Unknown;
                // Once the server is left alone every punch must go through; an error then fails
                // the test with its message and details.
                if (afterwards > 0)
                    QFAIL(qPrintable(u"a punch failed with the server left alone: "_s + error.Message() + u'\n' + error.Details()));
                QThread::msleep(50);
            }
            longest = std::max(longest, took.elapsed());
            // A punch taking 15 seconds or more fails the test, so a hang shows up as a failure
            // rather than a stalled run.
            QVERIFY2(took.elapsed() < 15000, qPrintable(u"a punch took %1 ms"_s.arg(took.elapsed())));
            outcomes.append(outcome);
        }
        // A run in which nothing was disturbed would prove nothing.
        QVERIFY(disturbances > 0);

        // What the station said against what the database holds.
        TDBManager& db = database->AppData().DBManager();
        const auto count = [&](const QString& where) {
            auto rows = db.OpenFmt(
                u"SELECT COUNT(*) AS N FROM CHECKRECORD WHERE EMPLOYEEID = %d AND "_s + where, {employee});
            return rows->FieldByName(u"N"_s).AsInteger();
        };
        int stored = 0, notStored = 0, unknown = 0;
        // Each outcome is looked up by its time, on the side it punched. A stored punch must be
        // there exactly once, a refused or unstored one not at all, and an unknown one at most
        // once.
        for (const TOutcome& outcome : outcomes) {
            const int found = count(u"%1 = '%2'"_s.arg(outcome.checkOut ? u"CHECKOUTTIMESTAMP"_s : u"CHECKINTIMESTAMP"_s,
                                                        outcome.time));
            const QString what = u"%1 at %2"_s.arg(outcome.checkOut ? u"check-out"_s : u"check-in"_s, outcome.time);
            if (outcome.result == TOutcome::Stored)
                QVERIFY2(found == 1, qPrintable(what + u" reported stored is there %1 times"_s.arg(found)));
            else if (outcome.result != TOutcome::Unknown)
                QVERIFY2(found == 0, qPrintable(what + u" reported not stored is there"_s));
            else
                QVERIFY2(found <= 1, qPrintable(what + u" is there twice"_s));
            stored += outcome.result == TOutcome::Stored;
            notStored += outcome.result == TOutcome::NotStored;
            unknown += outcome.result == TOutcome::Unknown;
        }
        // At most one record may be left open.
        QVERIFY(count(u"CHECKOUTTIMESTAMP IS NULL"_s) <= 1);
        // The counts and the longest punch go to the log only; no check depends on them.
        qInfo("%d punches: %d stored, %d not stored, %d unknown; %d disturbances; the longest took %lld ms",
              int(outcomes.size()), stored, notStored, unknown, int(disturbances), longest);
    }

    // The disk of a local database fills up (a small file system of its own, filled to the last
    // block): the punch is not stored, and the station's message says so, and that the disk is
    // full. Once there is space again, the punch goes through.
    void punchOnAFullDisk()
    {
        QTemporaryDir folder;
        // A 2 MB tmpfs is mounted over a temporary folder. Mounting needs root, so without it the
        // test is skipped.
        if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=2m"_s, u"tmpfs"_s, folder.path()}) != 0)
            QSKIP("a small file system cannot be mounted here (not root)");
        // The guards run in reverse order of declaration: the database is closed first, then the
        // folder is unmounted. The lazy unmount (-l) detaches even while something still holds a
        // file.
        const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {u"-l"_s, folder.path()}); });
        // An SQLite clock database with its files inside the small file system.
        std::optional<TClockTestDatabase> database(std::in_place, TBackend::Sqlite, folder.path());
        const auto close = qScopeGuard([&] { database.reset(); });
        QVERIFY(database->Start());
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        const QStringList before = Snapshot(database->AppData(), employee);

        QFile filler(QDir(folder.path()).filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // The filler is written unbuffered in 4096-byte blocks until a write comes back short, so
        // the file system is full to its last block.
        while (filler.write(block) == block.size()) {
        }
        // The check-in must fail as DiskFull, and the message built for it must begin with the
        // punch-not-recorded text and say that the disk is full.
        try {
            Punch(engine, employee, u"in|2024-03-04 08:00"_s);
            QFAIL("a punch was stored on a full disk");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Failure(), TDatabaseFailure::DiskFull);
            const TFailureText text = TFailureText::Of(TFailureText::PunchNotRecorded(), error);
            QVERIFY2(text.Message.startsWith(TFailureText::PunchNotRecorded()), qPrintable(text.Message));
            QVERIFY2(text.Message.contains(u"disk that holds the database is full"_s), qPrintable(text.Message));
        }
        // Nothing of the failed check-in may remain.
        QCOMPARE(Snapshot(database->AppData(), employee), before);

        // Removing the filler frees the space, and the same check-in then goes through.
        filler.close();
        QVERIFY(filler.remove());
        Punch(engine, employee, u"in|2024-03-04 08:00"_s);
        QCOMPARE(Snapshot(database->AppData(), employee).last(), u"employee op=1 last=03-04 08:00"_s);
    }

    // The latest record of the day, and whether the records looked at start after the time asked.
    void readDayRecord_data()
    {
        AddBackendColumn();
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("record"); // 0 none, 1 the 08:00 record, 2 the 12:00 record
        QTest::addColumn<bool>("laterOrNone");
        QTest::addColumn<bool>("moreRecords");
        // The 07:00, 10:00 and 16:00 rows all expect the 12:00 record, the latest of the day.
        // LaterOrNone is expected at 07:00, before both records, and on 03-05, which has none.
        // MoreRecords is expected only on the day that has records.
        ForEachBackend([](TBackend backend, const QString& name) {
            QTest::addRow("%s: before both", qPrintable(name))
                << backend << u"2024-03-04 07:00"_s << 2 << true << true;
            QTest::addRow("%s: between", qPrintable(name))
                << backend << u"2024-03-04 10:00"_s << 2 << false << true;
            QTest::addRow("%s: after both", qPrintable(name))
                << backend << u"2024-03-04 16:00"_s << 2 << false << true;
            QTest::addRow("%s: other day", qPrintable(name))
                << backend << u"2024-03-05 10:00"_s << 0 << true << false;
        });
    }
    void readDayRecord()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, time);
        QFETCH(int, record);
        QFETCH(bool, laterOrNone);
        QFETCH(bool, moreRecords);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        // Two periods, the second closed with reason 3 and the note Dentist, so every field read
        // back is known in advance.
        for (const QString& punch : {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s,
                                     u"in|2024-03-04 12:00"_s, u"out|2024-03-04 15:00|3|Dentist"_s})
            Punch(engine, employee, punch);

        const TCheckInInfo info = engine.ReadDayRecord(employee, ParseTime(time));
        QCOMPARE(info.LaterOrNone, laterOrNone);
        QCOMPARE(info.MoreRecords, moreRecords);
        QCOMPARE(info.EmployeeId, employee);
        // With no record on the day, CheckId is -1 and CheckIn is 0.0.
        if (record == 0) {
            QCOMPARE(info.CheckId, -1);
            QCOMPARE(info.CheckIn, 0.0);
            return;
        }
        QCOMPARE(DateTimeConv::ToQDateTime(info.CheckIn).toString(u"HH:mm"_s), u"12:00"_s);
        QCOMPARE(DateTimeConv::ToQDateTime(info.CheckOut).toString(u"HH:mm"_s), u"15:00"_s);
        QCOMPARE(info.ReasonId, 3);
        QCOMPARE(info.Note, u"Dentist"_s);
        QCOMPARE(info.ModifiedBy, -1);
        // Worked is 180 for 12:00 to 15:00, and accum is 360 once the morning's 180 is added.
        QCOMPARE(info.Worked, 180.0);
        QCOMPARE(info.AccumWorked, 360.0);
    }

    // The time-record editor recomputes a day after deleting its last record: with no check-in to
    // start from, only that day is recomputed, never the employee's earlier days.
    void dayTotalsWithoutCheckInStayOnTheDay()
    {
        // Runs on SQLite only: two days with one 08:00 to 11:00 period each.
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        for (const QString& punch : {u"in|2024-03-04 08:00"_s, u"out|2024-03-04 11:00"_s,
                                     u"in|2024-03-05 08:00"_s, u"out|2024-03-05 11:00"_s})
            Punch(engine, employee, punch);
        const QStringList before = Snapshot(database->AppData(), employee);

        // A day with no record: only the employee and the should-work minutes are set, and
        // everything else keeps TCheckInInfo's defaults.
        TCheckInInfo noRecord;
        noRecord.EmployeeId = employee;
        noRecord.ShouldWorkFor = 360;
        // Recomputing 03-05 from no check-in must leave both days as they were; any change to
        // 03-04 would show in the snapshot.
        engine.UpdateDayTotals(noRecord, false, ParseTime(u"2024-03-05 12:00"_s));
        QCOMPARE(Snapshot(database->AppData(), employee), before);
    }

    // Tracking hears each event of a committed punch, with the punch time, and only when asked to.
    void trackingHearsCommittedPunches()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        const int employee = AddEmployee(*database);
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        QStringList told;
        // Each event is written as the employee id, the event's integer and the time in HH:mm.
        engine.SetTrackHandler([&](int id, TTrackEvent event, TDateTime time) {
            told.append(u"%1 %2 %3"_s.arg(id)
                            .arg(int(event))
                            .arg(DateTimeConv::ToQDateTime(time).toString(u"HH:mm"_s)));
        });
        // Only these first two punches set Track; the last two do not, and must not be heard.
        engine.RegisterCheckIn(
            {.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 07:30:40"_s), .Track = true});
        engine.RegisterCheckOut(
            {.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 10:00:10"_s), .Track = true});
        engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 12:00"_s)});
        engine.RegisterCheckOut({.EmployeeId = employee, .PunchTime = ParseTime(u"2024-03-04 15:00"_s)});
        const QString id = QString::number(employee);
        // Three events for two punches: the check-in at 08:00, its 07:30:40 moved to the start,
        // then two events at 10:00 for the check-out, whose seconds are dropped.
        QCOMPARE(told, (QStringList{id + u" 1 08:00"_s, id + u" 2 10:00"_s, id + u" 3 10:00"_s}));
    }

    // The engine needs no data module: a database part on a file of its own and settings never
    // loaded are enough. Each punch is recorded as made at the settings' station of that moment.
    void engineWorksOnItsPartsAlone()
    {
        QTemporaryDir dir;
        TAppDatabase database;
        // A local database on a file in a temporary folder, with only the rows the engine needs
        // written by hand: a group without schedule rows and an employee marked checked out.
        database.Connect(Dialect::LOCAL, {.DatabaseName = dir.filePath(u"parts.db"_s)});
        database.ReadDateFormat();
        TDBManager& db = database.DBManager();
        db.Execute(u"INSERT INTO EMPLOYEEGROUPS (GROUPID, GROUPNAME) VALUES (1, 'Shop')"_s);
        db.Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION) "
                   "VALUES (5, 'Ana', 'Ruiz', 1, 0)"_s);
        // Settings made here and never loaded. The test expects the engine to read them at each
        // punch, so changing StationId between the two punches changes the station recorded on the
        // check-out.
        TAppRegistry settings;
        settings.StationId = 3;
        TPunchEngine engine(database, settings);

        engine.RegisterCheckIn({.EmployeeId = 5, .PunchTime = ParseTime(u"2024-03-04 08:00"_s)});
        settings.StationId = 4;
        engine.RegisterCheckOut({.EmployeeId = 5, .PunchTime = ParseTime(u"2024-03-04 12:30"_s)});

        const auto record = db.Open(
            u"SELECT CHECKINSTATIONID, CHECKOUTSTATIONID, WORKED FROM CHECKRECORD WHERE EMPLOYEEID = 5"_s);
        QCOMPARE(record->FieldByName(u"CHECKINSTATIONID"_s).AsInteger(), 3);
        QCOMPARE(record->FieldByName(u"CHECKOUTSTATIONID"_s).AsInteger(), 4);
        // 08:00 to 12:30 is 270 minutes.
        QCOMPARE(record->FieldByName(u"WORKED"_s).AsFloat(), 270.0);
        QCOMPARE(database.GetLastOperation(5), int(LastOperation::CheckedOut));
    }

private:
    // Statements that make every change of CHECKRECORD.ACCUMWORKED fail, and their undoing.
    static QStringList BlockAccumulatedTotals(TBackend backend)
    {
        // Each backend needs its own trigger syntax. SQLite fires BEFORE UPDATE OF ACCUMWORKED
        // whenever the column is in the SET list. MariaDB compares with the NULL-safe <=>.
        // Firebird needs the named exception created before the trigger that raises it, and
        // PostgreSQL needs the trigger function before the trigger.
        switch (backend) {
        case TClockTestDatabase::Sqlite:
            return {u"CREATE TRIGGER BLOCKTOTALS BEFORE UPDATE OF ACCUMWORKED ON CHECKRECORD "
                    "BEGIN SELECT RAISE(ABORT, 'totals blocked'); END"_s};
        case TClockTestDatabase::MariaDb:
            return {u"CREATE TRIGGER BLOCKTOTALS BEFORE UPDATE ON CHECKRECORD FOR EACH ROW BEGIN "
                    "IF NOT (NEW.ACCUMWORKED <=> OLD.ACCUMWORKED) THEN "
                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'totals blocked'; END IF; END"_s};
        case TClockTestDatabase::Firebird:
            return {
                u"CREATE EXCEPTION BLOCKTOTALS 'totals blocked'"_s,
                u"CREATE TRIGGER BLOCKTOTALS_BU FOR CHECKRECORD ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN "
                "IF (NEW.ACCUMWORKED IS DISTINCT FROM OLD.ACCUMWORKED) THEN EXCEPTION BLOCKTOTALS; END"_s};
        case TClockTestDatabase::Postgres:
            return {u"CREATE FUNCTION BLOCKTOTALS() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.ACCUMWORKED IS DISTINCT FROM OLD.ACCUMWORKED THEN RAISE EXCEPTION 'totals blocked'; "
                    "END IF; RETURN NEW; END $$"_s,
                    u"CREATE TRIGGER BLOCKTOTALS BEFORE UPDATE ON CHECKRECORD FOR EACH ROW EXECUTE FUNCTION "
                    "BLOCKTOTALS()"_s};
        }
        // Reached only for a backend the switch does not list, which gets no statements.
        return {};
    }
    // Drops in reverse order of creation: the trigger goes before the exception or function it
    // uses. SQLite and MariaDB have only the trigger.
    static QStringList UnblockAccumulatedTotals(TBackend backend)
    {
        if (backend == TClockTestDatabase::Firebird)
            return {u"DROP TRIGGER BLOCKTOTALS_BU"_s, u"DROP EXCEPTION BLOCKTOTALS"_s};
        if (backend == TClockTestDatabase::Postgres)
            return {u"DROP TRIGGER BLOCKTOTALS ON CHECKRECORD"_s, u"DROP FUNCTION BLOCKTOTALS()"_s};
        return {u"DROP TRIGGER BLOCKTOTALS"_s};
    }
};

// A station in a process of its own, for twoProcessesPunchTheSameStaff: HORAVANT_PUNCH_STATION is
// "settings root|first employee|employees|rounds|minute offset". Each round punches every employee
// in or out as its last operation says; the counts go to standard output as "ins outs refused errors".
int RunPunchingStation(const QString& arguments)
{
    const QStringList parts = arguments.split(u'|');
    // Points the user directories at the parent's settings root, so the application data opened
    // below finds the same database.
    TestSupport::UseUserDirectoriesIn(parts.at(0));
    // Prompts that never wait for a person: questions are answered yes, messages go to standard
    // error, and editing database settings is declined.
    class TQuietPrompts final : public TStartupPrompts
    {
    public:
        bool AskYesNo(TKind, const QString&) override { return true; }
        void Show(TKind, const QString& text) override { fprintf(stderr, "%s\n", qPrintable(text)); }
        bool EditDatabaseSettings(TAppRegistry&) override { return false; }
    } prompts;
    TdtmAppData appData(prompts);
    // Exits with 2 when the application data cannot start; the parent then fails its exit-code
    // check.
    if (appData.CannotContinue())
        return 2;
    TPunchEngine engine(appData.Database(), appData.Settings());
    const int first = parts.at(1).toInt(), count = parts.at(2).toInt(), rounds = parts.at(3).toInt();
    const TDateTime start = ParseTime(u"2024-03-04 06:00"_s);
    int ins = 0, outs = 0, refused = 0, errors = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int employee = first; employee < first + count; ++employee) {
            // Round r of offset o punches at 06:00 plus 2r+o minutes, so offset 0 uses even
            // minutes and offset 1 odd ones; round 3 gives 06:06 and 06:07.
            const TDateTime time = start + (round * 2 + parts.at(4).toInt()) / DateTimeConv::MinutesPerDay;
            try {
                // The direction comes from the last operation read just before the punch, which
                // the other process may change in between. A punch that loses this race ends as a
                // refusal.
                if (appData.GetLastOperation(employee) == LastOperation::CheckedIn) {
                    engine.RegisterCheckOut({.EmployeeId = employee, .PunchTime = time});
                    ++outs;
                } else {
                    engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = time});
                    ++ins;
                }
            } catch (const EPunchRefused&) {
                // Refusals are expected under the race and are counted apart from errors.
                ++refused;
            } catch (const Exception& error) {
                // Any other error is printed with its details and counted; the parent requires
                // this count to be 0.
                fprintf(stderr, "%s\n%s\n", qPrintable(error.Message()), qPrintable(error.Details()));
                ++errors;
            }
        }
    }
    // One line, "ins outs refused errors", which the parent splits on spaces.
    printf("%d %d %d %d\n", ins, outs, refused, errors);
    return 0;
}

int main(int argc, char** argv)
{
    // The application object is needed in both modes.
    QCoreApplication app(argc, argv);
    // A child started by twoProcessesPunchTheSameStaff runs as a punching station and exits
    // without running any test.
    if (qEnvironmentVariableIsSet("HORAVANT_PUNCH_STATION"))
        return RunPunchingStation(qEnvironmentVariable("HORAVANT_PUNCH_STATION"));
    TestPunchEngine test;
    // Sets the source directory that QFINDTESTDATA resolves against before the tests run.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_punchengine.moc"
