/*
 * Drives the three-page export wizard: page one picks checked employees and a date range, Next has
 * the worker (TExportTimesToQuickBooks) load QuickBooks' employees and wage items, page two maps
 * each kind of time to a wage item, and Export has the worker prepare the time sheets and send
 * them while page three shows progress and a log. All QuickBooks calls in this form go through the
 * worker; the form hands it the list's employee ids and texts, the two dates and the four wage
 * names, and gets progress lines back through the callback set in the constructor.
 */
#include "interop/forms/fExportToQuickBooks.h"
#include "ui_fExportToQuickBooks.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uBackgroundWork.h"
#include "foundation/uClock.h"
#include "foundation/uDateTime.h"
#include "interop/forms/uQuickBooksErrors.h"
#include "foundation/forms/uWaitCursor.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

TfrmExportToQuickBooks::TfrmExportToQuickBooks(TdtmAppData& appData, TQBSessionManagerFactory factory,
                                               QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmExportToQuickBooks>()), m_appData(appData),
      m_worker(appData, std::move(factory))
{
    ui->setupUi(this);
    ui->chkEmployees->addAction(ui->actSelectAll);
    ui->chkEmployees->addAction(ui->actUnselectAll);
    // Progress reported by the worker lands in AddLogLine, which fills page three's progress bar
    // and log.
    m_worker.SetProgress([this](int percent, const QString& line) { AddLogLine(percent, line); });
    FillEmployeeList();
    // Set before currentIndexChanged is connected below, so cmbRangeChange does not run here; it
    // is called explicitly once all connections exist.
    ui->cmbRange->setCurrentIndex(DateRanges::LastWeek);

    connect(ui->actSelectAll, &QAction::triggered, this, [this] { SetAllChecked(true); });
    connect(ui->actUnselectAll, &QAction::triggered, this, [this] { SetAllChecked(false); });
    connect(ui->chkEmployees, &QListWidget::itemChanged, this, &TfrmExportToQuickBooks::UpdateButtons);
    connect(ui->cmbRange, &QComboBox::currentIndexChanged, this, &TfrmExportToQuickBooks::cmbRangeChange);
    connect(ui->dtStartRange, &QDateEdit::dateChanged, this, &TfrmExportToQuickBooks::UpdateButtons);
    connect(ui->dtEndRange, &QDateEdit::dateChanged, this, &TfrmExportToQuickBooks::UpdateButtons);
    connect(ui->btnNext, &QPushButton::clicked, this, &TfrmExportToQuickBooks::btnNextClick);
    connect(ui->btnExport, &QPushButton::clicked, this, &TfrmExportToQuickBooks::btnExportClick);
    connect(ui->btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Copies the whole export log as plain text.
    connect(ui->btnCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->reExportLog->toPlainText()); });
    ui->pgcSteps->setCurrentWidget(ui->tabStep1);
    // Fills both dates from the chosen range and sets Next's state, which the earlier
    // setCurrentIndex could not trigger.
    cmbRangeChange();
}

TfrmExportToQuickBooks::~TfrmExportToQuickBooks() = default;

void TfrmExportToQuickBooks::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The index is saved and restored around retranslateUi so the chosen range survives a
        // language change.
        const int range = ui->cmbRange->currentIndex();
        ui->retranslateUi(this);
        ui->cmbRange->setCurrentIndex(range);
    }
    QDialog::changeEvent(event);
}

void TfrmExportToQuickBooks::showEvent(QShowEvent* event)
{
    // Ranges are computed from today's date, so recomputing on show keeps "last week" and the like
    // matching the day the window appears; a Custom range keeps the user's dates.
    cmbRangeChange();
    QDialog::showEvent(event);
}

void TfrmExportToQuickBooks::FillEmployeeList()
{
    // Blocks itemChanged so UpdateButtons does not run once per new item. Each item keeps the
    // employee id under Qt::UserRole, which btnExportClick reads back.
    const QSignalBlocker blocker(ui->chkEmployees);
    ui->chkEmployees->clear();
    for (const TExportEmployee& employee : m_worker.ProgramEmployees()) {
        auto* item = new QListWidgetItem(employee.ListText, ui->chkEmployees);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, employee.EmployeeId);
    }
}

