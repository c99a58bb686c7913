// The continuous scan's phase: what each step leads to, and the steps that change nothing.
#include "clock/uScanState.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TPhase = TScanState::TPhase;

// QTest needs the enum as a metatype to store it in a data column and read it back with QFETCH.
Q_DECLARE_METATYPE(TScanState::TPhase)

class TestScanState : public QObject
{
    Q_OBJECT

private slots:
    // `steps` run in order; `answer` is what the last one gave (steps without an answer give true).
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<TPhase>("phase");
        // Splits the space-separated steps on spaces, so "BeginStart Started" becomes two steps
        // run in that order.
        const auto row = [](const char* name, const QString& steps, bool answer, TPhase phase) {
            QTest::newRow(name) << steps.split(u' ') << answer << phase;
        };
        row("start", u"BeginStart Started"_s, true, TPhase::Scanning);
        // An answer of false marks a refused step. The phase column then shows that the refusal
        // left the phase where it was: a second BeginStart stays in Starting.
        row("second start while starting", u"BeginStart BeginStart"_s, false, TPhase::Starting);
        row("start while running", u"BeginStart Started BeginStart"_s, false, TPhase::Scanning);
        row("start that came to nothing", u"BeginStart StartAbandoned"_s, true, TPhase::Off);
        // StartAbandoned returns nothing, so Run reports true. Once Started has run, it leaves the
        // phase at Scanning.
        row("abandon after the start is a no-op", u"BeginStart Started StartAbandoned"_s, true, TPhase::Scanning);
        row("stop", u"BeginStart Started BeginStop"_s, true, TPhase::Stopping);
        row("stop twice", u"BeginStart Started BeginStop BeginStop"_s, false, TPhase::Stopping);
        row("stop without a scan", u"BeginStop"_s, false, TPhase::Off);
        row("stop while starting", u"BeginStart BeginStop"_s, false, TPhase::Starting);
        row("end after a stop", u"BeginStart Started BeginStop Ended"_s, true, TPhase::Off);
        row("end by itself", u"BeginStart Started Ended"_s, true, TPhase::Off);
        row("capture", u"BeginStart Started CaptureBegins"_s, true, TPhase::Handling);
        // In these rows CaptureEnds answers true only where a QuitAfterCapture was accepted before
        // it. Otherwise it answers false, whether it returns to Scanning or to Stopping.
        row("capture handled", u"BeginStart Started CaptureBegins CaptureEnds"_s, false, TPhase::Scanning);
        row("stop within the handler", u"BeginStart Started CaptureBegins BeginStop"_s, true,
            TPhase::StoppingWhileHandling);
        row("handler ends after the stop", u"BeginStart Started CaptureBegins BeginStop CaptureEnds"_s, false,
            TPhase::Stopping);
        // A capture that reached the window while the stop notice let events through.
        row("capture while stopping", u"BeginStart Started BeginStop CaptureBegins"_s, true,
            TPhase::StoppingWhileHandling);
        // QuitAfterCapture is accepted here from StoppingWhileHandling. The last two rows show it
        // refused in plain Handling and in plain Stopping, where the phase stays the same.
        row("exit within the handler", u"BeginStart Started CaptureBegins BeginStop QuitAfterCapture"_s, true,
            TPhase::QuitAfterHandling);
        row("the handler's end lets the exit finish",
            u"BeginStart Started CaptureBegins BeginStop QuitAfterCapture CaptureEnds"_s, true, TPhase::Stopping);
        row("no exit waits for a handler of a scan not stopping", u"BeginStart Started CaptureBegins QuitAfterCapture"_s,
            false, TPhase::Handling);
        row("no exit waits without a handler", u"BeginStart Started BeginStop QuitAfterCapture"_s, false,
            TPhase::Stopping);
    }
    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, answer);
        QFETCH(TPhase, phase);
        TScanState state;
        // Only the last step's result is compared. Refusals by earlier steps show only through the
        // final phase.
        bool last = true;
        for (const QString& step : steps)
            last = Run(state, step);
        QCOMPARE(last, answer);
        QCOMPARE(state.Phase(), phase);
    }

private:
    // Maps a step name onto the TScanState call. Calls that return bool pass their answer through,
    // void calls fall through to true, and an unknown name aborts with qFatal so that a misspelt
    // row cannot pass.
    static bool Run(TScanState& state, const QString& step)
    {
        if (step == u"BeginStart")
            return state.BeginStart();
        if (step == u"Started")
            state.Started();
        else if (step == u"StartAbandoned")
            state.StartAbandoned();
        else if (step == u"BeginStop")
            return state.BeginStop();
        else if (step == u"Ended")
            state.Ended();
        else if (step == u"CaptureBegins")
            state.CaptureBegins();
        else if (step == u"CaptureEnds")
            return state.CaptureEnds();
        else if (step == u"QuitAfterCapture")
            return state.QuitAfterCapture();
        else
            qFatal("unknown step %s", qPrintable(step));
        return true;
    }
};

// The state machine needs no application object, so the test runs without constructing one.
QTEST_APPLESS_MAIN(TestScanState)
#include "tst_scanstate.moc"
