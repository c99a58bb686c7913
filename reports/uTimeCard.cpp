/*
 * Builds one time card per employee for a report period. ReadTimeCards chooses the first day to
 * read from the company's extra-time rule and reads all the employees' check records in one pass,
 * grouped by employee id. Each employee's rows are then fed in order through a fresh
 * TKronvikCalculations, which splits the hours and tracks the period threshold. Only the records
 * it marks as in the period become card lines. After the last record the rounding is set, the
 * totals are rounded and the pay is taken.
 */
#include "reports/uTimeCard.h"

#include "foundation/uAppRegistry.h"
#include "foundation/uDBManager.h"
#include "reports/uReportCalculations.h"

#include <QDate>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace
{

TExtraTimeMode ExtraTimeModeOf(int setting)
{
    // Only 0 to 3 map straight onto the enum; any other stored value, such as -1 or 7, falls back
    // to Daily, so a bad setting still gives a valid mode.
    return setting >= 0 && setting <= 3 ? static_cast<TExtraTimeMode>(setting) : TExtraTimeMode::Daily;
}

// "Manually modified by NAME. NOTE" for a record a supervisor changed; nothing otherwise.
QString NotesOf(const TKronvikCalculations& calculations)
{
    // Both the modified flag and a known modifier are needed; a modified record whose modifier has
    // no name gets no note.
    if (!calculations.Current.Modified || calculations.ModifiedByName.isEmpty())
        return {};
    QString notes = TKXEmployeeTimeReport::tr("Manually modified by ", "stMODIFIEDBY") +
                    calculations.ModifiedByName + u". "_s + calculations.Current.Note;
    // With an empty note the text ends in ". ", and trimming drops the trailing blank.
    return notes.trimmed();
}

// The first day whose records the cards read: under the weekly and monthly rules the week or
// month the start date falls in, so that the hours worked there before the start count towards its
// threshold.
QDate QueryStart(const TKXReports& report, TExtraTimeMode mode)
{
    const QDate start = DateTimeConv::ToQDate(report.StartDate);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so addDays(1 - dayOfWeek) goes back to the
    // Monday: a Thursday start (4) moves back 3 days, and a Monday start stays put.
    if (mode == TExtraTimeMode::Weekly)
        return start.addDays(1 - start.dayOfWeek());
    if (mode == TExtraTimeMode::Monthly)
        return QDate(start.year(), start.month(), 1);
    return start;
}

// Every record of the employees in one statement per batch of ids, by employee in check-in order:
// one read for the period rather than one per employee.
std::map<int, std::vector<TCheckRecordRow>> ReadRecords(TKXReports& report, const std::vector<int>& employeeIds,
                                                         QDate from)
{
    std::map<int, std::vector<TCheckRecordRow>> records;
    // The callback appends each row to its employee's vector; an employee with no rows gets no
    // entry in the map.
    report.ReadEmployeeRows(u"EMPLOYEETIMES"_s, employeeIds, DateTimeConv::FromQDate(from), [&](const TQuery& row) {
        records[row.FieldByName(u"EMPLOYEEID"_s).AsInteger()].push_back(ReadCheckRecordRow(row));
    });
    return records;
}

TTimeCard CardOf(TKXReports& report, const TAppRegistry& settings, int employeeId,
                 const std::vector<TCheckRecordRow>& records)
{
    TTimeCard card;
    card.Employee = report.LoadEmployee(employeeId);

    TKronvikCalculations calculations;
    // The rates are set before any record is added, so every record and the pay use the employee's
    // own rates.
    calculations.RegularRate = card.Employee.RegularRate;
    calculations.ExtraRate = card.Employee.ExtraRate;
    calculations.SickRate = card.Employee.SickRate;
    calculations.VacationRate = card.Employee.VacationRate;
    calculations.ExtraTimeMode = ExtraTimeModeOf(settings.ExtraTimeComp);
    calculations.PeriodStart = report.StartDate;
    // The threshold comes from the employee's weekly hours: 40 weekly hours give 40 under the
    // weekly rule and 160 under the monthly one. The daily rule sets none.
    if (calculations.ExtraTimeMode == TExtraTimeMode::Weekly)
        calculations.PeriodThreshold = report.WeeklyHours(employeeId);
    else if (calculations.ExtraTimeMode == TExtraTimeMode::Monthly)
        calculations.PeriodThreshold = 4 * report.WeeklyHours(employeeId);

    for (const TCheckRecordRow& row : records) {
        // Every row is added, including those from before the start date, so that they count
        // towards the threshold; only rows inside the period go on to become lines.
        calculations.AddRecord(row);
        if (!calculations.InPeriod)
            continue;
        // The line is filled here, while Current, the station ids and the modifier's name all
        // describe the row just added.
        const TKronvikTimeRecord& record = calculations.Current;
        TTimeCardLine line;
        line.CheckIn = record.CheckIn;
        line.CheckOut = record.CheckOut;
        line.CheckType = record.CheckType;
        line.RegularHours = record.RegularHours;
        line.ExtraHours = record.ExtraHours;
        line.SickHours = record.SickHours;
        line.VacationHours = record.VacationHours;
        line.CheckInStationId = calculations.CheckInStationId;
        line.CheckOutStationId = calculations.CheckOutStationId;
        line.Notes = NotesOf(calculations);
        card.Lines.push_back(line);
    }

    // Rounding is applied once, to the totals after the last record, and not to each line.
    calculations.Rounding = settings.Rounding;
    calculations.RoundTotals();
    card.RegularTotal = calculations.RegularTotal;
    card.ExtraTotal = calculations.ExtraTotal;
    card.SickTotal = calculations.SickTotal;
    card.VacationTotal = calculations.VacationTotal;
    // The pay is taken only after RoundTotals has run.
    card.RegularPay = calculations.RegularPay();
    card.ExtraPay = calculations.ExtraPay();
    card.SickPay = calculations.SickPay();
    card.VacationPay = calculations.VacationPay();
    return card;
}

} // namespace

std::vector<TTimeCard> ReadTimeCards(TKXReports& report, const TAppRegistry& settings,
                                     const std::vector<int>& employeeIds)
{
    // The read starts at the Monday or the first of the month under the weekly and monthly rules,
    // so the threshold sees the earlier days.
    const QDate from = QueryStart(report, ExtraTimeModeOf(settings.ExtraTimeComp));
    std::map<int, std::vector<TCheckRecordRow>> records = ReadRecords(report, employeeIds, from);
    std::vector<TTimeCard> cards;
    cards.reserve(employeeIds.size());
    for (int employeeId : employeeIds)
        cards.push_back(CardOf(report, settings, employeeId, records[employeeId]));
    return cards;
}
