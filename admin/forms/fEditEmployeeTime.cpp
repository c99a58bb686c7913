/*
 * Lists one employee's time records over a chosen date range and lets the user add, modify and
 * delete a record and read its correction history. LoadEmployee creates the TEmployeeTime object
 * that every database call goes through. FillList reads that object into m_rows and the parallel
 * m_checkIds, so grid row i, m_rows[i] and m_checkIds[i] always describe the same record. SetMode
 * switches between browsing the list and editing the check-in and check-out fields, and Save and
 * CancelEdit return to browsing. The m_filling flag marks field changes made by code, so the
 * change handlers skip the suggestions and checks that are meant only for the user's own edits.
 */
#include "admin/forms/fEditEmployeeTime.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/uAdminForms.h"
#include "foundation/uClock.h"
#include "foundation/uFormatters.h"
#include "ui_fEditEmployeeTime.h"

#include <QHeaderView>
#include <QShortcut>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// Builds a TDateTime from a date box and a time box and drops the milliseconds, so an entered time
// counts only whole seconds.
TDateTime Combine(const QDate& date, const QTime& time)
{
    return DateTimeConv::FromQDateTime(QDateTime(date, QTime(time.hour(), time.minute(), time.second())));
}

// dayFraction is a time of day as a fraction of a day, the form the schedule values use; for
// example, 0.5 becomes 12:00.
QTime TimeOf(double dayFraction)
{
    return DateTimeConv::ToQTime(dayFraction);
}

// A grid cell that can be selected but not edited, because its flags leave out ItemIsEditable.
QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TfrmEditEmployeeTime::TfrmEditEmployeeTime(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditEmployeeTime>()), m_appData(appData)
{
    ui->setupUi(this);
    // Date boxes follow the database's date format. Time boxes use 24-hour time with seconds when
    // the registry's TimeFormat is nonzero, and 12-hour time with AM/PM otherwise.
    const QString dateFormat = Formatters::QtDateTimeFormat(appData.DBDateFormat());
    const QString timeFormat = appData.AppRegistry().TimeFormat != 0 ? u"HH:mm:ss"_s : u"hh:mm AP"_s;
    for (QDateEdit* date : {ui->dtStartDate, ui->dtEndDate, ui->dtCheckInDate, ui->dtCheckOutDate}) {
        date->setDisplayFormat(dateFormat);
        date->setDate(TClock::CurrentDateTime().date());
    }
    for (QTimeEdit* time : {ui->dtCheckInTime, ui->dtCheckOutTime})
        time->setDisplayFormat(timeFormat);
    // TypeOverSections is applied to every date and time edit in the dialog, including the range
    // boxes.
    for (QDateTimeEdit* box : findChildren<QDateTimeEdit*>())
        AdminForms::TypeOverSections(box);
    // The six columns match the six cells that FillList writes for each record.
    ui->sgChecks->setColumnCount(6);
    ui->sgChecks->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->sgChecks->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->sgChecks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->sgChecks->verticalHeader()->hide();
    ui->sgChecks->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->sgSchedule->setColumnCount(6);
    // The seven rows are the weekdays, starting with Monday in row 0, which is how FillSchedule
    // and SelectScheduleDay index them.
    ui->sgSchedule->setRowCount(7);
    ui->sgSchedule->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->sgSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->sgSchedule->verticalHeader()->hide();
    ui->sgSchedule->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->grpSchedule->hide();
    ui->lblEarly->hide();
    setMinimumWidth(720); // the six columns of the list readable
    // With hints switched off, the tooltip of every child widget is cleared, including the
    // tooltips that setupUi gave them.
    if (!appData.AppRegistry().ShowAppHints) {
        for (QWidget* widget : findChildren<QWidget*>())
            widget->setToolTip(QString());
    }
    ApplyTexts();
    ConnectControls();
    // m_records is still null here, so RangeChanged only sets the range dates and fills nothing.
    // SetMode then leaves Add disabled until LoadEmployee runs.
    SetRange(DateRanges::Today);
    SetMode(TMode::Browsing);
}

