/*
 * Edits, lists and deletes employees. TEmployees loads a row into TEmployeeData, checks field
 * lengths and duplicate names or bar codes, and saves an insert or update inside a retried
 * transaction. That save covers the picture, the password hash and an audit row; TEmployees also
 * stores fingerprint templates and finds who owns one. TEmployeeDirectory builds the chooser's
 * grouped list and deletes an employee together with their dependent rows. Each class keeps one
 * SQL holder whose parameters a method clears and refills before its statements, and writes commit
 * through CommitRecorded with their audit row.
 */
#include "admin/uEmployees.h"

#include "foundation/dmAppData.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uFormatters.h"
#include "clock/uIdentification.h"
#include "foundation/uPasswordHash.h"

#include <QCoreApplication>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Boolean columns and audit values are stored as the text 1 or 0.
QString Flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// Throws with the translated field name and the limit when the value is longer than size
// characters; a value of exactly size passes. For example, with a limit of 30, a 31-character
// first name gives "The first name is longer than 30 characters."
void CheckLength(const QString& value, int size, const char* field)
{
    if (value.size() > size) {
        throw Exception(QCoreApplication::translate("TEmployees",
                                                    "The %1 is longer than %2 characters.",
                                                    "stFIELDTOOLONG")
                            .arg(QCoreApplication::translate("TEmployees", field))
                            .arg(size));
    }
}

// What the audit trail keeps of an employee: what decides pay, rights and identification. A
// password shows only that it was set; neither it nor its hash is written there.
QString AuditValuesOf(const TEmployeeData& data, bool passwordSet)
{
    // Rates use the same SQL float formatting in both the before and after texts, so an unchanged
    // rate compares equal.
    const auto number = [](double value) { return Formatters::FormatFloatForSQL(value); };
    // AUTHPASSWORD is recorded as FillParams stores it, which means always on for an
    // administrator. PASSWORD is empty unless an acceptable new password is being written. The
    // before text, built with passwordSet false, therefore differs only when a password is
    // actually set.
    return AuditValues::Of({{u"FIRSTNAME"_s, data.FirstName},
                            {u"LASTNAME"_s, data.LastName},
                            {u"GROUPID"_s, QString::number(data.GroupId)},
                            {u"BARCODE"_s, data.BarCode},
                            {u"REGULARRATE"_s, number(data.RegularRate)},
                            {u"EXTRARATE"_s, number(data.ExtraRate)},
                            {u"SICKRATE"_s, number(data.SickRate)},
                            {u"VACATIONRATE"_s, number(data.VacationRate)},
                            {u"PRIVILEGESLEVEL"_s, QString::number(data.PrivilegesLevel)},
                            {u"AUTHFINGERPRINT"_s, Flag(data.AuthFingerprint)},
                            {u"AUTHPASSWORD"_s, Flag(data.AuthPassword || data.PrivilegesLevel == PrivilegesLevel::AdministratorPrivileges)},
                            {u"EMPLOYEESTATUS"_s, Flag(data.Active)},
                            {u"PASSWORD"_s, passwordSet ? u"(new)"_s : QString()}});
}

// The row appended, none when nothing the trail records changed.
std::optional<TAuditRow> AuditEmployee(TdtmAppData& appData, const QString& kind, int employeeId,
                                       const QString& before, const QString& after)
{
    // Equal texts mean nothing the trail records changed, so no row is appended. Save then commits
    // through its picture check instead.
    if (before == after)
        return std::nullopt;
    return RecordChange(appData,
                        {u"EMPLOYEES"_s, QString::number(employeeId), kind, employeeId, before, after, {}});
}

} // namespace

// Statements come from the fEmployeeEdit section through the app's dispatcher.
TEmployees::TEmployees(TdtmAppData& appData) : m_appData(appData), m_sql(u"fEmployeeEdit"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sql.SetBindsValues(true);
}

