/* A reader library that forwards every call to the simulated reader, except that a comparison
 * that fails (a template it cannot read) leaves the match flag as it was, as a vendor library
 * need not clear it. The simulated library is loaded from TRIVANE_SIM_LIBRARY; it answers to the
 * same name, so this library stays loaded (-z nodelete) to be the one found by that name. */
#include "fingerprint_com/TrivaneSDK.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

/* Loads the simulated library on first use and keeps the handle in a static. A failed load prints
   dlerror and aborts, so callers always receive a non-null handle. */
static void* Simulator(void) {
  static void* handle;
  /* RTLD_LOCAL keeps the simulator's same-named symbols out of global lookup; RTLD_NOW resolves
     them all at load time. */
  if (!handle) handle = dlopen(TRIVANE_SIM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    fprintf(stderr, "TrivaneStaleMatch: %s\n", dlerror());
    abort();
  }
  return handle;
}

/* Defines TrivAPI_<name> with the given parameter list. On first call it resolves the simulator's
   symbol of the same name into a static pointer, then calls it with the listed arguments, which
   must name the parameters in the same order. */
#define FORWARD(name, params, args)                                           \
  TrivAPI_RETURN TrivAPI_##name params {                                      \
    typedef TrivAPI_RETURN(*Entry) params;                                    \
    static Entry entry;                                                       \
    if (!entry) entry = (Entry)dlsym(Simulator(), "TrivAPI_" #name);          \
    return entry args;                                                        \
  }

/* These entry points pass the simulator's return code and out-parameters through unchanged. */
FORWARD(Init, (TrivAPI_HANDLE* s), (s))
FORWARD(Terminate, (TrivAPI_HANDLE s), (s))
FORWARD(GetVersion, (TrivAPI_HANDLE s, TrivAPI_VERSION* v), (s, v))
FORWARD(GetInitInfo, (TrivAPI_HANDLE s, uint8_t t, TrivAPI_INIT_INFO* i), (s, t, i))
FORWARD(SetInitInfo, (TrivAPI_HANDLE s, uint8_t t, const TrivAPI_INIT_INFO* i), (s, t, i))
FORWARD(EnumerateDevice, (TrivAPI_HANDLE s, uint32_t* n, TrivAPI_DEVICE_ID** d), (s, n, d))
FORWARD(OpenDevice, (TrivAPI_HANDLE s, TrivAPI_DEVICE_ID d), (s, d))
FORWARD(CloseDevice, (TrivAPI_HANDLE s, TrivAPI_DEVICE_ID d), (s, d))
FORWARD(GetDeviceInfo, (TrivAPI_HANDLE s, TrivAPI_DEVICE_ID d, uint8_t t, TrivAPI_DEVICE_INFO* i), (s, d, t, i))
FORWARD(SetDeviceInfo, (TrivAPI_HANDLE s, TrivAPI_DEVICE_ID d, uint8_t t, const TrivAPI_DEVICE_INFO* i),
        (s, d, t, i))
FORWARD(AdjustDevice, (TrivAPI_HANDLE s, const TrivAPI_WINDOW_OPTION* w), (s, w))
FORWARD(SetSkinResource, (const char* f), (f))
FORWARD(Capture, (TrivAPI_HANDLE s, uint8_t p, TrivAPI_FIR_HANDLE* f, int32_t t, TrivAPI_FIR_HANDLE* a,
                  const TrivAPI_WINDOW_OPTION* w), (s, p, f, t, a, w))
FORWARD(Enroll, (TrivAPI_HANDLE s, const TrivAPI_INPUT_FIR* i, TrivAPI_FIR_HANDLE* f, const TrivAPI_PAYLOAD* p,
                 int32_t t, TrivAPI_FIR_HANDLE* a, const TrivAPI_WINDOW_OPTION* w), (s, i, f, p, t, a, w))
FORWARD(Verify, (TrivAPI_HANDLE s, const TrivAPI_INPUT_FIR* i, int32_t* m, TrivAPI_PAYLOAD* p, int32_t t,
                 TrivAPI_FIR_HANDLE* a, const TrivAPI_WINDOW_OPTION* w), (s, i, m, p, t, a, w))
FORWARD(CreateTemplate, (TrivAPI_HANDLE s, const TrivAPI_INPUT_FIR* a, const TrivAPI_INPUT_FIR* b,
                         TrivAPI_FIR_HANDLE* f, const TrivAPI_PAYLOAD* p), (s, a, b, f, p))
FORWARD(ConvertDPI, (TrivAPI_HANDLE s, const TrivAPI_INPUT_FIR* i, TrivAPI_FIR_HANDLE* f, uint32_t a, uint32_t b),
        (s, i, f, a, b))
FORWARD(Process, (TrivAPI_HANDLE s, const TrivAPI_INPUT_FIR* i, TrivAPI_FIR_HANDLE* f), (s, i, f))
FORWARD(GetTextFIRFromHandle, (TrivAPI_HANDLE s, TrivAPI_FIR_HANDLE f, TrivAPI_TEXT_FIR* t, int32_t w), (s, f, t, w))
FORWARD(GetFIRFromHandle, (TrivAPI_HANDLE s, TrivAPI_FIR_HANDLE f, TrivAPI_FIR* b), (s, f, b))
FORWARD(GetHeaderFromHandle, (TrivAPI_HANDLE s, TrivAPI_FIR_HANDLE f, TrivAPI_FIR_HEADER* h), (s, f, h))
FORWARD(FreeFIRHandle, (TrivAPI_HANDLE s, TrivAPI_FIR_HANDLE f), (s, f))
FORWARD(FreeTextFIR, (TrivAPI_HANDLE s, TrivAPI_TEXT_FIR* t), (s, t))
FORWARD(FreeFIR, (TrivAPI_HANDLE s, TrivAPI_FIR* b), (s, b))
FORWARD(FreePayload, (TrivAPI_HANDLE s, TrivAPI_PAYLOAD* p), (s, p))

typedef TrivAPI_RETURN (*VerifyMatchEntry)(TrivAPI_HANDLE, const TrivAPI_INPUT_FIR*, const TrivAPI_INPUT_FIR*,
                                           int32_t*, TrivAPI_PAYLOAD*);

/* The only entry point with behaviour of its own: the simulator's comparison runs into a local
   flag, and that flag reaches the caller only when the code is 0. */
TrivAPI_RETURN TrivAPI_VerifyMatch(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* captured,
                                   const TrivAPI_INPUT_FIR* stored, int32_t* matched, TrivAPI_PAYLOAD* payload) {
  static VerifyMatchEntry entry;
  if (!entry) entry = (VerifyMatchEntry)dlsym(Simulator(), "TrivAPI_VerifyMatch");
  /* The simulator gets this local rather than the caller's pointer, so nothing it writes on a
     failing call reaches *matched. */
  int32_t result = 0;
  const TrivAPI_RETURN code = entry(session, captured, stored, &result, payload);
  if (code == 0) *matched = result; /* on failure *matched keeps what it held */
  return code;
}
