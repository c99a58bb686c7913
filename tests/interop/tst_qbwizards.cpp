// The QuickBooks wizards driven on the offscreen platform against the simulated company, on a
// data module over a SQLite database. With HORAVANT_SCREENSHOTS=<dir> the pages are saved there in
// English and Spanish.

#include "tests/clock/ClockTestDatabase.h"
#include "admin/forms/fEmployeeEdit.h"
#include "interop/forms/fExportToQuickBooks.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "interop/forms/fQBImportEmployees.h"
#include "interop/forms/fQuickBooksSettings.h"
#include "foundation/uClock.h"
#include "clock/uIdentification.h"
#include "interop/uQBIIF.h"
#include "interop/uQBSimulatedCompany.h"
#include "interop/forms/uQuickBooksCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

using namespace Qt::StringLiterals;

namespace
{

// Answers every modal window as it opens: with the answers the test gave, in order, otherwise Ok
// for a message box and Cancel for any other dialog. Keeps the message boxes' texts.
class TModalAnswers final
{
public:
    using TAnswer = std::function<void(QWidget*)>;

    // The poll runs whenever an event loop turns, including the nested loop of a modal exec().
    // That is how a dialog opened by a click inside a test gets answered while the click has not
    // yet returned.
    TModalAnswers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { AnswerShown(); });
        m_poll.start();
    }
    // Answers are used one per modal window, in the order the windows open, whatever their kind. A
    // window opened when the queue is empty gets the default answer.
    void Expect(TAnswer answer) { m_answers.push_back(std::move(answer)); }
    // Hands back the message texts collected since the last call and clears them, so each check
    // sees only the messages its own step caused.
    QStringList Take() { return std::exchange(m_texts, {}); }
    bool AllUsed() const { return m_answers.empty(); }

private:
    // The m_answered guard stops a window still shown from getting a second answer while its first
    // is queued. Because it is a QPointer, it turns null once that window is destroyed, so a later
    // window is never mistaken for it.
    void AnswerShown()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        m_answered = modal;
        TAnswer answer;
        if (!m_answers.empty()) {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        }
        // A message box's text is recorded even when the test gave its own answer for it.
        if (qobject_cast<TfrmMyMessageDlg*>(modal)) {
            m_texts << modal->findChild<QLabel*>(u"lblMessage"_s)->text();
            if (!answer)
                answer = [](QWidget* box) { box->findChild<QPushButton*>(u"btnOk"_s)->click(); };
        } else if (!answer) {
            // Any other modal widget is assumed to be a QDialog and is rejected.
            answer = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
        }
        // From an event of its own: an answer that opens another modal window needs the poll.
        QTimer::singleShot(0, modal, [modal, answer = std::move(answer)] { answer(modal); });
    }

    // Owned by the answerer, so destroying the answerer stops the polling.
    QTimer m_poll;
    // The window most recently answered.
    QPointer<QWidget> m_answered;
    // Answers queued by Expect that no window has used yet.
    std::deque<TAnswer> m_answers;
    // Message box texts that Take has not yet handed back.
    QStringList m_texts;
};

// Fixing "now" makes every date range the wizards compute from the clock the same on every run.
class TFixedClock final : public TClock
{
protected:
    QDateTime LocalNow() const override { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); } // a Wednesday
};

// Expected texts shared by the export and import rows for a closed company file and for refused
// access.
const QString NotOpen = u"Make sure that QuickBooks® is running and your company file is opened!"_s;
const QString Denied = u"The QuickBooks® user has denied access!"_s;

// Returns the checked items' texts in list order, so a comparison also checks how the wizard
// sorted them.
QStringList CheckedTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

