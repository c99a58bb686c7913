#include "clock/uPunchEngine.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "foundation/uDBConnection.h"

#include <QCoreApplication>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

// Schedules and punch times are whole minutes, but as day fractions they carry rounding noise;
// comparisons allow half a second so "exactly at the end of the tolerance" stays exact.
constexpr double HalfSecond = 0.5 / DateTimeConv::SecondsPerDay;

bool IsBefore(TDateTime a, TDateTime b)
{
    return a < b - HalfSecond;
}
bool IsAfter(TDateTime a, TDateTime b)
{
    return a > b + HalfSecond;
}

// Minutes from `from` to `to`, to the whole second (free of the noise of day fractions).
double MinutesBetween(TDateTime from, TDateTime to)
{
    return std::round((to - from) * DateTimeConv::SecondsPerDay) / 60.0;
}

TDateTime Day(TDateTime value)
{
    return DateTimeConv::FromQDate(DateTimeConv::ToQDate(value));
}
double TimeOfDay(TDateTime value)
{
    return value - Day(value);
}

QString DayName(int weekday)
{
    static const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return weekday >= 1 && weekday <= 6 ? QString::fromLatin1(names[weekday - 1]) : u"Sunday"_s;
}

// The expected times of a check-in under a day's schedule (0: none).
struct TScheduledPeriod {
    TDateTime shouldCheckIn = 0;
    TDateTime shouldCheckOut = 0;
};

TScheduledPeriod ScheduledPeriod(const TChecksByDay& schedule, TDateTime now)
{
    const double timeOfDay = TimeOfDay(now);
    if (schedule.Start <= 0 || IsAfter(timeOfDay, schedule.End))
        return {};
    const bool hasBreak = schedule.BreakEnd != 0;
    const TDateTime day = Day(now);
    TScheduledPeriod period;
    // A check-in exactly at the start of the break belongs to the whole day.
    period.shouldCheckOut =
        day + (hasBreak && IsBefore(timeOfDay, schedule.BreakStart) ? schedule.BreakStart : schedule.End);
    period.shouldCheckIn =
        day + (hasBreak && IsAfter(timeOfDay, schedule.BreakStart) ? schedule.BreakEnd : schedule.Start);
    return period;
}

// Fills every field of a record from the current row of a CHECKRECORD result.
TCheckInInfo RecordFromRow(const TQuery& row)
{
    TCheckInInfo info;
    info.LaterOrNone = false;
    info.EmployeeId = row.FieldByName(u"EMPLOYEEID"_s).AsInteger();
    info.CheckId = row.FieldByName(u"CHECKID"_s).AsInteger();
    info.CheckIn = row.FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime();
    info.CheckOut = row.FieldByName(u"CHECKOUTTIMESTAMP"_s).AsDateTime();
    info.ShouldCheckOutAt = row.FieldByName(u"SHOULDCHECKOUTAT"_s).AsDateTime();
    info.CheckException = row.FieldByName(u"CHECKEXCEPTION"_s).AsInteger();
    info.Tolerance = row.FieldByName(u"TOLERANCE"_s).AsInteger();
    info.ShouldWorkFor = row.FieldByName(u"SHOULDWORKFOR"_s).AsFloat();
    info.MinutesLate = row.FieldByName(u"MINUTESLATE"_s).AsFloat();
    info.CheckInStationId = row.FieldByName(u"CHECKINSTATIONID"_s).AsInteger();
    info.CheckOutStationId = row.FieldByName(u"CHECKOUTSTATIONID"_s).AsInteger();
    info.AccumWorked = row.FieldByName(u"ACCUMWORKED"_s).AsFloat();
    info.Worked = row.FieldByName(u"WORKED"_s).AsFloat();
    const TField modifiedBy = row.FieldByName(u"MODIFIEDBY"_s);
    info.ModifiedBy = modifiedBy.IsNull() ? -1 : modifiedBy.AsInteger();
    const TField reasonId = row.FieldByName(u"REASONID"_s);
    info.ReasonId = reasonId.IsNull() ? -1 : reasonId.AsInteger();
    info.Note = row.FieldByName(u"NOTE"_s).AsString();
    return info;
}

