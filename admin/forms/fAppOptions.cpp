/*
 * Builds the program's options dialog: it reads a TAppOptions from the registry settings, loads it
 * into the widgets, keeps the dependent widgets enabled or visible through signal handlers, and
 * turns the widgets back into a TAppOptions through Options() whenever a check, test or save needs
 * one. It runs in one of two modes. With TdtmAppData it edits every page, tests database, mail,
 * door and reader settings live, and saves through SaveAppOptions on OK. With only a TAppRegistry
 * it is in startup mode: only the database page is shown, and on OK only the database part is
 * stored. m_loaded, taken once at construction, is the baseline for deciding whether a restart or
 * a new reader is needed.
 */
#include "admin/forms/fAppOptions.h"

#include "foundation/dmAppData.h"
#include "clock/forms/fCheckOutReasons.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "admin/forms/fRegisterTablet.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uBackgroundWork.h"
#include "clock/uAppStartup.h"
#include "admin/uDatabaseCheck.h"
#include "foundation/uExceptions.h"
#include "foundation/uFailureText.h"
#include "foundation/uDateTime.h"
#include "clock/uFprintReader.h"
#include "foundation/forms/uKeyFilters.h"
#include "mail/uMailSender.h"
#include "foundation/uSQLStringsHolder.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"
#include "web/uWebCertificate.h"
#include "web/uWebConfig.h"
#include "web/uWebDevices.h"
#include "ui_fAppOptions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QNetworkInterface>
#include <QRadioButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace
{

// Only direct children are taken, so radio buttons nested deeper in the group are ignored. A
// button's position in this list is the number stored for the option, so reordering the buttons in
// a group changes what the stored values mean.
QList<QRadioButton*> RadioButtons(const QGroupBox* group)
{
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// Returns the position of the first checked button. It returns 0 when no button is checked, so an
// untouched group reads as its first choice.
int CheckedIndex(const QGroupBox* group)
{
    const QList<QRadioButton*> buttons = RadioButtons(group);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return 0;
}

// The stored index is clamped into the group's range before checking. For example, 7 in a
// three-button group checks button 2, and -1 checks button 0, so a value out of range still leaves
// exactly one choice made.
void CheckIndex(const QGroupBox* group, int index)
{
    const QList<QRadioButton*> buttons = RadioButtons(group);
    buttons.value(qBound(0, int(index), int(buttons.size() - 1)))->setChecked(true);
}

// Serial devices of this computer a door opener may hang on, with `stored` among them.
QStringList SerialPortNames(const QString& stored)
{
    QStringList names;
    const QDir dev(u"/dev"_s);
    // QDir::System is needed because on Unix the serial ports are device nodes, which a plain file
    // listing leaves out. The names come in pattern order, each group sorted by name.
    for (const QString& pattern : {u"ttyS[0-3]"_s, u"ttyUSB*"_s, u"ttyACM*"_s}) {
        for (const QString& name : dev.entryList({pattern}, QDir::System | QDir::Files, QDir::Name))
            names.append(dev.filePath(name));
    }
    // A stored port that is missing now, for example an unplugged /dev/ttyUSB3, is put first so
    // that loading and saving again does not lose it.
    if (!stored.isEmpty() && !names.contains(stored))
        names.prepend(stored);
    return names;
}

// Addresses the web pages may listen on: this computer alone, every network, then each of its own.
QStringList WebAddressChoices()
{
    // The three fixed entries come first: the IPv4 loopback, every IPv4 network and every IPv6
    // network. Loopback and link-local addresses of the interfaces are skipped because they
    // duplicate the first entry or cannot be reached reliably from a phone.
    QStringList choices{u"127.0.0.1"_s, u"0.0.0.0"_s, u"::"_s};
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && !address.isLinkLocal())
            choices.append(address.toString());
    }
    return choices;
}

// When a tablet was registered or last used, as the station shows times.
QString TabletTime(const TdtmAppData& appData, const QDateTime& time)
{
    // An invalid time means the event never happened, and it shows as the translated word rather
    // than as an empty cell.
    if (!time.isValid())
        return TfrmAppOptions::tr("never");
    // The time is turned into local time before both halves are formatted. The date uses the
    // locale's short form, and the time of day uses the station's own time formatting from
    // appData.
    const QDateTime local = time.toLocalTime();
    return QLocale().toString(local.date(), QLocale::ShortFormat) + u' ' +
           appData.FormatTimeOfDay(DateTimeConv::FromQDateTime(local));
}

// The combo is refilled from the ports found now, with the stored one guaranteed to be present.
// findText then finds a non-empty stored port; an empty one gives -1 and a blank edit text, so an
// unset port does not turn into the first device found.
void SelectPort(QComboBox* combo, const QString& port)
{
    combo->clear();
    combo->addItems(SerialPortNames(port));
    combo->setCurrentIndex(combo->findText(port));
    if (port.isEmpty())
        combo->setEditText(QString());
}

} // namespace

// ---- Creation ---------------------------------------------------------------------------------

TfrmAppOptions::TfrmAppOptions(TdtmAppData& appData, QWidget* parent)
    : TfrmAppOptions(appData.AppRegistry(), &appData, parent)
{
}

// Startup-mode constructor: there is no TdtmAppData, so m_startupMode is true and only the
// database page is shown and checked.
TfrmAppOptions::TfrmAppOptions(TAppRegistry& settings, QWidget* parent)
    : TfrmAppOptions(settings, nullptr, parent)
{
    ShowPageOnly(opDatabase);
}

// m_loaded is read from the settings once and kept unchanged. RestartNeeded, ReaderChanged and
// ChosenFprintDriver compare against it, and m_startLanguage remembers the language to restore on
// Cancel.
TfrmAppOptions::TfrmAppOptions(TAppRegistry& settings, TdtmAppData* appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAppOptions>()), m_settings(settings), m_appData(appData),
      m_loaded(TAppOptions::From(settings)), m_startLanguage(m_loaded.AppLanguage), m_startupMode(!appData)
{
    ui->setupUi(this);
    // Maps the setting names that TOptionsRules reports in its problems to the widgets that edit
    // them, so CheckPages can put the focus on the faulty field. A problem for a setting that is
    // not listed here still switches the page but focuses nothing.
    m_fieldOf = {
        {u"CompanyName"_s, ui->edtCompanyName},
        {u"CompanyLogoFile"_s, ui->edtCompanyLogo},
        {u"DatabaseType"_s, ui->cbxDatabase},
        {u"HostName"_s, ui->edtHost},
        {u"DatabaseName"_s, ui->edtDatabaseName},
        {u"DisplayPictureTime"_s, ui->edtDisplayPictureTime},
        {u"EmailAddress"_s, ui->edtEmailAddress},
        {u"PopServer"_s, ui->edtPopServer},
        {u"PopPort"_s, ui->edtPopPort},
        {u"SMTPServer"_s, ui->edtSMTPServer},
        {u"SMTPPort"_s, ui->edtSMTPPort},
        {u"EmailCaFile"_s, ui->edtEmailCaFile},
        {u"CheckInPort"_s, ui->cmbCheckInPort},
        {u"CheckOutPort"_s, ui->cmbCheckOutPort},
        {u"CheckInSound"_s, ui->edtCheckInSound},
        {u"CheckOutSound"_s, ui->edtCheckOutSound},
        {u"WebAddress"_s, ui->cmbWebAddress},
        {u"WebPort"_s, ui->edtWebPort},
        {u"WebCertificate"_s, ui->edtWebCertificate},
        {u"WebKey"_s, ui->edtWebKey},
        {u"WebAllowedNetworks"_s, ui->edtWebAllowedNetworks},
    };
    // Controls are loaded before ConnectControls, so filling them does not run the handlers.
    // Otherwise setting the language combo would call SetLanguage and switch the whole program
    // while the dialog is still being built.
    LimitInput();
    LoadControls(m_loaded);
    // The database name field holds either the local file or a server database name. These two
    // members record which kind it shows now and hold the text for the other kind. When a server
    // type is loaded, the other kind starts as the default local path, so switching to local
    // offers a sensible file.
    m_nameShownIsLocal = m_loaded.DatabaseType == Dialect::LOCAL;
    m_otherKindName = m_nameShownIsLocal ? QString() : TdtmAppData::LocalDatabasePath(QString());
    ConnectControls();
    // The handlers are called once by hand, because the signals only fire on later changes. This
    // brings visibility, enabled states, hints and the reader list into line with the loaded
    // values.
    DatabaseChosen(ui->cbxDatabase->currentIndex());
    UpdateEmailControls();
    UpdateAccessControls();
    ReaderKindChosen();
    UpdateWebControls();
    ListTablets();
    // Passing empty texts hides the result labels and detail boxes until a test runs.
    ShowDatabaseResult(QString(), QString());
    ShowEmailResult(QString(), QString());
    ui->pcAppOptions->setCurrentIndex(opCompany);
}

