// TDBManager: the query pool, printf-style formatting, result sets read by column name, and a round trip of
// every value kind through SQLite, MariaDB, Firebird and PostgreSQL.

#include "tests/foundation/DBTestBackend.h"
#include "foundation/uSQLStringsHolder.h"

#include <QBuffer>
#include <QImage>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <map>
#include <thread>

namespace {

// Quote doubling as the statement holder does it for values spliced into SQL text.
QString Quoted(QString text) { return text.replace(u'\'', u"''"_s); }

// Draws a 24×16 gradient, with red and green rising along x and y, and encodes it as JPEG in
// memory. The resulting bytes contain 0xFF and zero bytes, which a text path would damage.
QByteArray SmallJpeg()
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, 128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // save needs Qt's JPEG writer. If it is missing, the array stays empty, and the FF D8 check in
    // roundTrip catches that.
    image.save(&buffer, "JPG");
    return bytes;
}

// 64 KiB of template-like text that also carries the characters SQL and C treat specially.
QString LargeMemo()
{
    // The pattern is 15 characters long, so the loop stops after 4370 copies (65550 characters),
    // and truncate brings the text back to exactly 65536.
    const QString pattern = u"AbC0+/=' \\\"%_;\n"_s;
    QString memo;
    while (memo.size() < 65536)
        memo += pattern;
    memo.truncate(65536);
    return memo;
}

} // namespace

// The slots cover the query pool, FormatSQL, TField conversions, round trips on four backends,
// failure classification and two multi-session cases.
class TestDBManager final : public QObject {
    Q_OBJECT

private slots:
    void pool_data();
    void pool();
    void openFailureFreesSlot();
    void failureLeavesPoolWhole_data();
    void failureLeavesPoolWhole();
    void executeFailureReleasesSlotAndNamesCause();
    void clearPoolThenOpenMakesFreshQuery();
    void noConnection_data();
    void noConnection();
    void formatSql_data();
    void formatSql();
    void formatSqlErrors_data();
    void formatSqlErrors();
    void resultSet();
    void fieldConversions_data();
    void fieldConversions();
    void roundTrip_data();
    void roundTrip();
    // Both slots reuse the four backend rows of roundTrip_data.
    void preparedRunsAgain_data() { roundTrip_data(); }
    void preparedRunsAgain();
    void boundValues_data() { roundTrip_data(); }
    void boundValues();
    void failureKinds_data();
    void failureKinds();
    void sqliteTransactionWaitsForTheWriter();
    void droppedSessionWhileRowsAreRead_data();
    void droppedSessionWhileRowsAreRead();
};

// ---------------------------------------------------------------------------------------------
// The pool

// Steps: "O" opens a result set, "R<k>" releases the k-th result set opened, "X" runs a statement.
void TestDBManager::pool_data()
{
    // openedSlots lists the Tag of each O, in the order they are opened. poolCount is the number
    // of pooled queries at the end.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("openedSlots");
    QTest::addColumn<int>("poolCount");

    QTest::newRow("nested opens use two slots; then the lowest is reused")
        << u"O O R0 R1 O"_s << QList<int>{0, 1, 0} << 2;
    QTest::newRow("releasing the second only reuses the second") << u"O O R1 O"_s << QList<int>{0, 1, 1} << 2;
    QTest::newRow("a hole is filled before the pool grows") << u"O O O R1 O O"_s << QList<int>{0, 1, 2, 1, 3} << 4;
    // Traced: O takes slot 0, and X borrows slot 1 (the pool grows to 2) and gives it back. R0
    // frees slot 0, the next X borrows and returns 0, and the last O takes 0. The tags are
    // therefore {0, 0} and the pool holds 2.
    QTest::newRow("a statement borrows and returns the lowest free slot")
        << u"O X R0 X O"_s << QList<int>{0, 0} << 2;
    // Each X borrows slot 0 and returns it before the next one, so the pool never grows past one
    // query.
    QTest::newRow("statements alone need one query") << u"X X X"_s << QList<int>{} << 1;
}

void TestDBManager::pool()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, openedSlots);
    QFETCH(int, poolCount);

    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    manager.Execute(u"CREATE TABLE T (ID INTEGER)"_s);
    // The CREATE TABLE used a slot. Clearing the pool empties it (its count becomes 0), so the
    // rows start numbering from slot 0.
    manager.ClearPool();

    // The handles stay alive in the vector, so each O keeps its slot busy until an R step releases
    // it. R<k> indexes this vector in the order the result sets were opened.
    std::vector<TPooledQuery> opened;
    QList<int> tags;
    for (const QString& step : steps.split(u' ')) {
        if (step == u"O") {
            opened.push_back(manager.Open(u"SELECT 1 AS ONE"_s));
            tags << opened.back()->Tag();
            QVERIFY(manager.IsSlotBusy(opened.back()->Tag()));
        } else if (step == u"X") {
            manager.Execute(u"INSERT INTO T (ID) VALUES (1)"_s);
        } else {
            TPooledQuery& query = opened.at(step.mid(1).toInt());
            const int slot = query->Tag();
            // Release gives the slot back at once, while the handle itself stays in the vector.
            query.Release();
            QVERIFY(!manager.IsSlotBusy(slot));
        }
    }
    QCOMPARE(tags, openedSlots);
    QCOMPARE(manager.PoolCount(), poolCount);
}

void TestDBManager::openFailureFreesSlot()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();

    // Empty SQL makes Open throw after taking a slot.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, (void)manager.Open(QString()));
    QCOMPARE(manager.PoolCount(), 1);
    QVERIFY(!manager.IsSlotBusy(0)); // the caller never got the query: the failure gave it back
    // The slot given back is the one that the next open reuses.
    const auto next = manager.Open(u"SELECT 1 AS ONE"_s);
    QCOMPARE(next->Tag(), 0);
}

