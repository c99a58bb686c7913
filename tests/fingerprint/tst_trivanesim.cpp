// The simulated reader library through its C interface, with fingers placed by trivane-sim.
#include "tests/fingerprint/SimReader.h"
#include "fingerprint_com/TrivaneSDK.h"

#include <QTest>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Short waits: a finger the test placed is taken at once, and a missing one should fail quickly.
constexpr int32_t kWaitMs = 150;
// How long a step may take before the test gives up on it; a limit against hangs, not a measure.
constexpr int32_t kPatienceMs = 20000;

// Wraps one library session: Init in the constructor, Terminate in the destructor. Copying is
// deleted so each handle is terminated once. The conversion lets a Session be passed straight to
// any TrivAPI call.
class Session final {
public:
    Session() { TrivAPI_Init(&handle); }
    ~Session() { TrivAPI_Terminate(handle); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    operator TrivAPI_HANDLE() const { return handle; }

    // Left public so tests can build handles that are not sessions from it, such as handle + 1000.
    TrivAPI_HANDLE handle = 0;
};

// A caller's text template, as the automation object builds one: length 0, the text ends at NUL.
class Input final {
public:
    // m_textFir points into m_text's buffer and m_input points at m_textFir, so each Input is used
    // only where it was built and stays alive across the call it is passed to.
    explicit Input(std::string text) : m_text(std::move(text))
    {
        m_textFir.length = 0;
        m_textFir.textFIR = m_text.data();
        m_input.form = TRIVAPI_FIR_FORM_TEXTENCODE;
        m_input.textFIR = &m_textFir;
    }
    // Unary & is overloaded, so &input yields the TrivAPI_INPUT_FIR pointer the C calls take
    // rather than the address of the Input.
    const TrivAPI_INPUT_FIR* operator&() const { return &m_input; }

private:
    std::string m_text;
    TrivAPI_TEXT_FIR m_textFir{};
    TrivAPI_INPUT_FIR m_input{};
};

// Returns a record's template text and frees both the text copy and the handle. If the text cannot
// be obtained, it returns an empty string and frees nothing.
std::string TextAndFree(TrivAPI_HANDLE session, TrivAPI_FIR_HANDLE fir)
{
    TrivAPI_TEXT_FIR text{};
    if (TrivAPI_GetTextFIRFromHandle(session, fir, &text, 0) != 0)
        return {};
    // Built from length rather than from a terminating NUL, so the whole reported text is kept.
    std::string result(text.textFIR, text.length);
    TrivAPI_FreeTextFIR(session, &text);
    TrivAPI_FreeFIRHandle(session, fir);
    return result;
}

// The code of an enrolment; the template text in *enrolled on success.
uint32_t Enroll(TrivAPI_HANDLE session, std::string* enrolled, const TrivAPI_PAYLOAD* payload = nullptr)
{
    TrivAPI_FIR_HANDLE fir = 0;
    // No input record and no window option: the library takes the samples from fingers placed with
    // trivane-sim, waiting at most kWaitMs.
    const uint32_t code = TrivAPI_Enroll(session, nullptr, &fir, payload, kWaitMs, nullptr, nullptr);
    // enrolled may be null when only the code matters, as in oversizedPayloadIsRefused.
    if (code == 0 && enrolled)
        *enrolled = TextAndFree(session, fir);
    return code;
}

uint32_t Capture(TrivAPI_HANDLE session, std::string* captured)
{
    TrivAPI_FIR_HANDLE fir = 0;
    const uint32_t code = TrivAPI_Capture(session, TRIVAPI_PURPOSE_VERIFY, &fir, kWaitMs, nullptr, nullptr);
    if (code == 0 && captured)
        *captured = TextAndFree(session, fir);
    return code;
}

bool Matches(TrivAPI_HANDLE session, const std::string& captured, const std::string& stored)
{
    // Starts at -1, so a call that succeeds without setting the flag does not count as a match.
    int32_t matched = -1;
    TrivAPI_PAYLOAD payload{};
    const Input capturedInput(captured), storedInput(stored);
    // A failing comparison counts as no match. The payload is freed only after a successful call.
    if (TrivAPI_VerifyMatch(session, &capturedInput, &storedInput, &matched, &payload) != 0)
        return false;
    TrivAPI_FreePayload(session, &payload);
    return matched == 1;
}

// Reads the current settings first so that only securityLevel changes. GetInitInfo's code is
// ignored and SetInitInfo's is returned; in initInfoOutOfRange levels 0 and 10 give 5, and 9 gives
// 0.
uint32_t SetSecurityLevel(TrivAPI_HANDLE session, uint32_t level)
{
    TrivAPI_INIT_INFO info{};
    TrivAPI_GetInitInfo(session, 0, &info);
    info.securityLevel = level;
    return TrivAPI_SetInitInfo(session, 0, &info);
}

// A session with the reader open, on a spool of its own.
struct OpenReader {
    // Declared before session, so the session is constructed after the reader and terminated
    // before it.
    SimReader reader;
    Session session;

