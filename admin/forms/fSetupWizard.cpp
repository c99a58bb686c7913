/*
 * Runs a five-step first-run setup dialog: each step is a QAction tied to a numbered button, panel
 * and caption, and only the step that m_wizard reports as current is enabled and highlighted.
 * Triggering a step sets m_running, runs the step's handler through RunGuarded, and then always
 * redraws through ShowStep, so whatever the handler recorded in m_wizard decides which step is
 * current next. The step handlers open the options, group, employee and import dialogs and record
 * each finished step in m_wizard. The last step marks the wizard finished, saves the settings and
 * accepts; closing earlier saves the settings and asks for confirmation.
 */
#include "admin/forms/fSetupWizard.h"

#include "foundation/dmAppData.h"
#include "admin/forms/fAppOptions.h"
#include "admin/forms/fEmployeeEdit.h"
#include "admin/forms/fFirstEmployeeCreation.h"
#include "admin/forms/fGroupEdit.h"
#include "clock/forms/fMainWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/uDatabaseCheck.h"
#include "foundation/uFailureText.h"
#include "interop/uImportKXC.h"
#include "interop/forms/uImportKXCRun.h"
#include "clock/forms/uPictures.h"
#include "interop/forms/uQuickBooksCommands.h"
#include "foundation/forms/uStartupPrompts.h"
#include "foundation/forms/uUnhandledException.h"
#include "foundation/forms/uWaitCursor.h"
#include "ui_fSetupWizard.h"

#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace
{

// The background picture: a JPEG file in the program's folder.
const auto BackgroundFile = u"wizard.dat"_s;
// The %1 is filled with the panel's object name so the rule matches that one frame only. A plain
// QFrame selector would also reach the captions, because QLabel derives from QFrame.
const auto CurrentStepStyle =
    u"QFrame#%1 { background-color: rgb(255, 160, 66); border: 1px solid rgb(214, 120, 30); }"_s;
const auto OtherStepStyle = u"QFrame#%1 { background-color: white; border: 1px solid rgb(210, 210, 210); }"_s;

// Any value other than 2 is shown as English, so an unknown language setting still gets a name.
QString LanguageName(int appLanguage)
{
    // Each language is offered under its own name.
    return appLanguage == 2 ? u"Español"_s : u"English"_s;
}

// Formats a day in the default locale's short date style; it is used for the date range of the
// sample records.
QString ShortDate(TDateTime day)
{
    return QLocale().toString(DateTimeConv::ToQDate(day), QLocale::ShortFormat);
}

} // namespace

// The three arrays are filled in step order, so index i serves step i+1 in every loop.
// CreateActions must come after m_buttons is filled, because it connects each button. ShowStep
// comes last because it enables the entries of m_actions.
TfrmSetupWizard::TfrmSetupWizard(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSetupWizard>()), m_appData(appData), m_wizard(appData)
{
    ui->setupUi(this);
    setWindowIcon(Pictures::Icon());
    m_panels = {ui->pnlStep1, ui->pnlStep2, ui->pnlStep3, ui->pnlStep4, ui->pnlStep5};
    m_captions = {ui->lblStepCaption1, ui->lblStepCaption2, ui->lblStepCaption3, ui->lblStepCaption4,
                  ui->lblStepCaption5};
    m_buttons = {ui->btnStep1, ui->btnStep2, ui->btnStep3, ui->btnStep4, ui->btnStep5};
    // Panels and captions send their events to this dialog, where a left click triggers that
    // step's action (see eventFilter).
    for (int i = 0; i < 5; ++i) {
        m_panels[size_t(i)]->installEventFilter(this);
        m_captions[size_t(i)]->installEventFilter(this);
    }
    CreateActions();
    CreateLanguageMenu();
    // The language is recorded once the switch is done, after the forms were told of it.
    connect(&m_appData, &TdtmAppData::LanguageChanged, this,
            [this](int appLanguage) { ui->btnLanguage->setText(LanguageName(appLanguage)); });
    ShowBackground();
    ApplyTexts();
    ShowStep();
}

TfrmSetupWizard::~TfrmSetupWizard() = default;

