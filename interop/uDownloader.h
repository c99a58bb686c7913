#pragma once

// Downloads a file over HTTP or HTTPS (libcurl), through the proxy of the usual environment
// variables, and accepts it only when its SHA-256 is the one expected: a file that does not match
// is deleted before anyone can run or use it. The transfer blocks its thread; the window that shows
// it (forms/fDownloader.h) runs it on a worker thread.

#include <QByteArray>
#include <QString>
#include <functional>

// The proxy a transfer goes through; none when the host is empty or the port 0.
struct TProxy {
    QString host;
    quint16 port = 0;
    bool IsSet() const { return !host.isEmpty() && port != 0; }
    bool operator==(const TProxy&) const = default;
};

// The proxy settings of the environment, read once (on first use) and reused by every download:
// https_proxy / HTTPS_PROXY for https addresses, http_proxy / HTTP_PROXY for http, all_proxy /
// ALL_PROXY for both, and the hosts of no_proxy / NO_PROXY that are reached directly.
class TProxySupport final
{
public:
    static const TProxySupport& Instance();
    // Read from `environment` (names to values); the instance reads the process environment.
    explicit TProxySupport(const std::function<QString(const char*)>& environment);

    // "[scheme://][user:password@]host:port[/]": the host and the port. A port that is missing or
    // not a number gives no proxy, except after "http://" (80) or "https://" (443).
    static TProxy Parse(const QString& value);

    TProxy ProxyFor(const QString& address) const;
    const QString& NoProxy() const { return m_noProxy; }

private:
    TProxy m_http;
    TProxy m_https;
    QString m_noProxy;
};

struct TDownloadRequest {
    QString address;    // "http://…", "https://…", or without a scheme (http:// is added)
    QString folder;     // where the file is stored, under the last part of the address
    QByteArray sha256;  // the expected SHA-256, in hex
    int stallSeconds = 30;   // no byte for this long ends the transfer
    int connectSeconds = 30;
    qint64 maxBytes = 256LL << 20; // the file's size when known: a longer body is cut off there
    int totalSeconds = 30 * 60;    // the whole transfer, however slowly it trickles
};

enum class TDownloadStatus { Completed, Cancelled, Failed, ChecksumMismatch };

struct TDownloadResult {
    TDownloadStatus status = TDownloadStatus::Failed;
    QString fileName; // the stored file (Completed only; nothing is left otherwise)
    QString details;  // what went wrong, for the log
};

namespace Downloader
{

// Bytes received and expected (0 while unknown); false cancels the transfer.
using TProgress = std::function<bool(qint64 received, qint64 total)>;

// The address with "http://" when it names no scheme.
QString NormalizedAddress(const QString& address);
// The last part of the address, after its last "/" or "\" (query and fragment dropped).
QString LocalFileName(const QString& address);
// Lower-case hex SHA-256 of a file; empty when it cannot be read.
QByteArray Sha256OfFile(const QString& fileName);

// Downloads into "<folder>/<name>.part", checks the SHA-256, then gives the file its name. Any
// earlier file of that name is replaced only by a checked one. A body beyond maxBytes, or a transfer
// beyond totalSeconds, fails at once. Nothing is left behind on failure.
TDownloadResult Download(const TDownloadRequest& request, const TProgress& progress = {});

} // namespace Downloader
