// The check-out reasons report: each check-out an employee gave a reason for, with the time it
// cost, or per reason how often it was used and how much time it cost.

#include "reports/uKXReports.h"

#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/uFormatters.h"

using namespace Qt::StringLiterals;

// The table headings must match the cells the rows below push: six with details (employee, date,
// reason, check-out, time missed, notes), four in the summary.
void TKXCheckOutReasons::Print(TReportWriter& writer)
{
    if (IncludeDetails)
        TableHeadings = {tr("Employee", "stEMPLOYEENAME"), tr("Date", "stDATE"),
                         tr("Check Out Reason", "stCHECKOUTREASON"), tr("Check Out", "stCHECKOUT"),
                         tr("Time Missed", "stTIMEMISSED"), tr("Notes", "stNOTES")};
    else
        TableHeadings = {tr("Employee", "stEMPLOYEENAME"), tr("Check Out Reason", "stCHECKOUTREASON"),
                         tr("Times Out", "stTIMESOUT"), tr("Time Missed", "stTIMEMISSED")};
    PrintPageHeader(writer);
    LoadEmployees();
    // All records are read once for every employee, keyed by employee id.
    std::map<int, std::vector<TReasonRecord>> recordsOf = LoadRecords();
    for (int employeeId : EmployeeIds) {
        writer.SetFont(Tahoma, 10);
        const TReportEmployee employee = LoadEmployee(employeeId);
        PrintEmployeeHeader(employee.Name, employee.GroupName, writer);
        // operator[] gives an employee without rows an empty list, which prints the no-records
        // line.
        const std::vector<TReasonRecord>& records = recordsOf[employeeId];
        if (IncludeDetails)
            PrintDetails(employee.Name, records, writer);
        else
            PrintSummary(employee.Name, records, writer);
        // The separating rule is drawn only when more than two lines remain on the page.
        if (writer.LinesLeft() > 2) {
            writer.NewLine();
            SectionRule(0.001, writer);
            writer.NewLine();
        }
    }
}

std::map<int, std::vector<TKXCheckOutReasons::TReasonRecord>> TKXCheckOutReasons::LoadRecords()
{
    std::map<int, std::vector<TReasonRecord>> records;
    // Records keep the order of the rows, and TimeMissed takes the next record of the same
    // employee as the return, so that order matters.
    ReadEmployeeRows(u"CHECKOUTREASONS"_s, EmployeeIds, StartDate, [&](const TQuery& row) {
        const auto field = [&](const QString& name) { return row.FieldByName(name); };
        TReasonRecord record;
        record.CheckIn = field(u"CHECKINTIMESTAMP"_s).AsDateTime();
        record.CheckOut = field(u"CHECKOUTTIMESTAMP"_s).AsDateTime();
        record.ShouldCheckIn = field(u"SHOULDCHECKINAT"_s).AsDateTime();
        record.ShouldCheckOut = field(u"SHOULDCHECKOUTAT"_s).AsDateTime();
        record.ShouldWorkFor = field(u"SHOULDWORKFOR"_s).AsFloat();
        record.AccumWorked = field(u"ACCUMWORKED"_s).AsFloat();
        record.Note = field(u"NOTE"_s).AsString();
        // A reason deleted since has no joined row: the check-out counts as one without reason.
        record.HasReason = !field(u"REASONID"_s).IsNull();
        record.ReasonCode = field(u"REASONCODE"_s).AsString();
        record.ReasonName = field(u"REASONNAME"_s).AsString();
        records[field(u"EMPLOYEEID"_s).AsInteger()].push_back(record);
    });
    return records;
}

// With a schedule, a check-out whose next check-in comes before the scheduled end costs the time
// until that check-in: out 12:00, due out 17:00, back 13:00 gives 60 minutes. Otherwise a
// check-out before the scheduled end costs the time until that end: out 16:00, due 17:00, back the
// next morning gives 60. The last record with a schedule costs the scheduled work less what was
// worked.
double TKXCheckOutReasons::TimeMissed(const std::vector<TReasonRecord>& records, size_t index)
{
    const TReasonRecord& record = records[index];
    const TReasonRecord* next = index + 1 < records.size() ? &records[index + 1] : nullptr;
    bool until = true;
    TDateTime back = record.CheckIn;
    if (record.ShouldCheckIn != 0) {
        if (!next)
            until = false;
        else if (record.ShouldCheckOut > next->CheckIn)
            back = next->CheckIn; // came back before the scheduled end
        else if (record.CheckOut < record.ShouldCheckOut)
            back = record.ShouldCheckOut;
    }
    if (until)
        return Formatters::DaysToMinutes(back - record.CheckOut);
    return record.ShouldWorkFor - record.AccumWorked;
}