// When no setup is needed, nothing is shown and the result is true. Otherwise the result is true
// only if the dialog ends accepted, which happens in actStartAppExecute.
bool TfrmSetupWizard::RunIfNeeded(TdtmAppData& appData, QWidget* parent)
{
    if (!TSetupWizard::SetupNeeded(appData))
        return true;
    TfrmSetupWizard wizard(appData, parent);
    return wizard.exec() == QDialog::Accepted;
}

void TfrmSetupWizard::InstallInto(TfrmMainWindow& window, TdtmAppData& appData)
{
    // Both callbacks capture appData by reference, so the data module must outlive the window that
    // stores them. The first tells whether setup is pending; the second shows the wizard.
    window.SetFirstRunSetup({[&appData] { return TSetupWizard::SetupNeeded(appData); },
                             [&appData](QWidget* parent) { return RunIfNeeded(appData, parent); }});
}

void TfrmSetupWizard::CreateActions()
{
    using THandler = void (TfrmSetupWizard::*)();
    // One row per step, in step order. The table index is also the index into m_buttons and
    // m_actions.
    struct TStepAction {
        const char* Name;
        THandler Handler;
        const char* Shortcut; // the keys 1 to 4 run steps 2 to 5
    };
    static const TStepAction steps[] = {
        {"actDatabaseSetup", &TfrmSetupWizard::actDatabaseSetupExecute, nullptr},
        {"actCreateAdministrator", &TfrmSetupWizard::actCreateAdministratorExecute, "1"},
        {"actSetGeneralSettings", &TfrmSetupWizard::actSetGeneralSettingsExecute, "2"},
        {"actCreateEmployees", &TfrmSetupWizard::actCreateEmployeesExecute, "3"},
        {"actStartApp", &TfrmSetupWizard::actStartAppExecute, "4"},
    };
    // Step i+1 uses steps[i], m_buttons[i] and m_actions[i], so the table rows must stay in step
    // order.
    for (size_t i = 0; i < 5; ++i) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(steps[i].Name));
        if (steps[i].Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(steps[i].Shortcut)));
        const THandler handler = steps[i].Handler;
        connect(action, &QAction::triggered, this, [this, handler] {
            // Step handlers open modal dialogs with their own event loops, where a shortcut could
            // fire another step; while one step runs, any further trigger is dropped.
            if (m_running)
                return;
            m_running = true;
            // The guard clears the flag and redraws the steps on every exit, even when the call
            // leaves by an exception.
            const auto done = qScopeGuard([this] {
                m_running = false;
                ShowStep();
            });
            // Calls the chosen step's member function on this dialog.
            RunGuarded([this, handler] { (this->*handler)(); });
        });
        addAction(action);
        m_actions[i] = action;
        // The button only triggers the action. Button, shortcut and panel click therefore share
        // one guard and one enabled state, and a disabled action ignores trigger().
        connect(m_buttons[i], &QPushButton::clicked, action, &QAction::trigger);
    }
}

void TfrmSetupWizard::CreateLanguageMenu()
{
    // Parented to the button, so the menu is deleted with it.
    auto* menu = new QMenu(ui->btnLanguage);
    menu->setObjectName(u"pmLanguage"_s);
    for (int language : {1, 2}) {
        QAction* choice = menu->addAction(LanguageName(language));
        choice->setObjectName(language == 1 ? u"actEnglish"_s : u"actSpanish"_s);
        connect(choice, &QAction::triggered, this,
                [this, language] { RunGuarded([&] { LanguageChosen(language); }); });
    }
    ui->btnLanguage->setMenu(menu);
}

void TfrmSetupWizard::ShowBackground()
{
    QFile file(m_appData.ProgramDirectory() + BackgroundFile);
    QPixmap picture;
    // Both opening the file and decoding it as JPEG must succeed. A missing file or other data
    // falls through to the gradient.
    if (file.open(QIODevice::ReadOnly) && picture.loadFromData(file.readAll(), "JPG")) {
        ui->imgBackground->setPixmap(picture);
        return;
    }
    // Without the picture: the program's colours behind its icon, whatever the wizard's height.
    ui->imgBackground->setStyleSheet(
        u"QLabel#imgBackground { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
        "stop: 0 rgb(255, 160, 66), stop: 1 rgb(216, 228, 248)); }"_s);
    // The icon is drawn at a fixed 128 by 128 pixels on top of the gradient.
    picture = Pictures::Icon().pixmap(128, 128);
    ui->imgBackground->setPixmap(picture);
}

