// Create / call / release cycles of the fingerprint server for a memory checker: registers the
// server into a temporary class registry, runs the cycles, unregisters and unloads. Exits non-zero
// when a call fails; run under valgrind, a leak fails it too.
//
//   memcheck_trivanecom <libTrivaneCOM.so> <trivane-sim> <cycles>
#include "automation/Automation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace automation;

namespace {

// Counts every failed check; only the first ten are printed.
int g_failures = 0;

void Check(bool condition, const char* what) {
  // The comparison uses the count before incrementing, so failures one to ten are printed and
  // later ones are only counted.
  if (!condition && g_failures++ < 10) std::fprintf(stderr, "failed: %s\n", what);
}

Variant Call(IDispatch& object, const char16_t* member, std::uint16_t flags, std::initializer_list<Variant> args = {}) {
  Variant result;
  // A failed dispatch is counted, and the still-empty result is returned anyway.
  Check(Succeeded(CallByName(object, member, flags, args, &result)), "call by name");
  return result;
}

// Runs a shell command and returns its standard output with trailing newlines and carriage returns
// stripped. If popen fails, the result is empty.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

// One object's life: the members that allocate on either side of the SDK boundary.
void Cycle(const std::u16string& alice, const std::u16string& alicePaid) {
  ComPtr<IDispatch> object;
  Check(Succeeded(CreateObjectByProgId(u"TrivaneCOM.APIInterface", IDispatch::Iid, object.put())), "create");
  // If creation fails, the cycle ends after one counted failure.
  if (!object) return;
  constexpr std::uint16_t get = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  Call(*object, u"EnumerateDevice", DISPATCH_METHOD);
  // main sets the simulator's device list to "2", so exactly one reader is expected.
  Check(Call(*object, u"DeviceNum", get).int32() == 1, "DeviceNum");
  Check(Call(*object, u"Version", get).text() == u"v1.0", "Version");
  Call(*object, u"SecurityLevel", DISPATCH_PROPERTYPUT, {Variant(6)});
  Check(Call(*object, u"SecurityLevel", get).int32() == 6, "SecurityLevel");
  Call(*object, u"CreateTemplate", DISPATCH_METHOD, {Variant(alice), Variant::Null(), Variant(u"payload")});
  Check(Call(*object, u"ErrorCode", get).int32() == 0, "CreateTemplate");
  Check(!Call(*object, u"FIRTextData", get).text().empty(), "FIRTextData");
  Call(*object, u"VerifyMatch", DISPATCH_METHOD, {Variant(alice), Variant(alicePaid)});
  Call(*object, u"VerifyMatch", DISPATCH_METHOD, {Variant(alice), Variant(alicePaid)}); // replaces the payload
  Check(Call(*object, u"PayloadData", get).text() == u"paid", "PayloadData");
  Call(*object, u"ConvertDPI", DISPATCH_METHOD, {Variant(alice), Variant(500), Variant(1000)});
  Call(*object, u"FIRFormat", DISPATCH_PROPERTYPUT, {Variant(1)});
  // A FIRFormat write is expected to leave ErrorCode 13.
  Check(Call(*object, u"ErrorCode", get).int32() == 13, "FIRFormat");
}

} // namespace

// Exits with 2 for bad usage or no temporary directory, with 1 when any check failed, and with 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: memcheck_trivanecom <libTrivaneCOM.so> <trivane-sim> <cycles>\n");
    return 2;
  }
  const std::string server = argv[1];
  const std::string tool = argv[2];
  // atoi yields 0 for a non-numeric count, so no cycles run and only registration and
  // unregistration are checked.
  const int cycles = std::atoi(argv[3]);

  char directory[] = "/tmp/memcheck-trivanecom-XXXXXX";
  if (!mkdtemp(directory)) return 2;
  const std::string registry = std::string(directory) + "/automation-registry";
  // The registry and the simulator spool both go in the fresh temporary directory. Overwrite is
  // set, so inherited values cannot redirect them.
  setenv("HORAVANT_AUTOMATION_REGISTRY", registry.c_str(), 1);
  setenv("HORAVANT_SIM_SPOOL", directory, 1);
  setenv("HORAVANT_SIM_DEVICES", "2", 1);

  // The templates come from the simulator tool before registration. An empty output counts as a
  // failure, but the cycles still run.
  const std::u16string alice = WideFromNarrow(Output(tool + " template alice"));
  const std::u16string alicePaid = WideFromNarrow(Output(tool + " template alice --payload paid"));
  Check(!alice.empty() && !alicePaid.empty(), "templates from the tool");
  Check(Succeeded(RunServerRegistration(server, true)), "register");
  for (int i = 0; i < cycles; ++i) {
    Cycle(alice, alicePaid);
    // After every hundredth cycle (i = 99, 199, …) the runtime may unload the now unused server,
    // so loading and unloading repeat as well.
    if (i % 100 == 99) CoFreeUnusedLibraries();
  }
  Check(Succeeded(RunServerRegistration(server, false)), "unregister");
  // A final unload happens after unregistering and before the directory is removed.
  CoFreeUnusedLibraries();
  std::filesystem::remove_all(directory);
  std::printf("%d cycles, %d failures\n", cycles, g_failures);
  return g_failures == 0 ? 0 : 1;
}
