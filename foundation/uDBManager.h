#pragma once

#include "foundation/uDateTime.h"
#include "foundation/uExceptions.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDBManager;
class TQuery;

// The owner of a query handed out by TDBManager: gives its pool slot back when it goes out of
// scope, however the scope is left, so no path can keep a slot busy. Move-only; a moved-from or
// default-constructed owner holds nothing.
class [[nodiscard]] TPooledQuery final
{
public:
    TPooledQuery() = default;
    TPooledQuery(TPooledQuery&& other) noexcept;
    TPooledQuery& operator=(TPooledQuery&& other) noexcept;
    ~TPooledQuery() { Release(); }
    TPooledQuery(const TPooledQuery&) = delete;
    TPooledQuery& operator=(const TPooledQuery&) = delete;

    TQuery* operator->() const { return m_query; }
    TQuery& operator*() const { return *m_query; }
    TQuery* get() const { return m_query; }
    explicit operator bool() const { return m_query != nullptr; }
    // Gives the slot back now (a row lock taken by the statement stays with the transaction).
    void Release() noexcept;

private:
    friend class TDBManager;
    TPooledQuery(TDBManager& manager, TQuery* query) : m_manager(&manager), m_query(query) {}

    TDBManager* m_manager = nullptr;
    TQuery* m_query = nullptr;
};

// One field of the current row, read by column name.
class TField final {
public:
    explicit TField(QVariant value) : m_value(std::move(value)), m_null(m_value.isNull()) {}
    TField(QVariant value, bool isNull) : m_value(std::move(value)), m_null(isNull) {}
    QString AsString() const;     // null gives ""; trailing NUL characters are dropped
    int AsInteger() const;        // null gives 0; a float is rounded; other text raises EDatabaseError
    double AsFloat() const;       // null gives 0
    TDateTime AsDateTime() const; // days since 1899-12-30; null gives 0; ISO text is read too
    QByteArray AsBytes() const;
    bool IsNull() const { return m_null; }
    const QVariant& Value() const { return m_value; }

private:
    QVariant m_value;
    bool m_null;
};

// A pooled query. Handed out by TDBManager::Open (as a result set positioned on its first row) or
// Prepare (as a statement with named parameters), inside a TPooledQuery that gives it back.
class TQuery final {
public:
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    TField FieldByName(const QString& name) const; // case-insensitive; unknown column raises EDatabaseError
    bool Eof() const;                              // true past the last row (and for an empty result)
    void Next();
    bool First(); // back to the first row (for counting rows and reading again); false when empty
    bool IsEmpty() const;
    QStringList FieldNames() const;
    int Tag() const { return m_tag; } // the pool slot
    const QString& SQL() const { return m_sql; }
    // The value a named parameter will be bound to by ExecPrepared (invalid when not set).
    QVariant ParamValue(const QString& name) const;

private:
    friend class TDBManager;
    TQuery(TDBManager& manager, const QSqlDatabase& db, int tag);
    void Close();
    // A new statement on `db` (after a reconnect); any result set held is gone.
    void Bind(const QSqlDatabase& db);
    // Values bound through the driver (BoundValues of uSQLStringsHolder.h) become named parameters.
    void SetText(const QString& sql);
    void SetParam(const QString& name, const QVariant& value);
    bool Run();      // runs the text, prepared with its parameters when it has any; false on failure
    int Execute();   // a statement without result set; the rows it changed
    void OpenRows(); // a result set, positioned on its first row
    void ExecPrepared();
    [[noreturn]] void RaiseError() const;

    TDBManager& m_manager; // told when the connection is found dead
    QString m_driverName;
    QSqlQuery m_query;
    QSqlRecord m_columns; // of the open result set
    QString m_sql;
    int m_tag;
    bool m_eof = true;
    bool m_empty = true;
    bool m_holdsRows = false; // an open result set, which a new session would lose
    QList<QPair<QString, QVariant>> m_params; // named parameters set before ExecPrepared
    bool m_prepared = false; // m_sql is prepared on m_query: ExecPrepared only binds and runs it
};

