#include "foundation/uDBConnection.h"

#include "foundation/uClock.h"
#include "foundation/uDateTime.h"
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString TimestampFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// An ODBC connection-string value, braced when it holds characters the string itself uses.
QString OdbcValue(QString value)
{
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.contains(u'='))
        return value;
    return u'{' + value.replace(u'}', u"}}"_s) + u'}';
}

// The dialect a connection was opened for, from its driver.
int DialectOfDriver(const QString& driverName)
{
    for (int dialect : {Dialect::LOCAL, Dialect::INTERBASE, Dialect::MSSQL, Dialect::MYSQL, Dialect::ORACLE,
                        Dialect::POSTGRES}) {
        if (DBConnection::DriverName(dialect) == driverName)
            return dialect;
    }
    return -1;
}

[[noreturn]] void RaiseConnectError(const QString& driver, const QSqlError& error)
{
    throw EDatabaseError(
        QCoreApplication::translate("DBConnection", "Cannot connect to the database.", "stDBCONNECTFAILED"),
        driver + u": "_s + error.text().trimmed(), DBConnection::ClassifyError(driver, error));
}

void ConfigureLocal(QSqlDatabase& db, const TConnectionSettings& settings)
{
    const QString path = settings.DatabaseName.isEmpty() ? DBConnection::DefaultLocalDatabasePath()
                                                         : settings.DatabaseName;
    QDir().mkpath(QFileInfo(path).absolutePath()); // SQLite creates the file, not its folder
    db.setDatabaseName(path);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
}

void ConfigureMsSql(QSqlDatabase& db, const TConnectionSettings& settings)
{
    // FreeTDS (tdsodbc) registers itself with unixODBC as "FreeTDS".
    const auto [host, port] = DBConnection::SplitHostPort(settings.HostName);
    db.setDatabaseName(u"DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;"
                       "TDS_Version=7.4;ClientCharset=UTF-8"_s
                           .arg(OdbcValue(host), QString::number(port > 0 ? port : 1433),
                                OdbcValue(settings.DatabaseName), OdbcValue(settings.UserName),
                                OdbcValue(settings.Password)));
}

void ConfigureServer(QSqlDatabase& db, int dialect, const TConnectionSettings& settings)
{
    const auto [host, port] = DBConnection::SplitHostPort(settings.HostName);
    db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(settings.DatabaseName);
    db.setUserName(settings.UserName);
    db.setPassword(settings.Password);
    // A server that stops answering without closing the connection ends a statement after a
    // minute: longer than any lock wait (InnoDB gives up after 50 s), so only a dead link is cut.
    if (dialect == Dialect::MYSQL)
        db.setConnectOptions(u"MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60"_s);
    // libpq: the same limits through TCP keep-alives and the time unacknowledged data may wait.
    if (dialect == Dialect::POSTGRES)
        db.setConnectOptions(u"connect_timeout=10;keepalives=1;keepalives_idle=20;keepalives_interval=5;"
                             "keepalives_count=4;tcp_user_timeout=60000"_s);
    // QIBASE always talks UTF8 to Firebird.
}

// ---------------------------------------------------------------------------------------------
// The sockets of server connections
//
// A client library can wait for good for the answer of a server that dropped the session (the
// Firebird client does, now and then, for a rollback after the server ended the attachment). The
// sockets a connection opened are noted when it opens, so that a connection found dead is cut off
// at the socket: every call over it then fails at once instead of waiting for the server.

// A socket by descriptor and inode: the inode tells whether the descriptor still holds it.
using TSocketSet = std::set<std::pair<int, QString>>;

QMutex& SocketsLock()
{
    static QMutex lock;
    return lock;
}

std::map<QString, TSocketSet>& ConnectionSockets()
{
    static std::map<QString, TSocketSet> sockets;
    return sockets;
}

