/*
 * Gives each data module one device holder, created on first request as a Qt child of the module,
 * together with sound playback and a one-shot write to a serial device. PlaySound creates its
 * effect and player lazily on first use and reuses them for later calls, so a new sound replaces
 * the one playing in the same player. SendCodeToSerialPort is static and keeps no state: each call
 * opens, locks, writes and closes the device itself.
 */
#include "clock/uStationDevices.h"

#include "foundation/dmAppData.h"
#include "foundation/uExceptions.h"
#include "clock/uVelloxBSP.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QSoundEffect>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TStationDevices& TStationDevices::Of(TdtmAppData& appData)
{
    auto* devices = appData.findChild<TStationDevices*>(QString(), Qt::FindDirectChildrenOnly);
    // The holder is created with appData as its parent, so Qt deletes it along with the data
    // module, and later calls find that same direct child.
    return devices ? *devices : *new TStationDevices(&appData);
}

TStationDevices::TStationDevices(QObject* parent) : QObject(parent) {}

// Closes the reader it opened, unless the scan thread still holds it.
TStationDevices::~TStationDevices() = default;

void TStationDevices::SetReader(std::shared_ptr<TVelloxBSP> reader)
{
    m_reader = std::move(reader);
}

bool TStationDevices::PlaySound(const QString& fileName)
{
    // Returns false before any player is created when the name is empty, is not a regular file, or
    // the system lists no audio output.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    // Short WAV cues play with the low-latency effect; other formats through the media player.
    if (QFileInfo(fileName).suffix().compare(u"wav"_s, Qt::CaseInsensitive) == 0) {
        if (!m_soundEffect)
            m_soundEffect = std::make_unique<QSoundEffect>();
        m_soundEffect->setSource(source);
        m_soundEffect->play();
        // Checked right after play, so only an error the effect already knows of is reported;
        // loading goes on asynchronously.
        return m_soundEffect->status() != QSoundEffect::Error;
    }
    if (!m_mediaPlayer) {
        m_mediaPlayer = std::make_unique<QMediaPlayer>();
        // The output is parented to the player and is freed with it.
        m_mediaPlayer->setAudioOutput(new QAudioOutput(m_mediaPlayer.get()));
    }
    m_mediaPlayer->setSource(source);
    m_mediaPlayer->play();
    return m_mediaPlayer->error() == QMediaPlayer::NoError;
}

bool TStationDevices::SendCodeToSerialPort(const QString& portName, const QString& code)
{
    if (code.isEmpty())
        return false;
    // No O_CREAT: only an existing device. The lock and TIOCEXCL keep other programs off the
    // port while we write, as serial terminal programs do.
    const auto cannotOpen = [&] {
        return Exception(tr("Port %1 could not be opened!", "stCOMERROROPEN").arg(portName));
    };
    // O_NOCTTY keeps the device from becoming the process's controlling terminal; O_CLOEXEC keeps
    // the descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(portName).constData(), O_RDWR | O_NOCTTY | O_EXCL | O_CLOEXEC);
    if (fd < 0)
        throw cannotOpen();
    // Closes the descriptor on every later path, including both throws.
    const auto close = qScopeGuard([fd] { ::close(fd); });
    const bool terminal = ::isatty(fd);
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. TIOCEXCL is asked for
    // only on a terminal, and either failure is reported as the open error.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (terminal && ::ioctl(fd, TIOCEXCL) != 0))
        throw cannotOpen();
    const QByteArray bytes = code.toUtf8();
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (terminal)
        ::ioctl(fd, TIOCNXCL);
    // A partial write counts as a failure; the rest is not sent.
    if (written != ssize_t(bytes.size()))
        throw Exception(tr("Could not write to: %1", "stCOMERRORWRITE").arg(portName));
    return true;
}
