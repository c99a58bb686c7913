/*
 * The employee editor. It fills its fields for a new employee from the chosen group's defaults, or
 * for an existing employee from the stored record, and keeps Ok enabled only while MissingText
 * finds nothing. On Ok it checks the passwords, the rates, the identification methods and any name
 * or bar code conflicts before TEmployees saves the record. m_loading marks fills made by code so
 * they do not count as user changes, and m_hasChanges drives the confirmation on close. Enrolling
 * a fingerprint needs a saved employee, so a new employee is saved first. DefaultQuietSave reuses
 * one hidden editor to store imported employees through SaveQuietly.
 */
#include "admin/forms/fEmployeeEdit.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "clock/forms/fCheckOutReasons.h"
#include "admin/forms/fChooseGroup.h"
#include "admin/forms/fFingerprintEnrol.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/uAdminForms.h"
#include "admin/uEmployeeGroups.h"
#include "clock/uIdentification.h"
#include "foundation/forms/uKeyFilters.h"
#include "foundation/uPasswordHash.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"
#include "ui_fEmployeeEdit.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace
{
// Rows of the clAuthentication list. The order of the items in the form must match these rows.
enum TAuthItem : int { ByFingerprint = 0, ByPassword = 1 };
// The height in pixels given to a new employee's editor before it is first shown.
constexpr int NewEmployeeHeight = 500;
} // namespace

TfrmEmployeeEdit::TfrmEmployeeEdit(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEmployeeEdit>()), m_appData(appData), m_employees(appData)
{
    ui->setupUi(this);
    // Authentication items can be ticked but not selected.
    for (int row = 0; row < ui->clAuthentication->count(); ++row)
        ui->clAuthentication->item(row)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Maximum lengths come from EmployeeColumns, so the typed text fits the stored columns.
    ui->edtFirstName->setMaxLength(EmployeeColumns::FirstName);
    ui->edtLastName->setMaxLength(EmployeeColumns::LastName);
    ui->edtEmail->setMaxLength(EmployeeColumns::Email);
    ui->edtPwd1->setMaxLength(EmployeeColumns::Password);
    ui->edtPwd2->setMaxLength(EmployeeColumns::Password);
    ui->edtBarCode->setMaxLength(EmployeeColumns::BarCode);
    TControlValidator::DigitKeys(ui->edtBarCode);
    // The rate boxes are watched for focus-out, so an emptied rate is filled again. The bar code
    // box is watched for focus-out, and the picture label for double clicks.
    for (QLineEdit* rate : {ui->edtRegRate, ui->edtExtraRate, ui->edtSickRate, ui->edtVacRate}) {
        AdminForms::SetUpRateBox(rate);
        rate->installEventFilter(this);
    }
    ui->edtBarCode->installEventFilter(this);
    ui->ImgPicture->installEventFilter(this);
    ui->lblPwdWarning->hide();
    ui->grpStatus->hide();
    ConnectControls();
    // Runs after ConnectControls. m_loading keeps the fills it makes from marking changes.
    ResetForNew();
}

TfrmEmployeeEdit::~TfrmEmployeeEdit() = default;

QString TfrmEmployeeEdit::Caption() const
{
    if (m_employeeId == 0)
        return tr("New Employee", "stNewEmployee");
    // The name is read from the fields, so the title follows edits only when setWindowTitle is
    // called again.
    return tr("Edit Employee", "stEditEmployee") + u" - "_s + ui->edtFirstName->text().trimmed() + u' ' +
           ui->edtLastName->text().trimmed();
}

void TfrmEmployeeEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ShowPasswordPlaceholders();
        setWindowTitle(Caption());
        UpdateActions();
    }
    QDialog::changeEvent(event);
}

