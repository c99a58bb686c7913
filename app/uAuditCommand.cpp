/*
 * Runs the `audit` command: it checks the arguments, opens the configured database through a data
 * module that prompts on the console, and then verifies the audit chain or prints its rows for a
 * period. Exit codes: 0 on success; 1 for a broken chain, a database that cannot be opened or a
 * raised Exception; 2 for bad arguments.
 */
#include "app/uAuditCommand.h"

#include "foundation/dmAppData.h"
#include "foundation/uAuditTrail.h"
#include "app/uConsolePrompts.h"
#include "reports/uTimeCardCsv.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

// Used only for CSV: a fixed, sortable form with seconds that does not depend on the locale.
QString TimeText(TDateTime value) { return DateTimeConv::ToQDateTime(value).toString(u"yyyy-MM-dd HH:mm:ss"_s); }

QStringList Fields(const TAuditRow& row)
{
    // The field order matches the CSV header written in Show, so changing one means changing the
    // other.
    return {QString::number(row.Id), TimeText(row.ChangedAt), QString::number(row.ChangedBy),
            QString::number(row.StationId), row.Table, row.Key, row.Kind, QString::number(row.EmployeeId),
            row.Before, row.After, row.Note};
}

int Verify(TdtmAppData& appData, QTextStream& out)
{
    const TAuditCheck check = TAuditTrail(appData).Verify();
    if (check.Intact) {
        out << QCoreApplication::translate("TAuditCommand", "The audit trail is intact (%1 rows).", "stAUDITINTACT").arg(check.Rows) << Qt::endl;
        return 0;
    }
    out << QCoreApplication::translate("TAuditCommand", "The audit trail is broken at row %1: %2.", "stAUDITBROKEN").arg(check.BrokenId).arg(check.Problem)
        << Qt::endl;
    // A broken chain exits 1, so a script can test the result without reading the text.
    return 1;
}

int Show(TdtmAppData& appData, const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const auto day = [&](const QString& option, const QDate& fallback) {
        return parser.isSet(option) ? QDate::fromString(parser.value(option), Qt::ISODate) : fallback;
    };
    // A missing --from or --to gets a bound that leaves the range open. A malformed day parses to
    // an invalid QDate and is rejected below.
    const QDate from = day(u"from"_s, QDate(1900, 1, 1));
    const QDate to = day(u"to"_s, QDate(9999, 12, 30));
    bool numeric = true;
    // Without --employee, `numeric` stays true and the employee is 0.
    const int employee = parser.isSet(u"employee"_s) ? parser.value(u"employee"_s).toInt(&numeric) : 0;
    if (!from.isValid() || !to.isValid() || !numeric) {
        err << QCoreApplication::translate("TAuditCommand", "Days are written yyyy-mm-dd and the employee as a number.", "stAUDITBADARGUMENTS") << Qt::endl;
        return 2;
    }
    const QList<TAuditRow> rows =
        TAuditTrail(appData).Rows(employee, DateTimeConv::FromQDate(from), DateTimeConv::FromQDate(to) + 1);
    const bool csv = parser.isSet(u"csv"_s);
    if (csv)
        out << CsvRow({u"AUDITID"_s, u"CHANGEDAT"_s, u"CHANGEDBY"_s, u"STATIONID"_s, u"TABLE"_s, u"KEY"_s, u"KIND"_s,
                       u"EMPLOYEEID"_s, u"BEFORE"_s, u"AFTER"_s, u"NOTE"_s});
    for (const TAuditRow& row : rows) {
        if (csv) {
            out << CsvRow(Fields(row));
            continue;
        }
        out << AuditRowText(row) << Qt::endl;
    }
    return 0;
}

} // namespace

QString AuditCommandSummary()
{
    return QCoreApplication::translate("TAuditCommand", "Checks the audit trail of corrections (verify) or prints it (show).", "stAUDITSUMMARY");
}

int RunAuditCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(AuditCommandSummary());
    parser.addHelpOption();
    parser.addPositionalArgument(u"action"_s, u"verify | show"_s);
    parser.addOptions({{u"employee"_s, QCoreApplication::translate("TAuditCommand", "Only the rows about this employee.", "stAUDITEMPLOYEEOPTION"), u"id"_s},
                       {u"from"_s, QCoreApplication::translate("TAuditCommand", "The first day (yyyy-mm-dd).", "stAUDITFROMOPTION"), u"day"_s},
                       {u"to"_s, QCoreApplication::translate("TAuditCommand", "The last day (yyyy-mm-dd).", "stAUDITTOOPTION"), u"day"_s},
                       {u"csv"_s, QCoreApplication::translate("TAuditCommand", "Print CSV instead of text.", "stAUDITCSVOPTION")}});
    // QCommandLineParser takes the first element as the program name, so one is put before the
    // command's own words.
    const bool parsed = parser.parse(QStringList{u"kronvikclock2 audit"_s} + arguments);
    const QStringList action = parser.positionalArguments();
    // Help is checked before the action is validated, so `audit --help` works without an action.
    if (parser.isSet(u"help"_s)) {
        out << parser.helpText();
        return 0;
    }
    if (!parsed || action.size() != 1 || (action[0] != u"verify"_s && action[0] != u"show"_s)) {
        // errorText is empty when parsing succeeded but the action is missing or unknown; the full
        // help is shown then.
        err << (parser.errorText().isEmpty() ? parser.helpText() : parser.errorText()) << Qt::endl;
        return 2;
    }
    TConsolePrompts prompts;
    // The database is opened only after the arguments are accepted, so bad arguments never touch
    // it.
    TdtmAppData appData(prompts);
    if (appData.CannotContinue()) {
        err << QCoreApplication::translate("TAuditCommand", "The database could not be opened.", "stAUDITNODATABASE") << Qt::endl;
        return 1;
    }
    try {
        return action[0] == u"verify"_s ? Verify(appData, out) : Show(appData, parser, out, err);
    } catch (const Exception& error) {
        // Prints both the message and the details of the failure.
        err << error.Message() << Qt::endl << error.Details() << Qt::endl;
        return 1;
    }
}
