/*
 * Runs the catalogue of check-out reasons as a dialog with two states. In browsing, the list is
 * enabled and Add, Modify and Delete act on the selection. In editing, the code and name boxes are
 * enabled and m_saveAction points at actAdd or actModify. Buttons forward to actions, and every
 * command goes through Run, which turns a thrown Exception into an error box. After each store
 * change the list is reloaded and browsing resumes. EnsureReasonsExist builds the dialog unseen to
 * count reasons and offers it modally when there are none.
 */
#include "clock/forms/fCheckOutReasons.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uFailureText.h"
#include "foundation/forms/uKeyFilters.h"
#include "ui_fCheckOutReasons.h"

#include <QFontDatabase>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace
{
// CHECKOUTREASONS.REASONCODE and REASONNAME.
constexpr int ReasonCodeLength = 20;
constexpr int ReasonNameLength = 100;

// Each entry carries the reason's id, code and name.
constexpr int ReasonIdRole = Qt::UserRole;
constexpr int CodeRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;

// Return is the main keyboard key and Enter the keypad one; both count.
bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// SetBrowseState comes last because it gives m_saveAction and the list's enabled state their first
// meaning, and UpdateActions reads both. LoadReasons runs outside Run, so a read failure leaves
// the constructor by an exception.
TfrmCheckOutReasons::TfrmCheckOutReasons(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCheckOutReasons>()), m_appData(appData), m_reasons(appData)
{
    ui->setupUi(this);
    // Codes are padded to one width: a fixed-pitch font lines the names up.
    ui->lbxReasons->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Added to the dialog so that any shortcut the action carries works from every child widget;
    // no button shows it.
    addAction(ui->actOpenHelp);
    // These widgets get Enter and Esc handled by eventFilter before the dialog sees them.
    for (QObject* editor : {static_cast<QObject*>(ui->edtCode), static_cast<QObject*>(ui->edtReason),
                            static_cast<QObject*>(ui->btnSave), static_cast<QObject*>(ui->btnCancel),
                            static_cast<QObject*>(ui->lbxReasons)})
        editor->installEventFilter(this);
    ConnectActions();
    ApplyHints();
    LoadReasons();
    SetBrowseState();
}

TfrmCheckOutReasons::~TfrmCheckOutReasons() = default;

int TfrmCheckOutReasons::ReasonCount() const
{
    return ui->lbxReasons->count();
}

void TfrmCheckOutReasons::ConnectActions()
{
    // A button click becomes the action's trigger, so it reaches Run and its error handling like
    // every other path.
    const auto bind = [this](QPushButton* button, QAction* action) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    };
    bind(ui->btnAddReason, ui->actSetAdd);
    bind(ui->btnModifyReason, ui->actSetModify);
    bind(ui->btnDeleteReason, ui->actDelete);
    bind(ui->btnCancel, ui->actCancel);
    // Triggers whichever save action is current; while browsing m_saveAction is null and the click
    // does nothing.
    connect(ui->btnSave, &QPushButton::clicked, this, [this] {
        if (m_saveAction)
            m_saveAction->trigger();
    });
    // Every command runs through Run, so a database failure becomes a message box instead of
    // leaving the slot.
    const auto on = [this](QAction* action, void (TfrmCheckOutReasons::*command)()) {
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    };
    on(ui->actSetAdd, &TfrmCheckOutReasons::actSetAddExecute);
    on(ui->actSetModify, &TfrmCheckOutReasons::actSetModifyExecute);
    on(ui->actDelete, &TfrmCheckOutReasons::actDeleteExecute);
    // Both save actions run the same command, which tells adding from modifying by m_saveAction.
    on(ui->actAdd, &TfrmCheckOutReasons::actSaveExecute);
    on(ui->actModify, &TfrmCheckOutReasons::actSaveExecute);
    on(ui->actCancel, &TfrmCheckOutReasons::actCancelExecute);
    on(ui->actOpenHelp, &TfrmCheckOutReasons::actOpenHelpExecute);

    // While editing, the boxes are not overwritten. During a save, SelectEntry changes the
    // selection while m_saveAction is still set, so the boxes keep the trimmed text just saved.
    connect(ui->lbxReasons, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_saveAction)
            ShowSelectedEntry();
        UpdateActions();
    });
    // The command checks actSetModify's enabled state itself, so a double click while editing or
    // without a selection changes nothing.
    connect(ui->lbxReasons, &QListWidget::itemDoubleClicked, ui->actSetModify, &QAction::trigger);
    // The boxes' own limits are smaller still; the control characters matter.
    LimitToColumn(ui->edtCode, ReasonCodeLength);
    LimitToColumn(ui->edtReason, ReasonNameLength);
    // Each keystroke re-evaluates whether both boxes are filled, enabling or disabling the current
    // save action.
    connect(ui->edtCode, &QLineEdit::textChanged, this, &TfrmCheckOutReasons::UpdateActions);
    connect(ui->edtReason, &QLineEdit::textChanged, this, &TfrmCheckOutReasons::UpdateActions);
}

