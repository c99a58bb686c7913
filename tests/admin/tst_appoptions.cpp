// The options' rules, their saving into the settings and the database, and the connection test,
// without a window: a fresh SQLite database for each test, and new databases on the loopback
// MariaDB, Firebird and PostgreSQL servers for the connection test.

#include "tests/clock/ClockTestDatabase.h"
#include "tests/support/TestServers.h"
#include "tests/support/TestSupport.h"

#include "admin/uAppOptions.h"
#include "foundation/uAppRegistry.h"
#include "admin/uDatabaseCheck.h"
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

QSettings StoredSettings()
{
    // The INI settings of the current user that SaveAppOptions writes for this computer; the tests
    // read them back to see what was stored.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
}

// Options every page of which passes: the base the rule cases change one value of.
TAppOptions ValidOptions()
{
    TAppOptions options;
    options.CompanyName = u"Panadería Sol"_s;
    // A server type, so the database page checks both the host and the database name.
    options.DatabaseType = Dialect::MYSQL;
    options.HostName = u"db.example.com:3307"_s;
    options.DatabaseName = u"kronvik"_s;
    options.DisplayPictureTime = u"3"_s;
    options.EmailAddress = u"clock@example.com"_s;
    options.PopServer = u"pop.example.com"_s;
    options.PopPort = u"110"_s;
    options.SMTPServer = u"192.168.1.20"_s;
    options.SMTPPort = u"587"_s;
    return options;
}

// All six pages; validating against this list checks every setting.
const QList<TOptionsPage> AllPages{opCompany,  opTimeAccounting, opDatabase,
                                   opSecurity, opEmail,          opAccessControl};

void WritePicture(const QString& path, const char* format)
{
    // An 8×8 solid picture is enough for the logo loader to read. QVERIFY inside this helper only
    // returns from the helper, so the caller goes on after a failure.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, format));
}

} // namespace

// Needed for TOptionsPage to serve as a QTest data column and for QFETCH.
Q_DECLARE_METATYPE(TOptionsPage)

