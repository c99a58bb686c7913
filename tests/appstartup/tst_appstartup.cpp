#include "tests/fingerprint/SimReader.h"
#include "tests/support/TestSupport.h"
#include "clock/uAppStartup.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace
{

// Declines every question: a start-up that needs an answer ends the program.
class TNoPrompts final : public TStartupPrompts
{
public:
    int questions = 0;
    QStringList notices;
    bool AskYesNo(TKind, const QString&) override { return ++questions, false; }
    void Show(TKind, const QString& text) override { notices << text; }
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};

bool RegisterServer(const QString& registry)
{
    qputenv("HORAVANT_AUTOMATION_REGISTRY", QFile::encodeName(registry));
    QProcess registrar;
    registrar.start(QStringLiteral(HORAVANT_REGSVR), {u"-s"_s, QStringLiteral(TRIVANE_COM_LIBRARY)});
    return registrar.waitForFinished(30000) && registrar.exitStatus() == QProcess::NormalExit &&
           registrar.exitCode() == 0;
}


// The station program in a process of its own, with settings, data, log and runtime folder below
// `home`.
class TStationProcess
{
public:
    explicit TStationProcess(const QString& home) : m_home(home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QLatin1String(name), home + u'/' + QLatin1String(name));
        QDir().mkpath(RuntimeFolder());
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(u"XDG_RUNTIME_DIR"_s, RuntimeFolder());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~TStationProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QString RuntimeFolder() const { return m_home + u"/runtime"_s; }
    QString LogText() const
    {
        QFile log(m_home + u"/XDG_STATE_HOME/Ostrelo/KronvikClock2/KronvikClock2.log"_s);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // The station's socket once it has one (empty after `timeoutMs`).
    QString WaitForSocket(int timeoutMs = 30000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            const QStringList sockets = QDir(RuntimeFolder()).entryList({u"Ostrelo.KronvikClock2.*"_s}, QDir::System);
            if (!sockets.isEmpty())
                return RuntimeFolder() + u'/' + sockets.first();
            QTest::qWait(100);
        } while (!deadline.hasExpired());
        return {};
    }

    QProcess& Process() { return m_process; }
    bool Start()
    {
        m_process.start(QStringLiteral(KRONVIKCLOCK2), {u"--no-splash"_s});
        return m_process.waitForStarted();
    }

private:
    QString m_home;
    QProcess m_process;
};

} // namespace

