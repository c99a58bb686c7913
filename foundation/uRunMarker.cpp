#include "foundation/uRunMarker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

int OpenMarker(const QString& path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
}

// The lock is free: whoever held it is gone.
bool Abandoned(const QString& path)
{
    const int fd = OpenMarker(path, O_RDONLY);
    if (fd < 0)
        return false;
    // Taking the lock succeeds only when no live process holds it; closing the descriptor gives it
    // straight back.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

QString MarkerPrefix(const QFileInfo& database)
{
    return u'.' + database.fileName() + u'.';
}

} // namespace

TLocalRunMarker::TLocalRunMarker(const QString& databasePath) : m_databasePath(databasePath)
{
    const QFileInfo database(databasePath);
    const QDir folder = database.absoluteDir();
    // Without write access to the folder no marker can be created, so Claim does nothing and the
    // file is reported as possibly damaged.
    m_canMark = ::access(QFile::encodeName(folder.absolutePath()).constData(), W_OK) == 0;
    const QStringList markers =
        folder.entryList({MarkerPrefix(database) + u"*.running"_s}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& marker : markers) {
        if (Abandoned(folder.filePath(marker)))
            m_traces << folder.filePath(marker);
    }
}

TLocalRunMarker::~TLocalRunMarker()
{
    if (m_fd < 0)
        return;
    QFile::remove(m_ownMarker);
    ::close(m_fd);
}

void TLocalRunMarker::Claim()
{
    if (m_fd >= 0 || !m_canMark)
        return;
    const QFileInfo database(m_databasePath);
    // One marker per data module: a process may open the same file more than once.
    static std::atomic<int> instances = 0;
    const QString stem = database.absoluteDir().filePath(MarkerPrefix(database) + QString::number(::getpid()) +
                                                         u'-' + QString::number(++instances));
    // Locked before it gets the name others look for, so no one ever sees it free.
    const QString claiming = stem + u".claiming"_s;
    const int fd = OpenMarker(claiming, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0)
        return;
    // If either the lock or the rename fails, the half-made .claiming file is deleted and the run
    // stays unmarked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(QFile::encodeName(claiming).constData(),
                                                        QFile::encodeName(stem + u".running"_s).constData()) != 0) {
        QFile::remove(claiming);
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_ownMarker = stem + u".running"_s;
    // Traces are removed only after this run's own marker holds its lock.
    for (const QString& trace : std::as_const(m_traces))
        QFile::remove(trace);
    m_traces.clear();
}
