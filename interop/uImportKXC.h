#pragma once

// Import of a version-1 database: its employees (with pictures and fingerprint templates), their
// punches as check records, and a few company options. The import only adds; it never changes an
// existing employee or punch. Everything it adds is one transaction: a failure or a cancellation
// leaves the database as it was.

#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"
#include "interop/uVersion1File.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class TdtmAppData;

// A file that cannot be imported; nothing was changed. Caption and Message() are for the error box.
class EImportFileError : public Exception
{
public:
    EImportFileError(QString caption, QString message, QString details = {})
        : Exception(std::move(message), std::move(details)), m_caption(std::move(caption))
    {
    }
    const QString& Caption() const noexcept { return m_caption; }

private:
    QString m_caption;
};

// The import was stopped by the user; nothing was changed.
class EImportCancelled : public Exception
{
public:
    using Exception::Exception;
};

// One check record made from version-1 punch rows; a check-out of 0 is an open record.
struct TImportedRecord {
    TDateTime checkIn = 0;
    TDateTime checkOut = 0;
    bool modified = false;
    bool operator==(const TImportedRecord&) const = default;
};

// The check records of one employee, and the check-outs that had no check-in.
struct TImportedPunches {
    QList<TImportedRecord> records;
    int skippedCheckOuts = 0;
};

struct TImportSummary {
    int employees = 0;
    int templates = 0;
    int records = 0;
    int openRecords = 0;
    int skippedCheckOuts = 0;
};

class TDBImportKXC1 final
{
    Q_DECLARE_TR_FUNCTIONS(TDBImportKXC1)

public:
    // Parts done and the total; false stops the import (it is then rolled back).
    using TProgress = std::function<bool(int done, int total)>;

    explicit TDBImportKXC1(TdtmAppData& appData);

    // The checks made when the user picks the file, before anything is read: an extension other
    // than .mdb, a file that does not exist, a database of this version, something that is not a
    // regular file, or a file the user may not read.
    static std::optional<EImportFileError> CheckFileName(const QString& fileName);

    void SetProgressHandler(TProgress progress) { m_progress = std::move(progress); }

    // Raises EImportFileError when the file cannot be used, EImportCancelled when the progress
    // handler stopped it, Exception when the database refused (the message says nothing was
    // imported; the details carry the driver's text). In every case nothing was changed, except when
    // the answer to the commit was lost and the database could not be reached to look: the message
    // then says it is not known whether the import was saved. A commit whose answer was lost but
    // that was stored is a success.
    TImportSummary Import(const QString& fileName);

    // Pairs one employee's punch rows (in CHECKID order) into check records: a check-in and the
    // check-out that follows it; a check-in with no check-out after it stays open; a check-out with
    // no check-in before it is skipped. Times are cut to whole minutes.
    static TImportedPunches PairPunches(const QList<TVersion1Punch>& punches);

    // The closing message: the default password, and the check-outs that could not be imported.
    static QString DoneMessage(const TImportSummary& summary);

private:
    static EImportFileError UnreadableFile(const QString& fileName, const QString& reason);
    // Everything the file adds, in one transaction; when the answer to its commit is lost, whether it
    // was stored is looked up by its last audit row. `fileName` without its folder.
    TImportSummary Store(const TVersion1Database& v1, const QStringList& passwords, const QString& fileName);
    void DropLeftoverMappingTable();
    int ImportGroup(int tolerance);
    QStringList HashPasswords(const QList<TVersion1User>& users);
    int InsertEmployee(const TVersion1User& user, const QString& password, int groupId);
    QString UniqueFirstName(const QString& firstName, const QString& lastName);
    int Administrator();
    void InsertRecords(int employeeId, const TImportedPunches& punches, int administrator, TImportSummary& summary);
    void Advance(int parts = 1);

    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
    TProgress m_progress;
    int m_done = 0;
    int m_total = 0;
};
