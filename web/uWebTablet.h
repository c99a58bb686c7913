#pragma once

// A punch at a registered device (a tablet station of the web pages), by the station's rules: the
// employee named by bar code or name, refused when inactive or already checked in (out), the
// password when they identify with one (with the shared back-off of wrong ones), the check-out
// reason when they must give one, and the punch through the punch engine at the device's station.

#include "foundation/uDateTime.h"

#include <QString>

class TdtmAppData;
class TIdentification;
struct TWebDevice;

struct TTabletPunch {
    bool CheckOut = false;
    QString Who; // a bar code, or a name as "Last, First" or "First Last"
    QString Password;
    int ReasonId = -1; // -1: none chosen
    QString Note;
};

struct TTabletOutcome {
    enum TKind { Recorded, Refused, NeedsPassword, NeedsReason, Failed } Kind = Refused;
    QString Message; // in the user's language; for Failed, says first that nothing was recorded
    QString EmployeeName;
    TDateTime Time = 0;
};

// Never raises: a failure of the database is an outcome (Failed), its details in the log.
TTabletOutcome PunchAtDevice(TdtmAppData& appData, const TWebDevice& device, const TTabletPunch& punch);

// The employee a bar code names, else a name as "Last, First" or "First Last" (any case); 0 for
// nobody.
int EmployeeNamed(TIdentification& identification, const QString& who);
