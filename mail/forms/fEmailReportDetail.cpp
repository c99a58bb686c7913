/*
 * Edits one automatic e-mail report schedule in a dialog. The flow is construct, then LoadSchedule
 * for an existing id, then exec. LoadSchedule copies a stored TEmailReport into the controls, and
 * ScheduleFromControls builds one back from them. Both rely on the same mappings: box order to
 * report bits, 1-based combo criteria, and the send hour as a fraction of a day. UpdatePreview
 * shows the next two send dates from NextReportAfter. m_changed records schedule edits made while
 * the dialog is visible, which lets Save keep the stored next date when only addresses or reports
 * changed.
 */
#include "mail/forms/fEmailReportDetail.h"
#include "ui_fEmailReportDetail.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "mail/uEmailReportStore.h"

#include <QCheckBox>
#include <QLocale>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace
{

QList<QCheckBox*> ReportBoxes(const Ui::TfrmEmailReportDetail& ui)
{
    // The position in this list is the bit in TEmailReport::Reports: box i is 1 << i, so employee
    // times is 1 and exceptions is 8.
    return {ui.chkEmployeeTimes, ui.chkCheckOutReasons, ui.chkPunctuality, ui.chkExceptions};
}

} // namespace

QString TfrmEmailReportDetail::DisplayDateTime(TdtmAppData& appData, TDateTime value)
{
    return QLocale().toString(DateTimeConv::ToQDate(value), QLocale::ShortFormat) + u' ' + appData.FormatTimeOfDay(value);
}

TfrmEmailReportDetail::TfrmEmailReportDetail(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEmailReportDetail>()), m_appData(appData)
{
    ui->setupUi(this);
    // Letters, digits and the separators of an address list; anything else is not taken.
    ui->edtEmails->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9 ,\\-.;@_]*"_s), ui->edtEmails));
    // ApplyTexts fills the combo boxes, so it must run before any of their indexes are set.
    ApplyTexts();
    ui->cmbDatesRange->setCurrentIndex(0);
    ui->cmbDayOfMonth->setCurrentIndex(0);
    // Index 18 is hour 18 in the list ApplyTexts builds, shown as "06:00 pm".
    ui->cmbSendAt->setCurrentIndex(18);
    ui->cmbDayofWeek->setCurrentIndex(0);
    ui->pgFrequency->setCurrentIndex(0);

    // The connections are made after the defaults are set, so setting those defaults neither marks
    // the schedule changed nor refreshes the preview; both are done explicitly at the end.
    for (QRadioButton* button : {ui->rbDialy, ui->rbWeekly, ui->rbMonthly})
        connect(button, &QRadioButton::clicked, this, &TfrmEmailReportDetail::FrequencyClicked);
    for (QSpinBox* spin : {ui->spDays, ui->spWeek, ui->spMonth})
        connect(spin, &QSpinBox::valueChanged, this, &TfrmEmailReportDetail::ScheduleControlChanged);
    for (QComboBox* combo : {ui->cmbDayofWeek, ui->cmbDayOfMonth, ui->cmbSendAt})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmEmailReportDetail::ScheduleControlChanged);
    connect(ui->edtEmails, &QLineEdit::textChanged, this, &TfrmEmailReportDetail::UpdateSave);
    for (QCheckBox* box : ReportBoxes(*ui))
        connect(box, &QCheckBox::toggled, this, &TfrmEmailReportDetail::UpdateSave);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmEmailReportDetail::Save);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdatePreview();
    UpdateSave();
}

TfrmEmailReportDetail::~TfrmEmailReportDetail() = default;

