/*
 * Prints the employee time report: a page header, then one time card per employee read through
 * ReadTimeCards, and optionally the list of check stations and the corrections of the period. Each
 * card has a line per record with its hours in the normal, extra, sick or vacation column, the
 * stations when ShowStations is set, and notes that wrap; then column totals and a pay summary per
 * kind of hours. ShowStations adds the station column and heading and moves the notes column, and
 * the summary's figure position is measured once and kept in m_summaryValueX for every later card.
 * The corrections come from the audit trail of each employee's check records.
 */
#include "reports/uKXReports.h"

#include "reports/engine/TReportMetrics.h"
#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uFormatters.h"
#include "reports/uReportCalculations.h"
#include "reports/uTimeCard.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// ---- TKXEmployeeTimeReport ---------------------------------------------------------------------

void TKXEmployeeTimeReport::Print(TReportWriter& writer)
{
    PrintPageHeader(writer);
    LoadEmployees();
    // With no employees the message is printed; the station list and corrections below still
    // follow when chosen.
    if (EmployeeIds.empty())
        PrintMessageLine(tr("There are no employees to report on.", "stNOEMPLOYEES"), writer);
    bool first = true;
    for (const TTimeCard& card : ReadTimeCards(*this, m_settings, EmployeeIds)) {
        // Each employee after the first on a page of its own, under the page header.
        if (OneEmployeePerPage && !first)
            NewPageWithHeader(writer);
        PrintEmployee(card, writer);
        first = false;
    }
    if (ShowStations)
        PrintStationList(writer);
    if (ShowCorrections)
        PrintCorrections(writer);
}

void TKXEmployeeTimeReport::PrintEmployee(const TTimeCard& card, TReportWriter& writer)
{
    // A card starts on a new page with the header when fewer than 9 lines remain.
    if (writer.LinesLeft() < 9)
        NewPageWithHeader(writer);
    writer.SetFont(Tahoma, 10);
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
    // The order of the tabs is the order of the headings and of the cells printed per line.
    setColumns();
    QStringList headings{tr("Check In", "stCHECKIN"), tr("Check Out", "stCHECKOUT"), tr("Normal", "stNORMAL"),
                         tr("Extra", "stEXTRA"),      tr("Sick", "stSICK"),          tr("Vacations", "stVACATIONS")};
    if (ShowStations)
        headings << tr("Station", "stSTATION");
    headings << tr("Notes", "stNOTES");
    writer.SetFont(Tahoma, 10);
    PrintHeadings(headings, writer);

    // HoursToText(0) fills the hour columns a check type doesn't use.
    const QString none = TKronvikCalculations::HoursToText(0);
    for (const TTimeCardLine& line : card.Lines) {
        writer.SetFont(Tahoma, 10);
        // The page is read before EnsureLines(4), so a change shows that it broke the page.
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
        // An unknown check type prints four empty cells, which keeps the station and notes in
        // their own columns.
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
        // The tabs are set again because the dashes and totals below print through them.
        setColumns();
    }

    EnsureLines(4, writer);
    writer.NewLine();
    const QString dashes = u"--------"_s;
    // Seven cells: two blank under check in and out, dashes under the four hour columns, one
    // blank.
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
    if (m_summaryValueX == 0) {
        TReportMetrics metrics;
        TReportFont bold = writer.Font();
        bold.Bold = true;
        m_summaryValueX = 1.5;
        for (const QString& label : labels)
            m_summaryValueX = std::max(m_summaryValueX, Left + metrics.TextWidth(label, bold) + 0.1);
    }
    const double valueX = m_summaryValueX;
    // Pairs each total with the employee's rate and the card's pay, in the order of the labels.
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
    // The closing rule is drawn only when more than two lines remain.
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
        // The ten characters after the first CHECKIN= are compared with the ISO dates above,
        // which, being of equal length, sort as text in date order; the end date is excluded and a
        // value without CHECKIN= never matches.
        const QString checkIn = values.section(u"CHECKIN="_s, 1).left(10);
        return !checkIn.isEmpty() && checkIn >= first && checkIn < end;
    };
    QList<TAuditRow> rows;
    TAuditTrail trail(m_database);
    for (int employeeId : EmployeeIds) {
        // The audit trail is read over the widest range of change dates, since the period is
        // judged by the record's check-in, not by when it was changed.
        for (const TAuditRow& row : trail.Rows(employeeId, 1, DateTimeConv::EncodeDate(9999, 12, 31))) {
            // Only changes to check records count.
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
        // Each line of a change's text gets its own line and room check, so a long entry can run
        // over a page break.
        for (const QString& line : AuditRowText(row).split(u'\n')) {
            EnsureLines(1, writer);
            writer.PrintLeft(line, Left);
            writer.NewLine();
        }
    }
}

void TKXEmployeeTimeReport::PrintStationList(TReportWriter& writer)
{
    // The list starts on a new page when fewer than 5 lines remain.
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
    TDBManager& db = m_database.DBManager();
    auto rows = db.Open(Statement(u"STATIONSLIST"_s));
    // One line per row of STATIONSLIST, in the order the statement gives.
    for (; !rows->Eof(); rows->Next()) {
        EnsureLines(1, writer);
        writer.PrintTab(rows->FieldByName(u"STATIONNAME"_s).AsString());
        writer.PrintTab(rows->FieldByName(u"STATIONID"_s).AsString());
        writer.PrintTab(rows->FieldByName(u"LASTIPADDRESS"_s).AsString());
    }
}