class TestAppOptions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh SQLite database and its own temporary directory, so saved
        // settings do not leak from one test into the next.
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        m_files = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        m_database.reset();
        m_files.reset();
    }

    // ---- Rules --------------------------------------------------------------------------------

    void validOptionsHaveNoProblem()
    {
        const auto problems = TOptionsRules::Validate(ValidOptions(), AllPages);
        // value(0) gives an empty problem when the list is empty, so the failure text can be built
        // either way.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).Message));
    }

    void invalidValueIsNamedOnItsPage_data()
    {
        // Each row changes one setting of the valid options. It names the page the problem must be
        // reported on and a part of the message.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<TOptionsPage>("page");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("empty company name")
            << u"CompanyName"_s << u"   "_s << opCompany << u"name of the company"_s;
        QTest::newRow("missing logo")
            << u"CompanyLogoFile"_s << u"/nowhere/logo.jpg"_s << opCompany << u"logo.jpg"_s;
        QTest::newRow("no database host") << u"HostName"_s << QString() << opDatabase << u"database server"_s;
        QTest::newRow("host with a blank") << u"HostName"_s << u"db server"_s << opDatabase << u"db server"_s;
        // A port of 0 is out of range, and the message names the highest allowed port.
        QTest::newRow("host port 0") << u"HostName"_s << u"db:0"_s << opDatabase << u"65535"_s;
        QTest::newRow("host port too big") << u"HostName"_s << u"db:70000"_s << opDatabase << u"db:70000"_s;
        QTest::newRow("host malformed IPv4")
            << u"HostName"_s << u"10.0.0.300"_s << opDatabase << u"10.0.0.300"_s;
        QTest::newRow("no database name")
            << u"DatabaseName"_s << u" "_s << opDatabase << u"name of the database"_s;
        QTest::newRow("no picture time")
            << u"DisplayPictureTime"_s << QString() << opSecurity << u"seconds"_s;
        QTest::newRow("address without domain dot")
            << u"EmailAddress"_s << u"clock@example"_s << opEmail << u"clock@example"_s;
        QTest::newRow("address, one letter after the dot")
            << u"EmailAddress"_s << u"clock@example.c"_s << opEmail << u"name@example.com"_s;
        QTest::newRow("POP server underscore") << u"PopServer"_s << u"pop_mail"_s << opEmail << u"pop_mail"_s;
        QTest::newRow("POP port empty") << u"PopPort"_s << QString() << opEmail << u"POP port"_s;
        QTest::newRow("SMTP port 0") << u"SMTPPort"_s << u"0"_s << opEmail << u"SMTP port"_s;
        QTest::newRow("SMTP port 65536") << u"SMTPPort"_s << u"65536"_s << opEmail << u"SMTP port"_s;
        QTest::newRow("sound missing")
            << u"CheckInSound"_s << u"/nowhere/in.wav"_s << opAccessControl << u"in.wav"_s;
    }
    void invalidValueIsNamedOnItsPage()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(TOptionsPage, page);
        QFETCH(QString, messagePart);
        TAppOptions options = ValidOptions();
        // Maps the column's setting name to the field to change; any name not listed falls through
        // to CheckInSound.
        QString* field = setting == u"CompanyName"_s          ? &options.CompanyName
                         : setting == u"CompanyLogoFile"_s    ? &options.CompanyLogoFile
                         : setting == u"HostName"_s           ? &options.HostName
                         : setting == u"DatabaseName"_s       ? &options.DatabaseName
                         : setting == u"DisplayPictureTime"_s ? &options.DisplayPictureTime
                         : setting == u"EmailAddress"_s       ? &options.EmailAddress
                         : setting == u"PopServer"_s          ? &options.PopServer
                         : setting == u"PopPort"_s            ? &options.PopPort
                         : setting == u"SMTPPort"_s           ? &options.SMTPPort
                                                              : &options.CheckInSound;
        *field = value;
        const auto problems = TOptionsRules::Validate(options, AllPages);
        // Exactly one problem: the single change must not set off problems in other settings.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].Page, page);
        QCOMPARE(problems[0].Setting, setting);
        QVERIFY2(problems[0].Message.contains(messagePart), qPrintable(problems[0].Message));
        // A page that is not shown is not checked.
        QList<TOptionsPage> others = AllPages;
        // Validating without the problem's page must report nothing, because the pages not listed
        // are skipped.
        others.removeAll(page);
        QVERIFY(TOptionsRules::Validate(options, others).isEmpty());
    }

    void acceptedHostsAndPorts_data()
    {
        QTest::addColumn<QString>("host");
        // Accepted forms include a Firebird-style "host/port" and IPv6, with or without brackets.
        QTest::newRow("name") << u"db"_s;
        QTest::newRow("dotted name") << u"mail-1.example.co.uk"_s;
        QTest::newRow("IPv4 with port") << u"127.0.0.1:3306"_s;
        QTest::newRow("Firebird port") << u"localhost/3050"_s;
        QTest::newRow("IPv6") << u"::1"_s;
        QTest::newRow("bracketed IPv6") << u"[fe80::1]"_s;
    }
    void acceptedHostsAndPorts()
    {
        QFETCH(QString, host);
        TAppOptions options = ValidOptions();
        options.HostName = host;
        // Only the database page is validated, since only the host changed.
        QVERIFY(TOptionsRules::Validate(options, {opDatabase}).isEmpty());
        QCOMPARE(TOptionsRules::PortNumber(u"65535"_s), 65535);
    }

    // Without a valid address the account is not in use: nothing else on its page is checked.
    void mailServerMayNameItsProtocol()
    {
        TAppOptions options = ValidOptions();
        // A secure protocol prefix is accepted on both servers, and the POP prefix in upper case
        // too.
        options.SMTPServer = u"smtps://mail.example.com"_s;
        options.PopServer = u"POP3S://10.0.0.5"_s;
        QVERIFY(TOptionsRules::Validate(options, {opEmail}).isEmpty());
        options.SMTPServer = u"http://mail.example.com"_s;
        // An unsupported scheme gives exactly one problem.
        QCOMPARE(TOptionsRules::Validate(options, {opEmail}).size(), 1);
    }

    void emptyAddressLeavesTheAccountUnchecked()
    {
        TAppOptions options = ValidOptions();
        options.EmailAddress.clear();
        // An out-of-range port and a host with a blank would each be a problem if the account were
        // checked.
        options.PopPort = u"99999"_s;
        options.SMTPServer = u"not a host"_s;
        QVERIFY(TOptionsRules::Validate(options, {opEmail}).isEmpty());
        QVERIFY(!options.EmailAccountComplete());
    }

    void accountIsCompleteWithEveryField()
    {
        TAppOptions options = ValidOptions();
        options.EmailUsername = u"clock"_s;
        options.EmailPassword = u"secret"_s;
        // The valid options plus a user name and a password make the account complete; clearing
        // the password alone makes it incomplete.
        QVERIFY(options.EmailAccountComplete());
        options.EmailPassword.clear();
        QVERIFY(!options.EmailAccountComplete());
    }

    void restartNeeded()
    {
        const TAppOptions before = ValidOptions();
        TAppOptions after = before;
        QVERIFY(!RestartNeeded(Dialect::MYSQL, before, after));
        // The started dialect differs from the options' MYSQL, so a restart is needed even though
        // no option changed.
        QVERIFY(RestartNeeded(Dialect::LOCAL, before, after)); // another type than the started one
        after.EmailAddress = u"other@example.com"_s;
        // A mail setting does not need a restart; the database password does.
        QVERIFY(!RestartNeeded(Dialect::MYSQL, before, after));
        after.Password = u"changed"_s;
        QVERIFY(RestartNeeded(Dialect::MYSQL, before, after));
    }

    // ---- Loading and saving -------------------------------------------------------------------

    void unsetMailPortsShowTheUsualOnes()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        // A port of 0 stands for an unset one, while 465 is a real value.
        settings.PopPort = 0;
        settings.SMTPPort = 465;
        const TAppOptions options = TAppOptions::From(settings);
        QCOMPARE(options.PopPort, u"110"_s);
        QCOMPARE(options.SMTPPort, u"465"_s);
        // Storing the options writes the shown 110 back, so the usual port becomes the stored one.
        options.StoreTo(settings);
        QCOMPARE(settings.PopPort, 110);
    }

    // A local name shows, and is kept, as the full path of the file in the data directory; the
    // default file stays the empty name, so it follows the data directory.
    void localNamesShowAsFullPaths_data()
    {
        // "<data>" stands for the data directory, which each test has its own of.
        QTest::addColumn<QString>("stored");
        // stored is the name in the settings, typed is what the user leaves in the field, and kept
        // is what must be stored after saving.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("relative name") << u"horavant"_s << u"horavant"_s << u"<data>/horavant"_s;
        QTest::newRow("default file") << QString() << QString() << QString();
        // Typing the default file's full path still stores the empty name.
        QTest::newRow("default file, shown") << QString() << u"<data>/KronvikClock2.db"_s << QString();
        QTest::newRow("absolute path")
            << u"/srv/clock/kc.db"_s << u"/srv/clock/kc.db"_s << u"/srv/clock/kc.db"_s;
    }
    void localNamesShowAsFullPaths()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        TAppRegistry settings;
        settings.DatabaseType = Dialect::LOCAL;
        settings.DatabaseName = stored;
        TAppOptions options = TAppOptions::From(settings);
        // An empty stored name must show as a path under the data directory, and any other name as
        // an absolute path ending in the stored one.
        QVERIFY2(QDir::isAbsolutePath(options.DatabaseName) &&
                     (stored.isEmpty() ? options.DatabaseName.startsWith(data)
                                       : options.DatabaseName.endsWith(stored)),
                 qPrintable(options.DatabaseName));
        // The placeholder is swapped for this run's data directory in both the typed and the
        // expected text.
        options.DatabaseName = typed.replace(u"<data>"_s, data);
        options.StoreDatabaseTo(settings);
        QCOMPARE(settings.DatabaseName, kept.replace(u"<data>"_s, data));
    }

    void saveWritesComputerAndCompanySettings()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        TAppOptions options = TAppOptions::From(settings);
        // An apostrophe, an ampersand and non-ASCII letters check that the name reaches the
        // database unchanged.
        options.CompanyName = u"O'Brien & Söhne"_s;
        // The blanks around the address and the station name must be trimmed on save, as the later
        // comparisons expect.
        options.CompanyAddress = u"  Calle 5, 28001 Madrid  "_s;
        options.Rounding = 2;
        options.ExtraTimeComp = 3;
        options.TimeFormat = 1;
        options.StationName = u" Front door "_s;
        options.EmailAddress = u"clock@example.com"_s;
        options.SMTPPort = u"587"_s;
        options.DisplayPictureTime = u"7"_s;
        SaveAppOptions(options, settings);

        QSettings stored = StoredSettings();
        // The mail settings, port and picture time go to the computer's settings; the company
        // settings go to the database.
        QCOMPARE(stored.value(u"SMTPPort"_s).toInt(), 587);
        QCOMPARE(stored.value(u"EmailAddress"_s).toString(), u"clock@example.com"_s);
        QCOMPARE(stored.value(u"DisplayPictureTime"_s).toInt(), 7);
        QCOMPARE(m_database->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString(),
                 u"O'Brien & Söhne"_s);
        QCOMPARE(m_database->Scalar(u"SELECT COMPANYADDRESS FROM COMPANYSETTINGS"_s).toString(),
                 u"Calle 5, 28001 Madrid"_s);
        // In SQLite, || joins the three columns as text, so the rounding 2, the extra-time rule 3
        // and the time format 1 read as "231".
        QCOMPARE(m_database->Scalar(u"SELECT ROUNDING || EXTRATIMECOMP || TIMEFORMAT FROM COMPANYSETTINGS"_s)
                     .toString(),
                 u"231"_s);
        // Saving a station name registers the station and stores its id both in memory and in the
        // computer's settings.
        const int stationId = settings.StationId;
        QCOMPARE(
            m_database->Scalar(u"SELECT STATIONNAME FROM CHECKSTATIONS WHERE STATIONID = %1"_s.arg(stationId))
                .toString(),
            u"Front door"_s);
        QCOMPARE(stored.value(u"StationId"_s).toInt(), stationId);

        // Saving again under the same name and address registers no second station.
        SaveAppOptions(options, settings);
        QCOMPARE(m_database->Scalar(u"SELECT COUNT(*) FROM CHECKSTATIONS WHERE STATIONNAME = 'Front door'"_s)
                     .toInt(),
                 1);
        QCOMPARE(settings.StationId, stationId);
    }

    void logoIsLoadedKeptAndRemoved()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        const QString bitmap = m_files->filePath(u"logo.bmp"_s);
        // A BMP file is given, so the check below shows that the logo is converted on the way into
        // the database.
        WritePicture(bitmap, "BMP");
        TAppOptions options = TAppOptions::From(settings);
        options.CompanyName = u"Sol"_s;
        options.CompanyLogoFile = bitmap;
        SaveAppOptions(options, settings);
        const QByteArray stored =
            m_database->Scalar(u"SELECT COMPANYLOGO FROM COMPANYSETTINGS"_s).toByteArray();
        QVERIFY(stored.startsWith("\xFF\xD8")); // stored as JPEG
        // Only the file name stays in the settings, not the full path.
        QCOMPARE(settings.CompanyLogoFileName, u"logo.bmp"_s);

        // Reopened, the field shows only the name; saving it unchanged keeps the logo.
        options = TAppOptions::From(settings);
        // Reopened, the field holds only the name, and saving that name unchanged must not try to
        // load a file of that name.
        QCOMPARE(options.CompanyLogoFile, u"logo.bmp"_s);
        SaveAppOptions(options, settings);
        QCOMPARE(m_database->Scalar(u"SELECT COMPANYLOGO FROM COMPANYSETTINGS"_s).toByteArray(), stored);

        options.CompanyLogoFile.clear();
        // An emptied field removes the logo from both the database and the settings in memory.
        SaveAppOptions(options, settings);
        QVERIFY(m_database->Scalar(u"SELECT COMPANYLOGO FROM COMPANYSETTINGS"_s).toByteArray().isEmpty());
        QVERIFY(settings.CompanyLogo.isEmpty());
    }

    // A station whose computer never loaded the logo shows an empty field: saving there must not
    // remove the company's logo.
    void logoOfAnotherStationSurvives()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        const QString jpeg = m_files->filePath(u"logo.jpg"_s);
        WritePicture(jpeg, "JPEG");
        // The logo is set in memory without a file name, as on a computer that never loaded it
        // from a file.
        settings.SetCompanyLogo(TdtmAppData::LoadPictureFile(jpeg));
        TAppOptions options = TAppOptions::From(settings);
        QVERIFY(options.CompanyLogoFile.isEmpty());
        options.CompanyName = u"Sol"_s;
        SaveAppOptions(options, settings);
        QVERIFY(!m_database->Scalar(u"SELECT COMPANYLOGO FROM COMPANYSETTINGS"_s).toByteArray().isEmpty());
    }

    // A failure in the database leaves everything as it was: the settings in memory, on this
    // computer and in the database.
    void failedSaveChangesNothing()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        settings.CompanyName = u"Before"_s;
        settings.EmailAddress = u"before@example.com"_s;
        // Saving first puts "Before" into memory, the computer's settings and the database, so the
        // checks below have a known state.
        settings.Save();
        // With the stations table gone, registering the new station name fails partway through the
        // save.
        m_database->Execute(u"DROP TABLE CHECKSTATIONS"_s);

        TAppOptions options = TAppOptions::From(settings);
        options.CompanyName = u"After"_s;
        options.EmailAddress = u"after@example.com"_s;
        options.StationName = u"Back door"_s;
        QVERIFY_THROWS_EXCEPTION(Exception, SaveAppOptions(options, settings));

        // Memory, the computer's settings and the database are each checked, since the save writes
        // to all three.
        QCOMPARE(settings.CompanyName, u"Before"_s);
        QCOMPARE(settings.EmailAddress, u"before@example.com"_s);
        QCOMPARE(StoredSettings().value(u"EmailAddress"_s).toString(), u"before@example.com"_s);
        QCOMPARE(m_database->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString(), u"Before"_s);
    }

    void unreadableLogoChangesNothing()
    {
        TAppRegistry& settings = m_database->AppData().AppRegistry();
        const QString fake = m_files->filePath(u"logo.jpg"_s);
        QFile file(fake);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file named as a JPEG that holds text must make the save fail.
        file.write("not a picture");
        file.close();
        TAppOptions options = TAppOptions::From(settings);
        options.CompanyName = u"After"_s;
        options.CompanyLogoFile = fake;
        QVERIFY_THROWS_EXCEPTION(Exception, SaveAppOptions(options, settings));
        // The failed logo also keeps the new company name out of the database.
        QVERIFY(m_database->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString() != u"After"_s);
    }

    // ---- Connection test ----------------------------------------------------------------------

    void localDatabaseCheck()
    {
        const QString existing = m_database->AppData().AppRegistry().DatabaseName;
        // The connection settings are host, database name, user and password, in that order; a
        // local check uses only the name.
        TDatabaseCheck check = TDatabaseChecker::Check(Dialect::LOCAL, {{}, existing, {}, {}});
        QCOMPARE(check.Outcome, TDatabaseCheck::Ready);

        const QString missing = m_files->filePath(u"new/clock.db"_s);
        // The missing file sits in a directory that does not exist either; the check reports a new
        // file without creating either one.
        check = TDatabaseChecker::Check(Dialect::LOCAL, {{}, missing, {}, {}});
        QCOMPARE(check.Outcome, TDatabaseCheck::NewFile);
        QVERIFY(!QFile::exists(missing)); // trying does not make the file

        const QString text = m_files->filePath(u"notes.txt"_s);
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list: bread, milk, eggs");
        file.close();
        check = TDatabaseChecker::Check(Dialect::LOCAL, {{}, text, {}, {}});
        // A file that exists but is not a database fails, and the message names the file.
        QCOMPARE(check.Outcome, TDatabaseCheck::Failed);
        QVERIFY(check.Message.contains(u"notes.txt"_s));
    }

    void serverDatabaseCheck_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("mariadb") << TestServers::DialectMySql;
        QTest::newRow("firebird") << TestServers::DialectInterbase;
        QTest::newRow("postgres") << TestServers::DialectPostgres;
    }
    void serverDatabaseCheck()
    {
        QFETCH(int, dialect);
        // Creates a new, empty database on the test server for this dialect.
        const auto server = TestServers::CreateDatabase(dialect, u"options"_s);
        TESTSERVERS_REQUIRE(server);
        // The guard drops the test database on every exit from the test, including an early return
        // from a failed QCOMPARE.
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
        // The host is given as "host:port".
        TConnectionSettings settings{server->host + u':' + QString::number(server->port), server->database,
                                     server->user, server->password};

        TDatabaseCheck check = TDatabaseChecker::Check(server->dialect, settings);
        // A new database connects but has no tables; after CreateTables the same check must report
        // Ready.
        QCOMPARE(check.Outcome, TDatabaseCheck::NoTables);
        check = TDatabaseChecker::CreateTables(server->dialect, settings);
        QVERIFY2(check.Outcome == TDatabaseCheck::Ready, qPrintable(check.Message + u'\n' + check.Details));
        QCOMPARE(TDatabaseChecker::Check(server->dialect, settings).Outcome, TDatabaseCheck::Ready);

        // A wrong password: a plain message, the server's own words in the details only.
        settings.Password = u"wrong"_s;
        // Only the password changes, so the failure can only come from signing in.
        check = TDatabaseChecker::Check(server->dialect, settings);
        QCOMPARE(check.Outcome, TDatabaseCheck::Failed);
        QVERIFY(check.Message.startsWith(u"The connection to the database failed."_s));
        QVERIFY(!check.Details.isEmpty());
        // The server's own text stays in Details and is not repeated in the message.
        QVERIFY(!check.Message.contains(check.Details));
    }

    void unreachableServer()
    {
        // A loopback port nobody listens on answers at once.
        const TDatabaseCheck check =
            TDatabaseChecker::Check(Dialect::MYSQL, {u"127.0.0.1:1"_s, u"kronvik"_s, u"clock"_s, u"x"_s});
        QCOMPARE(check.Outcome, TDatabaseCheck::Failed);
        QVERIFY(!check.Details.isEmpty());
    }

private:
    std::unique_ptr<TClockTestDatabase> m_database;
    // Both are rebuilt by init and released by cleanup around every test.
    std::unique_ptr<QTemporaryDir> m_files;
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_appoptions.moc"