// The one object through which all SQL runs: local (SQLite) or server mode, a pool of reusable
// queries with a busy bit per slot, the lowest free slot reused first.
class TDBManager final {
public:
    TDBManager();
    ~TDBManager();
    TDBManager(const TDBManager&) = delete;
    TDBManager& operator=(const TDBManager&) = delete;

    // The two connections (by Qt connection name); either may be empty. Server mode picks one.
    void SetLocalConnection(const QString& connectionName);
    void SetServerConnection(const QString& connectionName);
    void SetServerMode(bool serverMode);
    bool ServerMode() const { return m_serverMode; }
    int StartedDialect() const { return m_startedDialect; }
    void SetStartedDialect(int dialect) { m_startedDialect = dialect; }

    // Execute and Open raise "Database is not opened!" when the connection of the current mode is
    // not open. Driver errors raise EDatabaseError of their kind (TDatabaseFailure) with a short
    // message; the driver's text and the statement are its Details().
    // A connection the server dropped is opened again, and outside a transaction the statement is
    // run once more (when no other result set is handed out, which the new session would lose);
    // while the server stays away the failure is ConnectionLost, and the next statement tries again.
    // Execute gives the number of rows an INSERT, UPDATE or DELETE changed (for a conditional
    // update), -1 for other statements.
    int Execute(const QString& sql);
    int ExecuteFmt(const QString& format, const QVariantList& args);
    // A statement that fails gives its slot back before raising.
    TPooledQuery Open(const QString& sql);
    TPooledQuery OpenFmt(const QString& format, const QVariantList& args);
    // Named parameters (":FIRTEXT") are set with SetMemoParam/SetBinaryParam/SetParam, then
    // ExecPrepared. A prepared query runs again with new parameter values without being prepared
    // again, which is what makes a loop of many rows cheap.
    TPooledQuery Prepare(const QString& sql);
    TPooledQuery PrepareFmt(const QString& format, const QVariantList& args);
    void SetMemoParam(TQuery* query, const QString& name, const QString& text);
    void SetBinaryParam(TQuery* query, const QString& name, const QByteArray& data);
    // A number, a date text in the database's format, or a null of a given type
    // (QVariant(QMetaType::fromType<int>())).
    void SetParam(TQuery* query, const QString& name, const QVariant& value);
    void ExecPrepared(TQuery* query);
    bool IsConnected() const;
    // Opens the connection of the current mode again (after the server dropped it); every pooled
    // query is bound to the new session, and a result set still handed out reads as empty. Raises
    // EDatabaseError (ConnectionLost while the server cannot be reached).
    void Reconnect();
    QString GetTableNames() const; // comma-separated
    // Frees every pooled query; call it before the connection is closed, removed or replaced.
    void ClearPool();

    // One transaction on the connection of the current mode (TDBTransaction below is the usual way).
    // On SQLite it begins IMMEDIATE: it takes the write lock at once (waiting the busy time-out for
    // another writer), so a transaction that reads and then writes never fails half way for the
    // lock. A connection found dropped at the start is opened again first. BeginTransaction and
    // Commit raise EDatabaseError when the driver refuses; Rollback never raises, as it runs while
    // another failure is on its way. A connection lost inside a transaction (Commit's answer
    // included) is given up at once, without a rollback over it: a commit lost so may or may not
    // have been stored, which only a look on the new session tells.
    void BeginTransaction();
    void Commit();
    void Rollback() noexcept;
    bool InTransaction() const { return m_inTransaction; }

    // Pool inspection for tests and diagnostics.
    int PoolCount() const;
    bool IsSlotBusy(int slot) const;

