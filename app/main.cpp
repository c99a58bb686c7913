#include "uAdminCommands.h"
#include "uClockApplication.h"
#include "uCommandLine.h"
#include "uLog.h"
#include "uServerRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Qt wants a private runtime directory and warns at every start when the session has none (a
// kiosk started without a login manager, a remote shell): give it the one it would choose itself.
void EnsureRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::getuid()));
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid()) {
        ::chmod(path.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", path);
    }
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
    return application.Run(commandLine.ShowSplash(), [](TfrmMainWindow& window, TdtmAppData& appData) {
        TAdminCommands::Install(window, appData);
    });
}