// Every step other than the current one gets the plain style, an arrow cursor and a disabled
// button and action. Once a handler moves m_wizard on, the step just done can no longer be
// clicked.
void TfrmSetupWizard::ShowStep()
{
    const int current = m_wizard.Step();
    for (int step = 1; step <= 5; ++step) {
        const size_t i = size_t(step - 1);
        const bool isCurrent = step == current;
        m_panels[i]->setStyleSheet(
            (isCurrent ? CurrentStepStyle : OtherStepStyle).arg(m_panels[i]->objectName()));
        m_captions[i]->setCursor(isCurrent ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_panels[i]->setCursor(isCurrent ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_buttons[i]->setEnabled(isCurrent);
        m_actions[i]->setEnabled(isCurrent);
    }
    // Indexes with current - 1, so Step() must return 1 to 5. As the default button, the current
    // step runs on Enter.
    m_buttons[size_t(current - 1)]->setDefault(true);
}

void TfrmSetupWizard::ApplyTexts()
{
    ui->btnLanguage->setText(LanguageName(m_appData.Language()));
}

QString TfrmSetupWizard::Caption() const
{
    return windowTitle();
}

bool TfrmSetupWizard::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release of the left button counts, so a press-and-drag that ends elsewhere does not
    // run a step.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t i = 0; i < 5; ++i) {
            // Clicks on a step whose action is disabled fall through to normal handling; returning
            // true consumes the click that ran a step.
            if ((watched == m_panels[i] || watched == m_captions[i]) && m_actions[i]->isEnabled()) {
                m_actions[i]->trigger();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSetupWizard::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange when a translator is installed or removed; this reloads the dialog's
    // designer texts.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TfrmSetupWizard::LanguageChosen(int appLanguage)
{
    m_appData.SetLanguage(appLanguage);
}

void TfrmSetupWizard::SaveSettings()
{
    // A save failure is shown to the user and not passed on, so closing and the start step go on
    // regardless.
    try {
        m_appData.AppRegistry().Save();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, Caption(), error.Message(), error.Details());
    }
}

void TfrmSetupWizard::reject()
{
    // Also reached by Escape and the window's close button. The settings are saved before the
    // question, so they are kept even when the user stays in the wizard.
    SaveSettings();
    // When setup is unfinished, any answer but Yes returns without closing.
    if (!m_wizard.Finished() &&
        AskMessage(mkConfirmation, Caption(),
                   tr("The wizard has not finished the application setup. Do you want to quit anyway?",
                      "stCLOSEWIZARD"),
                   mbYesNo) != mrYes)
        return;
    QDialog::reject();
}

// ---- Step 1: operation mode and database -------------------------------------------------------

void TfrmSetupWizard::actDatabaseSetupExecute()
{
    // A snapshot taken before the options dialog, whose database page can change the stored
    // settings; it is used to put them back if the new database fails.
    const TAppOptions previous = TAppOptions::From(m_appData.AppRegistry());
    TfrmAppOptions options(m_appData, this);
    options.ShowPageOnly(opDatabase);
    options.SetSavedMessage(false);
    // A connection is tried only when the dialog was accepted. A cancel returns without rolling
    // back.
    if (options.exec() != QDialog::Accepted || !ConnectChosenDatabase(previous))
        return;
    // When this returns true, the user is told the database is already configured.
    if (m_wizard.DatabaseChosen())
        ShowMessageBox(
            mkInformation, Caption(),
            tr("This database has been previously configured. It's not necessary to continue with the "
               "Setup Wizard.",
               "stDBISCONFIGURED"));
}

// Example: the check reports NoTables. The user answers No, so the previous settings are restored
// and the result is false. With Yes, CreateTables runs, and its outcome is judged below like any
// first check.
bool TfrmSetupWizard::ConnectChosenDatabase(const TAppOptions& previous)
{
    const TAppOptions chosen = TAppOptions::From(m_appData.AppRegistry());
    TDatabaseCheck check;
    {
        const TWaitCursor wait;
        // The wait cursor is scoped to the check so it is gone before the question box appears.
        check = TDatabaseChecker::Check(chosen.DatabaseType, chosen.ConnectionSettings());
    }
    if (check.Outcome == TDatabaseCheck::NoTables) {
        const QString question = check.Message + u'\n' +
                                 TfrmAppOptions::tr("Do you want to create them now?", "stCREATETABLESNOW");
        if (AskMessage(mkWarning, Caption(), question, mbYesNo) != mrYes) {
            RestoreDatabaseSettings(previous);
            return false;
        }
        const TWaitCursor wait;
        check = TDatabaseChecker::CreateTables(chosen.DatabaseType, chosen.ConnectionSettings());
    }
    // NoTables after CreateTables means the tables still do not exist, and it is handled as a
    // failure.
    if (check.Outcome == TDatabaseCheck::Failed || check.Outcome == TDatabaseCheck::NoTables) {
        RestoreDatabaseSettings(previous);
        ShowMessageBox(mkError, Caption(),
                       check.Message + u"\n\n" +
                           tr("The previous database settings have been kept.", "stWIZDATABASEKEPT"),
                       check.Details);
        return false;
    }
    // The data module now opens the chosen database: its tables, company settings and station.
    TDialogStartupPrompts prompts(
        [this](TAppRegistry& settings) { return EditDatabaseSettings(settings, this); });
    const TWaitCursor wait;
    // The wait cursor stays for the whole startup; its result is the step's result.
    return m_appData.Startup(prompts);
}

void TfrmSetupWizard::RestoreDatabaseSettings(const TAppOptions& previous)
{
    // Writes the snapshot's database settings back into the registry and saves them, so the stored
    // choice is the old one again.
    TAppRegistry& settings = m_appData.AppRegistry();
    previous.StoreDatabaseTo(settings);
    SaveSettings();
}

// ---- Step 2: the administrator -----------------------------------------------------------------

bool TfrmSetupWizard::EnsureGroupExists()
{
    // With a group already there, nothing is shown.
    if (m_wizard.GroupExists())
        return true;
    // A new database has no group yet; the administrator needs one.
    ShowMessageBox(
        mkInformation, Caption(),
        tr("Every employee belongs to a group, which gives the work schedule. Please create the first "
           "group now.",
           "stWIZFIRSTGROUP"));
    TfrmGroupEdit group(m_appData, this);
    // The editor's result is ignored; only whether a group exists afterwards counts, so a
    // cancelled editor leaves step 2 undone.
    group.exec();
    return m_wizard.GroupExists();
}

void TfrmSetupWizard::actCreateAdministratorExecute()
{
    if (!EnsureGroupExists())
        return;
    TfrmEmployeeEdit editor(m_appData, this);
    editor.ResetForNew();
    editor.SetFirstEmployee();
    // Step 2 is recorded only when the editor was accepted and an administrator really exists.
    if (editor.exec() != QDialog::Accepted || !m_wizard.AdministratorExists())
        return;
    m_wizard.AdministratorCreated();
}

// ---- Step 3: general settings ------------------------------------------------------------------

void TfrmSetupWizard::actSetGeneralSettingsExecute()
{
    // Only the company page is shown, and the options dialog's saved message is turned off.
    TfrmAppOptions options(m_appData, this);
    options.ShowPageOnly(opCompany);
    options.SetSavedMessage(false);
    if (options.exec() != QDialog::Accepted)
        return;
    m_wizard.GeneralSettingsSet();
    // Applies the language now stored in the registry, after the step is recorded.
    m_appData.SetLanguage(m_appData.AppRegistry().AppLanguage);
}

// ---- Step 4: the first employees ---------------------------------------------------------------

void TfrmSetupWizard::actCreateEmployeesExecute()
{
    // The returned choice is compared with TSetupWizard's es values; any other value counts as
    // cancel and leaves step 4 undone.
    const int choice = TfrmFirstEmployeeCreation::Ask(m_appData.QuickBooksInstalled(), this);
    bool done = false;
    switch (choice) {
    case TSetupWizard::esManual:
        done = CreateEmployeesManually();
        break;
    case TSetupWizard::esQuickBooks:
        done = ImportFromQuickBooks();
        break;
    case TSetupWizard::esVersion1:
        done = ImportFromVersion1();
        break;
    case TSetupWizard::esSampleRecords:
        done = CreateSampleRecords();
        break;
    default: // Cancel
        return;
    }
    if (done)
        m_wizard.EmployeesCreated();
}

bool TfrmSetupWizard::CreateEmployeesManually()
{
    // Opens one fresh editor for each employee until the user stops.
    for (;;) {
        TfrmEmployeeEdit editor(m_appData, this);
        editor.ResetForNew();
        if (editor.exec() != QDialog::Accepted) {
            // Cancelling the editor marks the whole wizard finished and counts step 4 as done.
            m_wizard.SetFinished();
            return true;
        }
        // Any answer but Yes ends the loop with the step done.
        if (AskMessage(mkConfirmation, Caption(), tr("Create another employee?", "stANOTHEREMPLOYEE"),
                       mbYesNo) != mrYes)
            return true;
    }
}

bool TfrmSetupWizard::ImportFromQuickBooks()
{
    // The import's result decides whether step 4 is recorded.
    return ImportEmployeesFromQuickBooks(m_appData, DefaultQuietSave(m_appData), this);
}

bool TfrmSetupWizard::ImportFromVersion1()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Select Database", "stSELECTDATABASE"), QString(),
        TDBImportKXC1::tr("Access Database", "stACCESSDATABASEFILTER") + u" (*.mdb *.MDB)"_s);
    // An empty name means the file dialog was cancelled, so the step is not done.
    if (fileName.isEmpty())
        return false;
    // Whatever the import's outcome (it tells it), the setup goes on to the start.
    ImportVersion1Data(m_appData, fileName);
    return true;
}

