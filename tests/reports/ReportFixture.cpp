/*
 * Shared data for report tests. Fill sets up a clock test database with two groups, three
 * employees, one checkout reason and a week of punches, entered through TPunchEngine the same way
 * check-ins and check-outs are normally entered. WeekRequest asks for a report over that week.
 * WriteAndRead writes a report with WriteReport and returns its text, using the external pdftotext
 * program for PDFs. DocumentText flattens a document in memory into lines. The group names are set
 * by GROUPID 1 and 2, so the two AddGroup calls are expected to create those ids in that order.
 */
#include "tests/reports/ReportFixture.h"

#include "clock/uPunchEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace ReportFixture
{

// The note has accented letters, quotes, three lines and a long last line. Together these test
// encoding, escaping and wrapping in the notes column.
const QString ThreeLineNote = u"Médico: cita urgente\nVuelvo mañana, \"seguro\"\nTercera línea, with a long tail of words that "
                              u"goes on well past the width of the notes column of the time card"_s;

TDateTime Day(int year, int month, int day)
{
    return DateTimeConv::EncodeDate(year, month, day);
}

TDateTime At(const QString& text)
{
    // Parses "yyyy-MM-dd HH:mm" only. A malformed string throws invalid_argument carrying the
    // text, so a typo in the data stops the fixture at once.
    const QDateTime value = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    if (!value.isValid())
        throw std::invalid_argument(text.toStdString());
    return DateTimeConv::FromQDateTime(value);
}

namespace
{

// Registers a full check-in and check-out pair of one check type, Normal unless another is given.
void Work(TPunchEngine& engine, int employee, const QString& in, const QString& out, int type = CheckType::Normal)
{
    engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = At(in), .CheckType = type});
    engine.RegisterCheckOut({.EmployeeId = employee, .PunchTime = At(out), .CheckType = type});
}

} // namespace

void Fill(TClockTestDatabase& database)
{
    // The Shop schedule is 08:00 to 11:00 and 12:00 to 15:00. The empty group has only a start and
    // an end, with the middle times blank.
    database.AddGroup(Shop, {u"08:00"_s, u"11:00"_s, u"12:00"_s, u"15:00"_s}, 360, 15, false);
    database.Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'Shop' WHERE GROUPID = 1"_s);
    database.AddGroup(EmptyGroup, {u"08:00"_s, QString(), QString(), u"12:00"_s}, 240, 0, false);
    database.Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'Vacía' WHERE GROUPID = 2"_s);
    for (const auto& [id, first, last] : {std::tuple{Zoe, u"Zoë"_s, u"Müller-Ñúñez"_s},
                                          std::tuple{Ana, u"Ana"_s, u"Rivera"_s},
                                          std::tuple{Empty, u"Empty"_s, u"Nobody"_s}}) {
        database.AddEmployee(id, Shop);
        // The names are put into the SQL by string substitution, so they must not contain single
        // quotes.
        database.Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = '%1', LASTNAME = '%2', REGULARRATE = 10, "
                         "EXTRARATE = 15, SICKRATE = 8, VACATIONRATE = 9 WHERE EMPLOYEEID = %3"_s.arg(first, last)
                             .arg(id));
    }
    database.Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) "
                     "VALUES (7, 'Médico', '0001', 1)"_s);

    TPunchEngine engine(database.AppData().Database(), database.AppData().Settings());
    Work(engine, Zoe, u"2024-03-04 08:00"_s, u"2024-03-04 11:00"_s);
    Work(engine, Zoe, u"2024-03-04 12:00"_s, u"2024-03-04 15:00"_s);
    // The second day starts at 08:40 and ends at 16:00, both off the 08:00 to 15:00 schedule.
    Work(engine, Zoe, u"2024-03-05 08:40"_s, u"2024-03-05 11:00"_s);
    Work(engine, Zoe, u"2024-03-05 12:00"_s, u"2024-03-05 16:00"_s);
    // This check-in has no check type, and its check-out carries the reason and the long note. A
    // short return from 10:30 to 11:00 follows. The last two days are recorded as sick and
    // vacation.
    engine.RegisterCheckIn({.EmployeeId = Zoe, .PunchTime = At(u"2024-03-06 08:00"_s)});
    engine.RegisterCheckOut({.EmployeeId = Zoe,
                             .PunchTime = At(u"2024-03-06 10:00"_s),
                             .WithReason = true,
                             .ReasonId = ReasonId,
                             .Note = ThreeLineNote});
    Work(engine, Zoe, u"2024-03-06 10:30"_s, u"2024-03-06 11:00"_s);
    Work(engine, Zoe, u"2024-03-07 08:00"_s, u"2024-03-07 15:00"_s, CheckType::Sick);
    Work(engine, Zoe, u"2024-03-08 08:00"_s, u"2024-03-08 14:00"_s, CheckType::Vacation);

    Work(engine, Ana, u"2024-03-04 08:00"_s, u"2024-03-04 11:00"_s);
    Work(engine, Ana, u"2024-03-04 12:00"_s, u"2024-03-04 15:00"_s);
    Work(engine, Ana, u"2024-03-05 09:00"_s, u"2024-03-05 10:00"_s);
    // Supervisors' corrections: Ana's first record, Zoë's check-out with the note.
    database.Execute(u"UPDATE CHECKRECORD SET MODIFIEDBY = 11 WHERE EMPLOYEEID = 10 AND REASONID = 7"_s);
    // The subquery picks employee 11's earliest check-in, so only that first record gets the note
    // and the change of MODIFIEDBY.
    database.Execute(u"UPDATE CHECKRECORD SET MODIFIEDBY = 10, NOTE = 'Forgot to punch' WHERE EMPLOYEEID = 11 "
                     "AND CHECKINTIMESTAMP = (SELECT MIN(CHECKINTIMESTAMP) FROM CHECKRECORD WHERE EMPLOYEEID = 11)"_s);
}

TReportRequest WeekRequest(TReportKind kind)
{
    TReportRequest request;
    request.Kind = kind;
    // The seven-day range covers every punch recorded above.
    request.StartDate = Day(2024, 3, 4);
    request.LastDay = Day(2024, 3, 10);
    return request;
}

QString WriteAndRead(TdtmAppData& appData, const TReportRequest& request, TReportFormat format, const QString& dir)
{
    const QString fileName = QDir(dir).filePath(u"report."_s + FormatExtension(format));
    // The old file is removed first, so a write that fails cannot be mistaken for a fresh report.
    QFile::remove(fileName);
    WriteReport(appData, request, format, fileName);
    if (format == TReportFormat::Pdf) {
        QProcess pdftotext;
        // With -layout, pdftotext keeps columns roughly in place, and "-" sends the text to
        // standard output. A timeout after 60 seconds or a non-zero exit code throws.
        pdftotext.start(u"pdftotext"_s, {u"-layout"_s, fileName, u"-"_s});
        if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
            throw std::runtime_error("pdftotext failed");
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("report file missing");
    return QString::fromUtf8(file.readAll());
}

QString DocumentText(const TReportDocument& document)
{
    QStringList lines;
    for (const TReportPage& page : document.Pages) {
        // ReadingOrder groups a page's texts into lines. The texts on one line are joined with " |
        // ", and each line becomes one line of output.
        for (const TReportLine& line : ReadingOrder(page)) {
            QStringList texts;
            for (const TReportText* text : line)
                texts << text->Text;
            lines << texts.join(u" | "_s);
        }
    }
    return lines.join(u'\n');
}

} // namespace ReportFixture