// However a scope that holds queries is left, every slot is free afterwards.
void TestDBManager::failureLeavesPoolWhole_data()
{
    QTest::addColumn<QString>("path");
    // Each name is also a key of the paths map in failureLeavesPoolWhole, and must match it
    // exactly for map::at to find the path.
    for (const char* path :
         {"open", "open with format", "prepare", "prepared run fails", "open fails", "second open fails",
          "execute fails", "moved", "assigned over", "in a transaction"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestDBManager::failureLeavesPoolWhole()
{
    QFETCH(QString, path);
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    manager.Execute(u"CREATE TABLE T (ID INTEGER)"_s);
    const QString bad = u"SELECT NOSUCHCOLUMN FROM T"_s;
    // Every path must end in an exception caught as Exception, thrown either by fail or by a
    // failing manager call.
    const auto fail = [] { throw Exception(u"failed between open and release"_s); };

    const std::map<QString, std::function<void()>> paths{
        {u"open"_s,
         [&] {
             const auto rows = manager.Open(u"SELECT ID FROM T"_s);
             fail();
         }},
        {u"open with format"_s,
         [&] {
             const auto rows = manager.OpenFmt(u"SELECT %d AS ONE"_s, {1});
             fail();
         }},
        {u"prepare"_s,
         [&] {
             const auto insert = manager.Prepare(u"INSERT INTO T (ID) VALUES (:ID)"_s);
             fail();
         }},
        {u"prepared run fails"_s, [&] { manager.ExecPrepared(manager.Prepare(bad).get()); }},
        {u"open fails"_s, [&] { (void)manager.Open(bad); }},
        {u"second open fails"_s,
         [&] {
             const auto rows = manager.Open(u"SELECT ID FROM T"_s);
             (void)manager.Open(bad);
         }},
        {u"execute fails"_s, [&] { manager.Execute(u"INSERT INTO NOSUCHTABLE (ID) VALUES (1)"_s); }},
        {u"moved"_s,
         [&] {
             auto rows = manager.Open(u"SELECT ID FROM T"_s);
             const TPooledQuery kept = std::move(rows);
             fail();
         }},
        {u"assigned over"_s,
         [&] {
             // The second Open runs while slot 0 is still held, so it takes slot 1. Only the
             // assignment then returns slot 0.
             auto rows = manager.Open(u"SELECT 1 AS ONE"_s);
             rows = manager.Open(u"SELECT 2 AS TWO"_s);
             QCOMPARE(manager.IsSlotBusy(0), false); // the first query went back on assignment
             fail();
         }},
        {u"in a transaction"_s,
         [&] {
             // The transaction is left uncommitted when fail() unwinds. The count of 0 checked at
             // the end shows that its insert was undone.
             TDBTransaction transaction(manager);
             manager.Execute(u"INSERT INTO T (ID) VALUES (1)"_s);
             const auto rows = manager.Open(u"SELECT ID FROM T"_s);
             fail();
         }},
    };
    // Whatever the path, no slot may stay busy afterwards. The next open must get slot 0 and see
    // an empty T.
    QVERIFY_THROWS_EXCEPTION(Exception, paths.at(path)());
    QVERIFY(manager.PoolCount() > 0);
    for (int slot = 0; slot < manager.PoolCount(); ++slot)
        QVERIFY2(!manager.IsSlotBusy(slot), qPrintable(u"slot %1 is still busy"_s.arg(slot)));
    const auto count = manager.Open(u"SELECT COUNT(*) AS N FROM T"_s);
    QCOMPARE(count->Tag(), 0);
    QCOMPARE(count->FieldByName(u"N"_s).AsInteger(), 0);
}

void TestDBManager::executeFailureReleasesSlotAndNamesCause()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    // The statement is kept so the test can check where it appears in the error.
    const QString sql = u"INSERT INTO NOSUCHTABLE (ID) VALUES (1)"_s;

    try {
        manager.Execute(sql);
        QFAIL("Execute on a missing table succeeded");
    } catch (const EDatabaseError& e) {
        // The driver's text and the statement are details; the message is short.
        QVERIFY2(e.Details().contains(u"no such table"_s), qPrintable(e.Details()));
        QVERIFY2(e.Details().contains(sql), qPrintable(e.Details()));
        QVERIFY2(!e.Message().contains(sql), qPrintable(e.Message()));
        // A missing table is not one of the named failure kinds, so it is reported as Other.
        QCOMPARE(e.Failure(), TDatabaseFailure::Other);
    }
    QCOMPARE(manager.PoolCount(), 1);
    QVERIFY(!manager.IsSlotBusy(0));
    // After the failure the manager still works and still reports errors.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, (void)manager.Open(u"SELECT NOSUCHCOLUMN FROM sqlite_master"_s));
}

void TestDBManager::clearPoolThenOpenMakesFreshQuery()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    // before holds slot 0 and busy holds slot 1.
    TPooledQuery before = manager.Open(u"SELECT 1 AS ONE"_s);
    const TPooledQuery busy = manager.Open(u"SELECT 2 AS TWO"_s);
    QCOMPARE(busy->Tag(), 1);

    // busy is destroyed only at the end of the test, after ClearPool, so its destruction must also
    // leave the new pool alone.
    manager.ClearPool(); // frees both, busy or not
    QCOMPARE(manager.PoolCount(), 0);
    QVERIFY(!manager.IsSlotBusy(0));
    before.Release(); // freed by ClearPool: ignored without being touched

    // The new query reuses slot 0 in a pool rebuilt from nothing, and runs its own statement.
    auto after = manager.Open(u"SELECT 3 AS THREE"_s);
    QCOMPARE(after->Tag(), 0);
    QCOMPARE(manager.PoolCount(), 1);
    QCOMPARE(after->FieldByName(u"THREE"_s).AsInteger(), 3);
}

// ---------------------------------------------------------------------------------------------
// Without a connection

void TestDBManager::noConnection_data()
{
    QTest::addColumn<QString>("connection"); // "none" set, "closed", or local open but "server mode"
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message"); // empty: no exception

    const QString notOpened = u"Database is not opened!"_s;
    for (const QString& connection : {u"none"_s, u"closed"_s, u"server mode"_s}) {
        for (const QString& operation : {u"Execute"_s, u"Open"_s})
            QTest::addRow("%s, %s", qPrintable(connection), qPrintable(operation)) << connection << operation << notOpened;
    }
    // With no connection set at all, Prepare already fails, with a message of its own.
    QTest::newRow("none, Prepare") << u"none"_s << u"Prepare"_s << u"Both connections are null! (uDBManager)"_s;
    // On a set but closed connection, Prepare succeeds, and only running the statement fails.
    QTest::newRow("closed, Prepare") << u"closed"_s << u"Prepare"_s << QString();
    QTest::newRow("closed, ExecPrepared") << u"closed"_s << u"ExecPrepared"_s << notOpened;
    QTest::newRow("server mode, ExecPrepared") << u"server mode"_s << u"ExecPrepared"_s << notOpened;
}

void TestDBManager::noConnection()
{
    QFETCH(QString, connection);
    QFETCH(QString, operation);
    QFETCH(QString, message);

    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    db.Manager().Execute(u"CREATE TABLE T (ID INTEGER)"_s);
    const QString closedName = UniqueConnectionName();
    const auto closeSecond = qScopeGuard([&] { DBConnection::Close(closedName); });
    // A separate manager with no connection. Only the closed and server-mode rows attach one.
    TDBManager manager;
    if (connection == u"closed") {
        DBConnection::Open(Dialect::LOCAL, {QString(), db.LocalFile(), QString(), QString()}, closedName);
        // database(name, false) returns the connection without opening it, so the name stays
        // registered but closed.
        QSqlDatabase::database(closedName, false).close();
        manager.SetLocalConnection(closedName);
    } else if (connection == u"server mode") {
        // Server mode uses the server connection, which is never set here, so every call fails
        // even though the local connection is open.
        manager.SetLocalConnection(db.ConnectionName());
        QVERIFY(manager.IsConnected()); // the local connection is open, but server mode uses the other
        manager.SetServerMode(true);
    }
    const QString sql = u"INSERT INTO T (ID) VALUES (1)"_s;
    try {
        if (operation == u"Execute")
            manager.Execute(sql);
        else if (operation == u"Open")
            (void)manager.Open(sql);
        else if (operation == u"Prepare")
            (void)manager.Prepare(sql);
        else
            manager.ExecPrepared(manager.Prepare(sql).get());
        // A row with an empty message must not throw at all.
        QVERIFY2(message.isEmpty(), "no exception was raised");
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), message);
    }
    // The manager's queries are dropped before the guard closes the named connection at scope end.
    manager.ClearPool();
    auto count = db.Manager().Open(u"SELECT COUNT(*) AS N FROM T"_s);
    QCOMPARE(count->FieldByName(u"N"_s).AsInteger(), 0); // nothing reached the database
}

