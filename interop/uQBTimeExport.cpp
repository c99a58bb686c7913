/*
 * Reads each chosen employee's check-in records from the database, lets the time calculator split
 * every day into regular, extra, sick and vacation hours, and turns each non-zero amount into one
 * time-tracking entry sent through the TQBFunctions transport. Prepare does all the database work
 * and raises EWageItemMissing before anything is sent. Send then opens one connection and one
 * company session, adds entry after entry, and collects refusals into the summary. Employee and
 * wage item lists are loaded separately into the members that FindQuickBooksEmployee and WageNames
 * read, so those loads must run before the lookups.
 */
#include "interop/uQBTimeExport.h"
#include "foundation/dmAppData.h"
#include "reports/uReportCalculations.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

TExportTimesToQuickBooks::TExportTimesToQuickBooks(TdtmAppData& appData, TQBSessionManagerFactory factory)
    : m_appData(appData),
      m_sqlStrings(std::make_unique<TSQLStringsHolder>(u"fExportToQuickBooks"_s)),
      m_qb(std::move(factory))
{
    m_sqlStrings->SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sqlStrings->SetBindsValues(true);
}

TExportTimesToQuickBooks::~TExportTimesToQuickBooks() = default;

QList<TExportEmployee> TExportTimesToQuickBooks::ProgramEmployees()
{
    TDBManager& db = m_appData.DBManager();
    // The holder is shared by both queries, so parameters left from an earlier EMPLOYEETIMES call
    // are cleared before this statement is built.
    m_sqlStrings->ClearParams();
    QList<TExportEmployee> employees;
    const auto rows = db.Open(m_sqlStrings->GetStatement(u"EMPLOYEELIST"_s));
    for (; !rows->Eof(); rows->Next())
        employees.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                          Formatters::JoinWithComma(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                    rows->FieldByName(u"LASTNAME"_s).AsString())});
    // stable_sort keeps the query's order for list texts that differ only in case, so two
    // employees with the same name stay as the database returned them.
    std::stable_sort(employees.begin(), employees.end(), [](const TExportEmployee& a, const TExportEmployee& b) {
        return a.ListText.compare(b.ListText, Qt::CaseInsensitive) < 0;
    });
    return employees;
}

void TExportTimesToQuickBooks::LoadQuickBooksEmployees()
{
    // The old list is dropped first, so any pointer returned by FindQuickBooksEmployee is no
    // longer valid after a reload.
    m_qbEmployees.clear();
    m_qb.ListEmployees(m_qbEmployees);
    TQBFunctions::EmployeeNameList(&m_qbEmployees, &m_qbNames);
}

const TQBEmployee* TExportTimesToQuickBooks::FindQuickBooksEmployee(const QString& listText) const
{
    // m_qbNames pairs a display name with its index into m_qbEmployees, and the first
    // case-insensitive match wins.
    for (const auto& [name, index] : m_qbNames)
        if (name.compare(listText, Qt::CaseInsensitive) == 0)
            return &m_qbEmployees[index];
    return nullptr;
}

void TExportTimesToQuickBooks::LoadWageItems()
{
    m_qb.ListWageItems(m_wageItems);
}

QStringList TExportTimesToQuickBooks::WageNames() const
{
    QStringList names;
    // Items of kind wcOther, such as a Bonus or SalaryRegular item, are left out, so positions in
    // this list do not match m_wageItems.
    for (const TQBWage& wage : m_wageItems)
        if (wage.Category != wcOther)
            names.append(wage.Name);
    return names;
}

int TExportTimesToQuickBooks::PreselectIndex(const QStringList& names, TQBWageCategory kind)
{
    // Names are upper-cased because WageNameMatches looks for upper-case words: "Overtime Hourly"
    // becomes "OVERTIME HOURLY" and matches wcExtra through OVER.
    for (int i = 0; i < names.size(); ++i)
        if (WageNameMatches(names[i].toUpper(), kind))
            return i;
    return -1;
}

void TExportTimesToQuickBooks::SplitHours(double hours, quint16& wholeHours, quint16& minutes)
{
    // Negative amounts are treated as zero.
    const double positive = std::max(hours, 0.0);
    double whole = std::trunc(positive);
    // 7.5 h gives 7 and 30; a fraction worth exactly 10.5 minutes gives 10 under the default
    // rounding mode.
    double rest = std::nearbyint((positive - whole) * 60); // the default rounding: halves to even
    // 1.9999 h gives 1 and nearbyint(59.994) = 60, which carries over to 2 h 0 min.
    if (rest >= 60) {
        whole += 1;
        rest -= 60;
    }
    wholeHours = quint16(whole);
    minutes = quint16(rest);
}

