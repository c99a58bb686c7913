#pragma once

#include <QApplication>
#include <functional>

class TAppRegistry;
class TdtmAppData;
class TfrmMainWindow;

// The clock station program: its names, the start-up (splash, data module, main window) and the
// handler of last resort for exceptions that reach the event loop.
class TClockApplication final : public QApplication
{
    Q_OBJECT

public:
    TClockApplication(int& argc, char** argv);

    // What the layers above the station add to it; the program fills these in.
    struct TStationHooks {
        // The options' database page, offered when the database cannot be opened; true when saved.
        std::function<bool(TAppRegistry& settings)> EditDatabaseSettings;
        // Runs once the data module and the main window exist, before the window shows (the menus
        // of other subsystems, the first-run set-up, the punch notices).
        std::function<void(TfrmMainWindow& window, TdtmAppData& appData)> SetupWindow;
        // Runs as the program ends, while the data module still exists.
        std::function<void()> BeforeExit;
    };

    // Splash (unless `showSplash` is off), data module, main window (given to the hooks), event
    // loop. The exit code; 1 when the data module says the program cannot continue.
    int Run(bool showSplash, const TStationHooks& hooks = {});

    // A failure nothing else caught is shown in the error box and the event is dropped: the window
    // stays usable.
    bool notify(QObject* receiver, QEvent* event) override;
};
