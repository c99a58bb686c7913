#pragma once

#include "foundation/uDateTime.h"
#include "foundation/uExceptions.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TAppDatabase;
class TAppRegistry;
class TdtmAppData;

// CHECKRECORD.CHECKEXCEPTION bits.
namespace CheckException
{
enum : int { Late = 1, LeftEarly = 2, IncompleteDay = 4 };
}

// CHECKRECORD.CHECKTYPE.
namespace CheckType
{
enum : int { Normal = 1, Sick = 2, Vacation = 3 };
}

// EMPLOYEES.LASTOPERATION.
namespace LastOperation
{
enum : int { CheckedOut = 0, CheckedIn = 1 };
}

// One weekday's schedule of one employee's group (day fractions; a null column reads as 0).
struct TChecksByDay {
    double Start = 0;      // 0: the day has no schedule
    double BreakStart = 0; // splits the day into two work periods
    double BreakEnd = 0;   // 0: no break
    double End = 0;        // check-ins after it are not scheduled
    int MinutesToWork = 0;
    int LastOperation = 0;
    int Tolerance = 0; // minutes
    bool CheckInEarly = false;
    TDateTime LastCheck = 0;
    QString DayName; // "Monday" ... "Sunday", the prefix of the schedule columns
};

// One check record as read (times 0 when null).
struct TCheckInInfo {
    bool LaterOrNone = true; // no record (or, for ReadDayRecord, a check-in later than the time asked)
    bool MoreRecords = false;
    int EmployeeId = 0;
    int CheckId = -1; // -1: no record
    TDateTime CheckIn = 0;
    TDateTime CheckOut = 0;
    TDateTime ShouldCheckOutAt = 0;
    int ModifiedBy = -1;
    int CheckException = 0;
    int Tolerance = 0;
    int ReasonId = -1;
    int CheckInStationId = 0;
    int CheckOutStationId = 0;
    double AccumWorked = 0;
    double Worked = 0;
    double ShouldWorkFor = 0;
    double MinutesLate = 0;
    QString Note;
};

// A punch the engine would not record, and why. The database is as it was before, except for
// NoOpenCheckIn: the employee was marked checked in without an open record (changed or deleted by
// hand), and is now marked checked out so that they can check in again.
class EPunchRefused final : public Exception {
public:
    enum TReason { AlreadyCheckedIn, AlreadyCheckedOut, NoOpenCheckIn, UnknownEmployee };
    EPunchRefused(TReason reason, QString message) : Exception(std::move(message)), m_reason(reason) {}
    TReason Reason() const noexcept { return m_reason; }

private:
    TReason m_reason;
};

// A check-in: whose, when (the server's time; seconds are dropped), of which kind, and whether
// e-mail tracking is told.
struct TCheckInRequest {
    int EmployeeId = 0;
    TDateTime PunchTime = 0;
    int CheckType = ::CheckType::Normal;
    bool Track = false;
};

// A check-out, as a check-in, with the reason and the note stored when WithReason.
struct TCheckOutRequest {
    int EmployeeId = 0;
    TDateTime PunchTime = 0;
    int CheckType = ::CheckType::Normal;
    bool Track = false;
    bool WithReason = false;
    int ReasonId = 0;
    QString Note;
};

// What e-mail tracking is told about.
enum class TTrackEvent : int { CheckIn = 1, CheckOut = 2, Exceptions = 3 };

// Turns an identified employee and a punch time into check records: schedule, lateness, early
// arrival and departure, minutes worked, and the day's running totals and incomplete-day mark.
// Every statement comes from the data module's statement holder and runs through its database
// manager. Each punch is one database transaction that first locks the employee's row (LOCKEMPLOYEE)
// and decides from what it reads there, so two stations punching one employee at once are served
// one after the other. A deadlock or update conflict runs the punch again (a few times), and so does
// a connection the server dropped (once); when a statement still fails, the EDatabaseError reaches
// the caller and the database is as it was before the punch. When the answer to the commit is
// lost, the engine looks on a new session: a stored punch returns as stored, one that is not runs
// again as above, and while the database cannot be reached to look it raises CommitUnknown (whether
// it is stored is not known). A punch returns only once it is stored: play sounds and open doors
// after it. Main thread only.
class TPunchEngine final
{
public:
    // Called once the punch is committed, for each event it raised.
    using TTrackHandler = std::function<void(int employeeId, TTrackEvent event, TDateTime time)>;

