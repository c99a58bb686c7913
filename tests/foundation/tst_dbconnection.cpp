// DBConnection: the local SQLite file with its Access functions, and how a failed connection reads.

#include "tests/foundation/DBTestBackend.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The single value of a one-row, one-column SELECT.
TField Value(TDBManager& manager, const QString& expression)
{
    // The alias gives the single column a known name, whatever the expression is.
    auto query = manager.Open(u"SELECT "_s + expression + u" AS V"_s);
    return query->FieldByName(u"V"_s);
}

// Wraps the text in single quotes and doubles each quote inside it. For example, dd/mm/yyyy
// becomes 'dd/mm/yyyy' and O'Brien becomes 'O''Brien'. The copy is needed because replace changes
// the string it is called on.
QString SqlText(const QString& text) { return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\''; }

} // namespace

// Each X_data slot fills the rows that its X slot reads back with QFETCH. The session, login and
// silent-server tests need a live server or a local socket. The classification tests build a
// QSqlError by hand.
class TestDBConnection final : public QObject {
    Q_OBJECT

private slots:
    void localFileAndFolderAreCreated();
    void format_data();
    void format();
    void formatInLocalStatement();
    void now();
    void missingDriverIsNamed();
    void unknownDialect();
    void refusedLogin_data();
    void refusedLogin();
    void mySqlSession();
    void postgresSession();
    void postgresFailureKinds_data();
    void postgresFailureKinds();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void silentServerEndsTheOpen_data();
    void silentServerEndsTheOpen();
};

// Neither folder level of the path exists in the fresh temporary folder, so the open must create
// the folders as well as the file. For LOCAL the first setting, which holds the server elsewhere,
// is empty, and the second setting carries the file path.
void TestDBConnection::localFileAndFolderAreCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"new/folder/KronvikClock2.db"_s);
    const QString name = UniqueConnectionName();
    // The guard closes the named connection on every exit, including the early return of a failed
    // QVERIFY.
    const auto close = qScopeGuard([&] { DBConnection::Close(name); });

    const QSqlDatabase db = DBConnection::Open(Dialect::LOCAL, {QString(), path, QString(), QString()}, name);
    QVERIFY(db.isOpen());
    QCOMPARE(db.driverName(), u"QSQLITE"_s);
    QVERIFY(QFileInfo::exists(path));
}

// The expected text is always the canonical yyyy-MM-dd HH:mm:ss layout. In the format, mm and m
// stand for the month, as do Qt's M letters. An argument that cannot be read as a date in the
// given format comes back unchanged.
void TestDBConnection::format_data()
{
    QTest::addColumn<QString>("argument"); // SQL expression of the first argument
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QVariant>("expected");

    const QString iso = u"yyyy-mm-dd"_s;
    QTest::newRow("ISO date") << u"'2024-03-05'"_s << iso << QVariant(u"2024-03-05 00:00:00"_s);
    QTest::newRow("ISO date-time") << u"'2024-03-05 08:07:09'"_s << iso << QVariant(u"2024-03-05 08:07:09"_s);
    QTest::newRow("ISO with T, no seconds") << u"'2024-03-05T08:07'"_s << iso << QVariant(u"2024-03-05 08:07:00"_s);
    // ISO input is recognised first, so a day-first format does not reorder it.
    QTest::newRow("ISO whatever the format") << u"'2024-03-05 08:07:09'"_s << u"dd/mm/yyyy"_s
                                             << QVariant(u"2024-03-05 08:07:09"_s);
    QTest::newRow("day first") << u"'05/03/2024 08:07:09'"_s << u"dd/mm/yyyy"_s
                               << QVariant(u"2024-03-05 08:07:09"_s);
    QTest::newRow("month first, Qt letters") << u"'3/5/2024'"_s << u"M/d/yyyy"_s << QVariant(u"2024-03-05 00:00:00"_s);
    // A 12-hour time is accepted: 8:07 PM becomes 20:07.
    QTest::newRow("afternoon") << u"'3/5/2024 8:07 PM'"_s << u"m/d/yyyy"_s << QVariant(u"2024-03-05 20:07:00"_s);
    // 12:30 am is the half hour after midnight, so the hour becomes 00, not 12.
    QTest::newRow("just after midnight") << u"'12/5/2024 12:30 am'"_s << u"m/d/yyyy"_s
                                         << QVariant(u"2024-12-05 00:30:00"_s);
    // The two-digit year 24 is read as 2024.
    QTest::newRow("two-digit year") << u"'05.03.24'"_s << u"dd.mm.yy"_s << QVariant(u"2024-03-05 00:00:00"_s);
    // The argument is a bare number, not a quoted text: the day count of 2024-03-05 plus 0.75 of a
    // day, which is 18:00. It is printed with 15 significant digits so the fraction survives.
    QTest::newRow("day count") << QString::number(DateTimeConv::EncodeDate(2024, 3, 5) + 0.75, 'g', 15) << iso
                               << QVariant(u"2024-03-05 18:00:00"_s);
    QTest::newRow("not a date stays as it is") << u"'not a date'"_s << iso << QVariant(u"not a date"_s);
    // 2024 has no February 30th, so the text is kept as it is instead of rolling over into March.
    QTest::newRow("impossible day stays") << u"'2024-02-30'"_s << iso << QVariant(u"2024-02-30"_s);
    QTest::newRow("impossible hour stays") << u"'2024-03-05 25:00:00'"_s << iso << QVariant(u"2024-03-05 25:00:00"_s);
    // 25 cannot be a month, so reading this text month-first fails and the text stays unchanged.
    QTest::newRow("day first read month first stays") << u"'25/12/2024'"_s << u"mm/dd/yyyy"_s
                                                       << QVariant(u"25/12/2024"_s);
    // QVariant(QString()) is valid, so this row expects a non-null, empty field: an empty text
    // must not turn into NULL.
    QTest::newRow("empty stays") << u"''"_s << iso << QVariant(QString());
    QTest::newRow("null stays null") << u"NULL"_s << iso << QVariant();
}

