#pragma once

#include "interop/uQBFunctions.h"

#include <QString>
#include <functional>

// The employee fields a QuickBooks employee is imported with; the employee editor's defaults of a
// new employee fill everything else.
struct TImportedEmployee {
    QString FirstName;
    QString LastName;
    QString Email;
    QString Password; // the first name, so the employee can log in at once
    QString QuickBooksId;
    QString SSN; // empty when QuickBooks has none
    // Rates as QuickBooks wrote them without thousands separators ("1250.00"); empty for none.
    QString RegularRate;
    QString ExtraRate;
    QString SickRate;
    QString VacationRate;
};

// The rates of an employee's earnings lines ("WAGE ITEM=rate"), in order: a line naming REGULAR
// or NORMAL sets the regular rate, else EXTRA or OVER the extra rate, else SICK the sick rate, else
// VACATION the vacation rate; a later line of a kind wins.
void RatesFromEarnings(const QStringList& earnings, TImportedEmployee& employee);
TImportedEmployee ImportedEmployeeOf(const TQBEmployee& qbEmployee);

// Saves one imported employee through the employee editor's quiet save: inserted when the name and
// bar code are free, skipped without a word otherwise.
using TSaveEmployeeQuietly = std::function<void(const TImportedEmployee&)>;
