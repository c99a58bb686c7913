/*
 * Builds a Jet 4 database image in memory as a list of 4096-byte pages, then writes it out. Write
 * fills in the database page first. For each table it then takes a new definition page, fills data
 * pages with encoded rows and adds a usage-map page. The definition goes in last, once the map's
 * page number is known. The catalog MSysObjects lists each table by its definition page; it is
 * written after all the others, into the reserved page 2. Page numbers are indexes into TFile's
 * list, so pages sit in the file in the order they are allocated, including the long-value pages
 * that EncodeValue takes while a row is being encoded.
 */
#include "tests/version1import/JetWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Jet
{
namespace
{

constexpr int PageSize = 4096;
constexpr int DataPageHeader = 14;     // type, flag, free space, table page, 4 unknown, row count
// The row count sits in the last two bytes of the 14-byte data-page header.
constexpr int RowCountOffset = 12;
constexpr int InlineLongValueLimit = 1024; // longer memo and OLE values go to long-value pages
// Room for one long-value row on a page: the header, the row's 2-byte slot and its 4-byte
// next-page pointer leave 4096 - 14 - 2 - 4 = 4076 bytes of value.
constexpr int LongValueChunk = PageSize - DataPageHeader - 2 - 4;
// TFile starts with pages 0 to 2, so the catalog's definition can stay at page 2 while tables get
// pages from 3 on.
constexpr int CatalogPage = 2;

// Every type not named here has a fixed width in the row; text, memo and OLE go to the variable
// part.
bool IsFixed(TType type)
{
    return type != TType::Text && type != TType::CompressedText && type != TType::Memo && type != TType::Ole;
}

bool IsText(TType type)
{
    return type == TType::Text || type == TType::CompressedText;
}

// Double and DateTime take the default of 8 bytes; only fixed types are asked for.
int FixedSize(TType type)
{
    switch (type) {
    case TType::Integer:
        return 2;
    case TType::Long:
        return 4;
    default:
        return 8;
    }
}

// Both text forms share one type code; the compressed form differs only in how its bytes are laid
// out.
quint8 TypeCode(TType type)
{
    switch (type) {
    case TType::Integer:
        return 0x03;
    case TType::Long:
        return 0x04;
    case TType::Double:
        return 0x07;
    case TType::DateTime:
        return 0x08;
    case TType::Text:
    case TType::CompressedText:
        return 0x0A;
    case TType::Ole:
        return 0x0B;
    case TType::Memo:
        return 0x0C;
    }
    return 0;
}

void Put16(QByteArray& buffer, int offset, quint16 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

void Put32(QByteArray& buffer, int offset, quint32 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

// Low byte first, the same byte order that Put16 and Put32 write.
void Append16(QByteArray& buffer, quint16 value)
{
    buffer.append(char(value & 0xff)).append(char(value >> 8));
}

void Append32(QByteArray& buffer, quint32 value)
{
    Append16(buffer, quint16(value & 0xffff));
    Append16(buffer, quint16(value >> 16));
}

QByteArray Ucs2(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text)
        Append16(bytes, c.unicode());
    return bytes;
}

// Starts in one-byte mode after the FF FE marker, and a zero byte toggles the mode whenever a
// character's class changes. Example: "aé日" gives FF FE 61 E9 00 E5 65. Here 'a' and 'é' fit one
// byte each, and '日' (U+65E5) needs the switch and two bytes.
QByteArray CompressedUcs2(const QString& text)
{
    QByteArray bytes("\xff\xfe");
    bool compressed = true;
    for (QChar c : text) {
        // U+0000 counts as not fitting, since a lone zero byte is read as the mode switch.
        const bool fits = c.unicode() > 0 && c.unicode() < 0x100;
        if (fits != compressed) {
            bytes.append('\0');
            compressed = fits;
        }
        if (fits)
            bytes.append(char(c.unicode()));
        else
            Append16(bytes, c.unicode());
    }
    return bytes;
}

// Values other than QDateTime are taken as a day count already. For a QDateTime it adds whole days
// from 1899-12-30 and the time of day as a fraction, with no zone conversion: 2024-03-04 12:00
// gives 45355.5.
double DaysSince1899(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QDateTime)
        return value.toDouble();
    const QDateTime when = value.toDateTime();
    return double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

// The key stream of RC4, which hides part of the database page.
void Rc4(const QByteArray& key, char* data, int length)
{
    // Key scheduling: the 256-entry permutation is shuffled by the key bytes, repeated cyclically,
    // so the key must not be empty.
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    // Each byte is XORed with the next key-stream byte, so one pass with the same key both hides
    // and reveals the data.
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[n] = char(quint8(data[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// Pages in file order; rows are stored from the end of a page towards its header.
class TFile final
{
public:
    // Pages 0, 1 and 2 exist from the start: the database page, page 1 and the catalog's
    // definition page.
    TFile() : m_pages(3, QByteArray(PageSize, '\0')) {}

    // The new page's number is its index; pages are only ever appended, so numbers handed out stay
    // valid.
    int NewPage()
    {
        m_pages.append(QByteArray(PageSize, '\0'));
        return int(m_pages.size()) - 1;
    }
    // The reference points into the list, and NewPage may move the pages, so don't hold it across
    // an allocation.
    QByteArray& Page(int number) { return m_pages[number]; }

    // A data page of `tablePage` (or, with the tag "LVAL", a long-value page) holding `rows`.
    void FillRowPage(int number, const QByteArray& tag, const QList<QByteArray>& rows)
    {
        QByteArray& page = Page(number);
        page[0] = 0x01;
        page[1] = 0x01;
        // Bytes 4 to 7 carry the owner tag: the table's definition page number, "LVAL" for long
        // values, or zeros for the map page.
        page.replace(4, 4, tag);
        Put16(page, RowCountOffset, quint16(rows.size()));
        int end = PageSize;
        // Rows are packed downward from the page end, and each start goes into the slot after the
        // header. Example: rows of 100 and 50 bytes land at 3996 and 3946. Callers must make the
        // rows fit, because nothing is checked here.
        for (int i = 0; i < rows.size(); ++i) {
            end -= int(rows[i].size());
            page.replace(end, rows[i].size(), rows[i]);
            Put16(page, DataPageHeader + 2 * i, quint16(end));
        }
        // Free space lies between the slot table and the lowest row: 3946 - 14 - 4 = 3928 in the
        // example above.
        Put16(page, 2, quint16(end - DataPageHeader - 2 * rows.size()));
    }

    // A data page's tag is its table's definition page number, little-endian.
    static QByteArray TableTag(int tablePage)
    {
        QByteArray tag(4, '\0');
        Put32(tag, 0, quint32(tablePage));
        return tag;
    }

    // Memo and OLE values: the 12-byte reference in the row, the value in line or on a chain of
    // long-value pages, one row each, every row starting with the page and row of the next.
    QByteArray LongValue(const QByteArray& value)
    {
        QByteArray reference;
        // Up to 1024 bytes stay in the row: the length with its top bit set, two zero words, then
        // the bytes themselves.
        if (value.size() <= InlineLongValueLimit) {
            Append32(reference, quint32(value.size()) | 0x80000000u);
            Append32(reference, 0);
            Append32(reference, 0);
            return reference + value;
        }
        // Ceiling division: the fixture's 9000-byte picture needs 3 chunks of 4076, 4076 and 848
        // bytes.
        const int chunks = int((value.size() + LongValueChunk - 1) / LongValueChunk);
        QList<int> pages;
        // All chain pages are allocated before any is filled, since each row must name the page
        // after it.
        for (int i = 0; i < chunks; ++i)
            pages.append(NewPage());
        for (int i = 0; i < chunks; ++i) {
            QByteArray row;
            // The pointer is the next page number shifted left by 8, leaving row 0 in the low
            // byte; the last chunk gets 0, ending the chain.
            Append32(row, i + 1 < chunks ? quint32(pages[i + 1]) << 8 : 0);
            row.append(value.mid(qsizetype(i) * LongValueChunk, LongValueChunk));
            FillRowPage(pages[i], "LVAL"_ba, {row});
        }
        // The reference held in the row lacks the inline bit and points at row 0 of the chain's
        // first page.
        Append32(reference, quint32(value.size()));
        Append32(reference, quint32(pages.first()) << 8);
        Append32(reference, 0);
        return reference;
    }

    QByteArray Bytes() const
    {
        QByteArray all;
        for (const QByteArray& page : m_pages)
            all.append(page);
        return all;
    }

private:
    QList<QByteArray> m_pages;
};

QByteArray EncodeValue(TFile& file, const TColumn& column, const QVariant& value)
{
    QByteArray bytes;
    switch (column.type) {
    case TType::Integer:
        Append16(bytes, quint16(qint16(value.toInt())));
        break;
    case TType::Long:
        Append32(bytes, quint32(value.toInt()));
        break;
    case TType::Double:
    case TType::DateTime: {
        const double number = column.type == TType::Double ? value.toDouble() : DaysSince1899(value);
        bytes.resize(8);
        qToLittleEndian(number, bytes.data());
        break;
    }
    case TType::Text:
    case TType::CompressedText:
        // The limit counts UTF-16 units of the QString.
        if (value.toString().size() > 255)
            throw std::invalid_argument("a text value is longer than 255 characters");
        bytes = column.type == TType::Text ? Ucs2(value.toString()) : CompressedUcs2(value.toString());
        break;
    case TType::Memo:
        // Memo text goes through the long-value path as UCS-2, so the 1024-byte inline limit means
        // about 512 UTF-16 units.
        bytes = file.LongValue(Ucs2(value.toString()));
        break;
    case TType::Ole:
        bytes = file.LongValue(value.toByteArray());
        break;
    }
    return bytes;
}

// One row: column count, fixed values, variable values, their end and offsets (last first), the
// number of variable columns and the null mask (a set bit is a value).
QByteArray EncodeRow(TFile& file, const TTable& table, const TRow& row)
{
    // Each value is matched to its column by position.
    if (row.size() != table.columns.size())
        throw std::invalid_argument("a row does not have one value per column");
    QByteArray bytes;
    Append16(bytes, quint16(table.columns.size()));
    // One null-mask bit per column, rounded up to whole bytes: 9 columns need 2.
    QByteArray nullMask((table.columns.size() + 7) / 8, '\0');
    for (int i = 0; i < table.columns.size(); ++i) {
        if (!row[i].isNull())
            nullMask[i / 8] = char(nullMask[i / 8] | (1 << (i % 8)));
        if (IsFixed(table.columns[i].type)) {
            // A null fixed column still takes its full width, zero-filled, so later fixed columns
            // keep the offsets WriteDefinition gives them.
            bytes.append(row[i].isNull() ? QByteArray(FixedSize(table.columns[i].type), '\0')
                                         : EncodeValue(file, table.columns[i], row[i]));
        }
    }
    QList<quint16> offsets;
    for (int i = 0; i < table.columns.size(); ++i) {
        if (IsFixed(table.columns[i].type))
            continue;
        // Every variable column records a start offset, even when null, so a null value reads as
        // empty: its start equals the next one.
        offsets.append(quint16(bytes.size()));
        if (!row[i].isNull())
            bytes.append(EncodeValue(file, table.columns[i], row[i]));
    }
    // With no variable columns the trailer is left out entirely. Example: two variable values of 4
    // and 6 bytes after 6 fixed bytes start at 8 and 12. That gives the trailer 18, 12, 8, 2.
    if (!offsets.isEmpty()) {
        Append16(bytes, quint16(bytes.size()));
        for (auto offset = offsets.crbegin(); offset != offsets.crend(); ++offset)
            Append16(bytes, *offset);
        Append16(bytes, quint16(offsets.size()));
    }
    return bytes + nullMask;
}

// The definition page: counts, the usage maps' rows, 25 bytes per column, then the column names.
void WriteDefinition(TFile& file, int page, const TTable& table, bool system, int mapPage)
{
    // Fixed and variable counts are needed for the entries below; the header stores the variable
    // count and the total column count.
    int fixedCount = 0, variableCount = 0;
    for (const TColumn& column : table.columns)
        (IsFixed(column.type) ? fixedCount : variableCount)++;

    QByteArray bytes(63, '\0');
    bytes[0] = 0x02;
    bytes[1] = 0x01;
    Put32(bytes, 16, quint32(table.rows.size()));
    bytes[40] = system ? char(0x53) : char(0x4e);
    Put16(bytes, 41, quint16(table.columns.size()));
    Put16(bytes, 43, quint16(variableCount));
    Put16(bytes, 45, quint16(table.columns.size()));
    Put32(bytes, 55, quint32(mapPage) << 8);        // the usage map: row 0 of the map page
    Put32(bytes, 59, (quint32(mapPage) << 8) | 1u); // the free-space map: row 1
    // Fixed columns get consecutive offsets from 0 in column order, and variable columns a running
    // index: the same order in which EncodeRow writes them.
    int fixedOffset = 0, variableIndex = 0;
    for (int i = 0; i < table.columns.size(); ++i) {
        const TType type = table.columns[i].type;
        QByteArray entry(25, '\0');
        entry[0] = char(TypeCode(type));
        Put16(entry, 5, quint16(i));
        Put16(entry, 9, quint16(i));
        if (IsText(type) || type == TType::Memo)
            Put16(entry, 11, 0x0409); // general sort order
        entry[15] = char(IsFixed(type) ? 0x03 : 0x02);
        if (IsFixed(type)) {
            Put16(entry, 21, quint16(fixedOffset));
            Put16(entry, 23, quint16(FixedSize(type)));
            fixedOffset += FixedSize(type);
        } else {
            Put16(entry, 7, quint16(variableIndex++));
            // Text columns declare 510 bytes, room for 255 two-byte characters; memo and OLE
            // declare 0.
            Put16(entry, 23, IsText(type) ? 510 : 0);
        }
        bytes.append(entry);
    }
    // Names follow all the 25-byte entries, each as its byte length in 2 bytes and then its UCS-2
    // bytes.
    for (const TColumn& column : table.columns) {
        const QByteArray name = Ucs2(column.name);
        Append16(bytes, quint16(name.size()));
        bytes.append(name);
    }
    // The definition's total length goes in once every name is appended.
    Put32(bytes, 8, quint32(bytes.size()));
    if (bytes.size() > PageSize)
        throw std::invalid_argument("a table definition does not fit one page");
    Put16(bytes, 2, quint16(PageSize - bytes.size() - 8));
    file.Page(page).replace(0, bytes.size(), bytes);
}

void WriteTable(TFile& file, int definitionPage, const TTable& table, bool system)
{
    const QByteArray tag = TFile::TableTag(definitionPage);
    QList<int> dataPages;
    QList<QByteArray> pageRows;
    int used = DataPageHeader;
    for (const TRow& row : table.rows) {
        // Encoding a row may allocate long-value pages, so a table's data pages and chain pages
        // can interleave in the file.
        const QByteArray bytes = EncodeRow(file, table, row);
        // A row must fit an empty page together with its 2-byte slot.
        if (bytes.size() + 2 > PageSize - DataPageHeader)
            throw std::invalid_argument("a row does not fit one page");
        // A new page starts when the next row and its slot would pass the page end; the full page
        // is written with its rows first.
        if (dataPages.isEmpty() || used + bytes.size() + 2 > PageSize) {
            if (!dataPages.isEmpty())
                file.FillRowPage(dataPages.last(), tag, pageRows);
            dataPages.append(file.NewPage());
            pageRows.clear();
            used = DataPageHeader;
        }
        pageRows.append(bytes);
        used += int(bytes.size()) + 2;
    }
    // A table with no rows gets no data page, and its usage map stays at 5 zero bytes.
    if (!dataPages.isEmpty())
        file.FillRowPage(dataPages.last(), tag, pageRows);

    // Usage map of type 0: the first page it covers, then one bit per page from there.
    QByteArray usage(5, '\0');
    if (!dataPages.isEmpty()) {
        Put32(usage, 1, quint32(dataPages.first()));
        // The bitmap spans first to last data page, and chain pages in between keep their bits
        // clear. Example: data pages 4 and 14 give 2 bytes with bits 0 and 10 set.
        usage.append(QByteArray((dataPages.last() - dataPages.first()) / 8 + 1, '\0'));
        for (int page : dataPages) {
            const int bit = page - dataPages.first();
            usage[5 + bit / 8] = char(usage[5 + bit / 8] | (1 << (bit % 8)));
        }
    }
    const QByteArray freeSpace(5, '\0');
    // The map page must hold both rows plus their two 2-byte slots.
    if (usage.size() + freeSpace.size() + 4 > PageSize - DataPageHeader)
        throw std::invalid_argument("a table spans more pages than one usage map covers");
    // The map page comes after the data pages, so the definition, written last, can point at it.
    const int mapPage = file.NewPage();
    file.FillRowPage(mapPage, QByteArray(4, '\0'), {usage, freeSpace});
    WriteDefinition(file, definitionPage, table, system, mapPage);
}

void WriteDatabasePage(TFile& file)
{
    QByteArray& page = file.Page(0);
    page[1] = 0x01;
    page.replace(4, 15, "Standard Jet DB"_ba);
    page[0x14] = 0x01; // Jet 4
    // Code page, database key 0 (pages not encrypted) and sort order, hidden under RC4.
    Put16(page, 0x3c, 0x04E4);
    Put16(page, 0x6e, 0x0409);
    // The RC4 pass runs after the plain values are placed and covers 128 bytes from 0x18, which
    // takes in both fields.
    Rc4(QByteArray::fromHex("C7DA396B"), page.data() + 0x18, 128);
    QByteArray& usage = file.Page(1);
    usage[0] = 0x05;
    usage[1] = 0x01;
}

} // namespace

QByteArray Write(const QList<TTable>& tables)
{
    TFile file;
    WriteDatabasePage(file);
    TTable catalog{u"MSysObjects"_s,
                   {{u"Id"_s, TType::Long},
                    {u"ParentId"_s, TType::Long},
                    {u"Name"_s, TType::Text},
                    {u"Type"_s, TType::Integer},
                    {u"Flags"_s, TType::Long},
                    {u"LvProp"_s, TType::Ole}},
                   {}};
    constexpr int TableObject = 1;
    constexpr quint32 SystemFlags = 0x80000002u;
    // The catalog lists itself first, at page 2, as a system object.
    catalog.rows.append({CatalogPage, 0, catalog.name, TableObject, int(SystemFlags), QVariant()});
    for (const TTable& table : tables) {
        // The first user table gets page 3 here, as its definition page comes before its data.
        const int definitionPage = file.NewPage();
        WriteTable(file, definitionPage, table, false);
        catalog.rows.append({definitionPage, 0, table.name, TableObject, 0, QVariant()});
    }
    // The catalog is written once every table's page is known, so its data pages come after all
    // others.
    WriteTable(file, CatalogPage, catalog, true);
    return file.Bytes();
}

void WriteFile(const QString& fileName, const QList<TTable>& tables)
{
    QFile file(fileName);
    // The bytes are built before the file is opened, so an exception from Write leaves no file
    // created or truncated; a short write also counts as failure.
    const QByteArray bytes = Write(tables);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

} // namespace Jet
