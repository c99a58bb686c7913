#include "foundation/dmAppData.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uExceptions.h"
#include "foundation/uLanguage.h"
#include "foundation/uLog.h"
#include "foundation/uOwnerOnly.h"
#include "foundation/uSchemaScript.h"
#include "foundation/uSchemaUpgrade.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The settings value that remembers the local file of the last successful start.
const QString LocalDatabaseInUseKey = u"LocalDatabaseInUse"_s;

TConnectionSettings ConnectionSettingsOf(const TAppRegistry& registry)
{
    const bool local = registry.DatabaseType == Dialect::LOCAL;
    return {registry.HostName, local ? TdtmAppData::LocalDatabasePath(registry.DatabaseName) : registry.DatabaseName,
            registry.UserName, registry.Password};
}

bool Writable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

} // namespace

TdtmAppData::TdtmAppData(TStartupPrompts& prompts, QObject* parent)
    : QObject(parent), m_programDirectory(QCoreApplication::applicationDirPath() + u'/'),
      m_productName(u"Horavant"_s), m_productVersion(TAppVerInfo::FileVersion()),
      m_appRegistry(std::make_unique<TAppRegistry>()), m_database(std::make_unique<TAppDatabase>()),
      m_languageDispatcher(std::make_unique<TLanguageDispatcher>())
{
    m_appRegistry->Load();
    ProtectPrivateFiles();
    // Before start-up, so its questions come in the user's language.
    SetLanguage(m_appRegistry->AppLanguage == 2 ? 2 : 1);
    m_appRegistry->SetDBManager(&m_database->DBManager());
    m_appRegistry->SQLStrings().SetDispatcher(&m_database->SQLStringsHolderDispatcher());
    m_database->DBManager().SetStartedDialect(m_appRegistry->DatabaseType);
    Startup(prompts);
}

TdtmAppData::~TdtmAppData() = default;

// ---- Start-up and connection ------------------------------------------------------------------

bool TdtmAppData::Startup(TStartupPrompts& prompts)
{
    m_cannotContinue =
        !(ConnectOrChangeSettings(prompts) && EnsureTables(prompts) && ReadDatabaseSettings(prompts));
    if (m_cannotContinue)
        return false;
    if (m_appRegistry->DatabaseType != Dialect::LOCAL && m_appRegistry->SynchronizeTime)
        SynchronizeClock(prompts);
    return true;
}

bool TdtmAppData::ConnectOrChangeSettings(TStartupPrompts& prompts)
{
    for (;;) {
        if (LocalFileMayBeCreated(prompts)) {
            // Before opening: a file in a folder that cannot be written may not open at all (its
            // journal lives beside it), and the user must learn why first.
            WarnIfLocalDatabaseReadOnly(prompts);
            try {
                Connect();
                return true;
            } catch (const EDatabaseError& error) {
                Log::Error(error.Message(), error.Details());
                if (error.Failure() == TDatabaseFailure::Damaged) {
                    // Nothing more to say than which file: its technical text is in the log.
                    const QString question =
                        tr("The database file %1 is damaged and cannot be used.\n"
                           "Do you want to open the database settings? (No ends the program.)",
                           "stDBFILEDAMAGED")
                            .arg(QDir::toNativeSeparators(LocalDatabasePath(m_appRegistry->DatabaseName)));
                    if (!prompts.AskYesNo(TStartupPrompts::TKind::Error, question))
                        return false;
                } else if (!AskToChangeSettings(prompts, error)) {
                    return CannotContinueAfter(prompts, QString());
                }
            } catch (const Exception& error) {
                Log::Error(error.Message(), error.Details());
                if (!AskToChangeSettings(prompts, error))
                    return CannotContinueAfter(prompts, QString());
            }
        }
        if (!prompts.EditDatabaseSettings(*m_appRegistry))
            return CannotContinueAfter(prompts, QString());
        SaveSettings(prompts);
    }
}

bool TdtmAppData::AskToChangeSettings(TStartupPrompts& prompts, const Exception& error)
{
    const QString question =
        tr("The access to the database is not properly configured or can not access the database. \n"
           "Error: %1\n"
           "Do you want to change the database settings?",
           "stDBCONFIGERROR")
            .arg(error.Message());
    return prompts.AskYesNo(TStartupPrompts::TKind::Error, question);
}

bool TdtmAppData::LocalFileMayBeCreated(TStartupPrompts& prompts)
{
    if (m_appRegistry->DatabaseType != Dialect::LOCAL)
        return true;
    const QString path = LocalDatabasePath(m_appRegistry->DatabaseName);
    // Only a file this computer has used before is missed: a first start, or a name just typed in
    // the settings, creates its database without a word.
    if (QFileInfo::exists(path) || QFileInfo(LocalDatabaseInUse()) != QFileInfo(path))
        return true;
    const QString question = tr("The database file %1 cannot be found: it may have been moved, renamed or "
                                "deleted.\n"
                                "Do you want to create a new, empty database in its place? (No opens the database "
                                "settings.)",
                                "stDBFILEMISSING")
                                 .arg(QDir::toNativeSeparators(path));
    return prompts.AskYesNo(TStartupPrompts::TKind::Warning, question);
}