void TfrmExportToQuickBooks::SetAllChecked(bool checked)
{
    {
        // Signals are blocked for the loop and UpdateButtons runs once afterwards instead of once
        // per item.
        const QSignalBlocker blocker(ui->chkEmployees);
        for (int i = 0; i < ui->chkEmployees->count(); ++i)
            ui->chkEmployees->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    UpdateButtons();
}

void TfrmExportToQuickBooks::cmbRangeChange()
{
    // The items of cmbRange are DateRanges' first six, "Period" being Custom.
    const auto range = DateRanges::TRange(ui->cmbRange->currentIndex());
    // A preset range overwrites both dates and locks them; Custom leaves the dates as they are and
    // unlocks them. setDate fires dateChanged only when the date differs, so UpdateButtons also
    // runs at the end.
    if (range != DateRanges::Custom) {
        const auto [start, end] = DateRanges::For(range, TClock::CurrentDateTime().date());
        ui->dtStartRange->setDate(start);
        ui->dtEndRange->setDate(end);
    }
    ui->dtStartRange->setEnabled(range == DateRanges::Custom);
    ui->dtEndRange->setEnabled(range == DateRanges::Custom);
    UpdateButtons();
}

void TfrmExportToQuickBooks::UpdateButtons()
{
    bool anyChecked = false;
    // Stops at the first checked item.
    for (int i = 0; i < ui->chkEmployees->count() && !anyChecked; ++i)
        anyChecked = ui->chkEmployees->item(i)->checkState() == Qt::Checked;
    // Equal dates count as a one-day range; a start of 2 March with an end of 1 March disables
    // Next.
    ui->btnNext->setEnabled(anyChecked && ui->dtEndRange->date() >= ui->dtStartRange->date());
}

void TfrmExportToQuickBooks::btnNextClick()
{
    // QuickBooks' employees must be loaded before CheckEmployees looks them up, and wage items are
    // loaded only when some employee is left. Any QuickBooks error keeps the wizard on page one.
    try {
        const TWaitCursor wait;
        m_worker.LoadQuickBooksEmployees();
        if (!CheckEmployees()) {
            ShowMessageBox(mkError, QString(), tr("None employee is selected. Nothing to do!", "stNOTHINGTODO"));
            return;
        }
        m_worker.LoadWageItems();
        FillWageLists();
    } catch (const EQuickBooksError& error) {
        ShowQuickBooksError(error);
        return;
    }
    ui->pgcSteps->setCurrentWidget(ui->tabStep2);
}

bool TfrmExportToQuickBooks::CheckEmployees()
{
    bool anyLeft = false;
    // Employees are matched by the item's text, not by its id. Unchecking an item fires
    // itemChanged, so UpdateButtons may disable Next. With three checked employees, one unknown
    // and one without time data, two messages appear and true is returned for the one left.
    for (int i = 0; i < ui->chkEmployees->count(); ++i) {
        QListWidgetItem* item = ui->chkEmployees->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const TQBEmployee* qbEmployee = m_worker.FindQuickBooksEmployee(item->text());
        if (!qbEmployee) {
            item->setCheckState(Qt::Unchecked);
            ShowMessageBox(mkError, QString(),
                           tr("The employee \"%1\" does not exist in QuickBooks® and will be removed from the list!",
                              "stEMPLOYEENOTFOUND")
                               .arg(item->text()));
        } else if (!qbEmployee->UsesTimeData) {
            item->setCheckState(Qt::Unchecked);
            ShowMessageBox(mkError, QString(),
                           tr("The employee \"%1\" does not have enabled the QuickBooks® setting: \"Use time data "
                              "to create paychecks\".Enabling this setting is mandatory to export time sheet "
                              "information.",
                              "stUSETIMEDATA")
                               .arg(item->text()));
        } else {
            anyLeft = true;
        }
    }
    return anyLeft;
}

std::array<QComboBox*, 4> TfrmExportToQuickBooks::WageLists() const
{
    // The position in this array is the wage category index: FillWageLists casts it to
    // TQBWageCategory and btnExportClick uses it as the index into TWageNames, so the order
    // decides which kind of time goes to which wage item.
    return {ui->cmbRegular, ui->cmbExtra, ui->cmbSick, ui->cmbVacation};
}

void TfrmExportToQuickBooks::FillWageLists()
{
    // Every combo box gets the same names; only the preselected entry differs per category.
    const QStringList names = m_worker.WageNames();
    // Without a list from QuickBooks (IIF files) the user types the wage items' names.
    const bool typed = !m_worker.ListsWageItems();
    const auto lists = WageLists();
    for (size_t kind = 0; kind < lists.size(); ++kind) {
        QComboBox* list = lists[kind];
        list->clear();
        list->setEditable(typed);
        list->addItems(names);
        // PreselectIndex picks each category's starting entry from the names.
        list->setCurrentIndex(TExportTimesToQuickBooks::PreselectIndex(names, TQBWageCategory(kind)));
    }
}

void TfrmExportToQuickBooks::btnExportClick()
{
    QList<TExportEmployee> employees;
    // Each checked item becomes an employee built from its stored id and its text.
    for (int i = 0; i < ui->chkEmployees->count(); ++i) {
        const QListWidgetItem* item = ui->chkEmployees->item(i);
        if (item->checkState() == Qt::Checked)
            employees.append({item->data(Qt::UserRole).toInt(), item->text()});
    }
    TExportTimesToQuickBooks::TWageNames wages;
    const auto lists = WageLists();
    // currentText, so a typed wage name counts as well as a listed one.
    for (size_t kind = 0; kind < lists.size(); ++kind)
        wages[kind] = lists[kind]->currentText();

    QList<TEmployeeTimeSheet> sheets;
    // Preparing happens before anything is sent and before the page changes, so a failure leaves
    // the user on page two with the choices intact.
    try {
        const TWaitCursor wait;
        sheets = m_worker.Prepare(employees, ui->dtStartRange->date(), ui->dtEndRange->date(), wages);
    } catch (const Exception& error) {
        // Nothing was sent: the user chooses the missing wage item and tries again.
        ShowMessageBox(mkError, QString(), error.Message());
        return;
    }

    // The page switches before sending so the progress shows; Copy and Ok stay disabled until
    // AddLogLine sees the bar at 100.
    ui->pgcSteps->setCurrentWidget(ui->tabStep3);
    ui->btnCopy->setEnabled(false);
    ui->btnOk->setEnabled(false);
    try {
        const TWaitCursor wait;
        const TExportSummary summary = m_worker.Send(sheets);
        // For instance Refused holding 2 entries with Exported at 8 gives "refused 2 of the
        // entries ... The other 8 entries were exported."
        if (!summary.Refused.isEmpty())
            ShowMessageBox(mkWarning, QString(),
                           tr("QuickBooks® refused %1 of the entries; the export log lists each with its reason. "
                              "The other %2 entries were exported.",
                              "stQBENTRIESREFUSED")
                               .arg(summary.Refused.size())
                               .arg(summary.Exported));
    } catch (const Exception& error) {
        // What was sent stays in QuickBooks; the log shows how far the export got, and the
        // window's close box ends the wizard.
        if (const auto* qbError = dynamic_cast<const EQuickBooksError*>(&error))
            ShowQuickBooksError(*qbError);
        else
            ShowMessageBox(mkError, QString(), error.Message());
    }
}

void TfrmExportToQuickBooks::AddLogLine(int percent, const QString& line)
{
    // The bar's value is read back instead of percent, and Copy and Ok become usable once it reads
    // 100 or more.
    ui->pbExport->setValue(percent);
    ui->reExportLog->appendPlainText(line);
    const bool finished = ui->pbExport->value() >= 100;
    ui->btnCopy->setEnabled(finished);
    ui->btnOk->setEnabled(finished);
    // Lets the log repaint while the export keeps the GUI thread busy, with user input held back
    // so no button acts mid-export.
    BackgroundWork::LetEventsRun(QEventLoop::ExcludeUserInputEvents);
}
