/*
 * Data-driven Qt tests of the text helpers that parse, clean and check user input: integer parsing
 * with zero as the fallback, blank and comma stripping, quote doubling, reducing text to what a
 * database column can hold, and e-mail checks from single characters up to separated lists. Each
 * _data slot builds a table that its twin slot reads row by row with QFETCH, so a column's name
 * and type must match between the two.
 */
#include "foundation/LibStringUtils.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestStringUtils : public QObject
{
    Q_OBJECT
private slots:
    // The rows expect 0 for anything that is not a whole integer in int range; only blanks around
    // the digits are tolerated.
    void textToIntOrZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("blanks around") << " 15 " << 15;
        QTest::newRow("trailing letter") << "12a" << 0;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("empty") << "" << 0;
        // Eleven digits exceed the range of a 32-bit int; the overflow gives 0, not a clipped
        // value.
        QTest::newRow("too large") << "99999999999" << 0;
    }
    void textToIntOrZero()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(TextToIntOrZero(text), value);
    }

    void removeBlanksAndCommas()
    {
        // Tab and newline count as blanks here, not only spaces; commas are removed wherever they
        // are, both ends included.
        QCOMPARE(RemoveBlanks(QStringLiteral(" 1 2\t3\n")), QStringLiteral("123"));
        QCOMPARE(RemoveCommas(QStringLiteral(",1,234,")), QStringLiteral("1234"));
    }

    void doubleQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "Smith"
                              << "Smith";
        QTest::newRow("one") << "O'Brien"
                             << "O''Brien";
        // Each quote is doubled on its own, with no pair treated as already escaped: two quotes
        // become four.
        QTest::newRow("doubled quote is two quotes of the text") << "O''Brien"
                                                                 << "O''''Brien";
        // A run of three quotes becomes six, an even run, so the output never holds an unpaired
        // quote that could close a string literal early.
        QTest::newRow("odd run cannot end the literal") << "a''' OR 1=1 --"
                                                        << "a'''''' OR 1=1 --";
        QTest::newRow("at both ends") << "'x'"
                                      << "''x''";
    }
    void doubleQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DoubleQuotes(text), expected);
    }

    void storableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("columnLength");
        // U+1F600 lies outside the Basic Multilingual Plane, so a QString holds it as a surrogate
        // pair of two UTF-16 units.
        const QString emoji = u"\U0001F600"_s;
        QTest::newRow("plain and Spanish") << u"Peña, año"_s << u"Peña, año"_s << 9;
        QTest::newRow("tab and line breaks kept") << u"a\tb\r\nc"_s << u"a\tb\r\nc"_s << 6;
        // NUL and bell are dropped, while the tab, CR and LF of the row above survive.
        QTest::newRow("NUL and bell dropped") << (u"a"_s + QChar(0) + u"b\x07"_s) << u"ab"_s << 2;
        QTest::newRow("emoji kept, counted once") << (u"x"_s + emoji) << (u"x"_s + emoji) << 2;
        // 0xD83D alone is a high surrogate with no low partner, and 0xDE00 in the next row is the
        // reverse; both are removed.
        QTest::newRow("lone high surrogate dropped") << (u"a"_s + QChar(0xD83D) + u"b"_s) << u"ab"_s << 2;
        QTest::newRow("lone low surrogate dropped") << (QChar(0xDE00) + u"b"_s) << u"b"_s << 1;
        // StorableText does no escaping: quotes and backslashes come out unchanged.
        QTest::newRow("quotes and backslashes kept") << uR"(a''\b)"_s << uR"(a''\b)"_s << 5;
    }
    void storableText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, columnLength);
        QCOMPARE(StorableText(text), expected);
        // The length is taken on the expected text; for "x" plus the emoji it is 2, not the 3 that
        // QString::size() reports.
        QCOMPARE(ColumnLength(expected), columnLength);
    }

    void isEmailChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Only the characters are checked, not the form, so an empty text passes here;
        // IsEmailAddress is the check that refuses it.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("all kinds") << "Ab-9._z" << true;
        QTest::newRow("plus") << "a+b" << false;
        QTest::newRow("blank") << "a b" << false;
        // Letters are limited to ASCII: é is refused although it is a letter.
        QTest::newRow("accented letter") << QStringLiteral("jos\u00e9") << false;
    }
    void isEmailChars()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsEmailChars(text), valid);
    }

    void isEmailAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ana@example.com" << true;
        QTest::newRow("sub-domain") << "a.b_c@mail.example.es" << true;
        QTest::newRow("two after the dot") << "a@bc.de" << true;
        QTest::newRow("one after the first dot") << "a@bc.d" << false;
        QTest::newRow("one after the first dot, more later") << "a@b.c.de" << true;
        QTest::newRow("domain of 3") << "a@b.c" << false;
        QTest::newRow("no at sign") << "ana.example.com" << false;
        QTest::newRow("empty name") << "@example.com" << false;
        QTest::newRow("no dot") << "ana@example" << false;
        QTest::newRow("blank") << "ana maria@example.com" << false;
        QTest::newRow("plus") << "ana+x@example.com" << false;
        QTest::newRow("second at sign") << "a@b@example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isEmailAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsEmailAddress(text), valid);
    }

    void firstInvalidAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<int>("firstInvalid");
        QTest::newRow("one") << "ana@example.com" << QStringList{u"ana@example.com"_s} << -1;
        // The expected list shows the parsing: semicolons, commas, blanks and line breaks all
        // separate, empty pieces are dropped, addresses are lower-cased, and the repeat differing
        // only in case is kept once.
        QTest::newRow("semicolons, blanks, repeat")
            << " Ana@Example.com; bo@example.com  ana@example.com;;cy@example.org "
            << QStringList{u"ana@example.com"_s, u"bo@example.com"_s, u"cy@example.org"_s} << -1;
        QTest::newRow("separators at both ends")
            << ";ana@example.com,bo@example.com;" << QStringList{u"ana@example.com"_s, u"bo@example.com"_s}
            << -1;
        // The result is the zero-based index, in the parsed list, of the first address refused,
        // here "nobody" at 1, or -1 when all pass.
        QTest::newRow("second invalid")
            << "ana@example.com, nobody, bo@example.com"
            << QStringList{u"ana@example.com"_s, u"nobody"_s, u"bo@example.com"_s} << 1;
        QTest::newRow("line breaks separate") << "ana@example.com\nbo@example.com"
                                              << QStringList{u"ana@example.com"_s, u"bo@example.com"_s} << -1;
        // Blank text does not give an empty list: it yields one empty entry, which is invalid, so
        // the index is 0 and AreEmailAddresses is false.
        QTest::newRow("blank text") << "   " << QStringList{u""_s} << 0;
    }
    void firstInvalidAddress()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QFETCH(int, firstInvalid);
        // The list starts with a stray entry, so the comparison below proves FirstInvalidAddress
        // replaces the list's content rather than appending to it.
        QStringList list{u"left over"_s};
        QCOMPARE(FirstInvalidAddress(text, list), firstInvalid);
        QCOMPARE(list, addresses);
        // AreEmailAddresses must agree with FirstInvalidAddress on every row: true exactly when no
        // entry is invalid.
        QCOMPARE(AreEmailAddresses(text), firstInvalid == -1);
    }
};

QTEST_GUILESS_MAIN(TestStringUtils)
#include "tst_stringutils.moc"
