/*
 * Makes sure the fingerprint automation server is registered. A registration whose library file
 * still exists is left as it is. Otherwise the first candidate file that exists and registers is
 * used, and its path is returned.
 */
#include "clock/uServerRegistration.h"

#include "automation/ComRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

using namespace automation;

namespace ServerRegistration {

QStringList FingerprintServerCandidates(const QString& programDir)
{
    const QDir dir(programDir);
    // The private library directory is tried before ../lib, both relative to the program
    // directory's parent; cleanPath folds the "..".
    return {QDir::cleanPath(dir.filePath(QStringLiteral("../" HORAVANT_PRIVATE_LIBDIR "/libTrivaneCOM.so"))),
            QDir::cleanPath(dir.filePath(QStringLiteral("../lib/libTrivaneCOM.so")))};
}

QString EnsureFingerprintServerRegistered(const QStringList& candidates)
{
    // Read from the class registry, without loading the server: the reader wrapper loads it next.
    CLSID clsid;
    if (Succeeded(CLSIDFromProgID(u"TrivaneCOM.APIInterface", &clsid))) {
        const std::string registered = InprocServerPath(clsid);
        if (!registered.empty() && QFileInfo::exists(QString::fromStdString(registered)))
            return {};
    }
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        std::string error;
        // Registering the canonical path records the resolved file rather than a symlink or a
        // relative name.
        const std::string path = QFileInfo(candidate).canonicalFilePath().toStdString();
        if (Succeeded(RunServerRegistration(path, true, &error)))
            return QString::fromStdString(path);
        qWarning().noquote() << "Registering the fingerprint server" << candidate
                             << "failed:" << QString::fromStdString(error);
    }
    // Empty here as well as for an existing registration: no candidate existed, or every
    // registration failed and was logged.
    return {};
}

} // namespace ServerRegistration