    // Opens the reader, then runs trivane-sim with the arguments when there are any.
    bool Prepare(const QStringList& tool = {})
    {
        // The && short-circuits: trivane-sim runs only after the device opened, and an empty list
        // skips it.
        return TrivAPI_OpenDevice(session, TRIVAPI_DEVICE_AUTO) == 0 && (tool.isEmpty() || reader.Run(tool) == 0);
    }
};

// An open reader with one finger enrolled.
struct EnrolledReader : OpenReader {
    // Filled by Enrol only when enrolment succeeds.
    std::string enrolled;

    bool Enrol(const QString& finger, const TrivAPI_PAYLOAD* payload = nullptr)
    {
        // The finger is placed twice because enrolment takes two samples of one finger;
        // enrolmentEnds shows that one sample gives 513.
        return Prepare({u"place"_s, finger, u"--times"_s, u"2"_s}) && Enroll(session, &enrolled, payload) == 0;
    }
};

QList<uint16_t> Enumerate(TrivAPI_HANDLE session)
{
    uint32_t count = 0;
    TrivAPI_DEVICE_ID* ids = nullptr;
    // On failure, returns the single id 0xFFFF so the comparison with any expected list fails
    // visibly rather than looking like no readers.
    if (TrivAPI_EnumerateDevice(session, &count, &ids) != 0)
        return {{0xFFFF}};
    // Copies count ids, in the library's order.
    return QList<uint16_t>(ids, ids + count);
}

} // namespace