TfrmEditEmployeeTime::~TfrmEditEmployeeTime() = default;

QString TfrmEditEmployeeTime::Caption() const
{
    const QString caption = tr("Edit Employee Time", "stEDITEMPLOYEETIME");
    // The employee's name follows the caption, padded with two spaces on each side.
    return m_employeeName.isEmpty() ? caption : caption + u"  "_s + m_employeeName + u"  "_s;
}

void TfrmEditEmployeeTime::ApplyTexts()
{
    ui->sgChecks->setHorizontalHeaderLabels({tr("Check In Date", "stCHECKINDATE"), tr("Check In Time", "stCHECKINTIME"),
                                             tr("Check Out Date", "stCHECKOUTDATE"),
                                             tr("Check Out Time", "stCHECKOUTTIME"), tr("Time Worked", "stTIMEWORKED"),
                                             tr("Type", "stTYPE")});
    ui->sgSchedule->setHorizontalHeaderLabels({tr("Day", "stDAYCOLUMN"), tr("Starts", "stSTARTS"),
                                               tr("Lunch", "stLUNCH"), tr("Return", "stRETURN"),
                                               tr("Leave", "stLEAVE"), tr("Time to Work", "stTIMETOWORK")});
    setWindowTitle(Caption());
}

void TfrmEditEmployeeTime::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyTexts();
        // The grids are rebuilt only when an employee is loaded, because the type letters and the
        // day names are translated texts.
        if (m_records) {
            AdminForms::Run([this] { FillList(); FillSchedule(); }, false);
        }
    }
    QDialog::changeEvent(event);
}

void TfrmEditEmployeeTime::ConnectControls()
{
    connect(ui->cmbDateRange, &QComboBox::activated, this, &TfrmEditEmployeeTime::RangeChanged);
    connect(ui->dtStartDate, &QDateEdit::dateChanged, this, &TfrmEditEmployeeTime::RangeDatesChanged);
    connect(ui->dtEndDate, &QDateEdit::dateChanged, this, &TfrmEditEmployeeTime::RangeDatesChanged);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmEditEmployeeTime::Add);
    connect(ui->btnModify, &QPushButton::clicked, this, &TfrmEditEmployeeTime::Modify);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmEditEmployeeTime::Delete);
    connect(ui->btnHistory, &QPushButton::clicked, this, &TfrmEditEmployeeTime::ShowHistory);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmEditEmployeeTime::Save);
    connect(ui->btnCancelSave, &QPushButton::clicked, this, &TfrmEditEmployeeTime::CancelEdit);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Showing the schedule highlights today's weekday by server time. adjustSize grows or shrinks
    // the dialog with the panel.
    connect(ui->btnSchedule, &QPushButton::toggled, this, [this](bool shown) {
        ui->grpSchedule->setVisible(shown);
        if (shown)
            AdminForms::Run([this] { SelectScheduleDay(DateTimeConv::ToQDate(m_appData.GetServerTime())); }, false);
        adjustSize();
    });
    const auto help = [this] { Help::Open(m_appData, u"editemployeetime.html"_s, this); };
    connect(ui->btnHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
    connect(ui->sgChecks, &QTableWidget::itemSelectionChanged, this, &TfrmEditEmployeeTime::UpdateActions);
    connect(ui->sgChecks, &QTableWidget::cellDoubleClicked, this, &TfrmEditEmployeeTime::Modify);
    // While adding, a check-in date that the user picks is copied to the check-out date. Fills
    // made by code are skipped through m_filling.
    connect(ui->dtCheckInDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (m_mode == TMode::Adding && !m_filling)
            ui->dtCheckOutDate->setDate(date);
        CheckInChanged();
    });
    // While adding, a check-in time that the user changes gets a suggested check-out from the
    // day's schedule.
    connect(ui->dtCheckInTime, &QTimeEdit::timeChanged, this, [this] {
        if (m_mode == TMode::Adding && !m_filling)
            SuggestCheckOut();
        CheckInChanged();
    });
    connect(ui->dtCheckOutDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        ShowLength();
        if (m_mode != TMode::Browsing && ui->grpSchedule->isVisible())
            SelectScheduleDay(date);
    });
    connect(ui->dtCheckOutTime, &QTimeEdit::timeChanged, this, &TfrmEditEmployeeTime::ShowLength);
    connect(ui->chkCheckout, &QCheckBox::toggled, this, &TfrmEditEmployeeTime::CheckOutToggled);
}

