/*
 * Builds the data for the employee status report. ReadEmployeeStatus runs the GETREPORT statement
 * of the fEmployeeStatus group and maps each row to one entry. An entry holds the last-first name,
 * whether the last operation was a check-in, the last check's timestamp and the employee and group
 * ids. OperationText and LastCheckText turn one entry into the texts the report shows.
 */
#include "clock/uEmployeeStatus.h"

#include "foundation/dmAppData.h"
#include "clock/uPunchEngine.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QList<TEmployeeStatus> ReadEmployeeStatus(TdtmAppData& appData)
{
    TSQLStringsHolder statements(u"fEmployeeStatus"_s);
    statements.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    TDBManager& db = appData.DBManager();
    auto rows = db.Open(statements.GetStatement(u"GETREPORT"_s));
    QList<TEmployeeStatus> employees;
    for (; !rows->Eof(); rows->Next()) {
        employees.append({Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                            rows->FieldByName(u"LASTNAME"_s).AsString()),
                          rows->FieldByName(u"LASTOPERATION"_s).AsInteger() == LastOperation::CheckedIn,
                          rows->FieldByName(u"LASTCHECKTIMESTAMP"_s).AsDateTime(),
                          rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                          rows->FieldByName(u"GROUPID"_s).AsInteger()});
    }
    return employees;
}

QString OperationText(const TEmployeeStatus& employee)
{
    // A LastCheck at or below zero means no check yet, whatever the CheckedIn flag holds.
    if (employee.LastCheck <= 0)
        return QCoreApplication::translate("TfrmEmployeeStatus", "Never Checked", "stNEVER");
    return employee.CheckedIn ? QCoreApplication::translate("TfrmEmployeeStatus", "In", "stIN")
                              : QCoreApplication::translate("TfrmEmployeeStatus", "Out", "stOUT");
}

QString LastCheckText(TdtmAppData& appData, const TEmployeeStatus& employee)
{
    if (employee.LastCheck <= 0)
        return u"--"_s;
    // The date in the database's date format, a space, then the time of day as the data module
    // formats it.
    return DateTimeConv::ToQDate(employee.LastCheck).toString(Formatters::QtDateTimeFormat(appData.DBDateFormat())) +
           u' ' + appData.FormatTimeOfDay(employee.LastCheck);
}
