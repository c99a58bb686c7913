// The downloader against a small HTTP server of the test's own on loopback: a good file, a wrong
// checksum, a missing file, a server that stalls, a cancelled transfer, and the proxy of the
// environment.

#include "tests/downloader/TestHttpServer.h"
#include "interop/uDownloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
Q_DECLARE_METATYPE(TDownloadStatus)

class TestDownloader : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestHttpServer> m_server;
    QTemporaryDir m_dir;
    QByteArray m_content;
    QByteArray m_sha;

    QStringList FilesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files); }
    void ClearFolder()
    {
        for (const QString& file : FilesLeft())
            QFile::remove(m_dir.filePath(file));
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TTestHttpServer>();
        for (int i = 0; i < 300000; ++i)
            m_content.append(char(i * 31 % 251));
        m_sha = QCryptographicHash::hash(m_content, QCryptographicHash::Sha256).toHex();
        m_server->Serve(u"setup.bin"_s, m_content);
        // Read once by the first download: the made-up host goes through the proxy (this same
        // server); loopback addresses go direct.
        qputenv("http_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(m_server->Port()));
        qputenv("no_proxy", "127.0.0.1,localhost");
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("rightChecksum");
        QTest::addColumn<TDownloadStatus>("status");
        QTest::newRow("good file") << m_server->Url(u"/files/setup.bin"_s) << true << TDownloadStatus::Completed;
        QTest::newRow("wrong checksum") << m_server->Url(u"/files/setup.bin"_s) << false
                                        << TDownloadStatus::ChecksumMismatch;
        QTest::newRow("not found") << m_server->Url(u"/missing/setup.bin"_s) << true << TDownloadStatus::Failed;
        QTest::newRow("server stalls") << m_server->Url(u"/stall/setup.bin"_s) << true << TDownloadStatus::Failed;
        QTest::newRow("through the proxy, no scheme")
            << u"downloads.example.invalid/files/setup.bin"_s << true << TDownloadStatus::Completed;
    }
    void downloads()
    {
        QFETCH(QString, address);
        QFETCH(bool, rightChecksum);
        QFETCH(TDownloadStatus, status);
        ClearFolder();
        QList<qint64> received;
        TDownloadRequest request{address, m_dir.path(), rightChecksum ? m_sha : QByteArray(64, 'a'), 2, 5};
        const TDownloadResult result = Downloader::Download(request, [&](qint64 bytes, qint64) {
            received << bytes;
            return true;
        });
        QVERIFY2(result.status == status, qPrintable(result.details));
        if (status == TDownloadStatus::Completed) {
            QCOMPARE(result.fileName, m_dir.filePath(u"setup.bin"_s));
            QFile file(result.fileName);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), m_content);
            QCOMPARE(received.last(), qint64(m_content.size()));
            QCOMPARE(FilesLeft(), QStringList{u"setup.bin"_s});
        } else {
            QVERIFY(result.fileName.isEmpty());
            QVERIFY(!result.details.isEmpty());
            QCOMPARE(FilesLeft(), QStringList()); // nothing to run or use, no partial file
        }
    }

    // A body longer than expected stops at the expected size, announced or not; one that trickles
    // stops at the overall deadline, though bytes keep coming.
    void boundedInSizeAndTime_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("totalSeconds");
        QTest::newRow("announced too large") << u"/files/setup.bin"_s << qint64(100000) << 30;
        QTest::newRow("endless body") << u"/endless/setup.bin"_s << qint64(1 << 20) << 30;
        QTest::newRow("drip") << u"/drip/setup.bin"_s << qint64(1 << 20) << 2;
    }
    void boundedInSizeAndTime()
    {
        QFETCH(QString, path);
        QFETCH(qint64, maxBytes);
        QFETCH(int, totalSeconds);
        ClearFolder();
        TDownloadRequest request{m_server->Url(path), m_dir.path(), m_sha, 30, 5, maxBytes, totalSeconds};
        qint64 received = 0;
        QElapsedTimer clock;
        clock.start();
        const TDownloadResult result = Downloader::Download(request, [&](qint64 bytes, qint64) {
            received = std::max(received, bytes);
            return true;
        });
        QCOMPARE(result.status, TDownloadStatus::Failed);
        QVERIFY2(clock.elapsed() < (totalSeconds + 5) * 1000LL, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(received <= maxBytes + 64 * 1024, qPrintable(QString::number(received)));
        QCOMPARE(FilesLeft(), QStringList());
    }

    void proxyIsUsedAndReused()
    {
        const QStringList lines = m_server->RequestLines();
        QVERIFY2(lines.contains(u"GET http://downloads.example.invalid/files/setup.bin HTTP/1.1"_s),
                 qPrintable(lines.join(u'\n')));
        QVERIFY(lines.contains(u"GET /files/setup.bin HTTP/1.1"_s));
    }

    void cancelRemovesThePartialFile()
    {
        TDownloadRequest request{m_server->Url(u"/slow/big.bin"_s), m_dir.path(), m_sha, 5, 5};
        const TDownloadResult result =
            Downloader::Download(request, [](qint64 bytes, qint64) { return bytes < 20000; });
        QCOMPARE(result.status, TDownloadStatus::Cancelled);
        QVERIFY(!FilesLeft().contains(u"big.bin.part"_s));
        QVERIFY(!FilesLeft().contains(u"big.bin"_s));
    }

    void readsTheProxy_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << u"proxy.example.com:8080"_s << u"proxy.example.com"_s << 8080;
        QTest::newRow("address with slash") << u"http://proxy:3128/"_s << u"proxy"_s << 3128;
        QTest::newRow("credentials dropped") << u"http://ana:secret@proxy:3128"_s << u"proxy"_s << 3128;
        QTest::newRow("scheme gives the port") << u"http://proxy"_s << u"proxy"_s << 80;
        QTest::newRow("IPv6") << u"[::1]:8080"_s << u"[::1]"_s << 8080;
        QTest::newRow("no port") << u"proxy"_s << QString() << 0;
        QTest::newRow("port not a number") << u"proxy:web"_s << QString() << 0;
        QTest::newRow("per-protocol list") << u"http=proxy:80;https=proxy:443"_s << QString() << 0;
        QTest::newRow("empty") << QString() << QString() << 0;
    }
    void readsTheProxy()
    {
        QFETCH(QString, value);
        QFETCH(QString, host);
        QFETCH(int, port);
        QCOMPARE(TProxySupport::Parse(value), (TProxy{host, quint16(port)}));
    }

    void choosesTheProxyByScheme()
    {
        const QMap<QByteArray, QString> env{{"HTTPS_PROXY", u"secure:443"_s}, {"all_proxy", u"any:1080"_s}};
        const TProxySupport proxies([&](const char* name) { return env.value(name); });
        QCOMPARE(proxies.ProxyFor(u"https://x/y"_s), (TProxy{u"secure"_s, 443}));
        QCOMPARE(proxies.ProxyFor(u"http://x/y"_s), (TProxy{u"any"_s, 1080}));
    }

    void namesTheLocalFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("maker's server") << u"downloads.example.com/downloads/QBFC5_0Installer.exe"_s
                                        << u"http://downloads.example.com/downloads/QBFC5_0Installer.exe"_s
                                        << u"QBFC5_0Installer.exe"_s;
        QTest::newRow("https kept") << u"https://h/a/b.tar.gz?x=1"_s << u"https://h/a/b.tar.gz?x=1"_s << u"b.tar.gz"_s;
        QTest::newRow("backslash") << u"http://h/a\\setup.exe"_s << u"http://h/a\\setup.exe"_s << u"setup.exe"_s;
    }
    void namesTheLocalFile()
    {
        QFETCH(QString, address);
        QFETCH(QString, normalized);
        QFETCH(QString, fileName);
        QCOMPARE(Downloader::NormalizedAddress(address), normalized);
        QCOMPARE(Downloader::LocalFileName(Downloader::NormalizedAddress(address)), fileName);
    }
};

QTEST_GUILESS_MAIN(TestDownloader)
#include "tst_downloader.moc"
