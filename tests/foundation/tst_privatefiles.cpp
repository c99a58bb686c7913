// The files that hold secrets or personal data are their owner's alone: a station started over the
// settings file, log and local database an older version left readable by everybody tightens them,
// and keeps the passwords in the settings file when no secret store is running.
#include "tests/support/TestSupport.h"
#include "foundation/dmAppData.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace
{

class TQuietPrompts final : public TStartupPrompts
{
public:
    bool AskYesNo(TKind, const QString&) override { return true; }
    void Show(TKind, const QString&) override {}
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};

int ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

void MakeOpen(const QString& path, bool folder)
{
    if (folder)
        QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), folder ? 0755 : 0644);
}

} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("HORAVANT_SECRET_STORE", "off"); }

    void olderFilesAreTightenedAtStart()
    {
        QTemporaryDir root;
        TestSupport::UseUserDirectoriesIn(root.path());
        const QString database = DBConnection::DefaultLocalDatabasePath();
        {
            // A first start makes the files; then they are opened up as an older version left them.
            TQuietPrompts prompts;
            TdtmAppData first(prompts);
            QVERIFY(!first.CannotContinue());
            first.AppRegistry().Password = u"db-s3cret"_s;
            first.AppRegistry().Save();
            Log::Warning(u"a line"_s);
        }
        const QString settings = QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s,
                                           u"KronvikClock2"_s).fileName();
        for (const QString& file : {settings, Log::FilePath(), database}) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(ModeOf(file), 0600); // made owner-only
            MakeOpen(file, false);
            MakeOpen(QFileInfo(file).absolutePath(), true);
        }

        TQuietPrompts prompts;
        TdtmAppData station(prompts);
        QVERIFY(!station.CannotContinue());
        for (const QString& file : {settings, Log::FilePath(), database}) {
            QCOMPARE(ModeOf(file), 0600);
            QCOMPARE(ModeOf(QFileInfo(file).absolutePath()), 0700);
        }
        // Without a secret store the password stays in the owner's file, and the options say so.
        QVERIFY(!station.AppRegistry().SecretsInSecretStore());
        QCOMPARE(station.AppRegistry().Password, u"db-s3cret"_s);
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value(u"Password"_s).toString(), u"db-s3cret"_s);
    }

    // A database file the administrator placed in a folder of its own keeps the modes given to it.
    void sharedDatabaseKeepsItsModes()
    {
        QTemporaryDir root;
        TestSupport::UseUserDirectoriesIn(root.path());
        const QString shared = root.filePath(u"shared/clock.db"_s);
        QDir().mkpath(QFileInfo(shared).absolutePath());
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s)
            .setValue(u"DatabaseName"_s, shared);
        {
            TQuietPrompts prompts;
            TdtmAppData first(prompts);
            QVERIFY(!first.CannotContinue());
        }
        ::chmod(QFile::encodeName(shared).constData(), 0664);
        TQuietPrompts prompts;
        TdtmAppData station(prompts);
        QVERIFY(!station.CannotContinue());
        QCOMPARE(ModeOf(shared), 0664);
    }
};

QTEST_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
