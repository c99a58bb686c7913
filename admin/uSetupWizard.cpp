/*
 * Keeps the setup's current step and does the database work of its steps. The step is read from
 * the registry when the object is built, clamped into 1 to 5, and Advance writes any later step
 * back and saves the settings at once. CreateSampleRecords runs StoreSampleRecords through
 * RunTransaction. Each run notes the highest group, employee and reason ids, runs the sample
 * insert scripts, and reads back the rows above those ids. It then points the sample employees'
 * fixed group keys at the new groups and hands the ids to TDummyRecords for the punches. It
 * commits together with an audit row.
 */
#include "admin/uSetupWizard.h"

#include "foundation/dmAppData.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uSchemaUpgrade.h"
#include "reports/uDummyRecords.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

// The group keys the sample employees are written with: the five sample groups in order.
constexpr std::array<int, 5> SampleGroupKeys{7, 8, 9, 10, 11};
// Progress of the staff's statements before the punches begin.
constexpr int StaffProgress = 17;

int StoredStep(const TAppRegistry& settings)
{
    // A stored 0 or a negative value reads as step 1, and anything above 5 reads as 5; for
    // example, WizardStep 0 gives step 1.
    return qBound(1, settings.WizardStep, 5);
}

} // namespace

TSetupWizard::TSetupWizard(TdtmAppData& appData)
    : m_appData(appData), m_sql(u"uSetupWizard"_s), m_step(StoredStep(appData.AppRegistry()))
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

bool TSetupWizard::SetupNeeded(const TdtmAppData& appData)
{
    // Reads the raw setting rather than the clamped step, so a stored 0 means the setup is needed
    // and any value of 5 or more means it is not.
    return appData.AppRegistry().WizardStep < wsStart;
}

void TSetupWizard::Advance(TStep step)
{
    m_step = step;
    TAppRegistry& settings = m_appData.AppRegistry();
    settings.WizardStep = step;
    // Saved at once, so a setup quit after this point starts again at the step just stored.
    settings.Save();
}

bool TSetupWizard::DatabaseChosen()
{
    if (AdministratorExists()) {
        Advance(wsStart);
        return true;
    }
    // Set in memory only and not saved, so a restart still begins at step 1.
    m_step = wsAdministrator;
    return false;
}

bool TSetupWizard::AdministratorExists()
{
    TDBManager& db = m_appData.DBManager();
    const auto rows = db.Open(m_sql.GetStatement(u"VALIDATEADMIN"_s));
    // Any row at all counts; what qualifies is decided by the VALIDATEADMIN statement.
    return !rows->Eof();
}

bool TSetupWizard::GroupExists()
{
    TDBManager& db = m_appData.DBManager();
    const auto count = db.Open(m_sql.GetStatement(u"GROUPCOUNT"_s));
    // Reads the NUMBEROFGROUPS column of the first row only.
    return count->FieldByName(u"NUMBEROFGROUPS"_s).AsInteger() > 0;
}

int TSetupWizard::SampleProgressRange()
{
    return TDummyRecords::ProgressRange;
}

int TSetupWizard::LastId(const QString& statementName)
{
    TDBManager& db = m_appData.DBManager();
    const auto row = db.Open(m_sql.GetStatement(statementName));
    // An empty result or a null LASTID both give 0, so the NewIds call that follows looks past 0.
    return row->Eof() || row->FieldByName(u"LASTID"_s).IsNull() ? 0
                                                                : row->FieldByName(u"LASTID"_s).AsInteger();
}

QList<int> TSetupWizard::NewIds(const QString& statementName, const QString& column, int after)
{
    TDBManager& db = m_appData.DBManager();
    // The statement's placeholder is filled with `after`. Ids come back in the statement's order,
    // and the mapping onto the sample staff's slots relies on that order.
    const auto rows = db.OpenFmt(m_sql.GetStatement(statementName), {after});
    QList<int> ids;
    for (; !rows->Eof(); rows->Next())
        ids.append(rows->FieldByName(column).AsInteger());
    return ids;
}

void TSetupWizard::RunStatements(const QString& statements)
{
    // One script holds several statements separated by ";;". Each piece is trimmed, and empty
    // pieces, such as the one after a trailing ";;", are skipped.
    for (const QString& statement : statements.split(u";;"_s)) {
        if (!statement.trimmed().isEmpty())
            m_appData.DBManager().Execute(statement.trimmed());
    }
}

