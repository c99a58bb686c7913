/*
 * Turns a source employee record into a TImportedEmployee, taking its wage rates from "name=rate"
 * earnings lines.
 */
#include "interop/uQBEmployeeImport.h"

using namespace Qt::StringLiterals;

void RatesFromEarnings(const QStringList& earnings, TImportedEmployee& employee)
{
    for (const QString& line : earnings) {
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" gives an empty rate, which still overwrites the matching rate. Commas
        // are removed, so "1,250.00" becomes "1250.00", and the first matching wage kind wins.
        const QString item = line.left(equals < 0 ? line.size() : equals);
        const QString rate = equals < 0 ? QString() : line.mid(equals + 1).remove(u',');
        if (WageNameMatches(item, wcRegular))
            employee.RegularRate = rate;
        else if (WageNameMatches(item, wcExtra))
            employee.ExtraRate = rate;
        else if (WageNameMatches(item, wcSick))
            employee.SickRate = rate;
        else if (WageNameMatches(item, wcVacation))
            employee.VacationRate = rate;
    }
}

TImportedEmployee ImportedEmployeeOf(const TQBEmployee& qbEmployee)
{
    TImportedEmployee employee;
    employee.FirstName = qbEmployee.FirstName;
    employee.LastName = qbEmployee.LastName;
    employee.Email = qbEmployee.Email;
    // The first name doubles as the initial password.
    employee.Password = qbEmployee.FirstName;
    employee.QuickBooksId = qbEmployee.ListId;
    employee.SSN = qbEmployee.SSN;
    RatesFromEarnings(qbEmployee.Earnings, employee);
    return employee;
}
