/*
 * Creates and drops uniquely named test databases on the MariaDB, Firebird and PostgreSQL servers
 * described by environment variables, and wraps one Qt SQL connection to them. ReadSettings turns
 * a server's variables into ServerSettings, and each Create... builds a Database from them with a
 * UniqueName. MariaDB and PostgreSQL then run CREATE DATABASE through a short-lived admin
 * Connection (ExecOnServer), while Firebird goes through its client library with a
 * ParameterBuffer. Failures are kept in the thread-local lastError, which each Create... clears
 * first, so LastError() only describes the calling thread's latest attempt; DropDatabase takes the
 * same two routes.
 */
#include "tests/support/TestServers.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtGlobal>

#include <ibase.h>

#include <string>

namespace TestServers
{

namespace
{

// What scripts/test-servers exported for one server.
struct ServerSettings final {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString directory; // Firebird only: where database files go
};

// Builds the variable name, e.g. server "MYSQL" and field "PORT" give HORAVANT_TEST_MYSQL_PORT.
QString Variable(const QString& server, const char* field)
{
    return QStringLiteral("HORAVANT_TEST_%1_%2").arg(server, QLatin1String(field));
}

QStringList VariablesOf(const QString& server)
{
    QStringList names;
    for (const char* field : {"HOST", "PORT", "USER", "PASSWORD"})
        names << Variable(server, field);
    // Only Firebird needs a directory, so only its DIR variable counts as required.
    if (server == u"FIREBIRD")
        names << Variable(server, "DIR");
    return names;
}

QStringList MissingVariables(const QString& server)
{
    QStringList missing;
    for (const QString& name : VariablesOf(server)) {
        // An unset variable and one set to an empty string both count as missing.
        if (qEnvironmentVariableIsEmpty(name.toLocal8Bit().constData()))
            missing << name;
    }
    return missing;
}

std::optional<ServerSettings> ReadSettings(const QString& server)
{
    // All or nothing: one missing variable means no settings at all and no lastError, so callers
    // skip rather than fail.
    if (!MissingVariables(server).isEmpty())
        return std::nullopt;
    const auto value = [&](const char* field) {
        return qEnvironmentVariable(Variable(server, field).toLocal8Bit().constData());
    };
    // DIR is read for every server; where it is unset it gives an empty directory. A non-numeric
    // PORT becomes 0.
    return ServerSettings{value("HOST"), value("PORT").toInt(), value("USER"), value("PASSWORD"),
                          value("DIR")};
}

// prefix_<pid>_<sequence>_<random>: unique among the tests running at the same time, and a plain
// identifier on every server.
QString UniqueName(const QString& prefix)
{
    static QAtomicInteger<int> sequence;
    QString kept;
    // Only the first 24 characters are considered, lowercased, and anything but a-z, 0-9 and '_'
    // is dropped; e.g. "DbManager-Test" keeps "dbmanagertest".
    for (const QChar c : prefix.left(24).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')
            kept += c;
    }
    // The name must not be empty or start with a digit, so "1x" becomes "t1x" and "" becomes "t".
    if (kept.isEmpty() || kept.front().isDigit())
        kept.prepend(u't');
    // The pid separates test processes, the atomic sequence separates calls within one process and
    // across its threads, and the random part is four hex digits from 0000 to ffff; e.g.
    // "dbmanagertest_4242_1_00af".
    return QStringLiteral("%1_%2_%3_%4")
        .arg(kept)
        .arg(QCoreApplication::applicationPid())
        .arg(sequence.fetchAndAddRelaxed(1) + 1)
        .arg(QRandomGenerator::global()->bounded(0x10000), 4, 16, QLatin1Char('0'));
}

QString ConnectionName()
{
    static QAtomicInteger<int> sequence;
    // Qt keys connections by name, so each Connection gets its own: testservers-1, testservers-2,
    // and so on.
    return QStringLiteral("testservers-%1").arg(sequence.fetchAndAddRelaxed(1) + 1);
}

// Why the last Create... of this thread failed.
thread_local QString lastError;

// Runs a statement on the MariaDB or PostgreSQL server outside the test's database (PostgreSQL:
// in its maintenance database); the error, or empty.
QString ExecOnServer(const Database& server, const QString& sql)
{
    const QString name = server.driver == u"QPSQL" ? QStringLiteral("PostgreSQL") : QStringLiteral("MariaDB");
    // A copy of the test database's settings pointed elsewhere: MariaDB with no default database,
    // PostgreSQL at its postgres database, because the target does not exist yet or is the one
    // being dropped.
    Database admin = server;
    admin.database = server.driver == u"QPSQL" ? QStringLiteral("postgres") : QString();
    // The admin connection closes and unregisters itself when this function returns, on every
    // path.
    Connection connection(admin);
    if (!connection.isOpen())
        return name + QStringLiteral(" test server: ") + connection.errorText();
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        return QStringLiteral("%1 test server: %2: %3").arg(name, sql, query.lastError().text());
    return {};
}

// ---- Firebird through the client library: Qt's driver cannot create or drop a database.

QByteArray FirebirdPath(const Database& database)
{
    // Firebird's remote form host/port:path, encoded as UTF-8 to match the isc_dpb_utf8_filename
    // flag.
    return QStringLiteral("%1/%2:%3").arg(database.host).arg(database.port).arg(database.database).toUtf8();
}

bool Failed(const ISC_STATUS* status)
{
    // A status vector reports an error when its first element is 1 and the error code that follows
    // is nonzero.
    return status[0] == 1 && status[1] != 0;
}

QString FirebirdErrorText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    // fb_interpret formats one message per call, advances cursor through the vector and returns 0
    // when none is left.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(u"; ");
}

// A database parameter buffer: the login, the UTF-8 path, and whatever else is appended.
class ParameterBuffer final
{
public:
    explicit ParameterBuffer(const Database& database)
    {
        // Every buffer starts with the login and with the flag saying the path is UTF-8; that flag
        // carries a zero-length value.
        add(isc_dpb_user_name, database.user.toUtf8());
        add(isc_dpb_password, database.password.toUtf8());
        add(isc_dpb_utf8_filename, {});
    }
    ParameterBuffer& add(char tag, const QByteArray& value)
    {
        // Each entry is the tag, one length byte, then the value bytes.
        m_bytes += tag;
        m_bytes += char(value.size());
        m_bytes.append(value.constData(), size_t(value.size()));
        return *this;
    }
    ParameterBuffer& addByte(char tag, char value) { return add(tag, QByteArray(1, value)); }
    ParameterBuffer& addInt32(char tag, qint32 value)
    {
        // The value is written lowest byte first, so 8192 is stored as 00 20 00 00.
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((value >> (8 * i)) & 0xff); // the buffer is little-endian
        return add(tag, bytes);
    }
    short size() const { return short(m_bytes.size()); }
    const char* data() const { return m_bytes.data(); }

private:
    // The version tag is the buffer's first byte, ahead of every entry.
    std::string m_bytes = std::string(1, char(isc_dpb_version1));
};

// Creates the database file; the error, or empty.
QString CreateFirebirdFile(const Database& database)
{
    const QByteArray path = FirebirdPath(database);
    ParameterBuffer parameters(database);
    // Page size, SQL dialect, and UTF8 both as the database's default character set and as this
    // attachment's character set.
    parameters.addInt32(isc_dpb_page_size, 8192)
        .addByte(isc_dpb_sql_dialect, SQL_DIALECT_V6)
        .add(isc_dpb_set_db_charset, "UTF8")
        .add(isc_dpb_lc_ctype, "UTF8")
        // Test data needs no crash safety; without a sync per commit the tests run much faster.
        .addByte(isc_dpb_force_write, 0);
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_create_database(status, 0, path.constData(), &handle, parameters.size(), parameters.data(), 0);
    if (Failed(status)) {
        return QStringLiteral("Firebird test server: could not create %1: %2")
            .arg(QString::fromUtf8(path), FirebirdErrorText(status));
    }
    // isc_create_database leaves the new database attached; detaching lets DropFirebirdFile drop
    // it later, which Firebird refuses while an attachment remains. The detach status is not
    // checked.
    isc_detach_database(status, &handle);
    return {};
}

bool DropFirebirdFile(const Database& database)
{
    const QByteArray path = FirebirdPath(database);
    const ParameterBuffer parameters(database);
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    // Dropping needs an attachment of its own; when attaching fails, status keeps that error and
    // the drop is skipped.
    isc_attach_database(status, 0, path.constData(), &handle, parameters.size(), parameters.data());
    if (!Failed(status))
        isc_drop_database(status, &handle);
    if (Failed(status)) {
        qWarning("Firebird test server: could not drop %s: %s", path.constData(),
                 qPrintable(FirebirdErrorText(status)));
        // Attaching succeeded but the drop failed, so the handle is still attached and is released
        // here.
        if (handle)
            isc_detach_database(status, &handle);
        return false;
    }
    return true;
}

} // namespace

