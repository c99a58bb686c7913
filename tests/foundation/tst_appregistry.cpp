/*
 * Tests the program's settings registry. It covers per-station values kept in an INI store, and
 * company settings and station numbers kept in a database on each supported backend. init gives
 * every test a new temporary directory and points the user-scope INI path at it, so no store
 * carries over between tests. Database tests use OPEN_DATABASE to build a TestDatabase, which
 * opens a SQLite file there or a new server database, creates the schema, and drops the server
 * database when it goes out of scope. Values written by one TAppRegistry are read back by a second
 * one through Load or LoadCompanySettings, so each check goes through the store or the database.
 */
#include "tests/support/TestServers.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "foundation/uSchemaScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QSettings>
#include <QTemporaryDir>
#include <QHostInfo>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using TSaveAtOnceSetter = void (TAppRegistry::*)(bool);
// QFETCH can only carry registered types, so this lets settersSaveAtOnce take a pointer to each
// setter as a data column.
Q_DECLARE_METATYPE(TSaveAtOnceSetter)

namespace
{

// A fresh database with every table, opened through the program's own connection code and given
// to a database manager: a SQLite file, or a new database on a loopback test server.
class TestDatabase final
{
public:
    // Any Exception from opening the connection or building the schema is kept in m_error rather
    // than thrown, so OPEN_DATABASE can report it through QVERIFY2 with its message.
    TestDatabase(const std::optional<TestServers::Database>& server, const QString& directory)
        : m_server(server), m_connection(u"appregistry"_s)
    {
        try {
            if (m_server) {
                const TConnectionSettings settings{m_server->host + u':' + QString::number(m_server->port),
                                                   m_server->database, m_server->user, m_server->password};
                DBConnection::Open(m_server->dialect, settings, m_connection);
                Manager.SetServerConnection(m_connection);
                Manager.SetServerMode(true);
                SchemaScript::Run(Manager, m_server->dialect);
            } else {
                // For SQLite only the database field is set: a file inside the test's temporary
                // directory, which is removed along with that directory.
                DBConnection::Open(Dialect::LOCAL, {{}, directory + u"/KronvikClock2.db"_s, {}, {}},
                                   m_connection);
                Manager.SetLocalConnection(m_connection);
                Manager.SetServerMode(false);
                SchemaScript::EnsureLocalSchema(Manager);
            }
        } catch (const Exception& e) {
            m_error = e.Message();
        }
    }
    // The pool is cleared before the named connection is closed, and the server database is
    // dropped only after this process has closed its connection to it.
    ~TestDatabase()
    {
        Manager.ClearPool();
        DBConnection::Close(m_connection);
        if (m_server)
            TestServers::DropDatabase(*m_server);
    }
    // A copy would close the same named connection and drop the same server database a second
    // time.
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& Error() const { return m_error; }

    // The name is pasted into the SQL between quotes, so callers must double any quote themselves,
    // as stationRegisteredOnce does with "O''Hara".
    int StationCount(const QString& name)
    {
        const auto query =
            Manager.OpenFmt(u"SELECT COUNT(*) AS N FROM CHECKSTATIONS WHERE STATIONNAME = '%s'"_s, {name});
        return query->FieldByName(u"N"_s).AsInteger();
    }

    // Public so tests can pass its address to TAppRegistry::SetDBManager.
    TDBManager Manager;

private:
    std::optional<TestServers::Database> m_server;
    QString m_connection;
    QString m_error;
};

// Any name other than mariadb or postgres gets Firebird; sqlite never reaches here because
// OPEN_DATABASE skips the call for it.
std::optional<TestServers::Database> CreateServerDatabase(const QString& backend)
{
    if (backend == u"mariadb")
        return TestServers::CreateMariaDbDatabase(u"appregistry"_s);
    if (backend == u"postgres")
        return TestServers::CreatePostgresDatabase(u"appregistry"_s);
    return TestServers::CreateFirebirdDatabase(u"appregistry"_s);
}

// One row per backend, named after it; OPEN_DATABASE reads the value back with QFETCH(QString,
// backend).
void AddBackendRows()
{
    QTest::addColumn<QString>("backend");
    for (const QString& backend : {u"sqlite"_s, u"mariadb"_s, u"firebird"_s, u"postgres"_s})
        QTest::newRow(qPrintable(backend)) << backend;
}

} // namespace

