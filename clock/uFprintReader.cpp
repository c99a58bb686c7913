// GLib's headers name a member "signals", which Qt's keywords would rewrite: they come first.
#include <fprint.h>

#include "clock/uFprintReader.h"

#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Filled by OnReady when the asynchronous call ends. Run's loop waits for Result to become
// non-null.
struct TPending {
    GAsyncResult* Result = nullptr;
};

void OnReady(GObject*, GAsyncResult* result, gpointer data)
{
    // The extra reference keeps the result alive after the callback returns, because Run calls
    // finish only once its loop has ended; Run releases it afterwards.
    static_cast<TPending*>(data)->Result = G_ASYNC_RESULT(g_object_ref(result));
}

// State shared by Run and the timeout source. Fired tells Run afterwards that the cancel came from
// the time limit and not from Cancel(), which ErrorFrom turns into TimedOut rather than Cancelled.
struct TTimer {
    GCancellable* Cancellable;
    const bool* FingerTaken;
    bool Fired = false;
};

gboolean OnTimeout(gpointer data)
{
    // Runs on the reader's context when the limit passes. If a finger has already touched the
    // reader it keeps the source alive and checks again after another period.
    auto* timer = static_cast<TTimer*>(data);
    // The limit is for waiting for a finger: matching a finger taken against many prints takes
    // as long as it takes, and is never cut off.
    if (*timer->FingerTaken)
        return G_SOURCE_CONTINUE;
    // Set before cancelling, so Run finds it set when the cancelled operation finishes.
    timer->Fired = true;
    g_cancellable_cancel(timer->Cancellable);
    return G_SOURCE_REMOVE;
}

QString FromUtf8(const char* text)
{
    // libfprint may return null for a missing name; that becomes an empty QString.
    return QString::fromUtf8(text ? text : "");
}

// An unplugged device stays in libfprint's list until it has been closed and the list is tidied.
bool IsRemoved(FpDevice* device)
{
    gboolean removed = FALSE;
    g_object_get(device, "removed", &removed, nullptr);
    return removed;
}

bool MentionsPermission(const GError* error)
{
    // Checks the code against EACCES whatever the domain. The text match "ermission" catches both
    // "Permission" and "permission".
    const QString message = FromUtf8(error->message);
    return error->code == EACCES || message.contains(QLatin1String("ermission"))
        || message.contains(QLatin1String("ccess denied"), Qt::CaseInsensitive);
}

} // namespace

// Makes the reader's main context the calling thread's default for libfprint's callbacks.
struct TFprintReader::TScope {
    explicit TScope(GMainContext* context) : Context(context)
    {
        // A null context (a reader on the main thread) pushes nothing, so libfprint keeps using
        // the global default context.
        if (Context)
            g_main_context_push_thread_default(Context);
    }
    ~TScope()
    {
        // Popping in the destructor also undoes the push when Run leaves through an exception.
        if (Context)
            g_main_context_pop_thread_default(Context);
    }
    GMainContext* Context;
};

// Starts an asynchronous libfprint call and iterates the reader's context until it ends, the time
// limit passes or Cancel() is called.
template <typename Start, typename Finish>
auto TFprintReader::Run(int timeoutMs, Start start, Finish finish)
{
    // The scope lasts the whole of Run, so libfprint's callbacks for start and finish arrive on
    // m_context.
    TScope scope(m_context);
    GCancellable* cancellable = g_cancellable_new();
    {
        std::lock_guard lock(m_cancelLock);
        // Published under the lock so that Cancel() on another thread either sees this cancellable
        // or leaves m_cancelPending set, which is taken and cleared just below.
        m_cancellable = cancellable;
        if (std::exchange(m_cancelPending, false))
            g_cancellable_cancel(cancellable);
    }
    // Reset for each operation; the finger-status handler set up in Open sets it once a finger is
    // present.
    m_fingerTaken = false;
    TTimer timer{cancellable, &m_fingerTaken};
    GSource* timeout = g_timeout_source_new(guint(timeoutMs));
    g_source_set_callback(timeout, OnTimeout, &timer, nullptr);
    // With a null m_context GLib attaches to the global default context, the one the loop below
    // then iterates.
    g_source_attach(timeout, m_context);

    TPending pending;
    start(cancellable, OnReady, &pending);
    // Blocks in each iteration until an event arrives. The time limit and Cancel() do not end the
    // loop directly: they cancel the call, and libfprint then completes it with an error.
    while (!pending.Result)
        g_main_context_iteration(m_context, TRUE);
    // The source holds &timer, a local, so it must be destroyed before Run returns or throws.
    g_source_destroy(timeout);
    g_source_unref(timeout);
    {
        std::lock_guard lock(m_cancelLock);
        // Cleared before the unref so that Cancel() never takes a reference to a freed
        // cancellable.
        m_cancellable = nullptr;
    }
    g_object_unref(cancellable);

    GError* error = nullptr;
    auto value = finish(pending.Result, &error);
    g_object_unref(pending.Result);
    if (error) {
        // The time limit, Cancel() and libfprint's own failures all end up here as one
        // EFprintError.
        EFprintError failure = ErrorFrom(error, timer.Fired);
        g_error_free(error);
        throw failure;
    }
    return value;
}

