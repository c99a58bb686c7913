#include "uKXReports.h"

#include "TReportMetrics.h"
#include "dmAppData.h"
#include "uAuditTrail.h"
#include "uFormatters.h"
#include "uReportCalculations.h"
#include "uTimeCard.h"

#include <QImage>
#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

const QString Tahoma = u"Tahoma"_s;
constexpr double Left = 0.3;       // where labels and rules start
constexpr double ValueX = 1.2;     // values of the header blocks
constexpr double LogoMaxWidth = 2; // inches

} // namespace

// ---- TKXReports --------------------------------------------------------------------------------

TKXReports::TKXReports(TdtmAppData& appData) : m_appData(appData), m_sql(u"uKXReports"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sql.AddParam(u"SHORTDATEFORMAT"_s, appData.DBDateFormat());
}

void TKXReports::SetEndDate(TDateTime lastDay)
{
    EndDate = std::floor(lastDay) + 1;
}

QString TKXReports::Statement(const QString& name) const
{
    return m_sql.GetStatement(name);
}

QString TKXReports::SqlDate(TDateTime value) const
{
    return m_appData.FormatDateTimeForSQL(value);
}

QString TKXReports::DateText(TDateTime value)
{
    // The user's short date with the whole year: a payroll sheet outlives its century's guess.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return QLocale().toString(DateTimeConv::ToQDateTime(value).date(), format);
}

QString TKXReports::TimeText(TDateTime value) const
{
    return m_appData.FormatTimeOfDay(value);
}

QString TKXReports::DateTimeText(TDateTime value) const
{
    return DateText(value) + u' ' + TimeText(value);
}

QString TKXReports::MinutesText(double minutes)
{
    return Formatters::MinutesAsHours(minutes);
}

QString TKXReports::Money(double value)
{
    const QLocale locale;
    return locale.toCurrencyString(value, locale.currencySymbol(), 2);
}

QString TKXReports::PeriodText() const
{
    return DateText(StartDate) + u" - "_s + DateText(EndDate - 1);
}

