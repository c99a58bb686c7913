#pragma once

#include "foundation/uDateTime.h"
#include "foundation/uSQLStringsHolder.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class TDBManager;
class TDBTransaction;
class TAppDatabase;
class TdtmAppData;

// A change a person made to time records, employees or groups, as the audit trail keeps it.
struct TAuditChange {
    QString Table;      // "CHECKRECORD", "EMPLOYEES", "EMPLOYEEGROUPS"
    QString Key;        // the row's key as text
    QString Kind;       // AuditKind::
    int EmployeeId = 0; // whose record it is (0: none, as for a group)
    QString Before;     // the values before (AuditValues), empty for an addition
    QString After;      // the values after, empty for a deletion
    QString Note;
};

namespace AuditKind
{
inline const QString Add = QStringLiteral("add");
inline const QString Modify = QStringLiteral("modify");
inline const QString Delete = QStringLiteral("delete");
inline const QString Import = QStringLiteral("import");
inline const QString Sample = QStringLiteral("sample");
} // namespace AuditKind

namespace AuditValues
{
// "NAME=value; NAME=value" of the given columns, in their order.
QString Of(const QList<std::pair<QString, QString>>& values);
} // namespace AuditValues

// One stored row of the trail.
struct TAuditRow : TAuditChange {
    int Id = 0;
    TDateTime ChangedAt = 0; // the database server's time, whole seconds
    int ChangedBy = 0;       // the employee logged in (0: nobody, as in the setup wizard)
    int StationId = 0;
    QString PrevHash;
    QString RowHash;
};

// What a check of the whole chain found.
struct TAuditCheck {
    bool Intact = true;
    int Rows = 0;      // rows read
    int BrokenId = -1; // the first row that does not fit the chain
    QString Problem;   // why, in English (for the log and the command line)
};

// The audit trail (AUDITLOG): one row for every change a person makes, written in the same
// transaction as the change. Rows are numbered without gaps from 0 (the chain's beginning) and
// each carries a SHA-256 over its own content and the previous row's hash, so a removed or altered
// row breaks the chain. Appending reads the last row under a lock inside the caller's
// transaction: stations sharing a database append one after the other.
class TAuditTrail final
{
public:
    TAuditTrail(TDBManager& db, int dialect, QString dbDateFormat);
    explicit TAuditTrail(TAppDatabase& database);
    explicit TAuditTrail(TdtmAppData& appData);

    // Appends `change` as made by `changedBy` at `stationId` at `serverTime`; joins the caller's
    // transaction (or runs in one of its own). Gives the row stored.
    TAuditRow Append(const TAuditChange& change, int changedBy, int stationId, TDateTime serverTime);
    // Whether `row` is in the trail, read under the chain's lock: what a commit whose answer was
    // lost is told by (TDBTransaction::Commit with a look).
    bool IsStored(const TAuditRow& row);

    // The rows of one record, oldest first.
    QList<TAuditRow> History(const QString& table, const QString& key);
    // The rows about one employee (0: every row) from `from` up to, not including, `to`.
    QList<TAuditRow> Rows(int employeeId, TDateTime from, TDateTime to);
    // Reads the whole chain and checks every link.
    TAuditCheck Verify();

    // The hash a row must carry.
    static QString RowHash(const TAuditRow& row);
    // Writes row 0 when the trail is empty (the schema upgrade that makes the table).
    static void BeginChain(TDBManager& db, int dialect);

private:
    // A text the dialect's own set holds, without falling back to another set; empty when none.
    QString OwnStatement(const QString& name) const;
    QList<TAuditRow> Read(const QString& sql);
    // The hash of row `id`, read under a lock so that a row another station is appending is waited for.
    std::optional<QString> LockedRowHash(int id);

    TDBManager& m_db;
    int m_dialect;
    QString m_dbDateFormat;
    TSQLStringsHolder m_sql; // its parameter list stays empty: values go in through FormatSQL
};

// A row as people read it: a heading line ("#12 2026-03-05 10:03:12, station 1, by employee 7:
// modify CHECKRECORD 45 (employee 3)"), then the values before ("- "), after ("+ ") and the note,
// indented.
QString AuditRowText(const TAuditRow& row);

// Appends `change` made by the person logged in at this station, at the server's time.
TAuditRow RecordChange(TdtmAppData& appData, const TAuditChange& change);

// Commits `transaction`, in which `row` was appended: when the answer to the commit is lost, the
// change is stored if and only if the row is (TDBTransaction::Commit with a look).
void CommitRecorded(TdtmAppData& appData, TDBTransaction& transaction, const TAuditRow& row);