TFprintGallery::~TFprintGallery()
{
    // The array was made with g_object_unref as its free function, so this also releases every
    // print in it.
    if (m_prints)
        g_ptr_array_unref(m_prints);
}

int TFprintGallery::Count() const
{
    return m_prints ? int(m_prints->len) : 0;
}

namespace {

// libfprint's devices outlive a reader and may keep sources (time-outs) on the context they last
// ran on: a reader's context is kept for the next reader off the main thread, never freed under them.
std::mutex g_contextsLock;
// Contexts of destroyed readers, handed to the next reader created off the main thread.
std::vector<GMainContext*> g_spareContexts;

GMainContext* TakeContext()
{
    std::lock_guard lock(g_contextsLock);
    // A new context is made only when no spare one is left.
    if (g_spareContexts.empty())
        return g_main_context_new();
    GMainContext* context = g_spareContexts.back();
    g_spareContexts.pop_back();
    return context;
}

void KeepContext(GMainContext* context)
{
    std::lock_guard lock(g_contextsLock);
    g_spareContexts.push_back(context);
}

} // namespace

// On the main thread m_context stays null and operations run on the global default context; any
// other thread gets a context of its own.
TFprintReader::TFprintReader() : m_context(OnMainThread() ? nullptr : TakeContext())
{
}

TFprintReader::~TFprintReader()
{
    // Close runs its operation on m_context, so it has to come before the context is handed back.
    Close();
    if (m_context) {
        // Dispatches whatever is still ready without blocking; iteration returns false once
        // nothing was dispatched.
        while (g_main_context_iteration(m_context, FALSE)) {
        }
        KeepContext(m_context);
    }
}

bool TFprintReader::OnMainThread()
{
    // With no QCoreApplication, any thread counts as the main thread.
    return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

template <typename Function>
auto TFprintReader::RunOnMainThread(Function function)
{
    // Runs directly on the main thread, where a blocking queued call to itself would wait forever.
    if (OnMainThread())
        return function();
    // The result type must be default-constructible; the caller blocks until the main thread has
    // run the function.
    decltype(function()) value{};
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { value = function(); }, Qt::BlockingQueuedConnection);
    return value;
}

// libfprint's device list, shared by the whole program. libfprint finds devices on the global
// default main context (the main thread's), where its hot-plug events arrive too: the list is only
// read and enumerated there.
namespace {
// Set on the first SharedContext call; Started reads it from any thread.
std::atomic_bool g_started = false;
}

bool TFprintReader::Started()
{
    return g_started;
}

FpContext* TFprintReader::SharedContext()
{
    // A function-local static is initialised only once, even with several threads calling.
    // Enumeration happens on that first call only.
    static FpContext* const context = [] {
        g_started = true;
        FpContext* created = fp_context_new();
        fp_context_enumerate(created);
        return created;
    }();
    // Lets devices plugged in since the last look finish appearing.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    return context;
}

QList<TFprintReader::TDevice> TFprintReader::Devices()
{
    // Runs on the main thread because the device list lives on the global default context.
    return RunOnMainThread([] {
        QList<TDevice> devices;
        GPtrArray* found = fp_context_get_devices(SharedContext());
        for (guint i = 0; found && i < found->len; ++i) {
            auto* device = FP_DEVICE(g_ptr_array_index(found, i));
            // Unplugged devices stay in the list, so they are skipped here.
            if (IsRemoved(device))
                continue;
            devices.append({FromUtf8(fp_device_get_driver(device)), FromUtf8(fp_device_get_name(device))});
        }
        return devices;
    });
}

