#include "uSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestSingleInstance : public QObject
{
    Q_OBJECT

    // A key of each test's own, never the program's.
    static QString NewKey() { return u"tst_singleinstance.%1"_s.arg(QUuid::createUuid().toString(QUuid::Id128)); }

private slots:
    void secondCopyBringsTheFirstToTheFront()
    {
        const QString key = NewKey();
        TSingleInstance first(key);
        QVERIFY(!first.ActivateRunningInstance()); // nobody there yet
        QVERIFY(first.Listen());
        QSignalSpy activations(&first, &TSingleInstance::ActivationRequested);

        TSingleInstance second(key);
        QVERIFY(second.ActivateRunningInstance());
        QTRY_COMPARE(activations.size(), 1);
    }

    // A copy that crashed leaves its socket file behind: the next start must not take it for a
    // running station (it would end at once, for good), but take the place over.
    void socketLeftByACrashedCopyIsTakenOver()
    {
        const QString key = NewKey();
        const QString path = QDir::tempPath() + u'/' + key;
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd); // bound, never listened: the file stays, nobody answers
        }
        QVERIFY(QFile::exists(path));

        TSingleInstance restarted(key);
        QVERIFY(!restarted.ActivateRunningInstance());
        QVERIFY(restarted.Listen());
        QSignalSpy activations(&restarted, &TSingleInstance::ActivationRequested);
        QVERIFY(TSingleInstance(key).ActivateRunningInstance());
        QTRY_COMPARE(activations.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