// Each test builds its own SimReader and sessions, so no reader state carries from one test to the
// next.
class TestTrivaneSim : public QObject {
    Q_OBJECT
private slots:
    void connectedDevices_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<uint16_t>>("devices");
        // The setting lists reader ids separated by commas or blanks; ids above 255, such as 258,
        // are accepted.
        QTest::newRow("two readers") << u"1,2"_s << QList<uint16_t>{1, 2};
        QTest::newRow("blank-separated") << u"3 258"_s << QList<uint16_t>{3, 258};
        QTest::newRow("none") << u"none"_s << QList<uint16_t>{};
        QTest::newRow("empty") << QString() << QList<uint16_t>{};
        // A setting holding the reserved id 255 or unparsable text yields the single reader 2, the
        // same as SimReader's default in defaultSettings.
        QTest::newRow("reserved id falls back to the default") << u"255"_s << QList<uint16_t>{2};
        QTest::newRow("garbage falls back to the default") << u"two"_s << QList<uint16_t>{2};
    }
    void connectedDevices()
    {
        QFETCH(QString, setting);
        QFETCH(QList<uint16_t>, devices);
        // Created before the session and destroyed after it.
        SimReader reader(setting);
        Session session;
        QCOMPARE(Enumerate(session), devices);
    }

    // Each step is "open N" or "close N" with the code it must give, on readers 1 and 2.
    void openAndClose_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Each step reads operation, device id, expected code. Ids 3, 0 and 257 are all unknown
        // here and give 257, for close as well as open.
        QTest::newRow("known reader") << QStringList{u"open 1 0"_s, u"close 1 0"_s};
        QTest::newRow("unknown reader") << QStringList{u"open 3 257"_s, u"open 0 257"_s, u"open 257 257"_s, u"close 7 257"_s};
        // Opening 255 opens reader 1: closing 2 then gives 260, the code for a reader not open,
        // while closing 1 succeeds.
        QTest::newRow("any reader opens the first") << QStringList{u"open 255 0"_s, u"close 2 260"_s, u"close 1 0"_s};
        // A session holding reader 1 gets 259 for reader 2. Close 255 closes whatever the session
        // holds, after which opening 2 succeeds.
        QTest::newRow("one reader per session") << QStringList{u"open 1 0"_s, u"open 2 259"_s, u"close 255 0"_s, u"open 2 0"_s};
        QTest::newRow("close what is not open") << QStringList{u"close 1 260"_s, u"close 255 260"_s};
    }
    void openAndClose()
    {
        QFETCH(QStringList, steps);
        SimReader reader(u"1,2"_s);
        Session session;
        for (const auto& step : steps) {
            const auto parts = step.split(u' ');
            // Anything other than "open" in the first word runs CloseDevice.
            const auto device = static_cast<TrivAPI_DEVICE_ID>(parts[1].toUInt());
            const uint32_t code = parts[0] == u"open" ? TrivAPI_OpenDevice(session, device)
                                                      : TrivAPI_CloseDevice(session, device);
            // The failure message shows the code actually returned next to the step.
            QVERIFY2(code == parts[2].toUInt(), qPrintable(step + u" gave %1"_s.arg(code)));
        }
    }

    void readerIsOpenInOneSessionAtATime()
    {
        SimReader reader;
        Session first, second;
        // A second session gets 258 for a reader the first holds, and succeeds once the first
        // closes it.
        QCOMPARE(TrivAPI_OpenDevice(first, 2), 0u);
        QCOMPARE(TrivAPI_OpenDevice(second, 2), 258u);
        QCOMPARE(TrivAPI_CloseDevice(first, 2), 0u);
        QCOMPARE(TrivAPI_OpenDevice(second, 2), 0u);
    }

    void captureNeedsAnOpenReader()
    {
        SimReader reader;
        Session session;
        // Without OpenDevice the capture fails with 260 before taking anything, so the placed
        // finger is still pending.
        QVERIFY(reader.Place(u"alice"_s));
        QCOMPARE(Capture(session, nullptr), 260u);
        QCOMPARE(reader.PendingCount(), 1);
    }

    void captureTakesOnlyFingersForItsReader()
    {
        SimReader reader(u"1,2"_s);
        Session one, two;
        QCOMPARE(TrivAPI_OpenDevice(one, 1), 0u);
        QCOMPARE(TrivAPI_OpenDevice(two, 2), 0u);
        // The finger is placed for reader 1 only. Reader 2's capture times out with 515 and leaves
        // it pending, then reader 1's capture takes it.
        QVERIFY(reader.Place(u"alice"_s, {u"--device"_s, u"1"_s}));
        QCOMPARE(Capture(two, nullptr), 515u);
        QCOMPARE(reader.PendingCount(), 1);
        QCOMPARE(Capture(one, nullptr), 0u);
        QCOMPARE(reader.PendingCount(), 0);
    }

    void captureEnds_data()
    {
        QTest::addColumn<QStringList>("tool");
        QTest::addColumn<uint>("code");
        // With nothing to take, the capture waits kWaitMs and gives 515; a cancel issued through
        // trivane-sim gives 513.
        QTest::newRow("no finger: time-out") << QStringList() << 515u;
        QTest::newRow("cancelled") << QStringList{u"cancel"_s} << 513u;
        QTest::newRow("quality below VerifyImageQuality is refused")
            << QStringList{u"place"_s, u"alice"_s, u"--quality"_s, u"10"_s} << 515u;
        QTest::newRow("finger lifted before the capture") << QStringList{u"place"_s, u"alice"_s, u"--hold"_s, u"1"_s} << 515u;
    }
    void captureEnds()
    {
        QFETCH(QStringList, tool);
        QFETCH(uint, code);
        OpenReader fixture;
        QVERIFY(fixture.Prepare(tool));
        // The wait comes before the capture so that, as the row says, the held finger is lifted by
        // the time the capture looks.
        if (tool.contains(u"--hold"_s))
            QTest::qWait(1100);
        QCOMPARE(Capture(fixture.session, nullptr), code);
        // Every row ends with nothing pending.
        QCOMPARE(fixture.reader.PendingCount(), 0);
    }

    // A capture sleeps until something happens; what happens must wake it long before its time-out.
    void waitingCaptureWakesFor_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<uint>("code");
        QTest::newRow("a finger placed") << false << 0u;
        QTest::newRow("a cancel from another thread") << true << 513u;
    }
    void waitingCaptureWakesFor()
    {
        QFETCH(bool, cancel);
        QFETCH(uint, code);
        OpenReader fixture;
        QVERIFY(fixture.Prepare());
        // 0xFFFFFFFF marks that the capture thread has not yet stored a result.
        std::atomic<uint32_t> result = 0xFFFFFFFF;
        std::thread capture([&] {
            TrivAPI_FIR_HANDLE fir = 0;
            // kPatienceMs is long enough that only the finger or the cancel can end this capture
            // with the expected code.
            result = TrivAPI_Capture(fixture.session, TRIVAPI_PURPOSE_VERIFY, &fir, kPatienceMs, nullptr, nullptr);
            if (result == 0)
                TrivAPI_FreeFIRHandle(fixture.session, fir);
        });
        // Polls trivane-sim's status until one reader waits, so the finger or cancel arrives only
        // after the capture sleeps; that tests the wake-up, not a finger taken on entry.
        const auto waits = [&] {
            QString status;
            fixture.reader.Run({u"status"_s}, &status);
            return status.contains(u"readers waiting for a finger: 1"_s);
        };
        const bool waited = QTest::qWaitFor(waits, kPatienceMs);
        if (cancel)
            TrivAPI_CancelCapture(fixture.session);
        else
            fixture.reader.Place(u"alice"_s);
        // The join comes before the checks, so a failing QVERIFY never returns with the thread
        // joinable, which would call std::terminate.
        capture.join();
        QVERIFY(waited);
        QCOMPARE(uint(result), code);
    }

    // A cancel is not lost when it comes just before the wait: it ends the next capture, and only that.
    void cancelBeforeTheCaptureEndsOnlyThatCapture()
    {
        OpenReader fixture;
        QVERIFY(fixture.Prepare());
        // A cancel with no capture running is kept: the next capture ends with 513, and the one
        // after waits and times out with 515, so the cancel was used once.
        QCOMPARE(TrivAPI_CancelCapture(fixture.session), 0u);
        QCOMPARE(Capture(fixture.session, nullptr), 513u);
        QCOMPARE(Capture(fixture.session, nullptr), 515u);
        // A handle 100 past the session gets a nonzero code from CancelCapture.
        QVERIFY(TrivAPI_CancelCapture(fixture.session + 100) != 0u);
    }

    void enrolmentEnds_data()
    {
        QTest::addColumn<QStringList>("tool");
        QTest::addColumn<uint>("code");
        // Enrolment succeeds only with two samples of one finger: none, one, or a cancel give 513,
        // and samples of two different fingers give 517.
        QTest::newRow("no finger: nothing taken") << QStringList() << 513u;
        QTest::newRow("one sample of two") << QStringList{u"place"_s, u"alice"_s} << 513u;
        QTest::newRow("cancelled") << QStringList{u"cancel"_s} << 513u;
        QTest::newRow("samples of two fingers") << QStringList{u"place"_s, u"alice"_s, u"bob"_s} << 517u;
        QTest::newRow("two samples of one finger") << QStringList{u"place"_s, u"alice"_s, u"--times"_s, u"2"_s} << 0u;
    }
    void enrolmentEnds()
    {
        QFETCH(QStringList, tool);
        QFETCH(uint, code);
        OpenReader fixture;
        QVERIFY(fixture.Prepare(tool));
        std::string enrolled;
        QCOMPARE(Enroll(fixture.session, &enrolled), code);
        // Template text is filled exactly when the code is 0.
        QCOMPARE(enrolled.empty(), code != 0);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("presented");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<uint>("securityLevel");
        QTest::addColumn<bool>("matched");
        // With a quality-80 image the same finger matches at levels 5 and 9, and other fingers
        // fail even at level 1; a quality-40 image matches at level 1 but not at level 9.
        QTest::newRow("same finger") << u"alice-thumb"_s << u"80"_s << 5u << true;
        QTest::newRow("same finger, strictest level") << u"alice-thumb"_s << u"80"_s << 9u << true;
        QTest::newRow("another finger of hers") << u"alice-index"_s << u"80"_s << 5u << false;
        QTest::newRow("another finger, laxest level") << u"bob-thumb"_s << u"80"_s << 1u << false;
        QTest::newRow("poor image, laxest level") << u"alice-thumb"_s << u"40"_s << 1u << true;
        QTest::newRow("poor image, strictest level") << u"alice-thumb"_s << u"40"_s << 9u << false;
    }
    void matching()
    {
        QFETCH(QString, presented);
        QFETCH(QString, quality);
        QFETCH(uint, securityLevel);
        QFETCH(bool, matched);
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice-thumb"_s));
        // The level changes after enrolment, so it affects only the matching below.
        QCOMPARE(SetSecurityLevel(fixture.session, securityLevel), 0u);

        const QStringList options{u"--quality"_s, quality};
        std::string captured;
        // The finger is placed again with the same quality because the capture used up the first
        // placement.
        QVERIFY(fixture.reader.Place(presented, options));
        QCOMPARE(Capture(fixture.session, &captured), 0u);
        QCOMPARE(Matches(fixture.session, captured, fixture.enrolled), matched);

        QVERIFY(fixture.reader.Place(presented, options));
        int32_t verified = -1;
        const Input stored(fixture.enrolled);
        // Verify captures and compares in one call, and its flag must agree with the
        // capture-then-VerifyMatch result above.
        QCOMPARE(TrivAPI_Verify(fixture.session, &stored, &verified, nullptr, kWaitMs, nullptr, nullptr), 0u);
        QCOMPARE(verified, matched ? 1 : 0);
    }

    void templateTextIsOnePrintableLine()
    {
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice"_s));
        QVERIFY(!fixture.enrolled.empty());
        // Every character must lie in 0x20 to 0x7E, so no newline, tab or NUL can split the
        // template or end it early.
        for (const char c : fixture.enrolled)
            QVERIFY2(c >= 0x20 && c < 0x7F, "only printable ASCII");
        // An enrolled template also stands as the captured side.
        QVERIFY(Matches(fixture.session, fixture.enrolled, fixture.enrolled));
    }

    void unreadableTemplates_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << u"empty"_s;
        QTest::newRow("not a template") << u"text"_s;
        QTest::newRow("prefix only") << u"prefix"_s;
        QTest::newRow("shortened") << u"shortened"_s;
        QTest::newRow("one character changed") << u"changed"_s;
        QTest::newRow("another reader's format") << u"lowercase"_s;
    }
    void unreadableTemplates()
    {
        QFETCH(QString, damage);
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice"_s));
        std::string text = fixture.enrolled;
        // For "prefix", a text with no ':' gives npos + 1, which wraps to 0 and leaves an empty
        // string. "changed" turns a middle 'A' into 'B' and any other character into 'A'. Anything
        // else, here "lowercase", makes the first character 't'.
        if (damage == u"empty")
            text.clear();
        else if (damage == u"text")
            text = "Alice's fingerprint";
        else if (damage == u"prefix")
            text = text.substr(0, text.find(':') + 1);
        else if (damage == u"shortened")
            text.resize(text.size() - 4);
        else if (damage == u"changed")
            text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
        else
            text[0] = 't';

        // A match reported before must not survive the failure.
        int32_t matched = 1;
        TrivAPI_PAYLOAD payload{};
        const Input good(fixture.enrolled), bad(text);
        // A damaged template fails with 8 whether it is the stored or the captured side; the flag,
        // set to 1 before, reads 0 and no payload comes back.
        QCOMPARE(TrivAPI_VerifyMatch(fixture.session, &good, &bad, &matched, &payload), 8u);
        QCOMPARE(matched, 0);
        QCOMPARE(payload.length, 0u);
        QCOMPARE(TrivAPI_VerifyMatch(fixture.session, &bad, &good, &matched, &payload), 8u);

        // Verification refuses it before asking for a finger.
        QVERIFY(fixture.reader.Place(u"alice"_s));
        // Reset to 1 so the next check shows that Verify clears the flag as well.
        matched = 1;
        QCOMPARE(TrivAPI_Verify(fixture.session, &bad, &matched, &payload, kWaitMs, nullptr, nullptr), 8u);
        QCOMPARE(matched, 0);
        // The finger placed for this call is still pending, so Verify rejected the template
        // without capturing.
        QCOMPARE(fixture.reader.PendingCount(), 1);
    }

    // The automation object passes a conversion buffer: the payload ends at its NUL, not at length.
    void payloadComesBackOnAMatchOnly_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<uint>("length");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("exact length") << QByteArray("emp-42") << 6u << QByteArray("emp-42");
        // The stored payload stops at the first NUL or at length, whichever comes first: 13 bytes
        // of "emp-42" plus NULs store "emp-42", length 3 stores "emp", and an all-NUL buffer
        // stores nothing.
        QTest::newRow("buffer longer than the text") << QByteArray("emp-42\0\0\0\0\0\0\0", 13) << 13u
                                                     << QByteArray("emp-42");
        QTest::newRow("length cuts the text") << QByteArray("emp-42") << 3u << QByteArray("emp");
        QTest::newRow("empty text") << QByteArray("\0\0\0", 3) << 3u << QByteArray();
    }
    void payloadComesBackOnAMatchOnly()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(uint, length);
        QFETCH(QByteArray, stored);
        // given points into buffer, which stays in scope for the whole test.
        TrivAPI_PAYLOAD given{length, buffer.data()};
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice"_s, &given));

        for (const QString& finger : {u"alice"_s, u"bob"_s}) {
            std::string captured;
            QVERIFY(fixture.reader.Place(finger));
            QCOMPARE(Capture(fixture.session, &captured), 0u);
            int32_t matched = 0;
            TrivAPI_PAYLOAD payload{};
            const Input capturedInput(captured), storedInput(fixture.enrolled);
            QCOMPARE(TrivAPI_VerifyMatch(fixture.session, &capturedInput, &storedInput, &matched, &payload), 0u);
            // Alice's capture matches and returns the stored payload; Bob's does not, and must
            // come back with length 0 and a null data pointer.
            const QByteArray expected = matched ? stored : QByteArray();
            QCOMPARE(matched, finger == u"alice" ? 1 : 0);
            QCOMPARE(payload.length, static_cast<uint32_t>(expected.size()));
            QCOMPARE(QByteArray(payload.data, payload.length), expected);
            QCOMPARE(payload.data == nullptr, expected.isEmpty());
            // FreePayload is called in both cases and must return 0 for the empty payload too.
            QCOMPARE(TrivAPI_FreePayload(fixture.session, &payload), 0u);
        }
    }

    void oversizedPayloadIsRefused()
    {
        OpenReader fixture;
        QVERIFY(fixture.Prepare({u"place"_s, u"alice"_s, u"--times"_s, u"2"_s}));
        // A 1025-byte payload is refused with 5 before any sample is taken, since both placed
        // samples stay pending.
        QByteArray text(1025, 'x');
        TrivAPI_PAYLOAD given{static_cast<uint32_t>(text.size()), text.data()};
        QCOMPARE(Enroll(fixture.session, nullptr, &given), 5u);
        QCOMPARE(fixture.reader.PendingCount(), 2);
    }

    void initInfoOutOfRange_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("code");
        // field indexes TrivAPI_INIT_INFO as an array of 32-bit words. Refused values give 5:
        // fingers outside 1 to 10, zero samples, a time-out over 600000, quality over 100, and a
        // security level outside 1 to 9. A time-out of 0 is accepted.
        QTest::newRow("structure type") << 0 << 1u << 5u;
        QTest::newRow("no fingers") << 1 << 0u << 5u;
        QTest::newRow("eleven fingers") << 1 << 11u << 5u;
        QTest::newRow("no samples") << 2 << 0u << 5u;
        QTest::newRow("time-out over ten minutes") << 3 << 600001u << 5u;
        QTest::newRow("no time-out") << 3 << 0u << 0u;
        QTest::newRow("enrol quality over 100") << 4 << 101u << 5u;
        QTest::newRow("verify quality 100") << 5 << 100u << 0u;
        QTest::newRow("security level 0") << 7 << 0u << 5u;
        QTest::newRow("security level 10") << 7 << 10u << 5u;
        QTest::newRow("security level 9") << 7 << 9u << 0u;
    }
    void initInfoOutOfRange()
    {
        QFETCH(int, field);
        QFETCH(uint, value);
        QFETCH(uint, code);
        SimReader reader;
        Session session;
        TrivAPI_INIT_INFO before{}, changed{}, after{};
        QCOMPARE(TrivAPI_GetInitInfo(session, 0, &before), 0u);
        changed = before;
        // This relies on TrivAPI_INIT_INFO being laid out as consecutive uint32_t members, with
        // each row's field number naming one of them.
        reinterpret_cast<uint32_t*>(&changed)[field] = value;
        QCOMPARE(TrivAPI_SetInitInfo(session, 0, &changed), code);
        QCOMPARE(TrivAPI_GetInitInfo(session, 0, &after), 0u);
        // A refused setting must leave every field as before; an accepted one must read back
        // exactly as written.
        QVERIFY(std::memcmp(&after, code == 0 ? &changed : &before, sizeof after) == 0);
    }

    void defaultSettings()
    {
        // The second argument becomes the capture time-out that GetInitInfo reports, 1234 here.
        SimReader reader(u"2"_s, 1234);
        Session session;
        TrivAPI_INIT_INFO info{};
        QCOMPARE(TrivAPI_GetInitInfo(session, 0, &info), 0u);
        QCOMPARE(info.captureTimeout, 1234u);
        QCOMPARE(info.securityLevel, 5u);
        QCOMPARE(info.samplesPerFinger, 2u);
    }

    void recordsAreFreedOnlyOnce()
    {
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice"_s));
        TrivAPI_FIR_HANDLE fir = 0;
        const Input input(fixture.enrolled);
        // Process turns the text template into a record whose text reads back unchanged.
        QCOMPARE(TrivAPI_Process(fixture.session, &input, &fir), 0u);
        TrivAPI_TEXT_FIR text{};
        QCOMPARE(TrivAPI_GetTextFIRFromHandle(fixture.session, fir, &text, 0), 0u);
        QCOMPARE(std::string(text.textFIR, text.length), fixture.enrolled);
        QCOMPARE(TrivAPI_FreeTextFIR(fixture.session, &text), 0u);
        // FreeTextFIR clears the pointer and the length, so the second call finds nothing to free
        // and still returns 0.
        QVERIFY(text.textFIR == nullptr && text.length == 0);
        QCOMPARE(TrivAPI_FreeTextFIR(fixture.session, &text), 0u);

        char foreign[] = "not the library's";
        TrivAPI_TEXT_FIR notOurs{3, foreign};
        // Text the library did not allocate is refused with 3 and left pointing where it did.
        QCOMPARE(TrivAPI_FreeTextFIR(fixture.session, &notOurs), 3u);
        QCOMPARE(notOurs.textFIR, foreign);

        QCOMPARE(TrivAPI_FreeFIRHandle(fixture.session, fir), 0u);
        // A freed record gives 2 on a second free and on reading; a session handle 1000 past the
        // real one also gives 2.
        QCOMPARE(TrivAPI_FreeFIRHandle(fixture.session, fir), 2u);
        QCOMPARE(TrivAPI_GetTextFIRFromHandle(fixture.session, fir, &text, 0), 2u);
        QCOMPARE(TrivAPI_OpenDevice(fixture.session.handle + 1000, 2), 2u);
    }

    void createTemplateJoinsFingers()
    {
        EnrolledReader fixture;
        QVERIFY(fixture.Enrol(u"alice-thumb"_s));
        std::string index, captured;
        QVERIFY(fixture.reader.Place(u"alice-index"_s, {u"--times"_s, u"2"_s}));
        QCOMPARE(Enroll(fixture.session, &index), 0u);

        const Input first(fixture.enrolled), second(index);
        TrivAPI_FIR_HANDLE joined = 0;
        // Joining two single-finger templates gives one that a capture of either finger matches.
        QCOMPARE(TrivAPI_CreateTemplate(fixture.session, &first, &second, &joined, nullptr), 0u);
        const std::string both = TextAndFree(fixture.session, joined);
        for (const QString& finger : {u"alice-thumb"_s, u"alice-index"_s}) {
            QVERIFY(fixture.reader.Place(finger));
            QCOMPARE(Capture(fixture.session, &captured), 0u);
            QVERIFY(Matches(fixture.session, captured, both));
        }

        TrivAPI_INIT_INFO info{};
        TrivAPI_GetInitInfo(fixture.session, 0, &info);
        // With at most one finger per enrolment, joining two fingers is refused with 9.
        info.maxFingersForEnroll = 1;
        QCOMPARE(TrivAPI_SetInitInfo(fixture.session, 0, &info), 0u);
        QCOMPARE(TrivAPI_CreateTemplate(fixture.session, &first, &second, &joined, nullptr), 9u);
    }

    void toolRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each of these argument lists must make trivane-sim exit with 2 and leave nothing
        // pending.
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{u"press"_s};
        QTest::newRow("place without a finger") << QStringList{u"place"_s};
        QTest::newRow("quality over 100") << QStringList{u"place"_s, u"alice"_s, u"--quality"_s, u"101"_s};
        QTest::newRow("device 0") << QStringList{u"place"_s, u"alice"_s, u"--device"_s, u"0"_s};
        QTest::newRow("option without value") << QStringList{u"place"_s, u"alice"_s, u"--device"_s};
        QTest::newRow("unknown option") << QStringList{u"place"_s, u"alice"_s, u"--colour"_s, u"red"_s};
        QTest::newRow("control character in a name") << QStringList{u"place"_s, u"ali\tce"_s};
        QTest::newRow("reserved device id") << QStringList{u"config"_s, u"devices"_s, u"1,255"_s};
        QTest::newRow("negative time-out") << QStringList{u"config"_s, u"capture-timeout"_s, u"-1"_s};
    }
    void toolRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        SimReader reader;
        QCOMPARE(reader.Run(arguments), 2);
        QCOMPARE(reader.PendingCount(), 0);
    }

    void toolTemplatesMatchCapturesOfTheirFinger()
    {
        OpenReader fixture;
        QString output;
        // The template command prints one template line per finger, in argument order.
        QCOMPARE(fixture.reader.Run({u"template"_s, u"alice"_s, u"bob"_s}, &output), 0);
        const auto lines = output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);

        std::string captured;
        QVERIFY(fixture.Prepare({u"place"_s, u"bob"_s}));
        QCOMPARE(Capture(fixture.session, &captured), 0u);
        // Bob's capture matches only the second line, the one made for him.
        QVERIFY(!Matches(fixture.session, captured, lines[0].toStdString()));
        QVERIFY(Matches(fixture.session, captured, lines[1].toStdString()));
    }

    void configFileSetsTheReaders()
    {
        SimReader reader;
        // With the variable unset, the readers come from what "config devices" wrote, 5 and 6, and
        // reader 6 opens.
        qunsetenv("HORAVANT_SIM_DEVICES");
        QCOMPARE(reader.Run({u"config"_s, u"devices"_s, u"5,6"_s}), 0);
        Session session;
        QCOMPARE(Enumerate(session), (QList<uint16_t>{5, 6}));
        QCOMPARE(TrivAPI_OpenDevice(session, 6), 0u);
    }
};

// Runs the test class with a core application and no GUI.
QTEST_GUILESS_MAIN(TestTrivaneSim)
#include "tst_trivanesim.moc"