// Called before any transaction starts, so an over-long field throws without touching the
// database. EmployeeColumns gives each column's limit.
void TEmployees::CheckLengths(const TEmployeeData& data)
{
    // The field names as the editor labels them.
    CheckLength(data.FirstName, EmployeeColumns::FirstName, QT_TRANSLATE_NOOP("TEmployees", "first name"));
    CheckLength(data.LastName, EmployeeColumns::LastName, QT_TRANSLATE_NOOP("TEmployees", "last name"));
    CheckLength(data.Email, EmployeeColumns::Email, QT_TRANSLATE_NOOP("TEmployees", "e-mail address"));
    CheckLength(data.Password, EmployeeColumns::Password, QT_TRANSLATE_NOOP("TEmployees", "password"));
    CheckLength(data.SSN, EmployeeColumns::SSN, QT_TRANSLATE_NOOP("TEmployees", "social security number"));
    CheckLength(data.BarCode, EmployeeColumns::BarCode, QT_TRANSLATE_NOOP("TEmployees", "employee id"));
    CheckLength(data.QuickBooksId, EmployeeColumns::QuickBooksId, QT_TRANSLATE_NOOP("TEmployees", "QuickBooks id"));
}

// An employee can identify by password (always for an administrator), by a bar code, or by a
// fingerprint that is on file. A gap is reported only when none of these applies:
// FingerprintNotRegistered if a fingerprint is chosen but none is stored, otherwise NoMethod.
TIdentificationGap TEmployees::IdentificationGap(const TEmployeeData& data, bool fingerprintStored)
{
    if (data.AuthPassword || data.PrivilegesLevel == PrivilegesLevel::AdministratorPrivileges ||
        !data.BarCode.isEmpty() || (data.AuthFingerprint && fingerprintStored))
        return TIdentificationGap::None;
    return data.AuthFingerprint ? TIdentificationGap::FingerprintNotRegistered : TIdentificationGap::NoMethod;
}

// Throws when the row is gone rather than returning defaults.
TEmployeeData TEmployees::Load(int employeeId)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, employeeId);
    auto row = db.Open(m_sql.GetStatement(u"RECORDDATA"_s));
    if (row->IsEmpty()) {
        throw Exception(
            QCoreApplication::translate("TEmployees", "The employee no longer exists.", "stEMPLOYEEGONE"));
    }
    const auto text = [&](const QString& column) { return row->FieldByName(column).AsString(); };
    // A flag column counts as set for any value above 0.
    const auto flag = [&](const QString& column) { return row->FieldByName(column).AsInteger() > 0; };
    TEmployeeData data;
    data.FirstName = text(u"FIRSTNAME"_s);
    data.LastName = text(u"LASTNAME"_s);
    data.Email = text(u"EMAIL"_s);
    data.GroupId = row->FieldByName(u"GROUPID"_s).AsInteger();
    data.SSN = text(u"SSN"_s);
    data.BarCode = text(u"BARCODE"_s);
    data.RegularRate = row->FieldByName(u"REGULARRATE"_s).AsFloat();
    data.ExtraRate = row->FieldByName(u"EXTRARATE"_s).AsFloat();
    data.SickRate = row->FieldByName(u"SICKRATE"_s).AsFloat();
    data.VacationRate = row->FieldByName(u"VACATIONRATE"_s).AsFloat();
    data.PrivilegesLevel = row->FieldByName(u"PRIVILEGESLEVEL"_s).AsInteger();
    data.AuthFingerprint = flag(u"AUTHFINGERPRINT"_s);
    data.AuthPassword = flag(u"AUTHPASSWORD"_s);
    data.CheckOutReason = flag(u"CHECKOUTREASON"_s);
    data.Active = flag(u"EMPLOYEESTATUS"_s);
    data.Picture = row->FieldByName(u"PICTURE"_s).AsBytes();
    data.QuickBooksId = text(u"QUICKBOOKSID"_s);
    return data;
}

// Both checks share one parameter set, including the employee's id, which is 0 for a new employee.
// count reads the first row's EMPLOYEEID as its result.
TEmployeeConflicts TEmployees::Conflicts(int employeeId, const TEmployeeData& data)
{
    TDBManager& db = m_appData.DBManager();
    const auto count = [&](const QString& statement) {
        auto rows = db.Open(m_sql.GetStatement(statement));
        return rows->FieldByName(u"EMPLOYEEID"_s).AsInteger();
    };
    TEmployeeConflicts conflicts;
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, employeeId);
    m_sql.AddParam(u"FIRSTNAME"_s, data.FirstName);
    m_sql.AddParam(u"LASTNAME"_s, data.LastName);
    m_sql.AddParam(u"BARCODE"_s, data.BarCode);
    conflicts.DuplicateName = count(u"VERIFYNAME"_s) != 0;
    // An empty bar code is never a duplicate, and its query is skipped entirely.
    conflicts.DuplicateBarCode = !data.BarCode.isEmpty() && count(u"UNIQUEBARCODE"_s) != 0;
    return conflicts;
}

