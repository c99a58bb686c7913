// The libfprint reader through libfprint itself: virtual_image runs its real minutiae detection and
// matching on sample fingerprint images (prints/README says where they come from); virtual_device
// is a match-on-chip reader driven by commands, for stages, retries, cancelling and unplugging.
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/uFprintReader.h"
#include "clock/uVelloxBSP.h"

#include <QElapsedTimer>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWait = 20000;
const QString kImage = QStringLiteral("virtual_image");
const QString kDevice = QStringLiteral("virtual_device");

// libfprint's retry reasons (FpDeviceRetry).
enum { RetryGeneral = 0, RetryTooShort = 1, RetryCentre = 2, RetryRemove = 3 };

QList<QByteArray> Impressions(const QString& finger, int count, QPoint shift = {})
{
    return QList<QByteArray>(count, TVirtualFprint::Impression(finger, shift));
}

} // namespace

class TestFprintReader : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual;
    std::unique_ptr<TFprintReader> m_reader;

    // A reader opened on the given virtual driver, its image requests fed from the queue.
    TFprintReader& Open(const QString& driver)
    {
        m_virtual.Disconnect();
        m_reader = std::make_unique<TFprintReader>();
        m_reader->SetFingerNeeded([this] { m_virtual.FeedNext(); });
        m_reader->Open(driver);
        return *m_reader;
    }

    QString EnrollImage(TFprintReader& reader, const QString& finger)
    {
        m_virtual.Queue(Impressions(finger, reader.EnrollStages()));
        return reader.Enroll({}, kWait);
    }

    static EFprintError::TKind FailureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EFprintError& error) {
            return error.Kind();
        }
        return EFprintError::TKind(-1);
    }

