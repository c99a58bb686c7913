#pragma once

#include "foundation/uDateTime.h"

#include <QCoreApplication>
#include <QString>

// EMAILREPORTS.FRECUENCY.
namespace ReportFrequency
{
enum : int { Daily = 1, Weekly = 2, Monthly = 3 };
inline constexpr int LastDayOfMonth = 32; // CRITERIA1 of a monthly schedule
} // namespace ReportFrequency

// One automated e-mail report schedule (a row of EMAILREPORTS).
struct TEmailReport {
    int EmailReportId = 0;
    int Frequency = ReportFrequency::Daily;
    int Criteria1 = 1; // daily: every N days; weekly: weekday 1 Monday..7 Sunday; monthly: day 1-31, 32 last
    int Criteria2 = 1; // weekly: every N weeks; monthly: every N months
    int Reports = 0;   // bits: 1 employee time, 2 check-out reasons, 4 punctuality, 8 exceptions
    int DatesRange = 1;
    bool IncludeDetails = false;
    double SendAtTime = 0; // time of day as a fraction of a day
    TDateTime NextReport = 0;
    QString EmailAddress;
};

// The reports of EMAILREPORTS.REPORTS, bit i being report kind i + 1.
class TEmailReportKinds final
{
    Q_DECLARE_TR_FUNCTIONS(TEmailReportKinds)

public:
    static constexpr int Count = 4;
    // The title a report is sent under: "Employee Time Report", "Employee Check Out Reasons",
    // "Punctuality Report", "Exception Report".
    static QString Title(int kind);
    // The short names of the editor's check boxes and the list: "Employee Times", ...
    static QString ShortName(int kind);
    // The short names of the set bits joined by ", ".
    static QString Names(int reports);
};

// When a schedule is next due after `S.NextReport` (or, for a schedule never sent, after
// yesterday at its hour, `now` giving today). Daily: N days later; weekly: the next wanted weekday,
// or N weeks later when already on it; monthly: the next wanted day of the month, or N months later
// (the day clamped to the month) when already on it; the last day of the month at 23:59:59.999.
// Values outside the editor's ranges count as the nearest valid one, so no schedule loops.
TDateTime NextReportAfter(const TEmailReport& schedule, TDateTime now);
TDateTime NextReportAfter(const TEmailReport& schedule); // now: the program's clock
