#pragma once

#include <QByteArray>
#include <QString>

// The connection to a QuickBooks company: what Intuit's session manager offers, behind which any
// transport can stand (the simulated company, IIF files). Requests and responses are qbXML 4.0
// documents. Every call raises Exception with the transport's error text when it fails.
class TQBSessionManager
{
public:
    // Open modes of BeginSession.
    static constexpr int omSingleUser = 0;
    static constexpr int omMultiUser = 1;
    static constexpr int omDontCare = 2;

    virtual ~TQBSessionManager() = default;

    virtual void OpenConnection(const QString& applicationId, const QString& applicationName) = 0;
    // An empty company file means the file QuickBooks has open.
    virtual void BeginSession(const QString& companyFile, int openMode) = 0;
    // One qbXML request set in, its response set out.
    virtual QByteArray DoRequests(const QByteArray& requestSet) = 0;
    virtual void EndSession() = 0;
    // Ends a session that failed: what it collected to deliver later is dropped.
    virtual void AbandonSession() { EndSession(); }
    virtual void CloseConnection() = 0;

    // Where the transport wrote what it was sent (a file to carry to QuickBooks); empty when the
    // entries went straight into the company.
    virtual QString OutputFile() const { return {}; }
    // Whether the company's wage items can be listed; when not, the user names them.
    virtual bool ListsWageItems() const { return true; }
};
