/*
 * Copies a version-1 .mdb database into the current database. CheckFileName screens the chosen
 * path. Import then reads the whole file through Version1File and hashes every PIN outside any
 * transaction. It runs Store inside RunTransaction, which adds the import group, the employees,
 * their fingerprint templates, their paired punch records and one audit row per employee. Every
 * step reports through Advance, which counts parts in m_done against m_total and throws
 * EImportCancelled when the handler answers false. The version-1 options are written to the
 * registry only after the commit.
 */
#include "interop/uImportKXC.h"

#include "foundation/dmAppData.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uFailureText.h"
#include "foundation/uPasswordHash.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

constexpr int NameLength = 100;     // EMPLOYEES.FIRSTNAME, LASTNAME
constexpr int PasswordLength = 50;  // a PIN as the employee editor takes it; the column holds its hash
constexpr int SsnLength = 50;       // EMPLOYEES.SSN
// The user level given to version-1 managers; every other user gets 0.
constexpr int AdministratorLevel = 2;

// Cuts the text to the given length before quoting, so the quoted value never holds more
// characters than the column length passed in.
QString Quoted(const QString& text, int length)
{
    return TSQLStringsHolder::QuoteValue(text.left(length));
}

// Worked minutes to the hundredth, as they were always written.
double WorkedMinutes(const TImportedRecord& record)
{
    // Worked through: 123.456 minutes becomes 12345.6, rounds to 12346, and is stored as 123.46.
    return std::round(Formatters::DaysToMinutes(record.checkOut - record.checkIn) * 100) / 100;
}

} // namespace

