// The exported TrivAPI_* functions of the simulated reader library: argument checks and record
// conversions around the sessions, which do the work.
#include "fingerprint_sdk_sim/SimSession.h"
#include "fingerprint_com/TrivaneSDK.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>

using namespace trivsim;

namespace {

// Reported by TrivAPI_GetVersion.
constexpr std::uint32_t kVersionMajor = 1;
constexpr std::uint32_t kVersionMinor = 0;
// The allowed range of the destination resolution in TrivAPI_ConvertDPI.
constexpr std::uint32_t kMinDpi = 100;
constexpr std::uint32_t kMaxDpi = 2000;
// The format tag put into binary records by TrivAPI_GetFIRFromHandle.
constexpr std::uint32_t kBinaryFormat = 1;
constexpr std::uint16_t kHeaderVersion = 1;

// Guards g_sessions and g_nextSession. Because sessions are held by shared_ptr, a call that has
// already found its session keeps it alive even if TrivAPI_Terminate erases it meanwhile.
std::mutex g_sessionsMutex;
std::map<TrivAPI_HANDLE, std::shared_ptr<Session>> g_sessions;
// Only ever incremented, so within a process a handle is not given out twice.
TrivAPI_HANDLE g_nextSession = 1;

std::shared_ptr<Session> FindSession(TrivAPI_HANDLE handle)
{
    std::lock_guard lock(g_sessionsMutex);
    const auto found = g_sessions.find(handle);
    return found == g_sessions.end() ? nullptr : found->second;
}

// The frame of every call on a session: an unknown handle, then a NULL where a pointer is required,
// fail before the body runs.
template <typename Body>
TrivAPI_RETURN InSession(TrivAPI_HANDLE handle, std::initializer_list<const void*> required, Body&& body)
{
    // The mutex is held only for the lookup and not while the body runs.
    const auto session = FindSession(handle);
    if (!session)
        return InvalidHandle;
    // Checked in list order after the handle, so the first NULL decides the result.
    for (const void* pointer : required)
        if (!pointer)
            return InvalidPointer;
    return body(*session);
}

// As InSession, for a call on a template the session holds.
template <typename Body>
TrivAPI_RETURN OnHeld(TrivAPI_HANDLE handle, TrivAPI_FIR_HANDLE fir, const void* out, Body&& body)
{
    // The out pointer is checked before the template handle; a handle the session does not hold
    // gives InvalidHandle.
    return InSession(handle, {out}, [&](Session& session) -> TrivAPI_RETURN {
        const HeldTemplate* held = session.Held(fir);
        return held ? body(session, *held) : InvalidHandle;
    });
}

// The text of a caller's record: up to its NUL, and within `length` when that is given.
std::string_view TextOf(const char* text, std::uint32_t length)
{
    // A zero length means the text runs to its NUL. Otherwise the NUL is searched for within the
    // length: length 5 over "abc\0" gives "abc".
    return length == 0 ? std::string_view(text) : std::string_view(text, strnlen(text, length));
}

// Only the text-encoded form is accepted. A NULL record or text gives InvalidPointer, and every
// decoding failure gives UnreadableTemplate.
Code ReadInput(const TrivAPI_INPUT_FIR* input, Template& fir)
{
    if (!input)
        return InvalidPointer;
    if (input->form != TRIVAPI_FIR_FORM_TEXTENCODE)
        return InvalidParameter;
    if (!input->textFIR || !input->textFIR->textFIR)
        return InvalidPointer;
    auto decoded = TemplateFromText(TextOf(input->textFIR->textFIR, input->textFIR->length));
    if (!decoded)
        return UnreadableTemplate;
    fir = std::move(*decoded);
    return Ok;
}

// A caller's payload: nothing for no record or an empty text.
Code ReadPayload(const TrivAPI_PAYLOAD* payload, std::optional<std::string>& text)
{
    // Cleared first, so a failed read leaves no payload.
    text.reset();
    if (!payload || payload->length == 0)
        return Ok;
    if (!payload->data)
        return InvalidPointer;
    const auto value = TextOf(payload->data, payload->length);
    // The limit applies after cutting at the NUL: a length of 2000 with a NUL at byte 10 gives an
    // accepted 10-byte payload.
    if (value.size() > kMaxPayload)
        return InvalidParameter;
    if (!value.empty())
        text = std::string(value);
    return Ok;
}

// Fills the caller's payload record with a stored template's payload (nothing on no match).
void WritePayload(Session& session, TrivAPI_PAYLOAD* out, const Template* stored)
{
    if (!out)
        return;
    // Returns any buffer this session lent earlier through the same record, so repeated calls do
    // not pile up lent buffers.
    session.GiveBack(out->data);
    out->length = 0;
    out->data = nullptr;
    if (stored && !stored->payload.empty()) {
        out->data = session.Lend(stored->payload);
        // If Lend gives nothing, the record stays empty with length 0.
        out->length = out->data ? static_cast<std::uint32_t>(stored->payload.size()) : 0;
    }
}

// The handle is written only on Ok; on any other code the out value is left untouched.
Code HoldResult(Session& session, Code code, HeldTemplate&& held, TrivAPI_FIR_HANDLE* out)
{
    if (code == Ok)
        *out = session.Hold(std::move(held));
    return code;
}

TrivAPI_FIR_HEADER HeaderOf(const HeldTemplate& held, std::uint32_t dataLength)
{
    TrivAPI_FIR_HEADER header{};
    header.length = sizeof(TrivAPI_FIR_HEADER);
    header.dataLength = dataLength;
    header.version = kHeaderVersion;
    header.purpose = static_cast<std::uint16_t>(held.purpose);
    header.quality = static_cast<std::uint16_t>(held.quality);
    return header;
}

// Releases a buffer the session lent into a record and empties the record; an empty record is
// fine, a buffer the session did not lend is refused and left alone.
template <typename Record, typename Pointer>
TrivAPI_RETURN GiveBackRecord(TrivAPI_HANDLE handle, Record* record, Pointer Record::*data)
{
    // A record with no buffer is fine. After the buffer is given back, the whole record is reset
    // to its zero state.
    return InSession(handle, {record}, [&](Session& session) -> TrivAPI_RETURN {
        if (record->*data && !session.GiveBack(record->*data))
            return InvalidPointer;
        *record = Record{};
        return Ok;
    });
}

} // namespace

