// The setup wizard's work without its window, on a fresh database of each kind: the sample staff
// and their month of punches with whatever keys the database gives, and the steps it stores.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uPasswordHash.h"
#include "foundation/uExceptions.h"
#include "admin/uSetupWizard.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestSetupWizardSteps : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    static int Count(TClockTestDatabase& database, const QString& tableAndWhere)
    {
        return database.Scalar(u"SELECT COUNT(*) FROM "_s + tableAndWhere).toInt();
    }

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void sampleRecords_data() { TClockTestDatabase::AddBackendRows(); }
    // On a database that has a group, an administrator and a reason of its own already: the sample
    // staff lands in the sample groups, punches with the sample reasons, and the administrator is
    // the one who corrected records. An administrator existing takes the set-up to its end.
    void sampleRecords()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // Keys as the database gives them (Firebird's generators know nothing of keys typed in).
        database->Execute(u"INSERT INTO EMPLOYEEGROUPS (GROUPNAME) VALUES ('Own')"_s);
        const int group = database->Scalar(u"SELECT MAX(GROUPID) FROM EMPLOYEEGROUPS"_s).toInt();
        database->Execute(
            u"INSERT INTO EMPLOYEES (FIRSTNAME, LASTNAME, GROUPID, PRIVILEGESLEVEL, EMPLOYEESTATUS) "
            "VALUES ('Ada', 'Admin', %1, 2, 1)"_s.arg(group));
        const int administrator = database->Scalar(u"SELECT MAX(EMPLOYEEID) FROM EMPLOYEES"_s).toInt();
        database->Execute(u"INSERT INTO CHECKOUTREASONS (REASONCODE, REASONNAME) VALUES ('X', 'Own')"_s);
        const int ownReason = database->Scalar(u"SELECT MAX(REASONID) FROM CHECKOUTREASONS"_s).toInt();
        database->AppData().AppRegistry().WizardStep = 1;

        TSetupWizard wizard(database->AppData());
        QVERIFY(wizard.GroupExists());
        QVERIFY(wizard.AdministratorExists());
        int last = -1;
        std::pair<TDateTime, TDateTime> days;
        try {
            days = wizard.CreateSampleRecords(
                u"Dinner"_s, u"City"_s, DateTimeConv::EncodeDate(2026, 3, 2) + 0.5, [&last](int position) {
                    QVERIFY(position >= last);
                    last = position;
                });
        } catch (const Exception& error) {
            QFAIL(qPrintable(error.Message() + u'\n' + error.Details()));
        }
        const auto [first, lastDay] = days;
        QCOMPARE(DateTimeConv::ToQDate(first), QDate(2026, 1, 31));
        QCOMPARE(DateTimeConv::ToQDate(lastDay), QDate(2026, 3, 1));
        QCOMPARE(Count(*database, u"EMPLOYEEGROUPS"_s), 6);
        QCOMPARE(Count(*database, u"EMPLOYEES WHERE USERPASSWORD = '950'"_s), 0); // only hashes are kept
        {
            QSqlQuery passwords(database->Database());
            QVERIFY(passwords.exec(u"SELECT USERPASSWORD FROM EMPLOYEES WHERE USERPASSWORD LIKE '$argon2id$%'"_s));
            int hashed = 0;
            for (; passwords.next(); ++hashed)
                QVERIFY(PasswordHash::Matches(passwords.value(0).toString(), u"950"_s));
            QCOMPARE(hashed, 10);
        }
        QCOMPARE(
            database->Scalar(u"SELECT TOLERANCE FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'Medical Services'"_s)
                .toInt(),
            15);
        // Each sample employee in the group written for it.
        const QStringList expected{u"Bennett|Medical Services"_s, u"Reed|Security"_s,
                                   u"Alvarez|Trainer"_s,          u"Brooks|Event Planners"_s,
                                   u"Natarajan|Maintenance"_s,    u"Lindgren|Maintenance"_s};
        for (const QString& pair : expected) {
            const QStringList parts = pair.split(u'|');
            QCOMPARE(
                database
                    ->Scalar(
                        u"SELECT G.GROUPNAME FROM EMPLOYEES E JOIN EMPLOYEEGROUPS G ON G.GROUPID = E.GROUPID "
                        "WHERE E.LASTNAME = '%1'"_s.arg(parts[0]))
                    .toString(),
                parts[1]);
        }
        // Punches for the ten, through the sample reasons (never the database's own one), corrected
        // by its administrator.
        QCOMPARE(database->Scalar(u"SELECT COUNT(DISTINCT EMPLOYEEID) FROM CHECKRECORD"_s).toInt(), 10);
        QVERIFY(Count(*database, u"CHECKRECORD C JOIN CHECKOUTREASONS R ON R.REASONID = C.REASONID "
                                 "WHERE R.REASONNAME IN ('Break', 'End of Day')"_s) > 0);
        QCOMPARE(Count(*database, u"CHECKRECORD WHERE REASONID = %1"_s.arg(ownReason)), 0);
        QVERIFY(Count(*database, u"CHECKRECORD WHERE MODIFIEDBY = %1"_s.arg(administrator)) > 0);

        QVERIFY(wizard.DatabaseChosen());
        QCOMPARE(wizard.Step(), int(TSetupWizard::wsStart));
        QCOMPARE(database->AppData().AppRegistry().WizardStep, 5);
    }

    void sampleRecordsRunAgainAfterAWaitedOutLock_data()
    {
        TClockTestDatabase::AddBackendRows({TBackend::MariaDb, TBackend::Postgres});
    }
    // Another station appending to the audit trail holds the sample records up past their lock
    // wait: they are made again from the start once the trail is free, and stored once.
    void sampleRecordsRunAgainAfterAWaitedOutLock()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const QString sampleStaff = u"EMPLOYEES WHERE FIRSTNAME = 'Laura' AND LASTNAME = 'Bennett'"_s;
        const int before = Count(*database, sampleStaff);
        const auto station = database->StartImpatientStation();
        const auto other = database->StartAnotherStation();
        auto othersChange = std::make_unique<TDBTransaction>(other->DBManager());
        RecordChange(*other, {u"EMPLOYEES"_s, u"0"_s, AuditKind::Modify, 0, {}, {}, {}});

        int runs = 1;
        int last = 0;
        TSetupWizard(*station).CreateSampleRecords(u"Dinner"_s, u"City"_s, station->GetServerTime(), [&](int position) {
            if (position < last) { // started over: the other station finishes its change
                ++runs;
                othersChange.reset();
            }
            last = position;
        });
        QCOMPARE(runs, 2);
        QCOMPARE(Count(*database, sampleStaff), before + 1);
        QVERIFY(TAuditTrail(database->AppData()).Verify().Intact);
    }
};

QTEST_MAIN(TestSetupWizardSteps)
#include "tst_setupwizardsteps.moc"