void TExportTimesToQuickBooks::Log(int percent, const QString& line)
{
    // Without a progress callback, logging does nothing.
    if (m_progress)
        m_progress(percent, line);
}

// The captions of the wizard's wage lists, as the user sees them there.
QString TExportTimesToQuickBooks::WageListName(size_t kind)
{
    // The row index is the kind in TWageNames order (0 regular to 3 vacation), so kind must be
    // below 4; the second text of each row is the translation's disambiguation.
    static constexpr std::array<std::array<const char*, 2>, 4> captions{{
        {"Regular Time Wage", "stQBREGULARWAGE"},
        {"Extra Time Wage", "stQBEXTRAWAGE"},
        {"Sick Time Wage", "stQBSICKWAGE"},
        {"Vacation Time Wage", "stQBVACATIONWAGE"},
    }};
    // Translated in the wizard form's context, so the caption in the error message is the one the
    // user sees there.
    return QCoreApplication::translate("TfrmExportToQuickBooks", captions[kind][0], captions[kind][1]);
}

QList<TEmployeeTimeSheet> TExportTimesToQuickBooks::Prepare(const QList<TExportEmployee>& employees, QDate start,
                                                            QDate end, const TWageNames& wages)
{
    QList<TEmployeeTimeSheet> sheets;
    // Each employee's entries are built in full before any is sent, so a missing wage item raises
    // before a connection is opened.
    for (const TExportEmployee& employee : employees)
        sheets.append({employee, EmployeeEntries(employee.EmployeeId, start, end, wages)});
    return sheets;
}

TExportSummary TExportTimesToQuickBooks::Send(const QList<TEmployeeTimeSheet>& sheets)
{
    Log(0, tr("Intializing Export...", "stQBINITEXPORT"));
    Log(0, tr("Exporting time sheets...", "stQBEXPORTING"));
    TExportSummary summary;
    // Connection and session open inside the try, so a failure at any step, including the
    // connection itself, goes through CloseAfterFailure before the exception leaves.
    try {
        m_qb.Connect();
        m_qb.BeginCompanySession();
        // Progress advances per sheet: with 3 sheets it reads 33, 66 and then 99 instead of 100,
        // and the 100LL product keeps the multiplication from overflowing int; an empty list skips
        // the loop, so no division by zero happens.
        for (int i = 0; i < sheets.size(); ++i) {
            const TEmployeeTimeSheet& sheet = sheets[i];
            QStringList refused;
            for (const TTimeSheetRecordExport& entry : sheet.Entries) {
                // An empty reason means QuickBooks took the entry; a refusal is not an exception,
                // and the loop goes on with the next entry.
                const QString reason = m_qb.AddTimeSheetEntry(entry);
                if (reason.isEmpty()) {
                    ++summary.Exported;
                    continue;
                }
                refused << tr("%1, %2, %3 h %4 min refused by QuickBooks®: %5", "stQBENTRYREFUSED")
                               .arg(QLocale().toString(DateTimeConv::ToQDate(entry.Date), QLocale::ShortFormat),
                                    entry.WageItemName, QString::number(entry.Hours), QString::number(entry.Minutes),
                                    reason);
            }
            // Only the end of the whole export shows 100 %.
            const int percent = std::min(99, int((i + 1) * 100LL / sheets.size()));
            const QString name = sheet.Employee.ListText;
            if (refused.isEmpty()) {
                Log(percent, u"  "_s + tr("Timesheet of \"%1\" successfully exported.", "stTIMESEXPORTEDSUCC").arg(name));
                continue;
            }
            Log(percent, u"  "_s
                             + tr("Timesheet of \"%1\": %2 of %3 entries refused.", "stTIMESEXPORTEDPART")
                                   .arg(name, QString::number(refused.size()),
                                        QString::number(sheet.Entries.size())));
            // Each refusal is recorded twice: indented in the log, and prefixed with the
            // employee's list text in the summary.
            for (const QString& line : refused) {
                Log(percent, u"    "_s + line);
                summary.Refused << name + u": "_s + line;
            }
        }
    } catch (...) {
        // Entries already added stay added; only the connection is closed before the original
        // exception is rethrown.
        m_qb.CloseAfterFailure();
        throw;
    }
    // Ending the session and disconnecting happen only on success; the failure path closes through
    // CloseAfterFailure instead.
    m_qb.EndCompanySession();
    m_qb.Disconnect();
    // Only transports that write a file report one; an empty name means there is no file to
    // mention.
    if (!OutputFile().isEmpty())
        Log(100, tr("Time activities written to \"%1\".", "stQBIIFWRITTEN").arg(OutputFile()));
    Log(100, tr("Entries exported: %1. Entries refused: %2.", "stQBEXPORTCOUNTS")
                 .arg(summary.Exported)
                 .arg(summary.Refused.size()));
    Log(100, tr("Export Finished.", "stQBEXPORTFINISHED"));
    return summary;
}

