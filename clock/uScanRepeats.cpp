/*
 * Keeps each employee's last scan-punch time so that IsRepeat can test a new identification
 * against the hold, while Punched drops expired entries so that the table stays small.
 */
#include "clock/uScanRepeats.h"

namespace
{

bool WithinHold(const QDateTime& punch, const QDateTime& now, int holdSeconds)
{
    const qint64 elapsed = punch.msecsTo(now);
    return elapsed >= 0 && elapsed < qint64(holdSeconds) * 1000;
}

} // namespace

bool TScanRepeats::IsRepeat(int employeeId, const QDateTime& now, int holdSeconds) const
{
    const auto punch = m_punches.constFind(employeeId);
    return punch != m_punches.cend() && WithinHold(*punch, now, holdSeconds);
}

void TScanRepeats::Punched(int employeeId, const QDateTime& now, int holdSeconds)
{
    // This also drops a punch stamped after `now` (a clock set back), since a negative elapsed
    // time is outside the hold.
    m_punches.removeIf([&](const auto& entry) { return !WithinHold(entry.value(), now, holdSeconds); });
    m_punches.insert(employeeId, now);
}
