#pragma once

#include <QString>
#include <functional>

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
// A rate as typed (the locale's separators); false when it is not a number.
bool ParseRate(const QString& text, double* rate);
// Leaving an empty rate box shows 0 with two decimals.
void FillEmptyRate(QLineEdit* edit);

// The long name of a weekday (1 Monday ... 7 Sunday) in the user's language.
QString DayName(int weekday);

} // namespace AdminForms
