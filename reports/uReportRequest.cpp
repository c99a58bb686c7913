/*
 * Turns a report request into a finished report. PreparedReport checks the request, builds the
 * report object of its kind and sets its title, period and selection. BuildReport then draws it
 * through a TReportWriter, and WriteReport hands the document to the renderer of the chosen
 * format. CSV output skips the drawing: ReportTable collects the figures as rows instead, and the
 * time card takes them from the time card reader rather than from Print. Emailed reports turn a
 * stored date-range code into the first and last day relative to the clock and are always written
 * as PDF.
 */
#include "reports/uReportRequest.h"

#include "reports/engine/THtmlRenderer.h"
#include "reports/engine/TPdfRenderer.h"
#include "reports/engine/TReportSnapshot.h"
#include "reports/engine/TRtfRenderer.h"
#include "reports/engine/TTextRenderer.h"
#include "foundation/dmAppData.h"
#include "foundation/uClock.h"
#include "foundation/uExceptions.h"
#include "reports/uKXReports.h"
#include "reports/uTimeCardCsv.h"

#include <QDate>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Extension is what FormatExtension returns; FormatFromName accepts both names.
struct TFormatName {
    TReportFormat Format;
    const char* Extension;
    const char* Other; // another name accepted for it
};
constexpr TFormatName FormatNames[] = {
    {TReportFormat::Pdf, "pdf", "pdf"},      {TReportFormat::Html, "html", "htm"},
    {TReportFormat::Rtf, "rtf", "rtf"},      {TReportFormat::Text, "txt", "text"},
    {TReportFormat::Snapshot, "ndr", "snapshot"}, {TReportFormat::Csv, "csv", "csv"},
};

// Copies only the options that the report kind has. The nullptr fallback lies past the four kinds;
// PreparedReport runs CheckReportRequest before this and rejects kind values outside 1 to 4.
std::unique_ptr<TKXReports> CreateReport(TdtmAppData& appData, const TReportRequest& request)
{
    switch (request.Kind) {
    case TReportKind::EmployeeTime: {
        auto report = std::make_unique<TKXEmployeeTimeReport>(appData.Database(), appData.Settings(),
                                                              appData.Session());
        report->ShowStations = request.ShowStations;
        report->OneEmployeePerPage = request.OneEmployeePerPage;
        report->ShowCorrections = request.ShowCorrections;
        return report;
    }
    case TReportKind::CheckOutReasons: {
        auto report =
            std::make_unique<TKXCheckOutReasons>(appData.Database(), appData.Settings(), appData.Session());
        report->IncludeDetails = request.IncludeDetails;
        return report;
    }
    case TReportKind::Punctuality:
        return std::make_unique<TKXPunctuallityReport>(appData.Database(), appData.Settings(),
                                                       appData.Session());
    case TReportKind::Exceptions: {
        auto report =
            std::make_unique<TKXExceptionsReport>(appData.Database(), appData.Settings(), appData.Session());
        report->IncludeDetails = request.IncludeDetails;
        return report;
    }
    }
    return nullptr;
}

// The report object of the request, with its period and selection set.
std::unique_ptr<TKXReports> PreparedReport(TdtmAppData& appData, const TReportRequest& request)
{
    // Must come before CreateReport so that an invalid kind or period throws instead of reaching
    // the nullptr result.
    CheckReportRequest(request);
    std::unique_ptr<TKXReports> report = CreateReport(appData, request);
    // An empty title falls back to the translated default name of the kind.
    report->Title = request.Title.isEmpty() ? ReportTitle(request.Kind) : request.Title;
    // Flooring drops the time of day, so a start of 45000.75 becomes 45000, which is 00:00 of the
    // first day.
    report->StartDate = std::floor(request.StartDate);
    // SetEndDate receives the last day itself, not the exclusive end.
    report->SetEndDate(request.LastDay);
    // AllEmployees leaves both lists empty, which the reports read as every employee.
    if (request.Selection == TReportSelection::Groups)
        report->GroupList = request.Ids;
    else if (request.Selection == TReportSelection::Employees)
        report->EmployeeList = request.Ids;
    return report;
}

