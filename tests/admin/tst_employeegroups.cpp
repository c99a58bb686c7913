/*
 * Tests the schedule rules for one day's four times without any database, then group storage on
 * each backend that started. rowCheck feeds typed rows through Row into ScheduleRules. It expects
 * either a list of problems with the box to focus, or the minutes to work. store covers the
 * defaults of a new group, exact name round trips, name uniqueness, refused deletes of groups with
 * members, over-long names and the list's entry text.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "admin/uEmployeeGroups.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;
using ScheduleRules::TProblem;

// Lets QFETCH read the backend column that AddBackendRows adds.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// "08:00,12:00,13:00,17:00" (empty for no time) → the four boxes.
std::array<double, 4> Row(const QString& text)
{
    // Splits the text into four boxes, in the example's order. A missing or empty part, or one
    // that is not HH:mm, becomes 0, so "08:00,,,16:30" gives 08:00, 0, 0, 16:30.
    std::array<double, 4> times{};
    const QStringList parts = text.split(u',');
    for (int i = 0; i < 4; ++i) {
        const QTime time = QTime::fromString(parts.value(i), u"HH:mm"_s);
        times[size_t(i)] = time.isValid() ? DateTimeConv::EncodeTime(time.hour(), time.minute()) : 0;
    }
    return times;
}

} // namespace

class TestEmployeeGroups : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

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

    void rowCheck_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QList<TProblem>>("problems");
        // The box index to focus when problems are found: in "lunch alone" the second box (index
        // 1) is the one needing its partner.
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("minutes");
        using P = QList<TProblem>;
        QTest::newRow("full day") << u"08:00,12:00,13:00,17:00"_s << P{} << 0 << 480;
        // Without lunch, 08:00 to 16:30 is 510 minutes.
        QTest::newRow("no lunch") << u"08:00,,,16:30"_s << P{} << 0 << 510;
        // 08:00 to 15:59 is 479 minutes and is expected as 480.
        QTest::newRow("59 rounds up") << u"08:00,,,15:59"_s << P{} << 0 << 480;
        QTest::newRow("equal times") << u"08:00,08:00,08:00,08:00"_s << P{} << 0 << 0;
        QTest::newRow("only lunch") << u",12:00,13:00,"_s << P{} << 0 << 0;
        QTest::newRow("start alone") << u"09:00,,,"_s << P{TProblem::StartLeaveIncomplete} << 0 << -1;
        QTest::newRow("lunch alone") << u"08:00,12:00,,17:00"_s << P{TProblem::LunchReturnIncomplete} << 1 << -1;
        QTest::newRow("both incomplete")
            << u",12:00,,17:00"_s << P{TProblem::StartLeaveIncomplete, TProblem::LunchReturnIncomplete} << 0 << -1;
        QTest::newRow("returns before lunch") << u"08:00,12:00,11:30,17:00"_s << P{TProblem::OutOfOrder} << 1 << -1;
        QTest::newRow("leaves before start") << u"17:00,,,08:00"_s << P{TProblem::OutOfOrder} << 0 << -1;
        QTest::newRow("leaves before returns") << u"08:00,12:00,13:00,12:30"_s << P{TProblem::OutOfOrder} << 2 << -1;
    }
    void rowCheck()
    {
        QFETCH(QString, row);
        QFETCH(QList<TProblem>, problems);
        QFETCH(int, focus);
        QFETCH(int, minutes);
        const ScheduleRules::TRowCheck check = ScheduleRules::CheckRow(Row(row));
        QCOMPARE(check.Problems, problems);
        // The focus column is compared only when there are problems, and the minutes only when
        // there are none.
        if (!problems.isEmpty())
            QCOMPARE(check.FocusColumn, focus);
        else
            QCOMPARE(ScheduleRules::TimeToWork(Row(row)), minutes);
    }

    void store_data() { TClockTestDatabase::AddBackendRows(); }
    // A new group stores the defaults; its name round-trips exactly; names stay unique; a group
    // with members is never deleted.
    void store()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmployeeGroups groups(database->AppData());

        TEmployeeGroup group = TEmployeeGroup::NewGroup();
        // An accent, an apostrophe and double quotes test that the name is quoted correctly on
        // every backend.
        group.Name = u"Panadería O'Neil \"Nord\""_s;
        // The seventh day starts at 00:00, which the checks below show is stored as no time at
        // all.
        group.Days[6] = {DateTimeConv::EncodeTime(0, 0), 0, 0, DateTimeConv::EncodeTime(4, 0), 240};
        const int id = groups.Save(group);
        QVERIFY(id > 0);
        const QString where = u" FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(id);
        QCOMPARE(database->Scalar(u"SELECT GROUPNAME"_s + where).toString(), group.Name);
        // Defaults of a new group: 480 minutes on Monday and Friday, none on Saturday with both
        // times empty, and a tolerance of 5.
        QCOMPARE(database->Scalar(u"SELECT MONDAY_T"_s + where).toInt(), 480);
        QCOMPARE(database->Scalar(u"SELECT FRIDAY_T"_s + where).toInt(), 480);
        QCOMPARE(database->Scalar(u"SELECT SATURDAY_T"_s + where).toInt(), 0);
        QVERIFY(database->Scalar(u"SELECT SATURDAY_S"_s + where).isNull());
        QVERIFY(database->Scalar(u"SELECT SATURDAY_E"_s + where).isNull());
        // 00:00 is stored as no time at all.
        QVERIFY(database->Scalar(u"SELECT SUNDAY_S"_s + where).isNull());
        QCOMPARE(database->Scalar(u"SELECT TOLERANCE"_s + where).toInt(), 5);

        const TEmployeeGroup loaded = groups.Load(id);
        QCOMPARE(loaded.Name, group.Name);
        // Times are fractions of a day, so multiplying by 1440 gives minutes: the 12:00 lunch is
        // 720.
        QCOMPARE(qRound(loaded.Days[0].Lunch * 1440), 12 * 60);
        QCOMPARE(loaded.Days[0].MinutesToWork, 480);
        QCOMPARE(loaded.Days[6].Start, 0.0);

        TEmployeeGroup other = TEmployeeGroup::NewGroup();
        other.Name = group.Name;
        // Save returns 0 instead of an id when the name is already taken.
        QCOMPARE(groups.Save(other), 0); // the name is taken
        QVERIFY(groups.NameTaken(0, group.Name));
        // A group's own name does not count as taken when it is checked under its own id.
        QVERIFY(!groups.NameTaken(id, group.Name)); // its own name
        QCOMPARE(groups.Save(loaded), id);

        other.Name = u"Night"_s;
        const int otherId = groups.Save(other);
        // Gives the Night group its one member, which blocks its deletion below.
        database->AddEmployee(900 + int(backend), otherId);
        QVERIFY(!groups.Delete(otherId));
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(otherId)).toInt(), 1);
        QVERIFY(groups.Delete(id));
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(id)).toInt(), 0);

        // One character longer than the name column holds, so Save throws.
        group.Name = QString(GroupColumns::GroupName + 1, u'x');
        QVERIFY_THROWS_EXCEPTION(Exception, groups.Save(group));

        const QList<TGroupEntry> entries = groups.List();
        // The text expected for Night, which has the one member added above.
        QVERIFY(std::any_of(entries.begin(), entries.end(),
                            [&](const TGroupEntry& entry) { return entry.Text() == u"Night (1)"_s; }));
    }
};

QTEST_GUILESS_MAIN(TestEmployeeGroups)
#include "tst_employeegroups.moc"
