#include "clock/uVelloxBSP.h"

#include "clock/uFprintReader.h"

using namespace automation;

namespace {

constexpr std::u16string_view kProgId = u"TrivaneCOM.APIInterface";
// The device id that stands for "whatever device is open": closed before every open.
constexpr std::int32_t kAnyDevice = 255;
// Codes of a libfprint reader's failures (its own message says what happened).
constexpr int kFprintOpenFailed = -10;
constexpr int kFprintEnrollFailed = -11;
constexpr int kFprintVerifyFailed = -12;
// An enrolment takes several scans: it waits that long at most.
constexpr int kFprintEnrollLimitMs = 120000;

QString FromWide(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TVelloxBSP::TVelloxBSP(QObject* owner) : QObject(owner)
{
    AttachObject();
}

void TVelloxBSP::AttachObject()
{
    // An unregistered or unloadable server leaves the reader absent; that is not an error.
    if (Failed(CreateObjectByProgId(kProgId, IDispatch::Iid, m_dispatch.put()))) {
        m_dispatch.reset();
        return;
    }
    Call(u"EnumerateDevice", DISPATCH_METHOD);
    m_deviceCount = ReadInt(u"DeviceNum");
    SetWindowStyle(0);
    ListDevices();
}

TVelloxBSP::TVelloxBSP(TReaderKind kind, const QString& fprintDriver, QObject* owner) : QObject(owner)
{
    if (kind == TReaderKind::AutomationServer) {
        AttachObject();
        return;
    }
    m_fprint = std::make_unique<TFprintReader>();
    // Only the chosen model: another one could read none of the prints enrolled on it.
    for (const TFprintReader::TDevice& device : m_fprint->Devices()) {
        if (!fprintDriver.isEmpty() && device.Driver != fprintDriver)
            continue;
        m_devices.append(QStringLiteral("%1 (%2)").arg(device.Name, device.Driver));
        m_drivers.append(device.Driver);
    }
    m_deviceCount = int(m_devices.size());
}

TVelloxBSP::~TVelloxBSP()
{
    try {
        CloseDevice();
    } catch (const Exception&) {
        // The object goes away with the wrapper; a reader that will not close has nothing to add.
    }
}

void TVelloxBSP::ListDevices()
{
    m_devices.clear();
    for (int index = 0; index < m_deviceCount; ++index)
        m_devices.append(DeviceName(DeviceIdAt(index)));
}

QString TVelloxBSP::DeviceName(int deviceId)
{
    return deviceId % 2 == 0 ? QStringLiteral("QMA71_%1").arg(deviceId - 2)
                             : QStringLiteral("QMB71_%1").arg(deviceId - 1);
}

void TVelloxBSP::OpenDevice(int index)
{
    if (m_fprint) {
        try {
            m_fprint->Open(m_drivers.value(index));
        } catch (const EFprintError& error) {
            Rethrow(error, kFprintOpenFailed);
        }
        m_openDeviceId = index;
        return;
    }
    const int deviceId = DeviceIdAt(index);
    Call(u"CloseDevice", DISPATCH_METHOD, {Variant(kAnyDevice)});
    Call(u"OpenDevice", DISPATCH_METHOD, {Variant(deviceId)});
    if (const int code = ErrorCode(); code != 0)
        throw EVelloxError(QStringLiteral("Error opening the device"), code);
    m_openDeviceId = DeviceIdAt(index);
}

void TVelloxBSP::CloseDevice()
{
    if (m_openDeviceId < 0)
        return;
    if (m_fprint) {
        m_fprint->Close();
        m_openDeviceId = -1;
        return;
    }
    Call(u"CloseDevice", DISPATCH_METHOD, {Variant(m_openDeviceId)});
    if (const int code = ErrorCode(); code != 0)
        throw EVelloxError(QStringLiteral("Error closing the device"), code);
    m_openDeviceId = -1;
}

void TVelloxBSP::SetWindowStyle(quint16 style)
{
    if (m_fprint) {
        m_windowStyle = style; // a libfprint reader shows no window of its own
        return;
    }
    Call(u"WindowStyle", DISPATCH_PROPERTYPUT, {Variant(std::int32_t{style})});
    m_windowStyle = style;
}

int TVelloxBSP::CaptureTimeoutMs() const
{
    return m_fprint ? m_captureTimeoutMs : ReadInt(u"CaptureTimeout");
}

void TVelloxBSP::SetCaptureTimeout(int milliseconds)
{
    if (m_fprint) {
        m_captureTimeoutMs = milliseconds;
        return;
    }
    Call(u"CaptureTimeout", DISPATCH_PROPERTYPUT, {Variant(std::int32_t{milliseconds})});
}

void TVelloxBSP::SetSkinResource(const QString& fileName)
{
    if (!m_dispatch)
        return; // also a libfprint reader, which has no capture window
    std::u16string name = fileName.toStdU16String();
    Call(u"SetSkinResource", DISPATCH_METHOD, {Variant::ByRef(name)});
}

QString TVelloxBSP::Capture()
{
    if (m_fprint) {
        // libfprint matches on its own (Identify, Verify): it gives no template to compare here.
        m_lastError = NoFingerprintTaken;
        return {};
    }
    Call(u"Capture", DISPATCH_METHOD);
    if (const int code = ErrorCode(); code != 0) {
        m_lastError = code;
        return {};
    }
    return FromWide(Read(u"FirTextData").text());
}

bool TVelloxBSP::CancelCapture()
{
    if (m_fprint) {
        m_fprint->Cancel();
        return true;
    }
    // Not through Call, which raises: the caller only needs to know whether the capture will end.
    return m_dispatch && Succeeded(CallByName(*m_dispatch, u"CancelCapture", DISPATCH_METHOD));
}

QString TVelloxBSP::Enroll(const QString& payload)
{
    if (m_fprint) {
        m_lastError = 0;
        m_lastFailure.clear();
        try {
            return m_fprint->Enroll(
                [this](const TFprintReader::TEnrollStage& stage) { emit EnrollStage(stage.Done, stage.Total, stage.Retry); },
                kFprintEnrollLimitMs);
        } catch (const EFprintError& error) {
            if (error.Kind() == EFprintError::TKind::Cancelled || error.Kind() == EFprintError::TKind::TimedOut) {
                m_lastError = NoFingerprintTaken;
                return {};
            }
            Rethrow(error, kFprintEnrollFailed);
        }
    }
    Call(u"Enroll", DISPATCH_METHOD, {payload.isEmpty() ? Variant::Null() : Variant(payload.toStdU16String())});
    m_lastError = ErrorCode();
    if (m_lastError == NoFingerprintTaken)
        return {};
    if (m_lastError != 0)
        throw EVelloxError(QStringLiteral("Error during enrollment process"), m_lastError);
    return FromWide(Read(u"FirTextData").text());
}

bool TVelloxBSP::Verify(const QString& stored)
{
    if (IsForeign(stored)) {
        m_lastError = ForeignTemplate;
        return false;
    }
    if (m_fprint) {
        try {
            m_lastError = 0;
            m_lastFailure.clear();
            return m_fprint->Verify(stored, CaptureTimeoutMs());
        } catch (const EFprintError& error) {
            m_lastError = error.Kind() == EFprintError::TKind::TimedOut ? CaptureTimeout : kFprintVerifyFailed;
            m_lastFailure = error.Message();
            return false;
        }
    }
    std::u16string storedText = stored.toStdU16String();
    Call(u"Verify", DISPATCH_METHOD, {Variant::ByRef(storedText)});
    m_lastError = ErrorCode();
    // A verification the object refused leaves IsMatched from an earlier one.
    return m_lastError == 0 && ReadInt(u"IsMatched") == 1;
}

TVelloxBSP::TMatchResult TVelloxBSP::CompareTemplates(const QString& captured, const QString& stored,
                                                      QString* payload)
{
    if (m_fprint || IsForeign(captured) || IsForeign(stored))
        return {false, ForeignTemplate};
    Object(); // raises without the object, like every other operation
    // The object leaves IsMatched as it was when a text is missing: that must not read as a match.
    if (captured.isEmpty() || stored.isEmpty())
        return {};
    std::u16string capturedText = captured.toStdU16String();
    std::u16string storedText = stored.toStdU16String();
    Call(u"VerifyMatch", DISPATCH_METHOD, {Variant::ByRef(capturedText), Variant::ByRef(storedText)});
    // A comparison that failed may leave IsMatched from an earlier one: it is read only after success.
    if (const int code = ErrorCode(); code != 0)
        return {false, code};
    const bool matched = ReadInt(u"IsMatched") == 1;
    if (matched && payload)
        *payload = FromWide(Read(u"PayLoadData").text());
    return {matched, 0};
}

int TVelloxBSP::Identify(const QList<QPair<int, QString>>& templates)
{
    if (!m_fprint) {
        const QString captured = Capture();
        if (captured.isEmpty())
            throw EVelloxError(QStringLiteral("Error capturing a fingerprint"), m_lastError);
        for (const auto& [employeeId, stored] : templates) {
            if (CompareTemplates(captured, stored).Matched)
                return employeeId;
        }
        return 0;
    }
    // The prints are loaded again only when the templates changed (an enrolment, a new employee).
    size_t key = 0;
    for (const auto& [employeeId, stored] : templates)
        key = qHashMulti(key, employeeId, stored);
    if (!m_gallery || key != m_galleryKey) {
        m_gallery = m_fprint->LoadGallery(templates);
        m_galleryKey = key;
    }
    try {
        m_lastError = 0;
        m_lastFailure.clear();
        return m_fprint->Identify(*m_gallery, CaptureTimeoutMs());
    } catch (const EFprintError& error) {
        m_lastError = error.Kind() == EFprintError::TKind::TimedOut ? CaptureTimeout : kFprintVerifyFailed;
        Rethrow(error, m_lastError);
    }
}

bool TVelloxBSP::IsForeign(const QString& text) const
{
    return TFprintReader::IsFprintTemplate(text) != bool(m_fprint);
}

void TVelloxBSP::Rethrow(const Exception& error, int code)
{
    m_lastFailure = error.Message();
    throw EVelloxError(error.Message(), code, error.Details());
}

IDispatch& TVelloxBSP::Object() const
{
    if (!m_dispatch)
        throw Exception(tr("The fingerprint reader is not available.", "stREADERNOTAVAILABLE"));
    return *m_dispatch;
}

Variant TVelloxBSP::Call(std::u16string_view member, std::uint16_t flags, std::initializer_list<Variant> args) const
{
    Variant result;
    const HRESULT hr = CallByName(Object(), member, flags, args, &result);
    if (Failed(hr))
        throw Exception(tr("The fingerprint reader failed in %1 (%2).", "stREADERCALLFAILED")
                            .arg(FromWide(std::u16string(member)), QString::fromStdString(ResultText(hr))));
    return result;
}

Variant TVelloxBSP::Read(std::u16string_view member) const
{
    return Call(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
}

int TVelloxBSP::ReadInt(std::u16string_view member) const
{
    std::int32_t value = 0;
    if (Failed(Read(member).toInt32(&value)))
        throw Exception(tr("The fingerprint reader gave no number for %1.", "stREADERNONUMBER")
                            .arg(FromWide(std::u16string(member))));
    return value;
}

int TVelloxBSP::DeviceIdAt(int index) const
{
    std::int32_t id = 0;
    // An index the object rejects answers nothing, which reads as device 0 (no such reader).
    if (Failed(Call(u"DeviceID", DISPATCH_PROPERTYGET, {Variant(index)}).toInt32(&id)))
        return 0;
    return id;
}