void TfrmEmployeeEdit::ConnectControls()
{
    // textEdited fires only on user typing and marks a change. textChanged also fires for fills
    // made by code and re-evaluates Ok.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textEdited, this, &TfrmEmployeeEdit::MarkChanged);
        connect(edit, &QLineEdit::textChanged, this, &TfrmEmployeeEdit::UpdateActions);
    }
    // activated fires only on the user's choice and applies the group's defaults.
    // currentIndexChanged also fires on changes made by code and only re-evaluates Ok.
    connect(ui->cmbGroup, &QComboBox::activated, this, &TfrmEmployeeEdit::GroupChosen);
    connect(ui->cmbGroup, &QComboBox::currentIndexChanged, this, &TfrmEmployeeEdit::UpdateActions);
    // Any privilege change, including one made by code, updates the password lock, but only the
    // user's choice marks a change.
    connect(ui->cmbPrivileges, &QComboBox::currentIndexChanged, this, &TfrmEmployeeEdit::PrivilegesChanged);
    connect(ui->cmbPrivileges, &QComboBox::activated, this, &TfrmEmployeeEdit::MarkChanged);
    // SetAuthentication blocks this list's signals, so ticks made by code do not reach
    // AuthenticationChanged.
    connect(ui->clAuthentication, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { AuthenticationChanged(ui->clAuthentication->row(item)); });
    connect(ui->edtBarCode, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A non-empty bar code is a way to identify in itself, so the warning about missing
        // methods is hidden.
        if (!text.trimmed().isEmpty())
            ui->lblPwdWarning->hide();
    });
    connect(ui->chkCheckOutReason, &QCheckBox::clicked, this, &TfrmEmployeeEdit::CheckOutReasonClicked);
    connect(ui->rbActive, &QRadioButton::clicked, this, &TfrmEmployeeEdit::MarkChanged);
    connect(ui->rbInActive, &QRadioButton::clicked, this, &TfrmEmployeeEdit::MarkChanged);
    connect(ui->btnNewGroup, &QPushButton::clicked, this, &TfrmEmployeeEdit::ChooseGroup);
    connect(ui->btnRegisterFingerTip, &QPushButton::clicked, this, &TfrmEmployeeEdit::RegisterFingerprint);
    connect(ui->btnClearPicture, &QPushButton::clicked, this, [this] {
        ClearPicture();
        MarkChanged();
    });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { AdminForms::Run([this] { Accept(); }); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmEmployeeEdit::reject);
    // The help page depends on whether an existing employee or a new one is open.
    const auto help = [this] {
        Help::Open(m_appData, m_employeeId ? u"editemployee.html"_s : u"addemployee.html"_s, this);
    };
    connect(ui->btnHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
}

void TfrmEmployeeEdit::MarkChanged()
{
    // Nothing is marked while hidden, as with the editor in DefaultQuietSave, or while code fills
    // the fields.
    if (isVisible() && !m_loading)
        m_hasChanges = true;
}

// ---- Filling the form ----------------------------------------------------------------------

void TfrmEmployeeEdit::ReloadGroups(int selectGroupId)
{
    // Signals are blocked, so rebuilding the combo triggers neither UpdateActions nor GroupChosen.
    // findData gives -1 for an id that is not listed, which leaves no group selected.
    TEmployeeGroups groups(m_appData);
    const QList<TGroupEntry> entries = groups.List();
    const QSignalBlocker quiet(ui->cmbGroup);
    ui->cmbGroup->clear();
    for (const TGroupEntry& entry : entries)
        ui->cmbGroup->addItem(entry.Text(), entry.GroupId);
    ui->cmbGroup->setCurrentIndex(ui->cmbGroup->findData(selectGroupId));
}

void TfrmEmployeeEdit::ResetForNew()
{
    m_loading = true;
    m_employeeId = 0;
    AdminForms::Run([this] { ReloadGroups(0); }, false);
    for (QLineEdit* edit : {ui->edtFirstName, ui->edtLastName, ui->edtPwd1, ui->edtPwd2, ui->edtSSN, ui->edtEmail,
                            ui->edtBarCode})
        edit->clear();
    for (QLineEdit* rate : {ui->edtRegRate, ui->edtExtraRate, ui->edtSickRate, ui->edtVacRate})
        AdminForms::ShowRate(rate, 0);
    // With at least three groups, the third one is preselected; with fewer, none is.
    ui->cmbGroup->setCurrentIndex(ui->cmbGroup->count() >= 3 ? 2 : -1);
    ui->cmbPrivileges->setCurrentIndex(PrivilegesLevel::StandardUser);
    ApplyGroupDefaults();
    // Set again after ApplyGroupDefaults, so a new employee starts as a standard user whatever the
    // group's level is. The lines below also override the group's identification and
    // check-out-reason defaults, so only the group's rates remain.
    ui->cmbPrivileges->setCurrentIndex(PrivilegesLevel::StandardUser);
    ui->chkCheckOutReason->setChecked(false);
    SetAuthentication(ByFingerprint, false);
    SetAuthentication(ByPassword, true);
    ui->rbActive->setChecked(true);
    ui->grpStatus->hide();
    ClearPicture();
    // Cleared after the fills, because ClearPicture can set m_pictureChanged.
    m_hasChanges = false;
    m_pictureChanged = false;
    m_fingerprintRegistered = false;
    m_savedForScan = false;
    m_quickBooksId.clear();
    ui->lblPwdWarning->hide();
    ShowPasswordPlaceholders();
    m_loading = false;
    setWindowTitle(Caption());
    // The height is set only before the first show, so "add another" keeps the size the user
    // chose.
    if (!isVisible())
        resize(width(), NewEmployeeHeight);
    UpdateActions();
}

