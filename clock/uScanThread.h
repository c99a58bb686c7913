#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class TFprintGallery;
class TFprintReader;
class TVelloxBSP;

// Continuous scanning: a thread that keeps the fingerprint reader capturing and hands every captured
// template to the main thread, one at a time, through FingerprintCaptured. The thread drives the
// reader through a TVelloxBSP of its own (its own automation object and reader session), created,
// used and released on the thread itself. The reader has one device, which the scan borrows from the
// main thread's wrapper: Start() closes it there, and it is opened there again once the scan has
// closed its own, just before ScanEnded.
//
// On the main thread:
//   m_scan = new TContinousScanThread(TStationDevices::Of(appData).Reader(), this);      // QPointer<TContinousScanThread>
//   connect(m_scan, &TContinousScanThread::FingerprintCaptured, this, &TfrmMainWindow::ScanCaptured);
//   connect(m_scan, &TContinousScanThread::ScanEnded, this, &TfrmMainWindow::ScanEnded);
//   m_scan->Start();
//   ...
//   m_scan->Stop();                  // returns at once; ScanEnded follows
//   m_scan->WaitForEnd(deadline);    // at exit: runs the event loop until ScanEnded or the deadline
//
// Stopping takes effect when the capture in progress returns: Stop() cancels it when the reader
// can cancel; otherwise the scan captures in slices of about a second (it sets the reader's
// CaptureTimeout), so at the latest about a second after Stop(), or when the capture handler
// returns. A template captured after Stop() is dropped, never delivered.
//
// A libfprint reader identifies fingers itself: after SetFprintPrints the thread drives the reader of
// that driver through a TFprintReader of its own (its own GLib main context), identifies every finger
// among the prints and hands over whose it is through FingerIdentified. A reader that cannot be
// used (unplugged, busy, not permitted) does not end the scan: ReaderTrouble says so once, the scan
// tries again every few seconds, finds the reader when it is back (plugged in later too) and says
// so with an empty ReaderTrouble.
//
// The object frees itself (deleteLater) after ScanEnded. Deleting it earlier stops the thread and
// waits for it (up to one capture time-out), gives the device back, and emits nothing; never delete
// it from within the capture handler, which the thread is waiting for (that aborts the program).
class TContinousScanThread final : public QThread
{
    Q_OBJECT

public:
    // `mainReader`: the main thread's wrapper whose device the scan borrows; may be null. Its device
    // is given back only when it was open at Start().
    explicit TContinousScanThread(std::shared_ptr<TVelloxBSP> mainReader = nullptr, QObject* parent = nullptr);
    ~TContinousScanThread() override;

    // Before Start(): scan with the libfprint reader of `driver` (empty: the first found), identifying
    // fingers among these (employee id, template) pairs.
    void SetFprintPrints(const QString& driver, const QList<QPair<int, QString>>& templates);
    // Called on a libfprint scan's thread whenever its reader waits for a finger, for every scan of
    // the program (tests feed libfprint's virtual readers then).
    static void SetFingerNeeded(std::function<void()> onNeeded);
    // Closes the main reader's device and starts the thread; once only. Never raises: whatever keeps
    // the scan from running ends it, and ScanEnded says why.
    void Start();
    // Asks the thread to end after the capture in progress; returns at once. Safe from any thread and
    // from within the capture handler; calling it again changes nothing.
    void Stop();
    bool StopRequested() const { return m_stopRequested; }
    // Runs the main thread's event loop, without user input, until ScanEnded has been emitted (true)
    // or the deadline has passed (false). Before Start(), and from within the capture handler, it
    // returns false at once: the thread cannot end before the handler has returned. The object may
    // have been freed when this returns.
    bool WaitForEnd(QDeadlineTimer deadline);

signals:
    // A captured template's text, emitted on the main thread. The scan thread waits until the slots
    // have returned, so captures never overlap with the punch they cause. Connect directly (the
    // default): a queued slot would let the thread capture again before the punch is recorded.
    void FingerprintCaptured(const QString& templateText);
    // libfprint: the employee a finger belongs to (0: nobody, or a scan to repeat), emitted on the
    // main thread like FingerprintCaptured.
    void FingerIdentified(int employeeId);
    // libfprint: why the reader cannot be used now, once per outage; empty when it works again.
    // Queued to the main thread.
    void ReaderTrouble(const QString& message);
    // Emitted once on the main thread, however the thread ended, after the main reader's device is
    // open again. `failure` is empty after a Stop() with nothing gone wrong, else what went wrong
    // (creating the reader, opening or closing a device, giving the device back).
    void ScanEnded(const QString& failure);

protected:
    void run() override;

private:
    // Starting, waiting and killing go through Start(), WaitForEnd() and Stop() only.
    using QThread::start;
    using QThread::terminate;
    using QThread::wait;

    // Scan thread.
    void Scan();
    void ScanWithFprint();
    // Why an open libfprint reader cannot scan (it cannot identify, nobody's prints); empty when it can.
    static QString Unusable(const TFprintReader& reader, const TFprintGallery& gallery);
    void HandOver(const std::function<void()>& deliver);
    void PauseAfterFailure(unsigned long milliseconds);
    // Lets Stop() cancel the reader's captures (null: the reader is going away); whether it can.
    bool LendToStop(TVelloxBSP* reader);
    // Main thread.
    void Deliver(const std::function<void()>& emitter);
    void TakeDevice();
    void GiveBackDevice();
    void Finish();

    std::shared_ptr<TVelloxBSP> m_mainReader;
    bool m_started = false;
    bool m_giveBackDevice = false;
    bool m_ended = false;
    int m_deliveries = 0; // capture handlers running now
    std::atomic_bool m_stopRequested = false;
    QMutex m_pauseMutex;
    QWaitCondition m_stopWake;
    TVelloxBSP* m_reader = nullptr; // the scan's reader while it captures; under m_pauseMutex
    TFprintReader* m_fprintReader = nullptr; // the same for a libfprint reader
    bool m_fprint = false;
    QString m_fprintDriver;
    QList<QPair<int, QString>> m_fprintTemplates;
    QString m_failure; // written by the thread before it finishes, read after
};
