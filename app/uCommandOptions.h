#pragma once

// What the station's command line and its commands without a window share.

#include <QCommandLineOption>

// -h/--help, described in the active language (Qt's own description is not translated everywhere).
QCommandLineOption HelpOption();

// The configured language (AppLanguage: 1 English, 2 Spanish), for what is written before a
// database is open.
int ConfiguredLanguage();
