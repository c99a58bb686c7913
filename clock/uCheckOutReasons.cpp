/*
 * Reads and changes the check-out reason catalog through named statements of the fCheckOutReasons
 * group, which the data module's dispatcher resolves once the constructor has linked it. Load
 * turns each row into a TCheckOutReason. Exists, Add, Update and Delete fill a statement's format
 * with values: texts go through QuoteValue and ids are passed as plain integers.
 */
#include "clock/uCheckOutReasons.h"

#include "foundation/dmAppData.h"

using namespace Qt::StringLiterals;

namespace
{
constexpr int CodeWidth = 6;
}

TCheckOutReasons::TCheckOutReasons(TdtmAppData& appData) : m_appData(appData), m_sql(u"fCheckOutReasons"_s)
{
    m_sql.SetDispatcher(&appData.SQLStringsHolderDispatcher());
}

QString TCheckOutReasons::FormatReasonEntry(const QString& code, const QString& name)
{
    // leftJustified pads but never cuts: code "AB" becomes "AB" and four blanks, then " - " and
    // the name; an 8-character code stays whole.
    return code.leftJustified(CodeWidth) + u" - "_s + name;
}

QList<TCheckOutReason> TCheckOutReasons::Load()
{
    TDBManager& db = m_appData.DBManager();
    auto rows = db.Open(m_sql.GetStatement(u"LOADREASONS"_s));
    QList<TCheckOutReason> reasons;
    for (; !rows->Eof(); rows->Next()) {
        reasons.append({rows->FieldByName(u"REASONID"_s).AsInteger(),
                        rows->FieldByName(u"REASONCODE"_s).AsString(),
                        rows->FieldByName(u"REASONNAME"_s).AsString()});
    }
    return reasons;
}

bool TCheckOutReasons::Exists(const QString& name, const QString& code, int exceptReasonId)
{
    TDBManager& db = m_appData.DBManager();
    auto count = db.OpenFmt(
        m_sql.GetStatement(u"VERIFYEXIST"_s),
        {TSQLStringsHolder::QuoteValue(name), TSQLStringsHolder::QuoteValue(code), exceptReasonId});
    // Only COUNTRESULT is read, and any count other than zero counts as a clash.
    return count->FieldByName(u"COUNTRESULT"_s).AsInteger() != 0;
}

void TCheckOutReasons::Add(const QString& name, const QString& code)
{
    m_appData.DBManager().ExecuteFmt(
        m_sql.GetStatement(u"SAVENEWREASON"_s),
        {TSQLStringsHolder::QuoteValue(name), TSQLStringsHolder::QuoteValue(code)});
}

void TCheckOutReasons::Update(int reasonId, const QString& name, const QString& code)
{
    m_appData.DBManager().ExecuteFmt(
        m_sql.GetStatement(u"UPDATEREASON"_s),
        {TSQLStringsHolder::QuoteValue(name), TSQLStringsHolder::QuoteValue(code), reasonId});
}

void TCheckOutReasons::Delete(int reasonId)
{
    // Passes only the id; the statement decides how the reason is marked.
    m_appData.DBManager().ExecuteFmt(m_sql.GetStatement(u"DELETEREASON"_s), {reasonId});
}
