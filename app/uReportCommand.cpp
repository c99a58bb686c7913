#include "uReportCommand.h"

#include "uConsolePrompts.h"
#include "uClock.h"
#include "uExceptions.h"
#include "uLanguage.h"
#include "uReportRequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

class TReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(TReportCommand)

public:
    explicit TReportCommand(const QStringList& arguments);
    int Run();

private:
    enum TStatus { Success = 0, Failure = 1, BadArguments = 2, UnknownEmployee = 3 };

    // The request the options describe; raises Exception with the reason when they do not.
    TReportRequest Request() const;
    TReportFormat Format(const QString& fileName) const;
    static QList<int> Ids(const QString& text, const QString& option);
    static TDateTime Date(const QString& text, const QString& option);
    int BadArgument(const QString& message) const;

    QStringList m_arguments;
    QCommandLineParser m_parser;
    QTextStream m_out{stdout};
    QTextStream m_err{stderr};
    const QCommandLineOption m_kind{u"kind"_s, tr("The report: time, reasons, punctuality or exceptions (or 1-4).",
                                                  "stCLIKIND"), u"report"_s};
    const QCommandLineOption m_from{u"from"_s, tr("First day of the period (YYYY-MM-DD).", "stCLIFROM"), u"date"_s};
    const QCommandLineOption m_to{u"to"_s, tr("Last day of the period (YYYY-MM-DD).", "stCLITO"), u"date"_s};
    const QCommandLineOption m_range{
        u"range"_s,
        tr("A period by name: last-7-days, last-14-days, this-week, last-week (the default), this-month, last-month.",
           "stCLIRANGE"),
        u"name"_s};
    const QCommandLineOption m_employees{u"employees"_s, tr("Only these employees (numbers, comma-separated).",
                                                            "stCLIEMPLOYEES"), u"ids"_s};
    const QCommandLineOption m_groups{u"groups"_s, tr("Only the employees of these groups (numbers, comma-separated).",
                                                      "stCLIGROUPS"), u"ids"_s};
    const QCommandLineOption m_details{u"details"_s, tr("Each record rather than counts (reasons and exceptions).",
                                                        "stCLIDETAILS")};
    const QCommandLineOption m_stations{u"stations"_s, tr("Include the check stations (time report).",
                                                          "stCLISTATIONS")};
    const QCommandLineOption m_corrections{u"corrections"_s, tr("The history of the corrected records at the end (time "
                                                                "report).",
                                                                "stCLICORRECTIONS")};
    const QCommandLineOption m_onePerPage{u"one-per-page"_s, tr("One employee per page (time report).",
                                                                "stCLIONEPERPAGE")};
    const QCommandLineOption m_format{u"format"_s, tr("pdf, html, rtf, txt, ndr or csv; by default the output file's "
                                                      "extension.", "stCLIFORMAT"), u"format"_s};
    const QCommandLineOption m_output{{u"o"_s, u"output"_s}, tr("The file to write.", "stCLIOUTPUT"), u"file"_s};
    const QCommandLineOption m_title{u"title"_s, tr("A title of your own.", "stCLITITLE"), u"text"_s};
    const QCommandLineOption m_language{u"language"_s, tr("en or es; by default the configured language.",
                                                          "stCLILANGUAGE"), u"language"_s};
};

// "en"/"es" as the program's language numbers; 0 for anything else.
int LanguageNumber(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == u"en"_s || lower == u"english"_s)
        return 1;
    if (lower == u"es"_s || lower == u"spanish"_s || lower == u"español"_s)
        return 2;
    return 0;
}

TReportCommand::TReportCommand(const QStringList& arguments) : m_arguments(arguments)
{
    m_parser.setApplicationDescription(tr("Writes a report to a file, without a window.", "stCLIREPORT"));
    m_parser.addHelpOption();
    for (const QCommandLineOption* option : {&m_kind, &m_from, &m_to, &m_range, &m_employees, &m_groups, &m_details,
                                             &m_stations, &m_corrections, &m_onePerPage, &m_format, &m_output, &m_title, &m_language})
        m_parser.addOption(*option);
}

int TReportCommand::BadArgument(const QString& message) const
{
    QTextStream err(stderr);
    err << message << Qt::endl
        << tr("See \"kronvikclock2 report --help\".", "stCLISEEHELP") << Qt::endl;
    return BadArguments;
}

QList<int> TReportCommand::Ids(const QString& text, const QString& option)
{
    QList<int> ids;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            throw Exception(tr("--%1: \"%2\" is not an employee or group number.", "stCLIBADID").arg(option, item));
        ids << id;
    }
    if (ids.isEmpty())
        throw Exception(tr("--%1 needs at least one number.", "stCLINOIDS").arg(option));
    return ids;
}

TDateTime TReportCommand::Date(const QString& text, const QString& option)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw Exception(tr("--%1: \"%2\" is not a date of the form YYYY-MM-DD.", "stCLIBADDATE").arg(option, text));
    return DateTimeConv::FromQDate(date);
}