FpDevice* TFprintReader::FindDevice(const QString& driver)
{
    // The returned device carries a new reference that the caller must release. An empty driver
    // takes the first device that is still plugged in.
    return RunOnMainThread([&driver]() -> FpDevice* {
        GPtrArray* found = fp_context_get_devices(SharedContext());
        for (guint i = 0; found && i < found->len; ++i) {
            auto* device = FP_DEVICE(g_ptr_array_index(found, i));
            if (!IsRemoved(device) && (driver.isEmpty() || driver == FromUtf8(fp_device_get_driver(device))))
                return FP_DEVICE(g_object_ref(device));
        }
        return nullptr;
    });
}

void TFprintReader::Open(const QString& driver)
{
    // Opening always closes the previous device first, so at most one device is held.
    Close();
    FpDevice* device = FindDevice(driver);
    if (!device)
        throw EFprintError(EFprintError::TKind::NoDevice,
                           driver.isEmpty() ? tr("No fingerprint reader is connected.")
                                            : tr("The fingerprint reader \"%1\" is not connected.").arg(driver));
    try {
        // Opening is allowed up to 10 seconds.
        Run(
            10000, [&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) { fp_device_open(device, cancel, ready, data); },
            [&](GAsyncResult* result, GError** error) { return fp_device_open_finish(device, result, error); });
    } catch (const EFprintError&) {
        // Drops the reference FindDevice took, since m_device is never set on failure.
        g_object_unref(device);
        throw;
    }
    m_device = device;
    m_statusHandler = g_signal_connect_swapped(
        m_device, "notify::finger-status", G_CALLBACK(+[](TFprintReader* self) {
            const FpFingerStatusFlags status = fp_device_get_finger_status(self->m_device);
            if (status & FP_FINGER_STATUS_PRESENT)
                self->m_fingerTaken = true;
            if (self->m_fingerNeeded && (status & FP_FINGER_STATUS_NEEDED) && !(status & FP_FINGER_STATUS_PRESENT))
                self->m_fingerNeeded();
        }),
        this);
}

void TFprintReader::Close() noexcept
{
    if (!m_device)
        return;
    g_signal_handler_disconnect(m_device, m_statusHandler);
    // Taken out first, so IsOpen is false even when closing fails.
    FpDevice* device = std::exchange(m_device, nullptr);
    {
        // A cancel meant for a capture must not leave the device open for everybody else.
        std::lock_guard lock(m_cancelLock);
        m_cancelPending = false;
    }
    try {
        // Closing may take up to 5 seconds.
        Run(
            5000, [&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) { fp_device_close(device, cancel, ready, data); },
            [&](GAsyncResult* result, GError** error) { return fp_device_close_finish(device, result, error); });
    } catch (const EFprintError&) {
        // An unplugged or stuck reader has nothing more to close.
    }
    // The reference is released whether or not the close succeeded.
    g_object_unref(device);
}

bool TFprintReader::IsOpen() const
{
    return m_device != nullptr;
}

QString TFprintReader::OpenDriver() const
{
    return m_device ? FromUtf8(fp_device_get_driver(m_device)) : QString();
}

int TFprintReader::EnrollStages() const
{
    // Raises NoDevice when no reader is open, through Device().
    return fp_device_get_nr_enroll_stages(Device());
}

bool TFprintReader::CanIdentify() const
{
    return fp_device_supports_identify(Device());
}

FpDevice* TFprintReader::Device() const
{
    // All operations that need an open reader go through here to get the NoDevice error.
    if (!m_device)
        throw EFprintError(EFprintError::TKind::NoDevice, tr("No fingerprint reader is connected."));
    return m_device;
}

void TFprintReader::Cancel()
{
    std::lock_guard lock(m_cancelLock);
    // Between operations the cancel is kept in m_cancelPending, and the next Run cancels at once.
    if (!m_cancellable) {
        m_cancelPending = true;
        return;
    }
    // libfprint reacts to a cancel on the thread that cancels: it is done on the reader's own
    // context, whose thread runs the operation.
    g_main_context_invoke_full(
        m_context, G_PRIORITY_DEFAULT,
        +[](gpointer cancellable) {
            // The extra reference passed as data keeps the cancellable alive until this runs on
            // m_context; g_object_unref, as the destroy function, releases it afterwards.
            g_cancellable_cancel(G_CANCELLABLE(cancellable));
            return G_SOURCE_REMOVE;
        },
        g_object_ref(m_cancellable), g_object_unref);
}

