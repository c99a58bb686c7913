// Time and punches per second of a version-1 import (200 users, 100,000 punches): reading the file
// alone, the whole import through TDBImportKXC1, and the same rows (employees with their hashed
// PINs, templates and check records) inserted with plain prepared QSqlQuery statements in one
// transaction, on SQLite (a file in a temporary directory) and on MariaDB when the
// HORAVANT_TEST_MYSQL_* variables name a server (scripts/test-servers start prints them).
// Wall-clock and processor time are both shown: on a busy machine only the processor time of each
// step is comparable between runs. The PINs are hashed at the lowest cost unless
// --production-hash is given: at the production cost hashing 200 PINs takes several seconds on
// both sides and its spread hides the database work.
//
//   bench_version1import [--production-hash] [users] [punches per user]
//
// Processor seconds on SQLite, 200 users and 100,000 punches (lowest hash cost, two runs each):
//   each check record spliced into its own statement text, parsed and run:
//     import 1.21 / 1.18 s, plain 0.66 / 0.65 s: 1.83 / 1.82 times the plain inserts
//   one statement per kind of record, prepared once and run with bound values:
//     import 0.70 / 0.75 s, plain 0.68 / 0.67 s: 1.03 / 1.12 times the plain inserts
//

#include "tests/clock/ClockTestDatabase.h"
#include "tests/version1import/Version1Fixture.h"
#include "interop/uImportKXC.h"
#include "foundation/uPasswordHash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

