#pragma once

#include <QString>
#include <QStringList>

// `kronvikclock2 tablet register <name> | list | revoke <name>`: the devices that punch through
// the web pages, for a serving computer without a display. See README, "Registering a tablet".
int RunTabletCommand(const QStringList& arguments);

// One line for the list of commands.
QString TabletCommandSummary();
