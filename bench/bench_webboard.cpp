// The web pages' status board under load: 200 active employees (half of them checked in through the
// punch engine) on a SQLite file, the server on a loopback port with its self-signed certificate,
// and a few client threads asking /board.json one request after another on kept-alive connections
// for a fixed time, signed in as the administrator. Prints requests per second and the median,
// 99th percentile and largest latency.
//
//   bench_webboard [seconds=10] [clients=4]

#include "WebTestSite.h"
#include "uPasswordHash.h"
#include "uPunchEngine.h"
#include "uWebCertificate.h"
#include "uWebServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int Employees = 200;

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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int clients = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    PasswordHash::SetCost(PasswordHash::LowestCost());
    TClockTestDatabase database(TClockTestDatabase::Sqlite);
    if (!database.Start())
        return 1;
    AddStaff(database);
    QTemporaryDir files;
    const TWebCredentials credentials =
        WebCertificate::LoadOrCreate(files.filePath(u"c.pem"_s), files.filePath(u"k.pem"_s), u"bench"_s);
    TWebConfig config;
    config.Port = 0;
    config.AllowedNetworks = TWebConfig::ParseNetworks(u"127.0.0.0/8"_s);
    TWebServer server(database.AppData(), config);
    const quint16 port = server.Start(credentials);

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
    const auto at = [&](double share) {
        return latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))];
    };
    std::printf("status board, %d employees, %d clients, %.1f s: %zu requests, %.0f requests/s\n"
                "latency: median %.2f ms, 99th percentile %.2f ms, largest %.2f ms\n",
                Employees, clients, elapsed, latencies.size(), latencies.size() / elapsed,
                Milliseconds(at(0.5)), Milliseconds(at(0.99)), Milliseconds(latencies.back()));
    return 0;
}
