-- Audit trail: SQLite texts that differ from the MSSQL set (the IMMEDIATE transaction holds the
-- file's write lock already).
LASTROW=SELECT AUDITID, ROWHASH FROM AUDITLOG WHERE AUDITID = (SELECT MAX(AUDITID) FROM AUDITLOG)
