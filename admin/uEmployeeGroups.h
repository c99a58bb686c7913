#pragma once

#include "foundation/uSQLStringsHolder.h"

#include <QList>
#include <QString>
#include <array>

class TdtmAppData;

// Column sizes of EMPLOYEEGROUPS the editor limits its boxes to.
namespace GroupColumns
{
inline constexpr int GroupName = 120;
inline constexpr int Tolerance = 2; // digits
} // namespace GroupColumns

// One weekday of a group's schedule: times of day as day fractions, 0 for an empty box.
struct TDaySchedule {
    double Start = 0;
    double Lunch = 0;
    double Returns = 0;
    double Leaves = 0;
    int MinutesToWork = 0;
};

// One row of EMPLOYEEGROUPS.
struct TEmployeeGroup {
    int GroupId = 0; // 0: not stored yet
    QString Name;
    double RegularRate = 0;
    double ExtraRate = 0;
    double SickRate = 0;
    double VacationRate = 0;
    int PrivilegesLevel = 0;
    bool AuthFingerprint = false;
    bool AuthPassword = true;
    bool CheckOutReason = false;
    bool CheckInEarly = false;
    int Tolerance = 5;
    int ToleranceType = 0; // 0 day, 1 week, 2 month
    std::array<TDaySchedule, 7> Days{}; // Monday first

    // A new group: 08:00-17:00 with lunch 12:00-13:00 Monday to Friday, weekends free.
    static TEmployeeGroup NewGroup();
};

// The weekly schedule's rules, kept apart from the boxes that show them.
namespace ScheduleRules
{
// The four boxes of a day row, in the order they must follow.
enum TColumn : int { Starts = 0, Lunch = 1, Returns = 2, Leaves = 3 };

enum class TProblem {
    None,
    StartLeaveIncomplete,  // exactly one of Starts and Leaves
    LunchReturnIncomplete, // exactly one of Lunch and Returns
    OutOfOrder,            // a later box holds an earlier time
};

struct TRowCheck {
    QList<TProblem> Problems; // in the order they are reported; empty when the row is sound
    int FocusColumn = Starts; // the box the first problem points at
    bool Passed() const { return Problems.isEmpty(); }
};

// `times`: the four boxes (0 for empty). Both incompleteness problems are reported when both
// hold; the order is checked only for a complete row.
TRowCheck CheckRow(const std::array<double, 4>& times);
// Minutes to work of a sound row: the two periods around lunch (or the whole day without one),
// each whole minutes; 59 past an hour rounds up to the next hour.
int TimeToWork(const std::array<double, 4>& times);
} // namespace ScheduleRules

// One entry of the group chooser: "name (members)".
struct TGroupEntry {
    int GroupId = 0;
    QString Name;
    int Members = 0;
    QString Text() const;
};

// The groups table as the group editor and chooser keep it. Database failures raise EDatabaseError.
class TEmployeeGroups final
{
public:
    explicit TEmployeeGroups(TdtmAppData& appData);

    // Raises Exception when the group does not exist.
    TEmployeeGroup Load(int groupId);
    // Another group has this name (as typed; the comparison is the database's).
    bool NameTaken(int groupId, const QString& name);
    // Inserts (GroupId 0) or updates the group in one transaction that checks the name again; the
    // stored id, or 0 with nothing written when the name is taken. Raises Exception for a name
    // longer than its column.
    int Save(const TEmployeeGroup& group);
    // Every group with its member count, sorted by the entry text.
    QList<TGroupEntry> List();
    int MemberCount(int groupId);
    // Deletes a group without members; false (nothing deleted) while it has any. The count is
    // taken under a lock of the group's row, inside the delete's transaction.
    bool Delete(int groupId);

private:
    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
};
