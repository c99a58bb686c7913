/*
 * The identification dialog for punches and sessions: an employee is found by fingerprint search,
 * by bar code or by choosing from a sorted list, then proven by fingerprint, password, both or
 * neither, as that employee's settings ask, with a check-out reason and note when required.
 * Identify() is the entry point: it searches the fingerprint before the dialog shows when a reader
 * is present and matching is on, else it runs the dialog, and it returns the employee id or -1.
 * Reader work runs on a background worker in WaitOnReader while the dialog only shows a prompt;
 * Cancel reaches it through a shared stop flag and m_rejectAfterWait. Slot exceptions are stored
 * by Guarded and rethrown from ShowDialog once exec returns. Once m_resultEmployeeId is 1 or more,
 * later choices and login attempts are ignored.
 */
#include "clock/forms/fPassword.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uBackgroundWork.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/forms/uKeyFilters.h"
#include "foundation/uLog.h"
#include "clock/uPunchEngine.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"
#include "ui_fPassword.h"

#include <QDeadlineTimer>

#include <QAbstractItemView>
#include <QCollator>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

// Passed to ShowTimedMessage for every refusal box shown by ShowRefusal.
constexpr int RefusalSeconds = 4;
// EMPLOYEES.BARCODE and EMPLOYEES.USERPASSWORD.
constexpr int BarCodeLength = 50;
constexpr int PasswordLength = 50; // typed; the column holds its hash
// Used for both the capture time-out message and the reader's own failure text in
// IdentifyByFingerprint.
constexpr int NotInPlaceSeconds = 3;

// Only a key press counts, so the release of Enter is never mistaken for a second press; both the
// main Return key and the keypad Enter match.
bool IsEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only because the event type was checked first.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Lets eventFilter tell Shift+Enter, which the note keeps as a line break, from a plain Enter.
bool IsShiftEnter(const QEvent* event)
{
    return IsEnterKey(event) && static_cast<const QKeyEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
}

// The lists show their entries alphabetically, whatever order the database gives.
void FillSorted(QComboBox* list, QList<TIdEntry> entries)
{
    // Collation follows the locale and ignores case; the stable sort keeps the database order for
    // entries whose texts compare equal.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TIdEntry& a, const TIdEntry& b) { return collator.compare(a.Text, b.Text) < 0; });
    // Clearing and refilling emit index changes; blocking them keeps actLoginUpdate, which is
    // connected to the reason list, from running on a half-filled list.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const TIdEntry& entry : entries)
        list->addItem(entry.Text, entry.Id);
    // No entry is preselected, so an employee or reason has to be picked by the user.
    list->setCurrentIndex(-1);
}

void ShowRefusal(const QString& text)
{
    ShowTimedMessage(mkError, QString(), text, RefusalSeconds);
}

// Only an explicit Yes counts: any other result, including closing the box, is a No.
bool AskYes(int kind, const QString& text)
{
    return AskMessage(kind, QString(), text, mbYesNo) == mrYes;
}

} // namespace

// Wraps each slot so an exception does not pass through Qt's event loop: the latest one is kept in
// m_failure and the dialog is rejected, so ShowDialog can rethrow it after exec returns. The call
// goes to this class's reject(), so during a finger wait it only cancels the capture.
template <typename Handler> void TfrmPassword::Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        m_failure = std::current_exception();
        reject();
    }
}

