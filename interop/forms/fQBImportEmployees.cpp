#include "fQBImportEmployees.h"
#include "ui_fQBImportEmployees.h"

#include "dmAppData.h"
#include "fEmployeeEdit.h"
#include "fMyMessageDlg.h"
#include "uQuickBooksCommands.h"
#include "uAdminForms.h"
#include "uWaitCursor.h"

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
        m_employees.clear();
        m_qb.ListEmployees(m_employees);
    } catch (const EQuickBooksError& error) {
        ShowQuickBooksError(error);
        return;
    }
    {
        const QSignalBlocker blocker(ui->chkEmployees);
        ui->chkEmployees->clear();
        for (int i = 0; i < m_employees.size(); ++i) {
            auto* item = new QListWidgetItem(m_employees[i].DisplayName(), ui->chkEmployees);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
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
    ui->btnImport->setEnabled(anyChecked);
}

void TfrmQBImportEmployees::btnImportClick()
{
    try {
        const TWaitCursor wait;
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
    ShowMessageBox(mkInformation, QString(), tr("Employees Imported Successfully!", "stIMPORTEDSUCC"));
    accept();
}

TSaveEmployeeQuietly DefaultQuietSave(TdtmAppData& appData)
{
    // One hidden editor for the whole import; its quiet save returns it to a new employee's
    // defaults (group, privileges, identification), which the imported fields leave in place.
    auto editor = std::make_shared<TfrmEmployeeEdit>(appData);
    return [editor](const TImportedEmployee& employee) {
        const auto fill = [&](const char* box, const QString& text) {
            editor->findChild<QLineEdit*>(QLatin1String(box))->setText(text);
        };
        fill("edtFirstName", employee.FirstName);
        fill("edtLastName", employee.LastName);
        fill("edtEmail", employee.Email);
        fill("edtPwd1", employee.Password);
        fill("edtPwd2", employee.Password);
        if (!employee.SSN.isEmpty())
            fill("edtSSN", employee.SSN);
        // QuickBooks writes rates with '.'; the editor shows them in the user's locale. A rate
        // QuickBooks did not give keeps the group's default.
        const std::pair<const char*, const QString*> rates[] = {{"edtRegRate", &employee.RegularRate},
                                                                {"edtExtraRate", &employee.ExtraRate},
                                                                {"edtSickRate", &employee.SickRate},
                                                                {"edtVacRate", &employee.VacationRate}};
        for (const auto& [box, rate] : rates) {
            bool ok = false;
            const double value = rate->toDouble(&ok);
            if (ok)
                fill(box, AdminForms::FormatRate(value));
        }
        editor->SetQuickBooksId(employee.QuickBooksId);
        editor->SaveQuietly();
    };
}
