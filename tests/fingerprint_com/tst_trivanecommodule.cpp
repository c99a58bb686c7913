// The TrivaneCOM server module with no usable reader library: registration, creation by program
// id, the class factory, lifetime and the object's answers when the SDK is absent. The test runs
// twice: with no libTrivane.so on the search path, and with one that lacks entry points.
// moc cannot parse the C++20 library headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "tests/fingerprint_com/ServerFixture.h"

#include "automation/ClassRegistry.h"
#include "fingerprint_com/IAPIInterface.h"
#include "automation/ObjectSafety.h"

#include <QTest>

#include <dlfcn.h>
#endif


using namespace automation;
using namespace LateBound;

// Registers Variant as a metatype so that QList<Variant> data columns work.
Q_DECLARE_METATYPE(automation::Variant)

namespace {
const std::string kRoot = "HKEY_CLASSES_ROOT\\";
// Key paths use backslash separators. kClassKey is the class key that registration writes and
// unregistration removes.
const std::string kClassKey = kRoot + "CLSID\\{9C31F6B2-7A4E-4E09-B5D3-6E18A0C47F2B}";

// Returns true only when libTrivane.so loads and exports TrivAPI_Process. A library without that
// symbol, like the partial one, counts as absent. The library is closed again, so the check leaves
// its reference behind.
bool CompleteReaderLibraryOnPath() {
  void* library = dlopen("libTrivane.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  const bool complete = dlsym(library, "TrivAPI_Process") != nullptr;
  dlclose(library);
  return complete;
}

// The server's own exports, for what a client never calls directly.
struct ServerExports {
  // Opens the server with a dlopen reference of its own, so the library stays mapped while this
  // struct lives even if the runtime drops its copy. The destructor's dlclose gives that reference
  // back.
  ServerExports() : library(dlopen(TRIVANECOM_PATH, RTLD_NOW | RTLD_LOCAL)) {
    canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
    getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
  }
  ~ServerExports() { dlclose(library); }
  void* library;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
  DllGetClassObjectFunction getClassObject = nullptr;
};

// A controlling object that aggregates the server's object and counts its own references.
struct Outer final : IUnknown {
  // IUnknown is answered by the outer itself and every other interface by the inner object, which
  // is how the test drives aggregation.
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (iid == IID_IUnknown) {
      *object = this;
      AddRef();
      return S_OK;
    }
    return inner->QueryInterface(iid, object);
  }
  ULONG AddRef() override { return ++references; }
  // Release only counts down and never deletes; the tests keep Outer on the stack.
  ULONG Release() override { return --references; }
  // Starts at 1 for the test's own reference.
  ULONG references = 1;
  IUnknown* inner = nullptr;
};
} // namespace

