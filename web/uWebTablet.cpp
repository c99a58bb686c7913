/*
 * Turns a tablet's punch request into a recorded check-in or check-out, or into an outcome that
 * tells the page what is still missing. PunchAtDevice wraps Punch so that any exception becomes an
 * outcome. Punch finds the employee through EmployeeNamed, then stops at the first failed step: a
 * state refusal, then the leaving reason, then the credentials. Only after all of these pass does
 * it register the punch through TPunchEngine. Most texts reuse the station's translations, so the
 * tablet shows the same words.
 */
#include "web/uWebTablet.h"

#include "foundation/dmAppData.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/uFailureText.h"
#include "clock/uIdentification.h"
#include "foundation/uLog.h"
#include "clock/uPunchEngine.h"
#include "web/uWebDevices.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Gives tr() the TWebTablet context, for the one text the station's dialogs do not have.
class TWebTabletTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebTablet)
};

// The identification dialog's own words.
QString Dialog(const char* text, const char* comment)
{
    // Uses the TfrmPassword context, so these lookups return the station dialog's existing
    // translations.
    return QCoreApplication::translate("TfrmPassword", text, comment);
}

TTabletOutcome Outcome(TTabletOutcome::TKind kind, const QString& message)
{
    // Leaves the name empty and the time at 0; only a Recorded outcome fills them in later.
    return {kind, message, {}, 0};
}

std::optional<TTabletOutcome> RefusalOf(const TEmployeeAuthInfo& employee, TPasswordMode mode)
{
    switch (TIdentification::Refusal(employee, mode)) {
    case TRefusal::None:
    // NotAdministrator does not stop a punch; only the three refusals below end it.
    case TRefusal::NotAdministrator:
        return std::nullopt;
    case TRefusal::InactiveEmployee:
        return Outcome(TTabletOutcome::Refused,
                       Dialog("This Employee is Inactive, please contact your System "
                              "Administrator.",
                              "stINACTIVEEMP"));
    case TRefusal::AlreadyCheckedIn:
        return Outcome(TTabletOutcome::Refused,
                       Dialog("This Employee is already Checked In.", "stEMPCHECKEDIN"));
    case TRefusal::AlreadyCheckedOut:
        return Outcome(TTabletOutcome::Refused,
                       Dialog("This Employee is already Checked Out.", "stEMPCHECKEDOUT"));
    }
    // Reached only if Refusal returns a value outside the listed enumerators.
    return std::nullopt;
}

bool ReasonInUse(TdtmAppData& appData, int reasonId)
{
    // Loads the current list on every call. A reason id sent by the form counts only while it is
    // still in that list; otherwise the reason is asked for again.
    const QList<TCheckOutReason> reasons = TCheckOutReasons(appData).Load();
    return std::any_of(reasons.begin(), reasons.end(),
                       [&](const TCheckOutReason& reason) { return reason.ReasonId == reasonId; });
}

// Whether the employee proved who they are; the outcome to show when not.
std::optional<TTabletOutcome> CredentialsRefusal(TIdentification& identification,
                                                 const TEmployeeAuthInfo& employee, const QString& password)
{
    // An empty password asks for one without calling CheckPassword. A back-off turns the wait into
    // seconds in the message, for example "wait 30 seconds".
    if (employee.AuthPassword) {
        if (password.isEmpty())
            return Outcome(TTabletOutcome::NeedsPassword, Dialog("Type your password", "stEDTPASSWORDHINT"));
        const TPasswordCheck check = identification.CheckPassword(employee.EmployeeId, password);
        if (check.Result == TPasswordCheck::Wait)
            return Outcome(TTabletOutcome::NeedsPassword,
                           Dialog("Too many wrong passwords. Please wait %1 seconds before trying again.",
                                  "stPASSWORDWAIT")
                               .arg(check.SecondsToWait));
        if (check.Result == TPasswordCheck::Wrong)
            return Outcome(TTabletOutcome::NeedsPassword,
                           Dialog("Wrong password! Please try again.", "stPASSWORDFAILED"));
        // Password accepted. A fingerprint flag no longer matters here, because the password
        // already proved who the employee is.
        return std::nullopt;
    }
    // A fingerprint alone cannot be given here: a tablet has no reader.
    if (employee.AuthFingerprint)
        return Outcome(
            TTabletOutcome::Refused,
            TWebTabletTexts::tr("You identify by fingerprint, which this tablet cannot read. Please "
                                "use a station with a fingerprint reader.",
                                "stTABLETNOFINGERPRINT"));
    // An employee with neither flag set needs no credentials at all.
    return std::nullopt;
}

