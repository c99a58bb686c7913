#pragma once

#include <QDateTime>
#include <utility>

// In memory a date-time is a double: days since 1899-12-30, the fraction being the time of day.
// Conversions are zone-free: a value means the wall-clock time it names.
using TDateTime = double;

namespace DateTimeConv {

constexpr double MinutesPerDay = 1440.0;
constexpr double SecondsPerDay = 86400.0;

TDateTime FromQDateTime(const QDateTime& value);
TDateTime FromQDate(const QDate& value);
TDateTime FromDateAndTime(const QDate& date, const QTime& time);
QDateTime ToQDateTime(TDateTime value);
QDate ToQDate(TDateTime value);
QTime ToQTime(TDateTime value);
// Builds a value from its parts; a time of day is a fraction of one day.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second = 0, int msec = 0);

} // namespace DateTimeConv

// The named periods the lists and reports offer, around `today` (weeks run Monday to Sunday).
namespace DateRanges
{
enum TRange : int { Today, ThisWeek, LastWeek, ThisMonth, LastMonth, Custom, AllDates };
// First and last day of the range; Custom and AllDates, which name no fixed days, give `today` twice.
std::pair<QDate, QDate> For(TRange range, const QDate& today);
} // namespace DateRanges
