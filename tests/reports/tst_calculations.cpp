/*
 * Tests the calculator that turns check records into regular, extra, sick and vacation time. Most
 * cases build rows with the Step helper, feed them one by one to AddRecord, and check the split of
 * each Current record and the running totals under daily, weekly, monthly or no extra-time rules.
 * Each calculator holds its totals, the last record, the modifier's name and the station ids
 * across calls, so the rows' order matters. Separate tests cover rounding totals and pay,
 * HoursToText formatting and thrown exceptions. The last test reads the same kind of rows from a
 * SQLite query instead.
 */
#include "foundation/uDBConnection.h"
#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "reports/uReportCalculations.h"
#include "foundation/uSQLStringsHolder.h"
#include "foundation/uSchemaScript.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Parses ISO text, with seconds optional, into a TDateTime. Q_ASSERT only checks validity in debug
// builds.
TDateTime At(const QString& text)
{
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    Q_ASSERT(moment.isValid());
    return DateTimeConv::FromQDateTime(moment);
}

// One record fed to the calculator and what it must make of it. Times are "yyyy-MM-ddTHH:mm[:ss]";
// a check-out of "HH:mm" is on the check-in's day. Expected amounts are minutes.
struct Step {
    // Only the times, type, schedule and running worked time are filled here. The other fields
    // keep their defaults unless a test sets them.
    TCheckRecordRow row;
    // When true, addRecord calls calc.Reset() just before this row is added.
    bool resetBefore = false;
    // Expected value of calc.InPeriod after this row is added.
    bool inPeriod = true;
    // Expected minutes. They are compared with the record's hours times 60.
    double regular = 0;
    double extra = 0;
    double absence = 0; // sick or vacation minutes of a sick or vacation record

    Step(int checkType, QAnyStringView checkInText, QAnyStringView checkOutText)
    {
        const QString checkIn = checkInText.toString();
        const QString checkOut = checkOutText.toString();
        row.CheckType = checkType;
        row.CheckInTimestamp = At(checkIn);
        // A check-out of up to 8 characters ("12:00" or "12:00:01") is a time only. It gets the
        // check-in's first 11 characters, the date and the 'T': "2024-03-04T07:00" with "12:00"
        // gives "2024-03-04T12:00". Longer text, as in the night-shift row, is taken as a full
        // date-time.
        row.CheckOutTimestamp = At(checkOut.size() <= 8 ? checkIn.left(11) + checkOut : checkOut);
    }
    // The day's schedule and the day's worked time up to this record, as the punch engine stores them.
    Step& day(double shouldWorkFor, double accumWorked)
    {
        // Both values are minutes, and AccumWorked already includes this record: a first record
        // 07:00-12:00 has 300.
        row.ShouldWorkFor = shouldWorkFor;
        row.AccumWorked = accumWorked;
        return *this;
    }
    // Overload for work records.
    Step& gives(double regularMinutes, double extraMinutes)
    {
        regular = regularMinutes;
        extra = extraMinutes;
        return *this;
    }
    // Overload for sick and vacation records.
    Step& gives(double absenceMinutes)
    {
        absence = absenceMinutes;
        return *this;
    }
    Step& outside()
    {
        inPeriod = false;
        return *this;
    }
    Step& afterReset()
    {
        resetBefore = true;
        return *this;
    }
};

// Work, Sick and Vacation differ only in the check type put on the row.
Step Work(QAnyStringView checkIn, QAnyStringView checkOut)
{
    return Step(TKronvikCalculations::WorkCheck, checkIn, checkOut);
}
Step Sick(QAnyStringView checkIn, QAnyStringView checkOut)
{
    return Step(TKronvikCalculations::SickCheck, checkIn, checkOut);
}
Step Vacation(QAnyStringView checkIn, QAnyStringView checkOut)
{
    return Step(TKronvikCalculations::VacationCheck, checkIn, checkOut);
}

// Minutes.
struct Totals {
    double regular = 0;
    double extra = 0;
    double sick = 0;
    double vacation = 0;
};

