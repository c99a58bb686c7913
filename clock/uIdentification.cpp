/*
 * Finds the employee at the clock and checks how they identify themselves. It lists employees
 * filtered by mode, reads one employee's authentication settings, finds an employee by bar code,
 * checks a typed password against a failure counter with a timed lock-out, and searches the active
 * fingerprints. Every query uses m_statements, which holds the named "fPassword" statements and
 * binds their values. Each query clears the parameters first, so none left from an earlier query
 * is bound. The password check runs as one transaction behind a lock on the employee's row, so two
 * terminals checking the same employee count failures one after the other.
 */
#include "clock/uIdentification.h"

#include "foundation/dmAppData.h"
#include "clock/uPunchEngine.h"
#include "foundation/uLog.h"
#include "foundation/uPasswordHash.h"
#include "clock/uVelloxBSP.h"

#include <QCoreApplication>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// TDateTime counts days as a double, so seconds are divided by this number to add them to a time.
constexpr double SecondsPerDay = 86400.0;

// Any value other than 1, including null read as 0, counts as false.
bool IsOne(const TQuery& row, const QString& column) { return row.FieldByName(column).AsInteger() == 1; }

QString DisplayName(const TQuery& row)
{
    return Formatters::EmployeeNameLastFirst(row.FieldByName(u"FIRSTNAME"_s).AsString(),
                                             row.FieldByName(u"LASTNAME"_s).AsString());
}

} // namespace

TIdentification::TIdentification(TdtmAppData& appData)
    : m_appData(appData), m_statements(std::make_unique<TSQLStringsHolder>(u"fPassword"_s))
{
    // Statements are fetched through the program's shared dispatcher, and parameters are bound as
    // values rather than written into the text.
    m_statements->SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_statements->SetBindsValues(true);
}

TIdentification::~TIdentification() = default;

// The text is appended as it stands after the ALLUSERS statement, so each fragment begins with
// AND. pmUser adds no condition and lists everyone.
QString TIdentification::ListFilter(TPasswordMode mode)
{
    switch (mode) {
    case pmAdministrator:
        return u"  AND PRIVILEGESLEVEL > 0"_s;
    case pmCheckIn:
        return u"  AND LASTOPERATION = 0"_s;
    case pmCheckOut:
    case pmCheckOutReason:
        return u"  AND LASTOPERATION = 1"_s;
    case pmUser:
        break;
    }
    return {};
}

QList<TIdEntry> TIdentification::Employees(const QString& listFilter)
{
    m_statements->ClearParams();
    TDBManager& db = m_appData.DBManager();
    // The filter is plain SQL text added to the statement, not a bound parameter.
    const auto rows = db.Open(m_statements->GetStatement(u"ALLUSERS"_s) + listFilter);
    QList<TIdEntry> employees;
    for (; !rows->Eof(); rows->Next())
        employees.append({DisplayName(*rows), rows->FieldByName(u"EMPLOYEEID"_s).AsInteger()});
    return employees;
}

TEmployeeAuthInfo TIdentification::ReadEmployee(int employeeId)
{
    m_statements->ClearParams();
    m_statements->AddParam(u"EMPLOYEEID"_s, employeeId);
    TDBManager& db = m_appData.DBManager();
    const auto row = db.Open(m_statements->GetStatement(u"USERINFO"_s));
    // The employee was found a moment ago (in the list, by bar code or fingerprint) and is gone now.
    if (row->Eof())
        throw Exception(
            QCoreApplication::translate("TIdentification", "The user is invalid!", "stINVALIDUSER"));
    TEmployeeAuthInfo employee;
    employee.EmployeeId = employeeId;
    // Only these flags decide which ways of identifying the employee are offered.
    employee.AuthFingerprint = IsOne(*row, u"AUTHFINGERPRINT"_s);
    employee.AuthPassword = IsOne(*row, u"AUTHPASSWORD"_s);
    employee.AuthBarCode = IsOne(*row, u"AUTHBARCODE"_s);
    employee.AskReason = IsOne(*row, u"CHECKOUTREASON"_s);
    employee.BarCode = row->FieldByName(u"BARCODE"_s).AsString();
    employee.StoredPassword = row->FieldByName(u"USERPASSWORD"_s).AsString();
    employee.GroupId = row->FieldByName(u"GROUPID"_s).AsInteger();
    employee.LastOperation = row->FieldByName(u"LASTOPERATION"_s).AsInteger();
    employee.PrivilegesLevel = row->FieldByName(u"PRIVILEGESLEVEL"_s).AsInteger();
    employee.EmployeeStatus = row->FieldByName(u"EMPLOYEESTATUS"_s).AsInteger();
    return employee;
}

