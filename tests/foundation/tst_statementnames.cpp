// Every statement name the program asks a holder for has a text in that holder for every dialect.
// The names come from the sources themselves, so a statement renamed in one place, misspelt, or
// missing from a holder fails here and not first at a station.
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& LiteralPattern()
{
    static const QRegularExpression pattern(uR"re((?:u"(\w+)"_s|QStringLiteral\("(\w+)"\)))re"_s);
    return pattern;
}

QStringList LiteralsIn(QStringView text)
{
    QStringList literals;
    for (const auto& match : LiteralPattern().globalMatch(text))
        literals.append(match.captured(1) + match.captured(2));
    return literals;
}

// Skips the literal that starts at `i` with `quote`; the position of its closing quote.
qsizetype PastLiteral(const QString& text, qsizetype i, QChar quote = u'"')
{
    for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == u'\\')
            ++i;
    return i;
}

// The source with its comments, character literals and raw strings blanked out, so that brackets
// and quotes in them cannot mislead the scan; ordinary string literals stay.
QString CodeOnly(const QString& source)
{
    QString code = source;
    const auto blank = [&code](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < qMin(to, code.size()); ++k)
            if (code[k] != u'\n')
                code[k] = u' ';
        return qMin(to, code.size());
    };
    for (qsizetype i = 0; i < code.size();) {
        const QStringView rest = QStringView(code).mid(i);
        if (rest.startsWith(u"//")) {
            const qsizetype end = code.indexOf(u'\n', i);
            i = blank(i, end < 0 ? code.size() : end);
        } else if (rest.startsWith(u"/*")) {
            const qsizetype end = code.indexOf(u"*/"_s, i + 2);
            i = blank(i, end < 0 ? code.size() : end + 2);
        } else if (rest.startsWith(u"R\"")) { // R"delimiter( ... )delimiter"
            const qsizetype open = code.indexOf(u'(', i + 2);
            const QString close = u')' + code.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = open < 0 ? -1 : code.indexOf(close, open);
            i = blank(i, end < 0 ? code.size() : end + close.size());
        } else if (code[i] == u'"') {
            i = PastLiteral(code, i) + 1;
        } else if (code[i] == u'\'' && !(i > 0 && code[i - 1].isDigit())) { // not 10'000
            i = blank(i, PastLiteral(code, i, u'\'') + 1);
        } else {
            ++i;
        }
    }
    return code;
}

// The position just past the bracket that closes the one at `open`; -1 when it is not closed.
qsizetype PastClosing(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            i = PastLiteral(text, i);
        else if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0)
            return i + 1;
    }
    return -1;
}

// The arguments of the call (or parameters of the definition) whose '(' is at `open`, trimmed.
QStringList Arguments(const QString& text, qsizetype open)
{
    QStringList arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            i = PastLiteral(text, i);
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (depth > 0 && (c == u')' || c == u']' || c == u'}')) {
            --depth;
        } else if (depth == 0 && (c == u',' || c == u')')) {
            arguments.append(text.mid(start, i - start).trimmed());
            start = i + 1;
            if (c == u')')
                break;
        }
    }
    return arguments;
}

// Where statement names are asked for in the sources:
// - the statement argument of GetStatement, and of every function or lambda that hands one of its
//   QString parameters on to GetStatement (or to such a function), wherever it is defined;
// - the names of a braced list whose loop variable such a call is given.
// Names built at run time or kept in tables of data are not seen; the lookup itself raises for
// those, and their own tests name them.
class TStatementScan final {
public:
    void AddSource(const QString& file, const QString& text) { m_sources.append({file, CodeOnly(text)}); }

