#pragma once

// One employee's time card for a period, read once and shared by the printed report and the CSV
// output so that both carry the same figures.

#include "foundation/uDateTime.h"
#include "reports/uKXReports.h"

#include <QString>
#include <vector>

struct TTimeCardLine {
    TDateTime CheckIn = 0;
    TDateTime CheckOut = 0;
    int CheckType = 0;
    // Hours of the record's own type; the other columns print 0:00. A type other than work, sick
    // and vacation prints no hours at all.
    double RegularHours = 0;
    double ExtraHours = 0;
    double SickHours = 0;
    double VacationHours = 0;
    int CheckInStationId = 0;
    int CheckOutStationId = 0;
    QString Notes; // "Manually modified by NAME. NOTE" for a record a supervisor changed
};

struct TTimeCard {
    TReportEmployee Employee;
    std::vector<TTimeCardLine> Lines;
    // Totals after the company's rounding, and their pay.
    double RegularTotal = 0;
    double ExtraTotal = 0;
    double SickTotal = 0;
    double VacationTotal = 0;
    double RegularPay = 0;
    double ExtraPay = 0;
    double SickPay = 0;
    double VacationPay = 0;

    double GrandTotal() const { return RegularPay + ExtraPay + SickPay + VacationPay; }
};

// The cards of `employeeIds`, in that order: the closed records each employee checked in from
// report.StartDate to the day before report.EndDate, split with the company's extra-time rule.
// Under the weekly and monthly rules the records of the week or month before the start count
// towards its threshold but are neither listed nor totalled. The records are read for all the
// employees at once.
std::vector<TTimeCard> ReadTimeCards(TKXReports& report, const TAppRegistry& settings,
                                     const std::vector<int>& employeeIds);
