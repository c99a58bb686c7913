// The identification statements on SQLite, MariaDB, Firebird and PostgreSQL: who each mode lists, an
// employee's credentials, bar-code lookup and the one-to-many fingerprint search, the latter through the
// registered TrivaneCOM server and the simulated reader.
#include "tests/clock/ClockTestDatabase.h"
#include "tests/fingerprint/SimReader.h"
#include "tests/fingerprint/TestServerRegistry.h"
#include "clock/uIdentification.h"
#include "foundation/uPasswordHash.h"
#include "clock/uVelloxBSP.h"


#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets TBackend serve as a QTest column type and be read back with QFETCH in every data-driven
// slot.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)
Q_DECLARE_METATYPE(TPasswordMode)

namespace
{

// id, first name, last name, password, bar code, privileges, last operation, status, finger.
struct TStaffMember {
    // Together with the other fields, one employee row as AddStaff writes it; the ids must run 1
    // to 5 in array order, because searchesFingerprints finds a member as Staff[employeeId - 1].
    int id;
    const char* first;
    const char* last;
    // An empty string means no password: StoredPassword writes nothing and AddStaff sets
    // AUTHPASSWORD to 0.
    const char* password;
    const char* barCode;
    int privileges;
    int lastOperation;
    int status;
    // nullptr means no enrolled template: AUTHFINGERPRINT becomes 0 and no FIRTABLE row is
    // written, as for Baker.
    const char* finger;
};
// Each list a test expects follows from these values: privileges above 0 make an administrator,
// last operation 1 means checked in, status 0 is inactive, and the shared bar code 1003 gives two
// owners.
const TStaffMember Staff[] = {
    {1, "Ann", "Adams", "Pa'ss", "1001", 2, 0, 1, "ann-thumb"},
    {2, "", "Baker", "", "1002", 0, 1, 1, nullptr}, // no first name
    {3, "Cy", "Cole", "", "1003", 1, 1, 1, "cy-thumb"},
    {4, "Dee", "Diaz", "", "1003", 0, 0, 1, "dee-thumb"}, // the same bar code as Cy
    {5, "Eve", "Evans", "", "1005", 2, 0, 0, "eve-thumb"}, // inactive
};

// What EMPLOYEES.USERPASSWORD holds for a password: its hash, or nothing.
QString StoredPassword(const char* password)
{
    // Only the hash goes into the UPDATE, so the clear text with its apostrophe never becomes part
    // of the statement.
    return *password ? PasswordHash::Hash(QString::fromLatin1(password)) : QString();
}

} // namespace

// m_databases[backend] yields a null pointer for a backend whose server did not start in
// initTestCase. The slot then fails when servers are required and is skipped otherwise.
#define REQUIRE_DATABASE(variable, backend)                                                                  \
    TClockTestDatabase* variable = m_databases[backend].get();                                               \
    if (!variable) {                                                                                         \
        if (TestSupport::ServersRequired())                                                                  \
            QFAIL(qPrintable(TestServers::MissingServersMessage()));                                         \
        QSKIP(qPrintable(TestServers::MissingServersMessage()));                                             \
    }

class TestIdentification : public QObject
{
    Q_OBJECT

    TestServerRegistry m_registry;
    // Created in initTestCase and released in cleanupTestCase after the databases; TemplateOf
    // needs it in between.
    std::unique_ptr<SimReader> m_sim;
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    QString TemplateOf(const QString& finger) const
    {
        QString text;
        // Asks the simulated reader for the template text of a named finger. The tests expect the
        // same name to give the same text each time, e.g. StoredFirText(3) against a fresh
        // TemplateOf("cy-thumb").
        m_sim->Run({u"template"_s, finger}, &text);
        // Trimmed so trailing whitespace or a newline from the run does not end up in FIRTEXT or
        // spoil comparisons.
        return text.trimmed();
    }

