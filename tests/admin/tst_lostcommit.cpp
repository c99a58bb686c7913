// The administration stores on MariaDB when the station's connection breaks at the commit. Lost
// before the server had it, the change is not stored and the editor says "NOT saved"; its answer
// lost, the change is stored and the save succeeds (the station looks on a new session); with the
// server out of reach afterwards, nobody can tell, and the editor says exactly that.
#include "ClockTestDatabase.h"
#include "CommitCutter.h"
#include "uEmployeeGroups.h"
#include "uEmployeeTime.h"
#include "uEmployees.h"
#include "uFailureText.h"
#include "uPasswordHash.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

namespace
{

constexpr int Administrator = 1;

TDateTime At(const QString& time)
{
    return DateTimeConv::FromQDateTime(
        QDateTime(QDate::currentDate().addDays(-2), QTime::fromString(time, u"HH:mm"_s)));
}

TTimeEntry Entry(const QString& checkOut)
{
    return {At(u"08:00"_s), true, At(checkOut), CheckType::Normal};
}

// An edit made at `station` on employee and group `id`, and whether it is stored, read on the
// database's own connection.
struct TEdit {
    std::function<void(TdtmAppData& station, int id)> Make;
    std::function<bool(TdtmAppData& appData, int id)> IsStored;
};

TTimeRecord LastRecord(TdtmAppData& appData, int id)
{
    const QList<TTimeRecord> records = TEmployeeTime(appData, id).ListAll();
    return records.isEmpty() ? TTimeRecord{} : records.last();
}

const std::map<QString, TEdit>& Edits()
{
    static const std::map<QString, TEdit> edits{
        {u"employee"_s,
         {[](TdtmAppData& station, int id) {
              TEmployees employees(station);
              TEmployeeData data = employees.Load(id);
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
    };
    return edits;
}

} // namespace

class TestLostCommit : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    int m_nextId = 2;

private slots:
    void initTestCase()
    {
        PasswordHash::SetCost(PasswordHash::LowestCost());
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        if (TClockTestDatabase* database = m_databases[TBackend::MariaDb].get()) {
            database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, true);
            database->AddEmployee(Administrator, 1);
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void saveWhoseCommitIsLost_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("refuseAfter");
        for (const auto& [edit, unused] : Edits()) {
            QTest::addRow("%s, commit lost", qPrintable(edit))
                << edit << int(TCommitCutter::CutCommit) << false;
            QTest::addRow("%s, answer lost", qPrintable(edit))
                << edit << int(TCommitCutter::CutAnswer) << false;
        }
        // The look is the same for every edit; waiting for the server takes seconds.
        for (const QString& edit : {u"employee"_s, u"time record changed"_s})
            QTest::addRow("%s, answer lost, server out of reach", qPrintable(edit))
                << edit << int(TCommitCutter::CutAnswer) << true;
    }
    void saveWhoseCommitIsLost()
    {
        QFETCH(QString, edit);
        QFETCH(int, cut);
        QFETCH(bool, refuseAfter);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::MariaDb);
        // An employee and a group of the row's own, an empty group to delete, a record to change.
        const int id = m_nextId++;
        database->AddGroup(id, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        database->AddGroup(id + 1000, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        database->AddEmployee(id, id);
        QCOMPARE(TEmployeeTime(database->AppData(), id).Add(Entry(u"11:00"_s), Administrator).Problem,
                 TTimeProblem::None);
        if (edit == u"time record added"_s)
            TEmployeeTime(database->AppData(), id).Delete(LastRecord(database->AppData(), id).CheckId);

        TCommitCutter cutter(database->Server()->host, database->Server()->port);
        auto station = database->StartAnotherStation(cutter.HostName());
        station->Login(Administrator, 1, 2);
        const TEdit& change = Edits().at(edit);
        cutter.Arm(TCommitCutter::TCut(cut), refuseAfter);
        std::optional<TFailureText> told;
        try {
            change.Make(*station, id);
        } catch (const EDatabaseError& error) {
            told = TFailureText::Of(TFailureText::ChangesNotSaved(), error);
        }
        QVERIFY(cutter.HasCut());
        const bool stored = change.IsStored(database->AppData(), id);
        if (cut == TCommitCutter::CutCommit) {
            QVERIFY(!stored);
            QVERIFY(told);
            QVERIFY2(told->Message.startsWith(TFailureText::ChangesNotSaved()), qPrintable(told->Message));
        } else if (!refuseAfter) {
            QVERIFY(stored);
            QVERIFY2(!told, qPrintable(told ? told->Details : QString()));
        } else {
            QVERIFY(stored);
            QVERIFY(told);
            QVERIFY2(told->Message.startsWith(u"It is NOT known whether the changes were saved."_s),
                     qPrintable(told->Message));
        }
    }
};

QTEST_GUILESS_MAIN(TestLostCommit)
#include "tst_lostcommit.moc"
