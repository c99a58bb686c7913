#pragma once

#include "foundation/uDBConnection.h"

#include <QCoreApplication>
#include <QString>

// What trying a database connection found.
struct TDatabaseCheck {
    enum TOutcome {
        Ready,    // connected, and the program's tables are there
        NoTables, // connected, but the tables are missing (a server database can be given them)
        NewFile,  // a local file that does not exist yet: it is made with its tables at the next start
        Failed,   // no connection: Message says so, Details has the driver's text
    };
    TOutcome Outcome = Failed;
    QString Message; // for the user, in their language
    QString Details; // the technical text, for a details area; empty when there is none
};

// Tries database settings on a connection of its own, closed again before returning, so the
// program's own connection is not touched. Runs on the main thread; a server that does not answer
// can take the driver's time-out.
class TDatabaseChecker final
{
    Q_DECLARE_TR_FUNCTIONS(TDatabaseChecker)

public:
    // Connects and looks for the program's tables. A local file that does not exist is not made.
    static TDatabaseCheck Check(int dialect, const TConnectionSettings& settings);
    // Connects and runs the dialect's table script: Ready when the tables are there afterwards.
    static TDatabaseCheck CreateTables(int dialect, const TConnectionSettings& settings);
    // Reads the whole local file (`databaseName` as the settings name it) for damage, opened read
    // only so that nothing in it changes: Ready when it is in good order, Failed when it is damaged
    // (Details lists what the check found) or cannot be read. Takes a while for a large file.
    static TDatabaseCheck CheckLocalFile(const QString& databaseName);

private:
    static TDatabaseCheck Run(int dialect, const TConnectionSettings& settings, bool createTables);
    static TDatabaseCheck CheckNewLocalFile(const QString& path);
};
