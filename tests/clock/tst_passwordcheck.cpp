// Passwords at the station on SQLite, MariaDB, Firebird and PostgreSQL: clear-text passwords of an
// older database are hashed at the first start (also after an interrupted upgrade) and still identify
// their employees, and a password another station saves meanwhile stays; wrong passwords make every
// station sharing the database wait; a database newer than the program is refused.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uDBManager.h"
#include "clock/uIdentification.h"
#include "foundation/uLog.h"
#include "foundation/uPasswordHash.h"
#include "foundation/uSchemaUpgrade.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// A database as an older version left it: version 1, passwords in clear text in a column of 50.
void MakeOldDatabase(TClockTestDatabase& database)
{
    database.Execute(u"DROP TABLE SCHEMAINFO"_s);
    database.Execute(u"DROP TABLE LOGINFAILURES"_s);
    database.Execute(u"DROP TABLE AUDITLOG"_s);
    if (database.Backend() == TClockTestDatabase::MariaDb)
        database.Execute(u"ALTER TABLE EMPLOYEES MODIFY USERPASSWORD VARCHAR(50)"_s);
    database.AddGroup(7, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
    const QStringList passwords{u"Pa''ss"_s, u" 42 "_s, u"   "_s, QString()};
    for (int id = 1; id <= passwords.size(); ++id) {
        database.AddEmployee(id, 7);
        database.Execute(u"UPDATE EMPLOYEES SET USERPASSWORD = '%1', AUTHPASSWORD = 1 WHERE EMPLOYEEID = %2"_s
                             .arg(passwords[id - 1])
                             .arg(id));
    }
}

QString StoredPassword(const TClockTestDatabase& database, int employeeId)
{
    return database.Scalar(u"SELECT USERPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(employeeId)).toString();
}

int Version(const TClockTestDatabase& database)
{
    return database.Scalar(u"SELECT SCHEMAVERSION FROM SCHEMAINFO WHERE INFOID = 1"_s).toInt();
}

} // namespace

class TestPasswordCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasswordHash::SetCost(PasswordHash::LowestCost()); }

    void clearTextIsHashedAtFirstStart_data() { TClockTestDatabase::AddBackendRows(); }
    void clearTextIsHashedAtFirstStart()
    {
        QFETCH(TBackend, backend);
        TClockTestDatabase database(backend);
        if (!StartOrSkip(database))
            return;
        MakeOldDatabase(database);
        const auto station = database.StartAnotherStation();
        QCOMPARE(Version(database), SchemaUpgrade::CurrentVersion());
        QVERIFY(PasswordHash::IsHash(StoredPassword(database, 1)));
        QVERIFY(PasswordHash::IsHash(StoredPassword(database, 2)));
        QCOMPARE(StoredPassword(database, 3), QString()); // blanks were never a password
        QCOMPARE(StoredPassword(database, 4), QString());

        TIdentification identification(*station);
        QCOMPARE(identification.CheckPassword(1, u"Pa'ss"_s).Result, TPasswordCheck::Accepted);
        QCOMPARE(identification.CheckPassword(2, u" 42 "_s).Result, TPasswordCheck::Accepted);
        QCOMPARE(identification.CheckPassword(2, u"42"_s).Result, TPasswordCheck::Accepted);
        QCOMPARE(identification.CheckPassword(1, u"pa'ss"_s).Result, TPasswordCheck::Wrong);
        QCOMPARE(identification.CheckPassword(3, u"   "_s).Result, TPasswordCheck::Wrong);
    }

    // Killed half way: some passwords hashed, the version not yet recorded. The next start finishes
    // the work and hashes no hash twice.
    void halfFinishedUpgradeCompletes_data() { TClockTestDatabase::AddBackendRows(); }
    void halfFinishedUpgradeCompletes()
    {
        QFETCH(TBackend, backend);
        TClockTestDatabase database(backend);
        if (!StartOrSkip(database))
            return;
        MakeOldDatabase(database);
        if (backend == TClockTestDatabase::MariaDb) // the column was widened before the first hash
            database.Execute(u"ALTER TABLE EMPLOYEES MODIFY USERPASSWORD VARCHAR(128)"_s);
        database.Execute(u"CREATE TABLE SCHEMAINFO (INFOID INTEGER NOT NULL PRIMARY KEY, SCHEMAVERSION INTEGER NOT NULL)"_s);
        database.Execute(u"INSERT INTO SCHEMAINFO (INFOID, SCHEMAVERSION) VALUES (1, 1)"_s);
        const QString hashed = PasswordHash::Hash(u"Pa'ss"_s);
        database.Execute(u"UPDATE EMPLOYEES SET USERPASSWORD = '%1' WHERE EMPLOYEEID = 1"_s.arg(hashed));

        const auto station = database.StartAnotherStation();
        QCOMPARE(Version(database), SchemaUpgrade::CurrentVersion());
        QCOMPARE(StoredPassword(database, 1), hashed);
        QVERIFY(PasswordHash::Matches(StoredPassword(database, 2), u"42"_s));
        // A second start finds nothing to do.
        const auto third = database.StartAnotherStation();
        QCOMPARE(StoredPassword(database, 1), hashed);
    }

    void newerDatabaseIsRefused_data() { TClockTestDatabase::AddBackendRows(); }
    void newerDatabaseIsRefused()
    {
        QFETCH(TBackend, backend);
        TClockTestDatabase database(backend);
        if (!StartOrSkip(database))
            return;
        database.Execute(u"UPDATE SCHEMAINFO SET SCHEMAVERSION = %1"_s.arg(SchemaUpgrade::CurrentVersion() + 1));
        try {
            database.StartAnotherStation();
            QFAIL("A station older than its database started.");
        } catch (const std::runtime_error& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(u"newer version"_s), error.what());
        }
    }

    // Another station saves a new password between the upgrade's read of the clear text and its
    // write: the new password stays. The upgrade's transaction reads first (on the servers a read
    // takes no lock); SQLite lets no other station write while the transaction is open.
    void passwordSavedMeanwhileIsKept_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::newRow("mariadb") << TClockTestDatabase::MariaDb;
        QTest::newRow("firebird") << TClockTestDatabase::Firebird;
    }
    void passwordSavedMeanwhileIsKept()
    {
        QFETCH(TBackend, backend);
        TClockTestDatabase database(backend);
        if (!StartOrSkip(database))
            return;
        database.AddGroup(7, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        database.AddEmployee(1, 7);
        const auto other = database.StartAnotherStation();
        database.Execute(u"UPDATE EMPLOYEES SET USERPASSWORD = 'old' WHERE EMPLOYEEID = 1"_s);

        TDBManager& db = database.AppData().DBManager();
        const QString saved = PasswordHash::Hash(u"new"_s);
        try {
            TDBTransaction transaction(db);
            db.Open(u"SELECT USERPASSWORD FROM EMPLOYEES"_s).Release();
            other->DBManager().Execute(
                u"UPDATE EMPLOYEES SET USERPASSWORD = '%1' WHERE EMPLOYEEID = 1"_s.arg(saved));
            SchemaUpgrade::HashClearTextPasswords(db, database.AppData().AppRegistry().DatabaseType);
            transaction.Commit();
        } catch (const EDatabaseError& error) {
            // A snapshot transaction may be refused for the row changed since it began instead.
            QCOMPARE(error.Failure(), TDatabaseFailure::Conflict);
        }
        QCOMPARE(StoredPassword(database, 1), saved);
    }

    // Five wrong passwords at one station: the next try waits at every station, for that employee
    // alone, and the log names the employee but never what was typed.
    void wrongPasswordsMakeEveryStationWait_data() { TClockTestDatabase::AddBackendRows(); }
    void wrongPasswordsMakeEveryStationWait()
    {
        QFETCH(TBackend, backend);
        TClockTestDatabase database(backend);
        if (!StartOrSkip(database))
            return;
        database.AddGroup(7, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        for (int id : {1, 2}) {
            database.AddEmployee(id, 7);
            database.Execute(u"UPDATE EMPLOYEES SET USERPASSWORD = '%1' WHERE EMPLOYEEID = %2"_s
                                 .arg(PasswordHash::Hash(u"right"_s))
                                 .arg(id));
        }
        const auto other = database.StartAnotherStation();
        TIdentification first(database.AppData());
        TIdentification second(*other);

        // Counts of earlier tries end with a right password.
        for (int i = 0; i < TIdentification::WrongInARow - 1; ++i)
            QCOMPARE(first.CheckPassword(1, u"wrong"_s).Result, TPasswordCheck::Wrong);
        QCOMPARE(second.CheckPassword(1, u"right"_s).Result, TPasswordCheck::Accepted);

        for (int i = 0; i < TIdentification::WrongInARow; ++i)
            QCOMPARE((i % 2 ? first : second).CheckPassword(1, u"guess-%1"_s.arg(i)).Result, TPasswordCheck::Wrong);
        const TPasswordCheck waiting = second.CheckPassword(1, u"right"_s);
        QCOMPARE(waiting.Result, TPasswordCheck::Wait);
        QVERIFY2(waiting.SecondsToWait > 0 && waiting.SecondsToWait <= TIdentification::WaitSeconds,
                 qPrintable(QString::number(waiting.SecondsToWait)));
        QCOMPARE(first.CheckPassword(1, u"right"_s).Result, TPasswordCheck::Wait);
        QCOMPARE(first.CheckPassword(2, u"right"_s).Result, TPasswordCheck::Accepted);

        QFile log(Log::FilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY2(logged.contains(u"wrong passwords in a row for employee 1 (Last1, First1)"_s), qPrintable(logged));
        QVERIFY(!logged.contains(u"guess-"_s));

        // Once the wait is over, one try; wrong again, it waits again.
        database.Execute(u"UPDATE LOGINFAILURES SET LOCKEDUNTIL = 0"_s);
        QCOMPARE(second.CheckPassword(1, u"still wrong"_s).Result, TPasswordCheck::Wrong);
        QCOMPARE(second.CheckPassword(1, u"right"_s).Result, TPasswordCheck::Wait);
        database.Execute(u"UPDATE LOGINFAILURES SET LOCKEDUNTIL = 0"_s);
        QCOMPARE(second.CheckPassword(1, u"right"_s).Result, TPasswordCheck::Accepted);
        QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM LOGINFAILURES"_s).toInt(), 0);
    }

private:
    static bool StartOrSkip(TClockTestDatabase& database)
    {
        if (database.Start())
            return true;
        if (TestSupport::ServersRequired())
            QTest::qFail(qPrintable(TestServers::MissingServersMessage()), __FILE__, __LINE__);
        else
            QTest::qSkip(qPrintable(TestServers::MissingServersMessage()), __FILE__, __LINE__);
        return false;
    }
};

QTEST_MAIN(TestPasswordCheck)
#include "tst_passwordcheck.moc"