QString TIdentification::StoredFirText(int employeeId)
{
    m_statements->ClearParams();
    TDBManager& db = m_appData.DBManager();
    // Gives an empty string when the employee has no stored template.
    const auto row = db.OpenFmt(m_statements->GetStatement(u"LOADFIR"_s), {employeeId});
    return row->Eof() ? QString() : row->FieldByName(u"FIRTEXT"_s).AsString();
}

TPasswordCheck TIdentification::CheckPassword(int employeeId, const QString& typed)
{
    TDBManager& db = m_appData.DBManager();
    TDBTransaction transaction(db);
    const TDateTime now = m_appData.GetServerTime();
    TSQLStringsHolder& common = m_appData.SQLStringsHolderdtm();
    common.ClearParams();
    // The result set is dropped at once; the row lock lasts until the transaction ends, so
    // concurrent checks for this employee wait here.
    db.OpenFmt(common.GetStatement(u"LOCKEMPLOYEE"_s), {employeeId}).Release(); // for the row's lock
    m_statements->ClearParams();
    int failures = 0;
    bool counted = false;
    {
        const auto row = db.OpenFmt(m_statements->GetStatement(u"READFAILURES"_s), {employeeId});
        if (!row->Eof()) {
            counted = true;
            failures = row->FieldByName(u"FAILURES"_s).AsInteger();
            const double lockedUntil = row->FieldByName(u"LOCKEDUNTIL"_s).AsFloat();
            // A lock-out still running refuses the check before the password is even compared.
            if (lockedUntil > now)
                // Less a millisecond: the sum of days and seconds is not exact in a double.
                return {TPasswordCheck::Wait, qMax(1, int(std::ceil((lockedUntil - now) * SecondsPerDay - 0.001)))};
        }
    }
    // Raises when the employee no longer exists.
    const TEmployeeAuthInfo employee = ReadEmployee(employeeId);
    if (PasswordHash::Matches(employee.StoredPassword, typed)) {
        // With no counter row nothing is written, so there is nothing to commit.
        if (counted) {
            db.ExecuteFmt(m_statements->GetStatement(u"CLEARFAILURES"_s), {employeeId});
            transaction.Commit();
        }
        return {TPasswordCheck::Accepted, 0};
    }
    ++failures;
    // Failures are not reset after a lock-out, so once the threshold is reached every further
    // wrong password starts a new wait.
    const bool wait = failures >= WrongInARow;
    // A time of 0 means no lock-out.
    const QString lockedUntil = Formatters::FormatFloatForSQL(wait ? now + WaitSeconds / SecondsPerDay : 0);
    if (counted)
        db.ExecuteFmt(m_statements->GetStatement(u"UPDATEFAILURES"_s), {failures, lockedUntil, employeeId});
    else
        db.ExecuteFmt(m_statements->GetStatement(u"INSERTFAILURES"_s), {employeeId, failures, lockedUntil});
    transaction.Commit();
    if (wait) {
        Log::Warning(u"%1 wrong passwords in a row for employee %2 (%3); the next try for this employee waits "
                     "%4 seconds."_s.arg(failures)
                         .arg(employeeId)
                         .arg(m_appData.EmployeeNameLastFirst(employeeId))
                         .arg(WaitSeconds));
    }
    return {TPasswordCheck::Wrong, 0};
}

