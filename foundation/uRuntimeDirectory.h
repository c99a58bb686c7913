#pragma once

#include <QString>

// The folder for what only this user's own processes may reach (the station's socket, Qt's runtime
// files). Other accounts of a shared computer can create files in /tmp, links and folders
// included: a folder there is used only when it really is a folder of this user that nobody else
// can enter.
namespace RuntimeDirectory
{

// True when `path` is a folder (not a link to one) that belongs to this user; access for others is
// taken away first. False for anything else, which is left as it is.
bool MakePrivate(const QString& path);

// $XDG_RUNTIME_DIR when it is private to this user; else <temp>/runtime-<uid>, created private; else
// a private folder in the user's cache. Empty when none of them can be had.
QString Path();

} // namespace RuntimeDirectory
