#pragma once

#include <QString>

// Files that hold secrets or personal data (the settings with the database and mail passwords,
// the log, the local database) are readable by their owner alone: files 0600 in folders 0700.
// New ones are made so and existing ones are tightened at every start. Only the program's own
// folders are tightened: a database file the administrator placed in a shared folder keeps the
// modes given to it there, or the other stations' users could no longer open it.
namespace OwnerOnly
{

// Sets the mode of an existing file to 0600; false when that failed (another owner).
bool ProtectFile(const QString& path);
// Creates the folder when missing and sets its mode to 0700; false when that failed.
bool ProtectFolder(const QString& path);
// Both, for a file and the folder it lies in.
bool ProtectFileAndFolder(const QString& path);

} // namespace OwnerOnly