TfrmAppOptions::~TfrmAppOptions() = default;

// Sets length limits on every free-text field. Editable combos are limited through their line
// edits, the numeric fields accept digit keys only, and the sound fields get the double-click
// filter handled in eventFilter.
void TfrmAppOptions::LimitInput()
{
    const std::pair<QLineEdit*, int> limits[] = {
        {ui->edtCompanyName, OptionLimits::CompanyName},
        {ui->edtCompanyAddress, OptionLimits::CompanyAddress},
        {ui->edtCompanyLogo, OptionLimits::FilePath},
        {ui->edtStationDesc, OptionLimits::StationName},
        {ui->edtHost, OptionLimits::HostName},
        {ui->edtDatabaseName, OptionLimits::DatabaseName},
        {ui->edtUserName, OptionLimits::UserName},
        {ui->edtPassword, OptionLimits::Password},
        {ui->edtDisplayPictureTime, OptionLimits::DisplayPictureTime},
        {ui->edtEmailAddress, OptionLimits::EmailAddress},
        {ui->edtPopServer, OptionLimits::MailServer},
        {ui->edtPopPort, OptionLimits::Port},
        {ui->edtSMTPServer, OptionLimits::MailServer},
        {ui->edtSMTPPort, OptionLimits::Port},
        {ui->edtEmailUsername, OptionLimits::UserName},
        {ui->edtEmailPassword, OptionLimits::Password},
        {ui->edtEmailCaFile, OptionLimits::FilePath},
        {ui->cmbCheckInPort->lineEdit(), OptionLimits::SerialPort},
        {ui->cmbCheckOutPort->lineEdit(), OptionLimits::SerialPort},
        {ui->edtCheckInCode, OptionLimits::DoorCode},
        {ui->edtCheckOutCode, OptionLimits::DoorCode},
        {ui->edtCheckInSound, OptionLimits::FilePath},
        {ui->edtCheckOutSound, OptionLimits::FilePath},
        {ui->cmbWebAddress->lineEdit(), OptionLimits::WebAddress},
        {ui->edtWebPort, OptionLimits::Port},
        {ui->edtWebCertificate, OptionLimits::FilePath},
        {ui->edtWebKey, OptionLimits::FilePath},
        {ui->edtWebAllowedNetworks, OptionLimits::WebAllowedNetworks},
    };
    for (const auto& [edit, length] : limits)
        edit->setMaxLength(length);
    for (QLineEdit* edit : {ui->edtDisplayPictureTime, ui->edtPopPort, ui->edtSMTPPort, ui->edtWebPort})
        TControlValidator::DigitKeys(edit);
    ui->edtCheckInSound->installEventFilter(this);
    ui->edtCheckOutSound->installEventFilter(this);
}