void TKXCheckOutReasons::PrintDetails(const QString& name, const std::vector<TReasonRecord>& records,
                                      TReportWriter& writer)
{
    writer.NewLine();
    int count = 0;
    double total = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const TReasonRecord& record = records[i];
        if (!record.HasReason)
            continue;
        // Tabs and headings are set at the first record with a reason, so an employee with none
        // gets only the no-records line.
        if (count == 0) {
            writer.ClearTabs();
            writer.SetTab(0.3, TTabJustify::Center, 1.0);
            writer.SetTab(1.3, TTabJustify::Left, 2.0);
            writer.SetTab(3.3, TTabJustify::Center, 1.0);
            writer.SetTab(4.3, TTabJustify::Center, 1.2);
            writer.SetTab(6.0, TTabJustify::Left, 2.0);
            writer.SetFont(Tahoma, 10);
            writer.NewLine();
            PrintHeadings({tr("Date", "stDATE"), tr("Check Out Reason", "stCHECKOUTREASON"),
                           tr("Check Out", "stCHECKOUT"), tr("Time Missed", "stTIMEMISSED"), tr("Notes", "stNOTES")},
                          writer);
        }
        EnsureLines(1, writer);
        // The same figure goes to the printed column, the table row and the total.
        const double missed = TimeMissed(records, i);
        writer.PrintTab(DateText(record.CheckIn));
        writer.PrintTab(record.ReasonName);
        writer.PrintTab(TimeText(record.CheckOut));
        writer.PrintTab(MinutesText(missed));
        // trimmed() keeps the table cell free of any surrounding whitespace of the printed text.
        TableRows.push_back({name, TableDate(record.CheckIn), record.ReasonName, TableTime(record.CheckOut),
                             MinutesText(missed).trimmed(), record.Note});
        total += missed;
        ++count;
        // The note runs from the Notes tab at 6.0 inches to 0.3 inches inside the page width.
        TReportMemo note(record.Note, 6.0, writer.PageWidth() - 0.3);
        PrintMemo(note, true, writer);
    }
    if (count == 0) {
        PrintMessageLine(tr("No Records with Checkout Reason", "stNORECORDS"), writer);
        return;
    }
    // Only the tabs at 1.3, 3.3 and 4.3 inches are set again, the same positions as in the
    // details.
    writer.ClearTabs();
    writer.NewLine();
    writer.SetBold(true);
    writer.SetTab(1.3, TTabJustify::Left, 2.0);
    writer.SetTab(3.3, TTabJustify::Center, 1.0);
    writer.SetTab(4.3, TTabJustify::Center, 1.2);
    writer.PrintTab(tr("Times Out", "stTIMESOUT"));
    writer.PrintTab(QString::number(count));
    writer.PrintTab(MinutesText(total));
    writer.SetBold(false);
    // The totals line as printed: the label under the reason, the count under the check-out.
    TableRows.push_back({name, QString(), tr("Times Out", "stTIMESOUT"), QString::number(count),
                         MinutesText(total).trimmed(), QString()});
}

void TKXCheckOutReasons::PrintSummary(const QString& name, const std::vector<TReasonRecord>& records,
                                      TReportWriter& writer)
{
    EnsureLines(3, writer);
    writer.NewLine();
    writer.ClearTabs();
    writer.SetTab(0.3, TTabJustify::Left, 3.0);
    writer.SetTab(3.3, TTabJustify::Center, 1.0);
    writer.SetTab(4.3, TTabJustify::Center, 1.0);
    PrintHeadings({tr("Check Out Reason", "stCHECKOUTREASON"), tr("Times Out", "stTIMESOUT"),
                   tr("Time Missed", "stTIMEMISSED")},
                  writer);
    // Reasons are grouped by the text FormatReasonEntry makes of code and name, so records with
    // the same code and name count together.
    struct TCheckOurReasonItem {
        int Count = 0;
        QString Reason;
        double TimeMissed = 0;
    };
    std::vector<TCheckOurReasonItem> items; // in the order the reasons first occur
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].HasReason)
            continue;
        const QString label = TCheckOutReasons::FormatReasonEntry(records[i].ReasonCode, records[i].ReasonName);
        auto item = std::find_if(items.begin(), items.end(), [&](const auto& it) { return it.Reason == label; });
        if (item == items.end()) {
            items.push_back({0, label, 0});
            // push_back may reallocate, so the iterator is taken again from the vector rather than
            // kept.
            item = items.end() - 1;
        }
        item->Count += 1;
        item->TimeMissed += TimeMissed(records, i);
    }
    // With no reason at all, the message line and a blank line replace the table.
    if (items.empty()) {
        PrintMessageLine(tr("No Records with Checkout Reason", "stNORECORDS"), writer);
        writer.NewLine();
        return;
    }
    for (const TCheckOurReasonItem& item : items) {
        writer.PrintTab(item.Reason);
        writer.PrintTab(QString::number(item.Count));
        writer.PrintTab(MinutesText(item.TimeMissed));
        // The table row holds the same figures, with the minutes trimmed.
        TableRows.push_back({name, item.Reason, QString::number(item.Count), MinutesText(item.TimeMissed).trimmed()});
        EnsureLines(1, writer);
    }
}
