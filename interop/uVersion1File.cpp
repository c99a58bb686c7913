/*
 * Reads a version-1 Access database into a TVersion1Database through mdbtools. Read checks the
 * path, probes it with OpenError, opens the database and its catalog, then walks four tables in
 * turn, each with its own TTableReader. TTableReader binds one buffer of BindSize bytes per named
 * column, checks each fetched row against the row count in the table definition, and decodes
 * values from the current page: Jet 4 texts through Ucs2Text, fixed-size numbers straight from the
 * stored bytes. Any structural problem ends in Fail, so the caller gets either the whole database
 * or an exception.
 */
#include "interop/uVersion1File.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>
#include <cerrno>
#include <fcntl.h>
#include <mdbtools.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// Each bound column gets a buffer this size, and Read passes the same value to mdb_set_bind_size,
// so mdbtools never writes a value longer than the buffer it was given.
constexpr size_t BindSize = 1 << 20; // room for the longest memo text

// Every structural failure carries the same message, with the specific cause as the details.
[[noreturn]] void Fail(const QString& cause)
{
    throw Exception(u"Not a valid file!"_s, cause);
}

// A Jet 4 text as stored: UTF-16, or after the mark FF FE "compressed", where a zero byte switches
// between runs of one byte per character (Latin-1) and runs of two. Read here rather than through
// mdbtools, whose conversion turns each half of a character beyond U+FFFF into "?".
QString Ucs2Text(const unsigned char* bytes, int size)
{
    // Without the FF FE mark, a zero byte is ordinary UTF-16 data and does not switch modes; with
    // the mark, decoding starts in one-byte mode. For example, FF FE 41 42 00 43 00 gives "A" and
    // "B" one byte each, then the zero switches to two-byte mode, and 43 00 gives "C".
    const bool marked = size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe;
    bool compressed = marked;
    QString text;
    for (int i = marked ? 2 : 0; i < size;) {
        if (marked && bytes[i] == 0) {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            text.append(QChar(char16_t(bytes[i++])));
        } else if (i + 1 < size) {
            text.append(QChar(char16_t(bytes[i] | bytes[i + 1] << 8)));
            i += 2;
        } else {
            // A lone trailing byte in two-byte mode cannot form a character and is dropped.
            break;
        }
    }
    return text;
}

