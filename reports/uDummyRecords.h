#pragma once

// Demonstration punches so that a new installation's reports have something to show: thirty days
// of a fixed pattern for the ten sample employees (ids 2 to 11) — split, day and early shifts,
// sick and vacation days, check-outs with reasons and notes, early and late arrivals, records a
// supervisor corrected — all through the punch engine, so the records carry real exceptions and
// totals. Nothing is random.

#include "foundation/uDateTime.h"
#include "foundation/uSQLStringsHolder.h"

#include <QString>
#include <array>
#include <functional>
#include <utility>

class TdtmAppData;
class TPunchEngine;

class TDummyRecords final
{
public:
    // The progress runs from 0 to ProgressRange.
    using TProgress = std::function<void(int position)>;
    static constexpr int ProgressRange = 497;
    static constexpr int FirstEmployee = 2; // the ten sample employees are 2 ... 11

    // Who plays the sample employees 2 ... 11 (0: nobody, that plan is left out), which reasons the
    // check-outs give and who corrected the corrected records. By default the sample staff itself.
    struct TStaff {
        std::array<int, 10> Employees{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        int ReasonA = 3;
        int ReasonB = 4;
        int Supervisor = 1;
    };

    explicit TDummyRecords(TdtmAppData& appData, TProgress progress = {});
    void SetStaff(const TStaff& staff) { m_staff = staff; }

    // Runs the setup's statement lists (each a list of statements separated by ";;": groups, then
    // employees, then reasons), then punches the thirty days before `now`. Gives the first and
    // last day punched. Raises the failure of a statement or punch; what was written stays.
    std::pair<TDateTime, TDateTime> Generate(const QString& reasonsStatements, const QString& employeesStatements,
                                             const QString& groupsStatements, const QString& noteB,
                                             const QString& noteA, TDateTime now);
    // The punches alone, for employees 2 to 11 and reasons 3 and 4 that exist already.
    std::pair<TDateTime, TDateTime> Punch(const QString& noteB, const QString& noteA, TDateTime now);

private:
    struct TSlots; // the day's time slots, see uDummyRecords.cpp

    void RunStatements(const QString& statements);
    void PunchDay(TPunchEngine& engine, TSlots& times, int employee, int daysBack, TDateTime day);
    void Report(int position) const;

    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
    TProgress m_progress;
    TStaff m_staff;
    QString m_noteA;
    QString m_noteB;
};