void TfrmEditEmployeeTime::SetEmployeeName(const QString& name)
{
    m_employeeName = name;
    setWindowTitle(Caption());
}

// Replaces any previously loaded employee. The time boxes are preset from the schedule of the
// check-in date: check-in at the day's start, and check-out at the break start, or at the day's
// end when BreakStart is 0. m_filling keeps the time-changed handler from making its own
// suggestion over these values.
void TfrmEditEmployeeTime::LoadEmployee(int employeeId)
{
    m_records = std::make_unique<TEmployeeTime>(m_appData, employeeId);
    const TChecksByDay day = m_records->DaySchedule(Combine(ui->dtCheckInDate->date(), QTime(0, 0)));
    m_filling = true;
    ui->dtCheckInTime->setTime(TimeOf(day.Start));
    ui->dtCheckOutTime->setTime(TimeOf(day.BreakStart != 0 ? day.BreakStart : day.End));
    m_filling = false;
    ui->lblEarly->setVisible(day.CheckInEarly);
    FillList();
    FillSchedule();
    ShowLength();
    UpdateActions();
}

// ---- Modes -------------------------------------------------------------------------------------

void TfrmEditEmployeeTime::SetMode(TMode mode)
{
    // The list, the range combo and Ok are usable only while browsing, and the entry fields only
    // while editing. CheckOutToggled runs again so that the check-out boxes follow both the mode
    // and the checkbox.
    m_mode = mode;
    const bool browsing = mode == TMode::Browsing;
    ui->sgChecks->setEnabled(browsing);
    ui->cmbDateRange->setEnabled(browsing);
    EnableRangeDates();
    ui->btnOk->setEnabled(browsing);
    for (QWidget* field : {static_cast<QWidget*>(ui->dtCheckInDate), static_cast<QWidget*>(ui->dtCheckInTime),
                           static_cast<QWidget*>(ui->chkCheckout), static_cast<QWidget*>(ui->cmbCheckType)})
        field->setEnabled(!browsing);
    CheckOutToggled(ui->chkCheckout->isChecked());
    UpdateActions();
}

void TfrmEditEmployeeTime::EnableRangeDates()
{
    // The index is compared with DateRanges values, so the combo's item order must match
    // DateRanges::TRange.
    const bool custom = ui->cmbDateRange->currentIndex() == DateRanges::Custom;
    ui->dtStartDate->setEnabled(m_mode == TMode::Browsing && custom);
    ui->dtEndDate->setEnabled(m_mode == TMode::Browsing && custom);
}

void TfrmEditEmployeeTime::UpdateActions()
{
    const bool browsing = m_mode == TMode::Browsing;
    const int row = ui->sgChecks->currentRow();
    // A record counts as chosen only while browsing, with an employee loaded, a current row inside
    // m_rows and a live selection. The current row alone can remain set after the selection is
    // cleared.
    const bool recordChosen = browsing && m_records && row >= 0 && row < m_rows.size() && ui->sgChecks->selectionModel()->hasSelection();
    ui->btnAdd->setEnabled(browsing && m_records);
    ui->btnModify->setEnabled(recordChosen);
    ui->btnDelete->setEnabled(recordChosen);
    ui->btnHistory->setEnabled(recordChosen);
    ui->btnSave->setEnabled(!browsing);
    ui->btnCancelSave->setEnabled(!browsing);
}

