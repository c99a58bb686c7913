#pragma once

#include "foundation/uDateTime.h"

#include <QList>
#include <QString>

class TdtmAppData;

// One active employee on the status board.
struct TEmployeeStatus {
    QString Name;           // "LASTNAME, FIRSTNAME"
    bool CheckedIn = false; // LASTOPERATION 1
    TDateTime LastCheck = 0; // 0: never checked in or out
    int EmployeeId = 0;
    int GroupId = 0;
};

// Every active employee's last operation and time, in the order the database returns them.
// Raises EDatabaseError when they cannot be read.
QList<TEmployeeStatus> ReadEmployeeStatus(TdtmAppData& appData);

// The board's words for an employee: "In", "Out" or "Never Checked".
QString OperationText(const TEmployeeStatus& employee);
// The last check as the board shows it (date in the database's format and time of day); "--" for none.
QString LastCheckText(TdtmAppData& appData, const TEmployeeStatus& employee);
