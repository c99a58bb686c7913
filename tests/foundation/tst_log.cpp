#include "uLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestLog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void warningsOfAnyCodeReachTheFile();
    void errorKeepsItsDetailsOnIndentedLines();
    void rotatesBySizeAndKeepsAFewFiles();
    void unwritableDirectoryIsNoFailure();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->path()));
    Log::SetRotation(1024 * 1024, 3);
}

void TestLog::warningsOfAnyCodeReachTheFile()
{
    QCOMPARE(Log::FilePath(), m_dir->path() + u"/Ostrelo/KronvikClock2/KronvikClock2.log"_s);
    Log::InstallMessageHandler();
    Log::InstallMessageHandler(); // twice is harmless: no handler calls itself
    qWarning("reader busy: %s", "device 0");
    qCritical() << "connection lost";
    qDebug() << "developer chatter";
    const QString log = ReadAll(Log::FilePath());
    QVERIFY2(log.contains(u"[warning] reader busy: device 0"_s), qPrintable(log));
    QVERIFY(log.contains(u"[error] connection lost"_s));
    QVERIFY(!log.contains(u"developer chatter"_s));
}

void TestLog::errorKeepsItsDetailsOnIndentedLines()
{
    Log::Error(u"The punch was NOT recorded."_s, u"INSERT INTO CHECKRECORD ...\nattempt to write a readonly database"_s);
    const QStringList lines = ReadAll(Log::FilePath()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith(u"[error] The punch was NOT recorded."_s));
    QCOMPARE(lines[1], u"    INSERT INTO CHECKRECORD ..."_s);
    QCOMPARE(lines[2], u"    attempt to write a readonly database"_s);
}

void TestLog::rotatesBySizeAndKeepsAFewFiles()
{
    constexpr qint64 limit = 2000;
    Log::SetRotation(limit, 2);
    for (int entry = 0; entry < 200; ++entry)
        Log::Info(u"entry %1 %2"_s.arg(entry).arg(QString(40, u'.')));
    const QString path = Log::FilePath();
    for (const QString& file : QStringList{path, path + u".1"_s, path + u".2"_s}) {
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QVERIFY(QFileInfo(file).size() <= limit);
    }
    QVERIFY(!QFile::exists(path + u".3"_s));
    // The newest entry is in the current file, the one before it not lost in a gap.
    QVERIFY(ReadAll(path).contains(u"entry 199 "_s));
    QVERIFY(ReadAll(path + u".1"_s).contains(u"entry "_s));
}

void TestLog::unwritableDirectoryIsNoFailure()
{
    // The state directory is a file: nothing can be written, and nothing throws or crashes.
    QFile blocker(m_dir->filePath(u"Ostrelo"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Log::Error(u"lost, harmlessly"_s);
    QVERIFY(!QFile::exists(Log::FilePath()));
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