QString TdtmAppData::LocalDatabaseInUse() const
{
    return QSettings(m_appRegistry->FileName(), QSettings::IniFormat).value(LocalDatabaseInUseKey).toString();
}

void TdtmAppData::RememberLocalDatabaseInUse()
{
    const QString path = LocalDatabasePath(m_appRegistry->DatabaseName);
    if (LocalDatabaseInUse() == path)
        return;
    QSettings store(m_appRegistry->FileName(), QSettings::IniFormat);
    store.setValue(LocalDatabaseInUseKey, path);
}

void TdtmAppData::SaveSettings(TStartupPrompts& prompts)
{
    // The new settings are used for this run even when they cannot be stored.
    try {
        m_appRegistry->Save();
    } catch (const Exception& error) {
        prompts.Show(TStartupPrompts::TKind::Warning, error.Message());
    }
}

bool TdtmAppData::EnsureTables(TStartupPrompts& prompts)
{
    if (TablesExist())
        return true;
    const QString question =
        tr("The specified database does not contain the necessary tables to store the information. \n"
           "Do you want to create them now?",
           "stNOALLTABLESEXIST");
    if (!prompts.AskYesNo(TStartupPrompts::TKind::Warning, question))
        return CannotContinueAfter(prompts, QString());
    return CreateTables(prompts);
}

bool TdtmAppData::ReadDatabaseSettings(TStartupPrompts& prompts)
{
    // Tables that exist by name but not in the expected shape fail here; say so rather than crash.
    try {
        if (m_appRegistry->DatabaseType == Dialect::LOCAL)
            m_database->EnsureLocalSeedRows();
        SchemaUpgrade::Run(m_database->DBManager(), m_appRegistry->DatabaseType);
        m_appRegistry->LoadCompanySettings();
        m_database->ReadDateFormat();
    } catch (const Exception& error) {
        Log::Error(error.Message(), error.Details());
        return CannotContinueAfter(prompts, error.Message());
    }
    if (m_appRegistry->DatabaseType == Dialect::LOCAL) {
        RememberLocalDatabaseInUse();
    }
    return true;
}

void TdtmAppData::WarnIfLocalDatabaseReadOnly(TStartupPrompts& prompts)
{
    // SQLite writes a journal beside the file: the folder must be writable as well as the file.
    // Said once per file, however often the settings loop comes back here.
    if (m_appRegistry->DatabaseType != Dialect::LOCAL)
        return;
    const QFileInfo file(LocalDatabasePath(m_appRegistry->DatabaseName));
    const QString folder = file.absolutePath();
    if (!file.exists() || (Writable(folder) && Writable(file.absoluteFilePath())) ||
        std::exchange(m_readOnlyWarnedFor, file.absoluteFilePath()) == file.absoluteFilePath())
        return;
    const QString warning = tr("The database in %1 cannot be written (the folder or the file is read-only).\n"
                               "Punches will NOT be recorded until this user may write there. Please tell your "
                               "administrator.",
                               "stDBREADONLY")
                                .arg(QDir::toNativeSeparators(folder));
    Log::Warning(warning);
    prompts.Show(TStartupPrompts::TKind::Warning, warning);
}

bool TdtmAppData::CannotContinueAfter(TStartupPrompts& prompts, const QString& message)
{
    const QString cannotContinue = tr("Application cannot continue!", "stAPPCANTCONTINUE");
    prompts.Show(TStartupPrompts::TKind::Error,
                 message.isEmpty() ? cannotContinue : message + u'\n' + cannotContinue);
    return false;
}

void TdtmAppData::SynchronizeClock(TStartupPrompts& prompts)
{
    QString error;
    try {
        if (TClock::SetSystemTime(DateTimeConv::ToQDateTime(GetServerTime()), &error))
            return;
    } catch (const Exception& failure) {
        error = failure.Message();
    }
    prompts.Show(TStartupPrompts::TKind::Warning,
                 tr("The computer's clock could not be set to the time of the database server (%1).\n"
                    "The program goes on with the computer's own time.",
                    "stSYNCTIMEERROR")
                     .arg(error));
}

void TdtmAppData::ProtectPrivateFiles() const
{
    // Files made by an older version, or copied in, were readable by every user of the computer.
    OwnerOnly::ProtectFileAndFolder(m_appRegistry->FileName());
    OwnerOnly::ProtectFileAndFolder(Log::FilePath());
    OwnerOnly::ProtectFolder(QFileInfo(DBConnection::DefaultLocalDatabasePath()).absolutePath());
    ProtectLocalDatabase();
}

