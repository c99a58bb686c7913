#pragma once

#include <QObject>

class QAction;
class QMenu;
class TdtmAppData;
class TfrmMainWindow;

// The administration commands of the station's menus: employees, their time, groups, and the
// employee status board. They follow the main window's enabling rule: editing time needs a
// supervisor or administrator, everything else an administrator. On a database without employees,
// where nobody can log in yet, one more command creates the first administrator. Owned by the
// window.
class TAdminCommands final : public QObject
{
    Q_OBJECT

public:
    // Adds the commands to the window's Administration and Reports menus.
    static TAdminCommands* Install(TfrmMainWindow& window, TdtmAppData& appData);

    QAction* actAddEmployee;
    QAction* actEditAnEmployee;
    QAction* actDeleteEmployee;
    QAction* actEditEmployeeTime;
    QAction* actAddGroup;
    QAction* actEditGroup;
    QAction* actDeleteGroup;
    QAction* actReportEmployeeStatus;
    // On a database without employees: a group (when there is none) and the first administrator.
    QAction* actFirstAdministrator;

    // The enabling rule, run whenever the window updates its own actions.
    void UpdateActions();

private:
    TAdminCommands(TfrmMainWindow& window, TdtmAppData& appData);
    QMenu* ReportsMenu();
    void Retranslate();
    void ChooseEmployee(int defaultAction);
    void CreateFirstAdministrator();
    bool HasEmployees();

    TfrmMainWindow& m_window;
    TdtmAppData& m_appData;
};
