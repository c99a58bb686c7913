#include "clock/forms/fMainWindow.h"

#include "foundation/dmAppData.h"
#include "clock/forms/fAbout.h"
#include "foundation/forms/fHelpWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fPassword.h"
#include "foundation/uBackgroundWork.h"
#include "foundation/uClock.h"
#include "foundation/uFailureText.h"
#include "foundation/uLog.h"
#include "clock/forms/uPictures.h"
#include "clock/uPunchEngine.h"
#include "clock/uScanThread.h"
#include "clock/uStationDevices.h"
#include "foundation/forms/uUnhandledException.h"
#include "clock/uVelloxBSP.h"
#include "ui_fMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

// The reader's skin for its capture window, looked for in the program directory.
const auto SkinLibrary = u"TRV2Eng.dll"_s;
const auto TwelveHourFormat = u"hh:mm am/pm"_s;
// After a scan punch the scan waits this long before capturing again, so the employee can read
// the result and take the finger away.
constexpr int ScanPunchPauseMs = 2500;
constexpr int ExitWaitStepMs = 300;
constexpr int TrayBalloonMs = 10000;

// Seconds the self-closing messages stay up.
constexpr int ScanStartNoticeSeconds = 5;
constexpr int NotFoundSeconds = 4;
constexpr int AlreadyPunchedSeconds = 4;
constexpr int PrivilegesNeededSeconds = 6;
constexpr int WelcomeSeconds = 4;
constexpr int ScanFailedSeconds = 15;

struct TMonthName {
    const char* Text;
    const char* Key;
};
constexpr std::array<TMonthName, 12> MonthNames = {{
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "January", "stJAN"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "February", "stFEB"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "March", "stMAR"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "April", "stAPR"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "May", "stMAY"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "June", "stJUN"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "July", "stJUL"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "August", "stAUG"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "September", "stSEP"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "October", "stOCT"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "November", "stNOV"),
    QT_TRANSLATE_NOOP3("TfrmMainWindow", "December", "stDEC"),
}};

// "January" ... "December" in the current language.
QString MonthName(int month)
{
    const TMonthName& name = MonthNames.at(size_t(month - 1));
    return TfrmMainWindow::tr(name.Text, name.Key);
}

// "0:05 am", "12:30 pm", or "14:05" on a 24-hour clock.
QString TimeLabelText(const QTime& time, bool twelveHour)
{
    if (!twelveHour)
        return QString::asprintf("%d:%.2d", time.hour(), time.minute());
    const int hour = time.hour() > 12 ? time.hour() - 12 : time.hour();
    return QString::asprintf("%d:%.2d ", hour, time.minute()) + (time.hour() < 12 ? u"am"_s : u"pm"_s);
}

// "December 11, 2026", "11 de diciembre de 2026": the order is the language's.
QString DayLabelText(const QDate& date)
{
    //: %1 the month's name, %2 the day, %3 the year
    return TfrmMainWindow::tr("%1 %2, %3", "stDAYLABEL")
        .arg(MonthName(date.month()), QString::number(date.day()), QString::number(date.year()));
}

} // namespace

