// The QuickBooks layer: its qbXML requests and responses against the simulated company, the
// session's opening and closing around failures, and the IIF files exchanged with a QuickBooks on
// another computer.

#include "interop/uQBEmployeeImport.h"
#include "interop/uQBFunctions.h"
#include "interop/uQBIIF.h"
#include "interop/uQBSimulatedCompany.h"
#include "interop/uQBTimeExport.h"
#include "interop/uQBXml.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

using TCompany = TQBSimulatedCompanyFile;

// Forwards to the real simulated company and writes down each call; can take the company away
// just before a request, so the request fails inside an open session.
class TRecordingManager final : public TQBSessionManager
{
public:
    // The call list is held by reference, so the caller's list must outlive the manager; the
    // simulated company is opened on the same file the manager can later delete.
    TRecordingManager(const QString& fileName, QStringList& calls, bool loseCompanyBeforeRequest)
        : m_company(fileName), m_fileName(fileName), m_calls(calls), m_lose(loseCompanyBeforeRequest)
    {
    }
    void OpenConnection(const QString& id, const QString& name) override
    {
        // Each call is written down before it is forwarded, so a call that throws still appears;
        // the "not running" row expects only OpenConnection for this reason.
        m_calls << u"OpenConnection(%1,%2)"_s.arg(id, name);
        m_company.OpenConnection(id, name);
    }
    void BeginSession(const QString& file, int mode) override
    {
        m_calls << u"BeginSession(%1,%2)"_s.arg(file).arg(mode);
        m_company.BeginSession(file, mode);
    }
    QByteArray DoRequests(const QByteArray& request) override
    {
        m_calls << u"DoRequests"_s;
        // Deleting the company file just before forwarding makes the simulated request fail while
        // a session is open, the "request fails" case.
        if (m_lose)
            QFile::remove(m_fileName);
        return m_company.DoRequests(request);
    }
    void EndSession() override
    {
        m_calls << u"EndSession"_s;
        // EndSession and CloseConnection are recorded even when they follow a failed request,
        // which is what the recorded sequences compare.
        m_company.EndSession();
    }
    void CloseConnection() override
    {
        m_calls << u"CloseConnection"_s;
        m_company.CloseConnection();
    }

private:
    TQBSimulatedCompany m_company;
    QString m_fileName;
    QStringList& m_calls;
    bool m_lose;
};

TQBSessionManagerFactory Simulated(const QString& fileName)
{
    // Each factory call builds a new simulated company over the captured file name, so every
    // connection TQBFunctions opens reads the company as last saved.
    return [fileName] { return std::make_unique<TQBSimulatedCompany>(fileName); };
}

TQBSessionManagerFactory IIFFolder(const QString& folder)
{
    // The IIF manager works on a folder of exchanged files rather than on a live company.
    return [folder] { return std::make_unique<TQBIIFSessionManager>(folder); };
}

TTimeSheetRecordExport Entry(const QString& name, const QString& day, const QString& item, int hours, int minutes)
{
    // The day is read as ISO yyyy-MM-dd, e.g. "2026-12-07"; hours and minutes are narrowed to
    // quint16.
    return {name, DateTimeConv::FromQDate(QDate::fromString(day, Qt::ISODate)), item, quint16(hours),
            quint16(minutes)};
}

void WriteFile(const QString& fileName, const QByteArray& contents)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Makes a file look `days` old.
void Age(const QString& fileName, int days)
{
    QFile file(fileName);
    // The file is opened read-write because setFileTime acts on an open file; the modification
    // time is set `days` before now.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
}