// Only fills widgets and does no validation; it is also the reverse of Options(), so every field
// written here should be read back there.
void TfrmAppOptions::LoadControls(const TAppOptions& options)
{
    ui->edtCompanyName->setText(options.CompanyName);
    ui->edtCompanyAddress->setText(options.CompanyAddress);
    ui->chkShowCompanyName->setChecked(options.ShowCompanyName);
    ui->edtCompanyLogo->setText(options.CompanyLogoFile);
    // AppLanguage is numbered from 1 while combo indices start at 0, so language 1 is the first
    // entry; Options() and LanguageChosen add the 1 back.
    ui->cmbAppLanguage->setCurrentIndex(options.AppLanguage - 1);
    ui->edtStationDesc->setText(options.StationName);
    // An out-of-range paper size is clamped to the first or last entry instead of leaving the
    // combo without a choice.
    ui->cmbReportPaper->setCurrentIndex(qBound(0, options.ReportPaperSize, ui->cmbReportPaper->count() - 1));

    CheckIndex(ui->rgRounding, options.Rounding);
    CheckIndex(ui->rgExtraTime, options.ExtraTimeComp);
    CheckIndex(ui->rgTimeFormat, options.TimeFormat);

    // An unknown type shows as none chosen, so OK cannot keep it by accident.
    const bool knownType = options.DatabaseType >= 0 && options.DatabaseType < ui->cbxDatabase->count();
    ui->cbxDatabase->setCurrentIndex(knownType ? options.DatabaseType : -1);
    ui->edtHost->setText(options.HostName);
    ui->edtDatabaseName->setText(options.DatabaseName);
    ui->edtUserName->setText(options.UserName);
    ui->edtPassword->setText(options.Password);

    ui->chkPasswordAtStart->setChecked(options.PasswordWhenStarts);
    ui->chkPasswordAtClose->setChecked(options.PasswordWhenFinish);
    ui->chkDedicatedPC->setChecked(options.DedicatedPC);
    // A dedicated PC cannot minimize to the tray, so the box is unticked and locked here, in the
    // same way DedicatedPCToggled does later.
    ui->chkMinimizeToTray->setChecked(options.MinimizeToTray && !options.DedicatedPC);
    ui->chkMinimizeToTray->setEnabled(!options.DedicatedPC);
    ui->chkContinuousScan->setChecked(options.ContinuousScan);
    ui->spnScanRepeat->setValue(options.ScanRepeatSeconds);
    ui->chkSynchronizeTime->setChecked(options.SynchronizeTime);
    ui->chkShowAppHints->setChecked(options.ShowAppHints);
    ui->chkMatchFingerprints->setChecked(options.MatchFingerprints);
    // Without a reader neither fingerprint option can work; the scan waits for a libfprint reader
    // that is missing now.
    if (m_appData && !TStationDevices::Of(*m_appData).ReaderAvailable() &&
        options.ReaderKind != int(TReaderKind::Libfprint)) {
        // The boxes are also unticked, so saving with the reader missing stores both options as
        // off, because Options() reads the checked state even of disabled boxes.
        for (QCheckBox* box : {ui->chkContinuousScan, ui->chkMatchFingerprints}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
    ui->edtDisplayPictureTime->setText(options.DisplayPictureTime);

    ui->edtEmailAddress->setText(options.EmailAddress);
    ui->edtPopServer->setText(options.PopServer);
    ui->edtPopPort->setText(options.PopPort);
    ui->edtSMTPServer->setText(options.SMTPServer);
    ui->edtSMTPPort->setText(options.SMTPPort);
    ui->edtEmailUsername->setText(options.EmailUsername);
    ui->edtEmailPassword->setText(options.EmailPassword);
    ui->chkEmailRequireTLS->setChecked(options.EmailRequireTLS);
    ui->edtEmailCaFile->setText(options.EmailCaFile);

    ui->chkEACEnabled->setChecked(options.EACEnabled);
    SelectPort(ui->cmbCheckInPort, options.CheckInPort);
    ui->edtCheckInCode->setText(options.CheckInCode);
    SelectPort(ui->cmbCheckOutPort, options.CheckOutPort);
    ui->edtCheckOutCode->setText(options.CheckOutCode);
    ui->edtCheckInSound->setText(options.CheckInSound);
    ui->edtCheckOutSound->setText(options.CheckOutSound);

    CheckIndex(ui->rgReaderKind, options.ReaderKind);

    ui->chkWebEnabled->setChecked(options.WebEnabled);
    // The address combo lists the current choices, and the stored address is set as edit text
    // rather than selected, so an address that is no longer among the choices still shows and is
    // saved unchanged.
    ui->cmbWebAddress->clear();
    ui->cmbWebAddress->addItems(WebAddressChoices());
    ui->cmbWebAddress->setEditText(options.WebAddress);
    ui->edtWebPort->setText(options.WebPort);
    ui->edtWebCertificate->setText(options.WebCertificate);
    ui->edtWebKey->setText(options.WebKey);
    ui->edtWebAllowedNetworks->setText(options.WebAllowedNetworks);
}

// Builds a fresh TAppOptions from the widgets without changing anything. It runs on each keystroke
// in the mail fields, for every web note, before every test and on OK, so it must stay free of
// side effects.
TAppOptions TfrmAppOptions::Options() const
{
    TAppOptions options;
    options.CompanyName = ui->edtCompanyName->text();
    options.CompanyAddress = ui->edtCompanyAddress->text();
    options.ShowCompanyName = ui->chkShowCompanyName->isChecked();
    options.CompanyLogoFile = ui->edtCompanyLogo->text();
    // Inverse of the -1 in LoadControls; with no language selected, -1 + 1 gives 0.
    options.AppLanguage = ui->cmbAppLanguage->currentIndex() + 1;
    options.StationName = ui->edtStationDesc->text();
    options.ReportPaperSize = ui->cmbReportPaper->currentIndex();

    options.Rounding = CheckedIndex(ui->rgRounding);
    options.ExtraTimeComp = CheckedIndex(ui->rgExtraTime);
    options.TimeFormat = CheckedIndex(ui->rgTimeFormat);

    // -1 when no database type is chosen, as LoadControls arranges for an unknown type; this value
    // is passed on to validation as it stands.
    options.DatabaseType = ui->cbxDatabase->currentIndex();
    options.HostName = ui->edtHost->text();
    options.DatabaseName = ui->edtDatabaseName->text();
    options.UserName = ui->edtUserName->text();
    options.Password = ui->edtPassword->text();

    options.PasswordWhenStarts = ui->chkPasswordAtStart->isChecked();
    options.PasswordWhenFinish = ui->chkPasswordAtClose->isChecked();
    options.DedicatedPC = ui->chkDedicatedPC->isChecked();
    options.MinimizeToTray = ui->chkMinimizeToTray->isChecked();
    options.ContinuousScan = ui->chkContinuousScan->isChecked();
    options.ScanRepeatSeconds = ui->spnScanRepeat->value();
    options.SynchronizeTime = ui->chkSynchronizeTime->isChecked();
    options.ShowAppHints = ui->chkShowAppHints->isChecked();
    options.MatchFingerprints = ui->chkMatchFingerprints->isChecked();
    options.DisplayPictureTime = ui->edtDisplayPictureTime->text();

    options.EmailAddress = ui->edtEmailAddress->text();
    options.PopServer = ui->edtPopServer->text();
    options.PopPort = ui->edtPopPort->text();
    options.SMTPServer = ui->edtSMTPServer->text();
    options.SMTPPort = ui->edtSMTPPort->text();
    options.EmailUsername = ui->edtEmailUsername->text();
    options.EmailPassword = ui->edtEmailPassword->text();
    options.EmailRequireTLS = ui->chkEmailRequireTLS->isChecked();
    options.EmailCaFile = ui->edtEmailCaFile->text();

    options.EACEnabled = ui->chkEACEnabled->isChecked();
    // currentText of an editable combo is whatever was typed, so a port that was not found is
    // still kept.
    options.CheckInPort = ui->cmbCheckInPort->currentText();
    options.CheckInCode = ui->edtCheckInCode->text();
    options.CheckOutPort = ui->cmbCheckOutPort->currentText();
    options.CheckOutCode = ui->edtCheckOutCode->text();
    options.CheckInSound = ui->edtCheckInSound->text();
    options.CheckOutSound = ui->edtCheckOutSound->text();

    options.ReaderKind = CheckedIndex(ui->rgReaderKind);
    // Until the reader list has been filled, this is the driver that was loaded, so saving without
    // opening the list keeps the station's reader.
    options.FprintDriver = ChosenFprintDriver();

    options.WebEnabled = ui->chkWebEnabled->isChecked();
    options.WebAddress = ui->cmbWebAddress->currentText();
    options.WebPort = ui->edtWebPort->text();
    options.WebCertificate = ui->edtWebCertificate->text();
    options.WebKey = ui->edtWebKey->text();
    options.WebAllowedNetworks = ui->edtWebAllowedNetworks->text();
    return options;
}

// Wires every input to the handler that keeps the dependent widgets current. It is called only
// after LoadControls, so loading fires none of these handlers.
void TfrmAppOptions::ConnectControls()
{
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmAppOptions::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmAppOptions::reject);
    connect(ui->btnHelp, &QPushButton::clicked, this, &TfrmAppOptions::OpenHelp);

    // textEdited fires only for the user's own typing, so loading a name or setting it from code
    // never flips the show-name box.
    connect(ui->edtCompanyName, &QLineEdit::textEdited, this, &TfrmAppOptions::CompanyNameChanged);
    connect(ui->cmbAppLanguage, &QComboBox::currentIndexChanged, this, &TfrmAppOptions::LanguageChosen);
    connect(ui->btnLoadLogo, &QPushButton::clicked, this, &TfrmAppOptions::BrowseLogo);
    connect(ui->btnCheckOutReasons, &QPushButton::clicked, this, &TfrmAppOptions::OpenCheckOutReasons);
    connect(ui->chkDedicatedPC, &QCheckBox::toggled, this, &TfrmAppOptions::DedicatedPCToggled);

    connect(ui->cbxDatabase, &QComboBox::currentIndexChanged, this, &TfrmAppOptions::DatabaseChosen);
    connect(ui->btnBrowseDatabase, &QPushButton::clicked, this, &TfrmAppOptions::BrowseDatabaseFile);
    connect(ui->btnTestConnection, &QPushButton::clicked, this, &TfrmAppOptions::TestConnection);
    connect(ui->btnCheckDatabaseFile, &QPushButton::clicked, this, &TfrmAppOptions::CheckDatabaseFile);

    // textChanged fires for typing and for setText alike, so the mail controls follow programmatic
    // changes too.
    for (QLineEdit* edit : {ui->edtEmailAddress, ui->edtPopServer, ui->edtPopPort, ui->edtSMTPServer,
                            ui->edtSMTPPort, ui->edtEmailUsername, ui->edtEmailPassword})
        connect(edit, &QLineEdit::textChanged, this, &TfrmAppOptions::UpdateEmailControls);
    connect(ui->btnTestEmail, &QPushButton::clicked, this, &TfrmAppOptions::TestEmail);
    connect(ui->btnEmailCaFile, &QPushButton::clicked, this, &TfrmAppOptions::BrowseEmailCaFile);

    connect(ui->chkEACEnabled, &QCheckBox::toggled, this, &TfrmAppOptions::UpdateAccessControls);
    for (QComboBox* combo : {ui->cmbCheckInPort, ui->cmbCheckOutPort})
        connect(combo, &QComboBox::currentTextChanged, this, &TfrmAppOptions::UpdateAccessControls);
    for (QLineEdit* edit :
         {ui->edtCheckInCode, ui->edtCheckOutCode, ui->edtCheckInSound, ui->edtCheckOutSound})
        connect(edit, &QLineEdit::textChanged, this, &TfrmAppOptions::UpdateAccessControls);
    connect(ui->btnCheckInSound, &QPushButton::clicked, this, [this] { BrowseSound(ui->edtCheckInSound); });
    connect(ui->btnCheckOutSound, &QPushButton::clicked, this, [this] { BrowseSound(ui->edtCheckOutSound); });
    connect(ui->btnTestCheckInCode, &QPushButton::clicked, this,
            [this] { TestCode(ui->cmbCheckInPort->currentText(), ui->edtCheckInCode->text()); });
    connect(ui->btnTestCheckOutCode, &QPushButton::clicked, this,
            [this] { TestCode(ui->cmbCheckOutPort->currentText(), ui->edtCheckOutCode->text()); });
    connect(ui->btnTestCheckInSound, &QPushButton::clicked, this,
            [this] { TestSound(ui->edtCheckInSound->text()); });
    connect(ui->btnTestCheckOutSound, &QPushButton::clicked, this,
            [this] { TestSound(ui->edtCheckOutSound->text()); });

    // Only the libfprint button is connected. In an exclusive group it toggles both when it is
    // chosen and when another kind is chosen, so this one signal covers every change of reader
    // kind.
    connect(ui->rbReaderFprint, &QRadioButton::toggled, this, &TfrmAppOptions::ReaderKindChosen);
    connect(ui->btnFindReaders, &QPushButton::clicked, this, &TfrmAppOptions::FindFprintReaders);
    connect(ui->lstFprintReaders, &QListWidget::currentRowChanged, this, &TfrmAppOptions::CheckFprintReader);

    connect(ui->chkWebEnabled, &QCheckBox::toggled, this, &TfrmAppOptions::UpdateWebControls);
    connect(ui->cmbWebAddress, &QComboBox::currentTextChanged, this, &TfrmAppOptions::ShowWebNotes);
    for (QLineEdit* edit : {ui->edtWebPort, ui->edtWebCertificate, ui->edtWebKey, ui->edtWebAllowedNetworks})
        connect(edit, &QLineEdit::textChanged, this, &TfrmAppOptions::ShowWebNotes);
    connect(ui->btnWebCertificate, &QPushButton::clicked, this, [this] { BrowseWebFile(ui->edtWebCertificate); });
    connect(ui->btnWebKey, &QPushButton::clicked, this, [this] { BrowseWebFile(ui->edtWebKey); });
    connect(ui->btnRegisterTablet, &QPushButton::clicked, this, &TfrmAppOptions::RegisterTablet);
    connect(ui->btnRevokeTablet, &QPushButton::clicked, this, &TfrmAppOptions::RevokeTablet);
    // Revoke stays usable only while a tablet row is selected.
    connect(ui->lvTablets, &QTreeWidget::itemSelectionChanged, this,
            [this] { ui->btnRevokeTablet->setEnabled(!ui->lvTablets->selectedItems().isEmpty()); });
}

// ---- Pages and closing ------------------------------------------------------------------------

void TfrmAppOptions::ShowPageOnly(int page)
{
    // Hides every other tab. Because VisiblePages reads tab visibility, OK then validates only the
    // page shown.
    for (int i = 0; i < ui->pcAppOptions->count(); ++i)
        ui->pcAppOptions->setTabVisible(i, i == page);
    ui->pcAppOptions->setCurrentIndex(page);
}

// Lists the visible tabs as pages, which limits validation on OK to what the user could see and
// change.
QList<TOptionsPage> TfrmAppOptions::VisiblePages() const
{
    QList<TOptionsPage> pages;
    for (int i = 0; i < ui->pcAppOptions->count(); ++i) {
        if (ui->pcAppOptions->isTabVisible(i))
            pages.append(TOptionsPage(i));
    }
    return pages;
}

// On the database page with no known type, local is chosen only when the dialog appears. The combo
// signal is connected by then, so DatabaseChosen runs and lays out the page for a local file.
void TfrmAppOptions::showEvent(QShowEvent* event)
{
    if (ui->pcAppOptions->currentIndex() == opDatabase && ui->cbxDatabase->currentIndex() < 0)
        ui->cbxDatabase->setCurrentIndex(Dialect::LOCAL);
    QDialog::showEvent(event);
}

// Only the first problem is reported: its page is brought forward, its field is focused if mapped,
// and its message is shown. It returns true only when TOptionsRules finds nothing wrong on the
// given pages.
bool TfrmAppOptions::CheckPages(const TAppOptions& options, const QList<TOptionsPage>& pages)
{
    const QList<TOptionsProblem> problems = TOptionsRules::Validate(options, pages);
    if (problems.isEmpty())
        return true;
    const TOptionsProblem& first = problems.first();
    ui->pcAppOptions->setCurrentIndex(first.Page);
    if (QWidget* field = m_fieldOf.value(first.Setting))
        field->setFocus();
    ShowMessageBox(mkError, ProductName(), first.Message);
    return false;
}

// The steps run in order: validate, decide whether a restart is needed, save, attach a new reader,
// then close. A failed check or save returns before QDialog::accept, so the dialog stays open with
// the user's input.
void TfrmAppOptions::accept()
{
    const TAppOptions options = Options();
    if (!CheckPages(options, VisiblePages()))
        return;
    // In startup mode nothing but the database settings is written, and none of the program's
    // running parts exist to be updated.
    if (m_startupMode) {
        options.StoreDatabaseTo(m_settings);
        QDialog::accept();
        return;
    }
    // This is computed before saving, from the dialect the program started with and from the old
    // and new options; ShowAppOptions reads it after the dialog closes.
    m_restartNeeded = ::RestartNeeded(m_appData->DBManager().StartedDialect(), m_loaded, options);
    if (!Save(options))
        return;
    // The reader is swapped only after a successful save, so the running station never uses a
    // reader whose choice was not stored.
    if (ReaderChanged(options))
        AttachChosenReader();
    // Makes the chosen language the one to keep, so reject no longer has anything to take back.
    m_startLanguage = options.AppLanguage;
    // The saved notice is shown only while m_savedMessage is set, and the flag is cleared right
    // after.
    if (m_savedMessage)
        ShowMessageBox(mkInformation, ProductName(),
                       tr("The new settings have been saved successfully.", "stSETTINGSSAVED"));
    m_savedMessage = false;
    QDialog::accept();
}

// Returns false after telling the user, and the dialog stays open. The scope guard restores the
// wait cursor on every path out.
bool TfrmAppOptions::Save(const TAppOptions& options)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        SaveAppOptions(options, m_settings);
        return true;
    } catch (const Exception& error) {
        // Override cursors stack. The wait cursor is removed so the error box shows a normal
        // pointer, then pushed again so the guard's restore stays balanced.
        QGuiApplication::restoreOverrideCursor();
        const TFailureText failure = TFailureText::Of(TFailureText::ChangesNotSaved(), error);
        ShowMessageBox(mkError, ProductName(), failure.Message, failure.Details);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
}

