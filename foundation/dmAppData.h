#pragma once

#include "foundation/uAppDatabase.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uAppSession.h"
#include "foundation/uDBManager.h"
#include "foundation/uDateTime.h"
#include "foundation/uFormatters.h"
#include "foundation/uSQLStringsHolder.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TLanguageDispatcher;

// The questions and notices of start-up, answered by whoever runs the program: message boxes in
// the program (foundation/forms/uStartupPrompts.h), scripted answers in tests.
class TStartupPrompts
{
public:
    enum class TKind { Information, Warning, Error };

    virtual ~TStartupPrompts() = default;

    // A question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(TKind kind, const QString& text) = 0;
    // A notice with a lone Ok.
    virtual void Show(TKind kind, const QString& text) = 0;
    // Lets the user change the database settings (DatabaseType, HostName, DatabaseName, UserName,
    // Password) in `settings`; true when accepted. The data module saves and reconnects.
    virtual bool EditDatabaseSettings(TAppRegistry& settings) = 0;
};

// The single application-wide object, the front that owns the station's parts and hands them out:
// the database (Database(): connection, statements, server time, date formats), the settings
// (Settings()), the session (Session(): who is logged in). It starts them (settings, connection,
// tables, company and station) and keeps the language, the help pages and the punch tracker. The
// station's devices are a part of the clock layer above, a child object of this one
// (TStationDevices::Of in clock/uStationDevices.h). A class that needs a part or two takes those
// parts, not the whole module; the members below that forward to a part keep older callers working.
// Created once at start-up, before the main window, and alive until the program ends. Main thread
// only.
class TdtmAppData final : public QObject
{
    Q_OBJECT

public:
    // Loads the settings and runs Startup(prompts); check CannotContinue() afterwards. The reader
    // wrapper is set by the clock station's start-up (clock/uAppStartup.h), which sits above.
    explicit TdtmAppData(TStartupPrompts& prompts, QObject* parent = nullptr);
    ~TdtmAppData() override;

    // ---- The parts ------------------------------------------------------------------------------

    TAppDatabase& Database() { return *m_database; }
    const TAppDatabase& Database() const { return *m_database; }
    TAppRegistry& Settings() { return *m_appRegistry; }
    const TAppRegistry& Settings() const { return *m_appRegistry; }
    TAppSession& Session() { return m_session; }
    const TAppSession& Session() const { return m_session; }

    // ---- Start-up and connection -----------------------------------------------------------

    // Connects, offers to change the settings while that fails, offers to create missing tables,
    // reads the company settings, the station and the database date format, and sets the computer's
    // clock to the server's when SynchronizeTime is on. False (and CannotContinue()) when the
    // program cannot go on. Run again by the setup wizard after it has changed the settings.
    bool Startup(TStartupPrompts& prompts);
    // Opens the configured database (LOCAL: the SQLite file, created with all tables and seed rows
    // in one transaction when it has none); raises EDatabaseError naming the cause, of kind
    // TDatabaseFailure::Damaged for a local file that is no database or fails its integrity check
    // (such a file is never written). The whole file is checked after a run that did not close it;
    // otherwise its schema and the small tables read at start-up. Any other DatabaseType than 0-4 opens nothing.
    void Connect();
    // The local database file a DatabaseName setting means: the default file for an empty name,
    // a relative name inside the data directory, an absolute one as it is.
    static QString LocalDatabasePath(const QString& databaseName);
    bool TablesExist() const { return m_database->TablesExist(); }
    // Runs the dialect's table script batch by batch, each in a transaction. Failure shows
    // stTABLECREATIONERROR and gives false; success gives TablesExist() and, when true, shows
    // stTABLECREATIONSUCCEDED.
    bool CreateTables(TStartupPrompts& prompts);
    QString GetDBDateFormat() { return m_database->GetDBDateFormat(); }
    TDateTime GetServerTime() { return m_database->GetServerTime(); }

    // ---- State -----------------------------------------------------------------------------

