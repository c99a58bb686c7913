#pragma once

#include <QString>
#include <QStringList>

// Tells whether an earlier run of the program left a local database file without closing it
// (crash, kill, power cut): every run that uses the file holds a locked marker beside it and
// removes the marker when it closes the file. A marker whose lock nobody holds any more is the
// trace of a run that did not end cleanly. The lock goes with the process, so several programs
// (the station, the command line) may use the file at once.
class TLocalRunMarker final
{
public:
    // Looks for the traces of earlier runs on `databasePath`; claims nothing yet.
    explicit TLocalRunMarker(const QString& databasePath);
    // The clean end: removes this run's marker.
    ~TLocalRunMarker();
    TLocalRunMarker(const TLocalRunMarker&) = delete;
    TLocalRunMarker& operator=(const TLocalRunMarker&) = delete;

    // True when a run ended without closing the file, or when no marker can be kept (a folder that
    // cannot be written): then nothing is known about earlier runs.
    bool FileMayBeDamaged() const { return !m_traces.isEmpty() || !m_canMark; }
    // Marks the file as in use by this run and removes the traces of earlier runs; call once the
    // check they asked for has passed.
    void Claim();

private:
    QString m_databasePath;
    QStringList m_traces;
    bool m_canMark = false;
    QString m_ownMarker;
    int m_fd = -1;
};
