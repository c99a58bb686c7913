#pragma once

// A small staff with a week of punches made through the punch engine, on a database of each kind:
//   group 1 "Shop" (08:00-11:00, 12:00-15:00, 360 minutes, 15 minutes' tolerance)
//     10 Müller-Ñúñez, Zoë  Mon 6:00 worked; Tue late, 6:20 with 0:20 over; Wed out early with a
//                           reason and a three-line note; Thu sick 7:00; Fri vacation 6:00
//     11 Rivera, Ana        Mon 6:00, its first record corrected by Zoë with a note; Tue late 1:00
//     12 Nobody, Empty      no records
//   group 2 "Vacía"         no employees
// The week is Monday 2024-03-04 to Sunday 2024-03-10.

#include "tests/clock/ClockTestDatabase.h"
#include "reports/uReportRequest.h"

#include <QString>

namespace ReportFixture
{

constexpr int Zoe = 10;
constexpr int Ana = 11;
constexpr int Empty = 12;
constexpr int Shop = 1;
constexpr int EmptyGroup = 2;
constexpr int ReasonId = 7;
extern const QString ThreeLineNote;

TDateTime Day(int year, int month, int day);
TDateTime At(const QString& text); // "2024-03-04 08:00"

// Adds the groups, employees, the reason and the punches.
void Fill(TClockTestDatabase& database);

// A request for the fixture's week.
TReportRequest WeekRequest(TReportKind kind);

// The report written in `format` into `dir` and read back as text: PDF through pdftotext -layout,
// the others as UTF-8 (HTML and RTF with their markup).
QString WriteAndRead(TdtmAppData& appData, const TReportRequest& request, TReportFormat format,
                     const QString& dir);

// Every text run of the document, one page after the other, lines joined with blanks.
QString DocumentText(const TReportDocument& document);

} // namespace ReportFixture