void TfrmEmailReportDetail::ApplyTexts()
{
    const auto refill = [](QComboBox* combo, const QStringList& items) {
        const int index = combo->currentIndex();
        // Blocking signals keeps the refill from emitting currentIndexChanged, which would run
        // ScheduleControlChanged and could mark a visible dialog as changed. Restoring the index
        // keeps the user's choice across a language change.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(index);
    };
    refill(ui->cmbDatesRange, {tr("Last 7 Days", "stRANGE1"), tr("Last 14 Days", "stRANGE2"), tr("Current Week", "stRANGE3"),
                               tr("Last Week", "stRANGE4"), tr("Current Month", "stRANGE5"), tr("Last Month", "stRANGE6")});
    refill(ui->cmbDayofWeek, {tr("Monday", "stMONDAY"), tr("Tuesday", "stTUESDAY"), tr("Wednesday", "stWEDNESDAY"),
                              tr("Thursday", "stTHURSDAY"), tr("Friday", "stFRIDAY"), tr("Saturday", "stSATURDAY"),
                              tr("Sunday", "stSUNDAY")});
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    // The day list has 32 entries: days 1 to 31, then "Last" at index 31, which is stored as
    // Criteria1 32.
    refill(ui->cmbDayOfMonth, days << tr("Last", "stLASTDAY"));
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour)
        hours << u"%1:00 %2"_s.arg(hour % 12 == 0 ? 12 : hour % 12, 2, 10, QLatin1Char('0')).arg(hour < 12 ? u"am"_s : u"pm"_s);
    refill(ui->cmbSendAt, hours);
}

void TfrmEmailReportDetail::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyTexts();
        UpdatePreview();
    }
    QDialog::changeEvent(event);
}

void TfrmEmailReportDetail::LoadSchedule(int emailReportId)
{
    if (emailReportId <= 0)
        return;
    const TEmailReport schedule = TEmailReportStore(m_appData).Load(emailReportId);
    // An id with no stored schedule leaves the dialog as a new schedule with m_emailReportId still
    // 0.
    if (schedule.EmailReportId <= 0)
        return;
    // The blockers keep the loaded values from each triggering a preview; a single UpdatePreview
    // runs at the end.
    const QSignalBlocker blockDays(ui->spDays), blockWeek(ui->spWeek), blockMonth(ui->spMonth),
        blockWeekday(ui->cmbDayofWeek), blockDay(ui->cmbDayOfMonth), blockHour(ui->cmbSendAt);
    m_emailReportId = emailReportId;
    m_storedNext = schedule.NextReport;
    ui->edtEmails->setText(schedule.EmailAddress);
    ui->cmbDatesRange->setCurrentIndex(schedule.DatesRange - 1);
    // SendAtTime is a fraction of a day, so 0.75 becomes index 18.
    ui->cmbSendAt->setCurrentIndex(qRound(schedule.SendAtTime * 24));
    const QList<QCheckBox*> boxes = ReportBoxes(*ui);
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(schedule.Reports & (1 << i));
    ui->chkIncludeNotes->setChecked(schedule.IncludeDetails);
    switch (schedule.Frequency) {
    case ReportFrequency::Weekly:
        // setChecked emits toggled but not clicked, so FrequencyClicked does not run here; that is
        // why the page is chosen explicitly after the switch.
        ui->rbWeekly->setChecked(true);
        ui->cmbDayofWeek->setCurrentIndex(schedule.Criteria1 - 1);
        ui->spWeek->setValue(schedule.Criteria2);
        break;
    case ReportFrequency::Monthly:
        ui->rbMonthly->setChecked(true);
        ui->cmbDayOfMonth->setCurrentIndex(schedule.Criteria1 - 1);
        ui->spMonth->setValue(schedule.Criteria2);
        break;
    default:
        ui->rbDialy->setChecked(true);
        ui->spDays->setValue(schedule.Criteria1);
        break;
    }
    ui->pgFrequency->setCurrentIndex(ui->rbWeekly->isChecked() ? 1 : ui->rbMonthly->isChecked() ? 2 : 0);
    UpdatePreview();
}

void TfrmEmailReportDetail::showEvent(QShowEvent* event)
{
    const bool loaded = m_emailReportId > 0;
    ui->lblCurrentReportTItle->setVisible(loaded);
    ui->lblCurrentReport->setVisible(loaded);
    // The current-date labels appear only for a loaded schedule, and they show the stored date,
    // not the preview.
    if (loaded)
        ui->lblCurrentReport->setText(DisplayDateTime(m_appData, m_storedNext));
    QDialog::showEvent(event);
}