void TdtmAppData::ProtectLocalDatabase() const
{
    if (m_appRegistry->DatabaseType == Dialect::LOCAL)
        TAppDatabase::ProtectLocalFile(LocalDatabasePath(m_appRegistry->DatabaseName));
}

void TdtmAppData::Connect()
{
    m_database->Connect(m_appRegistry->DatabaseType, ConnectionSettingsOf(*m_appRegistry));
}

QString TdtmAppData::LocalDatabasePath(const QString& databaseName)
{
    const QString defaultPath = DBConnection::DefaultLocalDatabasePath();
    if (databaseName.trimmed().isEmpty())
        return defaultPath;
    return QDir::cleanPath(QDir(QFileInfo(defaultPath).absolutePath()).absoluteFilePath(databaseName.trimmed()));
}

bool TdtmAppData::CreateTables(TStartupPrompts& prompts)
{
    // The local script creates only the tables that are missing, so it serves an existing file too.
    bool created = false;
    try {
        SchemaScript::Run(m_database->DBManager(), m_appRegistry->DatabaseType);
        created = TablesExist();
    } catch (const Exception&) {
    }
    if (!created) {
        // Also when every batch ran but tables are still missing: the user must learn why we stop.
        prompts.Show(TStartupPrompts::TKind::Error,
                     tr("The tables cannot be created. Verify that the database account has table creation "
                        "privileges. \nApplication cannot continue!",
                        "stTABLECREATIONERROR"));
        return false;
    }
    prompts.Show(TStartupPrompts::TKind::Information,
                 tr("The tables have been created successfully!", "stTABLECREATIONSUCCEDED"));
    return true;
}

// ---- State ------------------------------------------------------------------------------------

const QStringList& TdtmAppData::RequiredTables() const
{
    return SchemaScript::RequiredTables();
}

// ---- Language and help ------------------------------------------------------------------------

void TdtmAppData::SetLanguage(int appLanguage)
{
    m_languageDispatcher->SetActiveLanguage(appLanguage);
    m_appRegistry->AppLanguage = appLanguage;
    UpdateHelpFile();
    emit LanguageChanged(appLanguage);
}

void TdtmAppData::UpdateHelpFile()
{
    const QString language = m_appRegistry->AppLanguage == 2 ? u"es"_s : u"en"_s;
    m_helpFile = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/help/"_s + language;
    m_helpExtracted = false;
}

// A browser cannot open pages inside the program's resources: they are copied to the cache
// directory, once per run and language, so they match this version of the program. Done when help
// is first asked for, not at start-up.
void TdtmAppData::ExtractHelpPages() const
{
    QDir().mkpath(m_helpFile);
    const QString language = QFileInfo(m_helpFile).fileName();
    QDirIterator pages(u":/help/"_s + language, QDir::Files);
    while (pages.hasNext()) {
        const QFileInfo page(pages.next());
        QFile target(m_helpFile + u'/' + page.fileName());
        QFile source(page.filePath());
        if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            target.write(source.readAll());
    }
    m_helpExtracted = true;
}

QString TdtmAppData::HelpTopicPath(const QString& topic) const
{
    if (!m_helpExtracted)
        ExtractHelpPages();
    return m_helpFile + u'/' + topic;
}

// ---- Files ----------------------------------------------------------------------------

QByteArray TdtmAppData::LoadPictureFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    // Bitmaps and PNG pictures are stored converted to JPEG.
    const bool bitmap = extension == u"bmp"_s || extension == u"png"_s;
    if (!bitmap && extension != u"jpg"_s && extension != u"jpeg"_s)
        throw Exception(tr("File not supported", "stFILENOTSUPPORTED"));
    QImageReader reader(fileName, bitmap ? extension.toLatin1() : QByteArray("jpeg"));
    const QImage image = reader.read();
    if (image.isNull())
        throw Exception(tr("The picture %1 cannot be read: %2", "stPICTUREREADERROR")
                            .arg(QDir::toNativeSeparators(fileName), reader.errorString()));
    if (!bitmap) {
        QFile file(fileName); // the JPEG as it was made, not re-compressed
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

// ---------------------------------------------------------------------------------------------
// Punch tracking

namespace
{

QString PunchTrackingFailure(int eventKind, int employeeId)
{
    return u"Punch tracking: no notice for event %1 of employee %2 (the punch is stored): "_s.arg(eventKind).arg(employeeId);
}

} // namespace

void TdtmAppData::TrackPunch(int eventKind, int employeeId, TDateTime punchTime) noexcept
{
    if (!m_punchTracker)
        return;
    try {
        m_punchTracker(eventKind, employeeId, punchTime);
    } catch (const Exception& e) {
        Log::Error(PunchTrackingFailure(eventKind, employeeId) + e.Message(), e.Details());
    } catch (const std::exception& e) {
        Log::Error(PunchTrackingFailure(eventKind, employeeId) + QString::fromUtf8(e.what()));
    }
}
