// The download window and the component entry point, driven on the offscreen platform against the
// loopback HTTP server: nothing is run without the user's Yes, a file that fails its checksum is
// never run, and closing the window asks before it cancels.

#include "tests/downloader/TestHttpServer.h"
#include "interop/forms/fDownloader.h"
#include "foundation/forms/fMyMessageDlg.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

// Answers the next message box with Yes/Ok or No and keeps its text.
void AnswerNextMessage(bool yes, QStringList& shown)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, yes, &shown] {
        auto* dialog = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        shown << dialog->findChild<QLabel*>(u"lblMessage"_s)->text();
        QPushButton* ok = dialog->findChild<QPushButton*>(u"btnOk"_s);
        (yes || !dialog->findChild<QPushButton*>(u"btnCancel"_s)->isVisible()
             ? ok
             : dialog->findChild<QPushButton*>(u"btnCancel"_s))
            ->click();
    });
    timer->start();
}

} // namespace

class TestDownloaderForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestHttpServer> m_server;
    QTemporaryDir m_dir;
    QByteArray m_script;
    QString m_marker;

    QString Folder() const { return m_dir.filePath(u"downloads"_s); }
    QStringList Downloaded() const { return QDir(Folder()).entryList(QDir::Files); }
    QByteArray Sha(const QByteArray& content) const
    {
        return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    }

private slots:
    void initTestCase()
    {
        qputenv("no_proxy", "127.0.0.1");
        m_server = std::make_unique<TTestHttpServer>();
        m_marker = m_dir.filePath(u"ran.txt"_s);
        m_script = "#!/bin/sh\necho \"$1\" > '" + m_marker.toUtf8() + "'\n";
        m_server->Serve(u"setup.sh"_s, m_script);
    }
    void init()
    {
        QDir(Folder()).removeRecursively();
        QFile::remove(m_marker);
    }

    void runsOnlyWithTheUsersYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void runsOnlyWithTheUsersYes()
    {
        QFETCH(bool, yes);
        QStringList shown;
        AnswerNextMessage(yes, shown);
        QCOMPARE(DownloadComponent(QString(), m_server->Url(u"/files/setup.sh"_s), Sha(m_script), {u"hello"_s}, true,
                                   nullptr, Folder()),
                 yes);
        QCOMPARE(shown, QStringList{u"setup.sh has been downloaded and checked. Do you want to run it now?"_s});
        QCOMPARE(QFile::exists(m_marker), yes);
        if (yes) {
            QFile marker(m_marker);
            QVERIFY(marker.open(QIODevice::ReadOnly));
            QCOMPARE(marker.readAll(), "hello\n"_ba);
        }
    }

    void wrongChecksumIsNeverRun()
    {
        QStringList shown;
        AnswerNextMessage(true, shown);
        QVERIFY(!DownloadComponent(QString(), m_server->Url(u"/files/setup.sh"_s), QByteArray(64, '0'), {}, true,
                                   nullptr, Folder()));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(u"not the expected one"_s), qPrintable(shown[0]));
        QVERIFY(!QFile::exists(m_marker));
        QCOMPARE(Downloaded(), QStringList());
    }

    void missingFileSaysSo()
    {
        QStringList shown;
        AnswerNextMessage(true, shown);
        QVERIFY(!DownloadComponent(QString(), m_server->Url(u"/missing/setup.sh"_s), Sha(m_script), {}, true, nullptr,
                                   Folder()));
        QCOMPARE(shown, QStringList{u"An error has ocurred during the download, make sure your connection works "
                                    "correctly"_s});
    }

    void closingAsksBeforeCancelling()
    {
        QStringList shown;
        QTimer close;
        close.setInterval(20);
        connect(&close, &QTimer::timeout, &close, [&] {
            auto* window = qobject_cast<TfrmDownloader*>(QApplication::activeModalWidget());
            if (!window || window->findChild<QProgressBar*>()->value() < 5)
                return;
            close.stop();
            const QString folder = qEnvironmentVariable("HORAVANT_SCREENSHOTS");
            if (!folder.isEmpty())
                window->grab().save(folder + u"/downloader.png"_s);
            AnswerNextMessage(true, shown);
            window->close();
        });
        close.start();
        QVERIFY(!DownloadComponent(u"Fetching the component..."_s, m_server->Url(u"/slow/big.bin"_s), Sha(m_script), {},
                                   true, nullptr, Folder()));
        QCOMPARE(shown, QStringList{u"Are you sure you want to cancel the download?"_s});
        QCOMPARE(Downloaded(), QStringList());
    }
};

QTEST_MAIN(TestDownloaderForm)
#include "tst_downloaderform.moc"