bool TfrmSetupWizard::CreateSampleRecords()
{
    // The QPointer goes null if the notice is deleted meanwhile.
    QPointer<TfrmMyMessageDlg> notice =
        ShowProgressNotice(tr("Creation of Dummy Records", "stDUMMYTITLE"),
                           tr("Dummy Records are being created. Please, wait...", "stDUMMYMSG"));
    // The total is set before the records are made; the callback below then reports each position
    // against it.
    NotifyProgress(notice, pmSetTotal, TSetupWizard::SampleProgressRange());
    try {
        const TWaitCursor wait;
        // Returns the first and last day of the records created, shown below in short date form.
        const auto [first, last] = m_wizard.CreateSampleRecords(
            tr("Give our guests a fancy dinner", "stDUMMYGET"),
            tr("Show the city to our guests", "stDUMMYSHOW"), m_appData.GetServerTime(),
            [&notice](int position) { NotifyProgress(notice, pmSetDone, position); });
        CloseNotice();
        ShowMessageBox(mkInformation, tr("Records succesfully added!", "stDUMMYDONETITLE"),
                       tr("Dummy Records have been added from %1 to %2. Everyone has the password: '950'.",
                          "stDUMMYDONE")
                           .arg(ShortDate(first), ShortDate(last)));
    } catch (...) {
        CloseNotice();
        const TFailureText failure =
            TFailureText::Of(TFailureText::ChangesNotSaved(), std::current_exception());
        ShowMessageBox(mkError, Caption(), failure.Message, failure.Details);
    }
    // Returns true even after a failure, so step 4 is recorded as done either way.
    return true;
}

// ---- Step 5: start ------------------------------------------------------------------------------

void TfrmSetupWizard::actStartAppExecute()
{
    // Marks the wizard finished and saves before accepting, so RunIfNeeded returns true.
    m_wizard.SetFinished();
    SaveSettings();
    accept();
}
