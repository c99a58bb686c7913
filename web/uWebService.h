#pragma once

// `kronvikclock2 serve`: the web pages on the station's database until the process is stopped.

#include <QTextStream>

class TdtmAppData;

// Refuses (1) while the setting WebEnabled is off or the web settings are wrong; otherwise makes
// or reads the certificate, writes its SHA-256 fingerprint to `out` and the log, listens and runs
// the event loop (its exit status).
int RunWebService(TdtmAppData& appData, QTextStream& out, QTextStream& err);

// One line for the list of commands.
QString WebServiceSummary();
// What a command says while the setting WebEnabled is off.
QString WebServiceSwitchedOff();