void Exec(QSqlQuery& query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

void ClearData(const TClockTestDatabase& db)
{
    for (const QString& table : {u"CHECKRECORD"_s, u"FIRTABLE"_s, u"EMPLOYEES"_s, u"EMPLOYEEGROUPS"_s})
        db.Execute(u"DELETE FROM "_s + table);
}

// Wall-clock and processor time since construction, in seconds.
class TStopwatch
{
public:
    TStopwatch() { Restart(); }
    void Restart()
    {
        m_wall.start();
        m_processor = ProcessorSeconds();
    }
    double Wall() const { return m_wall.nsecsElapsed() / 1e9; }
    double Processor() const { return ProcessorSeconds() - m_processor; }

private:
    static double ProcessorSeconds()
    {
        timespec now{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + now.tv_nsec / 1e9;
    }
    QElapsedTimer m_wall;
    double m_processor = 0;
};

struct TTimes {
    double wall = 0;
    double processor = 0;
};

TTimes Taken(const TStopwatch& watch) { return {watch.Wall(), watch.Processor()}; }

// The PINs as the import stores them: one salted hash each.
QStringList HashPins(const TVersion1Database& v1)
{
    QStringList hashes;
    for (const TVersion1User& user : v1.users)
        hashes.append(PasswordHash::Hash(user.pin.trimmed().isEmpty() ? u"8061"_s : user.pin));
    return hashes;
}

// The rows the import writes, with prepared statements and bound values.
void InsertPlain(const TClockTestDatabase& db, const TVersion1Database& v1, const QStringList& hashes)
{
    QSqlDatabase connection = db.Database();
    connection.transaction();
    QSqlQuery employee(connection), key(connection), fir(connection), record(connection), open(connection),
        last(connection);
    employee.prepare(u"INSERT INTO EMPLOYEES (FIRSTNAME, LASTNAME, USERPASSWORD, PRIVILEGESLEVEL, GROUPID, SSN, "
                     "REGULARRATE, EXTRARATE, SICKRATE, VACATIONRATE, AUTHPASSWORD, EMPLOYEESTATUS) "
                     "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1, 1)"_s);
    key.prepare(u"SELECT MAX(EMPLOYEEID) FROM EMPLOYEES"_s);
    fir.prepare(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (?, ?)"_s);
    record.prepare(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, CHECKINSTATIONID, "
                   "CHECKOUTSTATIONID, WORKED) VALUES (?, ?, ?, 1, 1, ?)"_s);
    open.prepare(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKINSTATIONID) VALUES (?, ?, 1)"_s);
    last.prepare(u"UPDATE EMPLOYEES SET LASTOPERATION = ?, LASTCHECKTIMESTAMP = ? WHERE EMPLOYEEID = ?"_s);
    auto stamp = [](TDateTime value) { return DateTimeConv::ToQDateTime(value).toString(u"yyyy-MM-dd HH:mm:ss"_s); };

    QMap<int, QList<TVersion1Punch>> punchesOf;
    for (const TVersion1Punch& punch : v1.punches)
        punchesOf[punch.userId].append(punch);
    for (qsizetype i = 0; i < v1.users.size(); ++i) {
        const TVersion1User& user = v1.users[i];
        employee.addBindValue(user.firstName);
        employee.addBindValue(user.lastName);
        employee.addBindValue(hashes[i]);
        employee.addBindValue(user.manager ? 2 : 0);
        employee.addBindValue(user.ssn);
        for (double rate : {user.regularRate, user.extraRate, user.regularRate, user.regularRate})
            employee.addBindValue(rate);
        Exec(employee);
        Exec(key);
        key.next();
        const int id = key.value(0).toInt();
        key.finish();
        for (const TVersion1Template& t : v1.templates) {
            if (t.userId == user.userId) {
                fir.addBindValue(id);
                fir.addBindValue(t.text);
                Exec(fir);
            }
        }
        const TImportedPunches paired = TDBImportKXC1::PairPunches(punchesOf.value(user.userId));
        for (const TImportedRecord& r : paired.records) {
            if (r.checkOut == 0) {
                open.addBindValue(id);
                open.addBindValue(stamp(r.checkIn));
                Exec(open);
            } else {
                record.addBindValue(id);
                record.addBindValue(stamp(r.checkIn));
                record.addBindValue(stamp(r.checkOut));
                record.addBindValue((r.checkOut - r.checkIn) * 1440.0);
                Exec(record);
            }
        }
        if (!paired.records.isEmpty()) {
            last.addBindValue(paired.records.last().checkOut == 0 ? 1 : 0);
            last.addBindValue(stamp(paired.records.last().checkOut == 0 ? paired.records.last().checkIn
                                                                         : paired.records.last().checkOut));
            last.addBindValue(id);
            Exec(last);
        }
    }
    if (!connection.commit())
        throw std::runtime_error(connection.lastError().text().toStdString());
}

void Report(const char* database, const char* what, TTimes times, int punches)
{
    std::printf("%-8s %-30s %7.2f s wall %7.2f s processor %9.0f punches/s\n", database, what, times.wall,
                times.processor, times.wall > 0 ? punches / times.wall : 0.0);
}

void Measure(TClockTestDatabase::TBackend backend, const QString& file, int punches)
{
    TClockTestDatabase db(backend);
    if (!db.Start()) {
        std::printf("%-8s not configured, skipped\n", qPrintable(TClockTestDatabase::Name(backend)));
        return;
    }
    const QByteArray name = TClockTestDatabase::Name(backend).toUtf8();

    TStopwatch watch;
    TDBImportKXC1(db.AppData()).Import(file);
    const TTimes import = Taken(watch);
    Report(name.constData(), "import (TDBImportKXC1)", import, punches);

    ClearData(db);
    db.AppData().DBManager().ClearPool();
    watch.Restart();
    const TVersion1Database v1 = Version1File::Read(file);
    const TTimes read = Taken(watch);
    const QStringList hashes = HashPins(v1);
    const TTimes hashed = Taken(watch);
    InsertPlain(db, v1, hashes);
    const TTimes plain = Taken(watch);
    Report(name.constData(), "read + hash + plain prepared", plain, punches);
    Report(name.constData(), "  of which reading the file", read, punches);
    const TTimes hashing{hashed.wall - read.wall, hashed.processor - read.processor};
    Report(name.constData(), "  of which hashing the PINs", hashing, punches);
    std::printf("%-8s import / plain: %.2f processor, %.2f wall\n", name.constData(), import.processor / plain.processor,
                import.wall / plain.wall);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.removeAll(u"--production-hash"_s))
        PasswordHash::SetCost(PasswordHash::LowestCost());
    const int users = args.size() > 0 ? args[0].toInt() : 200;
    const int punchesPerUser = args.size() > 1 ? args[1].toInt() : 500;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"version1.mdb"_s);
    Version1Fixture::Write(file, Version1Fixture::Large(users, punchesPerUser));
    std::printf("%d users, %d punches\n", users, users * punchesPerUser);
    try {
        for (TClockTestDatabase::TBackend backend : {TClockTestDatabase::Sqlite, TClockTestDatabase::MariaDb})
            Measure(backend, file, users * punchesPerUser);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
