#pragma once

#include "admin/uEmployees.h"
#include "interop/uQBEmployeeImport.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class TdtmAppData;
namespace Ui
{
class TfrmEmployeeEdit;
}

// Adds or edits one employee: names, e-mail, password, group (whose defaults fill rates,
// privileges and identification methods), social security number, bar code, rates, privileges,
// identification methods, check-out reason, status and picture; and enrols fingerprints on the
// reader, refusing a finger that belongs to another employee. Created with the data module, shown
// modally, freed by the caller; ResetForNew makes it ready for the next new employee.
class TfrmEmployeeEdit final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEmployeeEdit(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEmployeeEdit() override;

    // An empty form for a new employee, in the third group of the list (none with fewer).
    void ResetForNew();
    // Loads a stored employee; raises Exception when it is gone.
    void LoadEmployeeRecord(int employeeId);
    // The installation's first employee: an administrator, and the privileges stay so.
    void SetFirstEmployee();
    // After storing a new employee, offer to add another.
    void SetOfferAnother(bool offer) { m_offerAnother = offer; }
    // Written to QUICKBOOKSID when a new employee is stored.
    void SetQuickBooksId(const QString& id) { m_quickBooksId = id; }
    // Fills the controls (the import's way of filling the form).
    void SetEmployeeData(const TEmployeeData& data);
    // The employee as the controls show it (a rate that is not a number reads as 0).
    TEmployeeData EmployeeData() const;
    // Stores the employee filled in when it is new and its name and bar code are free, without any
    // message; then ResetForNew. The new id, 0 when nothing was stored.
    int SaveQuietly();

    // Enrols a finger on the reader for this employee (storing a new employee first); true when a
    // template was stored.
    bool RegisterFingerprint();
    // Loads a picture file (JPEG, PNG, BMP) in place of the current one; false, with a message,
    // when it cannot be read.
    bool LoadPicture(const QString& fileName);
    void ClearPicture();

    int EditedEmployeeId() const { return m_employeeId; }
    bool HasChanges() const { return m_hasChanges; }
    bool FingerprintRegistered() const { return m_fingerprintRegistered; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString Caption() const;
    void ConnectControls();
    void MarkChanged();
    void UpdateActions();
    QString MissingText() const;
    bool EmailValid() const;
    bool FingerprintAllowed() const;
    bool SsnCompleteOrEmpty() const;

    void ReloadGroups(int selectGroupId);
    void ApplyGroupDefaults();
    void ShowPasswordPlaceholders();
    void GroupChosen();
    void ChooseGroup();
    void PrivilegesChanged();
    void AuthenticationChanged(int row);
    void SetAuthentication(int row, bool checked);
    bool AuthChecked(int row) const;
    void BarCodeLeft();
    void CheckOutReasonClicked(bool checked);
    void ShowPicture();
    void PickPicture();

    // Reads the controls; false, with a message, when a rate is not a number.
    bool ReadControls(TEmployeeData* data);
    // The checks of a save; false, with their messages, when the employee cannot be stored.
    // `enrolling`: stored in order to enrol a fingerprint at once.
    bool CheckBeforeSave(TEmployeeData* data, bool enrolling = false);
    // The employee can identify with the methods ticked; else false, saying what is missing.
    bool CanIdentify(const TEmployeeData& data, bool enrolling);
    bool Store(const TEmployeeData& data);
    void Accept();
    bool Enrol();

    std::unique_ptr<Ui::TfrmEmployeeEdit> ui;
    TdtmAppData& m_appData;
    TEmployees m_employees;
    int m_employeeId = 0;
    bool m_offerAnother = false;
    bool m_hasChanges = false;
    bool m_pictureChanged = false;
    bool m_fingerprintRegistered = false;
    bool m_savedForScan = false;
    bool m_shownOnce = false;
    bool m_loading = false; // controls being filled: no change marks, no questions
    QString m_quickBooksId;
    QByteArray m_picture;
    int m_groupId = 0; // the group whose defaults were applied last
};

// The employee editor's quiet save on `appData`'s database, for employees imported from
// QuickBooks: a new employee starts from the editor's defaults and takes what QuickBooks knows.
TSaveEmployeeQuietly DefaultQuietSave(TdtmAppData& appData);
