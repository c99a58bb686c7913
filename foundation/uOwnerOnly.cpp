/*
 * Gives a file mode 0600 and a folder mode 0700, creating the folder when it is missing; each call
 * returns false when the path is absent or its mode cannot be set.
 */
#include "foundation/uOwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace OwnerOnly
{

namespace
{

bool SetMode(const QString& path, mode_t mode)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return false;
    // The permission bits are compared first, so a mode that is already right needs no chmod.
    return (info.st_mode & 07777) == mode || ::chmod(name.constData(), mode) == 0;
}

} // namespace

bool ProtectFile(const QString& path) { return QFileInfo::exists(path) && SetMode(path, 0600); }

bool ProtectFolder(const QString& path) { return QDir().mkpath(path) && SetMode(path, 0700); }

bool ProtectFileAndFolder(const QString& path)
{
    const bool folder = ProtectFolder(QFileInfo(path).absolutePath());
    return ProtectFile(path) && folder;
}

} // namespace OwnerOnly
