/*
 * Runs the two-page employee import: Next asks QuickBooks through TQBFunctions for its employees,
 * keeps them in m_employees and lists each as a checked item; Import converts each still-checked
 * one with ImportedEmployeeOf and passes it to the save callback. Each list item stores its
 * position in m_employees, so the list and m_employees are rebuilt together.
 */
#include "interop/forms/fQBImportEmployees.h"
#include "ui_fQBImportEmployees.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "interop/forms/uQuickBooksErrors.h"
#include "foundation/forms/uWaitCursor.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

TfrmQBImportEmployees::TfrmQBImportEmployees(TQBSessionManagerFactory factory, TSaveEmployeeQuietly save,
                                             QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmQBImportEmployees>()), m_qb(std::move(factory)),
      m_save(std::move(save))
{
    ui->setupUi(this);
    connect(ui->btnNext, &QPushButton::clicked, this, &TfrmQBImportEmployees::btnNextClick);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfrmQBImportEmployees::btnImportClick);
    connect(ui->btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->chkEmployees, &QListWidget::itemChanged, this, &TfrmQBImportEmployees::UpdateButtons);
    ui->pgcPages->setCurrentWidget(ui->tabDirections);
}

TfrmQBImportEmployees::~TfrmQBImportEmployees() = default;

void TfrmQBImportEmployees::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TfrmQBImportEmployees::btnNextClick()
{
    try {
        const TWaitCursor wait;
        // Cleared first so a second Next does not append to the earlier list.
        m_employees.clear();
        m_qb.ListEmployees(m_employees);
    } catch (const EQuickBooksError& error) {
        ShowQuickBooksError(error);
        return;
    }
    {
        // Blocks itemChanged while filling; UpdateButtons runs once afterwards.
        const QSignalBlocker blocker(ui->chkEmployees);
        ui->chkEmployees->clear();
        for (int i = 0; i < m_employees.size(); ++i) {
            auto* item = new QListWidgetItem(m_employees[i].DisplayName(), ui->chkEmployees);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            // The stored index is how btnImportClick finds the employee in m_employees.
            item->setData(Qt::UserRole, i);
        }
    }
    UpdateButtons();
    ui->pgcPages->setCurrentWidget(ui->tabEmployees);
}

void TfrmQBImportEmployees::UpdateButtons()
{
    bool anyChecked = false;
    for (int i = 0; i < ui->chkEmployees->count() && !anyChecked; ++i)
        anyChecked = ui->chkEmployees->item(i)->checkState() == Qt::Checked;
    // Import is usable only while at least one employee is checked.
    ui->btnImport->setEnabled(anyChecked);
}

void TfrmQBImportEmployees::btnImportClick()
{
    try {
        const TWaitCursor wait;
        // Saves in list order; a throwing save stops the loop, so later employees are not tried.
        for (int i = 0; i < ui->chkEmployees->count(); ++i) {
            const QListWidgetItem* item = ui->chkEmployees->item(i);
            if (item->checkState() == Qt::Checked)
                m_save(ImportedEmployeeOf(m_employees[item->data(Qt::UserRole).toInt()]));
        }
    } catch (const Exception& error) {
        // The employees saved before the failure stay; the user can import again, which skips them.
        ShowMessageBox(mkError, QString(),
                       tr("The import stopped: %1\nThe employees imported before this one are saved; importing "
                          "again adds the rest.",
                          "stQBIMPORTSTOPPED")
                           .arg(error.Message()));
        return;
    }
    // Reached only when every checked employee was saved; accept makes
    // ImportEmployeesFromQuickBooks return true.
    ShowMessageBox(mkInformation, QString(), tr("Employees Imported Successfully!", "stIMPORTEDSUCC"));
    accept();
}
