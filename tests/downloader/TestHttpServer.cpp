#include "tests/downloader/TestHttpServer.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
QSemaphore g_ready;
}

// One client: reads the request line and headers, then answers by the path.
class TConnection final : public QObject
{
public:
    TConnection(TTestHttpServer& server, QTcpSocket* socket) : QObject(socket), m_server(server), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { Read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void Read()
    {
        m_request += m_socket->readAll();
        if (m_answered || !m_request.contains("\r\n\r\n"))
            return;
        m_answered = true;
        const QString line = QString::fromLatin1(m_request.left(m_request.indexOf("\r\n")));
        m_server.Record(line);
        QString path = line.section(u' ', 1, 1);
        if (path.startsWith(u"http://"_s))
            path = u'/' + path.section(u'/', 3);
        const QString kind = path.section(u'/', 1, 1);
        const QString name = path.section(u'/', 2);
        if (kind == u"files"_s && !m_server.Content(name).isNull()) {
            const QByteArray content = m_server.Content(name);
            Header(200, content.size());
            m_socket->write(content);
            m_socket->disconnectFromHost();
        } else if (kind == u"stall"_s) {
            Header(200, 100000);
            m_socket->write(QByteArray(1000, 'x'));
        } else if (kind == u"slow"_s) {
            Header(200, 1 << 20);
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, timer] {
                m_socket->write(QByteArray(4096, 's'));
                if ((m_sent += 4096) >= (1 << 20)) {
                    timer->stop();
                    m_socket->disconnectFromHost();
                }
            });
            timer->start(20);
        } else if (kind == u"endless"_s || kind == u"drip"_s) {
            const bool endless = kind == u"endless"_s;
            m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                            + (endless ? QByteArray() : "Content-Length: 1000\r\n"_ba) + "Connection: close\r\n\r\n");
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, endless] {
                if (m_socket->state() == QAbstractSocket::ConnectedState)
                    m_socket->write(endless ? QByteArray(64 * 1024, 'e') : "dd"_ba);
            });
            timer->start(endless ? 5 : 200);
        } else {
            const QByteArray body = "not found";
            m_socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: " + QByteArray::number(body.size()) +
                            "\r\nConnection: close\r\n\r\n" + body);
            m_socket->disconnectFromHost();
        }
    }
    void Header(int status, qint64 length)
    {
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + " OK\r\nContent-Type: application/octet-stream\r\n"
                        "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n");
    }

    TTestHttpServer& m_server;
    QTcpSocket* m_socket;
    QByteArray m_request;
    bool m_answered = false;
    qint64 m_sent = 0;
};

TTestHttpServer::TTestHttpServer()
{
    start();
    g_ready.acquire();
}

TTestHttpServer::~TTestHttpServer()
{
    quit();
    wait();
}

QString TTestHttpServer::Url(const QString& path) const
{
    return u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(path);
}

void TTestHttpServer::Serve(const QString& name, const QByteArray& content)
{
    QMutexLocker locker(&m_lock);
    m_files.insert(name, content);
}

QStringList TTestHttpServer::RequestLines() const
{
    QMutexLocker locker(&m_lock);
    return m_requestLines;
}

QByteArray TTestHttpServer::Content(const QString& name) const
{
    QMutexLocker locker(&m_lock);
    return m_files.value(name);
}

void TTestHttpServer::Record(const QString& line)
{
    QMutexLocker locker(&m_lock);
    m_requestLines.append(line);
}

void TTestHttpServer::run()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    m_port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            new TConnection(*this, socket);
    });
    g_ready.release();
    exec();
}
