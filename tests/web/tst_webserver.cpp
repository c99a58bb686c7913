// The web pages over real HTTPS on a loopback port, on a station database in a SQLite file: the
// security headers, forms without their token, signing in (and the shared back-off), sessions that
// end when unused, networks that are not allowed, and values written into pages as text. The
// tablet station (pairing a registered device, its punches at its own station) on each kind of
// database.
#include "tests/web/WebTestSite.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/uClock.h"
#include "clock/uIdentification.h"
#include "foundation/uPasswordHash.h"
#include "clock/uPunchEngine.h"
#include "web/uWebCertificate.h"
#include "web/uWebDevices.h"
#include "web/uWebServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets the QTest data columns and QFETCH carry the backend enum.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// The system's clock moved by a number of seconds.
class TShiftedClock final : public TClock
{
public:
    // The offset in seconds, added to the real local time on every read.
    explicit TShiftedClock(qint64 seconds) : m_seconds(seconds) {}

protected:
    // Gives the real current time plus the offset, e.g. 60 reads one minute ahead. TClock::Install
    // puts it in place for the server.
    QDateTime LocalNow() const override { return QDateTime::currentDateTime().addSecs(m_seconds); }

private:
    qint64 m_seconds;
};

// One HTTP reply reduced to what the tests check, copied out of the reply before it is deleted.
struct TAnswer {
    // Stays 0 when the reply carries no HTTP status, e.g. when no answer came.
    int Status = 0;
    QByteArray Body;
    // The raw Location header, empty when the server sent none.
    QString Location;
    QList<QNetworkReply::RawHeaderPair> Headers;
    // The certificate the server presented in the TLS handshake.
    QSslCertificate PeerCertificate;

    // Matches the header name in any case. Repeated headers, such as several Set-Cookie lines, are
    // joined with newlines, so a search covers all of them. It returns empty when the header is
    // absent.
    QByteArray Header(const QByteArray& name) const
    {
        QList<QByteArray> values;
        for (const auto& [key, value] : Headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                values << value;
        }
        return values.join('\n');
    }
    // Takes the value of the hidden input named token, which must be lower-case hex. If the page
    // has none, the result is empty, so a post with it carries an empty token.
    QString FormToken() const
    {
        const auto match =
            QRegularExpression(u"name=\"token\" value=\"([0-9a-f]+)\""_s).match(QString::fromUtf8(Body));
        return match.captured(1);
    }
};

// A browser of its own: cookies kept between requests, the server's self-signed certificate
// accepted.
class TBrowser
{
public:
    // Every request goes to the loopback address on the server's port.
    explicit TBrowser(quint16 port) : m_base(u"https://127.0.0.1:%1"_s.arg(port)) {}

    // A GET with no body.
    TAnswer Get(const QString& path) { return Send(path, {}); }
    // Each value is percent-encoded before it is added, so characters such as '&', '=' and '+'
    // inside a value reach the server as their codes, not as form separators.
    TAnswer Post(const QString& path, const QList<QPair<QString, QString>>& fields)
    {
        QUrlQuery form;
        for (const auto& [name, value] : fields)
            form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return Send(path, form.toString(QUrl::FullyEncoded).toUtf8(), true);
    }
    // Pairs this browser as a tablet with `key`, with the token of a fresh pairing page.
    TAnswer Pair(const QString& key)
    {
        const QString token = Get(u"/pair"_s).FormToken();
        return Post(u"/pair"_s, {{u"token"_s, token}, {u"key"_s, key}});
    }
    // A punch at the tablet page with its token; `fields` besides the token.
    TAnswer Punch(QList<QPair<QString, QString>> fields)
    {
        fields.prepend({u"token"_s, Get(u"/tablet"_s).FormToken()});
        return Post(u"/tablet"_s, fields);
    }
    // Signs in with the token of a fresh sign-in page.
    TAnswer SignIn(const QString& who, const QString& password)
    {
        const QString token = Get(u"/signin"_s).FormToken();
        return Post(u"/signin"_s, {{u"token"_s, token}, {u"who"_s, who}, {u"password"_s, password}});
    }
    // Exposes the manager, and with it the cookie jar, for requests that need their own headers.
    QNetworkAccessManager& Manager() { return m_manager; }

private:
    // Sends the request and waits for the whole answer. A timeout only logs a warning, so the
    // answer comes back with status 0 and empty fields, and the test's own comparisons fail.
    TAnswer Send(const QString& path, const QByteArray& body, bool post = false)
    {
        QNetworkRequest request(QUrl(m_base + path));
        QSslConfiguration tls = request.sslConfiguration();
        // The server's certificate is self-signed, so the peer is not verified.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        request.setSslConfiguration(tls);
        // English by default, so page texts match the English strings the tests search for, unless
        // a test sends its own header.
        request.setRawHeader("Accept-Language", "en");
        // Redirects are not followed, so a 303 and its Location reach the test as they are.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
        QNetworkReply* reply = post ? m_manager.post(request, body) : m_manager.get(request);
        // qWaitFor keeps the event loop running, which the network manager needs to finish the
        // reply.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20'000))
            qWarning("no answer for %s", qPrintable(path));
        TAnswer answer;
        answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.Body = reply->readAll();
        answer.Location = QString::fromUtf8(reply->rawHeader("Location"));
        answer.Headers = reply->rawHeaderPairs();
        answer.PeerCertificate = reply->sslConfiguration().peerCertificate();
        // The reply belongs to the manager and is freed once control returns to the event loop.
        reply->deleteLater();
        return answer;
    }

    QString m_base;
    // Its cookie jar carries the session and device cookies from one request to the next.
    QNetworkAccessManager m_manager;
};

} // namespace

