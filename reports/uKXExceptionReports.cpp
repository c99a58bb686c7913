// The punctuality ranking and the exception report, both read from the exception codes the punch
// engine writes: bit 1 late arrival, bit 2 early leave, bit 4 incomplete work day.

#include "reports/uKXReports.h"

#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uFormatters.h"

#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace
{

// Rounds a date-time down to its whole day, so every time of one calendar day maps to the same
// number: 45000.25 and 45000.9 both give 45000.
int DayOf(TDateTime value)
{
    return static_cast<int>(std::floor(value));
}

int DayOf(const TQuery& row, const QString& column)
{
    return DayOf(row.FieldByName(column).AsDateTime());
}

QString NameOf(const TQuery& row, const QString& first, const QString& last)
{
    return Formatters::EmployeeNameLastFirst(row.FieldByName(first).AsString(), row.FieldByName(last).AsString());
}

// "* Modified by NAME" for a record a supervisor changed, else empty.
QString ModifiedText(const TQuery& row)
{
    // A MODIFIEDBY of zero or below means no supervisor changed the record, so the notes column
    // stays blank.
    if (row.FieldByName(u"MODIFIEDBY"_s).AsInteger() <= 0)
        return {};
    return TKXExceptionsReport::tr("* Modified by %1", "stMODIFIEDBYADMIN")
        .arg(NameOf(row, u"FIRSTNAMEMODIFIEDBY"_s, u"LASTNAMEMODIFIEDBY"_s));
}

// Running totals of one employee in the punctuality ranking; Incidents decides the place, and
// MinutesLate is only printed beside it.
struct TPunctuallyItem {
    int EmployeeId = 0;
    QString Name;
    QString GroupName;
    double Incidents = 0;
    double MinutesLate = 0;
};

} // namespace

// ---- TKXPunctuallityReport ---------------------------------------------------------------------

void TKXPunctuallityReport::Print(TReportWriter& writer)
{
    // The table copy's headings include the group column for both layouts, because every ranking
    // row stored in TableRows carries a group name.
    TableHeadings = {tr("Group", "stGROUPNAME"), tr("Place", "stPLACE"), tr("Employee", "stEMPLOYEENAME"),
                     tr("Incidents", "stINCIDENTS"), tr("Time Difference", "stTIMEDIFFERENCE")};
    PrintPageHeader(writer);
    // Without chosen groups one ranking spans all active employees; otherwise each group gets its
    // own header and ranking, in GroupList order.
    if (GroupList.isEmpty()) {
        PrintAllEmployees(writer);
        return;
    }
    for (int groupId : GroupList)
        PrintGroup(groupId, writer);
}

void TKXPunctuallityReport::PrintGroup(int groupId, TReportWriter& writer)
{
    TDBManager& db = m_database.DBManager();
    QString groupName;
    {
        // The braces end this query before the ranking's query opens; an unknown group id leaves
        // the name empty.
        auto group = db.OpenFmt(Statement(u"SQLLOADGROUPINFO"_s), {groupId});
        groupName = group->Eof() ? QString() : group->FieldByName(u"GROUPNAME"_s).AsString();
        PrintGroupHeader(groupName, writer);
    }
    // The statement gets the group id, the SQL condition listing the group's employees in batches,
    // and the two bounds of the period.
    auto rows = db.OpenFmt(Statement(u"PUNCTUALLYGROUP"_s), {groupId, ActiveEmployeesCondition(groupId),
                                                             SqlDate(StartDate), SqlDate(EndDate)});
    EnsureLines(3, writer);
    writer.NewLine();
    writer.ClearTabs();
    // Four columns and no group column, since the group header above already names the group;
    // these tabs receive the four PrintTab calls PrintRanking makes for a named group.
    writer.SetTab(0.3, TTabJustify::Center, 0.9);
    writer.SetTab(1.3, TTabJustify::Left, 2.0);
    writer.SetTab(3.4, TTabJustify::Center, 1.2);
    writer.SetTab(4.6, TTabJustify::Center, 1.9);
    PrintHeadings({tr("Place", "stPLACE"), tr("Employee", "stEMPLOYEENAME"), tr("Times Late", "stTIMESLATE"),
                   tr("Time Difference", "stTIMEDIFFERENCE")},
                  writer);
    // An empty result leaves the headings followed by a message line instead of rows.
    if (rows->Eof())
        PrintMessageLine(tr("Group Without Employees", "stNOUSERS"), writer);
    else
        PrintRanking(*rows, groupName, writer);
}