class TestAppStartup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        TestSupport::UseUserDirectoriesIn(m_dir->path());
        qputenv("HORAVANT_AUTOMATION_REGISTRY", QFile::encodeName(m_dir->filePath(u"empty-registry"_s)));
    }
    void cleanup()
    {
        m_sim.reset();
        m_dir.reset();
    }

    void readerFollowsTheConnectedDevices_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("devices");
        QTest::addColumn<bool>("available");
        QTest::newRow("no automation server") << false << u"2"_s << false;
        QTest::newRow("server, no reader connected") << true << QString() << false;
        QTest::newRow("server and a reader") << true << u"2"_s << true;
    }
    void readerFollowsTheConnectedDevices()
    {
        QFETCH(bool, registered);
        QFETCH(QString, devices);
        QFETCH(bool, available);
        if (registered)
            QVERIFY(RegisterServer(m_dir->filePath(u"registry"_s)));
        m_sim = std::make_unique<SimReader>(devices);

        TNoPrompts prompts;
        const auto data = CreateAppData(prompts);
        QVERIFY(!data->CannotContinue());
        QCOMPARE(prompts.questions, 0);
        QVERIFY(TStationDevices::Of(*data).Reader());
        QCOMPARE(TStationDevices::Of(*data).ReaderAvailable(), available);
        QCOMPARE(TStationDevices::Of(*data).Reader()->OpenDeviceId() >= 0, available);
    }

    // A reader another program holds: the station starts without it and says so once, in plain
    // words with the reader's code, instead of silently running without fingerprints.
    void busyReaderIsReportedOnceAndTheStationGoesOn()
    {
        QVERIFY(RegisterServer(m_dir->filePath(u"registry"_s)));
        m_sim = std::make_unique<SimReader>(u"2"_s);
        TVelloxBSP otherProgram;
        QVERIFY(otherProgram.DeviceCount() > 0);
        otherProgram.OpenDevice(0);

        TNoPrompts prompts;
        const auto data = CreateAppData(prompts);
        QVERIFY(!data->CannotContinue());
        QVERIFY(!TStationDevices::Of(*data).ReaderAvailable());
        QCOMPARE(prompts.questions, 0);
        QCOMPARE(prompts.notices.size(), 1);
        QVERIFY2(prompts.notices.first().startsWith(u"The fingerprint reader is connected but cannot be used"_s),
                 qPrintable(prompts.notices.first()));
        QVERIFY(prompts.notices.first().contains(u"(error "_s));
    }

    // The program killed at any moment of its very first start: the next start finds either no
    // database (and creates it, asking nothing) or a complete one with its seed rows, never tables
    // without them.
    void firstStartKilledHalfWay()
    {
        for (int delayMs = 0; delayMs <= 600; delayMs += 40) {
            const QString home = m_dir->filePath(u"kill-%1"_s.arg(delayMs));
            QVERIFY(QDir().mkpath(home));
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                environment.insert(QLatin1String(name), home + u'/' + QLatin1String(name));
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(KRONVIKCLOCK2), {u"--no-splash"_s});
            QVERIFY(program.waitForStarted());
            QTest::qWait(delayMs);
            program.kill();
            program.waitForFinished();

            TestSupport::UseUserDirectoriesIn(home);
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                qputenv(name, QFile::encodeName(home + u'/' + QLatin1String(name)));
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + u"/XDG_CONFIG_HOME"_s);
            TNoPrompts prompts;
            const auto data = CreateAppData(prompts);
            QVERIFY2(!data->CannotContinue(), qPrintable(u"killed after %1 ms"_s.arg(delayMs)));
            QCOMPARE(prompts.questions, 0);
            data->AppRegistry().CompanyName = u"Killed %1"_s.arg(delayMs);
            data->AppRegistry().Save();
            data->AppRegistry().CompanyName.clear();
            data->AppRegistry().LoadCompanySettings();
            QCOMPARE(data->AppRegistry().CompanyName, u"Killed %1"_s.arg(delayMs));
        }
    }

    // The computer shutting down sends SIGTERM, Ctrl+C at a terminal SIGINT: the station ends in
    // order, at once, and its socket goes with it (a socket left behind would answer nobody).
    void terminationSignalEndsTheStationCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void terminationSignalEndsTheStationCleanly()
    {
        QFETCH(int, signal);
        TStationProcess station(m_dir->filePath(u"station"_s));
        QVERIFY(station.Start());
        const QString socket = station.WaitForSocket();
        QVERIFY2(!socket.isEmpty(), "the station opened no socket");
        QTest::qWait(3000); // well into its event loop
        QCOMPARE(station.Process().state(), QProcess::Running);

        ::kill(pid_t(station.Process().processId()), signal);
        QVERIFY(station.Process().waitForFinished(10000));
        QCOMPARE(station.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.Process().exitCode(), 0);
        QVERIFY(!QFile::exists(socket));
        QVERIFY2(station.LogText().contains(u"Ending on signal %1."_s.arg(signal)), qPrintable(station.LogText()));
    }

    // A program that is not a station listening at the station's socket, or an older copy's name
    // in the temporary folder taken by anybody: the station starts all the same, says why in the
    // log, and the socket is its own again.
    void squattedSocketDoesNotKeepTheStationFromStarting()
    {
        const QString home = m_dir->filePath(u"squatted"_s);
        QString socketPath;
        {
            TStationProcess first(home);
            QVERIFY(first.Start());
            socketPath = first.WaitForSocket();
            QVERIFY(!socketPath.isEmpty());
            ::kill(pid_t(first.Process().processId()), SIGTERM);
            QVERIFY(first.Process().waitForFinished(10000));
        }
        const QString oldName = QDir::tempPath() + u'/' + QFileInfo(socketPath).fileName();
        QLocalServer squatter, oldNameSquatter;
        QLocalServer::removeServer(oldName);
        QVERIFY(squatter.listen(socketPath));
        QVERIFY(oldNameSquatter.listen(oldName));

        TStationProcess station(home);
        QVERIFY(station.Start());
        // The squatter hears from the station (and says nothing back); the station goes on.
        QTRY_VERIFY_WITH_TIMEOUT(squatter.hasPendingConnections(), 10000);
        QTest::qWait(4000);
        QCOMPARE(station.Process().state(), QProcess::Running);
        QVERIFY2(station.LogText().contains(u"A program that is not a station"_s), qPrintable(station.LogText()));
        QVERIFY(!station.LogText().contains(u"brought to the front"_s));
        QVERIFY(!oldNameSquatter.hasPendingConnections());
        // The name is the station's now: a copy started next finds it (a client sees a listener).
        QLocalSocket client;
        client.connectToServer(socketPath);
        QVERIFY(client.waitForConnected(2000));
        client.write("activate\n");
        QVERIFY(client.waitForReadyRead(2000));
        QCOMPARE(client.readLine(), "activated\n"_ba);
        ::kill(pid_t(station.Process().processId()), SIGTERM);
        QVERIFY(station.Process().waitForFinished(10000));
        QLocalServer::removeServer(oldName);
    }

    void noReaderWhenTheProgramCannotContinue()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s)
            .setValue(u"DatabaseType"_s, 9);
        TNoPrompts prompts;
        const auto data = CreateAppData(prompts);
        QVERIFY(data->CannotContinue());
        QVERIFY(!TStationDevices::Of(*data).Reader());
        QVERIFY(!TStationDevices::Of(*data).ReaderAvailable());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimReader> m_sim;
};

QTEST_GUILESS_MAIN(TestAppStartup)
#include "tst_appstartup.moc"
