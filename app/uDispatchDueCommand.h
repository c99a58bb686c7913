#pragma once

#include <QStringList>

// `kronvikclock2 dispatch-due`: sends the automated e-mail reports that are due, once. See README,
// "Sending due reports without the station window".
int RunDispatchDueCommand(const QStringList& arguments);
