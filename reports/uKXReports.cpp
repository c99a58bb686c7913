/*
 * Shared base of the reports: it resolves named SQL statements, picks which employees and groups a
 * report covers, reads their data in batches of at most 500 ids, formats dates, times and amounts,
 * and prints the common page parts. Queries run from StartDate up to EndDate, which SetEndDate
 * sets to the start of the day after the last one. LoadEmployees fills EmployeeIds, GroupIds and
 * the employee cache that LoadEmployee consults before going to the database. Printing advances
 * line by line through EnsureLines, which starts a new page with PrintPageHeader when the current
 * one is full, so every page carries the title block.
 */
#include "reports/uKXReports.h"

#include "reports/engine/TReportMetrics.h"
#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uAppSession.h"
#include "foundation/uFormatters.h"
#include "reports/uReportCalculations.h"

#include <QImage>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

constexpr double ValueX = 1.2;     // values of the header blocks
constexpr double LogoMaxWidth = 2; // inches

} // namespace

// ---- TKXReports --------------------------------------------------------------------------------

TKXReports::TKXReports(TAppDatabase& database, const TAppRegistry& settings, const TAppSession& session)
    : m_database(database), m_settings(settings), m_session(session), m_sql(u"uKXReports"_s)
{
    m_sql.SetDispatcher(&database.SQLStringsHolderDispatcher());
    // Registers the database's date format as the SHORTDATEFORMAT parameter of the statements.
    m_sql.AddParam(u"SHORTDATEFORMAT"_s, database.DBDateFormat());
}

void TKXReports::SetEndDate(TDateTime lastDay)
{
    // EndDate becomes the start of the day after the last day, so a last day of 45010.6 gives
    // 45011; PeriodText prints EndDate - 1 to show that last day itself.
    EndDate = std::floor(lastDay) + 1;
}

QString TKXReports::Statement(const QString& name) const
{
    return m_sql.GetStatement(name);
}

QString TKXReports::SqlDate(TDateTime value) const
{
    return m_database.FormatDateTimeForSQL(value);
}

QString TKXReports::DateText(TDateTime value)
{
    // The user's short date with the whole year: a payroll sheet outlives its century's guess.
    // The format is worked out once per locale, and each day's text once: a report writes
    // thousands of dates over a few days.
    thread_local QLocale formatLocale;
    thread_local QString format;
    thread_local QHash<qint64, QString> texts; // by Julian day
    const QLocale locale;
    // The format and every cached text are rebuilt when the locale changes or the cache grows past
    // MaxCachedTexts.
    if (format.isEmpty() || locale != formatLocale || texts.size() > MaxCachedTexts) {
        formatLocale = locale;
        format = locale.dateFormat(QLocale::ShortFormat);
        // Only a two-digit year is widened: d/M/yy becomes d/M/yyyy, and a format that already
        // holds yyyy is left alone.
        if (!format.contains(u"yyyy"_s))
            format.replace(u"yy"_s, u"yyyy"_s);
        texts.clear();
    }
    const QDate date = DateTimeConv::ToQDate(value);
    auto found = texts.constFind(date.toJulianDay());
    if (found == texts.constEnd())
        found = texts.insert(date.toJulianDay(), locale.toString(date, format));
    return *found;
}

QString TKXReports::TimeText(TDateTime value) const
{
    // A zero value is formatted on each call and never cached.
    if (value == 0)
        return Formatters::FormatTimeOfDay(value, m_settings.TimeFormat);
    // The cache belongs to this object and is keyed by the clock time in milliseconds, so every
    // date at 08:30 shares one text; it is emptied all at once after passing MaxCachedTexts.
    if (m_timeTexts.size() > MaxCachedTexts)
        m_timeTexts.clear();
    const int msecs = DateTimeConv::ToQTime(value).msecsSinceStartOfDay();
    auto found = m_timeTexts.constFind(msecs);
    if (found == m_timeTexts.constEnd())
        found = m_timeTexts.insert(msecs, Formatters::FormatTimeOfDay(value, m_settings.TimeFormat));
    return *found;
}

QString TKXReports::DateTimeText(TDateTime value) const
{
    return DateText(value) + u' ' + TimeText(value);
}

