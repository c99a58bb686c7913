-- Statements of the application data module: PostgreSQL texts that differ from the MSSQL set.
-- GETDATEFORMAT reads no table of ours: it gives its one row on an empty database as well. The
-- server time is the server's local time, whole seconds, as the other servers give it.
GETDATEFORMAT=SELECT CAST('yyyy-mm-dd' AS VARCHAR(10)) AS DBDATEFORMAT
GETSERVERTIME=SELECT LOCALTIMESTAMP(0) AS SERVERDATETIME
LOCKEMPLOYEE=SELECT LASTOPERATION, LASTCHECKTIMESTAMP FROM EMPLOYEES WHERE EMPLOYEEID = %d FOR UPDATE