TfrmPassword::TfrmPassword(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPassword>()), m_appData(appData), m_identification(appData)
{
    ui->setupUi(this);
    // A fixed-size dialog with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Buttons of our own: the box would give standard buttons Qt's texts again at a language switch.
    btnOk = ui->DialogButtons->addButton(QString(), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(u"btnOk"_s);
    btnCancel = ui->DialogButtons->addButton(QString(), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(u"btnCancel"_s);
    // The bar-code field takes digits only; each field is capped at its column's length.
    TControlValidator::DigitKeys(ui->edtBarCode);
    LimitToColumn(ui->edtBarCode, BarCodeLength);
    LimitToColumn(ui->edtPassword, PasswordLength);
    LimitToColumn(ui->memNote, TPunchEngine::NoteLength);
    // Codes are padded to one width: a fixed-pitch font lines the names up.
    ui->cmbReason->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The reason and note controls stay hidden until SetMode switches to pmCheckOutReason.
    for (QWidget* reasonControl : {static_cast<QWidget*>(ui->lblReason), static_cast<QWidget*>(ui->cmbReason),
                                   static_cast<QWidget*>(ui->lblNote), static_cast<QWidget*>(ui->memNote)})
        reasonControl->hide();

    // Enter in the reason list and in the note moves the focus on instead of reaching the dialog.
    ui->cmbReason->installEventFilter(this);
    ui->cmbReason->view()->window()->installEventFilter(this); // its drop-down closing
    ui->memNote->installEventFilter(this);
    // `activated` fires only on a user's choice, so SelectListEntry's programmatic selection never
    // starts a login.
    connect(ui->cmbUserList, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { cmbUserListChange(index); }); });
    connect(ui->edtBarCode, &QLineEdit::returnPressed, this, [this] { Guarded([this] { edtBarCodeEnter(); }); });
    connect(ui->edtPassword, &QLineEdit::returnPressed, this, [this] { Guarded([this] { TryLogin(); }); });
    connect(ui->actLogin, &QAction::triggered, this, [this] { Guarded([this] { TryLogin(); }); });
    // Ok only tries to log in: the dialog closes once somebody is identified.
    connect(btnOk, &QPushButton::clicked, ui->actLogin, &QAction::trigger);
    connect(ui->DialogButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ok's enabled state follows the typed password and the chosen reason.
    connect(ui->edtPassword, &QLineEdit::textChanged, this, &TfrmPassword::actLoginUpdate);
    connect(ui->cmbReason, &QComboBox::currentIndexChanged, this, &TfrmPassword::actLoginUpdate);

    ApplyTexts();
    // At construction no password has been typed, so Ok starts disabled.
    actLoginUpdate();
}

TfrmPassword::~TfrmPassword() = default;

// ---- Modes and lists ---------------------------------------------------------------------------

QString TfrmPassword::ModeCaption(TPasswordMode mode)
{
    // Both check-out modes share one caption, and it is also returned for any value the switch
    // does not name.
    switch (mode) {
    case pmAdministrator:
        return tr("Administrator Login", "stCAPADMLOGIN");
    case pmUser:
        return tr("User Login", "stCAPUSERLOGIN");
    case pmCheckIn:
        return tr("Password for Check In", "stCAPCHECKIN");
    case pmCheckOut:
    case pmCheckOutReason:
        break;
    }
    return tr("Password for Check Out", "stCAPCHECKOUT");
}

// Reasons are loaded the first time the reason mode is set, and employees the first time any mode
// is set; later calls reuse the filled lists.
void TfrmPassword::SetMode(TPasswordMode mode)
{
    m_mode = mode;
    m_listFilter = TIdentification::ListFilter(mode);
    const bool withReason = mode == pmCheckOutReason;
    if (withReason && !m_reasonsLoaded)
        LoadReasons();
    for (QWidget* reasonControl : {static_cast<QWidget*>(ui->lblReason), static_cast<QWidget*>(ui->cmbReason),
                                   static_cast<QWidget*>(ui->lblNote), static_cast<QWidget*>(ui->memNote)})
        reasonControl->setVisible(withReason);
    setWindowTitle(ModeCaption(mode));
    // Only the height changes: the reason controls need the taller form.
    setFixedSize(width(), withReason ? FormHeightWithReason : FormHeight);
    if (!m_employeesLoaded)
        LoadEmployees();
    actLoginUpdate();
}

void TfrmPassword::LoadEmployees()
{
    FillSorted(ui->cmbUserList, m_identification.Employees(m_listFilter));
    m_employeesLoaded = true;
}

void TfrmPassword::LoadReasons()
{
    QList<TIdEntry> entries;
    for (const TCheckOutReason& reason : TCheckOutReasons(m_appData).Load())
        entries.append({TCheckOutReasons::FormatReasonEntry(reason.Code, reason.Name), reason.ReasonId});
    FillSorted(ui->cmbReason, entries);
    m_reasonsLoaded = true;
}

int TfrmPassword::ReasonId() const
{
    // -1 when no reason is chosen.
    return ui->cmbReason->currentIndex() < 0 ? -1 : ui->cmbReason->currentData().toInt();
}

QString TfrmPassword::Note() const { return ui->memNote->toPlainText(); }

// ---- Identification ----------------------------------------------------------------------------

bool TfrmPassword::ReaderPresent() const
{
    // Both the availability flag and an existing reader object are needed.
    const TStationDevices& devices = TStationDevices::Of(m_appData);
    return devices.ReaderAvailable() && devices.Reader();
}

int TfrmPassword::Identify()
{
    // A caller that never called SetMode still gets the employee list, filled for the current
    // mode.
    if (!m_employeesLoaded)
        SetMode(m_mode);
    if (ReaderPresent() && m_appData.AppRegistry().MatchFingerprints)
        return IdentifyByFingerprint();
    return ShowDialog();
}

int TfrmPassword::ShowDialog()
{
    // A failure stored by Guarded is rethrown here; std::exchange clears it so a later ShowDialog
    // does not rethrow the same one.
    const int result = exec();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    // A rejected or cancelled dialog gives -1.
    return result == Accepted ? m_resultEmployeeId : -1;
}

int TfrmPassword::IdentifyByFingerprint()
{
    // An automation-server reader captures first, inside the worker, and the captured template is
    // passed to the search; a libfprint reader is searched with empty text and captures during the
    // search.
    TVelloxBSP& reader = *TStationDevices::Of(m_appData).Reader();
    QString captured;
    if (reader.Kind() == TReaderKind::AutomationServer) {
        // Shared ownership keeps the captured string alive for the worker and this function
        // however the wait ends.
        const auto taken = std::make_shared<QString>();
        if (WaitOnReader(TStationDevices::Of(m_appData).Reader(), [taken](TVelloxBSP& capturing) {
                *taken = capturing.Capture();
                return !taken->isEmpty();
            }))
            captured = *taken;
    }
    // A libfprint reader takes the finger within the search: a failure to take one raises.
    std::optional<int> found;
    // No search is made after a Cancel, or when an automation-server reader took nothing.
    if (!m_rejectAfterWait && (!captured.isEmpty() || reader.Kind() == TReaderKind::Libfprint)) {
        try {
            found = SearchFingerprint(captured, true, m_mode == pmAdministrator, m_resultEmployeeId, m_employeeName);
        } catch (const EVelloxError&) {
            if (reader.Kind() == TReaderKind::AutomationServer)
                throw;
        }
    }
    if (!found) {
        // With no search result the dialog never opens and the caller gets -1; the user who
        // cancelled sees no message.
        if (!m_rejectAfterWait && reader.LastError() == TVelloxBSP::CaptureTimeout)
            ShowTimedMessage(mkError, QString(), tr("Your fingerprint is not in-place!", "stTIMEOUT"),
                             NotInPlaceSeconds);
        else if (!m_rejectAfterWait && !reader.LastFailure().isEmpty())
            ShowTimedMessage(mkError, QString(), reader.LastFailure(), NotInPlaceSeconds);
        return -1;
    }
    // Found returns the id that SearchFingerprint stored; NotValid ends without the password
    // offer, and any other result falls through to it.
    switch (*found) {
    case FingerprintSearch::Found:
        return m_resultEmployeeId;
    case FingerprintSearch::NotValid:
        return -1;
    }
    const QString offer =
        m_mode == pmAdministrator
            ? tr("Your fingerprint is not registered or you don't have administrator privileges.\n"
                 "Do you want to use password identification instead?",
                 "stNOTADMPRIVILEGES")
            : tr("Your fingerprint is incorrectly placed or not properly registered. \n"
                 "Do you want to use password authentication instead?",
                 "stFINGERERRORPASSWD");
    if (!AskYes(mkInformation, offer))
        return -1;
    // The finger was tried already: the dialog asks for the password of whoever is chosen.
    m_fingerprintDone = true;
    return ShowDialog();
}

int TfrmPassword::SearchFingerprint(const QString& firText, bool validate, bool administratorsOnly, int& employeeId,
                                    QString& employeeName)
{
    // Without a reader the result is NotFound, which leads to the password offer.
    if (!TStationDevices::Of(m_appData).Reader())
        return FingerprintSearch::NotFound;
    TIdentification::TEmployeeCheck accept;
    // The employee check runs only when validation is wanted and not switched off; otherwise
    // accept stays empty.
    if (validate && !m_skipValidation)
        accept = [this](int id) { return ValidateEmployee(id); };
    TFingerprintMatch match;
    const int result = m_identification.SearchFingerprint(*TStationDevices::Of(m_appData).Reader(), firText,
                                                          administratorsOnly, &match, accept);
    // The outputs and the privilege and group fields are written only on a match and are otherwise
    // left as they were.
    if (result == FingerprintSearch::Found) {
        employeeId = match.EmployeeId;
        employeeName = match.EmployeeName;
        m_privilegesLevel = match.PrivilegesLevel;
        m_groupId = match.GroupId;
    }
    return result;
}

// ---- Choosing an employee ----------------------------------------------------------------------

void TfrmPassword::cmbUserListChange(int index)
{
    // An empty index, or somebody already identified and waiting for the dialog to close, is
    // ignored.
    if (index < 0 || m_resultEmployeeId >= 1)
        return;
    const int employeeId = ui->cmbUserList->itemData(index).toInt();
    // One person's typing never counts for the next one chosen.
    if (employeeId != m_selectedEmployeeId)
        ui->edtPassword->clear();
    m_selectedEmployeeId = employeeId;
    m_employeeName = ui->cmbUserList->itemText(index);
    // LoadEmployee must fill m_chosen before PrepareCredentials and TryLogin read its
    // authentication flags; TryLogin may then accept an employee without credentials or start the
    // fingerprint step at once.
    LoadEmployee();
    PrepareCredentials();
    TryLogin();
}

void TfrmPassword::edtBarCodeEnter()
{
    const QString barCode = ui->edtBarCode->text();
    // Also ignored once somebody is identified.
    if (barCode.isEmpty() || m_resultEmployeeId >= 1)
        return; // employees without a bar code must not be found by an empty one
    // 0 means no employee has this bar code.
    const int employeeId = m_identification.EmployeeIdByBarCode(barCode);
    if (employeeId == 0) {
        ShowRefusal(tr("This Bar Code: \"%1\" does not correspond to any employee.", "stNOBARCODE").arg(barCode));
        ui->edtBarCode->selectAll(); // the next scan replaces the number
        return;
    }
    // ValidateEmployee shows its own refusal and selects the list entry.
    if (!ValidateEmployee(employeeId)) {
        ui->edtBarCode->selectAll();
        return;
    }
    if (employeeId != m_selectedEmployeeId)
        ui->edtPassword->clear();
    m_selectedEmployeeId = employeeId;
    m_employeeName = m_appData.EmployeeNameLastFirst(employeeId);
    LoadEmployee();
    PrepareCredentials();
    TryLogin();
}

void TfrmPassword::LoadEmployee()
{
    // m_chosen holds the authentication flags, and the stored template is what Verify compares the
    // finger with.
    m_chosen = m_identification.ReadEmployee(m_selectedEmployeeId);
    m_privilegesLevel = m_chosen.PrivilegesLevel;
    m_groupId = m_chosen.GroupId;
    m_storedFirText = m_identification.StoredFirText(m_selectedEmployeeId);
}

void TfrmPassword::PrepareCredentials()
{
    // A check-out by an employee who must give a reason switches to the reason mode, which shows
    // the reason controls; the reason list takes the focus first.
    if ((m_mode == pmCheckOut && m_chosen.AskReason) || m_mode == pmCheckOutReason) {
        if (m_mode == pmCheckOut)
            SetMode(pmCheckOutReason);
        ui->cmbReason->setFocus();
        // The password waits until the fingerprint step is over; without a reader it is over.
        const bool fingerprintOver = m_fingerprintDone || !m_chosen.AuthFingerprint || !ReaderPresent();
        // Example: fingerprint required, a reader present and no finger taken yet gives a disabled
        // password box, so Ok starts the fingerprint step.
        ui->edtPassword->setEnabled(m_chosen.AuthPassword && fingerprintOver);
    } else {
        ui->edtPassword->setEnabled(m_chosen.AuthPassword);
        if (m_chosen.AuthPassword)
            ui->edtPassword->setFocus();
    }
    actLoginUpdate();
}

void TfrmPassword::TryLogin()
{
    // Nothing happens before an employee is chosen or after one is accepted, and in the reason
    // mode nothing happens until a reason is chosen.
    if (m_selectedEmployeeId <= 0 || m_resultEmployeeId >= 1)
        return;
    if (m_mode == pmCheckOutReason && ui->cmbReason->currentIndex() < 0)
        return;
    const bool needsNoCredential = !m_chosen.AuthFingerprint && !m_chosen.AuthPassword;
    // The fingerprint is tried first; the password is checked only when no finger was verified,
    // and an employee needing neither credential is accepted directly.
    if (VerifyFingerprint() || CheckPassword() || needsNoCredential) {
        m_resultEmployeeId = m_selectedEmployeeId;
        accept();
    }
}

bool TfrmPassword::VerifyFingerprint()
{
    // Without a reader the fingerprint step counts as over, so the password becomes usable.
    if (!ReaderPresent()) {
        m_fingerprintDone = true;
        return false;
    }
    // Nothing to verify when the employee has no fingerprint check or the step is already over.
    if (!m_chosen.AuthFingerprint || m_fingerprintDone)
        return false;
    TVelloxBSP& reader = *TStationDevices::Of(m_appData).Reader();
    if (WaitForFinger())
        return true;
    // Cancelled by the user, or nothing was taken: the next attempt captures again.
    if (m_rejectAfterWait || reader.LastError() == TVelloxBSP::NoFingerprintTaken)
        return false;
    // After a time-out the user is offered one more capture; a refusal or a second failure leads
    // to the password fallback.
    if (reader.LastError() == TVelloxBSP::CaptureTimeout
        && AskYes(mkConfirmation, tr("Fingerprint scanning time out. Try again?", "stTIMEDOUT"))
        && WaitForFinger())
        return true;
    // The retry itself may have been cancelled.
    if (m_rejectAfterWait)
        return false;
    FallBackToPassword();
    return false;
}

bool TfrmPassword::WaitForFinger()
{
    // The template is copied into the lambda, so the worker never reads the member while the
    // dialog runs.
    return WaitOnReader(TStationDevices::Of(m_appData).Reader(),
                        [stored = m_storedFirText](TVelloxBSP& reader) { return reader.Verify(stored); });
}

// Runs `attempt` on a background worker and waits. Example: a reader time-out of 10000 ms gives
// one-second slices, retried while each ends in CaptureTimeout, no stop is asked for and 10000 ms
// have not passed, so a Cancel is noticed within a slice. A time-out of 1000 ms or less, or one
// that cannot be read, gives one attempt with no deadline.
bool TfrmPassword::WaitOnReader(const std::shared_ptr<TVelloxBSP>& reader,
                                const std::function<bool(TVelloxBSP&)>& attempt)
{
    // The reader waits its own time for a finger; it is taken in slices so a Cancel is heard.
    constexpr int SliceMs = 1000;
    // Beyond the reader's own time-out: a reader that has not answered by then hangs.
    constexpr int ReaderHangsMs = 60'000;
    int totalMs = 0;
    try {
        // A read failure leaves 0, which means no slicing.
        totalMs = reader->CaptureTimeoutMs();
    } catch (const Exception&) {
    }
    const bool sliced = totalMs > SliceMs;
    const auto done = std::make_shared<std::atomic_bool>(false);
    // Kept in m_stopWaiting so that reject() sets the same flag the worker checks.
    const auto stop = m_stopWaiting = std::make_shared<std::atomic_bool>(false);
    // Only the worker touches the reader until it has finished; the dialog meanwhile only shows.
    const auto work = [reader, attempt, sliced, totalMs, done, stop] {
        try {
            if (sliced)
                reader->SetCaptureTimeout(SliceMs);
            const QDeadlineTimer deadline(sliced ? totalMs : -1);
            // The loop has no body: each pass of the condition makes one attempt and records its
            // result in `done`.
            while (!(*done = attempt(*reader)) && sliced && reader->LastError() == TVelloxBSP::CaptureTimeout
                   && !*stop && !deadline.hasExpired()) {
            }
            if (sliced)
                reader->SetCaptureTimeout(totalMs);
        } catch (const Exception&) {
            *done = false; // the reader's LastError tells what went wrong
        }
    };
    // Example: a 10000 ms time-out allows 70000 ms before the wait ends as TimedOut.
    const QDeadlineTimer limit(std::max(totalMs, 0) + ReaderHangsMs);
    BackgroundWork::TEnd end = BackgroundWork::TEnd::TimedOut;
    if (isVisible()) {
        ShowFingerPrompt(true);
        end = BackgroundWork::RunAndWait(work, limit).End;
        ShowFingerPrompt(false);
        // Queued, so the dialog closes after this handler has returned.
        if (m_rejectAfterWait)
            QMetaObject::invokeMethod(this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
    } else {
        // Searching before the dialog shows: a box of its own asks for the finger.
        TfrmMyMessageDlg prompt(parentWidget());
        prompt.setObjectName(u"frmFingerPrompt"_s);
        prompt.SetKind(mkProgress);
        prompt.SetCaption(ModeCaption(m_mode));
        prompt.SetMessage(tr("Please place your finger on the reader now.", "stPLACEFINGERSEARCH"));
        NotifyProgress(&prompt, pmSetTotal, 0); // no end known: a busy bar
        // Cancel stops the slicing loop, marks the wait as cancelled and interrupts the capture
        // under way.
        prompt.SetCancelHandler([this, stop, reader] {
            *stop = true;
            m_rejectAfterWait = true;
            reader->CancelCapture();
        });
        prompt.setWindowModality(Qt::ApplicationModal);
        prompt.show();
        end = BackgroundWork::RunAndWait(work, limit).End;
        prompt.done(mrOk);
    }
    // On a time-out the capture is stopped and cancelled, so the worker's loop can end.
    if (end == BackgroundWork::TEnd::TimedOut) {
        *stop = true;
        reader->CancelCapture();
        Log::Warning(u"The fingerprint reader did not answer within its time-out."_s);
    }
    // Success needs a finished worker, a successful attempt and no Cancel.
    return end == BackgroundWork::TEnd::Finished && *done && !m_rejectAfterWait;
}

void TfrmPassword::ShowFingerPrompt(bool shown)
{
    // reject() reads this to tell a wait from an ordinary close.
    m_waitingForFinger = shown;
    // Only Cancel stays usable while the reader waits.
    for (QWidget* input : {static_cast<QWidget*>(ui->edtBarCode), static_cast<QWidget*>(ui->cmbUserList),
                           static_cast<QWidget*>(ui->cmbReason), static_cast<QWidget*>(ui->memNote),
                           static_cast<QWidget*>(btnOk)})
        input->setEnabled(!shown);
    if (shown) {
        // The label's text is kept so it can be put back after the prompt.
        m_nameLabelText = ui->lblName->text();
        ui->lblName->setStyleSheet(u"font-weight: bold; color: #1a5fb4;"_s);
        ui->lblName->setText(tr("%1: please place your finger on the reader now.", "stPLACEFINGER").arg(m_employeeName));
        btnCancel->setFocus();
    } else {
        ui->lblName->setStyleSheet(QString());
        ui->lblName->setText(m_nameLabelText);
        // Ok's enabled state is worked out again rather than simply switched back on.
        actLoginUpdate();
    }
}

// During a finger wait a Cancel or Escape does not close the dialog: it stops the wait, and
// WaitOnReader closes the dialog after the worker has finished.
void TfrmPassword::reject()
{
    if (m_waitingForFinger) {
        *m_stopWaiting = true;
        m_rejectAfterWait = true;
        if (const auto& reader = TStationDevices::Of(m_appData).Reader())
            reader->CancelCapture();
        return;
    }
    QDialog::reject();
}

void TfrmPassword::FallBackToPassword()
{
    // For an employee without a password nothing changes and the fingerprint step stays open, so
    // the next login attempt captures again.
    if (!m_chosen.AuthPassword)
        return;
    m_fingerprintDone = true;
    ui->edtPassword->setEnabled(true);
    ui->edtPassword->setFocus();
    actLoginUpdate();
    ShowRefusal(tr("Fingerprint authentication has failed. Password authentication will be used instead.",
                   "stFINGERPRINTFAILED"));
}

bool TfrmPassword::CheckPassword()
{
    if (!m_chosen.AuthPassword)
        return false;
    const QString typed = ui->edtPassword->text();
    // An empty box fails without a refusal, so the login attempt made when an employee is chosen
    // shows no "wrong password".
    if (typed.isEmpty())
        return false;
    const TPasswordCheck check = m_identification.CheckPassword(m_chosen.EmployeeId, typed);
    if (check.Result == TPasswordCheck::Accepted)
        return true;
    // A Wait result tells how many seconds remain before another try is allowed.
    if (check.Result == TPasswordCheck::Wait)
        ShowRefusal(tr("Too many wrong passwords. Please wait %1 seconds before trying again.", "stPASSWORDWAIT")
                        .arg(check.SecondsToWait));
    else
        ShowRefusal(tr("Wrong password! Please try again.", "stPASSWORDFAILED"));
    // The next typing replaces the wrong password.
    ui->edtPassword->selectAll();
    return false;
}

bool TfrmPassword::ValidateEmployee(int employeeId)
{
    const TEmployeeAuthInfo employee = m_identification.ReadEmployee(employeeId);
    const TRefusal refusal = TIdentification::Refusal(employee, m_mode);
    // An inactive employee is not selected in the list.
    if (refusal != TRefusal::InactiveEmployee)
        SelectListEntry(employeeId);
    switch (refusal) {
    case TRefusal::None:
        return true;
    case TRefusal::InactiveEmployee:
        ShowRefusal(tr("This Employee is Inactive, please contact your System Administrator.", "stINACTIVEEMP"));
        break;
    case TRefusal::NotAdministrator:
        ShowRefusal(tr("This Employee does not have Administrative Privileges", "stNOTADMINPRIV"));
        break;
    case TRefusal::AlreadyCheckedIn:
        ShowRefusal(tr("This Employee is already Checked In.", "stEMPCHECKEDIN"));
        break;
    case TRefusal::AlreadyCheckedOut:
        ShowRefusal(tr("This Employee is already Checked Out.", "stEMPCHECKEDOUT"));
        break;
    }
    return false;
}

void TfrmPassword::SelectListEntry(int employeeId)
{
    const int index = ui->cmbUserList->findData(employeeId);
    if (index >= 0)
        ui->cmbUserList->setCurrentIndex(index); // not a choice: `activated` stays quiet
}

// Outside the reason mode Ok needs a typed password. In the reason mode it needs an employee and a
// reason, plus a password when the box is enabled; with the box disabled for the fingerprint, Ok
// starts the fingerprint step.
void TfrmPassword::actLoginUpdate()
{
    const bool hasPassword = !ui->edtPassword->text().isEmpty();
    bool enabled = hasPassword;
    if (m_mode == pmCheckOutReason) {
        if (!m_chosen.AskReason)
            return;
        // With the password box off, Ok starts the fingerprint step.
        const bool chosen = m_selectedEmployeeId > 0 && ui->cmbReason->currentIndex() >= 0;
        enabled = chosen && (!ui->edtPassword->isEnabled() || hasPassword);
    }
    ui->actLogin->setEnabled(enabled);
    btnOk->setEnabled(enabled);
}

// ---- Keyboard, texts, failures -----------------------------------------------------------------

void TfrmPassword::keyPressEvent(QKeyEvent* event)
{
    // Enter means something in each field (look up, log in, next field) and never presses a default
    // button: a bar-code scanner ends every number with it.
    if (IsEnterKey(event)) {
        // Accepted and dropped, so QDialog never turns Enter into a default-button press.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    const bool noteShown = ui->memNote->isVisible();
    // Enter in the reason list moves to the note when it is shown and is always consumed.
    if (watched == ui->cmbReason && IsEnterKey(event)) {
        if (noteShown)
            ui->memNote->setFocus();
        return true;
    }
    if (watched == ui->cmbReason->view()->window() && event->type() == QEvent::Hide) {
        // After the list has taken the focus back from its drop-down.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (ui->memNote->isVisible() && ui->cmbReason->currentIndex() >= 0)
                    ui->memNote->setFocus();
            },
            Qt::QueuedConnection);
        // Not consumed: the drop-down still hides normally.
        return false;
    }
    // A plain Enter in the note moves on to the password, or starts the login when there is
    // nothing to type; Shift+Enter reaches the note as a line break.
    if (watched == ui->memNote && IsEnterKey(event) && !IsShiftEnter(event)) {
        if (ui->edtPassword->isEnabled())
            ui->edtPassword->setFocus();
        else if (ui->actLogin->isEnabled())
            ui->actLogin->trigger(); // nothing to type: Enter goes on to the fingerprint
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPassword::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the texts from the form, so ApplyTexts has to rename the own
        // buttons and clear the tooltips again.
        ui->retranslateUi(this);
        ApplyTexts();
    }
    QDialog::changeEvent(event);
}

void TfrmPassword::ApplyTexts()
{
    setWindowTitle(ModeCaption(m_mode));
    // Ok mirrors the login action's text and tooltip.
    btnOk->setText(ui->actLogin->text());
    btnOk->setToolTip(ui->actLogin->toolTip());
    btnCancel->setText(tr("&Cancel", "stCANCEL"));
    // With hints on, the tooltips stay; otherwise they are cleared on the inputs and on Ok.
    if (m_appData.AppRegistry().ShowAppHints)
        return;
    for (QWidget* widget : {static_cast<QWidget*>(ui->edtBarCode), static_cast<QWidget*>(ui->cmbUserList),
                            static_cast<QWidget*>(ui->edtPassword), static_cast<QWidget*>(ui->cmbReason),
                            static_cast<QWidget*>(ui->memNote), static_cast<QWidget*>(btnOk)})
        widget->setToolTip(QString());
}
