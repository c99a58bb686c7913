/*
 * Dialog that edits one employee group and its weekly schedule grid. The grid is built in code,
 * with seven day rows of four time boxes plus read-only hours and minutes boxes. A row's tag is
 * (day+1)×10, and m_currentRow holds the current row's tag, or 0 for none. An event filter on the
 * time boxes drives the grid: focus entering a row first checks the row being left, focus leaving
 * a box validates it, and Up/Down move between days. m_tracking is on from the first show until
 * done, which gates change tracking and row checks. Accept checks the name, every row and the
 * rates before saving through TEmployeeGroups.
 */
#include "admin/forms/fGroupEdit.h"

#include "foundation/dmAppData.h"
#include "clock/forms/fCheckOutReasons.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/uAdminForms.h"
#include "foundation/forms/uKeyFilters.h"
#include "ui_fGroupEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
// The colour of the current row and of the day labels.
const QColor CurrentRowColour(219, 223, 234);

// The style sheet replaces any the widget had. Both the day labels and the grid boxes are coloured
// this way.
void Paint(QWidget* widget, const QColor& colour)
{
    widget->setStyleSheet(u"background-color: %1;"_s.arg(colour.name()));
}

// Pads to at least two digits: 7 gives "07", while 125 stays "125".
QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}
} // namespace

