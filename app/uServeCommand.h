#pragma once

#include <QStringList>

// `kronvikclock2 serve`: the web pages, without a window. See README, "Web pages".
int RunServeCommand(const QStringList& arguments);
