/*
 * Exercises the Formatters functions that turn values and user text into SQL literals and display
 * strings, using Qt Test's data-driven style. Each `_data` slot builds named rows of columns. Qt
 * Test runs it before the matching slot, which reads the columns with `QFETCH` and compares the
 * result. `LocaleGuard` switches the process-wide default `QLocale` for locale-sensitive cases and
 * puts the old one back at scope exit, so later slots see the original locale. Dates are day-count
 * doubles from `EncodeDate`/`EncodeTime`: the whole part counts days from 1899-12-30, as the epoch
 * row shows, and the fraction is the time of day.
 */
#include "foundation/uExceptions.h"
#include "foundation/uFormatters.h"

#include <QLocale>
#include <QTest>

using namespace Formatters;
using DateTimeConv::EncodeDate;
using DateTimeConv::EncodeTime;

// Restores the default locale when a test that changes it ends, whatever its outcome.
class LocaleGuard final
{
public:
    // Sets the process-wide default, which stays in effect until the destructor runs at the end of
    // the enclosing scope.
    explicit LocaleGuard(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    // The default member initializer runs before the constructor body, so this copies the old
    // default before `setDefault` replaces it; capturing it inside the body after `setDefault`
    // would save the new locale instead.
    QLocale m_saved = QLocale();
};

class TestFormatters : public QObject
{
    Q_OBJECT
private slots:
    // Each row maps a format in the "delphi" notation to the expected Qt pattern. `mm` becomes
    // `MM` for months but stays `mm` for minutes after an hour field, and `n` is another minute
    // letter. `am/pm` becomes `ap`, upper case is folded, and double-quoted literals become
    // single-quoted. `hh` becomes `HH` unless `am/pm` asks for a 12-hour clock.
    void qtDateTimeFormat_data()
    {
        QTest::addColumn<QString>("delphi");
        QTest::addColumn<QString>("qt");
        QTest::newRow("iso") << "yyyy-mm-dd"
                             << "yyyy-MM-dd";
        QTest::newRow("day first") << "dd/mm/yyyy"
                                   << "dd/MM/yyyy";
        QTest::newRow("month first") << "mm/dd/yyyy"
                                     << "MM/dd/yyyy";
        QTest::newRow("upper case") << "DD/MM/YYYY"
                                    << "dd/MM/yyyy";
        QTest::newRow("short forms") << "d/m/yy"
                                     << "d/M/yy";
        QTest::newRow("month names") << "dd-mmm-yyyy"
                                     << "dd-MMM-yyyy";
        QTest::newRow("minutes after hours") << "yyyy-mm-dd hh:mm:ss"
                                             << "yyyy-MM-dd HH:mm:ss";
        QTest::newRow("n for minutes") << "hh:nn"
                                       << "HH:mm";
        QTest::newRow("12-hour clock") << "hh:mm am/pm"
                                       << "hh:mm ap";
        QTest::newRow("letters are literals") << "yyyy\"T\"hh"
                                              << "yyyy'T'HH";
        // The input `d'x''` is pinned to come out as `d'x'`, with the extra quote after the
        // literal gone.
        QTest::newRow("quote inside literal text") << "d'x''"
                                                   << "d'x'";
    }
    void qtDateTimeFormat()
    {
        QFETCH(QString, delphi);
        QFETCH(QString, qt);
        QCOMPARE(QtDateTimeFormat(delphi), qt);
    }

