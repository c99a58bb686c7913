/*
 * Holds named SQL statements per dialect set, loaded from <holder>.<SET>.sql files, and fills
 * <#NAME> placeholders in them from NAME=value parameters. GetStatement looks in the active set,
 * falls back to other sets in default mode, and passes the text to FillPlaceholders. When values
 * are bound, placeholders become STX/ETX markers that BoundValues::Extract later turns into :hv1,
 * :hv2 names plus a list of values. A dispatcher keeps its registered holders on one active set.
 */
#include "foundation/uSQLStringsHolder.h"

#include "foundation/LibStringUtils.h"
#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The value of the first "NAME=value" line whose name equals `name` without regard to case.
bool FindValue(const QStringList& lines, QStringView name, QString* value)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // The name must fill everything before the first '=', so the line "IDX=1" does not match
        // "ID"; for name "id" and line "ID=5", eq is 2 and the value becomes "5".
        if (eq == name.size() && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            *value = line.mid(eq + 1);
            return true;
        }
    }
    return false;
}

// A marker: STX, its kind (T text, I whole number, F number with decimals), the value (text as
// hexadecimal UTF-8), ETX.
constexpr QChar MarkerStart = QChar(0x02);
constexpr QChar MarkerEnd = QChar(0x03);

// A value outside a literal that binds as a number, or stays in the text as names and numbers.
const QRegularExpression& WholeNumber()
{
    // At most 18 digits, so toLongLong always fits a qint64; longer digit runs fall through to
    // DecimalNumber.
    static const QRegularExpression pattern(u"^-?[0-9]{1,18}$"_s);
    return pattern;
}
const QRegularExpression& DecimalNumber()
{
    static const QRegularExpression pattern(u"^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"_s);
    return pattern;
}
const QRegularExpression& NamesAndNumbers()
{
    // Letters, digits, underscore, dot, comma and space only; an empty value matches too.
    static const QRegularExpression pattern(u"^[A-Za-z0-9_., ]*$"_s);
    return pattern;
}

// Whether `pos` of `text` lies inside a quoted literal (a doubled quote inside one counts twice).
bool InsideLiteral(const QString& text, qsizetype pos)
{
    // In "a = 'x' and <#P>" two quotes precede the placeholder, so it lies outside; an escaped ''
    // adds two and leaves the parity unchanged.
    return QStringView(text).left(pos).count(u'\'') % 2 != 0;
}

// Whether text[from, to) is the whole of a quoted literal.
bool WholeLiteral(const QString& text, qsizetype from, qsizetype to)
{
    // The quote before `from` must itself open a literal, which means an even number of quotes
    // precede it.
    return from > 0 && to < text.size() && text[from - 1] == u'\'' && text[to] == u'\'' &&
           !InsideLiteral(text, from - 1);
}

// What stands outside literals for a bound holder's value: the marker of a number, or what is no
// value (names, lists) as it is; anything else raises.
QString OutsideLiterals(const QString& value, const QString& placeholder)
{
    // Order matters: "42" binds as an integer, "4.2" falls through to a double, and only
    // non-numeric values meet the names-and-numbers test.
    if (WholeNumber().match(value).hasMatch())
        return BoundValues::Marker(value.toLongLong());
    if (DecimalNumber().match(value).hasMatch())
        return BoundValues::Marker(value.toDouble());
    if (NamesAndNumbers().match(value).hasMatch())
        return value;
    throw Exception(TSQLStringsHolder::tr("The parameter %1 holds a text that cannot stand in the statement.",
                                          "stPARAMETERNOTINTEXT")
                        .arg(placeholder));
}

} // namespace

// Int and LongLong become kind I, Double becomes kind F with 17 significant digits so the value
// survives the round trip; any other value travels as hexadecimal UTF-8, so the text "ab" becomes
// "6162".
QString BoundValues::Marker(const QVariant& value)
{
    QString payload;
    QChar kind = u'T';
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        kind = u'I';
        payload = QString::number(value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        kind = u'F';
        payload = QString::number(value.toDouble(), 'g', 17);
    } else {
        payload = QString::fromLatin1(value.toString().toUtf8().toHex());
    }
    return MarkerStart + kind + payload + MarkerEnd;
}

QString BoundValues::Extract(const QString& sql, QList<QPair<QString, QVariant>>& values)
{
    // A statement without STX is returned unchanged and adds nothing to `values`.
    if (!sql.contains(MarkerStart))
        return sql;
    QString result;
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const qsizetype start = sql.indexOf(MarkerStart, pos);
        const qsizetype end = start < 0 ? -1 : sql.indexOf(MarkerEnd, start);
        // An unterminated marker, or one with no kind character, ends the scan; the rest of the
        // text is copied as it stands.
        if (end < 0 || end - start < 2) {
            result += QStringView(sql).mid(pos);
            break;
        }
        result += QStringView(sql).mid(pos, start - pos);
        const QChar kind = sql.at(start + 1);
        const QString payload = sql.mid(start + 2, end - start - 2);
        QVariant value;
        if (kind == u'I')
            value = payload.toLongLong();
        else if (kind == u'F')
            value = payload.toDouble();
        else // an empty text is bound as one, never as a null
            value = payload.isEmpty() ? QString(u""_s)
                                      : QString::fromUtf8(QByteArray::fromHex(payload.toLatin1()));
        // Names follow the count already in `values`, so a second marker becomes :hv2, even across
        // calls that share the list.
        const QString name = u":hv"_s + QString::number(values.size() + 1);
        values.append({name, value});
        result += name;
        pos = end + 1;
    }
    return result;
}