using Steps = QList<Step>;

// A week of 9-hour days from Monday 4 March 2024.
Steps NineHourDays(int count)
{
    // Day 0 is padded to "04", so dates stay valid only while 4 + count - 1 is a day of March.
    Steps steps;
    for (int day = 0; day < count; ++day)
        steps << Work(QStringLiteral("2024-03-%1T08:00").arg(4 + day, 2, 10, QLatin1Char('0')),
                      QStringLiteral("17:00"));
    return steps;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these custom types.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Totals)
Q_DECLARE_METATYPE(TExtraTimeMode)

class TestCalculations : public QObject {
    Q_OBJECT
private slots:
    void addRecord_data();
    void addRecord();
    void currentRecordFields();
    void modifiedByName_data();
    void modifiedByName();
    void checkTypeOutOfRangeChangesNothing();
    void roundTotals_data();
    void roundTotals();
    void hoursToText_data();
    void hoursToText();
    void hoursToTextOutOfRange();
    void readsTheEmployeeTimesRows();
};

void TestCalculations::addRecord_data()
{
    // The threshold is in hours and only matters for the weekly and monthly modes. An empty
    // periodStart leaves PeriodStart at 0.
    QTest::addColumn<TExtraTimeMode>("mode");
    QTest::addColumn<double>("thresholdHours");
    QTest::addColumn<QString>("periodStart");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Totals>("totals");

    const auto daily = TExtraTimeMode::Daily;
    const auto weekly = TExtraTimeMode::Weekly;
    const auto monthly = TExtraTimeMode::Monthly;
    const QString noStart;

    // The first record's 300 minutes stay within the 480 scheduled. The second's 240 bring the day
    // to 540, so 60 minutes are extra and 180 regular.
    QTest::newRow("daily: 300 + 240 min against 480 scheduled")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-04T07:00", "12:00").day(480, 300).gives(300, 0),
                 Work("2024-03-04T13:00", "17:00").day(480, 540).gives(180, 60)}
        << Totals{480, 60, 0, 0};
    QTest::newRow("daily: exactly at the schedule is all regular")
        << daily << 0.0 << noStart << Steps{Work("2024-03-04T08:00", "16:00").day(480, 480).gives(480, 0)}
        << Totals{480, 0, 0, 0};
    // Once AccumWorked has passed the schedule before a record, the whole record is extra.
    QTest::newRow("daily: records after the schedule is met are wholly extra")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-04T08:00", "16:00").day(480, 480).gives(480, 0),
                 Work("2024-03-04T17:00", "18:00").day(480, 540).gives(0, 60),
                 Work("2024-03-04T19:00", "20:00").day(480, 600).gives(0, 60)}
        << Totals{480, 120, 0, 0};
    // A day scheduled for 0 minutes, such as this Saturday, makes every minute extra.
    QTest::newRow("daily: nothing scheduled, all extra")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-09T08:00", "12:00").day(0, 240).gives(0, 240),
                 Work("2024-03-09T13:00", "15:00").day(0, 360).gives(0, 120)}
        << Totals{0, 360, 0, 0};
    // The sick and vacation rows have no schedule and count their full length: 08:00-16:00 is 480
    // and 08:00-12:30 is 270. They add nothing to regular or extra.
    QTest::newRow("daily: sick and vacation records count whole")
        << daily << 0.0 << noStart
        << Steps{Sick("2024-03-04T08:00", "16:00").gives(480), Vacation("2024-03-05T08:00", "12:30").gives(270),
                 Work("2024-03-06T08:00", "18:00").day(480, 600).gives(480, 120)}
        << Totals{480, 120, 480, 270};
    // Types 0 and 4 give no amounts, so the totals come only from the work record.
    QTest::newRow("daily: unknown check types count nowhere")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-04T08:00", "12:00").day(480, 240).gives(240, 0),
                 Step(0, "2024-03-04T12:00", "13:00").day(480, 300),
                 Step(4, "2024-03-04T13:00", "14:00").day(480, 360)}
        << Totals{240, 0, 0, 0};
    // The seconds are dropped, not rounded: 08:00:59 to 12:00:01 counts as 08:00 to 12:00, which
    // is 240 minutes.
    QTest::newRow("daily: seconds are ignored")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-04T08:00:59", "12:00:01").day(480, 240).gives(240, 0)} << Totals{240, 0, 0, 0};
    // 22:00 to 07:00 the next day is 540 minutes, 60 over the 480 scheduled.
    QTest::newRow("daily: a night shift across midnight")
        << daily << 0.0 << noStart
        << Steps{Work("2024-03-04T22:00", "2024-03-05T07:00").day(480, 540).gives(480, 60)}
        << Totals{480, 60, 0, 0};

    // The weekly threshold of 40 h is 2400 minutes. Four 540-minute days make 2160, so Friday's
    // first 240 minutes are regular and its other 300 extra. Saturday is wholly extra: 540 extra
    // in all.
    Steps fullWeek = NineHourDays(5);
    fullWeek[0].gives(540, 0);
    fullWeek[1].gives(540, 0);
    fullWeek[2].gives(540, 0);
    fullWeek[3].gives(540, 0);
    fullWeek[4].gives(240, 300);
    fullWeek << Work("2024-03-09T09:00", "13:00").gives(0, 240);
    QTest::newRow("weekly: 40 h, five 9-hour days and a Saturday")
        << weekly << 40.0 << QStringLiteral("2024-03-04T00:00") << fullWeek << Totals{2400, 540, 0, 0};

    // The report starts Wednesday. The insert at index 2 shifts Wednesday to Friday to indices 3
    // to 5. Monday and Tuesday (1080 minutes) are outside but still feed the 40 h count. Wednesday
    // and Thursday bring it to 2160, and Friday splits 240/300. Only in-period rows reach the
    // totals: 1320 regular, 300 extra. The outside sick row adds no sick time.
    Steps fromWednesday = NineHourDays(5);
    fromWednesday[0].outside().gives(540, 0);
    fromWednesday[1].outside().gives(540, 0);
    fromWednesday.insert(2, Sick("2024-03-05T18:00", "20:00").outside());
    fromWednesday[3].gives(540, 0);
    fromWednesday[4].gives(540, 0);
    fromWednesday[5].gives(240, 300);
    QTest::newRow("weekly: report from Wednesday, Monday and Tuesday only feed the threshold")
        << weekly << 40.0 << QStringLiteral("2024-03-06T00:00") << fromWednesday << Totals{1320, 300, 0, 0};
    // A check-in exactly at PeriodStart is inside, while Tuesday's late record is outside.
    QTest::newRow("weekly: a record checked in at the start instant is the report's own")
        << weekly << 40.0 << QStringLiteral("2024-03-06T00:00")
        << Steps{Work("2024-03-05T23:00", "23:59").outside().gives(59, 0),
                 Work("2024-03-06T00:00", "06:00").gives(360, 0)}
        << Totals{360, 0, 0, 0};
    // 16 h is 960 minutes. In week one, Monday's 600 plus 360 of Wednesday reach 960, so
    // Wednesday's last 240 and all of Thursday are extra. Sick time does not feed the count. In
    // week two the count restarts, and the type-4 row feeds it neither, since Thursday's 360 are
    // still regular. Totals: 1920 regular, 360 extra, 960 sick.
    QTest::newRow("weekly: two weeks, the count restarts, sick hours of both weeks add up")
        << weekly << 16.0 << QStringLiteral("2024-03-04T00:00")
        << Steps{Work("2024-03-04T08:00", "18:00").gives(600, 0), Sick("2024-03-05T08:00", "16:00").gives(480),
                 Work("2024-03-06T08:00", "18:00").gives(360, 240), Work("2024-03-07T08:00", "10:00").gives(0, 120),
                 Work("2024-03-11T08:00", "18:00").gives(600, 0), Sick("2024-03-12T08:00", "16:00").gives(480),
                 Step(4, "2024-03-13T08:00", "18:00"),
                 Work("2024-03-14T08:00", "14:00").gives(360, 0)}
        << Totals{1920, 360, 960, 0};
    // Weeks follow ISO numbering. Monday 30 December starts week 1 of 2025, so its 600 minutes
    // begin a fresh count. Thursday's 360 then reach 960, leaving 240 extra.
    QTest::newRow("weekly: ISO weeks across the new year")
        << weekly << 16.0 << QStringLiteral("2024-12-23T00:00")
        << Steps{Work("2024-12-29T08:00", "18:00").gives(600, 0), // Sunday, week 52
                 Work("2024-12-30T08:00", "18:00").gives(600, 0), // Monday, week 1 of 2025
                 Work("2025-01-02T08:00", "18:00").gives(360, 240)}
        << Totals{1560, 240, 0, 0};
    // Reset clears the totals, so only Tuesday's amounts remain. Monday's 600 minutes still count
    // toward the week: Tuesday splits 360 regular and 240 extra.
    QTest::newRow("weekly: a reset each day totals the day, the week's count runs on")
        << weekly << 16.0 << QStringLiteral("2024-03-04T00:00")
        << Steps{Work("2024-03-04T08:00", "18:00").gives(600, 0),
                 Work("2024-03-05T08:00", "18:00").afterReset().gives(360, 240)}
        << Totals{360, 240, 0, 0};

    // Fifteen 12-hour days, 1 to 15 March. Thirteen of them are 9360 minutes, 156 h, so day 14
    // needs 240 more to reach 160 h.
    Steps month;
    for (int day = 1; day <= 15; ++day)
        month << Work(QStringLiteral("2024-03-%1T06:00").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("18:00"))
                     .gives(720, 0);
    month[13].gives(240, 480); // 168 h worked: 8 h beyond the 160
    month[14].gives(0, 720);   // wholly extra, never more than its own hours
    month << Sick("2024-03-18T08:00", "16:00").gives(480) << Work("2024-04-01T06:00", "18:00").gives(720, 0);
    // Regular is 13×720 + 240 + 720 (the April day), extra is 480 + 720, sick is the 18 March
    // record.
    QTest::newRow("monthly: 160 h, then each record's own hours are extra; April starts afresh")
        << monthly << 160.0 << noStart << month << Totals{13 * 720 + 240 + 720, 480 + 720, 480, 0};
    // 10 h is 600 minutes. If March 2023 and March 2024 shared a period, the second record would
    // split 120/360. Both being wholly regular shows the year is part of the month period.
    QTest::newRow("monthly: the same month a year later is a new period")
        << monthly << 10.0 << noStart
        << Steps{Work("2023-03-06T08:00", "16:00").gives(480, 0), Work("2024-03-04T08:00", "16:00").gives(480, 0)}
        << Totals{960, 0, 0, 0};

    // In None mode the 480-minute schedule is ignored, and all 840 worked minutes are regular.
    // Sick and vacation are still counted.
    QTest::newRow("no extra time: everything worked is regular")
        << TExtraTimeMode::None << 0.0 << noStart
        << Steps{Work("2024-03-04T06:00", "20:00").day(480, 840).gives(840, 0),
                 Sick("2024-03-05T08:00", "16:00").gives(480), Vacation("2024-03-06T08:00", "16:00").gives(480)}
        << Totals{840, 0, 480, 480};
}

