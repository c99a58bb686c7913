#include "clock/forms/uClockApplication.h"

#include "clock/forms/fMainWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fSplash.h"
#include "clock/uAppStartup.h"
#include "foundation/forms/uFileDialogs.h"
#include "foundation/uLanguage.h"
#include "foundation/uLog.h"
#include "clock/forms/uPictures.h"
#include "clock/forms/uSingleInstance.h"
#include "foundation/forms/uStartupPrompts.h"
#include "clock/forms/uTerminationSignals.h"
#include "foundation/forms/uUnhandledException.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSessionManager>

using namespace Qt::StringLiterals;

TClockApplication::TClockApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KronvikClock2"));
    setOrganizationName(QStringLiteral("Ostrelo"));
    setApplicationDisplayName(QStringLiteral("Horavant 2.0"));
    setApplicationVersion(QStringLiteral(HORAVANT_VERSION));
    setWindowIcon(Pictures::Icon());
    // The window hides in the tray and notices come and go without it: the program ends only
    // when the main window asks.
    setQuitOnLastWindowClosed(false);
}

namespace
{

// The user's language for what is shown before the data module, which keeps it, exists.
std::unique_ptr<TLanguageDispatcher> SavedLanguage()
{
    TAppRegistry settings;
    settings.Load();
    auto language = std::make_unique<TLanguageDispatcher>();
    if (settings.AppLanguage == TLanguageDispatcher::Spanish)
        language->SetActiveLanguage(TLanguageDispatcher::Spanish);
    return language;
}

} // namespace

int TClockApplication::Run(bool showSplash, const TStationHooks& hooks)
{
    // A second station on this computer would fight the first for the reader and the punches.
    TSingleInstance instance;
    if (instance.ActivateRunningInstance() == TSingleInstance::TAnswer::RunningStation) {
        Log::Info(u"A second copy was started; the running station was brought to the front."_s);
        const auto language = SavedLanguage();
        ShowTimedMessage(mkInformation, QString(),
                         tr("Horavant is already running on this computer for this user. Its window has been "
                            "brought to the front; this second copy ends.",
                            "stALREADYRUNNING"),
                         10);
        return 0;
    }
    if (!instance.Listen())
        Log::Warning(u"The station could not open its socket %1: a second copy started now will not find this "
                     "one."_s.arg(TSingleInstance::DefaultKey()));
    // The computer shutting down, or Ctrl+C at a terminal: end as the Exit command does, without
    // asking, so the scan stops, the database is closed and the socket goes.
    TTerminationSignals termination;
    QPointer<TfrmMainWindow> runningWindow;
    connect(&termination, &TTerminationSignals::Received, this, [&runningWindow](int signal) {
        Log::Info(u"Ending on signal %1."_s.arg(signal));
        if (runningWindow)
            runningWindow->EndSession();
        QCoreApplication::quit();
    });
    if (showSplash) {
        const auto language = SavedLanguage();
        TfrmSplash splash;
        splash.exec();
    }
    TDialogStartupPrompts prompts(hooks.EditDatabaseSettings);
    const auto appData = CreateAppData(prompts);
    if (appData->CannotContinue())
        return 1;
    // Below administrator no file dialog can change the files it shows.
    const FileDialogs::TKeyboardRule fileDialogs([&appData] { return appData->AdministratorMode(); });
    const auto beforeExit = qScopeGuard([&hooks] {
        if (hooks.BeforeExit)
            hooks.BeforeExit();
    });

    TfrmMainWindow window(*appData);
    if (hooks.SetupWindow)
        hooks.SetupWindow(window, *appData);
    connect(&window, &TfrmMainWindow::QuitRequested, this, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(this, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) { window.EndSession(); });
    connect(this, &QCoreApplication::aboutToQuit, &window, &TfrmMainWindow::PrepareToQuit);
    connect(&instance, &TSingleInstance::ActivationRequested, &window, &TfrmMainWindow::BringToFront);
    // A signal during the start-up ended its dialogs; the station is not shown then.
    if (termination.HasReceived())
        return 0;
    runningWindow = &window;
    window.ShowStation();
    return exec();
}

bool TClockApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowUnhandledException(std::current_exception());
        return false;
    }
}
