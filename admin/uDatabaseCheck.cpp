/*
 * Tries database settings on connections of its own, apart from the program's own connection.
 * Check and CreateTables share Run. For the local dialect, Run first turns a missing file into a
 * writability check of its folder and rejects a file that does not begin like SQLite. It then
 * opens a uniquely named connection, points a TDBManager at it, optionally runs the schema script
 * and reports whether the tables are there. CheckLocalFile instead opens the file read only with
 * the SQLite driver and runs the CHECKWHOLEFILE statement, telling an intact file from a damaged
 * or unreadable one.
 */
#include "admin/uDatabaseCheck.h"

#include "foundation/dmAppData.h"
#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"
#include "foundation/uSchemaScript.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace
{

// Each call takes the next counter value, giving DatabaseCheck.0, DatabaseCheck.1 and so on.
// QSqlDatabase keys connections by name, and a fresh name keeps a check from replacing another
// connection. The counter is atomic, so concurrent callers never get the same name.
QString UniqueConnectionName()
{
    static QAtomicInt counter;
    return u"DatabaseCheck.%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

// The nearest folder of `path` that exists.
QString ExistingAncestor(const QString& path)
{
    // Starts from the folder that would hold the file: for /data/new/db/hours.db with only /data
    // existing, it climbs past db and new and returns /data. It stops at the root even when the
    // root does not exist, and CheckNewLocalFile then finds no writable folder.
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    return info.absoluteFilePath();
}

QString DetailsOf(const Exception& error)
{
    return error.Details().isEmpty() ? error.Message() : error.Message() + u'\n' + error.Details();
}

} // namespace

TDatabaseCheck TDatabaseChecker::Check(int dialect, const TConnectionSettings& settings)
{
    return Run(dialect, settings, false);
}

TDatabaseCheck TDatabaseChecker::CreateTables(int dialect, const TConnectionSettings& settings)
{
    return Run(dialect, settings, true);
}

TDatabaseCheck TDatabaseChecker::CheckLocalFile(const QString& databaseName)
{
    const QString path = TdtmAppData::LocalDatabasePath(databaseName);
    const QString shownPath = QDir::toNativeSeparators(path);
    // A missing file is Failed here, while Run treats a missing local file as one still to be
    // made.
    if (!QFileInfo(path).isFile())
        return {TDatabaseCheck::Failed, tr("There is no database file %1 to check.", "stDBCHECKNOFILE").arg(shownPath),
                QString()};
    // One message serves both the header test below and the driver's findings; only Details
    // differs between them.
    const TDatabaseCheck damaged{
        TDatabaseCheck::Failed,
        tr("The database file %1 is damaged. The check changed nothing in it: keep a copy of the file, and "
           "restore the latest backup or have the file repaired.",
           "stDBFILEDAMAGED")
            .arg(shownPath),
        QString()};
    if (!DBConnection::LooksLikeSQLiteFile(path))
        return {damaged.Outcome, damaged.Message, tr("The file does not begin as a database does.", "stDBNOTSQLITE")};

    const QString connection = UniqueConnectionName();
    TDatabaseCheck result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(path);
        // Read only, so the check writes nothing. The busy time-out makes it wait up to five
        // seconds for a file another connection holds locked, instead of failing at once.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s);
        QStringList findings; // "ok" alone, or what is wrong
        QSqlError error;
        if (!db.open()) {
            error = db.lastError();
        } else {
            QSqlQuery check(db);
            if (check.exec(TSQLStringsHolder(u"dmAppData"_s).Language(Dialect::LOCAL).Statement(u"CHECKWHOLEFILE"_s))) {
                while (check.next())
                    findings << check.value(0).toString();
            }
            // When the statement fails to run, findings stay empty and this error decides the
            // outcome.
            error = check.lastError();
        }
        // Intact needs no error and exactly one finding reading "ok"; no rows at all, or several
        // rows, count as damage.
        if (!error.isValid() && findings == QStringList{u"ok"_s}) {
            result = {TDatabaseCheck::Ready,
                      tr("The database file %1 is in good order: the check found no damage.", "stDBFILEINTACT")
                          .arg(shownPath),
                      QString()};
        } else if (!error.isValid() || DBConnection::ClassifyError(db.driverName(), error) == TDatabaseFailure::Damaged) {
            // Reached with no error but other findings, given one per line as Details, or with an
            // error the driver classifies as damage.
            result = {damaged.Outcome, damaged.Message,
                      error.isValid() ? error.text().trimmed() : findings.join(u'\n')};
        } else {
            // Any other error, such as a file the driver could not open, means the check did not
            // take place, not that the file is damaged.
            result = {TDatabaseCheck::Failed,
                      tr("The database file %1 could not be checked. Nothing in it was changed.", "stDBFILENOTCHECKED")
                          .arg(shownPath),
                      error.text().trimmed()};
        }
        db.close();
    }
    // The scope above has already destroyed the handle and the query; Qt expects no handle to a
    // connection to remain when it is removed.
    QSqlDatabase::removeDatabase(connection);
    return result;
}

