#pragma once

#include "uDateTime.h"

#include <QList>
#include <QString>

class TdtmAppData;

// One active employee on the status board.
struct TEmployeeStatus {
    QString Name;           // "LASTNAME, FIRSTNAME"
    bool CheckedIn = false; // LASTOPERATION 1
    TDateTime LastCheck = 0; // 0: never checked in or out
};

// Every active employee's last operation and time, in the order the database returns them.
// Raises EDatabaseError when they cannot be read.
QList<TEmployeeStatus> ReadEmployeeStatus(TdtmAppData& appData);