QStringList ReadLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // IIF lines end in CRLF and are read as Latin-1; "a\r\nb\r\n" splits into "a", "b" and an
    // empty piece, and the empty last piece is dropped. A file that cannot be opened gives an
    // empty list.
    QStringList lines = QString::fromLatin1(file.readAll()).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestQBSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Inside the per-test temporary folder, so each test's company starts from nothing.
    QString CompanyFile() const { return m_dir->filePath(u"company.qbsim"_s); }

    // Ana with payroll and earnings, Ben inactive, Cy without payroll, Dee with an earning whose
    // wage item has no name.
    void SaveCompany(TCompany::TState state = TCompany::Running)
    {
        // The company is built in memory and saved; its State decides how the simulated company
        // answers a connection.
        TCompany company;
        company.State = state;
        // Wage items in this order; wageItemsAndTheirCategories expects their categories in the
        // same order, one per item.
        company.AddWageItem(u"Regular Pay"_s, u"HourlyRegular"_s);
        company.AddWageItem(u"Overtime"_s, u"HourlyOvertime"_s);
        company.AddWageItem(u"Sick Hourly"_s, u"HourlySick"_s);
        company.AddWageItem(u"Vacation Hourly"_s, u"HourlyVacation"_s);
        company.AddWageItem(u"Commission"_s, u"Commission"_s);
        company.AddEmployee({u"Ana"_s, u"Ortega"_s, true, u"ana@example.com"_s, u"123-45-6789"_s, true, true,
                             {{u"Regular Pay"_s, u"15.00"_s}, {u"Overtime"_s, u"22.50"_s}}});
        company.AddEmployee({u"Ben"_s, u"Inactive"_s, false, {}, {}, true, true, {}});
        company.AddEmployee({u"Cy"_s, u"Nopay"_s, true, {}, {}, false, false, {}});
        company.AddEmployee({u"Dee"_s, u"Noname"_s, true, {}, {}, true, false, {{QString(), u"9.00"_s}}});
        company.Save(CompanyFile());
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder, so company and IIF files never
        // leak from one test into the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void requestsAreQbXml4WithTheirContent()
    {
        const QByteArray employees = QBXml::EmployeeQueryRequest();
        // Every request carries the qbXML 4.0 header; the employee query has no child elements, so
        // nothing filters it.
        QVERIFY(employees.contains("<?qbxml version=\"4.0\"?>"));
        QCOMPARE(QBXml::FirstRequest(employees)->Name, u"EmployeeQueryRq"_s);
        QVERIFY(QBXml::FirstRequest(employees)->Children.isEmpty()); // no filter
        QCOMPARE(QBXml::FirstRequest(QBXml::WageItemQueryRequest())->Name, u"PayrollItemWageQueryRq"_s);

        const QByteArray add =
            QBXml::TimeTrackingAddRequest(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Regular Pay"_s, 7, 30));
        const std::optional<QBXml::TNode> request = QBXml::FirstRequest(add);
        QVERIFY(request);
        QCOMPARE(request->Name, u"TimeTrackingAddRq"_s);
        QCOMPARE(request->Value(u"TimeTrackingAdd/TxnDate"_s), u"2026-12-07"_s);
        QCOMPARE(request->Value(u"TimeTrackingAdd/EntityRef/FullName"_s), u"Ana Ortega"_s);
        QCOMPARE(request->Value(u"TimeTrackingAdd/PayrollItemWageRef/FullName"_s), u"Regular Pay"_s);
        // Duration is written as an ISO 8601 duration: 7 hours 30 minutes gives PT7H30M0S.
        QCOMPARE(request->Value(u"TimeTrackingAdd/Duration"_s), u"PT7H30M0S"_s);
        // Names with markup characters travel as text.
        const QByteArray odd = QBXml::TimeTrackingAddRequest(Entry(u"O'Neil & <Sons>"_s, u"2026-12-07"_s, {}, 1, 0));
        // The entry is parsed back from the request, so the name survives only if &, < and > were
        // escaped on the way out.
        QCOMPARE(QBXml::TimeTrackingEntry(*QBXml::FirstRequest(odd)).EmployeeName, u"O'Neil & <Sons>"_s);
    }

    void employeesOfTheCompany()
    {
        SaveCompany();
        TQBFunctions qb(Simulated(CompanyFile()));
        TQBEmployee kept;
        kept.ListId = u"kept"_s;
        QList<TQBEmployee> employees{kept};
        // Listing appends: one kept entry plus the three active employees Ana, Cy and Dee makes 4,
        // with Ben left out as inactive.
        qb.ListEmployees(employees);
        // Appended to what the list held; the inactive employee is not listed.
        QCOMPARE(employees.size(), 4);
        QCOMPARE(employees[0].ListId, u"kept"_s);
        const TQBEmployee& ana = employees[1];
        QVERIFY(!ana.ListId.isEmpty());
        QCOMPARE(ana.DisplayName(), u"Ortega, Ana"_s);
        QCOMPARE(ana.Email, u"ana@example.com"_s);
        QCOMPARE(ana.SSN, u"123-45-6789"_s);
        QVERIFY(ana.UsesTimeData);
        // Each earning reads as the wage item's name upper-cased, '=', then the rate: "Regular
        // Pay" at 15.00 gives "REGULAR PAY=15.00".
        QCOMPARE(ana.Earnings, (QStringList{u"REGULAR PAY=15.00"_s, u"OVERTIME=22.50"_s}));
        const TQBEmployee& cy = employees[2]; // no payroll information
        QCOMPARE(cy.DisplayName(), u"Nopay, Cy"_s);
        QVERIFY(!cy.UsesTimeData);
        QVERIFY(cy.Earnings.isEmpty());
        QVERIFY(cy.SSN.isEmpty());
        // Dee's only earning has no wage item name, so it is dropped rather than listed with an
        // empty name.
        QVERIFY(employees[3].Earnings.isEmpty()); // the earning without a wage item's name
    }

    void wageItemsAndTheirCategories()
    {
        SaveCompany();
        TQBFunctions qb(Simulated(CompanyFile()));
        QList<TQBWage> items{TQBWage{u"stale"_s, u"Stale"_s, wcRegular}};
        qb.ListWageItems(items);
        // Unlike employees, wage items replace the list: the stale entry is gone and exactly the
        // five saved items remain.
        QCOMPARE(items.size(), 5); // replaced, not appended
        QCOMPARE(items[0].Name, u"Regular Pay"_s);
        QList<int> categories;
        for (const TQBWage& item : items)
            categories << item.Category;
        QCOMPARE(categories, (QList<int>{wcRegular, wcExtra, wcSick, wcVacation, wcOther}));
    }

    void wageTypeCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("category");
        // Codes 4 to 7 map to overtime, regular, sick and vacation; any other code, -1 included,
        // falls to wcOther.
        QTest::newRow("4 overtime") << 4 << int(wcExtra);
        QTest::newRow("5 regular") << 5 << int(wcRegular);
        QTest::newRow("6 sick") << 6 << int(wcSick);
        QTest::newRow("7 vacation") << 7 << int(wcVacation);
        QTest::newRow("3 other") << 3 << int(wcOther);
        QTest::newRow("8 other") << 8 << int(wcOther);
        QTest::newRow("unknown") << -1 << int(wcOther);
    }
    void wageTypeCodes()
    {
        QFETCH(int, code);
        QFETCH(int, category);
        QCOMPARE(TQBWage::CategoryOfWageType(code), category);
    }

    void anEmptyCompanyAnswersWithAStatusAndNoItems()
    {
        // A saved company with no employees and no wage items answers both queries without an
        // exception and adds nothing.
        TCompany().Save(CompanyFile());
        TQBFunctions qb(Simulated(CompanyFile()));
        QList<TQBEmployee> employees;
        QList<TQBWage> items;
        qb.ListEmployees(employees);
        qb.ListWageItems(items);
        QVERIFY(employees.isEmpty());
        QVERIFY(items.isEmpty());
    }

    void failuresCarryQuickBooksText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("companyExists");
        QTest::addColumn<QString>("message");
        QTest::newRow("not running") << int(TCompany::NotRunning) << true << TQBSimulatedCompany::NotRunningText;
        // A missing company file gives the same not-running text as a stopped QuickBooks; a denial
        // gives the text defined by TQBFunctions itself.
        QTest::newRow("no company at all") << int(TCompany::Running) << false << TQBSimulatedCompany::NotRunningText;
        QTest::newRow("access denied") << int(TCompany::Denied) << true << TQBFunctions::DeniedAccessText;
    }
    void failuresCarryQuickBooksText()
    {
        QFETCH(int, state);
        QFETCH(bool, companyExists);
        QFETCH(QString, message);
        if (companyExists)
            SaveCompany(TCompany::TState(state));
        TQBFunctions qb(Simulated(CompanyFile()));
        QList<TQBEmployee> employees;
        try {
            qb.ListEmployees(employees);
            QFAIL("listing succeeded");
        } catch (const EQuickBooksError& error) {
            QCOMPARE(error.Message(), message);
        }
        // A failed listing leaves the list as it was, here still empty.
        QVERIFY(employees.isEmpty());
    }

    // The session is ended only after it began, the connection closed only after it opened, also
    // when a step in between fails.
    void sessionIsClosedAroundFailures_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("loseCompany");
        QTest::addColumn<QStringList>("calls");
        // Expected arguments: an empty first argument with "Horavant 2.0" for the connection, an
        // empty file name with mode 2 for the session.
        const QString open = u"OpenConnection(,Horavant 2.0)"_s;
        const QString begin = u"BeginSession(,2)"_s;
        QTest::newRow("success") << int(TCompany::Running) << false
                                 << QStringList{open, begin, u"DoRequests"_s, u"EndSession"_s, u"CloseConnection"_s};
        // Opening fails, so there is neither an EndSession nor a CloseConnection; when the session
        // is denied, only the close follows.
        QTest::newRow("not running") << int(TCompany::NotRunning) << false << QStringList{open};
        QTest::newRow("denied") << int(TCompany::Denied) << false << QStringList{open, begin, u"CloseConnection"_s};
        QTest::newRow("request fails") << int(TCompany::Running) << true
                                       << QStringList{open, begin, u"DoRequests"_s, u"EndSession"_s,
                                                      u"CloseConnection"_s};
    }
    void sessionIsClosedAroundFailures()
    {
        QFETCH(int, state);
        QFETCH(bool, loseCompany);
        QFETCH(QStringList, calls);
        SaveCompany(TCompany::TState(state));
        QStringList made;
        const QString file = CompanyFile();
        // The factory captures `made` and `file` by reference; both live on this stack frame
        // longer than qb.
        TQBFunctions qb([&] { return std::make_unique<TRecordingManager>(file, made, loseCompany); });
        QList<TQBWage> items;
        // A failure is expected when the company is not running or is deleted before the request.
        const bool fails = state != TCompany::Running || loseCompany;
        try {
            qb.ListWageItems(items);
            QVERIFY(!fails);
        } catch (const EQuickBooksError&) {
            QVERIFY(fails);
        }
        QCOMPARE(made, calls);
    }

    void timeEntriesAreRecordedByTheCompany()
    {
        SaveCompany();
        TQBFunctions qb(Simulated(CompanyFile()));
        // Adding an entry needs an open connection and company session, in the order Connect,
        // BeginCompanySession, entries, EndCompanySession, Disconnect.
        QVERIFY_THROWS_EXCEPTION(EQuickBooksError, qb.AddTimeSheetEntry({})); // no session yet
        qb.Connect();
        qb.BeginCompanySession();
        // An accepted entry returns an empty string; a refused one returns QuickBooks's reason as
        // text instead of throwing.
        QCOMPARE(qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Regular Pay"_s, 7, 30)), QString());
        QCOMPARE(qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Overtime"_s, 1, 15)), QString());
        // QuickBooks refuses an unknown employee or wage item, and says why.
        QCOMPARE(qb.AddTimeSheetEntry(Entry(u"Nobody Here"_s, u"2026-12-07"_s, u"Regular Pay"_s, 1, 0)),
                 u"There is an invalid reference to QuickBooks Employee \"Nobody Here\"."_s);
        QCOMPARE(qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Bonus Pay"_s, 1, 0)),
                 u"There is an invalid reference to QuickBooks PayrollItemWage \"Bonus Pay\"."_s);
        qb.EndCompanySession();
        qb.Disconnect();

        // The file is loaded again after the session, so the two accepted entries, in order, and
        // the two rejections must have been saved by the simulated company.
        const TCompany company = TCompany::Load(CompanyFile());
        const QList<TTimeSheetRecordExport> entries = company.TimeEntries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].EmployeeName, u"Ana Ortega"_s);
        QCOMPARE(DateTimeConv::ToQDate(entries[0].Date), QDate(2026, 12, 7));
        QCOMPARE(entries[0].WageItemName, u"Regular Pay"_s);
        QCOMPARE(entries[0].Hours, 7);
        QCOMPARE(entries[0].Minutes, 30);
        QCOMPARE(entries[1].WageItemName, u"Overtime"_s);
        QCOMPARE(company.RejectedEntries().size(), 2);
        QVERIFY(company.RejectedEntries()[0].contains(u"Nobody Here"_s));
    }

    void employeeNameList()
    {
        const auto employee = [](const QString& first, const QString& last) {
            TQBEmployee e;
            e.FirstName = first;
            e.LastName = last;
            return e;
        };
        QList<TQBEmployee> employees{employee(u"Ana"_s, u"Ortega"_s), employee(u"Solo"_s, {}),
                                     employee({}, u"Alone"_s)};
        QList<QPair<QString, int>> names{{u"old"_s, 9}};
        // The list is replaced (the "old" pair goes); each name is "Last, First" when both parts
        // exist, otherwise the part present, paired with its index in employees.
        TQBFunctions::EmployeeNameList(&employees, &names);
        QCOMPARE(names, (QList<QPair<QString, int>>{{u"Ortega, Ana"_s, 0}, {u"Solo"_s, 1}, {u"Alone"_s, 2}}));
        // A null pointer for either argument throws Exception.
        QVERIFY_THROWS_EXCEPTION(Exception, TQBFunctions::EmployeeNameList(nullptr, &names));
        QVERIFY_THROWS_EXCEPTION(Exception, TQBFunctions::EmployeeNameList(&employees, nullptr));
    }

    void hoursSplitIntoWholeHoursAndMinutes_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("wholeHours");
        QTest::addColumn<int>("minutes");
        QTest::newRow("7.5") << 7.5 << 7 << 30;
        QTest::newRow("1.25") << 1.25 << 1 << 15;
        // The rows expect ties in minutes to round to even: 1.5 and 2.5 minutes both give 2.
        QTest::newRow("1.5 minutes, half to even") << 1.5 / 60 << 0 << 2;
        QTest::newRow("2.5 minutes, half to even") << 2.5 / 60 << 0 << 2;
        // 59.6 minutes rounds to 60, which carries: 7 hours 59.6 minutes gives 8 hours 0 minutes.
        QTest::newRow("59.6 minutes carry into the hour") << 7 + 59.6 / 60 << 8 << 0;
        // A negative amount gives 0 hours and 0 minutes.
        QTest::newRow("negative is nothing") << -0.5 << 0 << 0;
    }
    void hoursSplitIntoWholeHoursAndMinutes()
    {
        QFETCH(double, hours);
        QFETCH(int, wholeHours);
        QFETCH(int, minutes);
        // Both outputs start at 99, so a SplitHours that left either unwritten would fail the
        // comparison.
        quint16 h = 99;
        quint16 m = 99;
        TExportTimesToQuickBooks::SplitHours(hours, h, m);
        QCOMPARE(int(h), wholeHours);
        QCOMPARE(int(m), minutes);
    }

    void ratesFromEarnings_data()
    {
        QTest::addColumn<QStringList>("earnings");
        QTest::addColumn<QStringList>("rates"); // regular, extra, sick, vacation
        // A name holding REGULAR or NORMAL sets the regular rate, OVERTIME or EXTRA the extra,
        // SICK and VACATION their own; other names such as BONUS set nothing.
        QTest::newRow("regular and overtime, bonus ignored")
            << QStringList{u"REGULAR PAY=15.00"_s, u"OVERTIME RATE=22.50"_s, u"BONUS=100.00"_s}
            << QStringList{u"15.00"_s, u"22.50"_s, QString(), QString()};
        // "1,250.00" becomes "1250.00": the thousands separator is removed, the decimal point
        // kept.
        QTest::newRow("thousands separators dropped")
            << QStringList{u"NORMAL=1,250.00"_s} << QStringList{u"1250.00"_s, QString(), QString(), QString()};
        QTest::newRow("a later line of a kind wins")
            << QStringList{u"REGULAR PAY=10.00"_s, u"REGULAR NIGHT=12.00"_s}
            << QStringList{u"12.00"_s, QString(), QString(), QString()};
        // A name with both REGULAR and OVERTIME counts as regular only, and a later line of the
        // same kind overwrites an earlier one.
        QTest::newRow("regular before overtime in one name")
            << QStringList{u"REGULAR OVERTIME=30.00"_s} << QStringList{u"30.00"_s, QString(), QString(), QString()};
        QTest::newRow("sick and vacation")
            << QStringList{u"SICK HOURLY=11.00"_s, u"VACATION HOURLY=13.00"_s, u"EXTRA SHIFT=20.00"_s}
            << QStringList{QString(), u"20.00"_s, u"11.00"_s, u"13.00"_s};
    }
    void ratesFromEarnings()
    {
        QFETCH(QStringList, earnings);
        QFETCH(QStringList, rates);
        TImportedEmployee employee;
        RatesFromEarnings(earnings, employee);
        QCOMPARE((QStringList{employee.RegularRate, employee.ExtraRate, employee.SickRate, employee.VacationRate}),
                 rates);
    }

    void importedEmployeeLogsInWithFirstName()
    {
        // Fields in order: list id, first name, last name, email, an empty SSN, a flag, and the
        // earnings lines.
        const TQBEmployee qb{u"80-1"_s, u"Ana"_s, u"Ortega"_s, u"a@example.com"_s, QString(), true,
                             {u"REGULAR PAY=15.00"_s}};
        const TImportedEmployee employee = ImportedEmployeeOf(qb);
        // The first name becomes the imported employee's password; the earnings fill the rates as
        // in ratesFromEarnings.
        QCOMPARE(employee.Password, u"Ana"_s);
        QCOMPARE(employee.QuickBooksId, u"80-1"_s);
        QCOMPARE(employee.Email, u"a@example.com"_s);
        QVERIFY(employee.SSN.isEmpty());
        QCOMPARE(employee.RegularRate, u"15.00"_s);
    }

    void wagePreselection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::newRow("regular: first of REGULAR or NORMAL") << int(wcRegular) << 1;
        QTest::newRow("extra: EXTRA or OVER") << int(wcExtra) << 2;
        QTest::newRow("sick") << int(wcSick) << 3;
        QTest::newRow("vacation: none") << int(wcVacation) << -1;
    }
    void wagePreselection()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        // The first name matching the category wins: "Normal hours" at 1 comes before "Regular
        // pay" at 4; "Overtime" is 2, "Sick pay" 3, and no vacation name gives -1.
        const QStringList names{u"Salary"_s, u"Normal hours"_s, u"Overtime"_s, u"Sick pay"_s, u"Regular pay"_s};
        QCOMPARE(TExportTimesToQuickBooks::PreselectIndex(names, TQBWageCategory(kind)), index);
    }

    // ---- IIF files ------------------------------------------------------------------------------

    void iifEmployeeList()
    {
        // As QuickBooks exports it: CRLF, quoted values, headings in its own order, hidden employees.
        const QByteArray text = "!HDR\tPROD\tVER\r\nHDR\tQuickBooks Pro\tVersion 16\r\n"
                                "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tSSNO\tFIRSTNAME\tLASTNAME\tHIDDEN\tEMAIL\r\n"
                                "EMP\t\"Ana Ortega\"\t12\t93\tAO\t123-45-6789\tAna\tOrtega\tN\tana@example.com\r\n"
                                "EMP\tOld Hand\t13\t93\tOH\t\tOld\tHand\tY\t\r\n"
                                "EMP\tJos\xe9 Pe\xf1\x61\t\t93\tJP\t\t\t\tN\t\r\n";
        // Parsing keeps all three EMP rows, the hidden one included; the quotes around "Ana
        // Ortega" are removed.
        const QList<QBXml::TNode> rets = IIF::EmployeeRets(IIF::Parse(text));
        QCOMPARE(rets.size(), 3);
        // The IIF rows are wrapped in an EmployeeQueryRs response, so the same qbXML reader turns
        // them into employees and drops the hidden one as inactive.
        const QList<TQBEmployee> employees = QBXml::Employees(QBXml::ResponseSet(u"EmployeeQueryRs"_s, 0, {}, rets));
        QCOMPARE(employees.size(), 2); // the hidden one is inactive
        QCOMPARE(employees[0].ListId, u"12"_s);
        QCOMPARE(employees[0].DisplayName(), u"Ortega, Ana"_s);
        QCOMPARE(employees[0].SSN, u"123-45-6789"_s);
        QCOMPARE(employees[0].Email, u"ana@example.com"_s);
        QVERIFY(employees[0].UsesTimeData);
        // Latin-1 text, no REFNUM and no name parts: the name stands in.
        QCOMPARE(employees[1].ListId, u"Jos\u00e9 Pe\u00f1a"_s);
        QCOMPARE(employees[1].DisplayName(), u"Pe\u00f1a, Jos\u00e9"_s);
    }

    void iifTransportReadsTheNewestEmployeeList()
    {
        // Three files: old.iif aged 2 days, employees.IIF aged 1 day, and accounts.iif left newest
        // but with no EMP list; the test expects the newest file holding an employee list, with an
        // upper-case extension still read and bare LF line ends accepted.
        WriteFile(m_dir->filePath(u"old.iif"_s), "!EMP\tNAME\tFIRSTNAME\tLASTNAME\nEMP\tOld List\tOld\tList\n");
        WriteFile(m_dir->filePath(u"accounts.iif"_s), "!ACCNT\tNAME\nACCNT\tBank\n");
        Age(m_dir->filePath(u"old.iif"_s), 2);
        WriteFile(m_dir->filePath(u"employees.IIF"_s), "!EMP\tNAME\tFIRSTNAME\tLASTNAME\nEMP\tNew List\tNew\tList\n");
        Age(m_dir->filePath(u"employees.IIF"_s), 1);
        TQBFunctions qb(IIFFolder(m_dir->path()));
        QList<TQBEmployee> employees;
        qb.ListEmployees(employees);
        QCOMPARE(employees.size(), 1);
        QCOMPARE(employees[0].DisplayName(), u"List, New"_s);
        // The IIF transport lists no wage items, and listing them leaves the list empty without an
        // error.
        QVERIFY(!qb.ListsWageItems());
        QList<TQBWage> items;
        qb.ListWageItems(items);
        QVERIFY(items.isEmpty());
    }

    void iifTransportFailsWithMessagesForTheUser_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("no folder") << false;
        QTest::newRow("no employee list in it") << true;
    }
    void iifTransportFailsWithMessagesForTheUser()
    {
        QFETCH(bool, folderExists);
        // A folder that does not exist and an existing folder with no employee list must both fail
        // with a message naming the folder.
        const QString folder = folderExists ? m_dir->path() : m_dir->filePath(u"missing"_s);
        TQBFunctions qb(IIFFolder(folder));
        QList<TQBEmployee> employees;
        try {
            qb.ListEmployees(employees);
            QFAIL("listing succeeded");
        } catch (const EQuickBooksFileError& error) {
            QVERIFY2(error.Message().contains(folder), qPrintable(error.Message()));
        }
    }

    void iifTimeFileReadBackLineByLine()
    {
        // A list exported for the Timer carries the company's header, which the time file repeats.
        WriteFile(m_dir->filePath(u"timer lists.iif"_s),
                  "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME\r\n"
                  "TIMERHDR\t8\t0\tSample Bakery\tN\tN\t1197000000\r\n"
                  "!EMP\tNAME\tFIRSTNAME\tLASTNAME\r\nEMP\tAna Ortega\tAna\tOrtega\r\n");
        TQBFunctions qb(IIFFolder(m_dir->path()));
        qb.Connect();
        qb.BeginCompanySession();
        qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Regular Pay"_s, 7, 30));
        // A tab inside the name would break the tab-separated line, so it must come out as a
        // space; an empty wage item leaves PITEM empty.
        qb.AddTimeSheetEntry(Entry(u"Ana\tOrtega"_s, u"2027-01-02"_s, QString(), 1, 5));
        qb.EndCompanySession();
        qb.Disconnect();
        // The time file is made in the same folder under a name starting "Horavant time ".
        QVERIFY(QFileInfo(qb.OutputFile()).fileName().startsWith(u"Horavant time "_s));
        // The Timer header is copied with FROMTIMER changed from N to Y; dates are MM/dd/yy and
        // durations h:mm, so 1 hour 5 minutes reads 1:05.
        QCOMPARE(ReadLines(qb.OutputFile()),
                 (QStringList{
                     u"!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME"_s,
                     u"TIMERHDR\t8\t0\tSample Bakery\tN\tY\t1197000000"_s,
                     u"!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\tXFERTOPAYROLL\tBILLINGSTATUS"_s,
                     u"TIMEACT\t12/07/26\t\tAna Ortega\t\tRegular Pay\t7:30\t\t\tY\t0"_s,
                     u"TIMEACT\t01/02/27\t\tAna Ortega\t\t\t1:05\t\t\tY\t0"_s,
                 }));
    }

    void iifTimeFilesNeverOverwriteEachOther()
    {
        QStringList files;
        for (int session = 0; session < 3; ++session) {
            // Each session gets its own TQBFunctions over the same folder; its file is read only
            // after that object is destroyed at the end of the iteration.
            TQBFunctions qb(IIFFolder(m_dir->path()));
            qb.Connect();
            qb.BeginCompanySession();
            qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Regular Pay"_s, session + 1, 0));
            qb.EndCompanySession();
            files << qb.OutputFile();
        }
        // Three distinct paths, so no session's file replaced an earlier one, and each file's last
        // line carries its own hours.
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()).size(), 3);
        for (int session = 0; session < 3; ++session)
            QVERIFY(ReadLines(files[session]).last().contains(u"\t%1:00\t"_s.arg(session + 1)));
    }

    // QuickBooks on Windows writes and reads IIF files in Windows-1252; a list saved as UTF-8 with a
    // byte-order mark is read as such.
    void iifEmployeeListEncodings_data()
    {
        QTest::addColumn<QByteArray>("nameBytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("1252 apostrophe") << "Sean O\x92" "Brien"_ba << u"Sean O\u2019Brien"_s;
        QTest::newRow("1252 quotes, dashes, euro") << "\x93" "Ed\x94 \x96\x97\x80"_ba << u"\u201cEd\u201d \u2013\u2014\u20ac"_s;
        QTest::newRow("1252 S, OE, Z with marks") << "\x8a\x8c\x8e Ren\xe9"_ba << u"\u0160\u0152\u017d Ren\u00e9"_s;
        QTest::newRow("UTF-8 with mark") << "\xef\xbb\xbfSean O\xe2\x80\x99" "Brien"_ba << u"Sean O\u2019Brien"_s;
    }
    void iifEmployeeListEncodings()
    {
        QFETCH(QByteArray, nameBytes);
        QFETCH(QString, name);
        // For the UTF-8 row the byte-order mark is moved in front of the header line and the name
        // keeps only its text bytes.
        const bool bom = nameBytes.startsWith("\xef\xbb\xbf");
        const QByteArray text = (bom ? "\xef\xbb\xbf"_ba : QByteArray()) + "!EMP\tNAME\tFIRSTNAME\tLASTNAME\r\nEMP\t"
                                + (bom ? nameBytes.mid(3) : nameBytes) + "\tX\tY\r\n";
        const QList<QBXml::TNode> rets = IIF::EmployeeRets(IIF::Parse(text));
        QCOMPARE(rets.size(), 1);
        QCOMPARE(rets[0].Value(u"Name"_s), name);
        // Written back in the code page QuickBooks reads.
        const std::optional<QByteArray> written = IIF::ToWindows1252(name);
        QVERIFY(written);
        QCOMPARE(IIF::FromWindows1252(*written), name);
    }

    // A name the code page cannot hold ends the session with nothing in the folder, as does any
    // failure half way: QuickBooks would import a half-written file, and its hours twice later.
    void iifFailedSessionLeavesNoFile_data()
    {
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<bool>("refused");
        // ’ and € exist in Windows-1252 and are accepted; Ł and a character outside the BMP do not
        // and are refused.
        QTest::newRow("1252 names") << u"Sean O\u2019Brien \u20ac"_s << false;
        QTest::newRow("Polish L") << u"\u0141ukasz Nowak"_s << true;
        QTest::newRow("outside the BMP") << u"Ana \U0001F600"_s << true;
    }
    void iifFailedSessionLeavesNoFile()
    {
        QFETCH(QString, secondName);
        QFETCH(bool, refused);
        // The employee list is the only file expected to remain after a refusal.
        WriteFile(m_dir->filePath(u"employees.iif"_s), "!EMP\tNAME\r\nEMP\tAna Ortega\r\n");
        TQBFunctions qb(IIFFolder(m_dir->path()));
        qb.Connect();
        qb.BeginCompanySession();
        // The first entry is accepted before the second is refused, so the whole session's file
        // must be dropped, not only the refused line.
        qb.AddTimeSheetEntry(Entry(u"Ana Ortega"_s, u"2026-12-07"_s, u"Regular"_s, 1, 0));
        try {
            qb.AddTimeSheetEntry(Entry(secondName, u"2026-12-07"_s, u"Regular"_s, 2, 0));
            QVERIFY(!refused);
            qb.EndCompanySession();
        } catch (const EQuickBooksFileError& error) {
            QVERIFY(refused);
            QVERIFY(error.Message().contains(secondName));
            // After a refusal the session is closed through CloseAfterFailure, after which there
            // is no output file.
            qb.CloseAfterFailure();
        }
        const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
        if (refused) {
            QCOMPARE(files, QStringList{u"employees.iif"_s});
            QVERIFY(qb.OutputFile().isEmpty());
            return;
        }
        // On success the folder holds the employee list and one time file.
        QCOMPARE(files.size(), 2);
        QFile written(qb.OutputFile());
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The name is written in Windows-1252, with ’ as byte 0x92 and € as 0x80.
        QVERIFY(written.readAll().contains("\tSean O\x92" "Brien \x80\t"));
    }
};

QTEST_GUILESS_MAIN(TestQBSession)
#include "tst_qbsession.moc"
