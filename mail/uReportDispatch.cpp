/*
 * Sends the automated e-mail reports that are due. DispatchDue reads the due schedules, claims
 * each one by moving its next due date forward in the database, writes each selected report as a
 * PDF in a private temporary folder, and sends it on a worker thread. For a due period, the
 * delivered report bits and the last failure are kept in a per-user INI store, so a retry sends
 * only the reports still missing. When a send fails, the schedule is given back to its due date.
 * Folders left by runs that ended are removed at the start of each dispatch.
 */
#include "mail/uReportDispatch.h"

#include "foundation/dmAppData.h"
#include "foundation/uBackgroundWork.h"
#include "reports/uReportRequest.h"
#include "foundation/uLog.h"
#include "foundation/uSQLStringsHolder.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// A mail's own waits end within the POP3 log-in's and the transfer's time-outs; this bounds the
// rest.
constexpr int SendLimitMs = TMailSender::SmtpConnectTimeoutMs + TMailSender::TransferTimeoutMs + 60'000;

// Sends on a worker thread while the calling thread's events go on (the station keeps punching
// while a report is on its way).
TMailOutcome SendAndWait(const TMailAccount& account, const TEmailInfo& info)
{
    // The outcome is shared with the worker's lambda. On a time-out a new object is returned, and
    // a worker that is still running writes into the old one.
    auto outcome = std::make_shared<TMailOutcome>();
    const auto end = BackgroundWork::RunAndWait([account, info, outcome] { *outcome = SendMail(account, info); },
                                                QDeadlineTimer(SendLimitMs));
    // A timed-out send is reported as not sent, with Failure None and a general error text.
    if (end.End == BackgroundWork::TEnd::TimedOut) {
        Log::Warning(u"Automated reports: the mail to %1 did not end in time."_s.arg(info.Recipients));
        outcome = std::make_shared<TMailOutcome>();
        outcome->Error = TMailSender::tr("The e-mail could not be sent.", "stMAILNOTSENT");
    }
    return *outcome;
}

QSettings FailureStore()
{
    // Failure texts and delivered bits live in this per-user INI store, not in the database, so
    // only this user on this station sees them.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
}

QString FailureKey(int emailReportId)
{
    return u"EmailReportFailures/"_s + QString::number(emailReportId);
}

// The reports of a due period already delivered are remembered as "<due date>;<report bits>", so a
// later run of the same period sends only the rest.
QString DeliveredKey(int emailReportId)
{
    return u"EmailReportsDelivered/"_s + QString::number(emailReportId);
}

QString PeriodText(TDateTime due)
{
    return DateTimeConv::ToQDateTime(due).toString(Qt::ISODateWithMs);
}

int DeliveredReports(const TEmailReport& schedule)
{
    // A stored "<due date>;5" means reports 1 and 3 went out. The bits count only while the
    // schedule's NextReport still matches that date; any other text gives 0.
    const QStringList stored = FailureStore().value(DeliveredKey(schedule.EmailReportId)).toString().split(u';');
    return stored.size() == 2 && stored[0] == PeriodText(schedule.NextReport) ? stored[1].toInt() : 0;
}

void SetDeliveredReports(const TEmailReport& schedule, int reports)
{
    QSettings store = FailureStore();
    // Zero removes the key, so a finished period leaves nothing behind.
    if (reports == 0)
        store.remove(DeliveredKey(schedule.EmailReportId));
    else
        store.setValue(DeliveredKey(schedule.EmailReportId),
                       QString(PeriodText(schedule.NextReport) + u';' + QString::number(reports)));
}

// The folders of a run are named "horavant-report-<process id>-XXXXXX".
const QString ReportFolderPrefix = u"horavant-report-"_s;
constexpr qint64 StaleFolderSeconds = 24 * 60 * 60;

bool ProcessRunning(qint64 pid)
{
    // Signal 0 only tests that the process exists; EPERM means it exists under another user. Ids
    // of 0 or less are refused because kill would then address a process group.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// A report folder of this user that no run will tidy up any more: its process is gone, or it has
// not changed for a day (a folder of an earlier version, or a process id used again since).
bool IsStaleReportFolder(const QFileInfo& folder)
{
    // Links, plain files and folders of other users are never treated as stale.
    if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != ::getuid())
        return false;
    // "<pid>-XXXXXX" splits into exactly two parts. Any other shape, or a pid that does not parse,
    // falls through to the age test.
    const QStringList parts = folder.fileName().mid(ReportFolderPrefix.size()).split(u'-');
    bool isPid = false;
    const qint64 pid = parts.size() == 2 ? parts[0].toLongLong(&isPid) : 0;
    if (isPid && !ProcessRunning(pid))
        return true;
    // A folder whose process still runs, or whose pid is unknown, counts as stale only after 24
    // hours without a change.
    return folder.lastModified().secsTo(QDateTime::currentDateTime()) > StaleFolderSeconds;
}

} // namespace

