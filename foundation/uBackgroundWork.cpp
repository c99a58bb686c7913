#include "foundation/uBackgroundWork.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <memory>

namespace BackgroundWork
{

namespace
{

TOutcome RunHere(const std::function<void()>& work)
{
    try {
        work();
        return {TEnd::Finished, nullptr};
    } catch (...) {
        return {TEnd::Failed, std::current_exception()};
    }
}

} // namespace

void Start(std::function<void()> work, const QObject* receiver, TDone done)
{
    // Written by the worker before it finishes, read on the receiver's thread after: the queued
    // `finished` orders the two.
    auto outcome = std::make_shared<TOutcome>();
    QThread* worker = QThread::create([work = std::move(work), outcome]() mutable {
        *outcome = RunHere(work);
        // What the work holds (a reader, a file) is let go now, not whenever the thread object is
        // deleted: that waits for the caller's event loop.
        work = nullptr;
    });
    // The connection goes with `receiver`, so a receiver deleted meanwhile is never called.
    QObject::connect(worker, &QThread::finished, receiver, [outcome, done = std::move(done)] { done(*outcome); });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

TOutcome RunAndWait(std::function<void()> work, QDeadlineTimer limit, QEventLoop::ProcessEventsFlags flags)
{
    if (!QCoreApplication::instance())
        return RunHere(work);
    TWait wait(limit, flags);
    TOutcome result;
    Start(std::move(work), wait.Context(), [&](const TOutcome& outcome) {
        result = outcome;
        wait.End();
    });
    wait.Run();
    return result;
}

void LetEventsRun(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
}

TWait::TWait(QDeadlineTimer limit, QEventLoop::ProcessEventsFlags flags) : m_limit(limit), m_flags(flags)
{
    Q_ASSERT_X(!limit.isForever(), "TWait", "every wait has a time limit");
}

void TWait::End()
{
    m_ended = true;
    m_loop.quit();
}

bool TWait::Run()
{
    if (m_ended)
        return true;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    if (!m_limit.isForever())
        limit.start(std::chrono::ceil<std::chrono::milliseconds>(m_limit.remainingTimeAsDuration()));
    m_loop.exec(m_flags);
    return m_ended;
}

} // namespace BackgroundWork
