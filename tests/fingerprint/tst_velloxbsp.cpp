// TVelloxBSP through the real path: the server registered in a class registry of the test's own,
// created by program id, its members called by name, the simulated reader behind it.
#include "tests/fingerprint/SimReader.h"
#include "clock/uVelloxBSP.h"

#include "automation/ComRuntime.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace automation;

namespace {

// Environment variable that points the registrar and the server lookup at a registry file of the
// test's own; init sets it again before every test because withoutTheServerTheReaderIsAbsent
// points it at a different file.
const char* const kRegistryVariable = "HORAVANT_AUTOMATION_REGISTRY";

// Runs the registrar on the server library, with the library path appended after the given flags,
// and succeeds only if the program finishes within 30 seconds, exits normally and returns 0, so a
// hang or a crash counts as failure.
bool RunRegistrar(const QStringList& arguments)
{
    QProcess registrar;
    registrar.start(QStringLiteral(HORAVANT_REGSVR), arguments + QStringList{QStringLiteral(TRIVANE_COM_LIBRARY)});
    return registrar.waitForFinished(30000) && registrar.exitStatus() == QProcess::NormalExit
           && registrar.exitCode() == 0;
}

// Reads a property by name through the object's dispatch interface; the call's result is ignored,
// so a failed read hands back a default-constructed Variant. The caller must make sure Dispatch()
// is not null, since it is dereferenced.
Variant Property(const TVelloxBSP& reader, std::u16string_view name)
{
    Variant value;
    CallByName(*reader.Dispatch(), name, DISPATCH_PROPERTYGET, {}, &value);
    return value;
}

// The server object's own ErrorCode property, read directly, as opposed to the wrapper's
// LastError.
int ObjectErrorCode(const TVelloxBSP& reader)
{
    return Property(reader, u"ErrorCode").int32();
}

// Runs the code on a thread of its own, as the continuous scan uses its reader.
void OnAnotherThread(const std::function<void()>& code)
{
    // Waits for the thread before returning, so the code has finished and everything it captured
    // by reference is still alive when the unique_ptr deletes the thread.
    std::unique_ptr<QThread> thread(QThread::create(code));
    thread->start();
    thread->wait();
}

} // namespace

// Each test gets a fresh simulated installation from init, while the registry file written once in
// initTestCase serves the whole run and lives as long as m_registryDir.
class TestVelloxBSP : public QObject {
    Q_OBJECT

    QTemporaryDir m_registryDir;
    // Encoded path of the registry file, kept so init can restore the environment variable.
    QByteArray m_registry;
    std::unique_ptr<SimReader> m_sim;

    // A fresh spool (and with it the simulated installation) for the rest of the test.
    void UseReaders(const QString& devices)
    {
        m_sim.reset(); // its destructor clears the variables the new one sets
        // The old simulator is destroyed before this one is built, so the new one's variables are
        // not cleared afterwards.
        m_sim = std::make_unique<SimReader>(devices);
    }

    // A wrapper with device 0 open and the finger enrolled; the template in *enrolled.
    std::unique_ptr<TVelloxBSP> EnrolledReader(const QString& finger, QString* enrolled,
                                               const QString& payload = {})
    {
        auto reader = std::make_unique<TVelloxBSP>();
        reader->OpenDevice(0);
        // The finger is placed for two captures, which one Enroll consumes; if placing fails,
        // *enrolled is left as the caller passed it, so callers start from an empty string and
        // check isEmpty.
        if (m_sim->Place(finger, {u"--times"_s, u"2"_s}))
            *enrolled = reader->Enroll(payload);
        return reader;
    }

