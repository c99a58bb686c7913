/*
 * Provides text helpers for forms: dropping characters, counting characters as a database column
 * does, and checking e-mail addresses. FirstInvalidAddress normalises an address list, splits it,
 * removes duplicates and tests each entry with IsEmailAddress, which uses IsEmailChars on the name
 * and the domain. AreEmailAddresses only asks whether no invalid entry was found.
 */
#include "foundation/LibStringUtils.h"

#include <algorithm>

namespace
{

QString Without(const QString& text, bool (*drop)(QChar))
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!drop(c))
            result += c;
    }
    return result;
}

bool IsEmailChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.' || c == u'_';
}

// The address list with every separator turned into a single comma, and no comma at either end.
QString NormalisedAddressList(const QString& text)
{
    QString list = text.trimmed();
    for (QChar& c : list) {
        if (c.isSpace() || c == u';')
            c = u',';
    }
    list = list.toLower();
    // The loop is needed because replace does not overlap matches: ",,," becomes ",," after one
    // pass.
    while (list.contains(QLatin1String(",,")))
        list.replace(QLatin1String(",,"), QLatin1String(","));
    if (list.startsWith(u','))
        list.remove(0, 1);
    if (list.endsWith(u','))
        list.chop(1);
    return list;
}

} // namespace

int TextToIntOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Both "0" and text that is no integer give 0.
    return ok ? value : 0;
}

QString RemoveBlanks(const QString& text)
{
    return Without(text, [](QChar c) { return c.isSpace(); });
}

QString RemoveCommas(const QString& text)
{
    return Without(text, [](QChar c) { return c == u','; });
}

QString DoubleQuotes(const QString& text)
{
    // Every quote is doubled, whatever its neighbours: the literal holds exactly the value.
    return StorableText(text).replace(u'\'', QStringLiteral("''"));
}

QString StorableText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is copied whole and its second unit skipped. A lone surrogate
        // falls through and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        const bool control = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        if (!control && !c.isSurrogate())
            result += c;
    }
    return result;
}

qsizetype ColumnLength(const QString& text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "a😀" is three UTF-16 units but has length 2. A lone surrogate counts as one.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++length;
    }
    return length;
}

bool IsEmailChars(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsEmailChar);
}

bool IsEmailAddress(const QString& text)
{
    const qsizetype at = text.indexOf(u'@');
    // An index of -1 (no '@') and 0 (empty name) are both rejected.
    if (at <= 0)
        return false;
    const QString name = text.left(at);
    const QString domain = text.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    return domain.size() > 3 && dot >= 0 && domain.size() - dot - 1 >= 2 && IsEmailChars(name) &&
           IsEmailChars(domain);
}

int FirstInvalidAddress(const QString& text, QStringList& addresses)
{
    addresses = NormalisedAddressList(text).split(u',');
    addresses.removeDuplicates();
    for (int i = 0; i < addresses.size(); ++i) {
        if (!IsEmailAddress(addresses.at(i)))
            return i;
    }
    return -1;
}

bool AreEmailAddresses(const QString& text)
{
    QStringList addresses;
    return FirstInvalidAddress(text, addresses) == -1;
}