// Our sockets: descriptor and the inode its link names ("socket:[12345]").
TSocketSet OpenSockets()
{
    TSocketSet sockets;
    const QDir fds(u"/proc/self/fd"_s);
    for (const QString& name : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t length = ::readlink(QFile::encodeName(fds.filePath(name)).constData(), target, sizeof target - 1);
        const QByteArray link(target, length > 0 ? length : 0);
        if (link.startsWith("socket:[") && link.endsWith(']'))
            sockets.insert({name.toInt(), QString::fromLatin1(link.mid(8).chopped(1))});
    }
    return sockets;
}

// The inodes of this process's TCP sockets whose far end is `port`.
std::set<QString> SocketsToPort(int port)
{
    std::set<QString> inodes;
    for (const QString& table : {u"/proc/self/net/tcp"_s, u"/proc/self/net/tcp6"_s}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the heading
        while (!file.atEnd()) {
            const QStringList fields = QString::fromLatin1(file.readLine()).simplified().split(u' ');
            if (fields.size() > 9 && fields.at(2).section(u':', -1).toInt(nullptr, 16) == port)
                inodes.insert(fields.at(9));
        }
    }
    return inodes;
}

int DefaultPort(int dialect)
{
    switch (dialect) {
    case Dialect::INTERBASE: return 3050;
    case Dialect::MYSQL: return 3306;
    case Dialect::MSSQL: return 1433;
    case Dialect::ORACLE: return 1521;
    case Dialect::POSTGRES: return 5432;
    default: return -1;
    }
}

// The sockets to `port` that are not among `before`.
TSocketSet NewSocketsTo(int port, const TSocketSet& before)
{
    const std::set<QString> toServer = SocketsToPort(port);
    TSocketSet added;
    for (const auto& socket : OpenSockets()) {
        if (!before.contains(socket) && toServer.contains(socket.second))
            added.insert(socket);
    }
    return added;
}

// How long opening a server connection may take. A server (or something on its port) that takes
// the connection and never answers would otherwise hold the open for good: the Firebird client
// waits for its first answer without a limit.
constexpr auto ConnectLimit = std::chrono::seconds(15);

// Opens `db` and notes the sockets it opened to its server, cutting them off when the open takes
// longer than ConnectLimit. Connections are opened one at a time, so the sockets that appear
// meanwhile are this connection's.
bool OpenNotingSockets(QSqlDatabase& db, int dialect, const QString& connectionName)
{
    if (dialect == Dialect::LOCAL)
        return db.open();
    QMutexLocker lock(&SocketsLock());
    const int port = db.port() > 0 ? db.port() : DefaultPort(dialect);
    const TSocketSet before = OpenSockets();
    std::mutex opening;
    std::condition_variable opened;
    bool done = false;
    std::thread limit([&] {
        std::unique_lock<std::mutex> wait(opening);
        if (opened.wait_for(wait, ConnectLimit, [&] { return done; }))
            return;
        for (const auto& socket : NewSocketsTo(port, before))
            ::shutdown(socket.first, SHUT_RDWR);
    });
    const bool isOpen = db.open();
    {
        const std::lock_guard<std::mutex> finished(opening);
        done = true;
    }
    opened.notify_one();
    limit.join();
    ConnectionSockets()[connectionName] = isOpen ? NewSocketsTo(port, before) : TSocketSet();
    return isOpen;
}

// Cuts off the sockets noted for a connection (those its descriptors still hold).
void ShutDownSockets(const QString& connectionName)
{
    QMutexLocker lock(&SocketsLock());
    const auto noted = ConnectionSockets().find(connectionName);
    if (noted == ConnectionSockets().end())
        return;
    const TSocketSet open = OpenSockets();
    for (const auto& socket : noted->second) {
        if (open.contains(socket))
            ::shutdown(socket.first, SHUT_RDWR);
    }
}

void ForgetSockets(const QString& connectionName)
{
    QMutexLocker lock(&SocketsLock());
    ConnectionSockets().erase(connectionName);
}

void Configure(QSqlDatabase& db, int dialect, const TConnectionSettings& settings)
{
    switch (dialect) {
    case Dialect::LOCAL:
        ConfigureLocal(db, settings);
        break;
    case Dialect::MSSQL:
        ConfigureMsSql(db, settings);
        db.setUserName(settings.UserName);
        db.setPassword(settings.Password);
        break;
    default:
        ConfigureServer(db, dialect, settings);
        break;
    }
}