TfrmMainWindow::TfrmMainWindow(TdtmAppData& appData, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMainWindow>()), m_appData(appData),
      m_punchEngine(std::make_unique<TPunchEngine>(appData.Database(), appData.Settings(),
                                                   TPunchEngine::TrackThrough(appData))),
      SQLStringsHolder(std::make_unique<TSQLStringsHolder>(u"fMainWindow"_s))
{
    ui->setupUi(this);
    setWindowIcon(Pictures::Icon());
    SQLStringsHolder->SetDispatcher(&appData.SQLStringsHolderDispatcher());
    SQLStringsHolder->SetBindsValues(true);
    lblStatus = new QLabel(ui->StatusBar);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setContentsMargins(6, 0, 0, 0);
    ui->StatusBar->addWidget(lblStatus, 1);
    ui->lblUserName->hide();
    ui->layCentral->setAlignment(ui->pnlStation, Qt::AlignCenter);
    // Neither in a menu: the window carries them for their short cuts.
    addActions({ui->actOpenHelp, ui->actContinuousScan});

    m_punchDisplay = new TPunchDisplay({ui->stkDisplay, ui->OvcClock, ui->imgUser, ui->pnlCheckAd, ui->lblOperation,
                                        ui->lblUserName, ui->btnCheckIn, ui->btnCheckOut, ui->actCheckIn,
                                        ui->actCheckOut},
                                       this);
    connect(m_punchDisplay, &TPunchDisplay::Ended, this, &TfrmMainWindow::PunchDisplayEnded);
    BindButtonToAction(ui->btnCheckIn, ui->actCheckIn);
    BindButtonToAction(ui->btnCheckOut, ui->actCheckOut);
    CreateTrayIcon();
    ConnectActions();
    connect(ui->OvcClock, &TAnalogClock::MinuteChanged, this, &TfrmMainWindow::SetClockLabels);
    connect(ui->OvcClock, &TAnalogClock::HourChanged, this, [this] {
        if (m_activated)
            emit HourChanged();
    });

    // Without a reader object there is no capture window to skin, and a reader that refuses the
    // skin still captures.
    if (const auto& reader = TStationDevices::Of(m_appData).Reader()) {
        try {
            reader->SetSkinResource(m_appData.ProgramDirectory() + SkinLibrary);
        } catch (const Exception&) {
        }
    }
    m_appData.SetLanguage(m_appData.Language());
    m_normalSize = sizeHint();
    ui->pnlStation->setMaximumSize(ui->pnlStation->sizeHint());
    ApplyTrayAndKioskSettings();
    SetScanCaption(false);
    SetClockLabels();
    UpdateCompanyLabel();
    UpdateActions();
}

TfrmMainWindow::~TfrmMainWindow()
{
    // A scan still running stops, and gives the reader back, before the window it reports to goes.
    delete m_scanThread.data();
    CloseNotice();
}

void TfrmMainWindow::ShowStation()
{
    if (!m_appData.AppRegistry().DedicatedPC) {
        showNormal();
        return;
    }
    // The screen's size as well: a kiosk's X session may run without a window manager to honour
    // the full-screen request.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
    showFullScreen();
}

// ---- Creation and the window's events --------------------------------------------------------

void TfrmMainWindow::CreateTrayIcon()
{
    pmTrayIcon = new QMenu(this);
    pmTrayIcon->setObjectName(u"pmTrayIcon"_s);
    pmTrayIcon->addActions({ui->actCheckIn, ui->actCheckOut});
    pmTrayIcon->addSeparator();
    pmTrayIcon->addActions({ui->actAdmLogin, ui->actContinuousScan});
    pmTrayIcon->addSeparator();
    pmTrayIcon->addActions({ui->actAbout, ui->actExit});
    TrayIcon = new QSystemTrayIcon(Pictures::Icon(), this);
    TrayIcon->setObjectName(u"TrayIcon"_s);
    TrayIcon->setToolTip(windowTitle());
    TrayIcon->setContextMenu(pmTrayIcon);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            RestoreFromTray();
    });
}

void TfrmMainWindow::ConnectActions()
{
    const auto bind = [this](QAction* action, void (TfrmMainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    bind(ui->actCheckIn, &TfrmMainWindow::actCheckInExecute);
    bind(ui->actCheckOut, &TfrmMainWindow::actCheckOutExecute);
    bind(ui->actExit, &TfrmMainWindow::actExitExecute);
    bind(ui->actAdmLogin, &TfrmMainWindow::actAdmLoginExecute);
    bind(ui->actAdmLogout, &TfrmMainWindow::actAdmLogoutExecute);
    bind(ui->actContinuousScan, &TfrmMainWindow::actContinuousScanExecute);
    bind(ui->actHelpTopics, &TfrmMainWindow::actHelpTopicsExecute);
    bind(ui->actOpenHelp, &TfrmMainWindow::actOpenHelpExecute);
    bind(ui->actAbout, &TfrmMainWindow::actAboutExecute);
}

void TfrmMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    SetClockLabels();
    UpdateCompanyLabel();
    if (std::exchange(m_shownOnce, true))
        return;
    ui->OvcClock->DrawFace();
    // Once the window is on screen: a fresh installation is set up first (the setup counts as the
    // start-up check; closing it before its end ends the program), then the scan's start notice
    // waits for a click or its time.
    m_startChecked = m_startChecked || (m_firstRunSetup.Needed && m_firstRunSetup.Needed());
    QTimer::singleShot(0, this, [this] {
        RunGuarded([this] {
            if (m_firstRunSetup.Run && !m_firstRunSetup.Run(this)) {
                QuitProcedure();
                return;
            }
            SetClockLabels();
            UpdateCompanyLabel();
            if (m_appData.AppRegistry().ContinuousScan)
                StartContinuousScan();
        });
    });
}

void TfrmMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated) {
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { StartCheck(); }); });
    }
}

