#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The file dialogs of the program follow who is at the keyboard. On a shared station anybody who
// can identify reaches one ("My Punch Card" saves to a file), and Qt's dialog can rename, delete and
// make folders anywhere the program's user may: for anybody below administrator every file dialog
// is read-only (a file can still be chosen and saved) and starts in the reports folder.
namespace FileDialogs
{

// While it exists, the rule applies to every file dialog the application opens, Qt's own included
// (the print dialog's "print to file"). `administratorAtKeyboard` is asked each time a dialog
// opens. The desktop's own file dialogs know no such rule: the program uses Qt's throughout.
class TKeyboardRule final : public QObject
{
public:
    explicit TKeyboardRule(std::function<bool()> administratorAtKeyboard);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_administratorAtKeyboard;
};

// Where reports are saved unless somebody chooses otherwise (the user's documents folder, then
// "Horavant"); created when it is missing.
QString ReportsFolder();

} // namespace FileDialogs