void TestCalculations::addRecord()
{
    QFETCH(TExtraTimeMode, mode);
    QFETCH(double, thresholdHours);
    QFETCH(QString, periodStart);
    QFETCH(Steps, steps);
    QFETCH(Totals, totals);

    TKronvikCalculations calc;
    calc.ExtraTimeMode = mode;
    calc.PeriodThreshold = thresholdHours;
    // With PeriodStart 0 every row in these cases is in period, matching Step's default inPeriod.
    calc.PeriodStart = periodStart.isEmpty() ? 0 : At(periodStart);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        if (step.resetBefore)
            calc.Reset();
        calc.AddRecord(step.row);
        const TKronvikTimeRecord& record = calc.Current;
        const auto where = [i](const char* what) {
            return QByteArray(QByteArray("record ") + QByteArray::number(i) + ' ' + what);
        };
        QVERIFY2(calc.InPeriod == step.inPeriod, where("in period").constData());
        switch (record.CheckType) {
        case TKronvikCalculations::WorkCheck:
            // qFuzzyCompare is unreliable near zero, so both sides are shifted by 1 to compare
            // expected zeros.
            QVERIFY2(qFuzzyCompare(1 + record.RegularHours * 60, 1 + step.regular), where("regular").constData());
            QVERIFY2(qFuzzyCompare(1 + record.ExtraHours * 60, 1 + step.extra), where("extra").constData());
            break;
        // Sick and vacation amounts are only checked for in-period rows. Unknown types fall
        // through the switch with nothing checked.
        case TKronvikCalculations::SickCheck:
            if (step.inPeriod)
                QVERIFY2(qFuzzyCompare(1 + record.SickHours * 60, 1 + step.absence), where("sick").constData());
            break;
        case TKronvikCalculations::VacationCheck:
            if (step.inPeriod)
                QVERIFY2(qFuzzyCompare(1 + record.VacationHours * 60, 1 + step.absence), where("vacation").constData());
            break;
        }
    }
    // Totals are hours, turned into minutes to compare with the data. QCOMPARE on doubles is
    // fuzzy.
    QCOMPARE(calc.RegularTotal * 60, totals.regular);
    QCOMPARE(calc.ExtraTotal * 60, totals.extra);
    QCOMPARE(calc.SickTotal * 60, totals.sick);
    QCOMPARE(calc.VacationTotal * 60, totals.vacation);
}

