// The TrivaneCOM server module: its exports, registration, class factory and lock count.
#include "fingerprint_com/APIInterface.h"
#include "fingerprint_com/Module.h"
#include "fingerprint_com/TypeLibrary.h"

#include "automation/ClassRegistry.h"
#include "automation/Registrar.h"

#include <atomic>
#include <exception>

using automation::HRESULT;

namespace trivane {

namespace {
// Raised and lowered only through LockModule and UnlockModule; DllCanUnloadNow lets the module be
// unloaded only while it is zero.
std::atomic<long> g_lockCount{0};

// The registry entries of the APIInterface class; %MODULE% is this library's full path.
constexpr std::string_view kRegistrationScript = R"rgs(
HKCR
{
	TrivaneCOM.APIInterface.1 = s 'APIInterface Class'
	{
		CLSID = s '{9C31F6B2-7A4E-4E09-B5D3-6E18A0C47F2B}'
	}
	TrivaneCOM.APIInterface = s 'APIInterface Class'
	{
		CLSID = s '{9C31F6B2-7A4E-4E09-B5D3-6E18A0C47F2B}'
		CurVer = s 'TrivaneCOM.APIInterface.1'
	}
	NoRemove CLSID
	{
		NoRemove 'Component Categories'
		{
			{7DD95801-9882-11CF-9FA9-00AA006C42C4} = s '0'
			{
				val 409 = s 'Safe for scripting'
			}
			{7DD95802-9882-11CF-9FA9-00AA006C42C4} = s '0'
			{
				val 409 = s 'Safe for initializing'
			}
		}
		ForceRemove {9C31F6B2-7A4E-4E09-B5D3-6E18A0C47F2B} = s 'APIInterface Class'
		{
			'Implemented Categories'
			{
				{7DD95801-9882-11CF-9FA9-00AA006C42C4}
				{7DD95802-9882-11CF-9FA9-00AA006C42C4}
			}
			ProgID = s 'TrivaneCOM.APIInterface.1'
			VersionIndependentProgID = s 'TrivaneCOM.APIInterface'
			ForceRemove 'Programmable'
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
			'TypeLib' = s '{4B7E2A90-15C3-4D8E-9F61-C2A83E57D014}'
		}
	}
}
)rgs";

// What the module says about itself, kept in the binary for `strings`.
[[gnu::used]] constexpr char kVersionInformation[] =
    "FileDescription=Trivane COM module; FileVersion=2, 5, 0, 0; ProductVersion=2, 5, 0, 0; "
    "InternalName=TrivaneCOM; OriginalFilename=libTrivaneCOM.so; ProductName=Trivane SDK; "
    "CompanyName=Vellox & Quillon; OLESelfRegister";

// The one class object. It lives as long as the module; only LockServer keeps the module loaded.
class ClassFactory final : public automation::IClassFactory {
public:
  // Answers for IUnknown and IClassFactory only, and sets the out pointer to null for any other
  // interface.
  HRESULT QueryInterface(const automation::IID& iid, void** object) override {
    if (!object) return automation::E_POINTER;
    if (iid != automation::IID_IUnknown && iid != automation::IID_IClassFactory) {
      *object = nullptr;
      return automation::E_NOINTERFACE;
    }
    *object = static_cast<automation::IClassFactory*>(this);
    AddRef();
    return automation::S_OK;
  }
  // The factory is a static object that is never deleted, so it keeps no count; these values only
  // say that it is alive.
  automation::ULONG AddRef() override { return 2; }
  automation::ULONG Release() override { return 1; }

  // Any std::exception escaping Create is reported as E_OUTOFMEMORY, whatever its kind.
  HRESULT CreateInstance(automation::IUnknown* outer, const automation::IID& iid, void** object) override {
    try {
      return APIInterface::Create(outer, iid, object);
    } catch (const std::exception&) {
      return automation::E_OUTOFMEMORY;
    }
  }

  // Locks are counted, not flagged, so each LockServer(true) needs its own LockServer(false)
  // before DllCanUnloadNow can answer S_OK.
  HRESULT LockServer(bool lock) override {
    lock ? LockModule() : UnlockModule();
    return automation::S_OK;
  }
};

ClassFactory g_classFactory;

// Installs or removes this class in one update of the class registry. Either way, the answer is
// SELFREG_E_CLASS when the module path cannot be found or when parsing or the registry update
// throws.
HRESULT UpdateRegistration(bool install) {
  // This function's own address locates the shared object that contains it, not the host process,
  // so %MODULE% names this library.
  const std::string modulePath = automation::ModulePathOf(reinterpret_cast<const void*>(&UpdateRegistration));
  if (modulePath.empty()) return automation::SELFREG_E_CLASS;
  try {
    const auto script = automation::RegistrationScript::Parse(kRegistrationScript, {{"MODULE", modulePath}});
    return automation::UpdateClassRegistry(
        automation::ClassRegistry::DefaultPath(), [&](automation::ClassRegistry& registry) {
          // Installing writes the script's keys and then registers the type library under the same
          // module path; uninstalling removes them in the same order. ForceRemove and NoRemove in
          // the script decide which keys are deleted.
          if (install) {
            script.install(registry);
            automation::RegisterTypeLibrary(registry, TypeLibrary(), modulePath);
          } else {
            script.uninstall(registry);
            automation::UnregisterTypeLibrary(registry, TypeLibrary());
          }
          return automation::S_OK;
        });
  } catch (const std::exception&) {
    return automation::SELFREG_E_CLASS;
  }
}
} // namespace

void LockModule() { ++g_lockCount; }
void UnlockModule() { --g_lockCount; }
long ModuleLockCount() { return g_lockCount; }

} // namespace trivane

// Everything else in the module is hidden; these four are what the loader and registrars look up.
#define TRIVANECOM_EXPORT __attribute__((visibility("default")))

extern "C" {

// S_FALSE keeps the module loaded while any LockServer lock is held.
TRIVANECOM_EXPORT HRESULT DllCanUnloadNow() { return trivane::ModuleLockCount() == 0 ? automation::S_OK : automation::S_FALSE; }

// The out pointer is cleared before the class is checked, so every failure leaves it null.
TRIVANECOM_EXPORT HRESULT DllGetClassObject(const automation::CLSID& clsid, const automation::IID& iid, void** object) {
  if (!object) return automation::E_POINTER;
  *object = nullptr;
  // Only the APIInterface class is served; any other CLSID gets CLASS_E_CLASSNOTAVAILABLE.
  if (clsid != trivane::CLSID_APIInterface) return automation::CLASS_E_CLASSNOTAVAILABLE;
  return trivane::g_classFactory.QueryInterface(iid, object);
}

// Self-registration entry point that the OLESelfRegister marker advertises.
TRIVANECOM_EXPORT HRESULT DllRegisterServer() { return trivane::UpdateRegistration(true); }

TRIVANECOM_EXPORT HRESULT DllUnregisterServer() { return trivane::UpdateRegistration(false); }

} // extern "C"