// CSV has no renderer and yields nullptr; WriteReport sends CSV to WriteCsv before it ever calls
// this.
std::unique_ptr<TReportRenderer> RendererOf(TReportFormat format)
{
    switch (format) {
    case TReportFormat::Pdf:
        return std::make_unique<TPdfRenderer>();
    case TReportFormat::Html:
        return std::make_unique<THtmlRenderer>();
    case TReportFormat::Rtf:
        return std::make_unique<TRtfRenderer>();
    case TReportFormat::Text:
        return std::make_unique<TTextRenderer>();
    case TReportFormat::Snapshot:
        return std::make_unique<TReportSnapshot>();
    case TReportFormat::Csv:
        break;
    }
    return nullptr;
}

void WriteCsv(TdtmAppData& appData, const TReportRequest& request, const QString& fileName)
{
    // The time card and the other reports produce their rows in different ways; CsvText encodes
    // the rows the same way for both.
    const QByteArray csv = CsvText(ReportTable(appData, request));
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // any step leaves an existing file as it was. The checks run in order, and the first failure
    // supplies errorString.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) < 0 || !file.commit()) {
        throw Exception(QCoreApplication::translate("TReportRequest", "Cannot write the file %1: %2", "stRPTCANNOTWRITE").arg(fileName, file.errorString()));
    }
}

} // namespace

std::vector<QStringList> ReportTable(TdtmAppData& appData, const TReportRequest& request)
{
    std::unique_ptr<TKXReports> report = PreparedReport(appData, request);
    // The time card's table comes from the time card reader, which needs EmployeeIds.
    // LoadEmployees must fill them first.
    if (request.Kind == TReportKind::EmployeeTime) {
        report->LoadEmployees();
        return TimeCardRows(ReadTimeCards(*report, appData.Settings(), report->EmployeeIds));
    }
    // The other reports keep their figures as a table while they draw.
    TReportWriter writer;
    report->Print(writer);
    // The headings become the first row, and the printed lines follow in order.
    std::vector<QStringList> rows{report->TableHeadings};
    rows.insert(rows.end(), report->TableRows.begin(), report->TableRows.end());
    return rows;
}

QString ReportTitle(TReportKind kind)
{
    switch (kind) {
    case TReportKind::EmployeeTime:
        return QCoreApplication::translate("TReportRequest", "Employee Time Report", "stRPTEMPLOYEETIME");
    case TReportKind::CheckOutReasons:
        return QCoreApplication::translate("TReportRequest", "Employee Check Out Reasons", "stRPTCHECKOUTREASONS");
    case TReportKind::Punctuality:
        return QCoreApplication::translate("TReportRequest", "Punctuality Report", "stRPTPUNCTUALITY");
    case TReportKind::Exceptions:
        return QCoreApplication::translate("TReportRequest", "Exception Report", "stRPTEXCEPTIONS");
    }
    return {};
}

void CheckReportRequest(const TReportRequest& request)
{
    // Accepts only the values 1 through 4.
    const int kind = static_cast<int>(request.Kind);
    if (kind < 1 || kind > 4)
        throw Exception(QCoreApplication::translate("TReportRequest", "There is no report of kind %1.", "stRPTBADKIND").arg(kind));
    // Compares whole days, so the time of day plays no part; a one-day period passes.
    if (std::floor(request.LastDay) < std::floor(request.StartDate))
        throw Exception(QCoreApplication::translate("TReportRequest", "The last day of the period is before its first day.", "stRPTBADPERIOD"));
    // A group or employee selection must name at least one id.
    if (request.Selection != TReportSelection::AllEmployees && request.Ids.isEmpty())
        throw Exception(QCoreApplication::translate("TReportRequest", "No employee or group was chosen for the report.", "stRPTNOSELECTION"));
}

// Returns the message for the first unknown id in request order, or an empty string when every id
// exists. An all-employees request is never checked. A time report object is built only for its
// existence lookups and prints nothing.
QString UnknownSelection(TdtmAppData& appData, const TReportRequest& request)
{
    if (request.Selection == TReportSelection::AllEmployees)
        return {};
    TKXEmployeeTimeReport report(appData.Database(), appData.Settings(), appData.Session());
    for (int id : request.Ids) {
        if (request.Selection == TReportSelection::Employees && !report.EmployeeExists(id))
            return QCoreApplication::translate("TReportRequest", "There is no employee with the number %1.",
                                               "stRPTNOEMPLOYEE").arg(id);
        if (request.Selection == TReportSelection::Groups && !report.GroupExists(id))
            return QCoreApplication::translate("TReportRequest", "There is no group with the number %1.",
                                               "stRPTNOGROUP").arg(id);
    }
    return {};
}