    void AddStaff(TClockTestDatabase& database) const
    {
        // Every employee is placed in group 7, which readsCredentials and searchesFingerprints
        // expect back as GroupId.
        database.AddGroup(7, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        for (const TStaffMember& member : Staff) {
            database.AddEmployee(member.id, 7);
            // The first arg call fills %1 to %4 at once, and each later single arg fills the
            // lowest placeholder left, so they must stay in the order %5 to %11. CHECKOUTREASON is
            // set for Cy alone, which is why only cy.AskReason is true.
            database.Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = '%1', LASTNAME = '%2', USERPASSWORD = '%3', "
                             "BARCODE = '%4', PRIVILEGESLEVEL = %5, LASTOPERATION = %6, EMPLOYEESTATUS = %7, "
                             "AUTHPASSWORD = %8, AUTHFINGERPRINT = %9, AUTHBARCODE = 1, CHECKOUTREASON = %10 "
                             "WHERE EMPLOYEEID = %11"_s
                                 .arg(QLatin1String(member.first), QLatin1String(member.last),
                                      StoredPassword(member.password),
                                      QLatin1String(member.barCode))
                                 .arg(member.privileges)
                                 .arg(member.lastOperation)
                                 .arg(member.status)
                                 .arg(*member.password ? 1 : 0)
                                 .arg(member.finger ? 1 : 0)
                                 .arg(member.id == 3 ? 1 : 0)
                                 .arg(member.id));
            // Baker gets no FIRTABLE row, so StoredFirText(2) comes back empty.
            if (member.finger)
                database.Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(member.id).arg(
                    TemplateOf(QLatin1String(member.finger))));
        }
    }

    // Adds one data row per backend, named after it, for the slots that vary only by backend.
    static void BackendRows()
    {
        QTest::addColumn<TBackend>("backend");
        for (TBackend backend : TClockTestDatabase::AllBackends())
            QTest::newRow(qPrintable(TClockTestDatabase::Name(backend))) << backend;
    }