// ---------------------------------------------------------------------------------------------
// FormatSQL

void TestDBManager::formatSql_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");

    // FormatSQL does not quote: the argument arrives with its quote already doubled and is
    // inserted as it stands.
    QTest::newRow("upper-case markers act as lower-case")
        << u"SELECT * FROM E WHERE EMPLOYEEID = %D AND NAME = '%S'"_s << QVariantList{42, u"O''Brien"_s}
        << u"SELECT * FROM E WHERE EMPLOYEEID = 42 AND NAME = 'O''Brien'"_s;
    QTest::newRow("percent sign") << u"LIKE 'A%%' AND X = %d"_s << QVariantList{7} << u"LIKE 'A%' AND X = 7"_s;
    QTest::newRow("no markers, no arguments") << u"SELECT 1"_s << QVariantList{} << u"SELECT 1"_s;
    QTest::newRow("surplus arguments are ignored") << u"%d"_s << QVariantList{1, 2} << u"1"_s;
    // 1 << 40 is 1099511627776, beyond the 32-bit range.
    QTest::newRow("negative and 64-bit integers") << u"%d %d"_s << QVariantList{-5, qlonglong(1) << 40}
                                                  << u"-5 1099511627776"_s;
    // %5d right-aligns 12 in five places, and %-4d left-aligns 3 in four. %.3d pads the digits of
    // -7 to three, giving -007, with the sign in front. %-6s pads ab on the right.
    QTest::newRow("width, left alignment and zero-padded precision")
        << u"[%5d][%-4d][%.3d][%-6s]"_s << QVariantList{12, 3, -7, u"ab"_s} << u"[   12][3   ][-007][ab    ]"_s;
    QTest::newRow("precision cuts a text") << u"%.3s"_s << QVariantList{u"abcdef"_s} << u"abc"_s;
    // %1:s takes argument 1 (b) and %0:s takes argument 0 (a). The plain %s continues after the
    // last index used, which is 1 again, so the result is b a b.
    QTest::newRow("argument index") << u"%1:s %0:s %s"_s << QVariantList{u"a"_s, u"b"_s, u"c"_s} << u"b a b"_s;
    // %f defaults to two decimals (2.50), and %.1f rounds 1.26 to 1.3. %g prints 1234.5678 in
    // full, not cut to six significant digits.
    QTest::newRow("floats with a point whatever the locale")
        << u"%f %.1f %g %g"_s << QVariantList{2.5, 1.26, 0.1, 1234.5678} << u"2.50 1.3 0.1 1234.5678"_s;
    // Hex is upper case. %.4X pads 10 to 000A, and -1 prints as its 32-bit pattern, FFFFFFFF.
    QTest::newRow("hex and unsigned") << u"%x %.4X %u %x"_s << QVariantList{255, 10, 7, -1}
                                      << u"FF 000A 7 FFFFFFFF"_s;
    QTest::newRow("texts are inserted, never scanned") << u"'%s' %d"_s << QVariantList{u"%d %s"_s, 3}
                                                       << u"'%d %s' 3"_s;
    QTest::newRow("non-ASCII text") << u"'%s'"_s << QVariantList{u"Ñandú"_s} << u"'Ñandú'"_s;
}

