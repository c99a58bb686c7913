#include "foundation/uSchemaUpgrade.h"

#include "foundation/uAuditTrail.h"
#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "foundation/uLog.h"
#include "foundation/uPasswordHash.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace SchemaUpgrade
{

namespace
{

// A statement that makes a table or a column; `Table`, when given, is the table it creates.
struct TDefinition {
    QString Statement;
    QString Table;
};

struct TStep {
    int Version;
    std::vector<TDefinition> Definitions;
    // Runs inside the step's locked transaction; may be empty.
    std::function<void(TDBManager&, int dialect)> Data;
};

const std::vector<TStep>& Steps()
{
    static const std::vector<TStep> steps{
        {2,
         {{u"WIDENPASSWORD"_s, {}}, {u"CREATELOGINFAILURES"_s, u"LOGINFAILURES"_s}},
         [](TDBManager& db, int dialect) {
             if (const int hashed = HashClearTextPasswords(db, dialect))
                 Log::Info(u"%1 stored passwords were replaced by their hashes."_s.arg(hashed));
         }},
        {3, {{u"CREATEAUDITLOG"_s, u"AUDITLOG"_s}}, [](TDBManager& db, int dialect) { TAuditTrail::BeginChain(db, dialect); }},
    };
    return steps;
}

class TStatements final
{
public:
    explicit TStatements(int dialect) : m_holder(u"uSchemaUpgrade"_s)
    {
        m_holder.SetDialect(dialect);
        m_holder.SetBindsValues(true);
    }
    QString Get(const QString& name, const QStringList& params = {})
    {
        m_holder.ClearParams();
        m_holder.Params() = params;
        return m_holder.GetStatement(name);
    }

private:
    TSQLStringsHolder m_holder;
};

bool HasTable(const TDBManager& db, const QString& table)
{
    const QStringList names = db.GetTableNames().toUpper().split(u',');
    return std::any_of(names.begin(), names.end(), [&](const QString& name) { return name.trimmed() == table; });
}

// A definition of its own transaction. When it fails because another station made the same table
// a moment ago, that is the wanted outcome.
void Define(TDBManager& db, const QString& sql, const QString& table)
{
    if (!table.isEmpty() && HasTable(db, table))
        return;
    try {
        TDBTransaction transaction(db);
        db.Execute(sql);
        transaction.Commit();
    } catch (const EDatabaseError&) {
        if (table.isEmpty() || !HasTable(db, table))
            throw;
    }
}

void EnsureVersionRow(TDBManager& db, TStatements& sql)
{
    Define(db, sql.Get(u"CREATEVERSIONTABLE"_s), u"SCHEMAINFO"_s);
    {
        const auto row = db.Open(sql.Get(u"READVERSION"_s));
        if (!row->Eof())
            return;
    }
    try {
        TDBTransaction transaction(db);
        db.Execute(sql.Get(u"INSERTVERSION"_s));
        transaction.Commit();
    } catch (const EDatabaseError&) {
        const auto row = db.Open(sql.Get(u"READVERSION"_s));
        if (row->Eof()) // not another station's row: a real failure
            throw;
    }
}

QList<std::pair<int, QString>> ClearTextPasswords(TDBManager& db, TStatements& sql)
{
    QList<std::pair<int, QString>> clearText;
    const auto rows = db.Open(sql.Get(u"STOREDPASSWORDS"_s));
    for (; !rows->Eof(); rows->Next()) {
        const QString stored = rows->FieldByName(u"USERPASSWORD"_s).AsString();
        if (!stored.isEmpty() && !PasswordHash::IsHash(stored))
            clearText.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(), stored});
    }
    return clearText;
}

int ReadVersion(TDBManager& db, TStatements& sql)
{
    const auto row = db.Open(sql.Get(u"READVERSION"_s));
    return row->Eof() ? 1 : row->FieldByName(u"SCHEMAVERSION"_s).AsInteger();
}

void RefuseNewer(int stored)
{
    if (stored <= CurrentVersion())
        return;
    throw Exception(QCoreApplication::translate(
                        "SchemaUpgrade",
                        "This database was upgraded by a newer version of the program (database version %1, this "
                        "program knows version %2).\nPlease install the newer version on this computer before "
                        "using it here.",
                        "stSCHEMANEWER")
                        .arg(stored)
                        .arg(CurrentVersion()));
}

void RunStep(TDBManager& db, int dialect, TStatements& sql, const TStep& step)
{
    for (const TDefinition& definition : step.Definitions)
        Define(db, sql.Get(definition.Statement), definition.Table);
    TDBTransaction transaction(db);
    db.Execute(sql.Get(u"LOCKVERSION"_s));
    const int stored = ReadVersion(db, sql);
    RefuseNewer(stored);
    if (stored >= step.Version)
        return; // another station did it while this one waited for the lock
    if (step.Data)
        step.Data(db, dialect);
    db.ExecuteFmt(sql.Get(u"SETVERSION"_s), {step.Version});
    transaction.Commit();
    Log::Info(u"The database schema was upgraded to version %1."_s.arg(step.Version));
}

} // namespace

int CurrentVersion() { return Steps().back().Version; }

int StoredVersion(TDBManager& db, int dialect)
{
    if (!HasTable(db, u"SCHEMAINFO"_s))
        return 1;
    TStatements sql(dialect);
    return ReadVersion(db, sql);
}

void Run(TDBManager& db, int dialect)
{
    RefuseNewer(StoredVersion(db, dialect));
    TStatements sql(dialect);
    EnsureVersionRow(db, sql);
    for (const TStep& step : Steps()) {
        if (ReadVersion(db, sql) < step.Version)
            RunStep(db, dialect, sql, step);
    }
    // A station of the previous version may still have written clear text (it was running when
    // this one upgraded): such a password is hashed at the next start of any up-to-date station.
    // Looked for outside a transaction first, so a database that needs nothing is only read. A
    // failure here stops no start: the next one tries again.
    try {
        if (!ClearTextPasswords(db, sql).isEmpty())
            HashClearTextPasswords(db, dialect);
    } catch (const EDatabaseError& error) {
        Log::Warning(u"Clear-text passwords could not be looked for or hashed."_s, error.Details());
    }
}

int HashClearTextPasswords(TDBManager& db, int dialect)
{
    TStatements sql(dialect);
    // Read again inside the transaction; the read takes no lock, so each row is changed only while
    // it still holds the text read: a password another station saved meanwhile is kept.
    TDBTransaction transaction(db);
    const QList<std::pair<int, QString>> clearText = ClearTextPasswords(db, sql);
    for (const auto& [employeeId, password] : clearText) {
        // A password of blanks was never accepted at a station: it becomes no password at all.
        const QString stored = PasswordHash::Acceptable(password) ? PasswordHash::Hash(password) : QString();
        db.Execute(sql.Get(u"SETPASSWORD"_s,
                           {u"USERPASSWORD="_s + stored, u"EMPLOYEEID="_s + QString::number(employeeId),
                            u"OLDPASSWORD="_s + password}));
    }
    transaction.Commit();
    return int(clearText.size());
}

} // namespace SchemaUpgrade