void TKXPunctuallityReport::PrintAllEmployees(TReportWriter& writer)
{
    writer.NewLine();
    PrintLabel(tr("Period:", "stPERIOD"), PeriodText(), 1.2, writer);
    writer.NewLine();
    writer.NewLine();
    EnsureLines(2, writer);
    writer.ClearTabs();
    // Five columns here, the third holding each employee's own group, matching what PrintRanking
    // prints when it gets an empty group name.
    writer.SetTab(0.3, TTabJustify::Center, 0.9);
    writer.SetTab(1.3, TTabJustify::Left, 2.0);
    writer.SetTab(3.4, TTabJustify::Left, 1.2);
    writer.SetTab(4.6, TTabJustify::Center, 0.9);
    writer.SetTab(5.5, TTabJustify::Center, 2.5);
    PrintHeadings({tr("Place", "stPLACE"), tr("Employee", "stEMPLOYEENAME"), tr("Group", "stGROUPNAME"),
                   tr("Incidents", "stINCIDENTS"), tr("Time Difference", "stTIMEDIFFERENCE")},
                  writer);
    TDBManager& db = m_database.DBManager();
    // Passing 0 makes ActiveEmployeesCondition list every employee rather than the members of one
    // group.
    auto rows = db.OpenFmt(Statement(u"PUNCTUALLITYALL"_s),
                           {ActiveEmployeesCondition(0), SqlDate(StartDate), SqlDate(EndDate)});
    PrintRanking(*rows, QString(), writer);
}

