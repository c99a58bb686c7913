#include "uDatabaseCheck.h"

#include "dmAppData.h"
#include "uDBManager.h"
#include "uExceptions.h"
#include "uSQLStringsHolder.h"
#include "uSchemaScript.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace
{

QString UniqueConnectionName()
{
    static QAtomicInt counter;
    return u"DatabaseCheck.%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

// The nearest folder of `path` that exists.
QString ExistingAncestor(const QString& path)
{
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
        manager.SetServerMode(!local);
        manager.SetLocalConnection(connection);
        manager.SetServerConnection(connection);
        if (createTables && !SchemaScript::TablesExist(manager))
            SchemaScript::Run(manager, dialect);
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
    DBConnection::Close(connection);
    return result;
}