TReportRequest TReportCommand::Request() const
{
    TReportRequest request;
    const QString kind = m_parser.value(m_kind).toLower();
    const QStringList kinds{u"time"_s, u"reasons"_s, u"punctuality"_s, u"exceptions"_s};
    const int kindNumber = kinds.contains(kind) ? int(kinds.indexOf(kind)) + 1 : kind.toInt();
    if (kind.isEmpty())
        throw Exception(tr("Say which report with --kind.", "stCLINOKIND"));
    if (kindNumber < 1 || kindNumber > 4)
        throw Exception(tr("--kind: \"%1\" is not a report.", "stCLIBADKIND").arg(m_parser.value(m_kind)));
    request.Kind = static_cast<TReportKind>(kindNumber);
    request.Title = m_parser.value(m_title);

    const bool fromTo = m_parser.isSet(m_from) || m_parser.isSet(m_to);
    if (fromTo && m_parser.isSet(m_range))
        throw Exception(tr("Give either --from and --to or --range.", "stCLIRANGEORDATES"));
    if (fromTo) {
        if (!m_parser.isSet(m_from) || !m_parser.isSet(m_to))
            throw Exception(tr("Give both --from and --to.", "stCLIFROMANDTO"));
        request.StartDate = Date(m_parser.value(m_from), u"from"_s);
        request.LastDay = Date(m_parser.value(m_to), u"to"_s);
    } else {
        const QStringList ranges{u"last-7-days"_s, QString(), u"last-14-days"_s, u"this-week"_s,
                                 u"last-week"_s,   u"this-month"_s, u"last-month"_s};
        const QString range = m_parser.isSet(m_range) ? m_parser.value(m_range).toLower() : u"last-week"_s;
        const int code = range.isEmpty() ? -1 : int(ranges.indexOf(range));
        if (code < 0)
            throw Exception(tr("--range: \"%1\" is not a period name.", "stCLIBADRANGE").arg(range));
        std::tie(request.StartDate, request.LastDay) = DateRangeDates(code, TClock::Now());
    }

    if (m_parser.isSet(m_employees) && m_parser.isSet(m_groups))
        throw Exception(tr("Give either --employees or --groups.", "stCLIEMPLOYEESORGROUPS"));
    if (m_parser.isSet(m_employees)) {
        if (request.Kind == TReportKind::Punctuality)
            throw Exception(tr("The punctuality report covers groups or everybody, not single employees.",
                               "stCLIPUNCTUALITYEMPLOYEES"));
        request.Selection = TReportSelection::Employees;
        request.Ids = Ids(m_parser.value(m_employees), u"employees"_s);
    } else if (m_parser.isSet(m_groups)) {
        request.Selection = TReportSelection::Groups;
        request.Ids = Ids(m_parser.value(m_groups), u"groups"_s);
    }
    request.IncludeDetails = m_parser.isSet(m_details);
    request.ShowStations = m_parser.isSet(m_stations);
    request.ShowCorrections = m_parser.isSet(m_corrections);
    request.OneEmployeePerPage = m_parser.isSet(m_onePerPage);
    CheckReportRequest(request);
    return request;
}

TReportFormat TReportCommand::Format(const QString& fileName) const
{
    if (m_parser.isSet(m_format)) {
        if (const auto format = FormatFromName(m_parser.value(m_format)))
            return *format;
        throw Exception(tr("--format: \"%1\" is not a format.", "stCLIBADFORMAT").arg(m_parser.value(m_format)));
    }
    if (const auto format = FormatOfFileName(fileName))
        return *format;
    throw Exception(tr("Give --format, or an output file whose extension names one.", "stCLINOFORMAT"));
}

int TReportCommand::Run()
{
    // The messages in the language asked for or configured, from the first one on.
    TLanguageDispatcher language;
    TAppRegistry settings;
    settings.Load();
    const int asked = [&] {
        const qsizetype at = m_arguments.indexOf(u"--language"_s);
        return at >= 0 ? LanguageNumber(m_arguments.value(at + 1)) : 0;
    }();
    language.SetActiveLanguage(asked ? asked : (settings.AppLanguage == 2 ? 2 : 1));

    if (!m_parser.parse(QStringList{u"kronvikclock2 report"_s} + m_arguments))
        return BadArgument(m_parser.errorText());
    if (m_parser.isSet(u"help"_s)) {
        m_out << m_parser.helpText();
        return Success;
    }
    if (!m_parser.positionalArguments().isEmpty())
        return BadArgument(tr("Unexpected argument: %1", "stCLIUNEXPECTED").arg(m_parser.positionalArguments().first()));
    if (m_parser.isSet(m_language) && !asked)
        return BadArgument(tr("--language: \"%1\" is neither en nor es.", "stCLIBADLANGUAGE").arg(m_parser.value(m_language)));

    TReportRequest request;
    TReportFormat format;
    const QString output = m_parser.value(m_output);
    try {
        if (output.isEmpty())
            throw Exception(tr("Say which file to write with --output.", "stCLINOOUTPUT"));
        request = Request();
        format = Format(output);
    } catch (const Exception& error) {
        return BadArgument(error.Message());
    }

    TConsolePrompts prompts;
    const auto appData = std::make_unique<TdtmAppData>(prompts);
    if (appData->CannotContinue()) {
        m_err << tr("The database could not be opened; no report was written.", "stCLINODATABASE") << Qt::endl;
        return Failure;
    }
    if (asked)
        language.SetActiveLanguage(asked); // ahead of the data module's tables
    try {
        const QString unknown = UnknownSelection(*appData, request);
        if (!unknown.isEmpty()) {
            m_err << unknown << Qt::endl;
            return UnknownEmployee;
        }
        const QString fileName = QFileInfo(output).absoluteFilePath();
        WriteReport(*appData, request, format, fileName);
        m_out << tr("The report has been saved to %1.", "stCLISAVED").arg(fileName) << Qt::endl;
        return Success;
    } catch (const Exception& error) {
        m_err << tr("The report was not written.", "stCLINOTWRITTEN") << ' ' << error.Message() << Qt::endl;
        if (!error.Details().isEmpty())
            m_err << error.Details() << Qt::endl;
        return Failure;
    }
}

} // namespace

int RunReportCommand(const QStringList& arguments)
{
    return TReportCommand(arguments).Run();
}
