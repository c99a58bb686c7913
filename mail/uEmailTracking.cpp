/*
 * Reads and writes EMAILTRACKING rows through named statements from the SQL strings holder,
 * formatted with positional values rather than bound parameters. A row is identified by employee
 * id and address, so Update and Delete pass the old pair to find it. Load and Employees both
 * format names last name first, so the list and the editor show an employee the same way.
 */
#include "mail/uEmailTracking.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"

#include <QStringList>

using namespace Qt::StringLiterals;

TEmailTracking::TEmailTracking(TdtmAppData& appData) : m_appData(appData), m_sql(u"uEmailTracking"_s)
{
    // Unlike the report store, values are not bound here. Strings pass through DoubleQuotes before
    // they are formatted into the statement.
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

QString TEmailTracking::OptionsText(int options)
{
    QStringList names;
    // Example: options 5 gives "Check In, Exceptions", and 0 gives an empty string.
    if (options & TrackOption::CheckIn)
        names << tr("Check In", "stCheckIn");
    if (options & TrackOption::CheckOut)
        names << tr("Check Out", "stCHECKOUT");
    if (options & TrackOption::Exceptions)
        names << tr("Exceptions", "stESCEPTIONS");
    return names.join(u", "_s);
}

QList<TTrackingRow> TEmailTracking::Load()
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    const auto rows = db.Open(m_sql.GetStatement(u"LOADDATA"_s));
    QList<TTrackingRow> list;
    for (; !rows->Eof(); rows->Next())
        list.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                     Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                       rows->FieldByName(u"LASTNAME"_s).AsString()),
                     rows->FieldByName(u"TRACKEMAIL"_s).AsString(), rows->FieldByName(u"TRACKOPTIONS"_s).AsInteger()});
    return list;
}

QList<TTrackedEmployee> TEmailTracking::Employees()
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    const auto rows = db.Open(m_sql.GetStatement(u"LOADUSERS"_s));
    QList<TTrackedEmployee> list;
    for (; !rows->Eof(); rows->Next())
        list.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                     Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                       rows->FieldByName(u"LASTNAME"_s).AsString())});
    return list;
}

void TEmailTracking::Add(int employeeId, const QString& address, int options)
{
    m_sql.ClearParams();
    // The values must follow the order of the statement's placeholders: id, address, options.
    m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"ADDTRACKING"_s), {employeeId, DoubleQuotes(address), options});
}

void TEmailTracking::Update(const TTrackingChange& change)
{
    m_sql.ClearParams();
    // The new values come first, followed by the old employee id and address, which select the row
    // to change.
    m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"UPDATETRACKING"_s),
                                     {change.EmployeeId, DoubleQuotes(change.Address), change.Options,
                                      change.OldEmployeeId, DoubleQuotes(change.OldAddress)});
}

void TEmailTracking::Delete(int employeeId, const QString& address)
{
    m_sql.ClearParams();
    m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"DELETTRACKING"_s), {employeeId, DoubleQuotes(address)});
}
