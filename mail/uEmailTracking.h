#pragma once

#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class TdtmAppData;

// EMAILTRACKING.TRACKOPTIONS bits.
namespace TrackOption
{
enum : int { CheckIn = 1, CheckOut = 2, Exceptions = 4 };
}

// One row of EMAILTRACKING as listed: an employee followed at one address.
struct TTrackingRow {
    int EmployeeId = 0;
    QString EmployeeName; // "LASTNAME, FIRSTNAME"
    QString Address;
    int Options = 0;
};

// A row of EMAILTRACKING given another employee, address or options.
struct TTrackingChange {
    int OldEmployeeId = 0;
    QString OldAddress;
    int EmployeeId = 0;
    QString Address;
    int Options = 0;
};

// An active employee as the editor lists them.
struct TTrackedEmployee {
    int EmployeeId = 0;
    QString Name;
};

// The rows of EMAILTRACKING, identified by (employee, address). Database failures raise
// EDatabaseError.
class TEmailTracking final
{
    Q_DECLARE_TR_FUNCTIONS(TEmailTracking)

public:
    explicit TEmailTracking(TdtmAppData& appData);

    // "Check In", "Check Out", "Exceptions" of the set bits, joined by ", ".
    static QString OptionsText(int options);

    // Ordered by address.
    QList<TTrackingRow> Load();
    // Active employees in the database's order.
    QList<TTrackedEmployee> Employees();

    void Add(int employeeId, const QString& address, int options);
    void Update(const TTrackingChange& change);
    void Delete(int employeeId, const QString& address);

private:
    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
};