private slots:
    void cleanup()
    {
        m_reader.reset();
        m_virtual.Disconnect();
    }

    void listsVirtualReadersWithTheirDrivers()
    {
        TFprintReader reader;
        QStringList drivers;
        for (const auto& device : reader.Devices())
            drivers << device.Driver;
        QVERIFY2(drivers.contains(kImage) && drivers.contains(kDevice), qPrintable(drivers.join(u',')));
        QCOMPARE(FailureOf([&] { reader.Open(QStringLiteral("no_such_driver")); }), EFprintError::TKind::NoDevice);
    }

    // Two people enrolled from different fingers; each is found from another impression of the
    // same finger, a third finger belongs to nobody, and a finger already enrolled is recognised
    // when somebody else tries to enrol it.
    // Matching against many prints may outlast the wait for a finger; it is not cut off then.
    void matchingOutlastsTheWaitForAFinger()
    {
        TFprintReader& reader = Open(kImage);
        const QString loop = EnrollImage(reader, QStringLiteral("loop-right"));
        const QString whorl = EnrollImage(reader, QStringLiteral("whorl"));
        QList<QPair<int, QString>> templates(40, {1, loop});
        templates.append({2, whorl});
        const auto gallery = reader.LoadGallery(templates);
        m_virtual.Queue({TVirtualFprint::Impression(QStringLiteral("whorl"), {3, 3})});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(reader.Identify(*gallery, 1000), 2);
        QVERIFY2(clock.elapsed() > 1000, "the matching was quicker than the wait: the case shows nothing");
    }

    void imageReaderEnrolsIdentifiesAndVerifies()
    {
        TFprintReader& reader = Open(kImage);
        const QString whorl = EnrollImage(reader, QStringLiteral("whorl"));
        const QString loop = EnrollImage(reader, QStringLiteral("loop-right"));
        QVERIFY(TFprintReader::IsFprintTemplate(whorl));
        QVERIFY(whorl != loop);

        const auto gallery = reader.LoadGallery({{7, whorl}, {9, loop}, {11, QStringLiteral("AAEAAAB-automation")}});
        QCOMPARE(gallery->Count(), 2);
        const struct {
            const char* finger;
            QPoint shift;
            int owner;
        } cases[] = {
            {"whorl", {6, 4}, 7},
            {"loop-right", {-5, 3}, 9},
            {"arch", {}, 0},
            {"tented_arch", {2, 2}, 0},
        };
        for (const auto& c : cases) {
            m_virtual.Queue({TVirtualFprint::Impression(QString::fromLatin1(c.finger), c.shift)});
            QCOMPARE(reader.Identify(*gallery, kWait), c.owner);
        }

        m_virtual.Queue({TVirtualFprint::Impression(QStringLiteral("whorl"), {-4, -6})});
        QVERIFY(reader.Verify(whorl, kWait));
        m_virtual.Queue({TVirtualFprint::Impression(QStringLiteral("arch"))});
        QVERIFY(!reader.Verify(whorl, kWait));
        // An automation server's template is never handed to libfprint: no finger is even taken.
        QVERIFY(!reader.Verify(QStringLiteral("AAEAAAB-automation"), 100));
        QCOMPARE(m_virtual.Queued(), 0);
    }

    // The program's one fingerprint gateway with a libfprint reader behind it: the chosen model is
    // device 0, enrolment reports its stages, one-to-many finds the owner, and templates of the
    // automation server are never handed to libfprint, nor libfprint's to the automation server.
    void gatewayDrivesTheChosenLibfprintReader()
    {
        TVelloxBSP gateway(TReaderKind::Libfprint, kImage);
        QCOMPARE(gateway.Kind(), TReaderKind::Libfprint);
        QCOMPARE(gateway.Drivers().value(0), kImage);
        QVERIFY(gateway.Devices().value(0).endsWith(u"(virtual_image)"_s));
        m_virtual.Disconnect();
        gateway.FprintReader()->SetFingerNeeded([this] { m_virtual.FeedNext(); });
        gateway.OpenDevice(0);
        // A second session cannot take the reader meanwhile.
        TFprintReader other;
        QCOMPARE(FailureOf([&] { other.Open(kImage); }), EFprintError::TKind::Busy);

        QList<int> stagesDone;
        connect(&gateway, &TVelloxBSP::EnrollStage, this, [&](int done, int, const QString&) { stagesDone << done; });
        m_virtual.Queue(Impressions(u"whorl"_s, 5));
        const QString whorl = gateway.Enroll({});
        QCOMPARE(stagesDone, (QList<int>{1, 2, 3, 4, 5}));
        m_virtual.Queue(Impressions(u"arch"_s, 5));
        const QString arch = gateway.Enroll({});
        const QString automation = u"AAEAAAB-automation"_s;

        const QList<QPair<int, QString>> templates{{3, automation}, {4, whorl}, {8, arch}};
        m_virtual.Queue({TVirtualFprint::Impression(u"arch"_s, {3, -3})});
        QCOMPARE(gateway.Identify(templates), 8);
        m_virtual.Queue({TVirtualFprint::Impression(u"loop-right"_s)});
        QCOMPARE(gateway.Identify(templates), 0);

        QVERIFY(!gateway.Verify(automation));
        QCOMPARE(gateway.LastError(), TVelloxBSP::ForeignTemplate);
        QCOMPARE(gateway.CompareTemplates(whorl, whorl).ErrorCode, TVelloxBSP::ForeignTemplate);
        TVelloxBSP server; // the automation server, here without its object
        QCOMPARE(server.Kind(), TReaderKind::AutomationServer);
        QCOMPARE(server.CompareTemplates(automation, whorl).ErrorCode, TVelloxBSP::ForeignTemplate);
        QVERIFY(!server.Verify(whorl));
        QCOMPARE(server.LastError(), TVelloxBSP::ForeignTemplate);
    }

    void enrolmentCountsStagesAndExplainsRetries_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("advice");
        QTest::newRow("too short") << int(RetryTooShort) << TFprintReader::tr("The swipe was too short; try again.");
        QTest::newRow("centre") << int(RetryCentre) << TFprintReader::tr("Centre your finger on the reader and try again.");
        QTest::newRow("remove") << int(RetryRemove) << TFprintReader::tr("Lift your finger and place it again.");
        QTest::newRow("quality") << int(RetryGeneral) << TFprintReader::tr("The finger could not be read; place it again.");
    }
    void enrolmentCountsStagesAndExplainsRetries()
    {
        QFETCH(int, reason);
        QFETCH(QString, advice);
        TFprintReader& reader = Open(kDevice);
        QList<TFprintReader::TEnrollStage> stages;
        QString stored;
        {
            const auto sending = m_virtual.SendCommands({u"SET_ENROLL_STAGES 3"_s, u"SCAN ana"_s,
                                                         u"RETRY %1"_s.arg(reason), u"SCAN ana"_s, u"SCAN ana"_s});
            stored = reader.Enroll([&](const TFprintReader::TEnrollStage& stage) { stages << stage; }, kWait);
        }
        QVERIFY(TFprintReader::IsFprintTemplate(stored));
        QCOMPARE(stages.size(), 4);
        QCOMPARE(stages.at(0).Done, 1);
        QCOMPARE(stages.at(0).Total, 3);
        QCOMPARE(stages.at(1).Done, 1);
        QCOMPARE(stages.at(1).Retry, advice);
        QCOMPARE(stages.at(3).Done, 3);

        // The match-on-chip reader matches by what it scanned; another reader model refuses the print.
        {
            const auto sending = m_virtual.SendCommands({u"SCAN ana"_s});
            QVERIFY(reader.Verify(stored, kWait));
        }
        Open(kImage);
        QCOMPARE(FailureOf([&] { m_reader->Verify(stored, kWait); }), EFprintError::TKind::OtherModel);
        QCOMPARE(m_reader->LoadGallery({{3, stored}})->Count(), 0);
    }

    void cancelEndsAWaitingEnrolmentWithinASecond()
    {
        TFprintReader& reader = Open(kDevice);
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            reader.Cancel();
        });
        QElapsedTimer clock;
        clock.start();
        const auto kind = FailureOf([&] { reader.Enroll({}, kWait); });
        canceller.join();
        QCOMPARE(kind, EFprintError::TKind::Cancelled);
        QVERIFY(clock.elapsed() < 1300);
        // The reader stays usable after a cancelled operation.
        {
            const auto sending = m_virtual.SendCommands({u"SET_ENROLL_STAGES 1"_s, u"SCAN ben"_s});
            QVERIFY(TFprintReader::IsFprintTemplate(reader.Enroll({}, kWait)));
        }
        // A cancel between operations ends the next one at once, but never keeps the reader from
        // closing: another session can open it then.
        reader.Cancel();
        QCOMPARE(FailureOf([&] { reader.Enroll({}, kWait); }), EFprintError::TKind::Cancelled);
        reader.Cancel();
        reader.Close();
        TFprintReader other;
        other.Open(kDevice);
    }

    void nobodyAtTheReaderEndsAtTheTimeLimit()
    {
        TFprintReader& reader = Open(kDevice);
        QCOMPARE(FailureOf([&] { reader.Enroll({}, 300); }), EFprintError::TKind::TimedOut);
    }

    // Unplugged during a scan: the scan ends with Removed and the reader is gone from the list.
    void unpluggedReaderEndsTheScan()
    {
        TFprintReader& reader = Open(kDevice);
        QString stored;
        {
            const auto sending = m_virtual.SendCommands({u"SET_ENROLL_STAGES 1"_s, u"SCAN carl"_s});
            stored = reader.Enroll({}, kWait);
        }
        {
            const auto sending = m_virtual.SendCommands({u"UNPLUG"_s});
            QCOMPARE(FailureOf([&] { reader.Verify(stored, kWait); }), EFprintError::TKind::Removed);
        }
        reader.Close();
        QCOMPARE(FailureOf([&] { Open(kDevice); }), EFprintError::TKind::NoDevice);
    }
};

QTEST_GUILESS_MAIN(TestFprintReader)
#include "tst_fprintreader.moc"
