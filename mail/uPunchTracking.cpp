/*
 * Builds e-mail notices of punches and hands them to the background mail sender.
 * InstallPunchTracking registers a callback with the data module. On each punch the callback makes
 * a TPunchTracking. Its BuildNotice reads the addresses that follow the employee for the event,
 * then the day's check record from a TPunchEngine, and Body fills the translated HTML template
 * with that record. Nothing is sent when no address follows the employee or no SMTP server is set.
 */
#include "mail/uPunchTracking.h"

#include "foundation/dmAppData.h"
#include "foundation/uLog.h"

using namespace Qt::StringLiterals;

namespace
{

const QString Font = u"Verdana, Arial, Helvetica, sans-serif"_s;

// Only values 0 to 7 are read as bit sets; a negative or larger CHECKEXCEPTION value gives no bits
// and so no exception text.
bool HasBit(int value, int bit)
{
    return value >= 0 && value <= 7 && (value & bit) != 0;
}

} // namespace

TPunchTracking::TPunchTracking(TdtmAppData& appData) : m_appData(appData) {}

QString TPunchTracking::TrackOptionsFor(TTrackEvent event)
{
    // Each list holds the values from 1 to 7 that have the event's bit set: bit 1 for check-in
    // (1,3,5,7), bit 2 for check-out (2,3,6,7), bit 4 for exceptions (4,5,6,7).
    switch (event) {
    case TTrackEvent::CheckIn: return u"1,3,5,7"_s;
    case TTrackEvent::CheckOut: return u"2,3,6,7"_s;
    case TTrackEvent::Exceptions: return u"4,5,6,7"_s;
    }
    // Reached only for a value outside the enumeration, which then matches no TRACKOPTIONS row.
    return {};
}

QString TPunchTracking::ExceptionText(int checkException)
{
    // Each present exception is appended to the text so far, so a value with all three bits gives
    // all three phrases in the order late, left early, incomplete.
    QString text;
    if (HasBit(checkException, CheckException::Late))
        text = u"  %1    "_s.arg(tr("Arrived Late", "stARRIVEDLATE"));
    if (HasBit(checkException, CheckException::LeftEarly))
        text = u"%1  %2    "_s.arg(text, tr("Left Early", "stLEAVEDEARLY"));
    if (HasBit(checkException, CheckException::IncompleteDay))
        text = u"%1  %2    "_s.arg(text, tr("Incomplete Time Worked", "stINCOMPLETEWORKEDAY"));
    return text;
}

std::optional<TEmailInfo> TPunchTracking::BuildNotice(TTrackEvent event, int employeeId, TDateTime punchTime)
{
    TDBManager& db = m_appData.DBManager();
    TSQLStringsHolder& statements = m_appData.SQLStringsHolderdtm();
    // The statements holder belongs to the data module and is shared, so parameters left by an
    // earlier caller are cleared first.
    statements.ClearParams();
    QString recipients;
    {
        const auto rows =
            db.OpenFmt(statements.GetStatement(u"GETEMAILTRACK"_s), {employeeId, TrackOptionsFor(event)});
        for (; !rows->Eof(); rows->Next())
            recipients += rows->FieldByName(u"TRACKEMAIL"_s).AsString() + u',';
    }
    // No matching row leaves the string empty, and the caller then sends nothing.
    if (recipients.isEmpty())
        return std::nullopt;

    TEmailInfo info;
    info.Recipients = recipients;
    info.Subject = tr("Email Tracking - ", "stEMAILTRACKSUBJECT") + m_appData.ProductName();
    TPunchEngine engine(m_appData.Database(), m_appData.Settings());
    // The day record is read through a fresh punch engine after the rows object has gone out of
    // scope at the end of the block above.
    info.Body = Body(event, employeeId, engine.ReadDayRecord(employeeId, punchTime));
    // Removes CR LF pairs, for example any that a translation of the template contains.
    info.Body.remove(u"\r\n"_s);
    return info;
}