void TestDBManager::formatSql()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);

    const QLocale previous;
    // German formats numbers with a decimal comma. FormatSQL must still write 2.50, and the guard
    // restores the previous default on any exit.
    QLocale::setDefault(QLocale(QLocale::German)); // decimal comma must not leak into SQL
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    QCOMPARE(TDBManager::FormatSQL(format, args), expected);
}

void TestDBManager::formatSqlErrors_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("messagePart");

    // The messages count arguments from 1 and quote the specifier that failed.
    QTest::newRow("too few arguments") << u"%d AND %s"_s << QVariantList{1} << u"No argument for '%s'"_s;
    QTest::newRow("no arguments at all") << u"ID = %D"_s << QVariantList{} << u"No argument for '%D'"_s;
    QTest::newRow("text for %d") << u"ID = %d"_s << QVariantList{u"1"_s} << u"Argument 1 does not fit '%d'"_s;
    // The second argument, 5, is an integer where %s needs a text, hence Argument 2.
    QTest::newRow("integer for %s") << u"'%s' %s"_s << QVariantList{u"a"_s, 5} << u"Argument 2 does not fit '%s'"_s;
    QTest::newRow("float for %d") << u"%d"_s << QVariantList{1.5} << u"does not fit '%d'"_s;
    QTest::newRow("integer for %f") << u"%f"_s << QVariantList{1} << u"does not fit '%f'"_s;
    QTest::newRow("date-time for %s") << u"'%s'"_s << QVariantList{QDateTime::currentDateTime()}
                                      << u"does not fit '%s'"_s;
    QTest::newRow("unknown conversion") << u"%q"_s << QVariantList{1} << u"Invalid format specifier '%q'"_s;
    // A lone % at the end of the format has no conversion letter.
    QTest::newRow("percent at the end") << u"100%"_s << QVariantList{} << u"Invalid format specifier '%'"_s;
}

void TestDBManager::formatSqlErrors()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QFETCH(QString, messagePart);

    try {
        TDBManager::FormatSQL(format, args);
        QFAIL("no exception");
    } catch (const Exception& e) {
        QVERIFY2(e.Message().contains(messagePart), qPrintable(e.Message()));
        // The whole format is quoted too, so the statement can be found.
        QVERIFY2(e.Message().contains(format), qPrintable(e.Message()));
    }
}

// ---------------------------------------------------------------------------------------------
// Result sets

void TestDBManager::resultSet()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    TDBManager& manager = db.Manager();
    manager.Execute(u"CREATE TABLE EMPLOYEES (EMPLOYEEID INTEGER, LASTNAME TEXT)"_s);
    // %d and '%s' fill the two rows; the quotes around %s come from the format.
    manager.ExecuteFmt(u"INSERT INTO EMPLOYEES VALUES (%d, '%s'), (%d, '%s')"_s, {1, u"Ames"_s, 2, u"Bell"_s});

    auto rows = manager.OpenFmt(u"SELECT * FROM EMPLOYEES WHERE EMPLOYEEID >= %d ORDER BY 1"_s, {1});
    QVERIFY(!rows->IsEmpty());
    // FieldNames keeps the case in which the columns were created.
    QCOMPARE(rows->FieldNames(), (QStringList{u"EMPLOYEEID"_s, u"LASTNAME"_s}));
    QStringList names;
    for (; !rows->Eof(); rows->Next())
        names << rows->FieldByName(u"lastName"_s).AsString(); // column names compare without case
    QCOMPARE(names, (QStringList{u"Ames"_s, u"Bell"_s}));
    rows->Next(); // past the end stays there
    QVERIFY(rows->Eof());
    // Past the end, a known column reads as a null field, while an unknown name throws.
    QVERIFY(rows->FieldByName(u"LASTNAME"_s).IsNull());
    // First rewinds to the first row and reports whether there is one.
    QVERIFY(rows->First());
    QCOMPARE(rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(), 1);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rows->FieldByName(u"NOSUCHCOLUMN"_s));

    auto none = manager.Open(u"SELECT * FROM EMPLOYEES WHERE EMPLOYEEID < 0"_s);
    QVERIFY(none->IsEmpty());
    QVERIFY(none->Eof());
    // On an empty result, First reports false and fields read as empty texts.
    QVERIFY(!none->First());
    QCOMPARE(none->FieldByName(u"LASTNAME"_s).AsString(), QString());
    // The database holds only this table, so the list is that one name.
    QCOMPARE(manager.GetTableNames(), u"EMPLOYEES"_s);
}

void TestDBManager::fieldConversions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<double>("asFloat");
    QTest::addColumn<double>("asDateTime");

    const double noon = DateTimeConv::EncodeDate(2024, 3, 5) + 0.5;
    // -1 in a row means that this conversion must throw.
    QTest::newRow("ISO text with time (SQLite)") << QVariant(u"2024-03-05 12:00:00"_s) << u"2024-03-05 12:00:00"_s
                                                 << -1 << -1.0 << noon;
    QTest::newRow("ISO text with T and ms") << QVariant(u"2024-03-05T12:00:00.000"_s)
                                            << u"2024-03-05T12:00:00.000"_s << -1 << -1.0 << noon;
    // A date alone is midnight, half a day before noon.
    QTest::newRow("ISO date only") << QVariant(u"2024-03-05"_s) << u"2024-03-05"_s << -1 << -1.0 << noon - 0.5;
    // A QDateTime converts as a number too: AsFloat gives the same day count as AsDateTime.
    QTest::newRow("QDateTime (servers)") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(12, 0)))
                                         << u"2024-03-05 12:00:00"_s << -1 << noon << noon;
    // 437.5 rounds to 438 for AsInteger instead of being cut to 437.
    QTest::newRow("float minutes") << QVariant(437.5) << u"437.5"_s << 438 << 437.5 << 437.5;
    QTest::newRow("integer") << QVariant(qlonglong(7)) << u"7"_s << 7 << 7.0 << 7.0;
    // Numeric text converts: 12.25 gives 12 as an integer and 12.25 as a float or day count.
    QTest::newRow("numeric text") << QVariant(u"12.25"_s) << u"12.25"_s << 12 << 12.25 << 12.25;
    // The literal carries an embedded NUL as its fourth character, which AsString drops. The text
    // is not numeric, so every number conversion throws.
    QTest::newRow("trailing NUL of an old memo") << QVariant(u"ABC\0"_s) << u"ABC"_s << -1 << -1.0 << -1.0;
    // The bytes are the UTF-8 form of Ñ and are decoded as such.
    QTest::newRow("bytes") << QVariant(QByteArray("Ñ")) << u"Ñ"_s << -1 << -1.0 << -1.0;
}