EFprintError TFprintReader::ErrorFrom(GError* error, bool timedOut) const
{
    using K = EFprintError::TKind;
    // Details keep libfprint's message, error domain and code, for example "libfprint: <message>
    // (<domain> 5)".
    const QString details = QStringLiteral("libfprint: %1 (%2 %3)")
                                .arg(FromUtf8(error->message), FromUtf8(g_quark_to_string(error->domain)))
                                .arg(error->code);
    // Checked first: a cancel from either OnTimeout or Cancel() reports G_IO_ERROR_CANCELLED, and
    // timer.Fired is what tells the two apart.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return timedOut ? EFprintError(K::TimedOut, tr("No finger was placed on the reader in time."), details)
                        : EFprintError(K::Cancelled, tr("The fingerprint reading was cancelled."), details);
    // Each retry code gets its own advice; any other retry code gets the general message.
    if (error->domain == FP_DEVICE_RETRY) {
        switch (error->code) {
        case FP_DEVICE_RETRY_TOO_SHORT:
            return EFprintError(K::Retry, tr("The swipe was too short; try again."), details);
        case FP_DEVICE_RETRY_CENTER_FINGER:
            return EFprintError(K::Retry, tr("Centre your finger on the reader and try again."), details);
        case FP_DEVICE_RETRY_REMOVE_FINGER:
            return EFprintError(K::Retry, tr("Lift your finger and place it again."), details);
        default:
            return EFprintError(K::Retry, tr("The finger could not be read; place it again."), details);
        }
    }
    // Device errors not listed here fall through to the permission check and then to the generic
    // message.
    if (error->domain == FP_DEVICE_ERROR) {
        switch (error->code) {
        case FP_DEVICE_ERROR_REMOVED:
            return EFprintError(K::Removed, tr("The fingerprint reader was unplugged."), details);
        case FP_DEVICE_ERROR_BUSY:
        case FP_DEVICE_ERROR_ALREADY_OPEN:
            return EFprintError(K::Busy, tr("The fingerprint reader is in use by another program."), details);
        case FP_DEVICE_ERROR_NOT_SUPPORTED:
            return EFprintError(K::Failed, tr("This fingerprint reader cannot do what was asked of it."), details);
        case FP_DEVICE_ERROR_DATA_INVALID:
        case FP_DEVICE_ERROR_DATA_NOT_FOUND:
            return EFprintError(K::OtherModel,
                                tr("This fingerprint cannot be read by this reader; enrol the finger again."), details);
        default:
            break;
        }
    }
    // Comes after the known domains, so only otherwise unrecognised errors are checked for
    // permission wording.
    if (MentionsPermission(error))
        return EFprintError(K::Permission,
                            tr("This user may not open the fingerprint reader. Add the user to the plugdev group "
                               "(or install the reader's udev rule), then log in again."),
                            details);
    return EFprintError(K::Failed, tr("The fingerprint reader reported an error."), details);
}

FpPrint* TFprintReader::Deserialize(const QString& stored) const
{
    // Drops the marker by its length and decodes the rest as Latin-1 base-64.
    const QByteArray data = QByteArray::fromBase64(stored.mid(TemplateMarker.size()).toLatin1());
    GError* error = nullptr;
    FpPrint* print = fp_print_deserialize(reinterpret_cast<const guchar*>(data.constData()), gsize(data.size()), &error);
    if (!print) {
        // The error is converted only to reuse its details; the user is shown the damaged-print
        // message instead.
        EFprintError failure = ErrorFrom(error, false);
        g_error_free(error);
        throw EFprintError(EFprintError::TKind::Failed, tr("The stored fingerprint is damaged; enrol the finger again."),
                           failure.Details());
    }
    // Needs an open reader: Device() raises NoDevice otherwise.
    if (!fp_print_compatible(print, Device())) {
        // The driver name is read before the print is released, because the message needs it.
        const QString model = FromUtf8(fp_print_get_driver(print));
        g_object_unref(print);
        throw EFprintError(EFprintError::TKind::OtherModel,
                           tr("This fingerprint was enrolled on another reader model (%1); enrol the finger again "
                              "on this reader.")
                               .arg(model));
    }
    return print;
}