void TfrmEditEmployeeTime::reject()
{
    // Esc ends an edit in progress before it closes the dialog.
    if (m_mode != TMode::Browsing) {
        CancelEdit();
        return;
    }
    QDialog::reject();
}

// ---- List --------------------------------------------------------------------------------------

void TfrmEditEmployeeTime::SetRange(DateRanges::TRange range)
{
    // setCurrentIndex does not emit activated, so RangeChanged is called directly.
    ui->cmbDateRange->setCurrentIndex(range);
    RangeChanged();
}

void TfrmEditEmployeeTime::RangeChanged()
{
    const auto range = DateRanges::TRange(ui->cmbDateRange->currentIndex());
    // A preset range sets both boxes from DateRanges::For on today's date. m_filling stops
    // RangeDatesChanged from refilling the list for each box. Custom keeps the typed dates, and
    // AllDates ignores them.
    if (range != DateRanges::Custom && range != DateRanges::AllDates) {
        const auto [first, last] = DateRanges::For(range, TClock::CurrentDateTime().date());
        m_filling = true;
        ui->dtStartDate->setDate(first);
        ui->dtEndDate->setDate(last);
        m_filling = false;
    }
    // Re-applying the current mode updates the enabling of the range boxes and of the buttons.
    SetMode(m_mode);
    if (m_records)
        AdminForms::Run([this] { FillList(); }, false);
}

void TfrmEditEmployeeTime::RangeDatesChanged()
{
    // Only user edits of a Custom range refill the list. An end date before the start date shows
    // an error and keeps the old list; equal dates are accepted.
    if (m_filling || ui->cmbDateRange->currentIndex() != DateRanges::Custom || !m_records)
        return;
    if (ui->dtEndDate->date() < ui->dtStartDate->date()) {
        ShowMessageBox(mkError, Caption(),
                       tr("End Date must be greater than Start Date, please correct and try again!", "stDATESERROR"));
        return;
    }
    AdminForms::Run([this] { FillList(); }, false);
}

void TfrmEditEmployeeTime::FillList()
{
    const QString dateFormat = Formatters::QtDateTimeFormat(m_appData.DBDateFormat());
    const auto range = DateRanges::TRange(ui->cmbDateRange->currentIndex());
    // m_rows and m_checkIds are rebuilt together, so the row index stays the key for both lists.
    m_rows = range == DateRanges::AllDates
                 ? m_records->ListAll()
                 : m_records->List(DateTimeConv::FromQDate(ui->dtStartDate->date()),
                                   DateTimeConv::FromQDate(ui->dtEndDate->date()));
    // CheckType 1, 2 and 3 map to types[0], types[1] and types[2]. Any other value shows an empty
    // cell.
    const QString types[] = {tr("N", "stTYPENORMAL"), tr("S", "stTYPESICK"), tr("V", "stTYPEVAC")};
    m_checkIds.clear();
    ui->sgChecks->clearContents();
    ui->sgChecks->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const TTimeRecord& record = m_rows[row];
        m_checkIds.append(record.CheckId);
        // An open record, one that has no check-out, shows empty check-out and time-worked cells.
        const QString cells[] = {
            DateTimeConv::ToQDate(record.CheckIn).toString(dateFormat), m_appData.FormatTimeOfDay(record.CheckIn),
            record.IsOpen() ? QString() : DateTimeConv::ToQDate(record.CheckOut).toString(dateFormat),
            record.IsOpen() ? QString() : m_appData.FormatTimeOfDay(record.CheckOut),
            record.IsOpen() ? QString() : TdtmAppData::MinutesAsHours(record.Worked).trimmed(),
            record.CheckType >= 1 && record.CheckType <= 3 ? types[record.CheckType - 1] : QString()};
        for (int column = 0; column < 6; ++column)
            ui->sgChecks->setItem(row, column, Cell(cells[column]));
    }
    UpdateActions();
}