void TestDBConnection::format()
{
    QFETCH(QString, argument);
    QFETCH(QString, dateFormat);
    QFETCH(QVariant, expected);

    // Each row gets its own fresh SQLite database, on whose connection format() must be callable.
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    const TField value = Value(db.Manager(), u"format(%1, %2)"_s.arg(argument, SqlText(dateFormat)));
    // An invalid QVariant in a row stands for SQL NULL. Every other row requires a non-null field.
    QCOMPARE(value.IsNull(), !expected.isValid());
    QCOMPARE(value.AsString(), expected.toString());
}

// The LOCAL statements compare stored ISO timestamps with format() of a date in the database format.
void TestDBConnection::formatInLocalStatement()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    // The four stamps sit on both sides of each bound. The row at 23:59 on the 4th is just below
    // the lower bound, and midnight on the 6th fails the strict <. Only rows 2 and 3 remain.
    manager.Execute(u"CREATE TABLE CHECKRECORD (CHECKID INTEGER, CHECKINTIMESTAMP TIMESTAMP)"_s);
    manager.Execute(u"INSERT INTO CHECKRECORD VALUES (1, '2024-03-04 23:59:00'), (2, '2024-03-05 00:00:00'), "
                    "(3, '2024-03-05 17:30:00'), (4, '2024-03-06 00:00:00')"_s);

    // format and FORMAT are both written to show that SQLite matches function names without regard
    // to case. The comparison is on text, and it orders correctly only because format() yields the
    // same yyyy-MM-dd HH:mm:ss layout as the stored values.
    auto rows = manager.OpenFmt(u"SELECT CHECKID FROM CHECKRECORD WHERE CHECKINTIMESTAMP >= "
                                "format('%s', 'dd/mm/yyyy') AND CHECKINTIMESTAMP < "
                                "FORMAT('%s', 'dd/mm/yyyy') ORDER BY CHECKINTIMESTAMP"_s,
                                {u"05/03/2024"_s, u"06/03/2024"_s});
    QList<int> ids;
    for (; !rows->Eof(); rows->Next())
        ids << rows->FieldByName(u"CHECKID"_s).AsInteger();
    QCOMPARE(ids, (QList<int>{2, 3}));
}