// These deleters let the unique_ptrs release mdbtools objects on every exit, including the
// exceptions Fail throws halfway through Read.
struct THandleCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
struct TTableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// One table read row by row: the named columns are bound, fixed-size values are read as stored
// (the text mdbtools would make of them follows the C locale), texts come as UTF-8.
class TTableReader final
{
public:
    // Binding has to happen after the columns are read and the table is rewound, because mdbtools
    // fills the bound buffers on each later fetch.
    TTableReader(MdbHandle* mdb, const char* tableName, const QList<const char*>& columns) : m_mdb(mdb)
    {
        m_table.reset(mdb_read_table_by_name(mdb, const_cast<gchar*>(tableName), MDB_TABLE));
        if (!m_table)
            Fail(u"The table %1 is missing."_s.arg(QLatin1StringView(tableName)));
        if (!mdb_read_columns(m_table.get()))
            Fail(u"The columns of %1 cannot be read."_s.arg(QLatin1StringView(tableName)));
        mdb_rewind_table(m_table.get());
        for (const char* name : columns) {
            auto buffer = std::make_unique<char[]>(BindSize);
            const int number = mdb_bind_column_by_name(m_table.get(), const_cast<gchar*>(name), buffer.get(), nullptr);
            if (number < 1)
                Fail(u"The column %1.%2 is missing."_s.arg(QLatin1StringView(tableName), QLatin1StringView(name)));
            // mdb_bind_column_by_name returns a 1-based column number, so the column definition
            // sits at number - 1. Keeping it in m_columns lets Text, Number and Blob read each
            // row's value position and length.
            m_columns.insert(QByteArray(name),
                             static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, number - 1)));
            // The buffers live in m_buffers as long as the table definition that writes into them.
            // Moving the unique_ptr leaves the array where it is, so the bound address stays
            // valid.
            m_buffers.push_back(std::move(buffer));
        }
    }

    bool Next()
    {
        // The definition counts the rows: fewer found means pages are missing or damaged, more
        // that a data page's own count was damaged and rows are read from garbage.
        const bool fetched = mdb_fetch_row(m_table.get());
        // For example, with a definition count of 3, a fourth successful fetch arrives with
        // m_rowsRead at 3 and fails with "holds 4 rows". An end after two rows fails with "holds 2
        // rows".
        if (fetched ? m_rowsRead >= m_table->num_rows : m_rowsRead < m_table->num_rows)
            Fail(u"The table %1 holds %2 rows, but its definition counts %3."_s.arg(QLatin1StringView(m_table->name))
                     .arg(m_rowsRead + (fetched ? 1 : 0))
                     .arg(m_table->num_rows));
        if (fetched)
            ++m_rowsRead;
        return fetched;
    }

    QString Text(const char* name) const
    {
        const MdbColumn* column = Column(name);
        // A null value and an empty value both have length 0 and both give an empty string.
        if (!column->cur_value_len)
            return {};
        // Jet 4 text columns are decoded from the raw bytes on the current page. Other columns and
        // Jet 3 files use the UTF-8 text mdbtools wrote into the bound buffer.
        if (column->col_type == MDB_TEXT && !IS_JET3(m_mdb))
            return Ucs2Text(m_mdb->pg_buf + column->cur_value_start, column->cur_value_len);
        return QString::fromUtf8(static_cast<const char*>(column->bind_ptr));
    }

    double Number(const char* name) const
    {
        const MdbColumn* column = Column(name);
        if (column->col_type == MDB_BOOL)
            return column->cur_value_len ? 0 : 1; // the value lives in the null mask
        if (!column->cur_value_len)
            return 0;
        unsigned char* buffer = m_mdb->pg_buf;
        const int start = column->cur_value_start;
        switch (column->col_type) {
        case MDB_BYTE:
            return mdb_get_byte(buffer, start);
        case MDB_INT:
            return qint16(mdb_get_int16(buffer, start));
        case MDB_LONGINT:
            return qint32(mdb_get_int32(buffer, start));
        case MDB_FLOAT:
            return mdb_get_single(buffer, start);
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return mdb_get_double(buffer, start);
        case MDB_MONEY:
            // A money value is a signed 64-bit count of ten-thousandths, stored as two
            // little-endian 32-bit halves. A stored 12345 gives 1.2345.
            return double(qint64(quint64(mdb_get_int32(buffer, start)) | quint64(mdb_get_int32(buffer, start + 4)) << 32))
                   / 10000.0;
        default:
            return Text(name).toDouble();
        }
    }
    // Conversion to int truncates toward zero, so 2.9 becomes 2.
    int Integer(const char* name) const { return int(Number(name)); }

    // An OLE value as stored; empty for null.
    QByteArray Blob(const char* name) const
    {
        MdbColumn* column = Column(name);
        if (!column->cur_value_len)
            return {};
        const quint32 declared = mdb_get_int32(column->bind_ptr, 0) & 0x3fffffffu;
        size_t size = 0;
        // mdb_ole_read_full gathers the value from its pages into one malloc'd block, which free
        // releases.
        std::unique_ptr<void, decltype(&free)> data(mdb_ole_read_full(m_mdb, column, &size), &free);
        // A size that differs from the length recorded in the bound value means the long-value
        // pages are damaged.
        if (!data || size != declared)
            Fail(u"A long value of %1 is damaged."_s.arg(QLatin1StringView(m_table->name)));
        return QByteArray(static_cast<const char*>(data.get()), qsizetype(size));
    }

