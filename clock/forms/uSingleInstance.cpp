#include "clock/forms/uSingleInstance.h"

#include "foundation/uBackgroundWork.h"
#include "foundation/uLog.h"
#include "foundation/uRuntimeDirectory.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The running copy answers at once; a socket nobody serves fails at once too.
constexpr int AnswerTimeoutMs = 1000;
const QByteArray ActivateRequest = "activate\n";
const QByteArray ActivateAnswer = "activated\n";

// The user and process of the program listening at the other end.
struct TPeer {
    uid_t uid = uid_t(-1);
    pid_t pid = 0;
};

TPeer PeerOf(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return {};
    return {credentials.uid, credentials.pid};
}

// True when the peer runs this same program: a station that is busy (a long report, a slow
// database) may not answer in time, but is a station all the same.
bool RunsThisProgram(pid_t pid)
{
    const QString program = QFileInfo(u"/proc/%1/exe"_s.arg(pid)).symLinkTarget();
    return pid > 0 && !program.isEmpty() && program == QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
}

// Waits for the answer line with the event loop running, so a station in this same process (a
// test) can answer too.
QByteArray ReadAnswer(QLocalSocket& socket)
{
    BackgroundWork::TWait wait{QDeadlineTimer(AnswerTimeoutMs)};
    wait.EndOn(&socket, &QLocalSocket::readyRead, [&socket] { return socket.canReadLine(); });
    wait.EndOn(&socket, &QLocalSocket::disconnected);
    if (!socket.canReadLine())
        wait.Run();
    return socket.canReadLine() ? socket.readLine(ActivateAnswer.size() + 1) : QByteArray();
}

} // namespace

TSingleInstance::TSingleInstance(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultKey()
{
    // Per user and per settings folder: two copies with the same settings and data would be two
    // stations on one reader and one database; a copy with settings of its own (a test) is not.
    const QByteArray folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toUtf8();
    const QString name = u"Ostrelo.KronvikClock2.%1.%2"_s.arg(::getuid()).arg(qHash(folder), 0, 16);
    const QString runtime = RuntimeDirectory::Path();
    return runtime.isEmpty() ? name : runtime + u'/' + name;
}

TSingleInstance::TAnswer TSingleInstance::ActivateRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(AnswerTimeoutMs))
        return TAnswer::Nobody;
    const TPeer peer = PeerOf(socket);
    if (peer.uid != ::getuid()) {
        Log::Warning(
            u"The station's socket %1 is held by a program of another user (user %2, process %3); the "
            "station starts anyway."_s.arg(m_key)
                .arg(qlonglong(peer.uid))
                .arg(peer.pid));
        return TAnswer::Stranger;
    }
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(AnswerTimeoutMs);
    if (ReadAnswer(socket) != ActivateAnswer) {
        if (RunsThisProgram(peer.pid)) {
            Log::Info(u"The running station (process %1) did not answer in time; it is left running."_s.arg(
                peer.pid));
            return TAnswer::RunningStation;
        }
        Log::Warning(u"A program that is not a station (process %1) listens on the station's socket %2; the "
                     "station starts anyway and takes the socket over."_s.arg(peer.pid)
                         .arg(m_key));
        return TAnswer::Stranger;
    }
    socket.disconnectFromServer();
    return TAnswer::RunningStation;
}

bool TSingleInstance::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    if (socket->readLine(ActivateRequest.size() + 1) == ActivateRequest) {
                        socket->write(ActivateAnswer);
                        emit ActivationRequested();
                    }
                    socket->disconnectFromServer();
                });
            }
        });
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(m_key))
        return true;
    // Nobody that is a station answered on it (ActivateRunningInstance came first): the socket
    // file is a crashed copy's, or a stranger's.
    QLocalServer::removeServer(m_key);
    return m_server->listen(m_key);
}
