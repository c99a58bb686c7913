/*
 * Keeps qbXML documents as a small tree of TNode elements (name, attributes, text, children), read
 * and written with Qt's XML stream classes. The request builders wrap one request in a
 * QBXML/QBXMLMsgsRq set. The response readers unwrap the first child of QBXMLMsgsRs and check its
 * statusCode before reading any Ret elements. ResponseSet builds the same shape from the answering
 * side. Path lookups like "EntityRef/FullName" go through Child, and the readers here look only at
 * the first request or response of a set.
 */
#include "interop/uQBXml.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace QBXml
{

namespace
{

// Reads the element the reader stands on (its StartElement) with its subtree.
TNode ReadElement(QXmlStreamReader& reader)
{
    // Called with the reader on a StartElement; each child recurses and consumes its own subtree.
    TNode node;
    node.Name = reader.name().toString();
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        node.Attributes.insert(attribute.name().toString(), attribute.value().toString());
    // Because the recursion consumes each child up to its end tag, the end tag seen here is this
    // element's own; a truncated document stops at atEnd instead, and Parse reports the reader's
    // error.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            node.Children.append(ReadElement(reader));
        else if (reader.isCharacters())
            node.Text += reader.text();
        else if (reader.isEndElement())
            break;
    }
    // The text of an element with children is only what lies between them, often indentation, so
    // it is trimmed; a leaf keeps its text exactly, spaces included.
    if (!node.Children.isEmpty())
        node.Text = node.Text.trimmed();
    return node;
}

void WriteElement(QXmlStreamWriter& writer, const TNode& node)
{
    writer.writeStartElement(node.Name);
    for (auto it = node.Attributes.cbegin(); it != node.Attributes.cend(); ++it)
        writer.writeAttribute(it.key(), it.value());
    // Text is written only for leaves, so the text of an element that also has children is dropped
    // on output.
    if (node.Children.isEmpty()) {
        if (!node.Text.isEmpty())
            writer.writeCharacters(node.Text);
    } else {
        for (const TNode& child : node.Children)
            WriteElement(writer, child);
    }
    writer.writeEndElement();
}

// <?xml ...?><?qbxml version="4.0"?><QBXML><QBXMLMsgsRq onError="stopOnError">request</...></QBXML>
QByteArray RequestSet(const TNode& request)
{
    // stopOnError asks QuickBooks to stop at the first failing request of the set.
    TNode messages = Element(u"QBXMLMsgsRq"_s);
    messages.Attributes.insert(u"onError"_s, u"stopOnError"_s);
    messages.Children.append(request);
    TNode root = Element(u"QBXML"_s);
    root.Children.append(messages);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?qbxml version=\"4.0\"?>\n" + Write(root);
}

TNode Reference(const QString& name, const QString& fullName)
{
    TNode reference = Element(name);
    reference.Children.append(Element(u"FullName"_s, fullName));
    return reference;
}

const TNode* FirstResponse(const TNode& responseSet)
{
    const TNode* messages = responseSet.Child(u"QBXMLMsgsRs"_s);
    // nullptr when there is no QBXMLMsgsRs or it is empty; otherwise its first child, whatever its
    // name.
    return messages && !messages->Children.isEmpty() ? &messages->Children.first() : nullptr;
}

// The first response of a set that parses; raises when the answer is no response set.
TNode ResponseRoot(const QByteArray& responseSet)
{
    std::optional<TNode> root = Parse(responseSet);
    // Besides the translated message, the first 400 bytes of the answer travel with the error as
    // its second argument.
    if (!root || root->Name != u"QBXML"_s || !root->Child(u"QBXMLMsgsRs"_s))
        throw EQuickBooksError(QCoreApplication::translate("TQBFunctions",
                                                           "QuickBooks gave an answer that is not a qbXML response.",
                                                           "stQBBADRESPONSE"),
                               QString::fromUtf8(responseSet.left(400)));
    return *root;
}

bool IsTrue(const QString& text)
{
    // Only "true" in any case or "1" counts; a missing value is empty and therefore false.
    return text.compare(u"true"_s, Qt::CaseInsensitive) == 0 || text == u"1"_s;
}

TQBEmployee EmployeeOf(const TNode& ret)
{
    TQBEmployee employee;
    employee.ListId = ret.Value(u"ListID"_s);
    employee.FirstName = ret.Value(u"FirstName"_s);
    employee.LastName = ret.Value(u"LastName"_s);
    employee.Email = ret.Value(u"Email"_s);
    employee.SSN = ret.Value(u"SSN"_s);
    if (const TNode* payroll = ret.Child(u"EmployeePayrollInfo"_s)) {
        // Any other value, or no payroll block at all, leaves UsesTimeData false.
        employee.UsesTimeData = payroll->Value(u"UseTimeDataToCreatePaychecks"_s) == u"UseTimeData"_s;
        for (const TNode* earning : payroll->ChildrenNamed(u"Earnings"_s)) {
            const QString item = earning->Value(u"PayrollItemWageRef/FullName"_s);
            if (item.isEmpty())
                continue;
            const TNode* rate = earning->Child(u"Rate"_s);
            if (!rate)
                rate = earning->Child(u"RatePercent"_s);
            // Item "Hourly Rate" with Rate 15.00 gives "HOURLY RATE=15.00"; without Rate or
            // RatePercent the part after = is empty.
            employee.Earnings.append(item.toUpper() + u'=' + (rate ? rate->Text : QString()));
        }
    }
    return employee;
}

} // namespace

