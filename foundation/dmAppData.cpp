#include "dmAppData.h"

#include "uClock.h"
#include "uExceptions.h"
#include "uDBConnection.h"
#include "uLanguage.h"
#include "uLog.h"
#include "uRunMarker.h"
#include "uOwnerOnly.h"
#include "uSchemaScript.h"
#include "uSchemaUpgrade.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QSettings>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The date format of the local database and of every date written for it: ISO, so stored
// date-times sort and compare as dates.
const QString IsoDateFormat = u"yyyy-mm-dd"_s;

// The tables a start reads before anything else, whose size does not grow with the punches.
const QStringList LocalTablesCheckedAtEveryStart{u"COMPANYSETTINGS"_s, u"CHECKSTATIONS"_s, u"EMPLOYEEGROUPS"_s,
                                                  u"EMPLOYEES"_s, u"CHECKOUTREASONS"_s};

const QStringList WeekdayMinuteColumns{u"MONDAY_T"_s, u"TUESDAY_T"_s,  u"WEDNESDAY_T"_s, u"THURSDAY_T"_s,
                                       u"FRIDAY_T"_s, u"SATURDAY_T"_s, u"SUNDAY_T"_s};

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
      m_localConnection(u"dtmAppData.local.%1"_s.arg(quintptr(this), 0, 16)),
      m_serverConnection(u"dtmAppData.server.%1"_s.arg(quintptr(this), 0, 16)),
      m_appRegistry(std::make_unique<TAppRegistry>()), m_dbManager(std::make_unique<TDBManager>()),
      m_dispatcher(std::make_unique<TSQLStringsHolderDispatcher>()),
      m_sqlStrings(std::make_unique<TSQLStringsHolder>(u"dmAppData"_s)),
      m_languageDispatcher(std::make_unique<TLanguageDispatcher>())
{
    m_sqlStrings->SetBindsValues(true);
    m_appRegistry->Load();
    ProtectPrivateFiles();
    // Before start-up, so its questions come in the user's language.
    SetLanguage(m_appRegistry->AppLanguage == 2 ? 2 : 1);
    m_appRegistry->SetDBManager(m_dbManager.get());
    m_appRegistry->SQLStrings().SetDispatcher(m_dispatcher.get());
    m_sqlStrings->SetDispatcher(m_dispatcher.get());
    m_dbManager->SetStartedDialect(m_appRegistry->DatabaseType);
    Startup(prompts);
}

TdtmAppData::~TdtmAppData()
{
    m_reader.reset(); // closes the reader it opened, unless the scan thread still holds it
    CloseConnections();
}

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
            EnsureLocalSeedRows();
        SchemaUpgrade::Run(*m_dbManager, m_appRegistry->DatabaseType);
        m_appRegistry->LoadCompanySettings();
        m_dbDateFormat = GetDBDateFormat();
    } catch (const Exception& error) {
        Log::Error(error.Message(), error.Details());
        return CannotContinueAfter(prompts, error.Message());
    }
    if (m_appRegistry->DatabaseType == Dialect::LOCAL) {
        RememberLocalDatabaseInUse();
    }
    return true;
}

void TdtmAppData::EnsureLocalSeedRows()
{
    // A first start of an older version killed half way left the tables without these rows; the
    // company settings could then never be saved.
    m_sqlStrings->ClearParams();
    bool complete = false;
    {
        const auto rows = m_dbManager->Open(m_sqlStrings->GetStatement(u"GETSEEDROWS"_s));
        complete = rows->FieldByName(u"COMPANYROWS"_s).AsInteger() > 0 &&
                   rows->FieldByName(u"STATIONROWS"_s).AsInteger() > 0;
    }
    if (!complete)
        SchemaScript::RunInOneTransaction(*m_dbManager, Dialect::LOCAL);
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
    // Only in the program's own folder: a file placed in a shared folder keeps its modes.
    const QFileInfo file(LocalDatabasePath(m_appRegistry->DatabaseName));
    if (m_appRegistry->DatabaseType == Dialect::LOCAL &&
        file.absolutePath() == QFileInfo(DBConnection::DefaultLocalDatabasePath()).absolutePath())
        OwnerOnly::ProtectFile(file.absoluteFilePath());
}

void TdtmAppData::CloseConnections()
{
    m_dbManager->ClearPool();
    DBConnection::Close(m_localConnection);
    DBConnection::Close(m_serverConnection);
    m_runMarker.reset();
}

