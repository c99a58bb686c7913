/*
 * Loads, saves, lists and deletes employee groups through the fGroupEdit statements, and holds the
 * weekly schedule rules the editor applies. Every database method clears and refills the one
 * shared statement holder m_sql. So a method that calls another (Save calling NameTaken and Load,
 * Delete calling MemberCount) sets its own parameters only after those calls return. Save and
 * Delete run inside RunTransaction with a TDBTransaction, and returning early from the lambda
 * leaves the result at 0 or false without a Commit. Save compares the audit texts of the stored
 * and the wanted group to decide whether an audit record goes with the commit.
 */
#include "admin/uEmployeeGroups.h"

#include "foundation/dmAppData.h"
#include "foundation/uAuditTrail.h"
#include "foundation/uFormatters.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// Day names, Monday first like TEmployeeGroup::Days, prefix the column names. With the suffixes,
// in TimesOf order, they give MONDAY_S, MONDAY_L, MONDAY_B and MONDAY_E, and MONDAY_T holds the
// minutes to work.
const std::array<QString, 7> DayWords{u"MONDAY"_s,   u"TUESDAY"_s,  u"WEDNESDAY"_s, u"THURSDAY"_s,
                                      u"FRIDAY"_s,   u"SATURDAY"_s, u"SUNDAY"_s};
const std::array<QString, 4> TimeSuffixes{u"_S"_s, u"_L"_s, u"_B"_s, u"_E"_s};

QString Flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// Whole minutes between two times of day.
int MinutesBetween(double from, double to)
{
    // The small offset absorbs the floating error of day fractions. 08:00 to 12:00 is a sixth of a
    // day, and times 1440 it may come out just under 240, which would truncate to 239. The
    // absolute value makes the order of the two times irrelevant.
    return int(std::trunc(std::abs(to - from) * DateTimeConv::MinutesPerDay + 1e-7));
}

std::array<double, 4> TimesOf(const TDaySchedule& day)
{
    // The order matches TimeSuffixes and the ScheduleRules columns: Starts, Lunch, Returns,
    // Leaves.
    return {day.Start, day.Lunch, day.Returns, day.Leaves};
}

// What the audit trail keeps of a group: its rates, defaults, tolerance and weekly schedule.
QString AuditValuesOf(const TEmployeeGroup& group)
{
    // The authentication flags, CheckOutReason and ToleranceType are not part of this text, so a
    // save that changes only those finds before and after equal.
    QList<std::pair<QString, QString>> values{{u"GROUPNAME"_s, group.Name},
                                              {u"REGULARRATE"_s, Formatters::FormatFloatForSQL(group.RegularRate)},
                                              {u"EXTRARATE"_s, Formatters::FormatFloatForSQL(group.ExtraRate)},
                                              {u"SICKRATE"_s, Formatters::FormatFloatForSQL(group.SickRate)},
                                              {u"VACATIONRATE"_s, Formatters::FormatFloatForSQL(group.VacationRate)},
                                              {u"PRIVILEGESLEVEL"_s, QString::number(group.PrivilegesLevel)},
                                              {u"TOLERANCE"_s, QString::number(group.Tolerance)},
                                              {u"CHECKINEARLY"_s, Flag(group.CheckInEarly)}};
    for (size_t day = 0; day < DayWords.size(); ++day) {
        QStringList times;
        for (const double time : TimesOf(group.Days[day]))
            times.append(time == 0 ? u"-"_s : DateTimeConv::ToQTime(time).toString(u"HH:mm"_s));
        values.append({DayWords[day], times.join(u' ') + u" /"_s + QString::number(group.Days[day].MinutesToWork)});
    }
    return AuditValues::Of(values);
}

} // namespace

TEmployeeGroup TEmployeeGroup::NewGroup()
{
    TEmployeeGroup group;
    // Indexes 0 to 4 are Monday to Friday, and 480 is the two four-hour periods. Saturday and
    // Sunday keep the zeroed defaults.
    const TDaySchedule workDay{DateTimeConv::EncodeTime(8, 0), DateTimeConv::EncodeTime(12, 0),
                               DateTimeConv::EncodeTime(13, 0), DateTimeConv::EncodeTime(17, 0), 480};
    for (int day = 0; day < 5; ++day)
        group.Days[size_t(day)] = workDay;
    return group;
}

