#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// Dialect numbers: the setting DatabaseType, the dispatcher's ActiveLanguage and the index of a
// statement set are the same number.
namespace Dialect {
enum : int { LOCAL = 0, INTERBASE = 1, MSSQL = 2, MYSQL = 3, ORACLE = 4, POSTGRES = 5 };
// "LOCAL", "INTERBASE", "MSSQL", "MYSQL", "ORACLE", "POSTGRES", in dialect order.
const QStringList& SetNames();
} // namespace Dialect

class TSQLStringsHolder;
class TSQLStringsHolderDispatcher;

// Values that travel inside a statement's text to the database manager, which binds them through
// the driver: a holder that binds values leaves a marker for each, and TDBManager turns each marker
// into a named placeholder (":hv1", ...) with its value. A marker holds no quote, percent sign or
// blank, so it passes through TDBManager's formatting and is never read as SQL.
namespace BoundValues
{
// The marker of a text, a whole number (qlonglong) or a number with decimals (double).
QString Marker(const QVariant& value);
// `sql` with every marker replaced by a named placeholder, whose values are appended to `values`.
QString Extract(const QString& sql, QList<QPair<QString, QVariant>>& values);
} // namespace BoundValues

// One statement set of a holder: lines "NAME=statement text".
class TSQLStringsHolder_CollectionItem final {
public:
    explicit TSQLStringsHolder_CollectionItem(TSQLStringsHolder* holder) : m_holder(holder) {}

    const QString& Name() const { return m_name; }
    // Trimmed and upper-cased; raises "Name already exists!" when another set of the holder has it.
    void SetName(const QString& name);
    QString DisplayName() const; // "(unnamed)" for an empty name

    QStringList& Strings() { return m_strings; }
    const QStringList& Strings() const { return m_strings; }

    // The text after the first '=' of the first line named `name` (compared without case); empty
    // when no line has that name.
    QString Statement(const QString& name) const;

private:
    TSQLStringsHolder* m_holder;
    QString m_name;
    QStringList m_strings;
};

// Named SQL texts in one set per dialect. Callers clear the parameter list, add "NAME=value" lines
// for the <#NAME/> placeholders, then ask for a statement by name.
class TSQLStringsHolder final : public QObject {
    Q_OBJECT
public:
    // The six dialect sets, empty.
    explicit TSQLStringsHolder(QObject* parent = nullptr);
    // The six dialect sets filled from ":/sql/<holderName>.<SETNAME>.sql" (see LoadSets).
    explicit TSQLStringsHolder(const QString& holderName, QObject* parent = nullptr);
    ~TSQLStringsHolder() override;

    // Fills the sets from "<directory>/<holderName>.<SETNAME>.sql"; a missing file leaves its set
    // empty, but a holder name without any file raises an exception naming it. File format: one
    // statement per line, "NAME=text"; a line starting with a blank or tab continues the statement
    // above (the break becomes a tab); blank lines and lines starting with "--" are skipped.
    void LoadSets(const QString& holderName, const QString& directory = QStringLiteral(":/sql"));
    // The "NAME=text" lines of a statement file's contents; raises an exception naming `origin` and
    // the line for a line without '=', a continuation without a statement, or a repeated name.
    static QStringList ParseStatementFile(const QString& contents, const QString& origin);

    // The statement collection ("Languages"): a set's index is its dialect number.
    int LanguageCount() const { return int(m_languages.size()); }
    TSQLStringsHolder_CollectionItem& Language(int index) { return *m_languages.at(size_t(index)); }
    const TSQLStringsHolder_CollectionItem& Language(int index) const
    {
        return *m_languages.at(size_t(index));
    }
    TSQLStringsHolder_CollectionItem& AddLanguage();
    void DeleteLanguage(int index);