// Starts from a new group shown in the controls; LoadGroup replaces it when an existing group is
// edited. The filter is installed on the rate, tolerance and time boxes so eventFilter can fill
// empty rates and run the grid logic.
TfrmGroupEdit::TfrmGroupEdit(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmGroupEdit>()), m_appData(appData), m_groups(appData),
      m_group(TEmployeeGroup::NewGroup())
{
    ui->setupUi(this);
    // With only the enabled and checkable flags, items can be ticked but not selected or edited.
    for (int row = 0; row < ui->clAuthentication->count(); ++row)
        ui->clAuthentication->item(row)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    for (QLineEdit* rate : {ui->edtRegularRate, ui->edtExtraRate, ui->edtSickRate, ui->edtVacRate}) {
        AdminForms::SetUpRateBox(rate);
        rate->installEventFilter(this);
    }
    TControlValidator::SignedIntegerKeys(ui->edtTolerance);
    ui->edtTolerance->installEventFilter(this);
    ui->edtGroupName->setMaxLength(GroupColumns::GroupName);
    // Clicking Duplicate leaves the focus in the grid, so GridFocusLeft does not check the row on
    // the way; DuplicateRow runs its own check.
    ui->btnDuplicate->setFocusPolicy(Qt::NoFocus);
    BuildScheduleGrid();
    ShowGroup(m_group);

    connect(ui->btnOk, &QPushButton::clicked, this, [this] { AdminForms::Run([this] { Accept(); }); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmGroupEdit::reject);
    connect(ui->btnDuplicate, &QPushButton::clicked, this, &TfrmGroupEdit::DuplicateRow);
    const auto help = [this] {
        // The help page follows whether a stored group is being edited (nonzero m_groupId) or a
        // new one added.
        Help::Open(m_appData, m_groupId ? u"editgroup.html"_s : u"addgroup.html"_s, this);
    };
    connect(ui->btnHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
    connect(ui->clAuthentication, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { AuthenticationChanged(ui->clAuthentication->row(item)); });
    connect(ui->chkCheckOutReason, &QCheckBox::clicked, this, &TfrmGroupEdit::CheckOutReasonClicked);
    // The application-wide focus signal also sees moves to controls that are not filtered, which
    // is how leaving the grid for the name or a button is noticed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { GridFocusLeft(now); });
    // MarkModified still ignores every change until m_tracking is set at the first show.
    ConnectChanges();
    UpdateActions();
}

TfrmGroupEdit::~TfrmGroupEdit() = default;

QString TfrmGroupEdit::Caption() const
{
    return m_groupId ? tr("Edit Employee Group", "stEditGroup") : tr("New Employee Group", "stNewGroup");
}

void TfrmGroupEdit::BuildScheduleGrid()
{
    QGridLayout* grid = ui->laySchedule;
    // Six headers. The last one, "Time to Work", spans the two grid columns of the hours and
    // minutes boxes.
    for (int column = 0; column < 6; ++column) {
        m_headers[size_t(column)] = new QLabel(ui->grpSchedule);
        grid->addWidget(m_headers[size_t(column)], 0, column, 1, column == 5 ? 2 : 1);
    }
    for (int day = 0; day < 7; ++day) {
        // Monday is 10 and Sunday 70. A box adds its column plus one, so Wednesday's Lunch box is
        // 32, and its hours and minutes boxes are 35 and 36.
        const int tag = (day + 1) * 10;
        QLabel* label = new QLabel(ui->grpSchedule);
        label->setAutoFillBackground(true);
        Paint(label, CurrentRowColour);
        label->setProperty("tag", tag);
        m_dayLabels[size_t(day)] = label;
        grid->addWidget(label, day + 1, 0);
        for (int column = 0; column < 4; ++column) {
            auto* box = new QLineEdit(ui->grpSchedule);
            box->setObjectName(u"edtTime%1"_s.arg(tag + column + 1));
            box->setProperty("tag", tag + column + 1);
            box->setMaxLength(11); // "hh:mm:ss pm"
            box->installEventFilter(this);
            m_times[size_t(day)][size_t(column)] = box;
            grid->addWidget(box, day + 1, column + 1);
        }
        for (int column = 4; column < 6; ++column) {
            auto* box = new QLineEdit(ui->grpSchedule);
            // Hours and minutes are only computed, by ShowTimeToWork. They get no filter and no
            // focus, so DayOf never finds them.
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setMaximumWidth(40);
            box->setProperty("tag", tag + column + 1);
            (column == 4 ? m_hours : m_minutes)[size_t(day)] = box;
            grid->addWidget(box, day + 1, column + 1);
        }
    }
    ApplyDayTexts();
    PaintRows();
}

void TfrmGroupEdit::ApplyDayTexts()
{
    const QString headers[] = {tr("Day", "stDAYCOLUMN"),     tr("Starts", "stSTARTS"), tr("Lunch", "stLUNCH"),
                               tr("Returns", "stRETURNS"), tr("Leaves", "stLEAVES"),
                               tr("Time to Work", "stTIMETOWORK")};
    for (size_t column = 0; column < m_headers.size(); ++column)
        m_headers[column]->setText(headers[column]);
    const QString hints[] = {tr("Time to start the working day", "stSTARTSHINT"),
                             tr("Time to take a lunch", "stLUNCHHINT"),
                             tr("Time to return from lunch", "stRETURNSHINT"),
                             tr("Time to finish the working day", "stLEAVESHINT")};
    for (int day = 0; day < 7; ++day) {
        m_dayLabels[size_t(day)]->setText(u"  "_s + AdminForms::DayName(day + 1));
        for (int column = 0; column < 4; ++column)
            m_times[size_t(day)][size_t(column)]->setToolTip(hints[column]);
        m_hours[size_t(day)]->setToolTip(tr("Time that the employee must work per day", "stTIMETOWORKHINT"));
        m_minutes[size_t(day)]->setToolTip(m_hours[size_t(day)]->toolTip());
    }
    setWindowTitle(Caption());
}

void TfrmGroupEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The grid's labels and tooltips are made in code rather than in the form, so
        // retranslateUi alone would leave them in the old language.
        ApplyDayTexts();
    }
    QDialog::changeEvent(event);
}

void TfrmGroupEdit::LoadGroup(int groupId)
{
    // m_groupId is set only after Load returns, so a raising Load leaves the dialog as a new
    // group.
    m_group = m_groups.Load(groupId);
    m_groupId = groupId;
    ShowGroup(m_group);
    setWindowTitle(Caption());
}