    QString CaptureOf(TVelloxBSP& reader, const QString& finger, const QStringList& options = {})
    {
        // Returns an empty string both when placing fails and when the capture fails, so callers
        // only check for non-empty.
        return m_sim->Place(finger, options) ? reader.Capture() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_registryDir.isValid());
        m_registry = QFile::encodeName(m_registryDir.filePath(u"automation-registry"_s));
        qputenv(kRegistryVariable, m_registry);
        // Registers the server once into the test registry, so every later TVelloxBSP finds it
        // unless a test changes the variable.
        QVERIFY(RunRegistrar({u"-s"_s}));
    }
    void init()
    {
        qputenv(kRegistryVariable, m_registry);
        // The default installation is the single device "2", which namesConnectedReaders expects
        // to be listed as QMA71_0.
        UseReaders(u"2"_s);
        QVERIFY(m_sim->IsValid());
    }
    // Destroying the simulator clears the variables it set, so no simulated state leaks into the
    // next test.
    void cleanup() { m_sim.reset(); }

    void namesConnectedReaders_data()
    {
        QTest::addColumn<QString>("devices");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one reader") << u"2"_s << QStringList{u"QMA71_0"_s};
        // With ids 1 and 2, the odd id is listed as QMB71_0 and the even id as QMA71_0, in the
        // order given.
        QTest::newRow("odd and even ids") << u"1,2"_s << QStringList{u"QMB71_0"_s, u"QMA71_0"_s};
        // Ids 3 and 4 keep the same letter pattern, but with the suffix _2.
        QTest::newRow("ids 3 and 4") << u"3,4"_s << QStringList{u"QMB71_2"_s, u"QMA71_2"_s};
        QTest::newRow("no reader") << u"none"_s << QStringList();
    }
    void namesConnectedReaders()
    {
        QFETCH(QString, devices);
        QFETCH(QStringList, names);
        UseReaders(devices);
        // A freshly constructed wrapper has a dispatch interface but no open device, which
        // OpenDeviceId reports as -1.
        TVelloxBSP reader;
        QVERIFY(reader.Dispatch());
        QCOMPARE(reader.DeviceCount(), names.size());
        QCOMPARE(reader.Devices(), names);
        QCOMPARE(reader.OpenDeviceId(), -1);
        QCOMPARE(reader.WindowStyle(), quint16(0));
        // The wrapper's cached WindowStyle and the object's property agree at 0 before anything is
        // set.
        QCOMPARE(Property(reader, u"WindowStyle").int32(), 0);
    }

    void withoutTheServerTheReaderIsAbsent_data()
    {
        QTest::addColumn<bool>("unregister");
        QTest::newRow("empty registry") << false;
        QTest::newRow("server unregistered") << true;
    }
    void withoutTheServerTheReaderIsAbsent()
    {
        QFETCH(bool, unregister);
        QTemporaryDir dir;
        // A fresh path in a new temporary directory; in the "empty registry" row nothing is ever
        // written there.
        qputenv(kRegistryVariable, QFile::encodeName(dir.filePath(u"registry"_s)));
        if (unregister) {
            QVERIFY(RunRegistrar({u"-s"_s}));
            // Registering and then unregistering leaves a registry that exists but no longer holds
            // the server.
            QVERIFY(RunRegistrar({u"-s"_s, u"-u"_s}));
        }
        TVelloxBSP reader;
        QVERIFY(!reader.Dispatch());
        QCOMPARE(reader.DeviceCount(), 0);
        QVERIFY(reader.Devices().isEmpty());
        // CloseDevice and SetSkinResource are called outside the try, so the test expects neither
        // to throw without a server.
        reader.CloseDevice();
        reader.SetSkinResource(u"/opt/horavant/TRV2Eng.dll"_s);

        // Every operation that needs the server must throw an Exception, and each is tried on its
        // own so one failure does not hide another.
        const QList<std::pair<const char*, std::function<void()>>> operations{
            {"OpenDevice", [&] { reader.OpenDevice(0); }},
            {"SetWindowStyle", [&] { reader.SetWindowStyle(1); }},
            {"Capture", [&] { reader.Capture(); }},
            {"Enroll", [&] { reader.Enroll({}); }},
            {"Verify", [&] { reader.Verify(u"TRVSIM1:AAAA"_s); }},
            {"Match", [&] { reader.Match(u"TRVSIM1:AAAA"_s, u"TRVSIM1:AAAA"_s); }},
        };
        for (const auto& [name, operation] : operations) {
            bool raised = false;
            try {
                operation();
            } catch (const Exception&) {
                raised = true;
            }
            // The operation's name becomes the failure message, showing which call did not raise.
            QVERIFY2(raised, name);
        }
    }

    void enrolledFingerIsRecognised_data()
    {
        QTest::addColumn<QString>("presented");
        QTest::addColumn<bool>("matched");
        QTest::newRow("same finger") << u"alice-thumb"_s << true;
        QTest::newRow("another finger") << u"bob-thumb"_s << false;
    }
    void enrolledFingerIsRecognised()
    {
        QFETCH(QString, presented);
        QFETCH(bool, matched);
        QString enrolled;
        auto reader = EnrolledReader(u"alice-thumb"_s, &enrolled);
        QVERIFY(!enrolled.isEmpty());
        // A successful enrolment leaves LastError at 0.
        QCOMPARE(reader->LastError(), 0);

        const QString captured = CaptureOf(*reader, presented);
        QVERIFY(!captured.isEmpty());
        // The same finger matches its enrolment and another finger does not, while the capture
        // itself succeeds in both rows.
        QCOMPARE(reader->Match(captured, enrolled), matched);

        // Verify takes its own capture, so the finger has to be placed again.
        QVERIFY(m_sim->Place(presented));
        QCOMPARE(reader->Verify(enrolled), matched);
        QCOMPARE(reader->LastError(), 0);
    }

    // Match writes the enrolment's payload only on success; on a mismatch the caller's string
    // keeps its old value.
    void matchHandsBackThePayload()
    {
        QString enrolled;
        auto reader = EnrolledReader(u"alice"_s, &enrolled, u"employee 42"_s);
        QString payload;
        QVERIFY(reader->Match(CaptureOf(*reader, u"alice"_s), enrolled, &payload));
        QCOMPARE(payload, u"employee 42"_s);

        payload = u"untouched"_s;
        QVERIFY(!reader->Match(CaptureOf(*reader, u"bob"_s), enrolled, &payload));
        QCOMPARE(payload, u"untouched"_s);

        // The employee editor's duplicate check puts a fresh enrolment on the captured side.
        QVERIFY(reader->Match(enrolled, enrolled));
    }

    // Enrols 300 fingers from one placement list of two placements each, with payload i for
    // employee i, then searches all templates with one capture of employee 137.
    void oneToManySearchFindsTheRightEmployee()
    {
        constexpr int kEmployees = 300;
        constexpr int kWanted = 137;
        TVelloxBSP reader;
        reader.OpenDevice(0);
        QStringList fingers;
        for (int i = 0; i < kEmployees; ++i)
            fingers << u"employee-%1"_s.arg(i);
        // All placements are queued at once, and each Enroll consumes the next two in order, so
        // stored[i] belongs to employee-i.
        QVERIFY(m_sim->Place(fingers, {u"--times"_s, u"2"_s}));
        QStringList stored;
        for (int i = 0; i < kEmployees; ++i)
            stored << reader.Enroll(QString::number(i));
        QVERIFY(!stored.contains(QString()));

        const QString captured = CaptureOf(reader, fingers[kWanted]);
        QList<int> found;
        QString payload;
        for (int i = 0; i < kEmployees; ++i)
            if (reader.Match(captured, stored[i], &payload))
                found << i;
        QCOMPARE(found, QList<int>{kWanted});
        // Only the match writes the payload, so after all 300 comparisons it still holds "137"
        // from the one hit.
        QCOMPARE(payload, QString::number(kWanted));
    }

    void twoCapturesInARow()
    {
        QString alice, bob;
        auto reader = EnrolledReader(u"alice"_s, &alice);
        QVERIFY(m_sim->Place(u"bob"_s, {u"--times"_s, u"2"_s}));
        bob = reader->Enroll({});

        // Two queued placements are consumed in order, so the first capture is alice and the
        // second bob.
        QVERIFY(m_sim->Place({u"alice"_s, u"bob"_s}));
        const QString first = reader->Capture();
        const QString second = reader->Capture();
        QVERIFY(reader->Match(first, alice) && !reader->Match(first, bob));
        QVERIFY(reader->Match(second, bob) && !reader->Match(second, alice));
        // FIRTextData holds the text of the most recent capture, here the second one.
        QCOMPARE(QString::fromStdU16String(Property(*reader, u"FIRTextData").text()), second);
    }

    void captureTimeOutStaysInLastError()
    {
        TVelloxBSP reader;
        reader.OpenDevice(0);
        // With nothing placed, the capture times out and returns an empty string.
        QCOMPARE(reader.Capture(), QString());
        QCOMPARE(reader.LastError(), TVelloxBSP::CaptureTimeout);
        QVERIFY(!CaptureOf(reader, u"alice"_s).isEmpty());
        // A later successful capture does not reset LastError; the time-out code stays.
        QCOMPARE(reader.LastError(), TVelloxBSP::CaptureTimeout);
    }

    void enrolmentOutcome_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("tool");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("raises");
        // Code 513 with no exception: Enroll returns an empty string when nobody places a finger
        // or the enrolment is cancelled.
        QTest::newRow("nobody places a finger") << true << QStringList() << 513 << false;
        QTest::newRow("cancelled") << true << QStringList{u"cancel"_s} << 513 << false;
        // Two different fingers and no open device both throw, with codes 517 and 260.
        QTest::newRow("two different fingers") << true << QStringList{u"place"_s, u"alice"_s, u"bob"_s} << 517 << true;
        QTest::newRow("no device open") << false << QStringList{u"place"_s, u"alice"_s, u"alice"_s} << 260 << true;
    }
    void enrolmentOutcome()
    {
        QFETCH(bool, open);
        QFETCH(QStringList, tool);
        QFETCH(int, code);
        QFETCH(bool, raises);
        TVelloxBSP reader;
        if (open)
            reader.OpenDevice(0);
        if (!tool.isEmpty())
            QCOMPARE(m_sim->Run(tool), 0);
        try {
            // If Enroll throws, this comparison never runs and control goes straight to the
            // handler.
            QCOMPARE(reader.Enroll(u"payload"_s), QString());
            QVERIFY(!raises);
        } catch (const EVelloxError& error) {
            QVERIFY(raises);
            // The message embeds the same code that Code() returns.
            QCOMPARE(error.Message(), u"Error during enrollment process (%1)"_s.arg(error.Code()));
            QCOMPARE(error.Code(), code);
        }
        // LastError holds the code whether Enroll returned normally or threw.
        QCOMPARE(reader.LastError(), code);
    }

    void failedVerificationIsNoMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("tool");
        QTest::addColumn<int>("code");
        // The word "enrolled" is a marker that is replaced by the real template at verification;
        // the other rows pass their text as it is.
        QTest::newRow("time-out") << u"enrolled"_s << QStringList() << 515;
        QTest::newRow("cancelled") << u"enrolled"_s << QStringList{u"cancel"_s} << 513;
        QTest::newRow("unreadable template") << u"TRVSIM1:garbage"_s << QStringList{u"place"_s, u"alice"_s} << 8;
        QTest::newRow("no template") << QString() << QStringList{u"place"_s, u"alice"_s} << 1;
    }
    void failedVerificationIsNoMatch()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, tool);
        QFETCH(int, code);
        QString enrolled;
        auto reader = EnrolledReader(u"alice"_s, &enrolled);
        // A match just before must not carry over into the failed verification.
        QVERIFY(m_sim->Place(u"alice"_s));
        // This successful verification sets up the state that must not leak into the failing one.
        QVERIFY(reader->Verify(enrolled));
        if (!tool.isEmpty())
            QCOMPARE(m_sim->Run(tool), 0);
        // Each failure has to give false, with the row's code in LastError.
        QVERIFY(!reader->Verify(stored == u"enrolled" ? enrolled : stored));
        QCOMPARE(reader->LastError(), code);
    }

    void unreadableTemplatesNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("not a template") << u"12345"_s;
        // The damaged text keeps the template prefix, so it is not rejected on its prefix alone.
        QTest::newRow("damaged") << u"TRVSIM1:AfQBAQIA"_s;
    }
    void unreadableTemplatesNeverMatch()
    {
        QFETCH(QString, stored);
        QString enrolled;
        auto reader = EnrolledReader(u"alice"_s, &enrolled);
        const QString captured = CaptureOf(*reader, u"alice"_s);
        // The reader library of this test leaves its match flag as it was when a comparison fails:
        // right after a match, only the comparison's own result tells the failure apart.
        QVERIFY(reader->Match(captured, enrolled));
        // Each failing comparison sits between two successful ones, on either side of the
        // arguments, so a stale match flag would show up as a false match.
        QVERIFY(!reader->Match(captured, stored));
        QVERIFY(reader->Match(captured, enrolled));
        QVERIFY(!reader->Match(stored, enrolled));
        QVERIFY(reader->Match(captured, enrolled));
        const TVelloxBSP::TMatchResult result = reader->CompareTemplates(captured, stored);
        QVERIFY(!result.Matched);
        QCOMPARE(Property(*reader, u"IsMatched").int32(), 1); // left from the match before
        QCOMPARE(result.ErrorCode != 0, !stored.isEmpty()); // an empty text is never handed to the library
    }

    void securityLevelDecidesPoorImages_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("matched");
        QTest::newRow("lowest") << 1 << true;
        // The low-quality capture below is accepted at the lowest level and rejected at the
        // highest.
        QTest::newRow("highest") << 9 << false;
    }
    void securityLevelDecidesPoorImages()
    {
        QFETCH(int, level);
        QFETCH(bool, matched);
        QString enrolled;
        auto reader = EnrolledReader(u"alice"_s, &enrolled);
        // SecurityLevel is written straight to the object's property, and the put must succeed
        // before the capture.
        QVERIFY(Succeeded(CallByName(*reader->Dispatch(), u"SecurityLevel", DISPATCH_PROPERTYPUT, {Variant(level)})));
        const QString captured = CaptureOf(*reader, u"alice"_s, {u"--quality"_s, u"40"_s});
        QCOMPARE(reader->Match(captured, enrolled), matched);
    }

    void openTwiceInARow()
    {
        // Two devices: index 0 opens id 1 and index 1 opens id 2, in the order given.
        UseReaders(u"1,2"_s);
        TVelloxBSP reader;
        reader.OpenDevice(1);
        QCOMPARE(reader.OpenDeviceId(), 2);
        // Whatever is open is closed first, so the second open succeeds.
        reader.OpenDevice(0);
        QCOMPARE(reader.OpenDeviceId(), 1);
        reader.CloseDevice();
        QCOMPARE(reader.OpenDeviceId(), -1);
    }

    void openFailureRaisesWithTheCode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("code");
        QTest::newRow("index out of range") << 5 << false << 257;
        QTest::newRow("negative index") << -1 << false << 257;
        // In the busy row, a second wrapper holds device 0, so this wrapper cannot open it.
        QTest::newRow("reader open elsewhere") << 0 << true << 258;
    }
    void openFailureRaisesWithTheCode()
    {
        QFETCH(int, index);
        QFETCH(bool, busy);
        QFETCH(int, code);
        TVelloxBSP other, reader;
        if (busy)
            other.OpenDevice(0);
        try {
            reader.OpenDevice(index);
            // Reached only if OpenDevice returns normally, which fails the test.
            QFAIL("OpenDevice did not raise");
        } catch (const EVelloxError& error) {
            QCOMPARE(error.Message(), u"Error opening the device (%1)"_s.arg(error.Code()));
            QCOMPARE(error.Code(), code);
        }
        // A failed open leaves the wrapper with no device.
        QCOMPARE(reader.OpenDeviceId(), -1);
    }

    void closeWithoutOpenDeviceCallsNothing()
    {
        TVelloxBSP reader;
        // Writing FIRFormat leaves ErrorCode 13; any member the wrapper called would reset it.
        CallByName(*reader.Dispatch(), u"FIRFormat", DISPATCH_PROPERTYPUT, {Variant(1)});
        // With no device open, CloseDevice must not touch the object, which the unchanged code 13
        // shows.
        reader.CloseDevice();
        QCOMPARE(ObjectErrorCode(reader), 13);
    }

    // The continuous scan: the main wrapper hands the reader to a wrapper used on another thread.
    void readerPassesBetweenWrappersAndThreads()
    {
        QString enrolled;
        auto main = EnrolledReader(u"alice"_s, &enrolled);
        TVelloxBSP scan;
        // While the main wrapper holds the device, a second wrapper cannot open it.
        QVERIFY_THROWS_EXCEPTION(EVelloxError, scan.OpenDevice(0));

        // Once the main wrapper has closed it, the scan wrapper can open the same device on its
        // own thread.
        main->CloseDevice();
        QVERIFY(m_sim->Place(u"alice"_s));
        QString captured, failure;
        OnAnotherThread([&] {
            try {
                scan.OpenDevice(0);
                scan.SetWindowStyle(1);
                captured = scan.Capture();
                scan.CloseDevice();
            } catch (const Exception& error) {
                failure = error.Message();
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The window style set on the other thread can still be read from the wrapper here, and
        // its device is closed again.
        QCOMPARE(scan.WindowStyle(), quint16(1));
        QCOMPARE(scan.OpenDeviceId(), -1);
        main->OpenDevice(0);
        // The main wrapper opens the device again and matches the capture taken on the other
        // thread against its own enrolment.
        QVERIFY(main->Match(captured, enrolled));
    }
};

// Runs the tests with a core application only, without any GUI.
QTEST_GUILESS_MAIN(TestVelloxBSP)
#include "tst_velloxbsp.moc"