QString TKXPunctuallityReport::ActiveEmployeesCondition(int groupId)
{
    TDBManager& db = m_database.DBManager();
    // A positive id reads that group's employees; zero or a negative id reads every employee.
    auto rows = groupId > 0 ? db.OpenFmt(Statement(u"ALLEMPLOYEESINGROUP"_s), {QString::number(groupId)})
                            : db.Open(Statement(u"ALLEMPLOYEES"_s));
    std::vector<int> ids;
    for (; !rows->Eof(); rows->Next())
        ids.push_back(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
    // One list of every id is more than some servers take (Firebird before 5: 1,500).
    QStringList lists;
    // Each batch of up to 500 ids becomes its own IN clause, joined by OR: 1,200 ids give three
    // clauses of 500, 500 and 200.
    for (const QString& list : IdLists(ids))
        lists << u"C.EMPLOYEEID IN (%1)"_s.arg(list);
    // With no employees the condition becomes IN (NULL), which no row satisfies, so the statement
    // still parses and simply returns nothing.
    return lists.isEmpty() ? u"C.EMPLOYEEID IN (NULL)"_s : lists.join(u" OR "_s);
}

// Each employee's rows come together: one placeholder without incident, then the records with an
// exception. A late arrival or early leave counts once each; an incomplete day once per day.
void TKXPunctuallityReport::PrintRanking(TQuery& rows, const QString& groupName, TReportWriter& writer)
{
    // An empty group name selects the all-employees layout, in which each row prints and stores
    // the employee's own group.
    const bool withGroup = groupName.isEmpty();
    std::vector<TPunctuallyItem> items;
    // Ids of employees finished with at least one incident, used below to hide any zero-incident
    // item of the same employee.
    std::set<int> withIncidents;
    TPunctuallyItem current;
    int previousDay = 0;
    // Keeps an incomplete day from counting once per record: only the first record of a day adds
    // anything for bit 4.
    bool incompleteDayCounted = false;
    // Stores the running totals and clears the counts; the id, name and group are overwritten by
    // the next row anyway.
    const auto finish = [&] {
        items.push_back(current);
        if (current.Incidents > 0)
            withIncidents.insert(current.EmployeeId);
        current.Incidents = 0;
        current.MinutesLate = 0;
    };
    for (; !rows.Eof(); rows.Next()) {
        const int id = rows.FieldByName(u"EMPLOYEEID"_s).AsInteger();
        const int day = DayOf(rows, u"CHECKINTIMESTAMP"_s);
        // A new id closes the previous employee; the first row sees EmployeeId 0 and so closes
        // nothing.
        if (id != current.EmployeeId && current.EmployeeId != 0)
            finish();
        // A new day or a new employee starts a fresh incomplete-day count, even when the previous
        // employee's last day has the same day number.
        if (day != previousDay || id != current.EmployeeId)
            incompleteDayCounted = false;
        const int code = rows.FieldByName(u"CHECKEXCEPTION"_s).AsInteger();
        // Codes 4 to 7 have bit 4 set. Example: one day with codes 5 then 4 gives 1 for the day
        // and 1 for the late arrival on the first row, and nothing on the second, so 2 in all.
        if (code > 3 && !incompleteDayCounted) {
            current.Incidents += 1;
            incompleteDayCounted = true;
        }
        // Bits 1 and 2 count on every record: 1, 2, 5 and 6 carry one of them, 3 and 7 carry both,
        // while 0 and 4 add nothing here.
        if (code == 1 || code == 2 || code == 5 || code == 6)
            current.Incidents += 1;
        else if (code == 3 || code == 7)
            current.Incidents += 2;
        // MINUTESLATE adds up over all of the employee's rows.
        current.MinutesLate += rows.FieldByName(u"MINUTESLATE"_s).AsFloat();
        previousDay = day;
        current.EmployeeId = id;
        current.Name = NameOf(rows, u"FIRSTNAME"_s, u"LASTNAME"_s);
        if (withGroup)
            current.GroupName = rows.FieldByName(u"GROUPNAME"_s).AsString();
    }
    // The last employee is closed here because no id change follows it; an empty result closes
    // nothing.
    if (current.EmployeeId != 0)
        finish();

    // Fewest incidents first, so place 1 is the most punctual; the stable sort keeps the query's
    // order among equal counts.
    std::stable_sort(items.begin(), items.end(), [](const TPunctuallyItem& a, const TPunctuallyItem& b) {
        return a.Incidents < b.Incidents;
    });
    // Place is a member that restarts for each ranking; skipped items take no place, so places
    // stay consecutive.
    Place = 1;
    for (const TPunctuallyItem& item : items) {
        // An employee whose rows arrive in more than one run yields one item per run; a run
        // without incidents is dropped when another run of that employee had some.
        if (withIncidents.count(item.EmployeeId) && item.Incidents <= 0)
            continue;
        writer.PrintTab(QString::number(Place));
        writer.PrintTab(item.Name);
        if (withGroup)
            writer.PrintTab(item.GroupName);
        writer.PrintTab(QString::number(item.Incidents));
        writer.PrintTab(MinutesText(item.MinutesLate));
        // The table copy always carries a group: the employee's own in the all-employees layout,
        // the section's group otherwise.
        TableRows.push_back({withGroup ? item.GroupName : groupName, QString::number(Place), item.Name,
                             QString::number(item.Incidents), MinutesText(item.MinutesLate).trimmed()});
        // Moves to the next line, or to a new page with its header once the page is full.
        EnsureLines(1, writer);
        ++Place;
    }
    // The thin closing rule goes in only when more than two lines remain on the page.
    if (writer.LinesLeft() > 2)
        SectionRule(0.0001, writer);
    writer.NewLine();
}

// ---- TKXExceptionsReport -----------------------------------------------------------------------

void TKXExceptionsReport::Print(TReportWriter& writer)
{
    // The table copy's columns follow the chosen layout: one row per exception with details, one
    // row per employee without them.
    if (IncludeDetails)
        TableHeadings = {tr("Employee", "stEMPLOYEENAME"), tr("Exception", "stCSVEXCEPTION"), tr("Date", "stDATE"),
                         tr("Expected", "stCSVEXPECTED"), tr("Actual", "stCSVACTUAL"),
                         tr("Time Difference", "stTIMEDIFFERENCE"), tr("Notes", "stNOTES")};
    else
        TableHeadings = {tr("Group", "stGROUPNAME"), tr("Employee", "stEMPLOYEENAME"),
                         tr("Late Arrivals", "stARRIVESLATE"), tr("Leaves Early", "stLEAVESEARLY"),
                         tr("Incomplete Work Days", "stINCOMPLETEDAYS"), tr("Total", "stTOTAL")};
    PrintPageHeader(writer);
    // Fills EmployeeIds, GroupIds and the employee cache that LoadEmployee reads below, so it has
    // to run before either branch.
    LoadEmployees();
    if (IncludeDetails) {
        // All three kinds of exception are read once for every employee, then printed employee by
        // employee in EmployeeIds order.
        TExceptions exceptions = ReadExceptions(EmployeeIds);
        for (int employeeId : EmployeeIds)
            PrintDetails(LoadEmployee(employeeId), exceptions, writer);
    } else if (!GroupList.isEmpty()) {
        PrintGroupSummaries(std::vector<int>(GroupList.begin(), GroupList.end()), writer);
    } else {
        // GroupIds holds the visible groups and is filled by LoadEmployees only when neither
        // employees nor groups were chosen; with a chosen employee list it stays empty and no
        // summary prints.
        PrintGroupSummaries(GroupIds, writer);
    }
}

TKXExceptionsReport::TExceptions TKXExceptionsReport::ReadExceptions(const std::vector<int>& employeeIds)
{
    // One statement per kind, in the order late arrivals, early leaves, incomplete days, each read
    // from StartDate to EndDate in batches of ids.
    return {ReadRecords(u"EXCEPTIONLATE"_s, employeeIds), ReadRecords(u"EXCEPTIONEARLY"_s, employeeIds),
            ReadRecords(u"EXCEPTIONWORKDAYRELOADED"_s, employeeIds)};
}

TKXExceptionsReport::TRecordsOf TKXExceptionsReport::ReadRecords(const QString& statement,
                                                                 const std::vector<int>& employeeIds)
{
    // The incomplete days' statement reads what their lines print, the others the whole schedule.
    const bool withSchedule = statement != u"EXCEPTIONWORKDAYRELOADED"_s;
    TRecordsOf records;
    ReadEmployeeRows(statement, employeeIds, StartDate, [&](const TQuery& row) {
        TExceptionRecord record;
        record.CheckIn = row.FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime();
        record.ShouldWorkFor = row.FieldByName(u"SHOULDWORKFOR"_s).AsFloat();
        record.AccumWorked = row.FieldByName(u"ACCUMWORKED"_s).AsFloat();
        record.Modified = ModifiedText(row);
        // Incomplete-day records keep zero for the check-out, the scheduled times and the minutes
        // late; only their date, hours and note are printed.
        if (withSchedule) {
            record.CheckOut = row.FieldByName(u"CHECKOUTTIMESTAMP"_s).AsDateTime();
            record.ShouldCheckIn = row.FieldByName(u"SHOULDCHECKINAT"_s).AsDateTime();
            record.ShouldCheckOut = row.FieldByName(u"SHOULDCHECKOUTAT"_s).AsDateTime();
            record.MinutesLate = row.FieldByName(u"MINUTESLATE"_s).AsFloat();
        }
        // Records collect per employee in the order the rows arrive, batch after batch.
        records[row.FieldByName(u"EMPLOYEEID"_s).AsInteger()].push_back(record);
    });
    return records;
}

// The maps are taken by non-const reference because indexing an employee without records adds an
// empty list, which then prints as no exceptions.
void TKXExceptionsReport::PrintDetails(const TReportEmployee& employee, TExceptions& exceptions,
                                       TReportWriter& writer)
{
    PrintEmployeeHeader(employee.Name, employee.GroupName, writer);
    PrintLateOrEarly(employee, true, exceptions.Late[employee.EmployeeId], writer);
    PrintLateOrEarly(employee, false, exceptions.Early[employee.EmployeeId], writer);
    PrintIncompleteDays(employee, exceptions.Incomplete[employee.EmployeeId], writer);
}

void TKXExceptionsReport::PrintSectionTitle(const QString& title, TReportWriter& writer)
{
    EnsureLines(3, writer);
    writer.NewLine();
    writer.SetBold(true);
    // The title sits at the left margin in bold, and bold is switched off again so the rows after
    // it print plain.
    writer.PrintLeft(title, Left);
    writer.SetBold(false);
}

void TKXExceptionsReport::PrintColumnHeadings(const QString& should, const QString& did, TReportWriter& writer)
{
    EnsureLines(3, writer);
    writer.NewLine();
    writer.ClearTabs();
    // Five columns: the date, the scheduled value, the actual value, the difference and the
    // supervisor note; both detail sections use them, each with its own two middle headings.
    writer.SetTab(0.3, TTabJustify::Center, 0.9);
    writer.SetTab(1.2, TTabJustify::Center, 1.0);
    writer.SetTab(2.2, TTabJustify::Center, 1.0);
    writer.SetTab(3.2, TTabJustify::Center, 1.0);
    writer.SetTab(4.2, TTabJustify::Left, 4.0);
    PrintHeadings({tr("Date", "stDATE"), should, did, tr("Time Difference", "stTIMEDIFFERENCE"),
                   tr("Notes", "stNOTES")},
                  writer);
    writer.NewLine();
}

void TKXExceptionsReport::PrintLateOrEarly(const TReportEmployee& employee, bool late,
                                           const std::vector<TExceptionRecord>& records, TReportWriter& writer)
{
    const QString title = late ? tr("Late Arrivals", "stARRIVESLATE") : tr("Leaves Early", "stLEAVESEARLY");
    PrintSectionTitle(title, writer);
    if (records.empty()) {
        PrintMessageLine(tr("There are no exceptions", "stNOEXCEPTIONS"), writer);
        return;
    }
    if (late)
        PrintColumnHeadings(tr("Should Arrive", "stSHOULDARRIVE"), tr("Arrived", "stARRIVED"), writer);
    else
        PrintColumnHeadings(tr("Should Leave", "stSHOULDLEAVE"), tr("Left", "stLEAVED"), writer);
    for (const TExceptionRecord& record : records) {
        // Late arrivals compare the scheduled and actual check-in, early leaves the scheduled and
        // actual check-out.
        const TDateTime should = late ? record.ShouldCheckIn : record.ShouldCheckOut;
        const TDateTime did = late ? record.CheckIn : record.CheckOut;
        // Both sections print the record's MINUTESLATE cut to whole minutes toward zero: 12.7
        // shows as 12, and -3.4 as -3.
        const QString difference = MinutesText(std::trunc(record.MinutesLate));
        // The date always comes from the check-in, also for an early leave.
        writer.PrintTab(DateText(record.CheckIn));
        writer.PrintTab(TimeText(should));
        writer.PrintTab(TimeText(did));
        writer.PrintTab(difference);
        writer.PrintTab(record.Modified);
        TableRows.push_back({employee.Name, title, TableDate(record.CheckIn), TableTime(should), TableTime(did),
                             difference.trimmed(), record.Modified});
        EnsureLines(1, writer);
    }
    // Closes the section with a rule only when more than two lines remain on the page.
    if (writer.LinesLeft() > 2) {
        writer.NewLine();
        SectionRule(0.001, writer);
        EnsureLines(1, writer);
    }
}

void TKXExceptionsReport::PrintIncompleteDays(const TReportEmployee& employee,
                                              const std::vector<TExceptionRecord>& records, TReportWriter& writer)
{
    const QString title = tr("Incomplete Work Days", "stINCOMPLETEDAYS");
    PrintSectionTitle(title, writer);
    if (records.empty()) {
        PrintMessageLine(tr("There are no exceptions", "stNOEXCEPTIONS"), writer);
        return;
    }
    PrintColumnHeadings(tr("Should Work", "stSHOULDWORKED"), tr("Worked", "stWORKED"), writer);
    // One line per day, from its last record: ACCUMWORKED runs through the day.
    for (auto record = records.begin(); record != records.end();) {
        // Only adjacent records of one day are merged, so the list has to hold each day's records
        // together or that day prints more than once.
        const int day = DayOf(record->CheckIn);
        const TDateTime date = record->CheckIn;
        double shouldWork = 0;
        double worked = 0;
        QString modified;
        // ShouldWorkFor and AccumWorked come from the day's last record, and the latest non-empty
        // note wins. Example: records with 120 and then 300 worked of 480 print 480, 300 and a
        // difference of 180.
        for (; record != records.end() && DayOf(record->CheckIn) == day; ++record) {
            shouldWork = record->ShouldWorkFor;
            worked = record->AccumWorked;
            if (!record->Modified.isEmpty())
                modified = record->Modified;
        }
        writer.PrintTab(DateText(date));
        writer.PrintTab(MinutesText(shouldWork));
        writer.PrintTab(MinutesText(worked));
        // Positive when the day fell short of its schedule; the value goes to MinutesText
        // unchanged.
        writer.PrintTab(MinutesText(shouldWork - worked));
        writer.PrintTab(modified);
        TableRows.push_back({employee.Name, title, TableDate(date), MinutesText(shouldWork).trimmed(),
                             MinutesText(worked).trimmed(), MinutesText(shouldWork - worked).trimmed(), modified});
        EnsureLines(1, writer);
    }
    if (writer.LinesLeft() > 2) {
        writer.NewLine();
        SectionRule(0.001, writer);
        EnsureLines(2, writer);
    }
}

// Counts distinct days, so several records of one incomplete day count once, matching the single
// line per day in the details: records on Monday, Monday and Tuesday give 2.
int TKXExceptionsReport::CountDays(const std::vector<TExceptionRecord>& records)
{
    std::set<int> days;
    for (const TExceptionRecord& record : records)
        days.insert(DayOf(record.CheckIn));
    return static_cast<int>(days.size());
}

// Each group's name and active employees first, then the exceptions of all of them at once.
void TKXExceptionsReport::PrintGroupSummaries(const std::vector<int>& groupIds, TReportWriter& writer)
{
    TDBManager& db = m_database.DBManager();
    // Each group's name with its employees, in groupIds order, kept so that printing can follow
    // one shared read of the exceptions.
    std::vector<std::pair<QString, std::vector<TGroupEmployee>>> groups;
    std::vector<int> employeeIds;
    for (int groupId : groupIds) {
        QString groupName;
        {
            // A group id without a row gets an empty name but is still printed, with its employees
            // if it has any.
            auto group = db.OpenFmt(Statement(u"SQLLOADGROUPINFO"_s), {groupId});
            groupName = group->Eof() ? QString() : group->FieldByName(u"GROUPNAME"_s).AsString();
        }
        std::vector<TGroupEmployee> employees;
        auto rows = db.OpenFmt(Statement(u"ALLEMPLOYEESINGROUP"_s), {QString::number(groupId)});
        for (; !rows->Eof(); rows->Next()) {
            employees.push_back({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                                 NameOf(*rows, u"FIRSTNAME"_s, u"LASTNAME"_s)});
            employeeIds.push_back(employees.back().Id);
        }
        groups.emplace_back(groupName, std::move(employees));
    }
    // One read covers the employees of every group, so the exception statements run once per batch
    // of ids rather than once per group.
    TExceptions exceptions = ReadExceptions(employeeIds);
    for (const auto& [groupName, employees] : groups)
        PrintGroupSummary(groupName, employees, exceptions, writer);
}

void TKXExceptionsReport::PrintGroupSummary(const QString& groupName, const std::vector<TGroupEmployee>& employees,
                                            TExceptions& exceptions, TReportWriter& writer)
{
    PrintGroupHeader(groupName, writer);
    if (employees.empty()) {
        PrintMessageLine(tr("Group Without Employees", "stNOUSERS"), writer);
        return;
    }
    EnsureLines(3, writer);
    writer.NewLine();
    writer.ClearTabs();
    writer.SetTab(0.3, TTabJustify::Left, 2.2);
    writer.SetTab(2.5, TTabJustify::Center, 1.2);
    writer.SetTab(3.7, TTabJustify::Center, 1.2);
    writer.SetTab(4.9, TTabJustify::Center, 1.6);
    writer.SetTab(6.5, TTabJustify::Center, 1.0);
    PrintHeadings({tr("Employee", "stEMPLOYEENAME"), tr("Late Arrivals", "stARRIVESLATE"),
                   tr("Leaves Early", "stLEAVESEARLY"), tr("Incomplete Work Days", "stINCOMPLETEDAYS"),
                   tr("Total", "stTOTAL")},
                  writer);
    writer.NewLine();
    for (const TGroupEmployee& employee : employees) {
        // Late arrivals and early leaves count records, while incomplete days count distinct days.
        // Example: 2 late, 1 early and 5 incomplete-day records over 3 days give a total of 6.
        const int late = static_cast<int>(exceptions.Late[employee.Id].size());
        const int early = static_cast<int>(exceptions.Early[employee.Id].size());
        const int days = CountDays(exceptions.Incomplete[employee.Id]);
        writer.PrintTab(employee.Name);
        writer.PrintTab(QString::number(late));
        writer.PrintTab(QString::number(early));
        writer.PrintTab(QString::number(days));
        writer.PrintTab(QString::number(late + early + days));
        TableRows.push_back({groupName, employee.Name, QString::number(late), QString::number(early),
                             QString::number(days), QString::number(late + early + days)});
        EnsureLines(1, writer);
    }
    // The closing rule and spacing go in only when more than two lines remain on the page.
    if (writer.LinesLeft() > 2) {
        writer.NewLine();
        SectionRule(0.0001, writer);
        writer.NewLine();
    }
}
