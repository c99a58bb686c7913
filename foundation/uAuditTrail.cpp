/*
 * Keeps the audit trail as a hash chain in one table. Append runs the dialect's own lock statement
 * if it has one, then reads the last row. It numbers the new row one past that row, hashes its
 * fields together with the previous row's hash, and inserts it within the transaction it opens on
 * the shared manager. Read turns query rows into TAuditRow values, and History, Rows and Verify
 * feed it statements from the "uAuditTrail" set. Verify walks every row in order and stops at the
 * first broken link. RecordChange and CommitRecorded supply the logged-in employee, the station
 * and the server's time from the data module.
 */
#include "foundation/uAuditTrail.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBManager.h"
#include "foundation/uFormatters.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

constexpr int NoteLength = 1000; // AUDITLOG.NOTE

QString Quoted(const QString& text) { return TSQLStringsHolder::QuoteValue(text); }

// Whole seconds: what every dialect stores and gives back alike.
TDateTime ToSeconds(TDateTime value)
{
    // Rounds to the nearest second in day units. Both the stored value and the hashed value go
    // through here, so a row read back hashes the same as when it was written.
    return std::round(value * DateTimeConv::SecondsPerDay) / DateTimeConv::SecondsPerDay;
}

QString TimeText(TDateTime value)
{
    if (value == 0)
        return {};
    // Zero gives empty text. Adding a tenth of a second keeps a day fraction that lands a hair
    // below a whole second from being cut to the second before.
    return DateTimeConv::ToQDateTime(ToSeconds(value) + 0.1 / DateTimeConv::SecondsPerDay)
        .toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// What a text column gives back of a text we store.
QString Stored(const QString& text) { return StorableText(text); }

} // namespace

QString AuditValues::Of(const QList<std::pair<QString, QString>>& values)
{
    QStringList parts;
    for (const auto& [name, value] : values)
        parts.append(name + u'=' + value);
    return parts.join(u"; "_s);
}

TAuditTrail::TAuditTrail(TDBManager& db, int dialect, QString dbDateFormat)
    : m_db(db), m_dialect(dialect), m_dbDateFormat(std::move(dbDateFormat)), m_sql(u"uAuditTrail"_s)
{
    m_sql.SetDialect(dialect);
}

TAuditTrail::TAuditTrail(TAppDatabase& database)
    : TAuditTrail(database.DBManager(), database.Dialect(), database.DBDateFormat())
{
}

TAuditTrail::TAuditTrail(TdtmAppData& appData)
    : TAuditTrail(appData.DBManager(), appData.AppRegistry().DatabaseType, appData.DBDateFormat())
{
}