// Opens the database of the row's backend as `db`; a server row skips (or fails, under
// scripts/test) when its server was not started.
#define OPEN_DATABASE(db)                                                                                    \
    QFETCH(QString, backend);                                                                                \
    std::optional<TestServers::Database> db##Server;                                                         \
    if (backend != u"sqlite") {                                                                              \
        db##Server = CreateServerDatabase(backend);                                                          \
        TESTSERVERS_REQUIRE(db##Server);                                                                     \
    }                                                                                                        \
    TestDatabase db(db##Server, m_dir->path());                                                              \
    QVERIFY2(db.Error().isEmpty(), qPrintable(db.Error()))

class TestAppRegistry : public QObject
{
    Q_OBJECT
private slots:
    // A new directory for each test, with the user-scope INI path redirected into it, so the
    // registry's store lands there and starts out empty.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
    }
    // Deleting the directory also deletes the store written during the test.
    void cleanup() { m_dir.reset(); }

    // The value names are what earlier installations stored: a renamed property loses a setting.
    void namesKindsAndDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("defaultValue");
        // Text settings default to an empty QString, not an invalid QVariant, so the metaType
        // check below expects QString.
        const QVariant text = QString();
        const QList<std::pair<const char*, QVariant>> settings = {
            {"DatabaseType", 0},
            {"DatabaseName", text},
            {"HostName", text},
            {"UserName", text},
            {"Password", text},
            {"AppLanguage", 1},
            {"ShowCompanyName", false},
            {"StationId", 0},
            {"CompanyLogoFileName", text},
            {"PasswordWhenStarts", false},
            {"PasswordWhenFinish", false},
            {"DedicatedPC", false},
            {"MinimizeToTray", false},
            {"ContinuousScan", false},
            {"ScanRepeatSeconds", 60},
            {"SynchronizeTime", false},
            {"DisplayPictureTime", 3},
            {"ShowAppHints", false},
            {"MatchFingerprints", false},
            {"EmailAddress", text},
            {"PopServer", text},
            {"PopPort", 0},
            {"SMTPServer", text},
            {"SMTPPort", 0},
            {"emailUsername", text},
            {"emailPassword", text},
            {"emailRequireTLS", false},
            {"emailCaFile", text},
            {"ReportPaperSize", 0},
            {"EACEnabled", false},
            {"CheckInPort", text},
            {"CheckInCode", text},
            {"CheckOutPort", text},
            {"CheckOutCode", text},
            {"CheckInSound", text},
            {"CheckOutSound", text},
            {"WizardStep", 0},
            {"HideNoHardwareMsg", false},
            {"HideScanFingerMsg", false},
            {"HideSuccScanMsg", false},
            {"HideSuccEditEmp", false},
            {"HideGroupChanged", false},
            {"QuickBooksTransport", 0},
            {"QuickBooksLocation", text},
            {"ReaderKind", 0},
            {"FprintDriver", text},
            {"WebEnabled", false},
            {"WebAddress", u"127.0.0.1"_s},
            {"WebPort", 8443},
            {"WebCertificate", text},
            {"WebKey", text},
            {"WebAllowedNetworks", u"127.0.0.0/8, ::1/128, 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, fc00::/7"_s},
        };
        // Each row is named after its setting, so a failure names the setting that broke.
        for (const auto& [name, value] : settings)
            QTest::newRow(name) << QString::fromLatin1(name) << value;
    }
    void namesKindsAndDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, defaultValue);
        TAppRegistry registry;
        registry.Load(); // nothing stored yet
        // The lookup goes through Qt's meta-object by the stored name, so a renamed property shows
        // up as an invalid QVariant.
        const QVariant value = registry.property(name.toLatin1().constData());
        QVERIFY2(value.isValid(), "no such property");
        // The type is compared first because a QVariant comparison alone could let int 0 pass as
        // bool false.
        QCOMPARE(value.metaType(), defaultValue.metaType());
        QCOMPARE(value, defaultValue);
    }
    void onlySettingsAreStored()
    {
        TAppRegistry registry;
        // The QObject's own objectName is given a value to show that only the registry's settings
        // are written, not every property.
        registry.setObjectName(u"settings"_s);
        registry.Save();
        QSettings store(registry.FileName(), QSettings::IniFormat);
        // 52 is the number of rows in namesKindsAndDefaults_data: one key per setting.
        QCOMPARE(store.allKeys().size(), 52);
        QVERIFY(!store.contains(u"objectName"_s));
    }

    void roundTrip()
    {
        TAppRegistry saved;
        saved.DatabaseType = 3;
        saved.HostName = u"db.example.com:3307"_s;
        // The password holds =, ;, both quote kinds, a backslash and a non-ASCII letter, all
        // characters the INI format must escape; the host holds a colon.
        saved.Password = u"p=a;s's \"w\u00f6rd\"\\"_s;
        saved.AppLanguage = 2;
        saved.MatchFingerprints = true;
        // A negative value and 255 check that integers are not clipped to a smaller or unsigned
        // range.
        saved.DisplayPictureTime = -5;
        saved.WizardStep = 255;
        saved.CheckInSound = u"/home/ana/sonidos/entrada \u00f1.wav"_s;
        saved.Save();

        TAppRegistry loaded;
        loaded.Load();
        QCOMPARE(loaded.DatabaseType, 3);
        QCOMPARE(loaded.HostName, saved.HostName);
        QCOMPARE(loaded.Password, saved.Password);
        QCOMPARE(loaded.AppLanguage, 2);
        QCOMPARE(loaded.MatchFingerprints, true);
        // A setting that was never assigned comes back as its default, false.
        QCOMPARE(loaded.ShowAppHints, false);
        QCOMPARE(loaded.DisplayPictureTime, -5);
        QCOMPARE(loaded.WizardStep, 255);
        QCOMPARE(loaded.CheckInSound, saved.CheckInSound);
    }
    void storeUsesTheProgramsNamesAndNumbers()
    {
        TAppRegistry registry;
        registry.MatchFingerprints = true;
        registry.Save();
        // The store sits in an organization folder inside the redirected user path, under the
        // program's file name.
        QCOMPARE(QDir(m_dir->path()).relativeFilePath(registry.FileName()), u"Ostrelo/KronvikClock2.ini"_s);
        const QSettings store(registry.FileName(), QSettings::IniFormat);
        // Booleans are written as "1" and "0", not as "true" and "false".
        QCOMPARE(store.value(u"MatchFingerprints"_s).toString(), u"1"_s);
        QCOMPARE(store.value(u"ShowAppHints"_s).toString(), u"0"_s);
    }
    void missingAndUnreadableValuesKeepDefaults()
    {
        {
            // The QSettings lives in its own scope so it is destroyed, and its values flushed to
            // disk, before the registry reads the file.
            QSettings store(TAppRegistry().FileName(), QSettings::IniFormat);
            store.setValue(u"DatabaseType"_s, u"4"_s);
            store.setValue(u"DisplayPictureTime"_s, u"soon"_s);
            store.setValue(u"ShowAppHints"_s, u"true"_s);
            store.setValue(u"DedicatedPC"_s, u"maybe"_s);
            store.setValue(u"NotASetting"_s, u"x"_s);
        }
        TAppRegistry registry;
        registry.Load();
        // A number stored as text, "4", is read as int 4.
        QCOMPARE(registry.DatabaseType, 4);
        // "soon" is not a number, so the default of 3 stays; "maybe" likewise leaves DedicatedPC
        // false, and the unknown key is ignored.
        QCOMPARE(registry.DisplayPictureTime, 3);
        // "true" is accepted as a boolean even though the registry itself writes "1".
        QCOMPARE(registry.ShowAppHints, true);
        QCOMPARE(registry.DedicatedPC, false);
        // AppLanguage is absent from the store and keeps its default of 1.
        QCOMPARE(registry.AppLanguage, 1);
    }
    void saveFailsWhenTheStoreCannotBeWritten()
    {
        TAppRegistry registry;
        // A directory at the file's path makes the write fail.
        QVERIFY(QDir().mkpath(registry.FileName())); // a folder where the file should be
        QVERIFY_THROWS_EXCEPTION(Exception, registry.Save());
        // The call is repeated to inspect the message; QVERIFY_THROWS_EXCEPTION has already made
        // sure it throws.
        try {
            registry.Save();
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), u"Can not save information to the registry!"_s);
        }
    }

    void settersSaveAtOnce_data()
    {
        // Each row pairs a setter with the setting it changes, so one test body covers all five.
        QTest::addColumn<TSaveAtOnceSetter>("setter");
        QTest::addColumn<QString>("name");
        QTest::newRow("HideGroupChanged") << &TAppRegistry::SetHideGroupChanged << u"HideGroupChanged"_s;
        QTest::newRow("HideSuccEditEmp") << &TAppRegistry::SetHideSuccEditEmp << u"HideSuccEditEmp"_s;
        QTest::newRow("HideScanFingerMsg") << &TAppRegistry::SetHideScanFingerMsg << u"HideScanFingerMsg"_s;
        QTest::newRow("HideNoHardwareMsg") << &TAppRegistry::SetHideNoHardwareMsg << u"HideNoHardwareMsg"_s;
        QTest::newRow("HideSuccScanMsg") << &TAppRegistry::SetHideSuccScanMsg << u"HideSuccScanMsg"_s;
    }
    void settersSaveAtOnce()
    {
        QFETCH(TSaveAtOnceSetter, setter);
        QFETCH(QString, name);
        TAppRegistry registry;
        // Assigned without Save, so seeing it after the setter call shows the whole registry was
        // written.
        registry.HostName = u"server"_s; // saved too: the setters save everything
        (registry.*setter)(true);
        TAppRegistry loaded;
        loaded.Load();
        QCOMPARE(loaded.property(name.toLatin1().constData()).toBool(), true);
        QCOMPARE(loaded.HostName, u"server"_s);
    }

    // The station is known by its host name's address, whichever interfaces come and go.
    void ipAddressIsTheHostNamesAddress()
    {
        // The expected addresses come from resolving the local host name. When that gives none,
        // the registry must return "Unknown".
        const QList<QHostAddress> addresses = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
        const QString address = TAppRegistry::GetIPAddress();
        if (addresses.isEmpty())
            QCOMPARE(address, u"Unknown"_s);
        else
            QVERIFY2(addresses.contains(QHostAddress(address)), qPrintable(address));
    }
    void programVersion()
    {
        // With no application version set, the build's HORAVANT_VERSION macro is returned; a set
        // version replaces it.
        QCOMPARE(TAppVerInfo::FileVersion(), QStringLiteral(HORAVANT_VERSION));
        QCoreApplication::setApplicationVersion(u"2.0.7"_s);
        QCOMPARE(TAppVerInfo::FileVersion(), u"2.0.7"_s);
        // Setting the version back to empty restores the macro result for anything that runs
        // later.
        QCoreApplication::setApplicationVersion(QString());
    }

    // Company settings and stations, on every database the program supports.
    void companySettingsRoundTrip_data() { AddBackendRows(); }
    void companySettingsRoundTrip()
    {
        OPEN_DATABASE(db);
        // The names carry quotes, a backslash, injection-like text, % and non-ASCII letters,
        // checking that every dialect quotes and stores them exactly.
        const QStringList names = {u"O'Brien & Sons"_s, u"Three'''quotes"_s, u"Back\\'slash"_s,
                                   u"x' OR '1'='1"_s, u"100% Caf\u00e9 \u00d1and\u00fa"_s};
        for (const QString& name : names) {
            TAppRegistry saved;
            saved.SetDBManager(&db.Manager);
            saved.CompanyName = name;
            // A newline inside the address must survive the database round trip.
            saved.CompanyAddress = u"Calle Mayor 1\nE-28013 Madrid"_s;
            saved.Rounding = 2;
            saved.TimeFormat = 1;
            saved.ExtraTimeComp = 3;
            saved.Save();

            TAppRegistry loaded;
            loaded.SetDBManager(&db.Manager);
            loaded.LoadCompanySettings();
            QCOMPARE(loaded.CompanyName, name);
            QCOMPARE(loaded.CompanyAddress, saved.CompanyAddress);
            QCOMPARE(loaded.Rounding, 2);
            QCOMPARE(loaded.TimeFormat, 1);
            QCOMPARE(loaded.ExtraTimeComp, 3);
        }
    }

    void stationRegisteredOnce_data() { AddBackendRows(); }
    // Station registration. Save gives a named station a number, the same name keeps that number,
    // and a new name gets a new one.
    void stationRegisteredOnce()
    {
        OPEN_DATABASE(db);
        TAppRegistry registry;
        registry.SetDBManager(&db.Manager);
        registry.StationName = u"Front desk O'Hara"_s;
        registry.Save();
        const int stationId = registry.StationId;
        // The number must be above 1 because station 1 is the one used for an empty name (see
        // emptyStationNameIsStationOne).
        QVERIFY(stationId > 1);
        registry.Save();
        QCOMPARE(registry.StationId, stationId);
        // Only one row, so the second Save reused the station instead of inserting it again; the
        // quote is doubled because StationCount embeds the name as is.
        QCOMPARE(db.StationCount(u"Front desk O''Hara"_s), 1);

        // The store holds the registered station, so the next start finds it by its number.
        TAppRegistry restarted;
        restarted.SetDBManager(&db.Manager);
        // Load reads only StationId from the INI store; LoadCompanySettings then finds the name in
        // the database by that number.
        restarted.Load();
        QCOMPARE(restarted.StationId, stationId);
        restarted.LoadCompanySettings();
        QCOMPARE(restarted.StationName, registry.StationName);

        // Another name is another station.
        registry.StationName = u"Back door"_s;
        registry.Save();
        QVERIFY(registry.StationId != stationId);
    }
    void emptyStationNameIsStationOne_data() { AddBackendRows(); }
    void emptyStationNameIsStationOne()
    {
        OPEN_DATABASE(db);
        TAppRegistry registry;
        registry.SetDBManager(&db.Manager);
        // The StationName is empty, so Save replaces the given 7 with 1.
        registry.StationId = 7;
        registry.Save();
        QCOMPARE(registry.StationId, 1);
    }
    void unknownStationBecomesStationOne_data() { AddBackendRows(); }
    void unknownStationBecomesStationOne()
    {
        OPEN_DATABASE(db);
        TAppRegistry registry;
        registry.SetDBManager(&db.Manager);
        // No station 99 exists in the new database, so loading falls back to station 1.
        registry.StationId = 99;
        registry.LoadCompanySettings();
        QCOMPARE(registry.StationId, 1);
    }

    void companyLogo_data() { AddBackendRows(); }
    void companyLogo()
    {
        OPEN_DATABASE(db);
        QByteArray jpeg("\xff\xd8\xff\xe0", 4);
        // 4 + 70000 + 4 = 70008 bytes, more than 65535, with zero bytes, a quote and a backslash
        // that a text-quoted value could not carry intact.
        jpeg += QByteArray(70000, '\0') + QByteArray("'\\\xff\xd9", 4);
        TAppRegistry registry;
        registry.SetDBManager(&db.Manager);
        // SetCompanyLogo writes to the database itself, with no Save, since the second registry
        // reads the logo right away.
        registry.SetCompanyLogo(jpeg);
        TAppRegistry loaded;
        loaded.SetDBManager(&db.Manager);
        loaded.LoadCompanySettings();
        QCOMPARE(loaded.CompanyLogo, jpeg);

        // An empty array removes the stored logo.
        registry.SetCompanyLogo({});
        loaded.LoadCompanySettings();
        QVERIFY(loaded.CompanyLogo.isEmpty());
    }

    void withoutDatabaseOnlyTheStoreIsWritten()
    {
        // A manager with no connection. Save still writes the INI store without throwing, and
        // SetCompanyLogo leaves CompanyLogo empty.
        TDBManager notConnected;
        TAppRegistry registry;
        registry.SetDBManager(&notConnected);
        registry.StationName = u"Front desk"_s;
        // With no database to register against, the number 4 is kept as given and stored.
        registry.StationId = 4;
        registry.Save(); // no exception: the company settings wait for a connection
        registry.SetCompanyLogo(QByteArray("\xff\xd8", 2));
        QVERIFY(registry.CompanyLogo.isEmpty());
        TAppRegistry loaded;
        loaded.Load();
        QCOMPARE(loaded.StationId, 4);
    }

private:
    // Created in init and deleted in cleanup, so it exists only during each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Builds a QCoreApplication main with no GUI.
QTEST_GUILESS_MAIN(TestAppRegistry)
#include "tst_appregistry.moc"
