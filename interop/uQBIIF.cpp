/*
 * Reads and writes the Intuit Interchange Format and uses it to stand in for a live QuickBooks
 * connection through a shared folder. Parse decodes the bytes, keeps the latest heading line of
 * each kind and turns each data line below it into a column-to-value map. EmployeeRets rebuilds
 * the EMP rows as qbXML employee elements, so an employee query gets a response set like a live
 * company's. Each time addition becomes a TIMEACT line in a save file that is opened on a
 * session's first entry and committed by EndSession or dropped by AbandonSession. Output is
 * Windows-1252, and a character outside it stops the export.
 */
#include "interop/uQBIIF.h"
#include "foundation/uClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

using namespace Qt::StringLiterals;
using QBXml::Element;
using QBXml::TNode;

namespace IIF
{

namespace
{

// Only a value that both starts and ends with a quote is unwrapped, and its doubled quotes
// collapse: "say ""hi""" becomes say "hi". A lone quote character stays as it is.
QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2).replace(u"\"\""_s, u"\""_s);
    return value;
}

// The characters of 0x80-0x9F in Windows-1252 (0 where the code page has none); the rest is Latin-1.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString Decode(const QByteArray& text)
{
    // A byte-order mark settles UTF-8; it is cut off so it does not end up at the front of the
    // first row's kind.
    if (text.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(text.mid(3));
    // The whole text is decoded statelessly and hasError is checked afterwards: accented
    // Windows-1252 bytes form invalid UTF-8 sequences, while plain ASCII reads the same either
    // way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return FromWindows1252(text);
}

} // namespace

QString FromWindows1252(const QByteArray& bytes)
{
    // Windows-1252 is single-byte, so there is one character per byte, and the loop sets every
    // slot.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = quint8(bytes[i]);
        // Only bytes 0x80 to 0x9F go through the table; every other byte maps to the code point of
        // the same value.
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : 0;
        text[i] = QChar(high ? high : char16_t(byte)); // the five unused bytes stay as they are
    }
    return text;
}

std::optional<QByteArray> ToWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ASCII and 0xA0 to 0xFF encode as themselves; only other characters are looked up in the
        // table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = char(c);
            continue;
        }
        const auto high = std::find(std::begin(Windows1252High), std::end(Windows1252High), c);
        // One character outside the code page makes the whole text unencodable; callers turn
        // nullopt into an error rather than write a substitute.
        if (c == 0 || high == std::end(Windows1252High))
            return std::nullopt;
        // The table position gives the byte: a match at index i becomes 0x80 + i.
        bytes[i] = char(0x80 + (high - std::begin(Windows1252High)));
    }
    return bytes;
}

TFile Parse(const QByteArray& text)
{
    TFile file;
    QMap<QString, QStringList> headings;
    // Lines are split on LF only; the trailing CR is chopped below, so CRLF and LF files read
    // alike.
    for (const QString& rawLine : Decode(text).split(u'\n')) {
        QString line = rawLine;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.split(u'\t');
        // The first field names the row kind, and takeFirst leaves the values in fields aligned
        // with the headings, which lost their kind the same way.
        QString kind = Unquoted(fields.takeFirst()).trimmed();
        if (kind.startsWith(u'!')) {
            kind = kind.mid(1);
            for (QString& heading : fields)
                heading = Unquoted(heading).trimmed();
            // A later heading line of the same kind replaces the columns for the rows that follow
            // it.
            headings[kind] = fields;
            continue;
        }
        if (!headings.contains(kind))
            continue; // a row before its headings means nothing
        QMap<QString, QString> row;
        const QStringList& names = headings[kind];
        // Values beyond the headings are dropped, and missing trailing values leave their columns
        // out of the map, so value() gives an empty string for them. Values are unquoted but,
        // unlike headings, not trimmed.
        for (int i = 0; i < names.size() && i < fields.size(); ++i)
            row.insert(names[i], Unquoted(fields[i]));
        // The kind's list is created on its first data row, so Has is true only for kinds with at
        // least one row, not for headings alone.
        file.Rows[kind].append(row);
    }
    return file;
}

QString Field(const QString& value)
{
    QString field = value;
    // Each tab, CR or LF becomes one blank, so the value can neither shift the tab-separated
    // columns nor start a new row.
    for (QChar& c : field)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return field;
}

