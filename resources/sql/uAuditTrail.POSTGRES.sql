-- Audit trail: PostgreSQL texts that differ from the MSSQL set.
LASTROW=SELECT AUDITID, ROWHASH FROM AUDITLOG WHERE AUDITID = (SELECT MAX(AUDITID) FROM AUDITLOG) FOR UPDATE
-- A statement sees the rows committed when it began: a lock of the last row alone would hand the
-- second of two stations the row the first has just followed. Appenders queue here first.
LOCKCHAIN=LOCK TABLE AUDITLOG IN SHARE ROW EXCLUSIVE MODE
ROWHASHOF=SELECT ROWHASH FROM AUDITLOG WHERE AUDITID = %d FOR UPDATE
