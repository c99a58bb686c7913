#pragma once

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// A TCP relay between a station and its server (MariaDB or PostgreSQL) that can lose what passes around one
// COMMIT: the statement itself (the server never gets it) or the server's answer (the server has
// committed, the station never hears so). Either way both ends are closed, as when the server
// ends the session; afterwards it can refuse every new connection (the server out of reach).
class TCommitCutter final
{
public:
    enum TCut { CutNothing, CutCommit, CutAnswer };

    TCommitCutter(const QString& host, int port) : m_upstreamPort(port)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        Q_UNUSED(host); // the servers listen on the loopback address
        m_thread = std::thread([this] { Run(); });
    }
    ~TCommitCutter()
    {
        m_stop = true;
        m_thread.join();
        for (const TPair& pair : m_pairs) {
            ::close(pair.client);
            ::close(pair.server);
        }
        ::close(m_listener);
    }

    QString HostName() const { return u"127.0.0.1:%1"_s.arg(m_port); }
    // The next COMMIT is cut as said; then new connections are refused when `refuseAfter`.
    void Arm(TCut cut, bool refuseAfter)
    {
        m_refuseAfter = refuseAfter;
        m_cut = cut;
    }
    bool HasCut() const { return m_done; }

private:
    struct TPair {
        int client;
        int server;
        bool swallowAnswer = false;
    };

    static bool SendAll(int socket, const char* data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= sent;
        }
        return true;
    }

    void Accept()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        if (m_refusing) {
            ::close(client);
            return;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_upstreamPort));
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        m_pairs.push_back({client, server});
    }

    void Finish()
    {
        m_done = true;
        m_cut = CutNothing;
        m_refusing = m_refuseAfter.load();
    }

    // False when the pair is to be closed.
    bool Relay(TPair& pair, bool fromClient)
    {
        char buffer[65536];
        const ssize_t size = ::recv(fromClient ? pair.client : pair.server, buffer, sizeof buffer, 0);
        if (size <= 0)
            return false;
        if (!fromClient) {
            if (pair.swallowAnswer) {
                Finish();
                return false;
            }
            return SendAll(pair.client, buffer, size);
        }
        // MariaDB's COM_QUERY "COMMIT"; PostgreSQL's simple query "COMMIT" (type, length, text).
        static const QByteArray mariaDbCommit("\x03" "COMMIT");
        static const QByteArray postgresCommit("Q\0\0\0\x0b" "COMMIT\0", 12);
        const QByteArrayView received(buffer, size);
        if (m_cut != CutNothing && (received.contains(mariaDbCommit) || received.contains(postgresCommit))) {
            if (m_cut == CutCommit) {
                Finish();
                return false;
            }
            pair.swallowAnswer = true;
        }
        return SendAll(pair.server, buffer, size);
    }

    void Run()
    {
        while (!m_stop) {
            std::vector<pollfd> polled{{m_listener, POLLIN, 0}};
            for (const TPair& pair : m_pairs) {
                polled.push_back({pair.client, POLLIN, 0});
                polled.push_back({pair.server, POLLIN, 0});
            }
            if (::poll(polled.data(), polled.size(), 50) <= 0)
                continue;
            if (polled[0].revents & POLLIN)
                Accept();
            std::vector<TPair> kept;
            for (size_t i = 0; i < polled.size() / 2 && i < m_pairs.size(); ++i) {
                TPair& pair = m_pairs[i];
                const short fromClient = polled[1 + 2 * i].revents, fromServer = polled[2 + 2 * i].revents;
                bool open = true;
                if (fromClient & (POLLIN | POLLHUP | POLLERR))
                    open = Relay(pair, true);
                if (open && (fromServer & (POLLIN | POLLHUP | POLLERR)))
                    open = Relay(pair, false);
                if (open) {
                    kept.push_back(pair);
                } else {
                    ::close(pair.client);
                    ::close(pair.server);
                }
            }
            for (size_t i = polled.size() / 2; i < m_pairs.size(); ++i)
                kept.push_back(m_pairs[i]); // accepted during this round
            m_pairs = std::move(kept);
        }
    }

    int m_upstreamPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<TCut> m_cut{CutNothing};
    std::atomic<bool> m_refuseAfter{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::vector<TPair> m_pairs;
    std::thread m_thread;
};