void TfrmMainWindow::closeEvent(QCloseEvent* event)
{
    if (m_quitting) {
        event->accept();
        return;
    }
    // Closing never closes: to the tray when it is in use, otherwise the exit command decides.
    event->ignore();
    if (m_trayEnabled)
        MinimizeToTray();
    else
        RunGuarded([this] { actExitExecute(); });
}

void TfrmMainWindow::StartCheck()
{
    if (m_activated || m_startChecking || m_quitting)
        return;
    m_startChecking = true;
    const auto checked = qScopeGuard([this] { m_startChecking = false; });
    const TAppRegistry& settings = m_appData.AppRegistry();
    if (settings.WizardStep > 4 && settings.PasswordWhenStarts && !m_startChecked) {
        ShowTimedMessage(mkInformation, QString(),
                         tr("Administrator privileges are needed to start the application. Your privileges will "
                            "be verified ...",
                            "stADMPRIVNEEDED"),
                         PrivilegesNeededSeconds);
        if (NewPasswordDialog(pmAdministrator)->Identify() > 0) {
            m_startChecked = true;
            ShowTimedMessage(mkInformation, QString(), tr("Welcome to Horavant!", "stWELCOMEMSG"), WelcomeSeconds);
        } else {
            ShowTimedMessage(mkError, QString(),
                             tr("You don't have the necessary privileges.  Application cannot continue.",
                                "stPRIVILEGESNOTPROV"),
                             PrivilegesNeededSeconds);
            m_quitting = true;
            emit QuitRequested();
            return;
        }
    }
    m_activated = true;
}

// ---- Labels, texts and the enabling rule -----------------------------------------------------

void TfrmMainWindow::SetClockLabels()
{
    const QDateTime now = TClock::CurrentDateTime();
    ui->lbltime->setText(TimeLabelText(now.time(), m_appData.DisplayTimeFormat() == TwelveHourFormat));
    ui->lblDay->setText(DayLabelText(now.date()));
}

void TfrmMainWindow::UpdateCompanyLabel()
{
    const TAppRegistry& settings = m_appData.AppRegistry();
    QString text;
    if (m_punchDisplay->IsShowing()) {
        text = m_punchDisplay->Operation() == TPunchDisplay::CheckIn ? tr("Checking In...", "stCHECKINGIN")
                                                                      : tr("Checking Out...", "stCHECKINGOUT");
    } else if (m_appData.AdministratorMode()) {
        text = tr("Administrator Mode", "stADMMODEMESSAGE");
    } else if (m_appData.SupervisorMode()) {
        text = tr("Supervisor Mode", "stSPVSMODEMESSAGE");
    } else if (settings.ShowCompanyName && !settings.CompanyName.trimmed().isEmpty()) {
        text = settings.CompanyName;
    } else {
        text = tr("Ready...", "stMSGREADY");
    }
    ui->lblCompanyName->setText(text);
}

