/*
 * Serves the web pages without a window. It sets the configured language, accepts only -h/--help
 * and opens the database with console prompts. It then returns RunWebService's status. If the
 * database cannot be opened, it gives 1 and nothing is served.
 */
#include "app/uServeCommand.h"

#include "app/uCommandOptions.h"
#include "app/uConsolePrompts.h"
#include "foundation/uLanguage.h"
#include "web/uWebService.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int RunServeCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    TLanguageDispatcher language;
    language.SetActiveLanguage(ConfiguredLanguage());
    if (const std::optional<int> done = ParseArgumentsOfPlainCommand(u"serve"_s, WebServiceSummary(), arguments, out, err))
        return *done;
    TConsolePrompts prompts;
    TdtmAppData appData(prompts);
    if (appData.CannotContinue()) {
        err << QCoreApplication::translate("TCommandLine",
                                           "The database could not be opened; the web pages are not served.",
                                           "stCLISERVENODATABASE")
            << Qt::endl;
        return 1;
    }
    return RunWebService(appData, out, err);
}
