/*
 * Finds a folder private to the current user, trying $XDG_RUNTIME_DIR, then a runtime-<uid> folder
 * under the temp directory, then one in the user's cache. Each candidate passes through
 * MakePrivate, which accepts only a real folder owned by this user and strips group and other
 * access.
 */
#include "foundation/uRuntimeDirectory.h"

#include "foundation/uLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace RuntimeDirectory
{

bool MakePrivate(const QString& path)
{
    // Opened without following a link, then checked and tightened through the same descriptor:
    // nothing can be swapped in between.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {
    };
    // Group and other bits that are already clear need no fchmod; a mode of 0755 becomes 0700,
    // while a folder of another uid is rejected whatever its mode.
    const bool ours = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
                      ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ours;
}

namespace
{

QString Refused(const QString& path)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        Log::Warning(
            u"The folder %1 is not used for the program's private files: it is a link, not a folder, "
            "or belongs to another user."_s.arg(path));
    return {};
}

QString Created(const QString& path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return MakePrivate(path) ? path : Refused(path);
}

} // namespace

QString Path()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && MakePrivate(session))
        return session;
    if (const QString shared = Created(QDir::tempPath() + u"/runtime-%1"_s.arg(::getuid()));
        !shared.isEmpty())
        return shared;
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Ostrelo/run"_s;
    QDir().mkpath(QFileInfo(own).path());
    return Created(own);
}

} // namespace RuntimeDirectory
