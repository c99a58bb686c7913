#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uDBManager.h"
#include "foundation/uDateTime.h"
#include "foundation/uFormatters.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

class TLocalRunMarker;

// The database a station works on: the connection and its query pool (TDBManager), the data
// module's own statements, the dispatcher every statement holder follows to the connected dialect,
// the database's date format and the values formatted for it. Owned by the data module
// (TdtmAppData::Database()); a class that only reads and writes rows takes this part alone. Main
// thread only.
//
//   TAppDatabase database;
//   database.Connect(Dialect::LOCAL, {.DatabaseName = path}); // a new file gets every table
//   database.ReadDateFormat();
class TAppDatabase final
{
    Q_DECLARE_TR_FUNCTIONS(TAppDatabase)

public:
    TAppDatabase();
    ~TAppDatabase();
    TAppDatabase(const TAppDatabase&) = delete;
    TAppDatabase& operator=(const TAppDatabase&) = delete;

    // Opens `dialect` with `settings` (LOCAL: DatabaseName is the SQLite file's path, created with
    // all tables and seed rows in one transaction when it has none) and makes it the connection of
    // every statement. Raises EDatabaseError naming the cause, of kind TDatabaseFailure::Damaged for
    // a local file that is no database or fails its integrity check (such a file is never written).
    // The whole file is checked after a run that did not close it; otherwise its schema and the
    // small tables read at start-up.
    void Connect(int dialect, const TConnectionSettings& settings);
    // Closes the connections (and lets go of the local file's run marker).
    void Close();
    // The dialect of the connection (Dialect::LOCAL before the first one).
    int Dialect() const { return m_dispatcher->Dialect(); }
    // The Qt SQL connection of the current mode (for transactions around several statements).
    QString ActiveConnectionName() const;

    // Every required table occurs (as a substring, without case) in the database's table names.
    bool TablesExist() const;
    // LOCAL only: puts back the company and station rows a start killed half way left out.
    void EnsureLocalSeedRows();
    // Only in the program's own folder: a file placed in a shared folder keeps its modes.
    static void ProtectLocalFile(const QString& path);

    // GETDATEFORMAT: the database's date format (Delphi-style pattern, e.g. "yyyy-mm-dd").
    QString GetDBDateFormat();
    // Reads GetDBDateFormat() into DBDateFormat(), once per connection.
    void ReadDateFormat() { m_dbDateFormat = GetDBDateFormat(); }
    // The database date format read at start-up; times in SQL always go as "HH:mm:ss".
    const QString& DBDateFormat() const { return m_dbDateFormat; }
    // GETSERVERTIME: the database server's clock. Punch times come from here.
    TDateTime GetServerTime();

    TDBManager& DBManager() { return *m_dbManager; }
    const TDBManager& DBManager() const { return *m_dbManager; }
    TSQLStringsHolder& SQLStringsHolderdtm() { return *m_sqlStrings; }
    // Every form's statement holder registers here to follow the connected dialect.
    TSQLStringsHolderDispatcher& SQLStringsHolderDispatcher() { return *m_dispatcher; }

    // ---- Values in SQL (Formatters with this database's formats) --------------------------------

    QString FormatDateTimeForSQL(TDateTime value) const
    {
        return Formatters::FormatDateTimeForSQL(value, m_dbDateFormat, MidnightForm());
    }
    QString FormatOptionalDateTimeForSQL(TDateTime value) const
    {
        return Formatters::FormatOptionalDateTimeForSQL(value, m_dbDateFormat, MidnightForm());
    }
    QString DateTimeFormatText() const { return Formatters::DateTimeFormatText(m_dbDateFormat); }

    // ---- Lookups ----------------------------------------------------------------------------------

    // GETUSERNAME: "LASTNAME, FIRSTNAME" / "FIRSTNAME LASTNAME"; empty for an unknown employee.
    QString EmployeeNameLastFirst(int employeeId);
    QString EmployeeNameFirstLast(int employeeId);
    // GETLASOPERATION: 1 checked in, 0 checked out (0 for an unknown employee).
    int GetLastOperation(int employeeId);
    // GETEMPLOYEESCHEDULE: (MONDAY_T + ... + SUNDAY_T) / 60; 0 for an unknown employee.
    double WeeklyScheduledHours(int employeeId);
    // Counts the rows by stepping through them, then goes back to the first.
    static int RowCount(TQuery& query);
    // Runs the named statement with `id` as its only %d; the column's text of the first row, empty
    // when there is none.
    QString LookupField(const QString& statementName, int id, const QString& column);

private:
    // The local database stores timestamps as text and needs the time on every value.
    Formatters::TMidnight MidnightForm() const
    {
        return Dialect() == Dialect::LOCAL ? Formatters::TMidnight::WithTime
                                           : Formatters::TMidnight::DateOnly;
    }
    void CheckLocalFile(const QString& path);
    // Runs a quick_check statement (with `table` as its %s when given); EDatabaseError of kind
    // Damaged unless the answer is "ok".
    void CheckLocalIntegrity(const QString& path, const QString& statementName, const QString& table);
    // FIRSTNAME and LASTNAME of GETUSERNAME; false for an unknown employee.
    bool ReadUserName(int employeeId, QString& firstName, QString& lastName);

    QString m_dbDateFormat;
    QString m_localConnection;
    QString m_serverConnection;
    std::unique_ptr<TDBManager> m_dbManager;
    std::unique_ptr<TSQLStringsHolderDispatcher> m_dispatcher;
    std::unique_ptr<TSQLStringsHolder> m_sqlStrings;
    std::unique_ptr<TLocalRunMarker> m_runMarker; // while the local file is open
};
