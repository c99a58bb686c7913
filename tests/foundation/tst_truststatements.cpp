// The statements of the schema upgrade and the audit trail on the dialects without a test server
// (SQL Server, Oracle) beside the others: each dialect finds a text for every name, falling back to
// the common set, and the texts that must differ do.
#include "foundation/uSQLStringsHolder.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Holders are built by name, uSchemaUpgrade or uAuditTrail, and the dialect set on a holder
// decides which text GetStatement returns.
class TestTrustStatements : public QObject
{
    Q_OBJECT
private slots:
    void everyDialectHasEveryStatement_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("name");
        // Each name becomes its own row, labelled with its holder, so a missing text fails just
        // that row.
        for (const QString& name : {u"CREATEVERSIONTABLE"_s, u"INSERTVERSION"_s, u"READVERSION"_s, u"LOCKVERSION"_s,
                                    u"SETVERSION"_s, u"WIDENPASSWORD"_s, u"CREATELOGINFAILURES"_s,
                                    u"STOREDPASSWORDS"_s, u"SETPASSWORD"_s, u"CREATEAUDITLOG"_s})
            QTest::addRow("upgrade %s", qPrintable(name)) << u"uSchemaUpgrade"_s << name;
        for (const QString& name : {u"LASTROW"_s, u"INSERTROW"_s, u"BEGINCHAIN"_s, u"ALLROWS"_s, u"ROWSOF"_s,
                                    u"ROWSOFEMPLOYEE"_s, u"ROWSBETWEEN"_s, u"ROWHASHOF"_s})
            QTest::addRow("audit %s", qPrintable(name)) << u"uAuditTrail"_s << name;
    }
    void everyDialectHasEveryStatement()
    {
        QFETCH(QString, holder);
        QFETCH(QString, name);
        TSQLStringsHolder statements(holder);
        // The loop relies on the dialect values being consecutive integers from LOCAL up to
        // POSTGRES; a dialect numbered outside that range goes unchecked.
        for (int dialect = Dialect::LOCAL; dialect <= Dialect::POSTGRES; ++dialect) {
            statements.SetDialect(dialect);
            // A missing text shows up as an empty statement, and the failure message names the
            // dialect number.
            QVERIFY2(!statements.GetStatement(name).isEmpty(), qPrintable(u"dialect %1"_s.arg(dialect)));
        }
    }

    void dialectTexts_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("widen");
        // Each expected piece is a fragment the dialect's text must contain, not the whole
        // statement: for SQLite the lock is a subquery on AUDITLOG and the widening is just SELECT
        // 1.
        QTest::newRow("sqlite") << int(Dialect::LOCAL) << u"(SELECT MAX(AUDITID) FROM AUDITLOG)"_s << u"SELECT 1"_s;
        QTest::newRow("firebird") << int(Dialect::INTERBASE) << u"WITH LOCK"_s << u"TYPE VARCHAR(128)"_s;
        QTest::newRow("sql server") << int(Dialect::MSSQL) << u"UPDLOCK"_s << u"NVARCHAR(128)"_s;
        QTest::newRow("mariadb") << int(Dialect::MYSQL) << u"FOR UPDATE"_s << u"MODIFY USERPASSWORD VARCHAR(128)"_s;
        QTest::newRow("oracle") << int(Dialect::ORACLE) << u"FOR UPDATE"_s << u"VARCHAR2(128 CHAR)"_s;
        QTest::newRow("postgres") << int(Dialect::POSTGRES) << u"FOR UPDATE"_s << u"TYPE VARCHAR(128)"_s;
    }
    void dialectTexts()
    {
        QFETCH(int, dialect);
        QFETCH(QString, lock);
        QFETCH(QString, widen);
        TSQLStringsHolder audit(u"uAuditTrail"_s);
        // This test picks the dialect through SetActiveLanguage, while the one above uses
        // SetDialect, so both ways of choosing it are exercised.
        audit.SetActiveLanguage(dialect);
        QVERIFY2(audit.GetStatement(u"LASTROW"_s).contains(lock), qPrintable(audit.GetStatement(u"LASTROW"_s)));
        TSQLStringsHolder upgrade(u"uSchemaUpgrade"_s);
        upgrade.SetActiveLanguage(dialect);
        QVERIFY2(upgrade.GetStatement(u"WIDENPASSWORD"_s).contains(widen),
                 qPrintable(upgrade.GetStatement(u"WIDENPASSWORD"_s)));
        // Placeholders are filled with their quotes doubled.
        upgrade.Params() = {u"USERPASSWORD=a'b"_s, u"EMPLOYEEID=7"_s, u"OLDPASSWORD=c'd"_s};
        // The password values come out quoted with their inner quote doubled while EMPLOYEEID
        // stays bare, and the same expected text holds for every dialect row.
        QCOMPARE(upgrade.GetStatement(u"SETPASSWORD"_s),
                 u"UPDATE EMPLOYEES SET USERPASSWORD = 'a''b' WHERE EMPLOYEEID = 7 AND USERPASSWORD = 'c''d'"_s);
    }
};

QTEST_GUILESS_MAIN(TestTrustStatements)
#include "tst_truststatements.moc"