void TfrmMainWindow::SetStatusText(TStatusText text)
{
    m_statusText = text;
    switch (text) {
    case TStatusText::None:
        lblStatus->clear();
        break;
    case TStatusText::AdministratorPrivileges:
        lblStatus->setText(tr("Administrator Privileges", "stADMMESSAGE"));
        break;
    case TStatusText::HowToStopScan:
        lblStatus->setText(tr("Press Ctrl+C to STOP continuous scan...", "stHOWSTOPCONTSCAN"));
        break;
    case TStatusText::HowToStartScan:
        lblStatus->setText(tr("Press Ctrl+C to START continuous scan...", "stHOWSTARTCONTSCAN"));
        break;
    case TStatusText::ScanFailed:
        lblStatus->setText(tr("Continuous scan stopped: %1", "stSCANSTOPPEDSTATUS").arg(m_scanFailure));
        break;
    case TStatusText::NoReader:
        lblStatus->setText(tr("Continuous scan cannot start: no fingerprint reader is available.", "stSCANNOREADER"));
        break;
    case TStatusText::ReaderTrouble:
        lblStatus->setText(tr("The fingerprint reader cannot be used: %1 The scan goes on once it can be used "
                              "again.")
                               .arg(m_scanFailure));
        break;
    }
}

void TfrmMainWindow::SetScanCaption(bool stop)
{
    ui->actContinuousScan->setText(stop ? tr("Stop Continuous Scan...", "stSTOPCONTSCAN")
                                        : tr("Start Continuous Scan...", "stSTARTCONTSCAN"));
}

void TfrmMainWindow::Retranslate()
{
    ui->retranslateUi(this);
    SetScanCaption(m_scan.Running() && !m_scan.Stopping());
    SetStatusText(m_statusText);
    SetClockLabels();
    UpdateCompanyLabel();
    m_punchDisplay->Retranslate();
    TrayIcon->setToolTip(windowTitle());
}

void TfrmMainWindow::UpdateActions()
{
    const bool admin = m_appData.AdministratorMode();
    const bool session = admin || m_appData.SupervisorMode();
    const bool punchesAllowed = !session && !m_scan.Running();
    ui->actCheckIn->setEnabled(punchesAllowed);
    ui->actCheckOut->setEnabled(punchesAllowed);
    ui->actAdmLogin->setEnabled(punchesAllowed);
    ui->actAdmLogout->setEnabled(session);
    ui->actContinuousScan->setEnabled(!admin && m_appData.AppRegistry().ContinuousScan);
    emit ActionsUpdated();
}

// ---- Punches ---------------------------------------------------------------------------------

std::unique_ptr<TfrmPassword> TfrmMainWindow::NewPasswordDialog(TPasswordMode mode)
{
    auto dialog = std::make_unique<TfrmPassword>(m_appData, this);
    dialog->SetMode(mode);
    return dialog;
}

void TfrmMainWindow::actCheckInExecute()
{
    RestoreFromTray();
    const auto dialog = NewPasswordDialog(pmCheckIn);
    const int employeeId = dialog->Identify();
    if (employeeId > 0)
        CheckIn(employeeId, dialog->EmployeeName());
}

void TfrmMainWindow::actCheckOutExecute()
{
    RestoreFromTray();
    const auto dialog = NewPasswordDialog(pmCheckOut);
    const int employeeId = dialog->Identify();
    if (employeeId <= 0)
        return;
    // The dialog moves to pmCheckOutReason for an employee who must say why they leave.
    if (dialog->Mode() == pmCheckOut)
        CheckOut(employeeId, dialog->EmployeeName(), false, QString(), 0);
    else
        CheckOut(employeeId, dialog->EmployeeName(), true, dialog->Note(), dialog->ReasonId());
}

// Sound, door opener and display follow only a punch that was stored.
bool TfrmMainWindow::CheckIn(int employeeId, const QString& employeeName)
{
    if (!RunGuarded(
            [&] {
                m_punchEngine->RegisterCheckIn(
                    {.EmployeeId = employeeId, .PunchTime = m_appData.GetServerTime(), .Track = true});
            },
            TFailureText::PunchNotRecorded()))
        return false;
    const TAppRegistry& settings = m_appData.AppRegistry();
    TStationDevices::Of(m_appData).PlaySound(settings.CheckInSound);
    SendDoorCode(settings.CheckInPort, settings.CheckInCode);
    ShowPunch(TPunchDisplay::CheckIn, employeeId, employeeName);
    return true;
}