TCheckInInfo NoRecord(int employeeId)
{
    TCheckInInfo info;
    info.EmployeeId = employeeId;
    return info;
}

// A punch that met another station's punch of the same employee is run again, a few times.
// Whether a punch that failed this way may run once more: nothing of it was committed.
bool MayRunAgain(const EDatabaseError& error, int attempt, bool serverMode, bool* reconnected)
{
    if (error.Failure() == TDatabaseFailure::ConnectionLost) // the next transaction reconnects
        return !std::exchange(*reconnected, true);
    return MayRetryTransaction(error, attempt, serverMode);
}

EPunchRefused Refusal(EPunchRefused::TReason reason)
{
    switch (reason) {
    case EPunchRefused::AlreadyCheckedIn:
        return {reason, QCoreApplication::translate("TPunchEngine", "This Employee is already Checked In.",
                                                    "stEMPCHECKEDIN")};
    case EPunchRefused::AlreadyCheckedOut:
        return {reason, QCoreApplication::translate("TPunchEngine", "This Employee is already Checked Out.",
                                                    "stEMPCHECKEDOUT")};
    case EPunchRefused::NoOpenCheckIn:
        return {reason, QCoreApplication::translate(
                            "TPunchEngine",
                            "The employee's check-in record was changed or deleted, so this check-out was not "
                            "recorded. The employee is now checked out and can check in again.",
                            "stNOOPENCHECKIN")};
    case EPunchRefused::UnknownEmployee:
        break;
    }
    return {reason, QCoreApplication::translate("TPunchEngine", "The employee does not exist.", "stNOEMPLOYEE")};
}

} // namespace

TPunchEngine::TPunchEngine(TAppDatabase& database, const TAppRegistry& settings, TTrackHandler trackHandler)
    : m_database(database), m_settings(settings), m_trackHandler(std::move(trackHandler))
{
}

TPunchEngine::TTrackHandler TPunchEngine::TrackThrough(TdtmAppData& appData)
{
    return [&appData](int employeeId, TTrackEvent event, TDateTime time) {
        appData.TrackPunch(static_cast<int>(event), employeeId, time);
    };
}

int TPunchEngine::StationId() const
{
    return m_stationId > 0 ? m_stationId : m_settings.StationId;
}

QString TPunchEngine::Statement(const QString& name) const
{
    return m_database.SQLStringsHolderdtm().GetStatement(name);
}

void TPunchEngine::RunPunch(const std::function<TRefusal()>& punch)
{
    TDBManager& db = m_database.DBManager();
    // Inside a caller's transaction a failure belongs to the caller: it alone can start again.
    const bool ownTransaction = !db.InTransaction();
    bool reconnected = false;
    for (int attempt = 1;; ++attempt) {
        m_pendingTracks.clear();
        m_punchedState.reset();
        TRefusal refusal;
        bool committing = false;
        try {
            TDBTransaction transaction(db);
            refusal = punch();
            committing = true;
            transaction.Commit();
        } catch (const EDatabaseError& error) {
            // The answer to the commit was lost: the punch may be stored. Look before anything else,
            // so the employee is told the truth and a stored punch is never made twice.
            if (committing && error.Failure() == TDatabaseFailure::ConnectionLost && !refusal && m_punchedState) {
                if (PunchWasStored(*m_punchedState, error)) {
                    qWarning("The answer to a punch's commit was lost; the punch is stored: %s",
                             qPrintable(error.Details()));
                    TellTracks();
                    return;
                }
                committing = false; // known now: nothing was stored, so it may run again
            }
            m_pendingTracks.clear(); // nothing was registered, so nothing is told
            if (!ownTransaction || committing || !MayRunAgain(error, attempt, db.ServerMode(), &reconnected))
                throw;
            qWarning("Punch run again (attempt %d): %s", attempt + 1, qPrintable(error.Details()));
            PauseBeforeRetry(attempt);
            continue;
        } catch (...) {
            m_pendingTracks.clear();
            throw;
        }
        if (refusal)
            throw *refusal; // what it changed (a healed state) is committed
        TellTracks();
        return;
    }
}

