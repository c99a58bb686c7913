#include "clock/uScanThread.h"

#include "foundation/uBackgroundWork.h"
#include "clock/uFprintReader.h"
#include "clock/uVelloxBSP.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <utility>

namespace {

// After a capture failure other than a time-out the reader usually fails again at once (unplugged,
// closed under us): retrying without a pause would spin the processor.
constexpr unsigned long kPauseAfterFailureMs = 1000;
// A libfprint reader that cannot be used is looked for again this often.
constexpr unsigned long kReaderRetryMs = 3000;
// How often the destructor drops a capture on its way while it waits for the thread.
constexpr unsigned long kDropIntervalMs = 20;
// A reader that can cancel a capture waits this long for a finger: Stop() cancels the wait, and the
// time-out only renews the capture now and then, so a station at rest is not woken.
constexpr int kCancellableCaptureMs = 60000;
// A reader that cannot cancel captures in short slices (a time-out is retried at once), so that a
// stop, and with it the program's exit, waits about a second and not a whole capture time-out.
constexpr int kCaptureSliceMs = 1000;

QMutex g_fingerNeededLock;
std::function<void()> g_fingerNeeded;

// A failed capture that is retried at once: the library has already waited for a finger.
bool RetryAtOnce(int errorCode)
{
    return errorCode == TVelloxBSP::CaptureTimeout || errorCode == TVelloxBSP::NoFingerprintTaken;
}

// The message of the exception being handled.
QString CurrentFailure()
{
    try {
        throw;
    } catch (const Exception& error) { // a reader's failure names its code
        return error.Message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return TContinousScanThread::tr("The continuous scan ended after an unexpected error.", "stSCANFAILED");
    }
}

} // namespace

TContinousScanThread::TContinousScanThread(std::shared_ptr<TVelloxBSP> mainReader, QObject* parent)
    : QThread(parent), m_mainReader(std::move(mainReader))
{
    // finished comes from the scan thread; Finish runs on the main thread, where this object lives.
    connect(this, &QThread::finished, this, &TContinousScanThread::Finish, Qt::QueuedConnection);
}