    // The statement names asked for per file, with the holders each file names (or, for a file
    // naming none, the holders of the files that define the function it calls).
    struct TUse {
        QString File;
        QString Name;
        QStringList Holders;
    };
    QList<TUse> Uses(const QSet<QString>& holderNames)
    {
        FindLookupFunctions();
        QHash<QString, QSet<QString>> holdersOfFunction;
        for (const auto& source : std::as_const(m_sources))
            for (const QString& function : DefinedLookups(source.second).keys())
                holdersOfFunction[function] += HoldersNamedIn(source.second, holderNames);
        // A file that names no holder hands its lookups the holders of the lookups they call.
        for (int depth = 0; depth < 3; ++depth)
            for (const auto& source : std::as_const(m_sources)) {
                if (!HoldersNamedIn(source.second, holderNames).isEmpty())
                    continue;
                QSet<QString> called;
                for (const auto& [function, argument] : StatementArguments(source.second))
                    called += holdersOfFunction.value(function);
                for (const QString& function : DefinedLookups(source.second).keys())
                    holdersOfFunction[function] += called;
            }

        QList<TUse> uses;
        for (const auto& source : std::as_const(m_sources)) {
            const QString& text = source.second;
            const QSet<QString> own = HoldersNamedIn(text, holderNames);
            QSet<QString> seen;
            const auto add = [&](const QString& name, const QSet<QString>& holders) {
                if (!seen.contains(name)) {
                    seen.insert(name);
                    uses.append({source.first, name, QStringList(holders.cbegin(), holders.cend())});
                }
            };
            for (const auto& [function, argument] : StatementArguments(text))
                for (const QString& name : LiteralsIn(argument))
                    add(name, own.isEmpty() ? holdersOfFunction.value(function) : own);
            for (const QString& name : LoopNames(text))
                add(name, own);
        }
        return uses;
    }

private:
    // (function, its statement argument) of every call of a lookup function in `text`.
    QList<std::pair<QString, QString>> StatementArguments(const QString& text) const
    {
        QList<std::pair<QString, QString>> found;
        static const QRegularExpression anyCall(uR"re(\b(\w+)\s*\()re"_s);
        for (const auto& call : anyCall.globalMatch(text)) {
            const auto lookup = m_lookups.constFind(call.captured(1));
            if (lookup == m_lookups.cend())
                continue;
            const QStringList arguments = Arguments(text, call.capturedEnd() - 1);
            for (const int position : *lookup)
                if (position < arguments.size())
                    found.append({lookup.key(), arguments.at(position)});
        }
        return found;
    }

    bool HandsOn(const QString& text, const QString& variable) const
    {
        for (const auto& [function, argument] : StatementArguments(text))
            if (argument == variable)
                return true;
        return false;
    }

    // Functions (and lambdas) that hand a QString parameter on to a lookup, with its position; one
    // name may stand for several functions.
    void FindLookupFunctions()
    {
        m_lookups = {{u"GetStatement"_s, {0}}};
        const auto size = [this] {
            qsizetype entries = 0;
            for (const QSet<int>& positions : std::as_const(m_lookups))
                entries += positions.size();
            return entries;
        };
        for (qsizetype before = -1; before != size();) {
            before = size();
            for (const auto& source : std::as_const(m_sources))
                for (const auto& [function, positions] : DefinedLookups(source.second).asKeyValueRange())
                    m_lookups[function] += positions;
        }
    }

    QHash<QString, QSet<int>> DefinedLookups(const QString& text) const
    {
        // A parameter list holding a QString, with at most one level of parentheses inside (a
        // callback's type); default arguments with parentheses are not seen.
        static const QRegularExpression definition(
            uR"re(\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?(\((?:[^();]|\([^();]*\))*const QString&(?:[^();]|\([^();]*\))*\)))re"_s);
        static const QRegularExpression textParameter(uR"re(^const QString&\s*(\w+)(\s*=.*)?$)re"_s);
        QHash<QString, QSet<int>> found;
        for (const auto& match : definition.globalMatch(text)) {
            const qsizetype body = text.indexOf(u'{', match.capturedEnd());
            const qsizetype end = text.indexOf(u';', match.capturedEnd());
            if (body < 0 || (end >= 0 && end < body))
                continue; // a declaration
            const qsizetype past = PastClosing(text, body);
            if (past < 0)
                continue;
            const QString bodyText = text.mid(body, past - body);
            const QStringList parameters = Arguments(text, match.capturedStart(2));
            for (int index = 0; index < parameters.size(); ++index) {
                const auto parameter = textParameter.match(parameters.at(index));
                if (parameter.hasMatch() && HandsOn(bodyText, parameter.captured(1)))
                    found[match.captured(1)].insert(index);
            }
        }
        return found;
    }