const QStringList& Dialect::SetNames()
{
    // The constructor adds one set per entry, in this order, so GetStatement can use
    // Dialect::MSSQL as a set index.
    static const QStringList names{u"LOCAL"_s, u"INTERBASE"_s, u"MSSQL"_s, u"MYSQL"_s, u"ORACLE"_s, u"POSTGRES"_s};
    return names;
}

// ---- TSQLStringsHolder_CollectionItem

void TSQLStringsHolder_CollectionItem::SetName(const QString& name)
{
    // Names are stored trimmed and upper-case, so "mssql " and "MSSQL" collide; an empty name
    // skips the check, so several sets may stay unnamed.
    const QString normalised = name.trimmed().toUpper();
    if (!normalised.isEmpty()) {
        for (int i = 0; i < m_holder->LanguageCount(); ++i) {
            const auto& other = m_holder->Language(i);
            if (&other != this && other.Name() == normalised)
                throw Exception(
                    QCoreApplication::translate("TSQLStringsHolder", "Name already exists!", "stNAMEEXISTS"));
        }
    }
    m_name = normalised;
}

QString TSQLStringsHolder_CollectionItem::DisplayName() const
{
    return m_name.isEmpty() ? u"(unnamed)"_s : m_name;
}

QString TSQLStringsHolder_CollectionItem::Statement(const QString& name) const
{
    QString text;
    FindValue(m_strings, name, &text);
    return text;
}

// ---- TSQLStringsHolder

TSQLStringsHolder::TSQLStringsHolder(QObject* parent) : QObject(parent)
{
    // Set indexes match SetNames only until sets are added or deleted.
    for (const QString& name : Dialect::SetNames())
        AddLanguage().SetName(name);
}

TSQLStringsHolder::TSQLStringsHolder(const QString& holderName, QObject* parent) : TSQLStringsHolder(parent)
{
    setObjectName(holderName);
    LoadSets(holderName);
}

TSQLStringsHolder::~TSQLStringsHolder()
{
    if (m_dispatcher)
        m_dispatcher->UnregisterHolder(this);
}

void TSQLStringsHolder::LoadSets(const QString& holderName, const QString& directory)
{
    bool anyFile = false;
    for (auto& set : m_languages) {
        QFile file(directory + u'/' + holderName + u'.' + set->Name() + u".sql"_s);
        // A set without a file is emptied rather than keeping statements from an earlier load.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            set->Strings().clear();
            continue;
        }
        anyFile = true;
        set->Strings() = ParseStatementFile(QString::fromUtf8(file.readAll()), file.fileName());
    }
    if (!anyFile)
        throw Exception(
            tr("No statement set found for %1 in %2.", "stNOSTATEMENTSET").arg(holderName, directory));
}