QString TKXReports::MinutesText(double minutes)
{
    return Formatters::MinutesAsHours(minutes);
}

QString TKXReports::TableDate(TDateTime value)
{
    // Table copies use one fixed format for every locale; TableTime below likewise gives an empty
    // text for a zero value.
    return DateTimeConv::ToQDate(value).toString(u"yyyy-MM-dd"_s);
}

QString TKXReports::TableTime(TDateTime value)
{
    return value == 0 ? QString() : DateTimeConv::ToQTime(value).toString(u"HH:mm"_s);
}

QString TKXReports::Money(double value)
{
    const QLocale locale;
    // The locale's own currency symbol, always with two decimals.
    return locale.toCurrencyString(value, locale.currencySymbol(), 2);
}

QString TKXReports::PeriodText() const
{
    return DateText(StartDate) + u" - "_s + DateText(EndDate - 1);
}

void TKXReports::LoadEmployees()
{
    CollectEmployeeIds();
    ReadEmployees();
}

void TKXReports::CollectEmployeeIds()
{
    // Choices take precedence in this order: explicit employees, then chosen groups, then everyone
    // visible; GroupIds is filled only in the last case.
    EmployeeIds.clear();
    GroupIds.clear();
    TDBManager& db = m_database.DBManager();
    if (!EmployeeList.isEmpty()) {
        EmployeeIds.assign(EmployeeList.begin(), EmployeeList.end());
        return;
    }
    if (!GroupList.isEmpty()) {
        QStringList ids;
        for (int id : GroupList)
            ids << QString::number(id);
        // All chosen groups go into one statement as a single comma-separated id list, not in
        // batches.
        auto rows = db.OpenFmt(Statement(u"ALLEMPLOYEESINGROUP"_s), {ids.join(u',')});
        for (; !rows->Eof(); rows->Next())
            EmployeeIds.push_back(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
        return;
    }
    // A supervisor signed in at the station reports on the own group; the office (nobody signed
    // in: automated e-mail, the command line) and administrators on everybody.
    const bool ownGroupOnly = m_session.LoggedInEmployee() > 0 && !m_session.AdministratorMode();
    // Without the own-group restriction every row counts as visible.
    const auto visible = [&](const TQuery& row) {
        return !ownGroupOnly || row.FieldByName(u"GROUPID"_s).AsInteger() == m_session.LoggedInGroup();
    };
    {
        auto rows = db.Open(Statement(u"ALLEMPLOYEES"_s));
        for (; !rows->Eof(); rows->Next()) {
            if (visible(*rows))
                EmployeeIds.push_back(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
        }
    }
    auto groups = db.Open(Statement(u"ALLGROUPS"_s));
    for (; !groups->Eof(); groups->Next()) {
        if (visible(*groups))
            GroupIds.push_back(groups->FieldByName(u"GROUPID"_s).AsInteger());
    }
}

double TKXReports::WeeklyHours(int employeeId)
{
    return m_database.WeeklyScheduledHours(employeeId);
}

QStringList TKXReports::IdLists(const std::vector<int>& ids)
{
    // Example: 1,001 ids give lists of 500, 500 and 1; no ids give no lists, so callers run no
    // query at all.
    constexpr size_t Batch = 500; // well inside every server's limit for an IN list
    QStringList lists;
    for (size_t first = 0; first < ids.size(); first += Batch) {
        QStringList batch;
        for (size_t i = first; i < std::min(ids.size(), first + Batch); ++i)
            batch << QString::number(ids[i]);
        lists << batch.join(u',');
    }
    return lists;
}

void TKXReports::ReadEmployeeRows(const QString& statement, const std::vector<int>& employeeIds, TDateTime from,
                                  const std::function<void(const TQuery& row)>& read)
{
    TDBManager& db = m_database.DBManager();
    for (const QString& ids : IdLists(employeeIds)) {
        // Each batch is its own query over the same period, from the given date up to EndDate;
        // rows reach the callback batch after batch.
        auto rows = db.OpenFmt(Statement(statement), {ids, SqlDate(from), SqlDate(EndDate)});
        for (; !rows->Eof(); rows->Next())
            read(*rows);
    }
}

TReportEmployee TKXReports::EmployeeOf(const TQuery& row)
{
    // The group name is not read here; callers whose statement has GROUPNAME add it themselves.
    TReportEmployee employee;
    employee.EmployeeId = row.FieldByName(u"EMPLOYEEID"_s).AsInteger();
    employee.Name = Formatters::EmployeeNameLastFirst(row.FieldByName(u"FIRSTNAME"_s).AsString(),
                                                      row.FieldByName(u"LASTNAME"_s).AsString());
    employee.RegularRate = row.FieldByName(u"REGULARRATE"_s).AsFloat();
    employee.ExtraRate = row.FieldByName(u"EXTRARATE"_s).AsFloat();
    employee.SickRate = row.FieldByName(u"SICKRATE"_s).AsFloat();
    employee.VacationRate = row.FieldByName(u"VACATIONRATE"_s).AsFloat();
    return employee;
}

void TKXReports::ReadEmployees()
{
    TDBManager& db = m_database.DBManager();
    for (const QString& ids : IdLists(EmployeeIds)) {
        auto rows = db.OpenFmt(Statement(u"SQLLOADEMPLOYEESINFO"_s), {ids});
        for (; !rows->Eof(); rows->Next()) {
            TReportEmployee employee = EmployeeOf(*rows);
            employee.GroupName = rows->FieldByName(u"GROUPNAME"_s).AsString();
            // A later row with the same id replaces the earlier one in the cache.
            m_employees[employee.EmployeeId] = employee;
        }
    }
}

TReportEmployee TKXReports::LoadEmployee(int employeeId)
{
    // Employees already read by ReadEmployees come from the cache without a query.
    if (const auto read = m_employees.find(employeeId); read != m_employees.end())
        return read->second;
    TReportEmployee employee;
    employee.EmployeeId = employeeId;
    TDBManager& db = m_database.DBManager();
    auto row = db.OpenFmt(Statement(u"SQLLOADEMPLOYEEINFO"_s), {employeeId});
    const bool withGroup = !row->Eof();
    // The name alone only for an employee without a group.
    TPooledQuery named;
    // named has to outlive source, which refers to it whenever the employee has no group row.
    if (!withGroup)
        named = db.OpenFmt(Statement(u"SQLLOADEMPLOYEENAME"_s), {employeeId});
    const TQuery& source = withGroup ? *row : *named;
    if (source.Eof())
        return employee; // an id without a row prints an empty block of zeros
    employee = EmployeeOf(source);
    if (withGroup)
        employee.GroupName = source.FieldByName(u"GROUPNAME"_s).AsString();
    return employee;
}

bool TKXReports::EmployeeExists(int employeeId)
{
    TDBManager& db = m_database.DBManager();
    const auto row = db.OpenFmt(Statement(u"SQLLOADEMPLOYEENAME"_s), {employeeId});
    return !row->Eof();
}

bool TKXReports::GroupExists(int groupId)
{
    TDBManager& db = m_database.DBManager();
    const auto row = db.OpenFmt(Statement(u"SQLLOADGROUPINFO"_s), {groupId});
    return !row->Eof();
}

void TKXReports::PrintPageHeader(TReportWriter& writer)
{
    const TAppRegistry& company = m_settings;
    const double middle = writer.PageWidth() / 2;
    writer.SetFont(Tahoma, 18);
    writer.SetBold(true);
    writer.SetUnderline(false);
    writer.NewLine();
    writer.PrintCenter(Title, middle);
    // Room for the title, plus 0.25 for each company line printed below it; the logo's height is
    // kept within this.
    double headerHeight = 0.6;
    if (!company.CompanyName.isEmpty()) {
        writer.NewLine();
        writer.SetFont(Tahoma, 15);
        writer.SetBold(true);
        writer.PrintCenter(company.CompanyName, middle);
        headerHeight += 0.25;
    }
    if (!company.CompanyAddress.isEmpty()) {
        writer.NewLine();
        writer.SetFont(Tahoma, 15);
        writer.SetBold(false);
        writer.PrintCenter(company.CompanyAddress, middle);
        headerHeight += 0.25;
    }
    writer.NewLine();
    const double y = writer.YPos();
    // A thin bar across the page between the margins separates the header from the body.
    writer.Rectangle(Left, y, writer.PageWidth() - Left, y + 0.005);
    writer.NewLine();
    writer.SetFont(Tahoma, 10);
    writer.SetBold(false);

    if (company.CompanyLogo.isEmpty())
        return;
    const QImage logo = QImage::fromData(company.CompanyLogo, "JPG");
    if (logo.isNull())
        return; // a damaged logo leaves the header without it rather than fail every report
    // The pixel count read as inches, shrunk in 1 % steps until it fits the header.
    double width = logo.width();
    double height = logo.height();
    // Example: a 200 by 100 pixel logo under a 0.85 header needs about 475 steps and ends near 1.7
    // by 0.85.
    while (width > LogoMaxWidth || height > headerHeight) {
        width *= 0.99;
        height *= 0.99;
    }
    writer.PrintImageRect(0.5, 0.1, 0.5 + width, 0.1 + height, company.CompanyLogo, u"JPG"_s);
}

void TKXReports::NewPageWithHeader(TReportWriter& writer)
{
    writer.NewPage();
    PrintPageHeader(writer);
}

void TKXReports::EnsureLines(int lines, TReportWriter& writer)
{
    // Either way the writer moves on: to a new line, or to a new page whose header ends on a fresh
    // line.
    if (writer.LinesLeft() >= lines)
        writer.NewLine();
    else
        NewPageWithHeader(writer);
}

void TKXReports::PrintLabel(const QString& label, const QString& text, double textX, TReportWriter& writer)
{
    writer.SetBold(true);
    writer.PrintLeft(label, Left);
    writer.SetBold(false);
    writer.PrintLeft(text, textX);
}

void TKXReports::PrintEmployeeHeader(const QString& name, const QString& groupName, TReportWriter& writer)
{
    EnsureLines(5, writer);
    PrintLabel(tr("Employee:", "stEMPLOYEE"), name, ValueX, writer);
    writer.NewLine();
    PrintLabel(tr("Group:", "stGROUP"), groupName, ValueX, writer);
    writer.NewLine();
    PrintLabel(tr("Period:", "stPERIOD"), PeriodText(), ValueX, writer);
}

void TKXReports::PrintGroupHeader(const QString& groupName, TReportWriter& writer)
{
    EnsureLines(5, writer);
    writer.NewLine();
    PrintLabel(tr("Group:", "stGROUP"), groupName, ValueX, writer);
    writer.NewLine();
    PrintLabel(tr("Period:", "stPERIOD"), PeriodText(), ValueX, writer);
}

void TKXReports::PrintMessageLine(const QString& text, TReportWriter& writer)
{
    EnsureLines(2, writer);
    writer.NewLine();
    writer.ClearTabs();
    // The message is centred in a column 4.9 wide that starts at the left margin.
    writer.SetTab(Left, TTabJustify::Center, 4.9);
    writer.PrintTab(text);
    writer.NewLine();
}

void TKXReports::SectionRule(double thickness, TReportWriter& writer)
{
    // No rule is drawn when two lines or fewer remain on the page.
    if (writer.LinesLeft() <= 2)
        return;
    const double y = writer.YPos();
    writer.Rectangle(Left, y, writer.PageWidth() - Left, y + thickness);
}

void TKXReports::PrintHeadings(const QStringList& headings, TReportWriter& writer)
{
    writer.SetBold(true);
    writer.SetUnderline(true);
    // Each heading fills the next tab the caller has set, so the caller sets one tab per heading.
    for (const QString& heading : headings)
        writer.PrintTab(heading);
    writer.NewLine();
    writer.SetBold(false);
    writer.SetUnderline(false);
}

void TKXReports::PrintMemo(TReportMemo& memo, bool onCurrentLine, TReportWriter& writer)
{
    // The first chunk goes on the current line as a single line; after that each pass fills what
    // is left of the page, and on a full page the loop first starts a new one with its header and
    // prints one line there before measuring again.
    while (!memo.Done()) {
        if (onCurrentLine) {
            writer.PrintMemo(memo, 1, true);
            onCurrentLine = false;
            continue;
        }
        const int left = writer.LinesLeft();
        if (left == 0) {
            NewPageWithHeader(writer); // leaves a fresh line to continue on
            writer.PrintMemo(memo, 1, true);
            continue;
        }
        writer.PrintMemo(memo, left);
    }
}
