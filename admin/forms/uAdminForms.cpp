/*
 * Implements the helpers the administration forms share: a guarded runner whose failure message
 * depends on whether the work writes, the formatting and parsing of rates, and the event filters
 * that shape typing in rate boxes and date or time boxes. A rate box is prepared once with
 * SetUpRateBox. ShowRate then keeps the shown rate and its exact text as dynamic properties on the
 * box, and ReadRate returns that kept value while the text is unchanged and parses the text
 * otherwise. Each filter object is a child of the box it watches, so it is deleted with that box.
 */
#include "admin/forms/uAdminForms.h"

#include "foundation/uFailureText.h"
#include "foundation/uFormatters.h"
#include "foundation/forms/uKeyFilters.h"
#include "foundation/forms/uUnhandledException.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace AdminForms
{

bool Run(const std::function<void()>& work, bool writes)
{
    // Only the leading message differs between reading and writing work; RunGuarded's result is
    // returned as it is.
    return RunGuarded(work, writes ? TFailureText::ChangesNotSaved()
                                   : QCoreApplication::translate("AdminForms", "The data could not be read.",
                                                                 "stNOTHINGREAD"));
}

QString FormatRate(double rate)
{
    return QLocale().toString(rate, 'f', 2);
}

bool ParseRate(const QString& text, double* rate)
{
    // A blank box counts as a rate of 0, not as text that fails to parse.
    if (text.trimmed().isEmpty()) {
        *rate = 0;
        return true;
    }
    // FormatNumberForSQL reports text that is not a number by throwing Exception. That becomes
    // false here, and *rate is left as it was.
    try {
        *rate = Formatters::FormatNumberForSQL(text).toDouble();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

namespace
{

// Names of the dynamic properties under which ShowRate keeps the rate and the exact text it put in
// the box.
const char* const ShownRate = "shownRate";
const char* const ShownRateText = "shownRateText";

bool IsRateDecimalSeparator(QChar c)
{
    // A '.' always counts as a separator, in addition to the locale's own decimal point.
    return c == u'.' || QLocale().decimalPoint() == QString(c);
}

// Digits before and after the decimal separator.
std::pair<int, int> RateDigits(const QString& text)
{
    // Only digits are counted, so group separators, signs and spaces are ignored. Every digit
    // after the first separator counts as a decimal: in an English locale "1,234.5" gives {4, 1}.
    int integer = 0;
    int decimals = 0;
    bool afterSeparator = false;
    for (QChar c : text) {
        if (IsRateDecimalSeparator(c))
            afterSeparator = true;
        else if (c.isDigit())
            ++(afterSeparator ? decimals : integer);
    }
    return {integer, decimals};
}

// Whether typing `typed` in place of the selection keeps a rate box within the typing limit.
bool RateTypingAllowed(const QLineEdit* edit, const QString& typed)
{
    // Builds the text as it would read after the key: a selection is removed and the typed text
    // goes in at its start, otherwise at the cursor.
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
    }
    // Counts for the current text. With limits 6 and 2, a box showing "1234567.89" has {7, 2}.
    // Replacing a selected digit keeps {7, 2} and is allowed. Another integer digit gives 8, which
    // is above both 6 and 7, so it is refused.
    const auto [integerBefore, decimalsBefore] = RateDigits(edit->text());
    const auto [integer, decimals] = RateDigits(text.insert(cursor, typed));
    // A rate shown with more digits than can be typed may still have its digits replaced.
    return (integer <= RateIntegerDigits || integer <= integerBefore) &&
           (decimals <= RateDecimals || decimals <= decimalsBefore);
}

// Refuses a key that would type more digits than a rate box takes.
class TRateTypingLimit final : public QObject
{
public:
    explicit TRateTypingLimit(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses that carry printable text are judged. Navigation, Backspace, Delete and
        // control keys pass unfiltered; returning true swallows the key.
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        return !RateTypingAllowed(static_cast<QLineEdit*>(watched), typed);
    }
};

// Selects the section under the cursor once the box has placed its cursor.
class TSectionSelector final : public QObject
{
public:
    // Both the box and its inner QLineEdit are watched, since focus and mouse events may arrive at
    // either. When findChild finds no line edit, only the box is watched.
    explicit TSectionSelector(QDateTimeEdit* edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
        if (auto* text = edit->findChild<QLineEdit*>())
            text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The selection is posted with a zero timer so that it runs after the box has handled this
        // event and placed its cursor.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
            QTimer::singleShot(0, m_edit, [edit = m_edit] {
                // Skips the selection when focus left the box before the posted call ran. Because
                // m_edit is the timer's context, the call is dropped if the box is destroyed
                // first.
                if (edit->hasFocus())
                    edit->setSelectedSection(edit->currentSection());
            });
        }
        // The event always goes on to the box.
        return false;
    }

private:
    QDateTimeEdit* m_edit;
};

} // namespace

void TypeOverSections(QDateTimeEdit* edit)
{
    new TSectionSelector(edit);
}

void SetUpRateBox(QLineEdit* edit)
{
    // The length cap is set as wide as QLineEdit allows, so only TRateTypingLimit limits what is
    // typed.
    edit->setMaxLength(32767); // the formatted rate is never cut
    TControlValidator::DecimalKeys(edit);
    new TRateTypingLimit(edit);
}

void ShowRate(QLineEdit* edit, double rate)
{
    const QString text = FormatRate(rate);
    // The double is kept next to its text, so 12.345 shown as "12.35" reads back as 12.345 while
    // the text stays "12.35".
    edit->setProperty(ShownRate, rate);
    edit->setProperty(ShownRateText, text);
    edit->setText(text);
}

bool ReadRate(const QLineEdit* edit, double* rate)
{
    // On a box never given ShowRate, the missing properties convert to an empty string and 0. An
    // empty box then reads 0, just as ParseRate would give for it.
    if (edit->text() == edit->property(ShownRateText).toString()) {
        *rate = edit->property(ShownRate).toDouble();
        return true;
    }
    return ParseRate(edit->text(), rate);
}

void FillEmptyRate(QLineEdit* edit)
{
    // Only blank text is replaced; any other text, valid or not, is left for ReadRate to judge.
    if (edit->text().trimmed().isEmpty())
        ShowRate(edit, 0);
}

QString DayName(int weekday)
{
    // Each row pairs the source text with its translation disambiguation, starting with Monday.
    static const char* const names[][2] = {
        QT_TRANSLATE_NOOP3("AdminForms", "Monday", "stMONDAY"),     QT_TRANSLATE_NOOP3("AdminForms", "Tuesday", "stTUESDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Wednesday", "stWEDNESDAY"), QT_TRANSLATE_NOOP3("AdminForms", "Thursday", "stTHURSDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Friday", "stFRIDAY"),     QT_TRANSLATE_NOOP3("AdminForms", "Saturday", "stSATURDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Sunday", "stSUNDAY")};
    // Maps 1..7 to rows 0..6, and the +7 keeps the remainder from going negative. So 0 wraps to
    // Sunday (row 6) and 8 to Monday (row 0).
    const auto& name = names[(weekday - 1 + 7) % 7];
    // QT_TRANSLATE_NOOP3 only marks the strings; they are translated here at call time, so the
    // current language applies.
    return QCoreApplication::translate("AdminForms", name[0], name[1]);
}

} // namespace AdminForms
