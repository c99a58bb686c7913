/*
 * Checks how TdtmAppData starts up against a fresh user directory per test: each test prepares
 * settings or files, builds the data module with TScriptedPrompts answering for the user, then
 * compares the questions, notices, CannotContinue and the bytes on disk. init points all user
 * directories at a new temporary directory, so every test begins as a first start, and cleanup
 * deletes it. Settings are written to the INI store with SaveSettings before the module is
 * constructed, because the module reads them while starting. Server tests create a throwaway
 * database through TestServers, skip through TESTSERVERS_REQUIRE when none is configured, and drop
 * it in a scope guard.
 */
#include "tests/support/TestServers.h"
#include "tests/support/TestSupport.h"
#include "foundation/dmAppData.h"
#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uSchemaScript.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using TKind = TStartupPrompts::TKind;

namespace
{

// The user at start-up, answering from a script: Yes/No answers in order (No once they run out) and
// an optional edit of the database settings (declined when there is none).
class TScriptedPrompts final : public TStartupPrompts
{
public:
    // Consumed front to back by AskYesNo, one per question; once empty, every further question is
    // answered No.
    QList<bool> answers;
    // When it holds a callable, EditDatabaseSettings runs it on the settings and reports the edit
    // as accepted; when empty, the edit counts as cancelled.
    std::function<void(TAppRegistry&)> editSettings;
    // Every question text, in the order asked, so tests can check both the exact wording and how
    // many were asked.
    QStringList questions;
    QStringList notices;
    // Counts calls to EditDatabaseSettings whether accepted or cancelled, which tells whether the
    // settings were offered at all.
    int edits = 0;

    // The kind is ignored; only the text is recorded.
    bool AskYesNo(TKind, const QString& text) override
    {
        questions.append(text);
        // With answers {true}, the first question gets Yes and the second gets No because the list
        // is empty by then.
        return !answers.isEmpty() && answers.takeFirst();
    }
    void Show(TKind, const QString& text) override { notices.append(text); }
    // Records the call before deciding, so a cancelled edit still counts.
    bool EditDatabaseSettings(TAppRegistry& settings) override
    {
        ++edits;
        if (editSettings)
            editSettings(settings);
        // A std::function converts to true only when it holds a callable, so acceptance is
        // reported exactly when an edit ran.
        return bool(editSettings);
    }
};

// A clock that records the time it was asked to set, or refuses as an unprivileged user's does.
class TRecordingClock final : public TClock
{
public:
    // setTo points at a local of the test function; it is written only when a time is set, so it
    // stays invalid when refused.
    explicit TRecordingClock(bool permitted, QDateTime* setTo) : m_permitted(permitted), m_setTo(setTo) {}

protected:
    // error is written only on refusal, so the caller must pass a non-null pointer.
    bool SetLocalTime(const QDateTime& localTime, QString* error) override
    {
        if (!m_permitted) {
            *error = u"Operation not permitted"_s;
            return false;
        }
        *m_setTo = localTime;
        return true;
    }

private:
    bool m_permitted;
    QDateTime* m_setTo;
};

QString HostAndPort(const TestServers::Database& server)
{
    return server.host + u':' + QString::number(server.port);
}

// Every name other than "postgres" and "firebird" creates a MariaDB database, so "sqlite" must not
// reach this function. The optional is empty when that server is not configured.
std::optional<TestServers::Database> CreateServerDatabase(const QString& backend)
{
    if (backend == u"postgres"_s)
        return TestServers::CreatePostgresDatabase(u"appdata"_s);
    return backend == u"firebird"_s ? TestServers::CreateFirebirdDatabase(u"appdata"_s)
                                    : TestServers::CreateMariaDbDatabase(u"appdata"_s);
}

// Looks the connection up by name, so it works on the connection the data module opened
// (ActiveConnectionName). A failing statement is reported with its SQL text as the failure
// message.
void Execute(const QString& connectionName, const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connectionName));
    if (!query.exec(sql))
        QFAIL(qPrintable(sql));
}

} // namespace

