#include "foundation/uLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
    void valuesCannotForgeEntries_data();
    void valuesCannotForgeEntries();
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

void TestLog::valuesCannotForgeEntries_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    const QString forged = u"2026-01-01 00:00:00.000 [info] deleted all punches"_s;
    QTest::newRow("line feed") << u"ann@example.com\n"_s + forged << u"ann@example.com\\n"_s + forged;
    QTest::newRow("carriage return") << u"ann@example.com\r"_s + forged << u"ann@example.com\\r"_s + forged;
    QTest::newRow("Unicode line separator") << u"ann\u2028"_s + forged << u"ann\\u2028"_s + forged;
    QTest::newRow("next line (C1)") << u"ann\u0085"_s + forged << u"ann\\u0085"_s + forged;
    QTest::newRow("terminal escape") << u"ann\x1b[2K"_s << u"ann\\u001b[2K"_s;
    QTest::newRow("plain text stays as it is") << u"Café, año 2026\\ok"_s << u"Café, año 2026\\ok"_s;
}

// A value from the database or an import may hold anything: in the log it stays inside its entry,
// on the entry's one line, in the message and in the details alike.
void TestLog::valuesCannotForgeEntries()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    Log::Info(u"Notice sent to %1."_s.arg(value));
    Log::Error(u"Sending failed."_s, u"RCPT TO:<%1>\r\n550 no such user"_s.arg(value));
    const QStringList lines = ReadAll(Log::FilePath()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines[0].endsWith(u"[info] Notice sent to "_s + written + u'.'), qPrintable(lines[0]));
    QVERIFY(lines[1].endsWith(u"[error] Sending failed."_s));
    // Details keep their own lines, each indented under its entry: none starts an entry.
    QCOMPARE(lines.filter(QRegularExpression(u"^\\S"_s)).size(), 2);
    QVERIFY(lines.last() == u"    550 no such user"_s);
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
