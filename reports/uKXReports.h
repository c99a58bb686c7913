#pragma once

// The four printed reports. Each draws itself once through TReportWriter; callers reach them
// through uReportRequest.h rather than directly.

#include "reports/engine/TReportWriter.h"
#include "foundation/uDateTime.h"
#include "foundation/uSQLStringsHolder.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class TAppDatabase;
class TAppRegistry;
class TAppSession;
class TQuery;
class TReportMemo;

// An employee's name, group and rates as the reports print them.
struct TReportEmployee {
    int EmployeeId = 0;
    QString Name; // "LASTNAME, FIRSTNAME"
    QString GroupName;
    double RegularRate = 0;
    double ExtraRate = 0;
    double SickRate = 0;
    double VacationRate = 0;
};

// What every report shares: whom it covers, the period, the page header, the header blocks and
// the page-break rule. Positions are in inches from the paper's left edge; the font is Tahoma.
class TKXReports {
    Q_DECLARE_TR_FUNCTIONS(TKXReports)

public:
    // Reads `database`; the page header and the time formats come from the company's `settings`,
    // and whom a supervisor may see from the `session`.
    TKXReports(TAppDatabase& database, const TAppRegistry& settings, const TAppSession& session);
    virtual ~TKXReports() = default;
    TKXReports(const TKXReports&) = delete;
    TKXReports& operator=(const TKXReports&) = delete;

    QString Title;
    TDateTime StartDate = 0; // first day, 00:00
    TDateTime EndDate = 0;   // the day after the last, 00:00 (exclusive)
    QList<int> EmployeeList; // chosen employees, in the order to print them
    QList<int> GroupList;    // chosen groups; both empty: all employees

    void SetEndDate(TDateTime lastDay);
    virtual void Print(TReportWriter& writer) = 0;

    // The report as a table, filled while Print runs (the CSV output): the column headings and one
    // row per printed line of figures, totals included, led by the employee or group it is about.
    // Dates are "yyyy-MM-dd", times "HH:mm", durations as printed.
    QStringList TableHeadings;
    std::vector<QStringList> TableRows;

    // Fills EmployeeIds (and GroupIds when all employees were chosen) and reads their names, groups
    // and rates for LoadEmployee. A supervisor signed in at the station sees only the own group.
    void LoadEmployees();
    std::vector<int> EmployeeIds;
    std::vector<int> GroupIds;

    QString PeriodText() const;
    double WeeklyHours(int employeeId);
    // From what LoadEmployees read for all of them in one go, or read alone.
    TReportEmployee LoadEmployee(int employeeId);
    bool EmployeeExists(int employeeId);
    bool GroupExists(int groupId);

    // Shared with the time card reader and its CSV output.
    static QString DateText(TDateTime value);
    QString DateTimeText(TDateTime value) const;
    QString TimeText(TDateTime value) const;
    QString Statement(const QString& name) const;
    QString SqlDate(TDateTime value) const;
    // The ids as comma-separated lists of at most 500 for the statements' IN (%s).
    static QStringList IdLists(const std::vector<int>& ids);
    // Hands `read` each row of `statement` for the employees' records from the first day `from` up
    // to EndDate: one statement per list of ids (placeholders: the IN list, from, EndDate).
    void ReadEmployeeRows(const QString& statement, const std::vector<int>& employeeIds, TDateTime from,
                          const std::function<void(const TQuery& row)>& read);

protected:
    // The report font, and where labels and rules start on the page (inches).
    static inline const QString Tahoma = QStringLiteral("Tahoma");
    static constexpr double Left = 0.3;

    void PrintPageHeader(TReportWriter& writer);
    // Advances one line when `lines` are left on the page; otherwise a new page with its header.
    void EnsureLines(int lines, TReportWriter& writer);
    void NewPageWithHeader(TReportWriter& writer);
    void PrintEmployeeHeader(const QString& name, const QString& groupName, TReportWriter& writer);
    void PrintGroupHeader(const QString& groupName, TReportWriter& writer);
    void PrintMessageLine(const QString& text, TReportWriter& writer);
    // A thin horizontal rule across the page, drawn only while more than 2 lines are left.
    void SectionRule(double thickness, TReportWriter& writer);
    // Prints the whole memo, its first line on the current line when `onCurrentLine`, continuing
    // below the page header of a new page when it reaches the bottom.
    void PrintMemo(TReportMemo& memo, bool onCurrentLine, TReportWriter& writer);
    void PrintLabel(const QString& label, const QString& text, double textX, TReportWriter& writer);
    void PrintHeadings(const QStringList& headings, TReportWriter& writer);

    static QString MinutesText(double minutes);
    static QString Money(double value);
    static QString TableDate(TDateTime value);
    static QString TableTime(TDateTime value);

    TAppDatabase& m_database;
    const TAppRegistry& m_settings;
    const TAppSession& m_session;

private:
    void CollectEmployeeIds();
    // The names, groups and rates of EmployeeIds, in one statement per IN list.
    void ReadEmployees();
    static TReportEmployee EmployeeOf(const TQuery& row); // all but the group

    // Dates and times are formatted once each and reused; a bound keeps a long run's memory flat.
    static constexpr qsizetype MaxCachedTexts = 100000;

    TSQLStringsHolder m_sql;
    std::map<int, TReportEmployee> m_employees;
    mutable QHash<int, QString> m_timeTexts; // by millisecond of the day
};