bool TfrmMainWindow::CheckOut(int employeeId, const QString& employeeName, bool withReason, const QString& note,
                              int reasonId)
{
    if (!RunGuarded(
            [&] {
                m_punchEngine->RegisterCheckOut({.EmployeeId = employeeId,
                                                 .PunchTime = m_appData.GetServerTime(),
                                                 .Track = true,
                                                 .WithReason = withReason,
                                                 .ReasonId = reasonId,
                                                 .Note = note});
            },
            TFailureText::PunchNotRecorded()))
        return false;
    const TAppRegistry& settings = m_appData.AppRegistry();
    TStationDevices::Of(m_appData).PlaySound(settings.CheckOutSound);
    SendDoorCode(settings.CheckOutPort, settings.CheckOutCode);
    ShowPunch(TPunchDisplay::CheckOut, employeeId, employeeName);
    return true;
}

void TfrmMainWindow::ShowPunch(TPunchDisplay::TOperation operation, int employeeId, const QString& employeeName)
{
    // The punch is stored: a photograph that cannot be read must not make it look failed.
    QByteArray picture;
    try {
        picture = ReadPicture(employeeId);
    } catch (const Exception& error) {
        Log::Warning(u"The photograph of employee %1 could not be read: %2"_s.arg(employeeId).arg(error.Message()),
                     error.Details());
    }
    m_punchDisplay->Show(operation, employeeName, picture);
    UpdateCompanyLabel();
}

void TfrmMainWindow::SendDoorCode(const QString& port, const QString& code) const
{
    if (!m_appData.AppRegistry().EACEnabled || port.isEmpty() || code.isEmpty())
        return;
    // The door opener is a convenience: a punch never fails because of it.
    try {
        TStationDevices::SendCodeToSerialPort(port, code);
    } catch (const Exception&) {
    }
}

QByteArray TfrmMainWindow::ReadPicture(int employeeId)
{
    SQLStringsHolder->ClearParams();
    SQLStringsHolder->AddParam(u"EMPLOYEEID"_s, employeeId);
    TDBManager& db = m_appData.DBManager();
    const auto row = db.Open(SQLStringsHolder->GetStatement(u"GETPIC"_s));
    return row->Eof() ? QByteArray() : row->FieldByName(u"PICTURE"_s).AsBytes();
}

void TfrmMainWindow::PunchDisplayEnded()
{
    UpdateCompanyLabel();
    UpdateActions();
    if (std::exchange(m_backToTray, false))
        MinimizeToTray();
}

// ---- Session ---------------------------------------------------------------------------------

void TfrmMainWindow::actAdmLoginExecute()
{
    RestoreFromTray();
    const auto dialog = NewPasswordDialog(pmAdministrator);
    const int employeeId = dialog->Identify();
    m_appData.Login(employeeId, dialog->GroupId(), dialog->PrivilegesLevel());
    if (employeeId <= 0)
        return;
    SetStatusText(TStatusText::AdministratorPrivileges);
    UpdateCompanyLabel();
    UpdateActions();
    ShowMessageBox(mkInformation, QString(),
                   tr("Welcome! You are now logged in with administrator privileges.", "stWELCOMEADM"));
}

void TfrmMainWindow::actAdmLogoutExecute()
{
    if (AskMessage(mkConfirmation, QString(), tr("Close administrator session?", "stLOGOUT"), mbYesNo) != mrYes)
        return;
    m_appData.Logout();
    SetStatusText(TStatusText::None);
    UpdateCompanyLabel();
    UpdateActions();
    if (m_appData.AppRegistry().ContinuousScan)
        StartContinuousScan();
}

// ---- Continuous scanning ---------------------------------------------------------------------

void TfrmMainWindow::actContinuousScanExecute()
{
    RestoreFromTray();
    if (m_scan.Running()) {
        StopContinuousScan();
    } else {
        StartContinuousScan();
        if (m_statusText == TStatusText::NoReader)
            ShowMessageBox(mkWarning, QString(), lblStatus->text());
    }
}