TDBImportKXC1::TDBImportKXC1(TdtmAppData& appData) : m_appData(appData), m_sql(u"uImportKXC"_s)
{
    // Set here, before any statement is read, so every later GetStatement call goes through the
    // application's dispatcher.
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

std::optional<EImportFileError> TDBImportKXC1::CheckFileName(const QString& fileName)
{
    const QString wrongFile = tr("Must be an Access Database (.MDB) Filename, from Horavant v.1!", "stWrongKXCImportFile");
    const QString notValid = tr("Not a valid file!", "stNotValidFileToImport");
    // The name and existence are checked first; opening the file comes last, after the name and
    // regular-file checks.
    if (QFileInfo(fileName).suffix().compare(u"mdb"_s, Qt::CaseInsensitive) != 0 || !QFileInfo::exists(fileName))
        return EImportFileError(notValid, wrongFile);
    // A file with the later version's database name is refused, with its own explanation added to
    // the message.
    if (fileName.contains(u"KronvikClock2.mdb"_s, Qt::CaseInsensitive))
        return EImportFileError(notValid, wrongFile + u' ' + tr("Files from version 2.0 cannot be imported!", "stVersionNotValid"));
    // A pipe or a device would block the reader for good.
    if (!QFileInfo(fileName).isFile())
        return EImportFileError(notValid, wrongFile, u"Not a regular file."_s);
    // OpenError returns an empty reason when the file opens; any other reason becomes the same
    // error Import gives for an unreadable file.
    if (const QString reason = Version1File::OpenError(fileName); !reason.isEmpty())
        return UnreadableFile(fileName, reason);
    return std::nullopt;
}

EImportFileError TDBImportKXC1::UnreadableFile(const QString& fileName, const QString& reason)
{
    // The path is shown with the platform's separators; the reason appears both in the message and
    // as the details.
    return EImportFileError(tr("The file cannot be read!", "stFILEUNREADABLE"),
                            tr("The file \"%1\" cannot be read: %2. Nothing was imported.", "stFILEUNREADABLEMSG")
                                .arg(QDir::toNativeSeparators(fileName), reason),
                            reason);
}

TImportSummary TDBImportKXC1::Import(const QString& fileName)
{
    const QString wrongFile = tr("Must be an Access Database (.MDB) Filename, from Horavant v.1!", "stWrongKXCImportFile");
    // Checked again because the file may have gone since CheckFileName ran.
    if (!QFileInfo::exists(fileName))
        throw EImportFileError(tr("File does not exist!", "stDBNOTFOUND"), wrongFile);
    TVersion1Database v1;
    try {
        v1 = Version1File::Read(fileName);
    } catch (const EVersion1FileUnreadable& e) {
        throw UnreadableFile(fileName, e.Message());
    } catch (const Exception& e) {
        throw EImportFileError(tr("Not a valid file!", "stNotValidFileToImport"), wrongFile, e.Details());
    }

    m_done = 0;
    // One part per user hashed, per template and per punch, plus one for the group step at the
    // start of Store.
    m_total = int(v1.users.size() + v1.templates.size() + v1.punches.size()) + 1;
    Advance(0);
    TImportSummary summary;
    try {
        // The slow part, done before the transaction so the other stations are not kept waiting.
        const QStringList passwords = HashPasswords(v1.users);
        DropLeftoverMappingTable();
        const int hashed = m_done;
        // summary is assigned by each run of the lambda, so a rerun does not add to the counts of
        // an earlier, abandoned one.
        RunTransaction(m_appData.DBManager(), [&] {
            m_done = hashed; // a run after a conflict starts over
            summary = Store(v1, passwords, QFileInfo(fileName).fileName());
        });
    } catch (const EImportCancelled&) {
        throw;
    } catch (const Exception& e) {
        // Any other failure is rethrown with a message that nothing was imported, built by
        // TFailureText from the exception.
        const TFailureText failure = TFailureText::Of(
            tr("The import failed and nothing was imported: the database is as it was before.", "stIMPORTFAILED"), e);
        throw Exception(failure.Message, failure.Details);
    }

    // Reached only after Store committed, so a failed or cancelled import leaves these settings
    // unchanged.
    TAppRegistry& settings = m_appData.AppRegistry();
    settings.PasswordWhenStarts = v1.settings.askForPasswordAtStart;
    settings.PasswordWhenFinish = v1.settings.askForPasswordAtEnd;
    settings.MinimizeToTray = v1.settings.minimizeToTray;
    settings.Save();
    if (m_progress)
        m_progress(m_total, m_total); // committed: too late to stop
    return summary;
}

TImportSummary TDBImportKXC1::Store(const TVersion1Database& v1, const QStringList& passwords, const QString& fileName)
{
    TImportSummary summary;
    TDBManager& db = m_appData.DBManager();
    TDBTransaction transaction(db);
    // The group is made inside the same transaction as everything else Store adds.
    const int groupId = ImportGroup(v1.settings.tolerance);
    Advance();

    // Version-1 user → new employee, in USERID order.
    QMap<int, int> employeeOf;
    // passwords is indexed alongside users, so HashPasswords must produce one entry per user in
    // the same order. A USERID that repeats keeps the first employee made for it.
    for (qsizetype i = 0; i < v1.users.size(); ++i) {
        const TVersion1User& user = v1.users[i];
        if (!employeeOf.contains(user.userId))
            employeeOf.insert(user.userId, InsertEmployee(user, passwords[i], groupId));
        ++summary.employees;
    }
    const int administrator = Administrator();

    QMap<int, QList<QString>> templatesOf;
    // Whitespace-only templates are dropped; the others are grouped per version-1 user in file
    // order.
    for (const TVersion1Template& fir : v1.templates) {
        if (!fir.text.trimmed().isEmpty())
            templatesOf[fir.userId].append(fir.text);
    }
    // Only templates of imported users are inserted, in ascending version-1 USERID; the progress
    // step below still counts every template.
    for (auto employee = employeeOf.cbegin(); employee != employeeOf.cend(); ++employee) {
        for (const QString& firText : templatesOf.value(employee.key())) {
            // Prepared, so the template text goes in as a memo parameter and not formatted into
            // the SQL.
            auto insert = db.PrepareFmt(m_sql.GetStatement(u"INSERTTEMPLATE"_s), {employee.value()});
            db.SetMemoParam(insert.get(), u"FIRTEXT"_s, firText);
            db.ExecPrepared(insert.get());
            ++summary.templates;
        }
    }
    Advance(int(v1.templates.size()));

    QMap<int, QList<TVersion1Punch>> punchesOf;
    // Punches keep their order in v1.punches, which PairPunches takes as CHECKID order.
    for (const TVersion1Punch& punch : v1.punches)
        punchesOf[punch.userId].append(punch);
    std::optional<TAuditRow> lastAudited;
    for (auto employee = employeeOf.cbegin(); employee != employeeOf.cend(); ++employee) {
        const QList<TVersion1Punch> punches = punchesOf.value(employee.key());
        const int recordsBefore = summary.records;
        InsertRecords(employee.value(), PairPunches(punches), administrator, summary);
        // One audit row per employee, recording the file, the version-1 USERID and how many
        // records that employee got; the last one is kept for the commit.
        lastAudited = RecordChange(m_appData, {u"EMPLOYEES"_s, QString::number(employee.value()), AuditKind::Import,
                                               employee.value(), {},
                                               AuditValues::Of({{u"FILE"_s, fileName},
                                                                {u"VERSION1USERID"_s, QString::number(employee.key())},
                                                                {u"RECORDS"_s, QString::number(summary.records - recordsBefore)}}),
                                               {}});
        Advance(int(punches.size()));
    }
    // With at least one employee, the commit goes through CommitRecorded together with the last
    // audit row written.
    if (lastAudited)
        CommitRecorded(m_appData, transaction, *lastAudited);
    else
        transaction.Commit(); // no employee, nothing to look for: at most the group was made
    return summary;
}

// A mapping table left behind by an import of an earlier version that failed half way.
void TDBImportKXC1::DropLeftoverMappingTable()
{
    // GetTableNames gives a comma-separated list; each name is trimmed and compared without case,
    // and the table is dropped at most once. Import calls this before the transaction starts.
    const QStringList tables = m_appData.DBManager().GetTableNames().split(u',');
    for (const QString& table : tables) {
        if (table.trimmed().compare(u"AUXTABLE"_s, Qt::CaseInsensitive) == 0) {
            m_appData.DBManager().Execute(m_sql.GetStatement(u"DROPMAPPINGTABLE"_s));
            return;
        }
    }
}

// The group "No Group", made when missing, with the version-1 tolerance.
int TDBImportKXC1::ImportGroup(int tolerance)
{
    TDBManager& db = m_appData.DBManager();
    auto findGroup = [&] {
        auto group = db.Open(m_sql.GetStatement(u"FINDIMPORTGROUP"_s));
        return group->Eof() ? 0 : group->FieldByName(u"GROUPID"_s).AsInteger();
    };
    // Looked up again after creating, so the id comes from the database; the tolerance is then set
    // whether the group was found or made, replacing any earlier value.
    int groupId = findGroup();
    if (groupId == 0) {
        db.Execute(m_sql.GetStatement(u"CREATEIMPORTGROUP"_s));
        groupId = findGroup();
    }
    db.ExecuteFmt(m_sql.GetStatement(u"SETGROUPTOLERANCE"_s), {tolerance, groupId});
    return groupId;
}

// Empty names become "Unknown" first, so a name that repeats is always seen as repeated.
QString TDBImportKXC1::UniqueFirstName(const QString& firstName, const QString& lastName)
{
    TDBManager& db = m_appData.DBManager();
    auto count = db.OpenFmt(m_sql.GetStatement(u"COUNTSAMENAME"_s),
                            {0, Quoted(firstName, NameLength), Quoted(lastName, NameLength)});
    // A result of 0 keeps the first name as given.
    if (count->FieldByName(u"EMPLOYEEID"_s).AsInteger() == 0)
        return firstName;
    const QString duplicated = tr(" (duplicated)", "stDUPLICATED");
    // Worked through: the English suffix has 13 characters, so the first name is cut to 87 and the
    // result fits the 100-character limit.
    return firstName.left(NameLength - duplicated.size()) + duplicated;
}

// The PIN is kept as version 1 stored it: the password employees already type. Only its hash is
// stored.
QStringList TDBImportKXC1::HashPasswords(const QList<TVersion1User>& users)
{
    QStringList passwords;
    passwords.reserve(users.size());
    for (const TVersion1User& user : users) {
        // A PIN that is empty or only whitespace gets the default password that DoneMessage
        // announces; any other PIN is cut to PasswordLength, untrimmed, before hashing.
        passwords.append(PasswordHash::Hash(user.pin.trimmed().isEmpty() ? u"8061"_s : user.pin.left(PasswordLength)));
        // Advancing after each hash lets a cancellation stop the slow part early.
        Advance();
    }
    return passwords;
}

int TDBImportKXC1::InsertEmployee(const TVersion1User& user, const QString& password, int groupId)
{
    const QString unknown = tr("Unknown", "stUNKNOWN");
    const QString lastName = user.lastName.trimmed().isEmpty() ? unknown : user.lastName;
    // Empty or whitespace names become the translated "Unknown" before the duplicate check, so the
    // check sees the name actually stored.
    const QString firstName = UniqueFirstName(user.firstName.trimmed().isEmpty() ? unknown : user.firstName, lastName);

    TDBManager& db = m_appData.DBManager();
    db.ExecuteFmt(m_sql.GetStatement(u"INSERTEMPLOYEE"_s),
                  {Quoted(firstName, NameLength), Quoted(lastName, NameLength), Quoted(password, PasswordHash::StoredLength),
                   user.manager ? AdministratorLevel : 0, groupId, Quoted(user.ssn, SsnLength), user.regularRate,
                   user.extraRate, user.regularRate, user.regularRate});
    int employeeId = 0;
    {
        // The id is read right after the insert, inside the same transaction; the block ends this
        // result before the picture update.
        auto key = db.Open(m_sql.GetStatement(u"GETNEWEMPLOYEEID"_s));
        employeeId = key->FieldByName(u"EMPLOYEE"_s).AsInteger();
    }
    // The picture goes in through a binary parameter, and only when the user has one.
    if (!user.picture.isEmpty()) {
        auto update = db.PrepareFmt(m_sql.GetStatement(u"SETPICTURE"_s), {employeeId});
        db.SetBinaryParam(update.get(), u"PICTURE"_s, user.picture);
        db.ExecPrepared(update.get());
    }
    return employeeId;
}

// Who marks the punches changed by hand: the first administrator, or employee 1 when there is none.
int TDBImportKXC1::Administrator()
{
    TDBManager& db = m_appData.DBManager();
    auto admin = db.Open(m_sql.GetStatement(u"GETADMINISTRATOR"_s));
    return admin->Eof() ? 1 : admin->FieldByName(u"EMPLOYEEID"_s).AsInteger();
}

TImportedPunches TDBImportKXC1::PairPunches(const QList<TVersion1Punch>& punches)
{
    TImportedPunches result;
    for (qsizetype i = 0; i < punches.size(); ++i) {
        const TVersion1Punch& punch = punches[i];
        // Any operation other than 1 that is not taken as a check-out is counted as skipped.
        // Worked through: operations 0, 1, 0, 1 give one skipped check-out, one closed record and
        // one open record.
        if (punch.operation != 1) {
            ++result.skippedCheckOuts;
            continue;
        }
        TImportedRecord record{Formatters::TruncateToMinute(punch.at), 0, punch.modifiedEntry};
        // Only the row directly after a check-in can close it; the record counts as changed by
        // hand when either row was.
        if (i + 1 < punches.size() && punches[i + 1].operation == 0) {
            ++i;
            record.checkOut = Formatters::TruncateToMinute(punches[i].at);
            record.modified = record.modified || punches[i].modifiedEntry;
        }
        result.records.append(record);
    }
    return result;
}

void TDBImportKXC1::InsertRecords(int employeeId, const TImportedPunches& punches, int administrator,
                                  TImportSummary& summary)
{
    TDBManager& db = m_appData.DBManager();
    // Both statements are prepared once per employee and reused for each of its records, with the
    // employee id bound once.
    auto closed = db.Prepare(m_sql.GetStatement(u"INSERTRECORD"_s));
    auto open = db.Prepare(m_sql.GetStatement(u"INSERTOPENRECORD"_s));
    db.SetParam(closed.get(), u"EMPLOYEEID"_s, employeeId);
    db.SetParam(open.get(), u"EMPLOYEEID"_s, employeeId);
    // A null value of int type, so MODIFIEDBY gets a typed NULL when the record was not changed by
    // hand.
    const QVariant noModifier(QMetaType::fromType<int>());
    for (const TImportedRecord& record : punches.records) {
        const QString checkIn = m_appData.FormatDateTimeForSQL(record.checkIn);
        // A check-out of 0 marks an open record, stored without check-out or worked time; it
        // counts in both openRecords and records.
        if (record.checkOut == 0) {
            db.SetParam(open.get(), u"CHECKIN"_s, checkIn);
            db.ExecPrepared(open.get());
            ++summary.openRecords;
        } else {
            db.SetParam(closed.get(), u"CHECKIN"_s, checkIn);
            db.SetParam(closed.get(), u"CHECKOUT"_s, m_appData.FormatDateTimeForSQL(record.checkOut));
            db.SetParam(closed.get(), u"WORKED"_s, WorkedMinutes(record));
            db.SetParam(closed.get(), u"MODIFIEDBY"_s,
                        record.modified && administrator > 0 ? QVariant(administrator) : noModifier);
            db.ExecPrepared(closed.get());
        }
        ++summary.records;
    }
    summary.skippedCheckOuts += punches.skippedCheckOuts;
    // With no records, the employee's last operation is left as the insert set it.
    if (punches.records.isEmpty())
        return;
    const TImportedRecord& last = punches.records.last();
    const bool checkedIn = last.checkOut == 0;
    // The last record decides the state: an open one stores 1 with its check-in time, a closed one
    // 0 with its check-out time.
    db.ExecuteFmt(m_sql.GetStatement(u"SETLASTOPERATION"_s),
                  {checkedIn ? 1 : 0, m_appData.FormatDateTimeForSQL(checkedIn ? last.checkIn : last.checkOut),
                   employeeId});
}

void TDBImportKXC1::Advance(int parts)
{
    m_done += parts;
    // Thrown from inside Store, the exception stops the work before the commit, and Import passes
    // it on unchanged.
    if (m_progress && !m_progress(m_done, m_total))
        throw EImportCancelled(tr("The import was cancelled and nothing was imported.", "stIMPORTCANCELLED"));
}

QString TDBImportKXC1::DoneMessage(const TImportSummary& summary)
{
    QString text = tr("Records have been imported from Horavant. The employees without PIN will have a default "
                      "password: '8061'.",
                      "stIMPORTDONE");
    // The skipped check-outs are mentioned only when there were some.
    if (summary.skippedCheckOuts > 0) {
        text += u"\n\n"_s + tr("%1 check-out(s) without a check-in before them could not be imported.",
                               "stIMPORTSKIPPEDCHECKOUTS")
                                .arg(summary.skippedCheckOuts);
    }
    return text;
}
