-- Audit trail: MySQL/MariaDB texts that differ from the MSSQL set.
-- A plain read in a transaction sees the snapshot of its first read, so the chain's first row is
-- locked first (stations append one after the other) and the last row is then read by a locking
-- read, which sees what the station before committed.
LOCKCHAIN=SELECT AUDITID FROM AUDITLOG WHERE AUDITID = 0 FOR UPDATE
LASTROW=SELECT AUDITID, ROWHASH FROM AUDITLOG ORDER BY AUDITID DESC LIMIT 1 FOR UPDATE
ROWHASHOF=SELECT ROWHASH FROM AUDITLOG WHERE AUDITID = %d FOR UPDATE