void TfrmGroupEdit::ShowGroup(const TEmployeeGroup& group)
{
    ui->edtGroupName->setText(group.Name);
    AdminForms::ShowRate(ui->edtRegularRate, group.RegularRate);
    AdminForms::ShowRate(ui->edtExtraRate, group.ExtraRate);
    AdminForms::ShowRate(ui->edtSickRate, group.SickRate);
    AdminForms::ShowRate(ui->edtVacRate, group.VacationRate);
    // Stored levels outside 0..2 are clamped to the nearest entry.
    ui->cmbPrivileges->setCurrentIndex(qBound(0, group.PrivilegesLevel, 2));
    {
        // Blocked so that AuthenticationChanged cannot re-tick a box while the two are set one
        // after the other. For example, a password-only group briefly has both boxes unticked.
        const QSignalBlocker quiet(ui->clAuthentication);
        ui->clAuthentication->item(0)->setCheckState(group.AuthFingerprint ? Qt::Checked : Qt::Unchecked);
        ui->clAuthentication->item(1)->setCheckState(group.AuthPassword ? Qt::Checked : Qt::Unchecked);
    }
    ui->chkCheckOutReason->setChecked(group.CheckOutReason);
    ui->chkCheckInEarly->setChecked(group.CheckInEarly);
    ui->edtTolerance->setText(QString::number(group.Tolerance));
    ui->cbxToleranceType->setCurrentIndex(qBound(0, group.ToleranceType, 2));
    for (int day = 0; day < 7; ++day) {
        const TDaySchedule& schedule = group.Days[size_t(day)];
        const double times[] = {schedule.Start, schedule.Lunch, schedule.Returns, schedule.Leaves};
        for (int column = 0; column < 4; ++column)
            m_times[size_t(day)][size_t(column)]->setText(m_appData.FormatTimeOfDay(times[column]));
        // The stored minutes are shown as they are; they are recomputed only when a row passes
        // CheckRow.
        ShowTimeToWork(day, schedule.MinutesToWork);
    }
}

void TfrmGroupEdit::ConnectChanges()
{
    // textEdited fires only on typing, not on setText. Loading and DuplicateRow's copies therefore
    // do not count as changes by themselves.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &TfrmGroupEdit::MarkModified);
    for (QComboBox* box : {ui->cmbPrivileges, ui->cbxToleranceType})
        connect(box, &QComboBox::activated, this, &TfrmGroupEdit::MarkModified);
    connect(ui->chkCheckInEarly, &QCheckBox::clicked, this, &TfrmGroupEdit::MarkModified);
    connect(ui->edtGroupName, &QLineEdit::textChanged, this, &TfrmGroupEdit::UpdateActions);
}

void TfrmGroupEdit::MarkModified()
{
    // Before the first show nothing counts as a change.
    if (m_tracking)
        m_modified = true;
}

void TfrmGroupEdit::UpdateActions()
{
    ui->btnOk->setEnabled(!ui->edtGroupName->text().trimmed().isEmpty());
    // No row, or Sunday (70), leaves Duplicate disabled, since Duplicate copies into the following
    // day.
    ui->btnDuplicate->setEnabled(m_currentRow != 0 && m_currentRow != 70);
}

void TfrmGroupEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show. Only the first one starts tracking and makes Monday (10) the current
    // row.
    if (m_tracking)
        return;
    m_tracking = true;
    m_currentRow = 10;
    PaintRows();
    UpdateActions();
}

// ---- Schedule grid ---------------------------------------------------------------------------

int TfrmGroupEdit::DayOf(QObject* box) const
{
    // Compares pointers against the 28 time boxes only.
    for (int day = 0; day < 7; ++day) {
        for (QLineEdit* time : m_times[size_t(day)]) {
            if (time == box)
                return day;
        }
    }
    return -1;
}