TDatabaseCheck TDatabaseChecker::CheckNewLocalFile(const QString& path)
{
    const QFileInfo folder(ExistingAncestor(path));
    if (folder.isDir() && folder.isWritable())
        return {
            TDatabaseCheck::NewFile,
            tr("The file %1 does not exist yet. It is created, with all its tables, when the program starts "
               "with these settings.",
               "stDBNEWFILE")
                .arg(QDir::toNativeSeparators(path)),
            QString()};
    return {TDatabaseCheck::Failed,
            tr("The database file cannot be created in this folder. Choose a folder you can write to.",
               "stDBFOLDERNOTWRITABLE"),
            tr("Folder without write permission: %1", "stDBFOLDERDETAILS")
                .arg(QDir::toNativeSeparators(folder.filePath()))};
}

TDatabaseCheck TDatabaseChecker::Run(int dialect, const TConnectionSettings& settings, bool createTables)
{
    const bool local = dialect == Dialect::LOCAL;
    const QString path = TdtmAppData::LocalDatabasePath(settings.DatabaseName);
    // This return comes before createTables is looked at, so CreateTables does not make a missing
    // local file either. Server dialects skip both file tests.
    if (local && !QFileInfo::exists(path))
        return CheckNewLocalFile(path);
    if (local && !DBConnection::LooksLikeSQLiteFile(path))
        return {TDatabaseCheck::Failed,
                tr("The file %1 is not a database of this program, or it is damaged.", "stDBNOTADATABASE")
                    .arg(QDir::toNativeSeparators(path)),
                QString()};

    const QString connection = UniqueConnectionName();
    TDatabaseCheck result;
    try {
        TConnectionSettings connectionSettings = settings;
        if (local)
            connectionSettings.DatabaseName = path;
        DBConnection::Open(dialect, connectionSettings, connection);
        TDBManager manager;
        // One connection stands in for both the local and the server connection, with server mode
        // on for every dialect but LOCAL, so SchemaScript works on the settings under test.
        manager.SetServerMode(!local);
        manager.SetLocalConnection(connection);
        manager.SetServerConnection(connection);
        if (createTables && !SchemaScript::TablesExist(manager))
            SchemaScript::Run(manager, dialect);
        // Looked up again after the script, so Ready means the tables really exist afterwards; a
        // script that left them missing yields NoTables.
        if (SchemaScript::TablesExist(manager))
            result = {TDatabaseCheck::Ready,
                      tr("The connection to the database works, and the database holds the program's tables.",
                         "stDBCHECKREADY"),
                      QString()};
        else
            result = {TDatabaseCheck::NoTables,
                      tr("The connection to the database works, but the database does not contain the tables "
                         "the program needs.",
                         "stDBCHECKNOTABLES"),
                      QString()};
        manager.ClearPool();
    } catch (const Exception& error) {
        // Only Exception is caught. The message follows the operation that was asked for, and
        // Details carries the exception's text with its details.
        result = {TDatabaseCheck::Failed,
                  createTables
                      ? tr("The tables could not be created. Verify that the database account has table "
                           "creation privileges.",
                           "stDBCREATETABLESFAILED")
                      : tr("The connection to the database failed. Check the settings and that the "
                           "database server is running.",
                           "stDBCHECKFAILED"),
                  DetailsOf(error)};
    }
    // Reached both on success and after a caught Exception.
    DBConnection::Close(connection);
    return result;
}
