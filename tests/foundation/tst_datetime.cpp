/*
 * Checks DateTimeConv's day count (whole days since 1899-12-30 plus the time of day as a fraction)
 * in both directions, on a wall-clock time that daylight saving skips, and when reading a fraction
 * as a time.
 */
#include "foundation/uDateTime.h"

#include <QTest>

class TestDateTime : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<double>("days");
        QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon") << QDateTime(QDate(1899, 12, 31), QTime(12, 0)) << 1.5;
        // Before the epoch the fraction still carries the day's sign. Day -1 at 06:00 (0.25) is
        // encoded as -1.25, not as the -0.75 days between the two instants.
        QTest::newRow("before epoch") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
        QTest::newRow("2026 evening") << QDateTime(QDate(2026, 12, 11), QTime(18, 45)) << 46367.78125;
    }
    void roundTrip()
    {
        QFETCH(QDateTime, value);
        QFETCH(double, days);
        QCOMPARE(DateTimeConv::FromQDateTime(value), days);
        QCOMPARE(DateTimeConv::ToQDateTime(days), value);
    }
    void daylightSavingGapKeepsItsWallClock()
    {
        // In Madrid, clocks skip 02:30 on this date. The conversion must still give that
        // wall-clock time and encode back to the same number.
        qputenv("TZ", "Europe/Madrid");
        const double value = DateTimeConv::EncodeDate(2026, 3, 29) + DateTimeConv::EncodeTime(2, 30);
        const QDateTime converted = DateTimeConv::ToQDateTime(value);
        QVERIFY(converted.isValid());
        QCOMPARE(converted.time(), QTime(2, 30));
        QCOMPARE(DateTimeConv::FromQDateTime(converted), value);
        qunsetenv("TZ");
    }
    void timeOfDayJustBelowNoonStaysAtNoon()
    {
        // 1e-12 of a day is about 86 ns, so the time must round up to noon rather than be cut to
        // 11:59:59.999.
        QCOMPARE(DateTimeConv::ToQTime(0.5 - 1e-12), QTime(12, 0));
    }
};

QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
