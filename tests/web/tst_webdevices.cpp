// Devices registered as stations of the web pages, on each kind of database: the key given once
// and kept only as a hash, the device's own station, names the list refuses, and revoking.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uExceptions.h"
#include "web/uWebDevices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets QTest data columns and QFETCH carry the backend enum.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestWebDevices : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Holds the devices files of every test, under one directory that goes away with the test
    // object.
    QTemporaryDir m_files;

    // A list of its own for each test function and database.
    TWebDevices DevicesOf(TClockTestDatabase& database)
    {
        // E.g. "registerIdentifyRevoke-<backend name>/web-devices.json". Rows of one function on
        // one backend share this path, hence the removal below.
        const QString file = m_files.filePath(u"%1-%2/web-devices.json"_s.arg(
            QString::fromLatin1(QTest::currentTestFunction()), TClockTestDatabase::Name(database.Backend())));
        // Removing any earlier file makes each call start from an empty list, while the stations
        // already written to the database stay.
        QFile::remove(file);
        return TWebDevices(database.AppData(), file);
    }

private slots:
    void initTestCase()
    {
        try {
            // Starts every backend that can run here; a throw fails the whole run with its
            // message.
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    // Releases the databases when the run ends rather than when the test object is destroyed.
    void cleanupTestCase() { m_databases.clear(); }

    void registerIdentifyRevoke_data() { TClockTestDatabase::AddBackendRows(); }
    void registerIdentifyRevoke()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TWebDevices devices = DevicesOf(*database);
        // A computer of the same name keeps its own station.
        const int computer = database->AppData().AppRegistry().EnsureStation(u"Front desk"_s, u"10.0.0.9"_s);
        // Blanks around and inside the name are collapsed, as the listed name "Front desk" shows
        // below.
        const QString key = devices.Register(u"  Front   desk "_s);
        // The key comes back as 64 lower-case hex digits.
        QVERIFY2(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(key).hasMatch(), qPrintable(key));
        // Each registration gets a key of its own.
        QVERIFY(devices.Register(u"Back door"_s) != key);

        const QList<TWebDevice> listed = devices.List();
        QCOMPARE(listed.size(), 2);
        // Index 1: the test expects "Back door" to be listed before it.
        const TWebDevice front = listed.at(1);
        QCOMPARE(front.Name, u"Front desk"_s);
        QVERIFY(front.Registered.isValid());
        // LastUsed stays invalid until the key is first identified.
        QVERIFY(!front.LastUsed.isValid());
        // A new station, apart from the computer's station of the same name.
        QVERIFY(front.StationId > 0 && front.StationId != computer);
        QCOMPARE(database->Scalar(
                     u"SELECT STATIONNAME FROM CHECKSTATIONS WHERE STATIONID = %1"_s.arg(front.StationId)),
                 u"Front desk"_s);

        // Only the key's hash is kept, in a file of its owner alone.
        QFile file(devices.File());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must not hold the key as it was given.
        QVERIFY(!file.readAll().contains(key.toLatin1()));
        // Neither group nor others may read, and others may not write.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        // The key as typed from a sheet of paper: in groups, upper case.
        QString typed = key.toUpper();
        // Inserting from the end keeps the earlier offsets valid. At 56, 40, 24 and 8 a blank goes
        // in, and at 48, 32 and 16 a dash. The result is eight groups of eight, joined by
        // alternating blanks and dashes.
        for (int at = 56; at > 0; at -= 8)
            typed.insert(at, at % 16 ? u' ' : u'-');
        // Identify has to ignore case, blanks and dashes to find the device.
        const std::optional<TWebDevice> identified = devices.Identify(typed);
        QVERIFY(identified);
        QCOMPARE(identified->StationId, front.StationId);
        // A successful Identify stamps LastUsed.
        QVERIFY(devices.List().at(1).LastUsed.isValid());
        // The key with its first digit swapped for another hex digit is not accepted.
        QVERIFY(!devices.Identify(QString(key).replace(0, 1, key.startsWith(u'0') ? u"1"_s : u"0"_s)));
        // An empty key identifies nothing.
        QVERIFY(!devices.Identify(QString()));

        // Revoking matches the name in any case; a second revoke finds nothing and returns false.
        QVERIFY(devices.Revoke(u"front DESK"_s));
        QVERIFY(!devices.Revoke(u"Front desk"_s));
        // The revoked key no longer identifies the device.
        QVERIFY(!devices.Identify(key));
        QCOMPARE(devices.List().size(), 1);
        // Its punches keep their station; registered again it is the same station, with a new key.
        const QString again = devices.Register(u"Front desk"_s);
        QVERIFY(!devices.Identify(key));
        // Registered again, the name gets back its old station, and only the new key works.
        QCOMPARE(devices.Identify(again)->StationId, front.StationId);
    }

    void namesTheListRefuses_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The emoji row holds NameLength - 1 plus 2 UTF-16 units, one more than the limit, but
        // only NameLength characters. Since it is accepted, the limit counts characters.
        const QList<QPair<QString, QPair<QString, bool>>> names{
            {u"empty"_s, {QString(), false}},
            {u"blanks alone"_s, {u" \t "_s, false}},
            {u"control characters alone"_s, {u"\u0001\u0002"_s, false}},
            {u"one character too many"_s, {QString(TWebDevices::NameLength + 1, u'x'), false}},
            {u"registered already, in another case"_s, {u"TABLET 1"_s, false}},
            {u"the longest, with an emoji"_s,
             {QString(TWebDevices::NameLength - 1, u'\u00f1') + u"\U0001F600"_s, true}},
            {u"quotes and markup"_s, {u"O'Brien's <b>\"tablet\"</b>"_s, true}}};
        // Each row name reads "<backend>: <case>".
        for (const TBackend backend : TClockTestDatabase::AllBackends()) {
            for (const auto& [caseName, nameAccepted] : names)
                QTest::addRow("%s: %s", qPrintable(TClockTestDatabase::Name(backend)), qPrintable(caseName))
                    << backend << nameAccepted.first << nameAccepted.second;
        }
    }
    // Every row starts with "Tablet 1" registered, so the "TABLET 1" row tests a duplicate in
    // another case.
    void namesTheListRefuses()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TWebDevices devices = DevicesOf(*database);
        devices.Register(u"Tablet 1"_s);
        if (!accepted) {
            // A refused name throws Exception and leaves the list at its one device.
            QVERIFY_THROWS_EXCEPTION(Exception, devices.Register(name));
            QCOMPARE(devices.List().size(), 1);
            return;
        }
        devices.Register(name);
        const QList<TWebDevice> listed = devices.List();
        // Looked up by exact name, since the list holds two devices.
        const auto stored = std::find_if(listed.begin(), listed.end(),
                                         [&](const TWebDevice& device) { return device.Name == name; });
        QVERIFY(stored != listed.end());
        // Its station holds the name byte for byte.
        QCOMPARE(database
                     ->Scalar(u"SELECT STATIONNAME FROM CHECKSTATIONS WHERE STATIONID = %1"_s.arg(
                         stored->StationId))
                     .toString(),
                 name);
    }
};

// Runs the test class as its own program.
QTEST_MAIN(TestWebDevices)
#include "tst_webdevices.moc"
