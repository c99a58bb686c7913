#pragma once

#include "clock/uIdentification.h"
#include "clock/forms/uPunchDisplay.h"
#include "clock/uScanRepeats.h"
#include "clock/uScanState.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QSystemTrayIcon;
class TContinousScanThread;
class TdtmAppData;
class TfrmPassword;
class TPunchEngine;
class TSQLStringsHolder;
namespace BackgroundWork
{
class TWait;
}
namespace Ui
{
class TfrmMainWindow;
}

// The clock station's window: the analogue clock, the date and time, the company name, the two
// punch buttons and the status bar. It runs every punch (identification, sound, door opener,
// punch engine, photograph), the supervisor and administrator session, continuous scanning, the
// notification-area icon and kiosk mode, and guards the program's end.
class TfrmMainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMainWindow(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmMainWindow() override;

    // Shows the window as the settings ask: full screen in kiosk mode, else at its own size.
    void ShowStation();

    // ---- State ---------------------------------------------------------------------------
    bool InTray() const { return m_inTray; }
    bool Scanning() const { return m_scan.Running(); }
    bool ScanStopping() const { return m_scan.Stopping(); }
    // Kiosk mode (DedicatedPC) is in force: full screen, on top, no decorations.
    bool KioskApplied() const { return m_taskBarHidden; }
    TPunchDisplay& PunchDisplay() const { return *m_punchDisplay; }
    QSystemTrayIcon& SystemTrayIcon() const { return *TrayIcon; }

    // ---- Operations the options dialog and the program's end use ----------------------------
    // The date and time labels from the clock, in the company's time format.
    void SetClockLabels();
    // Tray icon and border icons from MinimizeToTray, display time, kiosk mode from DedicatedPC.
    void ApplyTrayAndKioskSettings();
    // Shows the tray balloon once, the next time the tray settings are applied.
    void MarkShowTrayBalloon() { m_showTrayBalloon = true; }
    // The enabling rule: sessions and scanning decide what may be done.
    void UpdateActions();
    void StartContinuousScan();
    void StopContinuousScan();
    // Saves the settings, stops the scan and waits for it, leaves kiosk mode, then asks the program
    // to end (QuitRequested).
    void QuitProcedure();
    // The desktop session is ending: stop the scan without waiting, save, hide the tray icon, end.
    void EndSession();
    // The last moment before the program ends (however it ends): no scan thread may outlive it.
    void PrepareToQuit();
    // Out of the tray, raised and active (a second copy of the program was started).
    void BringToFront();

    // ---- Hooks the layers above install --------------------------------------------------------
    // The first-run set-up shown at the window's first showing: `Needed` says whether the database
    // still needs setting up, `Run` runs it over the window and is false when the user closed it
    // before its end (the program then ends). Without one the window starts as a set-up station.
    struct TFirstRunSetup {
        std::function<bool()> Needed;
        std::function<bool(QWidget* parent)> Run;
    };
    void SetFirstRunSetup(TFirstRunSetup setup) { m_firstRunSetup = std::move(setup); }

signals:
    // The program should end now (the application quits its event loop).
    void QuitRequested();
    // An hour has passed on the clock once the window was activated (the hourly work).
    void HourChanged();
    // The enabling rule has run: commands added from outside (menus of other subsystems) follow it.
    void ActionsUpdated();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class TStatusText {
        None,
        AdministratorPrivileges,
        HowToStopScan,
        HowToStartScan,
        ScanFailed,
        NoReader,
        ReaderTrouble
    };

    void CreateTrayIcon();
    void ConnectActions();
    void ApplyWindowFrame();
    void Retranslate();
    void SetStatusText(TStatusText text);
    // Company name or "Ready...", or what a punch or a session says instead.
    void UpdateCompanyLabel();

    // Action handlers.
    void actCheckInExecute();
    void actCheckOutExecute();
    void actExitExecute();
    void actAdmLoginExecute();
    void actAdmLogoutExecute();
    void actContinuousScanExecute();
    void actHelpTopicsExecute();
    void actOpenHelpExecute();
    void actAboutExecute();

    // Punches (after identification); whether it was recorded. A punch that fails says first that
    // it was not recorded, then why.
    bool CheckIn(int employeeId, const QString& employeeName);
    bool CheckOut(int employeeId, const QString& employeeName, bool withReason, const QString& note, int reasonId);
    void ShowPunch(TPunchDisplay::TOperation operation, int employeeId, const QString& employeeName);
    void SendDoorCode(const QString& port, const QString& code) const;
    QByteArray ReadPicture(int employeeId);
    void PunchDisplayEnded();
    // An identification dialog for one identification, in `mode`.
    std::unique_ptr<TfrmPassword> NewPasswordDialog(TPasswordMode mode);

    // Continuous scanning.
    // A libfprint scan identifies among the prints of the active employees, loaded here.
    void GiveFprintPrints(TContinousScanThread& thread);
    void ScanCaptured(const QString& templateText);
    // A libfprint reader's identification: the employee, or 0 for nobody.
    void ScanFingerIdentified(int employeeId);
    // What a scanned finger leads to: `identify` names the employee (false: nobody).
    void HandleScan(const std::function<bool(int& employeeId, QString& employeeName)>& identify);
    void ScanIdentified(int employeeId, const QString& employeeName);
    // A libfprint reader out of use while the scan waits for it (empty: back in use).
    void ScanReaderTrouble(const QString& message);
    // `failure`: why the scan ended by itself; empty after a stop.
    void ScanEnded(const QString& failure);
    void WaitForScanEnd();
    void PauseWithoutInput(int milliseconds);
    // Ends the capture handler's box or pause, so that the scan thread can end.
    void EndCaptureHandling();
    // The end of QuitProcedure, once no capture is being handled.
    void FinishQuit();
    void SetScanCaption(bool stop);

    // Tray and kiosk.
    void MinimizeToTray();
    void RestoreFromTray();
    void ShowTrayBalloon();

    // The start-up privilege check on the first activation.
    void StartCheck();
    void SaveSettings();
    void OpenHelpTopic(const QString& topic);

    std::unique_ptr<Ui::TfrmMainWindow> ui;
    TdtmAppData& m_appData;
    std::unique_ptr<TPunchEngine> m_punchEngine;
    std::unique_ptr<TSQLStringsHolder> SQLStringsHolder;
    TPunchDisplay* m_punchDisplay;
    QSystemTrayIcon* TrayIcon;
    QMenu* pmTrayIcon;
    QLabel* lblStatus;
    QPointer<TContinousScanThread> m_scanThread; // while m_scan is Running()
    TScanState m_scan;
    BackgroundWork::TWait* m_pause = nullptr; // the pause after a scan punch, while it runs
    QString m_scanFailure;
    QHash<int, QString> m_scanNames; // libfprint scan: the name of each employee it can identify
    TScanRepeats m_scanRepeats;

    TStatusText m_statusText = TStatusText::None;
    bool m_inTray = false;
    bool m_backToTray = false;
    bool m_startChecked = false;
    bool m_startChecking = false;
    bool m_activated = false;
    bool m_quitting = false;
    bool m_taskBarHidden = false;
    bool m_trayEnabled = false;
    bool m_shownOnce = false;
    bool m_showTrayBalloon = false;
    QSize m_normalSize;
    TFirstRunSetup m_firstRunSetup;
};