const TNode* TNode::Child(const QString& path) const
{
    const TNode* node = this;
    // Each path step takes the first child of that name, so "a/b" never looks for b under a second
    // a.
    for (const QString& name : path.split(u'/')) {
        const TNode* found = nullptr;
        for (const TNode& child : node->Children) {
            if (child.Name == name) {
                found = &child;
                break;
            }
        }
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

QList<const TNode*> TNode::ChildrenNamed(const QString& name) const
{
    QList<const TNode*> found;
    for (const TNode& child : Children)
        if (child.Name == name)
            found.append(&child);
    return found;
}

QString TNode::Value(const QString& path) const
{
    const TNode* node = Child(path);
    // A missing element gives a null QString, which compares equal to an empty one.
    return node ? node->Text : QString();
}

std::optional<TNode> Parse(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    std::optional<TNode> root;
    // Only the first element is kept, but the rest of the input is still read, so a syntax error
    // anywhere makes the whole parse fail.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            root = ReadElement(reader);
            break;
        }
    }
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    if (reader.hasError() || !root)
        return std::nullopt;
    return root;
}

QByteArray Write(const TNode& node, int indent)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    // An indent of 0 or less falls back to 2.
    writer.setAutoFormattingIndent(indent > 0 ? indent : 2);
    WriteElement(writer, node);
    // Surrounding whitespace is cut, and exactly one newline ends the output.
    return out.trimmed() + '\n';
}

TNode Element(const QString& name, const QString& text)
{
    TNode node;
    node.Name = name;
    node.Text = text;
    return node;
}

QByteArray EmployeeQueryRequest()
{
    TNode query = Element(u"EmployeeQueryRq"_s);
    query.Attributes.insert(u"requestID"_s, u"1"_s);
    return RequestSet(query);
}

QByteArray WageItemQueryRequest()
{
    TNode query = Element(u"PayrollItemWageQueryRq"_s);
    query.Attributes.insert(u"requestID"_s, u"1"_s);
    return RequestSet(query);
}

QByteArray TimeTrackingAddRequest(const TTimeSheetRecordExport& entry)
{
    TNode add = Element(u"TimeTrackingAdd"_s);
    // TxnDate carries only the day in ISO form; the time part of entry.Date is dropped.
    add.Children << Element(u"TxnDate"_s, DateTimeConv::ToQDateTime(entry.Date).date().toString(Qt::ISODate))
                 << Reference(u"EntityRef"_s, entry.EmployeeName)
                 << Element(u"Duration"_s, Duration(entry.Hours, entry.Minutes))
                 << Reference(u"PayrollItemWageRef"_s, entry.WageItemName);
    TNode request = Element(u"TimeTrackingAddRq"_s);
    request.Attributes.insert(u"requestID"_s, u"1"_s);
    request.Children.append(add);
    return RequestSet(request);
}

std::optional<TNode> FirstRequest(const QByteArray& requestSet)
{
    const std::optional<TNode> root = Parse(requestSet);
    const TNode* messages = root ? root->Child(u"QBXMLMsgsRq"_s) : nullptr;
    if (!messages || messages->Children.isEmpty())
        return std::nullopt;
    return messages->Children.first();
}

TTimeSheetRecordExport TimeTrackingEntry(const TNode& timeTrackingAddRq)
{
    const TNode* add = timeTrackingAddRq.Child(u"TimeTrackingAdd"_s);
    TTimeSheetRecordExport entry;
    // A request without TimeTrackingAdd gives an entry with empty names, date 0 and no time.
    if (!add)
        return entry;
    entry.EmployeeName = add->Value(u"EntityRef/FullName"_s);
    entry.WageItemName = add->Value(u"PayrollItemWageRef/FullName"_s);
    const QDate day = QDate::fromString(add->Value(u"TxnDate"_s), Qt::ISODate);
    // An unreadable TxnDate becomes 0 rather than raising.
    entry.Date = day.isValid() ? DateTimeConv::FromQDateTime(day.startOfDay()) : 0;
    int hours = 0;
    int minutes = 0;
    // An unreadable Duration leaves 0 h 0 min.
    if (ParseDuration(add->Value(u"Duration"_s), hours, minutes)) {
        entry.Hours = quint16(hours);
        entry.Minutes = quint16(minutes);
    }
    return entry;
}