// Quote doubling is the complete escape of a text (a backslash is an ordinary letter); a lock is
// waited for as long as InnoDB waits, and a statement runs as long as a MariaDB read may take.
QSqlError PreparePostgresSession(QSqlQuery& query)
{
    for (const QString& sql : {u"SET standard_conforming_strings = on"_s, u"SET lock_timeout = '50s'"_s,
                               u"SET statement_timeout = '60s'"_s}) {
        if (!query.exec(sql))
            return query.lastError();
    }
    return QSqlError();
}

// Session set-up after the login; an error that is valid on failure.
QSqlError PrepareSession(QSqlDatabase& db, int dialect)
{
    QSqlQuery query(db);
    if (dialect == Dialect::LOCAL) {
        // The journal stays SQLite's rollback journal: with write transactions that begin IMMEDIATE
        // and the busy time-out, several stations share a file safely, a reader waits at most for a
        // commit, and opening a file writes nothing (WAL would create its side files even to read
        // a damaged file, cannot be read from a read-only folder, and fails on network shares).
        DBConnection::RegisterLocalFunctions(db);
        return QSqlError();
    }
    if (dialect == Dialect::POSTGRES)
        return PreparePostgresSession(query);
    if (dialect != Dialect::MYSQL)
        return QSqlError();
    // Quote doubling is then the complete escape of a text in SQL: a backslash is an ordinary letter.
    for (const QString& sql : {u"SET NAMES utf8mb4"_s,
                               u"SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, "
                               "IF(@@SESSION.sql_mode = '', '', ','), 'NO_BACKSLASH_ESCAPES')"_s}) {
        if (!query.exec(sql))
            return query.lastError();
    }
    return QSqlError();
}

// ---------------------------------------------------------------------------------------------
// The Access functions of the local database

