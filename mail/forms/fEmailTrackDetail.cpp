/*
 * Drives a modal editor for one e-mail tracking. The employee combo box is filled once from the
 * active employees, each carrying its id as item data, and starts with nothing selected. The
 * caller presets the editor through SelectEmployee, SetAddress and SetOptions, runs it with exec,
 * and reads the result back through the getters. Every change to the combo, the address or the
 * three boxes re-runs UpdateOk, and only UpdateOk decides whether Ok can accept.
 */
#include "mail/forms/fEmailTrackDetail.h"
#include "ui_fEmailTrackDetail.h"

#include "foundation/LibStringUtils.h"
#include "mail/uEmailTracking.h"

TfrmEmailTrackDetail::TfrmEmailTrackDetail(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEmailTrackDetail>())
{
    ui->setupUi(this);
    for (const TTrackedEmployee& employee : TEmailTracking(appData).Employees())
        ui->cmbEmployee->addItem(employee.Name, employee.EmployeeId);
    // Nothing is selected at first, so Ok stays disabled until the user or SelectEmployee picks an
    // employee.
    ui->cmbEmployee->setCurrentIndex(-1);
    ui->btnOk->setDefault(true);
    connect(ui->cmbEmployee, &QComboBox::currentIndexChanged, this, &TfrmEmailTrackDetail::UpdateOk);
    connect(ui->edtEmail, &QLineEdit::textChanged, this, &TfrmEmailTrackDetail::UpdateOk);
    for (QCheckBox* box : {ui->chkTrackCheckIn, ui->chkTrackCheckOut, ui->chkTrackExceptions})
        connect(box, &QCheckBox::toggled, this, &TfrmEmailTrackDetail::UpdateOk);
    // Accepting depends on the enabled state, so the dialog only closes with Accepted on values
    // UpdateOk has let through.
    connect(ui->btnOk, &QPushButton::clicked, this, [this] {
        if (ui->btnOk->isEnabled())
            accept();
    });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateOk();
}

TfrmEmailTrackDetail::~TfrmEmailTrackDetail() = default;

void TfrmEmailTrackDetail::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TfrmEmailTrackDetail::SelectEmployee(const QString& displayName, int employeeId)
{
    // An id of 0 or below skips the search by id. When the id is not found, the exact,
    // case-sensitive display name decides, and a -1 from findText clears the selection.
    const int byId = employeeId > 0 ? ui->cmbEmployee->findData(employeeId) : -1;
    ui->cmbEmployee->setCurrentIndex(byId >= 0 ? byId
                                               : ui->cmbEmployee->findText(displayName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TfrmEmailTrackDetail::SetAddress(const QString& address)
{
    ui->edtEmail->setText(address);
}

void TfrmEmailTrackDetail::SetOptions(int options)
{
    ui->chkTrackCheckIn->setChecked(options & TrackOption::CheckIn);
    ui->chkTrackCheckOut->setChecked(options & TrackOption::CheckOut);
    ui->chkTrackExceptions->setChecked(options & TrackOption::Exceptions);
}

int TfrmEmailTrackDetail::EmployeeId() const
{
    // With no selection currentData is invalid, and toInt gives 0.
    return ui->cmbEmployee->currentData().toInt();
}

QString TfrmEmailTrackDetail::EmployeeName() const
{
    return ui->cmbEmployee->currentText();
}

QString TfrmEmailTrackDetail::Address() const
{
    return ui->edtEmail->text();
}

int TfrmEmailTrackDetail::Options() const
{
    // Example: with Check In and Exceptions checked, the result is 1 | 4 = 5.
    return (ui->chkTrackCheckIn->isChecked() ? TrackOption::CheckIn : 0) |
           (ui->chkTrackCheckOut->isChecked() ? TrackOption::CheckOut : 0) |
           (ui->chkTrackExceptions->isChecked() ? TrackOption::Exceptions : 0);
}

void TfrmEmailTrackDetail::UpdateOk()
{
    // The address is validated in trimmed form, but Address() returns it as typed. Ok needs a
    // valid address, a selected employee and at least one event.
    const QString address = ui->edtEmail->text().trimmed();
    ui->btnOk->setEnabled(!address.isEmpty() && IsEmailAddress(address) && ui->cmbEmployee->currentIndex() >= 0 &&
                          Options() != 0);
}
