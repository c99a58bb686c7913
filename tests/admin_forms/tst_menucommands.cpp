// The station's administration, utility and report commands: what each session may use, the form
// each command opens, and the hourly dispatch of the due e-mail reports. Driven on the offscreen
// platform on a data module over a fresh SQLite database.
#include "tests/clock/ClockTestDatabase.h"
#include "tests/admin_forms/ModalAnswers.h"

#include "clock/forms/fMainWindow.h"
#include "admin/forms/uAdminCommands.h"
#include "admin/uAppOptions.h"
#include "interop/uQBFunctions.h"
#include "interop/uQBSimulatedCompany.h"
#include "mail/uReportDispatch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// Every command that Enabled checks, in the order Enabled returns them; expected lists are
// compared with QCOMPARE, so they must keep this order.
const QStringList AllCommands{
    u"actAddEmployee"_s,
    u"actEditAnEmployee"_s,
    u"actDeleteEmployee"_s,
    u"actEditEmployeeTime"_s,
    u"actAddGroup"_s,
    u"actEditGroup"_s,
    u"actDeleteGroup"_s,
    u"actAppOptions"_s,
    u"actImportFromQuickBooks"_s,
    u"actImportFromV1"_s,
    u"actExportQuickBooks"_s,
    u"actHardwareTest"_s,
    u"actReportEmployeeTimes"_s,
    u"actReportCheckOutReasons"_s,
    u"actReportPunctuallity"_s,
    u"actReportException"_s,
    u"actReportEmailTracking"_s,
    u"actReportAutomatedEmail"_s,
    u"actReportEmployeeStatus"_s,
    u"actReportMyPunchCard"_s,
};
// The commands a supervisor session (privileges 1) gets, in AllCommands order.
const QStringList SupervisorCommands{u"actEditEmployeeTime"_s,      u"actReportEmployeeTimes"_s,
                                     u"actReportCheckOutReasons"_s, u"actReportPunctuallity"_s,
                                     u"actReportException"_s,       u"actReportMyPunchCard"_s};
// The commands an administrator gets only once a QuickBooks company is set up.
const QStringList QuickBooksCommands{u"actImportFromQuickBooks"_s, u"actExportQuickBooks"_s};

} // namespace

