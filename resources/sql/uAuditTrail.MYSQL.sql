-- Audit trail: MySQL/MariaDB texts that differ from the MSSQL set.
-- The last row by a locking read of the index from its end: it waits for a row another station
-- is appending (a MAX in a subquery would read an older snapshot).
LASTROW=SELECT AUDITID, ROWHASH FROM AUDITLOG ORDER BY AUDITID DESC LIMIT 1 FOR UPDATE
ROWHASHOF=SELECT ROWHASH FROM AUDITLOG WHERE AUDITID = %d FOR UPDATE