    const QString& ProgramDirectory() const { return m_programDirectory; } // with a trailing '/'
    const QString& ProductName() const { return m_productName; }           // "Horavant"
    const QString& ProductVersion() const { return m_productVersion; }
    const QStringList& RequiredTables() const;
    const QString& DBDateFormat() const { return m_database->DBDateFormat(); }
    bool CannotContinue() const { return m_cannotContinue; }

    // Forwarded to the parts, for the callers that take the whole module.
    TAppRegistry& AppRegistry() { return *m_appRegistry; }
    const TAppRegistry& AppRegistry() const { return *m_appRegistry; }
    TDBManager& DBManager() { return m_database->DBManager(); }
    const TDBManager& DBManager() const { return m_database->DBManager(); }
    TSQLStringsHolder& SQLStringsHolderdtm() { return m_database->SQLStringsHolderdtm(); }
    TSQLStringsHolderDispatcher& SQLStringsHolderDispatcher()
    {
        return m_database->SQLStringsHolderDispatcher();
    }
    QString ActiveConnectionName() const { return m_database->ActiveConnectionName(); }

    int LoggedInEmployee() const { return m_session.LoggedInEmployee(); }
    int LoggedInGroup() const { return m_session.LoggedInGroup(); }
    bool SupervisorMode() const { return m_session.SupervisorMode(); }
    bool AdministratorMode() const { return m_session.AdministratorMode(); }
    void Login(int employeeId, int groupId, int privilegesLevel)
    {
        m_session.Login(employeeId, groupId, privilegesLevel);
    }
    void Logout() { m_session.Logout(); }

    // ---- Language and help -----------------------------------------------------------------

    // AppLanguage: 1 English, 2 Spanish. Raises Exception "Invalid language index!" for others.
    int Language() const { return m_appRegistry->AppLanguage; }
    // Switches the program's texts (every open form retranslates itself on LanguageChange, see
    // uLanguage.h) and the help pages, and records the language in AppLanguage.
    void SetLanguage(int appLanguage);
    // The help pages of the current language ("<dir>/en" or "<dir>/es"), extracted from the
    // program's resources into the cache directory on first use.
    const QString& HelpFile() const { return m_helpFile; }
    // The local file of a topic page ("welcome.html"); opening it is the caller's (QDesktopServices).
    // A missing page still gives its path: no error is shown for missing help.
    QString HelpTopicPath(const QString& topic) const;

    // ---- Values in SQL and on screen (Formatters with this database's formats) --------------

    QString FormatDateTimeForSQL(TDateTime value) const { return m_database->FormatDateTimeForSQL(value); }
    QString FormatOptionalDateTimeForSQL(TDateTime value) const
    {
        return m_database->FormatOptionalDateTimeForSQL(value);
    }
    QString DateTimeFormatText() const { return m_database->DateTimeFormatText(); }
    static QString FormatNumberForSQL(const QString& numberText)
    {
        return Formatters::FormatNumberForSQL(numberText);
    }
    static QString TimeOfDayForSQL(const QString& timeText) { return Formatters::TimeOfDayForSQL(timeText); }
    // From the company's TIMEFORMAT.
    QString DisplayTimeFormat() const { return Formatters::DisplayTimeFormat(m_appRegistry->TimeFormat); }
    QString FormatTimeOfDay(TDateTime value) const
    {
        return Formatters::FormatTimeOfDay(value, m_appRegistry->TimeFormat);
    }
    static QString MinutesAsHours(double minutes) { return Formatters::MinutesAsHours(minutes); }
    static double DaysToMinutes(double days) { return Formatters::DaysToMinutes(days); }
    static TDateTime TruncateToMinute(TDateTime value) { return Formatters::TruncateToMinute(value); }
    static int PowerOfTwo(int n) { return Formatters::PowerOfTwo(n); }
    static int BitTextToInteger(const QString& bits) { return Formatters::BitTextToInteger(bits); }
    static QString IntegerToBitText(int value, int minimumLength)
    {
        return Formatters::IntegerToBitText(value, minimumLength);
    }
    static QString JoinWithComma(const QString& first, const QString& second)
    {
        return Formatters::JoinWithComma(first, second);
    }

