/*
 * Lists employees under group headers and lets the user add, edit, edit the time of or delete the
 * one chosen. The list comes from TEmployeeDirectory, narrowed by the active/inactive choice and,
 * for anyone not in administrator mode, to the logged-in group. Each action opens its editor
 * modally, then refills the list and reselects the employee by id, because Fill discards the
 * selection. Header rows carry id 0, so a ChosenEmployeeId of 0 means nothing actionable is
 * selected, and UpdateActions and every action check for it.
 */
#include "admin/forms/fChooseEmployee.h"

#include "foundation/dmAppData.h"
#include "admin/forms/fEditEmployeeTime.h"
#include "admin/forms/fEmployeeEdit.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/uAdminForms.h"
#include "ui_fChooseEmployee.h"

#include <QKeyEvent>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace
{
// Item data role holding each row's employee id; group headers store 0 here.
constexpr int EmployeeIdRole = Qt::UserRole;
}

TfrmChooseEmployee::TfrmChooseEmployee(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmChooseEmployee>()), m_appData(appData), m_directory(appData)
{
    ui->setupUi(this);
    ui->lbxEmployee->installEventFilter(this);
    // With hints switched off, every child's tooltip is cleared once, here at construction.
    if (!appData.AppRegistry().ShowAppHints) {
        for (QWidget* widget : findChildren<QWidget*>())
            widget->setToolTip(QString());
    }
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmChooseEmployee::Add);
    connect(ui->btnEdit, &QPushButton::clicked, this, &TfrmChooseEmployee::Edit);
    connect(ui->btnEditTime, &QPushButton::clicked, this, &TfrmChooseEmployee::EditTime);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmChooseEmployee::Delete);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    const auto help = [this] { Help::Open(m_appData, u"chooseuser.html"_s, this); };
    connect(ui->btnHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
    // The chosen id is read before Fill clears the list, then restored; if that employee is not in
    // the new list, SelectEmployee falls back to the first employee row.
    connect(ui->rbActive, &QRadioButton::toggled, this, [this] {
        const int chosen = ChosenEmployeeId();
        AdminForms::Run([this] { Fill(); }, false);
        SelectEmployee(chosen);
    });
    connect(ui->lbxEmployee, &QListWidget::itemSelectionChanged, this, &TfrmChooseEmployee::UpdateActions);
    connect(ui->lbxEmployee, &QListWidget::itemDoubleClicked, this, &TfrmChooseEmployee::RunDefaultAction);
    // Fill selects nothing, so the UpdateActions after it starts every button that needs a choice
    // disabled.
    AdminForms::Run([this] { Fill(); }, false);
    UpdateActions();
}

TfrmChooseEmployee::~TfrmChooseEmployee() = default;

void TfrmChooseEmployee::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TfrmChooseEmployee::SetDefaultAction(int action)
{
    m_defaultAction = action;
}

void TfrmChooseEmployee::Fill()
{
    const bool administrator = m_appData.AdministratorMode();
    // -1 as the group asks for all groups, which only administrators get; others are limited to
    // their logged-in group.
    const QList<TEmployeeListEntry> entries =
        m_directory.List(ui->rbActive->isChecked(), administrator ? -1 : m_appData.LoggedInGroup());
    // Blocks itemSelectionChanged while the list is cleared and rebuilt; callers restore a
    // selection afterwards, and that fires the signal.
    const QSignalBlocker quiet(ui->lbxEmployee);
    ui->lbxEmployee->clear();
    for (const TEmployeeListEntry& entry : entries) {
        auto* item = new QListWidgetItem(ui->lbxEmployee);
        item->setData(EmployeeIdRole, entry.EmployeeId);
        if (entry.EmployeeId == 0) {
            // A group header: shown, never chosen.
            item->setText(entry.Text);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            // Enabled but not selectable, so a header can never become the chosen row.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(QColor(219, 223, 234));
        } else {
            // The indent sets employees apart from headers; ChosenText trims it off again.
            item->setText(u"    "_s + entry.Text);
        }
    }
}

QStringList TfrmChooseEmployee::Lines() const
{
    QStringList lines;
    for (int row = 0; row < ui->lbxEmployee->count(); ++row)
        lines << ui->lbxEmployee->item(row)->text();
    return lines;
}

int TfrmChooseEmployee::ChosenEmployeeId() const
{
    const QList<QListWidgetItem*> selected = ui->lbxEmployee->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(EmployeeIdRole).toInt();
}

QString TfrmChooseEmployee::ChosenText() const
{
    const QList<QListWidgetItem*> selected = ui->lbxEmployee->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text().trimmed();
}

