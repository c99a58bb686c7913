#pragma once

#include "reports/uReportRequest.h"

class QWidget;
class TdtmAppData;

// Runs a report for the user: "Report Settings", then "Output Options", then the preview, the
// printer or a file. A failure is shown in the message dialog; nothing is left half-written.
// `fixedEmployeeId` > 0 reports on that employee alone without offering a selection.
void ShowReport(TdtmAppData& appData, TReportKind kind, const QString& title, QWidget* parent,
                int fixedEmployeeId = 0);

// "My Punch Card": the person at the clock identifies (password, bar code or finger), then sees
// or prints the own time card, titled `title`. Nothing happens when nobody is identified.
void ShowMyPunchCard(TdtmAppData& appData, const QString& title, QWidget* parent);

// The options a report kind offers in the settings dialog, in order.
QStringList ReportOptions(TReportKind kind);
