#pragma once

#include <QString>
#include <QtGlobal>

// The station's log: one text file per computer user, in the user's state directory
// ($XDG_STATE_HOME or ~/.local/state, then Ostrelo/KronvikClock2/KronvikClock2.log), so an
// administrator can see afterwards what happened at a station. Each line carries the time, the
// severity and the message; technical details follow on indented lines. When the file passes its
// size limit it is renamed to .1 (the older ones move up to .2, .3) and a new one begins.
// Safe to call from any thread.
namespace Log {

// Sends every qDebug/qInfo/qWarning/qCritical/qFatal of the program (ours and Qt's) to the log
// file as well as to where it went before. Call once, early in main().
void InstallMessageHandler();

// An error with its technical details (statement, driver message), which the user sees only
// behind a "Details" button.
void Error(const QString& message, const QString& details = {});
void Warning(const QString& message, const QString& details = {});
void Info(const QString& message);

// The file being written.
QString FilePath();
// The directory of the log files.
QString Directory();

// Rotation: a file is rotated once it passes `bytes`; `keep` older files are kept. Defaults:
// 1 MiB and 3. For tests and administrators with special needs.
void SetRotation(qint64 bytes, int keep);

} // namespace Log