void TfrmCheckOutReasons::ApplyHints()
{
    // Tooltips cleared here come back only from retranslateUi, which changeEvent calls before
    // calling this again.
    if (m_appData.AppRegistry().ShowAppHints)
        return;
    for (QWidget* widget : {static_cast<QWidget*>(ui->lbxReasons), static_cast<QWidget*>(ui->edtCode),
                            static_cast<QWidget*>(ui->edtReason)})
        widget->setToolTip(QString());
}

void TfrmCheckOutReasons::Run(void (TfrmCheckOutReasons::*command)())
{
    // Only Exception is caught; anything else leaves Run. The form stays as it was because each
    // command changes the form only after its store call returns.
    try {
        (this->*command)();
    } catch (const Exception& error) {
        // Every command here changes the catalogue: what failed was not stored.
        const TFailureText failure = TFailureText::Of(TFailureText::ChangesNotSaved(), error);
        ShowMessageBox(mkError, QString(), failure.Message, failure.Details);
    }
}

// ---- List --------------------------------------------------------------------------------------

void TfrmCheckOutReasons::LoadReasons()
{
    // Loading happens before the list is cleared, so a failed read leaves the old entries in
    // place.
    const QList<TCheckOutReason> reasons = m_reasons.Load();
    // Without the blocker, clearing and refilling would fire itemSelectionChanged and rewrite the
    // edit boxes mid-load.
    QSignalBlocker quiet(ui->lbxReasons);
    ui->lbxReasons->clear();
    for (const TCheckOutReason& reason : reasons) {
        auto* item = new QListWidgetItem(TCheckOutReasons::FormatReasonEntry(reason.Code, reason.Name));
        item->setData(ReasonIdRole, reason.ReasonId);
        item->setData(CodeRole, reason.Code);
        item->setData(NameRole, reason.Name);
        ui->lbxReasons->addItem(item); // sorted by text: by code first
    }
}

void TfrmCheckOutReasons::SelectEntry(const QString& entryText)
{
    // Matches the whole formatted text. With no match nothing is selected; with duplicates the
    // first one is chosen.
    const QList<QListWidgetItem*> found = ui->lbxReasons->findItems(entryText, Qt::MatchExactly);
    if (!found.isEmpty())
        ui->lbxReasons->setCurrentItem(found.first());
}

int TfrmCheckOutReasons::SelectedReasonId() const
{
    const QList<QListWidgetItem*> selected = ui->lbxReasons->selectedItems();
    // 0 means nothing is selected; actDeleteExecute returns early on it.
    return selected.isEmpty() ? 0 : selected.first()->data(ReasonIdRole).toInt();
}

