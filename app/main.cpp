#include "uClockApplication.h"
#include "uCommandLine.h"
#include "uServerRegistration.h"

int main(int argc, char* argv[])
{
    TClockApplication application(argc, argv);
    const TCommandLine commandLine(application);
    ServerRegistration::EnsureFingerprintServerRegistered(
        ServerRegistration::FingerprintServerCandidates(QCoreApplication::applicationDirPath()));
    return application.Run(commandLine.ShowSplash());
}
