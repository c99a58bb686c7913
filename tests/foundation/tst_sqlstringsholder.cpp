/*
 * Exercises TSQLStringsHolder through Qt Test. It covers filling <#NAME/> placeholders from
 * NAME=value lines, the bind mode whose output BoundValues::Extract turns into :hvN names and
 * values, statement lookup across six dialect sets with fallback, active-language checks, and
 * dispatcher registration and teardown. It also covers parsing and loading of NAME=statement
 * files, including the compiled-in files under :/sql. Helpers in the anonymous namespace build
 * holders from per-set line lists and turn a thrown Exception into its message, so data rows can
 * compare errors as plain text.
 */
#include "foundation/uExceptions.h"
#include "foundation/uSQLStringsHolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The exception message of `work`, or "no exception".
template <typename Work> QString MessageOf(Work work)
{
    // Only Exception is caught; any other exception type leaves the lambda and fails the test.
    // Returning a fixed text on success lets a row compare "no exception" like any other message.
    try {
        work();
    } catch (const Exception& e) {
        return e.Message();
    }
    return u"no exception"_s;
}

// A holder whose six sets hold the lines given per dialect.
std::unique_ptr<TSQLStringsHolder> HolderWith(const QList<QStringList>& sets)
{
    // Sets are assigned by position, so index i of the list fills Language(i). A list shorter than
    // six leaves the later sets as the constructor made them; {{}, {}, {...}} empties sets 0 and 1
    // and fills only set 2.
    auto holder = std::make_unique<TSQLStringsHolder>();
    for (int i = 0; i < sets.size(); ++i)
        holder->Language(i).Strings() = sets[i];
    return holder;
}

// The sets the lookup tests share.
std::unique_ptr<TSQLStringsHolder> ExampleHolder()
{
    // Layout used by the lookup rows: index 0 LOCAL, 1 INTERBASE, 2 MSSQL, 3 MYSQL, 4 empty, 5 not
    // assigned. EMPTY= has empty text in sets 0 to 2, so its lookup must fail. NOTINMSSQL is
    // absent from set 2 but present in sets 0 and 1, which shows which fallback set comes first.
    // GETXY exists so that GETX can test a prefix.
    return HolderWith({
        {u"LOCALONLY=local only"_s, u"NOTINMSSQL=local first"_s, u"EMPTY="_s},
        {u"BOTH="_s, u"NOTINMSSQL=interbase"_s, u"EMPTY="_s},
        {u"COMMON=mssql common"_s, u"BOTH=mssql both"_s, u"EQ=SELECT 1 WHERE a=b"_s,
         u"TABS=SELECT\t*\tFROM X"_s, u"GETXY=longer"_s, u"EMPTY="_s},
        {u"BOTH=mysql both"_s},
        {},
    });
}

} // namespace

// Q_OBJECT is needed here because the private slots are the test functions; the moc include at the
// end of the file compiles its meta-object.
class TestSQLStringsHolder : public QObject {
    Q_OBJECT
private slots:
    // These rows pin the fill rules. Tags match names without case, and the closing slash is
    // optional. The first matching line wins, and a name is everything before the first '='.
    // Inserted values are not scanned again. Single quotes in a value are doubled, NUL characters
    // are removed, and other characters pass through unchanged.
    void fillPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("expected");