// The hash to store for a password typed in the editor or imported; empty for none.
static QString HashOf(const QString& password)
{
    // A password that PasswordHash does not accept gives an empty hash. On an update, Save then
    // runs no UPDATEPASSWORD.
    return PasswordHash::Acceptable(password) ? PasswordHash::Hash(password) : QString();
}

// One parameter set serves INSERTEMPLOYEE, LOADNEWEMPLOYEE, UPDATEEMPLOYEE and UPDATEPASSWORD.
void TEmployees::FillParams(int employeeId, const TEmployeeData& data, const QString& passwordHash)
{
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, employeeId);
    m_sql.AddParam(u"FIRSTNAME"_s, data.FirstName);
    m_sql.AddParam(u"LASTNAME"_s, data.LastName);
    m_sql.AddParam(u"EMAIL"_s, data.Email);
    m_sql.AddParam(u"USERPASSWORD"_s, passwordHash);
    m_sql.AddParam(u"PRIVILEGESLEVEL"_s, data.PrivilegesLevel);
    m_sql.AddParam(u"GROUPID"_s, data.GroupId);
    m_sql.AddParam(u"SSN"_s, data.SSN);
    m_sql.AddParam(u"BARCODE"_s, data.BarCode);
    m_sql.AddParam(u"REGULARRATE"_s, Formatters::FormatFloatForSQL(data.RegularRate));
    m_sql.AddParam(u"EXTRARATE"_s, Formatters::FormatFloatForSQL(data.ExtraRate));
    m_sql.AddParam(u"SICKRATE"_s, Formatters::FormatFloatForSQL(data.SickRate));
    m_sql.AddParam(u"VACATIONRATE"_s, Formatters::FormatFloatForSQL(data.VacationRate));
    // An administrator always identifies by password.
    const bool password = data.AuthPassword || data.PrivilegesLevel == PrivilegesLevel::AdministratorPrivileges;
    m_sql.AddParam(u"AUTHFINGERPRINT"_s, Flag(data.AuthFingerprint));
    m_sql.AddParam(u"AUTHPASSWORD"_s, Flag(password));
    // AUTHBARCODE is not edited directly: it is on exactly when a bar code is set.
    m_sql.AddParam(u"AUTHBARCODE"_s, Flag(!data.BarCode.isEmpty()));
    m_sql.AddParam(u"CHECKOUTREASON"_s, Flag(data.CheckOutReason));
    m_sql.AddParam(u"EMPLOYEESTATUS"_s, Flag(data.Active));
    m_sql.AddParam(u"QUICKBOOKSID"_s, data.QuickBooksId);
}

// Reads the new id back using the parameters just filled. A zero or negative id throws out of the
// caller's transaction.
int TEmployees::Insert(const TEmployeeData& data)
{
    TDBManager& db = m_appData.DBManager();
    FillParams(0, data, HashOf(data.Password));
    db.Execute(m_sql.GetStatement(u"INSERTEMPLOYEE"_s));
    auto row = db.Open(m_sql.GetStatement(u"LOADNEWEMPLOYEE"_s));
    const int employeeId = row->FieldByName(u"EMPLOYEEID"_s).AsInteger();
    if (employeeId <= 0)
        throw Exception(QCoreApplication::translate("TEmployees", "Employee id is zero!", "stEMPLOYEEIDZERO"));
    return employeeId;
}

// The picture is bound as a binary parameter of a prepared statement, apart from m_sql's own
// parameters.
void TEmployees::StorePicture(int employeeId, const QByteArray& picture)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, employeeId);
    const auto update = db.Prepare(m_sql.GetStatement(u"UPDATEPIC"_s));
    db.SetBinaryParam(update.get(), u"PICTURE"_s, picture);
    db.ExecPrepared(update.get());
}

