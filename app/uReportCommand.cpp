/*
 * Implements the report command: it reads options, builds a TReportRequest, and writes one report
 * file from the configured database. Run first reads --language with a throwaway parser, so that
 * every text, the help included, is in that language or else the configured one. It then builds
 * the real options, parses again and hands over to Write. Write answers option errors with status
 * 2 before touching the database, gives 3 for unknown employees or groups and 1 for a failed
 * write. Request and Format raise Exception with a translated reason, which Write catches.
 */
#include "app/uReportCommand.h"

#include "app/uCommandOptions.h"
#include "app/uConsolePrompts.h"
#include "foundation/uClock.h"
#include "foundation/uExceptions.h"
#include "foundation/uLanguage.h"
#include "reports/uReportRequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The command's options, described in the language active when it is made.
struct TReportOptions {
    // Gives tr() the TReportCommand context, so the option texts share the command's translations.
    Q_DECLARE_TR_FUNCTIONS(TReportCommand)

public:
    TReportOptions();

    // Receives every option below in the constructor body; by then the const options are already
    // initialised, in declaration order.
    QCommandLineParser Parser;
    // tr runs when a TReportOptions is constructed, so the texts follow whatever language is
    // active at that moment.
    const QCommandLineOption Kind{u"kind"_s, tr("The report: time, reasons, punctuality or exceptions (or 1-4).",
                                                "stCLIKIND"), u"report"_s};
    const QCommandLineOption From{u"from"_s, tr("First day of the period (YYYY-MM-DD).", "stCLIFROM"), u"date"_s};
    const QCommandLineOption To{u"to"_s, tr("Last day of the period (YYYY-MM-DD).", "stCLITO"), u"date"_s};
    const QCommandLineOption Range{
        u"range"_s,
        tr("A period by name: last-7-days, last-14-days, this-week, last-week (the default), this-month, last-month.",
           "stCLIRANGE"),
        u"name"_s};
    const QCommandLineOption Employees{u"employees"_s, tr("Only these employees (numbers, comma-separated).",
                                                          "stCLIEMPLOYEES"), u"ids"_s};
    const QCommandLineOption Groups{u"groups"_s, tr("Only the employees of these groups (numbers, comma-separated).",
                                                    "stCLIGROUPS"), u"ids"_s};
    const QCommandLineOption Details{u"details"_s, tr("Each record rather than counts (reasons and exceptions).",
                                                      "stCLIDETAILS")};
    const QCommandLineOption Stations{u"stations"_s, tr("Include the check stations (time report).",
                                                        "stCLISTATIONS")};
    const QCommandLineOption Corrections{u"corrections"_s, tr("The history of the corrected records at the end (time "
                                                              "report).",
                                                              "stCLICORRECTIONS")};
    const QCommandLineOption OnePerPage{u"one-per-page"_s, tr("One employee per page (time report).",
                                                              "stCLIONEPERPAGE")};
    const QCommandLineOption Format{u"format"_s, tr("pdf, html, rtf, txt, ndr or csv; by default the output file's "
                                                    "extension.", "stCLIFORMAT"), u"format"_s};
    const QCommandLineOption Output{{u"o"_s, u"output"_s}, tr("The file to write.", "stCLIOUTPUT"), u"file"_s};
    const QCommandLineOption Title{u"title"_s, tr("A title of your own.", "stCLITITLE"), u"text"_s};
    const QCommandLineOption Language{u"language"_s, tr("en or es; by default the configured language.",
                                                        "stCLILANGUAGE"), u"language"_s};
};

TReportOptions::TReportOptions()
{
    Parser.setApplicationDescription(tr("Writes a report to a file, without a window.", "stCLIREPORT"));
    // HelpOption is added first and the others follow in the order listed, which is the order the
    // help text shows them.
    Parser.addOption(HelpOption());
    for (const QCommandLineOption* option :
         {&Kind, &From, &To, &Range, &Employees, &Groups, &Details, &Stations, &Corrections, &OnePerPage, &Format,
          &Output, &Title, &Language})
        Parser.addOption(*option);
}

class TReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(TReportCommand)

public:
    explicit TReportCommand(const QStringList& arguments);
    int Run();

private:
    // The values are the exit statuses that Run and Write return.
    enum TStatus { Success = 0, Failure = 1, BadArguments = 2, UnknownEmployee = 3 };

    // The language --language asks for (0 when it asks for none or for one there is not), read
    // before the options are described.
    int AskedLanguage() const;
    // With askedLanguage 0, the data module keeps the configured language.
    int Write(int askedLanguage);
    // The request the options describe; raises Exception with the reason when they do not.
    TReportRequest Request() const;
    TReportFormat Format(const QString& fileName) const;
    static QList<int> Ids(const QString& text, const QString& option);
    static TDateTime Date(const QString& text, const QString& option);
    int BadArgument(const QString& message) const;

    // Kept so the arguments can be parsed twice: once by the probe and once by the real parser.
    QStringList m_arguments;
    // Made once the language is settled; the parser has parsed the arguments.
    std::unique_ptr<TReportOptions> m_options;
    // The standard output and error streams; BadArgument writes to its own stream on stderr.
    QTextStream m_out{stdout};
    QTextStream m_err{stderr};
};

