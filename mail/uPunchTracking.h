#pragma once

#include "mail/uMailSender.h"
#include "clock/uPunchEngine.h"

#include <QCoreApplication>
#include <optional>

class TdtmAppData;

// E-mail notices of punches: the addresses of EMAILTRACKING that follow an employee are told, in
// one HTML message, about the employee's latest check record of the day. Composition runs on the
// main thread after the punch is committed; sending runs in the background.
class TPunchTracking final
{
    Q_DECLARE_TR_FUNCTIONS(TPunchTracking)

public:
    explicit TPunchTracking(TdtmAppData& appData);

    // The TRACKOPTIONS values that ask for `event`: "1,3,5,7", "2,3,6,7" or "4,5,6,7".
    static QString TrackOptionsFor(TTrackEvent event);
    // "  Arrived Late      Left Early    " and so on, from CHECKEXCEPTION.
    static QString ExceptionText(int checkException);

    // The notice of `event`, or nothing when no address follows the employee for it. Raises
    // EDatabaseError when reading fails.
    std::optional<TEmailInfo> BuildNotice(TTrackEvent event, int employeeId, TDateTime punchTime);

private:
    QString Body(TTrackEvent event, int employeeId, const TCheckInInfo& record);

    TdtmAppData& m_appData;
};

// Installs the data module's punch tracker: every punch engine then has its notices built and
// sent through the account of the settings. Failures are logged and never reach the punch.
void InstallPunchTracking(TdtmAppData& appData);
