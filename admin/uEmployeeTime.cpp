/*
 * Reads and corrects one employee's check records. The listing methods fill named statements from
 * the fEditEmployeeTime SQL holder and turn their rows into TTimeRecord values. Add, Change and
 * Delete all go through Correct, which locks the employee, rereads the record and validates the
 * entry. Only then does it run a write callback, which punches through the punch engine,
 * recomputes day totals, realigns the employee's last-operation pointer and returns the audit row
 * the transaction commits with. Every method shares m_sql: each one clears and refills its
 * parameters right before building its own statement.
 */
#include "admin/uEmployeeTime.h"

#include "foundation/dmAppData.h"
#include "foundation/uFormatters.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// Drops the time-of-day fraction, so 45123.75 becomes 45123, the midnight that starts that day.
TDateTime Day(TDateTime value)
{
    return std::floor(value);
}

// Keeps only the fraction of a day and converts it to minutes, rounded to nearest. With
// MinutesPerDay at 1440, 0.375 gives 540 (9:00). A schedule start and a full check-in timestamp
// therefore compare by clock time alone.
int MinuteOfDay(double dayFraction)
{
    return int(std::lround((dayFraction - std::floor(dayFraction)) * DateTimeConv::MinutesPerDay));
}

// Zero or negative means no time, as with an open record's check-out, and gives an empty text.
QString TimeText(TDateTime value)
{
    return value <= 0 ? QString() : DateTimeConv::ToQDateTime(value).toString(u"yyyy-MM-dd HH:mm"_s);
}

// CHECKID must stay the first pair. History reads the replaced record's id back as the text after
// '=' in the part before the first ';'.
QString AuditValuesOf(const TTimeRecord& record)
{
    return AuditValues::Of({{u"CHECKID"_s, QString::number(record.CheckId)},
                            {u"CHECKIN"_s, TimeText(record.CheckIn)},
                            {u"CHECKOUT"_s, TimeText(record.CheckOut)},
                            {u"CHECKTYPE"_s, QString::number(record.CheckType)},
                            {u"WORKED"_s, Formatters::FormatFloatForSQL(record.Worked)}});
}

} // namespace

// The punch engine works on the same database and settings as the app data. Statements are fetched
// through the app's dispatcher.
TEmployeeTime::TEmployeeTime(TdtmAppData& appData, int employeeId)
    : m_appData(appData), m_employeeId(employeeId), m_engine(appData.Database(), appData.Settings()),
      m_sql(u"fEditEmployeeTime"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sql.SetBindsValues(true);
}

// Every date-based statement needs the employee and the database's date format. Callers clear the
// parameters first.
void TEmployeeTime::AddDateParams()
{
    m_sql.AddParam(u"EMPLOYEEID"_s, m_employeeId);
    m_sql.AddParam(u"DATEFORMAT"_s, m_appData.DBDateFormat());
}

// Walks the cursor until it ends or maxRows rows have been read. A negative maxRows reads every
// row, and 1 reads only the first.
QList<TTimeRecord> TEmployeeTime::ReadRecords(const QString& statement, int maxRows)
{
    TDBManager& db = m_appData.DBManager();
    auto rows = db.Open(m_sql.GetStatement(statement));
    QList<TTimeRecord> records;
    for (; !rows->Eof() && (maxRows < 0 || records.size() < maxRows); rows->Next()) {
        TTimeRecord record;
        record.CheckId = rows->FieldByName(u"CHECKID"_s).AsInteger();
        record.CheckIn = rows->FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime();
        record.CheckOut = rows->FieldByName(u"CHECKOUTTIMESTAMP"_s).AsDateTime();
        record.Worked = rows->FieldByName(u"WORKED"_s).AsFloat();
        record.CheckType = rows->FieldByName(u"CHECKTYPE"_s).AsInteger();
        const TField modifiedBy = rows->FieldByName(u"MODIFIEDBY"_s);
        // A null MODIFIEDBY or REASONID becomes -1, so "none" stays distinct from an id of 0.
        record.ModifiedBy = modifiedBy.IsNull() ? -1 : modifiedBy.AsInteger();
        const TField reasonId = rows->FieldByName(u"REASONID"_s);
        record.ReasonId = reasonId.IsNull() ? -1 : reasonId.AsInteger();
        record.Note = rows->FieldByName(u"NOTE"_s).AsString();
        records.append(record);
    }
    return records;
}