void TfrmEditEmployeeTime::SelectRow(int row)
{
    ui->sgChecks->selectRow(row);
    UpdateActions();
}

void TfrmEditEmployeeTime::FillSchedule()
{
    // Entry 0 of the week is shown with DayName(1), which matches the Monday-first rows. The two
    // leading spaces indent the day name.
    const std::array<TChecksByDay, 7> week = m_records->WeekSchedule();
    for (int day = 0; day < 7; ++day) {
        const TChecksByDay& schedule = week[size_t(day)];
        const QString cells[] = {u"  "_s + AdminForms::DayName(day + 1), m_appData.FormatTimeOfDay(schedule.Start),
                                 m_appData.FormatTimeOfDay(schedule.BreakStart),
                                 m_appData.FormatTimeOfDay(schedule.BreakEnd), m_appData.FormatTimeOfDay(schedule.End),
                                 schedule.MinutesToWork > 0 ? TdtmAppData::MinutesAsHours(schedule.MinutesToWork).trimmed()
                                                            : QString()};
        for (int column = 0; column < 6; ++column)
            ui->sgSchedule->setItem(day, column, Cell(cells[column]));
    }
}

void TfrmEditEmployeeTime::SelectScheduleDay(const QDate& date)
{
    // dayOfWeek returns 1 for Monday and 7 for Sunday, so Monday selects row 0 and Sunday selects
    // row 6.
    ui->sgSchedule->selectRow(date.dayOfWeek() - 1);
}

// After a save, switches the list to a Custom range and only widens its dates, so that the saved
// record is listed. For example, with a range from the 3rd to the 5th and a record checked in on
// the 7th and out on the 8th, the end date becomes the 8th. m_filling suppresses
// RangeDatesChanged, so the list is filled once, at the end.
void TfrmEditEmployeeTime::BringIntoView(TDateTime checkIn, bool hasCheckOut, TDateTime checkOut)
{
    const QDate inDate = DateTimeConv::ToQDate(checkIn);
    m_filling = true;
    const bool custom = ui->cmbDateRange->currentIndex() == DateRanges::Custom;
    ui->cmbDateRange->setCurrentIndex(DateRanges::Custom);
    EnableRangeDates();
    if (!custom && ui->dtStartDate->date() > ui->dtEndDate->date())
        ui->dtEndDate->setDate(ui->dtStartDate->date());
    if (inDate < ui->dtStartDate->date())
        ui->dtStartDate->setDate(inDate);
    if (inDate > ui->dtEndDate->date())
        ui->dtEndDate->setDate(inDate);
    if (hasCheckOut && DateTimeConv::ToQDate(checkOut) > ui->dtEndDate->date())
        ui->dtEndDate->setDate(DateTimeConv::ToQDate(checkOut));
    m_filling = false;
    FillList();
}

// ---- The record being edited -------------------------------------------------------------------

TTimeEntry TfrmEditEmployeeTime::Entry() const
{
    // The check type is the combo index plus one, the 1..3 used in FillList. An open entry has a
    // check-out of 0.
    TTimeEntry entry;
    entry.CheckIn = Combine(ui->dtCheckInDate->date(), ui->dtCheckInTime->time());
    entry.HasCheckOut = ui->chkCheckout->isChecked();
    entry.CheckOut = entry.HasCheckOut ? Combine(ui->dtCheckOutDate->date(), ui->dtCheckOutTime->time()) : 0;
    entry.CheckType = ui->cmbCheckType->currentIndex() + 1;
    return entry;
}

void TfrmEditEmployeeTime::CheckInChanged()
{
    ShowLength();
    if (m_mode != TMode::Browsing && ui->grpSchedule->isVisible())
        SelectScheduleDay(ui->dtCheckInDate->date());
    // While the record is an open check-in, every change of its time is checked again.
    if (m_mode != TMode::Browsing && !m_filling && !ui->chkCheckout->isChecked() && !OpenRecordAllowed())
        ui->chkCheckout->setChecked(true);
}

