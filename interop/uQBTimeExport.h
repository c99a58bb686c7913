#pragma once

#include "interop/uQBFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TdtmAppData;
class TSQLStringsHolder;

// A program employee as the export lists it: "LASTNAME, FIRSTNAME" with its id.
struct TExportEmployee {
    int EmployeeId = 0;
    QString ListText;
};

// One employee's entries of the period, ready to send.
struct TEmployeeTimeSheet {
    TExportEmployee Employee;
    QList<TTimeSheetRecordExport> Entries;
};

// What an export sent: the entries QuickBooks took, and a line for each it refused with its reason.
struct TExportSummary {
    int Exported = 0;
    QStringList Refused;
};

// Time of a kind is to be sent but no wage item is chosen for it; Message() says which to choose.
class EWageItemMissing : public Exception
{
public:
    using Exception::Exception;
};

// The worker behind the time export: lists the employees on both sides, the wage items, and sends
// each chosen employee's worked time day by day as time-tracking entries, split into regular, extra,
// sick and vacation hours by the time calculator.
class TExportTimesToQuickBooks final
{
    Q_DECLARE_TR_FUNCTIONS(TExportTimesToQuickBooks)

public:
    // The wage item names for regular, extra, sick and vacation time, in that order.
    using TWageNames = std::array<QString, 4>;
    // Progress 0-100 and a line for the log.
    using TProgress = std::function<void(int percent, const QString& line)>;

    TExportTimesToQuickBooks(TdtmAppData& appData, TQBSessionManagerFactory factory);
    ~TExportTimesToQuickBooks();

    void SetProgress(TProgress progress) { m_progress = std::move(progress); }

    // EMPLOYEELIST: every employee, active or not, sorted by list text.
    QList<TExportEmployee> ProgramEmployees();

    // Lists the QuickBooks employees (raises EQuickBooksError when QuickBooks does not answer).
    void LoadQuickBooksEmployees();
    // The QuickBooks employee whose display name is `listText` without regard to case (the first
    // of several); nullptr when there is none.
    const TQBEmployee* FindQuickBooksEmployee(const QString& listText) const;

    // Lists the wage items; the names of those of a known kind, in QuickBooks' order.
    void LoadWageItems();
    QStringList WageNames() const;
    // Whether the transport lists wage items at all (otherwise the user types their names).
    bool ListsWageItems() { return m_qb.ListsWageItems(); }
    // The first name of that kind in the list; -1 when none matches.
    static int PreselectIndex(const QStringList& names, TQBWageCategory kind);

    // Every employee's entries of the days start..end, read from the database and sent nowhere.
    // Raises EWageItemMissing when an entry's kind of time has no wage item.
    QList<TEmployeeTimeSheet> Prepare(const QList<TExportEmployee>& employees, QDate start, QDate end,
                                      const TWageNames& wages);
    // Sends the entries in one session; every answer is read, and an entry QuickBooks refuses is
    // logged with its reason. Raises on a QuickBooks failure after closing the session; what was
    // sent stays sent.
    TExportSummary Send(const QList<TEmployeeTimeSheet>& sheets);
    // Prepare, then Send.
    TExportSummary Export(const QList<TExportEmployee>& employees, QDate start, QDate end, const TWageNames& wages);
    // The file the transport wrote the entries to, when it writes one.
    QString OutputFile() const { return m_qb.OutputFile(); }

    // Whole hours and minutes of an amount of hours; minutes round half to even, 60 carries over.
    static void SplitHours(double hours, quint16& wholeHours, quint16& minutes);

private:
    QList<TTimeSheetRecordExport> EmployeeEntries(int employeeId, QDate start, QDate end, const TWageNames& wages);
    static QString WageListName(size_t kind);
    void Log(int percent, const QString& line);

    TdtmAppData& m_appData;
    std::unique_ptr<TSQLStringsHolder> m_sqlStrings;
    TQBFunctions m_qb;
    QList<TQBEmployee> m_qbEmployees;
    QList<QPair<QString, int>> m_qbNames;
    QList<TQBWage> m_wageItems;
    TProgress m_progress;
};