// -1 marks a conversion that must raise EDatabaseError.
void TestDBManager::fieldConversions()
{
    QFETCH(QVariant, value);
    QFETCH(QString, asString);
    QFETCH(int, asInteger);
    QFETCH(double, asFloat);
    QFETCH(double, asDateTime);

    const TField field(value);
    QVERIFY(!field.IsNull());
    QCOMPARE(field.AsString(), asString);
    if (asInteger == -1)
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, field.AsInteger());
    else
        QCOMPARE(field.AsInteger(), asInteger);
    if (asFloat == -1.0)
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, field.AsFloat());
    else
        QCOMPARE(field.AsFloat(), asFloat);
    if (asDateTime == -1.0)
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, field.AsDateTime());
    else
        QCOMPARE(field.AsDateTime(), asDateTime);

    // The second argument marks the field null. Every reading then gives zero or empty, whatever
    // value it holds.
    const TField null(value, true);
    QCOMPARE(null.AsString(), QString());
    QCOMPARE(null.AsInteger(), 0);
    QCOMPARE(null.AsFloat(), 0.0);
    QCOMPARE(null.AsDateTime(), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Every value kind through every database we test against

void TestDBManager::roundTrip_data()
{
    // This backend list also feeds preparedRunsAgain and boundValues.
    QTest::addColumn<int>("kind");
    QTest::newRow("SQLite") << int(TDBTestBackend::Sqlite);
    QTest::newRow("MariaDB") << int(TDBTestBackend::MariaDb);
    QTest::newRow("Firebird") << int(TDBTestBackend::Firebird);
    QTest::newRow("PostgreSQL") << int(TDBTestBackend::Postgres);
}

void TestDBManager::roundTrip()
{
    QFETCH(int, kind);
    TDBTestBackend db(static_cast<TDBTestBackend::Kind>(kind));
    // A failed Create is handed to TESTSERVERS_REQUIRE with the backend's server, instead of
    // failing the row outright.
    if (!db.Create())
        TESTSERVERS_REQUIRE(db.Server());
    TDBManager& manager = db.Manager();
    // Each backend supplies its own spelling of the float, timestamp, memo and blob types.
    manager.Execute(u"CREATE TABLE VALUESTEST (ID INTEGER NOT NULL, MINUTES %1, STAMP %2, NOTE VARCHAR(100), "
                    "FIRTEXT %3, PICTURE %4)"_s.arg(db.FloatType(), db.DateTimeType(), db.MemoType(), db.BlobType()));

    // The texts hold single quotes (one already doubled), backslashes, an injection-like text and
    // non-ASCII letters.
    const QStringList texts{u"O'Brien"_s, u"It''s"_s, u"C:\\dir\\"_s, u"\\'"_s, u"' OR '1'='1"_s,
                            u"Ñandú, café, Größe, ½ €"_s};
    const double minutes = 1234.5678;
    // The leap day and a time two seconds before midnight test the date and the time parts at
    // their edges.
    const TDateTime stamp = DateTimeConv::EncodeDate(2024, 2, 29) + DateTimeConv::EncodeTime(23, 59, 58);
    for (int id = 0; id < texts.size(); ++id) {
        // FormatSQL inserts texts as they are, so each note goes through Quoted. Minutes are
        // printed with 15 significant digits and left unquoted, so they are stored as a number.
        // Backslashes are sent unchanged and must be stored as ordinary letters.
        manager.ExecuteFmt(u"INSERT INTO VALUESTEST (ID, MINUTES, STAMP, NOTE) VALUES (%d, %s, '%s', '%s')"_s,
                           {id, QString::number(minutes, 'g', 15), u"2024-02-29 23:59:58"_s, Quoted(texts[id])});
    }
    const QString memo = LargeMemo();
    const QByteArray jpeg = SmallJpeg();
    // FF D8 is the marker every JPEG starts with. The check also catches an empty array when no
    // JPEG writer is present.
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    {
        // PrepareFmt fills %d first and leaves :FIRTEXT and :PICTURE as named parameters for
        // binding. The block gives the query back before the reads.
        const auto update = manager.PrepareFmt(
            u"UPDATE VALUESTEST SET FIRTEXT = :FIRTEXT, PICTURE = :PICTURE WHERE ID = %d"_s, {0});
        manager.SetMemoParam(update.get(), u"FIRTEXT"_s, memo);
        manager.SetBinaryParam(update.get(), u"PICTURE"_s, jpeg);
        QCOMPARE(update->ParamValue(u":FIRTEXT"_s).toString(), memo); // no terminator added in either mode
        manager.ExecPrepared(update.get());
    }

    auto rows = manager.Open(u"SELECT * FROM VALUESTEST ORDER BY ID"_s);
    // Each pass advances both the id and the result set, so row n must hold the values of id n.
    for (int id = 0; id < texts.size(); ++id, rows->Next()) {
        QVERIFY(!rows->Eof());
        QCOMPARE(rows->FieldByName(u"note"_s).AsString(), texts[id]);
        // QCOMPARE compares doubles with a relative tolerance, so tiny storage rounding of
        // 1234.5678 still passes.
        QCOMPARE(rows->FieldByName(u"MINUTES"_s).AsFloat(), minutes);
        QCOMPARE(rows->FieldByName(u"STAMP"_s).AsDateTime(), stamp);
    }
    QVERIFY(rows->Eof());

    auto first = manager.Open(u"SELECT FIRTEXT, PICTURE FROM VALUESTEST WHERE ID = 0"_s);
    // Sizes are compared first so that a mismatch reports two numbers. The == checks then avoid
    // printing 64 KiB or binary data.
    QCOMPARE(first->FieldByName(u"FIRTEXT"_s).AsString().size(), memo.size());
    QVERIFY(first->FieldByName(u"FIRTEXT"_s).AsString() == memo);
    QVERIFY(first->FieldByName(u"PICTURE"_s).AsBytes() == jpeg);
    // The bytes read back must still decode as a JPEG image.
    QVERIFY(!QImage::fromData(first->FieldByName(u"PICTURE"_s).AsBytes(), "JPG").isNull());

    // Each quoted text matches exactly its own row: nothing was read as SQL.
    for (int id = 0; id < texts.size(); ++id) {
        auto match = manager.OpenFmt(u"SELECT ID FROM VALUESTEST WHERE NOTE = '%s'"_s, {Quoted(texts[id])});
        QVERIFY2(!match->IsEmpty(), qPrintable(texts[id]));
        QCOMPARE(match->FieldByName(u"ID"_s).AsInteger(), id);
        match->Next();
        QVERIFY2(match->Eof(), qPrintable(texts[id]));
    }
}

// Values a binding statement holder hands to the driver are stored exactly as given, up to the
// column's length, each text matches its own row only, and a date text fills a timestamp column.
void TestDBManager::boundValues()
{
    QFETCH(int, kind);
    TDBTestBackend db(static_cast<TDBTestBackend::Kind>(kind));
    if (!db.Create())
        TESTSERVERS_REQUIRE(db.Server());
    TDBManager& manager = db.Manager();
    manager.Execute(
        u"CREATE TABLE BOUNDTEST (ID INTEGER NOT NULL, MINUTES %1, STAMP %2, NOTE VARCHAR(40))"_s.arg(
            db.FloatType(), db.DateTimeType()));
    TSQLStringsHolder holder;
    // Each entry is NAME=statement, and <#NAME/> markers are filled from AddParam. The markers sit
    // inside quotes as in spliced SQL, yet the texts are passed without Quoted and must come back
    // unchanged.
    holder.Language(Dialect::MSSQL).Strings() = {
        u"STORE=INSERT INTO BOUNDTEST (ID, MINUTES, STAMP, NOTE) VALUES (%d, <#MINUTES/>, '<#STAMP/>', '<#NOTE/>')"_s,
        u"FIND=SELECT * FROM BOUNDTEST WHERE NOTE = '<#NOTE/>' AND ID >= <#FROM/> ORDER BY <#ORDER/>"_s};
    holder.SetBindsValues(true);

    // These add printf markers, placeholder-like sequences, a character outside the 16-bit range,
    // exactly 40 ñ (the column's full length) and an empty text.
    const QStringList texts{u"O'Brien"_s,      u"It''s"_s,      u"C:\\dir\\"_s,       u"\\'"_s,
                            u"' OR '1'='1"_s,  u"100% %d %s"_s, u":NOTE ? $1 :hv1"_s, u"Ñandú, ½ € 😀"_s,
                            QString(40, u'ñ'), QString()};
    const double minutes = 1234.5678;
    const TDateTime stamp = DateTimeConv::EncodeDate(2024, 2, 29) + DateTimeConv::EncodeTime(23, 59, 58);
    for (int id = 0; id < texts.size(); ++id) {
        // ClearParams keeps earlier values from leaking into this row.
        holder.ClearParams();
        holder.AddParam(u"MINUTES"_s, QString::number(minutes, 'g', 15));
        holder.AddParam(u"STAMP"_s, u"2024-02-29 23:59:58"_s);
        holder.AddParam(u"NOTE"_s, texts[id]);
        // The statement still contains %d for ExecuteFmt. If a note such as 100% %d %s were
        // spliced into that text, FormatSQL would read its % signs as markers.
        manager.ExecuteFmt(holder.GetStatement(u"STORE"_s), {id});
    }
    for (int id = 0; id < texts.size(); ++id) {
        holder.ClearParams();
        holder.AddParam(u"NOTE"_s, texts[id]);
        // FROM is an integer and ORDER a column name, alongside the text value.
        holder.AddParam(u"FROM"_s, 0);
        holder.AddParam(u"ORDER"_s, u"ID"_s);
        const auto match = manager.Open(holder.GetStatement(u"FIND"_s));
        QVERIFY2(!match->IsEmpty(), qPrintable(texts[id]));
        QCOMPARE(match->FieldByName(u"ID"_s).AsInteger(), id);
        QVERIFY(match->FieldByName(u"NOTE"_s).AsString() == texts[id]);
        QCOMPARE(match->FieldByName(u"MINUTES"_s).AsFloat(), minutes);
        QCOMPARE(match->FieldByName(u"STAMP"_s).AsDateTime(), stamp);
        match->Next();
        QVERIFY2(match->Eof(), qPrintable(texts[id]));
    }
}

// A prepared statement run once per row with new values (numbers, a date text, a typed null), and
// the pooled query then given another statement: each run stores its own values, and the new
// statement is the one that runs.
void TestDBManager::preparedRunsAgain()
{
    QFETCH(int, kind);
    TDBTestBackend db(static_cast<TDBTestBackend::Kind>(kind));
    if (!db.Create())
        TESTSERVERS_REQUIRE(db.Server());
    TDBManager& manager = db.Manager();
    manager.Execute(u"CREATE TABLE ROWSTEST (ID INTEGER NOT NULL, MINUTES %1, STAMP %2, MODIFIEDBY INTEGER)"_s.arg(
        db.FloatType(), db.DateTimeType()));
    {
        // The three inserts share one transaction, which is committed explicitly at the end of the
        // block.
        TDBTransaction transaction(manager);
        auto insert = manager.Prepare(u"INSERT INTO ROWSTEST (ID, MINUTES, STAMP, MODIFIEDBY) "
                                      "VALUES (:ID, :MINUTES, :STAMP, :MODIFIEDBY)"_s);
        for (int id = 1; id <= 3; ++id) {
            manager.SetParam(insert.get(), u"ID"_s, id);
            manager.SetParam(insert.get(), u"MINUTES"_s, id * 60.5);
            // Row n stores 2024-02-(26+n) at 08:0n. Row 1, for example, stores 2024-02-27
            // 08:01:00.
            manager.SetParam(insert.get(), u"STAMP"_s, u"2024-02-%1 08:0%2:00"_s.arg(26 + id).arg(id));
            // Row 2 gets a null typed as int, not an untyped null.
            manager.SetParam(insert.get(), u"MODIFIEDBY"_s, id == 2 ? QVariant(QMetaType::fromType<int>()) : QVariant(id));
            manager.ExecPrepared(insert.get());
        }
        transaction.Commit();
    }
    // The temporary handle goes back at the end of the statement, so the pointer is kept only for
    // comparison: the UPDATE never runs.
    TQuery* const updated = manager.Prepare(u"UPDATE ROWSTEST SET MINUTES = 0 WHERE ID = :ID"_s).get();
    {
        // Slot 0 is free again, so the DELETE reuses the same query and replaces the UPDATE
        // prepared on it.
        const auto remove = manager.Prepare(u"DELETE FROM ROWSTEST WHERE ID = :ID"_s);
        QCOMPARE(remove.get(), updated); // the same pooled query
        manager.SetParam(remove.get(), u"ID"_s, 3);
        manager.ExecPrepared(remove.get());
    }

    QStringList rows;
    for (auto read = manager.Open(u"SELECT * FROM ROWSTEST ORDER BY ID"_s); !read->Eof(); read->Next()) {
        rows << u"%1 %2 %3 %4"_s.arg(read->FieldByName(u"ID"_s).AsInteger())
                    .arg(read->FieldByName(u"MINUTES"_s).AsFloat())
                    .arg(DateTimeConv::ToQDateTime(read->FieldByName(u"STAMP"_s).AsDateTime()).toString(u"yyyy-MM-dd HH:mm"_s))
                    .arg(read->FieldByName(u"MODIFIEDBY"_s).IsNull() ? u"null"_s
                                                                     : read->FieldByName(u"MODIFIEDBY"_s).AsString());
    }
    // Row 3 is deleted, and MINUTES keeps 60.5 and 121 (2 × 60.5), which shows the UPDATE never
    // ran. Row 2's null survives.
    QCOMPARE(rows, (QStringList{u"1 60.5 2024-02-27 08:01 1"_s, u"2 121 2024-02-28 08:02 null"_s}));
}

// ---------------------------------------------------------------------------------------------
// What kind of failure the user is told about; the driver's text and the statement are details

void TestDBManager::failureKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("failure");
    const auto row = [](const char* name, TDBTestBackend::Kind kind, const QString& situation, TDatabaseFailure failure) {
        QTest::newRow(name) << int(kind) << situation << int(failure);
    };
    row("SQLite, read-only file", TDBTestBackend::Sqlite, u"read-only"_s, TDatabaseFailure::ReadOnly);
    row("SQLite, not a database", TDBTestBackend::Sqlite, u"not a database"_s, TDatabaseFailure::Damaged);
    row("SQLite, held by another writer", TDBTestBackend::Sqlite, u"busy"_s, TDatabaseFailure::Busy);
    row("SQLite, no such table", TDBTestBackend::Sqlite, u"syntax"_s, TDatabaseFailure::Other);
    row("MariaDB, too long", TDBTestBackend::MariaDb, u"too long"_s, TDatabaseFailure::TooLong);
    row("Firebird, too long", TDBTestBackend::Firebird, u"too long"_s, TDatabaseFailure::TooLong);
    row("PostgreSQL, too long", TDBTestBackend::Postgres, u"too long"_s, TDatabaseFailure::TooLong);
}