// Unticking check-out while editing asks OpenRecordAllowed. On a refusal the box is ticked again
// under a signal blocker, so this handler does not run again, and the two boxes are enabled by
// hand because the blocked toggle will not enable them.
void TfrmEditEmployeeTime::CheckOutToggled(bool checked)
{
    const bool editing = m_mode != TMode::Browsing;
    ui->dtCheckOutDate->setEnabled(editing && checked);
    ui->dtCheckOutTime->setEnabled(editing && checked);
    ShowLength();
    if (editing && !checked && !m_filling && !OpenRecordAllowed()) {
        const QSignalBlocker quiet(ui->chkCheckout);
        ui->chkCheckout->setChecked(true);
        ui->dtCheckOutDate->setEnabled(true);
        ui->dtCheckOutTime->setEnabled(true);
    }
}

// A failed database call counts as a refusal and shows no message of its own. When modifying, the
// CHECKID of the edited row goes to CanBeOpen; when adding, 0 goes. QList::value gives 0 for an
// index that is out of range.
bool TfrmEditEmployeeTime::OpenRecordAllowed()
{
    bool allowed = false;
    const int checkId = m_mode == TMode::Modifying ? m_checkIds.value(m_modifiedRow) : 0;
    if (!AdminForms::Run([&] { allowed = m_records->CanBeOpen(Entry().CheckIn, checkId); }, false))
        return false;
    if (!allowed) {
        ShowMessageBox(mkError, Caption(),
                       tr("You can only insert Check In (without checkout) after the last check out recorded.",
                          "stONLYCHECKIN"));
    }
    return allowed;
}

void TfrmEditEmployeeTime::ShowLength()
{
    const TDateTime checkIn = Combine(ui->dtCheckInDate->date(), ui->dtCheckInTime->time());
    const TDateTime checkOut = Combine(ui->dtCheckOutDate->date(), ui->dtCheckOutTime->time());
    // The difference in days is turned into whole minutes. For example, 08:00 to 12:30 on the same
    // day is 0.1875 of a day, which is 270 minutes. The label stays empty when check-out is
    // unticked or the result is negative.
    const double minutes = std::round((checkOut - checkIn) * DateTimeConv::MinutesPerDay);
    ui->lblTimeToWorkTmp->setText(ui->chkCheckout->isChecked() && minutes >= 0
                                      ? TdtmAppData::MinutesAsHours(minutes).trimmed()
                                      : QString());
}

// No suggestion is made when reading the schedule fails or the day has no schedule (Start 0). The
// check-in becomes a day fraction. A check-in nearer the break end, or equally near, is an
// afternoon shift that ends at End. Otherwise the shift ends at BreakStart, or at End when the day
// has no break. Example: with a start of 08:00 (0.333) and a break end of 13:00 (0.542), a
// check-in at 12:30 (0.521) is 0.188 from the start but 0.021 from the break end, so the
// suggestion is End.
void TfrmEditEmployeeTime::SuggestCheckOut()
{
    if (!m_records)
        return;
    TChecksByDay day;
    if (!AdminForms::Run([&] { day = m_records->DaySchedule(Combine(ui->dtCheckInDate->date(), QTime(0, 0))); },
                         false) ||
        day.Start == 0)
        return;
    const QTime checkIn = ui->dtCheckInTime->time();
    const double time = (checkIn.msecsSinceStartOfDay() / 1000.0) / DateTimeConv::SecondsPerDay;
    const bool afternoon = std::abs(time - day.Start) >= std::abs(time - day.BreakEnd);
    const double suggestion = afternoon || day.BreakStart == 0 ? day.End : day.BreakStart;
    ui->dtCheckOutTime->setTime(TimeOf(suggestion));
}

