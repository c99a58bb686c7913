#include "foundation/uDateTime.h"


#include <cmath>

namespace DateTimeConv {

namespace {
// Julian day number of 1899-12-30, the day whose value is 0.
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 MsecsPerDay = 86400000;
} // namespace

TDateTime FromQDate(const QDate& value)
{
    return value.isValid() ? double(value.toJulianDay() - EpochJulianDay) : 0.0;
}

TDateTime FromQDateTime(const QDateTime& value)
{
    return value.isValid() ? FromDateAndTime(value.date(), value.time()) : 0.0;
}

TDateTime FromDateAndTime(const QDate& date, const QTime& time)
{
    const double day = FromQDate(date);
    const double fraction = double(time.msecsSinceStartOfDay()) / double(MsecsPerDay);
    // Before the epoch the day counts backwards while the time still counts forwards.
    return day < 0 ? day - fraction : day + fraction;
}

namespace {
// Days from the epoch and milliseconds into the day. Rounded to the millisecond first so
// 0.5 - epsilon does not become 11:59:59.999; negative values count days backwards but the time of
// day forwards, as the calendar does.
std::pair<QDate, QTime> Split(TDateTime value)
{
    const qint64 msecs = std::llround(value * double(MsecsPerDay));
    const qint64 days = msecs / MsecsPerDay;
    const qint64 rest = std::abs(msecs % MsecsPerDay);
    return {QDate::fromJulianDay(EpochJulianDay + days), QTime::fromMSecsSinceStartOfDay(int(rest))};
}
} // namespace

QDateTime ToQDateTime(TDateTime value)
{
    const auto [date, time] = Split(value);
    const QDateTime local(date, time);
    // A wall-clock time inside a daylight-saving gap does not exist locally; keep its fields as a
    // zone-free value rather than returning an invalid date-time.
    return local.isValid() ? local : QDateTime(date, time, Qt::UTC);
}

// Without a QDateTime: a local one asks the time zone, which is costly in a report's loops.
QDate ToQDate(TDateTime value) { return Split(value).first; }
QTime ToQTime(TDateTime value) { return Split(value).second; }

TDateTime EncodeDate(int year, int month, int day) { return FromQDate(QDate(year, month, day)); }

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / double(MsecsPerDay);
}

} // namespace DateTimeConv

std::pair<QDate, QDate> DateRanges::For(TRange range, const QDate& today)
{
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (range) {
    case ThisWeek:
        return {monday, monday.addDays(6)};
    case LastWeek:
        return {monday.addDays(-7), monday.addDays(-1)};
    case ThisMonth:
        return {firstOfMonth, firstOfMonth.addMonths(1).addDays(-1)};
    case LastMonth:
        return {firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    default:
        return {today, today};
    }
}