void RemoveStaleReportFolders()
{
    const QDir temp(QDir::tempPath());
    const QFileInfoList folders =
        temp.entryInfoList({ReportFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& folder : folders) {
        // A folder that cannot be removed is logged, and the loop goes on with the rest.
        if (IsStaleReportFolder(folder) && !QDir(folder.absoluteFilePath()).removeRecursively())
            Log::Warning(u"A report folder left by an earlier run could not be removed: "_s + folder.absoluteFilePath());
    }
}

TReportFileWriter PdfReportWriter(TdtmAppData& appData)
{
    // The writer keeps a reference to appData. The date range is worked out from the server's time
    // when the report is written, not when it fell due.
    return [&appData](const TEmailReportFile& report) {
        TReportRequest request;
        request.Kind = static_cast<TReportKind>(report.Kind);
        request.Title = TEmailReportKinds::Title(report.Kind);
        std::tie(request.StartDate, request.LastDay) =
            DateRangeDates(report.DatesRange, appData.GetServerTime());
        request.IncludeDetails = report.IncludeDetails;
        // Stations are shown only in an employee time report with details.
        request.ShowStations = report.IncludeDetails && request.Kind == TReportKind::EmployeeTime;
        WriteReport(appData, request, TReportFormat::Pdf, report.FileName);
    };
}

TDispatchResult TReportDispatch::DispatchDueReports(TdtmAppData& appData)
{
    return TReportDispatch(appData, PdfReportWriter(appData)).DispatchDue();
}

TReportDispatch::TReportDispatch(TdtmAppData& appData, TReportFileWriter writer)
    : m_appData(appData), m_writer(std::move(writer)),
      m_statements(std::make_unique<TSQLStringsHolder>(u"uReportDispatch"_s))
{
    // The dispatcher has its own statements holder, which uses the application's dispatcher and
    // binds values.
    m_statements->SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_statements->SetBindsValues(true);
}

TReportDispatch::~TReportDispatch() = default;

QString TReportDispatch::LastFailure(int emailReportId)
{
    return FailureStore().value(FailureKey(emailReportId)).toString();
}

bool TReportDispatch::GiveBack(const TEmailReport& schedule, TDateTime next)
{
    try {
        // Moves the due date from `next` back to the period's own date, so the next run sends the
        // schedule again. A database error is logged and gives false.
        MoveNextReport(schedule.EmailReportId, next, schedule.NextReport);
        return true;
    } catch (const Exception& e) {
        Log::Warning(
            u"Automated report %1 could not be moved back to its due date: "_s.arg(schedule.EmailReportId) +
                e.Message(),
            e.Details());
        return false;
    }
}

void TReportDispatch::SetLastFailure(int emailReportId, const QString& failure)
{
    QSettings store = FailureStore();
    if (failure.isEmpty())
        store.remove(FailureKey(emailReportId));
    else
        store.setValue(FailureKey(emailReportId), failure);
}

std::vector<TEmailReport> TReportDispatch::ReadDueSchedules(TDateTime now)
{
    TDBManager& db = m_appData.DBManager();
    m_statements->ClearParams();
    m_statements->AddParam(u"SHORTDATEFORMAT"_s, m_appData.DateTimeFormatText());
    // GETEMAILREPORTS gets the current server time and yields the schedules due by then.
    const auto rows =
        db.OpenFmt(m_statements->GetStatement(u"GETEMAILREPORTS"_s), {m_appData.FormatDateTimeForSQL(now)});
    std::vector<TEmailReport> due;
    for (; !rows->Eof(); rows->Next()) {
        const auto field = [&](const QString& name) { return rows->FieldByName(name); };
        TEmailReport schedule;
        schedule.EmailReportId = field(u"EMAILREPORTID"_s).AsInteger();
        schedule.Frequency = field(u"FRECUENCY"_s).AsInteger();
        schedule.Criteria1 = field(u"CRITERIA1"_s).AsInteger();
        schedule.Criteria2 = field(u"CRITERIA2"_s).AsInteger();
        schedule.Reports = field(u"REPORTS"_s).AsInteger();
        schedule.DatesRange = field(u"DATESRANGE"_s).AsInteger();
        schedule.IncludeDetails = field(u"INCLUDEDETAILS"_s).AsInteger() == 1;
        // SENDAT is read as hours and turned into a fraction of a day, e.g. 18 becomes 0.75.
        schedule.SendAtTime = field(u"SENDAT"_s).AsInteger() / 24.0;
        schedule.NextReport = field(u"NEXTREPORT"_s).AsDateTime();
        schedule.EmailAddress = field(u"EMAILADDRESS"_s).AsString();
        due.push_back(schedule);
    }
    return due;
}

bool TReportDispatch::MoveNextReport(int emailReportId, TDateTime from, TDateTime to)
{
    m_statements->ClearParams();
    m_statements->AddParam(u"SHORTDATEFORMAT"_s, m_appData.DateTimeFormatText());
    // The old due date goes with the id, and the result is true only when the statement changed at
    // least one row.
    return m_appData.DBManager().ExecuteFmt(
               m_statements->GetStatement(u"UPDATEEMAILREPORT"_s),
               {m_appData.FormatDateTimeForSQL(to), emailReportId, m_appData.FormatDateTimeForSQL(from)}) > 0;
}

TDispatchResult TReportDispatch::DispatchDue()
{
    // The station's hourly run may come round again while this one waits for a mail.
    static QSet<const TdtmAppData*> running;
    TDispatchResult result;
    if (running.contains(&m_appData))
        return result;
    running.insert(&m_appData);
    const auto done = qScopeGuard([this] { running.remove(&m_appData); });

    std::vector<TEmailReport> due;
    try {
        // When the schedules cannot be read, one failure line is returned; nothing is sent and no
        // folder is removed.
        due = ReadDueSchedules(m_appData.GetServerTime());
    } catch (const Exception& e) {
        Log::Warning(u"Automated reports: the due reports could not be read: "_s + e.Message(), e.Details());
        result.failures << e.Message();
        return result;
    }
    RemoveStaleReportFolders();
    const TMailAccount account = TMailAccount::FromSettings(m_appData.AppRegistry(), m_appData.ProductName());

    for (const TEmailReport& schedule : due) {
        // The next due date is worked out before the claim, because the claim writes it.
        const TDateTime next = NextReportAfter(schedule);
        bool claimed = false;
        int delivered = 0; // the reports of this period that went out, in this run or an earlier one
        QString failure;
        try {
            // Moved on before sending, so that no other station sends it too.
            claimed = MoveNextReport(schedule.EmailReportId, schedule.NextReport, next);
            if (!claimed)
                continue; // another station is sending it
            ++result.dueSchedules;
            delivered = DeliveredReports(schedule);
            // The loop stops at the first failed report. Kind k is bit 1 << (k - 1), e.g. kind 3
            // is bit 4.
            for (int kind = 1; kind <= TEmailReportKinds::Count && failure.isEmpty(); ++kind) {
                const int report = 1 << (kind - 1);
                // Kinds that were not chosen, or that already went out in this period, are
                // skipped.
                if (!(schedule.Reports & report) || (delivered & report))
                    continue;
                const QString title = TEmailReportKinds::Title(kind);
                // A directory of its own per mail: private (0700), and no two reports meet.
                QTemporaryDir dir(QDir(QDir::tempPath()).filePath(ReportFolderPrefix +
                                                                  QString::number(QCoreApplication::applicationPid()) +
                                                                  u"-XXXXXX"_s));
                if (!dir.isValid())
                    throw Exception(tr("No temporary file could be made for the report.", "stREPORTTEMPFAILED"),
                                    dir.errorString());
                TEmailInfo info;
                info.Recipients = schedule.EmailAddress;
                info.Subject = tr("Automatic Report by %1", "stEMAILREPORT").arg(m_appData.ProductName());
                info.Body = tr("<html><body>\n<h1>Automatic Report</h1>\n<p>The Report has been attached</p>\n</body></html>",
                               "stEMAILREPORTBODY");
                info.Attachment = dir.filePath(u"report.pdf"_s);
                info.AttachmentName = title + u".pdf"_s;
                // A writer that raises an Exception ends this schedule through the catch below,
                // with the reports sent so far kept in `delivered`.
                m_writer({.Kind = kind,
                          .DatesRange = schedule.DatesRange,
                          .IncludeDetails = schedule.IncludeDetails,
                          .FileName = info.Attachment});
                const TMailOutcome outcome = SendAndWait(account, info);
                if (outcome.Sent) {
                    ++result.mailsSent;
                    delivered |= report;
                } else
                    failure = title + u": "_s + outcome.Error;
            }
            // Only a schedule whose every chosen report went out counts as advanced.
            if (failure.isEmpty())
                ++result.advancedSchedules;
        } catch (const Exception& e) {
            // The details, when there are any, follow the message in parentheses.
            failure = e.Message();
            if (!e.Details().isEmpty())
                failure += u" ("_s + e.Details() + u')';
        }
        if (failure.isEmpty()) {
            SetLastFailure(schedule.EmailReportId, {});
            // A fully delivered period clears its stored bits; an unclaimed schedule leaves the
            // record as it stands.
            if (claimed)
                SetDeliveredReports(schedule, 0);
            continue;
        }
        // When the claim itself failed, the schedule is still due. When the give-back fails, the
        // period has moved on and its bits are cleared. Example: with Reports 7, kind 1 sent and
        // kind 2 failed, 1 is stored and the next run sends kinds 2 and 3.
        const bool staysDue = !claimed || GiveBack(schedule, next);
        if (claimed)
            SetDeliveredReports(schedule, staysDue ? delivered : 0);
        // The line carries the local time. It is kept as the schedule's last failure and is also
        // returned to the caller.
        const QString line = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm"_s) + u": "_s + failure;
        Log::Warning(u"Automated report %1 to %2 %3: %4"_s.arg(schedule.EmailReportId)
                         .arg(schedule.EmailAddress, staysDue ? u"stays due"_s : u"was not sent"_s, failure));
        SetLastFailure(schedule.EmailReportId, line);
        result.failures << line;
    }
    return result;
}
