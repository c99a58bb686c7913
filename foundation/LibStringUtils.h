#pragma once

#include <QString>
#include <QStringList>

// Text clean-up and e-mail address checks shared by the forms.

// The integer the text denotes (blanks around it allowed); 0 when it is not one.
int TextToIntOrZero(const QString& text);
// The text without blanks (any white space) or without commas.
QString RemoveBlanks(const QString& text);
QString RemoveCommas(const QString& text);
// The text for a quoted SQL literal: every single quote doubled, and what no column can hold
// dropped (see StorableText); the rule of the statement holder's values.
QString DoubleQuotes(const QString& text);
// The text without the characters no database column can hold: NUL and the other control
// characters but tab, line feed and carriage return, and halves of surrogate pairs that have lost
// their other half. Forms filter typed and pasted text with it; values spliced into SQL go
// through it too, so what is stored and what is looked up agree.
QString StorableText(const QString& text);
// The length of a text as a database column counts it: in characters (code points), so an emoji
// counts once although it takes two UTF-16 units.
qsizetype ColumnLength(const QString& text);

// Every character is an ASCII letter, a digit, '-', '.' or '_' (an empty text passes).
bool IsEmailChars(const QString& text);
// name@domain: a non-empty name; a domain longer than 3 characters with at least 2 characters after
// its first '.'; both made of e-mail characters only.
bool IsEmailAddress(const QString& text);
// Normalises an address list (blanks and ';' separate like ',', lower case), fills `addresses`
// with its distinct addresses in their first order and gives the position of the first invalid
// one, or -1 when all are valid. A blank text counts as one empty, invalid address.
int FirstInvalidAddress(const QString& text, QStringList& addresses);
bool AreEmailAddresses(const QString& text);
