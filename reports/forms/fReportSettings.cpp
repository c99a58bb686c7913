/*
 * Collects whom a report covers, its period and its options, and hands them back through
 * Selection, StartDate, EndDate, SelectionText and Request once the caller has shown the dialog
 * modally. The radio buttons lead to SelectionChanged, which refills the checkable list from the
 * database through FillList. Every change to the list, the dates or the range ends in UpdateState,
 * which enables or disables Ok. The caller sets the options, a fixed employee or the disabled
 * single-employee choice before showing; showEvent then picks the starting selection unless an
 * employee is fixed. m_filling keeps FillList's own item changes from reaching UpdateState.
 */
#include "reports/forms/fReportSettings.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/uClock.h"
#include "foundation/uDateTime.h"
#include "foundation/uFormatters.h"
#include "ui_fReportSettings.h"

#include <QAction>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace
{
constexpr int IdRole = Qt::UserRole; // the group's or employee's id; group headings carry none
}

TfrmReportSettings::TfrmReportSettings(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmReportSettings>()), m_appData(appData),
      m_sql(u"fReportSettings"_s)
{
    ui->setupUi(this);
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    // Both date edits show the locale's short date format.
    ui->dtStartRange->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    ui->dtEndRange->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // The options list and its title stay hidden until SetOptions gets a non-empty list.
    ui->lbxOptions->setVisible(false);
    ui->lblOptionsTitle->setVisible(false);

    auto* selectAll = new QAction(this);
    auto* unselectAll = new QAction(this);
    selectAll->setObjectName(u"actSelectAll"_s);
    unselectAll->setObjectName(u"actUnselectAll"_s);
    // ApplyTexts finds these two actions by position in chkInclude->actions(), so select all must
    // be added first and unselect all second.
    ui->chkInclude->addAction(selectAll);
    ui->chkInclude->addAction(unselectAll);
    const auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < ui->chkInclude->count(); ++i) {
            // Only checkable items are touched, so the bold group headings in the employee list
            // never get a check box.
            if (ui->chkInclude->item(i)->flags() & Qt::ItemIsUserCheckable)
                ui->chkInclude->item(i)->setCheckState(state);
        }
    };
    connect(selectAll, &QAction::triggered, this, [=] { checkAll(Qt::Checked); });
    connect(unselectAll, &QAction::triggered, this, [=] { checkAll(Qt::Unchecked); });
    // Must run after the two actions are added, since it sets their texts by index. On this first
    // call the combo is empty, its current index is -1, and it starts on LastWeek.
    ApplyTexts();

    for (QRadioButton* button : {ui->rbAllEmployees, ui->rbSomeGroups, ui->rbSomeEmployees})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires both for the button that loses the check and for the one that gains
            // it; reacting only to `on` makes SelectionChanged run once per switch.
            if (on)
                SelectionChanged();
        });
    connect(ui->chkInclude, &QListWidget::itemChanged, this, [this] {
        // addItem's setCheckState in FillList emits itemChanged for each new item; m_filling skips
        // those, and SelectionChanged calls UpdateState once after the fill.
        if (!m_filling)
            UpdateState();
    });
    connect(ui->cmbRange, &QComboBox::currentIndexChanged, this, &TfrmReportSettings::RangeChanged);
    connect(ui->dtStartRange, &QDateEdit::dateChanged, this, &TfrmReportSettings::UpdateState);
    connect(ui->dtEndRange, &QDateEdit::dateChanged, this, &TfrmReportSettings::UpdateState);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmReportSettings::Accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    const auto openHelp = [this] {
        Help::Open(m_appData, u"reportsettings.html"_s, this);
    };
    connect(help, &QAction::triggered, this, openHelp);
    connect(ui->btnHelp, &QPushButton::clicked, this, openHelp);
    // Fills the dates from the starting range (LastWeek) and runs UpdateState once.
    RangeChanged();
}

TfrmReportSettings::~TfrmReportSettings() = default;

void TfrmReportSettings::ApplyTexts()
{
    // The index is kept so that a language change leaves the chosen range in place. The items must
    // stay in TRange's order, because RangeChanged casts the index to TRange.
    const int range = ui->cmbRange->currentIndex();
    // Without blocking, clear() and the refill would call RangeChanged and overwrite dates the
    // user set for Period.
    ui->cmbRange->blockSignals(true);
    ui->cmbRange->clear();
    ui->cmbRange->addItems({tr("Today", "stRANGETODAY"), tr("This Week", "stRANGETHISWEEK"),
                            tr("Last Week", "stRANGELASTWEEK"), tr("This Month", "stRANGETHISMONTH"),
                            tr("Last Month", "stRANGELASTMONTH"), tr("Period", "stRANGEPERIOD")});
    ui->cmbRange->setCurrentIndex(range < 0 ? LastWeek : range);
    ui->cmbRange->blockSignals(false);
    ui->chkInclude->actions().at(0)->setText(tr("Select All", "stSELECTALL"));
    ui->chkInclude->actions().at(1)->setText(tr("Unselect all", "stUNSELECTALL"));
    ui->lblGroupTitle->setText(ui->rbSomeEmployees->isChecked() ? tr("Employees to Include", "stEMPLOYEESINC")
                                                                : tr("Groups to Include", "stGROUPSINC"));
}

void TfrmReportSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // A language change that arrives before the constructor has added the two actions would
        // make actions().at(0) fail, so ApplyTexts waits until they exist.
        if (!ui->chkInclude->actions().isEmpty())
            ApplyTexts();
    }
    QDialog::changeEvent(event);
}

void TfrmReportSettings::SetOptions(const QStringList& options)
{
    ui->lbxOptions->clear();
    for (const QString& option : options) {
        auto* item = new QListWidgetItem(option, ui->lbxOptions);
        // Options start unchecked. OptionChecked reads them by index, so the order of `options`
        // decides which request field each one sets in Request.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ui->lbxOptions->setVisible(!options.isEmpty());
    ui->lblOptionsTitle->setVisible(!options.isEmpty());
}

void TfrmReportSettings::SetFixedEmployee(int employeeId)
{
    m_fixedEmployee = employeeId;
    // With signals blocked, SelectionChanged does not run, so no list is loaded for the hidden
    // selection.
    ui->rbSomeEmployees->blockSignals(true);
    ui->rbSomeEmployees->setChecked(true);
    ui->rbSomeEmployees->blockSignals(false);
    for (QWidget* widget : {static_cast<QWidget*>(ui->rgEmployeeSelection), static_cast<QWidget*>(ui->lblEmployeeSelection),
                            static_cast<QWidget*>(ui->lblGroupTitle), static_cast<QWidget*>(ui->chkInclude)})
        widget->setVisible(false);
    // showEvent skips choosing a starting button because m_fixedEmployee is now non-zero; Ok
    // depends only on the dates.
    UpdateState();
}

void TfrmReportSettings::DisableSomeEmployees()
{
    m_someEmployeesDisabled = true;
    // Only the button is disabled; a check it already has is left as it is.
    ui->rbSomeEmployees->setEnabled(false);
}

void TfrmReportSettings::showEvent(QShowEvent* event)
{
    if (!m_fixedEmployee) {
        const bool administrator = m_appData.AdministratorMode();
        ui->rbAllEmployees->setEnabled(administrator);
        // Only an administrator may choose all employees, so a supervisor starts on groups.
        QRadioButton* initial = administrator ? ui->rbAllEmployees : ui->rbSomeGroups;
        // setChecked on a button that is already checked emits no toggled, so SelectionChanged is
        // called directly to fill the list.
        if (initial->isChecked())
            SelectionChanged();
        else
            initial->setChecked(true);
    }
    UpdateState();
    adjustSize();
    QDialog::showEvent(event);
}

void TfrmReportSettings::SelectionChanged()
{
    // Every choice except all employees needs the list.
    const bool list = !ui->rbAllEmployees->isChecked();
    ui->lblGroupTitle->setVisible(list);
    ui->chkInclude->setVisible(list);
    ApplyTexts();
    if (list)
        FillList();
    UpdateState();
    adjustSize();
}

void TfrmReportSettings::FillList()
{
    // Stays set for the whole fill, so the itemChanged signal of each new item does not call
    // UpdateState.
    m_filling = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->chkInclude->clear();
    TDBManager& db = m_appData.DBManager();
    // A supervisor sees the own group only.
    const bool ownGroupOnly = !m_appData.AdministratorMode();
    const bool employees = ui->rbSomeEmployees->isChecked();
    const auto addItem = [this](const QString& text, int id) {
        auto* item = new QListWidgetItem(text, ui->chkInclude);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(IdRole, id);
    };
    struct TGroup {
        int Id;
        QString Name;
    };
    QList<TGroup> groups;
    {
        auto rows = db.Open(m_sql.GetStatement(u"LOADGROUPS"_s));
        for (; !rows->Eof(); rows->Next()) {
            const int id = rows->FieldByName(u"GROUPID"_s).AsInteger();
            if (!ownGroupOnly || id == m_appData.LoggedInGroup())
                groups.append({id, rows->FieldByName(u"GROUPNAME"_s).AsString()});
        }
    }
    for (const TGroup& group : groups) {
        if (!employees) {
            addItem(group.Name, group.Id);
            continue;
        }
        auto rows = db.OpenFmt(m_sql.GetStatement(u"LOADEMPLOYEES"_s), {group.Id});
        // A group without employees gets no heading.
        if (rows->Eof())
            continue;
        auto* heading = new QListWidgetItem(group.Name, ui->chkInclude);
        // The heading is enabled but not checkable and carries no IdRole, so CheckedIds and
        // checkAll both pass over it.
        heading->setFlags(Qt::ItemIsEnabled);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        for (; !rows->Eof(); rows->Next()) {
            // The four spaces indent employees under their group's heading.
            addItem(u"    "_s + Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                                   rows->FieldByName(u"LASTNAME"_s).AsString()),
                    rows->FieldByName(u"EMPLOYEEID"_s).AsInteger());
        }
    }
    QGuiApplication::restoreOverrideCursor();
    m_filling = false;
}