// The time card: each closed record with its regular, extra, sick and vacation hours, the totals
// and the pay of each kind of hours.
class TKXEmployeeTimeReport final : public TKXReports {
    Q_DECLARE_TR_FUNCTIONS(TKXEmployeeTimeReport)

public:
    using TKXReports::TKXReports;

    bool OneEmployeePerPage = false;
    bool ShowStations = false;
    bool ShowCorrections = false;

    void Print(TReportWriter& writer) override;

private:
    void PrintEmployee(const struct TTimeCard& card, TReportWriter& writer);
    void PrintStationList(TReportWriter& writer);
    // The audit trail's rows about the reported employees' records of the period.
    void PrintCorrections(TReportWriter& writer);

    double m_summaryValueX = 0; // where the summary's figures start; measured once
};

// Employees ranked by their number of late arrivals, early leaves and incomplete days.
class TKXPunctuallityReport final : public TKXReports {
    Q_DECLARE_TR_FUNCTIONS(TKXPunctuallityReport)

public:
    using TKXReports::TKXReports;

    int Place = 0;

    void Print(TReportWriter& writer) override;

private:
    void PrintGroup(int groupId, TReportWriter& writer);
    void PrintAllEmployees(TReportWriter& writer);
    // `groupName` empty: every employee's own group is printed beside the name.
    void PrintRanking(class TQuery& rows, const QString& groupName, TReportWriter& writer);
    // The statements' condition that a record is of an active employee of the group (of everybody
    // for 0): "C.EMPLOYEEID IN (...)" lists of ids joined by OR.
    QString ActiveEmployeesCondition(int groupId);
};

// Late arrivals, early leaves and incomplete work days: each per employee, or counted per group.
class TKXExceptionsReport final : public TKXReports {
    Q_DECLARE_TR_FUNCTIONS(TKXExceptionsReport)

public:
    using TKXReports::TKXReports;

    bool IncludeDetails = false;

    void Print(TReportWriter& writer) override;

private:
    // One record with an exception as the report prints it.
    struct TExceptionRecord {
        TDateTime CheckIn = 0;
        TDateTime CheckOut = 0;
        TDateTime ShouldCheckIn = 0;
        TDateTime ShouldCheckOut = 0;
        double ShouldWorkFor = 0; // minutes
        double AccumWorked = 0;   // minutes
        double MinutesLate = 0;
        QString Modified; // "* Modified by NAME", or empty
    };
    using TRecordsOf = std::map<int, std::vector<TExceptionRecord>>; // by employee, in check-in order
    // The period's late arrivals, early leaves and records of incomplete days of the employees.
    struct TExceptions {
        TRecordsOf Late;
        TRecordsOf Early;
        TRecordsOf Incomplete;
    };
    struct TGroupEmployee {
        int Id;
        QString Name;
    };

    TExceptions ReadExceptions(const std::vector<int>& employeeIds);
    TRecordsOf ReadRecords(const QString& statement, const std::vector<int>& employeeIds);
    void PrintDetails(const TReportEmployee& employee, TExceptions& exceptions, TReportWriter& writer);
    void PrintLateOrEarly(const TReportEmployee& employee, bool late, const std::vector<TExceptionRecord>& records,
                          TReportWriter& writer);
    void PrintIncompleteDays(const TReportEmployee& employee, const std::vector<TExceptionRecord>& records,
                             TReportWriter& writer);
    void PrintGroupSummaries(const std::vector<int>& groupIds, TReportWriter& writer);
    void PrintGroupSummary(const QString& groupName, const std::vector<TGroupEmployee>& employees,
                           TExceptions& exceptions, TReportWriter& writer);
    void PrintSectionTitle(const QString& title, TReportWriter& writer);
    void PrintColumnHeadings(const QString& should, const QString& did, TReportWriter& writer);
    static int CountDays(const std::vector<TExceptionRecord>& records);
};

// Check-outs with a reason: each with its time missed, or counted per reason.
class TKXCheckOutReasons final : public TKXReports {
    Q_DECLARE_TR_FUNCTIONS(TKXCheckOutReasons)

public:
    using TKXReports::TKXReports;

    bool IncludeDetails = false;

    void Print(TReportWriter& writer) override;

    // One closed record as the report reads it.
    struct TReasonRecord {
        TDateTime CheckIn = 0;
        TDateTime CheckOut = 0;
        TDateTime ShouldCheckIn = 0;
        TDateTime ShouldCheckOut = 0;
        double ShouldWorkFor = 0; // minutes
        double AccumWorked = 0;   // minutes
        QString Note;
        bool HasReason = false;
        QString ReasonCode;
        QString ReasonName;
    };
    // Minutes the check-out of `records[index]` cost: until the next check-in when the employee
    // came back before the scheduled end, else until the scheduled end; for the last record the
    // minutes short of the day's schedule. Signed.
    static double TimeMissed(const std::vector<TReasonRecord>& records, size_t index);

private:
    // The closed records of the period, by employee.
    std::map<int, std::vector<TReasonRecord>> LoadRecords();
    void PrintDetails(const QString& name, const std::vector<TReasonRecord>& records, TReportWriter& writer);
    void PrintSummary(const QString& name, const std::vector<TReasonRecord>& records, TReportWriter& writer);
};
