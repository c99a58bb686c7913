// The station end to end on a libfprint reader: the main window on the offscreen platform with
// continuous scan on libfprint's virtual_image reader, fingers given to it as images of sample
// prints, the identification by libfprint itself and the punches in a fresh SQLite database.
#include "ClockTestDatabase.h"
#include "ModalAnswers.h"
#include "VirtualFprint.h"

#include "fMainWindow.h"
#include "uAppStartup.h"
#include "uClock.h"
#include "uFprintReader.h"
#include "uScanThread.h"
#include "uVelloxBSP.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPatienceMs = 20000;

// A clock standing at a time the test chooses.
class TFixedClock final : public TClock {
public:
    explicit TFixedClock(QDateTime* now) : m_now(now) {}

protected:
    QDateTime LocalNow() const override { return *m_now; }

private:
    QDateTime* m_now;
};

} // namespace

class TestFprintStation : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then
    std::mutex m_fingerLock;
    bool m_fingerWanted = false; // the scan waits for a finger and none was queued
    std::unique_ptr<TClockTestDatabase> m_db;
    QDateTime m_now{QDate(2026, 3, 2), QTime(9, 0)};

    TAppRegistry& Settings() { return m_db->AppData().AppRegistry(); }
    QVariant Scalar(const QString& sql) { return m_db->Scalar(sql); }
    int LastOperation(int id) { return Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(); }
    int Records(int id, bool open)
    {
        return Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND CHECKOUTTIMESTAMP IS %2 NULL"_s.arg(id).arg(
                          open ? QString() : u"NOT"_s))
            .toInt();
    }

    // A finger put on the reader: given to the scan when it waits for one.
    void Place(const QString& finger, QPoint shift = {})
    {
        std::lock_guard lock(m_fingerLock);
        m_virtual.Queue({TVirtualFprint::Impression(finger, shift)});
        if (std::exchange(m_fingerWanted, false))
            m_virtual.FeedNext();
    }
    void FingerNeeded()
    {
        std::lock_guard lock(m_fingerLock);
        if (m_virtual.Queued() == 0)
            m_fingerWanted = true;
        else
            m_virtual.FeedNext();
    }

    // Enrolled on the station's reader model as the employee editor does, stored as its only print.
    void Enrol(int id, const QString& first, const QString& last, const QString& finger)
    {
        TFprintReader reader;
        reader.SetFingerNeeded([this] { m_virtual.FeedNext(); });
        reader.Open(u"virtual_image"_s);
        m_virtual.Queue(QList<QByteArray>(reader.EnrollStages(), TVirtualFprint::Impression(finger)));
        const QString print = reader.Enroll({}, kPatienceMs);
        m_virtual.Disconnect(); // every open listens anew
        m_db->AddEmployee(id, 1);
        m_db->Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = '%1', LASTNAME = '%2', AUTHFINGERPRINT = 1 WHERE EMPLOYEEID = %3"_s
                          .arg(first, last)
                          .arg(id));
        m_db->Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(id).arg(print));
    }

private slots:
    void init()
    {
        TClock::Install(std::make_unique<TFixedClock>(&m_now));
        TContinousScanThread::SetFingerNeeded([this] { FingerNeeded(); });
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        Enrol(4, u"Dee"_s, u"Diaz"_s, u"whorl"_s);
        Enrol(6, u"Fay"_s, u"Ford"_s, u"loop-right"_s);
        Settings().ReaderKind = int(TReaderKind::Libfprint);
        Settings().FprintDriver = u"virtual_image"_s;
        Settings().ContinuousScan = true;
        Settings().DisplayPictureTime = 1;
        AttachReader(m_db->AppData());
        QVERIFY(m_db->AppData().ReaderAvailable());
    }

    // A finger identified by libfprint checks its employee in, the same finger later checks her
    // out, a finger nobody enrolled punches nobody; stopping the scan gives the reader back.
    void scannedFingersCheckInAndOut()
    {
        TModalAnswers answers; // the start notice and the timed messages close as they come
        TfrmMainWindow window(m_db->AppData());
        window.ShowStation();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.Scanning());

        Place(u"whorl"_s, {4, -5});
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, true), 1, kPatienceMs);
        QCOMPARE(LastOperation(4), 1);
        QCOMPARE(LastOperation(6), 0);

        m_now = m_now.addSecs(2 * 3600);
        Place(u"whorl"_s, {-6, 3});
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, false), 1, kPatienceMs);
        QCOMPARE(Records(4, true), 0);
        QCOMPARE(LastOperation(4), 0);

        Place(u"arch"_s);
        QTRY_VERIFY_WITH_TIMEOUT(
            answers.Texts().contains(u"Fingerprint is incorrectly placed! Please try again after closing this window."_s),
            kPatienceMs);
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 1);

        window.findChild<QAction*>(u"actContinuousScan"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.Scanning(), kPatienceMs);
        QCOMPARE(window.findChild<QLabel*>(u"lblStatus"_s)->text(), u"Press Ctrl+C to START continuous scan..."_s);
        QVERIFY(m_db->AppData().Reader()->OpenDeviceId() >= 0);
    }

    void cleanup()
    {
        m_db->AppData().SetReader(nullptr);
        m_db.reset();
        TContinousScanThread::SetFingerNeeded({});
        TClock::Install(nullptr);
    }
};

QTEST_MAIN(TestFprintStation)
#include "tst_fprintstation.moc"