// Each test function registers the server into a fresh registry. With no usable reader library,
// objects report -1 and then 1 from ErrorCode.
class TestTrivaneComModule : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // A complete reader library would change every object's answers, so the whole case is skipped
    // rather than failed.
    if (CompleteReaderLibraryOnPath()) QSKIP("a reader library is on the library search path");
  }

  void init() {
    m_fixture = std::make_unique<ServerFixture>();
    QVERIFY(m_fixture->isValid());
    QCOMPARE(ServerFixture::runRegistrar(false), 0);
  }
  void cleanup() { m_fixture.reset(); }

  void registrationWritesTheClassEntries_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each row holds a key, a value name (empty for the key's default value) and the expected
    // text.
    const auto row = [](const char* tag, const std::string& key, const char* name, const QString& value) {
      QTest::newRow(tag) << QString::fromStdString(key) << QString::fromLatin1(name) << value;
    };
    const QString clsid = QStringLiteral("{9C31F6B2-7A4E-4E09-B5D3-6E18A0C47F2B}");
    row("versioned program id", kRoot + "TrivaneCOM.APIInterface.1", "", QStringLiteral("APIInterface Class"));
    row("versioned class id", kRoot + "TrivaneCOM.APIInterface.1\\CLSID", "", clsid);
    row("program id", kRoot + "TrivaneCOM.APIInterface", "", QStringLiteral("APIInterface Class"));
    row("program id class id", kRoot + "TrivaneCOM.APIInterface\\CLSID", "", clsid);
    row("current version", kRoot + "TrivaneCOM.APIInterface\\CurVer", "", QStringLiteral("TrivaneCOM.APIInterface.1"));
    row("class", kClassKey, "", QStringLiteral("APIInterface Class"));
    row("class ProgID", kClassKey + "\\ProgID", "", QStringLiteral("TrivaneCOM.APIInterface.1"));
    row("class independent ProgID", kClassKey + "\\VersionIndependentProgID", "",
        QStringLiteral("TrivaneCOM.APIInterface"));
    // The InprocServer32 default value must be the path the registrar was given, which is
    // serverPath by default.
    row("server path", kClassKey + "\\InprocServer32", "", ServerFixture::serverPath());
    row("threading model", kClassKey + "\\InprocServer32", "ThreadingModel", QStringLiteral("Apartment"));
    row("class type library", kClassKey + "\\TypeLib", "", QStringLiteral("{4B7E2A90-15C3-4D8E-9F61-C2A83E57D014}"));
    row("safe for scripting", kRoot + "CLSID\\Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "409",
        QStringLiteral("Safe for scripting"));
    row("safe for initializing", kRoot + "CLSID\\Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}", "",
        QStringLiteral("0"));
    row("type library", kRoot + "TypeLib\\{4B7E2A90-15C3-4D8E-9F61-C2A83E57D014}\\1.0", "",
        QStringLiteral("Vellox & Quillon - Trivane SDK Add-on Pack"));
    row("interface", kRoot + "Interface\\{E2580D43-6F1A-4C7B-8E94-3B0D7C15A6F9}", "", QStringLiteral("IAPIInterface"));
  }
  void registrationWritesTheClassEntries() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // text returns an optional, which is empty when the key or value is absent. That case is
    // reported with the key as the message.
    const auto value = m_fixture->registry().text(key.toStdString(), name.toStdString());
    QVERIFY2(value, qPrintable(key));
    QCOMPARE(QString::fromStdString(*value), expected);
  }

  void registrationMarksTheClassProgrammableAndSafe() {
    const ClassRegistry registry = m_fixture->registry();
    // Only the presence of these keys is checked, not any values under them.
    QVERIFY(registry.hasKey(kClassKey + "\\Programmable"));
    QVERIFY(registry.hasKey(kClassKey + "\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"));
    QVERIFY(registry.hasKey(kClassKey + "\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}"));
  }

  // ForceRemove: whatever lay under the class key before is gone after registering again.
  void registeringAgainReplacesTheClassKey() {
    ClassRegistry registry = m_fixture->registry();
    // A value is planted under a stale subkey and saved to the same file, so the registrar sees it
    // when it runs again.
    registry.setValue(kClassKey + "\\Stale", {}, std::string("left over"));
    registry.save(m_fixture->registryPath().toStdString());
    QCOMPARE(ServerFixture::runRegistrar(false), 0);
    QVERIFY(!m_fixture->registry().hasKey(kClassKey + "\\Stale"));
    QVERIFY(m_fixture->registry().hasKey(kClassKey + "\\InprocServer32"));
  }

  void unregistrationRemovesExactlyWhatItWrote() {
    // An unrelated class entry is planted first. This shows that unregistration removes only the
    // server's own keys and keeps the shared parents CLSID and Component Categories.
    ClassRegistry registry = m_fixture->registry();
    const std::string otherClass = kRoot + "CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32";
    registry.setValue(otherClass, {}, std::string("/opt/other.so"));
    registry.save(m_fixture->registryPath().toStdString());

    QCOMPARE(ServerFixture::runRegistrar(true), 0);
    registry = m_fixture->registry();
    for (const std::string& gone :
         {kRoot + "TrivaneCOM.APIInterface", kRoot + "TrivaneCOM.APIInterface.1", kClassKey,
          kRoot + "TypeLib\\{4B7E2A90-15C3-4D8E-9F61-C2A83E57D014}",
          kRoot + "Interface\\{E2580D43-6F1A-4C7B-8E94-3B0D7C15A6F9}"})
      QVERIFY2(!registry.hasKey(gone), gone.c_str());
    QVERIFY(registry.hasKey(kRoot + "CLSID"));
    QVERIFY(registry.hasKey(kRoot + "CLSID\\Component Categories"));
    QCOMPARE(registry.text(otherClass), std::optional<std::string>("/opt/other.so"));

    HRESULT hr = S_OK;
    // With the program id removed, creation fails with CO_E_CLASSSTRING and returns no object.
    QVERIFY(!ServerFixture::create(u"TrivaneCOM.APIInterface", &hr));
    QCOMPARE(hr, CO_E_CLASSSTRING);
  }

  void unregisteredOrMissingServerCannotBeCreated_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<int>("expected");
    // The first row never registers. The other rows register, then repoint InprocServer32 at a
    // missing file or at a library that loads but is not a server.
    QTest::newRow("never registered") << false << QString() << CO_E_CLASSSTRING;
    QTest::newRow("server file gone") << true << QStringLiteral("/nonexistent/libTrivaneCOM.so") << CO_E_DLLNOTFOUND;
    QTest::newRow("not a server") << true << QStringLiteral("libm.so.6") << CO_E_ERRORINDLL;
  }
  void unregisteredOrMissingServerCannotBeCreated() {
    QFETCH(bool, registered);
    QFETCH(QString, serverPath);
    QFETCH(int, expected);
    // Every row starts unregistered; the registered rows register again and then overwrite the
    // server path.
    QCOMPARE(ServerFixture::runRegistrar(true), 0);
    if (registered) {
      QCOMPARE(ServerFixture::runRegistrar(false), 0);
      ClassRegistry registry = m_fixture->registry();
      registry.setValue(kClassKey + "\\InprocServer32", {}, serverPath.toStdString());
      registry.save(m_fixture->registryPath().toStdString());
    }
    HRESULT hr = S_OK;
    QVERIFY(!ServerFixture::create(u"TrivaneCOM.APIInterface", &hr));
    QCOMPARE(hr, expected);
  }

  void bothProgramIdsCreateTheObject_data() {
    QTest::addColumn<QString>("progId");
    QTest::newRow("version independent") << QStringLiteral("TrivaneCOM.APIInterface");
    QTest::newRow("versioned") << QStringLiteral("TrivaneCOM.APIInterface.1");
    QTest::newRow("any letter case") << QStringLiteral("trivanecom.apiinterface");
  }
  void bothProgramIdsCreateTheObject() {
    QFETCH(QString, progId);
    HRESULT hr = E_FAIL;
    // utf16 gives the QString's own UTF-16 buffer, which stays valid while progId lives.
    const auto object = ServerFixture::create(reinterpret_cast<const char16_t*>(progId.utf16()), &hr);
    QCOMPARE(hr, S_OK);
    QVERIFY(object);
    // The object must answer QueryInterface both for its own interface and for IObjectSafety.
    QVERIFY(object.As<trivane::IAPIInterface>());
    QVERIFY(object.As<IObjectSafety>());
  }

  // Without the reader library the object still exists; ErrorCode says -1 until another member
  // runs, then every member fails its precondition with 1 and answers S_OK.
  void withoutReaderLibraryEveryMemberReportsOne_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<automation::Variant>>("args");
    const int get = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    const int put = DISPATCH_PROPERTYPUT;
    const int method = DISPATCH_METHOD;
    // Row tags are the member names. Several appear in other letter cases, which shows that name
    // lookup ignores case on this path too.
    const auto row = [](const char* member, int flags, QList<Variant> args = {}) {
      QTest::newRow(member) << QString::fromLatin1(member) << flags << args;
    };
    row("version", get);
    row("CaptureTimeout", get);
    row("CAPTURETIMEOUT", put, {Variant(100)});
    row("OpenDevice", method, {Variant(2)});
    row("closedevice", method, {Variant(255), Variant(0)});
    row("FIRFormat", get);
    row("firformat", put, {Variant(1)});
    row("IsMatched", get);
    row("FirTextData", get);
    row("Capture", method);
    row("Enroll", method, {Variant::Null()});
    row("Verify", method, {Variant(u"TRVSIM1:x")});
    row("VerifyMatch", method, {Variant(u"a"), Variant(u"b")});
    row("SecurityLevel", put, {Variant(5)});
    row("EnrollImageQuality", get);
    row("VerifyImageQuality", get);
    row("CreateTemplate", method, {Variant(u"a"), Variant(), Variant()});
    row("AdjustDevice", method);
    row("IsPayload", get);
    row("PayLoadData", get);
    row("PayloadLength", get);
    row("EnumerateDevice", method);
    row("DeviceNum", get);
    // DeviceID takes an index and is read with the property-get flag alone.
    row("DeviceID", DISPATCH_PROPERTYGET, {Variant(0)});
    row("SetSkinResource", method, {Variant(u"/tmp/skin")});
    row("MaxFingersForEnroll", get);
    row("ConvertDPI", method, {Variant(u"a"), Variant(500), Variant(1000)});
    row("WindowStyle", put, {Variant(1)});
  }
  void withoutReaderLibraryEveryMemberReportsOne() {
    QFETCH(QString, member);
    QFETCH(int, flags);
    QFETCH(QList<automation::Variant>, args);
    const auto object = ServerFixture::create();
    QVERIFY(object);
    // Reading ErrorCode twice shows that reading it does not itself change the -1.
    QCOMPARE(ErrorCode(*object), -1);
    QCOMPARE(ErrorCode(*object), -1);
    Variant result;
    const std::vector<Variant> arguments(args.begin(), args.end());
    // The dispatch returns S_OK even though the member cannot work; the failure shows only in
    // ErrorCode.
    QCOMPARE(CallByName(*object, Wide(member), static_cast<std::uint16_t>(flags), arguments, &result), S_OK);
    QCOMPARE(ErrorCode(*object), 1);
  }

  void serverStaysLoadedWhileObjectsOrLocksLive() {
    ServerExports server;
    QVERIFY(server.canUnloadNow && server.getClassObject);
    // Before any object exists, the server can unload.
    QCOMPARE(server.canUnloadNow(), S_OK);
    auto object = ServerFixture::create();
    QVERIFY(object);
    auto second = ServerFixture::create(u"TrivaneCOM.APIInterface.1");
    // Two objects are alive, one from each program id, so the answer is S_FALSE. It stays S_FALSE
    // until the last one is released.
    QCOMPARE(server.canUnloadNow(), S_FALSE);
    object.reset();
    QCOMPARE(server.canUnloadNow(), S_FALSE);
    second.reset();
    QCOMPARE(server.canUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    // The class factory is taken directly from the export. LockServer(true) keeps the server
    // loaded with no objects alive, and LockServer(false) undoes it.
    QCOMPARE(server.getClassObject(trivane::CLSID_APIInterface, IClassFactory::Iid, factory.put()), S_OK);
    QCOMPARE(factory->LockServer(true), S_OK);
    QCOMPARE(server.canUnloadNow(), S_FALSE);
    QCOMPARE(factory->LockServer(false), S_OK);
    // The factory is still held here, yet unloading is allowed, so only objects and locks count.
    QCOMPARE(server.canUnloadNow(), S_OK);
  }

  void unusedServerIsUnloaded() {
    auto object = ServerFixture::create();
    QVERIFY(object);
    CoFreeUnusedLibraries();
    // RTLD_NOLOAD only looks up a library that is already loaded and never loads one. A live
    // object keeps the server loaded through CoFreeUnusedLibraries.
    void* stillLoaded = dlopen(TRIVANECOM_PATH, RTLD_NOW | RTLD_NOLOAD);
    QVERIFY(stillLoaded);
    dlclose(stillLoaded); // the check's own reference
    object.reset();
    CoFreeUnusedLibraries();
    // Once the object is released, the same call unloads the server and the lookup finds nothing.
    QVERIFY(dlopen(TRIVANECOM_PATH, RTLD_NOW | RTLD_NOLOAD) == nullptr);
  }

  void classFactoryRefusesWhatItCannotMake() {
    ServerExports server;
    // Preset to a non-null value so that the test sees a refused class id write null.
    void* object = reinterpret_cast<void*>(1);
    // The IDispatch interface id used as a class id names a class that the server does not make.
    QCOMPARE(server.getClassObject(IDispatch::Iid, IClassFactory::Iid, &object), CLASS_E_CLASSNOTAVAILABLE);
    QCOMPARE(object, nullptr);
    ComPtr<IClassFactory> factory;
    QCOMPARE(server.getClassObject(trivane::CLSID_APIInterface, IClassFactory::Iid, factory.put()), S_OK);
    Outer outer;
    // With an outer object, only IUnknown may be requested, so asking for IDispatch is refused
    // with CLASS_E_NOAGGREGATION.
    QCOMPARE(factory->CreateInstance(&outer, IDispatch::Iid, &object), CLASS_E_NOAGGREGATION);
    QCOMPARE(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    // GUID_NULL is not an interface of the object, and object must still be null afterwards.
    QCOMPARE(factory->CreateInstance(nullptr, GUID_NULL, &object), E_NOINTERFACE);
    QCOMPARE(object, nullptr);
  }

  // Aggregated, the object's interfaces count references on the controlling object.
  void aggregatedObjectDelegatesToItsOuter() {
    ServerExports server;
    ComPtr<IClassFactory> factory;
    QCOMPARE(server.getClassObject(trivane::CLSID_APIInterface, IClassFactory::Iid, factory.put()), S_OK);
    Outer outer;
    // The inner object is created for IUnknown and its own IUnknown goes into outer.inner. While
    // it lives, the server cannot unload.
    QCOMPARE(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
    QCOMPARE(server.canUnloadNow(), S_FALSE);
    IDispatch* dispatch = nullptr;
    QCOMPARE(outer.inner->QueryInterface(IDispatch::Iid, reinterpret_cast<void**>(&dispatch)), S_OK);
    // The inner's QueryInterface for IDispatch added its reference to the outer, raising the count
    // from 1 to 2.
    QCOMPARE(outer.references, 2u);
    IUnknown* identity = nullptr;
    // Asking the dispatch interface for IUnknown yields the outer and raises the count to 3.
    // Releasing it returns the count to 2, and releasing dispatch brings it to 1.
    QCOMPARE(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    QCOMPARE(identity, static_cast<IUnknown*>(&outer));
    identity->Release();
    // Calls through the aggregated interface work, and ErrorCode is -1 because no other member has
    // run yet.
    QCOMPARE(ErrorCode(*dispatch), -1);
    dispatch->Release();
    QCOMPARE(outer.references, 1u);
    // Releasing the inner's own IUnknown ends the object, so the server may unload again.
    outer.inner->Release();
    QCOMPARE(server.canUnloadNow(), S_OK);
  }

  void objectSafetyOptions() {
    const auto safety = ServerFixture::create().As<IObjectSafety>();
    QVERIFY(safety);
    // Preset to 9 so the test sees both outputs written.
    std::uint32_t supported = 9, enabled = 9;
    QCOMPARE(safety->GetInterfaceSafetyOptions(IDispatch::Iid, &supported, &enabled), S_OK);
    QCOMPARE(supported, 3u);
    QCOMPARE(enabled, 0u);
    // The first call sets value 1 under mask 3. The second, under mask 2, adds value 2 and leaves
    // the other bit alone, so enabled reads 3.
    QCOMPARE(safety->SetInterfaceSafetyOptions(IDispatch::Iid, 3, 1), S_OK);
    QCOMPARE(safety->SetInterfaceSafetyOptions(IDispatch::Iid, 2, 2), S_OK);
    // Options set through IDispatch read back through the server's own interface, so both
    // interfaces share them.
    QCOMPARE(safety->GetInterfaceSafetyOptions(trivane::IAPIInterface::Iid, &supported, &enabled), S_OK);
    QCOMPARE(enabled, 3u);
    // Mask 4 lies outside the supported 3, so the call fails with E_FAIL.
    QCOMPARE(safety->SetInterfaceSafetyOptions(IDispatch::Iid, 4, 4), E_FAIL);
    QCOMPARE(safety->SetInterfaceSafetyOptions(IClassFactory::Iid, 1, 1), E_NOINTERFACE);
    // For an interface the object does not have, the call gives E_NOINTERFACE and sets both
    // outputs to 0.
    QCOMPARE(safety->GetInterfaceSafetyOptions(IClassFactory::Iid, &supported, &enabled), E_NOINTERFACE);
    QCOMPARE(supported, 0u);
    QCOMPARE(enabled, 0u);
  }

  // Late-bound clients may cache dispatch identifiers, so they are part of the contract.
  void typeLibraryDescribesAllEntries() {
    // Each expected entry holds a name, a dispatch id and an invoke kind, in the order the type
    // information lists them. A property with a get and a put appears twice under one id.
    struct Entry {
      const char16_t* name;
      DISPID id;
      std::uint16_t kind;
    };
    constexpr std::uint16_t get = DISPATCH_PROPERTYGET, put = DISPATCH_PROPERTYPUT, method = DISPATCH_METHOD;
    const Entry expected[] = {
        {u"Version", 1, get}, {u"ErrorCode", 2, get}, {u"CaptureTimeout", 3, get}, {u"CaptureTimeout", 3, put},
        {u"OpenDevice", 4, method}, {u"CloseDevice", 5, method}, {u"FIRFormat", 6, get}, {u"FIRFormat", 6, put},
        {u"IsMatched", 7, get}, {u"FIRTextData", 8, get}, {u"Capture", 9, method}, {u"Enroll", 10, method},
        {u"Verify", 11, method}, {u"VerifyMatch", 12, method}, {u"SecurityLevel", 13, get},
        {u"SecurityLevel", 13, put}, {u"EnrollImageQuality", 14, get}, {u"EnrollImageQuality", 14, put},
        {u"VerifyImageQuality", 15, get}, {u"VerifyImageQuality", 15, put}, {u"CreateTemplate", 16, method},
        {u"AdjustDevice", 17, method}, {u"IsPayload", 18, get}, {u"PayloadData", 19, get},
        {u"PayloadLength", 20, get}, {u"EnumerateDevice", 21, method}, {u"DeviceNum", 22, get},
        {u"DeviceID", 23, get}, {u"SetSkinResource", 24, method}, {u"MaxFingersForEnroll", 25, get},
        {u"MaxFingersForEnroll", 25, put}, {u"ConvertDPI", 26, method}, {u"WindowStyle", 27, get},
        {u"WindowStyle", 27, put}, {u"CancelCapture", 28, method},
    };
    const auto object = ServerFixture::create();
    const InterfaceInfo* info = nullptr;
    QCOMPARE(object->GetTypeInfo(0, &info), S_OK);
    QCOMPARE(info->iid, trivane::IAPIInterface::Iid);
    QVERIFY(info->flags & TYPEFLAG_FDUAL);
    // The count must match as well, so any added member must also be listed here.
    QCOMPARE(info->funcs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const FuncInfo& func = info->funcs[i];
      QVERIFY2(func.name == expected[i].name && func.id == expected[i].id && func.kind == expected[i].kind,
               qPrintable(QString::number(i)));
      // The help text is "method <name>" for methods and "property <name>" for both property
      // kinds, for example "property WindowStyle".
      const QString help = (func.kind == method ? QStringLiteral("method ") : QStringLiteral("property ")) +
                           QString::fromStdU16String(std::u16string(func.name));
      QCOMPARE(QString::fromStdU16String(std::u16string(func.helpString)), help);
    }
  }

  void namesMatchWithoutLetterCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("FirTextData") << QStringLiteral("FirTextData") << 8;
    QTest::newRow("PayLoadData") << QStringLiteral("PayLoadData") << 19;
    QTest::newRow("lower case") << QStringLiteral("deviceid") << 23;
    QTest::newRow("upper case") << QStringLiteral("ERRORCODE") << 2;
    QTest::newRow("unknown") << QStringLiteral("Identify") << int(DISPID_UNKNOWN);
    // Only whole names match, so a prefix is unknown.
    QTest::newRow("prefix only") << QStringLiteral("Verif") << int(DISPID_UNKNOWN);
  }
  void namesMatchWithoutLetterCase() {
    QFETCH(QString, name);
    QFETCH(int, id);
    const auto object = ServerFixture::create();
    const std::u16string wide = Wide(name);
    const std::u16string_view names[] = {wide};
    // Starts at 0 so that the unknown rows show DISPID_UNKNOWN was written.
    DISPID found = 0;
    const HRESULT hr = object->GetIDsOfNames(names, std::span<DISPID>(&found, 1));
    // An unknown name gives DISP_E_UNKNOWNNAME and a known one gives S_OK.
    QCOMPARE(hr, id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
    QCOMPARE(found, id);
  }

private:
  std::unique_ptr<ServerFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestTrivaneComModule)
#include "tst_trivanecommodule.moc"
