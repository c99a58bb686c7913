#pragma once

#include "foundation/uExceptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

// libfprint's types, kept out of the program's headers.
struct _GMainContext;
struct _GCancellable;
struct _GPtrArray;
struct _FpContext;
struct _FpDevice;
struct _GError;
struct _FpPrint;

// A failure of a libfprint reader, its message in the user's language.
class EFprintError final : public Exception {
public:
    enum class TKind {
        NoDevice,      // no reader found, or not the chosen one
        Permission,    // the reader exists but this user may not open it
        Retry,         // a scan to repeat (too short, off centre, ...); the message says how
        Cancelled,     // stopped by Cancel()
        TimedOut,      // nobody put a finger on the reader in time
        Removed,       // unplugged
        Busy,          // in use by another program or session
        OtherModel,    // a print enrolled on another reader model
        Failed,        // anything else the reader reported
    };
    EFprintError(TKind kind, const QString& message, const QString& details = {})
        : Exception(message, details), m_kind(kind)
    {
    }
    TKind Kind() const noexcept { return m_kind; }

private:
    TKind m_kind;
};

// Prints of many people loaded once for one-to-many identification on one reader: only prints
// made on this reader's model are kept.
class TFprintGallery final {
public:
    TFprintGallery() = default;
    ~TFprintGallery();
    TFprintGallery(const TFprintGallery&) = delete;
    TFprintGallery& operator=(const TFprintGallery&) = delete;

    int Count() const;
    bool IsEmpty() const { return Count() == 0; }

private:
    friend class TFprintReader;
    _GPtrArray* m_prints = nullptr; // FpPrint*, each carrying its owner in its user-data
    QList<int> m_owners;            // the owner of m_prints[i]
};

// A fingerprint reader driven by libfprint. Its GLib work runs on a main context of its own, which
// the calling thread iterates while an operation runs, so it never meets the program's own event
// loop; each instance is used by one thread at a time (Cancel() excepted). Templates are libfprint's
// serialised prints behind a marker, so they are never taken for the automation server's.
class TFprintReader final {
    Q_DECLARE_TR_FUNCTIONS(TFprintReader)

public:
    struct TDevice {
        QString Driver; // libfprint's driver name ("goodixmoc", "virtual_image", ...)
        QString Name;   // the model as libfprint names it
    };
    struct TEnrollStage {
        int Done = 0;          // stages completed
        int Total = 0;         // stages the reader needs
        QString Retry;         // why the last scan must be repeated; empty after a good one
    };
    using TEnrollProgress = std::function<void(const TEnrollStage&)>;

    // What starts every libfprint template, before its base-64 text.
    static constexpr QLatin1StringView TemplateMarker{"FP2:"};
    static bool IsFprintTemplate(QStringView text) { return text.startsWith(TemplateMarker); }

    // Looks for readers; never fails: without libfprint readers the list is empty.
    TFprintReader();
    ~TFprintReader();
    TFprintReader(const TFprintReader&) = delete;
    TFprintReader& operator=(const TFprintReader&) = delete;

    // Whether this process has started libfprint (asked it for readers).
    static bool Started();
    // The readers present now (plugged-in readers appear, unplugged ones go).
    QList<TDevice> Devices();
    // Opens the reader of that driver, or the first reader when driver is empty. Raises
    // EFprintError (NoDevice, Permission, Busy, Failed).
    void Open(const QString& driver = {});
    void Close() noexcept;
    bool IsOpen() const;
    QString OpenDriver() const;
    int EnrollStages() const;
    // Whether the open reader can tell whose finger it reads among many prints (Identify).
    bool CanIdentify() const;

    // Every wait for a finger below ends after timeoutMs at most (EFprintError TimedOut) or on
    // Cancel(); the matching of a finger taken is not cut off.
    // A new template: libfprint's enrolment with its stages, reported through progress.
    QString Enroll(const TEnrollProgress& progress, int timeoutMs);
    // Takes a finger and compares it with one stored template. A template of the other kind of
    // reader never matches; one of another reader model raises OtherModel.
    bool Verify(const QString& stored, int timeoutMs);
    // Loads the libfprint templates among (owner, template) pairs that this reader can match.
    std::unique_ptr<TFprintGallery> LoadGallery(const QList<QPair<int, QString>>& templates) const;
    // Takes a finger and returns the owner of the matching print, or 0 when none matches.
    int Identify(const TFprintGallery& gallery, int timeoutMs);
    // Ends the running operation (EFprintError Cancelled), or the next one at once when none is
    // running; callable from any thread.
    void Cancel();
    // Called on the reader's thread whenever the reader waits for a finger (tests feed it then).
    void SetFingerNeeded(std::function<void()> onNeeded) { m_fingerNeeded = std::move(onNeeded); }

private:
    struct TScope;
    template <typename Start, typename Finish>
    auto Run(int timeoutMs, Start start, Finish finish);
    _FpDevice* Device() const;
    // A reference to the first device of that driver (any device when empty), or null.
    static _FpDevice* FindDevice(const QString& driver);
    static _FpContext* SharedContext();
    static bool OnMainThread();
    template <typename Function>
    static auto RunOnMainThread(Function function);
    EFprintError ErrorFrom(_GError* error, bool timedOut) const;
    // The stored print when it was made on this reader's model; raises OtherModel or Failed.
    _FpPrint* Deserialize(const QString& stored) const;

    // Where this reader's operations run: the global default context on the main thread, which
    // the program's own event loop shares, a context of the reader's own on any other thread.
    _GMainContext* m_context = nullptr;
    _FpDevice* m_device = nullptr; // open device, referenced
    std::mutex m_cancelLock;
    _GCancellable* m_cancellable = nullptr; // of the running operation
    bool m_cancelPending = false;           // Cancel() came between operations
    std::function<void()> m_fingerNeeded;
    bool m_fingerTaken = false; // during an operation: a finger has touched the reader
    unsigned long m_statusHandler = 0;
};