extern "C" {

// The session is built before the lock is taken, so the lock covers only the handle and the map.
TrivAPI_RETURN TrivAPI_Init(TrivAPI_HANDLE* session)
{
    if (!session)
        return InvalidPointer;
    auto created = std::make_shared<Session>(Spool());
    std::lock_guard lock(g_sessionsMutex);
    *session = g_nextSession++;
    g_sessions[*session] = std::move(created);
    return Ok;
}

// A call still running on the session keeps its own reference, so the session is destroyed when
// that call ends.
TrivAPI_RETURN TrivAPI_Terminate(TrivAPI_HANDLE session)
{
    std::lock_guard lock(g_sessionsMutex);
    return g_sessions.erase(session) == 1 ? Ok : InvalidHandle;
}

TrivAPI_RETURN TrivAPI_GetVersion(TrivAPI_HANDLE session, TrivAPI_VERSION* version)
{
    return InSession(session, {version}, [&](Session&) {
        *version = {kVersionMajor, kVersionMinor};
        return Ok;
    });
}

// Only structure type 0 is known.
TrivAPI_RETURN TrivAPI_GetInitInfo(TrivAPI_HANDLE session, uint8_t structureType, TrivAPI_INIT_INFO* initInfo)
{
    return InSession(session, {initInfo}, [&](Session& s) {
        if (structureType != 0)
            return InvalidParameter;
        *initInfo = s.InitInfo();
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_SetInitInfo(TrivAPI_HANDLE session, uint8_t structureType, const TrivAPI_INIT_INFO* initInfo)
{
    return InSession(session, {initInfo},
                     [&](Session& s) { return structureType == 0 ? s.SetInitInfo(*initInfo) : InvalidParameter; });
}

TrivAPI_RETURN TrivAPI_EnumerateDevice(TrivAPI_HANDLE session, uint32_t* deviceCount, TrivAPI_DEVICE_ID** deviceIds)
{
    // The caller gets a pointer into the session's own list, not a lent buffer, so GiveBack
    // refuses it.
    return InSession(session, {deviceCount, deviceIds}, [&](Session& s) {
        auto& devices = s.EnumerateDevices();
        *deviceCount = static_cast<uint32_t>(devices.size());
        *deviceIds = const_cast<TrivAPI_DEVICE_ID*>(devices.data());
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_OpenDevice(TrivAPI_HANDLE session, TrivAPI_DEVICE_ID device)
{
    return InSession(session, {}, [&](Session& s) { return s.OpenDevice(device); });
}

TrivAPI_RETURN TrivAPI_CloseDevice(TrivAPI_HANDLE session, TrivAPI_DEVICE_ID device)
{
    return InSession(session, {}, [&](Session& s) { return s.CloseDevice(device); });
}

TrivAPI_RETURN TrivAPI_GetDeviceInfo(TrivAPI_HANDLE session, TrivAPI_DEVICE_ID device, uint8_t structureType,
                                     TrivAPI_DEVICE_INFO* deviceInfo)
{
    return InSession(session, {deviceInfo}, [&](Session& s) {
        if (structureType != 0)
            return InvalidParameter;
        // The record is filled only when the device is open; otherwise CheckOpen's code is
        // returned and the record is left untouched.
        const Code open = s.CheckOpen(device);
        if (open == Ok)
            *deviceInfo = s.OpenDeviceInfo();
        return open;
    });
}

TrivAPI_RETURN TrivAPI_SetDeviceInfo(TrivAPI_HANDLE session, TrivAPI_DEVICE_ID device, uint8_t structureType,
                                     const TrivAPI_DEVICE_INFO* deviceInfo)
{
    return InSession(session, {deviceInfo}, [&](Session& s) {
        if (const Code open = s.CheckOpen(device); open != Ok)
            return open;
        auto& current = s.OpenDeviceInfo();
        // The image size is the sensor's; brightness, contrast and gain are percentages.
        if (structureType != 0 || deviceInfo->structureType != 0 || deviceInfo->imageWidth != current.imageWidth
            || deviceInfo->imageHeight != current.imageHeight || deviceInfo->brightness > 100
            || deviceInfo->contrast > 100 || deviceInfo->gain > 100)
            return InvalidParameter;
        // Replaces the whole record, including fields not checked above.
        current = *deviceInfo;
        return Ok;
    });
}

// The window options are ignored; the call only checks that a reader is open.
TrivAPI_RETURN TrivAPI_AdjustDevice(TrivAPI_HANDLE session, const TrivAPI_WINDOW_OPTION*)
{
    return InSession(session, {}, [&](Session& s) { return s.CheckOpen(TRIVAPI_DEVICE_AUTO); });
}

// Needs no session: it only checks that the file exists as a regular file.
TrivAPI_RETURN TrivAPI_SetSkinResource(const char* skinFileName)
{
    if (!skinFileName)
        return InvalidPointer;
    std::error_code error;
    return std::filesystem::is_regular_file(skinFileName, error) ? Ok : SkinNotFound;
}

TrivAPI_RETURN TrivAPI_Capture(TrivAPI_HANDLE session, uint8_t purpose, TrivAPI_FIR_HANDLE* capturedFIR,
                               int32_t timeout, TrivAPI_FIR_HANDLE* auditData, const TrivAPI_WINDOW_OPTION*)
{
    return InSession(session, {capturedFIR}, [&](Session& s) {
        // Only 1 to 3 are accepted; 0 or 4 gives InvalidParameter.
        if (purpose < static_cast<uint8_t>(Purpose::Verify) || purpose > static_cast<uint8_t>(Purpose::Enroll))
            return InvalidParameter;
        HeldTemplate captured;
        const Code code = s.Capture(static_cast<Purpose>(purpose), timeout, captured);
        // The audit handle holds a separate copy, so the caller has two handles to free.
        if (code == Ok && auditData)
            *auditData = s.Hold(captured);
        return HoldResult(s, code, std::move(captured), capturedFIR);
    });
}

TrivAPI_RETURN TrivAPI_Enroll(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* storedFIR, TrivAPI_FIR_HANDLE* newFIR,
                              const TrivAPI_PAYLOAD* payload, int32_t timeout, TrivAPI_FIR_HANDLE* auditData,
                              const TrivAPI_WINDOW_OPTION*)
{
    return InSession(session, {newFIR}, [&](Session& s) {
        Template stored;
        std::optional<std::string> payloadText;
        // An existing template to extend is optional, but when given it must decode.
        if (const Code code = storedFIR ? ReadInput(storedFIR, stored) : Ok; code != Ok)
            return code;
        if (const Code code = ReadPayload(payload, payloadText); code != Ok)
            return code;
        HeldTemplate enrolled;
        const Code code = s.Enroll(storedFIR ? &stored : nullptr, std::move(payloadText), timeout, enrolled);
        if (code == Ok && auditData)
            *auditData = s.Hold(enrolled);
        return HoldResult(s, code, std::move(enrolled), newFIR);
    });
}

TrivAPI_RETURN TrivAPI_Verify(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* storedFIR, int32_t* matched,
                              TrivAPI_PAYLOAD* payload, int32_t timeout, TrivAPI_FIR_HANDLE*,
                              const TrivAPI_WINDOW_OPTION*)
{
    return InSession(session, {matched}, [&](Session& s) {
        *matched = 0;
        // Cleared before any early return, so the payload record is empty after every failure.
        WritePayload(s, payload, nullptr);
        Template stored;
        // An unreadable template fails at once, before anyone is asked for a finger.
        if (const Code code = ReadInput(storedFIR, stored); code != Ok)
            return code;
        // matched is written even when Verify returns an error, and stays 0 then.
        bool isMatch = false;
        const Code code = s.Verify(stored, timeout, isMatch);
        *matched = isMatch ? 1 : 0;
        WritePayload(s, payload, isMatch ? &stored : nullptr);
        return code;
    });
}

TrivAPI_RETURN TrivAPI_VerifyMatch(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* capturedFIR,
                                   const TrivAPI_INPUT_FIR* storedFIR, int32_t* matched, TrivAPI_PAYLOAD* payload)
{
    // Compares two given templates without asking for a finger; once both decode, the result is Ok
    // whether or not they match.
    return InSession(session, {matched}, [&](Session& s) {
        *matched = 0;
        WritePayload(s, payload, nullptr);
        Template captured, stored;
        if (const Code code = ReadInput(capturedFIR, captured); code != Ok)
            return code;
        if (const Code code = ReadInput(storedFIR, stored); code != Ok)
            return code;
        const bool isMatch = s.Matches(captured, stored);
        *matched = isMatch ? 1 : 0;
        WritePayload(s, payload, isMatch ? &stored : nullptr);
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_CancelCapture(TrivAPI_HANDLE session)
{
    // Not through InSession's body rules: the session is busy on another thread, and only its
    // cancel, which is safe from any thread, is touched.
    const auto found = FindSession(session);
    if (!found)
        return InvalidHandle;
    found->CancelCapture();
    return Ok;
}

// The second template's fingers are appended: 2 and 3 fingers give 5, which must then pass
// FitsFingerLimit. The first template's payload is kept unless a new one is given.
TrivAPI_RETURN TrivAPI_CreateTemplate(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* firstFIR,
                                      const TrivAPI_INPUT_FIR* secondFIR, TrivAPI_FIR_HANDLE* newFIR,
                                      const TrivAPI_PAYLOAD* payload)
{
    return InSession(session, {newFIR}, [&](Session& s) {
        Template first, second;
        std::optional<std::string> payloadText;
        if (const Code code = ReadInput(firstFIR, first); code != Ok)
            return code;
        if (const Code code = secondFIR ? ReadInput(secondFIR, second) : Ok; code != Ok)
            return code;
        if (const Code code = ReadPayload(payload, payloadText); code != Ok)
            return code;
        first.fingers.insert(first.fingers.end(), second.fingers.begin(), second.fingers.end());
        if (payloadText)
            first.payload = std::move(*payloadText);
        if (!s.FitsFingerLimit(first))
            return TooManyFingers;
        // A built template gets the purpose Enroll and quality 100.
        return HoldResult(s, Ok, {std::move(first), Purpose::Enroll, 100}, newFIR);
    });
}

TrivAPI_RETURN TrivAPI_ConvertDPI(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* inputFIR,
                                  TrivAPI_FIR_HANDLE* convertedFIR, uint32_t sourceDPI, uint32_t destinationDPI)
{
    return InSession(session, {convertedFIR}, [&](Session& s) {
        Template fir;
        if (const Code code = ReadInput(inputFIR, fir); code != Ok)
            return code;
        // sourceDPI must equal the resolution the template claims: a 500 dpi template with a
        // source of 600 is refused.
        if (sourceDPI != fir.dpi || destinationDPI < kMinDpi || destinationDPI > kMaxDpi)
            return InvalidParameter;
        // The simulated features do not depend on the resolution: only the label changes.
        fir.dpi = static_cast<std::uint16_t>(destinationDPI);
        return HoldResult(s, Ok, {std::move(fir), Purpose::Enroll, 100}, convertedFIR);
    });
}

TrivAPI_RETURN TrivAPI_Process(TrivAPI_HANDLE session, const TrivAPI_INPUT_FIR* capturedFIR,
                               TrivAPI_FIR_HANDLE* processedFIR)
{
    // The result is held with the purpose Verify and quality 100, whatever purpose the input had.
    return InSession(session, {processedFIR}, [&](Session& s) {
        Template fir;
        if (const Code code = ReadInput(capturedFIR, fir); code != Ok)
            return code;
        // Readings are processed as they are taken, so processing again changes nothing.
        return HoldResult(s, Ok, {std::move(fir), Purpose::Verify, 100}, processedFIR);
    });
}

TrivAPI_RETURN TrivAPI_GetTextFIRFromHandle(TrivAPI_HANDLE session, TrivAPI_FIR_HANDLE fir, TrivAPI_TEXT_FIR* textFIR,
                                            int32_t wide)
{
    return OnHeld(session, fir, textFIR, [&](Session& s, const HeldTemplate& held) {
        // Only the narrow text form is produced.
        if (wide != 0)
            return InvalidParameter;
        const std::string text = TemplateToText(held.fir);
        // A lent buffer, freed with TrivAPI_FreeTextFIR.
        textFIR->textFIR = s.Lend(text);
        textFIR->length = textFIR->textFIR ? static_cast<uint32_t>(text.size()) : 0;
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_GetFIRFromHandle(TrivAPI_HANDLE session, TrivAPI_FIR_HANDLE fir, TrivAPI_FIR* binaryFIR)
{
    return OnHeld(session, fir, binaryFIR, [&](Session& s, const HeldTemplate& held) {
        // The binary form carries the same bytes as the text form.
        const std::string text = TemplateToText(held.fir);
        // The data is the text form's bytes, freed with TrivAPI_FreeFIR.
        binaryFIR->format = kBinaryFormat;
        binaryFIR->data = reinterpret_cast<uint8_t*>(s.Lend(text));
        // dataLength is 0 when nothing could be lent.
        binaryFIR->header = HeaderOf(held, binaryFIR->data ? static_cast<uint32_t>(text.size()) : 0);
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_GetHeaderFromHandle(TrivAPI_HANDLE session, TrivAPI_FIR_HANDLE fir, TrivAPI_FIR_HEADER* header)
{
    // dataLength is the text form's length, the same value TrivAPI_GetFIRFromHandle reports for
    // its buffer.
    return OnHeld(session, fir, header, [&](Session&, const HeldTemplate& held) {
        *header = HeaderOf(held, static_cast<uint32_t>(TemplateToText(held.fir).size()));
        return Ok;
    });
}

TrivAPI_RETURN TrivAPI_FreeFIRHandle(TrivAPI_HANDLE session, TrivAPI_FIR_HANDLE fir)
{
    // An unknown or already released handle gives InvalidHandle.
    return InSession(session, {}, [&](Session& s) { return s.Release(fir) ? Ok : InvalidHandle; });
}

TrivAPI_RETURN TrivAPI_FreeTextFIR(TrivAPI_HANDLE session, TrivAPI_TEXT_FIR* textFIR)
{
    // Each Free call names the pointer field of its own record type, so GiveBackRecord serves all
    // three.
    return GiveBackRecord(session, textFIR, &TrivAPI_TEXT_FIR::textFIR);
}

TrivAPI_RETURN TrivAPI_FreeFIR(TrivAPI_HANDLE session, TrivAPI_FIR* binaryFIR)
{
    return GiveBackRecord(session, binaryFIR, &TrivAPI_FIR::data);
}

TrivAPI_RETURN TrivAPI_FreePayload(TrivAPI_HANDLE session, TrivAPI_PAYLOAD* payload)
{
    return GiveBackRecord(session, payload, &TrivAPI_PAYLOAD::data);
}

} // extern "C"