void TdtmAppData::Connect()
{
    CloseConnections();
    const int dialect = m_appRegistry->DatabaseType;
    const bool server = dialect != Dialect::LOCAL;
    m_dbManager->SetServerMode(server);
    const TConnectionSettings settings = ConnectionSettingsOf(*m_appRegistry);
    // A file that is not a database is not even opened: nothing may be written to it.
    if (!server && !DBConnection::LooksLikeSQLiteFile(settings.DatabaseName))
        throw EDatabaseError(tr("The database file %1 is damaged and cannot be used.", "stDBFILEDAMAGEDSHORT")
                                 .arg(QDir::toNativeSeparators(settings.DatabaseName)),
                             u"The file does not begin with the SQLite header."_s, TDatabaseFailure::Damaged);
    DBConnection::Open(dialect, settings, server ? m_serverConnection : m_localConnection);
    m_dbManager->SetLocalConnection(m_localConnection);
    m_dbManager->SetServerConnection(m_serverConnection);
    m_dispatcher->SetActiveLanguage(dialect);
    if (server)
        return;
    ProtectLocalDatabase(); // a new file was just made with the usual modes
    CheckLocalFile();
    // A new local file has no tables at all: give it the schema so a fresh machine needs no set-up.
    if (m_dbManager->GetTableNames().isEmpty())
        SchemaScript::RunInOneTransaction(*m_dbManager, Dialect::LOCAL);
}

void TdtmAppData::CheckLocalFile()
{
    // A full check reads the whole file, which grows with every punch: it runs only when an earlier
    // run did not close the file. Every start checks the schema and the small tables the program
    // reads first, at a cost that does not grow with the history.
    auto marker = std::make_unique<TLocalRunMarker>(ConnectionSettingsOf(*m_appRegistry).DatabaseName);
    if (marker->FileMayBeDamaged()) {
        Log::Warning(u"The local database was not closed at the end of the last run: checking the whole file."_s);
        CheckLocalIntegrity(u"CHECKINTEGRITY"_s, {});
    } else {
        CheckLocalIntegrity(u"CHECKTABLEINTEGRITY"_s, u"sqlite_master"_s);
        const QStringList tables = m_dbManager->GetTableNames().split(u',');
        for (const QString& table : LocalTablesCheckedAtEveryStart) {
            if (tables.contains(table, Qt::CaseInsensitive))
                CheckLocalIntegrity(u"CHECKTABLEINTEGRITY"_s, table);
        }
    }
    marker->Claim();
    m_runMarker = std::move(marker);
}

void TdtmAppData::CheckLocalIntegrity(const QString& statementName, const QString& table)
{
    // Reads only. A damaged file answers with a list of problems, or fails outright.
    const QString path = ConnectionSettingsOf(*m_appRegistry).DatabaseName;
    const auto damaged = [&](const QString& details) {
        CloseConnections();
        return EDatabaseError(tr("The database file %1 is damaged and cannot be used.", "stDBFILEDAMAGEDSHORT")
                                  .arg(QDir::toNativeSeparators(path)),
                              details, TDatabaseFailure::Damaged);
    };
    QString answer;
    try {
        m_sqlStrings->ClearParams();
        const QString statement = m_sqlStrings->GetStatement(statementName);
        const auto check =
            table.isEmpty() ? m_dbManager->Open(statement) : m_dbManager->OpenFmt(statement, {table});
        for (; !check->Eof(); check->Next())
            answer += check->FieldByName(u"quick_check"_s).AsString() + u'\n';
    } catch (const Exception& error) {
        throw damaged(error.Message() + u'\n' + error.Details());
    }
    if (answer.trimmed() != u"ok"_s)
        throw damaged(answer.trimmed());
}

QString TdtmAppData::LocalDatabasePath(const QString& databaseName)
{
    const QString defaultPath = DBConnection::DefaultLocalDatabasePath();
    if (databaseName.trimmed().isEmpty())
        return defaultPath;
    return QDir::cleanPath(QDir(QFileInfo(defaultPath).absolutePath()).absoluteFilePath(databaseName.trimmed()));
}

QString TdtmAppData::ActiveConnectionName() const
{
    return m_dbManager->ServerMode() ? m_serverConnection : m_localConnection;
}

bool TdtmAppData::TablesExist() const
{
    return SchemaScript::TablesExist(*m_dbManager);
}

