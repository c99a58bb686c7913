#pragma once

#include "interop/uQBTypes.h"
#include "interop/uQBSessionManager.h"
#include "interop/uQBXml.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Intuit Interchange Format: the tab-separated text files QuickBooks Desktop exports lists to and
// imports time activities from (File › Utilities, and the Timer import).
namespace IIF
{

// The rows of one kind ("EMP", "TIMERHDR", ...) of a file, each a map from column heading to value.
struct TFile {
    QMap<QString, QList<QMap<QString, QString>>> Rows;
    bool Has(const QString& kind) const { return Rows.contains(kind); }
};

// Reads an IIF text (UTF-8 when it starts with a byte-order mark or is valid UTF-8, otherwise
// Windows-1252, the code page QuickBooks writes on Windows): a line "!KIND\tCOL..." names the
// columns of the "KIND\tvalue..." lines below it; quotes around a value are dropped.
TFile Parse(const QByteArray& text);
// Windows-1252 text and back. Encode gives nullopt when a character has no place in that code page.
QString FromWindows1252(const QByteArray& bytes);
std::optional<QByteArray> ToWindows1252(const QString& text);
// A value with no tab or line break in it (a blank stands in for each).
QString Field(const QString& value);

// The employee list of an IIF file as the qbXML employees QuickBooks would answer: REFNUM (or NAME)
// as list identifier, HIDDEN "Y" as inactive, SSNO, EMAIL, and the time data used for paychecks
// (IIF carries no payroll data; the time file asks QuickBooks to transfer its hours to payroll).
QList<QBXml::TNode> EmployeeRets(const TFile& file);

} // namespace IIF

// The transport for a QuickBooks on another computer: a folder both computers reach. The employee
// list is read from the newest IIF file in the folder that QuickBooks exported with employees in it;
// the time entries of a session are written to a new IIF time-activity file in the same folder,
// which QuickBooks imports as Timer activities. The file takes its name only when the session ends
// well: QuickBooks never sees a half-written one.
class TQBIIFSessionManager final : public TQBSessionManager
{
    Q_DECLARE_TR_FUNCTIONS(TQBIIFSessionManager)

public:
    explicit TQBIIFSessionManager(QString folder) : m_folder(std::move(folder)) {}
    ~TQBIIFSessionManager() override;

    void OpenConnection(const QString& applicationId, const QString& applicationName) override;
    void BeginSession(const QString& companyFile, int openMode) override;
    QByteArray DoRequests(const QByteArray& requestSet) override;
    void EndSession() override;
    void AbandonSession() override;
    void CloseConnection() override;
    QString OutputFile() const override { return m_outputName; }
    bool ListsWageItems() const override { return false; }

    // The newest .iif file of the folder with an employee list; empty when there is none.
    QString EmployeeListFile() const;

private:
    IIF::TFile ReadEmployeeList() const;
    QByteArray AddTimeActivity(const QBXml::TNode& request);
    void StartOutputFile();

    QString m_folder;
    [[noreturn]] void FailWriting() const;
    static QString UnreadableText(const QString& what);

    std::unique_ptr<QSaveFile> m_output;
    QString m_outputName;
    bool m_inSession = false;
};