void TfrmAppOptions::reject()
{
    // The dialog switched the program's language for a preview; Cancel takes it back.
    if (m_appData && m_appData->Language() != m_startLanguage)
        m_appData->SetLanguage(m_startLanguage);
    QDialog::reject();
}

// In startup mode there is no TdtmAppData to ask, so a fixed product name is used for message
// titles.
QString TfrmAppOptions::ProductName() const
{
    return m_appData ? m_appData->ProductName() : u"Horavant"_s;
}

// A language switch, for example from LanguageChosen, redoes the designer texts through
// retranslateUi. It then rebuilds the texts made in code: database hints, web notes, and tablet
// times such as "never".
void TfrmAppOptions::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyTexts();
        ShowWebNotes();
        ListTablets();
    }
    QDialog::changeEvent(event);
}

// Sets the texts that depend on state rather than on the designer: where secrets are kept, the
// name label for a file or a server, and the hint for the chosen database type. For -1 or an
// unlisted type, the hint is empty and its panel is hidden.
void TfrmAppOptions::ApplyTexts()
{
    ui->lblSecretsPlace->setText(
        m_settings.SecretsInSecretStore()
            ? tr("The database and mail passwords are kept in the desktop's secret store.", "stSECRETSINSTORE")
            : tr("The database and mail passwords are kept in this user's settings file, which only this user can "
                 "read.",
                 "stSECRETSINFILE"));
    const int dialect = ui->cbxDatabase->currentIndex();
    ui->lblDatabaseName->setText(dialect == Dialect::LOCAL ? tr("Database File", "stDBFILELABEL")
                                                           : tr("Database Name", "stDBNAMELABEL"));
    QString hint;
    switch (dialect) {
    case Dialect::LOCAL:
        hint =
            tr("The application will work in standalone mode. Recommended for a small office with a single "
               "computer at the entrance.",
               "stDBLOCAL");
        break;
    case Dialect::INTERBASE:
        hint = tr("The application will store the information in an Interbase Server. Please provide the "
                  "connection settings to an existing database. Recommended for small to mid size companies "
                  "with networking needs.",
                  "stDBINTERBASE");
        break;
    case Dialect::MSSQL:
        hint = tr("The application will store the information in Microsoft SQL Server. Please provide the "
                  "parameters needed to establish a network connection. Recommended for mid-size to large "
                  "corporations with full networking needs.",
                  "stDBMSSQL");
        break;
    case Dialect::MYSQL:
        hint =
            tr("The application will store the information in a MySQL Server. Please provide the connection "
               "settings to an existing database. Recommended for small to mid size companies with "
               "networking needs.",
               "stDBMYSQL");
        break;
    case Dialect::ORACLE:
        hint = tr("The application will store the information in an Oracle Server. Please provide the "
                  "parameters needed to establish a network connection. Recommended for mid-size to "
                  "corporations with full networking needs.",
                  "stDBORACLE");
        break;
    case Dialect::POSTGRES:
        hint = tr("The application will store the information in a PostgreSQL Server (port 5432 unless the host "
                  "names another, as in \"server:5433\"). Please provide the connection settings to an existing "
                  "database. Recommended for small to large companies with networking needs.",
                  "stDBPOSTGRES");
        break;
    default:
        break;
    }
    ui->pnlDBHint->setText(hint);
    ui->pnlDBHint->setVisible(!hint.isEmpty());
}