void TestCalculations::currentRecordFields()
{
    TCheckRecordRow row;
    // The seconds here must vanish from the record's check-in and check-out.
    row.CheckInTimestamp = At(QStringLiteral("2024-12-30T21:15:42"));
    row.CheckOutTimestamp = At(QStringLiteral("2024-12-31T05:45:10"));
    row.CheckType = TKronvikCalculations::WorkCheck;
    row.ShouldWorkFor = 450;
    row.AccumWorked = 510;
    row.Note = QStringLiteral("Inventory");
    row.CheckInStationId = 3;
    row.CheckOutStationId = 7;

    TKronvikCalculations calc;
    calc.AddRecord(row);
    const TKronvikTimeRecord& record = calc.Current;
    // 21:15 to 05:45 the next day gives Worked 8.5 h. ShouldWorkFor 450 and AccumWorked 510
    // minutes become 7.5 h and 8.5 h.
    QCOMPARE(DateTimeConv::ToQDateTime(record.CheckIn), QDateTime(QDate(2024, 12, 30), QTime(21, 15)));
    QCOMPARE(DateTimeConv::ToQDateTime(record.CheckOut), QDateTime(QDate(2024, 12, 31), QTime(5, 45)));
    QCOMPARE(record.Worked, 8.5);
    QCOMPARE(record.ShouldWork, 7.5);
    QCOMPARE(record.AccumWorked, 8.5);
    QCOMPARE(record.Week, quint16(1)); // ISO: the Monday before New Year belongs to week 1
    // The month comes from the check-in, December, even though the check-out is still in December
    // here too.
    QCOMPARE(record.Month, quint16(12));
    QCOMPARE(record.Note, QStringLiteral("Inventory"));
    QVERIFY(!record.Modified);
    // Station ids are kept on the calculator, not on the record.
    QCOMPARE(calc.CheckInStationId, 3);
    QCOMPARE(calc.CheckOutStationId, 7);
}