QString TFprintReader::Enroll(const TEnrollProgress& progress, int timeoutMs)
{
    FpDevice* device = Device();
    // The C progress callback takes a single data pointer, so the callback and the reader travel
    // together.
    struct TProgress {
        const TEnrollProgress* Report;
        const TFprintReader* Reader;
    } report{&progress, this};
    FpPrint* print = Run(
        timeoutMs,
        [&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
            // fp_print_new(device) is the template that libfprint fills in during enrolment.
            fp_device_enroll(
                device, fp_print_new(device), cancel,
                +[](FpDevice* device, gint completed, FpPrint*, gpointer data, GError* error) {
                    const auto* report = static_cast<TProgress*>(data);
                    // An empty progress function is skipped; a failed stage passes its retry
                    // advice as text.
                    if (*report->Report)
                        (*report->Report)({completed, fp_device_get_nr_enroll_stages(device),
                                           error ? report->Reader->ErrorFrom(error, false).Message() : QString()});
                },
                &report, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) { return fp_device_enroll_finish(device, result, error); });
    guchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    const bool serialised = fp_print_serialize(print, &data, &length, &error);
    // The print is no longer needed once serialised, whether or not serialising succeeded.
    g_object_unref(print);
    if (!serialised) {
        EFprintError failure = ErrorFrom(error, false);
        g_error_free(error);
        throw failure;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(length));
    g_free(data);
    // The result is the marker followed by base-64, the form Deserialize and IsFprintTemplate
    // expect.
    return TemplateMarker + QString::fromLatin1(bytes.toBase64());
}

bool TFprintReader::Verify(const QString& stored, int timeoutMs)
{
    // Called before the template check, so a closed reader raises NoDevice even when the template
    // is of the other kind.
    FpDevice* device = Device();
    if (!IsFprintTemplate(stored))
        return false;
    FpPrint* print = Deserialize(stored);
    gboolean matched = FALSE;
    try {
        Run(
            timeoutMs,
            [&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
                fp_device_verify(device, print, cancel, nullptr, nullptr, nullptr, ready, data);
            },
            [&](GAsyncResult* result, GError** error) {
                // matched is written only when finish succeeds; if it fails, Run throws before it
                // is read.
                return fp_device_verify_finish(device, result, &matched, nullptr, error);
            });
    } catch (...) {
        // Any exception, not just EFprintError, must still release the deserialised print.
        g_object_unref(print);
        throw;
    }
    g_object_unref(print);
    return matched;
}

std::unique_ptr<TFprintGallery> TFprintReader::LoadGallery(const QList<QPair<int, QString>>& templates) const
{
    auto gallery = std::make_unique<TFprintGallery>();
    gallery->m_prints = g_ptr_array_new_with_free_func(g_object_unref);
    // Templates without the marker are skipped without an error.
    for (const auto& [owner, text] : templates) {
        if (!IsFprintTemplate(text))
            continue;
        try {
            g_ptr_array_add(gallery->m_prints, Deserialize(text));
            // The owner is appended only after the print has been added, so m_owners[i] stays the
            // owner of m_prints[i].
            gallery->m_owners.append(owner);
        } catch (const EFprintError&) {
            // Prints of another model or damaged ones cannot match here; their owners re-enrol.
        }
    }
    return gallery;
}

int TFprintReader::Identify(const TFprintGallery& gallery, int timeoutMs)
{
    FpDevice* device = Device();
    // An empty gallery returns 0 without waiting for a finger.
    if (gallery.IsEmpty())
        return 0;
    FpPrint* match = nullptr;
    Run(
        timeoutMs,
        [&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
            fp_device_identify(device, gallery.m_prints, cancel, nullptr, nullptr, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) {
            return fp_device_identify_finish(device, result, &match, nullptr, error);
        });
    // Identify can finish without an error and without a match; that also gives 0.
    if (!match)
        return 0;
    int owner = 0;
    // libfprint returns one of the gallery's own prints, so it is found by pointer; the owner at
    // the same index is returned.
    for (guint i = 0; i < gallery.m_prints->len; ++i) {
        if (g_ptr_array_index(gallery.m_prints, i) == match)
            owner = gallery.m_owners.at(int(i));
    }
    // The reference on the match that finish handed over is released.
    g_object_unref(match);
    return owner;
}
