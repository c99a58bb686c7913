// The time export on a data module over each kind of database: check records split day by day
// through the time calculator and sent to the simulated QuickBooks company, which records them.

#include "tests/clock/ClockTestDatabase.h"
#include "interop/uQBSimulatedCompany.h"
#include "interop/uQBTimeExport.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

const TExportTimesToQuickBooks::TWageNames Wages{u"Regular Pay"_s, u"Overtime"_s, u"Sick Hourly"_s,
                                                 u"Vacation Hourly"_s};

// The entries the company received, one line each: "MM-dd wage item H:MM name".
QStringList Received(const QString& companyFile)
{
    QStringList lines;
    for (const TTimeSheetRecordExport& entry : TQBSimulatedCompanyFile::Load(companyFile).TimeEntries())
        lines << u"%1 %2 %3:%4 %5"_s.arg(DateTimeConv::ToQDate(entry.Date).toString(u"MM-dd"_s), entry.WageItemName)
                     .arg(entry.Hours)
                     .arg(entry.Minutes, 2, 10, QLatin1Char('0'))
                     .arg(entry.EmployeeName);
    return lines;
}

} // namespace

class TestQBTimeExport : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString CompanyFile() const { return m_dir->filePath(u"company.qbsim"_s); }
    TQBSessionManagerFactory Company() const
    {
        return [file = CompanyFile()] { return std::make_unique<TQBSimulatedCompany>(file); };
    }

    // A company that knows the employees by their full names and the usual wage items.
    void SaveCompany(const QStringList& fullNames)
    {
        TQBSimulatedCompanyFile company;
        for (const QString& item : Wages)
            company.AddWageItem(item, u"HourlyRegular"_s);
        for (const QString& name : fullNames)
            company.AddEmployee({name.section(u' ', 0, 0), name.section(u' ', 1), true, {}, {}, true, true, {}});
        company.Save(CompanyFile());
    }

    // Group 1: 400 minutes Monday to Saturday (40 hours a week); no employees, no records.
    static void Clear(TClockTestDatabase& db)
    {
        db.Execute(u"DELETE FROM CHECKRECORD"_s);
        db.Execute(u"DELETE FROM EMPLOYEES"_s);
        db.Execute(u"DELETE FROM EMPLOYEEGROUPS"_s);
        db.AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 400, 0, false);
    }
    static void AddEmployee(TClockTestDatabase& db, int id, const QString& first, const QString& last)
    {
        db.Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION) "
                   "VALUES (%1, '%2', '%3', 1, 0)"_s.arg(id)
                       .arg(first, last));
    }
    // A check record "yyyy-MM-dd HH:mm" to "yyyy-MM-dd HH:mm" (empty: still open), with the day's
    // schedule and the minutes worked that day up to and including it.
    static void AddRecord(TClockTestDatabase& db, int employee, const QString& in, const QString& out,
                          int checkType = 1, int shouldWorkFor = 0, int accumWorked = 0)
    {
        db.Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, CHECKINSTATIONID, "
                   "CHECKOUTSTATIONID, SHOULDWORKFOR, ACCUMWORKED, CHECKTYPE, WORKED) "
                   "VALUES (%1, '%2:00', %3, 1, 1, %4, %5, %6, 0)"_s.arg(employee)
                       .arg(in, out.isEmpty() ? u"NULL"_s : u"'%1:00'"_s.arg(out))
                       .arg(shouldWorkFor)
                       .arg(accumWorked)
                       .arg(checkType));
    }

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Daily overtime: a day of 7.5 regular and 1.25 extra hours sends two entries in that order; a
    // day of sick time one entry with the sick item; an open check-in nothing; a record from Thursday
    // 22:00 to Friday 06:00 counts for Thursday; days outside the period nothing.
    void dailySplit_data() { TClockTestDatabase::AddBackendRows(); }
    void dailySplit()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(db, m_databases, backend);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana "_s, u" Ortega"_s); // blanks QuickBooks would not match
        AddRecord(*db, 1, u"2026-12-04 08:00"_s, u"2026-12-04 16:00"_s, 1, 480, 480);  // before the period
        AddRecord(*db, 1, u"2026-12-07 08:00"_s, u"2026-12-07 16:45"_s, 1, 450, 525);  // 7:30 + 1:15
        AddRecord(*db, 1, u"2026-12-08 08:00"_s, u"2026-12-08 16:00"_s, 2);            // sick
        AddRecord(*db, 1, u"2026-12-09 08:00"_s, QString());                          // still open
        AddRecord(*db, 1, u"2026-12-10 22:00"_s, u"2026-12-11 06:00"_s, 1, 480, 480); // overnight
        AddRecord(*db, 1, u"2026-12-12 09:00"_s, u"2026-12-12 12:00"_s, 3);            // vacation
        AddRecord(*db, 1, u"2026-12-14 08:00"_s, u"2026-12-14 16:00"_s, 1, 480, 480);  // after it
        SaveCompany({u"Ana Ortega"_s});
        db->AppData().AppRegistry().ExtraTimeComp = 0;
        db->AppData().AppRegistry().Rounding = 1; // the export never rounds

        TExportTimesToQuickBooks worker(db->AppData(), Company());
        worker.Export({{1, u"Ortega, Ana"_s}}, QDate(2026, 12, 7), QDate(2026, 12, 13), Wages);
        QCOMPARE(Received(CompanyFile()), (QStringList{
                                              u"12-07 Regular Pay 7:30 Ana Ortega"_s,
                                              u"12-07 Overtime 1:15 Ana Ortega"_s,
                                              u"12-08 Sick Hourly 8:00 Ana Ortega"_s,
                                              u"12-10 Regular Pay 8:00 Ana Ortega"_s,
                                              u"12-12 Vacation Hourly 3:00 Ana Ortega"_s,
                                          }));
        QVERIFY(TQBSimulatedCompanyFile::Load(CompanyFile()).RejectedEntries().isEmpty());
    }

    // Weekly overtime over 40 hours, the period starting on a Wednesday: Monday and Tuesday count
    // toward the week but send nothing; Friday crosses the threshold.
    void weeklySplitFromMidWeek_data() { TClockTestDatabase::AddBackendRows(); }
    void weeklySplitFromMidWeek()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(db, m_databases, backend);
        Clear(*db);
        AddEmployee(*db, 2, u"Ben"_s, u"Walsh"_s);
        for (int day = 7; day <= 11; ++day) // Monday to Friday, nine hours each
            AddRecord(*db, 2, u"2026-12-%1 08:00"_s.arg(day, 2, 10, QLatin1Char('0')),
                      u"2026-12-%1 17:00"_s.arg(day, 2, 10, QLatin1Char('0')));
        SaveCompany({u"Ben Walsh"_s});
        db->AppData().AppRegistry().ExtraTimeComp = 1;

        TExportTimesToQuickBooks worker(db->AppData(), Company());
        worker.Export({{2, u"Walsh, Ben"_s}}, QDate(2026, 12, 9), QDate(2026, 12, 13), Wages);
        QCOMPARE(Received(CompanyFile()), (QStringList{
                                              u"12-09 Regular Pay 9:00 Ben Walsh"_s,
                                              u"12-10 Regular Pay 9:00 Ben Walsh"_s,
                                              u"12-11 Regular Pay 4:00 Ben Walsh"_s,
                                              u"12-11 Overtime 5:00 Ben Walsh"_s,
                                          }));
    }

    // Three employees: the log shows 33, 66, 99 %, then 100 % with "Export Finished.".
    void progressAndLog()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        SaveCompany({});
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        QStringList log;
        worker.SetProgress([&](int percent, const QString& line) { log << u"%1 %2"_s.arg(percent).arg(line); });
        worker.Export({{1, u"A"_s}, {2, u"B"_s}, {3, u"C"_s}}, QDate(2026, 12, 7), QDate(2026, 12, 7), Wages);
        QCOMPARE(log, (QStringList{
                          u"0 Intializing Export..."_s,
                          u"0 Exporting time sheets..."_s,
                          u"33   Timesheet of \"A\" successfully exported."_s,
                          u"66   Timesheet of \"B\" successfully exported."_s,
                          u"99   Timesheet of \"C\" successfully exported."_s,
                          u"100 Entries exported: 0. Entries refused: 0."_s,
                          u"100 Export Finished."_s,
                      }));
    }

    // A record belongs to the day it was checked in on: an overnight shift starting on the period's
    // last day is in that period, and not in the next.
    void overnightOnTheLastDay_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("received");
        QTest::newRow("period ending on the check-in day")
            << QDate(2026, 12, 4) << QDate(2026, 12, 4) << QStringList{u"12-04 Regular Pay 8:15 Ana Ortega"_s};
        QTest::newRow("period starting on the check-out day")
            << QDate(2026, 12, 5) << QDate(2026, 12, 6) << QStringList{u"12-06 Regular Pay 2:00 Ana Ortega"_s};
    }
    void overnightOnTheLastDay()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, received);
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana"_s, u"Ortega"_s);
        AddRecord(*db, 1, u"2026-12-04 22:00"_s, u"2026-12-05 06:15"_s, 1, 480, 495);
        AddRecord(*db, 1, u"2026-12-06 08:00"_s, u"2026-12-06 10:00"_s, 1, 480, 120);
        SaveCompany({u"Ana Ortega"_s});
        db->AppData().AppRegistry().ExtraTimeComp = 3;
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        worker.Export({{1, u"Ortega, Ana"_s}}, start, end, Wages);
        QCOMPARE(Received(CompanyFile()), received);
    }

    // Every answer is read: an entry QuickBooks refuses is listed with its reason and counted, and
    // its employee is never reported as exported.
    void refusedEntriesAreListed()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(*db, 2, u"Ben"_s, u"Walsh"_s);
        AddRecord(*db, 1, u"2026-12-07 08:00"_s, u"2026-12-07 12:00"_s, 1, 480, 240);
        AddRecord(*db, 1, u"2026-12-08 08:00"_s, u"2026-12-08 10:00"_s, 3);
        AddRecord(*db, 2, u"2026-12-07 08:00"_s, u"2026-12-07 12:00"_s, 1, 480, 240);
        SaveCompany({u"Ana Ortega"_s}); // Ben is not in QuickBooks
        db->AppData().AppRegistry().ExtraTimeComp = 0;
        TExportTimesToQuickBooks::TWageNames wages = Wages;
        wages[3] = u"Holiday Pay"_s; // no such wage item
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        QStringList log;
        worker.SetProgress([&](int, const QString& line) { log << line; });
        const TExportSummary summary =
            worker.Export({{1, u"Ortega, Ana"_s}, {2, u"Walsh, Ben"_s}}, QDate(2026, 12, 7), QDate(2026, 12, 8), wages);
        QCOMPARE(summary.Exported, 1);
        QCOMPARE(summary.Refused.size(), 2);
        QCOMPARE(Received(CompanyFile()), QStringList{u"12-07 Regular Pay 4:00 Ana Ortega"_s});
        QVERIFY(!log.join(u'\n').contains(u"successfully"_s));
        const QString dec8 = QLocale().toString(QDate(2026, 12, 8), QLocale::ShortFormat);
        const QString dec7 = QLocale().toString(QDate(2026, 12, 7), QLocale::ShortFormat);
        QCOMPARE(log.mid(2), (QStringList{
                                 u"  Timesheet of \"Ortega, Ana\": 1 of 2 entries refused."_s,
                                 u"    %1, Holiday Pay, 2 h 0 min refused by QuickBooks®: There is an invalid "
                                 "reference to QuickBooks PayrollItemWage \"Holiday Pay\"."_s.arg(dec8),
                                 u"  Timesheet of \"Walsh, Ben\": 1 of 1 entries refused."_s,
                                 u"    %1, Regular Pay, 4 h 0 min refused by QuickBooks®: There is an invalid "
                                 "reference to QuickBooks Employee \"Ben Walsh\"."_s.arg(dec7),
                                 u"Entries exported: 1. Entries refused: 2."_s,
                                 u"Export Finished."_s,
                             }));
    }

    // Time of a kind without a wage item is refused before anything is sent; a kind with no time
    // needs none.
    void missingWageItem_data()
    {
        QTest::addColumn<int>("emptyKind");
        QTest::addColumn<bool>("refused");
        QTest::newRow("extra time, no extra item") << int(wcExtra) << true;
        QTest::newRow("blank regular item") << int(wcRegular) << true;
        QTest::newRow("no sick time, no sick item") << int(wcSick) << false;
    }
    void missingWageItem()
    {
        QFETCH(int, emptyKind);
        QFETCH(bool, refused);
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana"_s, u"Ortega"_s);
        AddRecord(*db, 1, u"2026-12-07 08:00"_s, u"2026-12-07 17:00"_s, 1, 480, 540); // 8 + 1 extra
        SaveCompany({u"Ana Ortega"_s});
        db->AppData().AppRegistry().ExtraTimeComp = 0;
        TExportTimesToQuickBooks::TWageNames wages = Wages;
        wages[size_t(emptyKind)] = emptyKind == wcRegular ? u"  "_s : QString();
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        try {
            worker.Export({{1, u"Ortega, Ana"_s}}, QDate(2026, 12, 7), QDate(2026, 12, 7), wages);
            QVERIFY(!refused);
            QCOMPARE(Received(CompanyFile()).size(), 2);
        } catch (const EWageItemMissing& error) {
            QVERIFY(refused);
            QVERIFY2(error.Message().contains(emptyKind == wcExtra ? u"\"Extra Time Wage\""_s
                                                                   : u"\"Regular Time Wage\""_s),
                     qPrintable(error.Message()));
            QVERIFY(Received(CompanyFile()).isEmpty());
        }
    }

    // QuickBooks goes away after the first employee: the export stops with its error, and what was
    // sent stays sent.
    void failureHalfWay()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(*db, 2, u"Ben"_s, u"Walsh"_s);
        AddRecord(*db, 1, u"2026-12-07 08:00"_s, u"2026-12-07 12:00"_s, 1, 480, 240);
        AddRecord(*db, 2, u"2026-12-07 08:00"_s, u"2026-12-07 12:00"_s, 1, 480, 240);
        SaveCompany({u"Ana Ortega"_s, u"Ben Walsh"_s});
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        QStringList log;
        worker.SetProgress([&](int, const QString& line) {
            log << line;
            if (line.contains(u"Ortega"_s)) {
                TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Load(CompanyFile());
                company.State = TQBSimulatedCompanyFile::NotRunning;
                company.Save(CompanyFile());
            }
        });
        QVERIFY_THROWS_EXCEPTION(EQuickBooksError, worker.Export({{1, u"Ortega, Ana"_s}, {2, u"Walsh, Ben"_s}},
                                                                  QDate(2026, 12, 7), QDate(2026, 12, 7), Wages));
        QCOMPARE(Received(CompanyFile()), QStringList{u"12-07 Regular Pay 4:00 Ana Ortega"_s});
        QVERIFY(!log.contains(u"Export Finished."_s));
    }

    // Matching by display name, without regard to case; the first of two alike is used.
    void matchingByDisplayName()
    {
        REQUIRE_CLOCK_DATABASE(db, m_databases, TClockTestDatabase::Sqlite);
        Clear(*db);
        AddEmployee(*db, 1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(*db, 2, u"ben"_s, QString());
        TQBSimulatedCompanyFile company;
        company.AddEmployee({u"ANA"_s, u"ORTEGA"_s, true, {}, {}, true, false, {}});
        company.AddEmployee({u"Ana"_s, u"Ortega"_s, true, {}, {}, true, true, {}});
        company.Save(CompanyFile());
        TExportTimesToQuickBooks worker(db->AppData(), Company());
        const QList<TExportEmployee> employees = worker.ProgramEmployees();
        QCOMPARE(employees.size(), 2);
        QCOMPARE(employees[0].ListText, u"ben"_s); // sorted without case
        QCOMPARE(employees[1].ListText, u"Ortega, Ana"_s);
        worker.LoadQuickBooksEmployees();
        const TQBEmployee* found = worker.FindQuickBooksEmployee(u"ortega, ana"_s);
        QVERIFY(found);
        QCOMPARE(found->FirstName, u"ANA"_s);
        QVERIFY(!worker.FindQuickBooksEmployee(u"ben"_s));
    }
};

QTEST_GUILESS_MAIN(TestQBTimeExport)
#include "tst_qbtimeexport.moc"