void TestCalculations::modifiedByName_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("expected");
    // The name is "Last, First", or whichever one is present alone. A record that is not modified
    // gives an empty name.
    QTest::newRow("both names") << true << QStringLiteral("Ortega") << QStringLiteral("Ana")
                                << QStringLiteral("Ortega, Ana");
    QTest::newRow("last name only") << true << QStringLiteral("Ortega") << QString() << QStringLiteral("Ortega");
    QTest::newRow("first name only") << true << QString() << QStringLiteral("Ana") << QStringLiteral("Ana");
    QTest::newRow("not modified") << false << QStringLiteral("Ortega") << QStringLiteral("Ana") << QString();
}

void TestCalculations::modifiedByName()
{
    QFETCH(bool, modified);
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, expected);

    TKronvikCalculations calc;
    // A first modified record by "Earlier" must not leak its name into the second record's result.
    Step first = Work(QStringLiteral("2024-03-04T08:00"), QStringLiteral("12:00"));
    first.row.Modified = true;
    first.row.LastName = QStringLiteral("Earlier");
    calc.AddRecord(first.row);

    Step step = Work(QStringLiteral("2024-03-05T08:00"), QStringLiteral("12:00"));
    step.row.Modified = modified;
    step.row.LastName = lastName;
    step.row.FirstName = firstName;
    calc.AddRecord(step.row);
    QCOMPARE(calc.Current.Modified, modified);
    QCOMPARE(calc.ModifiedByName, expected);
}

