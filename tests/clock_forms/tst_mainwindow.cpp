// The clock station's main window driven as the people at the clock would: punch buttons, the
// identification dialog answered from the test, fingers placed on the simulated reader behind a
// TrivaneCOM server registered in a class registry of the test's own, and every message box
// answered as it comes up; the continuous scan also on libfprint's virtual_image reader, given
// images of sample prints. Each test has a fresh SQLite database and settings of its own.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uPasswordHash.h"
#include "tests/fingerprint/SimReader.h"
#include "tests/fingerprint/TestServerRegistry.h"
#include "tests/clock_forms/TestJpeg.h"
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/forms/fMainWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fPassword.h"
#include "admin/forms/fSetupWizard.h"
#include "clock/forms/uAnalogClock.h"
#include "clock/uAppStartup.h"
#include "foundation/uClock.h"
#include "clock/uFprintReader.h"
#include "clock/forms/uPunchDisplay.h"
#include "clock/uPunchEngine.h"
#include "clock/uScanThread.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"


#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace
{

// The longest any QTRY wait here lasts for work done on the scan thread or for a libfprint
// enrolment; the waits usually end as soon as their condition holds.
constexpr int PunchTimeoutMs = 20000;
// Compared whole against the texts TModalAnswers collects, so any change to the wording of the
// not-found box breaks the scan tests.
const QString NotFoundText = u"Fingerprint is incorrectly placed! Please try again after closing this window."_s;

// The staff of every test (group 1, Monday to Saturday 08:00-17:00).
struct TStaffMember {
    // NameOf finds a member at Staff[id - 1], so the entries must stay sorted by id and start at 1
    // with no gaps.
    int id;
    const char* first;
    const char* last;
    // nullptr stores an empty USERPASSWORD with AUTHPASSWORD 0; a set password is stored only as
    // PasswordHash::Hash of it, and tests type the plain text at the dialog.
    const char* password; // AUTHPASSWORD = 1 when set
    // Handed to SimReader's template command by Enrol; placing the same name on the simulated
    // reader later produces a capture that matches the stored template.
    const char* finger;   // enrolled finger, AUTHFINGERPRINT = 1 when set
    // 0 is an ordinary employee, 1 a supervisor and 2 an administrator, the same scale the
    // enabling-rule rows use.
    int privileges;
    bool askReason;       // CHECKOUTREASON = 1
};
// Every test starts with these five people in group 1, inserted by AddStaff from init.
const TStaffMember Staff[] = {
    {1, "Ann", "Adams", "secret", nullptr, 2, false}, // administrator
    {2, "Bob", "Baker", nullptr, nullptr, 0, false},  // no credentials
    {3, "Cy", "Cole", "pw3", nullptr, 1, false},      // supervisor
    {4, "Dee", "Diaz", nullptr, "dee-thumb", 0, true}, // fingerprint; gives reasons at the dialog
    {5, "Eve", "Evans", "pw5", nullptr, 0, true},     // password; gives reasons
};
// Gives "last, first", the form the identification list shows, so Identify can find the row by
// exact text; the id must be 1 to 5.
QString NameOf(int id)
{
    const TStaffMember& member = Staff[id - 1];
    return QLatin1String(member.last) + u", "_s + QLatin1String(member.first);
}

// A clock standing at a time the test chooses.
class TFixedClock final : public TClock
{
public:
    // Keeps a pointer rather than a copy, so each change the test makes to m_now shows on the next
    // LocalNow; cleanup uninstalls the clock before the fixture that owns m_now goes away.
    explicit TFixedClock(QDateTime* now) : m_now(now) {}

protected:
    QDateTime LocalNow() const override { return *m_now; }

private:
    QDateTime* m_now;
};

// Answers the modal windows the code under test opens, in order: each gets the next answer, a
// message box without one its Cancel-place button (No, or Ok when alone), an identification dialog
// without one Cancel. Keeps the message boxes' captions and texts.
class TModalAnswers final
{
public:
    using TAnswer = std::function<void(QWidget* modal)>;

    // A modal dialog runs its own event loop, and timers still fire inside it, so this 10 ms poll
    // can answer a dialog while the code that opened it is blocked in exec.
    TModalAnswers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { AnswerShown(); });
        m_poll.start();
    }

    // Answers are used in the order the modal windows appear; an empty function still takes its
    // turn and leads to the default answer, which is how tests skip a notice on purpose.
    void Expect(TAnswer answer) { m_answers.push_back(std::move(answer)); }
    // True once every queued answer has been handed to a modal window, though a handed answer may
    // still be waiting for its queued run.
    bool AllUsed() const { return m_answers.empty(); }
    const QStringList& Texts() const { return m_texts; }
    const QStringList& Captions() const { return m_captions; }
    // The technical text behind each box's "Details" button (empty when it has none).
    const QStringList& Details() const { return m_details; }

    // The identification: `name` from the list, then the password (when given) and Enter, or for
    // an employee who gives reasons the first reason, a note and Ok.
    static TAnswer Identify(const QString& name, const QString& password = {}, const QString& note = {})
    {
        // Captures the name, password and note by value, because the lambda runs later from a
        // timer, after Identify's arguments are gone.
        return [=](QWidget* modal) {
            auto* list = modal->findChild<QComboBox*>(u"cmbUserList"_s);
            const int row = list->findText(name);
            QVERIFY2(row >= 0, qPrintable(name));
            list->setCurrentIndex(row);
            // setCurrentIndex alone does not emit activated, so the signal is sent by hand; the
            // dialog reacts to activated, as it would to a user's choice.
            emit list->activated(row);
            // If picking the name has already closed the dialog, the reason and password steps are
            // skipped.
            if (!modal->isVisible())
                return;
            auto* reasons = modal->findChild<QComboBox*>(u"cmbReason"_s);
            // The reason box is only checked when visible; row 0 is the one reason AddStaff
            // inserts (id 10), which checkOutStoresTheReasonAndNote reads back.
            if (reasons->isVisible()) {
                reasons->setCurrentIndex(0);
                modal->findChild<QPlainTextEdit*>(u"memNote"_s)->setPlainText(note);
            }
            auto* passwordBox = modal->findChild<QLineEdit*>(u"edtPassword"_s);
            // With an empty password keyClicks types nothing, and Return alone submits the dialog.
            QTest::keyClicks(passwordBox, password);
            QTest::keyClick(passwordBox, Qt::Key_Return);
        };
    }
    static TAnswer Yes()
    {
        // Clicks btnOk, the button these tests treat as the confirming answer in a message box.
        return [](QWidget* modal) { modal->findChild<QPushButton*>(u"btnOk"_s)->click(); };
    }

