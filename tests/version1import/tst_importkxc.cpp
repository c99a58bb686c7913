// The version-1 import on every kind of database: what a real Access file of version 1 becomes,
// that a failure or a bad file leaves nothing behind, and how punch rows become check records.

#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uPasswordHash.h"
#include "tests/support/TestSupport.h"
#include "tests/version1import/Version1Fixture.h"
#include "interop/uImportKXC.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Backend = TClockTestDatabase::TBackend;
// These declarations let the types serve as columns of QTest data tables.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)
Q_DECLARE_METATYPE(QList<TVersion1Punch>)
Q_DECLARE_METATYPE(QList<TImportedRecord>)

namespace
{

// Renders a timestamp the same way whatever type the driver returns. A QDateTime is formatted,
// null reads "null", and anything else is cut to 19 characters with the ISO 'T' made a space.
// Example: "2024-03-04T08:00:00.000" becomes "2024-03-04 08:00:00".
QString Stamp(const QVariant& value)
{
    if (value.isNull())
        return u"null"_s;
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return value.toString().left(19).replace(u'T', u' ');
}

TDateTime Day(const QString& text)
{
    // Converts fixture text into the TDateTime values the import works with.
    return DateTimeConv::FromQDateTime(Version1Fixture::At(text));
}

// Everything the import may touch, as one comparable text.
QString Contents(const TClockTestDatabase& db)
{
    QStringList parts;
    // A table that cannot be counted, such as a dropped one, shows as "missing", which the failure
    // test compares against.
    for (const QString& table : {u"EMPLOYEES"_s, u"EMPLOYEEGROUPS"_s, u"CHECKRECORD"_s, u"FIRTABLE"_s}) {
        QSqlQuery count(db.Database());
        parts << table + u'=' + (count.exec(u"SELECT COUNT(*) FROM "_s + table) && count.next()
                                     ? count.value(0).toString()
                                     : u"missing"_s);
    }
    return parts.join(u' ');
}

// The file with the row count of USERS' first data page changed by `delta`, as a damaged page would
// have it. USERS is the first table written: its definition is page 3.
QByteArray WithUsersRowCount(QByteArray file, int delta)
{
    constexpr int PageSize = 4096;
    // Scans from page 3 for the first data page, type byte 1, tagged with definition page 3.
    // Long-value pages carry "LVAL" and the map page zeros, so neither matches; USERS' pages are
    // allocated in order, so the first hit is its first data page.
    for (qsizetype page = 3 * PageSize; page < file.size(); page += PageSize) {
        const char* bytes = file.constData() + page;
        if (bytes[0] == 0x01 && qFromLittleEndian<quint32>(bytes + 4) == 3) {
            const quint16 rows = qFromLittleEndian<quint16>(bytes + 12);
            // Offset 12 is the row count; moving it by one makes the count disagree with the rows
            // and slots on the page.
            qToLittleEndian(quint16(rows + delta), file.data() + page + 12);
            return file;
        }
    }
    return {};
}

} // namespace

// Each backend test runs against every database StartAvailable brings up, and all tests share one
// shop file written once in a temporary folder.
class TestImportKXC : public QObject
{
    Q_OBJECT

private:
    // One database per backend, kept for the whole run; each test clears the tables it reads.
    std::map<Backend, std::unique_ptr<TClockTestDatabase>> m_databases;
    QTemporaryDir m_dir;
    QString m_shopFile;

    void ClearData(TClockTestDatabase& db)
    {
        // Check records and templates go before employees, and employees before groups; the three
        // company options are reset so the import's copy of them can be seen.
        for (const QString& table : {u"CHECKRECORD"_s, u"FIRTABLE"_s, u"EMPLOYEES"_s, u"EMPLOYEEGROUPS"_s})
            db.Execute(u"DELETE FROM "_s + table);
        TAppRegistry& settings = db.AppData().AppRegistry();
        settings.PasswordWhenStarts = settings.PasswordWhenFinish = settings.MinimizeToTray = false;
    }