void TestCalculations::checkTypeOutOfRangeChangesNothing()
{
    TKronvikCalculations calc;
    calc.AddRecord(Work(QStringLiteral("2024-03-04T08:00"), QStringLiteral("12:00")).day(480, 240).row);
    // Check type 200 must throw and leave the calculator unchanged.
    const Step bad = Step(200, QStringLiteral("2024-03-05T08:00"), QStringLiteral("12:00"));
    QVERIFY_THROWS_EXCEPTION(Exception, calc.AddRecord(bad.row));
    // Current is still the first record, and RegularTotal is still its 4 hours.
    QCOMPARE(calc.Current.CheckIn, At(QStringLiteral("2024-03-04T08:00")));
    QCOMPARE(calc.RegularTotal, 4.0);
}

void TestCalculations::roundTotals_data()
{
    // Rounding 0 or below keeps totals as they are. 1 rounds to quarter hours, and 2 and every
    // other positive value round to half hours.
    QTest::addColumn<int>("rounding");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("expected");
    const auto hm = [](int hours, double minutes) { return hours + minutes / 60.0; };

    QTest::newRow("none keeps 7:47") << 0 << hm(7, 47) << hm(7, 47);
    QTest::newRow("negative keeps 7:47") << -1 << hm(7, 47) << hm(7, 47);
    // To the nearest quarter: 7:52 is 7 minutes above 7:45 and 8 below 8:00, so it goes down. 7:53
    // goes up.
    QTest::newRow("15 min: 7:47 down") << 1 << hm(7, 47) << hm(7, 45);
    QTest::newRow("15 min: 7:52 down") << 1 << hm(7, 52) << hm(7, 45);
    QTest::newRow("15 min: 7:53 up to the hour") << 1 << hm(7, 53) << 8.0;
    // 22.5 minutes lies midway between 15 and 30, and the row expects 7:15.
    QTest::newRow("15 min: 22.5 min, half to even 22, down") << 1 << hm(7, 22.5) << hm(7, 15);
    QTest::newRow("15 min: 0") << 1 << 0.0 << 0.0;
    QTest::newRow("30 min: 7:47 up") << 2 << hm(7, 47) << 8.0;
    QTest::newRow("30 min: 7:44 down") << 2 << hm(7, 44) << hm(7, 30);
    // 7:45 is midway between 7:30 and 8:00 and is expected to go up to 8:00.
    QTest::newRow("30 min: 7:45 up") << 2 << hm(7, 45) << 8.0;
    QTest::newRow("any other positive is 30 min") << 5 << hm(7, 44) << hm(7, 30);
    // 7.9999999 h is 479.999994 minutes and must round to exactly 8.0.
    QTest::newRow("15 min: 7:59.99 floating dust") << 1 << 7.9999999 << 8.0;
}