void TestDBManager::failureKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, situation);
    QFETCH(int, failure);
    TDBTestBackend db(static_cast<TDBTestBackend::Kind>(kind));
    if (!db.Create())
        TESTSERVERS_REQUIRE(db.Server());
    // CODE holds three characters, so the default insert of ABCD is one too long.
    db.Manager().Execute(u"CREATE TABLE T (ID INTEGER, CODE VARCHAR(3))"_s);

    // A second connection to the same SQLite file, opened as the situation needs.
    const QString otherName = UniqueConnectionName();
    const auto closeOther = qScopeGuard([&] { DBConnection::Close(otherName); });
    TDBManager other;
    TDBManager* manager = &db.Manager();
    QString sql = u"INSERT INTO T (ID, CODE) VALUES (1, 'ABCD')"_s;
    if (situation == u"read-only" || situation == u"busy") {
        QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, otherName);
        file.setDatabaseName(db.LocalFile());
        // The busy case waits only 200 ms for the lock before failing. The read-only case opens
        // the file so that any write fails.
        file.setConnectOptions(situation == u"busy" ? u"QSQLITE_BUSY_TIMEOUT=200"_s : u"QSQLITE_OPEN_READONLY"_s);
        QVERIFY(file.open());
        other.SetLocalConnection(otherName);
        manager = &other;
        if (situation == u"busy")
            db.Manager().BeginTransaction(); // the first connection is writing
    } else if (situation == u"not a database") {
        QFile garbage(db.LocalFile() + u".bad"_s);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 4096 bytes of x are not a SQLite file. Opening succeeds because nothing is read yet, so
        // the failure comes from the SELECT that follows.
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, otherName);
        file.setDatabaseName(garbage.fileName());
        QVERIFY(file.open());
        other.SetLocalConnection(otherName);
        manager = &other;
        sql = u"SELECT * FROM T"_s;
    } else if (situation == u"syntax") {
        sql = u"INSERT INTO NOSUCHTABLE (ID) VALUES (1)"_s;
    }
    try {
        if (situation == u"busy")
            manager->BeginTransaction();
        else
            manager->Execute(sql);
        QFAIL("the statement went through");
    } catch (const EDatabaseError& error) {
        QCOMPARE(int(error.Failure()), failure);
        // Message must be the fixed text for the failure kind, while the driver's text goes to
        // Details.
        QCOMPARE(error.Message(), DBConnection::FailureMessage(error.Failure()));
        QVERIFY2(!error.Details().isEmpty(), "no technical details");
        // In the busy case the failure comes from BeginTransaction, which has no statement to
        // quote.
        if (situation != u"busy")
            QVERIFY2(error.Details().contains(sql), qPrintable(error.Details()));
    }
    // Rolling back frees the lock that the first connection holds on the shared file.
    if (situation == u"busy")
        db.Manager().Rollback();
    // The second manager's queries go before the guard closes its connection.
    other.ClearPool();
}

