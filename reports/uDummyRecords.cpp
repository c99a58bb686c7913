/*
 * Writes the demonstration records: Generate runs the setup's SQL statement lists and then Punch,
 * which walks the thirty days before now, oldest first, visiting the ten sample employees in a
 * fixed order each day. PunchDay picks the employee's plan from the weekday and the employee
 * number's remainder of 5 and sends every punch through the punch engine. One fresh set of time
 * slots is shared by all employees of a day, and each punch moves its slot on, so later employees
 * punch a little later. A few days of employees 3 and 6 are marked as modified by the supervisor.
 */
#include "reports/uDummyRecords.h"

#include "foundation/dmAppData.h"
#include "clock/uPunchEngine.h"

#include <QDate>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

constexpr double Step = 0.002;        // 2 min 52.8 s: the next employee punches a little later
constexpr double EarlyStep = 0.02099; // 30 min 13.5 s

double Hour(int hour, int minute = 0, int second = 0)
{
    return DateTimeConv::EncodeTime(hour, minute, second);
}

enum class TAdjust { None, A, B };

} // namespace

// Times of day used as punch times, reset at the start of every day; each moves on after use.
struct TDummyRecords::TSlots {
    double T0700 = Hour(7), T0800 = Hour(8), T0900 = Hour(9), T1000 = Hour(10), T1100 = Hour(11),
           T1200 = Hour(12), T1300 = Hour(13), T1400 = Hour(14), T1500 = Hour(15), T1557 = 0.665,
           T1700 = Hour(17), T1800 = Hour(18), T2000 = Hour(20), TEarly = Hour(6);
};

TDummyRecords::TDummyRecords(TdtmAppData& appData, TProgress progress)
    : m_appData(appData), m_sql(u"uDummyRecords"_s), m_progress(std::move(progress))
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

void TDummyRecords::Report(int position) const
{
    if (m_progress)
        m_progress(position);
}

void TDummyRecords::RunStatements(const QString& statements)
{
    QString text = statements;
    // Both ";;" and line breaks separate statements, and parts that are empty or only blanks are
    // skipped.
    text.replace(u";;"_s, u"\n"_s);
    for (const QString& statement : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty())
            m_appData.DBManager().Execute(statement);
    }
}

std::pair<TDateTime, TDateTime> TDummyRecords::Generate(const QString& reasonsStatements,
                                                        const QString& employeesStatements,
                                                        const QString& groupsStatements, const QString& noteB,
                                                        const QString& noteA, TDateTime now)
{
    // Runs groups, employees and reasons in that order, not in the order of the parameters.
    RunStatements(groupsStatements);
    Report(5);
    RunStatements(employeesStatements);
    Report(15);
    RunStatements(reasonsStatements);
    Report(17);
    return Punch(noteB, noteA, now);
}

std::pair<TDateTime, TDateTime> TDummyRecords::Punch(const QString& noteB, const QString& noteA, TDateTime now)
{
    m_noteA = noteA;
    m_noteB = noteB;
    TPunchEngine engine(m_appData.Database(), m_appData.Settings());
    // Dropping the time of day gives the start of today; the days punched are today - 30 to today
    // - 1.
    const TDateTime today = std::floor(now);
    for (int daysBack = 30; daysBack >= 1; --daysBack) {
        // Every day starts again from the initial slot times.
        TSlots times;
        const TDateTime day = today - daysBack;
        int employee = FirstEmployee;
        for (int i = 0; i < 10; ++i) {
            PunchDay(engine, times, employee, daysBack, day);
            // From 2 this visits 2, 6, 4, 3, 5, 7, 11, 9, 8, 10.
            switch (employee % 5) {
            case 1: employee -= 2; break;
            case 2: employee += 4; break;
            case 4: employee -= 1; break;
            default: employee += 2; break;
            }
            // The same position for all ten employees of a day: 17 on the oldest day (497 - 16 *
            // 30), continuing from Generate's last step, then 16 more each day.
            Report(ProgressRange - 16 * daysBack);
        }
    }
    return {today - 30, today - 1};
}