void TestCalculations::roundTotals()
{
    QFETCH(int, rounding);
    QFETCH(double, total);
    QFETCH(double, expected);

    TKronvikCalculations calc;
    calc.Rounding = rounding;
    // All four totals share one value, so each must round the same way.
    calc.RegularTotal = calc.ExtraTotal = calc.SickTotal = calc.VacationTotal = total;
    calc.RegularRate = 10;
    calc.ExtraRate = 15;
    calc.SickRate = 8;
    calc.VacationRate = 9;
    calc.RoundTotals();
    QCOMPARE(calc.RegularTotal, expected);
    QCOMPARE(calc.ExtraTotal, expected);
    QCOMPARE(calc.SickTotal, expected);
    QCOMPARE(calc.VacationTotal, expected);
    // Pays follow the rounded totals.
    QCOMPARE(calc.RegularPay(), 10 * expected);
    QCOMPARE(calc.ExtraPay(), 15 * expected);
    QCOMPARE(calc.SickPay(), 8 * expected);
    QCOMPARE(calc.VacationPay(), 9 * expected);
}

void TestCalculations::hoursToText_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    // The expectations fit rounding to whole seconds and then dropping the seconds. 7.9999 h is
    // 28799.64 s, which becomes 28800 s, shown as 8:00. 7.994 h is 28778.4 s, which becomes
    // 7:59:38, shown as 7:59.
    QTest::newRow("0") << 0.0 << QStringLiteral("0:00");
    QTest::newRow("9 min") << 9 / 60.0 << QStringLiteral("0:09");
    QTest::newRow("10 min") << 10 / 60.0 << QStringLiteral("0:10");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("0:06");
    QTest::newRow("7.75") << 7.75 << QStringLiteral("7:45");
    QTest::newRow("8") << 8.0 << QStringLiteral("8:00");
    QTest::newRow("7.9999 rounds up to the hour") << 7.9999 << QStringLiteral("8:00");
    QTest::newRow("7:59.6 stays 7:59") << 7.994 << QStringLiteral("7:59");
    QTest::newRow("three-digit hours") << 123.5 << QStringLiteral("123:30");
    // -0.001 h is about -4 s, no whole minute, so no minus sign is shown.
    QTest::newRow("negative") << -0.5 << QStringLiteral("-0:30");
    QTest::newRow("negative rounding to nothing") << -0.001 << QStringLiteral("0:00");
}

void TestCalculations::hoursToText()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    QCOMPARE(TKronvikCalculations::HoursToText(hours), text);
}

void TestCalculations::hoursToTextOutOfRange()
{
    // Both an enormous value and NaN must throw rather than produce text. RoundTotals on an
    // enormous total throws as well.
    QVERIFY_THROWS_EXCEPTION(Exception, TKronvikCalculations::HoursToText(1e12));
    QVERIFY_THROWS_EXCEPTION(Exception, TKronvikCalculations::HoursToText(std::nan("")));
    TKronvikCalculations calc;
    calc.Rounding = 1;
    calc.RegularTotal = 1e12;
    QVERIFY_THROWS_EXCEPTION(Exception, calc.RoundTotals());
}

