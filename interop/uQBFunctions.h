#pragma once

#include "interop/uQBTypes.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// All traffic with QuickBooks: the employees and their payroll data, the wage items, and adding
// time-tracking entries. Every call blocks until the company answers.
class TQBFunctions final
{
    Q_DECLARE_TR_FUNCTIONS(TQBFunctions)

public:
    // The error text QuickBooks gives when its user refused this program access to the company file.
    static const QString DeniedAccessText;
    // The name under which the program asks QuickBooks for access.
    static const QString ApplicationName;

    explicit TQBFunctions(TQBSessionManagerFactory factory);
    ~TQBFunctions();

    // A session with the company file open in QuickBooks, for AddTimeSheetEntry.
    void Connect();
    void BeginCompanySession();
    // Empty when QuickBooks took the entry; otherwise its reason for refusing it.
    QString AddTimeSheetEntry(const TTimeSheetRecordExport& entry);
    void EndCompanySession();
    void Disconnect();
    // Ends whatever is open after a failure, keeping quiet about the cleanup's own failures: the
    // first failure is the one to report. A transport that collects the entries (IIF files) drops
    // those of the failed session.
    void CloseAfterFailure() noexcept;

    // Each opens a connection and session of its own and closes them again, also on failure.
    // ListEmployees appends the active employees; ListWageItems replaces the list's contents. A
    // request that QuickBooks answers with a non-zero status gives no items and no error.
    void ListEmployees(QList<TQBEmployee>& list);
    void ListWageItems(QList<TQBWage>& list);

    // Whether the transport can list wage items (otherwise the user names them) and the file the
    // last session wrote, if the transport writes one.
    bool ListsWageItems();
    QString OutputFile() const;

    // Clears `names` and adds each employee's display name with its index in `employees`. Raises
    // Exception for a missing list (a programming error).
    static void EmployeeNameList(const QList<TQBEmployee>* employees, QList<QPair<QString, int>>* names);

private:
    QByteArray Request(const QByteArray& requestSet);
    // Runs `work` inside a connection and session of its own.
    void InOwnSession(const std::function<void()>& work);
    TQBSessionManager& Manager();

    TQBSessionManagerFactory m_factory;
    std::unique_ptr<TQBSessionManager> m_manager;
    bool m_connected = false;
    bool m_inSession = false;
};