int TIdentification::EmployeeIdByBarCode(const QString& barCode)
{
    m_statements->ClearParams();
    m_statements->AddParam(u"BARCODE"_s, barCode);
    TDBManager& db = m_appData.DBManager();
    const auto row = db.Open(m_statements->GetStatement(u"USERBYBARCODE"_s));
    // Gives 0 when no employee has that bar code.
    return row->Eof() ? 0 : row->FieldByName(u"EMPLOYEEID"_s).AsInteger();
}

TRefusal TIdentification::Refusal(const TEmployeeAuthInfo& employee, TPasswordMode mode)
{
    // An inactive employee is refused first, in every mode.
    if (employee.EmployeeStatus == 0)
        return TRefusal::InactiveEmployee;
    switch (mode) {
    case pmAdministrator:
        // Only a standard user is refused; every other level counts as an administrator.
        return employee.PrivilegesLevel == PrivilegesLevel::StandardUser ? TRefusal::NotAdministrator
                                                                         : TRefusal::None;
    case pmCheckIn:
        return employee.LastOperation == LastOperation::CheckedIn ? TRefusal::AlreadyCheckedIn : TRefusal::None;
    case pmCheckOut:
    case pmCheckOutReason:
        return employee.LastOperation == LastOperation::CheckedOut ? TRefusal::AlreadyCheckedOut
                                                                   : TRefusal::None;
    case pmUser:
        break;
    }
    return TRefusal::None;
}

int TIdentification::SearchFingerprint(TVelloxBSP& reader, const QString& captured, bool administratorsOnly,
                                       TFingerprintMatch* match, const TEmployeeCheck& accept)
{
    const QList<TFingerprintMatch> candidates = FingerprintCandidates(administratorsOnly);
    // The captured text is not used for libfprint readers.
    if (reader.Kind() == TReaderKind::Libfprint) {
        // libfprint takes the finger itself and matches over every print at once.
        QList<QPair<int, QString>> templates;
        for (const TFingerprintMatch& candidate : candidates)
            templates.append({candidate.EmployeeId, candidate.Template});
        const int employeeId = reader.Identify(templates);
        // Maps the owner back to its candidate so that match is filled; 0, or an id that is not
        // among the candidates, gives NotFound.
        for (const TFingerprintMatch& candidate : candidates) {
            if (employeeId != 0 && candidate.EmployeeId == employeeId)
                return Accept(candidate, match, accept);
        }
        return FingerprintSearch::NotFound;
    }
    // Other readers compare the captured finger with each template in the database's order; the
    // first match wins.
    for (const TFingerprintMatch& candidate : candidates) {
        const TVelloxBSP::TMatchResult result = reader.CompareTemplates(captured, candidate.Template);
        if (result.ErrorCode != 0) {
            // A damaged or foreign template: the others may still find the finger.
            qWarning("The fingerprint template of employee %d could not be read (reader error %d); it was skipped.",
                     candidate.EmployeeId, result.ErrorCode);
            continue;
        }
        if (result.Matched)
            return Accept(candidate, match, accept);
    }
    return FingerprintSearch::NotFound;
}

QList<TFingerprintMatch> TIdentification::FingerprintCandidates(bool administratorsOnly)
{
    m_statements->ClearParams();
    TDBManager& db = m_appData.DBManager();
    const auto rows = db.Open(
        m_statements->GetStatement(administratorsOnly ? u"GETADMACTIVEUSERFIRS"_s : u"GETACTIVEUSERSFIRS"_s));
    QList<TFingerprintMatch> candidates;
    for (; !rows->Eof(); rows->Next()) {
        candidates.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(), DisplayName(*rows),
                           rows->FieldByName(u"PRIVILEGESLEVEL"_s).AsInteger(),
                           rows->FieldByName(u"GROUPID"_s).AsInteger(), rows->FieldByName(u"FIRTEXT"_s).AsString()});
    }
    return candidates;
}

int TIdentification::Accept(const TFingerprintMatch& candidate, TFingerprintMatch* match, const TEmployeeCheck& accept)
{
    // The caller's check can still turn down a matched employee, which gives NotValid; match is
    // filled only on Found.
    if (accept && !accept(candidate.EmployeeId))
        return FingerprintSearch::NotValid;
    if (match)
        *match = candidate;
    return FingerprintSearch::Found;
}
