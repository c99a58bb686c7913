// A finger identified by a libfprint reader punches its employee in and out: the station's data
// module on a SQLite file, templates enrolled through the program's fingerprint gateway on libfprint's
// virtual_image reader (sample prints of tests/fingerprint/prints), the one-to-many search of the
// identification and the punch engine.
#include "tests/clock/ClockTestDatabase.h"
#include "clock/uAppStartup.h"
#include "tests/fingerprint/VirtualFprint.h"
#include "foundation/uClock.h"
#include "clock/uFprintReader.h"
#include "clock/uIdentification.h"
#include "clock/uPunchEngine.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFprintPunch : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual; // before the first reader: libfprint reads its socket names then

    QString Enroll(TVelloxBSP& gateway, const QString& finger)
    {
        m_virtual.Queue(QList<QByteArray>(5, TVirtualFprint::Impression(finger)));
        return gateway.Enroll({});
    }

    int Identify(TIdentification& identification, TVelloxBSP& gateway, const QString& finger, QPoint shift)
    {
        m_virtual.Queue({TVirtualFprint::Impression(finger, shift)});
        TFingerprintMatch match;
        const int result = identification.SearchFingerprint(gateway, {}, false, &match);
        return result == FingerprintSearch::Found ? match.EmployeeId : 0;
    }

private slots:
    // The station starts with the chosen libfprint reader, and without fingerprints when that
    // reader is not connected.
    void stationAttachesTheChosenReader_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("available");
        QTest::newRow("connected") << u"virtual_image"_s << true;
        QTest::newRow("any") << QString() << true;
        QTest::newRow("not connected") << u"goodixmoc"_s << false;
    }
    void stationAttachesTheChosenReader()
    {
        QFETCH(QString, driver);
        QFETCH(bool, available);
        TClockTestDatabase database(TClockTestDatabase::Sqlite);
        QVERIFY(database.Start());
        database.AppData().AppRegistry().ReaderKind = int(TReaderKind::Libfprint);
        database.AppData().AppRegistry().FprintDriver = driver;
        AttachReader(database.AppData());
        QCOMPARE(TStationDevices::Of(database.AppData()).Reader()->Kind(), TReaderKind::Libfprint);
        QCOMPARE(TStationDevices::Of(database.AppData()).ReaderAvailable(), available);
        TStationDevices::Of(database.AppData()).SetReader(nullptr); // closes the reader for the next case
    }

    void fingerChecksItsEmployeeInAndOut()
    {
        TClockTestDatabase database(TClockTestDatabase::Sqlite);
        QVERIFY(database.Start());
        database.AddGroup(7, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        TVelloxBSP gateway(TReaderKind::Libfprint, u"virtual_image"_s);
        gateway.FprintReader()->SetFingerNeeded([this] { m_virtual.FeedNext(); });
        gateway.OpenDevice(0);

        const struct {
            int id;
            const char* finger;
        } staff[] = {{1, "whorl"}, {2, "loop-right"}};
        for (const auto& member : staff) {
            database.AddEmployee(member.id, 7);
            database.Execute(u"UPDATE EMPLOYEES SET LASTNAME = 'E%1', AUTHFINGERPRINT = 1 WHERE EMPLOYEEID = %1"_s.arg(member.id));
            const QString stored = Enroll(gateway, QString::fromLatin1(member.finger));
            database.Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(member.id).arg(stored));
            // The template column gives the text back byte for byte.
            QCOMPARE(database.Scalar(u"SELECT FIRTEXT FROM FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(member.id)).toString(),
                     stored);
        }

        TIdentification identification(database.AppData());
        TPunchEngine engine(database.AppData().Database(), database.AppData().Settings());
        const TDateTime now = TClock::Now();
        const int first = Identify(identification, gateway, u"loop-right"_s, {4, -3});
        QCOMPARE(first, 2);
        engine.RegisterCheckIn({.EmployeeId = first, .PunchTime = now});
        QCOMPARE(database.Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = 2"_s).toInt(), 1);

        const int again = Identify(identification, gateway, u"loop-right"_s, {-3, 5});
        QCOMPARE(again, 2);
        engine.RegisterCheckOut({.EmployeeId = again, .PunchTime = now + 1.0 / 24});
        QCOMPARE(database.Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = 2"_s).toInt(), 0);
        QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = 2"_s).toInt(), 1);

        // A finger nobody enrolled punches nobody.
        QCOMPARE(Identify(identification, gateway, u"arch"_s, {}), 0);
        QCOMPARE(database.Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = 1"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestFprintPunch)
#include "tst_fprintpunch.moc"
