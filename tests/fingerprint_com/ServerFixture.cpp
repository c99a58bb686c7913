/*
 * Test support for the automation server. The fixture points the runtime at a class registry file
 * inside its own temporary directory, runs the registrar tool on the built server, and creates
 * objects by program id. The LateBound helpers call members by name and turn a failed dispatch
 * into a recorded test failure. Construct the fixture before registering or creating anything, so
 * that both steps see the redirected registry.
 */
#include "tests/fingerprint_com/ServerFixture.h"

#include "automation/ClassRegistry.h"

#include <QProcess>
#include <QTest>

using namespace automation;

// The variable is set with overwrite, so any registry path the process inherited is replaced for
// as long as the fixture lives.
ServerFixture::ServerFixture() { qputenv("HORAVANT_AUTOMATION_REGISTRY", registryPath().toLocal8Bit()); }

ServerFixture::~ServerFixture() {
  // Unused server libraries are released while the registry variable still names this fixture's
  // file.
  CoFreeUnusedLibraries();
  qunsetenv("HORAVANT_AUTOMATION_REGISTRY");
}

int ServerFixture::runRegistrar(bool unregister, const QString& server) {
  QStringList arguments{QStringLiteral("-s"), server};
  // Prepending gives "-u -s <server>" when unregistering.
  if (unregister) arguments.prepend(QStringLiteral("-u"));
  QProcess registrar;
  registrar.start(QStringLiteral(HORAVANT_REGSVR_PATH), arguments);
  // A run that takes longer than 30 seconds or does not exit normally answers -1 instead of an
  // exit code.
  if (!registrar.waitForFinished(30000) || registrar.exitStatus() != QProcess::NormalExit) return -1;
  return registrar.exitCode();
}

ClassRegistry ServerFixture::registry() const { return ClassRegistry::Load(registryPath().toStdString()); }

ComPtr<IDispatch> ServerFixture::create(const char16_t* progId, HRESULT* result) {
  ComPtr<IDispatch> object;
  const HRESULT hr = CreateObjectByProgId(progId, IDispatch::Iid, object.put());
  if (result) *result = hr;
  return object;
}

namespace LateBound {

Variant Call(IDispatch& object, const char16_t* member, std::uint16_t flags, std::initializer_list<Variant> args) {
  Variant result;
  const HRESULT hr = CallByName(object, member, flags, args, &result);
  // QTest::qFail only records the failure, so Call still returns with whatever result holds and
  // the caller keeps running.
  if (Failed(hr)) QTest::qFail(qPrintable(QStringLiteral("call failed: ") + QString::fromStdString(ResultText(hr))), __FILE__, __LINE__);
  return result;
}

int Int(IDispatch& object, const char16_t* member, std::initializer_list<Variant> args) {
  // Using both the method and property-get flags lets one helper read properties and call
  // value-returning methods.
  return Call(object, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args).int32();
}

QString Text(IDispatch& object, const char16_t* member) {
  return QString::fromStdU16String(Call(object, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET).text());
}

void Put(IDispatch& object, const char16_t* member, int value) { Call(object, member, DISPATCH_PROPERTYPUT, {Variant(value)}); }

void Method(IDispatch& object, const char16_t* member, std::initializer_list<Variant> args) {
  Call(object, member, DISPATCH_METHOD, args);
}

int ErrorCode(IDispatch& object) { return Int(object, u"ErrorCode"); }

std::u16string Wide(const QString& text) { return text.toStdU16String(); }

} // namespace LateBound