// F1 opens the same help as the Help button; other keys keep the dialog's normal handling, such as
// Escape for Cancel.
void TfrmAppOptions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A double-click in either sound field opens the file browser. Returning true consumes the event,
// so the line edit does not also select a word.
bool TfrmAppOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == ui->edtCheckInSound || watched == ui->edtCheckOutSound)) {
        BrowseSound(static_cast<QLineEdit*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Company and operation --------------------------------------------------------------------

void TfrmAppOptions::CompanyNameChanged(const QString& name)
{
    // Ticks the show-name box when a non-blank name is typed and unticks it when the name is
    // cleared or left as spaces only.
    ui->chkShowCompanyName->setChecked(!name.trimmed().isEmpty());
}

void TfrmAppOptions::LanguageChosen(int index)
{
    // index is -1 while the combo is being cleared; it is skipped so no language 0 is set.
    if (m_appData && index >= 0)
        m_appData->SetLanguage(index + 1); // every open window, this one too, speaks it at once
}

void TfrmAppOptions::DedicatedPCToggled(bool checked)
{
    // The confirmation is asked only while the dialog is visible and only when the box is ticked;
    // unticking never asks.
    if (checked && isVisible()) {
        const bool proceed =
            AskMessage(
                mkConfirmation, ProductName(),
                tr("This function will run the application exclusively by hiding your Windows® Start Up "
                   "Button, Task Bar and Icons. Do you want to proceed?",
                   "stDEDICATEDPCCONFIRM"),
                mbYesNo) == mrYes;
        if (!proceed) {
            // The blocker keeps the untick from re-entering this handler. The early return leaves
            // the tray box as it was, because the dedicated mode was refused.
            const QSignalBlocker blocker(ui->chkDedicatedPC);
            ui->chkDedicatedPC->setChecked(false);
            return;
        }
    }
    if (checked)
        ui->chkMinimizeToTray->setChecked(false);
    ui->chkMinimizeToTray->setEnabled(!checked);
}

void TfrmAppOptions::BrowseLogo()
{
    // Only the kinds the logo can be loaded from are offered.
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Company Logo", "stCOMPANYLOGO"), QFileInfo(ui->edtCompanyLogo->text()).absolutePath(),
        tr("Pictures (*.jpg *.jpeg *.png *.bmp);;JPEG pictures (*.jpg *.jpeg);;PNG pictures (*.png);;Bitmaps "
           "(*.bmp)",
           "stLOGOFILTER"));
    if (!file.isEmpty())
        ui->edtCompanyLogo->setText(QDir::toNativeSeparators(file));
}

// Does nothing in startup mode, since the reasons dialog needs TdtmAppData. Errors from building
// or running it are shown rather than passed on.
void TfrmAppOptions::OpenCheckOutReasons()
{
    if (!m_appData)
        return;
    try {
        TfrmCheckOutReasons reasons(*m_appData, this);
        reasons.exec();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, ProductName(), error.Message());
    }
}

// Help needs TdtmAppData, so F1 and the Help button do nothing in startup mode.
void TfrmAppOptions::OpenHelp()
{
    if (m_appData)
        Help::Open(*m_appData, u"settings.html"_s, this);
}

// ---- Database ---------------------------------------------------------------------------------

void TfrmAppOptions::DatabaseChosen(int index)
{
    const bool server = index > Dialect::LOCAL;
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblHost), static_cast<QWidget*>(ui->edtHost),
                            static_cast<QWidget*>(ui->lblUserName), static_cast<QWidget*>(ui->edtUserName),
                            static_cast<QWidget*>(ui->lblPassword), static_cast<QWidget*>(ui->edtPassword)})
        widget->setVisible(server);
    const bool local = index == Dialect::LOCAL;
    ui->btnBrowseDatabase->setVisible(local);
    ui->btnCheckDatabaseFile->setVisible(local);
    ui->lblDatabaseName->setVisible(index >= 0);
    ui->edtDatabaseName->setVisible(index >= 0);
    // The name field holds the local file or a server's database: going from one kind to the other
    // keeps what the field held for the kind left and shows what it holds for the other.
    if (index >= 0 && local != m_nameShownIsLocal) {
        const QString left = ui->edtDatabaseName->text();
        ui->edtDatabaseName->setText(m_otherKindName);
        m_otherKindName = left;
        m_nameShownIsLocal = local;
    }
    ApplyTexts();
    // Any earlier result was for the type left, so it is cleared.
    ShowDatabaseResult(QString(), QString());
}