// ENDDATE is the midnight that ends lastDay. For example, lastDay 45123.6 gives Day 45123 plus 1,
// which is 45124, so the whole last day lies before it.
QList<TTimeRecord> TEmployeeTime::List(TDateTime firstDay, TDateTime lastDay)
{
    m_sql.ClearParams();
    AddDateParams();
    m_sql.AddParam(u"STARTDATE"_s, m_appData.FormatDateTimeForSQL(Day(firstDay)));
    m_sql.AddParam(u"ENDDATE"_s, m_appData.FormatDateTimeForSQL(Day(lastDay) + 1));
    return ReadRecords(u"SHOWDATERANGE"_s);
}

// Uses the same employee and date-format parameters as List, but without date bounds.
QList<TTimeRecord> TEmployeeTime::ListAll()
{
    m_sql.ClearParams();
    AddDateParams();
    return ReadRecords(u"SHOWALLDATES"_s);
}

// QDate::dayOfWeek numbers Monday as 1 and Sunday as 7, the same numbering WeekSchedule passes.
TChecksByDay TEmployeeTime::DaySchedule(TDateTime date)
{
    return m_engine.ReadDaySchedule(m_employeeId, DateTimeConv::ToQDate(date).dayOfWeek());
}

std::array<TChecksByDay, 7> TEmployeeTime::WeekSchedule()
{
    std::array<TChecksByDay, 7> week;
    // Weekday n lands at index n-1, so index 0 is Monday and index 6 is Sunday.
    for (int weekday = 1; weekday <= 7; ++weekday)
        week[size_t(weekday - 1)] = m_engine.ReadDaySchedule(m_employeeId, weekday);
    return week;
}

// Only the first row's CHECKID is read. Zero means an open check-in at checkIn may stand in place
// of checkId, and any other value means it may not.
bool TEmployeeTime::CanBeOpen(TDateTime checkIn, int checkId)
{
    m_sql.ClearParams();
    AddDateParams();
    m_sql.AddParam(u"CHECKID"_s, checkId);
    m_sql.AddParam(u"CHECKINTIMESTAMP"_s, m_appData.FormatDateTimeForSQL(checkIn));
    TDBManager& db = m_appData.DBManager();
    auto rows = db.Open(m_sql.GetStatement(u"NULLCHECKOUTVALID"_s));
    return rows->FieldByName(u"CHECKID"_s).AsInteger() == 0;
}

// Checks run in the order of TTimeProblem and return the first failure, so the in-memory checks
// come before any query. count reads the first row's CHECKID from a statement built with whatever
// m_sql holds at the time.
TTimeCheck TEmployeeTime::Validate(const TTimeEntry& entry, int checkId)
{
    TDBManager& db = m_appData.DBManager();
    const auto count = [&](const QString& statement) {
        auto rows = db.Open(m_sql.GetStatement(statement));
        return rows->FieldByName(u"CHECKID"_s).AsInteger();
    };
    if (entry.HasCheckOut && entry.CheckOut <= entry.CheckIn)
        return {TTimeProblem::CheckOutNotAfterCheckIn};

    const TChecksByDay schedule = DaySchedule(entry.CheckIn);
    // A Start of zero means the day has no set start, and the check is skipped. Otherwise minutes
    // of day are compared: a check-in at 8:50 (530) against a start of 9:00 (540) fails, and the
    // start is returned with the problem.
    if (!schedule.CheckInEarly && schedule.Start != 0 && MinuteOfDay(entry.CheckIn) < MinuteOfDay(schedule.Start))
        return {TTimeProblem::EarlyCheckIn, schedule.Start};

    // The overlap query runs only for an entry with a check-out. An open entry is checked by
    // CanBeOpen at the end instead.
    m_sql.ClearParams();
    AddDateParams();
    m_sql.AddParam(u"CHECKID"_s, checkId);
    if (entry.HasCheckOut) {
        m_sql.AddParam(u"STARTDATE"_s, m_appData.FormatDateTimeForSQL(entry.CheckIn));
        m_sql.AddParam(u"ENDDATE"_s, m_appData.FormatDateTimeForSQL(entry.CheckOut));
        if (count(u"VALIDATEDB"_s) != 0)
            return {TTimeProblem::Overlap};
    }

    const TDateTime now = m_appData.GetServerTime();
    // The comparison uses the database server's time. A time equal to now already counts as in the
    // future.
    if (entry.CheckIn >= now || (entry.HasCheckOut && entry.CheckOut >= now))
        return {TTimeProblem::InFuture};

    // CanBeOpen resets m_sql, which is harmless because it is the last check.
    if (!entry.HasCheckOut && !CanBeOpen(entry.CheckIn, checkId))
        return {TTimeProblem::OpenNotLast};
    return {};
}