private:
    // Runs on each poll tick; does nothing unless a visible modal window is open that has not been
    // answered yet.
    void AnswerShown()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // m_answered stops a box from being answered twice while its queued answer has not run;
        // being a QPointer it turns null once that widget is deleted, so a later box at the same
        // address is answered.
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        m_answered = modal;
        TAnswer answer;
        // A queued answer is used up by the next modal window of any kind, message box or dialog,
        // so Expect calls must follow the exact order the windows appear in.
        if (!m_answers.empty()) {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        }
        // Caption, text and details of each message box are recorded before it is answered, so a
        // test can check them even after the box is gone.
        if (qobject_cast<TfrmMyMessageDlg*>(modal)) {
            m_captions << modal->windowTitle();
            m_texts << modal->findChild<QLabel*>(u"lblMessage"_s)->text();
            m_details << modal->findChild<QPlainTextEdit*>(u"txtDetails"_s)->toPlainText();
            // Without a queued answer a message box gets btnCancel, its Cancel-place button, No
            // when it asks or Ok when it only informs.
            if (!answer)
                answer = [](QWidget* box) { box->findChild<QPushButton*>(u"btnCancel"_s)->click(); };
        } else if (!answer) {
            // Any other modal window without an answer is rejected, like pressing Cancel.
            answer = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
        }
        // Run from an event of its own: an answer that opens another modal window (a wrong
        // password's message) needs this poll to go on meanwhile.
        QTimer::singleShot(0, modal, [modal, answer = std::move(answer)] { answer(modal); });
    }

    // Parented to nothing; it lives and stops with this object, so destroying the TModalAnswers in
    // cleanup ends the polling.
    QTimer m_poll;
    QPointer<QWidget> m_answered;
    // A deque so answers can be taken from the front in the order Expect added them.
    std::deque<TAnswer> m_answers;
    QStringList m_texts;
    QStringList m_captions;
    QStringList m_details;
};

// Translates the main window's texts by putting "ES " before them.
class TMarkingTranslator final : public QTranslator
{
public:
    // Returns an empty string for any other context, and Qt then shows the source text; for the
    // window's texts the result is "ES " plus the English text.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return qstrcmp(context, "TfrmMainWindow") == 0 ? u"ES "_s + QString::fromUtf8(sourceText) : QString();
    }
    // Reports itself non-empty although it loads no file, since all its texts come from translate.
    bool isEmpty() const override { return false; }
};

} // namespace

