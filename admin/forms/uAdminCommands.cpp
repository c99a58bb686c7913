/*
 * Adds the administration commands to the station's main window. Each command is a QAction whose
 * handler runs through RunGuarded. The actions go into the Administration menu ahead of its
 * existing entries, into a Utilities submenu and into a Reports menu that is created if missing.
 * Which actions are enabled follows the session, rechecked on the window's ActionsUpdated signal;
 * texts are reset on each language change, and due automated reports are sent on each HourChanged.
 * The object is parented to the window, and it also installs the setup wizard as the window's
 * first-run setup.
 */
#include "admin/forms/uAdminCommands.h"

#include "foundation/dmAppData.h"
#include "admin/forms/fAppOptions.h"
#include "mail/forms/fAutomaticReports.h"
#include "admin/forms/fChooseEmployee.h"
#include "admin/forms/fChooseGroup.h"
#include "mail/forms/fEmailTracking.h"
#include "admin/forms/fEmployeeEdit.h"
#include "clock/forms/fEmployeeStatus.h"
#include "admin/forms/fGroupEdit.h"
#include "admin/forms/fSetupWizard.h"
#include "clock/forms/fMainWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/uAppOptions.h"
#include "admin/uEmployeeGroups.h"
#include "admin/uEmployees.h"
#include "interop/uImportKXC.h"
#include "interop/forms/uImportKXCRun.h"
#include "interop/forms/uQuickBooksCommands.h"
#include "mail/uReportDispatch.h"
#include "reports/forms/uReportForms.h"
#include "foundation/forms/uUnhandledException.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace
{

// The reader vendor's diagnostic program, found through the program search path.
const auto HardwareTestProgram = u"VLD.exe"_s;

} // namespace

// The window owns the returned object through its QObject parent, so the caller does not delete
// it.
TAdminCommands* TAdminCommands::Install(TfrmMainWindow& window, TdtmAppData& appData)
{
    return new TAdminCommands(window, appData);
}

