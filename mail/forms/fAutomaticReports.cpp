/*
 * Shows the automatic e-mail report schedules held by TEmailReportStore in a list and lets the
 * user add, edit or delete them. LoadList rebuilds every row from the store and keeps each
 * schedule's id in the first column's UserRole data; SelectedId reads that id back for the
 * buttons. Adding and editing both go through OpenEditor, which runs TfrmEmailReportDetail modally
 * and then reloads the list. The list is also reloaded after a delete and after a language change,
 * so every row shows current data and translated report names.
 */
#include "mail/forms/fAutomaticReports.h"
#include "ui_fAutomaticReports.h"

#include "foundation/dmAppData.h"
#include "mail/forms/fEmailReportDetail.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "mail/uEmailReportStore.h"
#include "mail/uReportDispatch.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>

using namespace Qt::StringLiterals;

TfrmAutomaticReports::TfrmAutomaticReports(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAutomaticReports>()), m_appData(appData)
{
    ui->setupUi(this);
    // The reports, addresses and next date as wide as they are written; the failure takes the rest.
    for (int column = 0; column < 3; ++column)
        ui->lvEmailReports->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmAutomaticReports::AddReport);
    connect(ui->btnEdit, &QPushButton::clicked, this, &TfrmAutomaticReports::EditReport);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmAutomaticReports::DeleteReport);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->lvEmailReports, &QTreeWidget::itemSelectionChanged, this, &TfrmAutomaticReports::UpdateButtons);
    // A double-click selects the item first, so EditReport opens the row that was clicked.
    connect(ui->lvEmailReports, &QTreeWidget::itemDoubleClicked, this, [this] { EditReport(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        Help::Open(m_appData, u"emailauto.html"_s, this);
    });
    LoadList();
}

TfrmAutomaticReports::~TfrmAutomaticReports() = default;

void TfrmAutomaticReports::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Rows hold translated report names, so the list is rebuilt together with the retranslated
        // widgets.
        LoadList();
    }
    QDialog::changeEvent(event);
}

void TfrmAutomaticReports::LoadList()
{
    ui->lvEmailReports->clear();
    for (const TEmailReport& schedule : TEmailReportStore(m_appData).LoadAll()) {
        auto* item = new QTreeWidgetItem(ui->lvEmailReports);
        item->setText(0, TEmailReportKinds::Names(schedule.Reports));
        item->setText(1, schedule.EmailAddress);
        item->setText(2, TfrmEmailReportDetail::DisplayDateTime(m_appData, schedule.NextReport));
        // The last-failure text is also the tooltip, so a long message that the column cuts off
        // can still be read in full.
        const QString failure = TReportDispatch::LastFailure(schedule.EmailReportId);
        item->setText(3, failure);
        item->setToolTip(3, failure);
        item->setData(0, Qt::UserRole, schedule.EmailReportId);
    }
    // After a rebuild nothing is selected, which leaves Edit and Delete disabled until the user
    // picks a row.
    ui->lvEmailReports->clearSelection();
    ui->lvEmailReports->setCurrentItem(nullptr);
    UpdateButtons();
}

int TfrmAutomaticReports::SelectedId() const
{
    const QList<QTreeWidgetItem*> selected = ui->lvEmailReports->selectedItems();
    // Stored ids are positive, so 0 means no selection and both buttons stay disabled.
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toInt();
}

void TfrmAutomaticReports::UpdateButtons()
{
    ui->btnEdit->setEnabled(SelectedId() > 0);
    ui->btnDelete->setEnabled(SelectedId() > 0);
}

void TfrmAutomaticReports::OpenEditor(int emailReportId)
{
    try {
        TfrmEmailReportDetail editor(m_appData, this);
        // An id of 0 makes LoadSchedule leave the editor's defaults untouched, so the same path
        // creates a new schedule.
        editor.LoadSchedule(emailReportId);
        editor.exec();
        // The list is reloaded even when the editor was cancelled; it then shows the store as it
        // is.
        LoadList();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, m_appData.ProductName(), error.Message());
    }
}

void TfrmAutomaticReports::AddReport()
{
    OpenEditor(0);
}

void TfrmAutomaticReports::EditReport()
{
    OpenEditor(SelectedId());
}

void TfrmAutomaticReports::DeleteReport()
{
    const int id = SelectedId();
    // The check on id comes first, so without a selection the user is never asked to confirm.
    if (id <= 0 ||
        AskMessage(mkConfirmation, m_appData.ProductName(),
                   tr("Are you sure you want to delete this Automatic Email Report?", "stDELETECOFIRM"), mbYesNo) != mrYes)
        return;
    try {
        TEmailReportStore(m_appData).Delete(id);
        LoadList();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, m_appData.ProductName(), error.Message());
        // After a failed delete the function returns early, so the success message appears only
        // when Delete and the reload both succeeded.
        return;
    }
    ShowMessageBox(mkInformation, m_appData.ProductName(),
                   tr("Automatic Email Report Modified Successfully!", "stDELETESUCCESS"));
}