// The main server serves the SQLite database m_database, on which the sign-in, board and report
// tests run. Each available backend also gets a tablet site of its own with a devices file.
class TestWebServer : public QObject
{
    Q_OBJECT

private:
    // The SQLite database behind the main server, with the web site's people added.
    std::unique_ptr<TClockTestDatabase> m_database;
    // Holds the certificate, the key and every devices file for the whole run.
    QTemporaryDir m_files;
    // Made once in initTestCase and given to every server started afterwards.
    TWebCredentials m_credentials;
    std::unique_ptr<TWebServer> m_server;
    // The port the system chose for the main server.
    quint16 m_port = 0;

    // Port 0 lets the system choose a free port, which Start returns through `port`. The database
    // defaults to m_database, and the devices file to one shared web-devices.json.
    std::unique_ptr<TWebServer> StartServer(const QString& allowedNetworks, quint16* port,
                                            TClockTestDatabase* database = nullptr,
                                            const QString& devicesFile = {})
    {
        TWebConfig config;
        config.Address = QHostAddress::LocalHost;
        config.Port = 0;
        config.AllowedNetworks = TWebConfig::ParseNetworks(allowedNetworks);
        config.DevicesFile = devicesFile.isEmpty() ? m_files.filePath(u"web-devices.json"_s) : devicesFile;
        auto server =
            std::make_unique<TWebServer>((database ? database : m_database.get())->AppData(), config);
        *port = server->Start(m_credentials);
        return server;
    }

    // A station of each kind of database serving its pages, for the tablet.
    struct TTabletSite {
        std::unique_ptr<TWebDevices> Devices;
        std::unique_ptr<TWebServer> Server;
        quint16 Port = 0;
    };
    // Started backends by kind; a backend that cannot run here is kept as a null entry and
    // skipped.
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Keyed like m_databases, with an entry only for backends that started.
    std::map<TBackend, TTabletSite> m_tablets;

    // Nobody checked in, no check records, no wrong passwords, nobody asked for a reason.
    static void ResetPunches(const TClockTestDatabase& database)
    {
        database.Execute(u"DELETE FROM CHECKRECORD"_s);
        database.Execute(u"DELETE FROM LOGINFAILURES"_s);
        database.Execute(
            u"UPDATE EMPLOYEES SET LASTOPERATION = 0, CHECKOUTREASON = 0, AUTHFINGERPRINT = 0"_s);
    }

    // The stations of the employee's newest check record by name: "in station/out station".
    static QString RecordStations(const TClockTestDatabase& database, int employeeId)
    {
        QStringList names;
        // Looks up one name per column, in-station first, of the highest CHECKID belonging to the
        // employee.
        for (const QString& column : {u"CHECKINSTATIONID"_s, u"CHECKOUTSTATIONID"_s})
            names
                << database
                       .Scalar(
                           u"SELECT S.STATIONNAME FROM CHECKRECORD R JOIN CHECKSTATIONS S ON S.STATIONID = "
                           u"R.%1 "
                           "WHERE R.CHECKID = (SELECT MAX(CHECKID) FROM CHECKRECORD WHERE EMPLOYEEID = %2)"_s
                               .arg(column)
                               .arg(employeeId))
                       .toString();
        return names.join(u'/');
    }

