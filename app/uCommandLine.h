#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QCoreApplication;

// What the command line asks of the station program. --help and --version are answered (and the
// program ends) while parsing, in the configured language; so is a word that names no command.
class TCommandLine final
{
public:
    explicit TCommandLine(const QCoreApplication& application);

    // False with --no-splash (trials, screenshots, tests).
    bool ShowSplash() const { return m_showSplash; }

private:
    bool m_showSplash = true;
};

// Work the program does from a terminal without its window: `kronvikclock2 <name> [options]`.
// Each entry runs on the configured database and returns the exit status (0 success, 1 failure,
// 2 bad arguments, 3 an unknown employee or group). A new command is one more entry of the table
// in uCommandLine.cpp.
struct TSubCommand {
    QString Name;
    std::function<QString()> Summary; // one line for the list of commands, in the user's language
    // The arguments after the command's name. A QGuiApplication on the offscreen platform exists.
    std::function<int(const QStringList& arguments)> Run;
};

const std::vector<TSubCommand>& SubCommands();

// When argv[1] names a sub-command, runs it (creating the application object it needs) and gives
// its exit status; when it is a word that names none, says so with the list of commands and gives
// 2; otherwise (no argument, or an option) nothing, and the station starts.
std::optional<int> RunSubCommand(int argc, char* argv[]);

// For a computer without a display: says, in the configured language, that the station cannot be
// shown and what runs without one; gives the exit status 1.
int RefuseWithoutDisplay(int argc, char* argv[]);