// A write transaction on a shared SQLite file takes the lock at its start and waits for another
// station's writer to finish (its busy time-out), rather than reading first and then failing when
// it writes on a snapshot the other station has made stale.
void TestDBManager::sqliteTransactionWaitsForTheWriter()
{
    TDBTestBackend db(TDBTestBackend::Sqlite);
    QVERIFY(db.Create());
    db.Manager().Execute(u"CREATE TABLE T (ID INTEGER)"_s);

    QSemaphore writing;
    // The thread opens its own connection, since a Qt SQL connection must be used in the thread
    // that created it.
    std::thread otherStation([&] {
        const QString name = UniqueConnectionName();
        {
            DBConnection::Open(Dialect::LOCAL, {QString(), db.LocalFile(), QString(), QString()}, name);
            TDBManager other;
            other.SetLocalConnection(name);
            other.BeginTransaction();
            other.Execute(u"INSERT INTO T (ID) VALUES (1)"_s);
            // The main thread is released only after the other connection's insert, so it starts
            // while the write lock is held.
            writing.release();
            // The lock is held for 500 ms, which the main thread's BeginTransaction must wait out.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            other.Commit();
            other.ClearPool();
        }
        // The connection is closed only after the inner scope has destroyed the manager and its
        // queries.
        DBConnection::Close(name);
    });
    writing.acquire();
    TDBManager& manager = db.Manager();
    try {
        manager.BeginTransaction(); // waits for the other station's commit
        int count = 0;
        {
            auto rows = manager.Open(u"SELECT COUNT(*) AS N FROM T"_s);
            count = rows->FieldByName(u"N"_s).AsInteger();
        }
        manager.Execute(u"INSERT INTO T (ID) VALUES (2)"_s);
        manager.Commit();
        // A count of 1 shows that the transaction read the other station's committed row.
        QCOMPARE(count, 1); // decided on what the other station wrote
    } catch (const EDatabaseError& error) {
        // The thread is joined before QFAIL returns, because destroying a joinable std::thread
        // calls std::terminate.
        manager.Rollback();
        otherStation.join();
        QFAIL(qPrintable(error.Details()));
    }
    otherStation.join();
}