bool TdtmAppData::CreateTables(TStartupPrompts& prompts)
{
    // The local script creates only the tables that are missing, so it serves an existing file too.
    bool created = false;
    try {
        SchemaScript::Run(*m_dbManager, m_appRegistry->DatabaseType);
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

QString TdtmAppData::GetDBDateFormat()
{
    m_sqlStrings->ClearParams();
    m_sqlStrings->AddParam(u"SHORTDATEFORMAT"_s, IsoDateFormat);
    const auto query = m_dbManager->Open(m_sqlStrings->GetStatement(u"GETDATEFORMAT"_s));
    const QString format =
        query->Eof() ? QString() : query->FieldByName(u"DBDATEFORMAT"_s).AsString().trimmed();
    return format.isEmpty() ? IsoDateFormat : format;
}

TDateTime TdtmAppData::GetServerTime()
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->Open(m_sqlStrings->GetStatement(u"GETSERVERTIME"_s));
    const TField field = query->FieldByName(u"SERVERDATETIME"_s);
    // Oracle answers with text in its own date format.
    if (field.Value().typeId() == QMetaType::QString) {
        const QDateTime inDbFormat = QDateTime::fromString(
            field.AsString().trimmed(), Formatters::QtDateTimeFormat(DateTimeFormatText()));
        if (inDbFormat.isValid())
            return DateTimeConv::FromQDateTime(inDbFormat);
    }
    return field.AsDateTime();
}

// ---- State ------------------------------------------------------------------------------------

const QStringList& TdtmAppData::RequiredTables() const
{
    return SchemaScript::RequiredTables();
}

void TdtmAppData::Login(int employeeId, int groupId, int privilegesLevel)
{
    if (employeeId <= 0) {
        Logout();
        return;
    }
    m_loggedInEmployee = employeeId;
    m_loggedInGroup = groupId;
    m_supervisorMode = privilegesLevel == 1;
    m_administratorMode = privilegesLevel == 2;
}

void TdtmAppData::Logout()
{
    m_loggedInEmployee = 0;
    m_loggedInGroup = 0;
    m_supervisorMode = false;
    m_administratorMode = false;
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

// ---- Services that read the database ----------------------------------------------------------

bool TdtmAppData::ReadUserName(int employeeId, QString& firstName, QString& lastName)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(u"GETUSERNAME"_s), {employeeId});
    if (query->Eof())
        return false;
    firstName = query->FieldByName(u"FIRSTNAME"_s).AsString();
    lastName = query->FieldByName(u"LASTNAME"_s).AsString();
    return true;
}

QString TdtmAppData::EmployeeNameLastFirst(int employeeId)
{
    QString firstName, lastName;
    return ReadUserName(employeeId, firstName, lastName)
               ? Formatters::EmployeeNameLastFirst(firstName, lastName)
               : QString();
}

QString TdtmAppData::EmployeeNameFirstLast(int employeeId)
{
    QString firstName, lastName;
    return ReadUserName(employeeId, firstName, lastName)
               ? Formatters::EmployeeNameFirstLast(firstName, lastName)
               : QString();
}

int TdtmAppData::GetLastOperation(int employeeId)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(u"GETLASOPERATION"_s), {employeeId});
    return query->Eof() ? 0 : query->FieldByName(u"LASTOPERATION"_s).AsInteger();
}

double TdtmAppData::WeeklyScheduledHours(int employeeId)
{
    m_sqlStrings->ClearParams();
    const auto query =
        m_dbManager->OpenFmt(m_sqlStrings->GetStatement(u"GETEMPLOYEESCHEDULE"_s), {employeeId});
    if (query->Eof())
        return 0.0;
    double minutes = 0.0;
    for (const QString& column : WeekdayMinuteColumns)
        minutes += query->FieldByName(column).AsFloat();
    return minutes / 60.0;
}

int TdtmAppData::RowCount(TQuery& query)
{
    int count = 0;
    if (!query.First())
        return 0;
    for (; !query.Eof(); query.Next())
        ++count;
    query.First();
    return count;
}

QString TdtmAppData::LookupField(const QString& statementName, int id, const QString& column)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(statementName), {id});
    return query->Eof() ? QString() : query->FieldByName(column).AsString();
}

// ---- Files and devices ------------------------------------------------------------------------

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

bool TdtmAppData::PlaySound(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    // Short WAV cues play with the low-latency effect; other formats through the media player.
    if (QFileInfo(fileName).suffix().compare(u"wav"_s, Qt::CaseInsensitive) == 0) {
        if (!m_soundEffect)
            m_soundEffect = std::make_unique<QSoundEffect>();
        m_soundEffect->setSource(source);
        m_soundEffect->play();
        return m_soundEffect->status() != QSoundEffect::Error;
    }
    if (!m_mediaPlayer) {
        m_mediaPlayer = std::make_unique<QMediaPlayer>();
        m_mediaPlayer->setAudioOutput(new QAudioOutput(m_mediaPlayer.get()));
    }
    m_mediaPlayer->setSource(source);
    m_mediaPlayer->play();
    return m_mediaPlayer->error() == QMediaPlayer::NoError;
}

bool TdtmAppData::SendCodeToSerialPort(const QString& portName, const QString& code)
{
    if (code.isEmpty())
        return false;
    // No O_CREAT: only an existing device. The lock and TIOCEXCL keep other programs off the
    // port while we write, as serial terminal programs do.
    const auto cannotOpen = [&] {
        return Exception(tr("Port %1 could not be opened!", "stCOMERROROPEN").arg(portName));
    };
    const int fd = ::open(QFile::encodeName(portName).constData(), O_RDWR | O_NOCTTY | O_EXCL | O_CLOEXEC);
    if (fd < 0)
        throw cannotOpen();
    const auto close = qScopeGuard([fd] { ::close(fd); });
    const bool terminal = ::isatty(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (terminal && ::ioctl(fd, TIOCEXCL) != 0))
        throw cannotOpen();
    const QByteArray bytes = code.toUtf8();
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (terminal)
        ::ioctl(fd, TIOCNXCL);
    if (written != ssize_t(bytes.size()))
        throw Exception(tr("Could not write to: %1", "stCOMERRORWRITE").arg(portName));
    return true;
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