void TfrmEmployeeEdit::ShowPasswordPlaceholders()
{
    // For an existing employee, empty password boxes keep the stored password, and the placeholder
    // says so.
    const QString unchanged = m_employeeId == 0 ? QString() : tr("(unchanged)", "stPASSWORDUNCHANGED");
    ui->edtPwd1->setPlaceholderText(unchanged);
    ui->edtPwd2->setPlaceholderText(unchanged);
}

void TfrmEmployeeEdit::LoadEmployeeRecord(int employeeId)
{
    // The first employee keeps its privileges.
    if (employeeId == 1)
        ui->cmbPrivileges->setEnabled(false);
    // The group list is reloaded with the employee's group before SetEmployeeData looks it up.
    // m_employeeId is set before the placeholders and the caption, which depend on it.
    const TEmployeeData data = m_employees.Load(employeeId);
    m_employeeId = employeeId;
    ReloadGroups(data.GroupId);
    SetEmployeeData(data);
    ShowPasswordPlaceholders();
    m_picture = data.Picture;
    ShowPicture();
    m_pictureChanged = false;
    ui->grpStatus->show();
    m_hasChanges = false;
    setWindowTitle(Caption());
    UpdateActions();
}

void TfrmEmployeeEdit::SetEmployeeData(const TEmployeeData& data)
{
    m_loading = true;
    ui->edtFirstName->setText(data.FirstName);
    ui->edtLastName->setText(data.LastName);
    ui->edtEmail->setText(data.Email);
    ui->edtPwd1->setText(data.Password);
    ui->edtPwd2->setText(data.Password);
    // The group is set only when it is listed, or when it is 0, which clears the selection. Any
    // other unlisted group leaves the combo as ReloadGroups set it.
    if (const int index = ui->cmbGroup->findData(data.GroupId); index >= 0 || data.GroupId == 0)
        ui->cmbGroup->setCurrentIndex(index);
    m_groupId = data.GroupId;
    ui->edtSSN->setText(data.SSN);
    ui->edtBarCode->setText(data.BarCode);
    AdminForms::ShowRate(ui->edtRegRate, data.RegularRate);
    AdminForms::ShowRate(ui->edtExtraRate, data.ExtraRate);
    AdminForms::ShowRate(ui->edtSickRate, data.SickRate);
    AdminForms::ShowRate(ui->edtVacRate, data.VacationRate);
    // Privilege levels outside 0..2 are clamped to the combo's range.
    ui->cmbPrivileges->setCurrentIndex(qBound(0, data.PrivilegesLevel, 2));
    SetAuthentication(ByFingerprint, data.AuthFingerprint);
    // An administrator always has "By Password" ticked, even when the stored flag is off.
    SetAuthentication(ByPassword, data.AuthPassword || data.PrivilegesLevel == PrivilegesLevel::AdministratorPrivileges);
    ui->chkCheckOutReason->setChecked(data.CheckOutReason);
    ui->rbActive->setChecked(data.Active);
    ui->rbInActive->setChecked(!data.Active);
    // An empty QuickBooks id keeps the one already held, so filling data without an id does not
    // lose the link.
    if (!data.QuickBooksId.isEmpty())
        m_quickBooksId = data.QuickBooksId;
    m_loading = false;
    UpdateActions();
}

// Forces administrator privileges and locks the combo.
void TfrmEmployeeEdit::SetFirstEmployee()
{
    ui->cmbPrivileges->setCurrentIndex(PrivilegesLevel::AdministratorPrivileges);
    ui->cmbPrivileges->setEnabled(false);
}

void TfrmEmployeeEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The missing-hardware notice appears only on the first show, and not at all once the user has
    // hidden it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!TStationDevices::Of(m_appData).ReaderAvailable() && !m_appData.AppRegistry().HideNoHardwareMsg) {
        AskWithDontShow(mkError, Caption(),
                        tr("Hardware not found. Fingerprint features will be unavailable.", "stHARDWARENOTFOUND"),
                        [this](bool hide) { m_appData.AppRegistry().SetHideNoHardwareMsg(hide); }, mbOk);
    }
    UpdateActions();
}

// ---- Enabling ------------------------------------------------------------------------------

bool TfrmEmployeeEdit::EmailValid() const
{
    const QString email = ui->edtEmail->text();
    // An empty address counts as valid, because the e-mail is optional.
    return email.trimmed().isEmpty() || IsEmailAddress(email);
}