QByteArray ResponseSet(const QString& responseName, int statusCode, const QString& statusMessage,
                       const QList<TNode>& returned)
{
    TNode response = Element(responseName);
    response.Attributes.insert(u"requestID"_s, u"1"_s);
    response.Attributes.insert(u"statusCode"_s, QString::number(statusCode));
    // Severity follows the code alone: 0 gives Info, and every other code gives Error.
    response.Attributes.insert(u"statusSeverity"_s, statusCode == 0 ? u"Info"_s : u"Error"_s);
    response.Attributes.insert(u"statusMessage"_s, statusMessage);
    response.Children = returned;
    TNode messages = Element(u"QBXMLMsgsRs"_s);
    messages.Children.append(response);
    TNode root = Element(u"QBXML"_s);
    root.Children.append(messages);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?qbxml version=\"4.0\"?>\n" + Write(root);
}

int StatusCode(const TNode& responseSet)
{
    const TNode* response = FirstResponse(responseSet);
    if (!response)
        return -1;
    bool ok = false;
    const int code = response->Attributes.value(u"statusCode"_s).toInt(&ok);
    // -1 stands for no response or a non-numeric statusCode, so it never equals the success code
    // 0.
    return ok ? code : -1;
}

TStatus ResponseStatus(const QByteArray& responseSet)
{
    const TNode root = ResponseRoot(responseSet);
    const TNode* response = FirstResponse(root);
    // A set whose QBXMLMsgsRs is empty yields a default-constructed TStatus.
    if (!response)
        return {};
    return {StatusCode(root), response->Attributes.value(u"statusSeverity"_s),
            response->Attributes.value(u"statusMessage"_s)};
}

QList<TQBEmployee> Employees(const QByteArray& responseSet)
{
    const TNode root = ResponseRoot(responseSet);
    QList<TQBEmployee> employees;
    // A failed status yields an empty list rather than raising; since a missing response gives -1,
    // FirstResponse is non-null below.
    if (StatusCode(root) != 0)
        return employees;
    for (const TNode* ret : FirstResponse(root)->ChildrenNamed(u"EmployeeRet"_s))
        if (IsTrue(ret->Value(u"IsActive"_s)))
            employees.append(EmployeeOf(*ret));
    return employees;
}

QList<TQBWage> WageItems(const QByteArray& responseSet)
{
    const TNode root = ResponseRoot(responseSet);
    QList<TQBWage> items;
    if (StatusCode(root) != 0)
        return items;
    for (const TNode* ret : FirstResponse(root)->ChildrenNamed(u"PayrollItemWageRet"_s)) {
        TQBWage wage;
        wage.ListId = ret->Value(u"ListID"_s);
        wage.Name = ret->Value(u"Name"_s);
        wage.Category = TQBWage::CategoryOfWageType(WageTypeCode(ret->Value(u"WageType"_s)));
        items.append(wage);
    }
    return items;
}

int WageTypeCode(const QString& wageType)
{
    static const QStringList types{u"Bonus"_s,        u"Commission"_s,    u"HourlyOvertime"_s,
                                   u"HourlyRegular"_s, u"HourlySick"_s,    u"HourlyVacation"_s,
                                   u"SalaryRegular"_s, u"SalarySick"_s,    u"SalaryVacation"_s};
    const int index = types.indexOf(wageType);
    // Codes start at 2: Bonus is 2, HourlyOvertime 4, HourlyRegular 5; an unknown name, compared
    // case-sensitively, gives -1.
    return index < 0 ? -1 : index + 2;
}

QString Duration(int hours, int minutes)
{
    // 7 h 30 min gives PT7H30M0S.
    return u"PT%1H%2M0S"_s.arg(hours).arg(minutes);
}

bool ParseDuration(const QString& text, int& hours, int& minutes)
{
    static const QRegularExpression pattern(u"^PT(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // Minutes over 59 carry into hours, e.g. PT1H90M gives 2 h 30 min; seconds are matched but
    // ignored, and a bare PT gives 0 and 0.
    const int totalMinutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    hours = totalMinutes / 60;
    minutes = totalMinutes % 60;
    return true;
}

} // namespace QBXml