    // Punches on `database` as the station of `settings` (its StationId, read at each punch), and
    // tells `trackHandler` (nobody when empty) about the punches made with `track`.
    TPunchEngine(TAppDatabase& database, const TAppRegistry& settings, TTrackHandler trackHandler = {});
    // The data module's punch tracker (TdtmAppData::TrackPunch), which the mail subsystem installs:
    // the handler of a station's punches.
    static TTrackHandler TrackThrough(TdtmAppData& appData);

    void SetTrackHandler(TTrackHandler handler) { m_trackHandler = std::move(handler); }
    // The station the punches are recorded at (CHECKSTATIONS.STATIONID), for punches made for
    // another device such as a tablet; 0, the default, is this computer's own station.
    void SetStationId(int stationId) { m_stationId = stationId; }

    // The longest note a check record holds (CHECKRECORD.NOTE), in characters.
    static constexpr int NoteLength = 1000;

    // Inserts the new record with the schedule of the punch's weekday and sets LASTOPERATION 1.
    // Raises EPunchRefused AlreadyCheckedIn while the employee has an open record (a stale
    // LASTOPERATION without one does not stop a check-in), UnknownEmployee without the employee.
    //   engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = database.GetServerTime(), .Track = true});
    void RegisterCheckIn(const TCheckInRequest& request);
    // Closes the open record (with the reason and note when WithReason), sets LASTOPERATION 0 and
    // recomputes the day. Raises EPunchRefused: AlreadyCheckedOut (nothing changes), or
    // NoOpenCheckIn after marking the employee checked out. The note is stored without the
    // characters no column holds (StorableText); a longer one than NoteLength raises
    // EDatabaseError TooLong before anything is written.
    void RegisterCheckOut(const TCheckOutRequest& request);
    // Recomputes ACCUMWORKED from the record's check-in day through the day of `time`, and adds or
    // removes the incomplete-day mark on the records of that same range, so work past midnight
    // counts and is marked with the day it began on. A record without check-in (CheckIn 0) counts
    // from the day of `time`.
    void UpdateDayTotals(const TCheckInInfo& record, bool track, TDateTime time);

    // weekday: 1 Monday ... 7 Sunday (anything outside 1-6 is Sunday). An employee without a group
    // gets an empty schedule (all 0).
    TChecksByDay ReadDaySchedule(int employeeId, int weekday);
    // The open record whose check-in equals the employee's LASTCHECKTIMESTAMP (the newest such, when
    // a closed record has the same check-in time).
    TCheckInInfo ReadOpenRecord(int employeeId);
    // The latest record checked in on the calendar day of `time`.
    TCheckInInfo ReadDayRecord(int employeeId, TDateTime time);
    void SetLastOperation(int employeeId, int operation, TDateTime punchTime);

private:
    struct TPendingTrack {
        int employeeId;
        TTrackEvent event;
        TDateTime time;
    };

    // EMPLOYEES' state of one employee, read with the row locked.
    struct TEmployeeState {
        bool Exists = false;
        int LastOperation = 0;
        TDateTime LastCheck = 0;
    };
    using TRefusal = std::optional<EPunchRefused>;
    // What a punch leaves in EMPLOYEES (and, for a check-in, an open record at that time).
    struct TPunchedState {
        int EmployeeId = 0;
        int LastOperation = 0;
        TDateTime Time = 0;
    };

    TEmployeeState LockEmployee(int employeeId);
    TRefusal InsertCheckIn(const TCheckInRequest& request, TDateTime now);
    // `note` is the request's note as it can be stored.
    TRefusal CloseOpenRecord(const TCheckOutRequest& request, const QString& note, TDateTime now);
    void RecomputeDay(const TCheckInInfo& record, bool track, TDateTime time);
    double AccumulateWorked(int employeeId, TDateTime firstDay, TDateTime endDay);
    // Runs `punch` in one transaction (again after a conflict or a dropped connection), then raises
    // the refusal it returned, or hands the tracking events it raised to the handler.
    void RunPunch(const std::function<TRefusal()>& punch);
    void Track(bool track, int employeeId, TTrackEvent event, TDateTime time);
    void TellTracks();
    // Whether the punch is in the database, read on a new session after its commit's answer was
    // lost; raises EDatabaseError CommitUnknown when the database stays out of reach.
    bool PunchWasStored(const TPunchedState& punched, const EDatabaseError& lost);
    QString Statement(const QString& name) const;
    int StationId() const;

    TAppDatabase& m_database;
    const TAppRegistry& m_settings;
    int m_stationId = 0;
    TTrackHandler m_trackHandler;
    std::vector<TPendingTrack> m_pendingTracks;
    std::optional<TPunchedState> m_punchedState; // of the punch being run
};