// A save dialog lets the user type the name of a new database file. Overwrite confirmation is off
// because picking an existing database is the usual case and the file is not written here.
void TfrmAppOptions::BrowseDatabaseFile()
{
    const QString file =
        QFileDialog::getSaveFileName(this, tr("Database File", "stDBFILELABEL"), ui->edtDatabaseName->text(),
                                     tr("Databases (*.db *.sqlite);;All files (*)", "stDBFILEFILTER"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        ui->edtDatabaseName->setText(QDir::toNativeSeparators(file));
}

// Only the database page is validated first, so errors on other pages do not block the test. The
// check runs while the dialog waits, with all other pages and OK and Cancel locked by SetBusy.
// Missing tables lead on to OfferTableCreation instead of a plain report.
void TfrmAppOptions::TestConnection()
{
    const TAppOptions options = Options();
    if (!CheckPages(options, {opDatabase}))
        return;
    ShowDatabaseResult(tr("Connecting to the database...", "stDBCONNECTING"), QString());
    SetBusy(true, opDatabase);
    const TDatabaseCheck check = TDatabaseChecker::Check(options.DatabaseType, options.ConnectionSettings());
    SetBusy(false, opDatabase);
    ShowDatabaseResult(check.Message, check.Details);
    switch (check.Outcome) {
    case TDatabaseCheck::Ready:
    case TDatabaseCheck::NewFile:
        ShowMessageBox(mkInformation, ProductName(), check.Message);
        break;
    case TDatabaseCheck::NoTables:
        OfferTableCreation(options, check.Message);
        break;
    case TDatabaseCheck::Failed:
        ShowMessageBox(mkError, ProductName(), check.Message, check.Details);
        break;
    }
}

// The whole local file named on the page, read for damage; its size decides how long that takes.
void TfrmAppOptions::CheckDatabaseFile()
{
    ShowDatabaseResult(tr("Checking the whole database file for damage. A large file takes a while...",
                          "stDBCHECKINGFILE"),
                       QString());
    SetBusy(true, opDatabase);
    const TDatabaseCheck check = TDatabaseChecker::CheckLocalFile(Options().ConnectionSettings().DatabaseName);
    SetBusy(false, opDatabase);
    ShowDatabaseResult(check.Message, check.Details);
    if (check.Outcome == TDatabaseCheck::Ready)
        ShowMessageBox(mkInformation, ProductName(), check.Message);
    else
        ShowMessageBox(mkError, ProductName(), check.Message, check.Details);
}

// The question joins the check's finding and the offer with a line break. The tables are created
// with the same options that were just tested, so they go to the database that was checked.
void TfrmAppOptions::OfferTableCreation(const TAppOptions& options, const QString& finding)
{
    const QString question = finding + u'\n' + tr("Do you want to create them now?", "stCREATETABLESNOW");
    if (AskMessage(mkWarning, ProductName(), question, mbYesNo) != mrYes)
        return;
    SetBusy(true, opDatabase);
    const TDatabaseCheck created =
        TDatabaseChecker::CreateTables(options.DatabaseType, options.ConnectionSettings());
    SetBusy(false, opDatabase);
    if (created.Outcome == TDatabaseCheck::Ready) {
        const QString done =
            TdtmAppData::tr("The tables have been created successfully!", "stTABLECREATIONSUCCEDED");
        ShowDatabaseResult(done, QString());
        ShowMessageBox(mkInformation, ProductName(), done);
    } else {
        ShowDatabaseResult(created.Message, created.Details);
        ShowMessageBox(mkError, ProductName(), created.Message, created.Details);
    }
}

// An empty message or details text hides its widget, so a cleared result leaves no empty box on
// the page.
void TfrmAppOptions::ShowDatabaseResult(const QString& message, const QString& details)
{
    ui->lblDatabaseResult->setText(message);
    ui->lblDatabaseResult->setVisible(!message.isEmpty());
    ui->txtDatabaseDetails->setPlainText(details);
    ui->txtDatabaseDetails->setVisible(!details.isEmpty());
}

// ---- E-mail -----------------------------------------------------------------------------------

void TfrmAppOptions::UpdateEmailControls()
{
    const TAppOptions options = Options();
    const bool hasAddress = options.HasEmailAddress();
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->edtPopServer), static_cast<QWidget*>(ui->edtPopPort),
          static_cast<QWidget*>(ui->edtSMTPServer), static_cast<QWidget*>(ui->edtSMTPPort),
          static_cast<QWidget*>(ui->edtEmailUsername), static_cast<QWidget*>(ui->edtEmailPassword),
          static_cast<QWidget*>(ui->chkEmailRequireTLS), static_cast<QWidget*>(ui->edtEmailCaFile),
          static_cast<QWidget*>(ui->btnEmailCaFile)})
        widget->setEnabled(hasAddress);
    ui->btnTestEmail->setEnabled(options.EmailAccountComplete());
}

// Validates the e-mail page only, then sends a test message synchronously under SetBusy. The
// outcome goes both to the page label and to a message box.
void TfrmAppOptions::TestEmail()
{
    const TAppOptions options = Options();
    if (!CheckPages(options, {opEmail}))
        return;
    ShowEmailResult(tr("Sending the test e-mail...", "stEMAILSENDING"), QString());
    SetBusy(true, opEmail);
    const TMailOutcome result = TestMailAccount(options.MailAccount(ProductName()));
    SetBusy(false, opEmail);
    if (result.Sent) {
        const QString sent = tr("A test e-mail has been sent successfully!", "stMAILSUCCEDED");
        ShowEmailResult(sent, QString());
        ShowMessageBox(mkInformation, ProductName(), sent);
    } else {
        // The cause in plain words under the verdict; the servers' own text in the details.
        const QString failed =
            tr("Incorrect settings! E-mail test failed.", "stMAILFAILED") + u"\n\n"_s + result.Error;
        ShowEmailResult(failed, result.Details);
        ShowMessageBox(mkError, ProductName(), failed, result.Details);
    }
}

void TfrmAppOptions::BrowseEmailCaFile()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Server certificate", "stEMAILCAFILE"), QFileInfo(ui->edtEmailCaFile->text()).absolutePath(),
        tr("Certificates (*.pem *.crt);;All Files (*)", "stEMAILCAFILTER"));
    if (!file.isEmpty())
        ui->edtEmailCaFile->setText(QDir::toNativeSeparators(file));
}

void TfrmAppOptions::ShowEmailResult(const QString& message, const QString& details)
{
    ui->lblEmailResult->setText(message);
    ui->lblEmailResult->setVisible(!message.isEmpty());
    ui->txtEmailDetails->setPlainText(details);
    ui->txtEmailDetails->setVisible(!details.isEmpty());
}

// Calls must come in pairs, true then false, because each call pushes or pops one override cursor.
// While busy, every tab except pageInUse is disabled, as are OK and Cancel, so the options under
// test cannot change and the dialog cannot close.
void TfrmAppOptions::SetBusy(bool busy, int pageInUse)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    ui->btnOk->setEnabled(!busy);
    ui->btnCancel->setEnabled(!busy);
    for (int i = 0; i < ui->pcAppOptions->count(); ++i)
        ui->pcAppOptions->setTabEnabled(i, !busy || i == pageInUse);
    // The messages above show at once, not only after the wait.
    BackgroundWork::LetEventsRun(QEventLoop::ExcludeUserInputEvents);
}

