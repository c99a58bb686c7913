// Waiting: work on a worker thread, its outcome back on the caller's thread, and waits that end
// at their time limit.
#include "foundation/uBackgroundWork.h"
#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using BackgroundWork::TEnd;

using TWork = std::function<void()>;
Q_DECLARE_METATYPE(TWork)
Q_DECLARE_METATYPE(BackgroundWork::TEnd)

namespace
{

// Generous for a loaded machine: only the order of events is tested, never a duration.
constexpr int PatienceMs = 20000;

QString FailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

} // namespace

class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void runAndWaitReportsHowTheWorkEnded_data()
    {
        QTest::addColumn<TWork>("work");
        QTest::addColumn<TEnd>("end");
        QTest::addColumn<QString>("failure");
        QTest::newRow("returns") << TWork([] {}) << TEnd::Finished << QString();
        QTest::newRow("raises ours") << TWork([] { throw Exception(u"The reader is gone."_s); }) << TEnd::Failed
                                     << u"The reader is gone."_s;
        QTest::newRow("raises a library's") << TWork([] { throw std::runtime_error("bad_alloc"); }) << TEnd::Failed
                                            << u"bad_alloc"_s;
    }
    void runAndWaitReportsHowTheWorkEnded()
    {
        QFETCH(TWork, work);
        QFETCH(TEnd, end);
        QFETCH(QString, failure);
        const auto caller = QThread::currentThread();
        auto ranOn = std::make_shared<std::atomic<QThread*>>(nullptr);
        const BackgroundWork::TOutcome outcome = BackgroundWork::RunAndWait(
            [work, ranOn] {
                *ranOn = QThread::currentThread();
                work();
            },
            QDeadlineTimer(PatienceMs));
        QCOMPARE(outcome.End, end);
        QVERIFY(ranOn->load() != caller);
        QCOMPARE(bool(outcome.Failure), !failure.isEmpty());
        if (outcome.Failure)
            QCOMPARE(FailureText(outcome.Failure), failure);
    }

    // The caller's events go on while it waits, and the work's result is there when it returns.
    void runAndWaitLetsTheCallersEventsRun()
    {
        bool timerFired = false;
        QTimer::singleShot(0, this, [&] { timerFired = true; });
        auto release = std::make_shared<QSemaphore>();
        auto result = std::make_shared<int>(0);
        QTimer::singleShot(50, this, [release] { release->release(); });
        const auto outcome = BackgroundWork::RunAndWait(
            [release, result] {
                release->acquire();
                *result = 42;
            },
            QDeadlineTimer(PatienceMs));
        QCOMPARE(outcome.End, TEnd::Finished);
        QVERIFY(timerFired);
        QCOMPARE(*result, 42);
    }

    // Work that does not end in time is left to run on: the caller goes on, and the work still
    // ends and frees its thread without touching the caller.
    void runAndWaitHonoursItsLimit()
    {
        auto release = std::make_shared<QSemaphore>();
        auto ended = std::make_shared<QSemaphore>();
        const auto outcome = BackgroundWork::RunAndWait(
            [release, ended] {
                release->acquire();
                ended->release();
            },
            QDeadlineTimer(50));
        QCOMPARE(outcome.End, TEnd::TimedOut);
        QVERIFY(!outcome.Failure);
        release->release();
        QVERIFY(ended->tryAcquire(1, PatienceMs));
    }

    // What the work holds (the station's reader) is let go once it has run, even while the caller
    // runs no event loop: the next user of the reader must find it free.
    void workLetsGoOfWhatItHolds()
    {
        const auto reader = std::make_shared<int>(0);
        const auto outcome = BackgroundWork::RunAndWait([reader] { ++*reader; }, QDeadlineTimer(PatienceMs));
        QCOMPARE(outcome.End, TEnd::Finished);
        QCOMPARE(*reader, 1);
        QCOMPARE(reader.use_count(), 1);
    }

    void startCallsBackOnTheReceiversThread()
    {
        QObject receiver;
        QThread* calledOn = nullptr;
        TEnd end = TEnd::TimedOut;
        BackgroundWork::Start([] { throw Exception(u"No finger."_s); }, &receiver,
                              [&](const BackgroundWork::TOutcome& outcome) {
                                  calledOn = QThread::currentThread();
                                  end = outcome.End;
                              });
        QTRY_VERIFY_WITH_TIMEOUT(calledOn, PatienceMs);
        QCOMPARE(calledOn, QThread::currentThread());
        QCOMPARE(end, TEnd::Failed);
    }

    // A receiver gone before the work ends is never called.
    void startDropsTheCallbackOfAReceiverGone()
    {
        auto release = std::make_shared<QSemaphore>();
        auto ended = std::make_shared<QSemaphore>();
        bool called = false;
        {
            QObject receiver;
            BackgroundWork::Start(
                [release, ended] {
                    release->acquire();
                    ended->release();
                },
                &receiver, [&](const BackgroundWork::TOutcome&) { called = true; });
        }
        release->release();
        QVERIFY(ended->tryAcquire(1, PatienceMs));
        QTest::qWait(50);
        QVERIFY(!called);
    }

    // How a wait ends: a watched signal (when its condition holds), End() before or during the
    // wait, or its limit.
    void waitEnds_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("ended");
        QTest::newRow("signal") << u"signal"_s << true;
        QTest::newRow("signal whose condition fails") << u"refused signal"_s << false;
        QTest::newRow("End() while waiting") << u"end"_s << true;
        QTest::newRow("End() before Run()") << u"end first"_s << true;
        QTest::newRow("limit") << u"nothing"_s << false;
    }
    void waitEnds()
    {
        QFETCH(QString, by);
        QFETCH(bool, ended);
        QTimer source;
        source.setSingleShot(true);
        BackgroundWork::TWait wait{QDeadlineTimer(by == u"nothing"_s || by == u"refused signal"_s ? 100 : PatienceMs)};
        wait.EndOn(&source, &QTimer::timeout, [&by] { return by != u"refused signal"_s; });
        if (by == u"signal"_s || by == u"refused signal"_s)
            source.start(0);
        else if (by == u"end"_s)
            QTimer::singleShot(0, this, [&wait] { wait.End(); });
        else if (by == u"end first"_s)
            wait.End();
        QCOMPARE(wait.Run(), ended);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundWork)
#include "tst_backgroundwork.moc"
