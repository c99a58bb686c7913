/*
 * Reads and writes EMAILREPORTS rows through named statements from the SQL strings holder, with
 * parameters bound as values. ReadSchedule is the single mapping from a row to a TEmailReport and
 * is shared by LoadAll and Load. Save writes the same fields back and chooses insert or update
 * from the id. m_sql is shared by all methods, so each one clears its parameters before building a
 * statement.
 */
#include "mail/uEmailReportStore.h"

#include "foundation/dmAppData.h"

using namespace Qt::StringLiterals;

namespace
{

TEmailReport ReadSchedule(const TQuery& row, int emailReportId)
{
    const auto field = [&](const QString& name) { return row.FieldByName(name); };
    TEmailReport schedule;
    schedule.EmailReportId = emailReportId;
    schedule.EmailAddress = field(u"EMAILADDRESS"_s).AsString();
    schedule.Reports = field(u"REPORTS"_s).AsInteger();
    schedule.DatesRange = field(u"DATESRANGE"_s).AsInteger();
    // Only exactly 1 counts as true; any other stored value reads as false.
    schedule.IncludeDetails = field(u"INCLUDEDETAILS"_s).AsInteger() == 1;
    schedule.Frequency = field(u"FRECUENCY"_s).AsInteger();
    schedule.Criteria1 = field(u"CRITERIA1"_s).AsInteger();
    schedule.Criteria2 = field(u"CRITERIA2"_s).AsInteger();
    // SENDAT holds a whole hour. Dividing by 24 gives the fraction of a day, so 14 becomes about
    // 0.5833.
    schedule.SendAtTime = field(u"SENDAT"_s).AsInteger() / 24.0;
    schedule.NextReport = field(u"NEXTREPORT"_s).AsDateTime();
    return schedule;
}

} // namespace

TEmailReportStore::TEmailReportStore(TdtmAppData& appData) : m_appData(appData), m_sql(u"uEmailReportStore"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    m_sql.SetBindsValues(true);
}

QList<TEmailReport> TEmailReportStore::LoadAll()
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    const auto rows = db.Open(m_sql.GetStatement(u"GETEMAILREPORTS"_s));
    QList<TEmailReport> schedules;
    for (; !rows->Eof(); rows->Next())
        schedules << ReadSchedule(*rows, rows->FieldByName(u"EMAILREPORTID"_s).AsInteger());
    return schedules;
}

TEmailReport TEmailReportStore::Load(int emailReportId)
{
    TDBManager& db = m_appData.DBManager();
    m_sql.ClearParams();
    const auto row = db.OpenFmt(m_sql.GetStatement(u"GETEMAILREPORT"_s), {emailReportId});
    // When no row matches, the result is a default TEmailReport, and its EmailReportId of 0 tells
    // the caller that nothing was found.
    return row->Eof() ? TEmailReport{} : ReadSchedule(*row, emailReportId);
}

void TEmailReportStore::Save(const TEmailReport& schedule)
{
    m_sql.ClearParams();
    m_sql.AddParam(u"EMAILADDRESS"_s, schedule.EmailAddress);
    m_sql.AddParam(u"REPORTS"_s, schedule.Reports);
    m_sql.AddParam(u"DATESRANGE"_s, schedule.DatesRange);
    m_sql.AddParam(u"INCLUDEDETAILS"_s, schedule.IncludeDetails ? 1 : 0);
    m_sql.AddParam(u"FRECUENCY"_s, schedule.Frequency);
    m_sql.AddParam(u"CRITERIA1"_s, schedule.Criteria1);
    m_sql.AddParam(u"CRITERIA2"_s, schedule.Criteria2);
    // This reverses the read: 0.5833 × 24 rounds back to 14. Any minutes are lost, so only whole
    // hours survive a save.
    m_sql.AddParam(u"SENDAT"_s, qRound(schedule.SendAtTime * 24));
    m_sql.AddParam(u"EMAILREPORTID"_s, schedule.EmailReportId);
    // The date is stored as the text the data module formats for SQL.
    m_sql.AddParam(u"NEXTREPORT"_s, m_appData.FormatDateTimeForSQL(schedule.NextReport));
    m_appData.DBManager().Execute(
        m_sql.GetStatement(schedule.EmailReportId > 0 ? u"UPDATEEMAILREPORT"_s : u"INSERTEMAILREPORT"_s));
}

void TEmailReportStore::Delete(int emailReportId)
{
    m_sql.ClearParams();
    m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"DELETEEMAILREPORT"_s), {emailReportId});
}
