#include "uCommandLine.h"

#include "uDispatchCommand.h"
#include "uAuditCommand.h"
#include "uDispatchDueCommand.h"
#include "uReportCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

TCommandLine::TCommandLine(const QCoreApplication& application)
{
    QCommandLineParser parser;
    QString description = QCoreApplication::translate("TCommandLine", "Horavant 2.0 time clock station",
                                                      "stCMDDESCRIPTION");
    description += u"\n\n"_s + QCoreApplication::translate("TCommandLine", "Commands (each with --help):",
                                                            "stCMDCOMMANDS");
    for (const TSubCommand& command : SubCommands())
        description += u"\n  %1  %2"_s.arg(command.Name, command.Summary());
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption noSplash(
        QStringLiteral("no-splash"),
        QCoreApplication::translate("TCommandLine", "Start without the start-up picture.", "stCMDNOSPLASH"));
    parser.addOption(noSplash);
    parser.process(application);
    m_showSplash = !parser.isSet(noSplash);
}

const std::vector<TSubCommand>& SubCommands()
{
    static const std::vector<TSubCommand> commands{
        {u"report"_s,
         [] { return QCoreApplication::translate("TCommandLine", "write a report to a file", "stCMDREPORT"); },
         RunReportCommand},
        {u"dispatch-due"_s, [] { return TDispatchCommandTexts::Summary(); }, RunDispatchDueCommand},
        {u"audit"_s, AuditCommandSummary, RunAuditCommand},
    };
    return commands;
}

std::optional<int> RunSubCommand(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;
    const QString name = QString::fromLocal8Bit(argv[1]);
    const auto& commands = SubCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const TSubCommand& entry) { return entry.Name == name; });
    if (command == commands.end())
        return std::nullopt;
    // No window and no display: the offscreen platform gives fonts, pictures and PDF.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(u"KronvikClock2"_s);
    QCoreApplication::setOrganizationName(u"Ostrelo"_s);
    QGuiApplication::setApplicationDisplayName(u"Horavant 2.0"_s);
    return command->Run(application.arguments().mid(2));
}