// ---- Access control ---------------------------------------------------------------------------

void TfrmAppOptions::UpdateAccessControls()
{
    const bool enabled = ui->chkEACEnabled->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->cmbCheckInPort), static_cast<QWidget*>(ui->edtCheckInCode),
          static_cast<QWidget*>(ui->cmbCheckOutPort), static_cast<QWidget*>(ui->edtCheckOutCode)})
        widget->setEnabled(enabled);
    const auto codeTestable = [enabled](const QComboBox* port, const QLineEdit* code) {
        return enabled && !port->currentText().trimmed().isEmpty() && !code->text().trimmed().isEmpty();
    };
    ui->btnTestCheckInCode->setEnabled(codeTestable(ui->cmbCheckInPort, ui->edtCheckInCode));
    ui->btnTestCheckOutCode->setEnabled(codeTestable(ui->cmbCheckOutPort, ui->edtCheckOutCode));
    ui->btnTestCheckInSound->setEnabled(m_appData &&
                                        QFileInfo(ui->edtCheckInSound->text().trimmed()).isFile());
    ui->btnTestCheckOutSound->setEnabled(m_appData &&
                                         QFileInfo(ui->edtCheckOutSound->text().trimmed()).isFile());
}

// A chosen file that TOptionsRules does not accept as a sound is refused with a message, and the
// field keeps its old text.
void TfrmAppOptions::BrowseSound(QLineEdit* edit)
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Sound", "stSOUNDFILE"), QFileInfo(edit->text()).absolutePath(),
                                     tr("Wav File (*.wav);;Wave File (*.wave)", "stSOUNDFILTER"));
    if (file.isEmpty())
        return;
    if (!TOptionsRules::IsSoundFile(file)) {
        ShowMessageBox(mkError, ProductName(),
                       TOptionsRules::tr("This file is not a valid sound! (Only wav files)", "stCANTPLAY"));
        return;
    }
    edit->setText(QDir::toNativeSeparators(file));
}

// Only the port is trimmed; the code is sent exactly as typed. A thrown error becomes a failed
// outcome whose message is shown.
void TfrmAppOptions::TestCode(const QString& port, const QString& code)
{
    try {
        ShowTestOutcome(TStationDevices::SendCodeToSerialPort(port.trimmed(), code));
    } catch (const Exception& error) {
        ShowTestOutcome(false, error.Message());
    }
}

// In startup mode there is no station to play on, so the test reports failure.
void TfrmAppOptions::TestSound(const QString& fileName)
{
    ShowTestOutcome(m_appData && TStationDevices::Of(*m_appData).PlaySound(fileName.trimmed()));
}

// A failure text, when given, goes on a second line under the general verdict.
void TfrmAppOptions::ShowTestOutcome(bool success, const QString& failure)
{
    if (success) {
        ShowMessageBox(mkInformation, ProductName(),
                       tr("The  test has been executed successfully!", "stTESTSUCCESS"));
        return;
    }
    const QString failed = tr("Test Failed!", "stTESTERROR");
    ShowMessageBox(mkError, ProductName(), failure.isEmpty() ? failed : failed + u'\n' + failure);
}

// ---- Fingerprint reader -----------------------------------------------------------------------

void TfrmAppOptions::ReaderKindChosen()
{
    const bool fprint = ui->rbReaderFprint->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblFprintReaders), static_cast<QWidget*>(ui->lstFprintReaders),
                            static_cast<QWidget*>(ui->btnFindReaders)})
        widget->setEnabled(fprint);
    ui->lblReaderStatus->setVisible(fprint);
    if (fprint && !m_fprintListed)
        FindFprintReaders();
}

// The chosen driver is read before the list is cleared, because ChosenFprintDriver reads the list
// once it has been filled. The blocker keeps the clearing and reselecting from probing the device
// each time; one probe runs at the end.
void TfrmAppOptions::FindFprintReaders()
{
    const QString chosen = ChosenFprintDriver();
    QList<TFprintReader::TDevice> devices;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        devices = TFprintReader().Devices();
    }
    const QSignalBlocker quiet(ui->lstFprintReaders);
    ui->lstFprintReaders->clear();
    const auto add = [this](const QString& text, const QString& driver) {
        auto* item = new QListWidgetItem(text, ui->lstFprintReaders);
        item->setData(Qt::UserRole, driver);
    };
    // The first row has an empty driver, which stands for any reader; an empty chosen driver
    // therefore selects this row.
    add(tr("The first reader found"), QString());
    QStringList drivers;
    for (const TFprintReader::TDevice& device : devices) {
        add(u"%1 (%2)"_s.arg(device.Name, device.Driver), device.Driver);
        drivers.append(device.Driver);
    }
    // The station's choice stays, even while that reader is unplugged.
    if (!chosen.isEmpty() && !drivers.contains(chosen))
        add(tr("%1 (not connected)").arg(chosen), chosen);
    // Selects the row whose driver equals the chosen one. If two devices share a driver, the later
    // row ends up selected.
    for (int row = 0; row < ui->lstFprintReaders->count(); ++row) {
        if (ui->lstFprintReaders->item(row)->data(Qt::UserRole).toString() == chosen)
            ui->lstFprintReaders->setCurrentRow(row);
    }
    m_fprintListed = true;
    CheckFprintReader();
}

// Shows whether the chosen reader can be opened, by opening and closing it once. NoDevice errors
// add a hint to connect the reader and look again.
void TfrmAppOptions::CheckFprintReader()
{
    const QString driver = ChosenFprintDriver();
    // The station's own reader holds its device: opening it again would read as busy.
    const auto* reader = m_appData ? TStationDevices::Of(*m_appData).Reader().get() : nullptr;
    const TFprintReader* own = reader ? reader->FprintReader() : nullptr;
    // An empty driver means the first reader found, so the station's open reader counts as the
    // chosen one whatever its driver.
    if (own && own->IsOpen() && (driver.isEmpty() || own->OpenDriver() == driver)) {
        ui->lblReaderStatus->setText(tr("This station is using this reader."));
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        TFprintReader probe;
        probe.Open(driver);
        probe.Close();
        ui->lblReaderStatus->setText(tr("The reader is ready."));
    } catch (const EFprintError& error) {
        ui->lblReaderStatus->setText(error.Kind() == EFprintError::TKind::NoDevice
                                         ? error.Message() + u' ' + tr("Connect it and press Look Again.")
                                         : error.Message());
    }
}

// With no row selected after listing, the result is empty, which means the first reader found.
QString TfrmAppOptions::ChosenFprintDriver() const
{
    if (!m_fprintListed)
        return m_loaded.FprintDriver;
    const QListWidgetItem* item = ui->lstFprintReaders->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Always false in startup mode, so accept never reaches AttachChosenReader without TdtmAppData.
bool TfrmAppOptions::ReaderChanged(const TAppOptions& options) const
{
    // A libfprint reader plugged in since the start is taken up as well.
    return m_appData &&
           (options.ReaderKind != m_loaded.ReaderKind || options.FprintDriver != m_loaded.FprintDriver ||
            (options.ReaderKind == int(TReaderKind::Libfprint) &&
             !TStationDevices::Of(*m_appData).ReaderAvailable()));
}

// Requires m_appData; accept calls this only after leaving startup mode behind.
void TfrmAppOptions::AttachChosenReader()
{
    TStationDevices::Of(*m_appData).SetReader(nullptr); // the old reader lets go of its device first
    AttachReader(*m_appData);
}

// ---- Web access -------------------------------------------------------------------------------

void TfrmAppOptions::UpdateWebControls()
{
    const bool enabled = ui->chkWebEnabled->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->cmbWebAddress), static_cast<QWidget*>(ui->edtWebPort),
          static_cast<QWidget*>(ui->edtWebCertificate), static_cast<QWidget*>(ui->btnWebCertificate),
          static_cast<QWidget*>(ui->edtWebKey), static_cast<QWidget*>(ui->btnWebKey),
          static_cast<QWidget*>(ui->edtWebAllowedNetworks)})
        widget->setEnabled(enabled);
    ShowWebNotes();
}

