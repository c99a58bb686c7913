#pragma once

#include "foundation/uAuditTrail.h"
#include "foundation/uDateTime.h"
#include "clock/uPunchEngine.h"
#include "foundation/uSQLStringsHolder.h"

#include <QList>
#include <array>
#include <functional>

class TdtmAppData;

// One check record as the time-record editor lists it.
struct TTimeRecord {
    int CheckId = 0;
    TDateTime CheckIn = 0;
    TDateTime CheckOut = 0; // 0: open (no check-out yet)
    double Worked = 0;      // minutes
    int CheckType = CheckType::Normal;
    int ModifiedBy = -1;
    int ReasonId = -1; // the check-out reason; -1: none
    QString Note;      // the note given with the check-out reason
    bool IsOpen() const { return CheckOut <= 0; }
};

// A record as the supervisor enters it.
struct TTimeEntry {
    TDateTime CheckIn = 0;
    bool HasCheckOut = true;
    TDateTime CheckOut = 0;
    int CheckType = CheckType::Normal;
};

// Why an entry cannot be stored; checked in this order.
enum class TTimeProblem {
    None,
    CheckOutNotAfterCheckIn, // the check-out must come after the check-in
    EarlyCheckIn,            // before the day's start, and the group may not check in early
    Overlap,                 // touches or overlaps another record, or follows an open one
    InFuture,                // later than the database server's clock
    OpenNotLast,             // an open check-in must be the employee's last and only open record
    RecordGone,              // the record being changed or deleted no longer exists
};

struct TTimeCheck {
    TTimeProblem Problem = TTimeProblem::None;
    double DayStart = 0; // EarlyCheckIn: the start the check-in came before
};

// The corrections of one employee's check records. Every record added or changed is punched
// through the punch engine as a live check-in (and check-out) at the entered times and marked with
// MODIFIEDBY; validation and writes run in one transaction under a lock of the employee's row, so a
// failure changes nothing. Afterwards LASTOPERATION and LASTCHECKTIMESTAMP follow the employee's
// latest record, so the station's next punch works. Database failures raise EDatabaseError.
class TEmployeeTime final
{
public:
    TEmployeeTime(TdtmAppData& appData, int employeeId);

    int EmployeeId() const { return m_employeeId; }

    // Records checked in from the first day through the last day (whole days), in check-in order.
    QList<TTimeRecord> List(TDateTime firstDay, TDateTime lastDay);
    QList<TTimeRecord> ListAll();
    // The schedule of the weekday of `date` (1 Monday ... 7 Sunday by date).
    TChecksByDay DaySchedule(TDateTime date);
    // Monday to Sunday.
    std::array<TChecksByDay, 7> WeekSchedule();

    // An open check-in at `checkIn` may stand in place of record `checkId` (0: a new record): it
    // would be the employee's latest record and only open one.
    bool CanBeOpen(TDateTime checkIn, int checkId);
    // Checks an entry as it would be stored in place of record `checkId` (0: a new record).
    TTimeCheck Validate(const TTimeEntry& entry, int checkId);
    TTimeCheck Add(const TTimeEntry& entry, int modifiedBy);
    // Deletes the record and punches the entry in its place, keeping its check-out reason and note
    // while the entry has a check-out.
    TTimeCheck Change(int checkId, const TTimeEntry& entry, int modifiedBy);
    // Deletes the record and recomputes its day's totals and incomplete-day mark.
    TTimeCheck Delete(int checkId);
    // Every correction of the record, oldest first, through the records it replaced.
    QList<TAuditRow> History(int checkId);

private:
    // A correction as one transaction under the employee's lock, run again after a conflict: record
    // `checkId` (0: none) is read and the entry (null: none) validated under the lock; only when both
    // pass does `write` change the records, giving the audit row its commit is confirmed by.
    TTimeCheck Correct(int checkId, const TTimeEntry* entry,
                       const std::function<TAuditRow(const TTimeRecord& old)>& write);
    void LockEmployee();
    bool ReadRecord(int checkId, TTimeRecord* record);
    // Gives the CHECKID of the record punched. `kept`: the check-out reason and note of the record
    // the entry replaces.
    int Punch(const TTimeEntry& entry, int modifiedBy, const TTimeRecord& kept = {});
    // Appends the audit row of a correction, in its transaction, and gives it: the record before
    // (null: added) and the one that took its place (0: deleted).
    TAuditRow Audit(const QString& kind, const TTimeRecord* before, int newCheckId);
    void Mark(int checkId, int modifiedBy);
    void DeleteRecord(int checkId);
    void RecomputeDay(TDateTime day);
    void FollowLatestRecord();
    // The rows of a statement; at most `maxRows` of them when it is not negative.
    QList<TTimeRecord> ReadRecords(const QString& statement, int maxRows = -1);
    void AddDateParams();

    TdtmAppData& m_appData;
    int m_employeeId;
    TPunchEngine m_engine;
    TSQLStringsHolder m_sql;
};
