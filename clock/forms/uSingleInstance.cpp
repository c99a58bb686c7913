#include "uSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The running copy answers at once; a socket nobody serves fails at once too.
constexpr int ConnectTimeoutMs = 1000;
const QByteArray ActivateRequest = "activate\n";

} // namespace

TSingleInstance::TSingleInstance(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultKey()
{
    // Per user and per settings folder: two copies with the same settings and data would be two
    // stations on one reader and one database; a copy with settings of its own (a test) is not.
    const QByteArray folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toUtf8();
    return u"Ostrelo.KronvikClock2.%1.%2"_s.arg(::getuid()).arg(qHash(folder), 0, 16);
}

bool TSingleInstance::ActivateRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                emit ActivationRequested();
            }
        });
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(m_key))
        return true;
    // Nobody answered on it (ActivateRunningInstance came first): the socket file is a crashed
    // copy's.
    QLocalServer::removeServer(m_key);
    return m_server->listen(m_key);
}