void TKXReports::LoadEmployees()
{
    EmployeeIds.clear();
    GroupIds.clear();
    TDBManager& db = m_appData.DBManager();
    if (!EmployeeList.isEmpty()) {
        EmployeeIds.assign(EmployeeList.begin(), EmployeeList.end());
        return;
    }
    if (!GroupList.isEmpty()) {
        QStringList ids;
        for (int id : GroupList)
            ids << QString::number(id);
        TQueryReleaser rows(db, db.OpenFmt(Statement(u"ALLEMPLOYEESINGROUP"_s), {ids.join(u',')}));
        for (; !rows->Eof(); rows->Next())
            EmployeeIds.push_back(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
        return;
    }
    // A supervisor signed in at the station reports on the own group; the office (nobody signed
    // in: automated e-mail, the command line) and administrators on everybody.
    const bool ownGroupOnly = m_appData.LoggedInEmployee() > 0 && !m_appData.AdministratorMode();
    const auto visible = [&](const TQuery& row) {
        return !ownGroupOnly || row.FieldByName(u"GROUPID"_s).AsInteger() == m_appData.LoggedInGroup();
    };
    {
        TQueryReleaser rows(db, db.Open(Statement(u"ALLEMPLOYEES"_s)));
        for (; !rows->Eof(); rows->Next()) {
            if (visible(*rows.get()))
                EmployeeIds.push_back(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
        }
    }
    TQueryReleaser groups(db, db.Open(Statement(u"ALLGROUPS"_s)));
    for (; !groups->Eof(); groups->Next()) {
        if (visible(*groups.get()))
            GroupIds.push_back(groups->FieldByName(u"GROUPID"_s).AsInteger());
    }
}

double TKXReports::WeeklyHours(int employeeId)
{
    return m_appData.WeeklyScheduledHours(employeeId);
}

TReportEmployee TKXReports::LoadEmployee(int employeeId)
{
    TReportEmployee employee;
    employee.EmployeeId = employeeId;
    TDBManager& db = m_appData.DBManager();
    TQueryReleaser row(db, db.OpenFmt(Statement(u"SQLLOADEMPLOYEEINFO"_s), {employeeId}));
    bool withGroup = !row->Eof();
    TQueryReleaser named(db, db.OpenFmt(Statement(u"SQLLOADEMPLOYEENAME"_s), {employeeId}));
    const TQuery& source = withGroup ? *row.get() : *named.get();
    if (source.Eof())
        return employee; // an id without a row prints an empty block of zeros
    employee.Name = Formatters::EmployeeNameLastFirst(source.FieldByName(u"FIRSTNAME"_s).AsString(),
                                                      source.FieldByName(u"LASTNAME"_s).AsString());
    if (withGroup)
        employee.GroupName = source.FieldByName(u"GROUPNAME"_s).AsString();
    employee.RegularRate = source.FieldByName(u"REGULARRATE"_s).AsFloat();
    employee.ExtraRate = source.FieldByName(u"EXTRARATE"_s).AsFloat();
    employee.SickRate = source.FieldByName(u"SICKRATE"_s).AsFloat();
    employee.VacationRate = source.FieldByName(u"VACATIONRATE"_s).AsFloat();
    return employee;
}

bool TKXReports::EmployeeExists(int employeeId)
{
    TDBManager& db = m_appData.DBManager();
    const TQueryReleaser row(db, db.OpenFmt(Statement(u"SQLLOADEMPLOYEENAME"_s), {employeeId}));
    return !row->Eof();
}

bool TKXReports::GroupExists(int groupId)
{
    TDBManager& db = m_appData.DBManager();
    const TQueryReleaser row(db, db.OpenFmt(Statement(u"SQLLOADGROUPINFO"_s), {groupId}));
    return !row->Eof();
}

void TKXReports::PrintPageHeader(TReportWriter& writer)
{
    const TAppRegistry& company = m_appData.AppRegistry();
    const double middle = writer.PageWidth() / 2;
    writer.SetFont(Tahoma, 18);
    writer.SetBold(true);
    writer.SetUnderline(false);
    writer.NewLine();
    writer.PrintCenter(Title, middle);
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
    writer.SetTab(Left, TTabJustify::Center, 4.9);
    writer.PrintTab(text);
    writer.NewLine();
}

void TKXReports::SectionRule(double thickness, TReportWriter& writer)
{
    if (writer.LinesLeft() <= 2)
        return;
    const double y = writer.YPos();
    writer.Rectangle(Left, y, writer.PageWidth() - Left, y + thickness);
}

void TKXReports::PrintHeadings(const QStringList& headings, TReportWriter& writer)
{
    writer.SetBold(true);
    writer.SetUnderline(true);
    for (const QString& heading : headings)
        writer.PrintTab(heading);
    writer.NewLine();
    writer.SetBold(false);
    writer.SetUnderline(false);
}

void TKXReports::PrintMemo(TReportMemo& memo, bool onCurrentLine, TReportWriter& writer)
{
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

// ---- TKXEmployeeTimeReport ---------------------------------------------------------------------

void TKXEmployeeTimeReport::Print(TReportWriter& writer)
{
    PrintPageHeader(writer);
    LoadEmployees();
    if (EmployeeIds.empty())
        PrintMessageLine(tr("There are no employees to report on.", "stNOEMPLOYEES"), writer);
    bool first = true;
    for (int employeeId : EmployeeIds) {
        // Each employee after the first on a page of its own, under the page header.
        if (OneEmployeePerPage && !first)
            NewPageWithHeader(writer);
        PrintEmployee(employeeId, writer);
        first = false;
    }
    if (ShowStations)
        PrintStationList(writer);
    if (ShowCorrections)
        PrintCorrections(writer);
}

void TKXEmployeeTimeReport::PrintEmployee(int employeeId, TReportWriter& writer)
{
    if (writer.LinesLeft() < 9)
        NewPageWithHeader(writer);
    writer.SetFont(Tahoma, 10);
    const TTimeCard card = ReadTimeCard(*this, m_appData, employeeId);
    PrintEmployeeHeader(card.Employee.Name, card.Employee.GroupName, writer);
    writer.NewLine();
    writer.NewLine();

    // The notes column ends inside the right margin; longer notes wrap onto further lines.
    const double notesX = ShowStations ? 5.9 : 5.3;
    const double notesRight = writer.PageWidth() - Left;
    const auto setColumns = [&] {
        writer.ClearTabs();
        writer.SetTab(0.3, TTabJustify::Left, 1.4);
        writer.SetTab(1.75, TTabJustify::Left, 1.4);
        writer.SetTab(3.1, TTabJustify::Center, 0.6);
        writer.SetTab(3.65, TTabJustify::Center, 0.6);
        writer.SetTab(4.1, TTabJustify::Center, 0.6);
        writer.SetTab(4.6, TTabJustify::Center, 0.65);
        if (ShowStations)
            writer.SetTab(5.3, TTabJustify::Center, 0.6);
        writer.SetTab(notesX, TTabJustify::Left, notesRight - notesX);
    };
    setColumns();
    QStringList headings{tr("Check In", "stCHECKIN"), tr("Check Out", "stCHECKOUT"), tr("Normal", "stNORMAL"),
                         tr("Extra", "stEXTRA"),      tr("Sick", "stSICK"),          tr("Vacations", "stVACATIONS")};
    if (ShowStations)
        headings << tr("Station", "stSTATION");
    headings << tr("Notes", "stNOTES");
    writer.SetFont(Tahoma, 10);
    PrintHeadings(headings, writer);

    const QString none = TKronvikCalculations::HoursToText(0);
    for (const TTimeCardLine& line : card.Lines) {
        writer.SetFont(Tahoma, 10);
        const int page = writer.CurrentPage();
        EnsureLines(4, writer);
        if (writer.CurrentPage() != page) {
            // A card that goes on over a page break carries its column headings again.
            PrintHeadings(headings, writer);
            writer.NewLine();
        }
        writer.PrintTab(DateTimeText(line.CheckIn));
        writer.PrintTab(DateTimeText(line.CheckOut));
        const auto hours = [](double value) { return TKronvikCalculations::HoursToText(value); };
        switch (line.CheckType) {
        case TKronvikCalculations::WorkCheck:
            for (const QString& text : QStringList{hours(line.RegularHours), hours(line.ExtraHours), none, none})
                writer.PrintTab(text);
            break;
        case TKronvikCalculations::SickCheck:
            for (const QString& text : QStringList{none, none, hours(line.SickHours), none})
                writer.PrintTab(text);
            break;
        case TKronvikCalculations::VacationCheck:
            for (const QString& text : QStringList{none, none, none, hours(line.VacationHours)})
                writer.PrintTab(text);
            break;
        default:
            for (int column = 0; column < 4; ++column)
                writer.PrintTab(QString());
        }
        if (ShowStations)
            writer.PrintTab(u"%1-%2"_s.arg(line.CheckInStationId).arg(line.CheckOutStationId));
        TReportMemo notes(line.Notes, notesX, notesRight);
        PrintMemo(notes, true, writer);
    }

    if (card.Lines.empty()) {
        PrintMessageLine(tr("There are no records in this period.", "stNORECORDSINPERIOD"), writer);
        setColumns();
    }

    EnsureLines(4, writer);
    writer.NewLine();
    const QString dashes = u"--------"_s;
    for (const QString& text : QStringList{QString(), QString(), dashes, dashes, dashes, dashes, QString()})
        writer.PrintTab(text);
    writer.NewLine();

    // The summary.
    for (const QString& text :
         {QString(), QString(), TKronvikCalculations::HoursToText(card.RegularTotal),
          TKronvikCalculations::HoursToText(card.ExtraTotal), TKronvikCalculations::HoursToText(card.SickTotal),
          TKronvikCalculations::HoursToText(card.VacationTotal), QString()})
        writer.PrintTab(text);
    writer.NewLine();
    writer.NewLine();
    const QStringList labels{tr("Regular Time:", "stREGULARTIME"), tr("Extra Time:", "stEXTRATIME"),
                             tr("Sick Time:", "stSICKTIME"), tr("Vacation Time:", "stVACATIONTIME"),
                             tr("Grand Total:", "stGREATOTAL")};
    // The figures start at 1.5 inches, or after the widest label where a language's are longer.
    TReportMetrics metrics;
    TReportFont bold = writer.Font();
    bold.Bold = true;
    double valueX = 1.5;
    for (const QString& label : labels)
        valueX = std::max(valueX, Left + metrics.TextWidth(label, bold) + 0.1);
    const struct {
        double total, rate, pay;
    } kinds[] = {{card.RegularTotal, card.Employee.RegularRate, card.RegularPay},
                 {card.ExtraTotal, card.Employee.ExtraRate, card.ExtraPay},
                 {card.SickTotal, card.Employee.SickRate, card.SickPay},
                 {card.VacationTotal, card.Employee.VacationRate, card.VacationPay}};
    for (int i = 0; i < 4; ++i) {
        PrintLabel(labels[i],
                   u"%1 @ %2 = %3"_s.arg(TKronvikCalculations::HoursToText(kinds[i].total), Money(kinds[i].rate),
                                         Money(kinds[i].pay)),
                   valueX, writer);
        writer.NewLine();
    }
    writer.NewLine();
    PrintLabel(labels[4], Money(card.GrandTotal()), valueX, writer);
    writer.NewLine();
    if (writer.LinesLeft() > 2) {
        SectionRule(0.001, writer);
        writer.NewLine();
    }
}

void TKXEmployeeTimeReport::PrintCorrections(TReportWriter& writer)
{
    // A record belongs to the period by the check-in it had before or after the change.
    const QString first = DateTimeConv::ToQDate(StartDate).toString(Qt::ISODate);
    const QString end = DateTimeConv::ToQDate(EndDate).toString(Qt::ISODate);
    const auto inPeriod = [&](const QString& values) {
        const QString checkIn = values.section(u"CHECKIN="_s, 1).left(10);
        return !checkIn.isEmpty() && checkIn >= first && checkIn < end;
    };
    QList<TAuditRow> rows;
    TAuditTrail trail(m_appData);
    for (int employeeId : EmployeeIds) {
        for (const TAuditRow& row : trail.Rows(employeeId, 1, DateTimeConv::EncodeDate(9999, 12, 31))) {
            if (row.Table == u"CHECKRECORD"_s && (inPeriod(row.Before) || inPeriod(row.After)))
                rows.append(row);
        }
    }
    EnsureLines(4, writer);
    writer.NewLine();
    writer.SetFont(Tahoma, 15);
    writer.SetBold(true);
    writer.PrintLeft(tr("Corrections", "stCORRECTIONS"), Left);
    writer.SetFont(Tahoma, 8);
    writer.SetBold(false);
    writer.NewLine();
    if (rows.isEmpty())
        PrintMessageLine(tr("No record of the period was corrected.", "stNOCORRECTIONS"), writer);
    for (const TAuditRow& row : std::as_const(rows)) {
        for (const QString& line : AuditRowText(row).split(u'\n')) {
            EnsureLines(1, writer);
            writer.PrintLeft(line, Left);
            writer.NewLine();
        }
    }
}

void TKXEmployeeTimeReport::PrintStationList(TReportWriter& writer)
{
    if (writer.LinesLeft() < 5)
        NewPageWithHeader(writer);
    writer.NewLine();
    writer.SetFont(Tahoma, 15);
    writer.SetBold(true);
    writer.PrintLeft(tr("Check Station List", "stSTATIONLIST"), Left);
    writer.ClearTabs();
    writer.SetFont(Tahoma, 10);
    writer.NewLine();
    writer.NewLine();
    writer.SetTab(0.3, TTabJustify::Left, 2.5);
    writer.SetTab(2.9, TTabJustify::Left, 0.6);
    writer.SetTab(3.6, TTabJustify::Center, 1.5);
    PrintHeadings({tr("Station", "stSTATION"), tr("Id", "stSTATIONID"), tr("IP Address", "stSTATIONIP")}, writer);
    TDBManager& db = m_appData.DBManager();
    TQueryReleaser rows(db, db.Open(Statement(u"STATIONSLIST"_s)));
    for (; !rows->Eof(); rows->Next()) {
        EnsureLines(1, writer);
        writer.PrintTab(rows->FieldByName(u"STATIONNAME"_s).AsString());
        writer.PrintTab(rows->FieldByName(u"STATIONID"_s).AsString());
        writer.PrintTab(rows->FieldByName(u"LASTIPADDRESS"_s).AsString());
    }
}
