/*
 * Exercises TStationDevices' sound playback and serial output against real file descriptors. A
 * pseudo-terminal plays the serial device: SendCodeToSerialPort writes to its slave path, and the
 * master end is drained with poll and read to see exactly the bytes that arrived. Each test gets a
 * fresh temporary directory for paths that must not exist. Failures are checked through the
 * message of the thrown Exception rather than the return value.
 */
#include "clock/uStationDevices.h"

#include "foundation/uExceptions.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// Keeps reading until 200 ms pass with no data, or read returns 0 or an error. A call made when
// nothing was written therefore returns empty after about 200 ms.
QByteArray ReadAvailable(int fd)
{
    QByteArray bytes;
    pollfd ready{fd, POLLIN, 0};
    char buffer[256];
    while (::poll(&ready, 1, 200) > 0) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

// A pseudo-terminal standing in for a serial device: the program writes to the slave's path, the
// test reads what arrived at the master.
class TPseudoTerminal final
{
public:
    TPseudoTerminal()
    {
        // O_NOCTTY keeps the master from becoming the process's controlling terminal. grantpt and
        // unlockpt must both succeed before ptsname gives a usable slave path. On any failure the
        // path stays empty and IsOpen reports false.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~TPseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool IsOpen() const { return !m_slavePath.isEmpty(); }
    const QString& SlavePath() const { return m_slavePath; }
    // Reading consumes the bytes, so each call sees only what was written since the previous one.
    QByteArray Received() const { return ReadAvailable(m_master); }

private:
    int m_master = -1;
    QString m_slavePath;
};

} // namespace

class TestStationDevices : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void soundWithoutAFileIsNotPlayed()
    {
        TStationDevices devices;
        QVERIFY(!devices.PlaySound(m_dir->filePath(u"missing.wav"_s)));
        // An empty path is refused just like a missing file.
        QVERIFY(!devices.PlaySound(QString()));
    }

    void serialOutputWritesTheCode()
    {
        TPseudoTerminal terminal;
        QVERIFY(terminal.IsOpen());
        QVERIFY(TStationDevices::SendCodeToSerialPort(terminal.SlavePath(), u"OPEN#1"_s));
        QCOMPARE(terminal.Received(), QByteArray("OPEN#1"));
        // The port was closed and released: it opens again.
        QVERIFY(TStationDevices::SendCodeToSerialPort(terminal.SlavePath(), u"2"_s));
        QCOMPARE(terminal.Received(), QByteArray("2"));

        // An empty code returns false and puts no bytes on the line.
        QVERIFY(!TStationDevices::SendCodeToSerialPort(terminal.SlavePath(), QString()));
        QCOMPARE(terminal.Received(), QByteArray());
    }

    void serialOutputErrors()
    {
        const QString missing = m_dir->filePath(u"ttyMissing0"_s);
        QCOMPARE(SerialError(missing, u"1"_s), u"Port %1 could not be opened!"_s.arg(missing));
        // The failed open must not leave a file behind at the path.
        QVERIFY(!QFile::exists(missing)); // never created

        // Another program holding the port keeps us off it.
        TPseudoTerminal terminal;
        QVERIFY(terminal.IsOpen());
        const int holder = ::open(QFile::encodeName(terminal.SlavePath()).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(holder >= 0);
        const auto release = qScopeGuard([&] { ::close(holder); });
        // Takes an exclusive, non-blocking flock on the slave. The next send must then fail to
        // open the port. The scope guard closes the descriptor, and with it the lock, when the
        // test leaves.
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(SerialError(terminal.SlavePath(), u"1"_s),
                 u"Port %1 could not be opened!"_s.arg(terminal.SlavePath()));
        QCOMPARE(terminal.Received(), QByteArray());

        // A device that takes no writes.
        QCOMPARE(SerialError(u"/dev/full"_s, u"1"_s), u"Could not write to: /dev/full"_s);
    }

private:
    // Returns the message of the Exception that was thrown, or an empty string when the call
    // returned without throwing, whatever its result.
    static QString SerialError(const QString& port, const QString& code)
    {
        try {
            TStationDevices::SendCodeToSerialPort(port, code);
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestStationDevices)
#include "tst_stationdevices.moc"