void TfrmCheckOutReasons::ShowSelectedEntry()
{
    const QList<QListWidgetItem*> selected = ui->lbxReasons->selectedItems();
    // Values are trimmed, matching the trimmed text that actSaveExecute stores and compares.
    ui->edtCode->setText(selected.isEmpty() ? QString()
                                            : selected.first()->data(CodeRole).toString().trimmed());
    ui->edtReason->setText(selected.isEmpty() ? QString()
                                              : selected.first()->data(NameRole).toString().trimmed());
}

// ---- States ------------------------------------------------------------------------------------

void TfrmCheckOutReasons::SetBrowseState()
{
    // A null m_saveAction marks browsing for the Save button, the Cancel action and the selection
    // handler.
    m_saveAction = nullptr;
    ui->lbxReasons->setEnabled(true);
    ui->edtCode->setEnabled(false);
    ui->edtReason->setEnabled(false);
    UpdateActions();
    ui->lbxReasons->setFocus();
}

void TfrmCheckOutReasons::SetEditState(QAction* saveAction)
{
    m_saveAction = saveAction;
    ui->lbxReasons->setEnabled(false);
    ui->edtCode->setEnabled(true);
    ui->edtReason->setEnabled(true);
    UpdateActions();
    ui->edtCode->setFocus();
}

void TfrmCheckOutReasons::UpdateActions()
{
    // Whether the dialog is browsing is read from the list's enabled state, which only
    // SetBrowseState and SetEditState change.
    const bool browsing = ui->lbxReasons->isEnabled();
    const bool selected = !ui->lbxReasons->selectedItems().isEmpty();
    ui->actSetAdd->setEnabled(browsing);
    ui->actSetModify->setEnabled(browsing && selected);
    // The last reason in use cannot be deleted.
    ui->actDelete->setEnabled(browsing && selected && ui->lbxReasons->count() >= 2);
    // Blank text counts as empty: a code of three spaces leaves both save actions disabled.
    const bool complete =
        !ui->edtCode->text().trimmed().isEmpty() && !ui->edtReason->text().trimmed().isEmpty();
    // Only the current save action can be enabled. While adding, with code "A1" and name "Lunch",
    // actAdd is enabled and actModify is not.
    ui->actAdd->setEnabled(m_saveAction == ui->actAdd && complete);
    ui->actModify->setEnabled(m_saveAction == ui->actModify && complete);
    ui->actCancel->setEnabled(m_saveAction != nullptr);

    SyncButton(ui->btnAddReason, ui->actSetAdd);
    SyncButton(ui->btnModifyReason, ui->actSetModify);
    SyncButton(ui->btnDeleteReason, ui->actDelete);
    // While browsing, the Save button mirrors actAdd, which is then disabled because m_saveAction
    // is null.
    SyncButton(ui->btnSave, m_saveAction ? m_saveAction : ui->actAdd);
    SyncButton(ui->btnCancel, ui->actCancel);
}

void TfrmCheckOutReasons::SyncButton(QPushButton* button, const QAction* action) const
{
    // Copying the action's text means a language change reaches the buttons through UpdateActions.
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
    button->setToolTip(m_appData.AppRegistry().ShowAppHints ? action->toolTip() : QString());
}

// ---- Commands ----------------------------------------------------------------------------------

void TfrmCheckOutReasons::actSetAddExecute()
{
    // Clearing fires textChanged, so the save actions start disabled until both boxes are filled.
    ui->edtCode->clear();
    ui->edtReason->clear();
    SetEditState(ui->actAdd);
}

void TfrmCheckOutReasons::actSetModifyExecute()
{
    // Double click and Enter reach this command directly, so it checks the action's enabled state
    // before entering edit state.
    if (ui->actSetModify->isEnabled())
        SetEditState(ui->actModify);
}

