#pragma once

#include <QApplication>
#include <functional>

class TdtmAppData;
class TfrmMainWindow;

// The clock station program: its names, the start-up (splash, data module, main window) and the
// handler of last resort for exceptions that reach the event loop.
class TClockApplication final : public QApplication
{
    Q_OBJECT

public:
    TClockApplication(int& argc, char** argv);

    // What the program adds to the main window once it exists (the menus of other subsystems).
    using TWindowSetup = std::function<void(TfrmMainWindow& window, TdtmAppData& appData)>;

    // Splash (unless `showSplash` is off), data module, main window (given to `setup`), event loop.
    // The exit code; 1 when the data module says the program cannot continue.
    int Run(bool showSplash, const TWindowSetup& setup = {});

    // A failure nothing else caught is shown in the error box and the event is dropped: the window
    // stays usable.
    bool notify(QObject* receiver, QEvent* event) override;
};
