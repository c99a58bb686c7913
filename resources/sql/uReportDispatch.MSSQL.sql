-- Statements of the due-report dispatch (mail/uReportDispatch.h): the common set.
GETEMAILREPORTS=SELECT * FROM EMAILREPORTS WHERE NEXTREPORT <= '%s' ORDER BY EMAILREPORTID
-- Moves a row's next date only when it still holds the one read: another station may have moved it.
UPDATEEMAILREPORT=UPDATE EMAILREPORTS SET NEXTREPORT = '%s' WHERE EMAILREPORTID = %d AND NEXTREPORT = '%s'
