#pragma once

#include "mail/uEmailReports.h"
#include "mail/uMailSender.h"
#include "reports/uReportRequest.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <memory>

class TdtmAppData;
class TSQLStringsHolder;

// Writes one report as a PDF file without any window, as its schedule asks for it. Raises
// Exception with a message for the user when it cannot.
using TReportFileWriter = std::function<void(const TEmailReportFile& report)>;

// The report engine's writer: the report of that kind over the schedule's date range (the days
// before today by the server's clock), details included on request, titled as the mail names it.
TReportFileWriter PdfReportWriter(TdtmAppData& appData);

// What one dispatch did.
struct TDispatchResult {
    int dueSchedules = 0;      // the due rows this station claimed (not those another station took)
    int advancedSchedules = 0; // sent (or with nothing to send) and moved to their next date
    int mailsSent = 0;
    QStringList failures; // one line per schedule left due, for the log and the user
};

// Removes the report folders earlier dispatch runs of this user left in the temporary directory
// when they were stopped (killed) before they could tidy up; folders of running processes stay.
void RemoveStaleReportFolders();

// Sends the automated e-mail reports that are due: for every EMAILREPORTS row whose NEXTREPORT has
// come, one e-mail per report it asks for, each with its PDF under the report's title. Stations
// sharing the database each run this: a station claims a row before sending by moving it to its
// next date on condition that it still holds the date read, and leaves a row another station
// claimed first. When a mail is refused or a report cannot be written, the row is moved back and
// stays due, is tried again at the next run, and its failure is logged and kept for the list of
// automated reports (LastFailure). The reports of the period that did go out are remembered on this
// computer, so the next run sends only the missing ones; the row moves on once all are out. Each
// report is written to a private temporary file of its own.
// Database work on the calling (main) thread; the mails are sent on a worker thread meanwhile.
class TReportDispatch final
{
    Q_DECLARE_TR_FUNCTIONS(TReportDispatch)

public:
    TReportDispatch(TdtmAppData& appData, TReportFileWriter writer);
    ~TReportDispatch();

    // Never raises: a failure to read the due rows is logged and given back in the result.
    TDispatchResult DispatchDue();

    // The hourly run of the station (and the run after the automated-report list has closed).
    static TDispatchResult DispatchDueReports(TdtmAppData& appData);

    // The last failure of a schedule ("date time: message"), empty when its last run went through.
    static QString LastFailure(int emailReportId);

private:
    struct TMail;
    std::vector<TEmailReport> ReadDueSchedules(TDateTime now);
    // Moves a row's NEXTREPORT from `from` to `to`; false when it no longer holds `from`.
    bool MoveNextReport(int emailReportId, TDateTime from, TDateTime to);
    // Puts a claimed row back to its due date after a failure; false (logged) when it cannot.
    bool GiveBack(const TEmailReport& schedule, TDateTime next);
    static void SetLastFailure(int emailReportId, const QString& failure);

    TdtmAppData& m_appData;
    TReportFileWriter m_writer;
    std::unique_ptr<TSQLStringsHolder> m_statements;
};