// Each test builds its clock, simulated reader, database, staff and modal answerer in init and
// drops them in cleanup, so no data or settings carry from one test to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

    TestServerRegistry m_registry;
    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then
    // Held by both PlaceOnLibfprint on the test thread and LibfprintFingerNeeded on the scan
    // thread, so a finger is never queued between the scan's check and its request being recorded.
    std::mutex m_fingerLock;
    bool m_fingerWanted = false; // a libfprint scan waits for a finger and none was queued
    // A separate simulated reader program per test; stoppingTheScanTakesAboutASecond replaces it
    // with one made with a long wait.
    std::unique_ptr<SimReader> m_sim;
    std::unique_ptr<TClockTestDatabase> m_db;
    std::unique_ptr<TModalAnswers> m_modals;
    // Reset first in cleanup, so the window and any running scan are gone before the answerer,
    // database and simulated reader they rely on.
    std::unique_ptr<TfrmMainWindow> m_window;
    // The time TFixedClock reports; init sets it to a Monday at 09:00, and tests move it to cross
    // the repeat window or let hours pass.
    QDateTime m_now;

    TdtmAppData& AppData() { return m_db->AppData(); }
    TAppRegistry& Settings() { return AppData().AppRegistry(); }
    TfrmMainWindow& Window() { return *m_window; }

    // Looks up a child of the window by object name; a missing name gives nullptr, and the helpers
    // below use the result at once.
    template <typename T> T* Find(const QString& name) { return m_window->findChild<T*>(name); }
    QAction* Action(const QString& name) { return Find<QAction>(name); }
    QString Text(const QString& label) { return Find<QLabel>(label)->text(); }
    // The page on view: the analog clock, the photograph, or the coloured panel shown after a
    // punch.
    QWidget* DisplayedPage() { return Find<QStackedWidget>(u"stkDisplay"_s)->currentWidget(); }

    QVariant Scalar(const QString& sql) { return m_db->Scalar(sql); }
    int LastOperation(int id) { return Scalar(u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(); }
    // open true counts rows still waiting for a check-out (CHECKOUTTIMESTAMP IS  NULL), false
    // counts finished ones; e.g. after one check-in and one check-out Records(id, true) is 0 and
    // Records(id, false) is 1.
    int Records(int id, bool open)
    {
        return Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND CHECKOUTTIMESTAMP IS %2 NULL"_s.arg(id).arg(
                          open ? QString() : u"NOT"_s))
            .toInt();
    }

    // The finger an ideal enrolment would have stored, as the employee's only template.
    void Enrol(int id, const QString& finger)
    {
        // The simulated reader's template command writes the FIR text to its output; exit code 0
        // is required, and trimmed drops the surrounding whitespace before the text goes into the
        // SQL.
        QString firText;
        QCOMPARE(m_sim->Run({u"template"_s, finger}, &firText), 0);
        m_db->Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(id).arg(firText.trimmed()));
        m_db->Execute(u"UPDATE EMPLOYEES SET AUTHFINGERPRINT = 1 WHERE EMPLOYEEID = %1"_s.arg(id));
    }

    // Enrolled on libfprint's image reader as the employee editor does, as the employee's only print.
    void EnrolOnLibfprint(int id, const QString& finger)
    {
        // A reader of the station's own model, so the stored print is in the form the station's
        // identification reads.
        TFprintReader reader;
        // Each time the enrolment asks for a finger, the next queued impression is fed; without
        // this the enrolment would wait until its timeout.
        reader.SetFingerNeeded([this] { m_virtual.FeedNext(); });
        reader.Open(u"virtual_image"_s);
        // One identical impression queued for every enrolment stage, so each stage gets exactly
        // one finger.
        m_virtual.Queue(QList<QByteArray>(reader.EnrollStages(), TVirtualFprint::Impression(finger)));
        const QString print = reader.Enroll({}, PunchTimeoutMs);
        m_virtual.Disconnect(); // every open listens anew
        // Any template stored earlier, such as the simulated reader's, is deleted, so the
        // libfprint print is the employee's only one.
        m_db->Execute(u"DELETE FROM FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(id));
        m_db->Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(id).arg(print));
        m_db->Execute(u"UPDATE EMPLOYEES SET AUTHFINGERPRINT = 1 WHERE EMPLOYEEID = %1"_s.arg(id));
    }
    // A finger put on libfprint's image reader: given to the scan when it waits for one.
    void PlaceOnLibfprint(const QString& finger, QPoint shift = {})
    {
        // The impression is queued under the lock; if the scan has already asked and found
        // nothing, it is fed now, and std::exchange clears the request so it is fed only once.
        std::lock_guard lock(m_fingerLock);
        m_virtual.Queue({TVirtualFprint::Impression(finger, shift)});
        if (std::exchange(m_fingerWanted, false))
            m_virtual.FeedNext();
    }
    // Called on the scan thread when it wants a finger: it feeds a queued impression at once, or
    // records the wish for the next PlaceOnLibfprint.
    void LibfprintFingerNeeded()
    {
        std::lock_guard lock(m_fingerLock);
        if (m_virtual.Queued() == 0)
            m_fingerWanted = true;
        else
            m_virtual.FeedNext();
    }

    // Gives each member a name, password hash, privileges and reason setting in group 1, and
    // enrols the ones with a finger on the simulated reader.
    void AddStaff()
    {
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        for (const TStaffMember& member : Staff) {
            m_db->AddEmployee(member.id, 1);
            // An absent password becomes an empty string, which is stored as an empty USERPASSWORD
            // and AUTHPASSWORD 0.
            const QString password = QLatin1String(member.password ? member.password : "");
            m_db->Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = '%1', LASTNAME = '%2', USERPASSWORD = '%3', AUTHPASSWORD = %4, "
                          "PRIVILEGESLEVEL = %5, CHECKOUTREASON = %6 WHERE EMPLOYEEID = %7"_s
                              .arg(QLatin1String(member.first), QLatin1String(member.last),
                                   password.isEmpty() ? QString() : PasswordHash::Hash(password))
                              .arg(password.isEmpty() ? 0 : 1)
                              .arg(member.privileges)
                              .arg(member.askReason ? 1 : 0)
                              .arg(member.id));
            if (member.finger)
                Enrol(member.id, QLatin1String(member.finger));
        }
        // The only check-out reason, status 1, so row 0 of the reason list in Identify is always
        // this one.
        m_db->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) "
                      "VALUES (10, 'Lunch', '01', 1)"_s);
    }

    // Bound parameters carry the JPEG bytes, which as binary data cannot be pasted into the SQL
    // text like the other helpers' values.
    void SetPicture(int id, const QByteArray& jpeg)
    {
        QSqlQuery query(m_db->Database());
        QVERIFY(query.prepare(u"UPDATE EMPLOYEES SET PICTURE = :PICTURE WHERE EMPLOYEEID = :ID"_s));
        query.bindValue(u":PICTURE"_s, jpeg);
        query.bindValue(u":ID"_s, id);
        QVERIFY(query.exec());
    }

    // The window as the program shows it, with the settings the test has made.
    void OpenWindow()
    {
        // Built after the test's settings are made, since the window reads them when it is built
        // and shown.
        m_window = std::make_unique<TfrmMainWindow>(AppData());
        m_window->ShowStation();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The start notice is answered by default before the action is triggered, because the notice
    // is modal and the trigger returns only after it closes.
    void StartScan()
    {
        m_modals->Expect({}); // the start notice
        Action(u"actContinuousScan"_s)->trigger();
        QVERIFY(Window().Scanning());
        QCOMPARE(Text(u"lblStatus"_s), u"Press Ctrl+C to STOP continuous scan..."_s);
        QCOMPARE(Action(u"actContinuousScan"_s)->text(), u"Stop Continuous Scan..."_s);
    }

    // The answer is queued before the trigger; the AllUsed check then confirms the identification
    // dialog really opened and took it.
    void Punch(const QString& action, const TModalAnswers::TAnswer& identification)
    {
        m_modals->Expect(identification);
        Action(action)->trigger();
        QVERIFY(m_modals->AllUsed());
    }

private slots:
    // The test's own class registry must be usable before any test creates a reader that looks the
    // server up.
    void initTestCase()
    {
        QVERIFY(m_registry.IsValid());
    }

    void init()
    {
        m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        // The fixed clock goes in first, before anything that reads the time is built.
        TClock::Install(std::make_unique<TFixedClock>(&m_now));
        m_sim = std::make_unique<SimReader>();
        QVERIFY(m_sim->IsValid());
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
        AddStaff();
        // AttachReader gives the application data a reader; the check below fails every test at
        // once if none could be made.
        AttachReader(AppData());
        QVERIFY(TStationDevices::Of(AppData()).ReaderAvailable());
        // Created last, so no poll runs while the database and reader are being set up.
        m_modals = std::make_unique<TModalAnswers>();
    }

    // Torn down in the reverse order of use: window, answerer, database, simulated reader, then
    // the clock, whose m_now lives in the fixture.
    void cleanup()
    {
        m_window.reset();
        m_modals.reset();
        m_db.reset();
        m_sim.reset();
        TClock::Install(nullptr);
    }

    // ---- Punches through the window -----------------------------------------------------------

    void checkInThenCheckOut()
    {
        OpenWindow();
        // Employee 2 has no password and gives no reasons, so choosing the name is the whole
        // identification.
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));
        QCOMPARE(Records(2, true), 1);
        QCOMPARE(LastOperation(2), 1);
        QCOMPARE(Text(u"lblCompanyName"_s), u"Checking In..."_s);
        QCOMPARE(Text(u"lblUserName"_s), NameOf(2));
        QVERIFY(Find<QLabel>(u"lblUserName"_s)->isVisible());
        QCOMPARE(Find<QPushButton>(u"btnCheckIn"_s)->text(), u"Checked In"_s);

        // Ends the punch display at once instead of waiting for tmrCheck, so the "ready" state can
        // be checked right away.
        Window().PunchDisplay().End();
        QCOMPARE(Text(u"lblCompanyName"_s), u"Ready..."_s);
        QCOMPARE(Find<QPushButton>(u"btnCheckIn"_s)->text(), u"Check In"_s);
        QVERIFY(!Find<QLabel>(u"lblUserName"_s)->isVisible());

        Punch(u"actCheckOut"_s, TModalAnswers::Identify(NameOf(2)));
        QCOMPARE(Records(2, true), 0);
        QCOMPARE(Records(2, false), 1);
        QCOMPARE(LastOperation(2), 0);
        QCOMPARE(Text(u"lblCompanyName"_s), u"Checking Out..."_s);
        QCOMPARE(Find<QPushButton>(u"btnCheckOut"_s)->text(), u"Checked Out"_s);
    }

    void checkOutStoresTheReasonAndNote()
    {
        OpenWindow();
        // The reason box is filled only when it is visible, so at check-in only the password is
        // typed and no note is given.
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(5), u"pw5"_s));
        Window().PunchDisplay().End();
        Punch(u"actCheckOut"_s, TModalAnswers::Identify(NameOf(5), u"pw5"_s, u"Dentist at 3"_s));
        // Reason 10 is the one row of CHECKOUTREASONS, picked as row 0 by Identify.
        QCOMPARE(Scalar(u"SELECT REASONID FROM CHECKRECORD WHERE EMPLOYEEID = 5"_s).toInt(), 10);
        QCOMPARE(Scalar(u"SELECT NOTE FROM CHECKRECORD WHERE EMPLOYEEID = 5"_s).toString(), u"Dentist at 3"_s);
        QCOMPARE(LastOperation(5), 0);
    }

    void cancelledIdentificationPunchesNothing()
    {
        OpenWindow();
        // Rejects the identification dialog itself, so no employee is chosen and nothing may be
        // stored.
        Punch(u"actCheckIn"_s, [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 0);
        QVERIFY(!Window().PunchDisplay().IsShowing());
        QCOMPARE(Text(u"lblCompanyName"_s), u"Ready..."_s);
    }

    void failedPunchIsShownAndTheWindowStaysUsable()
    {
        OpenWindow();
        // With the table gone the check-in insert fails, which drives the window's error path.
        m_db->Execute(u"DROP TABLE CHECKRECORD"_s);
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));
        // Exactly one box: the error, with no welcome or punch box after it.
        QCOMPARE(m_modals->Texts().size(), 1);
        // First whether it was stored, in plain words; the statement and driver text only behind
        // the details button.
        const QString message = m_modals->Texts().first();
        QVERIFY2(message.startsWith(u"The punch was NOT recorded."_s), qPrintable(message));
        QVERIFY2(!message.contains(u"CHECKRECORD"_s, Qt::CaseInsensitive), qPrintable(message));
        QVERIFY(m_modals->Details().first().contains(u"CHECKRECORD"_s, Qt::CaseInsensitive));
        QCOMPARE(m_modals->Captions().first(), u"Error"_s);
        QVERIFY(!Window().PunchDisplay().IsShowing());
        QVERIFY(Action(u"actCheckIn"_s)->isEnabled());
        QCOMPARE(LastOperation(2), 0);
    }

    // The punch is stored; a photograph that cannot be read only leaves the coloured panel.
    void unreadablePhotographDoesNotFailAStoredPunch()
    {
        OpenWindow();
        // Renaming PICTURE makes reading the photograph fail while the punch insert, which does
        // not name that column, still succeeds.
        m_db->Execute(u"ALTER TABLE EMPLOYEES RENAME COLUMN PICTURE TO PHOTOGRAPH"_s);
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));
        QCOMPARE(Records(2, true), 1);
        QCOMPARE(m_modals->Texts(), QStringList());
        // The coloured panel takes the photograph's place and no box appears.
        QCOMPARE(DisplayedPage(), Find<QWidget>(u"pnlCheckAd"_s));
    }

    void photographOrColouredPanel_data()
    {
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<bool>("checkOut");
        QTest::addColumn<QColor>("panelColour");
        QTest::addColumn<QString>("operationText");
        // Rows with a photograph leave the colour and text invalid; they are read only in the
        // branch without one.
        QTest::newRow("photograph, check-in") << true << false << QColor() << QString();
        QTest::newRow("photograph, check-out") << true << true << QColor() << QString();
        QTest::newRow("no photograph, check-in") << false << false << TPunchDisplay::CheckInColor << u"Checked In"_s;
        QTest::newRow("no photograph, check-out") << false << true << TPunchDisplay::CheckOutColor << u"Checked Out"_s;
    }
    void photographOrColouredPanel()
    {
        QFETCH(bool, withPhoto);
        QFETCH(bool, checkOut);
        QFETCH(QColor, panelColour);
        QFETCH(QString, operationText);
        if (withPhoto)
            SetPicture(2, TestJpeg(QSize(40, 60)));
        // For a check-out row employee 2 is first checked in through TPunchEngine directly, at the
        // server time, so the window's punch is a check-out.
        if (checkOut)
            TPunchEngine(AppData().Database(), AppData().Settings())
                .RegisterCheckIn({.EmployeeId = 2, .PunchTime = AppData().GetServerTime()});
        // 0 makes the display last the 2000 ms the displayTime rows expect, keeping the wait for
        // the clock's return short.
        Settings().DisplayPictureTime = 0;
        OpenWindow();
        Punch(checkOut ? u"actCheckOut"_s : u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));

        if (withPhoto) {
            QCOMPARE(DisplayedPage(), Find<QWidget>(u"imgUser"_s));
            QVERIFY(!Find<QLabel>(u"imgUser"_s)->pixmap().isNull());
        } else {
            auto* panel = Find<QWidget>(u"pnlCheckAd"_s);
            QCOMPARE(DisplayedPage(), panel);
            QCOMPARE(panel->palette().color(QPalette::Window), panelColour);
            QCOMPARE(Text(u"lblOperation"_s), operationText);
        }
        QVERIFY(!Find<QWidget>(u"OvcClock"_s)->isVisible());
        // DisplayPictureTime 0: the display still lasts two seconds, then the clock returns.
        QCOMPARE(Find<QTimer>(u"tmrCheck"_s)->interval(), 2000);
        // Waits for tmrCheck to end the display; the limit of 10 s leaves room beyond the 2 s
        // interval.
        QTRY_COMPARE_WITH_TIMEOUT(DisplayedPage(), Find<QWidget>(u"OvcClock"_s), 10000);
        QVERIFY(Find<QLabel>(u"imgUser"_s)->pixmap().isNull());
        QCOMPARE(Text(u"lblCompanyName"_s), u"Ready..."_s);
    }

    void displayTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("intervalMs");
        // 0 and negative values both give the 2000 ms minimum; a positive n gives n * 1000 ms,
        // e.g. 10 gives 10000.
        QTest::newRow("0 s") << 0 << 2000;
        QTest::newRow("negative") << -4 << 2000;
        QTest::newRow("1 s") << 1 << 1000;
        QTest::newRow("default 3 s") << 3 << 3000;
        QTest::newRow("10 s") << 10 << 10000;
    }
    void displayTime()
    {
        QFETCH(int, seconds);
        QFETCH(int, intervalMs);
        Settings().DisplayPictureTime = seconds;
        OpenWindow();
        QCOMPARE(Find<QTimer>(u"tmrCheck"_s)->interval(), intervalMs);
    }

    // ---- Labels ---------------------------------------------------------------------------------

    void timeAndDateLabels_data()
    {
        QTest::addColumn<int>("timeFormat");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("day");
        const QDate date(2026, 1, 2);
        // In 12-hour form hour 0 shows as 0, not 12: 00:05 reads "0:05 am", and 12:30 reads "12:30
        // pm".
        QTest::newRow("12 h, after midnight") << 0 << QDateTime(date, QTime(0, 5)) << u"0:05 am"_s << u"January 2, 2026"_s;
        QTest::newRow("12 h, before noon") << 0 << QDateTime(date, QTime(11, 59)) << u"11:59 am"_s << u"January 2, 2026"_s;
        QTest::newRow("12 h, noon") << 0 << QDateTime(date, QTime(12, 30)) << u"12:30 pm"_s << u"January 2, 2026"_s;
        QTest::newRow("12 h, afternoon") << 0 << QDateTime(date, QTime(13, 7)) << u"1:07 pm"_s << u"January 2, 2026"_s;
        QTest::newRow("24 h, after midnight") << 1 << QDateTime(date, QTime(0, 5)) << u"0:05"_s << u"January 2, 2026"_s;
        // The last minute of a year checks that the date label takes the year from the same moment
        // as the time.
        QTest::newRow("24 h, evening") << 1 << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << u"23:59"_s
                                       << u"December 31, 2025"_s;
    }
    void timeAndDateLabels()
    {
        QFETCH(int, timeFormat);
        QFETCH(QDateTime, now);
        QFETCH(QString, time);
        QFETCH(QString, day);
        Settings().TimeFormat = timeFormat;
        OpenWindow();
        // The labels follow the clock's minute.
        m_now = now;
        Find<TAnalogClock>(u"OvcClock"_s)->Tick();
        QCOMPARE(Text(u"lbltime"_s), time);
        QCOMPARE(Text(u"lblDay"_s), day);
    }

    void companyNameOrReady_data()
    {
        QTest::addColumn<bool>("showCompanyName");
        QTest::addColumn<QString>("companyName");
        QTest::addColumn<QString>("label");
        QTest::newRow("shown") << true << u"Acme Bakery"_s << u"Acme Bakery"_s;
        QTest::newRow("not shown") << false << u"Acme Bakery"_s << u"Ready..."_s;
        // An empty name with the setting on still shows "Ready...", the same as the setting off.
        QTest::newRow("shown but empty") << true << QString() << u"Ready..."_s;
    }
    void companyNameOrReady()
    {
        QFETCH(bool, showCompanyName);
        QFETCH(QString, companyName);
        QFETCH(QString, label);
        Settings().ShowCompanyName = showCompanyName;
        Settings().CompanyName = companyName;
        OpenWindow();
        QCOMPARE(Text(u"lblCompanyName"_s), label);
    }

    void languageChangeRetranslatesTheDynamicTexts()
    {
        OpenWindow();
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));
        // Installed after a punch, so the texts set by the punch display are the ones checked for
        // retranslation.
        TMarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Removed at the end of the test even when a check fails, so no later test sees the "ES "
        // marks.
        const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // Delivers the pending LanguageChange events now, so the window has retranslated before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(Text(u"lblCompanyName"_s), u"ES Checking In..."_s);
        QCOMPARE(Find<QPushButton>(u"btnCheckIn"_s)->text(), u"ES Checked In"_s);
        QCOMPARE(Find<QPushButton>(u"btnCheckOut"_s)->text(), u"ES Check Out"_s);
        QCOMPARE(Action(u"actContinuousScan"_s)->text(), u"ES Start Continuous Scan..."_s);
        // The month and the order of the date's parts both come from the table.
        QCOMPARE(Text(u"lblDay"_s), u"ES ES March 2, 2026"_s);
        Window().PunchDisplay().End();
        QCOMPARE(Text(u"lblCompanyName"_s), u"ES Ready..."_s);
        QCOMPARE(Find<QPushButton>(u"btnCheckIn"_s)->text(), u"ES Check In"_s);
    }

    // ---- Sessions and the enabling rule ---------------------------------------------------------

    void loginAndLogout()
    {
        OpenWindow();
        // Two answers, in order: the identification dialog, then the welcome box closed with its
        // default button.
        m_modals->Expect(TModalAnswers::Identify(NameOf(1), u"secret"_s));
        m_modals->Expect({}); // welcome
        Action(u"actAdmLogin"_s)->trigger();
        QVERIFY(AppData().AdministratorMode());
        QCOMPARE(AppData().LoggedInEmployee(), 1);
        QCOMPARE(Text(u"lblCompanyName"_s), u"Administrator Mode"_s);
        QCOMPARE(Text(u"lblStatus"_s), u"Administrator Privileges"_s);
        QCOMPARE(m_modals->Texts(), QStringList{u"Welcome! You are now logged in with administrator privileges."_s});
        QVERIFY(!Find<QPushButton>(u"btnCheckIn"_s)->isEnabled());

        // The empty answer presses No, so the session stays open; the second logout below says
        // Yes.
        m_modals->Expect({}); // "Close administrator session?" No
        Action(u"actAdmLogout"_s)->trigger();
        QVERIFY(AppData().AdministratorMode());
        m_modals->Expect(TModalAnswers::Yes());
        Action(u"actAdmLogout"_s)->trigger();
        QVERIFY(!AppData().AdministratorMode());
        QCOMPARE(Text(u"lblCompanyName"_s), u"Ready..."_s);
        QCOMPARE(Text(u"lblStatus"_s), QString());
        QVERIFY(Find<QPushButton>(u"btnCheckIn"_s)->isEnabled());
    }

    void supervisorLogin()
    {
        OpenWindow();
        m_modals->Expect(TModalAnswers::Identify(NameOf(3), u"pw3"_s));
        Action(u"actAdmLogin"_s)->trigger();
        QVERIFY(AppData().SupervisorMode());
        // Employee 3's group, taken from the employee record on login.
        QCOMPARE(AppData().LoggedInGroup(), 1);
        QCOMPARE(Text(u"lblCompanyName"_s), u"Supervisor Mode"_s);
    }

    void enablingRule_data()
    {
        QTest::addColumn<int>("privileges");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<bool>("punch");  // check in, check out, login
        QTest::addColumn<bool>("logout");
        QTest::addColumn<bool>("scan");
        // e.g. "nobody": punching and login on, logout off, scan on; an administrator also loses
        // the scan action.
        QTest::newRow("nobody") << 0 << false << true << false << true;
        QTest::newRow("supervisor") << 1 << false << false << true << true;
        QTest::newRow("administrator") << 2 << false << false << true << false;
        QTest::newRow("nobody, scanning") << 0 << true << false << false << true;
        QTest::newRow("supervisor, scanning") << 1 << true << false << true << true;
    }
    void enablingRule()
    {
        QFETCH(int, privileges);
        QFETCH(bool, scanning);
        QFETCH(bool, punch);
        QFETCH(bool, logout);
        QFETCH(bool, scan);
        Settings().ContinuousScan = true;
        OpenWindow();
        // With ContinuousScan on the scan starts by itself on showing; rows that want it off stop
        // it by hand first.
        QTRY_VERIFY(Window().Scanning()); // on at start-up with ContinuousScan
        if (!scanning) {
            Action(u"actContinuousScan"_s)->trigger();
            QTRY_VERIFY(!Window().Scanning());
        }
        if (privileges > 0) {
            // A session started directly, employee 1 for administrator and 3 for supervisor;
            // UpdateActions is called because this login bypasses the window's own action.
            AppData().Login(privileges == 2 ? 1 : 3, 1, privileges);
            Window().UpdateActions();
        }
        for (const char* name : {"actCheckIn", "actCheckOut", "actAdmLogin"})
            QVERIFY2(Action(QLatin1String(name))->isEnabled() == punch, name);
        QCOMPARE(Find<QPushButton>(u"btnCheckIn"_s)->isEnabled(), punch);
        QCOMPARE(Find<QPushButton>(u"btnCheckOut"_s)->isEnabled(), punch);
        QCOMPARE(Action(u"actAdmLogout"_s)->isEnabled(), logout);
        QCOMPARE(Action(u"actContinuousScan"_s)->isEnabled(), scan);
    }

    // ContinuousScan is left at its default here, and without it the action stays off and no scan
    // starts.
    void continuousScanNeedsItsSetting()
    {
        OpenWindow();
        QVERIFY(!Window().Scanning());
        QVERIFY(!Action(u"actContinuousScan"_s)->isEnabled());
    }

    // ---- Tray, kiosk and the program's end ------------------------------------------------------

    void closing_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("quits");
        QTest::newRow("tray icon: minimises") << true << false << false;
        QTest::newRow("no tray icon, exit declined") << false << false << false;
        QTest::newRow("no tray icon, exit confirmed") << false << true << true;
    }
    void closing()
    {
        QFETCH(bool, tray);
        QFETCH(bool, confirm);
        QFETCH(bool, quits);
        Settings().MinimizeToTray = tray;
        // 9 differs from the value the test's settings file held before, so reading 9 from the
        // file shows whether settings were written on the way out.
        Settings().DisplayPictureTime = 9;
        OpenWindow();
        QSignalSpy quit(&Window(), &TfrmMainWindow::QuitRequested);
        if (confirm)
            m_modals->Expect(TModalAnswers::Yes());
        // close returns false in every row, even the quitting one: quitting is asked for through
        // QuitRequested, not by closing the window.
        QVERIFY(!Window().close());
        QCOMPARE(Window().InTray(), tray);
        // With a tray icon the window hides or minimises; without one it stays on view whether or
        // not the exit is confirmed.
        QCOMPARE(Window().isVisible() && !Window().isMinimized(), !tray);
        QCOMPARE(m_modals->Texts(), tray ? QStringList() : QStringList{u"Exit Application?"_s});
        QCOMPARE(quit.count(), quits ? 1 : 0);
        // The settings are saved on the way out.
        QSettings stored(Settings().FileName(), QSettings::IniFormat);
        // The stored value is 9 only in the row that quits.
        QCOMPARE(stored.value(u"DisplayPictureTime"_s).toInt() == 9, quits);
    }

    void trayRestoresForAPunch()
    {
        Settings().MinimizeToTray = true;
        OpenWindow();
        QVERIFY(Window().SystemTrayIcon().isVisible());
        Window().close();
        QVERIFY(Window().InTray());
        // A punch from the tray brings the window back before the identification is shown.
        Punch(u"actCheckIn"_s, TModalAnswers::Identify(NameOf(2)));
        QVERIFY(!Window().InTray());
        QVERIFY(Window().isVisible());
        QCOMPARE(Records(2, true), 1);
    }

    void kioskMode()
    {
        Settings().DedicatedPC = true;
        OpenWindow();
        QVERIFY(Window().KioskApplied());
        QVERIFY(Window().isFullScreen());
        QVERIFY(Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(Window().windowFlags().testFlag(Qt::FramelessWindowHint));

        Settings().DedicatedPC = false;
        // Re-reads the kiosk setting on the open window; full screen and stay-on-top go away while
        // the window stays shown.
        Window().ApplyTrayAndKioskSettings();
        QVERIFY(!Window().KioskApplied());
        QVERIFY(!Window().isFullScreen());
        QVERIFY(!Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(Window().isVisible());
    }

    void exitWithAdministratorPassword()
    {
        Settings().PasswordWhenFinish = true;
        OpenWindow();
        QSignalSpy quit(&Window(), &TfrmMainWindow::QuitRequested);
        // A supervisor with a wrong password: the error box gets the default Cancel and the dialog
        // shown again is rejected by default, so no quit.
        m_modals->Expect(TModalAnswers::Identify(NameOf(3), u"wrong"_s)); // wrong password, then Cancel
        Action(u"actExit"_s)->trigger();
        QCOMPARE(quit.count(), 0);
        // The administrator's password is what PasswordWhenFinish requires before the program may
        // end.
        m_modals->Expect(TModalAnswers::Identify(NameOf(1), u"secret"_s));
        Action(u"actExit"_s)->trigger();
        QCOMPARE(quit.count(), 1);
    }

    void startCheck_data()
    {
        QTest::addColumn<int>("wizardStep");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("messages");
        // The first box of both checked rows; the second is the welcome or the refusal.
        const QString needed = u"Administrator privileges are needed to start the application. Your privileges will be "
                               "verified ..."_s;
        QTest::newRow("administrator identified")
            << 5 << false << QStringList{needed, u"Welcome to Horavant!"_s};
        QTest::newRow("nobody identified")
            << 5 << true << QStringList{needed, u"You don't have the necessary privileges.  Application cannot continue."_s};
        // The setup wizard runs instead of the check; closing it ends the program.
        QTest::newRow("set-up not finished")
            << 4 << true
            << QStringList{u"The wizard has not finished the application setup. Do you want to quit anyway?"_s};
    }
    void startCheck()
    {
        QFETCH(int, wizardStep);
        QFETCH(bool, cancel);
        QFETCH(QStringList, messages);
        Settings().WizardStep = wizardStep;
        Settings().PasswordWhenStarts = true;
        // The first box, the privileges notice or the wizard's question, gets its default answer.
        m_modals->Expect({});
        if (wizardStep < 5)
            m_modals->Expect(TModalAnswers::Yes()); // quit the set-up
        else
            m_modals->Expect(cancel ? [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }
                                    : TModalAnswers::Identify(NameOf(1), u"secret"_s));
        m_window = std::make_unique<TfrmMainWindow>(AppData());
        // The wizard is set to run from the window; with WizardStep below 5 it runs instead of the
        // privileges check.
        TfrmSetupWizard::InstallInto(*m_window, AppData());
        QSignalSpy quit(m_window.get(), &TfrmMainWindow::QuitRequested);
        m_window->ShowStation();
        m_window->activateWindow();
        // The setup wizard, when it shows, is the active window instead.
        if (wizardStep > 4)
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_COMPARE(m_modals->Texts(), messages);
        // A short wait and a second comparison confirm no further box follows the expected ones.
        QTest::qWait(50);
        QCOMPARE(m_modals->Texts(), messages);
        // The program ends only when the identification was cancelled, as in the refusal and
        // unfinished-setup rows.
        QCOMPARE(quit.count(), !messages.isEmpty() && cancel ? 1 : 0);
    }

    // ---- Continuous scan ------------------------------------------------------------------------

    void scannedFingersCheckInAndOut()
    {
        Settings().ContinuousScan = true;
        Settings().DisplayPictureTime = 1;
        m_modals->Expect({}); // the start notice
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        // While the scan runs, the punch buttons are off.
        QVERIFY(!Find<QPushButton>(u"btnCheckIn"_s)->isEnabled());

        // Dee gives reasons at the dialog, but a scan checks out without asking.
        QVERIFY(m_sim->Place(u"dee-thumb"_s));
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, true), 1, PunchTimeoutMs);
        QCOMPARE(LastOperation(4), 1);
        // Her finger still on the reader a moment later is the same punch, and she is told so.
        m_now = m_now.addSecs(Settings().ScanRepeatSeconds - 1);
        QVERIFY(m_sim->Place(u"dee-thumb"_s));
        QTRY_VERIFY_WITH_TIMEOUT(m_modals->Texts().contains(u"Diaz, Dee, your punch has already been recorded."_s),
                                 PunchTimeoutMs);
        QCOMPARE(Records(4, true), 1);
        QCOMPARE(LastOperation(4), 1);
        m_now = m_now.addSecs(1);
        QVERIFY(m_sim->Place(u"dee-thumb"_s));
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, false), 1, PunchTimeoutMs);
        QCOMPARE(Records(4, true), 0);
        QCOMPARE(LastOperation(4), 0);

        // An unenrolled finger stores nothing, and its box, caption included, closes by default.
        QVERIFY(m_sim->Place(u"somebody-else"_s));
        QTRY_VERIFY_WITH_TIMEOUT(m_modals->Texts().contains(NotFoundText), PunchTimeoutMs);
        QCOMPARE(m_modals->Captions().last(), u"Not found"_s);
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 1);

        // Stopping: once, however often asked; the reader is the main window's again.
        Action(u"actContinuousScan"_s)->trigger();
        // The first trigger only asks the scan to stop; the second while it is stopping must not
        // start it again, and the text already offers starting.
        QVERIFY(Window().ScanStopping());
        QCOMPARE(Action(u"actContinuousScan"_s)->text(), u"Start Continuous Scan..."_s);
        Action(u"actContinuousScan"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!Window().Scanning(), PunchTimeoutMs);
        QVERIFY(!Window().ScanStopping());
        QCOMPARE(Text(u"lblStatus"_s), u"Press Ctrl+C to START continuous scan..."_s);
        // After the scan the main window holds the reader open again.
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
        QVERIFY(Find<QPushButton>(u"btnCheckIn"_s)->isEnabled());
    }

    // The same on a libfprint reader, which identifies the finger itself on the scan's thread.
    void libfprintScannedFingersCheckInAndOut()
    {
        EnrolOnLibfprint(4, u"whorl"_s);
        EnrolOnLibfprint(5, u"loop-right"_s);
        Settings().ReaderKind = int(TReaderKind::Libfprint);
        Settings().FprintDriver = u"virtual_image"_s;
        Settings().ContinuousScan = true;
        Settings().DisplayPictureTime = 1;
        // The simulated reader is dropped so AttachReader builds a libfprint one from the settings
        // just made.
        TStationDevices::Of(AppData()).SetReader(nullptr);
        AttachReader(AppData());
        QVERIFY(TStationDevices::Of(AppData()).ReaderAvailable());
        // The scan's finger requests go to this test's helper; the guard unhooks it however the
        // test ends.
        TContinousScanThread::SetFingerNeeded([this] { LibfprintFingerNeeded(); });
        const auto unhook = qScopeGuard([] { TContinousScanThread::SetFingerNeeded({}); });
        m_modals->Expect({}); // the start notice
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());

        // Each placing is shifted differently, so identification must match moved impressions and
        // not just a copy of the enrolled one.
        PlaceOnLibfprint(u"whorl"_s, {4, -5});
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, true), 1, PunchTimeoutMs);
        QCOMPARE(LastOperation(4), 1);
        QCOMPARE(LastOperation(5), 0);
        m_now = m_now.addSecs(2 * 3600);
        PlaceOnLibfprint(u"whorl"_s, {-6, 3});
        QTRY_COMPARE_WITH_TIMEOUT(Records(4, false), 1, PunchTimeoutMs);
        QCOMPARE(Records(4, true), 0);
        QCOMPARE(LastOperation(4), 0);

        PlaceOnLibfprint(u"arch"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_modals->Texts().contains(NotFoundText), PunchTimeoutMs);
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM CHECKRECORD"_s).toInt(), 1);

        Action(u"actContinuousScan"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!Window().Scanning(), PunchTimeoutMs);
        QCOMPARE(Text(u"lblStatus"_s), u"Press Ctrl+C to START continuous scan..."_s);
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
    }

    // A libfprint reader the scan cannot use is named on the status bar while the scan waits for
    // it: one missing at the start (it may be plugged in later), one that cannot identify.
    void libfprintScanSaysWhyItWaits_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("why");
        // A driver name with no reader present: the scan waits and says so instead of stopping.
        QTest::newRow("missing") << u"goodixmoc"_s << u"The fingerprint reader \"goodixmoc\" is not connected."_s;
        QTest::newRow("cannot identify")
            << u"virtual_device"_s
            << u"This fingerprint reader cannot tell whose finger it reads; the continuous scan needs a reader that can."_s;
    }
    void libfprintScanSaysWhyItWaits()
    {
        QFETCH(QString, driver);
        QFETCH(QString, why);
        Settings().ReaderKind = int(TReaderKind::Libfprint);
        Settings().FprintDriver = driver;
        Settings().ContinuousScan = true;
        // The old reader is dropped so AttachReader makes one from the driver chosen by the row.
        TStationDevices::Of(AppData()).SetReader(nullptr);
        AttachReader(AppData());
        m_modals->Expect({}); // the start notice
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        QTRY_COMPARE_WITH_TIMEOUT(Text(u"lblStatus"_s),
                                  u"The fingerprint reader cannot be used: %1 The scan goes on once it can be used again."_s.arg(why),
                                  PunchTimeoutMs);
        Action(u"actContinuousScan"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!Window().Scanning(), PunchTimeoutMs);
    }

    void exitWhileScanning()
    {
        Settings().ContinuousScan = true;
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        QSignalSpy quit(&Window(), &TfrmMainWindow::QuitRequested);
        m_modals->Expect(TModalAnswers::Yes()); // "Exit Application?"
        Action(u"actExit"_s)->trigger();
        QCOMPARE(quit.count(), 1);
        // Exit stops the scan before it returns, and the reader goes back to the main window.
        QVERIFY(!Window().Scanning());
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
    }

    void sessionEndWhileScanning()
    {
        Settings().ContinuousScan = true;
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        Settings().DisplayPictureTime = 7;
        QSignalSpy quit(&Window(), &TfrmMainWindow::QuitRequested);
        // EndSession asks to quit and writes the settings at once, without a box.
        Window().EndSession();
        QCOMPARE(quit.count(), 1);
        QCOMPARE(QSettings(Settings().FileName(), QSettings::IniFormat).value(u"DisplayPictureTime"_s).toInt(), 7);
        // The program's last moment waits for the thread.
        Window().PrepareToQuit();
        QVERIFY(!Window().Scanning());
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
    }

    void scanEndsWhenTheReaderFails()
    {
        Settings().ContinuousScan = true;
        m_modals->Expect({});
        // The reader is unplugged once the window has it: the scan cannot open it.
        TStationDevices::Of(AppData()).Reader()->CloseDevice();
        qputenv("HORAVANT_SIM_DEVICES", "none");
        OpenWindow();
        // The start notice must have come and gone before the scan's failure is waited for.
        QTRY_VERIFY(m_modals->AllUsed());
        QTRY_VERIFY_WITH_TIMEOUT(!Window().Scanning(), PunchTimeoutMs);
        // It says why it stopped, with the reader's code, in the status bar and in a box that
        // closes by itself.
        QVERIFY2(Text(u"lblStatus"_s).startsWith(u"Continuous scan stopped: Error opening the device ("_s),
                 qPrintable(Text(u"lblStatus"_s)));
        QTRY_VERIFY(!m_modals->Texts().isEmpty());
        QVERIFY2(m_modals->Texts().last().startsWith(u"The continuous scan has stopped: Error opening the device ("_s),
                 qPrintable(m_modals->Texts().last()));
        QVERIFY(Action(u"actContinuousScan"_s)->isEnabled());
    }

    void scanWithoutAReaderSaysWhy()
    {
        Settings().ContinuousScan = true;
        // Marked unavailable, the scan never starts, and the status bar gives the reason instead.
        TStationDevices::Of(AppData()).SetReaderAvailable(false);
        OpenWindow();
        QVERIFY(!Window().Scanning());
        QCOMPARE(Text(u"lblStatus"_s), u"Continuous scan cannot start: no fingerprint reader is available."_s);
        Action(u"actContinuousScan"_s)->trigger(); // asked for by hand: a box says it too
        // The box opened by hand says the same words as the status bar.
        QCOMPARE(m_modals->Texts().value(0), Text(u"lblStatus"_s));
    }

    // The reader waits ten seconds for a finger; stopping the scan must not.
    void stoppingTheScanTakesAboutASecond()
    {
        // Recreated with a 10000 ms wait for a finger, per the comment above.
        m_sim = std::make_unique<SimReader>(u"2"_s, 10000);
        Settings().ContinuousScan = true;
        m_modals->Expect({});
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        QTest::qWait(300); // the scan is inside its capture now
        Window().StopContinuousScan();
        // 4 s is well under the reader's wait, so the stop cannot have come from the capture
        // timing out.
        QTRY_VERIFY_WITH_TIMEOUT(!Window().Scanning(), 4000);
    }

    // Exit asked while a capture is being handled (the "not found" box open, the pause after a
    // punch): the program ends instead of waiting for a thread that waits for it.
    void exitWhileACaptureIsHandled_data()
    {
        QTest::addColumn<QString>("finger");
        QTest::newRow("not-found box open") << u"somebody-else"_s;
        QTest::newRow("pause after a punch") << u"dee-thumb"_s;
    }
    void exitWhileACaptureIsHandled()
    {
        QFETCH(QString, finger);
        // The enrolled finger ends in the pause after a punch; any other finger ends in the
        // not-found box.
        const bool known = finger == u"dee-thumb"_s;
        Settings().ContinuousScan = true;
        Settings().DisplayPictureTime = 1;
        m_modals->Expect({}); // the start notice
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        QSignalSpy quit(&Window(), &TfrmMainWindow::QuitRequested);
        const auto exit = [this] {
            m_modals->Expect(TModalAnswers::Yes()); // "Exit Application?"
            Action(u"actExit"_s)->trigger();
        };
        // In the pause only timers run, so a 20 ms timer watches for the stored check-in and then
        // asks for the exit.
        if (known) {
            // During the pause only timers run: one asks for the exit once the punch is stored.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
                if (Records(4, true) == 1) {
                    poll.stop();
                    exit();
                }
            });
            poll.start(20);
            QVERIFY(m_sim->Place(finger));
            QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, PunchTimeoutMs);
        } else {
            // The not-found box's answer asks for the exit while that box is still open.
            m_modals->Expect([&](QWidget*) { exit(); }); // the not-found box stays open meanwhile
            QVERIFY(m_sim->Place(finger));
            QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, PunchTimeoutMs);
        }
        // However the exit is asked for, the scan has ended and the main window has the reader
        // again.
        QVERIFY(!Window().Scanning());
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
    }

    void windowClosedWhileScanning()
    {
        Settings().ContinuousScan = true;
        OpenWindow();
        QTRY_VERIFY(Window().Scanning());
        // Destroying the window while scanning must end the scan and leave the reader open for the
        // application data.
        m_window.reset();
        QVERIFY(TStationDevices::Of(AppData()).Reader()->OpenDeviceId() >= 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
