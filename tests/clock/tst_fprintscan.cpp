// The continuous scan on a libfprint reader: libfprint's virtual_image (its own minutiae detection
// and matching on sample prints) and virtual_device (a match-on-chip reader told by commands what it
// scans, that it is unplugged). A plain object on the main thread stands in for the main window.
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/uFprintReader.h"
#include "clock/uScanThread.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// How long a step may take before the test gives up on it; a limit against hangs, not a measure.
constexpr int kPatienceMs = 20000;
// A stop ends the scan within this time.
constexpr int kStopMs = 1000;

struct TScanReceiver {
    QList<int> identified;
    QStringList troubles;
    QStringList endings;
};

TContinousScanThread* StartScan(const QString& driver, const QList<QPair<int, QString>>& prints, TScanReceiver& receiver)
{
    auto* scan = new TContinousScanThread();
    QObject::connect(scan, &TContinousScanThread::FingerIdentified, [&receiver](int id) { receiver.identified << id; });
    QObject::connect(scan, &TContinousScanThread::ReaderTrouble,
                     [&receiver](const QString& message) { receiver.troubles << message; });
    QObject::connect(scan, &TContinousScanThread::ScanEnded,
                     [&receiver](const QString& failure) { receiver.endings << failure; });
    scan->SetFprintPrints(driver, prints);
    scan->Start();
    return scan;
}

// Stops the scan and waits for its end, which must come within kStopMs.
bool StopsAtOnce(TContinousScanThread* scan)
{
    QPointer<TContinousScanThread> alive(scan);
    scan->Stop();
    return alive && alive->WaitForEnd(QDeadlineTimer(kStopMs));
}

} // namespace

class TestFprintScan : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then

    QString EnrolImage(const QString& finger)
    {
        m_virtual.Disconnect();
        TFprintReader reader;
        reader.SetFingerNeeded([this] { m_virtual.FeedNext(); });
        reader.Open(u"virtual_image"_s);
        m_virtual.Queue(QList<QByteArray>(reader.EnrollStages(), TVirtualFprint::Impression(finger)));
        return reader.Enroll({}, kPatienceMs);
    }

private slots:
    void initTestCase()
    {
        TContinousScanThread::SetFingerNeeded([this] { m_virtual.FeedNext(); });
    }

    // Every finger is identified on the scan's own thread and handed over, one after the other; a
    // finger nobody enrolled hands over nobody. A stop ends the waiting scan at once and frees the
    // reader.
    void identifiesEveryFingerUntilStopped()
    {
        const QList<QPair<int, QString>> prints{{7, EnrolImage(u"whorl"_s)}, {9, EnrolImage(u"loop-right"_s)}};
        m_virtual.Disconnect();
        m_virtual.Queue({TVirtualFprint::Impression(u"whorl"_s, {5, -4}), TVirtualFprint::Impression(u"arch"_s),
                         TVirtualFprint::Impression(u"loop-right"_s, {-3, 6})});
        TScanReceiver receiver;
        auto* scan = StartScan(u"virtual_image"_s, prints, receiver);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.identified.size(), 3, kPatienceMs);
        QCOMPARE(receiver.identified, (QList<int>{7, 0, 9}));
        QVERIFY(receiver.troubles.isEmpty());
        QVERIFY(StopsAtOnce(scan));
        QCOMPARE(receiver.endings, QStringList{QString()});
        TFprintReader after;
        after.Open(u"virtual_image"_s);
    }

    // A reader in use elsewhere is reported once and waited for; once free the scan takes it up by
    // itself. Unplugged during the scan: reported once, and the scan goes on waiting for it.
    void readerOutOfUseIsReportedOnceAndWaitedFor()
    {
        const QString storage = u"virtual_device_storage"_s;
        QString ana;
        {
            TFprintReader reader;
            reader.Open(storage);
            const auto sending = m_virtual.SendCommands({u"SET_ENROLL_STAGES 1"_s, u"SCAN ana"_s}, storage);
            ana = reader.Enroll({}, kPatienceMs);
        }
        auto holder = std::make_unique<TFprintReader>();
        holder->Open(storage);
        TScanReceiver receiver;
        auto* scan = StartScan(storage, {{3, ana}}, receiver);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.troubles.size(), 1, kPatienceMs);
        QCOMPARE(receiver.troubles.first(), TFprintReader::tr("The fingerprint reader is in use by another program."));
        QTest::qWait(7000); // two more tries: nothing more is reported
        QCOMPARE(receiver.troubles.size(), 1);

        holder.reset();
        QTRY_COMPARE_WITH_TIMEOUT(receiver.troubles, (QStringList{receiver.troubles.first(), QString()}), kPatienceMs);
        {
            const auto sending = m_virtual.SendCommands({u"SCAN ana"_s, u"SCAN nobody"_s}, storage);
            QTRY_COMPARE_WITH_TIMEOUT(receiver.identified, (QList<int>{3, 0}), kPatienceMs);
        }
        {
            const auto sending = m_virtual.SendCommands({u"UNPLUG"_s}, storage);
            QTRY_COMPARE_WITH_TIMEOUT(receiver.troubles.size(), 3, kPatienceMs);
        }
        QCOMPARE(receiver.troubles.last(), TFprintReader::tr("The fingerprint reader was unplugged."));
        QTest::qWait(4000); // looked for again, still missing: said once only
        QCOMPARE(receiver.troubles, receiver.troubles.mid(0, 3));
        QVERIFY(StopsAtOnce(scan));
        QCOMPARE(receiver.endings, QStringList{QString()});
    }

    // A reader that cannot identify, or nobody's prints to identify among: said once, no scanning.
    void unusableReaderIsReportedOnce_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("withPrints");
        QTest::addColumn<QString>("trouble");
        QTest::newRow("verify only") << u"virtual_device"_s << true
                                     << TContinousScanThread::tr("This fingerprint reader cannot tell whose finger it "
                                                                 "reads; the continuous scan needs a reader that can.");
        QTest::newRow("no prints") << u"virtual_image"_s << false
                                   << TContinousScanThread::tr("No employee has a fingerprint enrolled on this reader yet.");
    }
    void unusableReaderIsReportedOnce()
    {
        QFETCH(QString, driver);
        QFETCH(bool, withPrints);
        QFETCH(QString, trouble);
        QList<QPair<int, QString>> prints;
        if (withPrints) {
            TFprintReader reader;
            reader.Open(driver);
            const auto sending = m_virtual.SendCommands({u"SET_ENROLL_STAGES 1"_s, u"SCAN ana"_s}, driver);
            prints.append({3, reader.Enroll({}, kPatienceMs)});
        }
        TScanReceiver receiver;
        auto* scan = StartScan(driver, prints, receiver);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.troubles, QStringList{trouble}, kPatienceMs);
        QTest::qWait(4000);
        QCOMPARE(receiver.troubles, QStringList{trouble});
        QVERIFY(StopsAtOnce(scan));
    }
};

QTEST_GUILESS_MAIN(TestFprintScan)
#include "tst_fprintscan.moc"