// The report's own statement over a SQLite database: the columns are found by name, the modifier's
// names come from the join, and a row without a column the calculator needs is refused.
void TestCalculations::readsTheEmployeeTimesRows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString connection = QStringLiteral("tst_calculations");
    TDBManager db;
    // Declared after dir and db, so on exit it runs first. It empties the pool and closes the
    // connection before db is destroyed and the temporary folder is removed.
    const auto closeDatabase = qScopeGuard([&] {
        db.ClearPool();
        DBConnection::Close(connection);
    });
    DBConnection::Open(Dialect::LOCAL, {{}, dir.filePath(QStringLiteral("KronvikClock2.db")), {}, {}}, connection);
    db.SetLocalConnection(connection);
    // Creates the local tables in the empty database file.
    SchemaScript::EnsureLocalSchema(db);
    db.Execute(QStringLiteral("INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME) VALUES (1, 'Ana', 'Ortega')"));
    db.Execute(QStringLiteral("INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME) VALUES (2, 'Luis', 'Vera')"));
    // WORKED holds 999 in both rows, yet the expected worked times are 5:00 and 4:00, taken from
    // the timestamps. The first row's seconds are dropped. MODIFIEDBY 1 joins to Ortega, Ana, and
    // NULL gives an empty name.
    db.Execute(QStringLiteral(
        "INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, CHECKINSTATIONID, "
        "CHECKOUTSTATIONID, SHOULDWORKFOR, CHECKTYPE, WORKED, ACCUMWORKED, NOTE, MODIFIEDBY) VALUES "
        "(2, '2024-03-04 08:00:40', '2024-03-04 13:00:05', 1, 2, 480, 1, 999, 300, NULL, NULL), "
        "(2, '2024-03-04 14:00:00', '2024-03-04 18:00:00', 2, 3, 480, 1, 999, 540, 'Forgot to punch', 1)"));

    // The columns come in a different order than the table's, and WORKED has no alias, so the
    // calculator has to find columns by name.
    const auto query = db.OpenFmt(
        QStringLiteral(
            "SELECT CR.CHECKINTIMESTAMP, CR.CHECKOUTTIMESTAMP, CR.SHOULDWORKFOR,WORKED, CR.ACCUMWORKED, "
            "CR.NOTE, "
            "CR.EMPLOYEEID, CR.MODIFIEDBY, E.FIRSTNAME, E.LASTNAME, CR.CHECKINSTATIONID, "
            "CR.CHECKOUTSTATIONID, "
            "CR.CHECKTYPE FROM CHECKRECORD CR LEFT OUTER JOIN EMPLOYEES E ON CR.MODIFIEDBY = E.EMPLOYEEID "
            "WHERE CR.EMPLOYEEID=%D AND CR.CHECKINTIMESTAMP >= '%S' AND CR.CHECKOUTTIMESTAMP < '%S' "
            "ORDER BY CR.CHECKINTIMESTAMP "),
        {2, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-05")});
    TKronvikCalculations calc;
    QStringList seen;
    for (; !query->Eof(); query->Next()) {
        calc.AddRecord(*query);
        seen << QStringLiteral("%1 %2-%3 %4 \"%5\" \"%6\"")
                    .arg(DateTimeConv::ToQDateTime(calc.Current.CheckIn).toString(Qt::ISODate))
                    .arg(calc.CheckInStationId)
                    .arg(calc.CheckOutStationId)
                    .arg(TKronvikCalculations::HoursToText(calc.Current.Worked))
                    .arg(calc.ModifiedByName, calc.Current.Note);
    }
    QCOMPARE(seen, QStringList({QStringLiteral("2024-03-04T08:00:00 1-2 5:00 \"\" \"\""),
                                QStringLiteral("2024-03-04T14:00:00 2-3 4:00 \"Ortega, Ana\" \"Forgot to punch\"")}));
    // 300 minutes, then 240 with AccumWorked 540 against 480: 180 regular and 60 extra, so 8 h
    // regular and 1 h extra.
    QCOMPARE(calc.RegularTotal, 8.0);
    QCOMPARE(calc.ExtraTotal, 1.0);

    // This statement lacks NOTE and the modifier's names.
    const auto withoutNote = db.Open(QStringLiteral(
        "SELECT CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, CHECKTYPE, SHOULDWORKFOR, ACCUMWORKED, MODIFIEDBY, "
        "CHECKINSTATIONID, CHECKOUTSTATIONID FROM CHECKRECORD"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, calc.AddRecord(*withoutNote));
    // The failed row changes neither the station ids nor the totals from the last good record.
    QCOMPARE(calc.CheckInStationId, 2);
    QCOMPARE(calc.RegularTotal, 8.0);
}

QTEST_GUILESS_MAIN(TestCalculations)
#include "tst_calculations.moc"