// One employee's day by the weekday and the employee number's remainder of 5.
void TDummyRecords::PunchDay(TPunchEngine& engine, TSlots& times, int employee, int daysBack, TDateTime day)
{
    // An id of 0 or less in the staff leaves this employee's plan out.
    const int id = m_staff.Employees[employee - FirstEmployee];
    if (id <= 0)
        return;
    const int weekday = DateTimeConv::ToQDate(day).dayOfWeek(); // 1 Monday ... 7 Sunday
    // Employees 5 and 10 have remainder 0, 6 and 11 remainder 1, 2 and 7 remainder 2, 3 and 8
    // remainder 3, 4 and 9 remainder 4.
    const int kind = employee % 5;
    // Employee 3 on days 20 to 27 back and employee 6 on days 5 to 7 back get corrected records;
    // employee 3's plans use adjustment A and employee 6's use B, so each flag meets its own
    // adjustment.
    const bool correctedA = employee == 3 && daysBack >= 20 && daysBack <= 27;
    const bool correctedB = employee == 6 && daysBack >= 5 && daysBack <= 7;

    const auto markModified = [&](TDateTime time) {
        const TCheckInInfo record = engine.ReadDayRecord(id, day + time);
        // A negative CheckId means no record was found at that time, and nothing is marked.
        if (record.CheckId >= 0)
            m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"MARKMODIFIED"_s),
                                             {m_staff.Supervisor, record.CheckId});
    };
    const auto preAdjust = [&](double& slot) {
        // On a corrected day the slot is set back one Step before the punch.
        if (correctedA || correctedB)
            slot -= Step;
    };
    // Punches at the slot, then moves it on (or, for a corrected day, leaves the correction's mark).
    const auto punch = [&](bool in, double& slot, int checkType, TAdjust adjust, int reason = 0,
                           const QString& note = {}) {
        const TDateTime time = day + slot;
        if (in)
            engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = time, .CheckType = checkType});
        else
            engine.RegisterCheckOut({.EmployeeId = id,
                                     .PunchTime = time,
                                     .CheckType = checkType,
                                     .WithReason = reason > 0,
                                     .ReasonId = reason,
                                     .Note = note});
        const double used = slot;
        // On a corrected A day a morning slot goes back to 08:00, a slot after 14:00 drops another
        // Step and the others stay, instead of moving on; the record just made is then marked as
        // modified. A corrected B day leaves the slot where it was.
        if (adjust == TAdjust::A && correctedA) {
            if (slot < Hour(9))
                slot = Hour(8);
            else if (slot > Hour(14))
                slot -= Step;
            markModified(used);
        } else if (adjust == TAdjust::B && correctedB) {
            markModified(used);
        } else {
            // Comparing addresses tells the early slot from the others; it moves about ten times
            // as far per punch.
            slot += &slot == &times.TEarly ? EarlyStep : Step;
        }
    };
    const int work = CheckType::Normal;

    const auto splitShift = [&] {
        punch(true, times.T0700, work, TAdjust::B);
        // The Saturday check-out is set back only on a corrected day, as preAdjust does nothing
        // otherwise.
        if (weekday == 6)
            preAdjust(times.T0900);
        punch(false, times.T0900, work, TAdjust::B);
        punch(true, times.T1800, work, TAdjust::B);
        punch(false, times.T2000, work, TAdjust::B);
    };
    const auto dayShift = [&] {
        punch(true, times.T0800, work, TAdjust::A);
        preAdjust(times.T1200);
        punch(false, times.T1200, work, TAdjust::A);
        preAdjust(times.T1400);
        punch(true, times.T1400, work, TAdjust::A);
        preAdjust(times.T1800);
        punch(false, times.T1800, work, TAdjust::A);
    };
    const auto fourPunches = [&](double& a, double& b, double& c, double& d) {
        punch(true, a, work, TAdjust::None);
        punch(false, b, work, TAdjust::None);
        punch(true, c, work, TAdjust::None);
        punch(false, d, work, TAdjust::None);
    };
    const auto sickDay = [&] {
        for (auto [in, slot] : {std::pair{true, &times.T0700}, {false, &times.T0900}, {true, &times.T1500},
                                {false, &times.T1700}})
            punch(in, *slot, CheckType::Sick, TAdjust::B);
    };
    const auto vacationDay = [&] {
        preAdjust(times.T0900);
        punch(true, times.T0900, CheckType::Vacation, TAdjust::A);
        punch(false, times.T1100, CheckType::Vacation, TAdjust::A);
        punch(true, times.T1300, CheckType::Vacation, TAdjust::A);
        preAdjust(times.T1500);
        punch(false, times.T1500, CheckType::Vacation, TAdjust::A);
    };
    const auto reasonsDay = [&] {
        punch(true, times.T1000, work, TAdjust::None);
        punch(false, times.T1300, work, TAdjust::None, m_staff.ReasonA, m_noteA);
        punch(true, times.T1400, work, TAdjust::None);
        punch(false, times.T1700, work, TAdjust::None, m_staff.ReasonB, m_noteB);
    };

    // Sunday: remainder 1 takes a sick day and remainder 3 a vacation day; everyone else has none.
    if (weekday == 7) {
        if (kind == 1)
            sickDay();
        else if (kind == 3)
            vacationDay();
        return;
    }
    switch (kind) {
    case 0:
        // Check-outs with reasons fall on Thursday to Saturday, Sunday having returned above.
        if (weekday >= 4)
            reasonsDay();
        break;
    case 1:
        splitShift();
        break;
    case 2:
        if (weekday == 6)
            fourPunches(times.T0900, times.T1100, times.T1200, times.T1400);
        else
            fourPunches(times.TEarly, times.T1100, times.T1200, times.T1500);
        break;
    case 3:
        dayShift();
        break;
    case 4:
        // Remainder 4 has Saturday off as well.
        if (weekday != 6)
            fourPunches(times.TEarly, times.T1000, times.T1400, times.T1557);
        break;
    }
}
