// The administration's stores (editors, version-1 import, the setup's sample records) on MariaDB and
// PostgreSQL when the station's connection breaks at the commit. Lost before the server had it, the
// change is not stored and the user is told it was not saved; its answer lost, the change is stored
// once and the save succeeds (the station looks on a new session); with the server out of reach
// afterwards, nobody can tell, and the user is told exactly that.
#include "tests/clock/ClockTestDatabase.h"
#include "tests/clock/CommitCutter.h"
#include "tests/version1import/Version1Fixture.h"
#include "admin/uEmployeeGroups.h"
#include "admin/uEmployeeTime.h"
#include "admin/uEmployees.h"
#include "foundation/uFailureText.h"
#include "interop/uImportKXC.h"
#include "foundation/uPasswordHash.h"
#include "admin/uSetupWizard.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;
// Lets TBackend be a QTest data column.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Used both as the editor id and as the employee who logs in at the station. initTestCase creates
// this employee in group 1.
constexpr int Administrator = 1;

TDateTime At(const QString& time)
{
    // Two days back at the given time, so every record lies in the past.
    return DateTimeConv::FromQDateTime(
        QDateTime(QDate::currentDate().addDays(-2), QTime::fromString(time, u"HH:mm"_s)));
}

TTimeEntry Entry(const QString& checkOut)
{
    // Always a closed Normal record from 08:00 to the given check-out on that day.
    return {At(u"08:00"_s), true, At(checkOut), CheckType::Normal};
}

// An edit made at `station` on employee and group `id`; how many times it is stored (more than once:
// duplicated), read on the database's own connection; what the user is told first when it was not.
struct TEdit {
    std::function<void(TdtmAppData& station, int id)> Make;
    // The bool-returning checks convert to 0 or 1, so only the Count-based checks could show a
    // duplicate as 2.
    std::function<int(TdtmAppData& appData, int id)> TimesStored;
    // The expected opening of the failure message. The import overrides it because it words its
    // own failures.
    QString NotSaved = u"The changes were NOT saved."_s;
};

int Count(TdtmAppData& appData, const QString& sql)
{
    TDBManager& db = appData.DBManager();
    // The query must name its count column N.
    const auto count = db.Open(sql);
    return count->FieldByName(u"N"_s).AsInteger();
}

// A version-1 file of one employee, named after `id`, with a day's punches.
void ImportVersion1File(TdtmAppData& station, int id)
{
    Version1Fixture::TDatabase file;
    // The last name carries the row's id, so the count finds this row's import only.
    file.users = {{1, u"Ana"_s, u"Imported%1"_s.arg(id), u"1234"_s, QString(), 10, 15, false, QByteArray()}};
    file.punches = {{1, 1, 1, Version1Fixture::At(u"2024-03-04 08:00:00"_s), false},
                    {2, 1, 0, Version1Fixture::At(u"2024-03-04 17:00:00"_s), false}};
    // The temporary directory and its file are removed when the function returns, after the import
    // has read them.
    const QTemporaryDir dir;
    const QString fileName = dir.filePath(u"shop.mdb"_s);
    Version1Fixture::Write(fileName, file);
    TDBImportKXC1(station).Import(fileName);
}

TTimeRecord LastRecord(TdtmAppData& appData, int id)
{
    const QList<TTimeRecord> records = TEmployeeTime(appData, id).ListAll();
    // An empty list gives a default TTimeRecord, whose CheckId the deletion check compares with 0.
    return records.isEmpty() ? TTimeRecord{} : records.last();
}