void TPunchEngine::TellTracks()
{
    // Told only after the commit: a notice must never announce a punch that was rolled back.
    const std::vector<TPendingTrack> tracks = std::exchange(m_pendingTracks, {});
    if (m_trackHandler) {
        for (const TPendingTrack& track : tracks)
            m_trackHandler(track.employeeId, track.event, track.time);
    }
}

bool TPunchEngine::PunchWasStored(const TPunchedState& punched, const EDatabaseError& lost)
{
    return CommitWasStored(m_database.DBManager(), lost, [&] {
        // The employee's lock waits until the old session's transaction is settled on the server.
        const TEmployeeState state = LockEmployee(punched.EmployeeId);
        const bool stored = state.Exists && state.LastOperation == punched.LastOperation &&
                            !IsBefore(state.LastCheck, punched.Time) &&
                            !IsAfter(state.LastCheck, punched.Time);
        // A check-in leaves its open record; the state alone could be a stale mark.
        return stored && (punched.LastOperation != LastOperation::CheckedIn ||
                          ReadOpenRecord(punched.EmployeeId).CheckId >= 0);
    });
}

TPunchEngine::TEmployeeState TPunchEngine::LockEmployee(int employeeId)
{
    TDBManager& db = m_database.DBManager();
    auto row = db.OpenFmt(Statement(u"LOCKEMPLOYEE"_s), {employeeId});
    TEmployeeState state;
    if (row->IsEmpty())
        return state;
    state.Exists = true;
    state.LastOperation = row->FieldByName(u"LASTOPERATION"_s).AsInteger();
    state.LastCheck = row->FieldByName(u"LASTCHECKTIMESTAMP"_s).AsDateTime();
    return state;
}

void TPunchEngine::Track(bool track, int employeeId, TTrackEvent event, TDateTime time)
{
    if (track)
        m_pendingTracks.push_back({employeeId, event, time});
}

// ---------------------------------------------------------------------------------------------
// Check-in

void TPunchEngine::RegisterCheckIn(const TCheckInRequest& request)
{
    const TDateTime now = Formatters::TruncateToMinute(request.PunchTime);
    RunPunch([&] { return InsertCheckIn(request, now); });
}

