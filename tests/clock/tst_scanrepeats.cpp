// Which identifications of the continuous scan are a finger left on the reader.
#include "clock/uScanRepeats.h"

#include <QTest>


class TestScanRepeats : public QObject
{
    Q_OBJECT

private slots:
    // Every row starts from one punch by employee 7 with the row's hold. It then asks whether a
    // scan by employeeId, secondsAfterPunch seconds later and with the same hold, counts as a
    // repeat.
    void repeats_data()
    {
        QTest::addColumn<int>("holdSeconds");
        QTest::addColumn<int>("employeeId");
        QTest::addColumn<int>("secondsAfterPunch");
        QTest::addColumn<bool>("repeat");
        // Employee 7 punched by scan at 09:00:00.
        QTest::newRow("same employee at once") << 60 << 7 << 0 << true;
        QTest::newRow("same employee within the hold") << 60 << 7 << 59 << true;
        // The hold is half-open. With 60 seconds, offsets 0 to 59 are repeats and offset 60 is a
        // new punch.
        QTest::newRow("same employee once the hold is over") << 60 << 7 << 60 << false;
        QTest::newRow("another employee") << 60 << 8 << 3 << false;
        // A scan whose time is 5 seconds before the recorded punch is not treated as a repeat.
        QTest::newRow("clock set back") << 60 << 7 << -5 << false;
        // A hold of 0 makes even an immediate rescan a new punch.
        QTest::newRow("no hold") << 0 << 7 << 0 << false;
    }
    void repeats()
    {
        QFETCH(int, holdSeconds);
        QFETCH(int, employeeId);
        QFETCH(int, secondsAfterPunch);
        QFETCH(bool, repeat);
        const QDateTime punch(QDate(2026, 12, 7), QTime(9, 0));
        TScanRepeats repeats;
        repeats.Punched(7, punch, holdSeconds);
        QCOMPARE(repeats.IsRepeat(employeeId, punch.addSecs(secondsAfterPunch), holdSeconds), repeat);
    }

    // Each employee has a hold of their own; a new punch starts it again.
    void holdPerEmployeeFromTheLastPunch()
    {
        const QDateTime start(QDate(2026, 12, 7), QTime(9, 0));
        TScanRepeats repeats;
        repeats.Punched(7, start, 60);
        repeats.Punched(8, start.addSecs(50), 60);
        // Employee 7 at 70 s is 10 s past its 60 s hold. Employee 8 punched at 50 s, so 70 s is
        // only 20 s into its hold. The second punch of 7 at 70 s restarts its hold, so 100 s is 30
        // s in.
        QVERIFY(!repeats.IsRepeat(7, start.addSecs(70), 60));
        QVERIFY(repeats.IsRepeat(8, start.addSecs(70), 60));
        repeats.Punched(7, start.addSecs(70), 60);
        QVERIFY(repeats.IsRepeat(7, start.addSecs(100), 60));
    }
};

QTEST_GUILESS_MAIN(TestScanRepeats)
#include "tst_scanrepeats.moc"
