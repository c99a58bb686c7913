// The APIInterface object over the simulated reader, called by member name as the time clock does.
// moc cannot parse the C++20 library headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "tests/fingerprint_com/ServerFixture.h"

#include "tests/fingerprint/SimReader.h"
#endif


#include <QTemporaryFile>
#include <QTest>

using namespace automation;
using namespace LateBound;

// Registered so that Variant can be held in the QList columns of the data-driven tests.
Q_DECLARE_METATYPE(automation::Variant)

namespace {
constexpr std::uint16_t kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
}

// Each test function gets its own registry, registration and simulated reader. init builds the
// fixture and registers the server, start creates the reader and one object, and cleanup tears
// them down in reverse.
class TestAPIInterface : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_server = std::make_unique<ServerFixture>();
    QVERIFY(m_server->isValid());
    // Registration must succeed before any object can be created by program id.
    QCOMPARE(ServerFixture::runRegistrar(false), 0);
  }
  void cleanup() {
    // The object goes first, then the reader, then the fixture, whose destructor frees unused
    // libraries and drops the registry variable.
    m_object.reset();
    m_reader.reset();
    m_server.reset();
  }

  // With a reader library present, a fresh object reports ErrorCode 0, and reading Version keeps
  // it at 0. No devices are counted before EnumerateDevice runs.
  void createdWithAReaderLibraryStartsClean() {
    start();
    QCOMPARE(ErrorCode(*m_object), 0);
    QCOMPARE(Text(*m_object, u"Version"), QStringLiteral("v1.0"));
    QCOMPARE(ErrorCode(*m_object), 0);
    QCOMPARE(Text(*m_object, u"FIRTextData"), QString());
    QCOMPARE(Int(*m_object, u"DeviceNum"), 0);
  }

  // Each row gives the simulator's device list and the ids that DeviceID should return in order.
  // The list "none" yields no reader.
  void devicesAreListedAndIndexed_data() {
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("one reader") << QStringLiteral("2") << QList<int>{2};
    QTest::newRow("three readers") << QStringLiteral("1,2,3") << QList<int>{1, 2, 3};
    QTest::newRow("second instance") << QStringLiteral("258") << QList<int>{258};
    QTest::newRow("no reader") << QStringLiteral("none") << QList<int>{};
  }
  void devicesAreListedAndIndexed() {
    QFETCH(QString, devices);
    QFETCH(QList<int>, ids);
    start(devices);
    Method(*m_object, u"EnumerateDevice");
    QCOMPARE(ErrorCode(*m_object), 0);
    QCOMPARE(Int(*m_object, u"DeviceNum"), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
      // DeviceID takes an index from 0 to DeviceNum - 1 and is read with the property-get flag
      // alone.
      QCOMPARE(Call(*m_object, u"DeviceID", DISPATCH_PROPERTYGET, {Variant(i)}).int32(), ids[i]);
      QCOMPARE(ErrorCode(*m_object), 0);
    }
    // These are three indices outside the range. For three readers they are -1, 3 and 5; for none
    // they are -1, 0 and 2. Each one must set ErrorCode 4.
    for (int outside : {-1, int(ids.size()), int(ids.size()) + 2}) {
      Call(*m_object, u"DeviceID", DISPATCH_PROPERTYGET, {Variant(outside)});
      QCOMPARE(ErrorCode(*m_object), 4);
    }
  }

  void firFormatIsFixed() {
    start();
    // Writing FIRFormat is refused with 13 and the value stays 0. The following successful read
    // resets ErrorCode to 0.
    Put(*m_object, u"FIRFormat", 3);
    QCOMPARE(ErrorCode(*m_object), 13);
    QCOMPARE(Int(*m_object, u"FIRFormat"), 0);
    QCOMPARE(ErrorCode(*m_object), 0);
  }

  void sessionSettingsAreReadAndWritten_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("CaptureTimeout") << QStringLiteral("CaptureTimeout") << 5000 << 0;
    // The lower-case name checks that members match without regard to letter case.
    QTest::newRow("SecurityLevel") << QStringLiteral("securitylevel") << 7 << 0;
    QTest::newRow("EnrollImageQuality") << QStringLiteral("EnrollImageQuality") << 60 << 0;
    QTest::newRow("VerifyImageQuality") << QStringLiteral("VerifyImageQuality") << 40 << 0;
    QTest::newRow("MaxFingersForEnroll") << QStringLiteral("MaxFingersForEnroll") << 3 << 0;
    // An out-of-range level is expected to give code 5 and keep the old value.
    QTest::newRow("SecurityLevel out of range") << QStringLiteral("SecurityLevel") << 10 << 5;
  }
  void sessionSettingsAreReadAndWritten() {
    QFETCH(QString, member);
    QFETCH(int, value);
    QFETCH(int, expectedCode);
    start();
    const std::u16string name = Wide(member);
    // The starting value is read so that a refused write can be shown to keep it.
    const int before = Int(*m_object, name.c_str());
    Put(*m_object, name.c_str(), value);
    QCOMPARE(ErrorCode(*m_object), expectedCode);
    // For example, writing SecurityLevel 10 gives ErrorCode 5, and the read still returns before.
    QCOMPARE(Int(*m_object, name.c_str()), expectedCode == 0 ? value : before);
    // The other settings are written back unchanged.
    if (member.compare(QStringLiteral("SecurityLevel"), Qt::CaseInsensitive) != 0)
      QCOMPARE(Int(*m_object, u"SecurityLevel"), 5);
  }

  void devicesOpenAndClose() {
    // The list "1,2" attaches ids 1 and 2. Id 9 is not attached, so opening it gives 257.
    start(QStringLiteral("1,2"));
    Method(*m_object, u"OpenDevice", {Variant(9)});
    QCOMPARE(ErrorCode(*m_object), 257);
    Method(*m_object, u"OpenDevice", {Variant(2), Variant(1)}); // instance 1: id 0x0102, not attached
    QCOMPARE(ErrorCode(*m_object), 257);
    Method(*m_object, u"OpenDevice", {Variant(2)});
    QCOMPARE(ErrorCode(*m_object), 0);
    Method(*m_object, u"AdjustDevice");
    QCOMPARE(ErrorCode(*m_object), 0);

    // A second object has its own session: the reader is taken.
    const auto other = ServerFixture::create();
    // A second object in the same process gets 258 for the reader that the first object holds.
    Method(*other, u"OpenDevice", {Variant(2)});
    QCOMPARE(ErrorCode(*other), 258);

    // Closing with 255 on the first object frees the reader, and after that the second object can
    // open it.
    Method(*m_object, u"CloseDevice", {Variant(255)});
    QCOMPARE(ErrorCode(*m_object), 0);
    Method(*other, u"OpenDevice", {Variant(2)});
    QCOMPARE(ErrorCode(*other), 0);
  }

  // Two fingers are queued and each Capture takes the next one, so the template held after the
  // second capture is bob's. The mixed-case name FirTextData reads the same property.
  void captureHoldsTheLastTemplate() {
    start();
    openReader();
    QVERIFY(m_reader->Place({QStringLiteral("alice"), QStringLiteral("bob")}));
    Method(*m_object, u"Capture");
    QCOMPARE(ErrorCode(*m_object), 0);
    const QString first = Text(*m_object, u"FirTextData");
    QVERIFY(first.startsWith(QStringLiteral("TRVSIM1:")));
    Method(*m_object, u"Capture");
    QCOMPARE(ErrorCode(*m_object), 0);
    const QString second = Text(*m_object, u"FIRTextData");
    QVERIFY(second != first);
    // matches runs VerifyMatch on this same object, so it also overwrites ErrorCode and IsMatched.
    QVERIFY(matches(second, finger(QStringLiteral("bob"))));
    QVERIFY(!matches(second, finger(QStringLiteral("alice"))));
  }

  void captureTimeOutKeepsTheHeldTemplate() {
    start();
    openReader();
    // Only one finger is placed, so after the first Capture the next one finds none and times out
    // under the short timeout with 515. The template held from the first capture stays.
    QVERIFY(m_reader->Place(QStringLiteral("alice")));
    Method(*m_object, u"Capture");
    const QString held = Text(*m_object, u"FIRTextData");
    Put(*m_object, u"CaptureTimeout", 100);
    Method(*m_object, u"Capture");
    QCOMPARE(ErrorCode(*m_object), 515);
    QCOMPARE(Text(*m_object, u"FIRTextData"), held);
  }

  // The cancel belongs to the capture it ends: it reports nothing through ErrorCode itself.
  void cancelEndsTheCaptureAndLeavesErrorCodeToIt() {
    start();
    openReader();
    Put(*m_object, u"CaptureTimeout", 100);
    Method(*m_object, u"Capture");
    QCOMPARE(ErrorCode(*m_object), 515);
    // CancelCapture is called directly to see its own HRESULT. It returns S_OK and leaves the 515
    // from the timed-out capture in ErrorCode.
    QCOMPARE(CallByName(*m_object, u"CancelCapture", DISPATCH_METHOD), S_OK);
    QCOMPARE(ErrorCode(*m_object), 515);
    Put(*m_object, u"CaptureTimeout", 20000);
    // The next capture, with no finger and a long 20000 timeout, is expected to report 513 rather
    // than 515.
    Method(*m_object, u"Capture");
    QCOMPARE(ErrorCode(*m_object), 513);
  }

  void enrolmentWithoutAFingerReports513() {
    start();
    openReader();
    Put(*m_object, u"CaptureTimeout", 100);
    // With no finger and a short timeout, Enroll reports 513, not the 515 that Capture gave, and
    // no template is held afterwards.
    Method(*m_object, u"Enroll", {Variant::Null()});
    QCOMPARE(ErrorCode(*m_object), 513);
    QCOMPARE(Text(*m_object, u"FIRTextData"), QString());
  }

  // A payload goes with a text by value, or by reference from two characters on.
  void enrolmentStoresThePayload_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("payload");
    QTest::newRow("one character by value") << QStringLiteral("value") << QStringLiteral("7") << QStringLiteral("7");
    // A one-character text sent by reference stores no payload, while the same text by value does.
    QTest::newRow("one character by reference") << QStringLiteral("reference") << QStringLiteral("7") << QString();
    QTest::newRow("two characters by reference") << QStringLiteral("reference") << QStringLiteral("42") << QStringLiteral("42");
    QTest::newRow("text by value") << QStringLiteral("value") << QStringLiteral("employee 12") << QStringLiteral("employee 12");
    QTest::newRow("empty text") << QStringLiteral("value") << QString() << QString();
    QTest::newRow("null") << QStringLiteral("null") << QString() << QString();
    // A number is not a text, so no payload is stored.
    QTest::newRow("number") << QStringLiteral("number") << QString() << QString();
    // PayloadLength counts UTF-8 bytes. P, e, a and the space take one byte each, ñ takes two and
    // € takes three, so the length is 9 for six characters.
    QTest::newRow("non-ASCII text") << QStringLiteral("value") << QStringLiteral("Peña €") << QStringLiteral("Peña €");
  }
  void enrolmentStoresThePayload() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, payload);
    start();
    openReader();
    // Kept as a named local because Variant::ByRef is built from it for the reference rows.
    std::u16string wide = Wide(text);
    Variant argument = kind == QStringLiteral("value")       ? Variant(wide)
                       : kind == QStringLiteral("reference") ? Variant::ByRef(wide)
                       : kind == QStringLiteral("null")      ? Variant::Null()
                                                             : Variant(12);
    // The simulator is asked to present carol twice (--times 2) for the enrolment.
    QVERIFY(m_reader->Place(QStringLiteral("carol"), {QStringLiteral("--times"), QStringLiteral("2")}));
    Method(*m_object, u"Enroll", {argument});
    QCOMPARE(ErrorCode(*m_object), 0);
    const QString enrolled = Text(*m_object, u"FirTextData");

    // The enrolled template must match an ideal enrolment of carol. This VerifyMatch runs before
    // the payload members are read, with the enrolled template as its stored argument.
    QVERIFY(matches(finger(QStringLiteral("carol")), enrolled));
    // IsPayload is 1 exactly when a payload is expected.
    QCOMPARE(Int(*m_object, u"IsPayload"), payload.isEmpty() ? 0 : 1);
    QCOMPARE(Text(*m_object, u"PayLoadData"), payload);
    QCOMPARE(Int(*m_object, u"PayloadLength"), int(payload.toUtf8().size()));
  }

  void verifyCapturesAndCompares() {
    start();
    openReader();
    // The stored template carries payload D-7. The first Verify captures dave and matches; the
    // second captures erin, matches nothing, and clears IsPayload and PayloadData.
    const QString stored = finger(QStringLiteral("dave"), QStringLiteral("D-7"));
    QVERIFY(m_reader->Place({QStringLiteral("dave"), QStringLiteral("erin")}));
    std::u16string wide = Wide(stored);
    // The first Verify passes the template by reference and the second by value; both forms are
    // accepted.
    Method(*m_object, u"Verify", {Variant::ByRef(wide)});
    QCOMPARE(ErrorCode(*m_object), 0);
    QCOMPARE(Int(*m_object, u"IsMatched"), 1);
    QCOMPARE(Text(*m_object, u"PayloadData"), QStringLiteral("D-7"));
    Method(*m_object, u"Verify", {Variant(wide)});
    QCOMPARE(ErrorCode(*m_object), 0);
    QCOMPARE(Int(*m_object, u"IsMatched"), 0);
    QCOMPARE(Int(*m_object, u"IsPayload"), 0);
    QCOMPARE(Text(*m_object, u"PayloadData"), QString());
  }

  // A missing text fails the precondition: ErrorCode 1 and the last match result stays.
  void missingTextsReportOne_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QList<automation::Variant>>("args");
    // A present text used for the slots that a row does not leave missing. Variant() is an empty
    // value.
    const Variant text(u"TRVSIM1:placeholder");
    QTest::newRow("VerifyMatch, first null") << QStringLiteral("VerifyMatch") << QList<Variant>{Variant::Null(), text};
    QTest::newRow("VerifyMatch, first empty") << QStringLiteral("VerifyMatch") << QList<Variant>{Variant(u""), text};
    QTest::newRow("VerifyMatch, second null") << QStringLiteral("VerifyMatch") << QList<Variant>{text, Variant::Null()};
    QTest::newRow("Verify, null") << QStringLiteral("Verify") << QList<Variant>{Variant::Null()};
    QTest::newRow("CreateTemplate, first null") << QStringLiteral("CreateTemplate")
                                                << QList<Variant>{Variant::Null(), text, Variant()};
    // A number in the first position counts as a missing text.
    QTest::newRow("CreateTemplate, first a number") << QStringLiteral("CreateTemplate")
                                                    << QList<Variant>{Variant(3), Variant(), Variant()};
    // An empty Variant as ConvertDPI's template counts as missing too.
    QTest::newRow("ConvertDPI, empty") << QStringLiteral("ConvertDPI")
                                       << QList<Variant>{Variant(), Variant(500), Variant(1000)};
  }
  void missingTextsReportOne() {
    QFETCH(QString, member);
    QFETCH(QList<automation::Variant>, args);
    start();
    const QString alice = finger(QStringLiteral("alice"));
    // VerifyMatch of alice against herself first sets IsMatched to 1, so each row can show that
    // the failed call leaves it there.
    QVERIFY(matches(alice, alice));
    const std::vector<Variant> arguments(args.begin(), args.end());
    // CallByName is used directly because the dispatch itself succeeds with S_OK. The failure
    // shows only in ErrorCode.
    QCOMPARE(CallByName(*m_object, Wide(member), DISPATCH_METHOD, arguments), S_OK);
    QCOMPARE(ErrorCode(*m_object), 1);
    QCOMPARE(Int(*m_object, u"IsMatched"), 1);
  }

  void unreadableTemplateDoesNotMatch() {
    start();
    const QString alice = finger(QStringLiteral("alice"));
    // A text that is not a template yields 8 and IsMatched 0.
    Method(*m_object, u"VerifyMatch", {Variant(u"not a template"), Variant(Wide(alice))});
    QCOMPARE(ErrorCode(*m_object), 8);
    QCOMPARE(Int(*m_object, u"IsMatched"), 0);
  }

  void templatesAreCombinedAndConverted() {
    start();
    const QString alice = finger(QStringLiteral("alice"));
    const QString bob = finger(QStringLiteral("bob"));
    // CreateTemplate combines two templates under the payload "pair", and the result must match
    // both fingers.
    Method(*m_object, u"CreateTemplate", {Variant(Wide(alice)), Variant(Wide(bob)), Variant(u"pair")});
    QCOMPARE(ErrorCode(*m_object), 0);
    const QString both = Text(*m_object, u"FIRTextData");
    QVERIFY(matches(bob, both));
    QCOMPARE(Text(*m_object, u"PayloadData"), QStringLiteral("pair"));
    QVERIFY(matches(alice, both));

    std::u16string wide = Wide(alice);
    // Converting from 500 to 1000 gives a different template, held as FIRTextData. Converting to 5
    // is refused with 5, and the converted template stays held.
    Method(*m_object, u"ConvertDPI", {Variant::ByRef(wide), Variant(500), Variant(1000)});
    QCOMPARE(ErrorCode(*m_object), 0);
    const QString converted = Text(*m_object, u"FIRTextData");
    QVERIFY(converted != alice);
    Method(*m_object, u"ConvertDPI", {Variant(Wide(alice)), Variant(500), Variant(5)});
    QCOMPARE(ErrorCode(*m_object), 5);
    QCOMPARE(Text(*m_object, u"FIRTextData"), converted);
  }

  void skinAndWindowStyle() {
    start();
    QTemporaryFile skin;
    QVERIFY(skin.open());
    // An existing file is accepted with 0, and a missing one gives 10. WindowStyle reads back the
    // 1 written to it.
    Method(*m_object, u"SetSkinResource", {Variant(Wide(skin.fileName()))});
    QCOMPARE(ErrorCode(*m_object), 0);
    Method(*m_object, u"SetSkinResource", {Variant(Wide(skin.fileName() + QStringLiteral(".missing")))});
    QCOMPARE(ErrorCode(*m_object), 10);
    Put(*m_object, u"WindowStyle", 1);
    QCOMPARE(Int(*m_object, u"WindowStyle"), 1);
  }

  // Each row is a fault in the dispatch call itself, reported as an HRESULT and not through
  // ErrorCode.
  void dispatchErrorsAreNotErrorCodes_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<automation::Variant>>("args");
    QTest::addColumn<int>("expected");
    QTest::newRow("unknown member") << QStringLiteral("Identify") << int(DISPATCH_METHOD) << QList<Variant>{}
                                    << DISP_E_UNKNOWNNAME;
    QTest::newRow("put on a read-only property") << QStringLiteral("DeviceNum") << int(DISPATCH_PROPERTYPUT)
                                                 << QList<Variant>{Variant(1)} << DISP_E_MEMBERNOTFOUND;
    // ErrorCode is a property, so calling it with the method flag alone is not found.
    QTest::newRow("property read as a method") << QStringLiteral("ErrorCode") << int(DISPATCH_METHOD)
                                               << QList<Variant>{} << DISP_E_MEMBERNOTFOUND;
    QTest::newRow("missing argument") << QStringLiteral("VerifyMatch") << int(DISPATCH_METHOD)
                                      << QList<Variant>{Variant(u"a")} << DISP_E_BADPARAMCOUNT;
    // OpenDevice is called with one or two arguments elsewhere, so three is a count error.
    QTest::newRow("too many arguments") << QStringLiteral("OpenDevice") << int(DISPATCH_METHOD)
                                        << QList<Variant>{Variant(1), Variant(0), Variant(0)} << DISP_E_BADPARAMCOUNT;
    QTest::newRow("text for a number") << QStringLiteral("OpenDevice") << int(DISPATCH_METHOD)
                                       << QList<Variant>{Variant(u"two")} << DISP_E_TYPEMISMATCH;
  }
  void dispatchErrorsAreNotErrorCodes() {
    QFETCH(QString, member);
    QFETCH(int, flags);
    QFETCH(QList<automation::Variant>, args);
    QFETCH(int, expected);
    start();
    const std::vector<Variant> arguments(args.begin(), args.end());
    // expected is an int column, compared against the HRESULT.
    QCOMPARE(CallByName(*m_object, Wide(member), static_cast<std::uint16_t>(flags), arguments), expected);
  }

