#pragma once

#include <QDateTime>
#include <QHash>

// A finger left resting on the reader is identified again at every capture of the continuous scan.
// Within the hold time after an employee's scan punch, another identification of that employee is
// a repeat: the station says the punch is recorded and records nothing, instead of checking the
// employee out a few seconds after checking them in.
class TScanRepeats final
{
public:
    // True when `employeeId` punched by scan less than `holdSeconds` before `now`. A hold of 0 makes
    // no repeats; a clock set back behind the punch makes none either.
    bool IsRepeat(int employeeId, const QDateTime& now, int holdSeconds) const;
    // Remembers a scan punch of `employeeId` at `now`, forgetting those older than `holdSeconds`.
    void Punched(int employeeId, const QDateTime& now, int holdSeconds);

private:
    QHash<int, QDateTime> m_punches; // employee → the time of the last scan punch
};
