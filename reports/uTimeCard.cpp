#include "uTimeCard.h"

#include "dmAppData.h"
#include "uReportCalculations.h"

#include <QDate>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

TExtraTimeMode ExtraTimeModeOf(int setting)
{
    return setting >= 0 && setting <= 3 ? static_cast<TExtraTimeMode>(setting) : TExtraTimeMode::Daily;
}

// "Manually modified by NAME. NOTE" for a record a supervisor changed; nothing otherwise.
QString NotesOf(const TKronvikCalculations& calculations)
{
    if (!calculations.Current.Modified || calculations.ModifiedByName.isEmpty())
        return {};
    QString notes = TKXEmployeeTimeReport::tr("Manually modified by ", "stMODIFIEDBY") +
                    calculations.ModifiedByName + u". "_s + calculations.Current.Note;
    return notes.trimmed();
}

} // namespace

TTimeCard ReadTimeCard(TKXReports& report, TdtmAppData& appData, int employeeId)
{
    TTimeCard card;
    card.Employee = report.LoadEmployee(employeeId);

    TKronvikCalculations calculations;
    calculations.RegularRate = card.Employee.RegularRate;
    calculations.ExtraRate = card.Employee.ExtraRate;
    calculations.SickRate = card.Employee.SickRate;
    calculations.VacationRate = card.Employee.VacationRate;
    calculations.ExtraTimeMode = ExtraTimeModeOf(appData.AppRegistry().ExtraTimeComp);
    calculations.PeriodStart = report.StartDate;
    // Under the weekly and monthly rules the query starts with the period the start date falls in,
    // so that the hours worked there before the start count towards its threshold.
    const QDate start = DateTimeConv::ToQDate(report.StartDate);
    QDate queryStart = start;
    if (calculations.ExtraTimeMode == TExtraTimeMode::Weekly) {
        queryStart = start.addDays(1 - start.dayOfWeek());
        calculations.PeriodThreshold = report.WeeklyHours(employeeId);
    } else if (calculations.ExtraTimeMode == TExtraTimeMode::Monthly) {
        queryStart = QDate(start.year(), start.month(), 1);
        calculations.PeriodThreshold = 4 * report.WeeklyHours(employeeId);
    }

    TDBManager& db = appData.DBManager();
    TQueryReleaser rows(db, db.OpenFmt(report.Statement(u"EMPLOYEETIMES"_s),
                                       {employeeId, report.SqlDate(DateTimeConv::FromQDate(queryStart)),
                                        report.SqlDate(report.EndDate)}));
    for (; !rows->Eof(); rows->Next()) {
        calculations.AddRecord(*rows.get());
        if (!calculations.InPeriod)
            continue;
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

    calculations.Rounding = appData.AppRegistry().Rounding;
    calculations.RoundTotals();
    card.RegularTotal = calculations.RegularTotal;
    card.ExtraTotal = calculations.ExtraTotal;
    card.SickTotal = calculations.SickTotal;
    card.VacationTotal = calculations.VacationTotal;
    card.RegularPay = calculations.RegularPay();
    card.ExtraPay = calculations.ExtraPay();
    card.SickPay = calculations.SickPay();
    card.VacationPay = calculations.VacationPay();
    return card;
}