private:
  // The default list "2" attaches one reader with id 2, the one that openReader opens.
  void start(const QString& devices = QStringLiteral("2")) {
    m_reader = std::make_unique<SimReader>(devices);
    QVERIFY(m_reader->IsValid());
    // hr starts at E_FAIL, so the S_OK comparison shows that create wrote it.
    HRESULT hr = E_FAIL;
    m_object = ServerFixture::create(u"TrivaneCOM.APIInterface", &hr);
    QCOMPARE(hr, S_OK);
  }

  void openReader() {
    // Opens reader id 2 and requires ErrorCode 0. The capture tests call this after start.
    Method(*m_object, u"OpenDevice", {Variant(2)});
    QCOMPARE(ErrorCode(*m_object), 0);
  }

  // The template an ideal enrolment of the finger stores.
  QString finger(const QString& name, const QString& payload = {}) const {
    // Runs the simulator tool as "template <name> [--payload <text>]". A non-zero exit gives an
    // empty string, and the output is trimmed of surrounding whitespace.
    QStringList arguments{QStringLiteral("template"), name};
    if (!payload.isEmpty()) arguments << QStringLiteral("--payload") << payload;
    QString output;
    if (m_reader->Run(arguments, &output) != 0) return {};
    return output.trimmed();
  }

  bool matches(const QString& captured, const QString& stored) {
    // Runs VerifyMatch on m_object itself, so it overwrites that object's ErrorCode and IsMatched.
    // It returns true only when ErrorCode is 0 and IsMatched is 1.
    Method(*m_object, u"VerifyMatch", {Variant(Wide(captured)), Variant(Wide(stored))});
    return ErrorCode(*m_object) == 0 && Int(*m_object, u"IsMatched") == 1;
  }

  // cleanup resets these in reverse declaration order, the same order in which their destructors
  // would run.
  std::unique_ptr<ServerFixture> m_server;
  std::unique_ptr<SimReader> m_reader;
  ComPtr<IDispatch> m_object;
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestAPIInterface)
#include "tst_apiinterface.moc"