QString TfrmEmployeeEdit::MissingText() const
{
    // The first failing rule decides the message. The order is e-mail, names, password, group,
    // SSN. The two passwords are compared only later, in CheckBeforeSave.
    if (!EmailValid())
        return tr("The e-mail address is not valid.", "stEMAILNOTVALID");
    if (ui->edtFirstName->text().trimmed().isEmpty() || ui->edtLastName->text().trimmed().isEmpty())
        return tr("Enter the first and last name.", "stNAMEMISSING");
    // A stored password is never shown: both boxes empty keep it. A password of blanks alone is
    // no password, for no station would accept it.
    const bool keepStored = m_employeeId != 0 && ui->edtPwd1->text().isEmpty() && ui->edtPwd2->text().isEmpty();
    if (!keepStored && (!PasswordHash::Acceptable(ui->edtPwd1->text()) || ui->edtPwd2->text().isEmpty()))
        return tr("Enter the password twice.", "stPASSWORDMISSING");
    if (ui->cmbGroup->currentIndex() < 0)
        return tr("Choose the employee's group.", "stGROUPMISSING");
    if (!SsnCompleteOrEmpty())
        return tr("Enter the whole social security number (XXX-XX-XXXX) or none.", "stSSNINCOMPLETE");
    return {};
}

bool TfrmEmployeeEdit::SsnCompleteOrEmpty() const
{
    // Accepted when the mask is complete, or when it holds no digit at all, that is, only its
    // literal hyphens.
    return ui->edtSSN->hasAcceptableInput() || !ui->edtSSN->text().contains(QRegularExpression(u"\\d"_s));
}

bool TfrmEmployeeEdit::FingerprintAllowed() const
{
    const TStationDevices& devices = TStationDevices::Of(m_appData);
    // Enrolment also needs Ok to be enabled, because a new employee must be saved first and that
    // needs a complete form.
    return devices.ReaderAvailable() && devices.Reader() && ui->btnOk->isEnabled();
}