void TfrmMainWindow::StartContinuousScan()
{
    if (!m_scan.Off())
        return;
    // A libfprint reader missing now is waited for: the scan finds it when it is plugged in.
    const TStationDevices& devices = TStationDevices::Of(m_appData);
    const bool fprint = devices.Reader() && devices.Reader()->Kind() == TReaderKind::Libfprint;
    if (!devices.ReaderAvailable() && !fprint) {
        SetStatusText(TStatusText::NoReader);
        return;
    }
    m_scan.BeginStart();
    const auto started = qScopeGuard([this] { m_scan.StartAbandoned(); });
    ShowTimedMessage(mkInformation, QString(), tr("Continuous Scan will start now...", "stCONTSCANSTART"),
                     ScanStartNoticeSeconds);
    // The thread takes the reader's device from the station's wrapper and gives it back before
    // it says it has ended.
    auto* thread = new TContinousScanThread(TStationDevices::Of(m_appData).Reader(), this);
    connect(thread, &TContinousScanThread::FingerprintCaptured, this, &TfrmMainWindow::ScanCaptured);
    connect(thread, &TContinousScanThread::ScanEnded, this, &TfrmMainWindow::ScanEnded);
    if (fprint) {
        bool given = false;
        RunGuarded([&] {
            GiveFprintPrints(*thread);
            given = true;
        });
        if (!given) { // the database could not be read: the box has said so
            delete thread;
            return;
        }
    }
    m_scanThread = thread;
    m_scan.Started();
    thread->Start();
    SetStatusText(TStatusText::HowToStopScan);
    SetScanCaption(true);
    UpdateActions();
}

void TfrmMainWindow::GiveFprintPrints(TContinousScanThread& thread)
{
    // Loaded once: the scan stops for every administrator session, where prints change.
    QList<QPair<int, QString>> templates;
    m_scanNames.clear();
    for (const TFingerprintMatch& candidate : TIdentification(m_appData).FingerprintCandidates(false)) {
        templates.append({candidate.EmployeeId, candidate.Template});
        m_scanNames.insert(candidate.EmployeeId, candidate.EmployeeName);
    }
    connect(&thread, &TContinousScanThread::FingerIdentified, this, &TfrmMainWindow::ScanFingerIdentified);
    connect(&thread, &TContinousScanThread::ReaderTrouble, this, &TfrmMainWindow::ScanReaderTrouble);
    thread.SetFprintPrints(m_appData.AppRegistry().FprintDriver, templates);
}

void TfrmMainWindow::ScanReaderTrouble(const QString& message)
{
    if (!m_scan.Running() || m_scan.Stopping())
        return;
    if (message.isEmpty()) {
        SetStatusText(TStatusText::HowToStopScan);
        return;
    }
    m_scanFailure = message;
    SetStatusText(TStatusText::ReaderTrouble);
    Log::Warning(lblStatus->text());
}

void TfrmMainWindow::StopContinuousScan()
{
    if (!m_scanThread || !m_scan.BeginStop())
        return;
    SetScanCaption(false);
    // The notice comes first: showing it lets events through, and the end of the scan must not
    // arrive before the notice it closes.
    ShowNotice(mkInformation, QString(),
               tr("Continuous Scan is being stopped. Please wait...", "stCONTSCANSTOP"), mkInformation);
    if (!m_scan.Running()) { // it ended by itself meanwhile
        CloseNotice();
        return;
    }
    m_scanThread->Stop();
    if (m_pause)
        m_pause->End();
}

void TfrmMainWindow::ScanEnded(const QString& failure)
{
    m_scan.Ended();
    m_scanThread = nullptr; // it frees itself
    CloseNotice();
    SetScanCaption(false);
    UpdateActions();
    if (failure.isEmpty() || m_quitting) {
        SetStatusText(TStatusText::HowToStartScan);
        return;
    }
    // Nobody asked for it to end: say why, in the status bar for whoever comes by, and once in a
    // box that closes by itself so an unattended station is not blocked.
    m_scanFailure = failure;
    SetStatusText(TStatusText::ScanFailed);
    Log::Warning(lblStatus->text());
    ShowTimedMessage(mkWarning, QString(),
                     tr("The continuous scan has stopped: %1\nPress Ctrl+C to start it again.", "stSCANSTOPPEDBY")
                         .arg(failure),
                     ScanFailedSeconds);
}

void TfrmMainWindow::ScanCaptured(const QString& templateText)
{
    HandleScan([this, &templateText](int& employeeId, QString& employeeName) {
        TfrmPassword search(m_appData, this);
        search.SetSkipValidation(true);
        return search.SearchFingerprint(templateText, true, false, employeeId, employeeName) == FingerprintSearch::Found;
    });
}