const std::map<QString, TEdit>& Edits()
{
    // Built once. The map keys name the rows of saveWhoseCommitIsLost_data and select the edit in
    // the test.
    static const std::map<QString, TEdit> edits{
        {u"employee"_s,
         {[](TdtmAppData& station, int id) {
              TEmployees employees(station);
              TEmployeeData data = employees.Load(id);
              // A rate that no setup gives, so finding it proves this save was stored.
              data.RegularRate = 17.25;
              employees.Save(id, data, false);
          },
          [](TdtmAppData& appData, int id) { return TEmployees(appData).Load(id).RegularRate == 17.25; }}},
        {u"group"_s,
         {[](TdtmAppData& station, int id) {
              TEmployeeGroups groups(station);
              TEmployeeGroup group = groups.Load(id);
              group.Tolerance = 25;
              group.Days[0].MinutesToWork = 300;
              groups.Save(group);
          },
          [](TdtmAppData& appData, int id) { return TEmployeeGroups(appData).Load(id).Tolerance == 25; }}},
        {u"group deleted"_s,
         {[](TdtmAppData& station, int id) { QVERIFY(TEmployeeGroups(station).Delete(id + 1000)); },
          [](TdtmAppData& appData, int id) {
              const QList<TGroupEntry> groups = TEmployeeGroups(appData).List();
              return std::none_of(groups.begin(), groups.end(),
                                  [&](const TGroupEntry& group) { return group.GroupId == id + 1000; });
          }}},
        {u"time record added"_s,
         {[](TdtmAppData& station, int id) {
              // Adds 08:00-12:00. For this row the test deleted the 08:00-11:00 record first, so
              // the new one does not overlap.
              TEmployeeTime(station, id).Add(Entry(u"12:00"_s), Administrator);
          },
          [](TdtmAppData& appData, int id) { return LastRecord(appData, id).CheckId > 0; }}},
        {u"time record changed"_s,
         {[](TdtmAppData& station, int id) {
              TEmployeeTime time(station, id);
              time.Change(time.ListAll().last().CheckId, Entry(u"12:30"_s), Administrator);
          },
          [](TdtmAppData& appData, int id) { return LastRecord(appData, id).CheckOut == At(u"12:30"_s); }}},
        {u"time record deleted"_s,
         {[](TdtmAppData& station, int id) {
              TEmployeeTime time(station, id);
              time.Delete(time.ListAll().last().CheckId);
          },
          [](TdtmAppData& appData, int id) { return LastRecord(appData, id).CheckId == 0; }}},
        {u"version-1 import"_s,
         {ImportVersion1File,
          [](TdtmAppData& appData, int id) {
              return Count(appData, u"SELECT COUNT(*) AS N FROM EMPLOYEES WHERE LASTNAME = 'Imported%1'"_s.arg(id));
          },
          u"The import failed and nothing was imported"_s}},
        {u"sample records"_s,
         {[](TdtmAppData& station, int) {
              // The sample employee is counted by its fixed name, and the difference from
              // storedBefore ignores copies left by earlier rows.
              TSetupWizard(station).CreateSampleRecords(u"Dinner"_s, u"City"_s, station.GetServerTime());
          },
          [](TdtmAppData& appData, int) {
              return Count(appData, u"SELECT COUNT(*) AS N FROM EMPLOYEES WHERE FIRSTNAME = 'Laura' AND LASTNAME = 'Bennett'"_s);
          }}},
    };
    return edits;
}

} // namespace

class TestLostCommit : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // An id no employee or group has yet: the sample records take keys the database gives.
    static int FreeId(const TClockTestDatabase& database)
    {
        // Above both maximum ids, because sample records take database-given keys that a fixed
        // counter could collide with.
        return 1 + std::max(database.Scalar(u"SELECT MAX(EMPLOYEEID) FROM EMPLOYEES"_s).toInt(),
                            database.Scalar(u"SELECT MAX(GROUPID) FROM EMPLOYEEGROUPS"_s).toInt());
    }