void TestDBConnection::now()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    const QDateTime before = QDateTime::currentDateTime();
    const TField value = Value(db.Manager(), u"NOW()"_s);
    const QDateTime after = QDateTime::currentDateTime();

    // Nineteen characters: a date, one space and a time, with no T and no fraction of a second.
    static const QRegularExpression canonical(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s);
    QVERIFY2(canonical.match(value.AsString()).hasMatch(), qPrintable(value.AsString()));
    // Seconds are whole, so the value lies between the two readings cut to the second.
    const auto seconds = [](const QDateTime& t) { return DateTimeConv::FromQDateTime(t.addMSecs(-t.time().msec())); };
    // Both sides are day counts (doubles), so the checks compare instants.
    QVERIFY(value.AsDateTime() >= seconds(before));
    QVERIFY(value.AsDateTime() <= seconds(after));
}

void TestDBConnection::missingDriverIsNamed()
{
    // With the Oracle driver present, the open would try to reach a real server, and this test
    // would no longer be about a missing driver.
    if (QSqlDatabase::isDriverAvailable(u"QOCI"_s))
        QSKIP("the Oracle driver is installed here");
    const QString name = UniqueConnectionName();
    try {
        DBConnection::Open(Dialect::ORACLE, {u"localhost"_s, u"XE"_s, u"u"_s, u"p"_s}, name);
        QFAIL("opened without a driver");
    } catch (const EDatabaseError& e) {
        // The message must name the driver that is missing.
        QVERIFY2(e.Message().contains(u"QOCI"_s), qPrintable(e.Message()));
    }
    // A failed open must not leave its connection name registered.
    QVERIFY(!QSqlDatabase::contains(name));
}

void TestDBConnection::unknownDialect()
{
    try {
        // 7 is passed as a dialect that Open does not handle. The error must quote it back.
        DBConnection::Open(7, {}, UniqueConnectionName());
        QFAIL("opened an unknown dialect");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(u'7'), qPrintable(e.Message()));
    }
}

void TestDBConnection::refusedLogin_data()
{
    QTest::addColumn<int>("dialect");
    // The reason column holds a fragment of the server's own refusal text, which must reach
    // Details.
    QTest::addColumn<QString>("reason"); // what the server says, in the message
    QTest::newRow("MariaDB") << int(Dialect::MYSQL) << u"Access denied"_s;
    QTest::newRow("Firebird") << int(Dialect::INTERBASE) << u"user name and password are not defined"_s;
    QTest::newRow("PostgreSQL") << int(Dialect::POSTGRES) << u"password authentication failed"_s;
}

void TestDBConnection::refusedLogin()
{
    QFETCH(int, dialect);
    QFETCH(QString, reason);

    const auto server = TestServers::CreateDatabase(dialect, u"dbconnection"_s);
    TESTSERVERS_REQUIRE(server);
    const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
    const QString name = UniqueConnectionName();
    TConnectionSettings settings = SettingsOf(*server);
    // Appending to the right password keeps every other setting valid, so the refusal comes from
    // the login alone.
    settings.Password += u"-wrong"_s;
    try {
        DBConnection::Open(dialect, settings, name);
        QFAIL("a wrong password was accepted");
    } catch (const EDatabaseError& e) {
        // The server's reason and the driver name belong in Details. Message is the fixed sentence
        // shown to the user.
        QVERIFY2(e.Details().contains(reason), qPrintable(e.Details()));
        QVERIFY2(e.Details().contains(DBConnection::DriverName(dialect)), qPrintable(e.Details()));
        QCOMPARE(e.Message(), u"Cannot connect to the database."_s);
    }
    QVERIFY(!QSqlDatabase::contains(name)); // nothing half-open stays behind
}