    // The active set's index. "Language" is the SQL dialect here, never the user's language:
    // Dialect() and SetDialect() are the same value under a clearer name.
    int ActiveLanguage() const { return m_activeLanguage; }
    // Raises "Invalid language index!" for an index without a set, except while loading.
    void SetActiveLanguage(int index);
    int Dialect() const { return ActiveLanguage(); }
    void SetDialect(int dialect) { SetActiveLanguage(dialect); }
    bool DefaultSQLMode() const { return m_defaultSQLMode; }
    void SetDefaultSQLMode(bool on) { m_defaultSQLMode = on; }
    // Whether placeholder values are bound through the driver (see FillPlaceholders) instead of
    // spliced into the text.
    bool BindsValues() const { return m_bindsValues; }
    void SetBindsValues(bool on) { m_bindsValues = on; }

    // While loading, SetActiveLanguage takes any value as it is.
    bool IsLoading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    TSQLStringsHolderDispatcher* Dispatcher() const { return m_dispatcher; }
    // Registers with the dispatcher (leaving the previous one) and takes its ActiveLanguage.
    void SetDispatcher(TSQLStringsHolderDispatcher* dispatcher);

    // The parameter list: "NAME=value" lines. Lookups never clear it.
    QStringList& Params() { return m_params; }
    void ClearParams() { m_params.clear(); }
    void AddParam(const QString& name, const QString& value);
    void AddParam(const QString& name, qint64 value);

    // The statement of the active set, falling back to the MSSQL set and then to every set in
    // order; tabs become blanks and, when the parameter list is not empty, placeholders are filled.
    // Raises an exception naming the statement when no set has a text for it, so a misspelt or
    // missing statement fails here and not as an empty statement at the database; placeholder
    // errors (FillPlaceholders) carry the holder and statement name in their details.
    QString GetStatement(const QString& name) const;

    // Replaces every <#TAG/> (or <#TAG>) with the quoted (QuoteValue) value of the parameter TAG.
    // Raises "The end of the parameter %s is undefined." for a placeholder without its '>', and an
    // exception naming the placeholder when the list has no value for it (a placeholder meant to
    // be empty is given an empty value, "TAG=").
    // Binding (`bind`), a placeholder that is a whole quoted literal ('<#NOTE/>') becomes a bound
    // text, and one outside any literal whose value is a number a bound number; other values stand
    // outside literals for what is no value (a column list, an ORDER BY) and stay in the text, which
    // raises unless they are plain names, numbers and commas. One inside a longer literal is spliced
    // quoted, bound or not.
    static QString FillPlaceholders(const QString& text, const QStringList& params, bool bind = false);
    // A value for a quoted SQL literal: every single quote doubled ("O'Brien" -> "O''Brien",
    // "a''b" -> "a''''b"), so the literal holds exactly the value; characters no column can hold
    // are dropped (StorableText of LibStringUtils.h). Pass values as they are, never pre-doubled.
    static QString QuoteValue(const QString& value);

private:
    QString StatementIn(int set, const QString& name) const;

    std::vector<std::unique_ptr<TSQLStringsHolder_CollectionItem>> m_languages;
    int m_activeLanguage = Dialect::MSSQL;
    bool m_defaultSQLMode = true;
    bool m_bindsValues = false;
    bool m_loading = false;
    QPointer<TSQLStringsHolderDispatcher> m_dispatcher;
    QStringList m_params;
};

// Switches every attached holder to the dialect of the open connection.
class TSQLStringsHolderDispatcher final : public QObject {
    Q_OBJECT
public:
    // Holders keep a guarded pointer to it, so it may be destroyed before them.
    explicit TSQLStringsHolderDispatcher(QObject* parent = nullptr) : QObject(parent) {}

    int ActiveLanguage() const { return m_activeLanguage; }
    // Sets the index on every registered holder that has a set of that index.
    void SetActiveLanguage(int index);
    // The same value as ActiveLanguage, named for what it is: the open connection's SQL dialect.
    int Dialect() const { return ActiveLanguage(); }
    void SetDialect(int dialect) { SetActiveLanguage(dialect); }

    const QList<TSQLStringsHolder*>& Holders() const { return m_holders; }
    void RegisterHolder(TSQLStringsHolder* holder);
    void UnregisterHolder(TSQLStringsHolder* holder);

private:
    int m_activeLanguage = Dialect::LOCAL;
    QList<TSQLStringsHolder*> m_holders;
};