TReportDocument BuildReport(TdtmAppData& appData, const TReportRequest& request)
{
    std::unique_ptr<TKXReports> report = PreparedReport(appData, request);
    // A page setup in the request overrides the paper size from the registry.
    TReportWriter writer(request.PageSetup.value_or(PaperPageSetup(appData.AppRegistry().ReportPaperSize)));
    writer.SetTitle(report->Title);
    report->Print(writer);
    return writer.TakeDocument();
}

void WriteReport(TdtmAppData& appData, const TReportRequest& request, TReportFormat format, const QString& fileName)
{
    if (format == TReportFormat::Csv) {
        WriteCsv(appData, request, fileName);
        return;
    }
    const TReportDocument document = BuildReport(appData, request);
    const std::unique_ptr<TReportRenderer> renderer = RendererOf(format);
    // A failed write surfaces the renderer's own error text as the exception.
    if (!renderer->WriteFile(document, fileName))
        throw Exception(renderer->errorString());
}

void WriteEmailReport(TdtmAppData& appData, const TEmailReportFile& report)
{
    TReportRequest request;
    // The stored integer is cast unchecked here; CheckReportRequest inside WriteReport rejects
    // values outside 1 to 4.
    request.Kind = static_cast<TReportKind>(report.Kind);
    std::tie(request.StartDate, request.LastDay) = DateRangeDates(report.DatesRange, TClock::Now());
    // The time card has no IncludeDetails, so the emailed flag switches on its station list
    // instead.
    if (request.Kind == TReportKind::EmployeeTime)
        request.ShowStations = report.IncludeDetails;
    else
        request.IncludeDetails = report.IncludeDetails;
    WriteReport(appData, request, TReportFormat::Pdf, report.FileName);
}

QString FormatExtension(TReportFormat format)
{
    // A linear search that returns the first entry for the format.
    for (const TFormatName& name : FormatNames) {
        if (name.Format == format)
            return QString::fromLatin1(name.Extension);
    }
    return {};
}

std::optional<TReportFormat> FormatFromName(const QString& name)
{
    // Trimming and lowercasing make " HTM " match Html.
    const QString lower = name.trimmed().toLower();
    for (const TFormatName& entry : FormatNames) {
        if (lower == QLatin1String(entry.Extension) || lower == QLatin1String(entry.Other))
            return entry.Format;
    }
    return std::nullopt;
}

std::optional<TReportFormat> FormatOfFileName(const QString& fileName)
{
    // The suffix is the text after the last dot, so "week.final.PDF" gives "PDF", which maps to
    // Pdf. A name without a dot yields no format.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return std::nullopt;
    return FormatFromName(suffix);
}

// Both returned dates are inclusive days at 00:00.
std::pair<TDateTime, TDateTime> DateRangeDates(int code, TDateTime now)
{
    const QDate today = DateTimeConv::ToQDate(now);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; on a Wednesday (3) this steps back 2 days.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate firstOfMonth(today.year(), today.month(), 1);
    const auto range = [](QDate first, QDate last) {
        return std::pair{DateTimeConv::FromQDate(first), DateTimeConv::FromQDate(last)};
    };
    switch (code) {
    // Code 2 spans today and the 14 days before it, 15 days in all.
    case 2:
        return range(today.addDays(-14), today);
    case 3:
        return range(monday, today);
    // Code 4 is the previous full week, Monday to Sunday.
    case 4:
        return range(monday.addDays(-7), monday.addDays(-1));
    case 5:
        return range(firstOfMonth, today);
    // Code 6 runs from the first to the last day of the previous month.
    case 6:
        return range(firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1));
    // Code 1 and any unknown code give today and the 7 days before it.
    default:
        return range(today.addDays(-7), today);
    }
}