std::optional<Database> CreateMariaDbDatabase(const QString& prefix)
{
    // Cleared first so that a missing configuration leaves it empty and TESTSERVERS_REQUIRE skips
    // instead of failing.
    lastError.clear();
    const auto settings = ReadSettings(QStringLiteral("MYSQL"));
    if (!settings)
        return std::nullopt;
    Database database{QStringLiteral("QMYSQL"), settings->host,     settings->port, UniqueName(prefix),
                      settings->user,           settings->password, DialectMySql};
    // Backquotes suffice around the name because UniqueName yields only letters, digits and '_'.
    lastError = ExecOnServer(database, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET "
                                                             "utf8mb4 COLLATE utf8mb4_unicode_ci")
                                                  .arg(database.database));
    if (!lastError.isEmpty())
        return std::nullopt;
    return database;
}

std::optional<Database> CreateFirebirdDatabase(const QString& prefix)
{
    lastError.clear();
    const auto settings = ReadSettings(QStringLiteral("FIREBIRD"));
    if (!settings)
        return std::nullopt;
    // The database is a file in the configured directory on the server, named like the other
    // servers' databases plus ".fdb".
    const QString file = QDir(settings->directory).filePath(UniqueName(prefix) + QStringLiteral(".fdb"));
    Database database{QStringLiteral("QIBASE"), settings->host,     settings->port,  file,
                      settings->user,           settings->password, DialectInterbase};
    lastError = CreateFirebirdFile(database);
    if (!lastError.isEmpty())
        return std::nullopt;
    return database;
}

