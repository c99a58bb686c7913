#include "uEmployeeStatus.h"

#include "dmAppData.h"
#include "uPunchEngine.h"

using namespace Qt::StringLiterals;

QList<TEmployeeStatus> ReadEmployeeStatus(TdtmAppData& appData)
{
    TSQLStringsHolder statements(u"fEmployeeStatus"_s);
    statements.SetDispatcher(&appData.SQLStringsHolderDispatcher());
    TDBManager& db = appData.DBManager();
    TQueryReleaser rows(db, db.Open(statements.GetStatement(u"GETREPORT"_s)));
    QList<TEmployeeStatus> employees;
    for (; !rows->Eof(); rows->Next()) {
        employees.append({Formatters::EmployeeNameLastFirst(rows->FieldByName(u"FIRSTNAME"_s).AsString(),
                                                            rows->FieldByName(u"LASTNAME"_s).AsString()),
                          rows->FieldByName(u"LASTOPERATION"_s).AsInteger() == LastOperation::CheckedIn,
                          rows->FieldByName(u"LASTCHECKTIMESTAMP"_s).AsDateTime()});
    }
    return employees;
}