// "en"/"es" as the program's language numbers; 0 for anything else.
int LanguageNumber(const QString& text)
{
    // The comparison is on the lower-cased text, so "ES" and "Español" both give 2.
    const QString lower = text.toLower();
    if (lower == u"en"_s || lower == u"english"_s)
        return 1;
    if (lower == u"es"_s || lower == u"spanish"_s || lower == u"español"_s)
        return 2;
    return 0;
}

TReportCommand::TReportCommand(const QStringList& arguments) : m_arguments(arguments) {}

int TReportCommand::AskedLanguage() const
{
    // Whatever else is wrong with the arguments is said later, in the language settled here.
    TReportOptions probe;
    // The parse result is ignored: only the --language value matters, and an absent value maps to
    // 0.
    probe.Parser.parse(QStringList{u"kronvikclock2 report"_s} + m_arguments);
    return LanguageNumber(probe.Parser.value(probe.Language));
}

int TReportCommand::BadArgument(const QString& message) const
{
    QTextStream err(stderr);
    // Every argument error is followed by a pointer to the help and gives status 2.
    err << message << Qt::endl
        << tr("See \"kronvikclock2 report --help\".", "stCLISEEHELP") << Qt::endl;
    return BadArguments;
}

QList<int> TReportCommand::Ids(const QString& text, const QString& option)
{
    QList<int> ids;
    // Empty items between commas are skipped and each item is trimmed, so "3,,5" gives [3, 5] and
    // " 7" gives 7, while "x" or "0" throws.
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            throw Exception(tr("--%1: \"%2\" is not an employee or group number.", "stCLIBADID").arg(option, item));
        ids << id;
    }
    // A value made only of commas, such as ",", leaves the list empty and throws here.
    if (ids.isEmpty())
        throw Exception(tr("--%1 needs at least one number.", "stCLINOIDS").arg(option));
    return ids;
}

TDateTime TReportCommand::Date(const QString& text, const QString& option)
{
    // Only the ISO form is accepted, and an impossible day such as the 30th of February is not
    // valid.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw Exception(tr("--%1: \"%2\" is not a date of the form YYYY-MM-DD.", "stCLIBADDATE").arg(option, text));
    return DateTimeConv::FromQDate(date);
}

TReportRequest TReportCommand::Request() const
{
    const TReportOptions& options = *m_options;
    const QCommandLineParser& parser = options.Parser;
    TReportRequest request;
    const QString kind = parser.value(options.Kind).toLower();
    const QStringList kinds{u"time"_s, u"reasons"_s, u"punctuality"_s, u"exceptions"_s};
    // A name gives its position plus one, so "punctuality" gives 3. Anything else goes through
    // toInt, so "2" gives 2 and an unknown word gives 0, which the range check rejects.
    const int kindNumber = kinds.contains(kind) ? int(kinds.indexOf(kind)) + 1 : kind.toInt();
    // This check comes before the range check, so a missing --kind gets its own message rather
    // than "not a report".
    if (kind.isEmpty())
        throw Exception(tr("Say which report with --kind.", "stCLINOKIND"));
    if (kindNumber < 1 || kindNumber > 4)
        throw Exception(tr("--kind: \"%1\" is not a report.", "stCLIBADKIND").arg(parser.value(options.Kind)));
    request.Kind = static_cast<TReportKind>(kindNumber);
    request.Title = parser.value(options.Title);

    // Setting either date rules out --range, and then both dates are required.
    const bool fromTo = parser.isSet(options.From) || parser.isSet(options.To);
    if (fromTo && parser.isSet(options.Range))
        throw Exception(tr("Give either --from and --to or --range.", "stCLIRANGEORDATES"));
    if (fromTo) {
        if (!parser.isSet(options.From) || !parser.isSet(options.To))
            throw Exception(tr("Give both --from and --to.", "stCLIFROMANDTO"));
        request.StartDate = Date(parser.value(options.From), u"from"_s);
        request.LastDay = Date(parser.value(options.To), u"to"_s);
    } else {
        // The position in this list is the code DateRangeDates takes, e.g. last-week is 4. The
        // empty entry at 1 keeps the later codes in place, and an empty --range is turned into -1
        // before indexOf could match it.
        const QStringList ranges{u"last-7-days"_s, QString(), u"last-14-days"_s, u"this-week"_s,
                                 u"last-week"_s,   u"this-month"_s, u"last-month"_s};
        const QString range = parser.isSet(options.Range) ? parser.value(options.Range).toLower() : u"last-week"_s;
        const int code = range.isEmpty() ? -1 : int(ranges.indexOf(range));
        if (code < 0)
            throw Exception(tr("--range: \"%1\" is not a period name.", "stCLIBADRANGE").arg(range));
        // The period is computed relative to the current time from TClock.
        std::tie(request.StartDate, request.LastDay) = DateRangeDates(code, TClock::Now());
    }

    if (parser.isSet(options.Employees) && parser.isSet(options.Groups))
        throw Exception(tr("Give either --employees or --groups.", "stCLIEMPLOYEESORGROUPS"));
    if (parser.isSet(options.Employees)) {
        // This relies on request.Kind having been set above.
        if (request.Kind == TReportKind::Punctuality)
            throw Exception(tr("The punctuality report covers groups or everybody, not single employees.",
                               "stCLIPUNCTUALITYEMPLOYEES"));
        request.Selection = TReportSelection::Employees;
        request.Ids = Ids(parser.value(options.Employees), u"employees"_s);
    } else if (parser.isSet(options.Groups)) {
        request.Selection = TReportSelection::Groups;
        request.Ids = Ids(parser.value(options.Groups), u"groups"_s);
    }
    request.IncludeDetails = parser.isSet(options.Details);
    request.ShowStations = parser.isSet(options.Stations);
    request.ShowCorrections = parser.isSet(options.Corrections);
    request.OneEmployeePerPage = parser.isSet(options.OnePerPage);
    // Runs last, on the complete request, and may raise as well.
    CheckReportRequest(request);
    return request;
}

