/*
 * Shows a libfprint reader's enrolment stages in a modal window while TVelloxBSP::Enroll runs, and
 * lets Cancel stop the capture. Enrol draws the first stage, shows the window and calls Enroll,
 * which returns the template. Meanwhile the reader's EnrollStage signal feeds ShowStage with each
 * scan done. A scope guard hides the window however Enroll ends, by returning or by raising.
 * EnrolFingerprint skips this window for an automation server reader.
 */
#include "admin/forms/fFingerprintEnrol.h"

#include "clock/uFprintReader.h"
#include "clock/uVelloxBSP.h"
#include "ui_fFingerprintEnrol.h"

#include <QScopeGuard>

TfrmFingerprintEnrol::TfrmFingerprintEnrol(TVelloxBSP& reader, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFingerprintEnrol>()), m_reader(reader)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmFingerprintEnrol::reject);
    connect(&m_reader, &TVelloxBSP::EnrollStage, this, &TfrmFingerprintEnrol::ShowStage);
}

TfrmFingerprintEnrol::~TfrmFingerprintEnrol() = default;

QString TfrmFingerprintEnrol::Enrol()
{
    const TFprintReader* fprint = m_reader.FprintReader();
    // Without a libfprint reader object the stage count falls back to 1, so the bar has a range
    // before the first EnrollStage arrives.
    ShowStage(0, fprint ? fprint->EnrollStages() : 1, QString());
    show();
    const auto hidden = qScopeGuard([this] { hide(); });
    return m_reader.Enroll(QString());
}

void TfrmFingerprintEnrol::reject()
{
    // The enrolment ends with nothing taken, and Enrol() closes the window.
    m_reader.CancelCapture();
}

void TfrmFingerprintEnrol::ShowStage(int done, int total, const QString& retry)
{
    // With total 5, done 0 reads "1 of 5" and done 1 reads "2 of 5". Done 5 or more shows the
    // finished text. The bar shows done out of total, and a retry note is shown only when it is
    // not empty.
    if (done >= total)
        ui->lblStage->setText(tr("The finger has been read."));
    else if (done == 0)
        ui->lblStage->setText(tr("Place your finger on the reader: %1 of %2").arg(1).arg(total));
    else
        ui->lblStage->setText(tr("Place your finger again: %1 of %2").arg(done + 1).arg(total));
    ui->pbStages->setRange(0, total);
    ui->pbStages->setValue(done);
    ui->lblRetry->setText(retry);
    ui->lblRetry->setVisible(!retry.isEmpty());
}

QString EnrolFingerprint(TVelloxBSP& reader, QWidget* parent)
{
    if (reader.Kind() == TReaderKind::AutomationServer)
        return reader.Enroll(QString());
    TfrmFingerprintEnrol dialog(reader, parent);
    return dialog.Enrol();
}
