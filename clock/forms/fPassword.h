#pragma once

#include "clock/uIdentification.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <exception>
#include <memory>

class QPushButton;
class TVelloxBSP;
class TdtmAppData;
namespace Ui
{
class TfrmPassword;
}

// Finds out who stands at the clock: by name from the list or by bar code, then by the credentials
// the employee's record asks for (fingerprint one-to-one, password, or none). With a reader and
// MatchFingerprints on, one captured fingerprint is searched among all employees instead and the
// dialog only shows when that finds nobody and the user wants to use the password.
//
// One object per identification: create it, SetMode, Identify, read the results, free it.
class TfrmPassword final : public QDialog
{
    Q_OBJECT

public:
    // Height of the dialog in each mode; the reason and note take the difference.
    static constexpr int FormHeight = 186;
    static constexpr int FormHeightWithReason = 310;

    explicit TfrmPassword(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmPassword() override;

    // Applies the mode's caption, list filter and height (pmCheckOutReason shows and loads the
    // reasons), and loads the employee list the first time.
    void SetMode(TPasswordMode mode);
    // The identified EMPLOYEEID, or -1 when nobody was identified (cancelled, refused, failed).
    // A database failure met while the dialog was up closes it and is raised again here.
    int Identify();
    // One-to-many search of `firText` (0 found, -1 no stored template matches, -2 matched but
    // refused by the mode's rules, which have shown why). Validation runs when `validate` is on
    // and SkipValidation() is off. On 0 sets employeeId, employeeName, PrivilegesLevel() and
    // GroupId(); otherwise leaves them.
    int SearchFingerprint(const QString& firText, bool validate, bool administratorsOnly, int& employeeId,
                          QString& employeeName);

    // ---- Results and state ---------------------------------------------------------------

    TPasswordMode Mode() const { return m_mode; }
    const QString& ListFilter() const { return m_listFilter; }
    int SelectedEmployeeId() const { return m_selectedEmployeeId; }
    int ResultEmployeeId() const { return m_resultEmployeeId; }
    const QString& EmployeeName() const { return m_employeeName; }
    int GroupId() const { return m_groupId; }
    int PrivilegesLevel() const { return m_privilegesLevel; }
    bool FingerprintDone() const { return m_fingerprintDone; }
    // REASONID of the chosen reason; -1 when none is chosen.
    int ReasonId() const;
    // The check-out comment written in the note box.
    QString Note() const;

    // The one-to-many search skips the mode's rules (continuous scanning punches in or out by the
    // employee's last operation, so no rule applies).
    bool SkipValidation() const { return m_skipValidation; }
    void SetSkipValidation(bool skip) { m_skipValidation = skip; }

    // The caption of a mode, in the current language.
    static QString ModeCaption(TPasswordMode mode);

    // Cancel, Escape and the close box; while a finger is awaited they end the wait first (within
    // about a second), then close.
    void reject() override;
    // A finger is being awaited (the prompt with the employee's name shows).
    bool WaitingForFinger() const { return m_waitingForFinger; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool ReaderPresent() const;
    void ApplyTexts();
    void LoadEmployees();
    void LoadReasons();
    int ShowDialog();
    int IdentifyByFingerprint();

    // Choosing an employee and proving who it is.
    void cmbUserListChange(int index);
    void edtBarCodeEnter();
    void LoadEmployee();
    void PrepareCredentials();
    void TryLogin();
    bool VerifyFingerprint();
    // Verifies the chosen employee's finger on a worker thread, in captures of about a second, while
    // the dialog stays responsive and shows whose finger it awaits. False when the reader's own time
    // is up, the capture failed, or the user cancelled (the reader's LastError says which).
    bool WaitForFinger();
    // Runs `attempt` (one capture, true when done) on a worker thread, again after each slice that
    // timed out, until done, a failure, the reader's own time-out or Cancel. Shown in the dialog
    // when it is up, else in a box of its own with a Cancel button. False unless done. The attempt
    // owns what it uses: a reader that hangs past its own time-out is left to it.
    bool WaitOnReader(const std::shared_ptr<TVelloxBSP>& reader, const std::function<bool(TVelloxBSP&)>& attempt);
    void ShowFingerPrompt(bool shown);
    void FallBackToPassword();
    bool CheckPassword();
    bool ValidateEmployee(int employeeId);
    void SelectListEntry(int employeeId);
    void actLoginUpdate();

    // Runs a handler of the dialog; a failure closes the dialog and waits for Identify to raise it.
    template <typename Handler> void Guarded(Handler&& handler);

    std::unique_ptr<Ui::TfrmPassword> ui;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    TdtmAppData& m_appData;
    TIdentification m_identification;

    TPasswordMode m_mode = pmAdministrator; // the strictest until the caller says
    QString m_listFilter;
    int m_selectedEmployeeId = 0;
    int m_resultEmployeeId = -1;
    int m_groupId = 0;
    int m_privilegesLevel = 0;
    QString m_employeeName;
    TEmployeeAuthInfo m_chosen; // credentials of the chosen employee
    QString m_storedFirText;
    bool m_fingerprintDone = false;
    bool m_skipValidation = false;
    bool m_employeesLoaded = false;
    bool m_reasonsLoaded = false;
    std::exception_ptr m_failure;
    bool m_waitingForFinger = false;
    QString m_nameLabelText; // lblName's own text while the prompt takes its place
    bool m_rejectAfterWait = false;
    // The wait on the reader in progress stops at the next slice; each wait has a flag of its own.
    std::shared_ptr<std::atomic_bool> m_stopWaiting = std::make_shared<std::atomic_bool>(false);
};
