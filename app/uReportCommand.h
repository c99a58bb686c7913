#pragma once

#include <QStringList>

// `kronvikclock2 report ...`: writes one report to a file. See README, "Reports from the command line".
int RunReportCommand(const QStringList& arguments);
