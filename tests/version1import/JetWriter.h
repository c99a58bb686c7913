#pragma once

// A small writer of Jet 4 (Access 2000) database files, for test fixtures of version-1 files: no
// tool in Debian writes .mdb files. It writes what readers need to list and read tables: the
// database page, the catalog (MSysObjects), one definition page per table, data pages with a usage
// map, and long values (memo, OLE) in line or on chained long-value pages. No indexes, no
// properties, nothing encrypted.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace Jet
{

// The column types the fixtures need.
enum class TType {
    Integer,  // 16-bit
    Long,     // 32-bit
    Double,   // 64-bit float
    DateTime, // days since 1899-12-30 (a double, or a QDateTime in the row)
    Text,     // up to 255 characters
    CompressedText, // Text as Access stores it to save room: after FF FE, a zero byte switches
                    // between runs of one byte per character and runs of two
    Memo,     // long text
    Ole,      // long binary
};

struct TColumn {
    QString name;
    TType type;
};

// A null QVariant is a null value.
using TRow = QList<QVariant>;

struct TTable {
    QString name;
    QList<TColumn> columns;
    QList<TRow> rows;
};

// The whole file. Raises std::invalid_argument when a row does not fit a page or a value does not
// match its column.
QByteArray Write(const QList<TTable>& tables);
// Writes the file; raises std::runtime_error when it cannot be written.
void WriteFile(const QString& fileName, const QList<TTable>& tables);

} // namespace Jet
