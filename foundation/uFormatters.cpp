/*
 * Turns values into text for SQL statements and for display. A date-time is split into date and
 * time through DateTimeConv. The Delphi-style database pattern is translated by QtDateTimeFormat
 * before the C locale formats the date, so names and digits do not follow the user's locale. Every
 * number goes through FormatFloatForSQL, which writes '.'. Text typed by the user is parsed first
 * and raises Exception with a translated message when it does not parse. The remaining helpers
 * handle minute counts, bit-set strings and employee names.
 */
#include "foundation/uFormatters.h"

#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace Formatters
{

namespace
{

const QString TimeOfDayFormat = QStringLiteral("HH:mm:ss");

QString Repeat(QChar c, int count)
{
    return QString(count, c);
}

// Length of the run of `c` (case-insensitive) starting at `pos`.
int RunLength(const QString& text, qsizetype pos)
{
    // pos must index a character; the result is at least 1.
    const QChar c = text.at(pos).toLower();
    qsizetype end = pos;
    while (end < text.size() && text.at(end).toLower() == c)
        ++end;
    return int(end - pos);
}

// A literal for a Qt pattern: letters are quoted so Qt does not read them as fields.
QString QtLiteral(QChar c)
{
    // Qt opens a literal with a quote, so a quote is doubled and a letter is wrapped: 'x' becomes
    // "'x'", while '-' stays as it is.
    if (c == u'\'')
        return QStringLiteral("''");
    if (c.isLetter())
        return u'\'' + QString(c) + u'\'';
    return QString(c);
}

QString InvalidFloatMessage(const QString& text)
{
    return QCoreApplication::translate("Formatters", "'%1' is not a valid floating point value",
                                       "stINVALIDFLOAT")
        .arg(text);
}

// The day and the time of day (in whole milliseconds) of a value: before the epoch the day counts
// backwards while the time still counts forwards, so the time is the absolute fraction.
struct DayAndTime {
    double day;
    qint64 msecsOfDay;
};

// Example: -1.25 gives day -1 and 0.25 of a day, that is 21,600,000 ms (06:00).
DayAndTime Split(TDateTime value)
{
    double day = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - day) * DateTimeConv::SecondsPerDay * 1000.0);
    // Example: 2.99999999999 rounds to 86,400,000 ms; the day then moves one away from zero, to 3,
    // and the time becomes 0.
    if (msecs >= qint64(DateTimeConv::SecondsPerDay) * 1000) { // rounded up to the next midnight
        day += value < 0 ? -1.0 : 1.0;
        msecs = 0;
    }
    return {day, msecs};
}

} // namespace