        QTest::newRow("integer") << u"WHERE EMPLOYEEID = <#EMPLOYEEID/>"_s << QStringList{u"EMPLOYEEID=7"_s}
                                 << u"WHERE EMPLOYEEID = 7"_s;
        QTest::newRow("tag without slash")
            << u"'<#QUICKBOOKSID>'"_s << QStringList{u"QUICKBOOKSID=80-1"_s} << u"'80-1'"_s;
        QTest::newRow("tag name without case")
            << u"<#employeeId/>"_s << QStringList{u"EMPLOYEEID=3"_s} << u"3"_s;
        QTest::newRow("empty value given for an optional tag")
            << u"A <#OPTIONAL/> B"_s << QStringList{u"OPTIONAL="_s} << u"A  B"_s;
        QTest::newRow("adjacent tags") << u"<#A/><#B/><#A>"_s << QStringList{u"A=1"_s, u"B=2"_s} << u"121"_s;
        QTest::newRow("value holding '='") << u"'<#NOTE/>'"_s << QStringList{u"NOTE=a=b"_s} << u"'a=b'"_s;
        QTest::newRow("empty value") << u"'<#NOTE/>'"_s << QStringList{u"NOTE="_s} << u"''"_s;
        // "a=first" matches tag A because names compare without case; being the earlier line, it
        // beats "A=second".
        QTest::newRow("first line of a name wins")
            << u"<#A/>"_s << QStringList{u"a=first"_s, u"A=second"_s} << u"first"_s;
        // "AB=no" has name AB, and "A" has no '=' so it gives no name; only "A=yes" matches the
        // tag A.
        QTest::newRow("name is the whole text before '='")
            << u"<#A/>"_s << QStringList{u"AB=no"_s, u"A"_s, u"A=yes"_s} << u"yes"_s;
        QTest::newRow("inserted value not scanned")
            << u"<#A/>|<#B/>"_s << QStringList{u"A=<#B/>"_s, u"B=x"_s} << u"<#B/>|x"_s;
        // Only one slash is stripped, so "<#A//>" looks up the name "A/". That finds "A/=2" and
        // yields 2, not the 1 of "A=1".
        QTest::newRow("only one trailing slash dropped")
            << u"<#A//>"_s << QStringList{u"A=1"_s, u"A/=2"_s} << u"2"_s;
        QTest::newRow("lone < and # stay")
            << u"a < b # c <b> #<"_s << QStringList{u"A=1"_s} << u"a < b # c <b> #<"_s;
        // Each single quote in the value is doubled so that the value stays inside the template's
        // literal: O'Brien becomes O''Brien.
        QTest::newRow("quote doubled")
            << u"'<#NAME/>'"_s << QStringList{u"NAME=O'Brien"_s} << u"'O''Brien'"_s;
        // A value is stored as given: a doubled quote is two quotes of the value, not an escape.
        QTest::newRow("doubled quote doubled again")
            << u"'<#NAME/>'"_s << QStringList{u"NAME=O''Brien"_s} << u"'O''''Brien'"_s;
        QTest::newRow("NUL dropped") << u"'<#N/>'"_s << QStringList{u"N=a"_s + QChar(0) + u"b"_s} << u"'ab'"_s;
        // A backslash gets no special handling; only the quote after it is doubled, so \' turns
        // into \'' between the template's quotes.
        QTest::newRow("backslash quote") << u"'<#NOTE/>'"_s << QStringList{uR"(NOTE=\')"_s} << uR"('\''')"_s;
        // Every one of the five quotes in the value is doubled, so the whole value remains one
        // string literal.
        QTest::newRow("injection") << u"'<#NOTE/>'"_s << QStringList{u"NOTE=' OR '1'='1"_s}
                                   << u"''' OR ''1''=''1'"_s;
        // A run of three cannot be an escaped text; kept as it is it would close the literal.
        QTest::newRow("odd run of quotes doubled")
            << u"'<#NOTE/>'"_s << QStringList{u"NOTE=a''' OR 1=1"_s} << u"'a'''''' OR 1=1'"_s;
        // Quotes belonging to the template itself are never altered; only text inserted from a
        // value is quoted.
        QTest::newRow("quotes only in the value") << u"x'<#A/>'y"_s << QStringList{u"A=b"_s} << u"x'b'y"_s;
        QTest::newRow("non-ASCII") << u"'<#N/>'"_s << QStringList{u"N=Núñez Ærø"_s} << u"'Núñez Ærø'"_s;
    }
    // Calls the static fill with the two-argument form, which is the inline mode checked by the
    // rows above.
    void fillPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, params);
        QFETCH(QString, expected);
        QCOMPARE(TSQLStringsHolder::FillPlaceholders(text, params), expected);
    }

    // For an unterminated tag, the message quotes everything from "<#" to the end of the text. For
    // a missing value, it quotes the tag exactly as written, with or without the slash. The body
    // always supplies only A=1, so B, NOTE, MISSING and AB have no value.
    void placeholderErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unterminated at the end") << u"SELECT <#A/> AND <#B"_s
                                                 << u"The end of the parameter <#B is undefined."_s;
        QTest::newRow("unterminated alone") << u"<#"_s << u"The end of the parameter <# is undefined."_s;
        QTest::newRow("unterminated after a filled value")
            << u"<#A/><#NOTE/"_s << u"The end of the parameter <#NOTE/ is undefined."_s;
        // A placeholder without a value would otherwise turn into an empty text and reach the
        // database as "WHERE EMPLOYEEID = " or, worse, as a valid statement with an empty value.
        QTest::newRow("no value") << u"A <#MISSING/> B"_s << u"The parameter <#MISSING/> has no value."_s;
        QTest::newRow("no value, tag without slash")
            << u"'<#MISSING>'"_s << u"The parameter <#MISSING> has no value."_s;
        QTest::newRow("no value after a filled one")
            << u"<#A/>, <#B/>"_s << u"The parameter <#B/> has no value."_s;
        QTest::newRow("a longer name is another tag") << u"<#AB/>"_s << u"The parameter <#AB/> has no value."_s;
    }
    void placeholderErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The parameter list is fixed at {A=1}, so every tag other than A in these rows has no
        // value.
        QCOMPARE(MessageOf([&] { TSQLStringsHolder::FillPlaceholders(text, {u"A=1"_s}); }), message);
    }

    // A holder that binds hands values to the driver; what is no value stays in the text.
    void bindPlaceholders_data()
    {
        // Rules for bind mode. A tag that fills a whole quoted literal, quotes included, becomes
        // :hvN with a text value. An unquoted numeric value becomes :hvN with a qlonglong or
        // double value. N counts up in text order, starting at 1.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("expected"); // the text the driver prepares
        QTest::addColumn<QVariantList>("values");

        QTest::newRow("a whole literal binds as text")
            << u"WHERE NOTE = '<#NOTE/>'"_s << QStringList{u"NOTE=' OR '1'='1"_s} << u"WHERE NOTE = :hv1"_s
            << QVariantList{u"' OR '1'='1"_s};
        // -7 is bound as qlonglong, while 12.5 and 1e-05 are bound as double; the loop at the end
        // of the body checks those exact types.
        QTest::newRow("a number outside literals binds as a number")
            << u"ID = <#ID/> AND M = <#M/> AND D = <#D/>"_s
            << QStringList{u"ID=-7"_s, u"M=12.5"_s, u"D=1e-05"_s} << u"ID = :hv1 AND M = :hv2 AND D = :hv3"_s
            << QVariantList{qlonglong(-7), 12.5, 1e-05};
        // Every occurrence gets its own number, so the two uses of A become :hv1 and :hv3 with
        // equal values, and the quoted B becomes :hv2 as text.
        QTest::newRow("in the order of the text, a tag used twice twice")
            << u"<#A/>, '<#B/>', <#A/>"_s << QStringList{u"A=1"_s, u"B=b"_s} << u":hv1, :hv2, :hv3"_s
            << QVariantList{qlonglong(1), u"b"_s, qlonglong(1)};
        // An empty value inside quotes is still bound, as an empty QString, instead of being
        // written as ''. Character 2 and NUL are removed from the value, while '%' and 's' are
        // kept.
        QTest::newRow("empty text and characters no column holds")
            << u"'<#A/>' '<#B/>'"_s << QStringList{u"A="_s, u"B=a"_s + QChar(2) + QChar(0) + u"b%s"_s}
            << u":hv1 :hv2"_s << QVariantList{QString(u""_s), u"ab%s"_s};
        // The doubled quote in 'it''s' is read as part of that literal, so the literal ends where
        // it should and the following '<#A/>' is still a whole literal.
        QTest::newRow("after a literal holding a doubled quote")
            << u"'it''s' = '<#A/>'"_s << QStringList{u"A=x"_s} << u"'it''s' = :hv1"_s << QVariantList{u"x"_s};
        // The tag is only part of the literal '%...%', so nothing is bound; the value is written
        // inline with its quote doubled, as in plain fill.
        QTest::newRow("part of a longer literal stays quoted in the text")
            << u"LIKE '%<#A/>%'"_s << QStringList{u"A=O'B"_s} << u"LIKE '%O''B%'"_s << QVariantList{};
        // Values such as "1, 2,3" or "CHECKID DESC, E.NAME" are neither numbers nor whole
        // literals, so they are written into the text. The empty NONE leaves only the blank that
        // came before it.
        QTest::newRow("names and lists stay in the text")
            << u"IN (<#IDS/>) ORDER BY <#ORDER/> <#NONE/>"_s
            << QStringList{u"IDS=1, 2,3"_s, u"ORDER=CHECKID DESC, E.NAME"_s, u"NONE="_s}
            << u"IN (1, 2,3) ORDER BY CHECKID DESC, E.NAME "_s << QVariantList{};
    }
    void bindPlaceholders()
    {
        // The prepared text must equal Extract's return value. The names in the bound pairs are
        // ignored, and only their values and order are compared.
        QFETCH(QString, text);
        QFETCH(QStringList, params);
        QFETCH(QString, expected);
        QFETCH(QVariantList, values);
        QList<QPair<QString, QVariant>> bound;
        // The three-argument fill with true produces the bind-mode text. Extract reads that text,
        // returns the statement the driver prepares, and appends the name/value pairs to bound in
        // order.
        QCOMPARE(BoundValues::Extract(TSQLStringsHolder::FillPlaceholders(text, params, true), bound),
                 expected);
        QVariantList boundValues;
        for (const auto& [name, value] : std::as_const(bound))
            boundValues << value;
        QCOMPARE(boundValues, values);
        // QVariant equality can hold across numeric types, for example qlonglong 1 and double 1.0,
        // so each bound type is compared separately.
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(bound.at(i).second.typeId(), values.at(i).typeId());
    }

    // Text outside a literal is no value; unless it is plain names and numbers it never reaches SQL.
    void bindRefusesText_data()
    {
        // Each value contains something beyond plain names and numbers: a blank with '=', ';',
        // '--' or a quote.
        QTest::addColumn<QString>("value");
        QTest::newRow("a condition") << u"1 OR 1=1"_s;
        QTest::newRow("a second statement") << u"ID; DROP TABLE EMPLOYEES"_s;
        QTest::newRow("a comment") << u"ID -- rest"_s;
        QTest::newRow("a quote") << u"NAME'"_s;
    }
    void bindRefusesText()
    {
        QFETCH(QString, value);
        QCOMPARE(MessageOf([&] {
                     // In bind mode an unquoted value that is not a number cannot be bound, and
                     // these values are not accepted as inline text either, so the fill throws.
                     TSQLStringsHolder::FillPlaceholders(u"ORDER BY <#A/>"_s, {u"A="_s + value}, true);
                 }),
                 u"The parameter <#A/> holds a text that cannot stand in the statement."_s);
    }

    // Rows run against ExampleHolder. A name with text in the active set is taken from there.
    // Otherwise it is found in MSSQL, or, as the NOTINMSSQL row shows, in set 0 ahead of set 1. An
    // empty text counts as missing, names compare without case, the text starts after the first
    // '=', and tabs turn into blanks.
    void getStatement_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("defaultMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("own set") << int(Dialect::MYSQL) << true << u"BOTH"_s << u"mysql both"_s;
        QTest::newRow("LOCAL falls back to MSSQL")
            << int(Dialect::LOCAL) << true << u"COMMON"_s << u"mssql common"_s;
        QTest::newRow("MSSQL finds a LOCAL-only name")
            << int(Dialect::MSSQL) << true << u"LOCALONLY"_s << u"local only"_s;
        QTest::newRow("then sets from 0 upward")
            << int(Dialect::ORACLE) << true << u"NOTINMSSQL"_s << u"local first"_s;
        QTest::newRow("empty text counts as missing")
            << int(Dialect::INTERBASE) << true << u"BOTH"_s << u"mssql both"_s;
        QTest::newRow("name without case") << int(Dialect::MYSQL) << true << u"both"_s << u"mysql both"_s;
        QTest::newRow("text after the first '='")
            << int(Dialect::MSSQL) << true << u"EQ"_s << u"SELECT 1 WHERE a=b"_s;
        QTest::newRow("tabs become blanks")
            << int(Dialect::MSSQL) << true << u"TABS"_s << u"SELECT * FROM X"_s;
        // With DefaultSQLMode off, a name that the active set holds is still found there.
        QTest::newRow("own set without DefaultSQLMode")
            << int(Dialect::MYSQL) << false << u"BOTH"_s << u"mysql both"_s;
    }
    void getStatement()
    {
        QFETCH(int, active);
        QFETCH(bool, defaultMode);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Each row builds a fresh holder, so the dialect and mode set by one row never reach the
        // next.
        const auto holder = ExampleHolder();
        holder->SetDialect(active);
        holder->SetDefaultSQLMode(defaultMode);
        QCOMPARE(holder->GetStatement(name), expected);
    }

    // A name no set has a text for fails at the lookup, naming the statement, instead of handing
    // the database an empty statement.
    void unknownStatement_data()
    {
        // GETX is a prefix of GETXY but names compare whole. EMPTY has only empty texts. With
        // DefaultSQLMode off, LOCAL cannot reach MSSQL's COMMON.
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("defaultMode");
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown name") << int(Dialect::MSSQL) << true << u"NOPE"_s;
        QTest::newRow("prefix of a longer name") << int(Dialect::MSSQL) << true << u"GETX"_s;
        QTest::newRow("empty text in every set") << int(Dialect::INTERBASE) << true << u"EMPTY"_s;
        QTest::newRow("no fallback without DefaultSQLMode") << int(Dialect::LOCAL) << false << u"COMMON"_s;
    }
    void unknownStatement()
    {
        QFETCH(int, active);
        QFETCH(bool, defaultMode);
        QFETCH(QString, name);
        const auto holder = ExampleHolder();
        // The object name is what the exception carries in its details.
        holder->setObjectName(u"fExample"_s);
        holder->SetDialect(active);
        holder->SetDefaultSQLMode(defaultMode);
        // QFAIL runs only if the lookup returns, so a lookup that fails to throw is reported
        // rather than passing.
        try {
            holder->GetStatement(name);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), u"The statement %1 does not exist."_s.arg(name));
            QCOMPARE(e.Details(), u"fExample"_s);
        }
    }

    // The holder and the statement of a placeholder error are in its details.
    void placeholderErrorNamesTheStatement()
    {
        // Only A gets a value. B fails, and the details join the object name and the requested
        // name as it was passed, lowercase "q", even though the line defines "Q".
        const auto holder = HolderWith({{}, {}, {u"Q=SELECT <#A/> FROM X WHERE Y = <#B/>"_s}});
        holder->setObjectName(u"fExample"_s);
        holder->AddParam(u"A"_s, 1);
        try {
            holder->GetStatement(u"q"_s);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), u"The parameter <#B/> has no value."_s);
            QCOMPARE(e.Details(), u"fExample.q"_s);
        }
    }

    void firstLineOfANameWinsEvenWhenEmpty()
    {
        // LOCAL's first A line has empty text. It counts as missing, and the later "A=later" in
        // the same set is not used, so the lookup reaches MSSQL.
        const auto holder = HolderWith({{u"A="_s, u"A=later"_s}, {}, {u"A=mssql"_s}});
        holder->SetActiveLanguage(Dialect::LOCAL);
        QCOMPARE(holder->GetStatement(u"A"_s), u"mssql"_s);
    }

    void parametersFillOnlyWhenListed()
    {
        const auto holder = HolderWith({{}, {}, {u"Q=SELECT <#A/>, '<#B>'"_s}});
        // With an empty parameter list the lookup does not fill at all: the tags come back
        // untouched and no "has no value" error is raised.
        QCOMPARE(holder->GetStatement(u"Q"_s), u"SELECT <#A/>, '<#B>'"_s);
        holder->AddParam(u"A"_s, 5);
        holder->AddParam(u"B"_s, u"it's"_s);
        // AddParam stores NAME=value lines in the order they are added; the int 5 is written as
        // "5".
        QCOMPARE(holder->Params(), (QStringList{u"A=5"_s, u"B=it's"_s}));
        QCOMPARE(holder->GetStatement(u"Q"_s), u"SELECT 5, 'it''s'"_s);
        // The lookup leaves the list to the caller.
        QCOMPARE(holder->Params().size(), 2);
        // After ClearParams the list is empty again, so the next lookup returns unfilled text as
        // before.
        holder->ClearParams();
        QCOMPARE(holder->GetStatement(u"Q"_s), u"SELECT <#A/>, '<#B>'"_s);
    }

    void tabInAValueIsKept()
    {
        // Only the statement's own tab becomes a blank; the tab inserted from the value is kept.
        const auto holder = HolderWith({{}, {}, {u"Q=\t'<#A/>'"_s}});
        holder->AddParam(u"A"_s, u"x\ty"_s);
        QCOMPARE(holder->GetStatement(u"Q"_s), u" 'x\ty'"_s);
    }

    void activeLanguage()
    {
        TSQLStringsHolder holder;
        // A new holder starts on MSSQL with DefaultSQLMode on.
        QCOMPARE(holder.ActiveLanguage(), int(Dialect::MSSQL));
        QVERIFY(holder.DefaultSQLMode());
        holder.SetActiveLanguage(Dialect::ORACLE);
        QCOMPARE(holder.ActiveLanguage(), int(Dialect::ORACLE));
        // Indexes outside the six sets, such as -1 and 6, are refused, and the active index stays
        // on ORACLE.
        for (int bad : {-1, 6, 99})
            QCOMPARE(MessageOf([&] { holder.SetActiveLanguage(bad); }), u"Invalid language index!"_s);
        QCOMPARE(holder.ActiveLanguage(), int(Dialect::ORACLE));
    }

    void loadingAcceptsAnyIndex()
    {
        // While loading is on, the range check is skipped, so index 7 is stored and kept after
        // loading ends.
        const auto holder = HolderWith({{u"A=local"_s}, {}, {u"B=mssql"_s}});
        holder->SetLoading(true);
        holder->SetActiveLanguage(7);
        holder->SetLoading(false);
        QCOMPARE(holder->ActiveLanguage(), 7);
        // A stored index without a set still finds statements through the fallback.
        QCOMPARE(holder->GetStatement(u"A"_s), u"local"_s);
        QCOMPARE(holder->GetStatement(u"B"_s), u"mssql"_s);
    }

    void setNames()
    {
        // A new holder has six sets, named in Dialect::SetNames order.
        TSQLStringsHolder holder;
        QCOMPARE(holder.LanguageCount(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(holder.Language(i).Name(), Dialect::SetNames().at(i));

        // AddLanguage returns a reference to the new set. Until it gets a name, DisplayName shows
        // "(unnamed)".
        auto& extra = holder.AddLanguage();
        QCOMPARE(extra.DisplayName(), u"(unnamed)"_s);
        // Names are trimmed and stored in uppercase, so "  sybase " becomes SYBASE.
        extra.SetName(u"  sybase "_s);
        QCOMPARE(extra.Name(), u"SYBASE"_s);
        extra.SetName(u"Sybase"_s); // its own name again
        // Another set's name is refused after the same trimming and case folding, and the set
        // keeps its old name.
        QCOMPARE(MessageOf([&] { extra.SetName(u" mysql"_s); }), u"Name already exists!"_s);
        QCOMPARE(extra.Name(), u"SYBASE"_s);
        // Empty and null names are not checked for duplicates, so two unnamed sets can exist and
        // the count reaches 8.
        extra.SetName(QString());
        holder.AddLanguage().SetName(u""_s); // several unnamed sets may exist
        QCOMPARE(holder.LanguageCount(), 8);
    }

    void dispatcherSwitchesHolders()
    {
        // Joining a dispatcher adopts its active language, and later changes reach every
        // registered holder. Holders() lists holders in the order they joined.
        TSQLStringsHolderDispatcher dispatcher;
        dispatcher.SetActiveLanguage(Dialect::MYSQL);
        TSQLStringsHolder first;
        TSQLStringsHolder second;
        TSQLStringsHolder fewer; // only LOCAL and INTERBASE
        // Deleting from the top down keeps the indexes of the sets not yet deleted valid; the loop
        // ends with sets 0 and 1 only.
        for (int i = fewer.LanguageCount() - 1; i >= 2; --i)
            fewer.DeleteLanguage(i);
        fewer.SetActiveLanguage(Dialect::INTERBASE);

        first.SetDispatcher(&dispatcher);
        QCOMPARE(first.ActiveLanguage(), int(Dialect::MYSQL));
        second.SetDispatcher(&dispatcher);
        dispatcher.SetActiveLanguage(Dialect::LOCAL);
        fewer.SetDispatcher(&dispatcher);
        QCOMPARE(dispatcher.Holders(), (QList<TSQLStringsHolder*>{&first, &second, &fewer}));
        QCOMPARE(first.ActiveLanguage(), int(Dialect::LOCAL));
        QCOMPARE(second.ActiveLanguage(), int(Dialect::LOCAL));
        QCOMPARE(fewer.ActiveLanguage(), int(Dialect::LOCAL));

        // ORACLE is index 4, which "fewer" lacks, so only the holders that have that set switch.
        dispatcher.SetActiveLanguage(Dialect::ORACLE);
        QCOMPARE(first.ActiveLanguage(), int(Dialect::ORACLE));
        QCOMPARE(second.ActiveLanguage(), int(Dialect::ORACLE));
        QCOMPARE(fewer.ActiveLanguage(), int(Dialect::LOCAL)); // has no set 4: left as it was

        // Setting the same dispatcher again does not register twice.
        first.SetDispatcher(&dispatcher);
        // count() checks that the repeated SetDispatcher left exactly one entry for first.
        QCOMPARE(dispatcher.Holders().count(&first), 1);
    }

    void holderLeavesDispatcher()
    {
        TSQLStringsHolderDispatcher dispatcher;
        TSQLStringsHolderDispatcher other;
        // The holders are heap objects owned by form, so deleting a holder, or its parent later
        // on, must also remove it from the dispatcher's list.
        QObject form;
        auto* owned = new TSQLStringsHolder(&form);
        auto* kept = new TSQLStringsHolder(&form);
        owned->SetDispatcher(&dispatcher);
        kept->SetDispatcher(&dispatcher);

        // After the delete the list holds only kept, so the following SetActiveLanguage walks only
        // live holders.
        delete owned;
        QCOMPARE(dispatcher.Holders(), QList<TSQLStringsHolder*>{kept});
        dispatcher.SetActiveLanguage(Dialect::INTERBASE); // must not touch the destroyed holder

        // Moving to another dispatcher unregisters from the first; passing nullptr then leaves
        // every dispatcher.
        kept->SetDispatcher(&other);
        QVERIFY(dispatcher.Holders().isEmpty());
        QCOMPARE(other.Holders(), QList<TSQLStringsHolder*>{kept});
        kept->SetDispatcher(nullptr);
        QVERIFY(other.Holders().isEmpty());
        QCOMPARE(kept->ActiveLanguage(), int(Dialect::LOCAL));

        kept->SetDispatcher(&other);
        // A form destroyed with its holder leaves the dispatcher clean.
        auto* formWithHolder = new QObject;
        (new TSQLStringsHolder(formWithHolder))->SetDispatcher(&other);
        QCOMPARE(other.Holders().size(), 2);
        // Deleting the parent QObject destroys its child holder, and that destruction removes the
        // holder from other.
        delete formWithHolder;
        QCOMPARE(other.Holders(), QList<TSQLStringsHolder*>{kept});
    }

    void dispatcherDestroyedFirst()
    {
        // When the dispatcher is destroyed first, the holder's pointer becomes null. The later
        // SetDispatcher(nullptr) must therefore have no dispatcher left to unregister from.
        TSQLStringsHolder holder;
        {
            TSQLStringsHolderDispatcher dispatcher;
            holder.SetDispatcher(&dispatcher);
        }
        QCOMPARE(holder.Dispatcher(), nullptr);
        holder.SetDispatcher(nullptr);
    }

    // Lines starting with "--" and blank or whitespace-only lines are dropped, and CRLF ends a
    // line like LF. A line starting with blanks or a tab continues the previous statement: its
    // leading whitespace is replaced by one tab, so "    FROM X" adds "\tFROM X".
    void parseStatementFile_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain") << u"A=SELECT 1\nB=SELECT 2\n"_s
                               << QStringList{u"A=SELECT 1"_s, u"B=SELECT 2"_s};
        QTest::newRow("comments and blank lines")
            << u"-- about\n\nA=SELECT 1\n   \n-- more\n"_s << QStringList{u"A=SELECT 1"_s};
        QTest::newRow("CRLF") << u"A=SELECT 1\r\nB=x\r\n"_s << QStringList{u"A=SELECT 1"_s, u"B=x"_s};
        QTest::newRow("continuation lines") << u"A=SELECT *\n    FROM X\n\tWHERE Y = 1\nB=2"_s
                                            << QStringList{u"A=SELECT *\tFROM X\tWHERE Y = 1"_s, u"B=2"_s};
        QTest::newRow("tabs inside a line kept") << u"A=SELECT\t*"_s << QStringList{u"A=SELECT\t*"_s};
        QTest::newRow("empty text") << u"A=\n"_s << QStringList{u"A="_s};
    }
    void parseStatementFile()
    {
        QFETCH(QString, contents);
        QFETCH(QStringList, lines);
        // The file name only appears in error messages.
        QCOMPARE(TSQLStringsHolder::ParseStatementFile(contents, u"f.sql"_s), lines);
    }

    void parseStatementFileErrors_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("message");
        // Messages give the file name and a line number counted from 1 over every line, comments
        // included. A repeated name is found without case: "a=3" clashes with "A=1" and is
        // reported as A.
        QTest::newRow("no '='") << u"A=1\nSELECT 1\n"_s << u"f.sql, line 2: expected NAME=statement"_s;
        QTest::newRow("no name") << u"=SELECT 1"_s << u"f.sql, line 1: expected NAME=statement"_s;
        QTest::newRow("continuation first")
            << u"-- x\n  FROM X"_s << u"f.sql, line 2: continuation line without a statement"_s;
        QTest::newRow("repeated name")
            << u"A=1\nB=2\na=3"_s << u"f.sql, line 3: statement A is defined twice"_s;
    }
    void parseStatementFileErrors()
    {
        QFETCH(QString, contents);
        QFETCH(QString, message);
        QCOMPARE(MessageOf([&] { TSQLStringsHolder::ParseStatementFile(contents, u"f.sql"_s); }), message);
    }

    void loadSetsFromFiles()
    {
        // Files are read from the given folder as <holder>.<set>.sql. No ORACLE file exists, so
        // that set stays empty, and LOCAL lacks A, so that lookup reaches MSSQL.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&](const QString& name, const QByteArray& contents) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        };
        write(u"fTest.MSSQL.sql"_s, "A=mssql a\nB=mssql b\n");
        write(u"fTest.LOCAL.sql"_s, "B=local b\n");

        TSQLStringsHolder holder;
        holder.LoadSets(u"fTest"_s, dir.path());
        holder.SetActiveLanguage(Dialect::LOCAL);
        QCOMPARE(holder.GetStatement(u"A"_s), u"mssql a"_s);
        QCOMPARE(holder.GetStatement(u"B"_s), u"local b"_s);
        QVERIFY(holder.Language(Dialect::ORACLE).Strings().isEmpty());

        // Only the holder name is required in the message when no file for it is found.
        const QString message = MessageOf([&] { holder.LoadSets(u"fMissing"_s, dir.path()); });
        QVERIFY2(message.contains(u"fMissing"_s), qPrintable(message));
    }

    // Every statement file compiled in: named <holder>.<set>.sql with one of the five sets, and
    // readable by the holder (NAME=text lines, names unique).
    void everyStatementResourceLoads()
    {
        // Group 1 is the holder name and group 2 the set name, which must be one of
        // Dialect::SetNames.
        static const QRegularExpression fileName(u"^(\\w+)\\.(\\w+)\\.sql$"_s);
        QSet<QString> holders;
        QDirIterator files(u":/sql"_s, QDir::Files);
        while (files.hasNext()) {
            files.next();
            const auto match = fileName.match(files.fileName());
            QVERIFY2(match.hasMatch(), qPrintable(files.fileName()));
            QVERIFY2(Dialect::SetNames().contains(match.captured(2)), qPrintable(files.fileName()));
            holders.insert(match.captured(1));
        }
        QVERIFY(holders.contains(u"dmAppData"_s));
        for (const QString& name : holders) {
            // Constructing a holder from a name loads its compiled-in statement files, so a bad
            // file surfaces here as that holder's message.
            const QString message = MessageOf([&] { TSQLStringsHolder holder(name); });
            QVERIFY2(message == u"no exception"_s, qPrintable(message));
        }
    }

    // Each row loads the dmAppData statements and fills them from the fixed list in the body. The
    // expected texts show the result of fallback, quote doubling and dialect-specific SQL.
    void dataModuleStatementsPerDialect_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString sqlServerTime = u"SELECT GETDATE() AS SERVERDATETIME"_s;
        QTest::newRow("LOCAL GETSERVERTIME")
            << int(Dialect::LOCAL) << u"GETSERVERTIME"_s << u"SELECT NOW() AS SERVERDATETIME"_s;
        QTest::newRow("INTERBASE GETSERVERTIME")
            << int(Dialect::INTERBASE) << u"GETSERVERTIME"_s
            << u"SELECT CURRENT_TIMESTAMP AS SERVERDATETIME FROM rdb$database"_s;
        QTest::newRow("MSSQL GETSERVERTIME") << int(Dialect::MSSQL) << u"GETSERVERTIME"_s << sqlServerTime;
        QTest::newRow("MYSQL GETSERVERTIME")
            << int(Dialect::MYSQL) << u"GETSERVERTIME"_s << u"SELECT CURRENT_TIMESTAMP() AS SERVERDATETIME"_s;
        QTest::newRow("POSTGRES GETSERVERTIME")
            << int(Dialect::POSTGRES) << u"GETSERVERTIME"_s << u"SELECT LOCALTIMESTAMP(0) AS SERVERDATETIME"_s;
        QTest::newRow("POSTGRES LOCKEMPLOYEE")
            << int(Dialect::POSTGRES) << u"LOCKEMPLOYEE"_s
            << u"SELECT LASTOPERATION, LASTCHECKTIMESTAMP FROM EMPLOYEES WHERE EMPLOYEEID = %d FOR UPDATE"_s;
        QTest::newRow("ORACLE GETSERVERTIME")
            << int(Dialect::ORACLE) << u"GETSERVERTIME"_s
            << u"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') AS SERVERDATETIME FROM DUAL"_s;
        QTest::newRow("LOCAL GETDATEFORMAT")
            << int(Dialect::LOCAL) << u"GETDATEFORMAT"_s << u"select 'yyyy-mm-dd' as DBDATEFORMAT"_s;
        QTest::newRow("MSSQL GETDATEFORMAT")
            << int(Dialect::MSSQL) << u"GETDATEFORMAT"_s << u"SELECT dbo.GetDateFormat() AS DBDATEFORMAT"_s;
        QTest::newRow("ORACLE GETDATEFORMAT") << int(Dialect::ORACLE) << u"GETDATEFORMAT"_s
                                              << u"SELECT 'DD/MM/YYYY' AS DBDATEFORMAT FROM DUAL"_s;
        // The same expected text is added for every set name, so each dialect must produce it,
        // either from its own set or through the fallback.
        for (int dialect = 0; dialect < Dialect::SetNames().size(); ++dialect) {
            QTest::addRow("%s GETLASOPERATION", qPrintable(Dialect::SetNames().at(dialect)))
                << dialect << u"GETLASOPERATION"_s
                << u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %D"_s;
            QTest::addRow("%s GETSATIONNAME", qPrintable(Dialect::SetNames().at(dialect)))
                << dialect << u"GETSATIONNAME"_s << u"SELECT * FROM CHECKSTATIONS WHERE STATIONID = %d"_s;
        }
        QTest::newRow("ORACLE CHECKOUT")
            << int(Dialect::ORACLE) << u"CHECKOUT"_s
            << u"UPDATE CHECKRECORD SET CHECKOUTTIMESTAMP= TO_DATE('05/01/2026 17:30:00','DD/MM/YYYY "
               u"HH24:MI:SS'), "
               "CHECKOUTSTATIONID = 2, CHECKEXCEPTION = 0, MINUTESLATE = 0, CHECKTYPE = 1, WORKED = 510.5 "
               "WHERE CHECKID = 9 AND CHECKOUTTIMESTAMP IS NULL"_s;
        // The NOTE value O'Brien's ''' OR '1'='1 has each quote doubled, so the three-quote run
        // becomes six and the whole value stays one literal.
        QTest::newRow("MYSQL CHECKOUTREASON falls back to MSSQL")
            << int(Dialect::MYSQL) << u"CHECKOUTREASON"_s
            << u"UPDATE CHECKRECORD SET CHECKOUTTIMESTAMP= '05/01/2026 17:30:00', CHECKOUTSTATIONID = 2, "
               "REASONID= 4, NOTE = 'O''Brien''s '''''' OR ''1''=''1' , CHECKEXCEPTION = 0, MINUTESLATE = 0, "
               "CHECKTYPE = 1, WORKED = 510.5 WHERE CHECKID = 9 AND CHECKOUTTIMESTAMP IS NULL"_s;
        // Only LOCAL's text writes the column as [NOTE]; the filled values match the MYSQL row.
        QTest::newRow("LOCAL CHECKOUTREASON writes [NOTE]")
            << int(Dialect::LOCAL) << u"CHECKOUTREASON"_s
            << u"UPDATE CHECKRECORD SET CHECKOUTTIMESTAMP= '05/01/2026 17:30:00', CHECKOUTSTATIONID = 2, "
               "REASONID= 4, [NOTE] = 'O''Brien''s '''''' OR ''1''=''1' , CHECKEXCEPTION = 0, MINUTESLATE = "
               "0, "
               "CHECKTYPE = 1, WORKED = 510.5 WHERE CHECKID = 9 AND CHECKOUTTIMESTAMP IS NULL"_s;
        // The %s items stay as they are; only the tags with values in the list are replaced.
        QTest::newRow("ORACLE CHECKIN")
            << int(Dialect::ORACLE) << u"CHECKIN"_s
            << u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKINSTATIONID, SHOULDCHECKINAT, "
               "SHOULDCHECKOUTAT, SHOULDWORKFOR, TOLERANCE, CHECKEXCEPTION, MINUTESLATE, CHECKTYPE ) VALUES "
               "(12, "
               "TO_DATE('05/01/2026 08:00:00','DD/MM/YYYY HH24:MI:SS'), 2, TO_DATE(%s,'DD/MM/YYYY "
               "HH24:MI:SS'), "
               "TO_DATE(%s,'DD/MM/YYYY HH24:MI:SS'), 480, 15, 0, 0, 1)"_s;
    }
    void dataModuleStatementsPerDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TSQLStringsHolderDispatcher dispatcher;
        // The holder joins the dispatcher before the dispatcher's language changes, so that change
        // reaches the holder.
        TSQLStringsHolder holder(u"dmAppData"_s);
        holder.SetDispatcher(&dispatcher);
        dispatcher.SetActiveLanguage(dialect);
        const QStringList params{u"SHORTDATEFORMAT=yyyy-mm-dd"_s,
                                 u"EMPLOYEEID=12"_s,
                                 u"STATIONID=2"_s,
                                 u"CHECKID=9"_s,
                                 u"REASONID=4"_s,
                                 u"NOTE=O'Brien's ''' OR '1'='1"_s,
                                 u"CHECKINTIMESTAMP=05/01/2026 08:00:00"_s,
                                 u"CHECKOUTTIMESTAMP=05/01/2026 17:30:00"_s,
                                 u"SHOULDWORKFOR=480"_s,
                                 u"TOLERANCE=15"_s,
                                 u"CHECKEXCEPTION=0"_s,
                                 u"MINUTESLATE=0"_s,
                                 u"CHECKTYPE=1"_s,
                                 u"WORKED=510.5"_s};
        // Params() gives a writable list, so assigning replaces any earlier parameters.
        holder.Params() = params;
        QCOMPARE(holder.GetStatement(name), expected);
    }
};

// Runs the slots with a QCoreApplication only, without a GUI; the moc include below is needed
// because TestSQLStringsHolder is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSQLStringsHolder)
#include "tst_sqlstringsholder.moc"