void TfrmMainWindow::ScanFingerIdentified(int employeeId)
{
    HandleScan([this, employeeId](int& identified, QString& employeeName) {
        const auto found = m_scanNames.constFind(employeeId);
        if (found == m_scanNames.cend())
            return false;
        identified = employeeId;
        employeeName = *found;
        return true;
    });
}

void TfrmMainWindow::HandleScan(const std::function<bool(int& employeeId, QString& employeeName)>& identify)
{
    m_scan.CaptureBegins();
    const auto handled = qScopeGuard([this] {
        // The exit was asked for while this handler ran: it finishes now that the thread can end.
        if (m_scan.CaptureEnds())
            QTimer::singleShot(0, this, [this] { FinishQuit(); });
    });
    // The scan thread waits for this handler: whatever fails is shown here and the scan goes on.
    RunGuarded([this, &identify] {
        if (m_quitting)
            return;
        m_backToTray = m_inTray;
        RestoreFromTray();
        int employeeId = 0;
        QString employeeName;
        if (!identify(employeeId, employeeName)) {
            ShowTimedMessage(mkInformation, tr("Not found", "stNOTFOUNDCAPTION"),
                             tr("Fingerprint is incorrectly placed! Please try again after closing this window.",
                                "stNOTFOUNDMSG"),
                             NotFoundSeconds);
            if (std::exchange(m_backToTray, false))
                MinimizeToTray();
            return;
        }
        ScanIdentified(employeeId, employeeName);
    });
}

void TfrmMainWindow::ScanIdentified(int employeeId, const QString& employeeName)
{
    const QDateTime now = TClock::CurrentDateTime();
    const int holdSeconds = m_appData.AppRegistry().ScanRepeatSeconds;
    if (m_scanRepeats.IsRepeat(employeeId, now, holdSeconds)) {
        // A finger left on the reader: the punch it made stands.
        ShowTimedMessage(mkInformation, QString(),
                         tr("%1, your punch has already been recorded.", "stALREADYPUNCHED").arg(employeeName),
                         AlreadyPunchedSeconds);
        if (std::exchange(m_backToTray, false))
            MinimizeToTray();
        return;
    }
    const bool recorded = m_appData.GetLastOperation(employeeId) == LastOperation::CheckedIn
                              ? CheckOut(employeeId, employeeName, false, QString(), 0)
                              : CheckIn(employeeId, employeeName);
    if (recorded)
        m_scanRepeats.Punched(employeeId, now, holdSeconds);
    if (!m_quitting)
        PauseWithoutInput(ScanPunchPauseMs);
}

void TfrmMainWindow::PauseWithoutInput(int milliseconds)
{
    // Without the user's input: a click now could start what has to wait for the scan thread,
    // which waits for us. A stop or the program's end cuts the pause short.
    BackgroundWork::TWait pause(QDeadlineTimer(milliseconds), QEventLoop::ExcludeUserInputEvents);
    m_pause = &pause;
    const auto done = qScopeGuard([this] { m_pause = nullptr; });
    pause.Run();
}

void TfrmMainWindow::WaitForScanEnd()
{
    // From within the capture handler the thread cannot end: waiting would never return.
    while (m_scanThread && !m_scan.HandlingCapture())
        m_scanThread->WaitForEnd(QDeadlineTimer(ExitWaitStepMs));
}

// ---- Tray and kiosk --------------------------------------------------------------------------

void TfrmMainWindow::ApplyTrayAndKioskSettings()
{
    const TAppRegistry& settings = m_appData.AppRegistry();
    m_trayEnabled = settings.MinimizeToTray;
    TrayIcon->setVisible(m_trayEnabled);
    if (m_trayEnabled && std::exchange(m_showTrayBalloon, false)) {
        TrayIcon->showMessage(windowTitle(),
                              tr("To show the application just click on this icon.", "stIMHERE"),
                              QSystemTrayIcon::Information, TrayBalloonMs);
    }
    m_punchDisplay->SetDisplayTime(settings.DisplayPictureTime);
    ApplyWindowFrame();
}