// Lengths are checked once, outside the retried lambda. On conflicts the run returns without
// committing, result stays 0 and the caller reads *conflicts. On success the stored id is
// returned.
int TEmployees::Save(int employeeId, const TEmployeeData& data, bool storePicture, TEmployeeConflicts* conflicts)
{
    CheckLengths(data);
    int result = 0;
    RunTransaction(m_appData.DBManager(), [&] {
        int storedId = employeeId; // a new employee's id of a run that failed is not kept
        TDBTransaction transaction(m_appData.DBManager());
        const TEmployeeConflicts found = Conflicts(storedId, data);
        if (conflicts)
            *conflicts = found;
        if (found.Any())
            return;
        // before is read from the stored row ahead of any write. It passes passwordSet false,
        // because a stored password is never shown in the trail.
        const QString before = storedId == 0 ? QString() : AuditValuesOf(Load(storedId), false);
        const bool isNew = storedId == 0;
        if (isNew) {
            storedId = Insert(data);
        } else {
            FillParams(storedId, data, HashOf(data.Password));
            m_appData.DBManager().Execute(m_sql.GetStatement(u"UPDATEEMPLOYEE"_s));
            // The hash has its own statement, which runs only for an acceptable new password. An
            // empty or rejected password field therefore causes no password update.
            if (PasswordHash::Acceptable(data.Password))
                m_appData.DBManager().Execute(m_sql.GetStatement(u"UPDATEPASSWORD"_s));
        }
        if (storePicture)
            StorePicture(storedId, data.Picture);
        // The after text marks a password as set only when one will be written. A save that
        // changes no recorded field therefore produces no audit row.
        const std::optional<TAuditRow> audited =
            AuditEmployee(m_appData, isNew ? AuditKind::Add : AuditKind::Modify, storedId, before,
                          AuditValuesOf(data, PasswordHash::Acceptable(data.Password)));
        if (audited) {
            CommitRecorded(m_appData, transaction, *audited);
        } else {
            // At most the picture was written; if it is the one wanted, the row is as saved.
            transaction.Commit([&] { return !storePicture || Load(storedId).Picture == data.Picture; });
        }
        // Set only when the run reaches the end, so a run that stopped on conflicts leaves 0.
        result = storedId;
    });
    return result;
}

// The import path: it creates new employees only, with no picture. On any conflict it returns 0
// and gives no conflict report, and the audit kind is Import with an empty before text.
int TEmployees::SaveQuietly(const TEmployeeData& data)
{
    CheckLengths(data);
    int result = 0;
    RunTransaction(m_appData.DBManager(), [&] {
        TDBTransaction transaction(m_appData.DBManager());
        if (Conflicts(0, data).Any())
            return;
        const int employeeId = Insert(data);
        CommitRecorded(m_appData, transaction,
                       *AuditEmployee(m_appData, AuditKind::Import, employeeId, {},
                                      AuditValuesOf(data, PasswordHash::Acceptable(data.Password))));
        result = employeeId;
    });
    return result;
}

// True when any fingerprint row of the employee has non-empty text. Rows with empty text do not
// count.
bool TEmployees::HasFingerprint(int employeeId)
{
    TDBManager& db = m_appData.DBManager();
    auto rows = db.OpenFmt(m_sql.GetStatement(u"LOOKFORFIR"_s), {employeeId});
    for (; !rows->Eof(); rows->Next()) {
        if (!rows->FieldByName(u"FIRTEXT"_s).AsString().isEmpty())
            return true;
    }
    return false;
}

// Searches the stored fingerprints for firText and gives the matching employee's id. Any search
// result other than Found gives 0.
int TEmployees::FingerprintOwner(TVelloxBSP& reader, const QString& firText)
{
    TIdentification identification(m_appData);
    TFingerprintMatch match;
    const int result = identification.SearchFingerprint(reader, firText, false, &match);
    return result == FingerprintSearch::Found ? match.EmployeeId : 0;
}

// Replaces the employee's fingerprint: the old rows are deleted before the new text is inserted,
// in one transaction. The authentication flags change only when setAuthentication is true. The
// audit row records only that a fingerprint was set, never its text.
void TEmployees::StoreFingerprint(int employeeId, const QString& firText, bool setAuthentication,
                                  bool authFingerprint, bool authPassword)
{
    TDBManager& db = m_appData.DBManager();
    RunTransaction(db, [&] {
        TDBTransaction transaction(db);
        db.ExecuteFmt(m_sql.GetStatement(u"DELETEFIR"_s), {employeeId});
        {
            // The prepared insert goes out of scope inside this block, before the flags are
            // updated and the transaction commits.
            const auto insert = db.PrepareFmt(m_sql.GetStatement(u"INSERTFIR"_s), {employeeId});
            db.SetMemoParam(insert.get(), u"FIRTEXT"_s, firText);
            db.ExecPrepared(insert.get());
        }
        if (setAuthentication) {
            m_sql.ClearParams();
            m_sql.AddParam(u"EMPLOYEEID"_s, employeeId);
            m_sql.AddParam(u"AUTHFINGERPRINT"_s, Flag(authFingerprint));
            m_sql.AddParam(u"AUTHPASSWORD"_s, Flag(authPassword));
            db.Execute(m_sql.GetStatement(u"SAVEEMPLOYEEAUTH"_s));
        }
        CommitRecorded(m_appData, transaction,
                       *AuditEmployee(m_appData, AuditKind::Modify, employeeId, {},
                                      AuditValues::Of({{u"FINGERPRINT"_s, u"(new)"_s}})));
    });
}

