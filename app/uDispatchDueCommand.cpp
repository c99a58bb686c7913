/*
 * Sends the automated e-mail reports that are due, once. The configured language is set first so
 * that the help and the errors are translated. The arguments are checked next, and only then is
 * the database opened. If it cannot be opened, the status is 1.
 */
#include "app/uDispatchDueCommand.h"

#include "app/uCommandOptions.h"
#include "app/uConsolePrompts.h"
#include "mail/uDispatchCommand.h"
#include "foundation/uLanguage.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int RunDispatchDueCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    TLanguageDispatcher language;
    language.SetActiveLanguage(ConfiguredLanguage());
    if (const std::optional<int> done = ParseArgumentsOfPlainCommand(u"dispatch-due"_s, TDispatchCommandTexts::Summary(), arguments, out, err))
        return *done;
    TConsolePrompts prompts;
    TdtmAppData appData(prompts);
    if (appData.CannotContinue()) {
        err << QCoreApplication::translate("TCommandLine", "The database could not be opened; nothing was sent.",
                                           "stCLIDISPATCHNODATABASE")
            << Qt::endl;
        return 1;
    }
    // The PDF writer is built on the same data module, and the sender's status is returned as it
    // is.
    return RunDispatchDue(appData, PdfReportWriter(appData), out, err);
}