bool TfrmGroupEdit::eventFilter(QObject* watched, QEvent* event)
{
    const int day = DayOf(watched);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (day >= 0 && event->type() == QEvent::FocusIn) {
        EnterRow(day);
    } else if (day >= 0 && event->type() == QEvent::FocusOut && !m_checking) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            CheckTimeBox(edit);
    } else if (day >= 0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MoveVertically(edit, key == Qt::Key_Up ? -1 : 1);
            // Consumed, so the line edit never sees the arrow key. Up from Monday wraps to Sunday.
            return true;
        }
    } else if (day < 0 && edit && event->type() == QEvent::FocusOut) {
        // Leaving an empty rate or tolerance box shows its zero.
        if (edit == ui->edtTolerance) {
            if (edit->text().trimmed().isEmpty())
                edit->setText(u"0"_s);
        } else {
            AdminForms::FillEmptyRate(edit);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGroupEdit::FocusLater(QWidget* widget)
{
    // Set now, the box becomes the dialog's focus once the message has given the activation back;
    // set again after the events under way, which may still move the focus.
    widget->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
}

void TfrmGroupEdit::EnterRow(int day)
{
    const int row = (day + 1) * 10;
    // Moving within the same row, or before any row is current, needs no check. Moving from
    // Monday's to Tuesday's boxes runs CheckRow(0), and Tuesday becomes current only if it passes.
    if (m_currentRow != 0 && m_currentRow != row && !CheckRow(m_currentRow / 10 - 1))
        return; // the check put the focus back into the failing row
    m_currentRow = row;
    PaintRows();
    UpdateActions();
}

void TfrmGroupEdit::PaintRows()
{
    for (int day = 0; day < 7; ++day) {
        // Only the row whose tag equals m_currentRow is tinted, for example day 2 when
        // m_currentRow is 30.
        const QColor colour = (day + 1) * 10 == m_currentRow ? CurrentRowColour : QColor(Qt::white);
        for (QLineEdit* box : m_times[size_t(day)])
            Paint(box, colour);
        Paint(m_hours[size_t(day)], colour);
        Paint(m_minutes[size_t(day)], colour);
    }
}

void TfrmGroupEdit::GridFocusLeft(QWidget* now)
{
    // Only a move to another control of this dialog leaves the grid; a message box does not.
    if (!m_tracking || m_checking || !now || now->window() != this || DayOf(now) >= 0 || m_currentRow == 0)
        return;
    // The current row stays current; its times are checked and its time to work refreshed.
    CheckRow(m_currentRow / 10 - 1);
}

bool TfrmGroupEdit::CheckTimeBox(QLineEdit* box)
{
    QString problem;
    try {
        // Text that TimeOfDayForSQL cannot read raises and is reported as a format error. A "null"
        // result, for an empty box, is accepted.
        const QString time = TdtmAppData::TimeOfDayForSQL(box->text());
        if (time != u"null"_s && time.toDouble() == 0) {
            // A stored 0 means an empty box, so midnight cannot be kept as a time.
            problem = tr("A schedule time cannot be 00:00: the schedule reads 00:00 as no time, so a shift cannot "
                         "start at midnight. Enter %1 instead.",
                         "stMIDNIGHT")
                          .arg(m_appData.FormatTimeOfDay(DateTimeConv::EncodeTime(0, 1)));
        }
    } catch (const Exception&) {
        problem = tr("Incorrect Time Value! Please correct it.", "stTIMEFORMATERROR");
    }
    if (problem.isEmpty())
        return true;
    // Set while the message shows, so the focus moves it causes do not start another check.
    m_checking = true;
    ShowMessageBox(mkError, Caption(), problem);
    m_checking = false;
    // The focus returns to the failing box so the user corrects it first.
    FocusLater(box);
    return false;
}

// Stops at the first box that fails. That box has already shown its message and been given the
// focus.
bool TfrmGroupEdit::ReadRow(int day, std::array<double, 4>* times)
{
    for (int column = 0; column < 4; ++column) {
        QLineEdit* box = m_times[size_t(day)][size_t(column)];
        if (!CheckTimeBox(box))
            return false;
        const QString text = box->text().trimmed();
        // An empty box reads as 0, the same value a stored empty time has.
        const double value = text.isEmpty() ? 0 : TdtmAppData::TimeOfDayForSQL(text).toDouble();
        (*times)[size_t(column)] = value;
    }
    return true;
}

bool TfrmGroupEdit::CheckRow(int day)
{
    std::array<double, 4> times{};
    if (!ReadRow(day, &times))
        return false;
    const ScheduleRules::TRowCheck check = ScheduleRules::CheckRow(times);
    if (check.Passed()) {
        // A passing row gets its time to work recomputed from its four times.
        ShowTimeToWork(day, ScheduleRules::TimeToWork(times));
        return true;
    }
    m_checking = true;
    // One message per problem, then the focus goes to the column the check chose.
    for (ScheduleRules::TProblem problem : check.Problems) {
        ShowMessageBox(mkError, Caption(),
                       problem == ScheduleRules::TProblem::OutOfOrder
                           ? tr("Incorrect Time Ranges! Please correct them.", "stDATESERROR")
                           : tr("Incomplete Check In / Out Relation", "stRELATIONINCOMPLETE"));
    }
    m_checking = false;
    FocusLater(m_times[size_t(day)][size_t(check.FocusColumn)]);
    return false;
}

void TfrmGroupEdit::ShowTimeToWork(int day, int minutes)
{
    // 510 minutes show as "08" and "30".
    m_hours[size_t(day)]->setText(TwoDigits(minutes / 60));
    m_minutes[size_t(day)]->setText(TwoDigits(minutes % 60));
}

void TfrmGroupEdit::MoveVertically(QLineEdit* box, int step)
{
    const int day = DayOf(box);
    // The column comes from the tag: Wednesday's Lunch box, 32, gives 32 % 10 - 1 = 1.
    const int column = box->property("tag").toInt() % 10 - 1;
    // Wraps around the week: Monday up gives (0 - 1 + 7) % 7 = 6, Sunday; Sunday down gives 0.
    m_times[size_t((day + step + 7) % 7)][size_t(column)]->setFocus(Qt::OtherFocusReason);
}

// ---- Other controls --------------------------------------------------------------------------

void TfrmGroupEdit::AuthenticationChanged(int row)
{
    QListWidget* list = ui->clAuthentication;
    // Both unticked would leave no way to identify the group's employees.
    if (list->item(0)->checkState() != Qt::Checked && list->item(1)->checkState() != Qt::Checked) {
        // At least one method stays: the change is undone.
        const QSignalBlocker quiet(list);
        // Re-ticks the item just unticked, with signals blocked so this handler is not entered
        // again.
        list->item(row)->setCheckState(Qt::Checked);
        return;
    }
    // Gated on visibility rather than on m_tracking.
    if (isVisible())
        m_modified = true;
}

void TfrmGroupEdit::CheckOutReasonClicked(bool checked)
{
    MarkModified();
    // When EnsureReasonsExist returns false, the box is unticked again.
    if (checked && !EnsureReasonsExist(m_appData, true, this))
        ui->chkCheckOutReason->setChecked(false);
}

void TfrmGroupEdit::DuplicateRow()
{
    if (m_currentRow == 0 || m_currentRow == 70)
        return;
    const int day = m_currentRow / 10 - 1;
    // The source row must pass before it is copied.
    if (!CheckRow(day))
        return;
    if (AskOkCancel(mkConfirmation, Caption(),
                    tr("Are you sure you want to copy times from %1 to %2?", "stDuplicate")
                        .arg(AdminForms::DayName(day + 1), AdminForms::DayName(day + 2))) != mrOk)
        return;
    // The time-to-work texts are copied as well. setText marks nothing as changed, so MarkModified
    // is called explicitly.
    for (int column = 0; column < 4; ++column)
        m_times[size_t(day + 1)][size_t(column)]->setText(m_times[size_t(day)][size_t(column)]->text());
    m_hours[size_t(day + 1)]->setText(m_hours[size_t(day)]->text());
    m_minutes[size_t(day + 1)]->setText(m_minutes[size_t(day)]->text());
    MarkModified();
    // The next day becomes current: copying Monday (day 0) makes m_currentRow 20.
    m_currentRow = (day + 2) * 10;
    PaintRows();
    UpdateActions();
    // Focus lands in the row already current, so EnterRow runs no check.
    m_times[size_t(day + 1)][0]->setFocus(Qt::OtherFocusReason);
}

bool TfrmGroupEdit::ReadControls(TEmployeeGroup* group)
{
    // A new group carries 0.
    group->GroupId = m_groupId;
    group->Name = ui->edtGroupName->text();
    const std::pair<QLineEdit*, double*> rates[] = {{ui->edtRegularRate, &group->RegularRate},
                                                    {ui->edtExtraRate, &group->ExtraRate},
                                                    {ui->edtSickRate, &group->SickRate},
                                                    {ui->edtVacRate, &group->VacationRate}};
    for (const auto& [edit, rate] : rates) {
        // The first rate that cannot be read stops the save, with its message and the focus on
        // that box.
        if (!AdminForms::ReadRate(edit, rate)) {
            ShowMessageBox(mkError, Caption(), tr("'%1' is not a number.", "stNOTANUMBER").arg(edit->text()));
            edit->setFocus();
            return false;
        }
    }
    group->PrivilegesLevel = ui->cmbPrivileges->currentIndex();
    group->AuthFingerprint = ui->clAuthentication->item(0)->checkState() == Qt::Checked;
    group->AuthPassword = ui->clAuthentication->item(1)->checkState() == Qt::Checked;
    group->CheckOutReason = ui->chkCheckOutReason->isChecked();
    group->CheckInEarly = ui->chkCheckInEarly->isChecked();
    group->Tolerance = ui->edtTolerance->text().trimmed().toInt(); // empty: 0
    group->ToleranceType = ui->cbxToleranceType->currentIndex();
    for (int day = 0; day < 7; ++day) {
        std::array<double, 4> times{};
        ReadRow(day, &times);
        group->Days[size_t(day)] = {times[0], times[1], times[2], times[3],
                                    m_hours[size_t(day)]->text().toInt() * 60 + m_minutes[size_t(day)]->text().toInt()};
    }
    return true;
}

void TfrmGroupEdit::Accept()
{
    // The name is checked before any row message appears.
    if (m_groups.NameTaken(m_groupId, ui->edtGroupName->text())) {
        ShowMessageBox(mkError, Caption(),
                       tr("This name already exists in the system. Please try with another one.", "stNameDuplicated"));
        ui->edtGroupName->setFocus();
        return;
    }
    // Every row, not only the current one: a row is never stored incomplete or out of order.
    for (int day = 0; day < 7; ++day) {
        if (!CheckRow(day))
            return;
    }
    TEmployeeGroup group;
    if (!ReadControls(&group))
        return;
    const int groupId = m_groups.Save(group);
    // Kept unchanged on this failure, so the dialog still holds what it had.
    if (groupId == 0) { // another station took the name meanwhile
        ShowMessageBox(mkError, Caption(),
                       tr("This name already exists in the system. Please try with another one.", "stNameDuplicated"));
        return;
    }
    m_groupId = groupId;
    m_group = group;
    m_group.GroupId = groupId;
    // Cleared so that no close warning follows a saved group.
    m_modified = false;
    accept();
}

void TfrmGroupEdit::done(int result)
{
    m_tracking = false; // closing moves the focus: no row checks on the way out
    QDialog::done(result);
}

void TfrmGroupEdit::reject()
{
    // Cancel, Escape and the window's close button all come here. The question is asked only after
    // a change.
    if (m_modified &&
        AskOkCancel(mkConfirmation, Caption(),
                    tr("Are you sure you want to close without saving?", "stCloseWarning")) != mrOk)
        return;
    // Calls done directly, since QDialog::reject would come back into this override.
    done(Rejected);
}
