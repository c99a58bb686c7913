#pragma once

#include "foundation/uExceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <utility>

// The four connection settings (HostName, DatabaseName, UserName, Password of the settings store).
struct TConnectionSettings {
    QString HostName;     // "host" or "host:port" ("host/port" is accepted too, as Firebird writes it)
    QString DatabaseName; // the server's database (Firebird: its path or alias); LOCAL: the SQLite file
    QString UserName;
    QString Password;
};

// Opens the Qt SQL connection of a dialect (the numbers of Dialect in uSQLStringsHolder.h):
// LOCAL a SQLite file, INTERBASE Firebird, MSSQL SQL Server over ODBC with FreeTDS, MYSQL MariaDB or
// MySQL, ORACLE through QOCI, POSTGRES PostgreSQL.
namespace DBConnection {

// "host:port", "host/port" or "host,port" (as each server's tools write it) into host and port; the
// port is -1 when the text names none.
std::pair<QString, int> SplitHostPort(const QString& hostName);

// The Qt SQL driver a dialect needs ("QSQLITE", "QIBASE", "QODBC", "QMYSQL", "QOCI", "QPSQL"); empty when unknown.
QString DriverName(int dialect);

// KronvikClock2.db in the user's data directory: the local database when DatabaseName is empty.
QString DefaultLocalDatabasePath();

// Every SQLite database file begins with the same 16 bytes; an empty file is a new database. True
// too for a file that cannot be read: opening it says why.
bool LooksLikeSQLiteFile(const QString& path);

// Opens `connectionName` for the dialect, replacing a connection of that name (clear the query pool
// using it first). A missing driver, a refused login or an unknown dialect raises EDatabaseError whose
// message names the cause; nothing stays registered then. LOCAL creates a missing file (and its
// folder), waits up to 5 s for another connection's lock and registers the Access functions format() and
// NOW(); MYSQL adds NO_BACKSLASH_ESCAPES to the
// session's sql_mode and talks utf8mb4; INTERBASE talks UTF8; POSTGRES keeps standard strings,
// gives up a lock wait after 50 s and a statement after 60 s. A server connection that is not open
// within 15 s (something on the port that never answers) is cut off and raises ConnectionLost.
QSqlDatabase Open(int dialect, const TConnectionSettings& settings, const QString& connectionName);

// Closes and removes the connection; nothing happens when there is none of that name.
void Close(const QString& connectionName);

// Cuts off the sockets a server connection opened (nothing else): every call over it fails at once.
void ShutDown(const QString& connectionName);

// Gives up a connection found dead without waiting for its server: its sockets are cut first, so
// the client library's goodbye (or a rollback) fails at once instead of waiting for an answer that
// may never come; then it is closed (its settings stay for Reopen). Clear the query pool's hold on
// it first.
void Abandon(const QString& connectionName);

// Gives up an existing connection (as Abandon) and opens a new one of that name with its settings,
// prepared as Open does (a connection the server dropped is usable again). Raises EDatabaseError
// (ConnectionLost while the server cannot be reached) and leaves the connection closed then.
void Reopen(const QString& connectionName);

// What kind of failure a driver's error is, from the driver's error code and text.
TDatabaseFailure ClassifyError(const QString& driverName, const QSqlError& error);
// The short message of a failure kind, in the user's language ("The database cannot be reached.").
QString FailureMessage(TDatabaseFailure failure);
// The exception for a driver's error: the kind's short message, and as details the driver's text
// followed by the statement (when there is one).
EDatabaseError ErrorFor(const QString& driverName, const QSqlError& error, const QString& statement = {});

// Registers on an open SQLite connection the Access functions the LOCAL statements use:
//   format(text, dateFormat) -> 'yyyy-mm-dd hh:mm:ss', reading text as an ISO date (with or without
//       time) or as a date in dateFormat (such as 'dd/mm/yyyy' or 'M/d/yyyy') followed by an optional
//       time; text it cannot read comes back unchanged, NULL stays NULL;
//   NOW() -> the local time as 'yyyy-mm-dd hh:mm:ss'.
void RegisterLocalFunctions(const QSqlDatabase& db);

} // namespace DBConnection
