#pragma once

#include "foundation/uExceptions.h"

#include "automation/ComRuntime.h"

#include <QObject>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string_view>

class TFprintReader;
class TFprintGallery;

// One name per connected reader, in the reader library's order.
using TDeviceArray = QStringList;

// A failure the reader reported; its message ends with the reader's error code in brackets
// ("Error opening the device (257)").
class EVelloxError final : public Exception {
public:
    EVelloxError(const QString& message, int code, const QString& details = {})
        : Exception(QStringLiteral("%1 (%2)").arg(message).arg(code), details), m_code(code)
    {
    }
    int Code() const noexcept { return m_code; }

private:
    int m_code;
};

// Which reader a station uses (a station setting).
enum class TReaderKind {
    AutomationServer = 0, // the vendor's reader library behind the automation server
    Libfprint = 1,        // a reader driven by libfprint
};

// The program's fingerprint reader: by default the "TrivaneCOM.APIInterface" automation object,
// called late bound by member name, its call-then-read-ErrorCode style turned into results and
// exceptions; or a reader driven by libfprint. It remembers the open device and names the
// connected readers. Each instance owns its own object (and so its own reader library session) and
// is used by one thread at a time. A template of one kind of reader is never handed to the other.
class TVelloxBSP final : public QObject {
    Q_OBJECT

public:
    // The code of a comparison refused because the template belongs to the other kind of reader.
    static constexpr int ForeignTemplate = -2;

    // Reader library codes the program interprets.
    static constexpr int NoFingerprintTaken = 513;
    static constexpr int CaptureTimeout = 515;

    // Never fails: when the object cannot be created the wrapper exists with no devices.
    explicit TVelloxBSP(QObject* owner = nullptr);
    // A libfprint reader; fprintDriver names the one to use (empty: any, the first found): readers
    // of other drivers are not listed. Nothing of libfprint is loaded for the automation server.
    TVelloxBSP(TReaderKind kind, const QString& fprintDriver, QObject* owner = nullptr);
    // Closes the open device (a failure to close is ignored), then releases the object.
    ~TVelloxBSP() override;

    // Device id of the open device; -1 when none is open.
    int OpenDeviceId() const { return m_openDeviceId; }
    // Readers found at creation; 0 when the object could not be created.
    int DeviceCount() const { return m_deviceCount; }
    const TDeviceArray& Devices() const { return m_devices; }
    quint16 WindowStyle() const { return m_windowStyle; }
    // The object's ErrorCode after the last capture failure, enrolment or verification.
    int LastError() const { return m_lastError; }
    // A libfprint reader's last failure in the user's language; empty for the automation server.
    const QString& LastFailure() const { return m_lastFailure; }
    // The automation object; null when it could not be created.
    automation::IDispatch* Dispatch() const { return m_dispatch.get(); }
    TReaderKind Kind() const { return m_fprint ? TReaderKind::Libfprint : TReaderKind::AutomationServer; }
    // libfprint's driver name of each of Devices(); empty for the automation server.
    const QStringList& Drivers() const { return m_drivers; }
    // The libfprint reader behind; null for the automation server.
    TFprintReader* FprintReader() const { return m_fprint.get(); }

    // Raises EVelloxError "Error opening the device" with the reader's code.
    void OpenDevice(int index);
    // Nothing while no device is open; raises EVelloxError "Error closing the device".
    void CloseDevice();
    void SetWindowStyle(quint16 style);
    // How long one capture waits for a finger (the object's CaptureTimeout), in milliseconds.
    int CaptureTimeoutMs() const;
    void SetCaptureTimeout(int milliseconds);
    // Does nothing without the object: the skin only matters to a reader's capture window.
    void SetSkinResource(const QString& fileName);
    // The captured template text, or empty when the capture failed (LastError then says why).
    QString Capture();
    // The one call allowed from another thread while a thread captures with this wrapper: ends that
    // capture (its LastError becomes 513), or the next one at once when none is running; a libfprint
    // reader ends its enrolment or identification under way. False when the reader cannot cancel;
    // the capture then runs to its time-out.
    bool CancelCapture();
    // The enrolled template text; empty when no fingerprint was taken (code 513). Other failures
    // raise EVelloxError "Error during enrollment process".
    QString Enroll(const QString& payload);
    // Captures a finger and compares it with the stored template; false on any failure.
    bool Verify(const QString& stored);
    // The outcome of comparing two templates: ErrorCode is the reader's code when the comparison
    // itself failed (a template the reader library cannot read), and such a comparison never matches.
    struct TMatchResult {
        bool Matched = false;
        int ErrorCode = 0;
    };
    // Compares two template texts without a capture; on a match *payload (when given) receives the
    // stored template's payload. Empty texts never match.
    TMatchResult CompareTemplates(const QString& captured, const QString& stored, QString* payload = nullptr);
    bool Match(const QString& captured, const QString& stored, QString* payload = nullptr)
    {
        return CompareTemplates(captured, stored, payload).Matched;
    }

    // "QMA71_<id - 2>" for an even device id, "QMB71_<id - 1>" for an odd one.
    static QString DeviceName(int deviceId);

    // One-to-many: takes a finger and returns the employee whose template (among employee id and
    // template pairs) matches, or 0. A libfprint reader keeps the loaded prints until the
    // templates change. Raises EVelloxError when no finger could be taken.
    int Identify(const QList<QPair<int, QString>>& templates);

signals:
    // A libfprint enrolment's progress: stages done of total, and why the last scan must be repeated.
    void EnrollStage(int done, int total, const QString& retry);

private:
    void AttachObject();
    automation::IDispatch& Object() const;
    automation::Variant Call(std::u16string_view member, std::uint16_t flags,
                             std::initializer_list<automation::Variant> args = {}) const;
    // A method read for its value: no arguments, invoked as method and property get.
    automation::Variant Read(std::u16string_view member) const;
    int ReadInt(std::u16string_view member) const;
    int ErrorCode() const { return ReadInt(u"ErrorCode"); }
    int DeviceIdAt(int index) const;
    void ListDevices();

    bool IsForeign(const QString& text) const;
    [[noreturn]] void Rethrow(const Exception& error, int code);

    automation::ComPtr<automation::IDispatch> m_dispatch;
    std::unique_ptr<TFprintReader> m_fprint;
    QStringList m_drivers;
    std::unique_ptr<TFprintGallery> m_gallery;
    size_t m_galleryKey = 0;
    int m_captureTimeoutMs = 15000;
    int m_openDeviceId = -1;
    int m_deviceCount = 0;
    TDeviceArray m_devices;
    quint16 m_windowStyle = 0;
    int m_lastError = 0;
    QString m_lastFailure;
};