    // Arguments are written in braces: OpenFmt(u"... WHERE EMPLOYEEID = %d"_s, {employeeId}).
    // printf-style formatting where %D and %S act as %d and %s; %% is a percent sign. Also %u, %x,
    // %f and %g, with Delphi's optional "index:", "-", width and ".precision". Numbers are
    // written with '.' whatever the locale. Too few arguments or an argument of the wrong kind
    // (%d takes an integer, %s a text, %f/%g a number) raise Exception.
    static QString FormatSQL(const QString& format, const QVariantList& args);

private:
    friend class TQuery;
    friend class TPooledQuery;
    TPooledQuery Acquire();
    // Frees the slot of a query handed out; nullptr and a query from before ClearPool are ignored.
    void Release(TQuery* query) noexcept;
    QString CurrentConnectionName() const;
    QSqlDatabase CurrentDatabase() const;
    void RequireConnection();
    // Runs `work`; when the connection was lost outside a transaction, reconnects and runs it again.
    template <typename Work> auto WithReconnect(const Work& work);
    // A statement found the connection dead: it is cut off at its sockets and opened again at the
    // next statement or transaction that can do without the old session.
    void ConnectionFoundDead();
    // Gives up a connection found dead without another word to its server (no rollback over it,
    // which can wait for good); the next statement or transaction opens a new one.
    void AbandonConnection();
    // Whether a query other than `except` is handed out with a result set.
    bool OtherQueriesHandedOut(const TQuery* except) const;
    void BeginOnce();

    QString m_localConnection;
    QString m_serverConnection;
    bool m_serverMode = false;
    int m_startedDialect = 0;
    bool m_inTransaction = false;
    bool m_connectionLost = false; // the server dropped the connection: open it at the next statement
    mutable QMutex m_poolLock;
    std::vector<std::unique_ptr<TQuery>> m_pool;
    std::vector<bool> m_busy;
};

// The statements of a scope as one transaction: begun on construction, rolled back on destruction
// unless Commit() ran. Inside a transaction already open it joins that one and leaves commit and
// rollback to its owner, so a function that needs a transaction can be called from one that has it.
class TDBTransaction final {
public:
    explicit TDBTransaction(TDBManager& manager);
    ~TDBTransaction();
    TDBTransaction(const TDBTransaction&) = delete;
    TDBTransaction& operator=(const TDBTransaction&) = delete;
    void Commit();
    // Commit(); when the answer to the commit is lost, looks with CommitWasStored: returns when the
    // transaction is stored, raises the lost commit's failure when it is not (nothing was saved).
    void Commit(const std::function<bool()>& isStored);

private:
    TDBManager& m_manager;
    bool m_owner;
    bool m_finished = false;
};

// After a commit whose answer was lost (`lost`, ConnectionLost): whether it was stored, as
// `isStored` tells, run in a transaction on a new session. `isStored` must take a lock the lost
// transaction held, so that it waits until the server has settled that transaction. While the
// database cannot be reached to look, tries again for CommitConfirmSeconds, then raises
// EDatabaseError CommitUnknown (whether it was stored is not known).
bool CommitWasStored(TDBManager& db, const EDatabaseError& lost, const std::function<bool()>& isStored);
inline constexpr int CommitConfirmSeconds = 8;
inline constexpr int CommitConfirmPauseMs = 250;

// Whether a transaction of its own that failed with `error` on its `attempt`th run may run again,
// nothing of it having been stored: a deadlock or update conflict (another station wrote the rows it
// locks), or on a server another station's lock waited out. SQLite has waited its busy time-out.
bool MayRetryTransaction(const EDatabaseError& error, int attempt, bool serverMode);
// The pause before the next run: the other station's transaction finishes first, and a random
// share keeps two stations that collided from meeting again at the same moment.
void PauseBeforeRetry(int attempt);
// Runs `work`, one transaction of its own, again while MayRetryTransaction allows. Inside a
// caller's transaction it runs once: a failure belongs to the caller, which alone can start again.
void RunTransaction(TDBManager& db, const std::function<void()>& work);
