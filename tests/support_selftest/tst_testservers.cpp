// The test-server helpers themselves: each server gives a fresh database that takes a table and
// keeps non-ASCII text, and the database is gone after DropDatabase.
#include "tests/support/TestServers.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using TestServers::Database;

// Qt Test runs each private slot as a test function, and a slot ending in _data supplies the rows
// that its partner reads with QFETCH.
class TestTestServers final : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void namesAreUnique();
    void refusedLoginSaysWhy_data();
    void refusedLoginSaysWhy();

private:
    static std::optional<Database> Create(const QString& server, const QString& prefix);
};

std::optional<Database> TestTestServers::Create(const QString& server, const QString& prefix)
{
    // Any name other than MariaDB or Firebird selects PostgreSQL, so data-row server names must
    // match these spellings exactly.
    return server == u"MariaDB"    ? TestServers::CreateMariaDbDatabase(prefix)
           : server == u"Firebird" ? TestServers::CreateFirebirdDatabase(prefix)
                                   : TestServers::CreatePostgresDatabase(prefix);
}

// Each row pairs a server with a query for its database character set and the name that query must
// return; roundTrip trims the answer before comparing.
void TestTestServers::roundTrip_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("charsetQuery");
    QTest::addColumn<QString>("charset");
    QTest::newRow("MariaDB") << QStringLiteral("MariaDB") << QStringLiteral("SELECT @@character_set_database")
                             << QStringLiteral("utf8mb4");
    QTest::newRow("Firebird") << QStringLiteral("Firebird")
                              << QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")
                              << QStringLiteral("UTF8");
    QTest::newRow("PostgreSQL") << QStringLiteral("PostgreSQL")
                                << QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database "
                                                  "WHERE datname = current_database()")
                                << QStringLiteral("UTF8");
}

void TestTestServers::roundTrip()
{
    QFETCH(QString, server);
    QFETCH(QString, charsetQuery);
    QFETCH(QString, charset);
    const auto database = Create(server, QStringLiteral("Self-Test"));
    TESTSERVERS_REQUIRE(database);
    // Latin-1 letters, an apostrophe, a backslash and CJK characters together, so a narrow
    // character set or an escaping step would change the text on its way back.
    const QString text = QStringLiteral("Peña's café \\ Ørsted 日本");
    {
        // Drops the database when the block ends, on success or on the early return of a failing
        // check, and before the reopen below.
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*database); });
        TestServers::Connection connection(*database);
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        QSqlQuery query(connection.database());
        QVERIFY2(query.exec(charsetQuery) && query.next(), qPrintable(query.lastError().text()));
        QCOMPARE(query.value(0).toString().trimmed(), charset);
        QVERIFY2(query.exec(QStringLiteral("CREATE TABLE NOTE (ID INTEGER NOT NULL PRIMARY KEY, "
                                           "BODY VARCHAR(100))")),
                 qPrintable(query.lastError().text()));
        // The bound parameter carries this text; the literal insert below covers quoting inside
        // SQL text.
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO NOTE (ID, BODY) VALUES (?, ?)")));
        query.addBindValue(1);
        query.addBindValue(text);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        // A literal with a backslash must survive too: MariaDB sessions run NO_BACKSLASH_ESCAPES,
        // PostgreSQL keeps standard strings.
        QVERIFY2(query.exec(QStringLiteral("INSERT INTO NOTE (ID, BODY) VALUES (2, 'a\\''b')")),
                 qPrintable(query.lastError().text()));
        // ORDER BY ID returns the bound row first and the literal row second, as the checks below
        // expect.
        QVERIFY2(query.exec(QStringLiteral("SELECT BODY FROM NOTE ORDER BY ID")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), text);
        QVERIFY(query.next());
        // The SQL literal holds a backslash and then a doubled quote, so with standard strings it
        // stores a, backslash, quote, b.
        QCOMPARE(query.value(0).toString(), QStringLiteral("a\\'b"));
    }
    // Dropped: a second drop has nothing left to remove (MariaDB's IF EXISTS makes it succeed).
    TestServers::Connection again(*database);
    // A connection to the dropped name must fail; a database left behind would open here.
    QVERIFY(!again.isOpen());
}

// Two databases asked for with one prefix must get names that both start with the prefix and an
// underscore yet differ, so tests sharing a prefix never share a database.
void TestTestServers::namesAreUnique()
{
    const auto first = TestServers::CreateMariaDbDatabase(QStringLiteral("same"));
    TESTSERVERS_REQUIRE(first);
    const auto dropFirst = qScopeGuard([&] { TestServers::DropDatabase(*first); });
    const auto second = TestServers::CreateMariaDbDatabase(QStringLiteral("same"));
    const auto dropSecond = qScopeGuard([&] { TestServers::DropDatabase(*second); });
    QVERIFY(first->database.startsWith(u"same_"));
    QVERIFY(first->database != second->database);
}

void TestTestServers::refusedLoginSaysWhy_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QByteArray>("passwordVariable");
    // Each row names the environment variable holding that server's password, which the test
    // spoils for one attempt.
    QTest::newRow("MariaDB") << QStringLiteral("MariaDB") << QByteArray("HORAVANT_TEST_MYSQL_PASSWORD");
    QTest::newRow("Firebird") << QStringLiteral("Firebird") << QByteArray("HORAVANT_TEST_FIREBIRD_PASSWORD");
    QTest::newRow("PostgreSQL") << QStringLiteral("PostgreSQL") << QByteArray("HORAVANT_TEST_POSTGRES_PASSWORD");
}

// A server that refuses must fail the test with its reason, not skip it as if none were started.
void TestTestServers::refusedLoginSaysWhy()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, passwordVariable);
    const QByteArray password = qgetenv(passwordVariable.constData());
    // With no password set there is no login to refuse; an empty optional hands
    // TESTSERVERS_REQUIRE the same result a failed creation gives.
    if (password.isEmpty())
        TESTSERVERS_REQUIRE(std::optional<Database>());
    // Declared before the change, so the real password comes back on every exit, also when a check
    // below fails.
    const auto restore = qScopeGuard([&] { qputenv(passwordVariable.constData(), password); });
    // Appending to the real password gives a wrong one that is still not empty.
    qputenv(passwordVariable.constData(), password + "-wrong");
    QVERIFY(!Create(server, QStringLiteral("refused")));
    // The helpers' last error must name the server, so a failure shows which server refused.
    QVERIFY2(TestServers::LastError().contains(server), qPrintable(TestServers::LastError()));
}

QTEST_GUILESS_MAIN(TestTestServers)
#include "tst_testservers.moc"
