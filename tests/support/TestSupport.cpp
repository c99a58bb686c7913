/*
 * Reads the test environment, meaning the source directory and whether servers are required, and
 * redirects the per-user INI settings and the XDG data, cache and state directories into
 * subdirectories of one root.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtGlobal>

namespace TestSupport {

QString SourceDir() { return qEnvironmentVariable("HORAVANT_SOURCE_DIR"); }
QString FixturesDir() { return SourceDir() + QStringLiteral("/tests/fixtures"); }
// Only the exact value 1 counts; an unset variable or any other number means servers are not
// required.
bool ServersRequired() { return qEnvironmentVariableIntValue("HORAVANT_REQUIRE_SERVERS") == 1; }

void UseUserDirectoriesIn(const QString& root)
{
    const QDir dir(root);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
}

} // namespace TestSupport
