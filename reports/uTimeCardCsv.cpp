/*
 * Turns rows of texts into CSV for a spreadsheet and lays out the time cards as such rows.
 * TimeCardRows builds a heading row, one row per card line and a totals row per card. CsvText
 * passes each row to CsvRow, which runs every field through Field for the formula guard and the
 * quoting, and then encodes the whole text as UTF-8 behind the byte-order mark. TimeCardCsv just
 * chains the two.
 */
#include "reports/uTimeCardCsv.h"

#include "reports/uReportCalculations.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace
{

// Exists only to give tr() a translation context for the column headings and the total label.
class TTimeCardCsv {
    Q_DECLARE_TR_FUNCTIONS(TTimeCardCsv)
};

QString Field(QString text)
{
    // A text a spreadsheet would take for a formula is kept as text.
    if (!text.isEmpty() && QStringView(u"=+-@").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u"\""_s, u"\"\""_s) + u'"';
    return text;
}

} // namespace

QString CsvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << Field(field);
    // Every row ends in CRLF, the last one included.
    return quoted.join(u',') + u"\r\n"_s;
}

namespace
{

QString Stamp(TDateTime value)
{
    return DateTimeConv::ToQDate(value).toString(u"yyyy-MM-dd"_s) + DateTimeConv::ToQTime(value).toString(u" HH:mm"_s);
}

QString Hours(double hours)
{
    return TKronvikCalculations::HoursToText(hours);
}

// The four hour columns of a record: its own type's hours, 0:00 for the others.
QStringList HourColumns(const TTimeCardLine& line)
{
    // The zero text comes from the same formatter, so an empty column looks like the card's
    // "0:00".
    const QString none = Hours(0);
    switch (line.CheckType) {
    case TKronvikCalculations::WorkCheck:
        return {Hours(line.RegularHours), Hours(line.ExtraHours), none, none};
    case TKronvikCalculations::SickCheck:
        return {none, none, Hours(line.SickHours), none};
    case TKronvikCalculations::VacationCheck:
        return {none, none, none, Hours(line.VacationHours)};
    default:
        // Check types other than work, sick and vacation leave all four columns empty, not 0:00.
        return {QString(), QString(), QString(), QString()};
    }
}

} // namespace

QByteArray CsvText(const std::vector<QStringList>& rows)
{
    QString csv;
    for (const QStringList& row : rows)
        csv += CsvRow(row);
    // The mark is written once, before all the rows; no rows give a file holding only the mark.
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

QByteArray TimeCardCsv(const std::vector<TTimeCard>& cards)
{
    return CsvText(TimeCardRows(cards));
}

std::vector<QStringList> TimeCardRows(const std::vector<TTimeCard>& cards)
{
    std::vector<QStringList> rows;
    // These are eight columns, in the same order as the record rows and total rows below: 3 fixed
    // fields, 4 hours and the notes.
    rows.push_back({TTimeCardCsv::tr("Employee", "stCSVEMPLOYEE"), TTimeCardCsv::tr("Check In", "stCSVCHECKIN"),
                    TTimeCardCsv::tr("Check Out", "stCSVCHECKOUT"), TTimeCardCsv::tr("Regular", "stCSVREGULAR"),
                    TTimeCardCsv::tr("Extra", "stCSVEXTRA"), TTimeCardCsv::tr("Sick", "stCSVSICK"),
                    TTimeCardCsv::tr("Vacation", "stCSVVACATION"), TTimeCardCsv::tr("Notes", "stCSVNOTES")});
    for (const TTimeCard& card : cards) {
        for (const TTimeCardLine& line : card.Lines)
            rows.push_back(QStringList{card.Employee.Name, Stamp(line.CheckIn), Stamp(line.CheckOut)}
                           << HourColumns(line) << line.Notes);
        // In the total row the check-in column holds the "Total" label, and the check-out and
        // notes columns stay empty.
        rows.push_back({card.Employee.Name, TTimeCardCsv::tr("Total", "stCSVTOTAL"), QString(),
                        Hours(card.RegularTotal), Hours(card.ExtraTotal), Hours(card.SickTotal),
                        Hours(card.VacationTotal), QString()});
    }
    return rows;
}