// ---- Schedule rules ------------------------------------------------------------------------

ScheduleRules::TRowCheck ScheduleRules::CheckRow(const std::array<double, 4>& times)
{
    TRowCheck check;
    const auto filled = [&](int column) { return times[size_t(column)] != 0; };
    // Both pair checks run before returning. Starts 08:00 without Leaves, plus Lunch 12:00 without
    // Returns, gives StartLeaveIncomplete then LunchReturnIncomplete. The focus stays on Starts
    // because it follows the first problem.
    if (filled(Starts) != filled(Leaves)) {
        check.Problems.append(TProblem::StartLeaveIncomplete);
        check.FocusColumn = Starts;
    }
    if (filled(Lunch) != filled(Returns)) {
        if (check.Problems.isEmpty())
            check.FocusColumn = Lunch;
        check.Problems.append(TProblem::LunchReturnIncomplete);
    }
    if (!check.Passed())
        return check;
    // Every pair of filled boxes is compared and empty boxes are skipped. For 08:00, empty, empty,
    // 07:00 the Starts–Leaves pair fails with the focus on Starts, and the first failing pair ends
    // the check.
    for (int i = Starts; i < Leaves; ++i) {
        for (int j = i + 1; j <= Leaves; ++j) {
            if (filled(i) && filled(j) && times[size_t(j)] < times[size_t(i)]) {
                check.Problems.append(TProblem::OutOfOrder);
                check.FocusColumn = i;
                return check;
            }
        }
    }
    return check;
}

int ScheduleRules::TimeToWork(const std::array<double, 4>& times)
{
    // An empty start is a free day, with nothing to work.
    if (times[Starts] == 0)
        return 0;
    // With lunch, 08:00–12:00 and 13:00–17:00 give 240 + 240 = 480. Returns is read whenever Lunch
    // is filled, which a row that passed CheckRow guarantees.
    int total = times[Lunch] != 0 ? MinutesBetween(times[Starts], times[Lunch]) +
                                        MinutesBetween(times[Returns], times[Leaves])
                                  : MinutesBetween(times[Starts], times[Leaves]);
    // 08:00 to 16:59 gives 539, which becomes 540; only a remainder of 59 is raised, so 538 stays
    // 538.
    if (total % 60 == 59)
        ++total;
    return total;
}

QString TGroupEntry::Text() const
{
    // For example "Night shift (3)", the text List sorts by.
    return u"%1 (%2)"_s.arg(Name).arg(Members);
}

// ---- Store ---------------------------------------------------------------------------------

TEmployeeGroups::TEmployeeGroups(TdtmAppData& appData) : m_appData(appData), m_sql(u"fGroupEdit"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sql.SetBindsValues(true);
}

TEmployeeGroup TEmployeeGroups::Load(int groupId)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    m_sql.AddParam(u"GROUPID"_s, groupId);
    auto row = db.Open(m_sql.GetStatement(u"RECORDDATA"_s));
    if (row->IsEmpty()) {
        throw Exception(
            QCoreApplication::translate("TEmployeeGroups", "The group no longer exists.", "stGROUPGONE"));
    }
    const auto number = [&](const QString& column) { return row->FieldByName(column).AsFloat(); };
    const auto integer = [&](const QString& column) { return row->FieldByName(column).AsInteger(); };
    TEmployeeGroup group;
    group.GroupId = groupId;
    group.Name = row->FieldByName(u"GROUPNAME"_s).AsString();
    group.RegularRate = number(u"REGULARRATE"_s);
    group.ExtraRate = number(u"EXTRARATE"_s);
    group.SickRate = number(u"SICKRATE"_s);
    group.VacationRate = number(u"VACATIONRATE"_s);
    group.PrivilegesLevel = integer(u"PRIVILEGESLEVEL"_s);
    group.AuthFingerprint = integer(u"AUTHFINGERPRINT"_s) > 0;
    group.AuthPassword = integer(u"AUTHPASSWORD"_s) > 0;
    group.CheckOutReason = integer(u"CHECKOUTREASON"_s) > 0;
    group.CheckInEarly = integer(u"CHECKINEARLY"_s) > 0;
    group.Tolerance = integer(u"TOLERANCE"_s);
    group.ToleranceType = integer(u"TOLERANCETYPE"_s);
    for (size_t day = 0; day < DayWords.size(); ++day) {
        TDaySchedule& schedule = group.Days[day];
        double* times[] = {&schedule.Start, &schedule.Lunch, &schedule.Returns, &schedule.Leaves};
        for (size_t column = 0; column < TimeSuffixes.size(); ++column) {
            // Only the fraction of the stored value is kept, the time of day: a stored 45000.5
            // becomes 0.5, that is 12:00.
            const double value = number(DayWords[day] + TimeSuffixes[column]);
            *times[column] = value - std::floor(value);
        }
        schedule.MinutesToWork = integer(DayWords[day] + u"_T"_s);
    }
    return group;
}

