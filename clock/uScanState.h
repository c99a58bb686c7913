#pragma once

// Where the station's continuous scan is, as one phase. A capture is handled only while a scan
// thread runs (the thread waits for the handler), and the program's end waits for a handler only
// once the scan is stopping, so no other combination can be written down.
//
//   Off ─BeginStart→ Starting ─Started→ Scanning ⇄ Handling          (CaptureBegins / CaptureEnds)
//                        └─StartAbandoned→ Off        │ BeginStop       │ BeginStop
//                                                     ↓                 ↓
//                                                 Stopping ⇄ StoppingWhileHandling ─QuitAfterCapture→ QuitAfterHandling
//   Ended: any phase with a thread → Off                   (CaptureEnds: both back to Stopping)
class TScanState final
{
public:
    enum class TPhase {
        Off,                   // no scan thread
        Starting,              // the start notice is up; no thread yet
        Scanning,              // the thread captures
        Handling,              // a capture is being handled; the thread waits for it
        Stopping,              // asked to end; the thread's end follows
        StoppingWhileHandling, // asked to end while a capture is handled; it ends after the handler
        QuitAfterHandling,     // as above, and the program ends once the handler has returned
    };

    TPhase Phase() const { return m_phase; }
    bool Off() const { return m_phase == TPhase::Off; }
    // A scan thread runs (also while it stops).
    bool Running() const { return m_phase != TPhase::Off && m_phase != TPhase::Starting; }
    bool Stopping() const
    {
        return m_phase == TPhase::Stopping || m_phase == TPhase::StoppingWhileHandling
               || m_phase == TPhase::QuitAfterHandling;
    }
    bool HandlingCapture() const
    {
        return m_phase == TPhase::Handling || m_phase == TPhase::StoppingWhileHandling
               || m_phase == TPhase::QuitAfterHandling;
    }

    // Off → Starting; false (nothing changes) when a scan is starting or running.
    bool BeginStart() { return Move(TPhase::Off, TPhase::Starting); }
    // Starting → Scanning: the thread is there.
    void Started() { Move(TPhase::Starting, TPhase::Scanning); }
    // Starting → Off: no thread came of it. Nothing changes in any other phase.
    void StartAbandoned() { Move(TPhase::Starting, TPhase::Off); }
    // Scanning → Stopping, Handling → StoppingWhileHandling; false when there is no scan to stop or
    // it is stopping already.
    bool BeginStop()
    {
        return Move(TPhase::Scanning, TPhase::Stopping) || Move(TPhase::Handling, TPhase::StoppingWhileHandling);
    }
    // The thread has ended: Off from any phase.
    void Ended() { m_phase = TPhase::Off; }
    // A capture reaches its handler: Scanning → Handling, Stopping → StoppingWhileHandling.
    void CaptureBegins()
    {
        if (!Move(TPhase::Scanning, TPhase::Handling))
            Move(TPhase::Stopping, TPhase::StoppingWhileHandling);
    }
    // The handler has returned; true when the program's end waits for that (QuitAfterHandling).
    bool CaptureEnds()
    {
        const bool quit = m_phase == TPhase::QuitAfterHandling;
        if (!Move(TPhase::Handling, TPhase::Scanning) && !Move(TPhase::StoppingWhileHandling, TPhase::Stopping))
            Move(TPhase::QuitAfterHandling, TPhase::Stopping);
        return quit;
    }
    // The program is to end while a capture is handled (StoppingWhileHandling, after BeginStop):
    // it ends once the handler has returned. False in any other phase.
    bool QuitAfterCapture() { return Move(TPhase::StoppingWhileHandling, TPhase::QuitAfterHandling); }

private:
    bool Move(TPhase from, TPhase to)
    {
        if (m_phase != from)
            return false;
        m_phase = to;
        return true;
    }

    TPhase m_phase = TPhase::Off;
};