// ---- Commands ----------------------------------------------------------------------------------

void TfrmEditEmployeeTime::Add()
{
    if (!m_records || m_mode != TMode::Browsing)
        return;
    // The current field values are kept, so CancelEdit can bring them back when no row is
    // selected.
    m_beforeEdit = Entry();
    SetMode(TMode::Adding);
    ui->dtCheckInDate->setFocus();
}

void TfrmEditEmployeeTime::Modify()
{
    const int row = ui->sgChecks->currentRow();
    if (!m_records || m_mode != TMode::Browsing || row < 0 || row >= m_rows.size())
        return;
    m_beforeEdit = Entry();
    // The row is kept for Save, which reselects this index after it refills the list.
    m_modifiedRow = row;
    ShowRecord(row);
    SetMode(TMode::Modifying);
    ui->dtCheckInDate->setFocus();
}

void TfrmEditEmployeeTime::ShowEntry(const TTimeEntry& entry)
{
    m_filling = true;
    ui->dtCheckInDate->setDate(DateTimeConv::ToQDate(entry.CheckIn));
    ui->dtCheckInTime->setTime(DateTimeConv::ToQTime(entry.CheckIn));
    // A stored type outside 1..3 is clamped to the first or the last combo item. For an open entry
    // the check-out boxes keep their previous values.
    ui->cmbCheckType->setCurrentIndex(qBound(0, entry.CheckType - 1, 2));
    ui->chkCheckout->setChecked(entry.HasCheckOut);
    if (entry.HasCheckOut) {
        ui->dtCheckOutDate->setDate(DateTimeConv::ToQDate(entry.CheckOut));
        ui->dtCheckOutTime->setTime(DateTimeConv::ToQTime(entry.CheckOut));
    }
    m_filling = false;
    // Called at the end as well, because setting the same values again emits no change signal.
    ShowLength();
}

void TfrmEditEmployeeTime::ShowRecord(int row)
{
    const TTimeRecord& record = m_rows[row];
    // A record with no check-out is shown as an open entry.
    ShowEntry({record.CheckIn, !record.IsOpen(), record.CheckOut, record.CheckType});
}

bool TfrmEditEmployeeTime::ShowProblem(const TTimeCheck& check)
{
    QString text;
    switch (check.Problem) {
    case TTimeProblem::None:
        return false;
    case TTimeProblem::CheckOutNotAfterCheckIn:
        text = tr("Check Out Date/Time must be greater than Check In Date/Time, please correct it and try again.",
                  "stDATESINCONSISTENCE");
        break;
    case TTimeProblem::EarlyCheckIn:
        text = tr("On: %1, this user cannot check in before: %2", "stCHECKINWEARLY")
                   .arg(AdminForms::DayName(ui->dtCheckInDate->date().dayOfWeek()),
                        m_appData.FormatTimeOfDay(check.DayStart));
        break;
    case TTimeProblem::Overlap:
        text = tr("New Check In/Out Date/Time Combination would cause error, please correct it and try again.",
                  "stNEWDATESERROR");
        break;
    case TTimeProblem::InFuture:
        text = tr("You can not save any record in future time!", "stSAVEINFUTURE");
        break;
    case TTimeProblem::OpenNotLast:
        text = tr("You can only insert Check In (without checkout) after the last check out recorded.",
                  "stONLYCHECKIN");
        break;
    case TTimeProblem::RecordGone:
        text = tr("The time record no longer exists: somebody else changed it meanwhile. The list shows the "
                  "records as they are now.",
                  "stRECORDGONE");
        // The list is refilled because the grid still shows a record that no longer exists.
        FillList();
        break;
    }
    ShowMessageBox(mkError, Caption(), text);
    return true;
}