// ---- The chooser's list and delete ---------------------------------------------------------

TEmployeeDirectory::TEmployeeDirectory(TdtmAppData& appData) : m_appData(appData), m_sql(u"fChooseEmployee"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

// Groups are read first, narrowed to onlyGroupId unless it is negative. Each group's members
// follow a header entry whose employee id is 0 and which carries the group name. Only status 1
// counts as active, and inactive employees are dropped only when activeOnly is set. For example,
// group A with two active members and group B with only inactive ones, under activeOnly, gives A's
// header, A's two members and nothing for B.
QList<TEmployeeListEntry> TEmployeeDirectory::List(bool activeOnly, int onlyGroupId)
{
    TDBManager& db = m_appData.DBManager();
    QList<QPair<int, QString>> groups;
    {
        auto rows = db.Open(m_sql.GetStatement(u"LOADGROUPS"_s));
        for (; !rows->Eof(); rows->Next()) {
            const int groupId = rows->FieldByName(u"GROUPID"_s).AsInteger();
            if (onlyGroupId < 0 || groupId == onlyGroupId)
                groups.append({groupId, rows->FieldByName(u"GROUPNAME"_s).AsString()});
        }
    }
    QList<TEmployeeListEntry> entries;
    for (const auto& [groupId, groupName] : groups) {
        auto rows = db.OpenFmt(m_sql.GetStatement(u"LOADEMPLOYEES"_s), {groupId});
        QList<TEmployeeListEntry> members;
        for (; !rows->Eof(); rows->Next()) {
            const bool active = rows->FieldByName(u"EMPLOYEESTATUS"_s).AsInteger() == 1;
            if (activeOnly && !active)
                continue;
            members.append({Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                              rows->FieldByName(u"LASTNAME"_s).AsString()),
                            rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(), groupId, active});
        }
        // A group with no listed members gets no header either.
        if (members.isEmpty())
            continue;
        entries.append({groupName, 0, groupId, true});
        entries.append(members);
    }
    return entries;
}

// True when the COUNTEMPLOYEES row reports zero employees.
bool TEmployeeDirectory::IsEmpty()
{
    TDBManager& db = m_appData.DBManager();
    auto count = db.Open(m_sql.GetStatement(u"COUNTEMPLOYEES"_s));
    return count->FieldByName(u"EMPLOYEES"_s).AsInteger() == 0;
}

// Employee id 1 is refused before any database work, with the administrator-account message. The
// name is read first, while the employee row still exists, for the audit row. Email tracking,
// checks and fingerprint rows are deleted before the employee row, all in one transaction that
// commits with the audit row.
void TEmployeeDirectory::Delete(int employeeId)
{
    if (employeeId == 1) {
        throw Exception(QCoreApplication::translate("TEmployeeDirectory",
                                                    "The Administrator Account Can not be Deleted!", "stDELETEADMIN"));
    }
    TDBManager& db = m_appData.DBManager();
    RunTransaction(db, [&] {
        TDBTransaction transaction(db);
        const QString name = m_appData.EmployeeNameLastFirst(employeeId);
        for (const QString& statement :
             {u"DELETEEMAILTRACK"_s, u"DELETECHECKS"_s, u"DELETEFIRTABLE"_s, u"DELETEEMPLOYEES"_s})
            db.ExecuteFmt(m_sql.GetStatement(statement), {employeeId});
        CommitRecorded(m_appData, transaction,
                       *AuditEmployee(m_appData, AuditKind::Delete, employeeId,
                                      AuditValues::Of({{u"NAME"_s, name}}), {}));
    });
}
