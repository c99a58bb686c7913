/*
 * Runs SQL over the current Qt SQL connection through a pool of reusable queries, and recovers
 * from a server connection that was lost. TDBManager::Open, Execute and Prepare hand out TQuery
 * objects in TPooledQuery handles. A TQuery splits its text into SQL and bound values, runs it,
 * and reads columns as TField values. A failure classified as ConnectionLost marks the manager
 * (m_connectionLost) and cuts the connection's sockets. The next call then abandons and reopens
 * the connection and rebinds every pooled query, but only once no handed-out query still holds
 * rows. TDBTransaction, RunTransaction and CommitWasStored build nesting, retries and commit
 * confirmation on BeginTransaction, Commit and Rollback. FormatSQL expands printf-like conversions
 * into SQL text.
 */
#include "foundation/uDBManager.h"

#include "foundation/uDBConnection.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------------------------
// TField

namespace {

// The error of a failed call. The PostgreSQL driver closes a connection whose server went away,
// and then says no more than that it is not open: a server connection found closed is a lost one.
EDatabaseError ErrorOf(const QString& driverName, const QSqlDriver* driver, const QSqlError& error,
                       const QString& statement = {})
{
    // Only an Other failure is reinterpreted, and only for a non-SQLite driver whose connection
    // now reports closed. For example, a failed PostgreSQL query on a dropped session becomes
    // ConnectionLost and keeps the driver's details.
    EDatabaseError found = DBConnection::ErrorFor(driverName, error, statement);
    if (found.Failure() != TDatabaseFailure::Other || driverName == u"QSQLITE"_s || !driver || driver->isOpen())
        return found;
    return EDatabaseError(DBConnection::FailureMessage(TDatabaseFailure::ConnectionLost), found.Details(),
                          TDatabaseFailure::ConnectionLost);
}

// Removes every trailing NUL, so "abc" followed by two NULs gives "abc". An empty text stays
// empty.
QString TrimTrailingNuls(QString text)
{
    // Memo values written by the former server driver carry a terminating NUL; it is never content.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

// Only the stored type decides, so the text "5" is not an integer kind. FormatSQL's %d therefore
// rejects it.
bool IsIntegerKind(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsFloatKind(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool IsTextKind(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

// Byte arrays are decoded as UTF-8; every other type goes through QVariant's own string
// conversion.
QString TextOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

// Date-times come as QDateTime from the servers and as ISO text from SQLite.
TDateTime DateTimeFromText(const QString& text)
{
    // Blank text is day 0.0, the value a NULL also reads as.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // The text we store ("yyyy-MM-dd HH:mm:ss"), read without a local QDateTime: that asks the
    // time zone, which is costly for every value of a report.
    if (trimmed.size() >= 19 && trimmed.size() <= 23 && trimmed.at(10) == u' ') {
        const QDate date = QDate::fromString(QStringView(trimmed).left(10), Qt::ISODate);
        const QTime time = QTime::fromString(QStringView(trimmed).mid(11), Qt::ISODateWithMs);
        if (date.isValid() && time.isValid())
            return DateTimeConv::FromDateAndTime(date, time);
    }
    // ISO parsing wants a 'T' between date and time, so a space at position 10 is replaced. This
    // covers times with a zone or a longer fraction.
    QString iso = trimmed;
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (dateTime.isValid())
        return DateTimeConv::FromQDateTime(dateTime);
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return DateTimeConv::FromQDate(date);
    // A plain number is taken as a day count already. Text that matches none of the forms raises
    // EDatabaseError.
    bool isNumber = false;
    const double days = trimmed.toDouble(&isNumber);
    if (isNumber)
        return days;
    throw EDatabaseError(
        QCoreApplication::translate("TDBManager", "'%1' is not a valid date and time", "stINVALIDDATETIME").arg(trimmed));
}

} // namespace

// A NULL reads as an empty string. Date-times lose their milliseconds. Doubles keep 15 significant
// digits, so 0.1 gives "0.1" and not its binary expansion.
QString TField::AsString() const
{
    if (m_null)
        return QString();
    switch (m_value.typeId()) {
    case QMetaType::QDateTime:
        return m_value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(m_value.toDouble(), 'g', 15);
    default:
        return TrimTrailingNuls(TextOf(m_value));
    }
}

int TField::AsInteger() const
{
    if (m_null)
        return 0;
    if (IsFloatKind(m_value))
        return int(std::lround(m_value.toDouble()));
    bool ok = false;
    const qlonglong whole = m_value.toLongLong(&ok);
    if (ok)
        return int(whole);
    const double number = m_value.toDouble(&ok);
    if (ok)
        return int(std::lround(number));
    throw EDatabaseError(
        QCoreApplication::translate("TDBManager", "'%1' is not a valid integer value", "stINVALIDINTEGER").arg(AsString()));
}

// Dates and date-times return their day number through AsDateTime, so a date column can be read as
// a float.
double TField::AsFloat() const
{
    if (m_null)
        return 0.0;
    if (m_value.typeId() == QMetaType::QDateTime || m_value.typeId() == QMetaType::QDate)
        return AsDateTime();
    bool ok = false;
    const double number = m_value.toDouble(&ok);
    if (ok)
        return number;
    throw EDatabaseError(QCoreApplication::translate("TDBManager", "'%1' is not a valid floating point value",
                                                     "stINVALIDFLOAT")
                             .arg(AsString()));
}

// A time alone becomes the fraction of a day it has passed. Numbers are taken as day counts, and
// text is parsed by DateTimeFromText, which raises EDatabaseError on text it cannot read.
TDateTime TField::AsDateTime() const
{
    if (m_null)
        return 0.0;
    switch (m_value.typeId()) {
    case QMetaType::QDateTime: // the wall-clock time the database names
        return DateTimeConv::FromQDateTime(m_value.toDateTime());
    case QMetaType::QDate:
        return DateTimeConv::FromQDate(m_value.toDate());
    case QMetaType::QTime:
        return m_value.toTime().msecsSinceStartOfDay() / (DateTimeConv::SecondsPerDay * 1000.0);
    default:
        break;
    }
    if (IsFloatKind(m_value) || IsIntegerKind(m_value))
        return m_value.toDouble();
    return DateTimeFromText(TextOf(m_value));
}

// Strings are encoded as UTF-8; other types go through QVariant's byte-array conversion. A NULL
// gives an empty array.
QByteArray TField::AsBytes() const
{
    if (m_null)
        return QByteArray();
    return m_value.typeId() == QMetaType::QString ? m_value.toString().toUtf8() : m_value.toByteArray();
}

// ---------------------------------------------------------------------------------------------
// TQuery

TQuery::TQuery(TDBManager& manager, const QSqlDatabase& db, int tag)
    : m_manager(manager), m_driverName(db.driverName()), m_query(db), m_tag(tag)
{
}

TQuery::~TQuery() = default;

// The column is checked before the end of rows, so an unknown name raises even after the last row.
// A known name past the end gives a NULL field.
TField TQuery::FieldByName(const QString& name) const
{
    const int index = m_columns.indexOf(name); // compares without case
    if (index < 0) {
        throw EDatabaseError(
            QCoreApplication::translate("TDBManager", "Field '%1' not found", "stFIELDNOTFOUND").arg(name));
    }
    if (m_eof)
        return TField(QVariant(), true);
    return TField(m_query.value(index), m_query.isNull(index));
}

bool TQuery::Eof() const { return m_eof; }

// Once past the end this does nothing. A fetch that fails with an error raises EDatabaseError
// instead of ending the rows silently.
void TQuery::Next()
{
    if (m_eof)
        return;
    m_eof = !m_query.next();
    if (m_eof && m_query.lastError().isValid())
        RaiseError(); // a row that could not be fetched is no end of the result
}

// An empty result never asks the driver. Returns whether the query now stands on a row.
bool TQuery::First()
{
    m_eof = m_empty || !m_query.first();
    return !m_eof;
}

bool TQuery::IsEmpty() const { return m_empty; }

QStringList TQuery::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_columns.count(); ++i)
        names.append(m_columns.fieldName(i));
    return names;
}

// Names are compared without case and as stored, that is with the ':' SetParam adds. An unknown
// name gives an invalid QVariant.
QVariant TQuery::ParamValue(const QString& name) const
{
    for (const auto& [paramName, value] : m_params) {
        if (paramName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QVariant();
}

// Parameters are cleared too, so SetParam must come after SetText. m_holdsRows turns false, and
// the query stops counting as one that holds rows in OtherQueriesHandedOut.
void TQuery::Close()
{
    // Finishing ends the statement on the server (and its read transaction) at once.
    m_query.finish();
    m_columns = QSqlRecord();
    m_params.clear();
    m_eof = true;
    m_empty = true;
    m_holdsRows = false;
}

// Points the query at another connection, or at an invalid one while Reconnect reopens. The text
// and parameters stay; m_prepared turns false, so the next ExecPrepared prepares again over the
// new connection.
void TQuery::Bind(const QSqlDatabase& db)
{
    m_driverName = db.driverName();
    m_query = QSqlQuery(db);
    m_prepared = false;
    m_columns = QSqlRecord();
    m_eof = true;
    m_empty = true;
    m_holdsRows = false;
}

// Close runs first, so the previous statement's parameters are gone before Extract receives
// m_params.
void TQuery::SetText(const QString& sql)
{
    Close();
    m_sql = BoundValues::Extract(sql, m_params);
    m_prepared = false;
}

// Returns false on empty text; RaiseError then reports an empty statement. Without parameters the
// text runs directly. With parameters it is prepared first and each value is bound by its
// placeholder name.
bool TQuery::Run()
{
    if (m_sql.trimmed().isEmpty())
        return false;
    if (m_params.isEmpty())
        return m_query.exec(m_sql);
    if (!m_query.prepare(m_sql))
        return false;
    for (const auto& [name, value] : std::as_const(m_params))
        m_query.bindValue(name, value);
    return m_query.exec();
}

// "id" and ":ID" name the same placeholder. An existing entry is overwritten in place, and a new
// one is appended.
void TQuery::SetParam(const QString& name, const QVariant& value)
{
    const QString placeholder = name.startsWith(u':') ? name : u':' + name;
    for (auto& param : m_params) {
        if (param.first.compare(placeholder, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    }
    m_params.append({placeholder, value});
}

// A leading "update" in any case, after blanks, reports its affected rows. A SELECT or DDL
// statement returns -1. finish() frees the statement, so the query holds no rows afterwards.
int TQuery::Execute()
{
    if (!Run())
        RaiseError();
    // Asked of changes only: some drivers warn when asked of other statements.
    static const QRegularExpression change(u"^\\s*(INSERT|UPDATE|DELETE)\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const int rows = change.match(m_sql).hasMatch() ? m_query.numRowsAffected() : -1;
    m_query.finish();
    return rows;
}

// m_holdsRows is cleared first and set only at the end, so a failing statement is never counted as
// one that still holds rows. On success the query stands on its first row.
void TQuery::OpenRows()
{
    m_holdsRows = false;
    if (!Run())
        RaiseError();
    m_columns = m_query.record();
    m_empty = !m_query.first();
    m_eof = m_empty;
    // Firebird locks a row (WITH LOCK) as it fetches it: a conflict is a fetch error, not no rows.
    if (m_empty && m_query.lastError().isValid())
        RaiseError();
    m_holdsRows = true;
}

// Prepares only once per binding; every call binds all parameters again and executes. A statement
// that is not a SELECT leaves the query empty.
void TQuery::ExecPrepared()
{
    if (!m_prepared) {
        if (m_sql.trimmed().isEmpty() || !m_query.prepare(m_sql))
            RaiseError();
        m_prepared = true;
    }
    for (const auto& [name, value] : m_params)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        RaiseError();
    m_columns = m_query.record();
    m_empty = !m_query.isSelect() || !m_query.first();
    m_eof = m_empty;
}

// ConnectionLost is reported to the manager before throwing. Later calls then see
// m_connectionLost, and the sockets are already cut.
void TQuery::RaiseError() const
{
    if (m_sql.trimmed().isEmpty())
        throw EDatabaseError(QCoreApplication::translate("TDBManager", "The SQL statement is empty.", "stEMPTYSTATEMENT"));
    const EDatabaseError error = ErrorOf(m_driverName, m_query.driver(), m_query.lastError(), m_sql);
    if (error.Failure() == TDatabaseFailure::ConnectionLost)
        m_manager.ConnectionFoundDead();
    throw error;
}

// ---------------------------------------------------------------------------------------------
// TDBManager

TDBManager::TDBManager() = default;

// Destroys every pooled query, including any still held by handles.
TDBManager::~TDBManager() { ClearPool(); }

void TDBManager::SetLocalConnection(const QString& connectionName) { m_localConnection = connectionName; }
void TDBManager::SetServerConnection(const QString& connectionName) { m_serverConnection = connectionName; }
void TDBManager::SetServerMode(bool serverMode) { m_serverMode = serverMode; }

QString TDBManager::CurrentConnectionName() const
{
    return m_serverMode ? m_serverConnection : m_localConnection;
}

// database(name, false) looks up the registered connection without opening it. No name gives an
// invalid QSqlDatabase.
QSqlDatabase TDBManager::CurrentDatabase() const
{
    const QString name = CurrentConnectionName();
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name, false);
}

// The checks run in this order. A closed PostgreSQL connection is first marked lost. A lost
// connection inside a transaction raises ConnectionLost. A lost one with no query holding rows is
// reopened. An open connection passes. Anything else raises "not opened". A lost connection whose
// rows are still held falls through to the isOpen check.
void TDBManager::RequireConnection()
{
    // The PostgreSQL driver closes by itself a connection whose server went away.
    const QSqlDatabase db = CurrentDatabase();
    if (!m_connectionLost && db.isValid() && !db.isOpen() && db.driverName() == u"QPSQL"_s)
        ConnectionFoundDead();
    // Dropped by the server, not closed on purpose: open it again now, unless a caller still reads
    // rows of the old session (until they are given back, statements fail at once over it).
    if (m_connectionLost && m_inTransaction) // its earlier statements are gone: the owner starts again
        throw EDatabaseError(DBConnection::FailureMessage(TDatabaseFailure::ConnectionLost),
                             CurrentConnectionName(), TDatabaseFailure::ConnectionLost);
    if (m_connectionLost && !OtherQueriesHandedOut(nullptr)) {
        Reconnect();
        return;
    }
    if (CurrentDatabase().isOpen())
        return;
    throw EDatabaseError(QCoreApplication::translate("TDBManager", "Database is not opened!", "stDBNOTOPENED"));
}

// The flag is set before the sockets are cut, so Rollback skips the server from then on.
void TDBManager::ConnectionFoundDead()
{
    // Whatever is said over it from now on (a rollback, a goodbye) fails at once.
    m_connectionLost = true;
    DBConnection::ShutDown(CurrentConnectionName());
}

// Runs the work at most twice. When the work throws, its TPooledQuery is destroyed during
// unwinding and gives its slot back before the catch runs, so it does not count in
// OtherQueriesHandedOut. A retry happens only outside a transaction and with no other query
// holding rows.
template <typename Work> auto TDBManager::WithReconnect(const Work& work)
{
    RequireConnection();
    try {
        return work();
    } catch (const EDatabaseError& error) {
        if (error.Failure() != TDatabaseFailure::ConnectionLost)
            throw;
        // A transaction's earlier statements are gone with the session: its owner starts it again.
        const bool mayRunAgain = !m_inTransaction && !OtherQueriesHandedOut(nullptr);
        AbandonConnection();
        if (!mayRunAgain)
            throw;
    }
    // A session the server dropped ran nothing of this statement: running it again is safe.
    Reconnect();
    return work();
}

// When queries still hold rows, the cut connection stays registered so they can be read. Otherwise
// every pooled query is unbound first, so no QSqlQuery still uses the connection when Abandon
// closes it.
void TDBManager::AbandonConnection()
{
    // Not a word more to the server: the session and its transaction are gone with it.
    m_inTransaction = false;
    ConnectionFoundDead();
    // Rows a caller still reads stay readable until given back; the next statement finds the
    // connection cut off at once and opens a new one then.
    if (OtherQueriesHandedOut(nullptr))
        return;
    {
        QMutexLocker lock(&m_poolLock);
        for (const auto& query : m_pool)
            query->Bind(QSqlDatabase());
    }
    DBConnection::Abandon(CurrentConnectionName());
}

// Counts only busy slots that hold rows; queries used by Execute finish their statement and never
// count. `except` leaves out the caller's own query.
bool TDBManager::OtherQueriesHandedOut(const TQuery* except) const
{
    QMutexLocker lock(&m_poolLock);
    for (size_t slot = 0; slot < m_pool.size(); ++slot) {
        if (m_busy[slot] && m_pool[slot].get() != except && m_pool[slot]->m_holdsRows)
            return true;
    }
    return false;
}

// m_connectionLost stays true while Reopen runs. If Reopen throws, the next RequireConnection
// tries again, and the queries stay bound to an invalid connection. After success every pooled
// query is bound to the new connection.
void TDBManager::Reconnect()
{
    m_inTransaction = false;
    m_connectionLost = true;
    {
        // The old session's statements go before it closes.
        QMutexLocker lock(&m_poolLock);
        for (const auto& query : m_pool)
            query->Bind(QSqlDatabase());
    }
    // The connection may be gone already (abandoned); its settings stay registered for this.
    DBConnection::Reopen(CurrentConnectionName());
    m_connectionLost = false;
    const QSqlDatabase db = CurrentDatabase();
    QMutexLocker lock(&m_poolLock);
    for (const auto& query : m_pool)
        query->Bind(db);
}

// The first free slot is reused. A new query is bound to the connection current at that moment,
// and its Tag is its slot index, which Release uses to free the slot. The null-connection check is
// made only when the pool grows.
TPooledQuery TDBManager::Acquire()
{
    QMutexLocker lock(&m_poolLock);
    const auto freeSlot = std::find(m_busy.begin(), m_busy.end(), false);
    if (freeSlot != m_busy.end()) {
        *freeSlot = true;
        return TPooledQuery(*this, m_pool[std::distance(m_busy.begin(), freeSlot)].get());
    }
    if (m_localConnection.isEmpty() && m_serverConnection.isEmpty())
        throw Exception(QCoreApplication::translate("TDBManager", "Both connections are null! (uDBManager)",
                                                    "stBOTHCONNECTIONSNULL"));
    const int slot = int(m_pool.size());
    m_pool.push_back(std::unique_ptr<TQuery>(new TQuery(*this, CurrentDatabase(), slot)));
    m_busy.push_back(true);
    return TPooledQuery(*this, m_pool.back().get());
}

// The query is acquired inside the work, so a second run after Reconnect gets a query bound to the
// new connection.
int TDBManager::Execute(const QString& sql)
{
    return WithReconnect([&] {
        const TPooledQuery query = Acquire(); // released also when the statement fails
        query->SetText(sql);
        return query->Execute();
    });
}

int TDBManager::ExecuteFmt(const QString& format, const QVariantList& args)
{
    return Execute(FormatSQL(format, args));
}

// The handle is moved out of the work and out of WithReconnect. Its slot stays busy, and the query
// counts as holding rows until the handle is released.
TPooledQuery TDBManager::Open(const QString& sql)
{
    return WithReconnect([&] {
        TPooledQuery query = Acquire(); // a failed statement gives its slot back
        query->SetText(sql);
        query->OpenRows();
        return query;
    });
}

TPooledQuery TDBManager::OpenFmt(const QString& format, const QVariantList& args)
{
    return Open(FormatSQL(format, args));
}

// Makes no connection check and no reconnect. Those happen when the query is run through
// ExecPrepared.
TPooledQuery TDBManager::Prepare(const QString& sql)
{
    TPooledQuery query = Acquire();
    query->SetText(sql);
    return query;
}

TPooledQuery TDBManager::PrepareFmt(const QString& format, const QVariantList& args)
{
    return Prepare(FormatSQL(format, args));
}

void TDBManager::SetMemoParam(TQuery* query, const QString& name, const QString& text)
{
    // The former server driver appended a NUL to memos; it would be stored as part of the text
    // (a fingerprint template that no longer matches), so both modes bind the text as it is.
    query->SetParam(name, QVariant(text));
}

void TDBManager::SetBinaryParam(TQuery* query, const QString& name, const QByteArray& data)
{
    query->SetParam(name, QVariant(data));
}

void TDBManager::SetParam(TQuery* query, const QString& name, const QVariant& value)
{
    query->SetParam(name, value);
}

// Follows WithReconnect, but leaves the query itself out of the handed-out check, because the
// caller keeps it across the retry. Bind keeps its text and parameters, so the second run repeats
// the same statement.
void TDBManager::ExecPrepared(TQuery* query)
{
    RequireConnection();
    try {
        query->ExecPrepared();
        return;
    } catch (const EDatabaseError& error) {
        if (error.Failure() != TDatabaseFailure::ConnectionLost)
            throw;
        const bool mayRunAgain = !m_inTransaction && !OtherQueriesHandedOut(query);
        AbandonConnection();
        if (!mayRunAgain)
            throw;
    }
    Reconnect(); // the query keeps its text and parameters
    query->ExecPrepared();
}

// Pointers are compared only; a query not found in the pool is left alone. Close clears its rows
// and parameters before the slot is marked free.
void TDBManager::Release(TQuery* query) noexcept
{
    if (!query)
        return;
    QMutexLocker lock(&m_poolLock);
    // Looked up by address, so a query from before ClearPool is not even touched.
    const auto owned = std::find_if(m_pool.begin(), m_pool.end(), [&](const auto& pooled) { return pooled.get() == query; });
    if (owned == m_pool.end())
        return;
    query->Close();
    m_busy[size_t(query->Tag())] = false;
}

// Leaves `other` empty, so only one handle ever gives the query back.
TPooledQuery::TPooledQuery(TPooledQuery&& other) noexcept
    : m_manager(std::exchange(other.m_manager, nullptr)), m_query(std::exchange(other.m_query, nullptr))
{
}

// The query this handle held is given back before it takes over the other one.
TPooledQuery& TPooledQuery::operator=(TPooledQuery&& other) noexcept
{
    if (this != &other) {
        Release();
        m_manager = std::exchange(other.m_manager, nullptr);
        m_query = std::exchange(other.m_query, nullptr);
    }
    return *this;
}

// m_query is exchanged for null, so a second Release does nothing.
void TPooledQuery::Release() noexcept
{
    if (m_manager)
        m_manager->Release(std::exchange(m_query, nullptr));
    m_manager = nullptr;
}

// True when either connection is open, whatever the current mode.
bool TDBManager::IsConnected() const
{
    const auto isOpen = [](const QString& name) {
        return !name.isEmpty() && QSqlDatabase::database(name, false).isOpen();
    };
    return isOpen(m_serverConnection) || isOpen(m_localConnection);
}

// Only user tables of the current connection, joined by commas without spaces.
QString TDBManager::GetTableNames() const { return CurrentDatabase().tables(QSql::Tables).join(u','); }

// Destroys all queries, including handed-out ones. Their handles then find nothing in Release. The
// lost flag is cleared, because the connection is closed or replaced on purpose.
void TDBManager::ClearPool()
{
    m_connectionLost = false; // the connection is being closed or replaced on purpose
    QMutexLocker lock(&m_poolLock);
    m_pool.clear();
    m_busy.clear();
}

// A failed begin is retried once after reconnecting, unless queries still hold rows of the old
// session. m_inTransaction is set only after a begin that worked.
void TDBManager::BeginTransaction()
{
    RequireConnection();
    try {
        BeginOnce();
    } catch (const EDatabaseError& error) {
        if (error.Failure() != TDatabaseFailure::ConnectionLost)
            throw;
        const bool othersHandedOut = OtherQueriesHandedOut(nullptr);
        AbandonConnection();
        if (othersHandedOut)
            throw;
        Reconnect(); // dropped while idle (a restarted server, a night past its time-out)
        BeginOnce();
    }
    m_inTransaction = true;
}

// SQLite starts with an explicit BEGIN IMMEDIATE; every other driver uses
// QSqlDatabase::transaction.
void TDBManager::BeginOnce()
{
    QSqlDatabase db = CurrentDatabase();
    if (db.driverName() == u"QSQLITE"_s) {
        // A deferred transaction that reads first cannot wait for the write lock later.
        const QString begin = u"BEGIN IMMEDIATE"_s;
        QSqlQuery query(db);
        if (!query.exec(begin))
            throw DBConnection::ErrorFor(db.driverName(), query.lastError(), begin);
        return;
    }
    if (!db.transaction())
        throw ErrorOf(db.driverName(), db.driver(), db.lastError());
}

// On a failure other than ConnectionLost, m_inTransaction stays true, so a following Rollback
// still runs. A lost connection is abandoned, which clears the flag.
void TDBManager::Commit()
{
    QSqlDatabase db = CurrentDatabase();
    if (db.commit()) {
        m_inTransaction = false;
        return;
    }
    const EDatabaseError error = ErrorOf(db.driverName(), db.driver(), db.lastError(), u"COMMIT"_s);
    // Whether the server stored it is unknown; the caller may look on a new session.
    if (error.Failure() == TDatabaseFailure::ConnectionLost)
        AbandonConnection();
    throw error;
}

// Never throws, and ignores whether the rollback worked. Without an open transaction it does
// nothing.
void TDBManager::Rollback() noexcept
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    // A connection that broke has nothing left to roll back; asked over it, a client library can
    // wait for an answer that never comes.
    if (!m_connectionLost)
        CurrentDatabase().rollback();
}

// Only the outermost transaction owns, begins, commits and rolls back. A nested one just marks
// itself finished.
TDBTransaction::TDBTransaction(TDBManager& manager) : m_manager(manager), m_owner(!manager.InTransaction())
{
    if (m_owner)
        m_manager.BeginTransaction();
}

// An owner that was never committed, including one whose Commit threw, rolls back here.
TDBTransaction::~TDBTransaction()
{
    if (m_owner && !m_finished)
        m_manager.Rollback();
}

// m_finished is set only after the manager's Commit returns. A failing commit therefore still
// rolls back in the destructor.
void TDBTransaction::Commit()
{
    if (m_owner && !m_finished)
        m_manager.Commit();
    m_finished = true;
}

// Only an owner whose commit lost its connection asks isStored on a new session. If the work was
// stored, the commit counts as done; otherwise the original error is raised again. CommitUnknown
// from CommitWasStored propagates.
void TDBTransaction::Commit(const std::function<bool()>& isStored)
{
    try {
        Commit();
    } catch (const EDatabaseError& error) {
        if (!m_owner || error.Failure() != TDatabaseFailure::ConnectionLost ||
            !CommitWasStored(m_manager, error, isStored))
            throw;
        m_finished = true;
    }
}

// `attempt` counts the runs made so far. Conflicts allow 8 runs, so attempt 8 returns false. Busy
// is retried only in server mode, and every other failure is not retried.
bool MayRetryTransaction(const EDatabaseError& error, int attempt, bool serverMode)
{
    constexpr int attempts = 8;
    switch (error.Failure()) {
    case TDatabaseFailure::Conflict:
        return attempt < attempts;
    case TDatabaseFailure::Busy:
        return serverMode && attempt < attempts;
    default:
        return false;
    }
}

// The pause grows with the attempt. bounded(10, 40) gives 10 to 39 ms, so attempt 3 sleeps 30 to
// 117 ms.
void PauseBeforeRetry(int attempt)
{
    QThread::msleep(attempt * QRandomGenerator::global()->bounded(10, 40));
}

// Only a caller outside a transaction retries; nested work rethrows so the outer owner decides.
// The log numbers the next run, so the first retry says attempt 2.
void RunTransaction(TDBManager& db, const std::function<void()>& work)
{
    const bool ownTransaction = !db.InTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return;
        } catch (const EDatabaseError& error) {
            if (!ownTransaction || !MayRetryTransaction(error, attempt, db.ServerMode()))
                throw;
            qWarning("Transaction run again (attempt %d): %s", attempt + 1, qPrintable(error.Details()));
            PauseBeforeRetry(attempt);
        }
    }
}

// Each try opens a TDBTransaction, whose BeginTransaction reconnects the abandoned session. Other
// and Damaged failures stop at once. Failures such as ConnectionLost or Busy pause
// CommitConfirmPauseMs and try again until the CommitConfirmSeconds deadline. The final
// CommitUnknown joins the lost commit's details with the last error's.
bool CommitWasStored(TDBManager& db, const EDatabaseError& lost, const std::function<bool()>& isStored)
{
    QDeadlineTimer deadline(CommitConfirmSeconds * 1000);
    for (;;) {
        try {
            TDBTransaction transaction(db); // on a new session: the lost one was given up
            const bool stored = isStored();
            transaction.Commit();
            return stored;
        } catch (const EDatabaseError& error) {
            if (deadline.hasExpired() || error.Failure() == TDatabaseFailure::Other ||
                error.Failure() == TDatabaseFailure::Damaged) {
                throw EDatabaseError(DBConnection::FailureMessage(TDatabaseFailure::CommitUnknown),
                                     lost.Details() + u"\n"_s + error.Details(),
                                     TDatabaseFailure::CommitUnknown);
            }
            QThread::msleep(CommitConfirmPauseMs);
        }
    }
}

int TDBManager::PoolCount() const
{
    QMutexLocker lock(&m_poolLock);
    return int(m_pool.size());
}

bool TDBManager::IsSlotBusy(int slot) const
{
    QMutexLocker lock(&m_poolLock);
    // A slot outside the pool reads as not busy.
    return slot >= 0 && size_t(slot) < m_busy.size() && m_busy[size_t(slot)];
}

// ---------------------------------------------------------------------------------------------
// FormatSQL

namespace {

// One conversion of a format text: %[index:][-][width][.precision]type
struct TFormatSpec {
    // -1 takes the argument after the previous conversion's.
    int index = -1;
    bool leftAlign = false;
    int width = 0;
    // -1 means each type's default: the whole text for s, 2 decimals for f, 15 significant digits
    // for g.
    int precision = -1;
    char type = 0; // lower case
};

class TSQLFormatter final {
public:
    TSQLFormatter(const QString& format, const QVariantList& args) : m_format(format), m_args(args) {}

    // "%%" gives one '%'. ReadSpec leaves m_pos on the type character, and the loop's increment
    // steps past it. "%d%%" with 5 gives "5%".
    QString Run()
    {
        QString out;
        out.reserve(m_format.size() + 16 * qsizetype(m_args.size()));
        for (m_pos = 0; m_pos < m_format.size(); ++m_pos) {
            const QChar c = m_format.at(m_pos);
            if (c != u'%')
                out += c;
            else if (m_pos + 1 < m_format.size() && m_format.at(m_pos + 1) == u'%')
                out += m_format.at(++m_pos);
            else
                out += Convert(ReadSpec());
        }
        return out;
    }

private:
    int ReadNumber()
    {
        int number = 0;
        while (m_pos < m_format.size() && m_format.at(m_pos).isDigit())
            number = number * 10 + m_format.at(m_pos++).digitValue();
        return number;
    }

    // Digits count as an index only when a ':' follows them. Otherwise m_pos rewinds, and the same
    // digits are read again as the width. "%2:-5d" gives index 2, left-aligned, width 5, type d;
    // "%5d" gives width 5. A '%' at the end of the text has no type and fails.
    TFormatSpec ReadSpec()
    {
        const qsizetype start = m_pos++;
        TFormatSpec spec;
        const qsizetype digitsStart = m_pos;
        const int number = ReadNumber();
        if (m_pos < m_format.size() && m_format.at(m_pos) == u':' && m_pos > digitsStart) {
            spec.index = number;
            ++m_pos;
        } else {
            m_pos = digitsStart;
        }
        if (m_pos < m_format.size() && m_format.at(m_pos) == u'-') {
            spec.leftAlign = true;
            ++m_pos;
        }
        spec.width = ReadNumber();
        if (m_pos < m_format.size() && m_format.at(m_pos) == u'.') {
            ++m_pos;
            spec.precision = ReadNumber();
        }
        if (m_pos < m_format.size())
            spec.type = char(m_format.at(m_pos).toLower().toLatin1());
        m_specText = m_format.mid(start, m_pos - start + 1);
        if (spec.type == 0 || !QByteArrayView("dusxfg").contains(spec.type))
            Fail(QCoreApplication::translate("TDBManager", "Invalid format specifier '%1' in \"%2\"", "stFMTINVALID"));
        return spec;
    }

    // An explicit index moves the sequence: "%1:s %s" takes arguments 1 and then 2. A missing
    // argument raises Exception.
    QString Convert(const TFormatSpec& spec)
    {
        if (spec.index >= 0)
            m_next = spec.index;
        if (m_next >= int(m_args.size()))
            Fail(QCoreApplication::translate("TDBManager", "No argument for '%1' in \"%2\"", "stFMTNOARGUMENT"));
        const QVariant& arg = m_args.at(m_next++);
        return Pad(Render(spec, arg), spec);
    }

    // Only text kinds fit s, only floating kinds fit f and g, and only integer kinds fit d, u and
    // x. "%.3s" of "abcdef" gives "abc", and "%f" of 3.14159 gives "3.14".
    QString Render(const TFormatSpec& spec, const QVariant& arg)
    {
        switch (spec.type) {
        case 's':
            RequireKind(IsTextKind(arg));
            return spec.precision >= 0 ? TextOf(arg).left(spec.precision) : TextOf(arg);
        case 'f':
            RequireKind(IsFloatKind(arg));
            return QString::number(arg.toDouble(), 'f', spec.precision >= 0 ? spec.precision : 2);
        case 'g':
            RequireKind(IsFloatKind(arg));
            return QString::number(arg.toDouble(), 'g', spec.precision >= 0 ? spec.precision : 15);
        default:
            RequireKind(IsIntegerKind(arg));
            return RenderInteger(spec, arg);
        }
    }

    // Zero padding from the precision comes before the sign: "%.4d" of -42 gives "-0042". A
    // negative value in 32-bit range shows its 32 bits, so -1 gives "FFFFFFFF" for x and
    // "4294967295" for u.
    static QString RenderInteger(const TFormatSpec& spec, const QVariant& arg)
    {
        const bool isUnsigned = arg.typeId() == QMetaType::ULongLong || arg.typeId() == QMetaType::ULong;
        const qlonglong value = arg.toLongLong();
        QString digits;
        if (spec.type == 'd')
            digits = isUnsigned ? QString::number(arg.toULongLong()) : QString::number(qAbs(value));
        else if (value < 0 && value >= INT_MIN) // %u and %x show a negative 32-bit value's bits
            digits = QString::number(quint32(value), spec.type == 'x' ? 16 : 10);
        else
            digits = QString::number(arg.toULongLong(), spec.type == 'x' ? 16 : 10);
        if (spec.type == 'x')
            digits = digits.toUpper();
        if (spec.precision > digits.size())
            digits.prepend(QString(spec.precision - digits.size(), u'0'));
        return spec.type == 'd' && value < 0 && !isUnsigned ? u'-' + digits : digits;
    }

    // A text longer than the width is kept whole. Width 5 turns 42 into "   42", or "42   " when
    // left-aligned.
    static QString Pad(const QString& text, const TFormatSpec& spec)
    {
        return spec.leftAlign ? text.leftJustified(spec.width) : text.rightJustified(spec.width);
    }

    // Convert has already advanced m_next, so the message names the argument by its 1-based
    // position.
    void RequireKind(bool fits) const
    {
        if (!fits)
            Fail(QCoreApplication::translate("TDBManager", "Argument %3 does not fit '%1' in \"%2\"",
                                             "stFMTWRONGARGUMENT")
                     .replace(u"%3"_s, QString::number(m_next)));
    }

    // message: %1 is the conversion, %2 the whole format text
    [[noreturn]] void Fail(const QString& message) const { throw Exception(message.arg(m_specText, m_format)); }

    // References to the caller's text and arguments; the formatter lives only inside FormatSQL's
    // expression.
    const QString& m_format;
    const QVariantList& m_args;
    qsizetype m_pos = 0;
    int m_next = 0; // the argument the next conversion takes
    QString m_specText;
};

} // namespace

// Values are written into the text as they render, with no quoting added, so any quotes belong in
// the format. A bad conversion raises Exception naming it and the whole format.
QString TDBManager::FormatSQL(const QString& format, const QVariantList& args)
{
    return TSQLFormatter(format, args).Run();
}
