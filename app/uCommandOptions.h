#pragma once

// What the station's command line and its commands without a window share.

#include <QCommandLineOption>
#include <QStringList>

#include <optional>

class QTextStream;

// -h/--help, described in the active language (Qt's own description is not translated everywhere).
QCommandLineOption HelpOption();

// The configured language (AppLanguage: 1 English, 2 Spanish), for what is written before a
// database is open.
int ConfiguredLanguage();

// Reads the arguments of a command that takes none but -h/--help: the exit code when the command
// is already done (its help written, or the unexpected word told on `err`), nothing when it runs.
std::optional<int> ParseArgumentsOfPlainCommand(const QString& command, const QString& summary,
                                                const QStringList& arguments, QTextStream& out, QTextStream& err);
