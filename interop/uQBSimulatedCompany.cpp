/*
 * Simulates a QuickBooks company in an XML file, so the interop code can run with no QuickBooks
 * present. TQBSimulatedCompanyFile holds the employees, wage items, accepted and rejected time
 * entries, an ID counter and a state that can make connecting or beginning a session fail. Load
 * and Save move it to and from disk, and Answer plays the company's side of a qbXML exchange.
 * TQBSimulatedCompany is the session manager: it reloads the file on each call, so edits made
 * between calls take effect, and only time additions write it back.
 */
#include "interop/uQBSimulatedCompany.h"
#include "interop/uQBFunctions.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;
using QBXml::Element;
using QBXml::TNode;

namespace
{

// Entries are matched on the Name element, which AddEmployee builds from first and last name.
QString FullName(const TNode& employeeRet)
{
    return employeeRet.Value(u"Name"_s);
}

} // namespace

const QString TQBSimulatedCompany::NotRunningText = u"Could not start QuickBooks."_s;

QString TQBSimulatedCompanyFile::NextListId()
{
    // The counter is incremented first and shared by employees, wage items and time entries, so
    // each gets a distinct ID; it is zero-padded to three digits, e.g. a counter at 0 gives
    // 80000001-1197000000. Load restores the counter, so IDs stay distinct across saves.
    return u"80000%1-1197000000"_s.arg(++m_sequence, 3, 10, QLatin1Char('0'));
}

QString TQBSimulatedCompanyFile::AddEmployee(const TEmployee& employee)
{
    const QString listId = NextListId();
    TNode ret = Element(u"EmployeeRet"_s);
    // First and last name are joined by a blank and trimmed, so a missing half leaves no stray
    // space; a time entry must match this name.
    ret.Children << Element(u"ListID"_s, listId)
                 << Element(u"Name"_s, QString(employee.FirstName + u' ' + employee.LastName).trimmed())
                 << Element(u"IsActive"_s, employee.Active ? u"true"_s : u"false"_s)
                 << Element(u"FirstName"_s, employee.FirstName) << Element(u"LastName"_s, employee.LastName);
    if (!employee.SSN.isEmpty())
        ret.Children << Element(u"SSN"_s, employee.SSN);
    if (!employee.Email.isEmpty())
        ret.Children << Element(u"Email"_s, employee.Email);
    // An employee without payroll gets no EmployeePayrollInfo element at all.
    if (employee.HasPayroll) {
        TNode payroll = Element(u"EmployeePayrollInfo"_s);
        payroll.Children << Element(u"PayPeriod"_s, u"Weekly"_s);
        for (const auto& [item, rate] : employee.Earnings) {
            TNode earning = Element(u"Earnings"_s);
            TNode reference = Element(u"PayrollItemWageRef"_s);
            // An empty item name gives a wage reference with no FullName child.
            if (!item.isEmpty())
                reference.Children << Element(u"FullName"_s, item);
            // The rate is stored exactly as given, so "1,250.00" keeps its comma.
            earning.Children << reference << Element(u"Rate"_s, rate);
            payroll.Children << earning;
        }
        payroll.Children << Element(u"UseTimeDataToCreatePaychecks"_s,
                                    employee.UsesTimeData ? u"UseTimeData"_s : u"DoNotUseTimeData"_s);
        ret.Children << payroll;
    }
    m_employees.append(ret);
    return listId;
}

QString TQBSimulatedCompanyFile::AddWageItem(const QString& name, const QString& wageType)
{
    const QString listId = NextListId();
    TNode ret = Element(u"PayrollItemWageRet"_s);
    ret.Children << Element(u"ListID"_s, listId) << Element(u"Name"_s, name) << Element(u"IsActive"_s, u"true"_s)
                 << Element(u"WageType"_s, wageType);
    m_wageItems.append(ret);
    return listId;
}

TQBSimulatedCompanyFile TQBSimulatedCompanyFile::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQuickBooksError(u"Cannot read the simulated company \"%1\": %2"_s.arg(fileName, file.errorString()));
    const std::optional<TNode> root = QBXml::Parse(file.readAll());
    if (!root || root->Name != u"QBSimulatedCompany"_s)
        throw EQuickBooksError(u"\"%1\" is not a simulated company file."_s.arg(fileName));
    TQBSimulatedCompanyFile company;
    company.Name = root->Attributes.value(u"name"_s);
    // A missing state attribute reads as running; an unknown name leaves State as the new company
    // has it, since the result of StateFromName is not checked.
    StateFromName(root->Attributes.value(u"state"_s, u"running"_s), company.State);
    // A missing or non-numeric sequence reads as 0.
    company.m_sequence = root->Attributes.value(u"sequence"_s).toInt();
    // Children with any other name are skipped and so are gone after the next Save.
    for (const TNode& child : root->Children) {
        if (child.Name == u"EmployeeRet"_s)
            company.m_employees.append(child);
        else if (child.Name == u"PayrollItemWageRet"_s)
            company.m_wageItems.append(child);
        else if (child.Name == u"TimeTrackingRet"_s)
            company.m_timeEntries.append(child);
        else if (child.Name == u"RejectedTimeTracking"_s)
            company.m_rejected.append(child);
    }
    return company;
}