    int LoginFailures(int employeeId) const { return LoginFailuresOf(*m_database, employeeId); }
    // Gives 0 when the employee has no row, as after the failures are deleted.
    static int LoginFailuresOf(const TClockTestDatabase& database, int employeeId)
    {
        return database.Scalar(u"SELECT FAILURES FROM LOGINFAILURES WHERE EMPLOYEEID = %1"_s.arg(employeeId))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        // The lowest hash cost keeps the many sign-ins and the hashes written by AddPeople fast.
        PasswordHash::SetCost(PasswordHash::LowestCost());
        // The people are added after Start, since the tables must exist first.
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        WebTestSite::AddPeople(*m_database);
        const QString certificate = m_files.filePath(u"web/certificate.pem"_s);
        const QString key = m_files.filePath(u"web/key.pem"_s);
        // Writes the pair under web/ on the first call; later calls with the same paths read it
        // back.
        m_credentials = WebCertificate::LoadOrCreate(certificate, key, u"station.example"_s);
        QVERIFY(!m_credentials.Certificate.isNull());
        QVERIFY(!m_credentials.Key.isNull());
        // The private key file may not be read by the group or by others.
        QCOMPARE(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // The pair is made once and read back afterwards.
        QCOMPARE(WebCertificate::LoadOrCreate(certificate, key, u"other"_s).Certificate,
                 m_credentials.Certificate);
        // Allows loopback, where every browser of these tests connects from.
        m_server = StartServer(u"127.0.0.0/8"_s, &m_port);
        QVERIFY(m_port > 0);
        try {
            // A throw ends the run with its message before any test depends on the tablet sites.
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        for (auto& [backend, database] : m_databases) {
            // A backend that cannot run here leaves a null entry.
            if (!database)
                continue;
            WebTestSite::AddPeople(*database);
            const QString devices =
                m_files.filePath(u"devices-%1.json"_s.arg(TClockTestDatabase::Name(backend)));
            // operator[] creates the site entry for this backend.
            TTabletSite& site = m_tablets[backend];
            site.Devices = std::make_unique<TWebDevices>(database->AppData(), devices);
            // The server and the test's TWebDevices share one devices file per backend.
            site.Server = StartServer(u"127.0.0.0/8"_s, &site.Port, database.get(), devices);
        }
    }
    // The clock is restored first in case a test ended on a shifted one. The servers go before the
    // databases they read.
    void cleanupTestCase()
    {
        TClock::Install(nullptr);
        m_server.reset();
        m_tablets.clear();
        m_databases.clear();
    }
    // Runs before every test function, so wrong passwords of one test never make the next one
    // wait.
    void init() { m_database->Execute(u"DELETE FROM LOGINFAILURES"_s); }

    void answersCarryTheSecurityHeaders()
    {
        TBrowser browser(m_port);
        const TAnswer page = browser.Get(u"/signin"_s);
        QCOMPARE(page.Status, 200);
        // The server presents the certificate loaded in initTestCase.
        QCOMPARE(page.PeerCertificate, m_credentials.Certificate);
        const QByteArray policy = page.Header("Content-Security-Policy");
        QVERIFY2(policy.contains("default-src 'none'") && policy.contains("script-src 'self'"), policy);
        QVERIFY(!policy.contains("unsafe-inline"));
        QCOMPARE(page.Header("X-Frame-Options"), "DENY");
        QCOMPARE(page.Header("X-Content-Type-Options"), "nosniff");
        QVERIFY(page.Header("Strict-Transport-Security").startsWith("max-age="));
        // Even the sign-in page sets its session cookie, with these attributes.
        const QByteArray cookie = page.Header("Set-Cookie");
        QVERIFY2(cookie.contains("HttpOnly") && cookie.contains("Secure") &&
                     cookie.contains("SameSite=Strict"),
                 cookie);
        // Neither scripts nor styles written into the page: the policy would block them.
        QVERIFY(!page.Body.contains("<script>") && !page.Body.contains("style="));
        // The script is loaded from a file instead, which the policy's script-src 'self' allows.
        QVERIFY(page.Body.contains("<script src=\"/static/web.js\""));
        const TAnswer script = browser.Get(u"/static/web.js"_s);
        QCOMPARE(script.Status, 200);
        QVERIFY(script.Header("Content-Type").startsWith("text/javascript"));
        QVERIFY(!script.Header("Content-Security-Policy").isEmpty());
        // Nothing but the pages' own files is served from the program's resources.
        QCOMPARE(browser.Get(u"/static/%2E%2E/i18n/horavant_es.qm"_s).Status, 404);
        // The folder itself is not listed.
        QCOMPARE(browser.Get(u"/static/"_s).Status, 404);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        // A name is found as "last, first", as "first last" in any case and with extra blanks, or
        // by bar code.
        QTest::newRow("last, first") << u"Worker, Eve"_s << u"eve-pw"_s << true;
        QTest::newRow("first last, any case") << u"eve  WORKER"_s << u"eve-pw"_s << true;
        QTest::newRow("bar code") << u"3003"_s << u"eve-pw"_s << true;
        // Blanks around the password are dropped before it is checked.
        QTest::newRow("blanks around the password") << u"Eve Worker"_s << u" eve-pw "_s << true;
        QTest::newRow("wrong password") << u"Eve Worker"_s << u"ada-pw"_s << false;
        QTest::newRow("nobody of that name") << u"Nobody"_s << u"eve-pw"_s << false;
        // Employee 5 has no password, so signing in is refused even with the name exactly as
        // stored.
        QTest::newRow("no password at all") << u"\"Co\" <b>O'Hara</b> &"_s << QString() << false;
        QTest::newRow("empty name") << QString() << u"eve-pw"_s << false;
    }
    // A sign-in redirects with 303 to "/", after which /hours opens. A refusal answers 401, and
    // /hours redirects the unsigned browser away.
    void signIn()
    {
        QFETCH(QString, who);
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        TBrowser browser(m_port);
        const TAnswer answer = browser.SignIn(who, password);
        if (signedIn) {
            QCOMPARE(answer.Status, 303);
            QCOMPARE(answer.Location, u"/"_s);
            QCOMPARE(browser.Get(u"/hours"_s).Status, 200);
        } else {
            QCOMPARE(answer.Status, 401);
            // The same words whether the name or the password was wrong.
            QVERIFY(answer.Body.contains("The name, bar code or password is not right."));
            QCOMPARE(browser.Get(u"/hours"_s).Status, 303);
        }
    }

    void wrongPasswordsMakeTheNextTryWait()
    {
        TBrowser browser(m_port);
        // Each wrong try answers 401 and adds to employee 3's count in LOGINFAILURES.
        for (int i = 0; i < TIdentification::WrongInARow; ++i)
            QCOMPARE(browser.SignIn(u"3003"_s, u"guess"_s).Status, 401);
        QCOMPARE(LoginFailures(3), TIdentification::WrongInARow);
        // Even the right password waits, here as at the station.
        const TAnswer waiting = browser.SignIn(u"3003"_s, u"eve-pw"_s);
        QCOMPARE(waiting.Status, 401);
        // The wait applies to the right password too, and the page does not echo the password.
        QVERIFY(waiting.Body.contains("Please wait"));
        QVERIFY(!waiting.Body.contains("eve-pw"));
    }

    void formsWithoutTheirSessionsTokenAreRefused_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("no token") << QString();
        // 64 hex digits, the shape of a real token, but made up.
        QTest::newRow("made up") << QString(64, u'a');
        // Replaced in the test by a token of another session.
        QTest::newRow("another session's") << u"other"_s;
    }
    void formsWithoutTheirSessionsTokenAreRefused()
    {
        QFETCH(QString, token);
        TBrowser other(m_port);
        // A second browser, with its own cookie, fetches a token that belongs to its session only.
        if (token == u"other"_s)
            token = other.Get(u"/signin"_s).FormToken();
        TBrowser browser(m_port);
        // Gives this browser a session of its own, so the only fault in the post is the token.
        browser.Get(u"/signin"_s);
        const TAnswer answer = browser.Post(
            u"/signin"_s, {{u"token"_s, token}, {u"who"_s, u"3003"_s}, {u"password"_s, u"eve-pw"_s}});
        QCOMPARE(answer.Status, 403);
        // Still not signed in, so /hours redirects.
        QCOMPARE(browser.Get(u"/hours"_s).Status, 303);
        // Signed in, signing out needs the token too.
        QCOMPARE(browser.SignIn(u"3003"_s, u"eve-pw"_s).Status, 303);
        // Signing out with a wrong token is refused, and the session stays signed in.
        QCOMPARE(browser.Post(u"/signout"_s, {{u"token"_s, token}}).Status, 403);
        QCOMPARE(browser.Get(u"/hours"_s).Status, 200);
    }

    // With IdleMinutes = N, the clock jumps to N - 1, then to 2(N - 1) minutes ahead. Each jump is
    // N - 1 minutes after the last use, so the session lives on. The last jump to 3N is N + 2
    // minutes after the last use, so the session has ended.
    void aSessionEndsWhenUnused()
    {
        TBrowser browser(m_port);
        QCOMPARE(browser.SignIn(u"Ada Admin"_s, u"ada-pw"_s).Status, 303);
        TClock::Install(std::make_unique<TShiftedClock>((TWebSessions::IdleMinutes - 1) * 60));
        QCOMPARE(browser.Get(u"/board"_s).Status, 200); // used: the idle time starts again
        TClock::Install(std::make_unique<TShiftedClock>(2 * (TWebSessions::IdleMinutes - 1) * 60));
        QCOMPARE(browser.Get(u"/board"_s).Status, 200);
        TClock::Install(std::make_unique<TShiftedClock>((3 * TWebSessions::IdleMinutes) * 60));
        const TAnswer ended = browser.Get(u"/board"_s);
        // Restored before comparing, since a failed QCOMPARE returns at once and would leave the
        // clock shifted.
        TClock::Install(nullptr);
        QCOMPARE(ended.Status, 303);
        // The page asks the browser to sign in again, marking the session as expired.
        QCOMPARE(ended.Location, u"/signin?expired=1"_s);
        // The JSON data answers 401 rather than redirecting.
        QCOMPARE(browser.Get(u"/board.json"_s).Status, 401);
    }

    void onlyAllowedNetworksAreServed()
    {
        quint16 port = 0;
        // Loopback is not in these networks, so every request from this test is from a network
        // that is not allowed.
        const auto server = StartServer(u"10.0.0.0/8, 192.168.0.0/16"_s, &port);
        TBrowser browser(port);
        for (const QString& path : {u"/"_s, u"/signin"_s, u"/static/web.css"_s, u"/board.json"_s}) {
            const TAnswer answer = browser.Get(path);
            QCOMPARE(answer.Status, 403);
            // A refused request gets no session cookie.
            QVERIFY(answer.Header("Set-Cookie").isEmpty());
        }
        TWebConfig loopbackOnly;
        loopbackOnly.AllowedNetworks = TWebConfig::ParseNetworks(u"127.0.0.1"_s);
        // An IPv4-mapped IPv6 address counts as its IPv4 address. A single address without a
        // prefix matches only itself.
        QVERIFY(loopbackOnly.Allows(QHostAddress(u"::ffff:127.0.0.1"_s)));
        QVERIFY(!loopbackOnly.Allows(QHostAddress(u"127.0.0.2"_s)));
        // An entry that is not an address or network makes the whole list throw.
        QVERIFY_THROWS_EXCEPTION(Exception, TWebConfig::ParseNetworks(u"10.0.0.0/8, intranet"_s));
    }

    // A key that is not the certificate's own would let the service start and fail every
    // connection: it is refused when the pair is read.
    void certificateAndKeyMustBelongTogether()
    {
        // A second pair, under other/, apart from the one in initTestCase.
        const QString certificate = m_files.filePath(u"other/certificate.pem"_s);
        const QString key = m_files.filePath(u"other/key.pem"_s);
        WebCertificate::LoadOrCreate(certificate, key, u"other"_s);
        const QString ownKey = m_files.filePath(u"web/key.pem"_s);
        try {
            // Puts the other certificate with the key made in initTestCase.
            WebCertificate::LoadOrCreate(certificate, ownKey, u"other"_s);
            QFAIL("a certificate was read with another certificate's key");
        } catch (const Exception& error) {
            // The message names both files, key first.
            QCOMPARE(error.Message(), u"The key %1 does not belong to the certificate %2."_s.arg(ownKey, certificate));
        }
        // Read of a matching pair gives the certificate LoadOrCreate has already written, not a
        // new one.
        QCOMPARE(WebCertificate::Read(certificate, key).Certificate,
                 WebCertificate::LoadOrCreate(certificate, key, u"other"_s).Certificate);
    }

    // Where a phone opens the pages, from the address listened on, the allowed networks and this
    // computer's own addresses.
    void phoneUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("networks");
        QTest::addColumn<QString>("url");
        // Listening on loopback alone gives no address a phone could open.
        QTest::newRow("this computer only") << u"127.0.0.1"_s << u"0.0.0.0/0"_s << QString();
        // The port 8443 is what a default TWebConfig gives, since this test never sets Port.
        QTest::newRow("one address") << u"192.168.1.20"_s << u"192.168.1.0/24"_s << u"https://192.168.1.20:8443"_s;
        QTest::newRow("one address, not allowed") << u"192.168.1.20"_s << u"10.0.0.0/8"_s << QString();
        QTest::newRow("every IPv4 interface: the allowed one")
            << u"0.0.0.0"_s << u"127.0.0.0/8, 10.0.0.0/8"_s << u"https://10.1.2.3:8443"_s;
        QTest::newRow("every IPv4 interface, none allowed") << u"0.0.0.0"_s << u"172.16.0.0/12"_s << QString();
        QTest::newRow("every IPv6 interface") << u"::"_s << u"10.0.0.0/8, fd00::/8"_s << u"https://[fd00::5]:8443"_s;
    }
    void phoneUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, networks);
        QFETCH(QString, url);
        TWebConfig config;
        config.Address = TWebConfig::ParseAddress(address);
        config.AllowedNetworks = TWebConfig::ParseNetworks(networks);
        const QList<QHostAddress> own{QHostAddress(u"127.0.0.1"_s), QHostAddress(u"fe80::1"_s),
                                      QHostAddress(u"192.168.1.20"_s), QHostAddress(u"10.1.2.3"_s),
                                      QHostAddress(u"fd00::5"_s)};
        // `own` stands for this computer's addresses, so the result does not depend on the machine
        // running the test.
        QCOMPARE(config.PhoneUrl(own), url);
    }

    void whoIsInByPrivileges_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("names");
        // Names come as "last, first", with the markup in this name kept as plain text in the
        // JSON.
        const QString hara = u"<b>O'Hara</b> &, \"Co\""_s;
        QTest::newRow("administrator: everybody")
            << u"Ada Admin"_s << u"ada-pw"_s << 200
            << QStringList{u"Admin, Ada"_s, u"Super, Sam"_s, u"Worker, Eve"_s, u"Other, Olga"_s, hara};
        // Sam's group is 7, which holds everybody but Olga.
        QTest::newRow("supervisor: own group")
            << u"Sam Super"_s << u"sam-pw"_s << 200
            << QStringList{u"Admin, Ada"_s, u"Super, Sam"_s, u"Worker, Eve"_s, hara};
        // An employee is refused both the data and the page.
        QTest::newRow("employee: not at all") << u"Eve Worker"_s << u"eve-pw"_s << 403 << QStringList();
    }
    void whoIsInByPrivileges()
    {
        QFETCH(QString, who);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QStringList, names);
        // Eve stays checked in for the rest of this function and is checked out when the scope
        // ends.
        TEngineScope punch(m_database->AppData());
        TBrowser browser(m_port);
        QCOMPARE(browser.SignIn(who, password).Status, 303);
        const TAnswer data = browser.Get(u"/board.json"_s);
        QCOMPARE(data.Status, status);
        QCOMPARE(browser.Get(u"/board"_s).Status, status);
        if (status != 200)
            return;
        QStringList seen;
        bool eveIn = false;
        // The "employees" array of the board data, one object per person shown.
        for (const QJsonValue& row : QJsonDocument::fromJson(data.Body).object()[u"employees"_s].toArray()) {
            seen << row[u"name"_s].toString();
            if (row[u"name"_s].toString() == u"Worker, Eve"_s)
                eveIn = row[u"in"_s].toBool() && row[u"operation"_s].toString() == u"In"_s;
        }
        // Both lists are sorted, so the order of the board does not matter.
        seen.sort();
        names.sort();
        QCOMPARE(seen, names);
        QVERIFY(eveIn);
    }

    void reportsByPrivileges_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("begins");
        QTest::addColumn<bool>("olgaListed");
        // One fixed period for every row, so the files are made from the same days.
        const QString period = u"&range=period&from=2026-01-01&to=2026-01-31"_s;
        QTest::newRow("time report as CSV, everybody")
            << u"Ada Admin"_s << u"ada-pw"_s << u"kind=1&format=csv"_s + period << 200
            << QByteArray("\xEF\xBB\xBF") << true;
        QTest::newRow("time report as CSV, the supervisor's group")
            << u"Sam Super"_s << u"sam-pw"_s << u"kind=1&format=csv"_s + period << 200
            << QByteArray("\xEF\xBB\xBF") << false;
        QTest::newRow("exceptions as PDF")
            << u"Ada Admin"_s << u"ada-pw"_s << u"kind=4&details=1&format=pdf"_s + period << 200
            << QByteArray("%PDF") << false;
        QTest::newRow("punctuality as HTML")
            << u"Sam Super"_s << u"sam-pw"_s << u"kind=3&format=html"_s + period << 200 << QByteArray("<")
            << false;
        QTest::newRow("a format the pages do not give")
            << u"Ada Admin"_s << u"ada-pw"_s << u"kind=1&format=ndr"_s + period << 404 << QByteArray()
            << false;
        QTest::newRow("an employee") << u"Eve Worker"_s << u"eve-pw"_s << u"kind=1&format=csv"_s + period
                                     << 403 << QByteArray() << false;
    }
    void reportsByPrivileges()
    {
        QFETCH(QString, who);
        QFETCH(QString, password);
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(QByteArray, begins);
        QFETCH(bool, olgaListed);
        TBrowser browser(m_port);
        QCOMPARE(browser.SignIn(who, password).Status, 303);
        // The query picks the kind of report, its format and its period.
        const TAnswer report = browser.Get(u"/reports/file?"_s + query);
        QCOMPARE(report.Status, status);
        if (status != 200)
            return;
        // On failure, the first 40 bytes are shown.
        QVERIFY2(report.Body.startsWith(begins), report.Body.left(40));
        // Reports come as a download, not as a page.
        QVERIFY(report.Header("Content-Disposition").startsWith("attachment"));
        // Only the CSV is plain text, so only there is Olga's name searched for.
        if (query.contains(u"format=csv"_s))
            QCOMPARE(report.Body.contains("Other, Olga"), olgaListed);
    }

    void valuesArePageTextNotMarkup()
    {
        TBrowser browser(m_port);
        QCOMPARE(browser.SignIn(u"Ada Admin"_s, u"ada-pw"_s).Status, 303);
        const QByteArray board = browser.Get(u"/board"_s).Body;
        // Every special character of the name is written as an HTML entity: <, >, ', & and the
        // double quotes.
        QVERIFY2(board.contains("&lt;b&gt;O&#39;Hara&lt;/b&gt; &amp;, &quot;Co&quot;"), board);
        QVERIFY(!board.contains("<b>O'Hara"));
        // A name typed into the sign-in form comes back as text as well.
        TBrowser stranger(m_port);
        // A browser not signed in posts markup as the name; the refusal page must not give it back
        // as a tag.
        const QByteArray refused = stranger.SignIn(u"<img src=x onerror=alert(1)>"_s, u"x"_s).Body;
        QVERIFY(!refused.contains("<img"));
    }

    void spanishFromTheBrowserOrTheSwitch()
    {
        TBrowser browser(m_port);
        // Built by hand, since Send always asks for English.
        QNetworkRequest request(QUrl(u"https://127.0.0.1:%1/signin"_s.arg(m_port)));
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        request.setSslConfiguration(tls);
        // French, weighted highest, is passed over and es-MX is served as Spanish.
        request.setRawHeader("Accept-Language", "fr;q=1, es-MX;q=0.8, en;q=0.5");
        // Goes through the browser's manager so that any cookie the answer sets is there for the
        // later requests.
        QNetworkReply* reply = browser.Manager().get(request);
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 20'000));
        const QByteArray page = reply->readAll();
        // The reply has already finished, so it can be deleted right away.
        delete reply;
        QVERIFY2(page.contains("<html lang=\"es\"") && page.contains("Contraseña"), page);
        // The switch wins over the browser's wish, and is remembered.
        QVERIFY(browser.Get(u"/signin?lang=es"_s).Body.contains("<html lang=\"es\""));
        QVERIFY(browser.Get(u"/signin"_s).Body.contains("<html lang=\"es\""));
        // Switching back to English works the same way.
        QVERIFY(browser.Get(u"/signin?lang=en"_s).Body.contains("<html lang=\"en\""));
    }

    void pairing_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("paired");
        QTest::newRow("the key") << u"key"_s << true;
        QTest::newRow("the key as typed from paper") << u"typed"_s << true;
        QTest::newRow("a wrong key") << u"wrong"_s << false;
        QTest::newRow("a revoked key") << u"revoked"_s << false;
    }
    // All rows use the SQLite tablet site and one devices file, so each row registers a name of
    // its own made from its data tag.
    void pairing()
    {
        QFETCH(QString, given);
        QFETCH(bool, paired);
        TTabletSite& site = m_tablets[TClockTestDatabase::Sqlite];
        const QString name = u"Pairing "_s + QString::fromLatin1(QTest::currentDataTag());
        const QString key = site.Devices->Register(name);
        // The key is revoked before the browser ever uses it.
        if (given == u"revoked"_s)
            site.Devices->Revoke(name);
        QString typed = key;
        if (given == u"typed"_s)
            typed = u"  "_s + key.left(32).toUpper() + u" - "_s + key.mid(32) + u" "_s;
        else if (given == u"wrong"_s)
            typed = QString(key).replace(10, 1, key[10] == u'a' ? u"b"_s : u"a"_s);

        TBrowser browser(site.Port);
        // A browser that has not been paired is sent to /pair.
        QCOMPARE(browser.Get(u"/tablet"_s).Location, u"/pair"_s);
        const TAnswer answer = browser.Pair(typed);
        const TAnswer tablet = browser.Get(u"/tablet"_s);
        if (!paired) {
            QCOMPARE(answer.Status, 401);
            QVERIFY(answer.Body.contains("This key is not registered."));
            // A refused key sets no device cookie.
            QVERIFY(!answer.Header("Set-Cookie").contains("hv_device"));
            QCOMPARE(tablet.Status, 303);
            return;
        }
        QCOMPARE(answer.Status, 303);
        QCOMPARE(answer.Location, u"/tablet"_s);
        const QByteArray cookie = answer.Header("Set-Cookie");
        // The cookie holds the key in its registered form, even when it was typed with blanks,
        // dashes and upper case.
        QVERIFY2(cookie.contains(QByteArray("hv_device=" + key.toLatin1())) && cookie.contains("HttpOnly") &&
                     cookie.contains("Secure") && cookie.contains("SameSite=Strict") &&
                     cookie.contains("Max-Age="),
                 cookie);
        QCOMPARE(tablet.Status, 200);
        QVERIFY(tablet.Body.contains("id=\"clock\""));
        // The tablet page shows the device's own name.
        QVERIFY(tablet.Body.contains(name.toUtf8()));
        const QList<TWebDevice> devices = site.Devices->List();
        // Pairing counts as a use of the key.
        QVERIFY(std::any_of(devices.begin(), devices.end(), [&](const TWebDevice& device) {
            return device.Name == name && device.LastUsed.isValid();
        }));
        // The JSON data gives the same form token as the page, both from this browser's session.
        const TAnswer data = browser.Get(u"/tablet.json"_s);
        QCOMPARE(data.Status, 200);
        QCOMPARE(QJsonDocument::fromJson(data.Body).object()[u"token"_s].toString(), tablet.FormToken());
    }

    void aRevokedTabletStopsAtTheNextRequest()
    {
        TTabletSite& site = m_tablets[TClockTestDatabase::Sqlite];
        TClockTestDatabase& database = *m_databases[TClockTestDatabase::Sqlite];
        ResetPunches(database);
        TBrowser browser(site.Port);
        QCOMPARE(browser.Pair(site.Devices->Register(u"Revoked soon"_s)).Status, 303);
        // The token is taken while the device is still registered, so only the revocation can
        // cause the refusal.
        const QString token = browser.Get(u"/tablet"_s).FormToken();
        QVERIFY(site.Devices->Revoke(u"Revoked soon"_s));

        const TAnswer punch =
            browser.Post(u"/tablet"_s, {{u"token"_s, token}, {u"action"_s, u"in"_s}, {u"who"_s, u"5005"_s}});
        // The punch is refused, the device cookie is cleared, and no check record is written.
        QCOMPARE(punch.Status, 403);
        QVERIFY(punch.Body.contains("nothing was recorded"));
        QVERIFY(punch.Header("Set-Cookie").contains("hv_device=;"));
        QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 0);
        // The cookie is gone: the pages ask for a key again.
        QCOMPARE(browser.Get(u"/tablet"_s).Location, u"/pair"_s);
        QCOMPARE(browser.Get(u"/tablet.json"_s).Status, 401);
    }

    // Every backend gets all three ways of punching.
    void tabletPunchesInAndOut_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<int>("employee");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        for (const TBackend backend : TClockTestDatabase::AllBackends()) {
            const QByteArray kind = TClockTestDatabase::Name(backend).toLatin1();
            QTest::addRow("%s: bar code, no password kept", kind.constData())
                << backend << 5 << u"5005"_s << QString();
            QTest::addRow("%s: bar code and password", kind.constData())
                << backend << 3 << u"3003"_s << u"eve-pw"_s;
            QTest::addRow("%s: name and password", kind.constData())
                << backend << 3 << u"eve worker"_s << u"eve-pw"_s;
        }
    }
    // Each backend has its own devices file. The names only need to differ between rows of one
    // backend, and so they come from the part of the tag after the backend name.
    void tabletPunchesInAndOut()
    {
        QFETCH(TBackend, backend);
        QFETCH(int, employee);
        QFETCH(QString, who);
        QFETCH(QString, password);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        ResetPunches(*database);
        TTabletSite& site = m_tablets[backend];
        const QString device = u"Tablet \u00f1 %1"_s.arg(
            QString::fromLatin1(QTest::currentDataTag()).section(u':', 1).trimmed());
        TBrowser browser(site.Port);
        QCOMPARE(browser.Pair(site.Devices->Register(device)).Status, 303);

        const TAnswer in =
            browser.Punch({{u"action"_s, u"in"_s}, {u"who"_s, who}, {u"password"_s, password}});
        QCOMPARE(in.Status, 200);
        QVERIFY2(in.Body.contains("Checked In"), in.Body);
        // Only the in-station is set after the check-in, so the out part is empty.
        QCOMPARE(RecordStations(*database, employee), device + u'/');
        const TAnswer out =
            browser.Punch({{u"action"_s, u"out"_s}, {u"who"_s, who}, {u"password"_s, password}});
        QCOMPARE(out.Status, 200);
        QVERIFY2(out.Body.contains("Checked Out"), out.Body);
        QCOMPARE(RecordStations(*database, employee), device + u'/' + device);
        // After the check-out, the employee's last operation is 0 again.
        QCOMPARE(
            database->Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(employee))
                .toInt(),
            0);
        // The computer's own station is not touched by the device's punches.
        QVERIFY(database->AppData().AppRegistry().StationId != site.Devices->List().constFirst().StationId);
    }

    void tabletRefusals_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("says");
        // Eve is employee 3.
        QTest::addColumn<int>("failures"); // Eve's wrong passwords afterwards
        // A wrong password counts as a failure, just as at the sign-in page.
        QTest::newRow("wrong password, counted") << QString() << u"in"_s << u"3003"_s << u"ada-pw"_s << true
                                                 << 422 << QByteArray("Wrong password!") << 1;
        // A missing password only asks for one and does not count as a failure.
        QTest::newRow("no password, not counted") << QString() << u"in"_s << u"3003"_s << QString() << true
                                                  << 422 << QByteArray("Type your password") << 0;
        QTest::newRow("nobody of that bar code")
            << QString() << u"in"_s << u"999"_s << QString() << true << 422 << QByteArray("not right") << 0;
        // The typed markup comes back as escaped text.
        QTest::newRow("markup as the name") << QString() << u"in"_s << u"<img src=x onerror=alert(1)>"_s
                                            << QString() << true << 422 << QByteArray("&lt;img src=x") << 0;
        // After ResetPunches nobody is in, so a check-out is refused.
        QTest::newRow("already checked out") << QString() << u"out"_s << u"3003"_s << u"eve-pw"_s << true
                                             << 422 << QByteArray("already Checked Out") << 0;
        // The wait starts from wrong passwords at this site's sign-in page, on the same database,
        // and also holds the right password back at the tablet.
        QTest::newRow("the wait after wrong passwords at the sign-in page")
            << u"wrong passwords"_s << u"in"_s << u"3003"_s << u"eve-pw"_s << true << 422
            << QByteArray("Please wait") << TIdentification::WrongInARow;
        // Employee 5 marked for fingerprint alone cannot punch from the tablet.
        QTest::newRow("a fingerprint alone") << u"fingerprint"_s << u"in"_s << u"5005"_s << QString() << true
                                             << 422 << QByteArray("fingerprint reader") << 0;
        // Posted straight, with no token field at all.
        QTest::newRow("without the form's token") << QString() << u"in"_s << u"3003"_s << u"eve-pw"_s << false
                                                  << 403 << QByteArray("The form has expired") << 0;
    }
    void tabletRefusals()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, who);
        QFETCH(QString, password);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        QFETCH(QByteArray, says);
        QFETCH(int, failures);
        TClockTestDatabase& database = *m_databases[TClockTestDatabase::Sqlite];
        TTabletSite& site = m_tablets[TClockTestDatabase::Sqlite];
        // Clears earlier records and failures, so the checks below count only this row.
        ResetPunches(database);
        if (before == u"wrong passwords"_s) {
            TBrowser other(site.Port);
            // A separate browser, so the tablet's own session is untouched.
            for (int i = 0; i < TIdentification::WrongInARow; ++i)
                other.SignIn(u"3003"_s, u"guess"_s);
        } else if (before == u"fingerprint"_s) {
            // ResetPunches sets this back to 0 for the next row.
            database.Execute(u"UPDATE EMPLOYEES SET AUTHFINGERPRINT = 1 WHERE EMPLOYEEID = 5"_s);
        }
        TBrowser browser(site.Port);
        // A name of its own per row, since every row shares the SQLite site's devices file.
        const QString device = u"Refusing "_s + QString::fromLatin1(QTest::currentDataTag());
        QCOMPARE(browser.Pair(site.Devices->Register(device)).Status, 303);
        const QList<QPair<QString, QString>> fields{
            {u"action"_s, action}, {u"who"_s, who}, {u"password"_s, password}};
        const TAnswer answer = withToken ? browser.Punch(fields) : browser.Post(u"/tablet"_s, fields);
        QCOMPARE(answer.Status, status);
        QVERIFY2(answer.Body.contains(says), answer.Body);
        // A refused punch writes no check record.
        QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 0);
        QCOMPARE(LoginFailuresOf(database, 3), failures);
        // What was typed comes back as text, but never the password.
        QVERIFY(!answer.Body.contains("<img"));
        // Only a password that was given can be searched for.
        if (!password.isEmpty())
            QVERIFY(!answer.Body.contains(password.toUtf8()));
    }

    void checkOutReasonAndNote_data() { TClockTestDatabase::AddBackendRows(); }
    // Employee 3 is marked to give a reason when leaving, so the check-out needs one from the
    // list.
    void checkOutReasonAndNote()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        ResetPunches(*database);
        // Emptied first, so the one reason added is the only entry and comes first in Load.
        database->Execute(u"DELETE FROM CHECKOUTREASONS"_s);
        TCheckOutReasons reasons(database->AppData());
        reasons.Add(u"Doctor"_s, u"01"_s);
        // The id is assigned by the database, so it is read back and not assumed.
        const int reasonId = reasons.Load().constFirst().ReasonId;
        database->Execute(u"UPDATE EMPLOYEES SET CHECKOUTREASON = 1 WHERE EMPLOYEEID = 3"_s);
        TTabletSite& site = m_tablets[backend];
        TBrowser browser(site.Port);
        QCOMPARE(browser.Pair(site.Devices->Register(u"Reasons"_s)).Status, 303);
        QCOMPARE(browser.Punch({{u"action"_s, u"in"_s}, {u"who"_s, u"3003"_s}, {u"password"_s, u"eve-pw"_s}})
                     .Status,
                 200);

        // A CRLF line break, an accented letter and an emoji outside the basic plane.
        const QString note = u"Back at 3 \u00f1 \U0001F600\r\nCall me"_s;
        QList<QPair<QString, QString>> out{
            {u"action"_s, u"out"_s}, {u"who"_s, u"3003"_s}, {u"password"_s, u"eve-pw"_s}, {u"note"_s, note}};
        // Without a reason, or with one not in the list, the form asks for it and keeps what was typed.
        for (const QString& reason : {QString(), u"99999"_s}) {
            // An empty reason and an id not in the list are both refused.
            const TAnswer asked = browser.Punch(out + QList<QPair<QString, QString>>{{u"reason"_s, reason}});
            QCOMPARE(asked.Status, 422);
            QVERIFY(asked.Body.contains("Choose the leaving reason"));
            // The form comes back with the bar code still filled in.
            QVERIFY(asked.Body.contains("value=\"3003\""));
            // Still checked in, since nothing was recorded.
            QCOMPARE(database->Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = 3"_s).toInt(),
                     1);
        }
        // Now the form carries the one real reason id.
        out.append({u"reason"_s, QString::number(reasonId)});
        QCOMPARE(browser.Punch(out).Status, 200);
        QCOMPARE(database->Scalar(u"SELECT REASONID FROM CHECKRECORD WHERE EMPLOYEEID = 3"_s).toInt(),
                 reasonId);
        // The CRLF is stored as a single LF, and the other characters are kept as typed.
        QCOMPARE(database->Scalar(u"SELECT NOTE FROM CHECKRECORD WHERE EMPLOYEEID = 3"_s).toString(),
                 u"Back at 3 \u00f1 \U0001F600\nCall me"_s);
    }

private:
    // Eve checks in through the punch engine for the board, and out again afterwards.
    class TEngineScope
    {
    public:
        // Uses the parameter, not m_appData, since m_engine is declared first and so is built
        // before m_appData is set.
        explicit TEngineScope(TdtmAppData& appData)
            : m_engine(appData.Database(), appData.Settings()), m_appData(appData)
        {
            // Eve checks in at the database's time, so the board shows her as in.
            m_engine.RegisterCheckIn({.EmployeeId = 3, .PunchTime = appData.GetServerTime()});
        }
        ~TEngineScope()
        {
            // The server time counts in days, so 1.0 / 24 / 60 is one minute. The check-out comes
            // one minute after the current time.
            m_engine.RegisterCheckOut(
                {.EmployeeId = 3, .PunchTime = m_appData.GetServerTime() + 1.0 / 24 / 60});
        }

    private:
        // Declared before m_appData, and so built first.
        TPunchEngine m_engine;
        // A reference, so the app data must outlive the scope.
        TdtmAppData& m_appData;
    };
};

// Runs the test class as its own program.
QTEST_MAIN(TestWebServer)
#include "tst_webserver.moc"