    // ---- Services that read the database ---------------------------------------------------

    QString EmployeeNameLastFirst(int employeeId) { return m_database->EmployeeNameLastFirst(employeeId); }
    QString EmployeeNameFirstLast(int employeeId) { return m_database->EmployeeNameFirstLast(employeeId); }
    int GetLastOperation(int employeeId) { return m_database->GetLastOperation(employeeId); }
    double WeeklyScheduledHours(int employeeId) { return m_database->WeeklyScheduledHours(employeeId); }
    static int RowCount(TQuery& query) { return TAppDatabase::RowCount(query); }
    QString LookupField(const QString& statementName, int id, const QString& column)
    {
        return m_database->LookupField(statementName, id, column);
    }

    // ---- Files ------------------------------------------------------------------------------------

    // ".bmp", ".png", ".jpg" or ".jpeg" (without case) as JPEG bytes. Raises Exception "File not supported"
    // for other extensions, and an Exception naming the file when it cannot be read.
    static QByteArray LoadPictureFile(const QString& fileName);

    // ---- QuickBooks --------------------------------------------------------------------------

    // Both true when a way to reach QuickBooks is configured (QuickBooksTransport, see
    // interop/uQBFunctions.h); there is no component to install.
    bool QuickBooksComponentPresent() const { return QuickBooksInstalled(); }
    bool QuickBooksInstalled() const { return m_appRegistry->QuickBooksTransport > 0; }

    // ---- Punch tracking ---------------------------------------------------------------------

    // Told by every punch engine once a punch made at the clock is committed: event kind 1
    // check-in, 2 check-out, 3 exceptions. The mail subsystem installs it at start-up
    // (mail/uPunchTracking.h); while unset nobody is told.
    using TPunchTracker = std::function<void(int eventKind, int employeeId, TDateTime punchTime)>;
    void SetPunchTracker(TPunchTracker tracker) { m_punchTracker = std::move(tracker); }
    // Never raises: the punch is stored whatever happens to its notice, so a failure is logged only.
    void TrackPunch(int eventKind, int employeeId, TDateTime punchTime) noexcept;

signals:
    void LanguageChanged(int appLanguage);

private:
    bool ConnectOrChangeSettings(TStartupPrompts& prompts);
    // stDBCONFIGERROR with the error: true when the user wants to change the settings.
    bool AskToChangeSettings(TStartupPrompts& prompts, const Exception& error);
    // LOCAL only: a file that was in use and is gone is not recreated without asking. False when
    // the user would rather change the settings.
    bool LocalFileMayBeCreated(TStartupPrompts& prompts);
    // The local file of the last successful start, kept in the settings store.
    QString LocalDatabaseInUse() const;
    void RememberLocalDatabaseInUse();
    void WarnIfLocalDatabaseReadOnly(TStartupPrompts& prompts);
    bool EnsureTables(TStartupPrompts& prompts);
    bool ReadDatabaseSettings(TStartupPrompts& prompts);
    void SynchronizeClock(TStartupPrompts& prompts);
    bool CannotContinueAfter(TStartupPrompts& prompts, const QString& message);
    void ProtectPrivateFiles() const;
    void ProtectLocalDatabase() const;
    void SaveSettings(TStartupPrompts& prompts);
    void UpdateHelpFile();
    void ExtractHelpPages() const;

    QString m_programDirectory;
    QString m_productName;
    QString m_productVersion;
    QString m_helpFile;
    mutable bool m_helpExtracted = false; // the pages of m_helpFile are in place
    QString m_readOnlyWarnedFor;          // the local file whose read-only folder was reported
    bool m_cannotContinue = false;

    std::unique_ptr<TAppRegistry> m_appRegistry;
    std::unique_ptr<TAppDatabase> m_database;
    TAppSession m_session;
    TPunchTracker m_punchTracker;
    std::unique_ptr<TLanguageDispatcher> m_languageDispatcher;
};