void TQBSimulatedCompanyFile::Save(const QString& fileName) const
{
    TNode root = Element(u"QBSimulatedCompany"_s);
    root.Attributes.insert(u"name"_s, Name);
    root.Attributes.insert(u"state"_s, StateName(State));
    root.Attributes.insert(u"sequence"_s, QString::number(m_sequence));
    // Load sorts children by element name, so the order written here does not matter when reading
    // back.
    root.Children << m_employees << m_wageItems << m_timeEntries << m_rejected;
    // QSaveFile keeps the existing file intact unless the commit succeeds.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + QBXml::Write(root)) < 0 || !file.commit())
        throw EQuickBooksError(u"Cannot write the simulated company \"%1\": %2"_s.arg(fileName, file.errorString()));
}

TQBSimulatedCompanyFile TQBSimulatedCompanyFile::Sample()
{
    TQBSimulatedCompanyFile company;
    company.Name = u"Sample Bakery (simulated QuickBooks company)"_s;
    company.AddWageItem(u"Regular Pay"_s, u"HourlyRegular"_s);
    company.AddWageItem(u"Overtime Rate"_s, u"HourlyOvertime"_s);
    company.AddWageItem(u"Sick Hourly"_s, u"HourlySick"_s);
    company.AddWageItem(u"Vacation Hourly"_s, u"HourlyVacation"_s);
    company.AddWageItem(u"Bonus"_s, u"Bonus"_s);
    // The sample covers the cases the importer meets: a regular rate with a thousands separator in
    // the second employee, an employee who does not use time data, and an inactive one.
    company.AddEmployee({u"Ana"_s, u"Ortega"_s, true, u"ana.ortega@example.com"_s, u"123-45-6789"_s, true, true,
                         {{u"Regular Pay"_s, u"15.00"_s}, {u"Overtime Rate"_s, u"22.50"_s}}});
    company.AddEmployee({u"Brian"_s, u"Walsh"_s, true, u"brian.walsh@example.com"_s, u"987-65-4321"_s, true, true,
                         {{u"Regular Pay"_s, u"1,250.00"_s}, {u"Sick Hourly"_s, u"12.00"_s}}});
    company.AddEmployee({u"Carla"_s, u"Nunes"_s, true, {}, {}, true, false, {{u"Regular Pay"_s, u"14.00"_s}}});
    company.AddEmployee({u"Dmitri"_s, u"Volkov"_s, false, {}, {}, true, true, {{u"Regular Pay"_s, u"16.00"_s}}});
    return company;
}

QList<TTimeSheetRecordExport> TQBSimulatedCompanyFile::TimeEntries() const
{
    QList<TTimeSheetRecordExport> entries;
    for (const TNode& ret : m_timeEntries) {
        // Each stored entry is wrapped back into the request shape TimeTrackingEntry reads,
        // renaming the element to TimeTrackingAdd; its TxnID child goes along with it.
        TNode request = Element(u"TimeTrackingAddRq"_s);
        TNode add = ret;
        add.Name = u"TimeTrackingAdd"_s;
        request.Children.append(add);
        entries.append(QBXml::TimeTrackingEntry(request));
    }
    return entries;
}

QStringList TQBSimulatedCompanyFile::RejectedEntries() const
{
    QStringList reasons;
    for (const TNode& rejected : m_rejected)
        reasons.append(rejected.Value(u"Reason"_s));
    return reasons;
}

QByteArray TQBSimulatedCompanyFile::Answer(const QByteArray& requestSet)
{
    const std::optional<TNode> request = QBXml::FirstRequest(requestSet);
    if (!request)
        throw EQuickBooksError(u"The request is not valid qbXML."_s);
    if (request->Name == u"EmployeeQueryRq"_s) {
        // An empty list answers with status 1 and no items rather than status 0 with none.
        if (m_employees.isEmpty())
            return QBXml::ResponseSet(u"EmployeeQueryRs"_s, 1,
                                      u"A query request did not find a matching object in QuickBooks"_s, {});
        return QBXml::ResponseSet(u"EmployeeQueryRs"_s, 0, u"Status OK"_s, m_employees);
    }
    if (request->Name == u"PayrollItemWageQueryRq"_s) {
        if (m_wageItems.isEmpty())
            return QBXml::ResponseSet(u"PayrollItemWageQueryRs"_s, 1,
                                      u"A query request did not find a matching object in QuickBooks"_s, {});
        return QBXml::ResponseSet(u"PayrollItemWageQueryRs"_s, 0, u"Status OK"_s, m_wageItems);
    }
    if (request->Name == u"TimeTrackingAddRq"_s)
        return AddTimeTracking(*request);
    // Every other request gets status 3250, with a response name derived from the request's ("XRq"
    // gives "XRs").
    return QBXml::ResponseSet(request->Name.chopped(2) + u"Rs"_s, 3250,
                              u"This feature is not enabled or not available in this version of QuickBooks."_s, {});
}