// The dialog title names a key or a certificate depending on which field is being filled.
void TfrmAppOptions::BrowseWebFile(QLineEdit* edit)
{
    const QString file = QFileDialog::getOpenFileName(
        this, edit == ui->edtWebKey ? tr("Key") : tr("Certificate"), QFileInfo(edit->text()).absolutePath(),
        tr("PEM files (*.pem *.crt *.key);;All files (*)"));
    if (!file.isEmpty())
        edit->setText(QDir::toNativeSeparators(file));
}

// The certificate note always shows. The phone note shows only with web access on and hides when
// empty.
void TfrmAppOptions::ShowWebNotes()
{
    const TAppOptions options = Options();
    ui->lblWebFingerprint->setText(WebCertificateNote(options));
    const QString phone = options.WebEnabled ? WebPhoneNote(options) : QString();
    ui->lblWebPhone->setText(phone);
    ui->lblWebPhone->setVisible(!phone.isEmpty());
}

// Paths are resolved through TWebConfig as the web pages would resolve them. If neither file
// exists, a certificate will be made later. Otherwise the pair is read and its SHA-256 fingerprint
// is shown, and a read or parse error becomes the note itself.
QString TfrmAppOptions::WebCertificateNote(const TAppOptions& options) const
{
    try {
        const auto [certificate, key] = TWebConfig::CredentialPaths(options.WebCertificate, options.WebKey);
        if (!QFileInfo::exists(certificate) && !QFileInfo::exists(key))
            return tr("A certificate of this computer's own will be made when the web pages first start.");
        return tr("Certificate fingerprint (SHA-256): %1")
            .arg(WebCertificate::Fingerprint(WebCertificate::Read(certificate, key).Certificate));
    } catch (const Exception& error) {
        return error.Message();
    }
}

// Returns a config only when the address and the networks parse and the port is not 0; a failure
// gives nullopt without a message.
std::optional<TWebConfig> TfrmAppOptions::WebConfigOf(const TAppOptions& options)
{
    TWebConfig config;
    try {
        config.Address = TWebConfig::ParseAddress(options.WebAddress);
        config.AllowedNetworks = TWebConfig::ParseNetworks(options.WebAllowedNetworks);
    } catch (const Exception&) {
        return std::nullopt; // the check on OK names what is wrong
    }
    config.Port = quint16(TOptionsRules::PortNumber(options.WebPort));
    if (config.Port == 0)
        return std::nullopt;
    return config;
}

// There are three cases. A phone URL exists when an address of this computer is both listened on
// and allowed. A loopback address means only this computer can connect. Otherwise no address of
// this computer is in the allowed networks. Unparseable settings give no note at all.
QString TfrmAppOptions::WebPhoneNote(const TAppOptions& options) const
{
    const std::optional<TWebConfig> config = WebConfigOf(options);
    if (!config)
        return QString();
    const QString url = config->PhoneUrl(QNetworkInterface::allAddresses());
    if (!url.isEmpty())
        return tr("On a phone in an allowed network, open %1").arg(url);
    if (config->Address.isLoopback())
        return tr("Only this computer can open the pages, at %1. For phones, listen on 0.0.0.0 or on this "
                  "computer's network address.")
            .arg(config->Url());
    return tr("None of this computer's network addresses is in the allowed networks: phones cannot open the "
              "pages.");
}

void TfrmAppOptions::ListTablets()
{
    // Without TdtmAppData the tablet group is disabled and left empty.
    ui->gbTablets->setEnabled(m_appData);
    if (!m_appData)
        return;
    // The rows are rebuilt after a language change, a registration or a revocation, so the
    // selected name is remembered and its row is selected again if it still exists.
    const QString selected = ui->lvTablets->currentItem() ? ui->lvTablets->currentItem()->text(0) : QString();
    ui->lvTablets->clear();
    try {
        for (const TWebDevice& device : TWebDevices(*m_appData).List()) {
            auto* row = new QTreeWidgetItem(
                ui->lvTablets, {device.Name, TabletTime(*m_appData, device.Registered),
                                TabletTime(*m_appData, device.LastUsed)});
            if (device.Name == selected)
                ui->lvTablets->setCurrentItem(row);
        }
    } catch (const Exception& error) {
        // A failure to list becomes a single row that cannot be selected and that spans all
        // columns, so the message fits and Revoke stays disabled.
        auto* row = new QTreeWidgetItem(ui->lvTablets, {error.Message()});
        row->setFlags(Qt::NoItemFlags);
        row->setFirstColumnSpanned(true);
    }
    for (int column = 0; column < ui->lvTablets->columnCount(); ++column)
        ui->lvTablets->resizeColumnToContents(column);
    ui->btnRevokeTablet->setEnabled(!ui->lvTablets->selectedItems().isEmpty());
}

// The phone URL from the current, possibly unsaved, web settings is passed to the register dialog,
// or an empty one if they do not parse. Afterwards the list is refreshed and the new tablet is
// selected if its name is found.
void TfrmAppOptions::RegisterTablet()
{
    const std::optional<TWebConfig> config = WebConfigOf(Options());
    const QString address = config ? config->PhoneUrl(QNetworkInterface::allAddresses()) : QString();
    TfrmRegisterTablet dialog(*m_appData, address, this);
    dialog.exec();
    ListTablets();
    const auto registered = ui->lvTablets->findItems(dialog.Registered(), Qt::MatchExactly);
    if (!dialog.Registered().isEmpty() && !registered.isEmpty())
        ui->lvTablets->setCurrentItem(registered.first());
}

// Asks before revoking. A failure is reported with its details. The list is rebuilt in every case,
// so it shows what is stored now.
void TfrmAppOptions::RevokeTablet()
{
    const QTreeWidgetItem* row = ui->lvTablets->currentItem();
    if (!row)
        return;
    const QString name = row->text(0);
    if (AskMessage(mkConfirmation, ProductName(),
                   tr("Revoke the tablet \"%1\"? Its key stops working at once; its punches are kept.").arg(name),
                   mbYesNo) != mrYes)
        return;
    try {
        TWebDevices(*m_appData).Revoke(name); // one revoked meanwhile elsewhere is gone all the same
    } catch (const Exception& error) {
        const TFailureText failure =
            TFailureText::Of(tr("The tablet was NOT revoked; its key still works."), error);
        ShowMessageBox(mkError, ProductName(), failure.Message, failure.Details);
    }
    ListTablets();
}

// ---- Callers ----------------------------------------------------------------------------------

bool ShowAppOptions(TdtmAppData& appData, QWidget* parent, int pageOnly)
{
    TfrmAppOptions dialog(appData, parent);
    if (pageOnly >= 0)
        dialog.ShowPageOnly(pageOnly);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.RestartNeeded())
        ShowMessageBox(mkInformation, appData.ProductName(),
                       TfrmAppOptions::tr("The new database settings take effect when the program is started "
                                          "again.",
                                          "stRESTARTNEEDED"));
    return true;
}

// Uses the startup-mode dialog: only the database page, and on OK only the database settings are
// written to settings.
bool EditDatabaseSettings(TAppRegistry& settings, QWidget* parent)
{
    TfrmAppOptions dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted;
}