std::optional<Database> CreatePostgresDatabase(const QString& prefix)
{
    lastError.clear();
    const auto settings = ReadSettings(QStringLiteral("POSTGRES"));
    if (!settings)
        return std::nullopt;
    Database database{QStringLiteral("QPSQL"), settings->host,     settings->port,  UniqueName(prefix),
                      settings->user,          settings->password, DialectPostgres};
    // template0: the server's own template may hold another encoding.
    lastError = ExecOnServer(database, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'")
                                           .arg(database.database));
    if (!lastError.isEmpty())
        return std::nullopt;
    return database;
}

std::optional<Database> CreateDatabase(int dialect, const QString& prefix)
{
    switch (dialect) {
    case DialectMySql:
        return CreateMariaDbDatabase(prefix);
    case DialectInterbase:
        return CreateFirebirdDatabase(prefix);
    // Any dialect number other than the two above gets a PostgreSQL database.
    default:
        return CreatePostgresDatabase(prefix);
    }
}

QString LastError()
{
    // Per thread, because lastError is thread_local.
    return lastError;
}

bool DropDatabase(const Database& database)
{
    // Firebird drops through the client library; the other two servers run DROP DATABASE through
    // ExecOnServer.
    if (database.driver == u"QIBASE")
        return DropFirebirdFile(database);
    // IF EXISTS makes dropping an already missing database a success; on PostgreSQL, WITH (FORCE)
    // ends sessions still connected to it.
    const QString error = ExecOnServer(
        database, database.driver == u"QPSQL"
                      ? QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database.database)
                      : QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database.database));
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return error.isEmpty();
}

QString MissingServersMessage()
{
    QStringList missing;
    // Collects the unset variables of all three servers, so the message names each one, e.g.
    // HORAVANT_TEST_FIREBIRD_DIR.
    for (const QString& server : {QStringLiteral("MYSQL"), QStringLiteral("FIREBIRD"), QStringLiteral("POSTGRES")})
        missing << MissingVariables(server);
    if (missing.isEmpty())
        return {};
    return QStringLiteral("test servers not started (%1 not set): run scripts/test, or "
                          "eval \"$(scripts/test-servers start DIR)\" before ctest")
        .arg(missing.join(u", "));
}

// Failures are not thrown: m_error is set and isOpen() returns false.
Connection::Connection(const Database& database) : m_name(ConnectionName())
{
    m_database = QSqlDatabase::addDatabase(database.driver, m_name);
    m_database.setHostName(database.host);
    m_database.setPort(database.port);
    m_database.setDatabaseName(database.database);
    m_database.setUserName(database.user);
    m_database.setPassword(database.password);
    if (database.driver == u"QIBASE")
        m_database.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (database.driver == u"QPSQL")
        m_database.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!m_database.open()) {
        m_error = m_database.lastError().text();
        return;
    }
    if (database.driver == u"QMYSQL") {
        QSqlQuery query(m_database);
        if (!query.exec(QStringLiteral(
                "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')"))) {
            m_error = query.lastError().text();
            // Closing on failure makes isOpen() false, so a session without NO_BACKSLASH_ESCAPES
            // is never handed out.
            m_database.close();
        }
    }
}

Connection::~Connection()
{
    m_database.close();
    // removeDatabase warns while any QSqlDatabase for the name is still alive, so this object's
    // handle is reset first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace TestServers