private slots:
    void initTestCase()
    {
        // The lowest hashing cost keeps the station login fast.
        PasswordHash::SetCost(PasswordHash::LowestCost());
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        for (TBackend backend : {TBackend::MariaDb, TBackend::Postgres}) {
            // operator[] inserts a null entry for a backend that did not start, and get() skips
            // it.
            if (TClockTestDatabase* database = m_databases[backend].get()) {
                database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, true);
                database->AddEmployee(Administrator, 1);
            }
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void saveWhoseCommitIsLost_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("refuseAfter");
        const auto row = [](TBackend backend, const QString& edit, const char* what, TCommitCutter::TCut cut,
                            bool refuseAfter) {
            QTest::addRow("%s: %s, %s", qPrintable(TClockTestDatabase::Name(backend)), qPrintable(edit), what)
                << backend << edit << int(cut) << refuseAfter;
        };
        for (TBackend backend : {TBackend::MariaDb, TBackend::Postgres}) {
            for (const auto& [edit, unused] : Edits()) {
                row(backend, edit, "commit lost", TCommitCutter::CutCommit, false);
                row(backend, edit, "answer lost", TCommitCutter::CutAnswer, false);
            }
        }
        // The look is the same for every edit; waiting for the server takes seconds. The import words
        // its failures itself.
        const char* outOfReach = "answer lost, server out of reach";
        row(TBackend::MariaDb, u"employee"_s, outOfReach, TCommitCutter::CutAnswer, true);
        row(TBackend::MariaDb, u"time record changed"_s, outOfReach, TCommitCutter::CutAnswer, true);
        row(TBackend::MariaDb, u"version-1 import"_s, outOfReach, TCommitCutter::CutAnswer, true);
        row(TBackend::Postgres, u"version-1 import"_s, outOfReach, TCommitCutter::CutAnswer, true);
    }
    void saveWhoseCommitIsLost()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, edit);
        QFETCH(int, cut);
        QFETCH(bool, refuseAfter);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // An employee and a group of the row's own, an empty group to delete, a record to change.
        const int id = FreeId(*database);
        // The group has no break between 08:00 and 17:00. The second group, at id + 1000, has no
        // employees, so it can be deleted.
        database->AddGroup(id, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        database->AddGroup(id + 1000, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        database->AddEmployee(id, id);
        QCOMPARE(TEmployeeTime(database->AppData(), id).Add(Entry(u"11:00"_s), Administrator).Problem,
                 TTimeProblem::None);
        if (edit == u"time record added"_s)
            TEmployeeTime(database->AppData(), id).Delete(LastRecord(database->AppData(), id).CheckId);

        // The station connects to the database through the cutter, while the test's own AppData
        // stays on its direct connection for the counts.
        TCommitCutter cutter(database->Server()->host, database->Server()->port);
        auto station = database->StartAnotherStation(cutter.HostName());
        station->Login(Administrator, 1, 2);
        const TEdit& change = Edits().at(edit);
        // The baseline lets the stored count be a difference, which matters for edits whose
        // records pile up across rows.
        const int storedBefore = change.TimesStored(database->AppData(), id);
        // Armed only now, after the setup and the login, so the cut falls on the edit's commit.
        cutter.Arm(TCommitCutter::TCut(cut), refuseAfter);
        std::optional<TFailureText> told;
        try {
            change.Make(*station, id);
        } catch (const EDatabaseError& error) {
            // Database errors are worded for the user under the changes-not-saved heading.
            told = TFailureText::Of(TFailureText::ChangesNotSaved(), error);
        } catch (const Exception& error) {
            told = TFailureText{error.Message(), error.Details()}; // worded for the user already
        }
        // Unless the edit's commit actually passed through the cutter, the row would prove
        // nothing.
        QVERIFY(cutter.HasCut());
        const int stored = change.TimesStored(database->AppData(), id) - storedBefore;
        // A lost commit stores nothing and must say so. A lost answer stores once and reports no
        // failure. With the server refused afterwards, the change is stored but the user is told
        // its fate is unknown.
        if (cut == TCommitCutter::CutCommit) {
            QCOMPARE(stored, 0);
            QVERIFY(told);
            QVERIFY2(told->Message.startsWith(change.NotSaved), qPrintable(told->Message));
        } else if (!refuseAfter) {
            QCOMPARE(stored, 1);
            QVERIFY2(!told, qPrintable(told ? told->Message + u'\n' + told->Details : QString()));
        } else {
            QCOMPARE(stored, 1);
            QVERIFY(told);
            QVERIFY2(told->Message.startsWith(u"It is NOT known whether the changes were saved."_s),
                     qPrintable(told->Message));
        }
    }
};

QTEST_GUILESS_MAIN(TestLostCommit)
#include "tst_lostcommit.moc"