// Checks exactly the items whose text is given and unchecks all the others. Texts missing from the
// list are ignored, and an empty list unchecks everything.
void Check(QListWidget* list, const QStringList& texts)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Each test function gets a new temporary folder, a new SQLite database and a new modal answerer
// from init. Anything a test puts in the settings or the company file therefore does not carry
// over to the next test.
class TestQBWizards : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_db;
    // Holds the simulated company file and the IIF files. The folder is removed only when the next
    // init replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TModalAnswers> m_boxes;

    QString CompanyFile() const { return m_dir->filePath(u"company.qbsim"_s); }
    // The path is captured by value, and each call of the factory creates a new simulated company
    // on that file. A test can therefore rewrite the file between wizard steps, and the next
    // session is made on the new contents.
    TQBSessionManagerFactory Company() const
    {
        return [file = CompanyFile()] { return std::make_unique<TQBSimulatedCompany>(file); };
    }
    TdtmAppData& AppData() { return m_db->AppData(); }

    // The sample bakery: Ana Ortega and Brian Walsh use time data, Carla Nunes does not, Dmitri
    // Volkov is inactive.
    void SaveCompany(TQBSimulatedCompanyFile::TState state = TQBSimulatedCompanyFile::Running)
    {
        // The sample company's state decides how a session on it behaves: Running, NotRunning or
        // Denied.
        TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Sample();
        company.State = state;
        company.Save(CompanyFile());
    }
    // Every added employee is put in group 1, which init creates. The names are pasted into the
    // SQL text, so they must not contain a single quote.
    void AddEmployee(int id, const QString& first, const QString& last)
    {
        m_db->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION) "
                      "VALUES (%1, '%2', '%3', 1, 0)"_s.arg(id)
                          .arg(first, last));
    }
    void Screenshot(QWidget& widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("HORAVANT_SCREENSHOTS");
        // Language 2 gets the "-es" suffix, so the English and Spanish runs write different files
        // for the same page.
        QVERIFY(widget.grab().save(dir + u'/' + name + (AppData().Language() == 2 ? u"-es.png"_s : u".png"_s)));
    }

