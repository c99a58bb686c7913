/*
 * Shared pieces for the commands that run without a window. A command first makes
 * ConfiguredLanguage active so that HelpOption and its own texts come out in that language. It
 * then calls ParseArgumentsOfPlainCommand and runs only when that gives nothing.
 */
#include "app/uCommandOptions.h"

#include "foundation/uAppRegistry.h"
#include "foundation/uLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
    // Any stored value other than Spanish, including an unset one, gives English.
    return settings.AppLanguage == TLanguageDispatcher::Spanish ? TLanguageDispatcher::Spanish
                                                                 : TLanguageDispatcher::English;
}

std::optional<int> ParseArgumentsOfPlainCommand(const QString& command, const QString& summary,
                                                const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(summary);
    parser.addOption(HelpOption());
    if (!parser.parse(QStringList{u"kronvikclock2 "_s + command} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        // A stray word is not a parse error, so errorText is empty and the word itself is written
        // instead.
        err << (parser.errorText().isEmpty() ? parser.positionalArguments().value(0) : parser.errorText()) << Qt::endl;
        return 2;
    }
    if (parser.isSet(u"help"_s)) {
        out << parser.helpText();
        return 0;
    }
    return std::nullopt;
}
