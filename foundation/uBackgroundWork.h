#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>

#include <exception>
#include <functional>

// Every wait of the program goes through here, and every wait has a time limit.
//
// Long work (sending a mail, a reader waiting for a finger) runs on a thread of its own while the
// calling thread's events go on: Start() hands the outcome back on the caller's thread, and
// RunAndWait() is the same for callers that need the answer before they go on (the station still
// punches meanwhile). TWait waits on the calling thread for a signal, a stop or the time limit.
// Apart from a dialog's own exec(), these are the program's only nested event loops.
//
//   const auto outcome = BackgroundWork::RunAndWait([account, info, sent] { *sent = SendMail(account, info); },
//                                                   QDeadlineTimer(LimitMs));
//   if (outcome.End == BackgroundWork::TEnd::Failed) std::rethrow_exception(outcome.Failure);
namespace BackgroundWork
{

enum class TEnd {
    Finished, // the work returned
    Failed,   // the work raised; the exception is in Failure
    TimedOut  // the limit passed first; the work goes on by itself
};

struct TOutcome {
    TEnd End = TEnd::TimedOut;
    std::exception_ptr Failure;
};

using TDone = std::function<void(const TOutcome& outcome)>;

// Runs `work` on a thread of its own and returns at once. `done` is called on `receiver`'s thread
// once the work has ended (Finished or Failed); never when `receiver` is gone by then. The thread
// frees itself at the end. `receiver`'s thread needs a running event loop.
void Start(std::function<void()> work, const QObject* receiver, TDone done);

// Runs `work` on a thread of its own and waits until it has ended or `limit` has passed, the
// calling thread's events going on meanwhile as `flags` allow. Work that outlives the limit runs on
// to its end unseen, so it must own what it uses (captures by value or shared). Without an
// application object (a command without a window) the work runs on the calling thread.
TOutcome RunAndWait(std::function<void()> work, QDeadlineTimer limit,
                    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Lets the events waiting on this thread run now: long work on the main thread (a database check,
// an export) shows what it has done so far, and with user input a Cancel button is heard.
void LetEventsRun(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// A wait on the calling thread that lets its events go on (as `flags` allow) until End() is called,
// a watched signal comes, or the limit passes. Not re-entrant: one Run() per object.
class TWait final
{
public:
    explicit TWait(QDeadlineTimer limit, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // Ends the wait when `sender` emits `signal` and `when` (if given) holds then. Before Run().
    template <typename Sender, typename Signal>
    void EndOn(const Sender* sender, Signal signal, std::function<bool()> when = {})
    {
        QObject::connect(sender, signal, &m_loop, [this, when] {
            if (!when || when())
                End();
        });
    }
    // Ends the wait; before Run(), Run() returns at once. On the waiting thread.
    void End();
    // True when it was ended (End() or a signal), false when the limit passed first.
    bool Run();
    bool Ended() const { return m_ended; }
    // An object on the waiting thread that lives as long as the wait: a receiver for callbacks.
    const QObject* Context() const { return &m_loop; }

private:
    QEventLoop m_loop;
    QDeadlineTimer m_limit;
    QEventLoop::ProcessEventsFlags m_flags;
    bool m_ended = false;
};

} // namespace BackgroundWork
