#pragma once

#include <QString>
#include <functional>

class QDateTimeEdit;
class QLineEdit;
class QWidget;

// What the administration forms share.
namespace AdminForms
{

// Runs a command; a failure is shown in the error box, first saying that the changes were not
// saved (writes) or that the data could not be read, then the cause (TFailureText), the technical
// details behind the box's Details button. False when it failed.
bool Run(const std::function<void()>& work, bool writes = true);

// A rate as the forms show it: two decimals with the locale's separators.
QString FormatRate(double rate);
// A rate as typed (the locale's separators, or '.' where the locale writes ','); false when it is
// not a number.
bool ParseRate(const QString& text, double* rate);

// Rate boxes show a rate formatted, however large it is; the limit of what a person types
// (RateIntegerDigits before the decimal separator, RateDecimals after it) never cuts what is shown.
inline constexpr int RateIntegerDigits = 6;
inline constexpr int RateDecimals = 2;
// Installs the decimal key filter and the typing limit on a rate box.
void SetUpRateBox(QLineEdit* edit);
// Shows a rate; while the box keeps that text, ReadRate gives the rate exactly as it was shown,
// decimals beyond the second included.
void ShowRate(QLineEdit* edit, double rate);
// The rate in a box; false when its text is not a number.
bool ReadRate(const QLineEdit* edit, double* rate);
// Leaving an empty rate box shows 0 with two decimals.
void FillEmptyRate(QLineEdit* edit);

// Digits typed into a date or time box replace the section under the cursor (hours, minutes...)
// also when the box was entered with the mouse: the section is selected as the box gets the focus
// and after each click in it.
void TypeOverSections(QDateTimeEdit* edit);

// The long name of a weekday (1 Monday ... 7 Sunday) in the user's language.
QString DayName(int weekday);

} // namespace AdminForms