// The order of day, month and year in a date format such as "dd/mm/yyyy" or "M/d/yy".
QString DateFieldOrder(const QString& dateFormat)
{
    QString order;
    for (const QChar c : dateFormat.toLower()) {
        if ((c == u'y' || c == u'm' || c == u'd') && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : u"ymd"_s;
}

int FullYear(int year) { return year >= 100 ? year : year + (year < 50 ? 2000 : 1900); }

QDate ReadDate(const QString& text, const QString& dateFormat, QString* rest)
{
    static const QRegularExpression iso(u"^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]+(.*))?$"_s);
    static const QRegularExpression numeric(u"^(\\d{1,4})[^\\d\\s](\\d{1,4})[^\\d\\s](\\d{1,4})(?:\\s+(.*))?$"_s);
    QRegularExpressionMatch match = iso.match(text);
    QString order = u"ymd"_s;
    if (!match.hasMatch()) {
        match = numeric.match(text);
        order = DateFieldOrder(dateFormat);
    }
    if (!match.hasMatch())
        return QDate();
    *rest = match.captured(4).trimmed();
    const auto part = [&](QChar field) { return match.captured(int(order.indexOf(field)) + 1).toInt(); };
    return QDate(FullYear(part(u'y')), part(u'm'), part(u'd'));
}

QTime ReadTime(const QString& text)
{
    if (text.isEmpty())
        return QTime(0, 0);
    static const QRegularExpression time(
        u"^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,]\\d+)?)?\\s*([ap])?\\.?m?\\.?$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return QTime();
    int hour = match.captured(1).toInt();
    const QString half = match.captured(4).toLower();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return QTime();
        hour = hour % 12 + (half == u"p" ? 12 : 0);
    }
    return QTime(hour, match.captured(2).toInt(), match.captured(3).toInt());
}

// format(text, dateFormat): the canonical timestamp text, or the text itself when unreadable.
QString CanonicalTimestamp(const QString& text, const QString& dateFormat)
{
    QString rest;
    const QDate date = ReadDate(text.trimmed(), dateFormat, &rest);
    const QTime time = date.isValid() ? ReadTime(rest) : QTime();
    return time.isValid() ? QDateTime(date, time).toString(TimestampFormat) : text;
}

QString ValueText(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

void ResultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqlFormat(sqlite3_context* context, int, sqlite3_value** args)
{
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: // a date-time kept as its day count
        ResultText(context, DateTimeConv::ToQDateTime(sqlite3_value_double(args[0])).toString(TimestampFormat));
        return;
    default:
        ResultText(context, CanonicalTimestamp(ValueText(args[0]), ValueText(args[1])));
    }
}

// The local database's server time is this computer's clock: the program's one clock object.
void SqlNow(sqlite3_context* context, int, sqlite3_value**)
{
    ResultText(context, TClock::CurrentDateTime().toString(TimestampFormat));
}

// PostgreSQL's SQLSTATE: a class of two characters and a condition of three.
TDatabaseFailure PostgresFailure(const QString& state)
{
    static const std::map<QString, TDatabaseFailure> conditions{
        {u"40P01"_s, TDatabaseFailure::Conflict}, // deadlock
        {u"40001"_s, TDatabaseFailure::Conflict}, // serialization failure
        // Two stations adding the same key at the same moment: running again reads the new key.
        {u"23505"_s, TDatabaseFailure::Conflict},
        {u"55P03"_s, TDatabaseFailure::Busy},           // lock time-out
        {u"57014"_s, TDatabaseFailure::Busy},           // statement time-out
        {u"53100"_s, TDatabaseFailure::DiskFull},
        {u"22001"_s, TDatabaseFailure::TooLong},        // string data right truncation
        {u"25006"_s, TDatabaseFailure::ReadOnly},       // read-only transaction
        {u"57P01"_s, TDatabaseFailure::ConnectionLost}, // terminated by the administrator
        {u"57P02"_s, TDatabaseFailure::ConnectionLost}, // server crash
        {u"57P03"_s, TDatabaseFailure::ConnectionLost}, // server starting or stopping
        {u"XX001"_s, TDatabaseFailure::Damaged},        // data corrupted
        {u"XX002"_s, TDatabaseFailure::Damaged},        // index corrupted
    };
    const auto found = conditions.find(state);
    if (found != conditions.end())
        return found->second;
    if (state.startsWith(u"08"_s)) // connection exception
        return TDatabaseFailure::ConnectionLost;
    return TDatabaseFailure::Other;
}

} // namespace

namespace DBConnection {

std::pair<QString, int> SplitHostPort(const QString& hostName)
{
    static const QRegularExpression withPort(u"^(.*[^:])[:/,](\\d{1,5})$"_s);
    const QRegularExpressionMatch match = withPort.match(hostName.trimmed());
    if (match.hasMatch() && !match.captured(1).contains(u':')) // an IPv6 address has colons of its own
        return {match.captured(1), match.captured(2).toInt()};
    return {hostName.trimmed(), -1};
}

bool LooksLikeSQLiteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray header = file.read(16);
    return header.isEmpty() || header == QByteArray("SQLite format 3\0", 16);
}

QString DriverName(int dialect)
{
    switch (dialect) {
    case Dialect::LOCAL: return u"QSQLITE"_s;
    case Dialect::INTERBASE: return u"QIBASE"_s;
    case Dialect::MSSQL: return u"QODBC"_s;
    case Dialect::MYSQL: return u"QMYSQL"_s;
    case Dialect::ORACLE: return u"QOCI"_s;
    case Dialect::POSTGRES: return u"QPSQL"_s;
    default: return QString();
    }
}

QString DefaultLocalDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/KronvikClock2.db"_s;
}

QSqlDatabase Open(int dialect, const TConnectionSettings& settings, const QString& connectionName)
{
    const QString driver = DriverName(dialect);
    if (driver.isEmpty()) {
        throw EDatabaseError(
            QCoreApplication::translate("DBConnection", "Unknown database type %1.", "stDBUNKNOWNTYPE").arg(dialect));
    }
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        throw EDatabaseError(QCoreApplication::translate("DBConnection", "The database driver %1 is not installed.",
                                                         "stDBDRIVERMISSING")
                                 .arg(driver));
    }
    Close(connectionName);
    QSqlError failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        Configure(db, dialect, settings);
        failure = OpenNotingSockets(db, dialect, connectionName) ? PrepareSession(db, dialect) : db.lastError();
        if (!failure.isValid())
            return db;
    }
    Close(connectionName);
    RaiseConnectError(driver, failure);
}