TAdminCommands::TAdminCommands(TfrmMainWindow& window, TdtmAppData& appData)
    : QObject(&window), m_window(window), m_appData(appData)
{
    TfrmSetupWizard::InstallInto(m_window, m_appData);
    // Each action is parented to the window and named so findChild can locate it. The handler is
    // copied into the connection and run through RunGuarded on each trigger.
    const auto action = [this](const char* name, auto handler) {
        auto* created = new QAction(&m_window);
        created->setObjectName(QString::fromLatin1(name));
        connect(created, &QAction::triggered, this, [handler] { RunGuarded(handler); });
        return created;
    };
    actAddEmployee = action("actAddEmployee", [this] {
        TfrmEmployeeEdit editor(m_appData, &m_window);
        editor.SetOfferAnother(true);
        editor.exec();
    });
    actEditAnEmployee = action("actEditAnEmployee", [this] { ChooseEmployee(TfrmChooseEmployee::daEdit); });
    actDeleteEmployee = action("actDeleteEmployee", [this] { ChooseEmployee(TfrmChooseEmployee::daDelete); });
    actEditEmployeeTime = action("actEditEmployeeTime", [this] { ChooseEmployee(TfrmChooseEmployee::daEditTime); });
    actAddGroup = action("actAddGroup", [this] {
        TfrmGroupEdit editor(m_appData, &m_window);
        editor.exec();
    });
    actEditGroup = action("actEditGroup", [this] {
        TfrmChooseGroup chooser(m_appData, &m_window);
        chooser.SetManageMode();
        chooser.exec();
    });
    actDeleteGroup = action("actDeleteGroup", [this] {
        TfrmChooseGroup chooser(m_appData, &m_window);
        chooser.SetDeleteMode();
        chooser.exec();
    });
    actAppOptions = action("actAppOptions", [this] { AppOptions(); });
    actImportFromQuickBooks =
        action("actImportFromQuickBooks", [this] { ImportEmployeesFromQuickBooks(m_appData, DefaultQuietSave(m_appData), &m_window); });
    actImportFromV1 = action("actImportFromV1", [this] {
        ChooseAndImportVersion1Data(m_appData, &m_window, TDBImportKXC1::tr("Importing from Horavant", "stIMPORTTITLE"));
    });
    actExportQuickBooks = action("actExportQuickBooks", [this] { ExportTimesToQuickBooks(m_appData, &m_window); });
    // Without a connection the two QuickBooks commands stay off; this is where one is chosen.
    actQuickBooksConnection =
        action("actQuickBooksConnection", [this] { EditQuickBooksSettings(m_appData, &m_window); });
    actHardwareTest = action("actHardwareTest", [this] { HardwareTest(); });
    actReportEmployeeTimes =
        action("actReportEmployeeTimes", [this] { Report(int(TReportKind::EmployeeTime), actReportEmployeeTimes); });
    actReportCheckOutReasons = action("actReportCheckOutReasons", [this] {
        Report(int(TReportKind::CheckOutReasons), actReportCheckOutReasons);
    });
    actReportPunctuallity =
        action("actReportPunctuallity", [this] { Report(int(TReportKind::Punctuality), actReportPunctuallity); });
    actReportException =
        action("actReportException", [this] { Report(int(TReportKind::Exceptions), actReportException); });
    actReportEmailTracking = action("actReportEmailTracking", [this] { EmailTracking(); });
    actReportAutomatedEmail = action("actReportAutomatedEmail", [this] { AutomatedEmailReports(); });
    actReportMyPunchCard = action("actReportMyPunchCard", [this] {
        // The action's text with the '&' mnemonic marks removed, for example "&Reports" becomes
        // "Reports", serves as the title.
        ShowMyPunchCard(m_appData, actReportMyPunchCard->text().remove(u'&'), &m_window);
    });
    actReportEmployeeStatus = action("actReportEmployeeStatus", [this] {
        TfrmEmployeeStatus board(m_appData, &m_window);
        board.exec();
    });

    // Shown only on a first start; see UpdateActions.
    actFirstAdministrator = action("actFirstAdministrator", [this] { CreateFirstAdministrator(); });

    // The window must already have a menu named mnuAdministration; the code does not check for
    // null.
    auto* administration = m_window.findChild<QMenu*>(u"mnuAdministration"_s);
    // value(0) gives null for an empty menu, and inserting before null appends. Either way, the
    // new entries come before the menu's original first entry in the order inserted: inserting A
    // and then B before X gives A, B, X.
    QAction* first = administration->actions().value(0);
    administration->insertAction(first, actFirstAdministrator);
    administration->insertActions(first, {actAddEmployee, actEditAnEmployee, actDeleteEmployee, actEditEmployeeTime});
    administration->insertSeparator(first);
    administration->insertActions(first, {actAddGroup, actEditGroup, actDeleteGroup});
    administration->insertSeparator(first);
    administration->insertAction(first, actAppOptions);
    mnuUtilities = new QMenu(administration);
    mnuUtilities->setObjectName(u"mnuUtilities"_s);
    mnuUtilities->addActions({actImportFromQuickBooks, actImportFromV1, actExportQuickBooks, actQuickBooksConnection});
    mnuUtilities->addSeparator();
    mnuUtilities->addAction(actHardwareTest);
    administration->insertMenu(first, mnuUtilities);
    administration->insertSeparator(first);
    // Finds the Reports menu or creates it, so the report actions have a place even when the
    // window has none.
    QMenu* reports = ReportsMenu();
    reports->addActions({actReportEmployeeTimes, actReportCheckOutReasons, actReportPunctuallity, actReportException});
    reports->addSeparator();
    reports->addActions({actReportEmailTracking, actReportAutomatedEmail, actReportEmployeeStatus});
    reports->addSeparator();
    reports->addAction(actReportMyPunchCard);

    connect(&m_window, &TfrmMainWindow::ActionsUpdated, this, &TAdminCommands::UpdateActions);
    // Due reports are checked once per hour change, not on a timer of their own.
    connect(&m_window, &TfrmMainWindow::HourChanged, this, [this] { RunGuarded([this] { DispatchDueReports(); }); });
    connect(&m_appData, &TdtmAppData::LanguageChanged, this, &TAdminCommands::Retranslate);
    // Run once now, because the signals only fire later.
    Retranslate();
    UpdateActions();
}

QMenu* TAdminCommands::ReportsMenu()
{
    // Reuses an existing menu, so Retranslate, which calls this each time, never creates
    // duplicates.
    if (auto* menu = m_window.findChild<QMenu*>(u"mnuReports"_s))
        return menu;
    auto* menu = new QMenu(m_window.menuBar());
    menu->setObjectName(u"mnuReports"_s);
    // A new Reports menu goes just before Help, so the window must have a menu named mnuHelp.
    QAction* help = m_window.findChild<QMenu*>(u"mnuHelp"_s)->menuAction();
    m_window.menuBar()->insertMenu(help, menu);
    return menu;
}