// Selects the row whose id matches, or else the first non-header row, or nothing in an empty list.
// For example, with rows [header 0, 7, 9], asking for 0 or for an id that is gone selects row 1
// (id 7).
void TfrmChooseEmployee::SelectEmployee(int employeeId)
{
    int first = -1;
    for (int row = 0; row < ui->lbxEmployee->count(); ++row) {
        const int id = ui->lbxEmployee->item(row)->data(EmployeeIdRole).toInt();
        if (id != 0 && first < 0)
            first = row;
        if (id != 0 && id == employeeId) {
            ui->lbxEmployee->setCurrentRow(row);
            return;
        }
    }
    if (first >= 0)
        ui->lbxEmployee->setCurrentRow(first);
}

void TfrmChooseEmployee::UpdateActions()
{
    const bool administrator = m_appData.AdministratorMode();
    const bool chosen = ChosenEmployeeId() != 0;
    ui->btnAdd->setEnabled(administrator);
    ui->btnEdit->setEnabled(administrator && chosen);
    ui->btnDelete->setEnabled(administrator && chosen);
    // Editing time needs only a chosen employee, not administrator mode.
    ui->btnEditTime->setEnabled(chosen);
}

bool TfrmChooseEmployee::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lbxEmployee && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so it never reaches the list itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunDefaultAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmChooseEmployee::RunDefaultAction()
{
    if (ChosenEmployeeId() == 0)
        return;
    // Delete and Edit still depend on their buttons being enabled, which brings in the
    // administrator check; EditTime has no such gate. Any other value falls through to Edit.
    switch (m_defaultAction) {
    case daDelete:
        if (ui->btnDelete->isEnabled())
            Delete();
        break;
    case daEditTime:
        EditTime();
        break;
    default:
        if (ui->btnEdit->isEnabled())
            Edit();
        break;
    }
}

void TfrmChooseEmployee::Add()
{
    if (!m_appData.AdministratorMode())
        return;
    TfrmEmployeeEdit editor(m_appData, this);
    editor.SetOfferAnother(true);
    editor.exec();
    // The list is refilled whatever the editor's result. If the edited id is not found,
    // SelectEmployee picks the first employee instead.
    AdminForms::Run([this] { Fill(); }, false);
    SelectEmployee(editor.EditedEmployeeId());
    UpdateActions();
}

void TfrmChooseEmployee::Edit()
{
    const int employeeId = ChosenEmployeeId();
    if (employeeId == 0 || !m_appData.AdministratorMode())
        return;
    TfrmEmployeeEdit editor(m_appData, this);
    // The editor opens only when loading the record succeeds.
    if (!AdminForms::Run([&] { editor.LoadEmployeeRecord(employeeId); }, false))
        return;
    editor.exec();
    AdminForms::Run([this] { Fill(); }, false);
    SelectEmployee(employeeId);
    UpdateActions();
}

void TfrmChooseEmployee::EditTime()
{
    const int employeeId = ChosenEmployeeId();
    if (employeeId == 0)
        return;
    TfrmEditEmployeeTime editor(m_appData, this);
    // The name is the trimmed list text of the chosen row.
    editor.SetEmployeeName(ChosenText());
    if (!AdminForms::Run([&] { editor.LoadEmployee(employeeId); }, false))
        return;
    editor.exec();
    // No refill after a time edit; only the selection is set again.
    SelectEmployee(employeeId);
}

void TfrmChooseEmployee::Delete()
{
    const int employeeId = ChosenEmployeeId();
    if (employeeId == 0 || !m_appData.AdministratorMode())
        return;
    const QString caption = m_appData.ProductName();
    // Employee id 1 is refused before any confirmation is asked.
    if (employeeId == 1) {
        ShowMessageBox(mkError, caption, tr("The Administrator Account Can not be Deleted!", "stDELETEADMIN"));
        return;
    }
    if (!ConfirmWithCheck(caption, tr("Are you sure you want to delete this Employee?", "stWARNINGDELETE"),
                          tr("I agree with all User Data Deletion. I have backup or I don't need to save this "
                             "Employee information.",
                             "stWARNINGCONFIRM")))
        return;
    // When this Run returns false, the list and the selection stay as they were.
    if (!AdminForms::Run([&] { m_directory.Delete(employeeId); }))
        return;
    AdminForms::Run([this] { Fill(); }, false);
    // No row has id 0, so this selects the first remaining employee.
    SelectEmployee(0);
    UpdateActions();
    ShowMessageBox(mkInformation, caption, tr("Employee has been deleted successfully!", "stDELETESUCCESS"));
}