void TestDBConnection::mySqlSession()
{
    const auto server = TestServers::CreateMariaDbDatabase(u"dbconnection"_s);
    TESTSERVERS_REQUIRE(server);
    const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
    const QString name = UniqueConnectionName();
    const auto close = qScopeGuard([&] { DBConnection::Close(name); });

    const QSqlDatabase db = DBConnection::Open(Dialect::MYSQL, SettingsOf(*server), name);
    QSqlQuery query(db);
    // The C++ literal sends a\b. The server returns it unchanged only when the session's sql_mode
    // contains NO_BACKSLASH_ESCAPES.
    QVERIFY2(query.exec(u"SELECT @@SESSION.sql_mode, @@character_set_client, 'a\\b'"_s),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QVERIFY2(query.value(0).toString().contains(u"NO_BACKSLASH_ESCAPES"_s), qPrintable(query.value(0).toString()));
    // The client character set must be utf8mb4, the one that covers all of Unicode.
    QCOMPARE(query.value(1).toString(), u"utf8mb4"_s);
    QCOMPARE(query.value(2).toString(), u"a\\b"_s); // a backslash is an ordinary letter
}

// A PostgreSQL session: a backslash is an ordinary letter, texts travel as UTF-8, and a lock and
// a statement are waited for a limited time.
void TestDBConnection::postgresSession()
{
    const auto server = TestServers::CreatePostgresDatabase(u"dbconnection"_s);
    TESTSERVERS_REQUIRE(server);
    const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
    const QString name = UniqueConnectionName();
    const auto close = qScopeGuard([&] { DBConnection::Close(name); });

    const QSqlDatabase db = DBConnection::Open(Dialect::POSTGRES, SettingsOf(*server), name);
    QSqlQuery query(db);
    QVERIFY2(query.exec(u"SELECT current_setting('lock_timeout'), 'Ñandú ½ €', 'a\\b', "
                        "current_setting('statement_timeout')"_s),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // PostgreSQL reports the limits in its own units: 50 seconds for a lock wait and one minute
    // for a statement.
    QCOMPARE(query.value(0).toString(), u"50s"_s);
    QCOMPARE(query.value(3).toString(), u"1min"_s);
    // The non-ASCII text must come back with the same characters, which it does only when the
    // session's encoding matches UTF-8.
    QCOMPARE(query.value(1).toString(), u"Ñandú ½ €"_s);
    QCOMPARE(query.value(2).toString(), u"a\\b"_s);
}

// PostgreSQL names its conditions by SQLSTATE; a broken link often comes with libpq's text alone.
void TestDBConnection::postgresFailureKinds_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("failure");
    const auto row = [](const char* name, const QString& state, const QString& text, TDatabaseFailure failure) {
        QTest::newRow(name) << state << text << int(failure);
    };
    row("deadlock", u"40P01"_s, u"deadlock detected"_s, TDatabaseFailure::Conflict);
    row("serialization", u"40001"_s, u"could not serialize access"_s, TDatabaseFailure::Conflict);
    row("same key", u"23505"_s, u"duplicate key value violates unique constraint"_s, TDatabaseFailure::Conflict);
    row("lock time-out", u"55P03"_s, u"canceling statement due to lock timeout"_s, TDatabaseFailure::Busy);
    row("statement time-out", u"57014"_s, u"canceling statement due to statement timeout"_s,
        TDatabaseFailure::Busy);
    row("disk full", u"53100"_s, u"could not extend file"_s, TDatabaseFailure::DiskFull);
    row("too long", u"22001"_s, u"value too long for type character varying(3)"_s, TDatabaseFailure::TooLong);
    row("session ended", u"57P01"_s, u"terminating connection due to administrator command"_s,
        TDatabaseFailure::ConnectionLost);
    // Class 08 SQLSTATEs are connection failures, so the code alone decides this row, even with no
    // text.
    row("link failure", u"08006"_s, QString(), TDatabaseFailure::ConnectionLost);
    // These two rows carry no SQLSTATE, so only libpq's text can mark them as a lost connection.
    row("closed unexpectedly", QString(),
        u"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally"_s,
        TDatabaseFailure::ConnectionLost);
    row("refused", QString(), u"connection to server at \"127.0.0.1\", port 1 failed: Connection refused"_s,
        TDatabaseFailure::ConnectionLost);
    // A SQLSTATE that is neither a conflict, a wait, space, length nor connection falls to Other.
    row("syntax", u"42601"_s, u"syntax error at or near \"SELEC\""_s, TDatabaseFailure::Other);
}

void TestDBConnection::postgresFailureKinds()
{
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(int, failure);
    // The error is built by hand with no driver text, the server text and the SQLSTATE as native
    // code. This tests the classification without a server.
    const QSqlError error(QString(), text, QSqlError::StatementError, state);
    QCOMPARE(int(DBConnection::ClassifyError(u"QPSQL"_s, error)), failure);
}

// A full disk, as each server reports it, is told as such (the user can act on it), and nothing
// near it is mistaken for one.
void TestDBConnection::fullDiskIsNamed_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("failure");
    const auto row = [](const char* name, const QString& driver, const QString& code, const QString& text,
                        TDatabaseFailure failure) {
        QTest::newRow(name) << driver << code << text << int(failure);
    };
    // The native code 13 comes with a full-disk text, while 10 is an I/O error. Only the first may
    // read as a full disk.
    row("SQLite full", u"QSQLITE"_s, u"13"_s, u"database or disk is full"_s, TDatabaseFailure::DiskFull);
    row("SQLite I/O error", u"QSQLITE"_s, u"10"_s, u"disk I/O error"_s, TDatabaseFailure::Other);
    row("MariaDB disk full", u"QMYSQL"_s, u"1021"_s, u"Disk full (/tmp/x); waiting for someone to free some space"_s,
        TDatabaseFailure::DiskFull);
    row("MariaDB table full", u"QMYSQL"_s, u"1114"_s, u"The table 'CHECKRECORD' is full"_s, TDatabaseFailure::DiskFull);
    // The native code 3 is not specific, so only the operating system's no-space text inside the
    // message makes this row DiskFull.
    row("MariaDB write error 28", u"QMYSQL"_s, u"3"_s,
        u"Error writing file './db/CHECKRECORD.ibd' (Errcode: 28 \"No space left on device\")"_s,
        TDatabaseFailure::DiskFull);
    // The same code 1030 appears twice. Error 28 with no space left gives DiskFull, while error
    // 168 gives Other. The classifier must read the text, not only the code.
    row("MariaDB engine error 28", u"QMYSQL"_s, u"1030"_s,
        u"Got error 28 \"No space left on device\" from storage engine InnoDB"_s, TDatabaseFailure::DiskFull);
    row("MariaDB other engine error", u"QMYSQL"_s, u"1030"_s, u"Got error 168 from storage engine InnoDB"_s,
        TDatabaseFailure::Other);
    row("Firebird write", u"QIBASE"_s, u"-902"_s,
        u"I/O error during \"write\" operation for file \"/db/x.fdb\" Error while trying to write to file "
        "No space left on device"_s,
        TDatabaseFailure::DiskFull);
}