// The form lists the shared named periods, in their order, and then a period of the user's own.
static_assert(int(TfrmReportSettings::LastMonth) == int(DateRanges::LastMonth));

std::pair<QDate, QDate> TfrmReportSettings::RangeDates(TRange range, QDate today)
{
    // Period has no computed dates and returns two null QDates. RangeChanged never asks for it, so
    // the dates the user typed stay.
    if (range == Period)
        return {};
    // The other values are cast to DateRanges::TRange by number; the static_assert ties the two
    // enums together up to LastMonth.
    return DateRanges::For(static_cast<DateRanges::TRange>(range), today);
}

void TfrmReportSettings::RangeChanged()
{
    const auto range = static_cast<TRange>(ui->cmbRange->currentIndex());
    const bool period = range == Period;
    ui->dtStartRange->setEnabled(period);
    ui->dtEndRange->setEnabled(period);
    // For a named range the dates are computed from today and shown disabled; only Period lets the
    // user edit them.
    if (!period) {
        const auto [first, last] = RangeDates(range, DateTimeConv::ToQDate(TClock::Now()));
        ui->dtStartRange->setDate(first);
        ui->dtEndRange->setDate(last);
    }
    UpdateState();
}

bool TfrmReportSettings::DatesValid() const
{
    return ui->dtEndRange->date() >= ui->dtStartRange->date();
}

void TfrmReportSettings::UpdateState()
{
    // The warning shows when the end date lies before the start date, for example a start on the
    // 10th and an end on the 9th.
    ui->lblIvalidDate->setVisible(!DatesValid());
    // With all employees Ok stays enabled and only refuses to close on invalid dates.
    const bool ok = ui->rbAllEmployees->isChecked() || (DatesValid() && (m_fixedEmployee > 0 || !CheckedIds().isEmpty()));
    ui->btnOk->setEnabled(ok);
}

void TfrmReportSettings::Accept()
{
    // Ok can be enabled with all employees even when the dates are invalid, so the dates are
    // checked again here.
    if (DatesValid() && ui->btnOk->isEnabled())
        accept();
}

QList<int> TfrmReportSettings::CheckedIds() const
{
    QList<int> ids;
    for (int i = 0; i < ui->chkInclude->count(); ++i) {
        const QListWidgetItem* item = ui->chkInclude->item(i);
        // Headings carry no IdRole data and fail isValid(), so only group or employee ids reach
        // the list.
        if (item->checkState() == Qt::Checked && item->data(IdRole).isValid())
            ids.append(item->data(IdRole).toInt());
    }
    return ids;
}

TReportSelection TfrmReportSettings::Selection() const
{
    // A fixed employee counts as a selection of employees.
    if (m_fixedEmployee > 0 || ui->rbSomeEmployees->isChecked())
        return TReportSelection::Employees;
    return ui->rbSomeGroups->isChecked() ? TReportSelection::Groups : TReportSelection::AllEmployees;
}

QDate TfrmReportSettings::StartDate() const
{
    return ui->dtStartRange->date();
}

QDate TfrmReportSettings::EndDate() const
{
    return ui->dtEndRange->date();
}

bool TfrmReportSettings::OptionChecked(int index) const
{
    const QListWidgetItem* item = ui->lbxOptions->item(index);
    return item && item->checkState() == Qt::Checked;
}

QString TfrmReportSettings::SelectionText() const
{
    // A fixed employee 42 gives "42"; checked ids 3 and 7 give "3,7"; nothing checked gives an
    // empty string.
    if (m_fixedEmployee > 0)
        return QString::number(m_fixedEmployee);
    QStringList ids;
    for (int id : CheckedIds())
        ids << QString::number(id);
    return ids.join(u',');
}

TReportRequest TfrmReportSettings::Request(TReportKind kind) const
{
    TReportRequest request;
    request.Kind = kind;
    request.StartDate = DateTimeConv::FromQDate(StartDate());
    request.LastDay = DateTimeConv::FromQDate(EndDate());
    request.Selection = Selection();
    // The fixed employee, when set, replaces whatever the list holds.
    request.Ids = m_fixedEmployee > 0 ? QList<int>{m_fixedEmployee} : CheckedIds();
    // The option indexes follow the order the caller passed to SetOptions: an employee time report
    // reads three options, every other kind reads only the first.
    if (kind == TReportKind::EmployeeTime) {
        request.ShowStations = OptionChecked(0);
        request.OneEmployeePerPage = OptionChecked(1);
        request.ShowCorrections = OptionChecked(2);
    } else {
        request.IncludeDetails = OptionChecked(0);
    }
    return request;
}
