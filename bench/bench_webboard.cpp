// The web pages' status board under load: 200 active employees (half of them checked in through the
// punch engine) on a database of the test kind, the server on a loopback port with its self-signed
// certificate, and a few client threads asking /board.json one request after another on kept-alive
// connections for a fixed time, signed in as the administrator. Meanwhile another station, a
// process of its own on the same database, checks the employees in and out in turn through the
// punch engine at a steady rate. Prints requests per second with the median, 99th percentile and
// largest latency, and beside them the punch rate reached and how long a punch took.
//
//   bench_webboard [seconds=10] [clients=4] [punches per second=8] [sqlite|mariadb]
//
// 0 punches per second leaves the other station out, for comparison. mariadb needs the servers of
// scripts/test-servers.

#include "tests/web/WebTestSite.h"
#include "foundation/uExceptions.h"
#include "foundation/uPasswordHash.h"
#include "clock/uPunchEngine.h"
#include "web/uWebCertificate.h"
#include "web/uWebServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int Employees = 200;
const char* const PuncherVariable = "HORAVANT_BENCH_PUNCHER";

QNetworkRequest Request(quint16 port, const QString& path, const QByteArray& cookie)
{
    QNetworkRequest request(QUrl(u"https://127.0.0.1:%1%2"_s.arg(port).arg(path)));
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    return request;
}

QNetworkReply* Wait(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    return reply;
}

// Runs in a thread of its own: signs in as the administrator, then asks for the board until the time is up.
void Client(quint16 port, qint64 milliseconds, std::vector<qint64>& latencies, std::mutex& lock)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> page(Wait(manager.get(Request(port, u"/signin"_s, {}))));
    const QByteArray cookie = page->rawHeader("Set-Cookie").split(';').constFirst();
    const QString body = QString::fromUtf8(page->readAll());
    const qsizetype at = body.indexOf(u"name=\"token\" value=\""_s) + 20;
    QUrlQuery form;
    form.addQueryItem(u"token"_s, body.mid(at, 64));
    form.addQueryItem(u"who"_s, u"Ada Admin"_s);
    form.addQueryItem(u"password"_s, u"ada-pw"_s);
    QNetworkRequest post = Request(port, u"/signin"_s, cookie);
    post.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    std::unique_ptr<QNetworkReply> signedIn(
        Wait(manager.post(post, form.toString(QUrl::FullyEncoded).toUtf8())));
    const QByteArray session = signedIn->rawHeader("Set-Cookie").split(';').constFirst();

    std::vector<qint64> own;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < milliseconds) {
        QElapsedTimer one;
        one.start();
        std::unique_ptr<QNetworkReply> reply(Wait(manager.get(Request(port, u"/board.json"_s, session))));
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
            reply->readAll().isEmpty()) {
            std::fprintf(stderr, "board request failed: %s\n", qPrintable(reply->errorString()));
            break;
        }
        own.push_back(one.nsecsElapsed());
    }
    const std::lock_guard guard(lock);
    latencies.insert(latencies.end(), own.begin(), own.end());
}

void AddStaff(TClockTestDatabase& database)
{
    WebTestSite::AddPeople(database);
    const int first = WebTestSite::People().size() + 1;
    for (int id = first; id <= Employees; ++id)
        database.AddEmployee(id, WebTestSite::Group);
    database.Execute(u"UPDATE EMPLOYEES SET EMPLOYEESTATUS = 1"_s);
    TPunchEngine engine(database.AppData().Database(), database.AppData().Settings());
    for (int id = first; id <= Employees; id += 2)
        engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = database.AppData().GetServerTime()});
}

double Milliseconds(qint64 nanoseconds)
{
    return nanoseconds / 1e6;
}

// The value at `share` (0.5 the median) of sorted values.
qint64 At(const std::vector<qint64>& sorted, double share)
{
    return sorted[std::min(sorted.size() - 1, size_t(share * sorted.size()))];
}

// The other station, in a process of its own: PuncherVariable is "settings root|punches per
// second|seconds". It says "ready" once its data module has started, then punches each employee
// in or out, as the last operation says, in turn, one punch every 1/rate seconds, and ends with
// "stored refused failed seconds median-ns p99-ns".
int RunPuncher(const QString& arguments)
{
    const QStringList parts = arguments.split(u'|');
    std::unique_ptr<TdtmAppData> station;
    try {
        station = TClockTestDatabase::StartStationIn(parts.at(0));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    TdtmAppData& appData = *station;
    TPunchEngine engine(appData.Database(), appData.Settings());
    const double rate = parts.at(1).toDouble();
    const qint64 milliseconds = parts.at(2).toLongLong() * 1000;
    std::printf("ready\n");
    std::fflush(stdout);

    int stored = 0, refused = 0, failed = 0;
    std::vector<qint64> durations;
    QElapsedTimer clock;
    clock.start();
    for (qint64 punch = 0;; ++punch) {
        const qint64 due = qint64(punch * 1000 / rate);
        if (due >= milliseconds)
            break;
        if (due > clock.elapsed())
            QThread::msleep(quint64(due - clock.elapsed()));
        const int employee = int(punch % Employees) + 1;
        QElapsedTimer one;
        one.start();
        try {
            const TDateTime now = appData.GetServerTime();
            if (appData.GetLastOperation(employee) == LastOperation::CheckedIn)
                engine.RegisterCheckOut({.EmployeeId = employee, .PunchTime = now});
            else
                engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = now});
            ++stored;
        } catch (const EPunchRefused&) {
            ++refused;
        } catch (const Exception& error) {
            std::fprintf(stderr, "punch failed: %s\n%s\n", qPrintable(error.Message()), qPrintable(error.Details()));
            ++failed;
        }
        durations.push_back(one.nsecsElapsed());
    }
    std::sort(durations.begin(), durations.end());
    std::printf("%d %d %d %.3f %lld %lld\n", stored, refused, failed, clock.nsecsElapsed() / 1e9,
                durations.empty() ? 0LL : (long long)At(durations, 0.5),
                durations.empty() ? 0LL : (long long)At(durations, 0.99));
    return 0;
}

