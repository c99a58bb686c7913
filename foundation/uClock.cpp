/*
 * Keeps one replaceable clock in a function-local static. The static methods forward to its
 * virtual LocalNow and SetLocalTime, so an installed subclass changes both reading and setting the
 * time. Installing null puts back a plain TClock, so the static never holds null.
 */
#include "foundation/uClock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace
{

std::unique_ptr<TClock>& Installed()
{
    static std::unique_ptr<TClock> clock = std::make_unique<TClock>();
    return clock;
}

} // namespace

QDateTime TClock::CurrentDateTime()
{
    return Installed()->LocalNow();
}

TDateTime TClock::Now()
{
    return DateTimeConv::FromQDateTime(CurrentDateTime());
}

bool TClock::SetSystemTime(const QDateTime& localTime, QString* error)
{
    return Installed()->SetLocalTime(localTime, error);
}

void TClock::Install(std::unique_ptr<TClock> clock)
{
    Installed() = clock ? std::move(clock) : std::make_unique<TClock>();
}

QDateTime TClock::LocalNow() const
{
    return QDateTime::currentDateTime();
}

bool TClock::SetLocalTime(const QDateTime& localTime, QString* error)
{
    const qint64 msecs = localTime.toMSecsSinceEpoch();
    timespec value{};
    value.tv_sec = time_t(msecs / 1000);
    // Splits milliseconds since the epoch into seconds and nanoseconds, e.g. 1500 ms gives 1 s and
    // 500000000 ns.
    value.tv_nsec = long(msecs % 1000) * 1000000L;
    if (clock_settime(CLOCK_REALTIME, &value) == 0)
        return true;
    // errno is read right after the failing call, and only when the caller asked for the reason.
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