    QStringList LoopNames(const QString& text) const
    {
        static const QRegularExpression loop(
            uR"re(for\s*\(\s*const\s+(?:QString|auto)\s*&\s*(\w+)\s*:\s*\{([^}]*)\}\s*\))re"_s);
        QStringList names;
        for (const auto& match : loop.globalMatch(text))
            if (HandsOn(text.mid(match.capturedEnd(), 400), match.captured(1)))
                names += LiteralsIn(match.captured(2));
        return names;
    }

    static QSet<QString> HoldersNamedIn(const QString& text, const QSet<QString>& holderNames)
    {
        QSet<QString> holders;
        for (const QString& literal : LiteralsIn(text))
            if (holderNames.contains(literal))
                holders.insert(literal);
        // The data module's holder, reached through the data module.
        if (text.contains(u"SQLStringsHolderdtm()"_s))
            holders.insert(u"dmAppData"_s);
        return holders;
    }

    QList<std::pair<QString, QString>> m_sources;
    QHash<QString, QSet<int>> m_lookups;
};

// The holder names of the compiled-in statement files.
QSet<QString> HolderNames()
{
    QSet<QString> names;
    QDirIterator files(u":/sql"_s, QDir::Files);
    while (files.hasNext())
        names.insert(files.next().section(u'/', -1).section(u'.', 0, 0));
    return names;
}

// The program's sources: everything under the source folder but the tests and build folders.
TStatementScan ScanOfTheSources()
{
    TStatementScan scan;
    const QDir root(qEnvironmentVariable("HORAVANT_SOURCE_DIR"));
    QDirIterator files(root.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        const QString top = relative.section(u'/', 0, 0);
        if (top == u"tests"_s || top.startsWith(u"build"_s) || relative.startsWith(u'.') ||
            relative.contains(u"/."_s) || QFile::exists(root.filePath(top + u"/CMakeCache.txt"_s)))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            scan.AddSource(relative, QString::fromUtf8(file.readAll()));
    }
    return scan;
}

} // namespace