QList<int> TSetupWizard::AssignSampleGroups(int lastEmployee, const QList<int>& groups)
{
    TDBManager& db = m_appData.DBManager();
    QList<std::pair<int, int>> employees; // id, group key as written
    {
        const auto rows = db.OpenFmt(m_sql.GetStatement(u"NEWEMPLOYEES"_s), {lastEmployee});
        for (; !rows->Eof(); rows->Next())
            employees.append({rows->FieldByName(u"EMPLOYEEID"_s).AsInteger(),
                              rows->FieldByName(u"GROUPID"_s).AsInteger()});
    }
    QList<int> ids;
    for (const auto& [employee, key] : employees) {
        const auto sample = std::find(SampleGroupKeys.cbegin(), SampleGroupKeys.cend(), key);
        const qsizetype index = sample - SampleGroupKeys.cbegin();
        // The key's position picks the new group: key 9 is at index 2, so the employee gets
        // groups.at(2), the third new group. Employees with a key that is not a sample key, or
        // whose index has no new group, keep their group as written. Every id is still returned.
        if (sample != SampleGroupKeys.cend() && index < groups.size())
            db.ExecuteFmt(m_sql.GetStatement(u"SETSAMPLEGROUP"_s), {groups.at(index), employee});
        ids.append(employee);
    }
    return ids;
}

std::pair<TDateTime, TDateTime> TSetupWizard::CreateSampleRecords(const QString& noteGet,
                                                                  const QString& noteShow, TDateTime now,
                                                                  const TProgress& progress)
{
    std::pair<TDateTime, TDateTime> days;
    // `days` is assigned inside the lambda, so when RunTransaction runs it again, the result of
    // the last run is the one returned.
    RunTransaction(m_appData.DBManager(), [&] { days = StoreSampleRecords(noteGet, noteShow, now, progress); });
    return days;
}

std::pair<TDateTime, TDateTime> TSetupWizard::StoreSampleRecords(const QString& noteGet, const QString& noteShow,
                                                                 TDateTime now, const TProgress& progress)
{
    TDBTransaction transaction(m_appData.DBManager());
    // The sample punches name their staff by fixed keys; the rows made here get whatever keys the
    // database gives, and are mapped onto those names.
    const int lastGroup = LastId(u"LASTGROUPID"_s);
    const int lastEmployee = LastId(u"LASTEMPLOYEEID"_s);
    const int lastReason = LastId(u"LASTREASONID"_s);
    m_sql.ClearParams();
    RunStatements(m_sql.GetStatement(u"INSERTDUMMYGROUPS"_s));
    const QList<int> groups = NewIds(u"NEWGROUPS"_s, u"GROUPID"_s, lastGroup);
    RunStatements(m_sql.GetStatement(u"INSERTDUMMYEMPLOYEES"_s));
    // The statements give the sample staff their password in clear text; only hashes are kept.
    SchemaUpgrade::HashClearTextPasswords(m_appData.DBManager(), m_appData.AppRegistry().DatabaseType);
    const QList<int> employees = AssignSampleGroups(lastEmployee, groups);
    RunStatements(m_sql.GetStatement(u"INSERTDUMMYREASONS"_s));
    const QList<int> reasons = NewIds(u"NEWREASONS"_s, u"REASONID"_s, lastReason);
    // An empty std::function is never called.
    if (progress)
        progress(StaffProgress);

    TDummyRecords records(m_appData, progress);
    TDummyRecords::TStaff staff;
    // Only as many ids are copied as both the staff slots and the new employees allow; extras on
    // either side are ignored.
    for (int i = 0; i < int(staff.Employees.size()) && i < employees.size(); ++i)
        staff.Employees[size_t(i)] = employees.at(i);
    // QList::value gives 0 for a missing index, so when fewer than two reasons were made, the
    // missing ones stay 0.
    staff.ReasonA = reasons.value(0);
    staff.ReasonB = reasons.value(1);
    // The corrections are signed by the installation's administrator.
    const QList<int> administrators = NewIds(u"ADMINISTRATORS"_s, u"EMPLOYEEID"_s, 0);
    // Without any administrator row, the first sample employee signs the corrections.
    staff.Supervisor = administrators.value(0, staff.Employees[0]);
    records.SetStaff(staff);
    const auto days = records.Punch(noteGet, noteShow, now);
    // The audit row holds the number of sample employees and the first and last day punched,
    // written as yyyy-MM-dd.
    const TAuditRow audited = RecordChange(
        m_appData, {u"CHECKRECORD"_s, QString(), AuditKind::Sample, 0, {},
                    AuditValues::Of({{u"EMPLOYEES"_s, QString::number(employees.size())},
                                     {u"FIRSTDAY"_s, DateTimeConv::ToQDate(days.first).toString(Qt::ISODate)},
                                     {u"LASTDAY"_s, DateTimeConv::ToQDate(days.second).toString(Qt::ISODate)}}),
                    {}});
    // The commit goes together with the audit row; that row is what a run whose commit answer was
    // lost is looked up by.
    CommitRecorded(m_appData, transaction, audited);
    return days;
}
