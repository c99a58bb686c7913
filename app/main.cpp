#include "admin/forms/fAppOptions.h"
#include "admin/forms/uAdminCommands.h"
#include "clock/forms/uClockApplication.h"
#include "app/uCommandLine.h"
#include "foundation/uLog.h"
#include "mail/uMailSender.h"
#include "mail/uPunchTracking.h"
#include "foundation/uRuntimeDirectory.h"
#include "clock/uServerRegistration.h"

#include <QFile>

#include <optional>

namespace
{

// Qt wants a private runtime directory and warns at every start when the session has none (a
// kiosk started without a login manager, a remote shell), and the station keeps its socket there:
// a folder that only this user can reach, never one another account prepared.
void EnsureRuntimeDirectory()
{
    const QString folder = RuntimeDirectory::Path();
    if (!folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool AsksOnlyForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// Without a graphical session the station has nowhere to show itself: --help and --version still
// answer on the terminal, and anything else says what can run there instead of Qt's abort.
std::optional<int> AnswerWithoutDisplay(int argc, char* argv[])
{
    if (HasDisplay())
        return std::nullopt;
    if (AsksOnlyForText(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::nullopt;
    }
    return RefuseWithoutDisplay(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    EnsureRuntimeDirectory();
    Log::InstallMessageHandler();
    // `kronvikclock2 report ...` and the other commands run without the station's window.
    if (const std::optional<int> status = RunSubCommand(argc, argv))
        return *status;
    if (const std::optional<int> status = AnswerWithoutDisplay(argc, argv))
        return *status;
    TClockApplication application(argc, argv);
    const TCommandLine commandLine(application);
    ServerRegistration::EnsureFingerprintServerRegistered(
        ServerRegistration::FingerprintServerCandidates(QCoreApplication::applicationDirPath()));
    TClockApplication::TStationHooks hooks;
    hooks.EditDatabaseSettings = [](TAppRegistry& settings) { return EditDatabaseSettings(settings); };
    hooks.SetupWindow = [](TfrmMainWindow& window, TdtmAppData& appData) {
        // Every punch engine tells the tracking addresses.
        InstallPunchTracking(appData);
        TAdminCommands::Install(window, appData);
    };
    // Notices still being sent get a moment at the end.
    hooks.BeforeExit = [] { TMailSenderThread::WaitForAll(10'000); };
    return application.Run(commandLine.ShowSplash(), hooks);
}
