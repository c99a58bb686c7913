#pragma once

// The one way to make a report without a window: the report forms, the automated e-mail reports,
// the setup wizard and the command line all describe what they want in a TReportRequest and call
// BuildReport (pages for the preview or printer) or WriteReport (a file of a given format).
//
//   TReportRequest request;
//   request.Kind = TReportKind::EmployeeTime;
//   std::tie(request.StartDate, request.LastDay) = DateRangeDates(4, TClock::Now());
//   WriteReport(appData, request, TReportFormat::Pdf, fileName); // raises Exception on failure
//
// Texts are in the language installed at the time of the call.

#include "reports/engine/TReportDocument.h"
#include "foundation/uDateTime.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class TdtmAppData;

// The report kinds, numbered as stored in the automated e-mail reports.
enum class TReportKind : int { EmployeeTime = 1, CheckOutReasons = 2, Punctuality = 3, Exceptions = 4 };

// Whom a report covers. Punctuality knows no single employees and reports all of them instead.
enum class TReportSelection { AllEmployees, Groups, Employees };

enum class TReportFormat { Pdf, Html, Rtf, Text, Snapshot, Csv };

struct TReportRequest {
    TReportKind Kind = TReportKind::EmployeeTime;
    QString Title;          // empty: the kind's own title (ReportTitle)
    TDateTime StartDate = 0; // the first day (its time of day is ignored)
    TDateTime LastDay = 0;   // the last day, included
    TReportSelection Selection = TReportSelection::AllEmployees;
    QList<int> Ids; // group ids or employee ids, in the order to print them
    // Employee time report.
    bool ShowStations = false;
    bool OneEmployeePerPage = false;
    bool ShowCorrections = false; // the history of the corrected records at the end
    // Check-out reasons and exception reports: each record rather than counts.
    bool IncludeDetails = false;
    // The paper; empty: the one of the options (ReportPaperSize).
    std::optional<TReportPageSetup> PageSetup;
};

// Everything about the request that needs no database; raises Exception with a message for the
// user (a kind outside 1-4, a last day before the first, a selection without ids).
void CheckReportRequest(const TReportRequest& request);

// The message for the first chosen employee or group that does not exist; empty when all do.
QString UnknownSelection(TdtmAppData& appData, const TReportRequest& request);

// Reads the database and draws the report. Raises Exception (EDatabaseError for the database).
TReportDocument BuildReport(TdtmAppData& appData, const TReportRequest& request);

// Builds the report and writes it to `fileName` in `format`; the file appears only when complete.
// CSV is the time card's records and totals for the employee time report, and the printed lines of
// figures for the others (TKXReports::TableRows). Raises Exception with a message for the user when
// anything fails.
void WriteReport(TdtmAppData& appData, const TReportRequest& request, TReportFormat format,
                 const QString& fileName);

// What the report's CSV holds, as rows of texts (the heading row first).
std::vector<QStringList> ReportTable(TdtmAppData& appData, const TReportRequest& request);
// An automated e-mail report's file, as its schedule asks for it.
struct TEmailReportFile {
    int Kind = 1;       // TReportKind, as the schedule stores it
    int DatesRange = 0; // a range code of DateRangeDates
    // The one option the schedule stores: the check stations on the time report, the details on
    // check-out reasons and exceptions.
    bool IncludeDetails = false;
    QString FileName;
};

// An automated e-mail report: all employees over the range code's days (DateRangeDates, today
// from the program's clock) as PDF. The shape of the mail dispatch's report writer.
void WriteEmailReport(TdtmAppData& appData, const TEmailReportFile& report);

// The kind's own title in the current language: "Employee Time Report", ...
QString ReportTitle(TReportKind kind);
// "pdf", "html", "rtf", "txt", "ndr", "csv".
QString FormatExtension(TReportFormat format);
// By extension or name, without case: "pdf", "html"/"htm", "rtf", "txt"/"text", "ndr"/"snapshot", "csv".
std::optional<TReportFormat> FormatFromName(const QString& name);
// The format a file name's extension names.
std::optional<TReportFormat> FormatOfFileName(const QString& fileName);

// (first day, last day) of a date range code as the automated e-mail reports store it, for the
// day of `now`: 2 the last 14 days and today, 3 this week to today, 4 last week (Monday to Sunday),
// 5 this month to today, 6 last month, anything else the last 7 days and today.
std::pair<TDateTime, TDateTime> DateRangeDates(int code, TDateTime now);