private slots:
    void initTestCase()
    {
        // The fingerprint search goes through the registered server, so nothing can run without a
        // valid registry.
        QVERIFY(m_registry.IsValid());
        // The lowest cost keeps hashing the staff passwords and checking them fast.
        PasswordHash::SetCost(PasswordHash::LowestCost());
        m_sim = std::make_unique<SimReader>();
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            auto database = std::make_unique<TClockTestDatabase>(backend);
            try {
                // A backend that does not start simply gets no map entry; an exception while
                // filling it fails the whole run at once.
                if (database->Start()) {
                    AddStaff(*database);
                    m_databases[backend] = std::move(database);
                }
            } catch (const std::exception& error) {
                QFAIL(error.what());
            }
        }
    }
    void cleanupTestCase()
    {
        // Databases go first, then the simulated reader that filled their templates.
        m_databases.clear();
        m_sim.reset();
    }

    void employeesOfEachMode_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<TPasswordMode>("mode");
        // The slot sorts what it finds, so each expected list must be in sorted text order; with
        // these names that matches id order.
        QTest::addColumn<QStringList>("entries"); // "name=id", in id order
        const QStringList everybody{u"Adams, Ann=1"_s, u"Baker=2"_s, u"Cole, Cy=3"_s, u"Diaz, Dee=4"_s};
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            const QString name = TClockTestDatabase::Name(backend);
            QTest::addRow("%s, administrator", qPrintable(name))
                << backend << pmAdministrator << QStringList{u"Adams, Ann=1"_s, u"Cole, Cy=3"_s};
            QTest::addRow("%s, user", qPrintable(name)) << backend << pmUser << everybody;
            QTest::addRow("%s, check in", qPrintable(name))
                << backend << pmCheckIn << QStringList{u"Adams, Ann=1"_s, u"Diaz, Dee=4"_s};
            QTest::addRow("%s, check out", qPrintable(name))
                << backend << pmCheckOut << QStringList{u"Baker=2"_s, u"Cole, Cy=3"_s};
            // The reason mode lists the same checked-in employees as plain check out, Baker
            // included, although only Cy has CHECKOUTREASON set.
            QTest::addRow("%s, check out with reason", qPrintable(name))
                << backend << pmCheckOutReason << QStringList{u"Baker=2"_s, u"Cole, Cy=3"_s};
        }
    }
    void employeesOfEachMode()
    {
        QFETCH(TBackend, backend);
        QFETCH(TPasswordMode, mode);
        QFETCH(QStringList, entries);
        REQUIRE_DATABASE(database, backend);
        TIdentification identification(database->AppData());
        QStringList found;
        for (const TIdEntry& entry : identification.Employees(TIdentification::ListFilter(mode)))
            found << entry.Text + u'=' + QString::number(entry.Id);
        // Sorting keeps the comparison free of whatever order the statement returns rows in.
        found.sort();
        QCOMPARE(found, entries);
    }

    void readsCredentials_data() { BackendRows(); }
    void readsCredentials()
    {
        QFETCH(TBackend, backend);
        REQUIRE_DATABASE(database, backend);
        TIdentification identification(database->AppData());
        const TEmployeeAuthInfo ann = identification.ReadEmployee(1);
        QCOMPARE(ann.EmployeeId, 1);
        QVERIFY(ann.AuthPassword);
        QVERIFY(ann.AuthFingerprint);
        QVERIFY(ann.AuthBarCode);
        QVERIFY(!ann.AskReason);
        // StoredPassword holds the hash, so only Matches against the clear text can tell it is
        // right.
        QVERIFY(PasswordHash::Matches(ann.StoredPassword, u"Pa'ss"_s));
        QCOMPARE(ann.BarCode, u"1001"_s);
        QCOMPARE(ann.GroupId, 7);
        QCOMPARE(ann.PrivilegesLevel, 2);
        QCOMPARE(ann.LastOperation, 0);
        QCOMPARE(ann.EmployeeStatus, 1);
        const TEmployeeAuthInfo cy = identification.ReadEmployee(3);
        QVERIFY(cy.AskReason);
        QVERIFY(!cy.AuthPassword);
        QCOMPARE(cy.LastOperation, 1);
        QCOMPARE(identification.ReadEmployee(5).EmployeeStatus, 0);

        QCOMPARE(identification.StoredFirText(3), TemplateOf(u"cy-thumb"_s));
        QVERIFY(identification.StoredFirText(2).isEmpty());

        // An unknown id throws; the try block repeats the call only to check the message.
        QVERIFY_THROWS_EXCEPTION(Exception, identification.ReadEmployee(99));
        try {
            identification.ReadEmployee(99);
        } catch (const Exception& error) {
            QCOMPARE(error.Message(), u"The user is invalid!"_s);
        }
    }

    void findsByBarCode_data() { BackendRows(); }
    void findsByBarCode()
    {
        QFETCH(TBackend, backend);
        REQUIRE_DATABASE(database, backend);
        TIdentification identification(database->AppData());
        QCOMPARE(identification.EmployeeIdByBarCode(u"1001"_s), 1);
        // The lookup returns inactive employees too; refusing them is left to the caller.
        QCOMPARE(identification.EmployeeIdByBarCode(u"1005"_s), 5); // inactive: the dialog refuses it
        // With two owners of 1003 either one is accepted.
        QVERIFY(QList<int>({3, 4}).contains(identification.EmployeeIdByBarCode(u"1003"_s)));
        QCOMPARE(identification.EmployeeIdByBarCode(u"999"_s), 0);
        // Pasted text passes the key filter: a quote is data, not SQL.
        QCOMPARE(identification.EmployeeIdByBarCode(u"1' OR '1'='1"_s), 0);
    }

    void searchesFingerprints_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("finger");
        QTest::addColumn<bool>("administratorsOnly");
        // 0 means found and -1 means no match; -2, for a refused match, appears in
        // searchAsksAboutTheMatchOnly.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("employeeId");
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            const QByteArray name = TClockTestDatabase::Name(backend).toLatin1();
            QTest::addRow("%s, employee", name.data()) << backend << u"dee-thumb"_s << false << 0 << 4;
            QTest::addRow("%s, supervisor among administrators", name.data())
                << backend << u"cy-thumb"_s << true << 0 << 3;
            QTest::addRow("%s, employee among administrators", name.data())
                << backend << u"dee-thumb"_s << true << -1 << 0;
            QTest::addRow("%s, inactive administrator", name.data()) << backend << u"eve-thumb"_s << true << -1 << 0;
            QTest::addRow("%s, unknown finger", name.data()) << backend << u"zed-thumb"_s << false << -1 << 0;
        }
    }
    void searchesFingerprints()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, finger);
        QFETCH(bool, administratorsOnly);
        QFETCH(int, result);
        QFETCH(int, employeeId);
        REQUIRE_DATABASE(database, backend);
        TIdentification identification(database->AppData());
        // Default-constructed and never opened: the probe is a template given as text.
        TVelloxBSP reader; // matching needs no open device
        TFingerprintMatch match;
        QCOMPARE(identification.SearchFingerprint(reader, TemplateOf(finger), administratorsOnly, &match), result);
        QCOMPARE(match.EmployeeId, employeeId);
        if (result == 0) {
            // Valid only when the search succeeded, since employeeId is 0 otherwise.
            const TStaffMember& member = Staff[employeeId - 1];
            // The name comes back as "Last, First", e.g. "Diaz, Dee" for id 4.
            QCOMPARE(match.EmployeeName, QLatin1String(member.last) + u", "_s + QLatin1String(member.first));
            QCOMPARE(match.PrivilegesLevel, member.privileges);
            QCOMPARE(match.GroupId, 7);
        }
    }

    // A template the reader library cannot read, compared right after a match: the library leaves
    // its match flag as it was (the test's reader library does so on purpose). The search must skip
    // that employee, say whose template it was, and go on to the finger's owner.
    void searchSkipsUnreadableTemplate_data() { BackendRows(); }
    void searchSkipsUnreadableTemplate()
    {
        QFETCH(TBackend, backend);
        REQUIRE_DATABASE(database, backend);
        // The databases live for the whole run, so the scope guard writes Ann's real template back
        // for the slots that follow.
        database->Execute(u"UPDATE FIRTABLE SET FIRTEXT = 'damaged template' WHERE EMPLOYEEID = 1"_s);
        const auto restore = qScopeGuard([&] {
            database->Execute(u"UPDATE FIRTABLE SET FIRTEXT = '%1' WHERE EMPLOYEEID = 1"_s.arg(TemplateOf(u"ann-thumb"_s)));
        });
        TIdentification identification(database->AppData());
        TVelloxBSP reader;
        const QRegularExpression skipped(u"template of employee 1 could not be read"_s);
        // The first search compares the damaged template before any match; the second follows the
        // first one's match, where a leftover match flag would wrongly report Ann.
        for (int search = 0; search < 2; ++search) { // the second one follows a match
            // Set anew on each pass, because each expected warning is consumed once.
            QTest::ignoreMessage(QtWarningMsg, skipped);
            TFingerprintMatch match;
            QCOMPARE(identification.SearchFingerprint(reader, TemplateOf(u"dee-thumb"_s), false, &match), 0);
            QCOMPARE(match.EmployeeId, 4);
        }
    }

    void searchAsksAboutTheMatchOnly_data() { BackendRows(); }
    void searchAsksAboutTheMatchOnly()
    {
        QFETCH(TBackend, backend);
        REQUIRE_DATABASE(database, backend);
        TIdentification identification(database->AppData());
        TVelloxBSP reader;
        QList<int> asked;
        // Records every employee the search asks about and refuses each one.
        const auto refuse = [&](int id) {
            asked << id;
            return false;
        };
        TFingerprintMatch match;
        // A found but refused match yields -2 and the callback is asked about Ann alone, not about
        // every stored template.
        QCOMPARE(identification.SearchFingerprint(reader, TemplateOf(u"ann-thumb"_s), false, &match, refuse), -2);
        QCOMPARE(asked, QList<int>{1});
        QCOMPARE(match.EmployeeId, 0); // a refused match is not handed out
        asked.clear();
        // With no match the callback is never called.
        QCOMPARE(identification.SearchFingerprint(reader, TemplateOf(u"zed-thumb"_s), false, &match, refuse), -1);
        QVERIFY(asked.isEmpty());
        // After a refused match every pooled connection must be back in the pool.
        for (int slot = 0; slot < database->AppData().DBManager().PoolCount(); ++slot)
            QVERIFY(!database->AppData().DBManager().IsSlotBusy(slot));
    }
};

// Builds the application object and runs every private slot of TestIdentification.
QTEST_MAIN(TestIdentification)
#include "tst_identification.moc"
