#include "uCommandOptions.h"

#include "uAppRegistry.h"
#include "uLanguage.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QCommandLineOption HelpOption()
{
    return QCommandLineOption({u"h"_s, u"help"_s},
                              QCoreApplication::translate("TCommandLine", "Shows this help.", "stCMDHELP"));
}

int ConfiguredLanguage()
{
    TAppRegistry settings;
    settings.Load();
    return settings.AppLanguage == TLanguageDispatcher::Spanish ? TLanguageDispatcher::Spanish
                                                                 : TLanguageDispatcher::English;
}
