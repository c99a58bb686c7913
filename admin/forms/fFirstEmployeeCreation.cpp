/*
 * Dialog that picks one of four ways to create the first employees, as an index 0 to 3 in
 * radio-button order: rbManual, rbQuickBooks, rbVersion1, rbSampleRecords. Ask runs it modally and
 * maps Cancel to -1.
 */
#include "admin/forms/fFirstEmployeeCreation.h"

#include "ui_fFirstEmployeeCreation.h"

#include <QEvent>

TfrmFirstEmployeeCreation::TfrmFirstEmployeeCreation(bool quickBooksInstalled, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFirstEmployeeCreation>())
{
    ui->setupUi(this);
    ui->rbQuickBooks->setEnabled(quickBooksInstalled);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFirstEmployeeCreation::~TfrmFirstEmployeeCreation() = default;

int TfrmFirstEmployeeCreation::Choice() const
{
    const QRadioButton* choices[] = {ui->rbManual, ui->rbQuickBooks, ui->rbVersion1, ui->rbSampleRecords};
    for (int i = 0; i < 4; ++i) {
        if (choices[i]->isChecked())
            return i;
    }
    // No checked button counts as the first way, 0.
    return 0;
}

void TfrmFirstEmployeeCreation::SetChoice(int choice)
{
    QRadioButton* choices[] = {ui->rbManual, ui->rbQuickBooks, ui->rbVersion1, ui->rbSampleRecords};
    // An out-of-range index, or a disabled button such as QuickBooks when it is not installed,
    // leaves the current selection as it was.
    if (choice >= 0 && choice < 4 && choices[choice]->isEnabled())
        choices[choice]->setChecked(true);
}

int TfrmFirstEmployeeCreation::Ask(bool quickBooksInstalled, QWidget* parent)
{
    TfrmFirstEmployeeCreation dialog(quickBooksInstalled, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Choice() : -1;
}

void TfrmFirstEmployeeCreation::changeEvent(QEvent* event)
{
    // The form's texts follow a language switch.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