TExportSummary TExportTimesToQuickBooks::Export(const QList<TExportEmployee>& employees, QDate start, QDate end,
                                                const TWageNames& wages)
{
    // Prepare completes before Send connects, so EWageItemMissing leaves QuickBooks untouched.
    return Send(Prepare(employees, start, end, wages));
}

QList<TTimeSheetRecordExport> TExportTimesToQuickBooks::EmployeeEntries(int employeeId, QDate start, QDate end,
                                                                        const TWageNames& wages)
{
    QList<TTimeSheetRecordExport> entries;
    TKronvikCalculations calculations;
    calculations.Rounding = 0; // QuickBooks gets the exact time, whatever the company rounds to
    calculations.PeriodStart = DateTimeConv::FromQDate(start);
    calculations.ExtraTimeMode = TExtraTimeMode(m_appData.AppRegistry().ExtraTimeComp);
    // Outside weekly mode, reading starts at the period start itself.
    QDate from = start;
    if (calculations.ExtraTimeMode == TExtraTimeMode::Weekly) {
        // Weekly mode compares against the employee's scheduled weekly hours; with start on a
        // Wednesday, dayOfWeek 3 gives addDays(-2), so reading begins on that week's Monday.
        calculations.PeriodThreshold = m_appData.WeeklyScheduledHours(employeeId);
        // The days of the week before the start count toward the week's overtime.
        from = start.addDays(1 - start.dayOfWeek());
    } else if (calculations.ExtraTimeMode == TExtraTimeMode::Monthly) {
        // Monthly mode uses four weeks: 40 scheduled weekly hours give a threshold of 160.
        calculations.PeriodThreshold = 4 * m_appData.WeeklyScheduledHours(employeeId);
    }

    const QString employeeName = m_appData.EmployeeNameFirstLast(employeeId);
    // Called once per day after all of that day's records are added; it turns the calculator's
    // four totals into at most four entries, in TWageNames order.
    const auto addDay = [&](QDate day) {
        const std::array<double, 4> totals{calculations.RegularTotal, calculations.ExtraTotal,
                                           calculations.SickTotal, calculations.VacationTotal};
        for (size_t kind = 0; kind < totals.size(); ++kind) {
            // Kinds with no time are skipped, so an empty wage name is an error only for a kind
            // that has hours.
            if (totals[kind] <= 0)
                continue;
            TTimeSheetRecordExport entry{employeeName, DateTimeConv::FromQDate(day), wages[kind]};
            SplitHours(totals[kind], entry.Hours, entry.Minutes);
            // Amounts under half a minute, e.g. 0.004 h = 0.24 min, round to 0 h 0 min and are
            // dropped rather than sent.
            if (entry.Hours == 0 && entry.Minutes == 0)
                continue;
            // Hours without a payroll item would reach QuickBooks as time it cannot pay.
            if (wages[kind].trimmed().isEmpty())
                throw EWageItemMissing(tr("\"%1\" has time to export for which no QuickBooks® wage item is chosen. "
                                          "Choose one in the list \"%2\".",
                                          "stQBCHOOSEWAGE")
                                           .arg(employeeName, WageListName(kind)));
            entries.append(entry);
        }
    };

    TDBManager& db = m_appData.DBManager();
    m_sqlStrings->ClearParams();
    m_sqlStrings->AddParam(u"SHORTDATEFORMAT"_s, m_appData.DBDateFormat());
    // The day after end is the upper bound, so check-ins on the end day itself are read.
    const auto rows = db.OpenFmt(m_sqlStrings->GetStatement(u"EMPLOYEETIMES"_s),
                                 {employeeId, m_appData.FormatDateTimeForSQL(DateTimeConv::FromQDate(from)),
                                  m_appData.FormatDateTimeForSQL(DateTimeConv::FromQDate(end.addDays(1)))});
    // With no rows there is no first day, and returning here avoids reading CHECKINTIMESTAMP from
    // an empty result.
    if (rows->Eof())
        return entries;
    QDate currentDay = DateTimeConv::ToQDate(rows->FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime());
    // A day is closed each time the check-in date changes, so rows are expected grouped by day;
    // Reset clears the calculator before the next day's records.
    for (; !rows->Eof(); rows->Next()) {
        const QDate day = DateTimeConv::ToQDate(rows->FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime());
        if (day != currentDay) {
            addDay(currentDay);
            calculations.Reset();
            currentDay = day;
        }
        calculations.AddRecord(*rows);
    }
    // The last day has no following row to close it.
    addDay(currentDay);
    return entries;
}