void TfrmEditEmployeeTime::ShowDone(const QString& text)
{
    if (m_appData.AppRegistry().HideSuccEditEmp)
        return;
    // The choice in the "don't show" box is stored in the registry, and ShowDone stays silent from
    // then on.
    AskWithDontShow(mkInformation, Caption(), text,
                    [this](bool hide) { m_appData.AppRegistry().SetHideSuccEditEmp(hide); }, mbOk);
}

void TfrmEditEmployeeTime::Save()
{
    if (m_mode == TMode::Browsing)
        return;
    const TTimeEntry entry = Entry();
    const bool adding = m_mode == TMode::Adding;
    // Copied before the write, because the refill in BringIntoView is followed by reselecting this
    // row index.
    const int modifiedRow = m_modifiedRow;
    TTimeCheck check;
    const bool written = AdminForms::Run([&] {
        check = adding ? m_records->Add(entry, m_appData.LoggedInEmployee())
                       : m_records->Change(m_checkIds.value(m_modifiedRow), entry, m_appData.LoggedInEmployee());
    });
    // A failed write or a refused entry keeps the dialog in editing mode, so the user can correct
    // the fields. The logged-in employee is recorded as the author of each change.
    if (!written || ShowProblem(check))
        return;
    SetMode(TMode::Browsing);
    AdminForms::Run([&] { BringIntoView(entry.CheckIn, entry.HasCheckOut, entry.CheckOut); }, false);
    if (!adding)
        SelectRow(modifiedRow);
    ShowDone(adding ? tr("The Time Record has been Added Successfully!", "stTIMEREGISTRED")
                    : tr("The Time Record has been Modified Successfully!", "stTIMEMODIFIED"));
}

void TfrmEditEmployeeTime::CancelEdit()
{
    if (m_mode == TMode::Browsing)
        return;
    // The fields show no cancelled values: the selected record's, or what they showed before.
    const int row = ui->sgChecks->currentRow();
    const bool recordSelected = row >= 0 && row < m_rows.size() && ui->sgChecks->selectionModel()->hasSelection();
    if (recordSelected)
        ShowRecord(row);
    else
        ShowEntry(m_beforeEdit);
    SetMode(TMode::Browsing);
    // Without a selected record, the check-out box is ticked under a signal blocker, so no
    // open-record check runs. CheckOutToggled is then called by hand to update the boxes and the
    // length.
    if (!recordSelected) {
        const QSignalBlocker quiet(ui->chkCheckout);
        ui->chkCheckout->setChecked(true);
        CheckOutToggled(true);
    }
}

void TfrmEditEmployeeTime::ShowHistory()
{
    const int row = ui->sgChecks->currentRow();
    if (!m_records || row < 0 || row >= m_rows.size())
        return;
    QStringList lines;
    // Each audit row becomes one paragraph. A failed read leaves the list empty and shows the
    // "never corrected" text.
    AdminForms::Run([&] {
        for (const TAuditRow& change : m_records->History(m_checkIds[row]))
            lines.append(AuditRowText(change));
    }, false);
    ShowMessageBox(mkInformation, Caption(),
                   lines.isEmpty() ? tr("This record was never corrected.", "stNOHISTORY") : lines.join(u"\n\n"_s));
}

void TfrmEditEmployeeTime::Delete()
{
    const int row = ui->sgChecks->currentRow();
    if (!m_records || m_mode != TMode::Browsing || row < 0 || row >= m_rows.size())
        return;
    // Only Yes deletes. A failed call or a refused deletion leaves the list as it is, and a
    // successful one refills the list before the success message.
    if (AskMessage(mkConfirmation, Caption(), tr("Are you sure you want to delete this Time Record?", "stDELETEWARNING"),
                   mbYesNo) != mrYes)
        return;
    TTimeCheck check;
    if (!AdminForms::Run([&] { check = m_records->Delete(m_checkIds[row]); }) || ShowProblem(check))
        return;
    AdminForms::Run([this] { FillList(); }, false);
    ShowDone(tr("Time Record has been deleted Successfully!", "stDELETED"));
}
