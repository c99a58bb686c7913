// Thirty days of sample punches through the punch engine, for the ten sample employees.
#include "tests/clock/ClockTestDatabase.h"
#include "reports/uDummyRecords.h"
#include "reports/uReportRequest.h"

#include "foundation/uLanguage.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// One SQLite database, filled and punched once in initTestCase. Every other slot only reads it.
class TestDummyRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_database;
    // The first and last day of the punched span, as returned by Punch.
    std::pair<TDateTime, TDateTime> m_days;
    // The last position reported by Punch's progress callback. It starts at -1 so the first report
    // passes the non-decreasing check.
    int m_lastProgress = -1;

    // Counts CHECKRECORD rows matching a raw SQL condition placed after WHERE.
    int Count(const QString& where) const
    {
        return m_database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE "_s + where).toInt();
    }

private slots:
    void initTestCase()
    {
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        m_database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"14:00"_s, u"18:00"_s}, 480, 10, true, 0);
        // Entries are "First|Last", indexed by employee id minus one. All eleven employees get
        // names and the same four rates.
        const QStringList names{u"Ana|Rivera"_s,   u"Ben|Okafor"_s,   u"Chloé|Martin"_s, u"David|Kim"_s,
                                u"Eva|Novák"_s,    u"Félix|Núñez"_s,  u"Grace|Osei"_s,   u"Hiro|Tanaka"_s,
                                u"Inés|Muñoz"_s,   u"Jonas|Weiß"_s,   u"Kara|Lindqvist"_s};
        for (int id = 1; id <= 11; ++id) {
            m_database->AddEmployee(id, 1);
            const QStringList name = names[id - 1].split(u'|');
            m_database->Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = '%1', LASTNAME = '%2', REGULARRATE = 14, "
                                "EXTRARATE = 21, SICKRATE = 10, VACATIONRATE = 12 WHERE EMPLOYEEID = %3"_s
                                    .arg(name[0], name[1]).arg(id));
        }
        m_database->Execute(u"UPDATE EMPLOYEEGROUPS SET GROUPNAME = 'Tienda Centro' WHERE GROUPID = 1"_s);
        // A reference, so the company settings are changed in the database's own AppData.
        TAppRegistry& company = m_database->AppData().AppRegistry();
        company.CompanyName = u"Panadería La Espiga"_s;
        company.CompanyAddress = u"Calle Mayor 12, Zaragoza"_s;
        company.TimeFormat = 1;
        // Reasons 3 and 4 are checked later for the notes passed to Punch.
        m_database->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE) VALUES (3, 'Errand', '1')"_s);
        m_database->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE) VALUES (4, 'Guests', '2')"_s);
        // Each progress position must be at least the previous one.
        TDummyRecords records(m_database->AppData(), [this](int position) {
            QVERIFY(position >= m_lastProgress);
            m_lastProgress = position;
        });
        // Monday 2024-04-01: the thirty days are 2024-03-02 (a Saturday) to 2024-03-31 (a Sunday).
        m_days = records.Punch(u"Give our guests a fancy dinner"_s, u"Show the city to our guests"_s,
                               DateTimeConv::EncodeDate(2024, 4, 1) + 0.5);
    }

    void daysAndEmployees()
    {
        QCOMPARE(DateTimeConv::ToQDate(m_days.first), QDate(2024, 3, 2));
        QCOMPARE(DateTimeConv::ToQDate(m_days.second), QDate(2024, 3, 31));
        QCOMPARE(m_lastProgress, TDummyRecords::ProgressRange - 16);
        // Employees 2 to 11 must each have records, and employee 1 none.
        for (int id = 2; id <= 11; ++id)
            QVERIFY2(Count(u"EMPLOYEEID = %1"_s.arg(id)) > 0, qPrintable(QString::number(id)));
        QCOMPARE(Count(u"EMPLOYEEID = 1"_s), 0);
        QCOMPARE(Count(u"CHECKOUTTIMESTAMP IS NULL"_s), 0); // every day closed
        QCOMPARE(Count(u"CHECKINTIMESTAMP < '2024-03-02' OR CHECKINTIMESTAMP >= '2024-04-01'"_s), 0);
    }

    // On a Sunday only 6 and 11 (sick) and 3 and 8 (vacation) punch.
    void sunday()
    {
        const QString sunday = u"CHECKINTIMESTAMP >= '2024-03-03' AND CHECKINTIMESTAMP < '2024-03-04'"_s;
        // No one outside 3, 6, 8 and 11 punches on that Sunday, and each pair has four records of
        // its type.
        QCOMPARE(Count(sunday + u" AND EMPLOYEEID NOT IN (3, 6, 8, 11)"_s), 0);
        QCOMPARE(Count(sunday + u" AND EMPLOYEEID IN (6, 11) AND CHECKTYPE = 2"_s), 4);
        QCOMPARE(Count(sunday + u" AND EMPLOYEEID IN (3, 8) AND CHECKTYPE = 3"_s), 4);
    }

    // The first employee on a slot punches at its time, the next one 2 min 52.8 s later.
    void timeSlots()
    {
        // The earliest check-in on Monday 4 March, as stored text. Matching only the prefix up to
        // the minute lets the seconds vary.
        const auto firstCheckIn = [&](int employee) {
            return m_database
                ->Scalar(u"SELECT MIN(CHECKINTIMESTAMP) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND "
                         "CHECKINTIMESTAMP >= '2024-03-04' AND CHECKINTIMESTAMP < '2024-03-05'"_s.arg(employee))
                .toString();
        };
        QVERIFY2(firstCheckIn(6).startsWith(u"2024-03-04 07:00"_s), qPrintable(firstCheckIn(6)));
        QVERIFY2(firstCheckIn(11).startsWith(u"2024-03-04 07:02"_s), qPrintable(firstCheckIn(11)));
    }

    // Employee 3's records of days 20 to 27 before the start and employee 6's of days 5 to 7 are
    // corrected by the supervisor, and no other record is.
    void corrections()
    {
        const QString days3 = u"EMPLOYEEID = 3 AND CHECKINTIMESTAMP >= '2024-03-05' AND CHECKINTIMESTAMP < '2024-03-13'"_s;
        const QString days6 = u"EMPLOYEEID = 6 AND CHECKINTIMESTAMP >= '2024-03-25' AND CHECKINTIMESTAMP < '2024-03-28'"_s;
        QVERIFY(Count(days3) > 0);
        QVERIFY(Count(days6) > 0);
        QCOMPARE(Count(days3 + u" AND (MODIFIEDBY IS NULL OR MODIFIEDBY <> 1)"_s), 0);
        QCOMPARE(Count(days6 + u" AND (MODIFIEDBY IS NULL OR MODIFIEDBY <> 1)"_s), 0);
        QCOMPARE(Count(u"MODIFIEDBY IS NOT NULL"_s), Count(days3) + Count(days6));
    }

    // The records carry the punch engine's exceptions, reasons and notes, and the reports show them.
    void reportsHaveSomethingToShow()
    {
        QVERIFY(Count(u"CHECKEXCEPTION > 0"_s) > 0);
        QVERIFY(Count(u"REASONID = 3 AND NOTE = 'Show the city to our guests'"_s) > 0);
        QVERIFY(Count(u"REASONID = 4 AND NOTE = 'Give our guests a fancy dinner'"_s) > 0);
        TReportRequest request;
        request.StartDate = m_days.first;
        request.LastDay = m_days.second;
        // Each kind is built with details. Only the punctuality ranking is expected on a single
        // page.
        for (TReportKind kind : {TReportKind::EmployeeTime, TReportKind::CheckOutReasons, TReportKind::Punctuality,
                                 TReportKind::Exceptions}) {
            request.Kind = kind;
            request.IncludeDetails = true;
            // Ten employees' month fills pages; the ranking of ten fits on one.
            const int pages = BuildReport(m_database->AppData(), request).PageCount();
            QVERIFY2(kind == TReportKind::Punctuality ? pages == 1 : pages > 1, qPrintable(QString::number(pages)));
        }
    }

    // A time card that goes on over a page break carries its column headings on the new page.
    void headingsOnEveryPage()
    {
        TReportRequest request;
        request.StartDate = m_days.first;
        request.LastDay = m_days.second;
        const TReportDocument document = BuildReport(m_database->AppData(), request);
        QVERIFY(document.PageCount() > 3);
        for (const TReportPage& page : document.Pages) {
            // The record pattern matches a numeric date then a space, so it depends on the date
            // format in use.
            const QRegularExpression record(u"^\\d+/\\d+/\\d{4} "_s); // a record line starts with its check-in
            QString previous;
            for (const TReportLine& line : ReadingOrder(page)) {
                const QString first = line.front()->Text;
                if (record.match(first).hasMatch()) {
                    // On each page, the line just before the first record line must be the column
                    // headings. Only the first record of a page is checked.
                    QVERIFY2(previous.startsWith(u"Check In"_s), qPrintable(previous));
                    break;
                }
                previous = first;
            }
        }
    }

    // With HORAVANT_REPORT_IMAGES naming a folder, the first page of each report in English and
    // Spanish goes there as PDF, for the pictures in docs/ (scripts/report-images).
    void writeDocumentationPages()
    {
        const QString folder = qEnvironmentVariable("HORAVANT_REPORT_IMAGES");
        // Skipped unless the variable names a folder.
        if (folder.isEmpty())
            QSKIP("HORAVANT_REPORT_IMAGES is not set");
        TLanguageDispatcher language;
        const struct {
            TReportKind kind;
            const char* name;
            bool details;
        } reports[] = {{TReportKind::EmployeeTime, "timecard", false},
                       {TReportKind::CheckOutReasons, "checkoutreasons", true},
                       {TReportKind::Punctuality, "punctuality", false},
                       {TReportKind::Exceptions, "exceptions", true}};
        // Language 1 pairs with the en_US locale, and 2 with es_ES.
        for (const auto& [languageNumber, suffix] : {std::pair{1, "en"}, std::pair{2, "es"}}) {
            language.SetActiveLanguage(languageNumber);
            QLocale::setDefault(QLocale(languageNumber == 1 ? u"en_US"_s : u"es_ES"_s));
            for (const auto& report : reports) {
                TReportRequest request;
                request.Kind = report.kind;
                // The last fourteen days of the span, the last day included.
                request.StartDate = m_days.second - 13;
                request.LastDay = m_days.second;
                request.IncludeDetails = report.details;
                WriteReport(m_database->AppData(), request, TReportFormat::Pdf,
                            QDir(folder).filePath(u"report-%1-%2.pdf"_s.arg(QString::fromLatin1(report.name),
                                                                           QString::fromLatin1(suffix))));
            }
        }
        // Puts the global locale and language back to English after the loop.
        QLocale::setDefault(QLocale(u"en_US"_s));
        language.SetActiveLanguage(1);
    }
};

QTEST_MAIN(TestDummyRecords)
#include "tst_dummyrecords.moc"
