#pragma once

#include "interop/uQBSessionManager.h"
#include "interop/uQBXml.h"

#include <QList>
#include <QString>

// A STAND-IN for QuickBooks, for tests and for trying the program without it: a company kept in
// one XML file of qbXML elements (employees with their payroll data, wage items, and every time
// entry received). It answers the employee query, the wage item query and the time-tracking add
// as QuickBooks does, and can play QuickBooks not running or its user denying access.
//
//   <QBSimulatedCompany state="running|not-running|denied" name="...">
//     <EmployeeRet>...</EmployeeRet> <PayrollItemWageRet>...</PayrollItemWageRet>
//     <TimeTrackingRet>...</TimeTrackingRet> <RejectedTimeTracking>...</RejectedTimeTracking>
//   </QBSimulatedCompany>
class TQBSimulatedCompanyFile final
{
public:
    enum TState { Running, NotRunning, Denied };

    // One employee as the company holds it.
    struct TEmployee {
        QString FirstName;
        QString LastName;
        bool Active = true;
        QString Email;
        QString SSN;
        bool HasPayroll = true;                   // payroll information present
        bool UsesTimeData = true;                 // "Use time data to create paychecks"
        QList<QPair<QString, QString>> Earnings;  // wage item full name (may be empty), rate text
    };

    QString Name = QStringLiteral("Simulated Company (stand-in for QuickBooks)");
    TState State = Running;

    // Adds an employee or wage item with a new list identifier; returns that identifier.
    QString AddEmployee(const TEmployee& employee);
    QString AddWageItem(const QString& name, const QString& wageType);

    // Reads a company file; raises Exception naming the file when it cannot be read.
    static TQBSimulatedCompanyFile Load(const QString& fileName);
    // Writes it whole (atomically); raises Exception when it cannot be written.
    void Save(const QString& fileName) const;
    // A small bakery with four employees (one inactive, one without time data) and the usual
    // hourly wage items, for trying the program.
    static TQBSimulatedCompanyFile Sample();

    // The time entries received and accepted, in order.
    QList<TTimeSheetRecordExport> TimeEntries() const;
    // Those QuickBooks would have refused (an unknown employee or wage item), with the reason.
    QStringList RejectedEntries() const;

    // The qbXML answer to one request set; adds received time entries to this company.
    QByteArray Answer(const QByteArray& requestSet);

    static QString StateName(TState state);
    static bool StateFromName(const QString& name, TState& state);

private:
    QString NextListId();
    QByteArray AddTimeTracking(const QBXml::TNode& request);

    QList<QBXml::TNode> m_employees;
    QList<QBXml::TNode> m_wageItems;
    QList<QBXml::TNode> m_timeEntries;
    QList<QBXml::TNode> m_rejected;
    int m_sequence = 0;
};

// The session manager over a simulated company file: reads it at each connection, writes the
// time entries it receives back into it.
class TQBSimulatedCompany final : public TQBSessionManager
{
public:
    // The error texts the company gives, as QuickBooks words them.
    static const QString NotRunningText;

    explicit TQBSimulatedCompany(QString fileName) : m_fileName(std::move(fileName)) {}

    void OpenConnection(const QString& applicationId, const QString& applicationName) override;
    void BeginSession(const QString& companyFile, int openMode) override;
    QByteArray DoRequests(const QByteArray& requestSet) override;
    void EndSession() override;
    void CloseConnection() override;

private:
    QString m_fileName;
    bool m_connected = false;
    bool m_inSession = false;
};
