#pragma once

#include "foundation/uSQLStringsHolder.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TdtmAppData;
class TVelloxBSP;

// Column sizes of EMPLOYEES (resources/schema): the editor limits its boxes to them and the store
// refuses longer values before anything is written.
namespace EmployeeColumns
{
inline constexpr int FirstName = 100;
inline constexpr int LastName = 100;
inline constexpr int Email = 255;
inline constexpr int Password = 50; // typed; the column holds its hash
inline constexpr int SSN = 50;
inline constexpr int BarCode = 16; // typed identification; the column holds 50
inline constexpr int QuickBooksId = 100;
} // namespace EmployeeColumns

// One employee as the editor shows it (texts trimmed where the editor trims them).
struct TEmployeeData {
    QString FirstName;
    QString LastName;
    QString Email;
    QString Password; // a new password in clear text; empty: none (new) or unchanged. Never loaded.
    int GroupId = 0;
    QString SSN;
    QString BarCode;
    double RegularRate = 0;
    double ExtraRate = 0;
    double SickRate = 0;
    double VacationRate = 0;
    int PrivilegesLevel = 0;
    bool AuthFingerprint = false;
    bool AuthPassword = true;
    bool CheckOutReason = false;
    bool Active = true;
    QByteArray Picture; // JPEG; empty: none
    QString QuickBooksId; // written on insert only
};

// What keeps an employee from identifying at the clock.
enum class TIdentificationGap {
    None,
    FingerprintNotRegistered, // fingerprint is the only method, and no template is stored
    NoMethod,                 // no method ticked and no bar code
};

// Why an employee cannot be stored; more than one can hold.
struct TEmployeeConflicts {
    bool DuplicateName = false;
    bool DuplicateBarCode = false;
    bool Any() const { return DuplicateName || DuplicateBarCode; }
};

// The employees table as the editor and the QuickBooks import store it, and fingerprint
// enrolment's storage. Every write runs in one transaction that checks uniqueness again inside
// it, so two stations cannot store the same name or bar code at once. Database failures raise
// EDatabaseError; a value longer than its column raises Exception before anything is written.
class TEmployees final
{
public:
    explicit TEmployees(TdtmAppData& appData);

    // Raises Exception when the employee does not exist.
    TEmployeeData Load(int employeeId);
    // What stops `data` from being stored under `employeeId` (0: a new employee).
    TEmployeeConflicts Conflicts(int employeeId, const TEmployeeData& data);
    // Inserts (employeeId 0) or updates the employee and, when `storePicture`, its picture. Gives
    // the stored id; 0 and nothing written when a conflict was found (*conflicts says which).
    int Save(int employeeId, const TEmployeeData& data, bool storePicture, TEmployeeConflicts* conflicts = nullptr);
    // The import's save: inserts a new, unique employee without any question; 0 when it was not
    // stored (a name or bar code already taken).
    int SaveQuietly(const TEmployeeData& data);

    // A stored template with text exists.
    bool HasFingerprint(int employeeId);
    // The active employee whose stored template matches `firText` (0: nobody).
    int FingerprintOwner(TVelloxBSP& reader, const QString& firText);
    // Replaces the employee's templates with `firText`, and sets the two authentication flags
    // when `setAuthentication`; one transaction.
    void StoreFingerprint(int employeeId, const QString& firText, bool setAuthentication, bool authFingerprint,
                          bool authPassword);

    // Whether the employee can identify: by password (always for an administrator), by bar code,
    // or by fingerprint once a template is stored.
    static TIdentificationGap IdentificationGap(const TEmployeeData& data, bool fingerprintStored);
    // Checks every text against its column; raises Exception naming the field that is too long.
    static void CheckLengths(const TEmployeeData& data);

private:
    void FillParams(int employeeId, const TEmployeeData& data, const QString& passwordHash);
    int Insert(const TEmployeeData& data);
    void StorePicture(int employeeId, const QByteArray& picture);

    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
};

// One line of the employee chooser: a group header (EmployeeId 0) or an employee.
struct TEmployeeListEntry {
    QString Text;
    int EmployeeId = 0;
    int GroupId = 0;
    bool Active = true;
};

// The chooser's list and the removal of an employee with everything recorded for it.
class TEmployeeDirectory final
{
public:
    explicit TEmployeeDirectory(TdtmAppData& appData);

    // For each group (by name) that has employees passing the filter: its header, then its
    // employees by last and first name. `onlyGroupId` -1 lists every group, any other value
    // that group alone.
    QList<TEmployeeListEntry> List(bool activeOnly, int onlyGroupId);
    // No employee is stored yet (nobody can log in).
    bool IsEmpty();
    // Deletes the employee's e-mail tracking, check records, templates and row in one transaction:
    // a failure leaves every row in place. Raises Exception for the built-in administrator (id 1).
    void Delete(int employeeId);

private:
    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
};
