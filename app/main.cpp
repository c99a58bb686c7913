#include "uClockApplication.h"
#include "uCommandLine.h"

int main(int argc, char* argv[])
{
    // `kronvikclock2 report ...` and the other commands run without the station's window.
    if (const std::optional<int> status = RunSubCommand(argc, argv))
        return *status;
    TClockApplication application(argc, argv);
    const TCommandLine commandLine(application);
    return application.Run(commandLine.ShowSplash());
}
