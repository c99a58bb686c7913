#include "foundation/uAppDatabase.h"

#include "foundation/uExceptions.h"
#include "foundation/uLog.h"
#include "foundation/uOwnerOnly.h"
#include "foundation/uRunMarker.h"
#include "foundation/uSchemaScript.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace
{

// The date format of the local database and of every date written for it: ISO, so stored
// date-times sort and compare as dates.
const QString IsoDateFormat = u"yyyy-mm-dd"_s;

// The tables a start reads before anything else, whose size does not grow with the punches.
const QStringList LocalTablesCheckedAtEveryStart{u"COMPANYSETTINGS"_s, u"CHECKSTATIONS"_s,
                                                 u"EMPLOYEEGROUPS"_s, u"EMPLOYEES"_s, u"CHECKOUTREASONS"_s};

const QStringList WeekdayMinuteColumns{u"MONDAY_T"_s, u"TUESDAY_T"_s,  u"WEDNESDAY_T"_s, u"THURSDAY_T"_s,
                                       u"FRIDAY_T"_s, u"SATURDAY_T"_s, u"SUNDAY_T"_s};

} // namespace

TAppDatabase::TAppDatabase()
    : m_localConnection(u"dtmAppData.local.%1"_s.arg(quintptr(this), 0, 16)),
      m_serverConnection(u"dtmAppData.server.%1"_s.arg(quintptr(this), 0, 16)),
      m_dbManager(std::make_unique<TDBManager>()),
      m_dispatcher(std::make_unique<TSQLStringsHolderDispatcher>()),
      m_sqlStrings(std::make_unique<TSQLStringsHolder>(u"dmAppData"_s))
{
    m_sqlStrings->SetDispatcher(m_dispatcher.get());
    m_sqlStrings->SetBindsValues(true);
}

TAppDatabase::~TAppDatabase()
{
    Close();
}

// ---- Connection -------------------------------------------------------------------------------

void TAppDatabase::Close()
{
    m_dbManager->ClearPool();
    DBConnection::Close(m_localConnection);
    DBConnection::Close(m_serverConnection);
    m_runMarker.reset();
}

void TAppDatabase::Connect(int dialect, const TConnectionSettings& settings)
{
    Close();
    const bool server = dialect != Dialect::LOCAL;
    m_dbManager->SetServerMode(server);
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
    ProtectLocalFile(settings.DatabaseName); // a new file was just made with the usual modes
    CheckLocalFile(settings.DatabaseName);
    // A new local file has no tables at all: give it the schema so a fresh machine needs no set-up.
    if (m_dbManager->GetTableNames().isEmpty())
        SchemaScript::RunInOneTransaction(*m_dbManager, Dialect::LOCAL);
}

void TAppDatabase::ProtectLocalFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.absolutePath() == QFileInfo(DBConnection::DefaultLocalDatabasePath()).absolutePath())
        OwnerOnly::ProtectFile(file.absoluteFilePath());
}

void TAppDatabase::CheckLocalFile(const QString& path)
{
    // A full check reads the whole file, which grows with every punch: it runs only when an earlier
    // run did not close the file. Every start checks the schema and the small tables the program
    // reads first, at a cost that does not grow with the history.
    auto marker = std::make_unique<TLocalRunMarker>(path);
    if (marker->FileMayBeDamaged()) {
        Log::Warning(
            u"The local database was not closed at the end of the last run: checking the whole file."_s);
        CheckLocalIntegrity(path, u"CHECKINTEGRITY"_s, {});
    } else {
        CheckLocalIntegrity(path, u"CHECKTABLEINTEGRITY"_s, u"sqlite_master"_s);
        const QStringList tables = m_dbManager->GetTableNames().split(u',');
        for (const QString& table : LocalTablesCheckedAtEveryStart) {
            if (tables.contains(table, Qt::CaseInsensitive))
                CheckLocalIntegrity(path, u"CHECKTABLEINTEGRITY"_s, table);
        }
    }
    marker->Claim();
    m_runMarker = std::move(marker);
}

void TAppDatabase::CheckLocalIntegrity(const QString& path, const QString& statementName,
                                       const QString& table)
{
    // Reads only. A damaged file answers with a list of problems, or fails outright.
    const auto damaged = [&](const QString& details) {
        Close();
        return EDatabaseError(
            tr("The database file %1 is damaged and cannot be used.", "stDBFILEDAMAGEDSHORT")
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

void TAppDatabase::EnsureLocalSeedRows()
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

QString TAppDatabase::ActiveConnectionName() const
{
    return m_dbManager->ServerMode() ? m_serverConnection : m_localConnection;
}

bool TAppDatabase::TablesExist() const
{
    return SchemaScript::TablesExist(*m_dbManager);
}

QString TAppDatabase::GetDBDateFormat()
{
    m_sqlStrings->ClearParams();
    m_sqlStrings->AddParam(u"SHORTDATEFORMAT"_s, IsoDateFormat);
    const auto query = m_dbManager->Open(m_sqlStrings->GetStatement(u"GETDATEFORMAT"_s));
    const QString format =
        query->Eof() ? QString() : query->FieldByName(u"DBDATEFORMAT"_s).AsString().trimmed();
    return format.isEmpty() ? IsoDateFormat : format;
}

TDateTime TAppDatabase::GetServerTime()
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

// ---- Lookups ----------------------------------------------------------------------------------

bool TAppDatabase::ReadUserName(int employeeId, QString& firstName, QString& lastName)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(u"GETUSERNAME"_s), {employeeId});
    if (query->Eof())
        return false;
    firstName = query->FieldByName(u"FIRSTNAME"_s).AsString();
    lastName = query->FieldByName(u"LASTNAME"_s).AsString();
    return true;
}

QString TAppDatabase::EmployeeNameLastFirst(int employeeId)
{
    QString firstName, lastName;
    return ReadUserName(employeeId, firstName, lastName)
               ? Formatters::EmployeeNameLastFirst(firstName, lastName)
               : QString();
}

QString TAppDatabase::EmployeeNameFirstLast(int employeeId)
{
    QString firstName, lastName;
    return ReadUserName(employeeId, firstName, lastName)
               ? Formatters::EmployeeNameFirstLast(firstName, lastName)
               : QString();
}

int TAppDatabase::GetLastOperation(int employeeId)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(u"GETLASOPERATION"_s), {employeeId});
    return query->Eof() ? 0 : query->FieldByName(u"LASTOPERATION"_s).AsInteger();
}

double TAppDatabase::WeeklyScheduledHours(int employeeId)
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

int TAppDatabase::RowCount(TQuery& query)
{
    int count = 0;
    if (!query.First())
        return 0;
    for (; !query.Eof(); query.Next())
        ++count;
    query.First();
    return count;
}

QString TAppDatabase::LookupField(const QString& statementName, int id, const QString& column)
{
    m_sqlStrings->ClearParams();
    const auto query = m_dbManager->OpenFmt(m_sqlStrings->GetStatement(statementName), {id});
    return query->Eof() ? QString() : query->FieldByName(column).AsString();
}
