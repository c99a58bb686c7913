#pragma once

// What QuickBooks and this program exchange: employees, wage items, time entries, failures, and
// the transports that carry them.

#include "foundation/uDateTime.h"
#include "foundation/uExceptions.h"
#include "interop/uQBSessionManager.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One active QuickBooks employee with the payroll data the import and the export use.
struct TQBEmployee {
    QString ListId;
    QString FirstName;
    QString LastName;
    QString Email;
    QString SSN;
    bool UsesTimeData = false; // "Use time data to create paychecks" is set
    QStringList Earnings;      // "WAGE ITEM FULL NAME=rate", one per earning that names its item

    // Last name, ", " when both parts are there, first name.
    QString DisplayName() const;
};

// Kinds of time a wage item pays, as the export matches them.
enum TQBWageCategory : int { wcRegular = 0, wcExtra = 1, wcSick = 2, wcVacation = 3, wcOther = 4 };

// Whether a wage item's upper-cased name names that kind of time: REGULAR or NORMAL, EXTRA or
// OVER, SICK, VACATION.
bool WageNameMatches(const QString& upperName, TQBWageCategory kind);

// One payroll wage item.
struct TQBWage {
    QString ListId;
    QString Name;
    int Category = wcOther;

    // From the wage type's code: 5 regular, 4 overtime, 6 sick, 7 vacation, anything else other.
    static int CategoryOfWageType(int wageTypeCode);
};

// One time-tracking entry to add: who, which day, which wage item, how long.
struct TTimeSheetRecordExport {
    QString EmployeeName; // QuickBooks full name: first and last name joined by one blank
    TDateTime Date = 0;   // its date part is the day
    QString WageItemName;
    quint16 Hours = 0;
    quint16 Minutes = 0;
};

// A failure of the QuickBooks connection; Message() is the transport's own error text, which
// callers compare with DeniedAccessText.
class EQuickBooksError : public Exception
{
public:
    using Exception::Exception;
};

// A failure whose Message() is already written for the user (no transport configured, an IIF file
// that cannot be read or written): callers show it as it stands.
class EQuickBooksFileError : public EQuickBooksError
{
public:
    using EQuickBooksError::EQuickBooksError;
};

// Makes the session manager of the configured transport.
using TQBSessionManagerFactory = std::function<std::unique_ptr<TQBSessionManager>()>;

// The transports a user can configure (setting QuickBooksTransport).
enum TQBTransportKind : int { qtNone = 0, qtSimulatedCompany = 1, qtIIFFiles = 2 };