// Starts the other station on `database` and waits until it is ready to punch.
std::unique_ptr<QProcess> StartPuncher(const TClockTestDatabase& database, double rate, int seconds)
{
    auto puncher = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PuncherVariable),
                       u"%1|%2|%3"_s.arg(database.SettingsRoot()).arg(rate).arg(seconds));
    puncher->setProcessEnvironment(environment);
    puncher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    puncher->start(QCoreApplication::applicationFilePath(), {});
    while (!puncher->canReadLine() && puncher->waitForReadyRead(60000)) {
    }
    if (puncher->readLine().trimmed() != "ready") {
        std::fprintf(stderr, "the punching station did not start\n");
        return nullptr;
    }
    return puncher;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(PuncherVariable))
        return RunPuncher(qEnvironmentVariable(PuncherVariable));
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int clients = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const double rate = argc > 3 ? std::max(0.0, atof(argv[3])) : 8.0;
    const QString backendName = argc > 4 ? QString::fromLocal8Bit(argv[4]) : u"sqlite"_s;
    const auto backend = backendName == u"mariadb"_s ? TClockTestDatabase::MariaDb : TClockTestDatabase::Sqlite;
    PasswordHash::SetCost(PasswordHash::LowestCost());
    TClockTestDatabase database(backend);
    if (!database.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(TestServers::MissingServersMessage()));
        return 1;
    }
    AddStaff(database);
    QTemporaryDir files;
    const TWebCredentials credentials =
        WebCertificate::LoadOrCreate(files.filePath(u"c.pem"_s), files.filePath(u"k.pem"_s), u"bench"_s);
    TWebConfig config;
    config.Port = 0;
    config.AllowedNetworks = TWebConfig::ParseNetworks(u"127.0.0.0/8"_s);
    TWebServer server(database.AppData(), config);
    const quint16 port = server.Start(credentials);
    const std::unique_ptr<QProcess> puncher = rate > 0 ? StartPuncher(database, rate, seconds) : nullptr;
    if (rate > 0 && !puncher)
        return 1;

    std::vector<qint64> latencies;
    std::mutex lock;
    std::vector<QThread*> threads;
    QElapsedTimer wall;
    wall.start();
    int running = clients;
    for (int i = 0; i < clients; ++i) {
        QThread* thread =
            QThread::create(Client, port, qint64(seconds) * 1000, std::ref(latencies), std::ref(lock));
        QObject::connect(thread, &QThread::finished, &application, [&] {
            if (--running == 0)
                QCoreApplication::quit();
        });
        threads.push_back(thread);
        thread->start();
    }
    QCoreApplication::exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    if (latencies.empty())
        return 1;
    std::sort(latencies.begin(), latencies.end());
    std::printf("status board, %s, %d employees, %d clients, %.1f s: %zu requests, %.0f requests/s\n"
                "latency: median %.2f ms, 99th percentile %.2f ms, largest %.2f ms\n",
                qPrintable(TClockTestDatabase::Name(backend)), Employees, clients, elapsed, latencies.size(),
                latencies.size() / elapsed, Milliseconds(At(latencies, 0.5)), Milliseconds(At(latencies, 0.99)),
                Milliseconds(latencies.back()));
    if (!puncher) {
        std::printf("no other station punching\n");
        return 0;
    }
    puncher->waitForFinished(60000);
    const QStringList punched = QString::fromLatin1(puncher->readAll()).split(u' ', Qt::SkipEmptyParts);
    if (punched.size() != 6)
        return 1;
    const int stored = punched[0].toInt();
    const double punchSeconds = punched[3].toDouble();
    std::printf("punches by another station meanwhile: %d stored in %.1f s, %.1f/s (asked %.1f/s), %d refused, "
                "%d failed; a punch took median %.2f ms, 99th percentile %.2f ms\n",
                stored, punchSeconds, stored / punchSeconds, rate, punched[1].toInt(), punched[2].toInt(),
                Milliseconds(punched[4].toLongLong()), Milliseconds(punched[5].toLongLong()));
    return 0;
}