void TestDBConnection::fullDiskIsNamed()
{
    QFETCH(QString, driver);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, failure);
    // The same hand-built error as for PostgreSQL, with the row's driver name and native code.
    const QSqlError error(QString(), text, QSqlError::StatementError, code);
    QCOMPARE(int(DBConnection::ClassifyError(driver, error)), failure);
}

// Something on the server's port takes the connection and never answers: the open ends after its
// time limit with the server named unreachable, instead of waiting for good.
void TestDBConnection::silentServerEndsTheOpen_data()
{
    QTest::addColumn<int>("dialect");
    QTest::newRow("MariaDB") << int(Dialect::MYSQL);
    QTest::newRow("Firebird") << int(Dialect::INTERBASE);
    QTest::newRow("PostgreSQL") << int(Dialect::POSTGRES);
}

void TestDBConnection::silentServerEndsTheOpen()
{
    QFETCH(int, dialect);
    // The kernel completes the connections of a listening socket that nobody accepts.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto closeListener = qScopeGuard([&] { ::close(listener); });
    // The zeroed address leaves port 0, so bind takes a free port chosen by the kernel.
    // getsockname then reads that port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The backlog of 4 lets the kernel finish the handshake, though nothing ever calls accept.
    QCOMPARE(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The server is given as host:port so each driver goes to the silent listener. The database
    // path is only there to fill the setting.
    const TConnectionSettings settings{u"127.0.0.1:%1"_s.arg(ntohs(address.sin_port)), u"/nowhere/x.fdb"_s,
                                       u"user"_s, u"password"_s};
    const QString name = UniqueConnectionName();
    QElapsedTimer took;
    took.start();
    try {
        DBConnection::Open(dialect, settings, name);
        QFAIL("a silent server was taken for an open database");
    } catch (const EDatabaseError& error) {
        // The silence must be classified as a lost connection, the failure that says the server
        // could not be reached.
        QVERIFY2(error.Failure() == TDatabaseFailure::ConnectionLost, qPrintable(error.Details()));
    }
    // Measured over the whole open: the driver's own time limit must end it well within 25
    // seconds.
    QVERIFY2(took.elapsed() < 25000, qPrintable(u"the open took %1 ms"_s.arg(took.elapsed())));
    // The failed open must not leave its connection name registered.
    QVERIFY(!QSqlDatabase::contains(name));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDBConnection)
#include "tst_dbconnection.moc"