// The server ends the session while a caller still reads a result set and runs a statement in its
// loop: a new session would leave that result set empty, so the statement is not run again there —
// the caller hears of the lost connection. Once the rows are given back, the next statement opens
// a new session and goes through.
void TestDBManager::droppedSessionWhileRowsAreRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<QString>("endSession");
    // Each row gives the query that returns this session's id and the statement that ends a
    // session with that id.
    QTest::newRow("MariaDB") << int(TDBTestBackend::MariaDb) << u"SELECT CONNECTION_ID() AS ID"_s << u"KILL %1"_s;
    QTest::newRow("PostgreSQL") << int(TDBTestBackend::Postgres) << u"SELECT pg_backend_pid() AS ID"_s
                                << u"SELECT pg_terminate_backend(%1)"_s;
}

void TestDBManager::droppedSessionWhileRowsAreRead()
{
    QFETCH(int, kind);
    QFETCH(QString, sessionId);
    QFETCH(QString, endSession);
    TDBTestBackend db(static_cast<TDBTestBackend::Kind>(kind));
    if (!db.Create())
        TESTSERVERS_REQUIRE(db.Server());
    TDBManager& manager = db.Manager();
    manager.Execute(u"CREATE TABLE T (ID INTEGER)"_s);
    manager.Execute(u"INSERT INTO T (ID) VALUES (1), (2), (3)"_s);
    // The id is read through the manager, and the session is ended from a separate connection. The
    // id query's handle goes back when the lambda returns.
    const auto killSession = [&] {
        auto id = manager.Open(sessionId);
        TestServers::Connection other(*db.Server());
        QSqlQuery kill(other.database());
        QVERIFY2(kill.exec(endSession.arg(id->FieldByName(u"ID"_s).AsInteger())), qPrintable(kill.lastError().text()));
    };

    // rows keeps its result set open, and therefore its slot busy, across the loss of the session.
    TPooledQuery rows = manager.Open(u"SELECT ID FROM T ORDER BY ID"_s);
    killSession();
    try {
        // The manager must not reconnect while rows is still held, so this statement fails.
        manager.Execute(u"INSERT INTO T (ID) VALUES (4)"_s);
        QFAIL("the statement was run on a new session under a result set still being read");
    } catch (const EDatabaseError& error) {
        QCOMPARE(error.Failure(), TDatabaseFailure::ConnectionLost);
    }
    QCOMPARE(rows->FieldByName(u"ID"_s).AsInteger(), 1); // the rows read so far are still there
    // Once the result set is given back, the manager may open a new session.
    rows.Release();

    manager.Execute(u"INSERT INTO T (ID) VALUES (4)"_s);
    auto count = manager.Open(u"SELECT COUNT(*) AS N FROM T"_s);
    // 4 rows means 1 to 3 plus the retried insert: the failed attempt stored nothing.
    QCOMPARE(count->FieldByName(u"N"_s).AsInteger(), 4);
}

QTEST_GUILESS_MAIN(TestDBManager)
#include "tst_dbmanager.moc"