QStringList TSQLStringsHolder::ParseStatementFile(const QString& contents, const QString& origin)
{
    QStringList lines;
    QSet<QString> names;
    const QStringList fileLines = contents.split(u'\n');
    for (qsizetype number = 0; number < fileLines.size(); ++number) {
        QString line = fileLines.at(number);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const auto fail = [&](const QString& what) {
            throw Exception(
                tr("%1, line %2: %3", "stSTATEMENTFILEERROR").arg(origin).arg(number + 1).arg(what));
        };
        // Blank lines and lines starting with -- are skipped; a comment indented by a blank counts
        // as a continuation instead.
        if (line.trimmed().isEmpty() || line.startsWith(u"--"_s))
            continue;
        if (line.front().isSpace()) {
            if (lines.isEmpty())
                fail(tr("continuation line without a statement", "stSTATEMENTCONTINUATION"));
            // Continuations join the previous statement with a tab, which GetStatement turns into
            // a space: "SEL=SELECT *" followed by "  FROM T" gives "SELECT * FROM T".
            lines.last() += u'\t' + line.trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // An eq of 0 (no name) or -1 (no '=') is rejected.
        if (eq <= 0)
            fail(tr("expected NAME=statement", "stSTATEMENTEXPECTED"));
        const QString name = line.left(eq).toUpper();
        if (names.contains(name))
            fail(tr("statement %1 is defined twice", "stSTATEMENTTWICE").arg(name));
        names.insert(name);
        lines.append(line);
    }
    return lines;
}

TSQLStringsHolder_CollectionItem& TSQLStringsHolder::AddLanguage()
{
    m_languages.push_back(std::make_unique<TSQLStringsHolder_CollectionItem>(this));
    return *m_languages.back();
}

void TSQLStringsHolder::DeleteLanguage(int index)
{
    m_languages.erase(m_languages.begin() + index);
}

void TSQLStringsHolder::SetActiveLanguage(int index)
{
    if (!m_loading && (index < 0 || index >= LanguageCount()))
        throw Exception(tr("Invalid language index!", "stINVALIDLANGUAGE"));
    m_activeLanguage = index;
}

void TSQLStringsHolder::SetDispatcher(TSQLStringsHolderDispatcher* dispatcher)
{
    if (m_dispatcher)
        m_dispatcher->UnregisterHolder(this);
    m_dispatcher = dispatcher;
    if (dispatcher) {
        dispatcher->RegisterHolder(this);
        // A holder joining a dispatcher takes its dialect at once; leaving the earlier dispatcher
        // first keeps the holder registered with one at most.
        SetDialect(dispatcher->Dialect());
    }
}

void TSQLStringsHolder::AddParam(const QString& name, const QString& value)
{
    // Parameters are kept as NAME=value lines, the same form as statements, so FindValue serves
    // both; for a repeated name the earlier value wins.
    m_params.append(name + u'=' + value);
}

void TSQLStringsHolder::AddParam(const QString& name, qint64 value)
{
    m_params.append(name + u'=' + QString::number(value));
}

QString TSQLStringsHolder::StatementIn(int set, const QString& name) const
{
    return set >= 0 && set < LanguageCount() ? m_languages[size_t(set)]->Statement(name) : QString();
}

QString TSQLStringsHolder::GetStatement(const QString& name) const
{
    // Lookup order in default mode: the active set, then the MSSQL set, then every set from index
    // 0 until one has the statement.
    QString text = StatementIn(m_activeLanguage, name);
    if (text.isEmpty() && m_defaultSQLMode) {
        text = StatementIn(Dialect::MSSQL, name);
        for (int set = 0; text.isEmpty() && set < LanguageCount(); ++set)
            text = StatementIn(set, name);
    }
    if (text.isEmpty())
        throw Exception(tr("The statement %1 does not exist.", "stSTATEMENTUNKNOWN").arg(name), objectName());
    text.replace(u'\t', u' ');
    if (m_params.isEmpty())
        return text;
    try {
        return FillPlaceholders(text, m_params, m_bindsValues);
    } catch (const Exception& error) {
        // The error is raised again with the holder and statement name as details, such as
        // "Holder.SELECT_X".
        throw Exception(error.Message(), objectName() + u'.' + name);
    }
}

QString TSQLStringsHolder::FillPlaceholders(const QString& text, const QStringList& params, bool bind)
{
    QString result = text;
    qsizetype pos = 0;
    while (pos + 1 < result.size()) {
        if (result[pos] != u'<' || result[pos + 1] != u'#') {
            ++pos;
            continue;
        }
        const qsizetype close = result.indexOf(u'>', pos + 2);
        if (close < 0)
            throw Exception(tr("The end of the parameter %1 is undefined.", "stPARAMETERENDUNDEFINED")
                                .arg(result.mid(pos)));
        QStringView tag = QStringView(result).mid(pos + 2, close - pos - 2);
        // A trailing slash is dropped, so <#ID/> and <#ID> name the same parameter.
        if (tag.endsWith(u'/'))
            tag.chop(1);
        QString value;
        if (!FindValue(params, tag, &value))
            throw Exception(tr("The parameter %1 has no value.", "stPARAMETERNOVALUE")
                                .arg(result.mid(pos, close - pos + 1)));
        qsizetype from = pos;
        qsizetype to = close + 1;
        // A placeholder that is a whole quoted literal becomes a text marker that also replaces
        // the quotes: for "WHERE N = '<#N>'", from and to widen by one each. Outside literals it
        // becomes a number marker or stays as names. Everything else, and everything when not
        // binding, is quoted in place.
        if (bind && WholeLiteral(result, from, to)) {
            value = BoundValues::Marker(StorableText(value)); // the marker takes the quotes' place
            --from;
            ++to;
        } else if (bind && !InsideLiteral(result, pos)) {
            value = OutsideLiterals(value, result.mid(pos, close - pos + 1));
        } else {
            value = QuoteValue(value);
        }
        result.replace(from, to - from, value);
        // The inserted value is never scanned for placeholders.
        pos = from + value.size();
    }
    return result;
}

QString TSQLStringsHolder::QuoteValue(const QString& value)
{
    return DoubleQuotes(value);
}

// ---- TSQLStringsHolderDispatcher

void TSQLStringsHolderDispatcher::SetActiveLanguage(int index)
{
    m_activeLanguage = index;
    for (TSQLStringsHolder* holder : std::as_const(m_holders)) {
        // Holders with fewer sets than the index keep their current set, while the dispatcher
        // still records the index.
        if (holder->LanguageCount() > index)
            holder->SetActiveLanguage(index);
    }
}

void TSQLStringsHolderDispatcher::RegisterHolder(TSQLStringsHolder* holder)
{
    if (!m_holders.contains(holder))
        m_holders.append(holder);
}

void TSQLStringsHolderDispatcher::UnregisterHolder(TSQLStringsHolder* holder)
{
    m_holders.removeAll(holder);
}