QList<TNode> EmployeeRets(const TFile& file)
{
    QList<TNode> rets;
    // A file with no EMP rows gives an empty list and so no employees.
    for (const QMap<QString, QString>& row : file.Rows.value(u"EMP"_s)) {
        const QString name = row.value(u"NAME"_s);
        QString first = row.value(u"FIRSTNAME"_s);
        QString last = row.value(u"LASTNAME"_s);
        if (first.isEmpty() && last.isEmpty()) {
            // Lists written by hand often carry only the name "First Last".
            const qsizetype blank = name.lastIndexOf(u' ');
            first = blank < 0 ? name : name.left(blank);
            last = blank < 0 ? QString() : name.mid(blank + 1);
        }
        // REFNUM is preferred; a row without one uses NAME as its list identifier.
        const QString listId = row.value(u"REFNUM"_s).isEmpty() ? name : row.value(u"REFNUM"_s);
        TNode ret = Element(u"EmployeeRet"_s);
        // Only HIDDEN equal to Y after trimming and upper-casing (so " y" too) marks the employee
        // inactive; any other value, or none, leaves it active.
        ret.Children << Element(u"ListID"_s, listId) << Element(u"Name"_s, name)
                     << Element(u"IsActive"_s, row.value(u"HIDDEN"_s).trimmed().toUpper() == u"Y"_s ? u"false"_s
                                                                                                  : u"true"_s)
                     << Element(u"FirstName"_s, first) << Element(u"LastName"_s, last);
        if (!row.value(u"SSNO"_s).isEmpty())
            ret.Children << Element(u"SSN"_s, row.value(u"SSNO"_s));
        if (!row.value(u"EMAIL"_s).isEmpty())
            ret.Children << Element(u"Email"_s, row.value(u"EMAIL"_s));
        TNode payroll = Element(u"EmployeePayrollInfo"_s);
        // No pay period or earnings lines are written, only the time-data flag, so imported
        // employees carry no rates.
        payroll.Children << Element(u"UseTimeDataToCreatePaychecks"_s, u"UseTimeData"_s);
        ret.Children << payroll;
        rets.append(ret);
    }
    return rets;
}

} // namespace IIF

TQBIIFSessionManager::~TQBIIFSessionManager() = default;

void TQBIIFSessionManager::OpenConnection(const QString&, const QString&)
{
    // The folder check is the whole connection; nothing else is held, so CloseConnection has
    // nothing to undo.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        throw EQuickBooksFileError(
            tr("The folder shared with QuickBooks, \"%1\", does not exist. Choose it again in the "
               "QuickBooks settings.",
               "stQBIIFNOFOLDER")
                .arg(m_folder));
}

void TQBIIFSessionManager::BeginSession(const QString&, int)
{
    m_inSession = true;
    // Cleared here so that OutputFile is empty after a session that wrote no entries.
    m_outputName.clear();
}

QString TQBIIFSessionManager::EmployeeListFile() const
{
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({u"*.iif"_s, u"*.IIF"_s}, QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly) && IIF::Parse(file.readAll()).Has(u"EMP"_s))
            return info.filePath();
    }
    return {};
}

IIF::TFile TQBIIFSessionManager::ReadEmployeeList() const
{
    const QString fileName = EmployeeListFile();
    QFile file(fileName);
    // Covers both no matching file and one that could not be opened between the search and this
    // open.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EQuickBooksFileError(
            tr("No employee list exported from QuickBooks was found in \"%1\". In QuickBooks, export the "
               "Employee list to an IIF file in that folder.",
               "stQBIIFNOEMPLOYEES")
                .arg(m_folder));
    return IIF::Parse(file.readAll());
}

QByteArray TQBIIFSessionManager::DoRequests(const QByteArray& requestSet)
{
    // Only the first request of the set is looked at; an unparsable set, or any call outside a
    // session, throws rather than answering with a status.
    const std::optional<TNode> request = QBXml::FirstRequest(requestSet);
    if (!m_inSession || !request)
        throw EQuickBooksError(u"No session, or a request that is not qbXML."_s);
    if (request->Name == u"EmployeeQueryRq"_s)
        return QBXml::ResponseSet(u"EmployeeQueryRs"_s, 0, u"Status OK"_s, IIF::EmployeeRets(ReadEmployeeList()));
    if (request->Name == u"TimeTrackingAddRq"_s)
        return AddTimeActivity(*request);
    // Wage items travel in no IIF list QuickBooks exports for the Timer: the user names them.
    return QBXml::ResponseSet(request->Name.chopped(2) + u"Rs"_s, 1,
                              u"A query request did not find a matching object in QuickBooks"_s, {});
}

