#include "foundation/uRuntimeDirectory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

mode_t ModeOf(const QString& path)
{
    struct stat info {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestRuntimeDirectory : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath(u"state"_s)));
    }

    // What another account can leave where the program looks: a link (to a folder of this user
    // or anywhere), a file, or a folder of its own. Only a real folder of this user is used, and
    // that one is closed to everybody else.
    void onlyARealFolderOfThisUserIsMadePrivate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("usable");
        QTest::newRow("own folder, open to all") << u"folder"_s << true;
        QTest::newRow("link to an own folder") << u"link"_s << false;
        QTest::newRow("file") << u"file"_s << false;
        QTest::newRow("missing") << u"missing"_s << false;
        QTest::newRow("another user's folder") << u"foreign"_s << false;
    }
    void onlyARealFolderOfThisUserIsMadePrivate()
    {
        QFETCH(QString, kind);
        QFETCH(bool, usable);
        const QString target = m_dir->filePath(u"target"_s);
        const QString path = m_dir->filePath(u"runtime"_s);
        QVERIFY(QDir().mkdir(target));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0755) == 0);
        if (kind == u"folder"_s || kind == u"foreign"_s) {
            QVERIFY(QDir().mkdir(path));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        } else if (kind == u"link"_s) {
            QVERIFY(QFile::link(target, path));
        } else if (kind == u"file"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (kind == u"foreign"_s) {
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }

        QCOMPARE(RuntimeDirectory::MakePrivate(path), usable);
        if (usable)
            QCOMPARE(ModeOf(path), mode_t(0700));
        // Whatever the link points to is left alone.
        QCOMPARE(ModeOf(target), mode_t(0755));
        if (kind == u"foreign"_s)
            QCOMPARE(ModeOf(path), mode_t(0777));
    }

    // A runtime folder of the session that is not private is passed over for one that is.
    void unsafeSessionFolderIsPassedOver()
    {
        const QString link = m_dir->filePath(u"session"_s);
        QVERIFY(QFile::link(m_dir->path(), link));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
        const QString chosen = RuntimeDirectory::Path();
        qunsetenv("XDG_RUNTIME_DIR");
        QVERIFY(!chosen.isEmpty());
        QVERIFY(chosen != link);
        QVERIFY(RuntimeDirectory::MakePrivate(chosen));

        QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
        QCOMPARE(RuntimeDirectory::Path(), m_dir->path());
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_GUILESS_MAIN(TestRuntimeDirectory)
#include "tst_runtimedirectory.moc"