void Close(const QString& connectionName)
{
    ForgetSockets(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void ShutDown(const QString& connectionName)
{
    ShutDownSockets(connectionName);
}

void Abandon(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    ShutDownSockets(connectionName);
    ForgetSockets(connectionName);
    QSqlDatabase::database(connectionName, false).close();
}

void Reopen(const QString& connectionName)
{
    const QString spare = connectionName + u"~settings"_s;
    {
        const QSqlDatabase old = QSqlDatabase::database(connectionName, false);
        if (!old.isValid()) {
            throw EDatabaseError(FailureMessage(TDatabaseFailure::ConnectionLost), connectionName,
                                 TDatabaseFailure::ConnectionLost);
        }
        QSqlDatabase::cloneDatabase(old, spare); // keeps the settings while the old driver goes
    }
    // A new driver: the old one may still hold the handle of a transaction the dead session took
    // with it, and would refuse the next one.
    Abandon(connectionName);
    QSqlDatabase::removeDatabase(connectionName);
    QSqlError failure;
    QString driver;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(spare, connectionName);
        driver = db.driverName();
        const int dialect = DialectOfDriver(driver);
        failure = OpenNotingSockets(db, dialect, connectionName) ? PrepareSession(db, dialect) : db.lastError();
        if (failure.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(spare);
    if (!failure.isValid())
        return;
    ForgetSockets(connectionName);
    RaiseConnectError(driver, failure);
}

TDatabaseFailure ClassifyError(const QString& driverName, const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    if (driverName == u"QSQLITE"_s) {
        switch (code & 0xFF) { // the primary code of an extended one
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return TDatabaseFailure::Busy;
        case 8:  // SQLITE_READONLY
        case 14: // SQLITE_CANTOPEN: the file, or its journal beside it, cannot be created or opened
            return TDatabaseFailure::ReadOnly;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return TDatabaseFailure::Damaged;
        case 13: // SQLITE_FULL
            return TDatabaseFailure::DiskFull;
        case 18: // SQLITE_TOOBIG
            return TDatabaseFailure::TooLong;
        default:
            break;
        }
    } else if (driverName == u"QMYSQL"_s) {
        switch (code) {
        case 1053: // server shutdown in progress
        case 1927: // connection killed
        case 2002: // cannot connect through the socket
        case 2003: // cannot connect to the server
        case 2006: // server has gone away
        case 2013: // lost connection during query
        case 2055: // lost connection at the handshake
        case 4031: // disconnected for inactivity
            return TDatabaseFailure::ConnectionLost;
        case 1213: // deadlock
            return TDatabaseFailure::Conflict;
        case 1205: // lock wait time-out
            return TDatabaseFailure::Busy;
        case 1021: // disk full
        case 1114: // table is full (InnoDB cannot extend its file)
            return TDatabaseFailure::DiskFull;
        case 1406: // data too long
            return TDatabaseFailure::TooLong;
        case 1036: // table is read only
        case 1290: // --read-only
        case 1792: // read-only transaction
            return TDatabaseFailure::ReadOnly;
        default:
            break;
        }
    } else if (driverName == u"QPSQL"_s) {
        const TDatabaseFailure failure = PostgresFailure(error.nativeErrorCode());
        if (failure != TDatabaseFailure::Other)
            return failure;
    }
    // Firebird gives one SQL code to many causes (-902 covers a lost connection and a damaged file
    // alike); its texts name the cause. The texts of the other drivers are the fallback.
    const QString text = error.text();
    const auto says = [&](std::initializer_list<QLatin1StringView> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](QLatin1StringView part) { return text.contains(part, Qt::CaseInsensitive); });
    };
    // Firebird and MariaDB's "error writing file" name the system's error (ENOSPC is 28).
    if (says({"No space left on device"_L1, "disk full"_L1, "Errcode: 28"_L1, "errno: 28"_L1}))
        return TDatabaseFailure::DiskFull;
    if (says({"lock time-out"_L1, "database is locked"_L1}))
        return TDatabaseFailure::Busy;
    if (says({"update conflict"_L1, "deadlock"_L1, "lock conflict"_L1}))
        return TDatabaseFailure::Conflict;
    if (says({"connection shutdown"_L1, "connection lost"_L1, "lost connection"_L1, "gone away"_L1,
              "Error reading data from the connection"_L1, "Error writing data to the connection"_L1,
              "Unable to complete network request"_L1, "connection rejected"_L1,
              // libpq, when the server or the link went away
              "server closed the connection"_L1, "no connection to the server"_L1,
              "could not connect to server"_L1, "could not receive data from server"_L1,
              "could not send data to server"_L1, "terminating connection"_L1, "Connection refused"_L1,
              "connection to server"_L1, "SSL SYSCALL error"_L1, "timeout expired"_L1}))
        return TDatabaseFailure::ConnectionLost;
    if (says({"string right truncation"_L1, "data too long"_L1}))
        return TDatabaseFailure::TooLong;
    if (says({"readonly database"_L1, "read-only database"_L1, "read only database"_L1}))
        return TDatabaseFailure::ReadOnly;
    if (says({"file is not a database"_L1, "malformed"_L1, "not a valid database"_L1, "corrupt"_L1}))
        return TDatabaseFailure::Damaged;
    return TDatabaseFailure::Other;
}

QString FailureMessage(TDatabaseFailure failure)
{
    switch (failure) {
    case TDatabaseFailure::ConnectionLost:
        return QCoreApplication::translate("DBConnection", "The database cannot be reached.", "stDBLOST");
    case TDatabaseFailure::Busy:
        return QCoreApplication::translate("DBConnection", "The database is busy with the work of another station.",
                                           "stDBBUSY");
    case TDatabaseFailure::Conflict:
        return QCoreApplication::translate("DBConnection",
                                           "Another station changed the same data at the same moment.",
                                           "stDBCONFLICT");
    case TDatabaseFailure::ReadOnly:
        return QCoreApplication::translate("DBConnection", "The database cannot be written to.", "stDBREADONLY");
    case TDatabaseFailure::TooLong:
        return QCoreApplication::translate("DBConnection", "A text is too long for the database.", "stDBTOOLONG");
    case TDatabaseFailure::Damaged:
        return QCoreApplication::translate("DBConnection", "The database file is damaged.", "stDBDAMAGED");
    case TDatabaseFailure::DiskFull:
        return QCoreApplication::translate("DBConnection", "The database's disk is full.", "stDBDISKFULL");
    case TDatabaseFailure::CommitUnknown:
        return QCoreApplication::translate("DBConnection",
                                           "The connection broke while the database was saving; whether it "
                                           "saved is not known.",
                                           "stDBCOMMITUNKNOWN");
    case TDatabaseFailure::Other:
        break;
    }
    return QCoreApplication::translate("DBConnection", "The database reported an error.", "stDBERROR");
}

EDatabaseError ErrorFor(const QString& driverName, const QSqlError& error, const QString& statement)
{
    const TDatabaseFailure failure = ClassifyError(driverName, error);
    QString details = error.text().trimmed();
    if (!statement.isEmpty())
        details += u'\n' + statement;
    return EDatabaseError(FailureMessage(failure), details, failure);
}

void RegisterLocalFunctions(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3* sqlite = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (!sqlite)
        throw EDatabaseError(QCoreApplication::translate("DBConnection", "The local database is not open.",
                                                         "stLOCALDBNOTOPEN"));
    const int formatResult = sqlite3_create_function_v2(sqlite, "format", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                        nullptr, &SqlFormat, nullptr, nullptr, nullptr);
    const int nowResult = sqlite3_create_function_v2(sqlite, "now", 0, SQLITE_UTF8, nullptr, &SqlNow, nullptr,
                                                     nullptr, nullptr);
    if (formatResult != SQLITE_OK || nowResult != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite)));
}

} // namespace DBConnection
