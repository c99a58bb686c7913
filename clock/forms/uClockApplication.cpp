#include "uClockApplication.h"

#include "fMainWindow.h"
#include "fSplash.h"
#include "uAppStartup.h"
#include "uLanguage.h"
#include "uLog.h"
#include "uPictures.h"
#include "uSingleInstance.h"
#include "uStartupPrompts.h"
#include "uUnhandledException.h"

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

int TClockApplication::Run(bool showSplash, const TStationHooks& hooks)
{
    // A second station on this computer would fight the first for the reader and the punches.
    TSingleInstance instance;
    if (instance.ActivateRunningInstance()) {
        Log::Info(u"A second copy was started; the running station was brought to the front."_s);
        return 0;
    }
    instance.Listen();
    if (showSplash) {
        // In the user's language already: the data module, which keeps the language, comes after.
        TAppRegistry settings;
        settings.Load();
        TLanguageDispatcher language;
        if (settings.AppLanguage == TLanguageDispatcher::Spanish)
            language.SetActiveLanguage(TLanguageDispatcher::Spanish);
        TfrmSplash splash;
        splash.exec();
    }
    TDialogStartupPrompts prompts(hooks.EditDatabaseSettings);
    const auto appData = CreateAppData(prompts);
    if (appData->CannotContinue())
        return 1;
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