TTimeCheck TEmployeeTime::Add(const TTimeEntry& entry, int modifiedBy)
{
    // A checkId of 0 makes Correct skip the read of an old record and validate the entry as a new
    // one. The audit row then has no before values.
    return Correct(0, &entry, [&](const TTimeRecord&) {
        const int checkId = Punch(entry, modifiedBy);
        FollowLatestRecord();
        return Audit(AuditKind::Add, nullptr, checkId);
    });
}

TTimeCheck TEmployeeTime::Change(int checkId, const TTimeEntry& entry, int modifiedBy)
{
    // The old record is deleted before the entry is punched, and the new record gets a new
    // CHECKID. The audit row links it back through the old record's values. When the check-in
    // moves to another day, the day the record left is recomputed.
    return Correct(checkId, &entry, [&](const TTimeRecord& old) {
        DeleteRecord(checkId);
        const int newCheckId = Punch(entry, modifiedBy, old);
        if (Day(old.CheckIn) != Day(entry.CheckIn))
            RecomputeDay(old.CheckIn);
        FollowLatestRecord();
        return Audit(AuditKind::Modify, &old, newCheckId);
    });
}

TTimeCheck TEmployeeTime::Delete(int checkId)
{
    // No entry is validated. The only check is that the record still exists under the lock.
    return Correct(checkId, nullptr, [&](const TTimeRecord& old) {
        DeleteRecord(checkId);
        RecomputeDay(old.CheckIn);
        // An open record deleted leaves the employee checked out: the pointer follows what remains.
        FollowLatestRecord();
        return Audit(AuditKind::Delete, &old, 0);
    });
}

// RunTransaction may run the lambda more than once, and each run overwrites result, so the last
// run's outcome is returned. The lock is taken before the record is read and validated, so
// concurrent corrections of the same employee cannot interleave. When a check fails, the lambda
// returns without committing.
TTimeCheck TEmployeeTime::Correct(int checkId, const TTimeEntry* entry,
                                  const std::function<TAuditRow(const TTimeRecord& old)>& write)
{
    TTimeCheck result;
    RunTransaction(m_appData.DBManager(), [&] {
        TDBTransaction transaction(m_appData.DBManager());
        LockEmployee();
        TTimeRecord old;
        // A record already deleted by another session yields RecordGone rather than an error.
        if (checkId != 0 && !ReadRecord(checkId, &old)) {
            result = {TTimeProblem::RecordGone};
            return;
        }
        result = entry ? Validate(*entry, checkId) : TTimeCheck{};
        // write runs only when every check passed. Its audit row is handed to CommitRecorded
        // together with the transaction.
        if (result.Problem == TTimeProblem::None)
            CommitRecorded(m_appData, transaction, write(old));
    });
    return result;
}

// Runs first in every correction. It executes LOCKEMPLOYEE with the employee's id only.
void TEmployeeTime::LockEmployee()
{
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, m_employeeId);
    m_appData.DBManager().Execute(m_sql.GetStatement(u"LOCKEMPLOYEE"_s));
}

// Reads at most one row. Returns false, leaving record untouched, when the id no longer exists.
bool TEmployeeTime::ReadRecord(int checkId, TTimeRecord* record)
{
    m_sql.ClearParams();
    m_sql.AddParam(u"CHECKID"_s, checkId);
    const QList<TTimeRecord> records = ReadRecords(u"GETCHECK"_s, 1);
    if (records.isEmpty())
        return false;
    *record = records.first();
    return true;
}

int TEmployeeTime::Punch(const TTimeEntry& entry, int modifiedBy, const TTimeRecord& kept)
{
    // The engine checks in only an employee who is out: a record added in the past while the
    // employee is in now is punched from the out state; the pointer is set right afterwards.
    m_engine.SetLastOperation(m_employeeId, LastOperation::CheckedOut, entry.CheckIn);
    m_engine.RegisterCheckIn(
        {.EmployeeId = m_employeeId, .PunchTime = entry.CheckIn, .CheckType = entry.CheckType});
    // The record just punched is the one LASTCHECKTIMESTAMP points at, not the day's latest: a
    // morning added under an afternoon already stored would otherwise mark the afternoon.
    const int checkId = m_engine.ReadOpenRecord(m_employeeId).CheckId;
    // Mark follows each engine write, so the stored record ends up carrying modifiedBy after the
    // check-out as well.
    Mark(checkId, modifiedBy);
    if (entry.HasCheckOut) {
        // A reason and note carry over only from a replaced record whose ReasonId is above 0. Add
        // passes the default record, whose ReasonId of -1 gives neither.
        const bool withReason = kept.ReasonId > 0;
        m_engine.RegisterCheckOut({.EmployeeId = m_employeeId,
                                   .PunchTime = entry.CheckOut,
                                   .CheckType = entry.CheckType,
                                   .WithReason = withReason,
                                   .ReasonId = kept.ReasonId,
                                   .Note = withReason ? kept.Note : QString()});
        Mark(checkId, modifiedBy);
    }
    return checkId;
}

