/*
 * Sets an environment variable to name a registry file inside the object's own temporary
 * directory, then runs the COM library's server registration and records whether it succeeded;
 * Activate() sets the variable again.
 */
#include "tests/fingerprint/TestServerRegistry.h"

#include "automation/ComRuntime.h"

#include <QFile>

namespace {
const char* const kRegistryVariable = "HORAVANT_AUTOMATION_REGISTRY";
}

TestServerRegistry::TestServerRegistry()
    : m_fileName(QFile::encodeName(m_dir.filePath(QStringLiteral("automation-registry"))))
{
    if (!m_dir.isValid())
        return;
    Activate();
    m_registered = automation::Succeeded(automation::RunServerRegistration(TRIVANE_COM_LIBRARY, true));
}

void TestServerRegistry::Activate() const { qputenv(kRegistryVariable, m_fileName); }