void TAdminCommands::Retranslate()
{
    actAddEmployee->setText(tr("Add an Employee", "stACTADDEMPLOYEE"));
    actEditAnEmployee->setText(tr("Edit an Employee", "stACTEDITANEMPLOYEE"));
    actDeleteEmployee->setText(tr("Delete an Employee", "stACTDELETEEMPLOYEE"));
    actEditEmployeeTime->setText(tr("Edit Employee Time", "stACTEDITEMPLOYEETIME"));
    actAddGroup->setText(tr("Add a Group", "stACTADDGROUP"));
    actEditGroup->setText(tr("Edit a Group", "stACTEDITGROUP"));
    actDeleteGroup->setText(tr("Delete a Group", "stACTDELETEGROUP"));
    actAppOptions->setText(tr("Application Options", "stACTAPPOPTIONS"));
    // The Utilities submenu has no action of its own to rename, so its title is set here.
    mnuUtilities->setTitle(tr("&Utilities", "stMNUUTILITIES"));
    actImportFromQuickBooks->setText(tr("Import From QuickBooks®", "stACTIMPORTFROMQUICKBOOKS"));
    actImportFromV1->setText(tr("Import Data From Version 1.0", "stACTIMPORTFROMV1"));
    actExportQuickBooks->setText(tr("Export Times To QuickBooks®", "stACTEXPORTQUICKBOOKS"));
    actQuickBooksConnection->setText(tr("QuickBooks® Connection...", "stACTQUICKBOOKSCONNECTION"));
    actHardwareTest->setText(tr("Hardware Test", "stACTHARDWARETEST"));
    actReportEmployeeTimes->setText(tr("Employee Time Report", "stACTREPORTEMPLOYEETIMES"));
    actReportCheckOutReasons->setText(tr("Employee Check Out Reasons", "stACTREPORTCHECKOUTREASONS"));
    actReportPunctuallity->setText(tr("Punctuality Report", "stACTREPORTPUNCTUALLITY"));
    actReportException->setText(tr("Exception Report", "stACTREPORTEXCEPTION"));
    actReportEmailTracking->setText(tr("Employee E-mail Tracking", "stACTREPORTEMAILTRACKING"));
    actReportAutomatedEmail->setText(tr("Automated E-Mail Reports", "stACTREPORTAUTOMATEDEMAIL"));
    actReportEmployeeStatus->setText(tr("Employee Status", "stACTREPORTEMPLOYEESTATUS"));
    actReportMyPunchCard->setText(tr("My Punch Card", "stACTREPORTMYPUNCHCARD"));
    actFirstAdministrator->setText(tr("Create the First Administrator...", "stACTFIRSTADMINISTRATOR"));
    ReportsMenu()->setTitle(tr("&Reports", "stMNUREPORTS"));
}

void TAdminCommands::UpdateActions()
{
    // Supervisors get the session commands, and only administrators get the rest. Example: a
    // supervisor who is not an administrator can edit time and open the four time reports, but
    // every entry in the first list stays disabled.
    const bool admin = m_appData.AdministratorMode();
    const bool session = admin || m_appData.SupervisorMode();
    for (QAction* action : {actAddEmployee, actEditAnEmployee, actDeleteEmployee, actAddGroup, actEditGroup,
                            actDeleteGroup, actAppOptions, actHardwareTest, actQuickBooksConnection, actImportFromV1, actReportEmailTracking,
                            actReportAutomatedEmail, actReportEmployeeStatus})
        action->setEnabled(admin);
    mnuUtilities->setEnabled(admin);
    // The QuickBooks import and export also need QuickBooks installed; the connection command
    // needs only administrator mode.
    for (QAction* action : {actImportFromQuickBooks, actExportQuickBooks})
        action->setEnabled(admin && m_appData.QuickBooksInstalled());
    for (QAction* action :
         {actEditEmployeeTime, actReportEmployeeTimes, actReportCheckOutReasons, actReportPunctuallity, actReportException})
        action->setEnabled(session);
    // My Punch Card depends only on whether the window is scanning, not on the session.
    actReportMyPunchCard->setEnabled(!m_window.Scanning());
    // The first-administrator command appears only with no session and no employees.
    const bool firstStart = !session && !HasEmployees();
    actFirstAdministrator->setVisible(firstStart);
    actFirstAdministrator->setEnabled(firstStart);
}

