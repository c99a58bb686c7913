// Time and punches per second of a version-1 import (200 users, 100,000 punches): reading the file
// alone, the whole import through TDBImportKXC1, and the same employees, templates and check records
// inserted with plain prepared QSqlQuery statements in one transaction, on SQLite (a file in a
// temporary directory) and on MariaDB when the HORAVANT_TEST_MYSQL_* variables name a server
// (scripts/test-servers start prints them).
//
//   bench_version1import [users] [punches per user]

#include "ClockTestDatabase.h"
#include "Version1Fixture.h"
#include "uImportKXC.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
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

// The rows the import writes, with prepared statements and bound values.
void InsertPlain(const TClockTestDatabase& db, const TVersion1Database& v1)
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
    for (const TVersion1User& user : v1.users) {
        employee.addBindValue(user.firstName);
        employee.addBindValue(user.lastName);
        employee.addBindValue(user.pin);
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

void Report(const char* database, const char* what, qint64 ms, int punches)
{
    std::printf("%-8s %-28s %8.2f s %10.0f punches/s\n", database, what, ms / 1000.0,
                ms > 0 ? punches * 1000.0 / double(ms) : 0.0);
}

void Measure(TClockTestDatabase::TBackend backend, const QString& file, int punches)
{
    TClockTestDatabase db(backend);
    if (!db.Start()) {
        std::printf("%-8s not configured, skipped\n", qPrintable(TClockTestDatabase::Name(backend)));
        return;
    }
    const QByteArray name = TClockTestDatabase::Name(backend).toUtf8();
    QElapsedTimer timer;

    timer.start();
    TDBImportKXC1(db.AppData()).Import(file);
    Report(name.constData(), "import (TDBImportKXC1)", timer.elapsed(), punches);

    ClearData(db);
    db.AppData().DBManager().ClearPool();
    timer.start();
    const TVersion1Database v1 = Version1File::Read(file);
    const qint64 readMs = timer.elapsed();
    InsertPlain(db, v1);
    Report(name.constData(), "read + plain prepared", timer.elapsed(), punches);
    Report(name.constData(), "  of which reading the file", readMs, punches);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int users = argc > 1 ? std::atoi(argv[1]) : 200;
    const int punchesPerUser = argc > 2 ? std::atoi(argv[2]) : 500;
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