class TestStatementNames : public QObject {
    Q_OBJECT
private slots:
    // The scan itself, on small sources: every way the program names a statement.
    void scanFindsNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("direct") << u"db.Open(m_sql.GetStatement(u\"LOADDATA\"_s));"_s << QStringList{u"LOADDATA"_s};
        QTest::newRow("QStringLiteral")
            << u"Open(m_s.GetStatement(QStringLiteral(\"GETSTATION\")));"_s << QStringList{u"GETSTATION"_s};
        QTest::newRow("either of two")
            << u"GetStatement(admins ? u\"GETADMINS\"_s : u\"GETALL\"_s)"_s
            << QStringList{u"GETADMINS"_s, u"GETALL"_s};
        QTest::newRow("not the later arguments")
            << u"int X::Find(const QString& name, const QString& column) { return Open(h.GetStatement(name)); }\n"
               u"void Y() { Find(u\"FINDROW\"_s, u\"ROWID\"_s); }"_s
            << QStringList{u"FINDROW"_s};
        QTest::newRow("function of a function")
            << u"QString S(const QString& name) const { return h.GetStatement(name); }\n"
               u"int C(const QString& statement) { return Open(S(statement)); }\n"
               u"void Y() { C(u\"COUNTROWS\"_s); S(u\"DIRECT\"_s); }"_s
            << QStringList{u"COUNTROWS"_s, u"DIRECT"_s};
        QTest::newRow("name in a later parameter")
            << u"QString Statement(int dialect, const QString& name)\n{\n    TSQLStringsHolder h(u\"x\"_s);\n"
               u"    return h.GetStatement(name);\n}\nvoid Y() { Open(Statement(m_dialect, u\"LASTROW\"_s)); }"_s
            << QStringList{u"LASTROW"_s};
        QTest::newRow("default argument")
            << u"QString Get(const QString& name, const QStringList& params = {})\n{\n    return m_h.GetStatement(name);\n}\n"
               u"void Y() { db.Execute(sql.Get(u\"SETVERSION\"_s, {u\"A=1\"_s})); }"_s
            << QStringList{u"SETVERSION"_s};
        QTest::newRow("lambda")
            << u"const auto count = [&](const QString& statement) { return Open(m_sql.GetStatement(statement)); };\n"
               u"if (count(u\"VERIFYNAME\"_s) != 0) {}"_s
            << QStringList{u"VERIFYNAME"_s};
        QTest::newRow("loop over a list")
            << u"for (const QString& statement : {u\"DELETEA\"_s, u\"DELETEB\"_s})\n"
               u"    db.ExecuteFmt(m_sql.GetStatement(statement), {id});"_s
            << QStringList{u"DELETEA"_s, u"DELETEB"_s};
        QTest::newRow("comments, characters and raw strings do not count")
            << u"// GetStatement(u\"INACOMMENT\"_s) (\n"
               u"QString S(const QString& name) { if (c == u'(' || c == u'\"') {} /* ) */ return h.GetStatement(name); }\n"
               u"const auto raw = uR\"(GetStatement(u\"RAW\"_s) inside)\"_s; int n = 10'000;\n"
               u"void Y() { S(u\"AFTERALL\"_s); }"_s
            << QStringList{u"AFTERALL"_s};
        QTest::newRow("a declaration is no lookup function")
            << u"QString Field(const QString& column);\nvoid Y() { Field(u\"NAME\"_s); }"_s << QStringList{};
        QTest::newRow("a loop not handing its names on")
            << u"for (const QString& column : {u\"NAME\"_s}) row.FieldByName(column);"_s << QStringList{};
    }
    void scanFindsNames()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        TStatementScan scan;
        scan.AddSource(u"f.cpp"_s, source);
        QStringList found;
        for (const auto& use : scan.Uses({}))
            found.append(use.Name);
        found.sort();
        names.sort();
        QCOMPARE(found, names);
    }

    void everyNameExistsInEveryDialect_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("holders");
        const QSet<QString> holderNames = HolderNames();
        QVERIFY(!qEnvironmentVariable("HORAVANT_SOURCE_DIR").isEmpty());
        bool punchSeen = false;
        for (const auto& use : ScanOfTheSources().Uses(holderNames)) {
            QTest::addRow("%s %s", qPrintable(use.File), qPrintable(use.Name)) << use.Name << use.Holders;
            punchSeen = punchSeen || (use.Name == u"GETLASTCHECK"_s && use.Holders.contains(u"dmAppData"_s));
        }
        // The scan sees the punch engine's statements, or it sees nothing at all.
        QVERIFY(punchSeen);
    }
    void everyNameExistsInEveryDialect()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, holders);
        QVERIFY2(!holders.isEmpty(), "the file names no statement holder");
        std::map<QString, std::unique_ptr<TSQLStringsHolder>> sets;
        for (const QString& holder : holders)
            sets[holder] = std::make_unique<TSQLStringsHolder>(holder);
        // Every dialect the holders know, so one added later is checked too.
        for (int dialect = 0; dialect < Dialect::SetNames().size(); ++dialect) {
            QStringList missing;
            for (auto& [holderName, holder] : sets) {
                holder->SetDialect(dialect);
                try {
                    holder->GetStatement(name);
                    missing.clear();
                    break;
                } catch (const Exception&) {
                    missing.append(holderName);
                }
            }
            QVERIFY2(missing.isEmpty(), qPrintable(u"%1 has no text for %2 in %3"_s.arg(
                                            Dialect::SetNames().at(dialect), name, missing.join(u", "_s))));
        }
    }
};

QTEST_GUILESS_MAIN(TestStatementNames)
#include "tst_statementnames.moc"