void TfrmMainWindow::ApplyWindowFrame()
{
    const bool kiosk = m_appData.AppRegistry().DedicatedPC;
    Qt::WindowFlags flags = Qt::Window;
    if (kiosk) {
        flags |= Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    } else {
        // A fixed frame with the system menu, and the minimise box only when there is no tray
        // icon to minimise to.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!m_trayEnabled)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    const bool visible = isVisible();
    if (flags != windowFlags())
        setWindowFlags(flags);
    if (kiosk) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(m_normalSize);
    }
    const bool kioskChanged = std::exchange(m_taskBarHidden, kiosk) != kiosk;
    if (visible && !m_inTray && (kioskChanged || !isVisible()))
        ShowStation();
}

void TfrmMainWindow::MinimizeToTray()
{
    m_inTray = true;
    // Hidden only where the icon can bring it back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void TfrmMainWindow::BringToFront()
{
    RestoreFromTray();
    if (isMinimized())
        ShowStation();
    raise();
    activateWindow();
}

void TfrmMainWindow::RestoreFromTray()
{
    if (!std::exchange(m_inTray, false))
        return;
    ShowStation();
    raise();
    activateWindow();
}

// ---- Help and About --------------------------------------------------------------------------

void TfrmMainWindow::actHelpTopicsExecute()
{
    OpenHelpTopic(u"welcome.html"_s);
}

void TfrmMainWindow::actOpenHelpExecute()
{
    OpenHelpTopic(m_appData.LoggedInEmployee() > 0 ? u"login.html"_s : u"check.html"_s);
}

void TfrmMainWindow::OpenHelpTopic(const QString& topic)
{
    Help::Open(m_appData, topic, this);
}

void TfrmMainWindow::actAboutExecute()
{
    RestoreFromTray();
    TfrmAbout about(m_appData.ProgramDirectory(), m_appData.ProductVersion(), this);
    about.exec();
}

// ---- The program's end -----------------------------------------------------------------------

void TfrmMainWindow::actExitExecute()
{
    if (m_appData.AppRegistry().PasswordWhenFinish) {
        if (NewPasswordDialog(pmAdministrator)->Identify() > 0)
            QuitProcedure();
    } else if (AskMessage(mkConfirmation, QString(), tr("Exit Application?", "stEXITAPP"), mbYesNo) == mrYes) {
        QuitProcedure();
    }
}

void TfrmMainWindow::SaveSettings()
{
    // A store that cannot be written is reported, but the program still ends.
    try {
        m_appData.AppRegistry().Save();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, QString(), error.Message());
    }
}

void TfrmMainWindow::QuitProcedure()
{
    m_quitting = true;
    SaveSettings();
    if (m_scan.Running())
        StopContinuousScan();
    if (m_scan.HandlingCapture()) {
        // Asked from within the capture handler (its "not found" box or the pause after a punch):
        // the thread cannot end before the handler returns, so end what holds it and finish then.
        m_scan.QuitAfterCapture();
        EndCaptureHandling();
        return;
    }
    FinishQuit();
}

void TfrmMainWindow::FinishQuit()
{
    WaitForScanEnd();
    PrepareToQuit();
    emit QuitRequested();
}

void TfrmMainWindow::EndCaptureHandling()
{
    if (m_pause)
        m_pause->End();
    // The handler's own message box (the exit question, if any, has closed by now).
    if (auto* box = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget()))
        box->reject();
}

void TfrmMainWindow::EndSession()
{
    if (m_scan.Running())
        StopContinuousScan();
    SaveSettings();
    TrayIcon->hide();
    m_quitting = true;
    emit QuitRequested();
}

void TfrmMainWindow::PrepareToQuit()
{
    m_quitting = true;
    if (m_scanThread) {
        StopContinuousScan();
        if (m_scan.HandlingCapture())
            EndCaptureHandling();
        else
            WaitForScanEnd();
    }
    m_punchDisplay->End();
    CloseNotice();
    TrayIcon->hide();
    // Kiosk mode hides nothing of the desktop: leaving it is closing the full-screen window.
    m_taskBarHidden = false;
}