void TfrmEmployeeEdit::UpdateActions()
{
    const QString missing = MissingText();
    ui->btnOk->setEnabled(missing.isEmpty());
    ui->lblMissing->setText(missing);
    ui->edtEmail->setStyleSheet(EmailValid() ? QString() : u"border: 1px solid #b00020;"_s);
    const bool fingerprint = FingerprintAllowed();
    ui->btnRegisterFingerTip->setEnabled(fingerprint);
    QListWidgetItem* item = ui->clAuthentication->item(ByFingerprint);
    const QSignalBlocker quiet(ui->clAuthentication);
    // Without a usable reader, the fingerprint row is disabled under a signal blocker; its tick is
    // left as it is.
    item->setFlags(fingerprint ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

// ---- Group, privileges, identification -----------------------------------------------------

void TfrmEmployeeEdit::ApplyGroupDefaults()
{
    const int groupId = ui->cmbGroup->currentData().toInt();
    // m_groupId records the group whose defaults were applied, and GroupChosen compares against
    // it. Group 0 changes no field.
    m_groupId = groupId;
    if (groupId == 0)
        return;
    AdminForms::Run(
        [&] {
            const TEmployeeGroup group = TEmployeeGroups(m_appData).Load(groupId);
            AdminForms::ShowRate(ui->edtRegRate, group.RegularRate);
            AdminForms::ShowRate(ui->edtExtraRate, group.ExtraRate);
            AdminForms::ShowRate(ui->edtSickRate, group.SickRate);
            AdminForms::ShowRate(ui->edtVacRate, group.VacationRate);
            // A locked privileges combo, as for the first employee, keeps its level.
            if (ui->cmbPrivileges->isEnabled())
                ui->cmbPrivileges->setCurrentIndex(qBound(0, group.PrivilegesLevel, 2));
            SetAuthentication(ByFingerprint, group.AuthFingerprint);
            // "By Password" is ticked whenever the group does not use fingerprints, so at least
            // one method stays ticked.
            SetAuthentication(ByPassword, group.AuthPassword || !group.AuthFingerprint);
            ui->chkCheckOutReason->setChecked(group.CheckOutReason);
        },
        false);
}

void TfrmEmployeeEdit::GroupChosen()
{
    // Picking the group that is already applied changes nothing.
    if (ui->cmbGroup->currentData().toInt() == m_groupId)
        return;
    MarkChanged();
    ApplyGroupDefaults();
    if (!m_appData.AppRegistry().HideGroupChanged) {
        AskWithDontShow(mkInformation, Caption(),
                        tr("The values for rates, privileges and authentication method will take the defaults of "
                           "the new selected group.",
                           "stMSGHIDEGROUPCHANGED"),
                        [this](bool hide) { m_appData.AppRegistry().SetHideGroupChanged(hide); }, mbOk);
    }
    UpdateActions();
}

void TfrmEmployeeEdit::ChooseGroup()
{
    const int previous = ui->cmbGroup->currentData().toInt();
    TfrmChooseGroup chooser(m_appData, this);
    chooser.SetManageMode();
    chooser.SelectGroup(previous);
    // Cancel keeps the previous group. The list is reloaded in either case, because the chooser
    // can add, modify and delete groups and change their member counts.
    const int chosen = chooser.exec() == Accepted ? chooser.SelectedGroupId() : previous;
    AdminForms::Run([&] { ReloadGroups(chosen); }, false);
    m_groupId = -1; // the group's defaults apply even when the same group was chosen
    GroupChosen();
}

void TfrmEmployeeEdit::PrivilegesChanged()
{
    // An administrator always identifies by password.
    const bool administrator = ui->cmbPrivileges->currentIndex() == PrivilegesLevel::AdministratorPrivileges;
    // For an administrator the password row is ticked and locked. For any other level the row is
    // unlocked and its tick stays.
    QListWidgetItem* item = ui->clAuthentication->item(ByPassword);
    const QSignalBlocker quiet(ui->clAuthentication);
    if (administrator)
        item->setCheckState(Qt::Checked);
    item->setFlags(administrator ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
}

bool TfrmEmployeeEdit::AuthChecked(int row) const
{
    return ui->clAuthentication->item(row)->checkState() == Qt::Checked;
}

void TfrmEmployeeEdit::SetAuthentication(int row, bool checked)
{
    const QSignalBlocker quiet(ui->clAuthentication);
    ui->clAuthentication->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmEmployeeEdit::AuthenticationChanged(int row)
{
    if (m_loading)
        return;
    // Ticking "By Fingerprint" with no stored finger unticks it and offers enrolment. The row is
    // ticked again only after an enrolment succeeds.
    const bool checked = AuthChecked(row);
    if (row == ByFingerprint && checked) {
        bool stored = false;
        AdminForms::Run([&] { stored = m_employeeId != 0 && m_employees.HasFingerprint(m_employeeId); }, false);
        if (!stored) {
            SetAuthentication(row, false); // ticked again only once a finger is enrolled
            if (AskMessage(mkConfirmation, Caption(),
                           tr("In order to select this authentication method it is necessary to register the "
                              "employee's fingerprint first. Do you want to register it now?",
                              "stNEEDCAPTUREFINGERPRINT"),
                           mbYesNo) != mrYes ||
                !RegisterFingerprint())
                return;
            SetAuthentication(row, true);
        }
    }
    // When no method is ticked and there is no bar code, the row just changed is ticked again and
    // the warning is shown, so the employee always keeps one way to identify.
    if (!AuthChecked(ByFingerprint) && !AuthChecked(ByPassword) && ui->edtBarCode->text().trimmed().isEmpty()) {
        SetAuthentication(row, true);
        ui->lblPwdWarning->show();
        return;
    }
    MarkChanged();
    ui->lblPwdWarning->hide();
}

void TfrmEmployeeEdit::BarCodeLeft()
{
    // Leaving an empty bar code with no method ticked ticks "By Password".
    if (ui->edtBarCode->text().trimmed().isEmpty() && !AuthChecked(ByFingerprint) && !AuthChecked(ByPassword))
        SetAuthentication(ByPassword, true);
}

void TfrmEmployeeEdit::CheckOutReasonClicked(bool checked)
{
    MarkChanged();
    // When EnsureReasonsExist returns false, the box is unticked again.
    if (checked && !EnsureReasonsExist(m_appData, true, this))
        ui->chkCheckOutReason->setChecked(false);
}

// ---- Picture -------------------------------------------------------------------------------

void TfrmEmployeeEdit::ShowPicture()
{
    QPixmap pixmap;
    // An empty picture, or bytes that do not decode, shows the hint text instead. Pictures are
    // scaled to the label and keep their aspect ratio.
    if (!m_picture.isEmpty() && pixmap.loadFromData(m_picture)) {
        ui->ImgPicture->setPixmap(
            pixmap.scaled(ui->ImgPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        ui->ImgPicture->setPixmap(QPixmap());
        ui->ImgPicture->setText(tr("(Double Click Here to Load)", "stDOUBLECLICKTOLOAD"));
    }
    ui->btnClearPicture->setEnabled(!m_picture.isEmpty());
}

bool TfrmEmployeeEdit::LoadPicture(const QString& fileName)
{
    QByteArray picture;
    try {
        picture = TdtmAppData::LoadPictureFile(fileName);
    } catch (const Exception& error) {
        ShowMessageBox(mkError, Caption(), error.Message());
        return false;
    }
    m_picture = picture;
    m_pictureChanged = true;
    MarkChanged();
    ShowPicture();
    return true;
}

void TfrmEmployeeEdit::ClearPicture()
{
    // Once set, the flag stays set. Clearing a picture that is already empty does not set it.
    m_pictureChanged = !m_picture.isEmpty() || m_pictureChanged;
    m_picture.clear();
    ShowPicture();
}

void TfrmEmployeeEdit::PickPicture()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Picture", "stPICTURE"), QString(),
        tr("Pictures (*.jpg *.jpeg *.png *.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;Bitmap (*.bmp)",
           "stPICTUREFILTER"));
    if (!fileName.isEmpty())
        LoadPicture(fileName);
}

bool TfrmEmployeeEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the picture opens the file dialog and is consumed. Focus-out events are
    // handled and then still passed on.
    if (watched == ui->ImgPicture && event->type() == QEvent::MouseButtonDblClick) {
        PickPicture();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->edtBarCode)
            BarCodeLeft();
        else if (auto* rate = qobject_cast<QLineEdit*>(watched))
            AdminForms::FillEmptyRate(rate);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Saving --------------------------------------------------------------------------------

TEmployeeData TfrmEmployeeEdit::EmployeeData() const
{
    TEmployeeData data;
    data.FirstName = ui->edtFirstName->text().trimmed();
    data.LastName = ui->edtLastName->text().trimmed();
    data.Email = ui->edtEmail->text().trimmed();
    // The password is stored in the form that PasswordHash::Normalized gives, the same form
    // CheckBeforeSave uses to compare the two boxes.
    data.Password = PasswordHash::Normalized(ui->edtPwd1->text());
    data.GroupId = ui->cmbGroup->currentData().toInt();
    // An empty mask gives its literal hyphens alone.
    data.SSN = ui->edtSSN->hasAcceptableInput() ? ui->edtSSN->text() : QString();
    data.BarCode = ui->edtBarCode->text().trimmed();
    const std::pair<QLineEdit*, double*> rates[] = {{ui->edtRegRate, &data.RegularRate},
                                                    {ui->edtExtraRate, &data.ExtraRate},
                                                    {ui->edtSickRate, &data.SickRate},
                                                    {ui->edtVacRate, &data.VacationRate}};
    for (const auto& [edit, rate] : rates) {
        // A rate that cannot be read becomes 0 here, whereas ReadControls refuses it.
        if (!AdminForms::ReadRate(edit, rate))
            *rate = 0;
    }
    data.PrivilegesLevel = ui->cmbPrivileges->currentIndex();
    data.AuthFingerprint = AuthChecked(ByFingerprint);
    data.AuthPassword = AuthChecked(ByPassword);
    data.CheckOutReason = ui->chkCheckOutReason->isChecked();
    // A new employee is always saved as active, because the status radios are hidden for it.
    data.Active = m_employeeId == 0 || ui->rbActive->isChecked();
    data.Picture = m_picture;
    data.QuickBooksId = m_quickBooksId;
    return data;
}

bool TfrmEmployeeEdit::ReadControls(TEmployeeData* data)
{
    for (QLineEdit* edit : {ui->edtRegRate, ui->edtExtraRate, ui->edtSickRate, ui->edtVacRate}) {
        double rate = 0;
        // The first rate that cannot be read shows an error and takes the focus, and *data is left
        // untouched.
        if (!AdminForms::ReadRate(edit, &rate)) {
            ShowMessageBox(mkError, Caption(), tr("'%1' is not a number.", "stNOTANUMBER").arg(edit->text()));
            edit->setFocus();
            return false;
        }
    }
    *data = EmployeeData();
    return true;
}

bool TfrmEmployeeEdit::CanIdentify(const TEmployeeData& data, bool enrolling)
{
    // The finger about to be enrolled counts as registered.
    const bool fingerprintStored = enrolling || (m_employeeId != 0 && m_employees.HasFingerprint(m_employeeId));
    QString text;
    // With the fingerprint counted as stored or not, IdentificationGap decides whether the ticked
    // methods and the bar code let the employee identify at the clock.
    switch (TEmployees::IdentificationGap(data, fingerprintStored)) {
    case TIdentificationGap::None:
        return true;
    case TIdentificationGap::FingerprintNotRegistered:
        text = tr("The employee has not been saved: with the methods ticked, this employee could not identify at "
                  "the clock. \"By Fingerprint\" is ticked, but no fingerprint is registered for this employee. "
                  "Register the fingerprint at a station with a reader, tick \"By Password\" or enter an Employee "
                  "Id.",
                  "stFINGERPRINTMISSING");
        break;
    case TIdentificationGap::NoMethod:
        text = tr("The employee has not been saved: with the methods ticked, this employee could not identify at "
                  "the clock. Tick \"By Password\" or enter an Employee Id.",
                  "stNOIDENTIFICATION");
        break;
    }
    ShowMessageBox(mkError, Caption(), text);
    ui->clAuthentication->setFocus();
    return false;
}

bool TfrmEmployeeEdit::CheckBeforeSave(TEmployeeData* data, bool enrolling)
{
    // The checks run in order: matching passwords, readable rates, a way to identify, then the
    // name and bar code conflicts. Both conflicts can be reported, each in its own message, and
    // the focus then ends on the bar code.
    if (PasswordHash::Normalized(ui->edtPwd1->text()) != PasswordHash::Normalized(ui->edtPwd2->text())) {
        ShowMessageBox(mkError, Caption(),
                       tr("Password and Password Confirmation must be the same text.", "stWrongPassword"));
        ui->edtPwd1->setFocus();
        return false;
    }
    if (!ReadControls(data) || !CanIdentify(*data, enrolling))
        return false;
    TEmployees::CheckLengths(*data);
    const TEmployeeConflicts conflicts = m_employees.Conflicts(m_employeeId, *data);
    if (conflicts.DuplicateName) {
        QMessageBox::critical(this, Caption(),
                              tr("This Employee's name already exists in the Database, please try again.",
                                 "stEmpDuplicate"));
        ui->edtFirstName->setFocus();
    }
    if (conflicts.DuplicateBarCode) {
        QMessageBox::critical(this, Caption(),
                              tr("This Bar Code / Employee Code already exists in the Database, please use a "
                                 "different one.",
                                 "stBarCodeDuplicate"));
        ui->edtBarCode->setFocus();
    }
    return !conflicts.Any();
}

bool TfrmEmployeeEdit::Store(const TEmployeeData& data)
{
    TEmployeeConflicts conflicts;
    // Save returns the employee's id, or 0 when a conflict turned up at write time. In that case
    // the bar code message is shown when that conflict is set, and the name message otherwise.
    const int employeeId = m_employees.Save(m_employeeId, data, m_pictureChanged, &conflicts);
    if (employeeId == 0) { // taken by another station since the check
        QMessageBox::critical(this, Caption(),
                              conflicts.DuplicateBarCode
                                  ? tr("This Bar Code / Employee Code already exists in the Database, please use a "
                                       "different one.",
                                       "stBarCodeDuplicate")
                                  : tr("This Employee's name already exists in the Database, please try again.",
                                       "stEmpDuplicate"));
        return false;
    }
    m_employeeId = employeeId;
    // Cleared so that the next save does not write the same picture again.
    m_pictureChanged = false;
    return true;
}

void TfrmEmployeeEdit::Accept()
{
    TEmployeeData data;
    if (!CheckBeforeSave(&data))
        return;
    // Read before Store, which sets m_employeeId.
    const bool isNew = m_employeeId == 0;
    if (!Store(data))
        return;
    m_hasChanges = false;
    setWindowTitle(Caption());
    if (isNew) {
        // A new employee is offered a scan only when a reader exists, no finger was enrolled, the
        // employee was not already saved for a scan, and the user has not hidden the question.
        if (TStationDevices::Of(m_appData).ReaderAvailable() && !m_fingerprintRegistered && !m_savedForScan &&
            !m_appData.AppRegistry().HideScanFingerMsg &&
            AskWithDontShow(
                mkConfirmation, Caption(),
                tr("Fingerprint is missing for this employee. \nDo you want to scan the fingerprint now?",
                   "stSCANFINGERPRINT"),
                [this](bool hide) { m_appData.AppRegistry().SetHideScanFingerMsg(hide); }, mbYesNo) == mrYes)
            RegisterFingerprint();
        if (m_offerAnother &&
            AskMessage(mkConfirmation, Caption(),
                       tr("Employee added successfully. Do you want to add another employee?", "stEMPLOYEEADDEDSUCC"),
                       mbYesNo) == mrYes) {
            // "Yes" clears the form and keeps the dialog open for the next employee.
            ResetForNew();
            ui->edtFirstName->setFocus();
            return;
        }
    }
    accept();
}

int TfrmEmployeeEdit::SaveQuietly()
{
    int employeeId = 0;
    TEmployeeData data;
    // Only a new employee is saved. The form is always reset afterwards, and 0 is returned when
    // nothing was saved.
    if (m_employeeId == 0 && ReadControls(&data))
        employeeId = m_employees.SaveQuietly(data);
    ResetForNew();
    return employeeId;
}

// ---- Enrolment -----------------------------------------------------------------------------

bool TfrmEmployeeEdit::RegisterFingerprint()
{
    bool stored = false;
    AdminForms::Run([&] { stored = Enrol(); });
    // Enabling is refreshed afterwards, because enrolment can have saved the employee.
    UpdateActions();
    return stored;
}

bool TfrmEmployeeEdit::Enrol()
{
    if (!FingerprintAllowed())
        return false;
    // A new employee is saved first. enrolling=true lets a ticked "By Fingerprint" pass the
    // identification check. m_savedForScan stops Accept from offering the scan again.
    if (m_employeeId == 0) {
        if (AskMessage(mkConfirmation, Caption(),
                       tr("The employee record must be saved before scanning fingerprints. Save changes now?",
                          "stSaveCurrentData"),
                       mbYesNo) != mrYes)
            return false;
        TEmployeeData data;
        if (!CheckBeforeSave(&data, true) || !Store(data))
            return false;
        m_savedForScan = true;
        m_hasChanges = false;
        setWindowTitle(Caption());
    }
    TVelloxBSP& reader = *TStationDevices::Of(m_appData).Reader();
    const QString firText = EnrolFingerprint(reader, this);
    if (firText.isEmpty())
        return false; // the user gave up
    const int owner = m_employees.FingerprintOwner(reader, firText);
    // A finger that belongs to another employee (a nonzero owner other than this one) is refused
    // and is not stored.
    if (owner != 0 && owner != m_employeeId) {
        ShowMessageBox(mkError, Caption(),
                       tr("You have been registred a Fingerprint from another Employee !", "stFIRDUPLICATED"));
        return false;
    }
    // The fingerprint method is ticked and stored only when its row is enabled.
    const bool setAuthentication = ui->clAuthentication->item(ByFingerprint)->flags() & Qt::ItemIsEnabled;
    m_employees.StoreFingerprint(m_employeeId, firText, setAuthentication, true, AuthChecked(ByPassword));
    m_fingerprintRegistered = true;
    if (setAuthentication)
        SetAuthentication(ByFingerprint, true);
    if (!m_appData.AppRegistry().HideSuccScanMsg) {
        AskWithDontShow(mkInformation, Caption(),
                        tr("The fingerprint has been added successfully!", "stFingerprintSucceeded"),
                        [this](bool hide) { m_appData.AppRegistry().SetHideSuccScanMsg(hide); }, mbOk);
    }
    return true;
}

// ---- Closing -------------------------------------------------------------------------------

void TfrmEmployeeEdit::reject()
{
    // Closing asks for confirmation only when the user has changed something.
    if (m_hasChanges &&
        AskMessage(mkConfirmation, Caption(), tr("Are you sure you want to close without saving?", "stWarningClose"),
                   mbYesNo) != mrYes)
        return;
    QDialog::reject();
}

TSaveEmployeeQuietly DefaultQuietSave(TdtmAppData& appData)
{
    // The employee editor's quiet save on one hidden editor: a new employee starts from the
    // editor's defaults (group, its rates and identification) and takes what QuickBooks knows.
    auto editor = std::make_shared<TfrmEmployeeEdit>(appData);
    return [editor](const TImportedEmployee& imported) {
        // Each call starts from the editor's current fields, which are the new-employee defaults
        // after the previous call's reset. A rate text that does not parse keeps that default.
        TEmployeeData data = editor->EmployeeData();
        data.FirstName = imported.FirstName.trimmed();
        data.LastName = imported.LastName.trimmed();
        data.Email = imported.Email.trimmed();
        data.Password = imported.Password.trimmed();
        data.SSN = imported.SSN;
        const std::pair<const QString*, double*> rates[] = {{&imported.RegularRate, &data.RegularRate},
                                                            {&imported.ExtraRate, &data.ExtraRate},
                                                            {&imported.SickRate, &data.SickRate},
                                                            {&imported.VacationRate, &data.VacationRate}};
        for (const auto& [text, rate] : rates) {
            bool ok = false;
            const double value = text->toDouble(&ok); // QuickBooks writes '.' without separators
            if (ok)
                *rate = value;
        }
        // SaveQuietly reads these fields back, saves them and resets the editor for the next
        // imported employee.
        editor->SetEmployeeData(data);
        editor->SetQuickBooksId(imported.QuickBooksId);
        editor->SaveQuietly();
    };
}
