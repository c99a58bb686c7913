/*
 * Reads proxy settings from the environment once and runs one blocking libcurl transfer per
 * Download call. Download normalises the address and derives the stored name from it. It then
 * writes the body into a ".part" file through WriteData while Progress passes the counts to the
 * caller. The finished file is hashed and renamed only when its SHA-256 matches. Both callbacks
 * share one TTransfer, whose flags tell afterwards why curl stopped, and each failure after the
 * ".part" file is opened removes that file.
 */
#include "interop/uDownloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

using namespace Qt::StringLiterals;

TProxySupport::TProxySupport(const std::function<QString(const char*)>& environment)
{
    // Returns the first variable whose trimmed value is non-empty, so the lower-case name wins
    // over the upper-case one when both are set.
    auto first = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const QString value = environment(name).trimmed();
            if (!value.isEmpty())
                return value;
        }
        return QString();
    };
    const TProxy all = Parse(first({"all_proxy", "ALL_PROXY"}));
    m_http = Parse(first({"http_proxy", "HTTP_PROXY"}));
    m_https = Parse(first({"https_proxy", "HTTPS_PROXY"}));
    // A protocol with no usable setting of its own falls back to all_proxy; when that is unusable
    // too, the TProxy stays empty and no proxy is set for the transfer.
    if (!m_http.IsSet())
        m_http = all;
    if (!m_https.IsSet())
        m_https = all;
    m_noProxy = first({"no_proxy", "NO_PROXY"});
}

const TProxySupport& TProxySupport::Instance()
{
    // Built on the first call only; changes to the environment after that are not seen by later
    // downloads.
    static const TProxySupport instance([](const char* name) { return qEnvironmentVariable(name); });
    return instance;
}

TProxy TProxySupport::Parse(const QString& value)
{
    QString rest = value.trimmed();
    quint16 defaultPort = 0;
    // Only http and https give a default port; any other scheme leaves 0, so such a value needs an
    // explicit port.
    if (const qsizetype scheme = rest.indexOf(u"://"_s); scheme >= 0) {
        const QString name = rest.left(scheme).toLower();
        defaultPort = name == u"http"_s ? 80 : name == u"https"_s ? 443 : 0;
        rest = rest.mid(scheme + 3);
    }
    // Worked through: "user:pw@proxy:3128/x" becomes "user:pw@proxy:3128" once the path is cut,
    // then "proxy:3128" once the credentials are cut, giving host proxy and port 3128.
    rest = rest.section(u'/', 0, 0);
    rest = rest.section(u'@', -1); // credentials are not ours to use
    // The last colon is taken so a bracketed IPv6 host keeps its own colons: "[::1]:8080" gives
    // host "[::1]" and port 8080.
    const qsizetype colon = rest.lastIndexOf(u':');
    TProxy proxy;
    if (colon < 0) {
        proxy = {rest, defaultPort};
    } else {
        bool ok = false;
        const uint port = rest.mid(colon + 1).toUInt(&ok);
        // A port that is not a number or exceeds 65535 becomes 0, which IsSet treats as no proxy.
        proxy = {rest.left(colon), quint16(ok && port <= 65535 ? port : 0)};
    }
    // A per-protocol list ("http=host:80;https=host:443") or anything else that is not one host.
    static const QRegularExpression hostName(u"^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+)$"_s);
    return proxy.IsSet() && hostName.match(proxy.host).hasMatch() ? proxy : TProxy{};
}

TProxy TProxySupport::ProxyFor(const QString& address) const
{
    return address.startsWith(u"https://"_s, Qt::CaseInsensitive) ? m_https : m_http;
}

namespace Downloader
{
namespace
{

struct TCurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct TTransfer {
    QFile* file;
    const TProgress* progress;
    qint64 maxBytes;
    bool cancelled = false;
    bool tooLarge = false;
};

// Worked through: with maxBytes 100 and 90 bytes already written, a 20-byte chunk gives 110 > 100,
// so none of it is written and tooLarge records why curl stopped.
size_t WriteData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<TTransfer*>(user);
    const auto bytes = qint64(size * count);
    // A short write makes curl stop: nothing beyond the expected size reaches the disk.
    if (transfer->file->size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    return size_t(transfer->file->write(data, bytes));
}

// Called by curl while the transfer runs; a non-zero return aborts it. Once the handler has
// answered false, cancelled stays set, so each later call aborts too, and an empty handler never
// cancels.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<TTransfer*>(user);
    if (*transfer->progress && !(*transfer->progress)(qint64(received), qint64(total)))
        transfer->cancelled = true;
    return transfer->cancelled ? 1 : 0;
}

} // namespace