private slots:
    // The fixed clock is installed once for all tests and removed again when the whole case ends.
    void initTestCase() { TClock::Install(std::make_unique<TFixedClock>()); }
    void cleanupTestCase() { TClock::Install(nullptr); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        // Start can throw as well as return false. Both are turned into a test failure, so a
        // broken database never reaches the test body.
        try {
            QVERIFY(m_db->Start());
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        m_db->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 0, false);
        m_boxes = std::make_unique<TModalAnswers>();
    }
    void cleanup()
    {
        // The answerer goes first, so its poll is already stopped when the database is destroyed.
        m_boxes.reset();
        m_db.reset();
    }

    // Each range sets the dates from the computer's clock (a Wednesday here); only Period lets
    // the user change them, and keeps what they were.
    void rangeDates_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("today") << 0 << QDate(2026, 12, 16) << QDate(2026, 12, 16);
        // The week runs Monday to Sunday. For the fixed Wednesday, that is two days back to Monday
        // and four days on to Sunday. Last week is the seven days before this week's Monday.
        QTest::newRow("this week") << 1 << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        QTest::newRow("last week") << 2 << QDate(2026, 12, 7) << QDate(2026, 12, 13);
        QTest::newRow("this month") << 3 << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        QTest::newRow("last month") << 4 << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        // The expected dates are last month's because the test selects last month just before
        // Period. Period keeps the dates it finds.
        QTest::newRow("period keeps the dates") << 5 << QDate(2026, 11, 1) << QDate(2026, 11, 30);
    }
    void rangeDates()
    {
        QFETCH(int, range);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        TfrmExportToQuickBooks wizard(AppData(), Company());
        wizard.show();
        auto* ranges = wizard.findChild<QComboBox*>(u"cmbRange"_s);
        // Changing the index twice makes the range handler run on every row. That includes a row
        // whose index equals the wizard's starting one, which on its own would emit no change.
        ranges->setCurrentIndex(4); // last month, then the range of the row
        ranges->setCurrentIndex(range);
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtStartRange"_s)->date(), start);
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtEndRange"_s)->date(), end);
        // Only Period, index 5, lets the user edit the dates.
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtStartRange"_s)->isEnabled(), range == 5);
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtEndRange"_s)->isEnabled(), range == 5);
    }

    // The whole way: the checks uncheck an employee QuickBooks does not know and one who does not
    // use time data, the wage lists are preselected, the export logs and the company records.
    void exportWizard()
    {
        // Employee 3 is not in the sample company, and employee 2 is one who does not use time
        // data. The step-1 checks should remove both.
        SaveCompany();
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(2, u"Carla"_s, u"Nunes"_s);
        AddEmployee(3, u"Nobody"_s, u"Here"_s);
        AddEmployee(4, u"Brian"_s, u"Walsh"_s);
        // This day has 510 minutes worked against 480 expected. That gives one regular entry and a
        // 30-minute overtime entry, which the checks further down read back from the company.
        m_db->Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, SHOULDWORKFOR, "
                      "ACCUMWORKED, CHECKTYPE) VALUES (1, '2026-12-08 08:00:00', '2026-12-08 16:30:00', 480, 510, 1)"_s);
        TfrmExportToQuickBooks wizard(AppData(), Company());
        wizard.show();
        auto* steps = wizard.findChild<QStackedWidget*>(u"pgcSteps"_s);
        auto* employees = wizard.findChild<QListWidget*>(u"chkEmployees"_s);
        auto* next = wizard.findChild<QPushButton*>(u"btnNext"_s);
        QCOMPARE(employees->count(), 4);
        QCOMPARE(employees->item(0)->text(), u"Here, Nobody"_s); // sorted
        // "Last Week" by default, its dates fixed.
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtStartRange"_s)->date(), QDate(2026, 12, 7));
        QCOMPARE(wizard.findChild<QDateEdit*>(u"dtEndRange"_s)->date(), QDate(2026, 12, 13));
        QVERIFY(!wizard.findChild<QDateEdit*>(u"dtStartRange"_s)->isEnabled());
        // Next needs at least one checked employee.
        QVERIFY(!next->isEnabled()); // nobody checked
        wizard.findChild<QAction*>(u"actSelectAll"_s)->trigger();
        QVERIFY(next->isEnabled());

        // Next runs the company checks. The answerer clicks Ok on both messages in the order they
        // appear, and the wizard unchecks both employees.
        next->click();
        QCOMPARE(m_boxes->Take(),
                 (QStringList{u"The employee \"Here, Nobody\" does not exist in QuickBooks® and will be removed "
                              "from the list!"_s,
                              u"The employee \"Nunes, Carla\" does not have enabled the QuickBooks® setting: \"Use "
                              "time data to create paychecks\".Enabling this setting is mandatory to export time "
                              "sheet information."_s}));
        QCOMPARE(CheckedTexts(employees), (QStringList{u"Ortega, Ana"_s, u"Walsh, Brian"_s}));
        QCOMPARE(steps->currentWidget()->objectName(), u"tabStep2"_s);
        // Bonus is no wage of a known kind: four items offered.
        QCOMPARE(wizard.findChild<QComboBox*>(u"cmbRegular"_s)->count(), 4);
        QCOMPARE(wizard.findChild<QComboBox*>(u"cmbRegular"_s)->currentText(), u"Regular Pay"_s);
        QCOMPARE(wizard.findChild<QComboBox*>(u"cmbExtra"_s)->currentText(), u"Overtime Rate"_s);
        QCOMPARE(wizard.findChild<QComboBox*>(u"cmbSick"_s)->currentText(), u"Sick Hourly"_s);
        QCOMPARE(wizard.findChild<QComboBox*>(u"cmbVacation"_s)->currentText(), u"Vacation Hourly"_s);

        // The export runs to the end inside the click, so the progress bar and the log can be read
        // straight after it.
        wizard.findChild<QPushButton*>(u"btnExport"_s)->click();
        QCOMPARE(steps->currentWidget()->objectName(), u"tabStep3"_s);
        QCOMPARE(wizard.findChild<QProgressBar*>(u"pbExport"_s)->value(), 100);
        QCOMPARE(wizard.findChild<QPlainTextEdit*>(u"reExportLog"_s)->toPlainText().split(u'\n'),
                 (QStringList{u"Intializing Export..."_s, u"Exporting time sheets..."_s,
                              u"  Timesheet of \"Ortega, Ana\" successfully exported."_s,
                              u"  Timesheet of \"Walsh, Brian\" successfully exported."_s,
                              u"Entries exported: 2. Entries refused: 0."_s, u"Export Finished."_s}));
        QVERIFY(wizard.findChild<QPushButton*>(u"btnOk"_s)->isEnabled());
        QVERIFY(wizard.findChild<QPushButton*>(u"btnCopy"_s)->isEnabled());
        // The company file is loaded again, so the check sees what the simulated company recorded
        // rather than what the wizard believed.
        const QList<TTimeSheetRecordExport> received = TQBSimulatedCompanyFile::Load(CompanyFile()).TimeEntries();
        QCOMPARE(received.size(), 2);
        QCOMPARE(received[0].WageItemName, u"Regular Pay"_s);
        QCOMPARE(received[1].WageItemName, u"Overtime Rate"_s);
        QCOMPARE(received[1].Minutes, 30);
        wizard.findChild<QPushButton*>(u"btnOk"_s)->click();
        // Closing with Ok accepts the wizard, and no message may appear on the way.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(m_boxes->Take().isEmpty());
    }

    // QuickBooks refuses the entries it cannot book (here its wage items went away after step 2):
    // the user is told, the log lists each with the reason, and nothing is called a success.
    void exportWizardReportsRefusedEntries()
    {
        SaveCompany();
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        // A single 240-minute day gives one entry, so the counts in the message are 1 refused and
        // 0 exported.
        m_db->Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, SHOULDWORKFOR, "
                      "ACCUMWORKED, CHECKTYPE) VALUES (1, '2026-12-08 08:00:00', '2026-12-08 12:00:00', 480, 240, 1)"_s);
        TfrmExportToQuickBooks wizard(AppData(), Company());
        wizard.show();
        wizard.findChild<QAction*>(u"actSelectAll"_s)->trigger();
        wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
        // After step 2, the company file is replaced by one that has the employee but no wage
        // items. The wage item chosen at step 2 then refers to nothing.
        TQBSimulatedCompanyFile withoutWages;
        withoutWages.AddEmployee({u"Ana"_s, u"Ortega"_s, true, {}, {}, true, true, {}});
        withoutWages.Save(CompanyFile());
        wizard.findChild<QPushButton*>(u"btnExport"_s)->click();
        QCOMPARE(m_boxes->Take(), QStringList{u"QuickBooks® refused 1 of the entries; the export log lists each with "
                                              "its reason. The other 0 entries were exported."_s});
        const QString log = wizard.findChild<QPlainTextEdit*>(u"reExportLog"_s)->toPlainText();
        QVERIFY2(log.contains(u"There is an invalid reference to QuickBooks PayrollItemWage \"Regular Pay\"."_s),
                 qPrintable(log));
        // Not one log line may report success.
        QVERIFY(!log.contains(u"successfully"_s));
        QVERIFY(wizard.findChild<QPushButton*>(u"btnOk"_s)->isEnabled());
    }

    // Through IIF files: QuickBooks lists no wage items there, so the user types them; the log
    // names the file written.
    void exportWizardThroughIIFFiles()
    {
        // The employee list is written in the tab-separated IIF layout with CRLF line ends. No
        // message appears at Next, so the wizard's check finds the employee through this file.
        QFile list(m_dir->filePath(u"employees.iif"_s));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("!EMP\tNAME\tFIRSTNAME\tLASTNAME\r\nEMP\tAna Ortega\tAna\tOrtega\r\n");
        list.close();
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        m_db->Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, SHOULDWORKFOR, "
                      "ACCUMWORKED, CHECKTYPE) VALUES (1, '2026-12-08 08:00:00', '2026-12-08 12:00:00', 480, 240, 1)"_s);
        const QString folder = m_dir->path();
        TfrmExportToQuickBooks wizard(AppData(), [folder] { return std::make_unique<TQBIIFSessionManager>(folder); });
        wizard.show();
        wizard.findChild<QAction*>(u"actSelectAll"_s)->trigger();
        wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
        QVERIFY(m_boxes->Take().isEmpty());
        auto* regular = wizard.findChild<QComboBox*>(u"cmbRegular"_s);
        // The combo box is editable and empty because the file lists no wage items, so the user
        // has to type one.
        QVERIFY(regular->isEditable());
        QCOMPARE(regular->count(), 0);
        // Hours with no wage item are refused; the wizard stays on its page and nothing is written.
        wizard.findChild<QPushButton*>(u"btnExport"_s)->click();
        QCOMPARE(m_boxes->Take(), QStringList{u"\"Ana Ortega\" has time to export for which no QuickBooks® wage "
                                              "item is chosen. Choose one in the list \"Regular Time Wage\"."_s});
        QCOMPARE(wizard.findChild<QStackedWidget*>(u"pgcSteps"_s)->currentWidget()->objectName(), u"tabStep2"_s);
        // Only the employee list remains in the folder, which proves the refused export wrote
        // nothing.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"employees.iif"_s});
        // The typed text is used as the wage item.
        regular->setEditText(u"Hourly Rate"_s);
        wizard.findChild<QPushButton*>(u"btnExport"_s)->click();
        const QStringList log = wizard.findChild<QPlainTextEdit*>(u"reExportLog"_s)->toPlainText().split(u'\n');
        // The log has six lines, and the fourth names the written file between double quotes.
        // section() takes the text between the first and second quote.
        QCOMPARE(log.size(), 6);
        QVERIFY2(log[3].startsWith(u"Time activities written to \""_s + folder), qPrintable(log[3]));
        QCOMPARE(log[5], u"Export Finished."_s);
        const QString file = log[3].section(u'"', 1, 1);
        QVERIFY(file.endsWith(u".iif"_s));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The last record carries the typed wage item, and the 240 minutes are written as 4:00.
        QVERIFY(written.readAll().endsWith("TIMEACT\t12/08/26\t\tAna Ortega\t\tHourly Rate\t4:00\t\t\tY\t0\r\n"));
    }

    void exportWizardStaysOnStepOne_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("QuickBooks not running")
            << int(TQBSimulatedCompanyFile::NotRunning) << QStringList{u"Ortega, Ana"_s} << QStringList{NotOpen};
        QTest::newRow("access denied") << int(TQBSimulatedCompanyFile::Denied) << QStringList{u"Ortega, Ana"_s}
                                       << QStringList{Denied};
        // When the only checked employee is unknown to the company, the wizard removes them. The
        // follow-up message is then shown because nobody is left to export.
        QTest::newRow("every employee removed")
            << int(TQBSimulatedCompanyFile::Running) << QStringList{u"Here, Nobody"_s}
            << QStringList{u"The employee \"Here, Nobody\" does not exist in QuickBooks® and will be removed from the "
                           "list!"_s,
                           u"None employee is selected. Nothing to do!"_s};
    }
    // In every row, the wizard must stay on step 1 and the company must record no time entry.
    void exportWizardStaysOnStepOne()
    {
        QFETCH(int, state);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, messages);
        SaveCompany(TQBSimulatedCompanyFile::TState(state));
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(3, u"Nobody"_s, u"Here"_s);
        TfrmExportToQuickBooks wizard(AppData(), Company());
        wizard.show();
        Check(wizard.findChild<QListWidget*>(u"chkEmployees"_s), checked);
        wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
        QCOMPARE(m_boxes->Take(), messages);
        QCOMPARE(wizard.findChild<QStackedWidget*>(u"pgcSteps"_s)->currentWidget()->objectName(), u"tabStep1"_s);
        QVERIFY(TQBSimulatedCompanyFile::Load(CompanyFile()).TimeEntries().isEmpty());
    }

    void exportNeedsAValidPeriod()
    {
        SaveCompany();
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        TfrmExportToQuickBooks wizard(AppData(), Company());
        wizard.show();
        wizard.findChild<QAction*>(u"actSelectAll"_s)->trigger();
        auto* range = wizard.findChild<QComboBox*>(u"cmbRange"_s);
        auto* start = wizard.findChild<QDateEdit*>(u"dtStartRange"_s);
        auto* end = wizard.findChild<QDateEdit*>(u"dtEndRange"_s);
        auto* next = wizard.findChild<QPushButton*>(u"btnNext"_s);
        range->setCurrentIndex(5); // Period
        QVERIFY(start->isEnabled() && end->isEnabled());
        // An end date before the start date disables Next. An equal start and end is accepted as a
        // one-day period.
        end->setDate(start->date().addDays(-1));
        QVERIFY(!next->isEnabled());
        end->setDate(start->date());
        QVERIFY(next->isEnabled());
        // Next needs both a valid period and at least one checked employee, so unchecking everyone
        // disables it again.
        wizard.findChild<QAction*>(u"actUnselectAll"_s)->trigger();
        QVERIFY(!next->isEnabled());
    }

    void importWizardStaysOnPageOne_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("QuickBooks not running") << int(TQBSimulatedCompanyFile::NotRunning) << NotOpen;
        QTest::newRow("access denied") << int(TQBSimulatedCompanyFile::Denied) << Denied;
    }
    void importWizardStaysOnPageOne()
    {
        QFETCH(int, state);
        QFETCH(QString, message);
        SaveCompany(TQBSimulatedCompanyFile::TState(state));
        // DefaultQuietSave stores each imported employee the way the employee editor saves one.
        TfrmQBImportEmployees wizard(Company(), DefaultQuietSave(AppData()));
        wizard.show();
        wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
        QCOMPARE(m_boxes->Take(), QStringList{message});
        QCOMPARE(wizard.findChild<QStackedWidget*>(u"pgcPages"_s)->currentWidget()->objectName(), u"tabDirections"_s);
        // A failed connection neither closes the wizard nor moves it past the directions page.
        QVERIFY(wizard.isVisible());
    }

    // The active employees are offered in QuickBooks' order, all checked; Import needs one checked.
    void importWizardOffersActiveEmployees()
    {
        // The inactive employee is not offered at all, not even unchecked.
        SaveCompany();
        TfrmQBImportEmployees wizard(Company(), DefaultQuietSave(AppData()));
        wizard.show();
        wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
        QVERIFY(m_boxes->Take().isEmpty());
        QCOMPARE(wizard.findChild<QStackedWidget*>(u"pgcPages"_s)->currentWidget()->objectName(), u"tabEmployees"_s);
        auto* employees = wizard.findChild<QListWidget*>(u"chkEmployees"_s);
        // The list keeps the company's order rather than sorting by name as the export wizard
        // does.
        QCOMPARE(CheckedTexts(employees), (QStringList{u"Ortega, Ana"_s, u"Walsh, Brian"_s, u"Nunes, Carla"_s}));
        auto* import = wizard.findChild<QPushButton*>(u"btnImport"_s);
        QVERIFY(import->isEnabled());
        Check(employees, {});
        QVERIFY(!import->isEnabled());
        Check(employees, {u"Nunes, Carla"_s});
        QVERIFY(import->isEnabled());
    }

    // Import stores the checked employees through the employee editor's quiet save, with their
    // QuickBooks id and rates; importing again adds nobody twice.
    void importWizardSavesThroughTheEmployeeEditor()
    {
        SaveCompany();
        // Each call builds a new wizard and imports everyone it checks by default.
        const auto import = [this] {
            TfrmQBImportEmployees wizard(Company(), DefaultQuietSave(AppData()));
            wizard.show();
            wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
            wizard.findChild<QPushButton*>(u"btnImport"_s)->click();
            return m_boxes->Take();
        };
        QCOMPARE(import(), QStringList{u"Employees Imported Successfully!"_s});
        const auto count = [this] {
            return m_db->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES WHERE QUICKBOOKSID <> ''"_s).toInt();
        };
        // Only employees who carry a company id are counted. A second import leaves the count at
        // 3, so the save matches people already stored instead of adding them again.
        QCOMPARE(count(), 3);
        QCOMPARE(m_db->Scalar(u"SELECT AUTHPASSWORD FROM EMPLOYEES WHERE LASTNAME = 'Ortega'"_s).toInt(), 1);
        QCOMPARE(m_db->Scalar(u"SELECT EMPLOYEESTATUS FROM EMPLOYEES WHERE LASTNAME = 'Ortega'"_s).toInt(), 1);
        QCOMPARE(import(), QStringList{u"Employees Imported Successfully!"_s});
        QCOMPARE(count(), 3);
    }

    // Without a connection the commands offer to set one up; a new simulated company file gets the
    // sample company, and the wizard opens on it.
    void commandsOfferToSetUpTheConnection()
    {
        // A new settings record has no transport, so the commands count the company connection as
        // not installed.
        const QString file = CompanyFile();
        QCOMPARE(AppData().AppRegistry().QuickBooksTransport, int(qtNone));
        QVERIFY(!AppData().QuickBooksInstalled());
        // Declined: nothing opens.
        m_boxes->Expect([](QWidget* box) { box->findChild<QPushButton*>(u"btnCancel"_s)->click(); });
        ExportTimesToQuickBooks(AppData(), nullptr);
        QCOMPARE(m_boxes->Take().size(), 1);

        QString wizardTitle;
        // The three answers are used in opening order: Ok on the offer, then the settings dialog
        // is filled in and accepted, then the export wizard is cancelled.
        m_boxes->Expect([](QWidget* box) { box->findChild<QPushButton*>(u"btnOk"_s)->click(); });
        // The references to file and wizardTitle stay valid because every answer runs while
        // ExportTimesToQuickBooks is still on the stack.
        m_boxes->Expect([&](QWidget* dialog) {
            QVERIFY(qobject_cast<TfrmQuickBooksSettings*>(dialog));
            dialog->findChild<QComboBox*>(u"cmbTransport"_s)->setCurrentIndex(qtSimulatedCompany);
            dialog->findChild<QLineEdit*>(u"edtLocation"_s)->setText(file);
            dialog->findChild<QPushButton*>(u"btnOk"_s)->click();
        });
        m_boxes->Expect([&](QWidget* dialog) {
            wizardTitle = dialog->windowTitle();
            static_cast<QDialog*>(dialog)->reject();
        });
        ExportTimesToQuickBooks(AppData(), nullptr);
        QVERIFY(m_boxes->AllUsed());
        QCOMPARE(wizardTitle, u"Export to QuickBooks®"_s);
        QVERIFY(AppData().QuickBooksInstalled());
        QCOMPARE(AppData().AppRegistry().QuickBooksLocation, file);
        // A new registry loaded from storage shows that the transport was saved, not only changed
        // in memory.
        TAppRegistry stored;
        stored.Load();
        QCOMPARE(stored.QuickBooksTransport, int(qtSimulatedCompany));
        // The settings dialog was pointed at a file that did not exist, and the file now holds the
        // sample company.
        QCOMPARE(TQBSimulatedCompanyFile::Load(file).Name, TQBSimulatedCompanyFile::Sample().Name);
    }

    // The pictures of docs/, in English and Spanish: HORAVANT_SCREENSHOTS=docs tst_qbwizards screenshots
    void screenshots_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Spanish") << 2;
    }
    void screenshots()
    {
        QFETCH(int, language);
        // Without a folder the test is skipped instead of failing, so ordinary runs save no
        // pictures.
        if (qEnvironmentVariableIsEmpty("HORAVANT_SCREENSHOTS"))
            QSKIP("HORAVANT_SCREENSHOTS names no folder");
        AppData().SetLanguage(language);
        // The guard sets the language back to English even when a check fails, so later tests see
        // English texts.
        const auto english = qScopeGuard([this] { AppData().SetLanguage(1); });
        SaveCompany();
        AddEmployee(1, u"Ana"_s, u"Ortega"_s);
        AddEmployee(2, u"Brian"_s, u"Walsh"_s);
        AddEmployee(3, u"Carla"_s, u"Nunes"_s);
        m_db->Execute(u"INSERT INTO CHECKRECORD (EMPLOYEEID, CHECKINTIMESTAMP, CHECKOUTTIMESTAMP, SHOULDWORKFOR, "
                      "ACCUMWORKED, CHECKTYPE) VALUES (1, '2026-12-08 08:00:00', '2026-12-08 16:30:00', 480, 510, 1)"_s);
        {
            // Each window lives in its own block and is destroyed before the next one is shown.
            TfrmExportToQuickBooks wizard(AppData(), Company());
            wizard.show();
            Check(wizard.findChild<QListWidget*>(u"chkEmployees"_s), {u"Ortega, Ana"_s, u"Walsh, Brian"_s});
            Screenshot(wizard, u"qb-export-step1"_s);
            wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
            Screenshot(wizard, u"qb-export-step2"_s);
            wizard.findChild<QPushButton*>(u"btnExport"_s)->click();
            Screenshot(wizard, u"qb-export-step3"_s);
        }
        {
            // The save does nothing, and Import is never clicked here anyway.
            TfrmQBImportEmployees wizard(Company(), [](const TImportedEmployee&) {});
            wizard.show();
            Screenshot(wizard, u"qb-import-directions"_s);
            wizard.findChild<QPushButton*>(u"btnNext"_s)->click();
            Screenshot(wizard, u"qb-import-employees"_s);
        }
        {
            // The IIF transport is set straight in memory, only so that the dialog shows its
            // folder field. The folder is never checked because Ok is not clicked.
            AppData().AppRegistry().QuickBooksTransport = qtIIFFiles;
            AppData().AppRegistry().QuickBooksLocation = u"/srv/shared/quickbooks"_s;
            TfrmQuickBooksSettings dialog(AppData());
            dialog.show();
            Screenshot(dialog, u"qb-settings"_s);
        }
    }

    // A transport number this version does not know (a newer program wrote the settings).
    void commandsRefuseAnUnknownTransport()
    {
        // A transport number with no known meaning makes the command return false and show one
        // message.
        AppData().AppRegistry().QuickBooksTransport = 9;
        QVERIFY(!ImportEmployeesFromQuickBooks(AppData(), DefaultQuietSave(AppData()), nullptr));
        QCOMPARE(m_boxes->Take(), QStringList{u"No connection to QuickBooks is configured."_s});
    }

    void settingsRefuseAMissingFolder()
    {
        TfrmQuickBooksSettings dialog(AppData());
        dialog.show();
        dialog.findChild<QComboBox*>(u"cmbTransport"_s)->setCurrentIndex(qtIIFFiles);
        dialog.findChild<QLineEdit*>(u"edtLocation"_s)->setText(m_dir->filePath(u"missing"_s));
        // A folder that does not exist keeps the dialog open and leaves the stored transport as
        // none. An existing folder is then accepted and saved.
        dialog.findChild<QPushButton*>(u"btnOk"_s)->click();
        QCOMPARE(m_boxes->Take(), QStringList{u"Choose an existing folder."_s});
        QVERIFY(dialog.isVisible());
        QCOMPARE(AppData().AppRegistry().QuickBooksTransport, int(qtNone));
        dialog.findChild<QLineEdit*>(u"edtLocation"_s)->setText(m_dir->path());
        dialog.findChild<QPushButton*>(u"btnOk"_s)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(AppData().AppRegistry().QuickBooksTransport, int(qtIIFFiles));
    }
};

QTEST_MAIN(TestQBWizards)
#include "tst_qbwizards.moc"