TAuditRow TEmployeeTime::Audit(const QString& kind, const TTimeRecord* before, int newCheckId)
{
    TTimeRecord after;
    // added is true only when a new id was given and its record can be read back. The audit key is
    // that new id, or else the id of the old record. Add passes no before record, and Delete
    // passes 0 as the new id.
    const bool added = newCheckId > 0 && ReadRecord(newCheckId, &after);
    return RecordChange(m_appData, {u"CHECKRECORD"_s, QString::number(added ? newCheckId : before->CheckId),
                                    kind, m_employeeId, before ? AuditValuesOf(*before) : QString(),
                                    added ? AuditValuesOf(after) : QString(), QString()});
}

// Walks back through replacements. Each record's rows are placed before the rows gathered so far.
// If a record's first row is a Modify, that row's before values name the record it replaced, and
// that id becomes the next key. For example, if record 12 replaced record 7, the result is 7's
// rows followed by 12's rows. An empty key ends the walk, and seen stops it if an id repeats.
QList<TAuditRow> TEmployeeTime::History(int checkId)
{
    // A change stores the record anew: its history goes on under the key of the one it replaced.
    TAuditTrail trail(m_appData);
    QList<TAuditRow> rows;
    QStringList seen;
    for (QString key = QString::number(checkId); !key.isEmpty() && !seen.contains(key);) {
        seen.append(key);
        const QList<TAuditRow> own = trail.History(u"CHECKRECORD"_s, key);
        rows = own + rows;
        const bool replaced = !own.isEmpty() && own.first().Kind == AuditKind::Modify;
        key = replaced ? own.first().Before.section(u';', 0, 0).section(u'=', 1) : QString();
    }
    return rows;
}

// Sets MODIFIEDBY on one record by its CHECKID.
void TEmployeeTime::Mark(int checkId, int modifiedBy)
{
    m_sql.ClearParams();
    m_sql.AddParam(u"CHECKID"_s, checkId);
    m_sql.AddParam(u"MODIFIEDBY"_s, modifiedBy);
    m_appData.DBManager().Execute(m_sql.GetStatement(u"UPDATECHECK"_s));
}

// Removes one record by CHECKID. The callers handle the day totals and the pointer afterwards.
void TEmployeeTime::DeleteRecord(int checkId)
{
    m_sql.ClearParams();
    m_sql.AddParam(u"CHECKID"_s, checkId);
    m_appData.DBManager().Execute(m_sql.GetStatement(u"DELETECHECK"_s));
}

void TEmployeeTime::RecomputeDay(TDateTime day)
{
    // The day's latest remaining record carries the schedule; a day left without records has
    // nothing to mark.
    TCheckInInfo record = m_engine.ReadDayRecord(m_employeeId, Day(day) + 0.99999);
    if (record.CheckId < 0)
        return;
    // The mark is decided from the day's worked time alone, whatever the record carried before.
    record.CheckException &= ~CheckException::IncompleteDay;
    m_engine.UpdateDayTotals(record, false, record.CheckIn);
}

// LATESTCHECK and NOCHECKS both use the EMPLOYEEID parameter set here. With no records, NOCHECKS
// runs. An open latest record leaves the employee checked in at its check-in, and a closed one
// leaves them checked out at its check-out.
void TEmployeeTime::FollowLatestRecord()
{
    m_sql.ClearParams();
    m_sql.AddParam(u"EMPLOYEEID"_s, m_employeeId);
    const QList<TTimeRecord> latest = ReadRecords(u"LATESTCHECK"_s, 1);
    if (latest.isEmpty()) {
        m_appData.DBManager().Execute(m_sql.GetStatement(u"NOCHECKS"_s));
    } else if (latest.first().IsOpen()) {
        m_engine.SetLastOperation(m_employeeId, LastOperation::CheckedIn, latest.first().CheckIn);
    } else {
        m_engine.SetLastOperation(m_employeeId, LastOperation::CheckedOut, latest.first().CheckOut);
    }
}
