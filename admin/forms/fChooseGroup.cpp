/*
 * Lists groups from the group store. Add, Modify and Delete each work through TfrmGroupEdit or the
 * store, then refill the list and reselect a group by id. SetManageMode shows the management panel
 * and hides Close. SetDeleteMode turns OK into a delete of the selected group, and changeEvent
 * keeps that caption when the language changes. Enter and double-click always run Modify.
 */
#include "admin/forms/fChooseGroup.h"

#include "foundation/dmAppData.h"
#include "admin/forms/fGroupEdit.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/uAdminForms.h"
#include "ui_fChooseGroup.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcut>

using namespace Qt::StringLiterals;

TfrmChooseGroup::TfrmChooseGroup(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmChooseGroup>()), m_appData(appData), m_groups(appData)
{
    ui->setupUi(this);
    // The management panel stays hidden until SetManageMode shows it.
    ui->pnlManage->hide();
    ui->lbxGroups->installEventFilter(this);
    if (!appData.AppRegistry().ShowAppHints) {
        for (QWidget* widget : findChildren<QWidget*>())
            widget->setToolTip(QString());
    }
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmChooseGroup::Add);
    connect(ui->btnModify, &QPushButton::clicked, this, &TfrmChooseGroup::Modify);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmChooseGroup::Delete);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // In delete mode OK deletes the selection; otherwise it accepts the dialog.
    connect(ui->btnOk, &QPushButton::clicked, this, [this] {
        if (m_deleteMode)
            Delete();
        else
            accept();
    });
    const auto help = [this] { Help::Open(m_appData, u"choosegroup.html"_s, this); };
    connect(ui->btnHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
    connect(ui->lbxGroups, &QListWidget::itemDoubleClicked, this, &TfrmChooseGroup::Modify);
    connect(ui->lbxGroups, &QListWidget::itemSelectionChanged, this, &TfrmChooseGroup::UpdateActions);
    AdminForms::Run([this] { Fill(); }, false);
    // The first group is selected up front, so OK and Modify have a target.
    if (ui->lbxGroups->count() > 0)
        ui->lbxGroups->setCurrentRow(0);
    UpdateActions();
}

TfrmChooseGroup::~TfrmChooseGroup() = default;

void TfrmChooseGroup::SetManageMode()
{
    ui->pnlManage->show();
    ui->btnClose->hide();
    m_deleteMode = false;
}

void TfrmChooseGroup::SetDeleteMode()
{
    m_deleteMode = true;
    // OK takes Delete's caption. retranslateUi resets it, so changeEvent applies it again.
    ui->btnOk->setText(ui->btnDelete->text());
}

void TfrmChooseGroup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (m_deleteMode)
            ui->btnOk->setText(ui->btnDelete->text());
    }
    QDialog::changeEvent(event);
}

void TfrmChooseGroup::Fill()
{
    m_entries = m_groups.List();
    // Blocks selection signals while the list is cleared and rebuilt.
    const QSignalBlocker quiet(ui->lbxGroups);
    ui->lbxGroups->clear();
    for (const TGroupEntry& entry : m_entries) {
        auto* item = new QListWidgetItem(entry.Text(), ui->lbxGroups);
        item->setData(Qt::UserRole, entry.GroupId);
    }
}

int TfrmChooseGroup::SelectedGroupId() const
{
    const QList<QListWidgetItem*> selected = ui->lbxGroups->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void TfrmChooseGroup::SelectGroup(int groupId)
{
    for (int row = 0; row < ui->lbxGroups->count(); ++row) {
        if (ui->lbxGroups->item(row)->data(Qt::UserRole).toInt() == groupId) {
            ui->lbxGroups->setCurrentRow(row);
            return;
        }
    }
    // An id not in the list, such as 0, selects the first row when there is one.
    if (ui->lbxGroups->count() > 0)
        ui->lbxGroups->setCurrentRow(0);
}

void TfrmChooseGroup::UpdateActions()
{
    const bool selected = SelectedGroupId() != 0;
    ui->btnModify->setEnabled(selected);
    ui->btnDelete->setEnabled(selected);
    // Outside delete mode OK stays enabled even with no selection; in delete mode it needs a
    // group.
    ui->btnOk->setEnabled(selected || !m_deleteMode);
}

bool TfrmChooseGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lbxGroups && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs Modify in every mode, delete mode included.
            Modify();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmChooseGroup::Add()
{
    // Read before the editor runs, because Fill clears the selection.
    const int remembered = SelectedGroupId();
    TfrmGroupEdit editor(m_appData, this);
    const bool added = editor.exec() == Accepted;
    AdminForms::Run([this] { Fill(); }, false);
    // A new group's id is selected after acceptance; otherwise the previous selection comes back.
    SelectGroup(added ? editor.GroupId() : remembered);
    UpdateActions();
}

void TfrmChooseGroup::Modify()
{
    const int groupId = SelectedGroupId();
    if (groupId == 0)
        return;
    TfrmGroupEdit editor(m_appData, this);
    if (!AdminForms::Run([&] { editor.LoadGroup(groupId); }, false))
        return;
    editor.exec();
    AdminForms::Run([this] { Fill(); }, false);
    SelectGroup(groupId);
    UpdateActions();
}

void TfrmChooseGroup::Delete()
{
    const int groupId = SelectedGroupId();
    if (groupId == 0)
        return;
    if (QMessageBox::question(this, windowTitle(), tr("Are you sure you want to delete this group?", "stDELETEWARNING")) !=
        QMessageBox::Yes)
        return;
    bool deleted = false;
    // A false Run aborts. A false `deleted` means the store refused because employees still belong
    // to the group.
    if (!AdminForms::Run([&] { deleted = m_groups.Delete(groupId); }))
        return;
    if (!deleted) {
        QMessageBox::critical(this, windowTitle(),
                              tr("You cannot delete this group because there are employees that belong to it. "
                                 "Please change them to another group and try again.",
                                 "stVALIDATIONGROUPERROR"));
        return;
    }
    AdminForms::Run([this] { Fill(); }, false);
    // Selects the first remaining group, if any.
    SelectGroup(0);
    UpdateActions();
    ShowMessageBox(mkInformation, windowTitle(), tr("The group has been deleted succesfully.", "stDELETECONFIRM"));
}