TContinousScanThread::~TContinousScanThread()
{
    if (m_deliveries > 0)
        qFatal("TContinousScanThread deleted from within its capture handler, which the thread waits for; "
               "call Stop() instead: the object frees itself after ScanEnded");
    Stop();
    // A capture on its way to the main thread holds the thread until it is delivered; dropping it
    // lets the thread see the stop and end. A libfprint scan asking the main thread for its readers
    // is answered.
    while (!wait(kDropIntervalMs)) {
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    GiveBackDevice();
}

void TContinousScanThread::SetFprintPrints(const QString& driver, const QList<QPair<int, QString>>& templates)
{
    m_fprint = true;
    m_fprintDriver = driver;
    m_fprintTemplates = templates;
}

void TContinousScanThread::SetFingerNeeded(std::function<void()> onNeeded)
{
    QMutexLocker lock(&g_fingerNeededLock);
    g_fingerNeeded = std::move(onNeeded);
}

void TContinousScanThread::Start()
{
    if (std::exchange(m_started, true))
        return;
    TakeDevice();
    start();
}

void TContinousScanThread::Stop()
{
    QMutexLocker lock(&m_pauseMutex);
    m_stopRequested = true;
    m_stopWake.wakeAll();
    if (m_reader)
        m_reader->CancelCapture();
    if (m_fprintReader)
        m_fprintReader->Cancel();
}

bool TContinousScanThread::WaitForEnd(QDeadlineTimer deadline)
{
    if (m_ended)
        return true;
    if (!m_started || m_deliveries > 0)
        return false;
    // Only locals after Run(): the object frees itself once ScanEnded has been emitted.
    BackgroundWork::TWait wait(deadline, QEventLoop::ExcludeUserInputEvents);
    wait.EndOn(this, &TContinousScanThread::ScanEnded);
    return wait.Run();
}

// ---- Scan thread ---------------------------------------------------------------------------------

void TContinousScanThread::run()
{
    try {
        Scan();
    } catch (...) {
        m_failure = CurrentFailure();
    }
}

void TContinousScanThread::Scan()
{
    if (m_fprint) {
        ScanWithFprint();
        return;
    }
    // Created here rather than by the constructor: the object and its reader session then belong to
    // the one thread that uses them, and a failure to create them ends in ScanEnded like any other.
    // Its destructor closes the device however the loop ends.
    TVelloxBSP reader;
    reader.OpenDevice(0);
    reader.SetWindowStyle(1);
    const bool cancellable = LendToStop(&reader);
    const auto taken = qScopeGuard([this] { LendToStop(nullptr); });
    try {
        reader.SetCaptureTimeout(cancellable ? kCancellableCaptureMs : kCaptureSliceMs);
    } catch (const EVelloxError&) {
        // A reader that keeps its own time-out still scans; stopping then waits for it.
    }
    while (!StopRequested()) {
        const QString templateText = reader.Capture();
        if (!templateText.isEmpty())
            HandOver([this, templateText] { emit FingerprintCaptured(templateText); });
        else if (!RetryAtOnce(reader.LastError()))
            PauseAfterFailure(kPauseAfterFailureMs);
    }
    reader.CloseDevice();
}

void TContinousScanThread::ScanWithFprint()
{
    // Created here: its operations then run on a main context of this thread's own.
    TFprintReader reader;
    reader.SetFingerNeeded([] {
        QMutexLocker lock(&g_fingerNeededLock);
        if (g_fingerNeeded)
            g_fingerNeeded();
    });
    {
        QMutexLocker lock(&m_pauseMutex);
        m_fprintReader = &reader;
    }
    const auto taken = qScopeGuard([this] {
        QMutexLocker lock(&m_pauseMutex);
        m_fprintReader = nullptr;
    });
    // Each outage is said once. One in opening ends once the reader opens; one in using it only
    // when an identification ends well, so a reader that opens and then fails is not reported over
    // and over.
    enum class TState { Fine, CannotOpen, CannotUse } state = TState::Fine;
    const auto report = [this, &state](TState trouble, const QString& message) {
        if (std::exchange(state, trouble) == TState::Fine)
            emit ReaderTrouble(message);
    };
    const auto recovered = [this, &state](TState from) {
        if (state == from) {
            state = TState::Fine;
            emit ReaderTrouble(QString());
        }
    };
    std::unique_ptr<TFprintGallery> gallery;
    while (!StopRequested()) {
        try {
            if (!reader.IsOpen()) {
                reader.Open(m_fprintDriver);
                gallery = reader.LoadGallery(m_fprintTemplates);
                recovered(TState::CannotOpen);
            }
            if (const QString unusable = Unusable(reader, *gallery); !unusable.isEmpty()) {
                report(TState::CannotUse, unusable);
                PauseAfterFailure(kReaderRetryMs);
                continue;
            }
            const int employeeId = reader.Identify(*gallery, kCancellableCaptureMs);
            recovered(TState::CannotUse);
            HandOver([this, employeeId] { emit FingerIdentified(employeeId); });
        } catch (const EFprintError& error) {
            switch (error.Kind()) {
            case EFprintError::TKind::Cancelled:
                break;
            case EFprintError::TKind::TimedOut:
                recovered(TState::CannotUse);
                break;
            case EFprintError::TKind::Retry: // a finger badly placed: the person is told to try again
            case EFprintError::TKind::OtherModel: // a finger the reader holds no print of
                recovered(TState::CannotUse);
                HandOver([this] { emit FingerIdentified(0); });
                break;
            default: {
                const bool opening = !reader.IsOpen() || error.Kind() == EFprintError::TKind::Removed;
                reader.Close();
                report(opening ? TState::CannotOpen : TState::CannotUse, error.Message());
                PauseAfterFailure(kReaderRetryMs);
            }
            }
        }
    }
}

QString TContinousScanThread::Unusable(const TFprintReader& reader, const TFprintGallery& gallery)
{
    if (!reader.CanIdentify())
        return tr("This fingerprint reader cannot tell whose finger it reads; the continuous scan needs a "
                  "reader that can.");
    if (gallery.IsEmpty())
        return tr("No employee has a fingerprint enrolled on this reader yet.");
    return {};
}

bool TContinousScanThread::LendToStop(TVelloxBSP* reader)
{
    QMutexLocker lock(&m_pauseMutex);
    m_reader = reader;
    // Whether the reader can cancel is learnt by cancelling: that ends the first capture at once,
    // and the loop retries it. A stop that came earlier is seen by the loop before it captures.
    return reader && reader->CancelCapture();
}

void TContinousScanThread::HandOver(const std::function<void()>& emitter)
{
    if (StopRequested())
        return;
    // Blocks until the main thread has run the capture handlers (or dropped the call).
    QMetaObject::invokeMethod(this, [this, emitter] { Deliver(emitter); }, Qt::BlockingQueuedConnection);
}

void TContinousScanThread::PauseAfterFailure(unsigned long milliseconds)
{
    QMutexLocker lock(&m_pauseMutex);
    if (!m_stopRequested)
        m_stopWake.wait(&m_pauseMutex, milliseconds);
}

// ---- Main thread ---------------------------------------------------------------------------------

void TContinousScanThread::Deliver(const std::function<void()>& emitter)
{
    // A stop may have come while the capture was on its way.
    if (StopRequested())
        return;
    ++m_deliveries;
    const auto delivered = qScopeGuard([this] { --m_deliveries; });
    emitter();
}

void TContinousScanThread::TakeDevice()
{
    if (!m_mainReader || m_mainReader->OpenDeviceId() < 0)
        return;
    m_giveBackDevice = true;
    try {
        m_mainReader->CloseDevice();
    } catch (const Exception&) {
        // The scan's own open then finds the device busy, and ScanEnded reports that.
    }
}

void TContinousScanThread::GiveBackDevice()
{
    if (!std::exchange(m_giveBackDevice, false))
        return;
    try {
        m_mainReader->OpenDevice(0);
    } catch (...) {
        if (m_failure.isEmpty())
            m_failure = CurrentFailure();
    }
}

void TContinousScanThread::Finish()
{
    GiveBackDevice();
    m_ended = true;
    emit ScanEnded(m_failure);
    deleteLater();
}