// Checks the station menu's commands on the main window after TAdminCommands::Install, one fresh
// SQLite database and temporary folder per test.
class TestMenuCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_db;
    // Created before the window and destroyed after it, so that it captures the message boxes and
    // modal forms the window opens.
    std::unique_ptr<TModalAnswers> m_answers;
    // Holds the simulated company file and serves as an empty PATH, and is destroyed last in
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<TfrmMainWindow> m_window;

    TdtmAppData& AppData() { return m_db->AppData(); }
    TAppRegistry& Settings() { return AppData().AppRegistry(); }
    // Finds the command by object name and returns null when the window has none.
    QAction* Action(const QString& name) { return m_window->findChild<QAction*>(name); }

    QStringList Enabled()
    {
        // Enabling follows the session and the settings only once the actions are updated, so it
        // is refreshed before it is read.
        m_window->UpdateActions();
        QStringList names;
        for (const QString& name : AllCommands) {
            QAction* action = Action(name);
            if (!action)
                qFatal("no command %s", qPrintable(name));
            if (action->isEnabled())
                names << name;
        }
        return names;
    }

    void UseSimulatedQuickBooks()
    {
        const QString company = m_files->filePath(u"company.qbsim"_s);
        // Writes a sample company to the temporary folder and points the settings at it, which
        // enables the QuickBooks commands for an administrator.
        TQBSimulatedCompanyFile::Sample().Save(company);
        Settings().QuickBooksTransport = qtSimulatedCompany;
        Settings().QuickBooksLocation = company;
    }

    void CompleteMailAccount()
    {
        // Fills every field of the mail account, so the check for an incomplete account passes;
        // the servers are on the local machine at port 1.
        Settings().EmailAddress = u"clock@example.com"_s;
        Settings().SMTPServer = u"127.0.0.1"_s;
        Settings().SMTPPort = 1;
        Settings().PopServer = u"127.0.0.1"_s;
        Settings().PopPort = 1;
        Settings().emailUsername = u"clock"_s;
        Settings().emailPassword = u"secret"_s;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
        // Group 1 and employee 1 are what Login(1, 1, privileges) signs in as.
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        m_db->AddEmployee(1, 1);
        Settings().HideNoHardwareMsg = true; // no reader here
        m_files = std::make_unique<QTemporaryDir>();
        m_answers = std::make_unique<TModalAnswers>();
        m_window = std::make_unique<TfrmMainWindow>(AppData());
        // Installed after the window exists, because the commands are found as its children.
        TAdminCommands::Install(*m_window, AppData());
    }

    void cleanup()
    {
        // The window goes first and the temporary folder last; Logout still needs the data module,
        // so it runs before the database is reset.
        m_window.reset();
        m_answers.reset();
        AppData().Logout();
        m_db.reset();
        m_files.reset();
    }

    void enabling_data()
    {
        QTest::addColumn<int>("privileges");
        QTest::addColumn<bool>("quickBooks");
        QTest::addColumn<QStringList>("enabled");
        // An administrator without QuickBooks gets every command except the two QuickBooks ones.
        QStringList administrator = AllCommands;
        for (const QString& name : QuickBooksCommands)
            administrator.removeOne(name);
        // With no session, only My Punch Card is enabled.
        QTest::newRow("nobody") << 0 << true << QStringList{u"actReportMyPunchCard"_s};
        QTest::newRow("supervisor") << 1 << true << SupervisorCommands;
        QTest::newRow("administrator") << 2 << false << administrator;
        QTest::newRow("administrator, QuickBooks") << 2 << true << AllCommands;
    }
    // What each session may use.
    void enabling()
    {
        QFETCH(int, privileges);
        QFETCH(bool, quickBooks);
        QFETCH(QStringList, enabled);
        if (quickBooks)
            UseSimulatedQuickBooks();
        // Privileges 0 means nobody logs in.
        if (privileges > 0)
            AppData().Login(1, 1, privileges);
        QCOMPARE(Enabled(), enabled);
        // Only an administrator session (privileges 2) gets the Utilities menu.
        QCOMPARE(m_window->findChild<QMenu*>(u"mnuUtilities"_s)->isEnabled(), privileges == 2);
    }

    void opensItsForm_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::newRow("add employee") << u"actAddEmployee"_s << u"TfrmEmployeeEdit"_s;
        QTest::newRow("edit employee") << u"actEditAnEmployee"_s << u"TfrmChooseEmployee"_s;
        QTest::newRow("delete employee") << u"actDeleteEmployee"_s << u"TfrmChooseEmployee"_s;
        QTest::newRow("edit time") << u"actEditEmployeeTime"_s << u"TfrmChooseEmployee"_s;
        QTest::newRow("add group") << u"actAddGroup"_s << u"TfrmGroupEdit"_s;
        QTest::newRow("edit group") << u"actEditGroup"_s << u"TfrmChooseGroup"_s;
        QTest::newRow("delete group") << u"actDeleteGroup"_s << u"TfrmChooseGroup"_s;
        QTest::newRow("options") << u"actAppOptions"_s << u"TfrmAppOptions"_s;
        QTest::newRow("QuickBooks import") << u"actImportFromQuickBooks"_s << u"TfrmQBImportEmployees"_s;
        // The version-1 import starts with a file dialog, not with a form of its own.
        QTest::newRow("version-1 import") << u"actImportFromV1"_s << u"QFileDialog"_s;
        QTest::newRow("QuickBooks export") << u"actExportQuickBooks"_s << u"TfrmExportToQuickBooks"_s;
        QTest::newRow("time report") << u"actReportEmployeeTimes"_s << u"TfrmReportSettings"_s;
        QTest::newRow("check-out reasons") << u"actReportCheckOutReasons"_s << u"TfrmReportSettings"_s;
        QTest::newRow("punctuality") << u"actReportPunctuallity"_s << u"TfrmReportSettings"_s;
        QTest::newRow("exceptions") << u"actReportException"_s << u"TfrmReportSettings"_s;
        QTest::newRow("e-mail tracking") << u"actReportEmailTracking"_s << u"TfrmEmailTracking"_s;
        QTest::newRow("automated e-mail") << u"actReportAutomatedEmail"_s << u"TfrmAutomaticReports"_s;
        QTest::newRow("status board") << u"actReportEmployeeStatus"_s << u"TfrmEmployeeStatus"_s;
        // My Punch Card first asks who is at the clock, so the first modal is the password form.
        QTest::newRow("my punch card") << u"actReportMyPunchCard"_s << u"TfrmPassword"_s;
    }
    // An administrator's command opens its form (closed again unchanged by the test).
    void opensItsForm()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        // QuickBooks and mail are configured so the commands that need them open their own form
        // rather than a prompt.
        UseSimulatedQuickBooks();
        CompleteMailAccount();
        AppData().Login(1, 1, 2);
        m_window->UpdateActions();
        QString opened;
        QString title;
        // Records the class and title of the first modal and rejects it, so the form closes
        // without a change.
        m_answers->Queue([&](QWidget* modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            static_cast<QDialog*>(modal)->done(QDialog::Rejected);
        });
        QVERIFY(Action(command)->isEnabled());
        Action(command)->trigger();
        // QTRY lets the event loop run until the modal has been shown.
        QTRY_COMPARE(opened, form);
        // A report's settings carry the command's caption.
        if (form == u"TfrmReportSettings"_s)
            QVERIFY2(title.contains(Action(command)->text()), qPrintable(title));
    }

    // The person at the clock identifies (here by bar code); their report carries the command's caption.
    void myPunchCardTitledByItsCommand()
    {
        m_db->Execute(u"UPDATE EMPLOYEES SET BARCODE = '1001' WHERE EMPLOYEEID = 1"_s);
        QString title;
        // The first modal is the identification form: typing the bar code and pressing Return
        // identifies employee 1.
        m_answers->Queue([](QWidget* identification) {
            auto* barCode = identification->findChild<QLineEdit*>(u"edtBarCode"_s);
            QTest::keyClicks(barCode, u"1001"_s);
            QTest::keyClick(barCode, Qt::Key_Return);
        });
        // The second modal is the report settings, and only its title is recorded.
        m_answers->Queue([&](QWidget* settings) {
            title = settings->windowTitle();
            static_cast<QDialog*>(settings)->done(QDialog::Rejected);
        });
        Action(u"actReportMyPunchCard"_s)->trigger();
        QCOMPARE(title, u"My Punch Card"_s);
    }

    // With an incomplete mail account the tracking list is not opened: the options' e-mail page is
    // offered instead.
    void emailTrackingNeedsTheAccount()
    {
        AppData().Login(1, 1, 2);
        m_window->UpdateActions();
        // Stays -1 if the options dialog never opens.
        int page = -1;
        // Yes to the question about changing the mail configuration, which opens the options.
        m_answers->QueueYes();
        m_answers->Queue([&](QWidget* modal) {
            page = modal->findChild<QTabWidget*>()->currentIndex();
            static_cast<QDialog*>(modal)->done(QDialog::Rejected);
        });
        Action(u"actReportEmailTracking"_s)->trigger();
        QCOMPARE(m_answers->Texts().value(0),
                 u"The Email configuration is not correct. Do you want to change it now?"_s);
        // opEmail is the index of the options' e-mail page.
        QCOMPARE(page, int(opEmail));
    }

    void hardwareTestWithoutTheProgram()
    {
        AppData().Login(1, 1, 2);
        m_window->UpdateActions();
        // PATH points at the empty temporary folder, so the hardware test program cannot be found
        // and the message names it.
        qputenv("PATH", m_files->path().toLocal8Bit());
        Action(u"actHardwareTest"_s)->trigger();
        QVERIFY2(m_answers->LastText().contains(u"VLD.exe"_s), qPrintable(m_answers->LastText()));
    }

    // Every hour the due automated reports are sent; one that cannot go stays due with its failure.
    void hourlyDispatch()
    {
        CompleteMailAccount(); // nobody listens on port 1
        // A report whose NEXTREPORT lies long in the past, so it is due at the first dispatch.
        m_db->Execute(
            u"INSERT INTO EMAILREPORTS (EMAILREPORTID, EMAILADDRESS, REPORTS, DATESRANGE, FRECUENCY, "
            "NEXTREPORT) VALUES (1, 'boss@example.com', 1, 1, 0, '2000-01-01 00:00:00')"_s);
        // Emitting HourChanged stands for the hourly tick that starts the dispatch.
        emit m_window->HourChanged();
        // The send to port 1 fails, and the failure is kept under the report's id 1.
        QTRY_VERIFY(!TReportDispatch::LastFailure(1).isEmpty());
        // NEXTREPORT is not moved forward, so the failed report stays due for the next hour.
        QCOMPARE(m_db->Scalar(u"SELECT NEXTREPORT FROM EMAILREPORTS WHERE EMAILREPORTID = 1"_s)
                     .toString()
                     .left(10),
                 u"2000-01-01"_s);
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
