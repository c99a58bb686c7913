/*
 * Widget tests of the input filters attached to line and plain-text edits: the digit,
 * signed-integer and decimal key filters, driven by simulated key clicks under a chosen default
 * locale, and the column limit, driven by inserting text as a paste would. Each typing row calls
 * Install, which maps the table's Keys value onto the matching TControlValidator installer. The
 * cleanup slot restores the C locale after every row, so a German separator cannot leak into the
 * next one.
 */
#include "foundation/LibStringUtils.h"
#include "foundation/forms/uKeyFilters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLocale>
#include <QTest>

using Keys = TControlValidator::Keys;
// Registering the enum lets QTest hold it in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(TControlValidator::Keys)

class TestKeyFilters : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void limitToColumn_data();
    void limitToColumn();

    void typing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Each typed character is filtered on its own: refused keys vanish while the rest still
        // land, so "12-3.4a 5" leaves only the digits.
        QTest::newRow("digits") << "en_US" << Keys::Digit << ""
                                << "12-3.4a 5"
                                << "12345";
        QTest::newRow("signed integer") << "en_US" << Keys::SignedInteger << ""
                                        << "-12.3a+4"
                                        << "-1234";
        QTest::newRow("decimal") << "en_US" << Keys::Decimal << ""
                                 << "-12.5x"
                                 << "-12.5";
        // Only one decimal separator is accepted: the second '.' is dropped and the digit after it
        // still goes in, giving 1.23.
        QTest::newRow("second decimal point refused") << "en_US" << Keys::Decimal << ""
                                                      << "1.2.3"
                                                      << "1.23";
        // The separator already in the initial text counts, so the typed '.' is refused and only
        // 25 is appended, giving 7.525.
        QTest::newRow("field already has one") << "en_US" << Keys::Decimal << "7.5"
                                               << ".25"
                                               << "7.525";
        QTest::newRow("comma refused where '.' is the separator") << "en_US" << Keys::Decimal << ""
                                                                  << "1,5"
                                                                  << "15";
        // Under de_DE the comma is the separator, and the next row shows '.' is still accepted;
        // whichever comes first is the only one allowed.
        QTest::newRow("locale separator accepted") << "de_DE" << Keys::Decimal << ""
                                                   << "1,5,3"
                                                   << "1,53";
        QTest::newRow("one separator of either kind") << "de_DE" << Keys::Decimal << ""
                                                      << "1.5,3"
                                                      << "1.53";
        QTest::newRow("digits ignore the locale") << "de_DE" << Keys::Digit << ""
                                                  << "1,5"
                                                  << "15";
    }
    void typing()
    {
        QFETCH(QString, locale);
        QFETCH(Keys, keys);
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QLineEdit edit(initial);
        Install(keys, &edit);
        edit.show();
        // Moving the cursor to the end without selecting makes the typed keys append after the
        // initial text instead of replacing it.
        edit.end(false);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), expected);
    }

    void selectionReplacedByTheTypedSeparator()
    {
        QLineEdit edit(QStringLiteral("12.50"));
        TControlValidator::DecimalKeys(&edit);
        edit.show();
        // Starting at index 2 for three characters selects ".50"; the typed '.' is allowed because
        // it replaces the only separator, leaving "12." and then "12.7".
        edit.setSelection(2, 3); // ".50"
        QTest::keyClicks(&edit, QStringLiteral(".7"));
        QCOMPARE(edit.text(), QStringLiteral("12.7"));
    }

    void editingKeysPass()
    {
        QLineEdit edit(QStringLiteral("123"));
        TControlValidator::DigitKeys(&edit);
        edit.show();
        edit.end(false);
        // Trace: Backspace turns 123 into 12, Home then Delete leaves 2, End then Left puts the
        // cursor before the 2, and typing 9 gives 92, so editing keys pass through the digit
        // filter.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClicks(&edit, QStringLiteral("9"));
        QCOMPARE(edit.text(), QStringLiteral("92"));
    }

private:
    // The switch has no default, so a Keys value not listed here installs no filter at all.
    static void Install(Keys keys, QLineEdit* edit)
    {
        switch (keys) {
        case Keys::Decimal:
            TControlValidator::DecimalKeys(edit);
            break;
        case Keys::SignedInteger:
            TControlValidator::SignedIntegerKeys(edit);
            break;
        case Keys::Digit:
            TControlValidator::DigitKeys(edit);
            break;
        }
    }
};

void TestKeyFilters::limitToColumn_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("plain") << QStringLiteral("Dentist") << QStringLiteral("Dentist");
    QTest::newRow("NUL and bell dropped") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(7) + QStringLiteral("c")
                                          << QStringLiteral("abc");
    QTest::newRow("tab kept") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    QTest::newRow("lone surrogate dropped") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")
                                            << QStringLiteral("xy");
    // Thirteen characters are cut to the column size of 10, keeping the first ten.
    QTest::newRow("cut at the column size") << QStringLiteral("0123456789abc") << QStringLiteral("0123456789");
    QTest::newRow("Spanish letters") << QStringLiteral("Sra. Núñez") << QStringLiteral("Sra. Núñez");
    // An emoji is one character to a column, though two to a line edit's maxLength.
    QTest::newRow("emoji") << emoji.repeated(12) << emoji.repeated(10);
}

// Typed or pasted, a box never holds more than its column, nor what no database can store.
void TestKeyFilters::limitToColumn()
{
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    constexpr int column = 10;

    QPlainTextEdit note;
    // The same limit is applied to a plain-text edit and, below, to a line edit, and the two are
    // checked differently.
    LimitToColumn(&note, column);
    note.insertPlainText(entered); // as a paste
    QCOMPARE(note.toPlainText(), kept);

    QLineEdit line;
    LimitToColumn(&line, column);
    line.insert(entered);
    // The line edit counts UTF-16 units: never more than the column, a pair never split.
    QVERIFY2(kept.startsWith(line.text()) && ColumnLength(line.text()) <= column, qPrintable(line.text()));
    // 0xD83D is the high surrogate of the test emoji, so only the emoji row skips the exact
    // comparison, since the line edit's UTF-16 count may keep fewer emoji than the column allows;
    // the lone-surrogate row uses 0xD800 and is still compared exactly.
    if (!entered.contains(QChar(0xD83D)))
        QCOMPARE(line.text(), kept);
}

QTEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