void TQBIIFSessionManager::StartOutputFile()
{
    // The company's Timer header, when the list was exported for the Timer, lets QuickBooks accept
    // the file without asking which company it belongs to.
    QMap<QString, QString> header;
    // The employee list is read again only for its TIMERHDR row; value(0) gives an empty map when
    // there is none, leaving company name and creation time blank.
    const QString listFile = EmployeeListFile();
    QFile list(listFile);
    if (!listFile.isEmpty() && list.open(QIODevice::ReadOnly))
        header = IIF::Parse(list.readAll()).Rows.value(u"TIMERHDR"_s).value(0);

    // A new file each time: an earlier one may not have been imported yet.
    const QString stamp = TClock::CurrentDateTime().toString(u"yyyy-MM-dd HHmmss"_s);
    // The stamp has one-second resolution, so a file started in the same second as an existing one
    // gets " (2)", then " (3)", before the extension.
    QString name = QDir(m_folder).filePath(u"Horavant time %1.iif"_s.arg(stamp));
    for (int copy = 2; QFileInfo::exists(name); ++copy)
        name = QDir(m_folder).filePath(u"Horavant time %1 (%2).iif"_s.arg(stamp).arg(copy));
    // QSaveFile writes to a temporary file; the final name appears only on commit in EndSession.
    m_output = std::make_unique<QSaveFile>(name);
    if (!m_output->open(QIODevice::WriteOnly))
        FailWriting();
    // The header and TIMEACT column headings come before any entry, with CRLF line ends, and the
    // company values pass through Field so they keep to their columns.
    const QString text =
        u"!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME\r\n"
        "TIMERHDR\t8\t0\t%1\tN\tY\t%2\r\n"
        "!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\tXFERTOPAYROLL\tBILLINGSTATUS\r\n"_s.arg(
            IIF::Field(header.value(u"COMPANYNAME"_s)), IIF::Field(header.value(u"COMPANYCREATETIME"_s)));
    const std::optional<QByteArray> bytes = IIF::ToWindows1252(text);
    // An unencodable company name stops the export before any entry is written, with the save file
    // still uncommitted.
    if (!bytes)
        throw EQuickBooksFileError(UnreadableText(header.value(u"COMPANYNAME"_s)));
    if (m_output->write(*bytes) != bytes->size())
        FailWriting();
}

QString TQBIIFSessionManager::UnreadableText(const QString& what)
{
    return tr("\"%1\" has letters that QuickBooks cannot read from an IIF file; nothing was exported.",
              "stQBIIFCHARS")
        .arg(what);
}

void TQBIIFSessionManager::FailWriting() const
{
    throw EQuickBooksFileError(tr("The time file \"%1\" could not be written: %2", "stQBIIFWRITE")
                                   .arg(m_output->fileName(), m_output->errorString()));
}

QByteArray TQBIIFSessionManager::AddTimeActivity(const TNode& request)
{
    const TTimeSheetRecordExport entry = QBXml::TimeTrackingEntry(request);
    // Columns in order: DATE, an empty JOB, EMP, an empty ITEM, PITEM with the wage item, DURATION
    // as hours:minutes with two-digit minutes (7 hours 5 minutes gives 7:05), empty PROJ and NOTE,
    // Y to transfer to payroll, and billing status 0.
    const QString line = u"TIMEACT\t%1\t\t%2\t\t%3\t%4:%5\t\t\tY\t0\r\n"_s.arg(
        DateTimeConv::ToQDate(entry.Date).toString(u"MM/dd/yy"_s), IIF::Field(entry.EmployeeName),
        IIF::Field(entry.WageItemName), QString::number(entry.Hours), u"%1"_s.arg(entry.Minutes, 2, 10, QLatin1Char('0')));
    // QuickBooks reads these files in the Windows code page; a name it could not read would not
    // match its employee, so say so rather than write it wrong.
    const std::optional<QByteArray> bytes = IIF::ToWindows1252(line);
    // The line is encoded before the file is started, so an unreadable name in the first entry
    // leaves no output file open.
    if (!bytes)
        throw EQuickBooksFileError(UnreadableText(entry.EmployeeName + u", "_s + entry.WageItemName));
    // Opened on the first entry, so a session that adds nothing writes no file.
    if (!m_output)
        StartOutputFile();
    if (m_output->write(*bytes) != bytes->size())
        FailWriting();
    return QBXml::ResponseSet(u"TimeTrackingAddRs"_s, 0, u"Status OK"_s, {});
}

void TQBIIFSessionManager::EndSession()
{
    m_inSession = false;
    if (!m_output)
        return;
    // The temporary file takes its final name only here; a failed commit throws with the save
    // file's error.
    if (!m_output->commit())
        FailWriting();
    // Recorded only after a successful commit, for OutputFile to report.
    m_outputName = m_output->fileName();
    m_output.reset();
}

void TQBIIFSessionManager::AbandonSession()
{
    m_inSession = false;
    // A save file that is never committed leaves no partial file in the folder.
    m_output.reset(); // an uncommitted save file leaves nothing behind
}

void TQBIIFSessionManager::CloseConnection() {}
