/*
 * Checks employee storage and the employee directory on each backend that started. store and
 * saveQuietly go through TEmployees, checking exact round trips, password hashing and conflicts on
 * name or bar code. deleteEmployee and list go through TEmployeeDirectory, checking that a delete
 * across several tables is all or nothing and how groups and members are ordered and filtered. All
 * employees are placed in group 1, which initTestCase creates.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "admin/uEmployees.h"
#include "foundation/uPasswordHash.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets QFETCH read the backend column that AddBackendRows adds.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestEmployees : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // The least data a save needs: both names, a password and group 1. An empty bar code by
    // default lets any number of these share it.
    static TEmployeeData Employee(const QString& first, const QString& last, const QString& barCode = {})
    {
        TEmployeeData data;
        data.FirstName = first;
        data.LastName = last;
        data.Password = u"pw"_s;
        data.GroupId = 1;
        data.BarCode = barCode;
        return data;
    }

    // Number of rows in the table that belong to the employee.
    static int Count(TClockTestDatabase& database, const QString& table, int employeeId)
    {
        return database.Scalar(u"SELECT COUNT(*) FROM %1 WHERE EMPLOYEEID = %2"_s.arg(table).arg(employeeId)).toInt();
    }

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
            for (auto& [backend, database] : m_databases)
                database->AddGroup(1, {u"08:00"_s, QString(), QString(), u"16:00"_s}, 480, 5, false);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void store_data() { TClockTestDatabase::AddBackendRows(); }
    // Texts round-trip exactly; names and non-empty bar codes stay unique; a value longer than its
    // column stores nothing.
    void store()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmployees employees(database->AppData());

        TEmployeeData data = Employee(u"José \"Pepe\""_s, u"O'Connor-Núñez"_s, u"4711"_s);
        data.Email = u"pepe@panaderia.es"_s;
        data.Password = u"a'b\"c"_s;
        data.SSN = u"123-45-6789"_s;
        data.RegularRate = 12.5;
        data.ExtraRate = 1234.75;
        data.PrivilegesLevel = 1;
        data.AuthPassword = false;
        data.AuthFingerprint = true;
        data.CheckOutReason = true;
        // The explicit length of 24 keeps the zero bytes and the text after them in the picture.
        data.Picture = QByteArray("\xFF\xD8\xFF\xE0 not really a jpeg \x00\x01", 24);
        data.QuickBooksId = u"80000001-1234"_s;
        // An id of 0 adds a new employee and returns the new id.
        const int id = employees.Save(0, data, true);
        QVERIFY(id > 0);
        const TEmployeeData loaded = employees.Load(id);
        QCOMPARE(loaded.FirstName, data.FirstName);
        QCOMPARE(loaded.LastName, data.LastName);
        // Only the stored hash is compared with the password given, using PasswordHash.
        QVERIFY(loaded.Password.isEmpty()); // a stored password is never read back
        QVERIFY(PasswordHash::Matches(
            database->Scalar(u"SELECT USERPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(),
            data.Password));
        QCOMPARE(loaded.Email, data.Email);
        QCOMPARE(loaded.SSN, data.SSN);
        QCOMPARE(loaded.BarCode, data.BarCode);
        QCOMPARE(loaded.ExtraRate, data.ExtraRate);
        QCOMPARE(loaded.PrivilegesLevel, 1);
        QVERIFY(loaded.AuthFingerprint && !loaded.AuthPassword && loaded.CheckOutReason && loaded.Active);
        QCOMPARE(loaded.Picture, data.Picture);
        QCOMPARE(loaded.QuickBooksId, data.QuickBooksId);
        // AUTHBARCODE is 1 although no field for it was set; the stored bar code is the only input
        // this test gives it.
        QCOMPARE(database->Scalar(u"SELECT AUTHBARCODE FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(), 1);

        TEmployeeConflicts conflicts;
        // A rejected save returns 0 and sets only the flag for the field that clashed: first the
        // name, then the bar code.
        QCOMPARE(employees.Save(0, Employee(data.FirstName, data.LastName), false, &conflicts), 0);
        QVERIFY(conflicts.DuplicateName && !conflicts.DuplicateBarCode);
        QCOMPARE(employees.Save(0, Employee(u"Ana"_s, u"Other"_s, u"4711"_s), false, &conflicts), 0);
        QVERIFY(!conflicts.DuplicateName && conflicts.DuplicateBarCode);
        // Empty bar codes are shared freely; an employee keeps its own name and code.
        QVERIFY(employees.Save(0, Employee(u"Ana"_s, u"Other"_s), false) > 0);
        QVERIFY(employees.Save(0, Employee(u"Ben"_s, u"Other"_s), false) > 0);
        data.FirstName = u"José"_s;
        // Saving under its own id keeps its bar code and a changed first name without a conflict;
        // the picture already stored stays unchanged.
        QCOMPARE(employees.Save(id, data, false), id);
        QCOMPARE(employees.Load(id).Picture, loaded.Picture); // not stored again, kept

        // An administrator always identifies by password.
        TEmployeeData admin = Employee(u"Ada"_s, u"Admin"_s);
        admin.PrivilegesLevel = 2;
        admin.AuthPassword = false;
        // Level 2 with AuthPassword off still loads back with password identification on.
        QVERIFY(employees.Load(employees.Save(0, admin, false)).AuthPassword);

        const int before = database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES"_s).toInt();
        // A 101-character first name and a 17-character bar code both throw, and the unchanged
        // count shows neither left a row.
        QVERIFY_THROWS_EXCEPTION(Exception, employees.Save(0, Employee(QString(101, u'x'), u"Long"_s), false));
        QVERIFY_THROWS_EXCEPTION(Exception, employees.Save(0, Employee(u"Bar"_s, u"Code"_s, QString(17, u'1')), false));
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES"_s).toInt(), before);
    }

    void saveQuietly_data() { TClockTestDatabase::AddBackendRows(); }
    // The import's save adds new, unique employees with their QuickBooks id and nothing else.
    void saveQuietly()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmployees employees(database->AppData());
        TEmployeeData data = Employee(u"Quiet"_s, u"Importé"_s, u"900"_s);
        data.QuickBooksId = u"QB-1"_s;
        const int id = employees.SaveQuietly(data);
        QVERIFY(id > 0);
        QCOMPARE(employees.Load(id).QuickBooksId, u"QB-1"_s);
        data.QuickBooksId = u"QB-2"_s;
        // The same names and bar code again give 0, and the new QuickBooks id is not stored
        // anywhere.
        QCOMPARE(employees.SaveQuietly(data), 0);
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES WHERE QUICKBOOKSID = 'QB-2'"_s).toInt(), 0);
    }

    void deleteEmployee_data() { TClockTestDatabase::AddBackendRows(); }
    // Everything recorded for the employee goes in one transaction: when a statement fails half
    // way, every row stays.
    void deleteEmployee()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmployees employees(database->AppData());
        TEmployeeDirectory directory(database->AppData());
        const int id = employees.Save(0, Employee(u"Gone"_s, u"Soon"_s), false);
        employees.StoreFingerprint(id, u"template-text"_s, false, false, false);
        // One row in each related table, so the counts show what Delete removes and what a failed
        // Delete keeps.
        database->Execute(u"INSERT INTO EMAILTRACKING (EMPLOYEEID, TRACKEMAIL, TRACKOPTIONS) VALUES (%1, 'boss@shop.example', 3)"_s.arg(id));
        database->Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP) VALUES (%1, '2024-03-04 08:00:00')"_s.arg(id));
        const auto counts = [&] {
            return QList<int>{Count(*database, u"EMAILTRACKING"_s, id), Count(*database, u"CHECKRECORD"_s, id),
                              Count(*database, u"FIRTABLE"_s, id), Count(*database, u"EMPLOYEES"_s, id)};
        };
        QCOMPARE(counts(), (QList<int>{1, 1, 1, 1}));

        // Firebird cannot rename a table, so it runs only the successful delete.
        if (backend != TClockTestDatabase::Firebird) { // Firebird cannot rename a table
            // The third statement fails: its table is away.
            database->Execute(u"ALTER TABLE FIRTABLE RENAME TO FIRTABLE_AWAY"_s);
            // Delete throws on the third statement; all four counts still at 1 show the earlier
            // statements were rolled back.
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, directory.Delete(id));
            database->Execute(u"ALTER TABLE FIRTABLE_AWAY RENAME TO FIRTABLE"_s);
            QCOMPARE(counts(), (QList<int>{1, 1, 1, 1}));
        }
        directory.Delete(id);
        QCOMPARE(counts(), (QList<int>{0, 0, 0, 0}));
        QVERIFY_THROWS_EXCEPTION(Exception, directory.Delete(1));
    }

    void list_data() { TClockTestDatabase::AddBackendRows(); }
    // Groups by name with their members by last and first name; inactive members only on request;
    // a group without listed members has no header.
    void list()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        database->AddGroup(71, {}, 0, 0, false);
        database->AddGroup(72, {}, 0, 0, false);
        // Names beginning with "A" are meant to sort these two groups first; only their lines are
        // kept below.
        database->Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'A first' WHERE GROUPID = 71"_s);
        database->Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'A second' WHERE GROUPID = 72"_s);
        TEmployees employees(database->AppData());
        TEmployeeData data = Employee(u"Zoe"_s, u"Baker"_s);
        data.GroupId = 71;
        employees.Save(0, data, false);
        data.FirstName = u"Adam"_s;
        employees.Save(0, data, false);
        data.FirstName = u"Ina"_s;
        data.LastName = u"Active-Not"_s;
        // Ina is inactive, so she and her group header show only when inactive members are listed.
        data.Active = false;
        data.GroupId = 72;
        employees.Save(0, data, false);

        TEmployeeDirectory directory(database->AppData());
        const auto texts = [&](bool activeOnly) {
            QStringList lines;
            for (const TEmployeeListEntry& entry : directory.List(activeOnly, -1)) {
                if (entry.GroupId == 71 || entry.GroupId == 72)
                    lines << (entry.EmployeeId == 0 ? u"# "_s : u"  "_s) + entry.Text;
            }
            return lines;
        };
        QCOMPARE(texts(true), (QStringList{u"# A first"_s, u"  Baker, Adam"_s, u"  Baker, Zoe"_s}));
        QCOMPARE(texts(false), (QStringList{u"# A first"_s, u"  Baker, Adam"_s, u"  Baker, Zoe"_s, u"# A second"_s,
                                            u"  Active-Not, Ina"_s}));
        // Group 72 alone, with inactive members included, gives its header and Ina.
        QCOMPARE(directory.List(false, 72).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestEmployees)
#include "tst_employees.moc"
