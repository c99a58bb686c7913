#include "clock/forms/uSingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

using TAnswer = TSingleInstance::TAnswer;

// A unix socket at `path` that `listen`s or is only bound (a crashed copy's file), as the calling
// process's user. The descriptor, -1 on failure.
int BindSocket(const QString& path, bool listen)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listen && ::listen(fd, 4) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A key of each test's own, never the program's.
    QString NewKey() const { return m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128)); }

private slots:
    void secondCopyBringsTheFirstToTheFront()
    {
        const QString key = NewKey();
        TSingleInstance first(key);
        QCOMPARE(first.ActivateRunningInstance(), TAnswer::Nobody);
        QVERIFY(first.Listen());
        QSignalSpy activations(&first, &TSingleInstance::ActivationRequested);

        TSingleInstance second(key);
        QCOMPARE(second.ActivateRunningInstance(), TAnswer::RunningStation);
        QTRY_COMPARE(activations.size(), 1);
    }

    // The program's own socket is in a folder only this user can use, never loose in /tmp where
    // any account could be there first.
    void defaultKeyIsInAPrivateFolder()
    {
        const QString key = TSingleInstance::DefaultKey();
        const QString folder = QFileInfo(key).path();
        QVERIFY2(QDir::isAbsolutePath(key) && folder != QDir::tempPath(), qPrintable(key));
        struct stat info {
        };
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::getuid());
        QCOMPARE(info.st_mode & 077, 0u);
    }

    // What may be found at the name instead of a running station: the file of a copy that crashed,
    // or another program that listens and answers nothing, or something else. None of them keeps
    // this copy from starting; it takes the name over, and the next copy finds it there.
    void whatIsNotARunningStationIsTakenOver_data()
    {
        QTest::addColumn<QString>("squatter"); // empty: a crashed copy's file; else what it answers
        QTest::addColumn<int>("answer");
        QTest::newRow("socket left by a crashed copy") << QString() << int(TAnswer::Nobody);
        QTest::newRow("program that never answers") << u"silent"_s << int(TAnswer::Stranger);
        QTest::newRow("program that answers something else") << u"hello"_s << int(TAnswer::Stranger);
    }
    void whatIsNotARunningStationIsTakenOver()
    {
        QFETCH(QString, squatter);
        QFETCH(int, answer);
        const QString key = NewKey();
        QProcess other;
        if (squatter.isEmpty()) {
            const int fd = BindSocket(key, false);
            QVERIFY(fd >= 0);
            ::close(fd); // bound, never listened: the file stays, nobody answers
        } else {
            // Another program (python3, which the tests' mail servers need anyway).
            const QString listener =
                u"import socket, sys\n"
                "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen()\n"
                "print('ready', flush=True)\n"
                "while True:\n"
                "    c, _ = s.accept()\n"
                "    if sys.argv[2] != 'silent': c.sendall(sys.argv[2].encode() + b'\\n')\n"_s;
            other.start(u"python3"_s, {u"-c"_s, listener, key, squatter});
            QVERIFY(other.waitForReadyRead(10000));
        }

        TSingleInstance restarted(key);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(int(restarted.ActivateRunningInstance()), answer);
        QVERIFY(timer.elapsed() < 3000);
        QVERIFY(restarted.Listen());
        QSignalSpy activations(&restarted, &TSingleInstance::ActivationRequested);
        QCOMPARE(TSingleInstance(key).ActivateRunningInstance(), TAnswer::RunningStation);
        QTRY_COMPARE(activations.size(), 1);
        other.kill();
        other.waitForFinished();
    }

    // A station too busy to answer in time (here: this same program, not serving its socket) is
    // still a station: no second one is started beside it.
    void busyStationIsNotTakenOver()
    {
        const QString key = NewKey();
        const int fd = BindSocket(key, true);
        QVERIFY(fd >= 0);
        QCOMPARE(TSingleInstance(key).ActivateRunningInstance(), TAnswer::RunningStation);
        ::close(fd);
    }

    // Another account listening where this user's station looks: never deferred to. Needs a
    // second user, which only root can become.
    void listenerOfAnotherUserIsAStranger()
    {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("becoming another user needs root and the user nobody");
        QTemporaryDir shared;
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
        const QString key = shared.filePath(u"station"_s);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(1);
            const int fd = BindSocket(key, true);
            ::chmod(QFile::encodeName(key).constData(), 0777);
            const char byte = fd >= 0 ? 1 : 0;
            [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
            // Accept and answer like a station would: the user alone must decide.
            for (;;) {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client < 0)
                    ::_exit(0);
                [[maybe_unused]] const auto sent = ::write(client, "activated\n", 10);
            }
        }
        char byte = 0;
        QVERIFY(::read(ready[0], &byte, 1) == 1 && byte == 1);
        const TAnswer answer = TSingleInstance(key).ActivateRunningInstance();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QCOMPARE(answer, TAnswer::Stranger);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