TTabletOutcome Punch(TdtmAppData& appData, const TWebDevice& device, const TTabletPunch& punch)
{
    TIdentification identification(appData);
    // A name that is empty or only whitespace becomes 0 without any lookup.
    const int employeeId =
        punch.Who.trimmed().isEmpty() ? 0 : EmployeeNamed(identification, punch.Who.trimmed());
    if (!employeeId)
        return Outcome(TTabletOutcome::Refused,
                       QCoreApplication::translate("TWebSite",
                                                   "The name, bar code or password is not right. "
                                                   "Please try again.",
                                                   "stWEBWRONGLOGIN"));
    const TEmployeeAuthInfo employee = identification.ReadEmployee(employeeId);
    // The mode follows the punch direction, so a check-out by someone who is already out is
    // refused.
    if (auto refusal = RefusalOf(employee, punch.CheckOut ? pmCheckOut : pmCheckIn))
        return *refusal;
    const bool withReason = punch.CheckOut && employee.AskReason;
    // As at the station: the reason first, then the password.
    if (withReason && (punch.ReasonId < 0 || !ReasonInUse(appData, punch.ReasonId)))
        return Outcome(TTabletOutcome::NeedsReason, Dialog("Choose the leaving reason", "stCMBREASONHINT"));
    if (auto refusal = CredentialsRefusal(identification, employee, punch.Password))
        return *refusal;

    TPunchEngine engine(appData.Database(), appData.Settings(), TPunchEngine::TrackThrough(appData));
    // Records the punch under the device's own station.
    engine.SetStationId(device.StationId);
    // Uses the server's time, not the tablet's clock.
    const TDateTime time = appData.GetServerTime();
    if (punch.CheckOut)
        engine.RegisterCheckOut({.EmployeeId = employeeId,
                                 .PunchTime = time,
                                 .Track = true,
                                 .WithReason = withReason,
                                 .ReasonId = withReason ? punch.ReasonId : 0,
                                 .Note = withReason ? punch.Note : QString()});
    else
        engine.RegisterCheckIn({.EmployeeId = employeeId, .PunchTime = time, .Track = true});
    Log::Info(u"Web: the tablet \"%1\" checked employee %2 %3."_s.arg(device.Name)
                  .arg(employeeId)
                  .arg(punch.CheckOut ? u"out"_s : u"in"_s));
    TTabletOutcome outcome =
        Outcome(TTabletOutcome::Recorded,
                punch.CheckOut ? QCoreApplication::translate("TfrmMainWindow", "Checked Out", "stCHECKEDOUT")
                               : QCoreApplication::translate("TfrmMainWindow", "Checked In", "stCHECKEDIN"));
    // Only a recorded punch carries the employee's name and the time, for display.
    outcome.EmployeeName = appData.EmployeeNameLastFirst(employeeId);
    outcome.Time = time;
    return outcome;
}

} // namespace

TTabletOutcome PunchAtDevice(TdtmAppData& appData, const TWebDevice& device, const TTabletPunch& punch)
{
    try {
        return Punch(appData, device, punch);
    } catch (const EPunchRefused& refusal) {
        return Outcome(TTabletOutcome::Refused, refusal.Message());
    } catch (...) {
        const TFailureText failure =
            TFailureText::Of(TFailureText::PunchNotRecorded(), std::current_exception());
        Log::Error(u"Web: a punch at the tablet \"%1\" failed: %2"_s.arg(device.Name, failure.Message),
                   failure.Details);
        return Outcome(TTabletOutcome::Failed, failure.Message);
    }
}

int EmployeeNamed(TIdentification& identification, const QString& who)
{
    // A bar code match wins over any name match.
    if (const int id = identification.EmployeeIdByBarCode(who))
        return id;
    const QString wanted = who.simplified();
    for (const TIdEntry& entry : identification.Employees(TIdentification::ListFilter(pmUser))) {
        const QString lastFirst = entry.Text.simplified();
        const qsizetype comma = lastFirst.indexOf(u',');
        // "Smith,  Anna" is simplified, then swapped to "Anna Smith". A name without a comma is
        // compared as it stands.
        const QString firstLast =
            comma < 0 ? lastFirst
                      : (lastFirst.mid(comma + 1).trimmed() + u' ' + lastFirst.left(comma).trimmed());
        // The comparison ignores case. When two employees share a name, the first one in the list
        // wins.
        if (wanted.compare(lastFirst, Qt::CaseInsensitive) == 0 ||
            wanted.compare(firstLast, Qt::CaseInsensitive) == 0)
            return entry.Id;
    }
    return 0;
}