TPunchEngine::TRefusal TPunchEngine::InsertCheckIn(const TCheckInRequest& request, TDateTime now)
{
    const int employeeId = request.EmployeeId;
    const TEmployeeState state = LockEmployee(employeeId);
    if (!state.Exists)
        return Refusal(EPunchRefused::UnknownEmployee);
    // A LASTOPERATION of 1 without its open record is stale: the check-in puts it right.
    if (state.LastOperation == LastOperation::CheckedIn && ReadOpenRecord(employeeId).CheckId >= 0)
        return Refusal(EPunchRefused::AlreadyCheckedIn);

    const TChecksByDay schedule = ReadDaySchedule(employeeId, DateTimeConv::ToQDate(now).dayOfWeek());
    const TScheduledPeriod period = ScheduledPeriod(schedule, now);
    int exception = 0;
    double minutesLate = 0;
    if (period.shouldCheckIn > 0) {
        // Arriving exactly at the end of the tolerance is not late.
        if (IsBefore(period.shouldCheckIn + schedule.Tolerance / DateTimeConv::MinutesPerDay, now)) {
            exception = CheckException::Late;
            minutesLate = MinutesBetween(period.shouldCheckIn, now);
        }
        // Up to an hour early counts from the scheduled start, unless the group may check in early.
        if (IsBefore(now, period.shouldCheckIn) &&
            std::trunc(MinutesBetween(now, period.shouldCheckIn)) <= 60 && !schedule.CheckInEarly)
            now = period.shouldCheckIn;
    }

    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    holder.ClearParams();
    holder.AddParam(u"EMPLOYEEID"_s, employeeId);
    holder.AddParam(u"TOLERANCE"_s, schedule.Tolerance);
    holder.AddParam(u"CHECKTYPE"_s, request.CheckType);
    holder.AddParam(u"SHOULDWORKFOR"_s, schedule.MinutesToWork);
    holder.AddParam(u"CHECKEXCEPTION"_s, exception);
    holder.AddParam(u"MINUTESLATE"_s, Formatters::FormatFloatForSQL(minutesLate));
    holder.AddParam(u"STATIONID"_s, StationId());
    holder.AddParam(u"CHECKINTIMESTAMP"_s, m_database.FormatDateTimeForSQL(now));
    m_database.DBManager().ExecuteFmt(Statement(u"CHECKIN"_s),
                                      {m_database.FormatOptionalDateTimeForSQL(period.shouldCheckIn),
                                       m_database.FormatOptionalDateTimeForSQL(period.shouldCheckOut)});
    SetLastOperation(employeeId, LastOperation::CheckedIn, now);
    m_punchedState = TPunchedState{employeeId, LastOperation::CheckedIn, now};
    Track(request.Track, employeeId, TTrackEvent::CheckIn, now);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Check-out

void TPunchEngine::RegisterCheckOut(const TCheckOutRequest& request)
{
    const TDateTime now = Formatters::TruncateToMinute(request.PunchTime);
    const QString storedNote = request.WithReason ? StorableText(request.Note) : QString();
    if (const qsizetype length = ColumnLength(storedNote); length > NoteLength) {
        throw EDatabaseError(QCoreApplication::translate("TPunchEngine",
                                                         "The note has %1 characters; at most %2 can be stored.",
                                                         "stNOTETOOLONG")
                                 .arg(length)
                                 .arg(NoteLength),
                             u"CHECKRECORD.NOTE: %1 > %2"_s.arg(length).arg(NoteLength), TDatabaseFailure::TooLong);
    }
    RunPunch([&] { return CloseOpenRecord(request, storedNote, now); });
}

TPunchEngine::TRefusal TPunchEngine::CloseOpenRecord(const TCheckOutRequest& request, const QString& note,
                                                     TDateTime now)
{
    const int employeeId = request.EmployeeId;
    const TEmployeeState state = LockEmployee(employeeId);
    if (!state.Exists)
        return Refusal(EPunchRefused::UnknownEmployee);
    if (state.LastOperation != LastOperation::CheckedIn)
        return Refusal(EPunchRefused::AlreadyCheckedOut);
    TCheckInInfo record = ReadOpenRecord(employeeId);
    if (record.CheckId < 0) {
        // Marked in without an open record, the employee could neither check in nor out: mark them
        // out (keeping the time of their last punch) and say so. Nothing else is closed or counted.
        SetLastOperation(employeeId, LastOperation::CheckedOut, state.LastCheck > 0 ? state.LastCheck : now);
        return Refusal(EPunchRefused::NoOpenCheckIn);
    }
    int exception = record.CheckException;
    double minutesLate = record.MinutesLate;
    if (IsBefore(now, record.CheckIn)) {
        now = record.CheckIn; // closed with zero minutes worked
    } else if (IsBefore(now, record.ShouldCheckOutAt)) {
        // No tolerance for leaving early; leaving exactly on time is not early.
        minutesLate += MinutesBetween(now, record.ShouldCheckOutAt);
        exception = record.CheckException | CheckException::LeftEarly;
    }

    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    holder.ClearParams();
    holder.AddParam(u"EMPLOYEEID"_s, employeeId);
    holder.AddParam(u"CHECKEXCEPTION"_s, exception);
    holder.AddParam(u"MINUTESLATE"_s, Formatters::FormatFloatForSQL(minutesLate));
    holder.AddParam(u"STATIONID"_s, StationId());
    holder.AddParam(u"CHECKOUTTIMESTAMP"_s, m_database.FormatDateTimeForSQL(now));
    holder.AddParam(u"CHECKTYPE"_s, request.CheckType);
    holder.AddParam(u"CHECKID"_s, record.CheckId);
    holder.AddParam(u"WORKED"_s, Formatters::FormatFloatForSQL(MinutesBetween(record.CheckIn, now)));
    if (request.WithReason) {
        holder.AddParam(u"REASONID"_s, request.ReasonId);
        holder.AddParam(u"NOTE"_s, note); // the placeholder filler doubles its quotes
    }
    const QString closeRecord = Statement(request.WithReason ? u"CHECKOUTREASON"_s : u"CHECKOUT"_s);
    // Closes the record only while it is open: a record is never closed twice.
    if (m_database.DBManager().Execute(closeRecord) != 1) {
        throw EDatabaseError(DBConnection::FailureMessage(TDatabaseFailure::Conflict),
                             u"CHECKID %1 was no longer open\n"_s.arg(record.CheckId) + closeRecord,
                             TDatabaseFailure::Conflict);
    }
    SetLastOperation(employeeId, LastOperation::CheckedOut, now);
    m_punchedState = TPunchedState{employeeId, LastOperation::CheckedOut, now};
    record.CheckException = exception;
    Track(request.Track, employeeId, TTrackEvent::CheckOut, now);
    RecomputeDay(record, request.Track, now);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Day totals

void TPunchEngine::UpdateDayTotals(const TCheckInInfo& record, bool track, TDateTime time)
{
    RunPunch([&] {
        LockEmployee(record.EmployeeId); // one recomputation of a day at a time
        RecomputeDay(record, track, time);
        return TRefusal();
    });
}

void TPunchEngine::RecomputeDay(const TCheckInInfo& record, bool track, TDateTime time)
{
    // A period that crosses midnight counts with the day it began on; without a check-in (a record
    // that no longer exists) only the day of `time`, never the employee's whole history.
    const TDateTime firstDay = record.CheckIn > 0 ? Day(record.CheckIn) : Day(time);
    const TDateTime endDay = Day(time + 1);
    const double total = AccumulateWorked(record.EmployeeId, firstDay, endDay);

    // The mark goes on the records the total was counted over, so a period ending after midnight
    // marks or clears the day it belongs to, not the day it ended on.
    const bool incomplete =
        total < record.ShouldWorkFor && record.CheckException < CheckException::IncompleteDay;
    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    holder.ClearParams();
    holder.AddParam(u"CHECKEXCEPTION"_s, incomplete ? CheckException::IncompleteDay : 0);
    holder.AddParam(u"SHORTDATEFORMAT"_s, m_database.DBDateFormat());
    m_database.DBManager().ExecuteFmt(Statement(incomplete ? u"UPDATEEXCEPTION"_s : u"REMOVEEXCPWORKDAY"_s),
                                      {record.EmployeeId, m_database.FormatDateTimeForSQL(firstDay),
                                       m_database.FormatDateTimeForSQL(endDay)});
    if (incomplete)
        Track(track, record.EmployeeId, TTrackEvent::Exceptions, time);
}

// Writes each record's running total of WORKED into ACCUMWORKED, in check-in order; the day's total.
double TPunchEngine::AccumulateWorked(int employeeId, TDateTime firstDay, TDateTime endDay)
{
    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    TDBManager& db = m_database.DBManager();
    holder.ClearParams();
    holder.AddParam(u"SHORTDATEFORMAT"_s, m_database.DBDateFormat());
    const QString from = m_database.FormatDateTimeForSQL(firstDay);
    const QString to = m_database.FormatDateTimeForSQL(endDay);
    // Records that share a check-in time (in, out and in again within a minute) in the order made.
    auto rows = db.OpenFmt(Statement(u"GETCHECKINFOFORTODAY"_s), {employeeId, from, to, u"ASC, CHECKID"_s});
    const QString updateWorked = Statement(u"UPDATEWORKED"_s);
    double total = 0;
    for (; !rows->Eof(); rows->Next()) {
        if (!rows->FieldByName(u"CHECKINTIMESTAMP"_s).IsNull())
            total += rows->FieldByName(u"WORKED"_s).AsFloat(); // an open record counts 0
        const int checkId = rows->FieldByName(u"CHECKID"_s).AsInteger();
        db.ExecuteFmt(updateWorked, {Formatters::FormatFloatForSQL(total), employeeId, from, to, checkId});
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// Reading

TChecksByDay TPunchEngine::ReadDaySchedule(int employeeId, int weekday)
{
    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    TDBManager& db = m_database.DBManager();
    holder.ClearParams();
    holder.AddParam(u"EMPLOYEEID"_s, employeeId);
    auto row = db.Open(Statement(u"GETGROUPINFO"_s));
    TChecksByDay schedule;
    schedule.DayName = DayName(weekday);
    if (row->IsEmpty())
        return schedule; // an employee without a group punches without a schedule
    const auto column = [&](const QString& suffix) { return row->FieldByName(schedule.DayName + suffix); };
    schedule.Start = column(u"_S"_s).AsFloat();
    schedule.BreakStart = column(u"_L"_s).AsFloat();
    schedule.BreakEnd = column(u"_B"_s).AsFloat();
    schedule.End = column(u"_E"_s).AsFloat();
    schedule.MinutesToWork = column(u"_T"_s).AsInteger();
    schedule.LastOperation = row->FieldByName(u"LASTOPERATION"_s).AsInteger();
    schedule.Tolerance = row->FieldByName(u"TOLERANCE"_s).AsInteger();
    schedule.CheckInEarly = row->FieldByName(u"CHECKINEARLY"_s).AsInteger() == 1;
    schedule.LastCheck = row->FieldByName(u"LASTCHECKTIMESTAMP"_s).AsDateTime();
    return schedule;
}

TCheckInInfo TPunchEngine::ReadOpenRecord(int employeeId)
{
    TDBManager& db = m_database.DBManager();
    auto rows = db.OpenFmt(Statement(u"GETLASTCHECK"_s), {employeeId});
    if (rows->IsEmpty())
        return NoRecord(employeeId);
    TCheckInInfo info = RecordFromRow(*rows);
    rows->Next();
    info.MoreRecords = !rows->Eof();
    return info;
}

TCheckInInfo TPunchEngine::ReadDayRecord(int employeeId, TDateTime time)
{
    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    TDBManager& db = m_database.DBManager();
    holder.ClearParams();
    holder.AddParam(u"SHORTDATEFORMAT"_s, m_database.DBDateFormat());
    auto rows = db.OpenFmt(Statement(u"GETCHECKINFOFORTODAY"_s),
                           {employeeId, m_database.FormatDateTimeForSQL(Day(time)),
                            m_database.FormatDateTimeForSQL(Day(time + 1)), u"DESC, CHECKID DESC"_s});
    if (rows->IsEmpty())
        return NoRecord(employeeId);
    TCheckInInfo info = RecordFromRow(*rows);
    info.LaterOrNone = IsAfter(info.CheckIn, time);
    rows->Next();
    info.MoreRecords = !rows->Eof();
    if (info.MoreRecords)
        info.LaterOrNone = IsAfter(rows->FieldByName(u"CHECKINTIMESTAMP"_s).AsDateTime(), time);
    return info;
}

void TPunchEngine::SetLastOperation(int employeeId, int operation, TDateTime punchTime)
{
    TSQLStringsHolder& holder = m_database.SQLStringsHolderdtm();
    holder.ClearParams();
    holder.AddParam(u"EMPLOYEEID"_s, employeeId);
    holder.AddParam(u"LASTOPERATION"_s, operation);
    holder.AddParam(u"LASTCHECKTIMESTAMP"_s, m_database.FormatDateTimeForSQL(punchTime));
    m_database.DBManager().Execute(Statement(u"UPDATELASTOPERATION"_s));
}
