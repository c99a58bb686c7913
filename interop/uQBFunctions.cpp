/*
 * Drives a QuickBooks session manager through connect, begin session, requests, end session and
 * disconnect. The factory creates the manager lazily on first use. Two flags record what actually
 * opened, so cleanup undoes only those steps. The list calls each wrap one request in a session of
 * their own through InOwnSession. Time-sheet export leaves the caller to open and close the
 * session around repeated AddTimeSheetEntry calls. Request refuses to run outside a session, and
 * the QBXml helpers turn responses into lists or refusal messages.
 */
#include "interop/uQBFunctions.h"

#include "interop/uQBXml.h"

using namespace Qt::StringLiterals;

const QString TQBFunctions::DeniedAccessText = u"The QuickBooks user has denied access"_s;
const QString TQBFunctions::ApplicationName = u"Horavant 2.0"_s;

TQBFunctions::TQBFunctions(TQBSessionManagerFactory factory) : m_factory(std::move(factory)) {}

TQBFunctions::~TQBFunctions()
{
    // A destructor must not throw, so whatever is still open is closed through the noexcept
    // cleanup; with neither flag set it does nothing.
    CloseAfterFailure();
}

void TQBFunctions::CloseAfterFailure() noexcept
{
    // The flag is cleared before the call so a throwing AbandonSession is not retried, and each
    // step has its own try so a failed abandon still lets the connection close.
    try {
        if (std::exchange(m_inSession, false))
            Manager().AbandonSession();
    } catch (const Exception&) {
    }
    try {
        Disconnect();
    } catch (const Exception&) {
    }
}

TQBSessionManager& TQBFunctions::Manager()
{
    // The factory runs once; the manager then lives as long as this object, which is what lets
    // OutputFile report the last session's file.
    if (!m_manager)
        m_manager = m_factory();
    return *m_manager;
}

void TQBFunctions::Connect()
{
    Manager().OpenConnection(QString(), ApplicationName);
    // Set only after OpenConnection returned, so a failed open never leads Disconnect to call
    // CloseConnection.
    m_connected = true;
}

void TQBFunctions::BeginCompanySession()
{
    Manager().BeginSession(QString(), TQBSessionManager::omDontCare);
    m_inSession = true;
}

QString TQBFunctions::AddTimeSheetEntry(const TTimeSheetRecordExport& entry)
{
    const QBXml::TStatus status = QBXml::ResponseStatus(Request(QBXml::TimeTrackingAddRequest(entry)));
    // An accepted entry returns an empty string; only a refused status yields text.
    if (!status.Refused())
        return {};
    // Without a message the code stands in, e.g. status 1 with no text gives "QuickBooks refused
    // the entry (status 1).".
    return status.message.isEmpty() ? tr("QuickBooks refused the entry (status %1).", "stQBREFUSEDCODE").arg(status.code)
                                    : status.message;
}

void TQBFunctions::EndCompanySession()
{
    if (!m_inSession)
        return;
    // Cleared before EndSession, so if ending throws, CloseAfterFailure does not try to abandon
    // the same session.
    m_inSession = false;
    Manager().EndSession();
}

void TQBFunctions::Disconnect()
{
    if (!m_connected)
        return;
    m_connected = false;
    Manager().CloseConnection();
}

QByteArray TQBFunctions::Request(const QByteArray& requestSet)
{
    if (!m_inSession)
        throw EQuickBooksError(tr("There is no open session with QuickBooks.", "stQBNOSESSION"));
    return Manager().DoRequests(requestSet);
}

void TQBFunctions::InOwnSession(const std::function<void()>& work)
{
    try {
        Connect();
        BeginCompanySession();
        work();
    } catch (...) {
        CloseAfterFailure();
        throw;
    }
    // Reached only when work succeeded; a throw from these two is not caught here and leaves what
    // stays open to the destructor.
    EndCompanySession();
    Disconnect();
}

void TQBFunctions::ListEmployees(QList<TQBEmployee>& list)
{
    InOwnSession([&] { list.append(QBXml::Employees(Request(QBXml::EmployeeQueryRequest()))); });
}

void TQBFunctions::ListWageItems(QList<TQBWage>& list)
{
    // Cleared first so a failed session leaves the list empty rather than holding an earlier
    // result.
    list.clear();
    InOwnSession([&] { list = QBXml::WageItems(Request(QBXml::WageItemQueryRequest())); });
}

bool TQBFunctions::ListsWageItems()
{
    return Manager().ListsWageItems();
}

QString TQBFunctions::OutputFile() const
{
    // Empty before any session has created the manager; answering does not call the factory.
    return m_manager ? m_manager->OutputFile() : QString();
}

void TQBFunctions::EmployeeNameList(const QList<TQBEmployee>* employees, QList<QPair<QString, int>>* names)
{
    if (!employees)
        throw Exception(u"Employee list is nil!"_s);
    if (!names)
        throw Exception(u"Name list is nil!"_s);
    names->clear();
    for (int i = 0; i < employees->size(); ++i)
        names->append({employees->at(i).DisplayName(), i});
}