    // The employee's id with this first and last name (0 when there is none).
    static int EmployeeId(const TClockTestDatabase& db, const QString& first, const QString& last)
    {
        // Both names go through QuoteValue, so names such as O'Brien still match.
        return db.Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE FIRSTNAME = '%1' AND LASTNAME = '%2'"_s.arg(
                             TSQLStringsHolder::QuoteValue(first), TSQLStringsHolder::QuoteValue(last)))
            .toInt();
    }

    // "in-out worked modifiedBy" per record of the employee, by check-in.
    static QStringList Records(const TClockTestDatabase& db, int employeeId)
    {
        // Null columns print as "null"; WORKED prints as a plain number, so 540.0 reads "540".
        QSqlQuery query(db.Database());
        query.exec(u"SELECT CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, WORKED, MODIFIEDBY FROM CHECKRECORD "
                   "WHERE EMPLOYEEID = %1 ORDER BY CHECKINTIMESTAMP"_s.arg(employeeId));
        QStringList records;
        while (query.next()) {
            records << u"%1 %2 %3 %4"_s.arg(Stamp(query.value(0)), Stamp(query.value(1)),
                                            query.value(2).isNull() ? u"null"_s : QString::number(query.value(2).toDouble()),
                                            query.value(3).isNull() ? u"null"_s : query.value(3).toString());
        }
        return records;
    }

