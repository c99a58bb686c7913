#pragma once

#include "uDateTime.h"
#include "uExceptions.h"
#include "uQBSessionManager.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TAppRegistry;

// One active QuickBooks employee with the payroll data the import and the export use.
struct TQBEmployee {
    QString ListId;
    QString FirstName;
    QString LastName;
    QString Email;
    QString SSN;
    bool UsesTimeData = false; // "Use time data to create paychecks" is set
    QStringList Earnings;      // "WAGE ITEM FULL NAME=rate", one per earning that names its item

    // Last name, ", " when both parts are there, first name.
    QString DisplayName() const;
};

// Kinds of time a wage item pays, as the export matches them.
enum TQBWageCategory : int { wcRegular = 0, wcExtra = 1, wcSick = 2, wcVacation = 3, wcOther = 4 };

// Whether a wage item's upper-cased name names that kind of time: REGULAR or NORMAL, EXTRA or
// OVER, SICK, VACATION.
bool WageNameMatches(const QString& upperName, TQBWageCategory kind);

// One payroll wage item.
struct TQBWage {
    QString ListId;
    QString Name;
    int Category = wcOther;

    // From the wage type's code: 5 regular, 4 overtime, 6 sick, 7 vacation, anything else other.
    static int CategoryOfWageType(int wageTypeCode);
};

// One time-tracking entry to add: who, which day, which wage item, how long.
struct TTimeSheetRecordExport {
    QString EmployeeName; // QuickBooks full name: first and last name joined by one blank
    TDateTime Date = 0;   // its date part is the day
    QString WageItemName;
    quint16 Hours = 0;
    quint16 Minutes = 0;
};

// A failure of the QuickBooks connection; Message() is the transport's own error text, which
// callers compare with DeniedAccessText.
class EQuickBooksError : public Exception
{
public:
    using Exception::Exception;
};

// A failure whose Message() is already written for the user (no transport configured, an IIF file
// that cannot be read or written): callers show it as it stands.
class EQuickBooksFileError : public EQuickBooksError
{
public:
    using EQuickBooksError::EQuickBooksError;
};

// Makes the session manager of the configured transport.
using TQBSessionManagerFactory = std::function<std::unique_ptr<TQBSessionManager>()>;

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

// The transports a user can configure (setting QuickBooksTransport).
enum TQBTransportKind : int { qtNone = 0, qtSimulatedCompany = 1, qtIIFFiles = 2 };

// The session manager of the transport the settings name (QuickBooksTransport with
// QuickBooksLocation: the simulated company's file, or the folder of IIF files). Raises
// EQuickBooksFileError when none is configured.
TQBSessionManagerFactory QBSessionManagerFactory(const TAppRegistry& settings);