QString TAuditTrail::RowHash(const TAuditRow& row)
{
    // The order and content of these fields fix every hash: changing either makes Verify report
    // each existing row as changed. Text fields are hashed in the form a text column gives back,
    // so hashes computed from rows read later match those computed before the insert.
    const QStringList fields{QString::number(row.Id),
                             TimeText(row.ChangedAt),
                             QString::number(row.ChangedBy),
                             QString::number(row.StationId),
                             Stored(row.Table),
                             Stored(row.Key),
                             Stored(row.Kind),
                             QString::number(row.EmployeeId),
                             Stored(row.Before),
                             Stored(row.After),
                             Stored(row.Note),
                             row.PrevHash};
    // The 0x1f separator keeps neighbouring fields apart, so "ab","c" and "a","bc" hash
    // differently. The hex SHA-256 is 64 characters long.
    return QString::fromLatin1(
        QCryptographicHash::hash(fields.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

void TAuditTrail::BeginChain(TDBManager& db, int dialect)
{
    // No date format is passed because only statements are used here.
    const TAuditTrail trail(db, dialect, QString());
    {
        const auto last = db.Open(trail.m_sql.GetStatement(u"LASTROW"_s));
        // Any existing row means the chain has begun and nothing is written, so running this again
        // changes nothing.
        if (!last->Eof())
            return;
    }
    // Row 0 keeps its defaults: Id 0, no previous hash, kind "begin". Only its hash goes into the
    // statement.
    TAuditRow begin;
    begin.Kind = u"begin"_s;
    db.ExecuteFmt(trail.m_sql.GetStatement(u"BEGINCHAIN"_s), {RowHash(begin)});
}

QString TAuditTrail::OwnStatement(const QString& name) const
{
    // A dialect outside the statement sets gives empty text, which Append takes as "no lock
    // statement".
    return m_dialect >= 0 && m_dialect < m_sql.LanguageCount() ? m_sql.Language(m_dialect).Statement(name) : QString();
}

TAuditRow TAuditTrail::Append(const TAuditChange& change, int changedBy, int stationId, TDateTime serverTime)
{
    TDBTransaction transaction(m_db);
    TAuditRow row;
    // Copies the change's fields into the row, then cuts the note to the column's 1000 characters
    // before hashing, so the stored note and the hashed note agree.
    static_cast<TAuditChange&>(row) = change;
    row.Note = row.Note.left(NoteLength);
    // Where a statement reads the rows as they were when it began (PostgreSQL), the chain is
    // locked first, so the last row is read after the other station's append has committed.
    const QString lockChain = OwnStatement(u"LOCKCHAIN"_s);
    if (!lockChain.isEmpty())
        m_db.Execute(lockChain);
    {
        const auto last = m_db.Open(m_sql.GetStatement(u"LASTROW"_s));
        // An empty table gives id 0 and an empty previous hash, as row 0 has. Otherwise the id is
        // one past the last, e.g. last 41 gives 42.
        row.Id = last->Eof() ? 0 : last->FieldByName(u"AUDITID"_s).AsInteger() + 1;
        row.PrevHash = last->Eof() ? QString() : last->FieldByName(u"ROWHASH"_s).AsString();
    }
    row.ChangedAt = ToSeconds(serverTime);
    row.ChangedBy = changedBy;
    row.StationId = stationId;
    // The hash is taken only once every field, including the rounded time, is set.
    row.RowHash = RowHash(row);
    try {
        m_db.ExecuteFmt(
            m_sql.GetStatement(u"INSERTROW"_s),
            {row.Id,
             Formatters::FormatDateTimeForSQL(row.ChangedAt, m_dbDateFormat, Formatters::TMidnight::WithTime),
             row.ChangedBy, row.StationId, Quoted(row.Table), Quoted(row.Key), Quoted(row.Kind),
             row.EmployeeId, Quoted(row.Before), Quoted(row.After), Quoted(row.Note), row.PrevHash,
             row.RowHash});
    } catch (const EDatabaseError& error) {
        // Another station appended a row of this number meanwhile: a conflict, run again on the new head.
        if (error.Failure() != TDatabaseFailure::Other || !LockedRowHash(row.Id))
            throw;
        throw EDatabaseError(DBConnection::FailureMessage(TDatabaseFailure::Conflict), error.Details(),
                             TDatabaseFailure::Conflict);
    }
    transaction.Commit();
    return row;
}

std::optional<QString> TAuditTrail::LockedRowHash(int id)
{
    const auto stored = m_db.OpenFmt(m_sql.GetStatement(u"ROWHASHOF"_s), {id});
    if (stored->Eof())
        return std::nullopt;
    return stored->FieldByName(u"ROWHASH"_s).AsString();
}

// A missing row gives an empty optional, which never equals the row's hash, so the answer is
// false.
bool TAuditTrail::IsStored(const TAuditRow& row)
{
    // The chain's lock first: it waits until a transaction that appended is settled on the server.
    m_db.Open(m_sql.GetStatement(u"LASTROW"_s)).Release();
    // The id alone could be another station's row, appended after this one was rolled back.
    return LockedRowHash(row.Id) == row.RowHash;
}

QList<TAuditRow> TAuditTrail::Read(const QString& sql)
{
    QList<TAuditRow> rows;
    const auto query = m_db.Open(sql);
    for (; !query->Eof(); query->Next()) {
        const auto text = [&](const char* column) { return query->FieldByName(QLatin1String(column)).AsString(); };
        const auto number = [&](const char* column) { return query->FieldByName(QLatin1String(column)).AsInteger(); };
        TAuditRow row;
        row.Id = number("AUDITID");
        row.ChangedAt = query->FieldByName(u"CHANGEDAT"_s).AsDateTime();
        row.ChangedBy = number("CHANGEDBY");
        row.StationId = number("STATIONID");
        row.Table = text("AUDITTABLE");
        row.Key = text("ROWKEY");
        row.Kind = text("CHANGEKIND");
        row.EmployeeId = number("EMPLOYEEID");
        row.Before = text("BEFOREVALUES");
        row.After = text("AFTERVALUES");
        row.Note = text("NOTE");
        row.PrevHash = text("PREVHASH");
        row.RowHash = text("ROWHASH");
        rows.append(row);
    }
    return rows;
}

QList<TAuditRow> TAuditTrail::History(const QString& table, const QString& key)
{
    // Table and key are quoted as SQL values before FormatSQL puts them into the statement.
    return Read(TDBManager::FormatSQL(m_sql.GetStatement(u"ROWSOF"_s), {Quoted(table), Quoted(key)}));
}

QList<TAuditRow> TAuditTrail::Rows(int employeeId, TDateTime from, TDateTime to)
{
    const QString first = Formatters::FormatDateTimeForSQL(from, m_dbDateFormat, Formatters::TMidnight::WithTime);
    const QString last = Formatters::FormatDateTimeForSQL(to, m_dbDateFormat, Formatters::TMidnight::WithTime);
    // Employee id 0 selects rows about every employee.
    if (employeeId == 0)
        return Read(TDBManager::FormatSQL(m_sql.GetStatement(u"ROWSBETWEEN"_s), {first, last}));
    return Read(TDBManager::FormatSQL(m_sql.GetStatement(u"ROWSOFEMPLOYEE"_s), {employeeId, first, last}));
}

TAuditCheck TAuditTrail::Verify()
{
    TAuditCheck check;
    QString previousHash;
    // Starting at id 0 with an empty previous hash matches the chain's first row. An empty table
    // comes back intact with 0 rows.
    int expectedId = 0;
    for (const TAuditRow& row : Read(m_sql.GetStatement(u"ALLROWS"_s))) {
        ++check.Rows;
        QString problem;
        // Gaps are checked first, then the link, then the row's own hash, and the first failure is
        // reported. E.g. with ids 0, 1, 3, row 3 expects 2 and gives "row 3 follows row 1".
        if (row.Id != expectedId)
            problem = u"row %1 follows row %2: rows are missing"_s.arg(row.Id).arg(expectedId - 1);
        else if (row.PrevHash != previousHash)
            problem = u"row %1 does not carry the hash of the row before it"_s.arg(row.Id);
        else if (RowHash(row) != row.RowHash)
            problem = u"row %1 was changed after it was written"_s.arg(row.Id);
        if (!problem.isEmpty()) {
            check.Intact = false;
            check.BrokenId = row.Id;
            check.Problem = problem;
            return check;
        }
        // Each row passes its hash and next id on to the check of the row after it.
        previousHash = row.RowHash;
        expectedId = row.Id + 1;
    }
    return check;
}

TAuditRow RecordChange(TdtmAppData& appData, const TAuditChange& change)
{
    // A logged-in employee id of 0 or below (nobody) is recorded as 0.
    return TAuditTrail(appData).Append(change, qMax(0, appData.LoggedInEmployee()),
                                       appData.AppRegistry().StationId, appData.GetServerTime());
}

void CommitRecorded(TdtmAppData& appData, TDBTransaction& transaction, const TAuditRow& row)
{
    // The check builds a fresh trail and runs IsStored, which Commit uses when the commit's answer
    // is lost.
    transaction.Commit([&] { return TAuditTrail(appData).IsStored(row); });
}

QString AuditRowText(const TAuditRow& row)
{
    // The single arg(Kind, Table, Key) call fills %5, %6 and %7 in order.
    QString text = QCoreApplication::translate("TAuditTrail", "#%1 %2, station %3, by employee %4: %5 %6 %7 (employee %8)",
                                               "stAUDITLINE")
                       .arg(row.Id)
                       .arg(TimeText(row.ChangedAt))
                       .arg(row.StationId)
                       .arg(row.ChangedBy)
                       .arg(row.Kind, row.Table, row.Key)
                       .arg(row.EmployeeId);
    if (!row.Before.isEmpty())
        text += u"\n    - "_s + row.Before;
    if (!row.After.isEmpty())
        text += u"\n    + "_s + row.After;
    if (!row.Note.isEmpty())
        text += u"\n    "_s + row.Note;
    return text;
}