private slots:
    void initTestCase()
    {
        try {
            // A backend that fails to start fails the whole run here, since a failure in
            // initTestCase stops every test.
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        m_shopFile = m_dir.filePath(u"shop.mdb"_s);
        // Most tests read this one file; tests needing other contents write their own.
        Version1Fixture::Write(m_shopFile, Version1Fixture::Shop());
    }

    void pairsPunchRows_data()
    {
        // Each row holds one user's punches, all on 2024-03-04, the records PairPunches must make
        // and how many check-outs it must skip; a checkOut of 0 marks an open record.
        QTest::addColumn<QList<TVersion1Punch>>("punches");
        QTest::addColumn<QList<TImportedRecord>>("records");
        QTest::addColumn<int>("skipped");
        auto in = [](int id, const QString& at, bool modified = false) {
            return TVersion1Punch{id, 1, 1, Day(at), modified};
        };
        auto out = [](int id, const QString& at, bool modified = false) {
            return TVersion1Punch{id, 1, 0, Day(at), modified};
        };
        const QString d = u"2024-03-04 "_s;
        // Seconds are dropped at both ends: 08:00:45 becomes 08:00 and 17:00:10 becomes 17:00.
        QTest::newRow("a day, seconds cut") << QList{in(1, d + u"08:00:45"_s), out(2, d + u"17:00:10"_s)}
                                            << QList{TImportedRecord{Day(d + u"08:00:00"_s), Day(d + u"17:00:00"_s)}}
                                            << 0;
        QTest::newRow("trailing check-in stays open")
            << QList{in(1, d + u"08:00:00"_s), out(2, d + u"12:00:00"_s), in(3, d + u"13:00:00"_s)}
            << QList{TImportedRecord{Day(d + u"08:00:00"_s), Day(d + u"12:00:00"_s)},
                     TImportedRecord{Day(d + u"13:00:00"_s), 0}}
            << 0;
        QTest::newRow("lone check-out first is skipped")
            << QList{out(1, d + u"07:00:00"_s), in(2, d + u"08:00:00"_s), out(3, d + u"09:00:00"_s)}
            << QList{TImportedRecord{Day(d + u"08:00:00"_s), Day(d + u"09:00:00"_s)}} << 1;
        // A second check-in leaves the first record open instead of pairing across it.
        QTest::newRow("two check-ins in a row")
            << QList{in(1, d + u"08:00:00"_s), in(2, d + u"09:00:00"_s), out(3, d + u"10:00:00"_s)}
            << QList{TImportedRecord{Day(d + u"08:00:00"_s), 0},
                     TImportedRecord{Day(d + u"09:00:00"_s), Day(d + u"10:00:00"_s)}}
            << 0;
        // The second check-out has no check-in to close, so it counts as skipped.
        QTest::newRow("two check-outs in a row")
            << QList{in(1, d + u"08:00:00"_s), out(2, d + u"09:00:00"_s), out(3, d + u"10:00:00"_s)}
            << QList{TImportedRecord{Day(d + u"08:00:00"_s), Day(d + u"09:00:00"_s)}} << 1;
        // A record counts as modified when either its check-in or its check-out was changed by
        // hand.
        QTest::newRow("changed by hand on either side")
            << QList{in(1, d + u"08:00:00"_s, true), out(2, d + u"09:00:00"_s), in(3, d + u"10:00:00"_s),
                     out(4, d + u"11:00:00"_s, true)}
            << QList{TImportedRecord{Day(d + u"08:00:00"_s), Day(d + u"09:00:00"_s), true},
                     TImportedRecord{Day(d + u"10:00:00"_s), Day(d + u"11:00:00"_s), true}}
            << 0;
        QTest::newRow("no punches") << QList<TVersion1Punch>{} << QList<TImportedRecord>{} << 0;
    }
    void pairsPunchRows()
    {
        QFETCH(QList<TVersion1Punch>, punches);
        QFETCH(QList<TImportedRecord>, records);
        QFETCH(int, skipped);
        // PairPunches is static and needs no database, so this test runs once, not per backend.
        const TImportedPunches paired = TDBImportKXC1::PairPunches(punches);
        QCOMPARE(paired.records.size(), records.size());
        for (int i = 0; i < records.size(); ++i) {
            QCOMPARE(Stamp(DateTimeConv::ToQDateTime(paired.records[i].checkIn)),
                     Stamp(DateTimeConv::ToQDateTime(records[i].checkIn)));
            // Open records are compared only by whether checkOut is 0, since 0 has no time to
            // format.
            QCOMPARE(paired.records[i].checkOut == 0, records[i].checkOut == 0);
            if (records[i].checkOut != 0)
                QCOMPARE(Stamp(DateTimeConv::ToQDateTime(paired.records[i].checkOut)),
                         Stamp(DateTimeConv::ToQDateTime(records[i].checkOut)));
            QCOMPARE(paired.records[i].modified, records[i].modified);
        }
        QCOMPARE(paired.skippedCheckOuts, skipped);
    }

    // AddBackendRows supplies the backend column that REQUIRE_CLOCK_DATABASE uses to pick the
    // database.
    void importsEveryPart_data() { TClockTestDatabase::AddBackendRows(); }
    void importsEveryPart()
    {
        QFETCH(Backend, backend);
        REQUIRE_CLOCK_DATABASE(db, m_databases, backend);
        ClearData(*db);
        const Version1Fixture::TDatabase shop = Version1Fixture::Shop();

        // Audit rows of kind 'import' are counted before and after, so rows left by earlier tests
        // do not matter.
        const QString importRows = u"SELECT COUNT(*) FROM AUDITLOG WHERE CHANGEKIND = 'import'"_s;
        const int importRowsBefore = db->Scalar(importRows).toInt();
        TDBImportKXC1 import(db->AppData());
        QList<int> progress;
        int total = 0;
        import.SetProgressHandler([&](int done, int all) {
            // Records each progress step; returning true lets the import go on.
            progress << done;
            total = all;
            return true;
        });
        const TImportSummary summary = import.Import(m_shopFile);
        QCOMPARE(summary.employees, 4);
        QCOMPARE(summary.templates, 3); // the empty one is left out
        // The skipped check-out is Marta's first punch, which has no check-in before it.
        QCOMPARE(summary.skippedCheckOuts, 1);
        // One step per row read: 4 users, 4 templates, the empty one included, 11 punches and 1
        // settings row.
        QCOMPARE(total, 4 + 4 + 11 + 1);
        QCOMPARE(progress.last(), total);
        // One chained audit row for each imported employee, written with the import.
        QCOMPARE(db->Scalar(importRows).toInt(), importRowsBefore + 4);
        QVERIFY(TAuditTrail(db->AppData()).Verify().Intact);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));

        // The manager: administrator, rates, picture and both templates byte for byte.
        const int ana = EmployeeId(*db, u"Ana"_s, u"O'Brien"_s);
        // PRIVILEGESLEVEL is checked for the value the manager flag of 1 must become.
        QVERIFY(ana > 0);
        const QString anaRow = u"SELECT %1 FROM EMPLOYEES WHERE EMPLOYEEID = "_s + QString::number(ana);
        QCOMPARE(db->Scalar(anaRow.arg(u"PRIVILEGESLEVEL"_s)).toInt(), 2);
        // The PIN is stored as a hash, so it is checked with Matches rather than compared.
        QVERIFY(PasswordHash::Matches(db->Scalar(anaRow.arg(u"USERPASSWORD"_s)).toString(), u"4321"_s));
        QCOMPARE(db->Scalar(anaRow.arg(u"REGULARRATE"_s)).toDouble(), 12.5);
        QCOMPARE(db->Scalar(anaRow.arg(u"EXTRARATE"_s)).toDouble(), 18.75);
        // Sick and vacation rates, which version 1 lacks, take the regular rate.
        QCOMPARE(db->Scalar(anaRow.arg(u"SICKRATE"_s)).toDouble(), 12.5);
        QCOMPARE(db->Scalar(anaRow.arg(u"VACATIONRATE"_s)).toDouble(), 12.5);
        QCOMPARE(db->Scalar(anaRow.arg(u"AUTHPASSWORD"_s)).toInt(), 1);
        QCOMPARE(db->Scalar(anaRow.arg(u"SSN"_s)).toString(), u"111-22-3333"_s);
        // The 9000-byte picture, read from three chained long-value pages, must match byte for
        // byte.
        QCOMPARE(db->Scalar(anaRow.arg(u"PICTURE"_s)).toByteArray(), shop.users[0].picture);
        QSqlQuery templates(db->Database());
        QVERIFY(templates.exec(u"SELECT FIRTEXT FROM FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(ana)));
        QStringList texts;
        while (templates.next())
            texts << templates.value(0).toString();
        QStringList expected{shop.templates[0].text, shop.templates[1].text};
        // Both lists are sorted, since FIRTABLE rows come back in no set order.
        texts.sort();
        expected.sort();
        QCOMPARE(texts, expected);

        // Blank last name and PIN: "Unknown" and the default password; a repeated name is marked.
        const int luis = EmployeeId(*db, u"Luis"_s, u"Unknown"_s);
        // A last name of two spaces counts as blank, and the PIN of one space gets the default
        // password.
        QVERIFY(luis > 0);
        QVERIFY(PasswordHash::Matches(
            db->Scalar(u"SELECT USERPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(luis)).toString(), u"8061"_s));
        const int marta = EmployeeId(*db, u"Marta"_s, u"Núñez"_s);
        const int martaTwo = EmployeeId(*db, u"Marta (duplicated)"_s, u"Núñez"_s);
        // The second Marta, read later, gets the marked first name and a higher id.
        QVERIFY(marta > 0 && martaTwo > marta);
        // Marta's only template is empty, so she has none.
        QCOMPARE(db->Scalar(u"SELECT COUNT(*) FROM FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(marta)).toInt(), 0);

        // Punches: whole minutes, the administrator on the record changed by hand, open records.
        const QString admin = QString::number(ana);
        // WORKED is in minutes: 08:00 to 17:00 gives 540, and 09:00 to 13:30:59, cut to 13:30,
        // gives 270. MODIFIEDBY holds Ana's own id as the administrator on her hand-changed
        // record.
        QCOMPARE(Records(*db, ana), (QStringList{u"2024-03-04 08:00:00 2024-03-04 17:00:00 540 null"_s,
                                                 u"2024-03-05 09:00:00 2024-03-05 13:30:00 270 "_s + admin}));
        QCOMPARE(Records(*db, luis), (QStringList{u"2024-03-04 07:00:00 2024-03-04 15:00:00 480 null"_s,
                                                  u"2024-03-05 07:05:00 null null null"_s}));
        // Her two check-ins in a row leave the first open; her lone first check-out left no
        // record.
        QCOMPARE(Records(*db, marta), (QStringList{u"2024-03-04 08:00:00 null null null"_s,
                                                   u"2024-03-05 08:00:00 2024-03-05 16:00:00 480 null"_s}));
        // 0 follows a check-out and 1 a check-in; the second Marta has no punches, hence 0 and
        // null.
        auto lastOperation = [&](int employee) {
            QSqlQuery q(db->Database());
            q.exec(u"SELECT LASTOPERATION, LASTCHECKTIMESTAMP FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(employee));
            q.next();
            return u"%1 %2"_s.arg(q.value(0).toInt()).arg(Stamp(q.value(1)));
        };
        QCOMPARE(lastOperation(ana), u"0 2024-03-05 13:30:00"_s);
        QCOMPARE(lastOperation(luis), u"1 2024-03-05 07:05:00"_s);
        QCOMPARE(lastOperation(martaTwo), u"0 null"_s);

        // The group and the company options.
        QCOMPARE(db->Scalar(u"SELECT TOLERANCE FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'No Group'"_s).toInt(), 7);
        QCOMPARE(db->Scalar(u"SELECT COUNT(DISTINCT GROUPID) FROM EMPLOYEES"_s).toInt(), 1);
        const TAppRegistry& settings = db->AppData().AppRegistry();
        QVERIFY(settings.PasswordWhenStarts && !settings.PasswordWhenFinish && settings.MinimizeToTray);

        // The same file again adds everyone again, marked as repeated, into the same group.
        TDBImportKXC1(db->AppData()).Import(m_shopFile);
        // Each of the four imported again is marked, which with the second Marta of the first run
        // makes five; the group is reused.
        QCOMPARE(db->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES"_s).toInt(), 8);
        QCOMPARE(db->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES WHERE FIRSTNAME LIKE '% (duplicated)'"_s).toInt(), 5);
        QCOMPARE(db->Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS"_s).toInt(), 1);
    }

    void failureHalfWayLeavesNothing_data() { TClockTestDatabase::AddBackendRows(); }
    void failureHalfWayLeavesNothing()
    {
        QFETCH(Backend, backend);
        REQUIRE_CLOCK_DATABASE(db, m_databases, backend);
        ClearData(*db);
        // One group and one employee beforehand, so the test can see they survive the failed
        // import.
        db->AddGroup(1, {}, 0, 0, false);
        db->AddEmployee(1, 1);
        // A mapping table that an earlier import left behind, and a table the import cannot write.
        db->Execute(u"CREATE TABLE AUXTABLE (USERID INTEGER, EMPLOYEEID INTEGER)"_s);
        db->Execute(u"DROP TABLE FIRTABLE"_s);
        db->AppData().DBManager().ClearPool();
        const QString before = u"EMPLOYEES=1 EMPLOYEEGROUPS=1 CHECKRECORD=0 FIRTABLE=missing"_s;

        TDBImportKXC1 import(db->AppData());
        // Only a general Exception passes here. Running through means FIRTABLE was never needed,
        // and EImportFileError would blame the file itself.
        try {
            import.Import(m_shopFile);
            QFAIL("the import went through without FIRTABLE");
        } catch (const EImportFileError&) {
            QFAIL("the file was refused");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(u"nothing was imported"_s), qPrintable(e.Message()));
            QVERIFY(!e.Details().isEmpty());
        }
        // Everything is as before the import, FIRTABLE still missing; AUXTABLE, made beforehand,
        // must be gone too.
        QCOMPARE(Contents(*db), before);
        QVERIFY(!db->AppData().AppRegistry().PasswordWhenStarts);
        QVERIFY(!db->AppData().DBManager().GetTableNames().contains(u"AUXTABLE"_s, Qt::CaseInsensitive));

        // Once the table is back the next import goes through.
        const QString memo = backend == TClockTestDatabase::MariaDb ? u"LONGTEXT"_s
                             : backend == TClockTestDatabase::Firebird ? u"BLOB SUB_TYPE TEXT"_s
                                                                       : u"TEXT"_s;
        // Each backend gets its own long-text type for FIRTEXT.
        db->Execute(u"CREATE TABLE FIRTABLE (EMPLOYEEID INTEGER, FIRTEXT %1)"_s.arg(memo));
        db->AppData().DBManager().ClearPool();
        QCOMPARE(TDBImportKXC1(db->AppData()).Import(m_shopFile).employees, 4);
        // The earlier employee plus 4, its group plus "No Group", 6 records and 3 templates.
        QCOMPARE(Contents(*db), u"EMPLOYEES=5 EMPLOYEEGROUPS=2 CHECKRECORD=6 FIRTABLE=3"_s);
    }

    void cancelledImportLeavesNothing()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        ClearData(*db);
        TDBImportKXC1 import(db->AppData());
        import.SetProgressHandler([](int done, int) { return done < 10; });
        QVERIFY_THROWS_EXCEPTION(EImportCancelled, import.Import(m_shopFile));
        // A cancel partway through must leave every table empty.
        QCOMPARE(Contents(*db), u"EMPLOYEES=0 EMPLOYEEGROUPS=0 CHECKRECORD=0 FIRTABLE=0"_s);
    }

    // Another station appending to the audit trail holds the import up past its lock wait: the
    // import runs again from the start once the trail is free, and stores everything once.
    void runsAgainAfterAWaitedOutLock_data() { TClockTestDatabase::AddBackendRows({Backend::MariaDb, Backend::Postgres}); }
    void runsAgainAfterAWaitedOutLock()
    {
        QFETCH(Backend, backend);
        REQUIRE_CLOCK_DATABASE(db, m_databases, backend);
        ClearData(*db);
        // Following the comment above, the importing station's lock wait ends before the other
        // station lets go.
        const auto station = db->StartImpatientStation();
        const auto other = db->StartAnotherStation();
        // The other station's open transaction, holding an audit change, keeps the trail busy
        // until othersChange is reset.
        auto othersChange = std::make_unique<TDBTransaction>(other->DBManager());
        RecordChange(*other, {u"EMPLOYEES"_s, u"0"_s, AuditKind::Modify, 0, {}, {}, {}});

        const QString importRows = u"SELECT COUNT(*) FROM AUDITLOG WHERE CHANGEKIND = 'import'"_s;
        const int importRowsBefore = db->Scalar(importRows).toInt();
        TDBImportKXC1 import(*station);
        int runs = 1;
        int previous = 0;
        int total = 0;
        import.SetProgressHandler([&](int done, int all) {
            if (done < previous) { // started over: the other station finishes its change
                ++runs;
                othersChange.reset();
            }
            previous = done;
            total = all;
            return true;
        });
        const TImportSummary summary = import.Import(m_shopFile);
        // Exactly one restart: the first run runs into the lock, and the second goes through.
        QCOMPARE(runs, 2);
        QCOMPARE(summary.employees, 4);
        QCOMPARE(summary.records, 6);
        QCOMPARE(previous, total);
        QCOMPARE(Contents(*db), u"EMPLOYEES=4 EMPLOYEEGROUPS=1 CHECKRECORD=6 FIRTABLE=3"_s);
        // Only the second run's audit rows remain: four, one per employee.
        QCOMPARE(db->Scalar(importRows).toInt(), importRowsBefore + 4);
        QVERIFY(TAuditTrail(db->AppData()).Verify().Intact);
    }

    void refusesFilesItCannotUse_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents"); // empty: the file is not made
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QFile shop(m_shopFile);
        shop.open(QIODevice::ReadOnly);
        const QByteArray good = shop.readAll();
        const QString wrongFile = u"Must be an Access Database (.MDB) Filename, from Horavant v.1!"_s;
        const QString notValid = u"Not a valid file!"_s;
        QByteArray damagedCatalog = good;
        // Page 2, the catalog's definition, is overwritten with filler bytes.
        damagedCatalog.replace(2 * 4096, 4096, QByteArray(4096, '\x5a'));
        // The first half keeps the early pages but loses those written last, the catalog's data
        // among them.
        QTest::newRow("truncated") << u"cut.mdb"_s << good.left(good.size() / 2) << notValid << wrongFile;
        QTest::newRow("damaged catalog") << u"damaged.mdb"_s << damagedCatalog << notValid << wrongFile;
        QTest::newRow("row count of a data page raised")
            << u"raised.mdb"_s << WithUsersRowCount(good, 1) << notValid << wrongFile;
        QTest::newRow("row count of a data page lowered")
            << u"lowered.mdb"_s << WithUsersRowCount(good, -1) << notValid << wrongFile;
        QTest::newRow("not Access at all") << u"notes.mdb"_s << "Dear diary, today I punched in."_ba << notValid
                                           << wrongFile;
        // A valid Jet file whose only table, USERS, has just an ID column.
        QTest::newRow("tables of another program")
            << u"other.mdb"_s << Jet::Write({{u"USERS"_s, {{u"ID"_s, Jet::TType::Long}}, {{1}}}}) << notValid
            << wrongFile;
        // Empty contents mean no file is made.
        QTest::newRow("missing") << u"missing.mdb"_s << QByteArray() << u"File does not exist!"_s << wrongFile;
    }
    void refusesFilesItCannotUse()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        ClearData(*db);
        const QString path = m_dir.filePath(fileName);
        // Contents are written only when present, so the path of the missing row stays absent.
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        try {
            TDBImportKXC1(db->AppData()).Import(path);
            QFAIL("the file was imported");
        } catch (const EImportFileError& e) {
            QCOMPARE(e.Caption(), caption);
            QCOMPARE(e.Message(), message);
        }
        // A refused file must leave every table empty.
        QCOMPARE(Contents(*db), u"EMPLOYEES=0 EMPLOYEEGROUPS=0 CHECKRECORD=0 FIRTABLE=0"_s);
    }

    // A pipe or a device named *.mdb would block the reader for good: refused when picked and when
    // imported, at once.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << u"pipe"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("device") << u"device"_s;
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        ClearData(*db);
        const QString path = m_dir.filePath(kind + u".mdb"_s);
        // A FIFO, a folder, or a symbolic link to /dev/zero, each named with the .mdb extension.
        if (kind == u"pipe"_s)
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        const QString wrongFile = u"Must be an Access Database (.MDB) Filename, from Horavant v.1!"_s;
        // CheckFileName must refuse the path before anything is read.
        const auto problem = TDBImportKXC1::CheckFileName(path);
        QVERIFY(problem);
        QCOMPARE(problem->Message(), wrongFile);
        try {
            TDBImportKXC1(db->AppData()).Import(path);
            QFAIL("the file was imported");
        } catch (const EImportFileError& e) {
            QCOMPARE(e.Caption(), u"Not a valid file!"_s);
        }
        QCOMPARE(Contents(*db), u"EMPLOYEES=0 EMPLOYEEGROUPS=0 CHECKRECORD=0 FIRTABLE=0"_s);
    }

    // A file the user may not read is reported as such, with the system's reason, both when picked
    // and when imported. Run by a user of no rights when the tests run as root, who reads anything.
    void reportsAFileItMayNotRead()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        ClearData(*db);
        const QString path = m_dir.filePath(u"locked.mdb"_s);
        QVERIFY(QFile::copy(m_shopFile, path));
        // Owner-only rights, which stop the unprivileged child when the tests run as root.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const auto folderRights = QFile::permissions(m_dir.path());
        // Others get search rights on the temporary folder, so the child can reach the file and be
        // stopped by the file's own rights.
        QFile::setPermissions(m_dir.path(), folderRights | QFile::ExeOther | QFile::ExeGroup);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(m_dir.path(), folderRights); });
        // Without root, clearing every right stops even the owner, who then does the reading.
        if (geteuid() != 0)
            QVERIFY(QFile::setPermissions(path, {}));

        int channel[2];
        QCOMPARE(pipe(channel), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // The child reports through the pipe, since its own checks cannot reach the parent's test
        // log.
        if (child == 0) {
            ::close(channel[0]);
            // Exit code 2 marks a failed drop of rights; the parent expects 0.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            QStringList seen;
            if (const auto problem = TDBImportKXC1::CheckFileName(path))
                seen << problem->Caption() << problem->Message();
            try {
                TDBImportKXC1(db->AppData()).Import(path);
            } catch (const EImportFileError& e) {
                seen << e.Caption() << e.Message();
            } catch (...) {
            }
            // Any other exception leaves fewer entries, which makes the comparison below fail.
            const QByteArray text = seen.join(u'|').toUtf8();
            (void)!write(channel[1], text.constData(), size_t(text.size()));
            // _exit skips the exit handlers and static destructors the child shares with the
            // parent.
            _exit(0);
        }
        ::close(channel[1]);
        QByteArray text;
        char buffer[1024];
        // Reads until end of file, which comes once the child has exited and its end of the pipe
        // is closed.
        for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, got);
        ::close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        QCOMPARE(WEXITSTATUS(status), 0);
        const QString caption = u"The file cannot be read!"_s;
        const QString message = u"The file \"%1\" cannot be read: Permission denied. Nothing was imported."_s.arg(path);
        // CheckFileName and Import must each give the caption and then the message, in that order.
        QCOMPARE(QString::fromUtf8(text).split(u'|'), (QStringList{caption, message, caption, message}));
        QCOMPARE(Contents(*db), u"EMPLOYEES=0 EMPLOYEEGROUPS=0 CHECKRECORD=0 FIRTABLE=0"_s);
    }

    // Names as Access stores them, in full or in its compressed form, arrive letter for letter, also
    // those with characters beyond U+FFFF (two UTF-16 units each).
    void namesArriveIntact_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("UTF-16") << false;
        QTest::newRow("compressed") << true;
    }
    void namesArriveIntact()
    {
        // U+1F60A, U+1D49C and U+20BB7 each take a surrogate pair. In compressed form their halves
        // don't fit one byte, so the writer switches modes in the middle of a name.
        QFETCH(bool, compressed);
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        ClearData(*db);
        const QList<QPair<QString, QString>> names{{u"Zo\u00eb"_s, u"Ortega"_s},
                                                   {u"Ana \U0001F60A x"_s, u"\U0001D49C\u0142varez"_s},
                                                   {u"\u00c5sa"_s, u"\U00020BB7"_s}};
        Version1Fixture::TDatabase v1;
        // Only id, names, PIN and an empty SSN are given; rates, manager and picture keep their
        // defaults.
        for (int i = 0; i < names.size(); ++i)
            v1.users.append({i + 1, names[i].first, names[i].second, u"1234"_s, {}});
        QList<Jet::TTable> tables = Version1Fixture::Tables(v1);
        // Columns 1 and 2 of USERS are FIRSTNAME and LASTNAME.
        if (compressed)
            tables[0].columns[1].type = tables[0].columns[2].type = Jet::TType::CompressedText;
        const QString path = m_dir.filePath(compressed ? u"compressed.mdb"_s : u"wide.mdb"_s);
        Jet::WriteFile(path, tables);

        // Reading through Version1File before importing tells a reader failure apart from an
        // import failure.
        const TVersion1Database read = Version1File::Read(path);
        QCOMPARE(read.users.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(read.users[i].firstName, names[i].first);
            QCOMPARE(read.users[i].lastName, names[i].second);
            QCOMPARE(read.users[i].pin, u"1234"_s);
        }
        TDBImportKXC1(db->AppData()).Import(path);
        for (const auto& [first, last] : names)
            QVERIFY2(EmployeeId(*db, first, last) > 0, qPrintable(first + u' ' + last));
    }

    void checksTheFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString wrongFile = u"Must be an Access Database (.MDB) Filename, from Horavant v.1!"_s;
        // An absolute path holds a '/', so the shop file itself is checked, not a copy.
        QTest::newRow("version-1 file") << m_shopFile << QString();
        QTest::newRow("upper-case extension") << u"SHOP.MDB"_s << QString();
        QTest::newRow("other extension") << u"shop.accdb"_s << wrongFile;
        // It has a folder, so no copy is made and the file does not exist.
        QTest::newRow("missing") << u"nowhere/shop.mdb"_s << wrongFile;
        // A copy named like this version's own database gets the extra sentence, though its
        // contents are the version-1 file.
        QTest::newRow("this version's database")
            << u"KronvikClock2.MDB"_s << wrongFile + u" Files from version 2.0 cannot be imported!"_s;
    }
    void checksTheFileName()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        // Names without a folder are made in the temporary folder as copies of the version-1 file.
        QString path = fileName;
        // QFile::copy leaves an existing file alone, so a name used again keeps the first copy.
        if (!fileName.contains(u'/')) {
            path = m_dir.filePath(fileName);
            QFile::copy(m_shopFile, path);
        }
        const auto problem = TDBImportKXC1::CheckFileName(path);
        // An accepted name gives no problem at all.
        QCOMPARE(problem ? problem->Message() : QString(), message);
        if (problem)
            QCOMPARE(problem->Caption(), u"Not a valid file!"_s);
    }
};

QTEST_MAIN(TestImportKXC)
#include "tst_importkxc.moc"