QString QtDateTimeFormat(const QString& delphiFormat)
{
    // Decided once for the whole pattern, so an "h" that stands before "am/pm" also gets the
    // 12-hour form.
    const bool twelveHour = delphiFormat.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString result;
    bool afterHour = false;
    qsizetype pos = 0;
    while (pos < delphiFormat.size()) {
        const QChar c = delphiFormat.at(pos);
        const QChar lower = c.toLower();
        // An unclosed quote runs to the end of the pattern; pos then moves past the closing quote,
        // or past the end, which ends the loop.
        if (c == u'"' || c == u'\'') { // quoted literal
            qsizetype end = delphiFormat.indexOf(c, pos + 1);
            if (end < 0)
                end = delphiFormat.size();
            for (qsizetype i = pos + 1; i < end; ++i)
                result += QtLiteral(delphiFormat.at(i));
            pos = end + 1;
            continue;
        }
        // The case of the first letter picks "AP" or "ap"; for example "AM/PM" gives "AP".
        if (twelveHour &&
            delphiFormat.mid(pos, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            result += c.isUpper() ? QStringLiteral("AP") : QStringLiteral("ap");
            pos += 5;
            continue;
        }
        const int run = RunLength(delphiFormat, pos);
        if (lower == u'd') {
            // Runs longer than Qt's longest day field are capped at four.
            result += Repeat(u'd', qMin(run, 4));
        } else if (lower == u'm' && afterHour) {
            result += Repeat(u'm', qMin(run, 2));
        } else if (lower == u'm') {
            result += Repeat(u'M', qMin(run, 4));
        } else if (lower == u'n') {
            result += Repeat(u'm', qMin(run, 2));
        } else if (lower == u'y') {
            // One or two y give "yy"; three or more give "yyyy", so "yyy" also writes a four-digit
            // year.
            result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (lower == u'h') {
            result += Repeat(twelveHour ? u'h' : u'H', qMin(run, 2));
        } else if (lower == u's') {
            result += Repeat(u's', qMin(run, 2));
        } else if (lower == u'z') {
            result += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
        } else {
            // Any other character, including a letter with no mapping, is kept as a quoted
            // literal. It advances one character and leaves afterHour as it was.
            result += QtLiteral(c);
            pos += 1;
            continue;
        }
        afterHour = lower == u'h';
        pos += run;
    }
    return result;
}

QString FormatDateTimeForSQL(TDateTime value, const QString& dbDateFormat, TMidnight midnight)
{
    // Taken as separate parts so no local QDateTime is built. The C locale keeps month names and
    // digits the same on every station.
    const QDate date = DateTimeConv::ToQDate(value);
    const QTime time = DateTimeConv::ToQTime(value);
    const QString dateText = QLocale::c().toString(date, QtDateTimeFormat(dbDateFormat));
    // The comparison is exact, after the time has been rounded to the millisecond.
    if (time == QTime(0, 0) && midnight == TMidnight::DateOnly)
        return dateText;
    return dateText + u' ' + time.toString(TimeOfDayFormat);
}

QString FormatOptionalDateTimeForSQL(TDateTime value, const QString& dbDateFormat, TMidnight midnight)
{
    // 0 stands for "no date-time", so the epoch day at midnight is also written as null.
    if (value == 0)
        return QStringLiteral("null");
    return u'\'' + FormatDateTimeForSQL(value, dbDateFormat, midnight) + u'\'';
}

QString DateTimeFormatText(const QString& dbDateFormat)
{
    return dbDateFormat + u' ' + TimeOfDayFormat;
}

QString FormatFloatForSQL(double value)
{
    // NaN and infinities raise Exception; the message shows their text from QString::number.
    if (!std::isfinite(value))
        throw Exception(InvalidFloatMessage(QString::number(value)));
    if (value == 0) // also turns -0 into 0
        return QStringLiteral("0");
    // With 15 digits, 0.1 + 0.2 is written as "0.3"; large values take exponent form, for example
    // 1e20 gives "1e+20".
    return QString::number(value, 'g', 15); // QString::number ignores the locale
}

QString FormatNumberForSQL(const QString& numberText)
{
    const QLocale locale;
    QString text = numberText.trimmed();
    const QString decimalPoint = locale.decimalPoint();
    bool ok = false;
    double value = 0;
    // The decimal key filter accepts '.' beside the locale's decimal separator, so "12.5" typed
    // where ',' is the separator means 12,5 and not 125.
    if (decimalPoint != u"." && !text.contains(decimalPoint) && text.count(u'.') == 1) {
        // A single '.' without the locale's separator is always read as a decimal point, so
        // "1.234" becomes 1.234 and not 1234.
        value = QLocale::c().toDouble(text, &ok);
    } else {
        // Group separators are removed before parsing, so "1.234,5" in a ',' locale parses to
        // 1234.5.
        text.remove(locale.groupSeparator());
        value = locale.toDouble(text, &ok);
    }
    if (!ok)
        throw Exception(InvalidFloatMessage(numberText));
    return FormatFloatForSQL(value);
}

QString TimeOfDayForSQL(const QString& timeText)
{
    const QString text = timeText.trimmed();
    if (text.isEmpty())
        return QStringLiteral("null");
    // Compiled once. The whole text must match: hours of one or two digits, optional seconds, and
    // an optional am/pm after optional blanks, in any case.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(am|pm)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    // The captures are read before the match is checked; an unmatched capture gives 0, and that
    // value is discarded by the throw below.
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    const QString meridiem = match.captured(4).toLower();
    // With am/pm the hour may be 0 to 12.
    const int lastHour = meridiem.isEmpty() ? 23 : 12;
    if (!match.hasMatch() || hour > lastHour || minute > 59 || second > 59)
        throw Exception(QCoreApplication::translate("Formatters", "'%1' is not a valid time", "stINVALIDTIME")
                            .arg(timeText));
    if (!meridiem.isEmpty())
        hour = hour % 12 + (meridiem == u"pm" ? 12 : 0);
    // Example: "13:30" gives 48,600,000 / 86,400,000 = 0.5625, written as "0.5625".
    return FormatFloatForSQL(DateTimeConv::EncodeTime(hour, minute, second));
}

QString DisplayTimeFormat(int timeFormat)
{
    // 0 returns the Delphi 12-hour pattern, which FormatTimeOfDay passes through QtDateTimeFormat.
    return timeFormat != 0 ? TimeOfDayFormat : QStringLiteral("hh:mm am/pm");
}

QString FormatTimeOfDay(TDateTime value, int timeFormat)
{
    // Only exactly 0 is empty; a later day at midnight still shows its time.
    if (value == 0)
        return {};
    return QLocale::c().toString(DateTimeConv::ToQTime(value),
                                 QtDateTimeFormat(DisplayTimeFormat(timeFormat)));
}

QString MinutesAsHours(double minutes)
{
    // A non-finite value counts as 0, and the sign is dropped.
    double value = std::isfinite(minutes) ? std::fabs(minutes) : 0.0;
    // A value a hair below a whole minute (from float arithmetic) counts as that minute.
    if (std::trunc((value - std::trunc(value)) * 60) == 59)
        value += 1.0 / DateTimeConv::SecondsPerDay;
    const double whole = std::trunc(value);
    // Example: 135 gives " 02:15", and 6000 gives " 100:00"; the leading blank is always there.
    const double hours = std::trunc(whole / 60);
    const auto twoDigits = [](double part) { return QString::number(part, 'f', 0).rightJustified(2, u'0'); };
    return u' ' + twoDigits(hours) + u':' + twoDigits(whole - hours * 60);
}

double DaysToMinutes(double days)
{
    return days * 24 * 60;
}

TDateTime TruncateToMinute(TDateTime value)
{
    const DayAndTime parts = Split(value);
    // The integer division drops the seconds. Example: 2.75 plus 30 s is 64,830,000 ms, which
    // gives 1080 minutes, 1080/1440 = 0.75, so the result is 2.75. The parts are then joined the
    // way DateTimeConv joins them for negative values.
    const double time = double(parts.msecsOfDay / 60000) / DateTimeConv::MinutesPerDay;
    return value < 0 ? parts.day - time : parts.day + time;
}

int PowerOfTwo(int n)
{
    // Outside 0..30 the result is 0, so the sign bit is never set.
    return n >= 0 && n <= 30 ? 1 << n : 0;
}

int BitTextToInteger(const QString& bits)
{
    int value = 0;
    // Only the first 31 characters count, and any character other than '1' counts as 0.
    for (int i = 0; i < bits.size() && i <= 30; ++i) {
        if (bits.at(i) == u'1')
            value += PowerOfTwo(i);
    }
    return value;
}

QString IntegerToBitText(int value, int minimumLength)
{
    QString bits;
    // A negative value is taken as its 32-bit pattern, so the loop ends.
    for (quint32 rest = quint32(value); rest != 0; rest >>= 1)
        bits += (rest & 1) ? u'1' : u'0';
    // Example: 6 with a minimum length of 4 builds "011" (lowest bit first) and pads it to "0110";
    // 0 gives only padding, and a longer result is never cut.
    return bits.leftJustified(minimumLength, u'0');
}

QString JoinWithComma(const QString& first, const QString& second)
{
    // When either part is empty the join gives the other part alone, with no separator.
    if (first.isEmpty() || second.isEmpty())
        return second + first;
    return second + QStringLiteral(", ") + first;
}

QString EmployeeNameLastFirst(const QString& firstName, const QString& lastName)
{
    // The names are passed in reverse order, so the last name comes first.
    return JoinWithComma(firstName.trimmed(), lastName.trimmed());
}

QString EmployeeNameFirstLast(const QString& firstName, const QString& lastName)
{
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    // When either name is empty the result is the other alone, with no blank.
    if (first.isEmpty() || last.isEmpty())
        return first + last;
    return first + u' ' + last;
}

} // namespace Formatters
