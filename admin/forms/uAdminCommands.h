#pragma once

#include <QObject>

class QAction;
class QMenu;
class TdtmAppData;
class TfrmMainWindow;

// The administration, utility and report commands of the station's menus: employees, their time,
// groups, the options, the imports and exports, the reports, the e-mail lists and "My Punch Card";
// and the hourly dispatch of the due e-mail reports. They follow the main window's enabling rule:
// editing time and the four reports need a supervisor or administrator, "My Punch Card" only that
// the window is not scanning, the QuickBooks commands a configured QuickBooks connection as well,
// everything else an administrator. On a database without employees, where nobody can log in yet,
// one more command creates the first administrator. Owned by the window.
class TAdminCommands final : public QObject
{
    Q_OBJECT

public:
    // Adds the commands to the window's Administration and Reports menus, and makes the setup
    // wizard the window's first-run set-up.
    static TAdminCommands* Install(TfrmMainWindow& window, TdtmAppData& appData);

    QAction* actAddEmployee;
    QAction* actEditAnEmployee;
    QAction* actDeleteEmployee;
    QAction* actEditEmployeeTime;
    QAction* actAddGroup;
    QAction* actEditGroup;
    QAction* actDeleteGroup;
    QAction* actAppOptions;
    // Administration › Utilities
    QMenu* mnuUtilities;
    QAction* actImportFromQuickBooks;
    QAction* actImportFromV1;
    QAction* actExportQuickBooks;
    QAction* actQuickBooksConnection;
    QAction* actHardwareTest;
    // Reports
    QAction* actReportEmployeeTimes;
    QAction* actReportCheckOutReasons;
    QAction* actReportPunctuallity;
    QAction* actReportException;
    QAction* actReportEmailTracking;
    QAction* actReportAutomatedEmail;
    QAction* actReportEmployeeStatus;
    QAction* actReportMyPunchCard;
    // On a database without employees: a group (when there is none) and the first administrator.
    QAction* actFirstAdministrator;

    // The enabling rule, run whenever the window updates its own actions.
    void UpdateActions();
    // Sends the automated e-mail reports that are due (every hour, and after their list closed).
    void DispatchDueReports();

private:
    TAdminCommands(TfrmMainWindow& window, TdtmAppData& appData);
    QMenu* ReportsMenu();
    void Retranslate();
    void ChooseEmployee(int defaultAction);
    void AppOptions();
    void HardwareTest();
    void Report(int kind, const QAction* action);
    void EmailTracking();
    void AutomatedEmailReports();
    void CreateFirstAdministrator();
    bool HasEmployees();

    TfrmMainWindow& m_window;
    TdtmAppData& m_appData;
};