void TfrmCheckOutReasons::actDeleteExecute()
{
    // Without a selection it returns before asking the question.
    const int reasonId = SelectedReasonId();
    if (reasonId == 0 ||
        AskMessage(mkConfirmation, QString(),
                   tr("Are you sure you want to delete this Check Out Reason?", "stDELETEWARNING"),
                   mbYesNo) != mrYes)
        return;
    // If Delete throws, Run shows the error and nothing below runs, so the boxes and list stay as
    // they were.
    m_reasons.Delete(reasonId);
    ui->edtCode->clear();
    ui->edtReason->clear();
    // The rebuilt list has no selection, so the boxes stay empty after a delete.
    LoadReasons();
    SetBrowseState();
}

void TfrmCheckOutReasons::actSaveExecute()
{
    const bool adding = m_saveAction == ui->actAdd;
    const QString code = ui->edtCode->text().trimmed();
    const QString name = ui->edtReason->text().trimmed();
    const int reasonId = adding ? 0 : SelectedReasonId();
    // On a duplicate nothing is stored: the form stays in edit state with the focus on the code
    // box.
    if (m_reasons.Exists(name, code, reasonId)) {
        ShowMessageBox(mkInformation, QString(),
                       tr("This Reason Name or Code already exist on DB! Please try with another one.",
                          "stREASONEXIST"));
        ui->edtCode->setFocus();
        return;
    }
    if (adding)
        m_reasons.Add(name, code);
    else
        m_reasons.Update(reasonId, name, code);
    LoadReasons();
    // LoadReasons formats entries with the same FormatReasonEntry, so this finds and selects the
    // reason just added or renamed.
    SelectEntry(TCheckOutReasons::FormatReasonEntry(code, name));
    SetBrowseState();
}

void TfrmCheckOutReasons::actCancelExecute()
{
    SetBrowseState();
    // Called after SetBrowseState so that the boxes are refilled from the selected entry, or
    // emptied, which discards what was typed.
    ShowSelectedEntry();
}

void TfrmCheckOutReasons::actOpenHelpExecute()
{
    Help::Open(m_appData, u"time.html"_s, this);
}

// ---- Keys and language -------------------------------------------------------------------------

bool TfrmCheckOutReasons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == ui->lbxReasons) {
        // Enter on an entry edits it, as a double click does.
        if (!IsEnterKey(key))
            return false;
        ui->actSetModify->trigger();
        return true;
    }
    // In the edit boxes and on Save and Cancel: Enter saves, Esc cancels.
    if (IsEnterKey(key)) {
        if (m_saveAction && m_saveAction->isEnabled())
            m_saveAction->trigger();
        // Enter is consumed even when saving is disabled, so it never reaches the dialog's
        // default-button handling.
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Esc is consumed here, so in these widgets it never reaches QDialog's reject.
        ui->actCancel->trigger();
        return true;
    }
    return false;
}

void TfrmCheckOutReasons::changeEvent(QEvent* event)
{
    // retranslateUi restores texts and tooltips. ApplyHints then clears the tooltips again if
    // hints are off, and UpdateActions copies the new action texts onto the buttons.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyHints();
        UpdateActions();
    }
    QDialog::changeEvent(event);
}

// ---- Catalog check -----------------------------------------------------------------------------

bool EnsureReasonsExist(TdtmAppData& appData, bool checked, QWidget* parent)
{
    // Unticking needs no check and returns false, the box's new state.
    if (!checked)
        return false;
    // The dialog is built only to count reasons; its constructor reads the store and may throw.
    TfrmCheckOutReasons catalog(appData, parent);
    if (catalog.ReasonCount() > 0)
        return true;
    if (AskMessage(mkConfirmation, QString(),
                   TfrmCheckOutReasons::tr(
                       "First you have to add Check Out Reasons. Do you want to do it now?", "stCHECKVERIF"),
                   mbYesNo) == mrYes)
        catalog.exec();
    // The count is taken again because the user may have added reasons; a declined offer gives
    // false.
    return catalog.ReasonCount() > 0;
}