QString TPunchTracking::Body(TTrackEvent event, int employeeId, const TCheckInInfo& record)
{
    const auto html = [](const QString& text) { return text.toHtmlEscaped(); };
    // A zero date-time means no value and leaves its cell empty, as do zero or negative minutes
    // and station ids.
    const auto dateTime = [&](TDateTime value) { return value != 0 ? m_appData.FormatDateTimeForSQL(value) : QString(); };
    const auto minutes = [](double value) { return value > 0 ? TdtmAppData::MinutesAsHours(value) : QString(); };
    const auto station = [&](int id) {
        return id > 0 ? m_appData.LookupField(u"GETSATIONNAME"_s, id, u"STATIONNAME"_s) : QString();
    };
    QString title;
    switch (event) {
    case TTrackEvent::CheckIn: title = tr("Check In Track ", "stTRACKCHECKIN"); break;
    case TTrackEvent::CheckOut: title = tr("Check Out Track", "stTRACKCHECKOUT"); break;
    case TTrackEvent::Exceptions: title = tr("Exceptions Track", "stTRACKEXCEPTIONS"); break;
    }
    // Reason and modifier names are looked up only for positive ids; other ids leave the cells
    // empty.
    const QString reason =
        record.ReasonId > 0 ? m_appData.LookupField(u"GETCHECKOUTREASON"_s, record.ReasonId, u"REASONNAME"_s) : QString();
    const QString modifiedBy = record.ModifiedBy > 0 ? m_appData.EmployeeNameLastFirst(record.ModifiedBy) : QString();

    //: An HTML page; keep the markup and the fourteen markers, translate the texts between the tags.
    return tr("<table width=\"756\" border=\"0\"><tr><td><font face=\"%15\"><b>%1</b> - Please see below the information you requested for <b>%2</b>:</font></td></tr>"
              "<tr><td><font face=\"%15\">---------------------------------------------------------------------------------------------------</font></td></tr>"
              "<tr><td><table width=\"756\" border=\"0\" align=\"left\" class=\"mail\">"
              "<tr><td width=\"150\"><font face=\"%15\" size=\"-1\">Check In:</font></td><td width=\"550\"><font face=\"%15\" size=\"-1\"><b>%3</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Station:</font></td><td><font face=\"%15\" size=\"-1\"><b>%4</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Check Out:</font></td><td><font face=\"%15\" size=\"-1\"><b>%5</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Station:</font></td><td><font face=\"%15\" size=\"-1\"><b>%6</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Time worked:</font></td><td><font face=\"%15\" size=\"-1\"><b>%7</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Time Accumulated for today:</font></td><td><font face=\"%15\" size=\"-1\"><b>%8</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Today Exceptions:</font></td><td><font face=\"%15\" size=\"-1\"><b>%9</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Minutes Late:</font></td><td><font face=\"%15\" size=\"-1\"><b>%10</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Check Out Reason:</font></td><td><font face=\"%15\" size=\"-1\"><b>%11</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Notes:</font></td><td><font face=\"%15\" size=\"-1\"><b>%12</b></font></td></tr>"
              "<tr><td><font face=\"%15\" size=\"-1\">Modified by:</font></td><td><font face=\"%15\" size=\"-1\"><b>%13</b></font></td></tr>"
              "</table></td></tr>"
              "<tr><td><font face=\"%15\">---------------------------------------------------------------------------------------------------</font></td></tr>"
              "<tr><td><font face=\"%15\"><b>%14</b></font></td></tr></table>",
              "stEMAILTRACKINKBODY")
        .arg(html(title), html(m_appData.EmployeeNameLastFirst(employeeId)), dateTime(record.CheckIn),
             html(station(record.CheckInStationId)), dateTime(record.CheckOut), html(station(record.CheckOutStationId)),
             minutes(record.Worked), minutes(record.AccumWorked), html(ExceptionText(record.CheckException)),
             minutes(record.MinutesLate), html(reason), html(record.Note), html(modifiedBy),
             html(m_appData.ProductName()), Font);
}

void InstallPunchTracking(TdtmAppData& appData)
{
    // The callback keeps a reference to appData, so appData must outlive every punch engine that
    // calls it.
    appData.SetPunchTracker([&appData](int eventKind, int employeeId, TDateTime punchTime) {
        TPunchTracking tracking(appData);
        const std::optional<TEmailInfo> notice =
            tracking.BuildNotice(static_cast<TTrackEvent>(eventKind), employeeId, punchTime);
        if (!notice)
            return;
        // The account is read from the settings on every punch, so a change in the options applies
        // from the next punch.
        const TMailAccount account = TMailAccount::FromSettings(appData.AppRegistry(), appData.ProductName());
        // A server that is empty or blank only logs a warning with the recipients; the notice is
        // dropped.
        if (account.SMTPServer.trimmed().isEmpty()) {
            Log::Warning(u"Punch tracking: no SMTP server is set; the notice to "_s + notice->Recipients +
                         u" is not sent"_s);
            return;
        }
        // The notice and account are copied to the background thread, and the punch does not wait
        // for the outcome.
        TMailSenderThread::Start(account, *notice);
    });
}
