-- Statements of the due-report dispatch: local SQLite database.
GETEMAILREPORTS=SELECT * FROM EMAILREPORTS WHERE NEXTREPORT <= format('%s', '<#SHORTDATEFORMAT/>') ORDER BY EMAILREPORTID
-- Both sides of the comparison in one text form, whatever form the stored text has.
UPDATEEMAILREPORT=UPDATE EMAILREPORTS SET NEXTREPORT = format('%s', '<#SHORTDATEFORMAT/>') WHERE EMAILREPORTID = %d AND format(NEXTREPORT, '<#SHORTDATEFORMAT/>') = format('%s', '<#SHORTDATEFORMAT/>')
