/*
 * Shows every e-mail tracking in a three-column grid and edits it through TfrmEmailTrackDetail.
 * m_rows mirrors the grid row for row and is reloaded from the database after every change, so
 * grid row r always describes m_rows[r]. Add, Modify and Delete go through Run, which turns an
 * Exception into an error box. Add and Modify check that the pair of employee name and address is
 * unique among the rows before they write. A double click or Enter in the grid runs Modify on a
 * data row and Add anywhere else.
 */
#include "mail/forms/fEmailTracking.h"
#include "ui_fEmailTracking.h"

#include "foundation/dmAppData.h"
#include "mail/forms/fEmailTrackDetail.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

TfrmEmailTracking::TfrmEmailTracking(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEmailTracking>()), m_appData(appData), m_tracking(appData)
{
    ui->setupUi(this);
    ui->sgEmails->setColumnCount(3);
    ui->sgEmails->verticalHeader()->hide();
    ui->sgEmails->horizontalHeader()->setStretchLastSection(true);
    ui->sgEmails->setColumnWidth(0, 200);
    ui->sgEmails->setColumnWidth(1, 220);
    // The grid receives the key presses, but mouse double clicks arrive at its viewport, so both
    // objects need the filter.
    ui->sgEmails->installEventFilter(this);
    ui->sgEmails->viewport()->installEventFilter(this);
    SetHeadings();
    connect(ui->btnAdd, &QPushButton::clicked, this, [this] { Run(&TfrmEmailTracking::AddTracking); });
    connect(ui->btnModify, &QPushButton::clicked, this, [this] { Run(&TfrmEmailTracking::ModifyTracking); });
    connect(ui->btnDelete, &QPushButton::clicked, this, [this] { Run(&TfrmEmailTracking::DeleteTracking); });
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
        Help::Open(m_appData, u"emailtrack.html"_s, this);
    });
    connect(ui->sgEmails, &QTableWidget::itemSelectionChanged, this, &TfrmEmailTracking::UpdateButtons);
    // This signal fires only on a cell; a double click on empty space is handled in eventFilter
    // instead.
    connect(ui->sgEmails, &QTableWidget::cellDoubleClicked, this, [this] {
        Run(CurrentDataRow() >= 0 ? &TfrmEmailTracking::ModifyTracking : &TfrmEmailTracking::AddTracking);
    });
    LoadGrid();
}

TfrmEmailTracking::~TfrmEmailTracking() = default;

void TfrmEmailTracking::SetHeadings()
{
    ui->sgEmails->setHorizontalHeaderLabels(
        {tr("Employee", "stEMPLOYEE"), tr("Email ", "stEMAIL"), tr("Options", "stOPTIONS")});
}

void TfrmEmailTracking::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetHeadings();
        // The grid is reloaded so that the options column, whose text OptionsText translates,
        // follows the new language.
        LoadGrid();
    }
    QDialog::changeEvent(event);
}

bool TfrmEmailTracking::eventFilter(QObject* watched, QEvent* event)
{
    // The list has no row of its own for adding: a double click below the rows adds.
    if (watched == ui->sgEmails->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !ui->sgEmails->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
        Run(&TfrmEmailTracking::AddTracking);
        // Returning true consumes the event, so the default double-click handling does not also
        // run.
        return true;
    }
    if (watched == ui->sgEmails && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true below stops Enter from travelling on to the dialog, so Enter acts on the
        // grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Run(CurrentDataRow() >= 0 ? &TfrmEmailTracking::ModifyTracking : &TfrmEmailTracking::AddTracking);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only Exception is caught. Any other exception passes on to the caller.
void TfrmEmailTracking::Run(void (TfrmEmailTracking::*command)())
{
    try {
        (this->*command)();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, m_appData.ProductName(), error.Message());
    }
}

void TfrmEmailTracking::LoadGrid()
{
    // clearContents keeps the old row count, so setRowCount follows to match the new list. An
    // empty list leaves zero rows.
    m_rows = m_tracking.Load();
    ui->sgEmails->clearContents();
    ui->sgEmails->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        ui->sgEmails->setItem(r, 0, new QTableWidgetItem(m_rows[r].EmployeeName));
        ui->sgEmails->setItem(r, 1, new QTableWidgetItem(m_rows[r].Address));
        ui->sgEmails->setItem(r, 2, new QTableWidgetItem(TEmailTracking::OptionsText(m_rows[r].Options)));
    }
    // A reload can remove the current row, so the buttons are evaluated again.
    UpdateButtons();
}