QString NormalizedAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(u"http://"_s, Qt::CaseInsensitive) || trimmed.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return trimmed;
    return u"http://"_s + trimmed;
}

QString LocalFileName(const QString& address)
{
    QString path = address.section(u'?', 0, 0).section(u'#', 0, 0);
    path.replace(u'\\', u'/');
    return path.section(u'/', -1);
}

QByteArray Sha256OfFile(const QString& fileName)
{
    QFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

TDownloadResult Download(const TDownloadRequest& request, const TProgress& progress)
{
    // The static runs curl's global setup once per process, on the first download; if it fails,
    // every later call fails here too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const QString address = NormalizedAddress(request.address);
    const QString name = LocalFileName(address);
    // A name of ".." would put the file above the folder, and an address ending in "/" gives an
    // empty name.
    if (!initialised || name.isEmpty() || name == u".."_s)
        return {TDownloadStatus::Failed, {}, u"The address names no file: "_s + address};
    if (request.sha256.isEmpty())
        return {TDownloadStatus::Failed, {}, u"No checksum to check the download against."_s};
    const QString target = QDir(request.folder).filePath(name);
    // The body goes to a separate ".part" file so the target keeps its previous content until the
    // checksum has been checked.
    QFile part(target + u".part"_s);
    if (!QDir().mkpath(request.folder) || !part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {TDownloadStatus::Failed, {}, u"Cannot write "_s + part.fileName() + u": "_s + part.errorString()};

    std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    TTransfer transfer{&part, &progress, request.maxBytes};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = QUrl(address).toEncoded();
    const TProxySupport& proxies = TProxySupport::Instance();
    const TProxy proxy = proxies.ProxyFor(address);
    const QByteArray proxyText = proxy.IsSet() ? (proxy.host + u':' + QString::number(proxy.port)).toUtf8() : QByteArray();
    const QByteArray noProxy = proxies.NoProxy().toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, proxyText.constData()); // "" also keeps curl off the environment
    if (!noProxy.isEmpty())
        curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, noProxy.constData());
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    // HTTP status codes of 400 and above count as failures, so an error page is not stored as the
    // file.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which a transfer on a worker thread needs.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(request.connectSeconds));
    // With a limit of 1 byte per second, stallSeconds without any byte ends the transfer.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, long(request.stallSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(request.totalSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes)); // announced sizes
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteData);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Horavant/" HORAVANT_VERSION);
    // Blocks until the transfer ends; WriteData and Progress run on this thread meanwhile.
    const CURLcode code = curl_easy_perform(curl.get());
    // Closed before hashing and renaming, so all written data is flushed to the file first.
    part.close();

    auto discard = [&](TDownloadStatus status, const QString& details) {
        part.remove();
        return TDownloadResult{status, {}, details};
    };
    // Cancellation is checked first: an abort from Progress also makes curl return an error code,
    // which would otherwise be reported as a failure.
    if (transfer.cancelled)
        return discard(TDownloadStatus::Cancelled, u"Cancelled"_s);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return discard(TDownloadStatus::Failed, u"%1: more than the expected %2 bytes"_s.arg(address).arg(request.maxBytes));
    if (code != CURLE_OK) {
        return discard(TDownloadStatus::Failed,
                       address + u": "_s + QString::fromUtf8(*error ? error : curl_easy_strerror(code)));
    }
    const QByteArray actual = Sha256OfFile(part.fileName());
    // Sha256OfFile gives lower-case hex, so the expected value is trimmed and lowered before the
    // comparison.
    if (actual != request.sha256.trimmed().toLower()) {
        return discard(TDownloadStatus::ChecksumMismatch,
                       u"%1: SHA-256 %2, expected %3"_s.arg(address, QString::fromLatin1(actual),
                                                            QString::fromLatin1(request.sha256)));
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first, and
    // only once the checksum has matched.
    QFile::remove(target);
    if (!part.rename(target))
        return discard(TDownloadStatus::Failed, u"Cannot name the file "_s + target + u": "_s + part.errorString());
    return {TDownloadStatus::Completed, target, {}};
}

} // namespace Downloader