bool TAdminCommands::HasEmployees()
{
    // Starts true, so if the directory lookup does not finish, the first-administrator command
    // stays hidden and refuses to run.
    bool any = true;
    RunGuarded([&] { any = !TEmployeeDirectory(m_appData).IsEmpty(); });
    return any;
}

void TAdminCommands::CreateFirstAdministrator()
{
    // Rechecked here because employees may have been added since the menu was last updated.
    if (HasEmployees())
        return;
    // An employee needs a group. If none exists, one is created first, and cancelling that editor
    // abandons the command.
    if (TEmployeeGroups(m_appData).List().isEmpty()) {
        TfrmGroupEdit group(m_appData, &m_window);
        if (group.exec() != QDialog::Accepted)
            return;
    }
    TfrmEmployeeEdit editor(m_appData, &m_window);
    editor.SetFirstEmployee();
    // The message also appears when the editor was closed without accepting but an employee was
    // already saved, which a positive EditedEmployeeId shows.
    if (editor.exec() == QDialog::Accepted || editor.EditedEmployeeId() > 0) {
        ShowMessageBox(mkInformation, QString(),
                       tr("The administrator has been created. Log in with \"Login Administrator\" (Ctrl+A) to add "
                          "groups and employees.",
                          "stFIRSTADMINISTRATORDONE"));
    }
    // Refreshes the window's actions so the first-administrator command hides once employees
    // exist.
    m_window.UpdateActions();
}

void TAdminCommands::ChooseEmployee(int defaultAction)
{
    TfrmChooseEmployee chooser(m_appData, &m_window);
    chooser.SetDefaultAction(defaultAction);
    chooser.exec();
}

void TAdminCommands::AppOptions()
{
    // Read before the dialog, so the tray balloon is flagged only when minimize-to-tray changes
    // from off to on.
    const bool trayBefore = m_appData.AppRegistry().MinimizeToTray;
    TfrmAppOptions options(m_appData, &m_window);
    if (options.exec() != QDialog::Accepted)
        return;
    // The dialog has switched the language already, and the window follows every switch.
    if (!trayBefore && m_appData.AppRegistry().MinimizeToTray)
        m_window.MarkShowTrayBalloon();
    // When a restart is needed, the application quits instead of reapplying the tray, kiosk and
    // clock settings.
    if (options.RestartNeeded()) {
        ShowMessageBox(mkInformation, QString(),
                       tr("You must restart the application in order to reflect changes.", "stMUSTRESTART"));
        m_window.QuitProcedure();
        return;
    }
    m_window.ApplyTrayAndKioskSettings();
    m_window.SetClockLabels();
}

void TAdminCommands::HardwareTest()
{
    // The program is found through the search path; if it cannot be started, the user is told
    // which one was missing.
    if (!QProcess::startDetached(HardwareTestProgram, {}))
        ShowMessageBox(mkError, QString(),
                       tr("The reader's test program %1 could not be started. Is the reader's software installed?",
                          "stHARDWARETESTNOTSTARTED")
                           .arg(HardwareTestProgram));
}

void TAdminCommands::Report(int kind, const QAction* action)
{
    // The report kind goes back from int to TReportKind, and the action's text with its '&' marks
    // removed becomes the report's title.
    ShowReport(m_appData, TReportKind(kind), action->text().remove(u'&'), &m_window);
}

void TAdminCommands::EmailTracking()
{
    // With an incomplete e-mail account, the options dialog is offered on its e-mail page, and
    // tracking is not opened whatever the answer.
    if (!TAppOptions::From(m_appData.AppRegistry()).EmailAccountComplete()) {
        if (AskMessage(mkConfirmation, QString(),
                       tr("The Email configuration is not correct. Do you want to change it now?", "stEMAILTRACKING"),
                       mbYesNo) == mrYes)
            ShowAppOptions(m_appData, &m_window, opEmail);
        return;
    }
    TfrmEmailTracking tracking(m_appData, &m_window);
    tracking.exec();
}

void TAdminCommands::AutomatedEmailReports()
{
    {
        // Scoped so the dialog is destroyed before dispatching; reports just made due there go out
        // at once.
        TfrmAutomaticReports reports(m_appData, &m_window);
        reports.exec();
    }
    DispatchDueReports();
}

void TAdminCommands::DispatchDueReports()
{
    // A report that cannot go out stays due; its failure is logged and shown in the automated
    // reports' list, so the clock is not interrupted.
    TReportDispatch::DispatchDueReports(m_appData);
}