void TfrmEmailTracking::SelectRow(const QString& name, const QString& address)
{
    // Every matching row is selected in turn, so with duplicates the last one would win. Exists
    // keeps duplicates out.
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].EmployeeName == name && m_rows[r].Address == address)
            ui->sgEmails->selectRow(r);
}

int TfrmEmailTracking::CurrentDataRow() const
{
    const int row = ui->sgEmails->currentRow();
    // Returns -1 when nothing is current, and also for a row whose EmployeeName is empty.
    return row >= 0 && row < m_rows.size() && !m_rows[row].EmployeeName.isEmpty() ? row : -1;
}

// exceptRow lets Modify skip the row being edited, so saving that row unchanged is not counted as
// a duplicate. Add passes -1 to compare against every row.
bool TfrmEmailTracking::Exists(const QString& name, const QString& address, int exceptRow) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (r != exceptRow && m_rows[r].EmployeeName == name && m_rows[r].Address == address)
            return true;
    return false;
}

void TfrmEmailTracking::UpdateButtons()
{
    ui->btnModify->setEnabled(CurrentDataRow() >= 0);
    ui->btnDelete->setEnabled(CurrentDataRow() >= 0);
}

void TfrmEmailTracking::AddTracking()
{
    TfrmEmailTrackDetail editor(m_appData, this);
    // After a duplicate, the loop reopens the editor with the values the user entered. Cancel ends
    // the loop without writing anything.
    while (editor.exec() == QDialog::Accepted) {
        if (Exists(editor.EmployeeName(), editor.Address(), -1)) {
            ShowMessageBox(mkError, m_appData.ProductName(),
                           tr("This Email relation already exists in the system! Please try with another.", "stTRACKEXIST"));
            continue;
        }
        m_tracking.Add(editor.EmployeeId(), editor.Address(), editor.Options());
        LoadGrid();
        // The new row is found again by name and address, because its position in the reloaded
        // list is not known.
        SelectRow(editor.EmployeeName(), editor.Address());
        return;
    }
}

void TfrmEmailTracking::ModifyTracking()
{
    const int row = CurrentDataRow();
    if (row < 0)
        return;
    // The row is copied first because LoadGrid replaces m_rows. Its old employee id and address
    // identify the database row to update.
    const TTrackingRow old = m_rows[row];
    TfrmEmailTrackDetail editor(m_appData, this);
    // The id is passed so the right employee is chosen even when two employees share a display
    // name.
    editor.SelectEmployee(old.EmployeeName, old.EmployeeId);
    editor.SetAddress(old.Address);
    editor.SetOptions(old.Options);
    while (editor.exec() == QDialog::Accepted) {
        if (Exists(editor.EmployeeName(), editor.Address(), row)) {
            ShowMessageBox(mkError, m_appData.ProductName(),
                           tr("This Email relation already exists in the system! Please try with another.", "stTRACKEXIST"));
            continue;
        }
        m_tracking.Update({.OldEmployeeId = old.EmployeeId,
                           .OldAddress = old.Address,
                           .EmployeeId = editor.EmployeeId(),
                           .Address = editor.Address(),
                           .Options = editor.Options()});
        LoadGrid();
        SelectRow(editor.EmployeeName(), editor.Address());
        return;
    }
}

void TfrmEmailTracking::DeleteTracking()
{
    const int row = CurrentDataRow();
    if (row < 0 ||
        AskMessage(mkConfirmation, m_appData.ProductName(),
                   tr("Are you sure you want to selete this tracking?", "stDELETE"), mbYesNo) != mrYes)
        return;
    // The database row is identified by employee id and address, not by grid position.
    m_tracking.Delete(m_rows[row].EmployeeId, m_rows[row].Address);
    LoadGrid();
}
