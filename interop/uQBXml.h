#pragma once

#include "interop/uQBTypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// qbXML 4.0: the requests the program sends, their responses, and a small element tree both
// sides read them with.
namespace QBXml
{

// One element with its attributes, text and child elements.
struct TNode {
    QString Name;
    QMap<QString, QString> Attributes;
    QString Text;
    QList<TNode> Children;

    // The first child of that name (a path "A/B" goes down), or nullptr.
    const TNode* Child(const QString& path) const;
    QList<const TNode*> ChildrenNamed(const QString& name) const;
    // The text of Child(path); empty when missing.
    QString Value(const QString& path) const;
};

// Parses a document into its root element; nullopt when it is not well-formed XML.
std::optional<TNode> Parse(const QByteArray& document);
// Writes the element (and its subtree) as indented XML without a declaration.
QByteArray Write(const TNode& node, int indent = 0);
TNode Element(const QString& name, const QString& text = {});

// Request sets of one request each, for the US edition.
QByteArray EmployeeQueryRequest();
QByteArray WageItemQueryRequest();
QByteArray TimeTrackingAddRequest(const TTimeSheetRecordExport& entry);

// The first request of a set (EmployeeQueryRq, ...); nullopt when the set is not qbXML.
std::optional<TNode> FirstRequest(const QByteArray& requestSet);
// A time-tracking add request read back into its entry.
TTimeSheetRecordExport TimeTrackingEntry(const TNode& timeTrackingAddRq);

// A response set with one response: its name (EmployeeQueryRs, ...), status and returned elements.
QByteArray ResponseSet(const QString& responseName, int statusCode, const QString& statusMessage,
                       const QList<TNode>& returned);
// The status code of the set's first response (-1 when there is none).
int StatusCode(const TNode& responseSet);
// The status code and message of the first response of an answer; raises EQuickBooksError when the
// answer is not a response set.
struct TStatus {
    int code = -1;
    QString severity; // "Info", "Warn" or "Error"
    QString message;
    // Whether the request was not carried out: an error, or a code without a severity.
    bool Refused() const { return code != 0 && severity != u"Info" && severity != u"Warn"; }
};
TStatus ResponseStatus(const QByteArray& responseSet);

// The active employees, or the wage items, of a response set; none when its status is not 0.
// Raises EQuickBooksError when the answer is not a response set at all.
QList<TQBEmployee> Employees(const QByteArray& responseSet);
QList<TQBWage> WageItems(const QByteArray& responseSet);

// Wage types by their qbXML names and codes ("HourlyRegular" is 5); -1 for an unknown name.
int WageTypeCode(const QString& wageType);
// "PT7H30M0S" and back; minutes beyond 59 are carried into the hours when read.
QString Duration(int hours, int minutes);
bool ParseDuration(const QString& text, int& hours, int& minutes);

} // namespace QBXml