QByteArray TQBSimulatedCompanyFile::AddTimeTracking(const TNode& request)
{
    const TTimeSheetRecordExport entry = QBXml::TimeTrackingEntry(request);
    const TNode* add = request.Child(u"TimeTrackingAdd"_s);
    QString reason;
    // Names are compared case-insensitively with the full Name, so a name differing only in case
    // still matches.
    const bool employeeKnown = std::any_of(m_employees.cbegin(), m_employees.cend(), [&](const TNode& ret) {
        return FullName(ret).compare(entry.EmployeeName, Qt::CaseInsensitive) == 0;
    });
    // An entry without a wage item passes this check; only a named item must exist.
    const bool itemKnown = entry.WageItemName.isEmpty()
        || std::any_of(m_wageItems.cbegin(), m_wageItems.cend(), [&](const TNode& ret) {
               return ret.Value(u"Name"_s).compare(entry.WageItemName, Qt::CaseInsensitive) == 0;
           });
    // The checks run in this order and only the first failing one gives the reason.
    if (!add)
        reason = u"The TimeTrackingAdd element is missing."_s;
    else if (!employeeKnown)
        reason = u"There is an invalid reference to QuickBooks Employee \"%1\"."_s.arg(entry.EmployeeName);
    else if (!itemKnown)
        reason = u"There is an invalid reference to QuickBooks PayrollItemWage \"%1\"."_s.arg(entry.WageItemName);
    if (!reason.isEmpty()) {
        // The rejection keeps the reason and the submitted fields; RejectedEntries lists the
        // reasons, and DoRequests saves the company after every time addition, so the rejection is
        // stored too.
        TNode rejected = Element(u"RejectedTimeTracking"_s);
        rejected.Children << Element(u"Reason"_s, reason);
        if (add)
            rejected.Children << add->Children;
        m_rejected.append(rejected);
        // Status 3140 with the reason as the message, the text AddTimeSheetEntry passes on when it
        // counts the status as refused.
        return QBXml::ResponseSet(u"TimeTrackingAddRs"_s, 3140, reason, {});
    }
    TNode ret = Element(u"TimeTrackingRet"_s);
    // add is non-null here, since a missing element already set a reason; the TxnID comes from the
    // same counter as the list IDs.
    ret.Children << Element(u"TxnID"_s, NextListId()) << add->Children;
    m_timeEntries.append(ret);
    return QBXml::ResponseSet(u"TimeTrackingAddRs"_s, 0, u"Status OK"_s, {ret});
}

QString TQBSimulatedCompanyFile::StateName(TState state)
{
    // Any state other than the two named ones is written as running.
    return state == NotRunning ? u"not-running"_s : state == Denied ? u"denied"_s : u"running"_s;
}

bool TQBSimulatedCompanyFile::StateFromName(const QString& name, TState& state)
{
    // Each state's name is tried in turn; on false, state is left untouched.
    for (TState candidate : {Running, NotRunning, Denied}) {
        if (StateName(candidate) == name) {
            state = candidate;
            return true;
        }
    }
    return false;
}

void TQBSimulatedCompany::OpenConnection(const QString&, const QString&)
{
    // A missing file counts as QuickBooks not running; the file is loaded here only for its state,
    // and a failure to load propagates as its own error.
    if (!QFile::exists(m_fileName)
        || TQBSimulatedCompanyFile::Load(m_fileName).State == TQBSimulatedCompanyFile::NotRunning)
        throw EQuickBooksError(NotRunningText, m_fileName);
    m_connected = true;
}

void TQBSimulatedCompany::BeginSession(const QString&, int)
{
    if (!m_connected)
        throw EQuickBooksError(u"The connection has not been opened."_s);
    const TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Load(m_fileName);
    // A denied state is reported only when a session begins, and its message equals
    // TQBFunctions::DeniedAccessText.
    if (company.State == TQBSimulatedCompanyFile::Denied)
        throw EQuickBooksError(TQBFunctions::DeniedAccessText);
    if (company.State == TQBSimulatedCompanyFile::NotRunning)
        throw EQuickBooksError(NotRunningText, m_fileName);
    m_inSession = true;
}

QByteArray TQBSimulatedCompany::DoRequests(const QByteArray& requestSet)
{
    if (!m_inSession)
        throw EQuickBooksError(u"The session has not been begun."_s);
    // Reloaded for every request, so a change of state in the file between calls (for example to
    // not running) takes effect mid-session.
    TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Load(m_fileName);
    if (company.State == TQBSimulatedCompanyFile::NotRunning)
        throw EQuickBooksError(NotRunningText, m_fileName);
    const QByteArray answer = company.Answer(requestSet);
    // Answer has already thrown for a set with no request, so this parse has a value; only time
    // additions, accepted or rejected, are saved, since queries change nothing.
    if (QBXml::FirstRequest(requestSet)->Name == u"TimeTrackingAddRq"_s)
        company.Save(m_fileName);
    return answer;
}

void TQBSimulatedCompany::EndSession()
{
    // Only the flag is cleared; nothing is held open between requests.
    m_inSession = false;
}

void TQBSimulatedCompany::CloseConnection()
{
    // Only the flag is cleared; the file stays as the last save left it.
    m_connected = false;
}
