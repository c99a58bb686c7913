/*
 * Names the report kinds of the REPORTS bit set and computes when a schedule is next due.
 * NextReportAfter starts from the stored next date, or, for a schedule never sent, from yesterday
 * at its hour. It then moves forward by the frequency, with the criteria clamped so that values
 * out of range still produce a later date.
 */
#include "mail/uEmailReports.h"

#include "foundation/uClock.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString TEmailReportKinds::Title(int kind)
{
    switch (kind) {
    case 1: return tr("Employee Time Report", "stREPORTTITLE1");
    case 2: return tr("Employee Check Out Reasons", "stREPORTTITLE2");
    case 3: return tr("Punctuality Report", "stREPORTTITLE3");
    case 4: return tr("Exception Report", "stREPORTTITLE4");
    }
    return {};
}

QString TEmailReportKinds::ShortName(int kind)
{
    switch (kind) {
    case 1: return tr("Employee Times", "stREPORTNAME1");
    case 2: return tr("Check Out Reasons", "stREPORTNAME2");
    case 3: return tr("Punctuality", "stREPORTNAME3");
    case 4: return tr("Exceptions", "stREPORTNAME4");
    }
    return {};
}

QString TEmailReportKinds::Names(int reports)
{
    QStringList names;
    // Kind k is bit k-1. For example, reports 5 (1 | 4) gives "Employee Times, Punctuality".
    for (int kind = 1; kind <= Count; ++kind)
        if (reports & (1 << (kind - 1)))
            names << ShortName(kind);
    return names.join(u", "_s);
}

namespace
{

// The end of a day: 23:59:59.999.
constexpr double EndOfDay = (DateTimeConv::SecondsPerDay * 1000 - 1) / (DateTimeConv::SecondsPerDay * 1000);

TDateTime WithTime(const QDate& date, double timeOfDay)
{
    return DateTimeConv::FromQDate(date) + timeOfDay;
}

} // namespace

TDateTime NextReportAfter(const TEmailReport& schedule, TDateTime now)
{
    // A NextReport of 0 means the schedule was never sent. floor(now) - 1 + SendAtTime is
    // yesterday at the send hour, so a daily schedule of every 1 day first falls due today at that
    // hour.
    const TDateTime base =
        schedule.NextReport != 0 ? schedule.NextReport : std::floor(now) - 1 + schedule.SendAtTime;
    const QDate day = DateTimeConv::ToQDate(base);
    // The fractional part is the time of day, which is kept when the date moves to another day.
    const double timeOfDay = base - std::floor(base);
    const int every = std::clamp(schedule.Criteria2, 1, 99);

    switch (schedule.Frequency) {
    case ReportFrequency::Daily:
        return base + std::clamp(schedule.Criteria1, 1, 99);
    case ReportFrequency::Weekly: {
        const int weekday = std::clamp(schedule.Criteria1, 1, 7);
        if (day.dayOfWeek() == weekday)
            return base + 7 * every;
        // Example: from a Wednesday (3), wanting Monday (1), the step is (1 - 3 + 7) % 7 = 5 days.
        // The every-N-weeks count applies only when the base is already on the wanted weekday.
        return WithTime(day.addDays((weekday - day.dayOfWeek() + 7) % 7), timeOfDay);
    }
    case ReportFrequency::Monthly: {
        const int wanted = std::clamp(schedule.Criteria1, 1, ReportFrequency::LastDayOfMonth);
        if (wanted == ReportFrequency::LastDayOfMonth) {
            // If the base is already the last day of its month, the date moves N months ahead;
            // otherwise it stays in this month. Either way the day becomes that month's last day,
            // and the time becomes end of day instead of SendAtTime.
            QDate month = day.day() == day.daysInMonth() ? day.addMonths(every) : day;
            month = QDate(month.year(), month.month(), month.daysInMonth());
            return DateTimeConv::FromQDate(month) + EndOfDay;
        }
        if (day.day() == wanted)
            return WithTime(day.addMonths(every), timeOfDay); // QDate clamps the day to the month
        // Walks forward one day at a time. For example, with 31 wanted and a base of 5 April, the
        // walk passes through April, which has no 31st, and stops on 31 May. The clamp to 31 means
        // some later month always has the day, so the loop ends.
        QDate next = day.addDays(1);
        while (next.day() != wanted)
            next = next.addDays(1);
        return WithTime(next, timeOfDay);
    }
    }
    // An unknown frequency returns the base unchanged.
    return base;
}

TDateTime NextReportAfter(const TEmailReport& schedule)
{
    return NextReportAfter(schedule, DateTimeConv::FromQDateTime(TClock::CurrentDateTime()));
}