bool TEmployeeGroups::NameTaken(int groupId, const QString& name)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    m_sql.AddParam(u"GROUPID"_s, groupId);
    m_sql.AddParam(u"GROUPNAME"_s, name);
    auto count = db.Open(m_sql.GetStatement(u"VERIFYNAME"_s));
    // A nonzero GROUPID in the result counts as taken; zero means no other group has the name.
    return count->FieldByName(u"GROUPID"_s).AsInteger() != 0;
}

int TEmployeeGroups::Save(const TEmployeeGroup& group)
{
    // The length is counted in QString characters against the column's 120, before any transaction
    // starts.
    if (group.Name.size() > GroupColumns::GroupName) {
        throw Exception(QCoreApplication::translate("TEmployeeGroups",
                                                    "The group name is longer than %1 characters.",
                                                    "stGROUPNAMETOOLONG")
                            .arg(GroupColumns::GroupName));
    }
    TDBManager& db = m_appData.DBManager();
    int result = 0;
    RunTransaction(db, [&] {
        TDBTransaction transaction(db);
        // The early return leaves result at 0 and skips both the write and the Commit.
        if (NameTaken(group.GroupId, group.Name))
            return;
        // For an update the stored group is read inside the same transaction, before the write, so
        // its audit text is the prior state; Load raises Exception if the row has vanished. A new
        // group has no prior text, which later selects AuditKind::Add.
        const QString before = group.GroupId == 0 ? QString() : AuditValuesOf(Load(group.GroupId));
        m_sql.ClearParams();
        m_sql.AddParam(u"GROUPID"_s, group.GroupId);
        m_sql.AddParam(u"GROUPNAME"_s, group.Name);
        m_sql.AddParam(u"REGULARRATE"_s, Formatters::FormatFloatForSQL(group.RegularRate));
        m_sql.AddParam(u"EXTRARATE"_s, Formatters::FormatFloatForSQL(group.ExtraRate));
        m_sql.AddParam(u"SICKRATE"_s, Formatters::FormatFloatForSQL(group.SickRate));
        m_sql.AddParam(u"VACATIONRATE"_s, Formatters::FormatFloatForSQL(group.VacationRate));
        m_sql.AddParam(u"PRIVILEGESLEVEL"_s, group.PrivilegesLevel);
        m_sql.AddParam(u"AUTHFINGERPRINT"_s, Flag(group.AuthFingerprint));
        m_sql.AddParam(u"AUTHPASSWORD"_s, Flag(group.AuthPassword));
        m_sql.AddParam(u"CHECKOUTREASON"_s, Flag(group.CheckOutReason));
        m_sql.AddParam(u"CHECKINEARLY"_s, Flag(group.CheckInEarly));
        m_sql.AddParam(u"TOLERANCE"_s, group.Tolerance);
        m_sql.AddParam(u"TOLERANCETYPE"_s, group.ToleranceType);
        for (size_t day = 0; day < DayWords.size(); ++day) {
            const std::array<double, 4> times = TimesOf(group.Days[day]);
            for (size_t column = 0; column < TimeSuffixes.size(); ++column) {
                // An empty box (and 00:00, which reads back as empty) is stored as null.
                m_sql.AddParam(DayWords[day] + TimeSuffixes[column],
                               times[column] == 0 ? u"null"_s : Formatters::FormatFloatForSQL(times[column]));
            }
            m_sql.AddParam(DayWords[day] + u"_T"_s, group.Days[day].MinutesToWork);
        }
        int groupId = group.GroupId;
        if (groupId != 0) {
            db.Execute(m_sql.GetStatement(u"UPDATEGROUP"_s));
        } else {
            db.Execute(m_sql.GetStatement(u"INSERTGROUP"_s));
            // The new id is read back inside the same transaction as the insert.
            auto row = db.Open(m_sql.GetStatement(u"LOADNEWGROUP"_s));
            groupId = row->FieldByName(u"GROUPID"_s).AsInteger();
        }
        // Add when there was no prior text, Modify otherwise; CommitRecorded commits the audit
        // record with the change.
        if (const QString after = AuditValuesOf(group); after != before)
            CommitRecorded(m_appData, transaction,
                           RecordChange(m_appData, {u"EMPLOYEEGROUPS"_s,
                                                    QString::number(groupId),
                                                    before.isEmpty() ? AuditKind::Add : AuditKind::Modify,
                                                    0,
                                                    before,
                                                    after,
                                                    {}}));
        else
            transaction.Commit([] { return true; }); // the stored group was the one wanted already
        result = groupId;
    });
    return result;
}

