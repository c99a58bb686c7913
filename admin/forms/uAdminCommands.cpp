#include "uAdminCommands.h"

#include "dmAppData.h"
#include "fChooseEmployee.h"
#include "fChooseGroup.h"
#include "fEmployeeEdit.h"
#include "fEmployeeStatus.h"
#include "fGroupEdit.h"
#include "fMainWindow.h"
#include "fMyMessageDlg.h"
#include "uEmployeeGroups.h"
#include "uEmployees.h"
#include "uUnhandledException.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

TAdminCommands* TAdminCommands::Install(TfrmMainWindow& window, TdtmAppData& appData)
{
    return new TAdminCommands(window, appData);
}

TAdminCommands::TAdminCommands(TfrmMainWindow& window, TdtmAppData& appData)
    : QObject(&window), m_window(window), m_appData(appData)
{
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
    actReportEmployeeStatus = action("actReportEmployeeStatus", [this] {
        TfrmEmployeeStatus board(m_appData, &m_window);
        board.exec();
    });

    actFirstAdministrator = action("actFirstAdministrator", [this] { CreateFirstAdministrator(); });

    auto* administration = m_window.findChild<QMenu*>(u"mnuAdministration"_s);
    QAction* first = administration->actions().value(0);
    administration->insertAction(first, actFirstAdministrator);
    administration->insertActions(first, {actAddEmployee, actEditAnEmployee, actDeleteEmployee, actEditEmployeeTime});
    administration->insertSeparator(first);
    administration->insertActions(first, {actAddGroup, actEditGroup, actDeleteGroup});
    administration->insertSeparator(first);
    ReportsMenu()->addAction(actReportEmployeeStatus);

    connect(&m_window, &TfrmMainWindow::ActionsUpdated, this, &TAdminCommands::UpdateActions);
    connect(&m_appData, &TdtmAppData::LanguageChanged, this, &TAdminCommands::Retranslate);
    Retranslate();
    UpdateActions();
}

QMenu* TAdminCommands::ReportsMenu()
{
    if (auto* menu = m_window.findChild<QMenu*>(u"mnuReports"_s))
        return menu;
    auto* menu = new QMenu(m_window.menuBar());
    menu->setObjectName(u"mnuReports"_s);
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
    actReportEmployeeStatus->setText(tr("Employee Status", "stACTREPORTEMPLOYEESTATUS"));
    actFirstAdministrator->setText(tr("Create the First Administrator...", "stACTFIRSTADMINISTRATOR"));
    ReportsMenu()->setTitle(tr("&Reports", "stMNUREPORTS"));
}

void TAdminCommands::UpdateActions()
{
    const bool admin = m_appData.AdministratorMode();
    const bool session = admin || m_appData.SupervisorMode();
    for (QAction* action : {actAddEmployee, actEditAnEmployee, actDeleteEmployee, actAddGroup, actEditGroup,
                            actDeleteGroup, actReportEmployeeStatus})
        action->setEnabled(admin);
    actEditEmployeeTime->setEnabled(session);
    const bool firstStart = !session && !HasEmployees();
    actFirstAdministrator->setVisible(firstStart);
    actFirstAdministrator->setEnabled(firstStart);
}

bool TAdminCommands::HasEmployees()
{
    bool any = true;
    RunGuarded([&] { any = !TEmployeeDirectory(m_appData).IsEmpty(); });
    return any;
}

void TAdminCommands::CreateFirstAdministrator()
{
    if (HasEmployees())
        return;
    if (TEmployeeGroups(m_appData).List().isEmpty()) {
        TfrmGroupEdit group(m_appData, &m_window);
        if (group.exec() != QDialog::Accepted)
            return;
    }
    TfrmEmployeeEdit editor(m_appData, &m_window);
    editor.SetFirstEmployee();
    if (editor.exec() == QDialog::Accepted || editor.EditedEmployeeId() > 0) {
        ShowMessageBox(mkInformation, QString(),
                       tr("The administrator has been created. Log in with \"Login Administrator\" (Ctrl+A) to add "
                          "groups and employees.",
                          "stFIRSTADMINISTRATORDONE"));
    }
    m_window.UpdateActions();
}

void TAdminCommands::ChooseEmployee(int defaultAction)
{
    TfrmChooseEmployee chooser(m_appData, &m_window);
    chooser.SetDefaultAction(defaultAction);
    chooser.exec();
}
