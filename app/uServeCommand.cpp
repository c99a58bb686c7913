#include "uServeCommand.h"

#include "uCommandOptions.h"
#include "uConsolePrompts.h"
#include "uLanguage.h"
#include "uWebService.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

int RunServeCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    TLanguageDispatcher language;
    language.SetActiveLanguage(ConfiguredLanguage());
    QCommandLineParser parser;
    parser.setApplicationDescription(WebServiceSummary());
    parser.addOption(HelpOption());
    if (!parser.parse(QStringList{u"kronvikclock2 serve"_s} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        err << (parser.errorText().isEmpty() ? parser.positionalArguments().value(0) : parser.errorText())
            << Qt::endl;
        return 2;
    }
    if (parser.isSet(u"help"_s)) {
        out << parser.helpText();
        return 0;
    }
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
