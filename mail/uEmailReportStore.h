#pragma once

#include "mail/uEmailReports.h"
#include "foundation/uSQLStringsHolder.h"

#include <QList>

class TdtmAppData;

// The automated e-mail report schedules (EMAILREPORTS) as the list and the editor keep them.
// Database failures raise EDatabaseError.
class TEmailReportStore final
{
public:
    explicit TEmailReportStore(TdtmAppData& appData);

    QList<TEmailReport> LoadAll();
    // The schedule with this id (EmailReportId 0 when there is none).
    TEmailReport Load(int emailReportId);
    // Inserts a schedule whose EmailReportId is 0, updates the others.
    void Save(const TEmailReport& schedule);
    void Delete(int emailReportId);

private:
    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
};