TEmailReport TfrmEmailReportDetail::ScheduleFromControls() const
{
    TEmailReport schedule;
    schedule.EmailReportId = m_emailReportId;
    schedule.EmailAddress = ui->edtEmails->text();
    const QList<QCheckBox*> boxes = ReportBoxes(*ui);
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            schedule.Reports |= 1 << i;
    schedule.DatesRange = ui->cmbDatesRange->currentIndex() + 1;
    schedule.IncludeDetails = ui->chkIncludeNotes->isChecked();
    if (ui->rbWeekly->isChecked()) {
        schedule.Frequency = ReportFrequency::Weekly;
        schedule.Criteria1 = ui->cmbDayofWeek->currentIndex() + 1;
        schedule.Criteria2 = ui->spWeek->value();
    } else if (ui->rbMonthly->isChecked()) {
        schedule.Frequency = ReportFrequency::Monthly;
        schedule.Criteria1 = ui->cmbDayOfMonth->currentIndex() + 1;
        schedule.Criteria2 = ui->spMonth->value();
    } else {
        schedule.Frequency = ReportFrequency::Daily;
        schedule.Criteria1 = ui->spDays->value();
        // A daily schedule has no second criterion, so Criteria2 is always stored as 1.
        schedule.Criteria2 = 1;
    }
    schedule.SendAtTime = ui->cmbSendAt->currentIndex() / 24.0;
    // NextReportAfter is given the stored next date in NextReport before its result replaces that
    // field.
    schedule.NextReport = m_storedNext;
    schedule.NextReport = NextReportAfter(schedule);
    return schedule;
}

void TfrmEmailReportDetail::UpdatePreview()
{
    TEmailReport schedule = ScheduleFromControls();
    ui->lblNextReport->setText(DisplayDateTime(m_appData, schedule.NextReport));
    // The second date is found by feeding the first result back into NextReportAfter.
    schedule.NextReport = NextReportAfter(schedule);
    ui->lblNextNextReport->setText(DisplayDateTime(m_appData, schedule.NextReport));
}

void TfrmEmailReportDetail::ScheduleControlChanged()
{
    // Changes made while the dialog is hidden, such as defaults or loading before exec, do not
    // count as user edits.
    if (isVisible())
        m_changed = true;
    UpdatePreview();
}

void TfrmEmailReportDetail::FrequencyClicked()
{
    ui->pgFrequency->setCurrentIndex(ui->rbWeekly->isChecked() ? 1 : ui->rbMonthly->isChecked() ? 2 : 0);
    UpdatePreview();
}

void TfrmEmailReportDetail::UpdateSave()
{
    bool anyReport = false;
    for (QCheckBox* box : ReportBoxes(*ui))
        anyReport = anyReport || box->isChecked();
    // Save is enabled only with some address text and at least one report box checked; the
    // addresses themselves are checked in Save.
    ui->btnSave->setEnabled(!ui->edtEmails->text().isEmpty() && anyReport);
}

void TfrmEmailReportDetail::Save()
{
    if (!AreEmailAddresses(ui->edtEmails->text())) {
        ShowMessageBox(mkError, m_appData.ProductName(),
                       tr("Some Email address is not valid! Please correct it and try again.", "stINVALIDEMAIL"));
        ui->edtEmails->setFocus();
        return;
    }
    TEmailReport schedule = ScheduleFromControls();
    // If an existing schedule with a stored date was saved without schedule edits, the stored next
    // date is kept instead of being recomputed. For example, changing only the address leaves the
    // send date as it was.
    if (m_emailReportId > 0 && !m_changed && m_storedNext > 0)
        schedule.NextReport = m_storedNext;
    try {
        TEmailReportStore(m_appData).Save(schedule);
    } catch (const Exception& error) {
        ShowMessageBox(mkError, m_appData.ProductName(),
                       tr("The automated report was not saved.", "stEMAILREPORTNOTSAVED") + u"\n\n"_s + error.Message());
        // After a failed save the dialog stays open with its values, so the user can retry or
        // cancel.
        return;
    }
    accept();
}
