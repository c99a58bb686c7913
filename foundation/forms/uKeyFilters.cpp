/*
 * Filters key presses and limits text length for edit fields. Each TControlValidator is parented
 * to its line edit, so it is deleted with the edit, and it is installed as that edit's event
 * filter. A printable key press is tested one character at a time by Accepts, against the field's
 * text less any selection, and a refused key is swallowed. LimitToColumn works on textChanged
 * instead. It rewrites the text to what StorableText keeps and, for plain text, cuts it to the
 * column size. The cursor then moves back by the number of code units removed.
 */
#include "foundation/forms/uKeyFilters.h"

#include "foundation/LibStringUtils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace
{

bool IsDigit(QChar key)
{
    // Only ASCII digits count, so digits from other scripts are refused in every key set.
    return key >= u'0' && key <= u'9';
}

// '.' always counts, so a field never gets both '.' and the locale's separator.
bool IsDecimalSeparator(QChar key)
{
    return key == u'.' || QLocale().decimalPoint() == QString(key);
}

// The text the typed character will join: a selection is replaced by it.
QString TextBesideSelection(const QLineEdit* edit)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.remove(edit->selectionStart(), edit->selectedText().size());
    return text;
}

} // namespace

// The edit becomes the parent, so the objects the static helpers create with new are deleted with
// their edit.
TControlValidator::TControlValidator(Keys keys, QLineEdit* edit) : QObject(edit), m_keys(keys)
{
    edit->installEventFilter(this);
}

void TControlValidator::DecimalKeys(QLineEdit* edit)
{
    new TControlValidator(Keys::Decimal, edit);
}
void TControlValidator::SignedIntegerKeys(QLineEdit* edit)
{
    new TControlValidator(Keys::SignedInteger, edit);
}
void TControlValidator::DigitKeys(QLineEdit* edit)
{
    new TControlValidator(Keys::Digit, edit);
}

bool TControlValidator::Accepts(Keys keys, QChar key, const QString& fieldText)
{
    if (IsDigit(key))
        return true;
    switch (keys) {
    case Keys::Digit:
        return false;
    case Keys::SignedInteger:
        return key == u'-';
    case Keys::Decimal:
        if (IsDecimalSeparator(key))
            return std::none_of(fieldText.begin(), fieldText.end(), IsDecimalSeparator);
        return key == u'-';
    }
    // Reached only for a Keys value outside the three named ones.
    return false;
}

bool TControlValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys with no text, such as arrows, and keys whose first character is a control character
    // reach the edit untouched.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    const QString fieldText = TextBesideSelection(static_cast<QLineEdit*>(watched));
    // Each character of the typed text is checked against the same field text, and one refusal
    // drops the whole key press.
    const bool accepted =
        std::all_of(typed.begin(), typed.end(), [&](QChar key) { return Accepts(m_keys, key, fieldText); });
    return !accepted; // true swallows the key
}

namespace
{

// The first `count` characters, counted as a column counts them (a surrogate pair is one).
QString FirstCharacters(const QString& text, int count)
{
    // The loop counts UTF-16 code units, so a surrogate pair adds two. For example, "a😀b" with
    // count 2 gives 3 units, which is "a😀".
    qsizetype units = 0;
    for (int characters = 0; units < text.size() && characters < count; ++characters)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

} // namespace

void LimitToColumn(QLineEdit* edit, int columnSize)
{
    if (edit->maxLength() > columnSize)
        edit->setMaxLength(columnSize);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString storable = StorableText(text);
        if (storable == text)
            return;
        // The cursor moves back by the number of code units dropped, with 0 as the floor. For
        // example, "ab\x01c" with the cursor at 4 becomes "abc" with the cursor at 3.
        const int removed = int(text.size() - storable.size());
        const int cursor = edit->cursorPosition();
        edit->setText(storable);
        edit->setCursorPosition(qMax(0, cursor - removed));
    });
}

void LimitToColumn(QPlainTextEdit* edit, int columnSize)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, columnSize] {
        const QString text = edit->toPlainText();
        QString storable = StorableText(text);
        // A plain text edit has no maxLength, so the length is cut here, measured as the column
        // measures it.
        if (ColumnLength(storable) > columnSize)
            storable = FirstCharacters(storable, columnSize);
        if (storable == text)
            return;
        // This position can fall outside the new text, so it is bounded to the new text before it
        // is set.
        const int cursor = edit->textCursor().position() - int(text.size() - storable.size());
        edit->setPlainText(storable); // emits textChanged again, with nothing left to change
        QTextCursor moved = edit->textCursor();
        moved.setPosition(qBound(0, cursor, int(storable.size())));
        edit->setTextCursor(moved);
    });
}