private:
    MdbColumn* Column(const char* name) const { return m_columns.value(QByteArray(name)); }

    MdbHandle* m_mdb;
    std::unique_ptr<MdbTableDef, TTableFreer> m_table;
    QHash<QByteArray, MdbColumn*> m_columns;
    std::vector<std::unique_ptr<char[]>> m_buffers;
    unsigned int m_rowsRead = 0;
};

} // namespace

namespace Version1File
{

QString OpenError(const QString& fileName)
{
    // Opened without waiting, in case the file was swapped for a pipe after it was checked.
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return qt_error_string(errno);
    ::close(descriptor);
    return {};
}

TVersion1Database Read(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        Fail(u"The file does not exist."_s);
    if (!info.isFile())
        Fail(u"It is not a regular file."_s);
    // This check comes before mdb_open, so a file that exists but cannot be opened raises
    // EVersion1FileUnreadable with the system's reason, not the "not an Access database" failure.
    if (const QString reason = OpenError(fileName); !reason.isEmpty())
        throw EVersion1FileUnreadable(reason);
    std::unique_ptr<MdbHandle, THandleCloser> mdb(mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS));
    if (!mdb)
        Fail(u"The file is not an Access database."_s);
    mdb_set_bind_size(mdb.get(), BindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        Fail(u"The catalog of the database cannot be read."_s);

    // Each table is read inside its own block, so its reader frees the table definition and bound
    // buffers (nine MiB for USERS) before the next table is opened.
    TVersion1Database db;
    {
        TTableReader users(mdb.get(), "USERS",
                           {"USERID", "FIRSTNAME", "LASTNAME", "PIN", "SSN", "REGULARRATE", "EXTRARATE", "MANAGER",
                            "USERPICTURE"});
        while (users.Next()) {
            db.users.append({users.Integer("USERID"), users.Text("FIRSTNAME"), users.Text("LASTNAME"),
                             users.Text("PIN"), users.Text("SSN"), users.Number("REGULARRATE"),
                             users.Number("EXTRARATE"), users.Integer("MANAGER") == 1, users.Blob("USERPICTURE")});
        }
    }
    {
        TTableReader templates(mdb.get(), "FIRTABLE", {"FKNUMERIC", "FIR"});
        while (templates.Next())
            db.templates.append({templates.Integer("FKNUMERIC"), templates.Text("FIR")});
    }
    {
        TTableReader punches(mdb.get(), "CHECKRECORD",
                             {"CHECKID", "USERID", "OPERATION", "CHECKTIMESTAMP", "MODIFIEDENTRY"});
        while (punches.Next()) {
            db.punches.append({punches.Integer("CHECKID"), punches.Integer("USERID"), punches.Integer("OPERATION"),
                               punches.Number("CHECKTIMESTAMP"), punches.Integer("MODIFIEDENTRY") == 1});
        }
    }
    {
        TTableReader settings(mdb.get(), "COMPANYSETTINGS",
                              {"TOLERANCE", "ASKFORPWDATSTART", "ASKFORPWDATEND", "MINIMIZETOTRAY"});
        // Only the first settings row is used, but the remaining rows are still fetched so that
        // Next checks the whole table against its count. An empty table leaves the default
        // settings in place.
        if (settings.Next()) {
            db.settings = {settings.Integer("TOLERANCE"), settings.Integer("ASKFORPWDATSTART") == 1,
                           settings.Integer("ASKFORPWDATEND") == 1, settings.Integer("MINIMIZETOTRAY") == 1};
            while (settings.Next()) {
            }
        }
    }
    // Both sorts are stable, so rows with equal ids keep the order in which they were stored.
    std::stable_sort(db.users.begin(), db.users.end(),
                     [](const TVersion1User& a, const TVersion1User& b) { return a.userId < b.userId; });
    std::stable_sort(db.punches.begin(), db.punches.end(),
                     [](const TVersion1Punch& a, const TVersion1Punch& b) { return a.checkId < b.checkId; });
    return db;
}

} // namespace Version1File