    // Rows give a day-count value, a date-only format and the expected text; the time is appended
    // as `HH:MM:SS` whenever the value has a time part.
    void dateTimeForSQL_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const double day = EncodeDate(2026, 3, 7);
        const double afternoon = day + EncodeTime(14, 5, 9);
        QTest::newRow("iso") << afternoon << "yyyy-mm-dd"
                             << "2026-03-07 14:05:09";
        QTest::newRow("day first") << afternoon << "dd/mm/yyyy"
                                   << "07/03/2026 14:05:09";
        QTest::newRow("month first") << afternoon << "mm/dd/yyyy"
                                     << "03/07/2026 14:05:09";
        QTest::newRow("oracle") << afternoon << "DD/MM/YYYY"
                                << "07/03/2026 14:05:09";
        // A value exactly at midnight drops the time under `DateOnly`, while the `'!'` row below
        // keeps `00:00:00`.
        QTest::newRow("midnight has no time") << day << "yyyy-mm-dd"
                                              << "2026-03-07";
        QTest::newRow("midnight for the local database") << day << "yyyy-mm-dd!"
                                                         << "2026-03-07 00:00:00";
        QTest::newRow("one second past midnight") << day + EncodeTime(0, 0, 1) << "yyyy-mm-dd"
                                                  << "2026-03-07 00:00:01";
        // `day - 1e-11` lies just under midnight of 2026-03-07, so it is expected to snap to that
        // midnight rather than print 2026-03-06 23:59:59.
        QTest::newRow("a hair below midnight is midnight") << day - 1e-11 << "yyyy-mm-dd"
                                                           << "2026-03-07";
        // 14:05:09.700 prints 14:05:09, so seconds are truncated, not rounded up to 10.
        QTest::newRow("milliseconds dropped") << afternoon + EncodeTime(0, 0, 0, 700) << "yyyy-mm-dd"
                                              << "2026-03-07 14:05:09";
        QTest::newRow("epoch") << 0.0 << "yyyy-mm-dd"
                               << "1899-12-30";
        // -1.25 has whole part -1 (1899-12-29), and its 0.25 fraction is still read forward as six
        // hours, giving 06:00:00 rather than 18:00 of the day before.
        QTest::newRow("before the epoch") << -1.25 << "yyyy-mm-dd"
                                          << "1899-12-29 06:00:00";
    }
    void dateTimeForSQL()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // A trailing '!' in the table asks for the time at midnight too.
        const bool withTime = format.endsWith(u'!');
        const auto midnight = withTime ? TMidnight::WithTime : TMidnight::DateOnly;
        // `chopped` removes the `'!'` so only the plain format reaches `FormatDateTimeForSQL`;
        // `chopped(0)` leaves other formats unchanged.
        QCOMPARE(FormatDateTimeForSQL(value, format.chopped(withTime ? 1 : 0), midnight), expected);
    }

    void optionalDateTime()
    {
        // A zero value yields the bare word `null`, while any other value comes back wrapped in
        // single quotes; the +0.5 adds half a day, hence 12:00:00.
        QCOMPARE(FormatOptionalDateTimeForSQL(0, QStringLiteral("yyyy-mm-dd")), QStringLiteral("null"));
        QCOMPARE(FormatOptionalDateTimeForSQL(EncodeDate(2026, 1, 2) + 0.5, QStringLiteral("yyyy-mm-dd")),
                 QStringLiteral("'2026-01-02 12:00:00'"));
        // The given date format is kept as written and a 24-hour time pattern is appended after a
        // space.
        QCOMPARE(DateTimeFormatText(QStringLiteral("dd/mm/yyyy")), QStringLiteral("dd/mm/yyyy HH:mm:ss"));
    }

    // Rows pin at most 15 significant digits, no grouping, and exponent form for large values. For
    // example, 1/3 keeps fifteen 3s, and 0.1 + 0.2, stored as 0.30000000000000004, rounds back to
    // 0.3 at that precision.
    void floatForSQL_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 480.0 << "480";
        QTest::newRow("fraction") << 7.5 << "7.5";
        QTest::newRow("zero") << 0.0 << "0";
        // -0.0 compares equal to 0.0 but is expected without a minus sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("15 significant digits") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("float noise rounded away") << 0.1 + 0.2 << "0.3";
        QTest::newRow("no thousands separator") << 1234567.891 << "1234567.891";
        QTest::newRow("large") << 1e20 << "1e+20";
    }
    void floatForSQL()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloatForSQL(value), expected);
        // The same value is formatted again under German, whose decimal separator is a comma, to
        // show the SQL text ignores the default locale; the guard restores it when the slot
        // returns.
        const LocaleGuard german(QStringLiteral("de_DE"));
        QCOMPARE(FormatFloatForSQL(value), expected);
    }
    void floatForSQLRefusesNonFinite()
    {
        // NaN and `HUGE_VAL` (positive infinity) must throw `Exception` instead of returning text.
        QVERIFY_THROWS_EXCEPTION(Exception, FormatFloatForSQL(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(Exception, FormatFloatForSQL(HUGE_VAL));
    }

    // Each row parses user text under the named default locale and expects a plain SQL number with
    // a dot decimal point and no grouping.
    void numberForSQL_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en plain") << "en_US"
                                  << "12.5"
                                  << "12.5";
        QTest::newRow("en thousands") << "en_US"
                                      << "1,234.75"
                                      << "1234.75";
        QTest::newRow("en blanks") << "en_US"
                                   << " 8 "
                                   << "8";
        QTest::newRow("en negative") << "en_US"
                                     << "-3.25"
                                     << "-3.25";
        QTest::newRow("de comma") << "de_DE"
                                  << "12,5"
                                  << "12.5";
        QTest::newRow("de thousands") << "de_DE"
                                      << "1.234,75"
                                      << "1234.75";
        QTest::newRow("de several dots are thousands") << "de_DE"
                                                       << "1.234.567"
                                                       << "1234567";
        // "12.5" reads as twelve and a half even though German groups thousands with dots, while
        // the row above, with two dots, is read as grouping.
        QTest::newRow("de dot typed as decimal point") << "de_DE"
                                                       << "12.5"
                                                       << "12.5";
        // U+202F, a narrow no-break space, acts as the group separator in this French text.
        QTest::newRow("fr narrow blank thousands") << "fr_FR" << QStringLiteral("1\u202f234,5") << "1234.5";
    }
    void numberForSQL()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Held for the whole slot so parsing sees the row's locale.
        const LocaleGuard guard(locale);
        QCOMPARE(FormatNumberForSQL(text), expected);
    }
    // Empty text and any letter, even after digits as in "12a", must throw rather than yield a
    // partial number.
    void numberForSQLRefusesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing letter") << "12a";
    }
    void numberForSQLRefusesText()
    {
        QFETCH(QString, text);
        const LocaleGuard guard(QStringLiteral("en_US"));
        QVERIFY_THROWS_EXCEPTION(Exception, FormatNumberForSQL(text));
    }

    // Times come back as the fraction of a day in the same 15-digit style as floats. 8:30 is 510
    // of 1440 minutes, printed as 0.354166666666667, and one second is 1/86400, shown in exponent
    // form.
    void timeOfDayForSQL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "null";
        QTest::newRow("blank") << "  "
                               << "null";
        QTest::newRow("noon") << "12:00"
                              << "0.5";
        QTest::newRow("midnight") << "00:00"
                                  << "0";
        QTest::newRow("morning") << "8:30"
                                 << "0.354166666666667";
        QTest::newRow("seconds") << "18:00:30"
                                 << "0.750347222222222";
        // 6:00 pm adds twelve hours, giving 18/24 = 0.75; the 12 AM and 12 PM rows pin that hour
        // 12 maps to 0 before the pm shift.
        QTest::newRow("pm") << "6:00 pm"
                            << "0.75";
        QTest::newRow("12 am is midnight") << "12:00 AM"
                                           << "0";
        QTest::newRow("12 pm is noon") << "12:00 PM"
                                       << "0.5";
        QTest::newRow("one second") << "00:00:01"
                                    << "1.15740740740741e-05";
    }
    void timeOfDayForSQL()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Run under German to check the result keeps a dot whatever the default locale.
        const LocaleGuard german(QStringLiteral("de_DE"));
        QCOMPARE(TimeOfDayForSQL(text), expected);
    }
    // Rows that must throw: a missing colon, hour 24 or hour 13 with pm, minute 60, and
    // non-digits.
    void timeOfDayForSQLRefusesNonTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no separator") << "1200";
        QTest::newRow("hour 24") << "24:00";
        QTest::newRow("minute 60") << "10:60";
        QTest::newRow("13 pm") << "13:00 pm";
        QTest::newRow("letters") << "ab:cd";
    }
    void timeOfDayForSQLRefusesNonTimes()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(Exception, TimeOfDayForSQL(text));
    }

    // `timeFormat` 0 selects a 12-hour form with lower-case am/pm and no seconds; any other value
    // selects 24-hour with seconds. Only the time part of the value is shown.
    void timeOfDayDisplay_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("timeFormat");
        QTest::addColumn<QString>("expected");
        const double day = EncodeDate(2026, 5, 4);
        QTest::newRow("24-hour") << day + EncodeTime(18, 7, 3) << 1 << "18:07:03";
        QTest::newRow("any non-zero is 24-hour") << day + EncodeTime(9, 0) << 7 << "09:00:00";
        QTest::newRow("12-hour evening") << day + EncodeTime(18, 7, 3) << 0 << "06:07 pm";
        QTest::newRow("12-hour after midnight") << day + EncodeTime(0, 30) << 0 << "12:30 am";
        // A zero value gives empty text, not 12:00 am or 00:00:00.
        QTest::newRow("zero is empty") << 0.0 << 1 << "";
    }
    void timeOfDayDisplay()
    {
        QFETCH(double, value);
        QFETCH(int, timeFormat);
        QFETCH(QString, expected);
        QCOMPARE(FormatTimeOfDay(value, timeFormat), expected);
    }

    // Output is a leading space, then hours and minutes of at least two digits each; the sign is
    // dropped, so -90 gives 01:30.
    void minutesAsHours_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("75") << 75.0 << " 01:15";
        QTest::newRow("5") << 5.0 << " 00:05";
        QTest::newRow("zero") << 0.0 << " 00:00";
        QTest::newRow("negative shows its size") << -90.0 << " 01:30";
        // 61.4 minutes truncates to 61, one hour and one minute.
        QTest::newRow("fraction dropped") << 61.4 << " 01:01";
        // 74.9999999 still shows 01:15, so a value a tiny step below a whole minute counts as that
        // minute before truncation.
        QTest::newRow("a hair below a minute") << 74.9999999 << " 01:15";
        // Hours widen past two digits: 6000 minutes is 100 hours.
        QTest::newRow("more than 99 hours") << 6000.0 << " 100:00";
    }
    void minutesAsHours()
    {
        QFETCH(double, minutes);
        QFETCH(QString, expected);
        QCOMPARE(MinutesAsHours(minutes), expected);
    }

    void daysToMinutes()
    {
        // A day has 1440 minutes: half a day is 720 and `EncodeTime(1, 30)` is 90. `QCOMPARE` on
        // doubles compares fuzzily, so tiny rounding in the day fraction still passes.
        QCOMPARE(DaysToMinutes(0.5), 720.0);
        QCOMPARE(DaysToMinutes(EncodeTime(1, 30)), 90.0);
    }

    void truncateToMinute_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        const double day = EncodeDate(2026, 3, 7);
        QTest::newRow("seconds dropped") << day + EncodeTime(14, 5, 59, 999) << day + EncodeTime(14, 5);
        QTest::newRow("whole minute kept") << day + EncodeTime(8, 0) << day + EncodeTime(8, 0);
        // 1e-10 below 08:00 must come back as 08:00, not 07:59, so float noise is absorbed before
        // the seconds are cut.
        QTest::newRow("float noise below the minute")
            << day + EncodeTime(8, 0) - 1e-10 << day + EncodeTime(8, 0);
        QTest::newRow("midnight") << day << day;
        // The value is day -1 plus 06:00:30. Cutting the 30 seconds leaves -1.25, so before the
        // epoch the value moves toward zero.
        QTest::newRow("before the epoch") << -1.0 - EncodeTime(6, 0, 30) << -1.0 - EncodeTime(6, 0);
    }
    void truncateToMinute()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(TruncateToMinute(value), expected);
    }

    // Bit text is read with the leftmost character as bit 0: "1010" is 1 + 4 = 5 and "0001" is 8.
    // Writing pads with '0' on the right up to `minimumLength` and never truncates; zero with
    // length 0 gives empty text.
    void bitTexts_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimumLength");
        QTest::newRow("1010") << "1010" << 5 << 4;
        QTest::newRow("0001") << "0001" << 8 << 4;
        QTest::newRow("zero padded") << "000" << 0 << 3;
        QTest::newRow("zero unpadded") << "" << 0 << 0;
        QTest::newRow("longer than minimum") << "111111" << 63 << 2;
        // Thirty zeros then '1' is bit 30, 1073741824, the highest bit of a positive int.
        QTest::newRow("highest bit") << QString(30, u'0') + u'1' << (1 << 30) << 0;
    }
    // Every row is checked in both directions, so parsing and formatting must stay inverses.
    void bitTexts()
    {
        QFETCH(QString, bits);
        QFETCH(int, value);
        QFETCH(int, minimumLength);
        QCOMPARE(BitTextToInteger(bits), value);
        QCOMPARE(IntegerToBitText(value, minimumLength), bits);
    }
    void bitTextOddInput()
    {
        QCOMPARE(BitTextToInteger(QStringLiteral("1x1")), 5); // anything but '1' is a clear bit
        // The expected text has one '1' for each of the 32 bits of an int.
        QCOMPARE(IntegerToBitText(-1, 0), QString(32, u'1')); // a negative value ends too
        QCOMPARE(PowerOfTwo(0), 1);
        QCOMPARE(PowerOfTwo(10), 1024);
        // A negative exponent gives 0, not a fraction.
        QCOMPARE(PowerOfTwo(-1), 0);
    }

    // Names are trimmed and joined as "Last, First" or "First Last", with the comma or space left
    // out when either part is empty.
    void names_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("lastFirst");
        QTest::addColumn<QString>("firstLast");
        QTest::newRow("both") << "Ana"
                              << "Diaz"
                              << "Diaz, Ana"
                              << "Ana Diaz";
        QTest::newRow("padded") << " Ana "
                                << "Diaz  "
                                << "Diaz, Ana"
                                << "Ana Diaz";
        QTest::newRow("first only") << "Ana"
                                    << ""
                                    << "Ana"
                                    << "Ana";
        QTest::newRow("last only") << ""
                                   << "Diaz"
                                   << "Diaz"
                                   << "Diaz";
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "";
    }
    void names()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, lastFirst);
        QFETCH(QString, firstLast);
        QCOMPARE(EmployeeNameLastFirst(first, last), lastFirst);
        QCOMPARE(EmployeeNameFirstLast(first, last), firstLast);
    }
};

// `QTEST_GUILESS_MAIN` builds a `main` that runs the slots without a GUI application; the moc
// include is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