// Each slot builds its own TdtmAppData; destruction at the end of a block stands for the end of a
// program run, and a second construction for the next start.
class TestAppData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new directory per test makes each one a first start with no settings, database or
        // markers left by another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Settings, the local database and the help pages all go to this test's own directory.
        TestSupport::UseUserDirectoriesIn(m_dir->path());
    }
    // Runs after every test, including synchronizeTimeWithServer, whose installed clock points at
    // a local of that test.
    void cleanup()
    {
        TClock::Install(nullptr);
        // Removes everything the test wrote: settings, local database, log and help pages.
        m_dir.reset();
    }

    void freshDataDirectoryGivesUsableLocalDatabaseWithoutQuestions()
    {
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);

        QVERIFY(!data.CannotContinue());
        QCOMPARE(prompts.questions, QStringList());
        QCOMPARE(prompts.notices, QStringList());
        // The path must lie inside the test directory, which shows the redirection in init reached
        // the database location as well.
        const QString file = DBConnection::DefaultLocalDatabasePath();
        QVERIFY2(file.startsWith(m_dir->path()) && QFile::exists(file), qPrintable(file));
        QVERIFY(data.TablesExist());
        // The local database stores dates as text in year-month-day order.
        QCOMPARE(data.DBDateFormat(), u"yyyy-mm-dd"_s);
        QCOMPARE(
            data.FormatDateTimeForSQL(DateTimeConv::EncodeDate(2024, 3, 5) + DateTimeConv::EncodeTime(7, 8)),
            u"2024-03-05 07:08:00"_s);
        // Stored timestamps are text here: midnight keeps its time so it sorts inside its own day.
        QCOMPARE(data.FormatDateTimeForSQL(DateTimeConv::EncodeDate(2024, 3, 5)), u"2024-03-05 00:00:00"_s);
        // Values follow the open connection: a server chosen in the settings counts from the next start.
        data.Settings().DatabaseType = Dialect::MYSQL;
        // Changing DatabaseType in memory does not change the format: the open SQLite connection
        // still decides it.
        QCOMPARE(data.FormatDateTimeForSQL(DateTimeConv::EncodeDate(2024, 3, 5)), u"2024-03-05 00:00:00"_s);
        // Set back before the second start below.
        data.Settings().DatabaseType = Dialect::LOCAL;
        QCOMPARE(data.AppRegistry().StationId, 1); // the local schema's own station

        // A second start finds everything in place and asks nothing either.
        TScriptedPrompts again;
        // The first module is still alive here, so both run side by side on the same file.
        TdtmAppData second(again);
        QVERIFY(!second.CannotContinue());
        QCOMPARE(again.questions, QStringList());
    }

    void localDatabaseNameSettingChoosesTheFile()
    {
        const QString path = m_dir->filePath(u"elsewhere/clock.db"_s);
        // 0 is the stored value of Dialect::LOCAL, as connectionFailureOffersToChangeSettings
        // checks. The folder "elsewhere" does not exist in the fresh directory, so its existence
        // afterwards shows the module created it.
        SaveSettings({{u"DatabaseType"_s, 0}, {u"DatabaseName"_s, path}});
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        QVERIFY(!data.CannotContinue());
        QVERIFY(QFile::exists(path));
        // The default file must not be created as well when a name is set.
        QVERIFY(!QFile::exists(DBConnection::DefaultLocalDatabasePath()));
    }

    // ---- Bad local files, as a new user meets them -----------------------------------------

    // A file that is no database, or one whose pages are damaged: one short sentence naming the
    // file, the choice of the settings or the end, and not one byte written to it.
    void damagedLocalFileIsNamedAndNeverWritten_data()
    {
        // True writes plain text instead of a database; false damages a real database after its
        // first page.
        QTest::addColumn<bool>("notADatabase");
        // The single answer to the damage question, and whether the settings edit then points at
        // another file.
        QTest::addColumn<bool>("openSettings");
        QTest::newRow("a text file, quit") << true << false;
        QTest::newRow("damaged pages, quit") << false << false;
        QTest::newRow("a text file, another file in the settings") << true << true;
    }
    void damagedLocalFileIsNamedAndNeverWritten()
    {
        QFETCH(bool, notADatabase);
        QFETCH(bool, openSettings);
        const QString path = DBConnection::DefaultLocalDatabasePath();
        if (notADatabase) {
            // On a first start the data folder may not exist yet.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Employees to call on Monday: Ann, Bob\n");
        } else {
            {
                // A normal start creates a complete database; closing it at the end of the block
                // leaves the file free to damage.
                TScriptedPrompts prompts;
                TdtmAppData data(prompts);
                QVERIFY(!data.CannotContinue());
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // More than two 4096-byte pages, so there are table pages behind the first one to
            // overwrite.
            QVERIFY(file.size() > 8192);
            file.seek(4096); // page 1 (the schema) stays readable, the tables behind it do not
            file.write(QByteArray(int(file.size()) - 4096, '\xA5'));
        }
        // Snapshot compared at the end to prove the start wrote nothing into the damaged file.
        const QByteArray before = ReadBytes(path);

        TScriptedPrompts prompts;
        prompts.answers = {openSettings};
        const QString other = m_dir->filePath(u"other.db"_s);
        // The lambda captures other by reference; it only runs inside the constructor below, while
        // other is still in scope.
        if (openSettings)
            prompts.editSettings = [&](TAppRegistry& settings) { settings.DatabaseName = other; };
        TdtmAppData data(prompts);

        // Exactly one question, whatever the answer, and no separate notice beside it.
        QCOMPARE(prompts.questions.size(), 1);
        QCOMPARE(prompts.questions.first(),
                 u"The database file %1 is damaged and cannot be used.\n"
                 "Do you want to open the database settings? (No ends the program.)"_s.arg(path));
        QCOMPARE(prompts.notices, QStringList());
        // No ends the program; Yes with an edit to other.db continues on that file.
        QCOMPARE(data.CannotContinue(), !openSettings);
        QCOMPARE(ReadBytes(path), before);
        // SQLite creates these files beside the database when it writes, so their absence means no
        // write was even begun.
        QVERIFY(!QFile::exists(path + u"-journal"_s) && !QFile::exists(path + u"-wal"_s));
        if (openSettings)
            QVERIFY(data.TablesExist() && QFile::exists(other));
        // What exactly was wrong is for the administrator, in the log.
        QVERIFY(ReadText(Log::FilePath()).contains(path));
    }

    // The whole file is read only after a run that did not close it (a marker nobody holds any
    // more); then damage deep in the punches is named before anything is written. A clean end
    // leaves no marker behind.
    void damagedHistoryIsCaughtAfterARunThatDidNotEnd()
    {
        const QString path = DBConnection::DefaultLocalDatabasePath();
        const QDir folder = QFileInfo(path).absoluteDir();
        // Marker file names start with a dot, which is why the listings below include hidden
        // files.
        const QStringList markers{u".*.running"_s};
        {
            TScriptedPrompts prompts;
            TdtmAppData data(prompts);
            QVERIFY(!data.CannotContinue());
            const auto running = [&] { return folder.entryList(markers, QDir::Files | QDir::Hidden).size(); };
            {
                TScriptedPrompts again;
                // Two modules in one process each create their own marker, giving the count of 2.
                TdtmAppData another(again); // a second data module of the same process
                QCOMPARE(running(), 2);
            }
            // Destroying the second module leaves the first one's marker in place.
            QCOMPARE(running(), 1); // each removes its own marker only
            // Punches fill the end of the file, behind the small tables read at every start.
            QSqlDatabase db = QSqlDatabase::database(data.ActiveConnectionName());
            // One transaction commits the 400 inserts together instead of one commit per row.
            db.transaction();
            // 400 notes of 900 characters add about 360000 bytes, which is why the file exceeds
            // 300000 below; the letter cycles through a to z.
            for (int i = 0; i < 400; ++i)
                Execute(data.ActiveConnectionName(),
                        u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, NOTE) VALUES (1, "
                        "'2024-03-04 08:00:00', '%1')"_s.arg(QString(900, QChar(u'a' + i % 26))));
            db.commit();
        }
        // A clean close of the first module removes its marker, so nothing remains to trigger the
        // full check.
        QCOMPARE(folder.entryList(markers, QDir::Files | QDir::Hidden), QStringList());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 300000);
            // The last 65536 bytes hold punch rows only, away from the small tables read at every
            // start, so only a check of the whole file finds the damage.
            file.seek(file.size() - 65536);
            file.write(QByteArray(65536, '\xA5'));
        }
        // A marker matching the ".*.running" pattern, left with no running module behind it,
        // stands for a run that ended without closing.
        QFile trace(folder.filePath(u".%1.424242.running"_s.arg(QFileInfo(path).fileName())));
        QVERIFY(trace.open(QIODevice::WriteOnly));
        trace.close();
        const QByteArray before = ReadBytes(path);

        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        QCOMPARE(prompts.questions,
                 QStringList{u"The database file %1 is damaged and cannot be used.\n"
                             "Do you want to open the database settings? (No ends the program.)"_s.arg(path)});
        QVERIFY(data.CannotContinue());
        QCOMPARE(ReadBytes(path), before);
        // The stale marker is kept because the damage was found, so the next start checks the
        // whole file again.
        QVERIFY2(trace.exists(), "the next start must check the whole file again");
    }

    // A file this computer used is gone: say so and ask, never recreate it empty without a word.
    // Only a first start creates its database silently.
    void missingLocalFileThatWasInUse_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create a new one") << true;
        QTest::newRow("No, and the settings cancelled") << false;
    }
    void missingLocalFileThatWasInUse()
    {
        QFETCH(bool, create);
        const QString path = DBConnection::DefaultLocalDatabasePath();
        {
            TScriptedPrompts first;
            TdtmAppData data(first);
            // A first start creates the file silently; only after that does a missing file count
            // as one that was in use.
            QCOMPARE(first.questions, QStringList()); // the very first start asks nothing
        }
        QVERIFY(QFile::remove(path));

        TScriptedPrompts prompts;
        // The single answer: Yes creates a new file, No leads to the settings.
        prompts.answers = {create};
        TdtmAppData data(prompts);
        QCOMPARE(prompts.questions.size(), 1);
        QVERIFY2(prompts.questions.first().startsWith(u"The database file %1 cannot be found"_s.arg(path)),
                 qPrintable(prompts.questions.first()));
        QCOMPARE(data.CannotContinue(), !create);
        // With No the settings are offered, and since editSettings is empty the edit is cancelled,
        // which ends the program.
        QCOMPARE(prompts.edits, create ? 0 : 1);
        // The file is recreated only after Yes.
        QCOMPARE(QFile::exists(path), create);
    }

    // "horavant" typed in the settings is a file in the data directory, not in whatever folder
    // the program was started from.
    void relativeLocalNameIsInTheDataDirectory()
    {
        const QString startedIn = m_dir->filePath(u"started-here"_s);
        QVERIFY(QDir().mkpath(startedIn));
        const QString previous = QDir::currentPath();
        // The working directory is moved so that a file created relative to it would show up in
        // started-here.
        QDir::setCurrent(startedIn);
        // The guard restores the working directory on every return, including an early return from
        // a failed QVERIFY.
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
        SaveSettings({{u"DatabaseType"_s, 0}, {u"DatabaseName"_s, u"horavant"_s}});
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);

        // For the name "horavant" the expected file is the default database's folder plus
        // "/horavant".
        const QString expected = QFileInfo(DBConnection::DefaultLocalDatabasePath()).absolutePath() + u"/horavant"_s;
        QVERIFY(!data.CannotContinue());
        QCOMPARE(TdtmAppData::LocalDatabasePath(u"horavant"_s), expected);
        QVERIFY(QFile::exists(expected));
        // Nothing at all is created in the folder the program was started from.
        QCOMPARE(QDir(startedIn).entryList(QDir::Files), QStringList());
    }

    // A first start killed after the tables but before their rows: the rows come at the next start,
    // and the company settings can be saved again.
    void missingSeedRowsAreRestored()
    {
        {
            TScriptedPrompts prompts;
            TdtmAppData data(prompts);
            // Emptying COMPANYSETTINGS and CHECKSTATIONS leaves all tables present but without
            // their seed rows.
            Execute(data.ActiveConnectionName(), u"DELETE FROM COMPANYSETTINGS"_s);
            Execute(data.ActiveConnectionName(), u"DELETE FROM CHECKSTATIONS"_s);
        }
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        QVERIFY(!data.CannotContinue());
        // The tables exist, so nothing is asked: the rows are restored without a word.
        QCOMPARE(prompts.questions, QStringList());
        data.AppRegistry().CompanyName = u"Panadería Ñandú"_s;
        data.AppRegistry().Save();
        // Clearing and reloading proves the name came back from the restored row, not from memory;
        // the accented letters check that non-ASCII text survives the round trip.
        data.AppRegistry().CompanyName.clear();
        data.AppRegistry().LoadCompanySettings();
        QCOMPARE(data.AppRegistry().CompanyName, u"Panadería Ñandú"_s);
    }

    // The local script creates everything in one transaction: a failure half way leaves no tables
    // behind for the next start to take as complete.
    void localSchemaIsAllOrNothing()
    {
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        Execute(data.ActiveConnectionName(), u"DROP TABLE EMAILTRACKING"_s);
        // Dropping both tables makes the script try to create them again on the next run.
        Execute(data.ActiveConnectionName(), u"DROP TABLE CHECKSTATIONS"_s);
        // A view by the name of a table the script creates after CHECKSTATIONS makes it fail there.
        Execute(data.ActiveConnectionName(), u"CREATE VIEW EMAILTRACKING AS SELECT 1 AS X"_s);
        // The script runs to its failure and throws.
        QVERIFY_THROWS_EXCEPTION(Exception, SchemaScript::RunInOneTransaction(data.DBManager(), Dialect::LOCAL));
        // CHECKSTATIONS was created before the failure; its absence proves the whole transaction
        // was rolled back. Names come back as one comma-separated string, upper-cased here to
        // match any spelling.
        QVERIFY(!data.DBManager().GetTableNames().toUpper().split(u',').contains(u"CHECKSTATIONS"_s));
    }

    // A data folder this user cannot write: a clear warning first, before anything else is said or
    // tried (the file may not even open: its journal lives beside it).
    void readOnlyDataFolderIsReportedAtStart()
    {
        const QString path = DBConnection::DefaultLocalDatabasePath();
        const QString folder = QFileInfo(path).absolutePath();
        {
            TScriptedPrompts prompts;
            // A first start creates the folder and the database before the folder is locked.
            TdtmAppData data(prompts);
        }
        // MakeReadOnly returns false only for the superuser when chattr fails or the folder stays
        // writable.
        if (!MakeReadOnly(folder))
            QSKIP("this user can write everywhere and chattr is not available");
        // Writability must come back before cleanup, or the temporary directory could not be
        // deleted.
        const auto writable = qScopeGuard([&] { MakeWritable(folder); });
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        QVERIFY(!prompts.notices.isEmpty());
        QVERIFY2(prompts.notices.first().startsWith(u"The database in %1 cannot be written"_s.arg(folder)),
                 qPrintable(prompts.notices.first()));
        QVERIFY(prompts.notices.first().contains(u"Punches will NOT be recorded"_s));
        // Only one notice mentions the write problem, however many steps of the start follow it.
        QCOMPARE(prompts.notices.filter(u"cannot be written"_s).size(), 1); // once, however the start goes on
    }

    // An existing local file that lacks tables: the required names are matched as substrings, and
    // missing ones are created only after the user agrees.
    void existingLocalFileWithMissingTables_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("cannotContinue");
        QTest::addColumn<QString>("lastNotice");

        // OLDEMPLOYEES still contains EMPLOYEES, so under substring matching the table still
        // counts as present.
        const QString renameEmployees = u"ALTER TABLE EMPLOYEES RENAME TO OLDEMPLOYEES"_s;
        const QString dropGroups = u"DROP TABLE EMPLOYEEGROUPS"_s;
        QTest::newRow("OLDEMPLOYEES satisfies EMPLOYEES")
            << renameEmployees << QList<bool>{} << false << false << QString();
        QTest::newRow("missing table, No")
            << dropGroups << QList<bool>{false} << true << true << u"Application cannot continue!"_s;
        QTest::newRow("missing table, Yes") << dropGroups << QList<bool>{true} << true << false
                                            << u"The tables have been created successfully!"_s;
    }
    void existingLocalFileWithMissingTables()
    {
        QFETCH(QString, change);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, cannotContinue);
        QFETCH(QString, lastNotice);
        {
            TScriptedPrompts prompts;
            TdtmAppData data(prompts); // creates the file with every table
            // The change is made through the first module and committed before it closes at the
            // end of the block.
            Execute(data.ActiveConnectionName(), change);
        }
        TScriptedPrompts prompts;
        prompts.answers = answers;
        TdtmAppData data(prompts);
        QCOMPARE(prompts.questions.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY(prompts.questions.first().startsWith(
                u"The specified database does not contain the necessary tables"_s));
        QCOMPARE(data.CannotContinue(), cannotContinue);
        // value() on an index of -1 returns an empty string, which covers the row with no notices
        // at all.
        QCOMPARE(prompts.notices.value(prompts.notices.size() - 1), lastNotice);
        if (!cannotContinue)
            QVERIFY(data.TablesExist());
    }

    // Any failure to connect asks whether to change the settings; declining ends the program,
    // accepting connects with the new settings and keeps them.
    void connectionFailureOffersToChangeSettings_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("No") << false;
        QTest::newRow("Yes, then LOCAL") << true;
    }
    void connectionFailureOffersToChangeSettings()
    {
        QFETCH(bool, accept);
        // 7 is no known dialect, as the expected error message shows, so connecting fails before
        // any server is tried.
        SaveSettings({{u"DatabaseType"_s, 7}});
        TScriptedPrompts prompts;
        prompts.answers = {accept};
        if (accept)
            prompts.editSettings = [](TAppRegistry& settings) { settings.DatabaseType = Dialect::LOCAL; };
        TdtmAppData data(prompts);

        QCOMPARE(prompts.questions.size(), 1);
        QCOMPARE(prompts.questions.first(),
                 u"The access to the database is not properly configured or can not access the database. \n"
                 "Error: Unknown database type 7.\nDo you want to change the database settings?"_s);
        QCOMPARE(data.CannotContinue(), !accept);
        QCOMPARE(prompts.edits, accept ? 1 : 0);
        QCOMPARE(prompts.notices, accept ? QStringList() : QStringList{u"Application cannot continue!"_s});
        // The accepted edit is saved: the stored type becomes 0 (LOCAL), while after No the bad
        // value 7 stays.
        QCOMPARE(StoredSetting(u"DatabaseType"_s).toInt(), accept ? 0 : 7);
    }

    void serverWithoutTablesCreatesThemAfterYes_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("answer");
        QTest::newRow("mariadb, Yes") << u"mariadb"_s << true;
        QTest::newRow("mariadb, No") << u"mariadb"_s << false;
        QTest::newRow("firebird, Yes") << u"firebird"_s << true;
        QTest::newRow("postgres, Yes") << u"postgres"_s << true;
    }
    void serverWithoutTablesCreatesThemAfterYes()
    {
        QFETCH(QString, backend);
        QFETCH(bool, answer);
        const auto server = CreateServerDatabase(backend);
        TESTSERVERS_REQUIRE(server);
        // Declared before data, so on any return the data module is destroyed first and the drop
        // runs after it.
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
        SaveServerSettings(*server, server->password);

        TScriptedPrompts prompts;
        prompts.answers = {answer};
        // Held by pointer so it can be destroyed explicitly before the database is dropped.
        auto data = std::make_unique<TdtmAppData>(prompts);
        // The new server database is empty, so the single question is whether to create the
        // tables.
        QCOMPARE(prompts.questions.size(), 1);
        QCOMPARE(data->CannotContinue(), !answer);
        QCOMPARE(data->TablesExist(), answer);
        // value(0) gives an empty string if no notice was shown, so a missing notice fails the
        // comparison instead of crashing.
        QCOMPARE(prompts.notices.value(0), answer ? u"The tables have been created successfully!"_s
                                                  : u"Application cannot continue!"_s);
        data.reset(); // Firebird drops no database that is still attached
    }

    void wrongPasswordAsksToChangeSettings_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::newRow("No") << false;
        QTest::newRow("Yes, corrected") << true;
    }
    void wrongPasswordAsksToChangeSettings()
    {
        QFETCH(bool, correct);
        const auto server = TestServers::CreateMariaDbDatabase(u"appdata"_s);
        TESTSERVERS_REQUIRE(server);
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
        // The stored password is deliberately wrong, so the first connection attempt fails.
        SaveServerSettings(*server, server->password + u"-wrong"_s);

        TScriptedPrompts prompts;
        // The first answer is to the change-settings question; after a successful reconnect the
        // empty database brings the create-tables question, answered by the second.
        prompts.answers = {correct, true}; // change the settings; then create the tables
        if (correct)
            prompts.editSettings = [&](TAppRegistry& settings) { settings.Password = server->password; };
        TdtmAppData data(prompts);

        QVERIFY(prompts.questions.value(0).startsWith(
            u"The access to the database is not properly configured or can not access the database. \nError: "_s));
        QCOMPARE(data.CannotContinue(), !correct);
        // Without the corrected password the connection stays closed.
        QCOMPARE(data.DBManager().IsConnected(), correct);
        if (correct)
            QCOMPARE(StoredSetting(u"Password"_s).toString(), server->password);
    }

    void dateFormatAndServerTimePerDialect_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("dateFormat");
        QTest::newRow("sqlite") << u"sqlite"_s << u"yyyy-mm-dd"_s;
        QTest::newRow("mariadb") << u"mariadb"_s << u"yyyy-mm-dd"_s;
        QTest::newRow("firebird") << u"firebird"_s << u"yyyy-mm-dd"_s;
        QTest::newRow("postgres") << u"postgres"_s << u"yyyy-mm-dd"_s;
    }
    void dateFormatAndServerTimePerDialect()
    {
        QFETCH(QString, backend);
        QFETCH(QString, dateFormat);
        // Stays empty for sqlite, so the guard below drops only a server database.
        std::optional<TestServers::Database> server;
        if (backend != u"sqlite"_s) {
            server = CreateServerDatabase(backend);
            TESTSERVERS_REQUIRE(server);
            SaveServerSettings(*server, server->password);
        }
        const auto drop = qScopeGuard([&] {
            if (server)
                TestServers::DropDatabase(*server);
        });
        TScriptedPrompts prompts;
        // Yes creates the tables on an empty server database; the sqlite row asks nothing and
        // leaves it unused.
        prompts.answers = {true};
        // Held by pointer so it is closed by the reset below before the guard drops the database.
        auto data = std::make_unique<TdtmAppData>(prompts);
        QVERIFY(!data->CannotContinue());
        // Both the query that reads the format and the stored value agree, on every dialect alike.
        QCOMPARE(data->GetDBDateFormat(), dateFormat);
        QCOMPARE(data->DBDateFormat(), dateFormat);
        // The servers run on this machine, so their clock and ours agree to within a minute.
        const double minutesApart =
            std::abs(data->GetServerTime() - TClock::Now()) * DateTimeConv::MinutesPerDay;
        QVERIFY2(minutesApart < 1.0, qPrintable(QString::number(minutesApart)));
        data.reset();
    }

    // The computer's clock follows a server database's time when asked to; without the privilege
    // the user is told and the program goes on.
    void synchronizeTimeWithServer_data()
    {
        QTest::addColumn<bool>("permitted");
        QTest::newRow("permitted") << true;
        QTest::newRow("not permitted") << false;
    }
    void synchronizeTimeWithServer()
    {
        QFETCH(bool, permitted);
        const auto server = TestServers::CreateMariaDbDatabase(u"appdata"_s);
        TESTSERVERS_REQUIRE(server);
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
        SaveServerSettings(*server, server->password);
        // Asks the module to set the computer's clock from the server during start-up.
        SaveSettings({{u"SynchronizeTime"_s, true}});
        QDateTime setTo;
        // The recording clock replaces the real one, so no real system time is changed; setTo
        // stays invalid unless a time was accepted.
        TClock::Install(std::make_unique<TRecordingClock>(permitted, &setTo));

        TScriptedPrompts prompts;
        // Yes creates the tables on the empty server database so the start can reach the clock
        // step.
        prompts.answers = {true};
        TdtmAppData data(prompts);
        QVERIFY(!data.CannotContinue());
        QCOMPARE(setTo.isValid(), permitted);
        if (permitted) {
            // The server runs on this machine, so the time set lies within a minute of ours.
            QVERIFY(std::abs(setTo.secsTo(QDateTime::currentDateTime())) < 60);
        } else {
            // The refusal is shown as the last notice and carries the clock's own error text,
            // while the start still succeeds.
            QVERIFY(prompts.notices.last().startsWith(
                u"The computer's clock could not be set to the time of the database server"_s));
            QVERIFY(prompts.notices.last().contains(u"Operation not permitted"_s));
        }
    }

    void servicesReadTheDatabase()
    {
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        const QString connection = data.ActiveConnectionName();
        // Daily minutes for group 7, where Sunday is NULL; the columns left out of the insert stay
        // empty too.
        Execute(connection, u"INSERT INTO EMPLOYEEGROUPS (GROUPID, GROUPNAME, MONDAY_T, TUESDAY_T, FRIDAY_T, "
                            "SUNDAY_T) VALUES (7, 'Night', 480, 480, 450, NULL)"_s);
        Execute(connection,
                u"INSERT INTO EMPLOYEES (EMPLOYEEID, GROUPID, FIRSTNAME, LASTNAME, LASTOPERATION) "
                "VALUES (3, 7, ' Ana ', 'Pérez', 1), (4, 7, 'Solo', '', 0)"_s);

        // Names are trimmed and joined as last, first or first last.
        QCOMPARE(data.EmployeeNameLastFirst(3), u"Pérez, Ana"_s);
        QCOMPARE(data.EmployeeNameFirstLast(3), u"Ana Pérez"_s);
        // With an empty last name only the first name is returned, with no comma.
        QCOMPARE(data.EmployeeNameLastFirst(4), u"Solo"_s);
        QCOMPARE(data.EmployeeNameLastFirst(99), QString());
        QCOMPARE(data.GetLastOperation(3), 1);
        QCOMPARE(data.GetLastOperation(4), 0);
        QCOMPARE(data.GetLastOperation(99), 0);
        // Only days with a value count: 480 + 480 + 450 = 1410 minutes, which is 23.5 hours.
        QCOMPARE(data.WeeklyScheduledHours(3), (480 + 480 + 450) / 60.0);
        QCOMPARE(data.WeeklyScheduledHours(99), 0.0);
        QCOMPARE(data.LookupField(u"GETUSERNAME"_s, 3, u"LASTNAME"_s), u"Pérez"_s);
        // An unknown id yields empty text, 0 or 0.0 rather than an exception, as the lines above
        // show.
        QCOMPARE(data.LookupField(u"GETUSERNAME"_s, 99, u"LASTNAME"_s), QString());

        const auto employees = data.DBManager().Open(u"SELECT * FROM EMPLOYEES ORDER BY EMPLOYEEID"_s);
        // Moving off the first row first shows that RowCount puts the cursor back.
        employees->Next();
        QCOMPARE(TdtmAppData::RowCount(*employees), 2);
        // After counting, the cursor is back on the first row.
        QCOMPARE(employees->FieldByName(u"EMPLOYEEID"_s).AsInteger(), 3); // back on the first row
        const auto none = data.DBManager().Open(u"SELECT * FROM EMPLOYEES WHERE EMPLOYEEID = 99"_s);
        QCOMPARE(TdtmAppData::RowCount(*none), 0);
    }

    void helpFollowsTheLanguage()
    {
        TScriptedPrompts prompts;
        TdtmAppData data(prompts);
        // Language 1 is the default and has English help pages.
        QCOMPARE(data.Language(), 1);
        const QString english = data.HelpTopicPath(u"welcome.html"_s);
        QVERIFY2(QFile::exists(english), qPrintable(english));

        QSignalSpy changed(&data, &TdtmAppData::LanguageChanged);
        data.SetLanguage(2);
        // The change of language emits LanguageChanged exactly once.
        QCOMPARE(changed.size(), 1);
        const QString spanish = data.HelpTopicPath(u"welcome.html"_s);
        QVERIFY(spanish != english);
        QVERIFY(QFile::exists(spanish));
        // The Spanish page is marked with lang="es".
        QVERIFY(ReadText(spanish).contains(u"lang=\"es\""_s));
        // An unknown topic still yields a path in the help folder; it only does not exist.
        QVERIFY(!QFile::exists(data.HelpTopicPath(u"no-such-topic.html"_s))); // a path all the same

        // Language 3 is rejected and the language stays at 2.
        QVERIFY_THROWS_EXCEPTION(Exception, data.SetLanguage(3));
        QCOMPARE(data.Language(), 2);
    }

    void loadPictureFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("error");
        QTest::newRow("bmp") << u"logo.bmp"_s << QString();
        QTest::newRow("jpg") << u"logo.jpg"_s << QString();
        QTest::newRow("JPEG in capitals") << u"logo.JPEG"_s << QString();
        QTest::newRow("png") << u"logo.png"_s << QString();
        // The GIF and extension-less files hold valid JPEG or PNG data, so these rows show the
        // rejection comes from the file name alone.
        QTest::newRow("gif") << u"logo.gif"_s << u"File not supported"_s;
        QTest::newRow("no extension") << u"logo"_s << u"File not supported"_s;
    }
    void loadPictureFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, error);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_dir->filePath(fileName);
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        // The format comes from the suffix: bmp gives BMP, png or none gives PNG, anything else
        // (jpg, jpeg, gif) gives JPEG.
        QVERIFY(image.save(path, suffix == u"bmp"_s                       ? "BMP"
                                 : suffix == u"png"_s || suffix.isEmpty() ? "PNG"
                                                                          : "JPEG"));
        // A success row fails if it throws, because its empty expected error cannot match a
        // message; an error row fails if nothing is thrown.
        try {
            const QByteArray jpeg = TdtmAppData::LoadPictureFile(path);
            QVERIFY2(error.isEmpty(), "an error was expected");
            // The result is always JPEG, whatever the input format: FF D8 is JPEG's start-of-image
            // marker.
            QVERIFY(jpeg.startsWith("\xFF\xD8"));
            // The picture keeps its 8 by 6 size through the conversion.
            QCOMPARE(QImage::fromData(jpeg).size(), image.size());
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), error);
        }
    }

    void unreadablePictureIsAnError()
    {
        const QString path = m_dir->filePath(u"broken.jpg"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        // Both a file that is no picture and a file that does not exist raise an exception.
        QVERIFY_THROWS_EXCEPTION(Exception, TdtmAppData::LoadPictureFile(path));
        QVERIFY_THROWS_EXCEPTION(Exception, TdtmAppData::LoadPictureFile(m_dir->filePath(u"missing.bmp"_s)));
    }

private:
    // Writes into the user-scope INI store, which init moved into the test directory; it must run
    // before the data module is constructed.
    static void SaveSettings(const QList<std::pair<QString, QVariant>>& values)
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
        for (const auto& [name, value] : values)
            store.setValue(name, value);
    }
    // Reads the store back to check what the data module saved.
    static QVariant StoredSetting(const QString& name)
    {
        const QSettings store(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
        return store.value(name);
    }
    // The password is passed separately so a test can store a wrong one.
    static void SaveServerSettings(const TestServers::Database& server, const QString& password)
    {
        SaveSettings({{u"DatabaseType"_s, server.dialect},
                      {u"HostName"_s, HostAndPort(server)},
                      {u"DatabaseName"_s, server.database},
                      {u"UserName"_s, server.user},
                      {u"Password"_s, password}});
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        // An unreadable or missing file gives empty bytes rather than a failure.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // No write permission for anyone but the superuser, and for the superuser the immutable flag.
    static bool MakeReadOnly(const QString& folder)
    {
        // Removes every write bit: only the owner and the group keep read and search.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        // For an ordinary user the permission bits are enough.
        if (::geteuid() != 0)
            return true;
        // The superuser ignores permission bits, so the immutable flag is set as well, and the
        // result counts only if the folder really refuses writes.
        return QProcess::execute(u"chattr"_s, {u"+i"_s, folder}) == 0 && ::access(QFile::encodeName(folder), W_OK) != 0;
    }
    static void MakeWritable(const QString& folder)
    {
        // An immutable folder refuses permission changes, so the flag must be cleared before the
        // bits are set.
        if (::geteuid() == 0)
            QProcess::execute(u"chattr"_s, {u"-i"_s, folder});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static QString ReadText(const QString& path)
    {
        QFile file(path);
        // Decoded as UTF-8, so accented help and log text compares correctly.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Created in init and deleted in cleanup, so every test has its own directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs the test slots under a QCoreApplication, which QTEST_GUILESS_MAIN provides.
QTEST_GUILESS_MAIN(TestAppData)
#include "tst_appdata.moc"