TReportFormat TReportCommand::Format(const QString& fileName) const
{
    const TReportOptions& options = *m_options;
    const QCommandLineParser& parser = options.Parser;
    if (parser.isSet(options.Format)) {
        // An explicit --format wins over the output file's extension, even when they disagree.
        if (const auto format = FormatFromName(parser.value(options.Format)))
            return *format;
        throw Exception(tr("--format: \"%1\" is not a format.", "stCLIBADFORMAT").arg(parser.value(options.Format)));
    }
    if (const auto format = FormatOfFileName(fileName))
        return *format;
    throw Exception(tr("Give --format, or an output file whose extension names one.", "stCLINOFORMAT"));
}

int TReportCommand::Run()
{
    // Everything the command writes, from the first message and the help on, is in the language
    // asked for or else the configured one.
    TLanguageDispatcher language;
    // The language is settled before TReportOptions is made, because its texts are translated in
    // its constructor.
    const int asked = AskedLanguage();
    language.SetActiveLanguage(asked ? asked : ConfiguredLanguage());
    m_options = std::make_unique<TReportOptions>();
    const TReportOptions& options = *m_options;
    QCommandLineParser& parser = m_options->Parser;

    // The real parse: an unknown option or a missing value fails here with the parser's own text.
    if (!parser.parse(QStringList{u"kronvikclock2 report"_s} + m_arguments))
        return BadArgument(parser.errorText());
    // --help is answered before positional words or a bad --language are checked.
    if (parser.isSet(u"help"_s)) {
        m_out << parser.helpText();
        return Success;
    }
    if (!parser.positionalArguments().isEmpty())
        return BadArgument(tr("Unexpected argument: %1", "stCLIUNEXPECTED").arg(parser.positionalArguments().first()));
    // The probe gave 0 for a --language naming no known language, so a set option with asked 0
    // means an unrecognised value.
    if (parser.isSet(options.Language) && !asked)
        return BadArgument(
            tr("--language: \"%1\" is neither en nor es.", "stCLIBADLANGUAGE").arg(parser.value(options.Language)));
    return Write(asked);
}

int TReportCommand::Write(int askedLanguage)
{
    TReportRequest request;
    TReportFormat format;
    // Empty when --output is not given; that case is raised inside the try below.
    const QString output = m_options->Parser.value(m_options->Output);
    try {
        // All option checks run before the database is opened, so a bad argument never touches it.
        if (output.isEmpty())
            throw Exception(tr("Say which file to write with --output.", "stCLINOOUTPUT"));
        request = Request();
        format = Format(output);
    } catch (const Exception& error) {
        return BadArgument(error.Message());
    }

    TConsolePrompts prompts;
    const auto appData = std::make_unique<TdtmAppData>(prompts);
    // The data module speaks the configured language; the report and the messages keep the one asked for.
    if (askedLanguage)
        appData->SetLanguage(askedLanguage);
    if (appData->CannotContinue()) {
        m_err << tr("The database could not be opened; no report was written.", "stCLINODATABASE") << Qt::endl;
        return Failure;
    }
    try {
        // Unknown employees or groups are told before any file is written, and give status 3.
        const QString unknown = UnknownSelection(*appData, request);
        if (!unknown.isEmpty()) {
            m_err << unknown << Qt::endl;
            return UnknownEmployee;
        }
        // The absolute path is used both for writing and in the success message.
        const QString fileName = QFileInfo(output).absoluteFilePath();
        WriteReport(*appData, request, format, fileName);
        m_out << tr("The report has been saved to %1.", "stCLISAVED").arg(fileName) << Qt::endl;
        return Success;
    } catch (const Exception& error) {
        // A writer failure gives 1, with the message first and any details on a line of their own.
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
