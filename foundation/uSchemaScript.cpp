/*
 * Reads a dialect's table script from the resources, cuts it into batches at separator lines and
 * runs the batches through a TDBManager. Each batch gets its own transaction, or all of them sit
 * under one outer transaction. Run and RunInOneTransaction chain Read, SplitBatches and RunBatches
 * in that order. TablesExist and EnsureLocalSchema compare the manager's comma-separated table
 * names with the two static name lists and, for the local database, run the script only when a
 * table is missing.
 */
#include "foundation/uSchemaScript.h"

#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace SchemaScript {

namespace {

QString Translate(const char* text, const char* key)
{
    return QCoreApplication::translate("SchemaScript", text, key);
}

QString WithoutBlanks(const QString& line)
{
    QString result = line;
    result.removeIf([](QChar c) { return c.isSpace(); });
    return result;
}

} // namespace

QString ResourcePath(int dialect)
{
    switch (dialect) {
    case Dialect::LOCAL:
        return u":/schema/SQLite.sql"_s;
    case Dialect::INTERBASE:
        return u":/schema/Interbase.sql"_s;
    case Dialect::MSSQL:
        return u":/schema/MSSQL.sql"_s;
    case Dialect::MYSQL:
        return u":/schema/MySQL.sql"_s;
    case Dialect::ORACLE:
        return u":/schema/Oracle.sql"_s;
    case Dialect::POSTGRES:
        return u":/schema/PostgreSQL.sql"_s;
    default:
        return {};
    }
}

QString Read(int dialect)
{
    const QString path = ResourcePath(dialect);
    QFile file(path);
    // The empty path of an unknown dialect is tested first, so no file is opened for it; the
    // message carries the dialect number (for example 7), not a path.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(
            Translate("The table script for database type %1 cannot be read.", "stSCRIPTREADERROR")
                .arg(dialect));
    return QString::fromUtf8(file.readAll());
}

QStringList SplitBatches(const QString& script)
{
    QStringList batches;
    QStringList collected;
    // Joins the lines collected since the last separator into one batch; nothing is added when
    // none were collected, so a leading "---" or two separators in a row make no empty batch.
    const auto endBatch = [&] {
        if (!collected.isEmpty())
            batches.append(collected.join(u'\n'));
        collected.clear();
    };
    for (const QString& line : script.split(u'\n')) {
        // The separator is recognised after every blank is removed, so " - - - " also ends a
        // batch.
        const QString bare = WithoutBlanks(line);
        if (bare == u"---"_s)
            endBatch();
        else if (!bare.isEmpty())
            collected.append(line.endsWith(u'\r') ? line.chopped(1) : line);
    }
    // Flushes the last batch, which need not be followed by a separator.
    endBatch();
    return batches;
}

void RunBatches(TDBManager& db, const QStringList& batches)
{
    for (const QString& batch : batches) {
        // Leaving this scope by an exception from Execute skips Commit, so the batch is not
        // committed and the loop stops with that error.
        TDBTransaction transaction(db);
        db.Execute(batch);
        transaction.Commit();
    }
}

void Run(TDBManager& db, int dialect)
{
    RunBatches(db, SplitBatches(Read(dialect)));
}

void RunInOneTransaction(TDBManager& db, int dialect)
{
    const QStringList batches = SplitBatches(Read(dialect));
    TDBTransaction transaction(db); // the batches' own transactions join this one
    RunBatches(db, batches);
    transaction.Commit();
}

const QStringList& RequiredTables()
{
    static const QStringList names{u"CHECKRECORD"_s,     u"COMPANYSETTINGS"_s, u"CHECKSTATIONS"_s,
                                   u"CHECKOUTREASONS"_s, u"FIRTABLE"_s,        u"EMPLOYEES"_s,
                                   u"EMPLOYEEGROUPS"_s};
    return names;
}

const QStringList& AllTables()
{
    // Built once on first call from RequiredTables, so the seven required names come first and the
    // two mail tables follow.
    static const QStringList names = RequiredTables() + QStringList{u"EMAILREPORTS"_s, u"EMAILTRACKING"_s};
    return names;
}

bool ContainsTables(const QString& tableNames, const QStringList& names)
{
    // Only the table names are upper-cased, so the searched names must already be upper case, as
    // both static lists are.
    const QString upper = tableNames.toUpper();
    return std::all_of(names.begin(), names.end(), [&](const QString& name) { return upper.contains(name); });
}

bool TablesExist(const TDBManager& db)
{
    return ContainsTables(db.GetTableNames(), RequiredTables());
}

void EnsureLocalSchema(TDBManager& db)
{
    // Exact names here: a stray OLDEMPLOYEES must not hide a missing EMPLOYEES.
    QStringList existing = db.GetTableNames().toUpper().split(u',');
    for (QString& name : existing)
        name = name.trimmed();
    const bool complete = std::all_of(AllTables().begin(), AllTables().end(),
                                      [&](const QString& name) { return existing.contains(name); });
    if (!complete)
        RunInOneTransaction(db, Dialect::LOCAL);
}

} // namespace SchemaScript
