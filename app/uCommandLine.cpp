/*
 * Decides how a start proceeds before any station window exists. RunSubCommand looks at argv[1]
 * and, for a known name, runs that entry of the command table under an offscreen QGuiApplication.
 * TCommandLine handles the station's own options and exits on help, version or a stray word.
 * RefuseWithoutDisplay explains what can run when there is no display. Each path that makes its
 * own application object names the application and activates the configured language, so its texts
 * are translated before the data module is loaded.
 */
#include "app/uCommandLine.h"
#include "app/uCommandOptions.h"

#include "foundation/uAppRegistry.h"
#include "mail/uDispatchCommand.h"
#include "app/uAuditCommand.h"
#include "app/uDispatchDueCommand.h"
#include "foundation/uLanguage.h"
#include "app/uReportCommand.h"
#include "app/uServeCommand.h"
#include "app/uTabletCommand.h"
#include "web/uWebService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

// Exit status for unusable arguments, the same 2 the audit command gives.
enum TStatus { BadArguments = 2 };

void NameApplication()
{
    QCoreApplication::setApplicationName(u"KronvikClock2"_s);
    QCoreApplication::setOrganizationName(u"Ostrelo"_s);
}

// "Commands (each with --help):" and a line for each, in the active language.
QString CommandList()
{
    QString list = QCoreApplication::translate("TCommandLine", "Commands (each with --help):", "stCMDCOMMANDS");
    // Each Summary is called here rather than stored as text, so it follows the language activated
    // before.
    for (const TSubCommand& command : SubCommands())
        list += u"\n  %1  %2"_s.arg(command.Name, command.Summary());
    return list;
}

int RefuseUnknownCommand(const QString& word)
{
    QTextStream(stderr) << QCoreApplication::translate("TCommandLine", "kronvikclock2: \"%1\" is not a command.",
                                                       "stCMDUNKNOWN")
                               .arg(word)
                        << '\n'
                        << CommandList() << Qt::endl;
    return BadArguments;
}

} // namespace

TCommandLine::TCommandLine(const QCoreApplication& application)
{
    // The data module, which keeps the language, comes later: the help is in the configured one.
    TLanguageDispatcher language;
    // Activated before the first translate call, which includes the help text built from
    // CommandList.
    language.SetActiveLanguage(ConfiguredLanguage());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("TCommandLine", "Horavant 2.0 time clock station", "stCMDDESCRIPTION") +
        u"\n\n"_s + CommandList());
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version(
        {u"v"_s, u"version"_s},
        QCoreApplication::translate("TCommandLine", "Shows the program's version.", "stCMDVERSION"));
    const QCommandLineOption noSplash(
        QStringLiteral("no-splash"),
        QCoreApplication::translate("TCommandLine", "Start without the start-up picture.", "stCMDNOSPLASH"));
    parser.addOptions({help, version, noSplash});
    parser.process(application);
    // QCommandLineParser::showHelp and showVersion both end the process, so the lines after them
    // run only when neither option was given.
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    // The station takes no words of its own: a command misspelt after an option is no reason to
    // bring up the station.
    if (!parser.positionalArguments().isEmpty())
        std::exit(RefuseUnknownCommand(parser.positionalArguments().constFirst()));
    // Reached only when help, version or a stray word did not already end the process.
    m_showSplash = !parser.isSet(noSplash);
}

const std::vector<TSubCommand>& SubCommands()
{
    // Built once, on the first call; this order is the order of the help list.
    static const std::vector<TSubCommand> commands{
        {u"report"_s,
         [] { return QCoreApplication::translate("TCommandLine", "write a report to a file", "stCMDREPORT"); },
         RunReportCommand},
        {u"dispatch-due"_s, [] { return TDispatchCommandTexts::Summary(); }, RunDispatchDueCommand},
        {u"audit"_s, AuditCommandSummary, RunAuditCommand},
        {u"serve"_s, WebServiceSummary, RunServeCommand},
        {u"tablet"_s, TabletCommandSummary, RunTabletCommand},
    };
    return commands;
}

std::optional<int> RunSubCommand(int argc, char* argv[])
{
    // No arguments, or an option first, means the station itself starts.
    if (argc < 2 || argv[1][0] == '-')
        return std::nullopt;
    const QString name = QString::fromLocal8Bit(argv[1]);
    const auto& commands = SubCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const TSubCommand& entry) { return entry.Name == name; });
    if (command == commands.end()) {
        // A plain QCoreApplication is enough to translate the refusal, and it lives only until the
        // return.
        const QCoreApplication application(argc, argv);
        NameApplication();
        TLanguageDispatcher language;
        language.SetActiveLanguage(ConfiguredLanguage());
        return RefuseUnknownCommand(name);
    }
    // No window and no display: the offscreen platform gives fonts, pictures and PDF.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    NameApplication();
    QGuiApplication::setApplicationDisplayName(u"Horavant 2.0"_s);
    // mid(2) drops the program and the command name: "kronvikclock2 audit show --csv" passes
    // {"show", "--csv"}.
    return command->Run(application.arguments().mid(2));
}

int RefuseWithoutDisplay(int argc, char* argv[])
{
    // Only a QCoreApplication, since there is no display for a graphical one.
    const QCoreApplication application(argc, argv);
    NameApplication();
    TLanguageDispatcher language;
    language.SetActiveLanguage(ConfiguredLanguage());
    QTextStream(stderr) << QCoreApplication::translate(
                               "TCommandLine",
                               "kronvikclock2: there is no display to show the station on (DISPLAY is not set).\n"
                               "Without a display these work: kronvikclock2 report --help, kronvikclock2 "
                               "dispatch-due, kronvikclock2 serve, kronvikclock2 tablet --help.",
                               "stCMDNODISPLAY")
                        << Qt::endl;
    // Exits 1 rather than BadArguments: the arguments may be fine, but there is no display.
    return 1;
}