int TEmployeeGroups::MemberCount(int groupId)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    m_sql.AddParam(u"GROUPID"_s, groupId);
    auto count = db.Open(m_sql.GetStatement(u"EMPLOYEESCOUNT"_s));
    return count->FieldByName(u"COUNTRESULT"_s).AsInteger();
}

QList<TGroupEntry> TEmployeeGroups::List()
{
    TDBManager& db = m_appData.DBManager();
    QList<TGroupEntry> entries;
    {
        // The scope releases the rows before MemberCount runs its own queries on the same manager
        // and statement holder.
        auto rows = db.Open(m_sql.GetStatement(u"SELALL"_s));
        for (; !rows->Eof(); rows->Next())
            entries.append({rows->FieldByName(u"GROUPID"_s).AsInteger(), rows->FieldByName(u"GROUPNAME"_s).AsString(), 0});
    }
    // One count query runs per group.
    for (TGroupEntry& entry : entries)
        entry.Members = MemberCount(entry.GroupId);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort key includes the member count and ignores case; stable_sort keeps the SELALL order
    // for entries that compare equal, such as "Night (3)" and "night (3)".
    std::stable_sort(entries.begin(), entries.end(), [&](const TGroupEntry& a, const TGroupEntry& b) {
        return collator.compare(a.Text(), b.Text()) < 0;
    });
    return entries;
}

bool TEmployeeGroups::Delete(int groupId)
{
    TDBManager& db = m_appData.DBManager();
    bool result = false;
    RunTransaction(db, [&] {
        TDBTransaction transaction(db);
        m_sql.ClearParams();
        m_sql.AddParam(u"GROUPID"_s, groupId);
        // The row is locked before counting, so the count is taken under the lock. MemberCount
        // clears the parameters, so GROUPID is set again before DELETEGROUP.
        db.Execute(m_sql.GetStatement(u"LOCKGROUP"_s));
        if (MemberCount(groupId) != 0)
            return;
        m_sql.ClearParams();
        m_sql.AddParam(u"GROUPID"_s, groupId);
        db.Execute(m_sql.GetStatement(u"DELETEGROUP"_s));
        // The check handed to Commit locks the row again and reads RECORDDATA; it gives true only
        // when the group is gone.
        transaction.Commit([&] {
            m_sql.ClearParams();
            m_sql.AddParam(u"GROUPID"_s, groupId);
            db.Execute(m_sql.GetStatement(u"LOCKGROUP"_s)); // waits until the lost transaction is settled
            const auto row = db.Open(m_sql.GetStatement(u"RECORDDATA"_s));
            return row->IsEmpty();
        });
        // Set only after Commit returned; a group with members leaves result false.
        result = true;
    });
    return result;
}
