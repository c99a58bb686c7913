// The identification dialog driven as a person at the clock would: keys into the bar code, name list,
// password and reason fields, fingers placed on the simulated reader behind the registered
// TrivaneCOM server, message boxes answered as they come up. Each test has a fresh SQLite database.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uPasswordHash.h"
#include "tests/fingerprint/SimReader.h"
#include "tests/fingerprint/TestServerRegistry.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fPassword.h"
#include "clock/uAppStartup.h"
#include "clock/uStationDevices.h"


#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Drives the identification dialog through Qt Test slots. init builds a fresh simulated reader, a
// database holding seven staff and three check-out reasons, and a message-box answerer, and
// cleanup destroys them. Each test sets a mode and then calls the Identify helper. That helper
// blocks in the dialog's own Identify while a 10 ms timer waits for the dialog to become the
// active modal widget, then runs the test's drive lambda inside that modal loop. Boxes are
// answered by TMessageBoxes' own timer in the same event loop, so answers queued with Expect must
// follow the order the boxes appear. The metatype declaration lets TPasswordMode be a data column.
Q_DECLARE_METATYPE(TPasswordMode)

namespace
{

// Used as the watchdog in the Identify helper; when it fires the dialog is rejected and the helper
// returns -100 instead of the dialog's result.
constexpr int WatchdogMs = 30000;

// These texts are compared word for word with the lblMessage text of each answered box, so any
// change in the dialog's wording must be repeated here.
const QString WrongPassword = u"Wrong password! Please try again."_s;
const QString FingerprintFailed =
    u"Fingerprint authentication has failed. Password authentication will be used instead."_s;
const QString ScanTimedOut = u"Fingerprint scanning time out. Try again?"_s;
const QString CheckedIn = u"This Employee is already Checked In."_s;
const QString CheckedOut = u"This Employee is already Checked Out."_s;
const QString Inactive = u"This Employee is Inactive, please contact your System Administrator."_s;
const QString NotAdministrator = u"This Employee does not have Administrative Privileges"_s;
// The space before the line break and the line break itself are part of the compared text.
const QString OfferPassword = u"Your fingerprint is incorrectly placed or not properly registered. \n"
                              "Do you want to use password authentication instead?"_s;
const QString OfferAdministratorPassword =
    u"Your fingerprint is not registered or you don't have administrator privileges.\n"
    "Do you want to use password identification instead?"_s;

// The staff of every test (group 1). Names start with different letters, so one key picks each.
struct TStaffMember {
    int id;
    const char* first;
    const char* last;
    const char* password; // AUTHPASSWORD = 1 when set
    const char* finger;   // an enrolled template of this finger, AUTHFINGERPRINT = 1 when set
    // Written to PRIVILEGESLEVEL; the administrator-login row of modeSetsCaptionListAndHeight_data
    // lists exactly the members with 1 or 2 here.
    int privileges;
    // Written to LASTOPERATION; the check-in list holds active members with 0 and the check-out
    // list those with 1, which the rows call checked in.
    int lastOperation;
    // Written to EMPLOYEESTATUS; the member with 0 appears in no list, and a bar code or finger
    // for her is refused as inactive or unknown.
    int status;
    // Written to CHECKOUTREASON; choosing such a member in check-out mode switches the dialog to
    // pmCheckOutReason.
    bool askReason;
};
// Ids equal position plus one, which NameOf relies on when it indexes Staff[id - 1].
const TStaffMember Staff[] = {
    {1, "Ann", "Adams", "secret", nullptr, 2, 0, 1, false},   // administrator, password
    {2, "Bob", "Baker", nullptr, nullptr, 0, 0, 1, false},    // no credentials
    {3, "Cy", "Cole", "pw3", nullptr, 1, 1, 1, true},         // supervisor, checked in, gives reasons
    {4, "Dee", "Diaz", nullptr, "dee-thumb", 0, 0, 1, false}, // fingerprint only
    {5, "Eve", "Evans", nullptr, "eve-thumb", 0, 0, 0, false}, // inactive
    {6, "Fay", "Fox", "pw6", "fay-index", 0, 1, 1, true},     // fingerprint and password, gives reasons
    {7, "Gus", "Gray", "pw7", "gus-thumb", 0, 1, 1, false},   // checked in
};
// For example, id 2 gives "1002", the bar code typed in the barCode rows for Bob Baker.
QString BarCodeOf(int id) { return QString::number(1000 + id); }
// Builds the "Last, First" form shown in the name list, for example 7 gives "Gray, Gus"; id must
// be 1 to 7.
QString NameOf(int id)
{
    const TStaffMember& member = Staff[id - 1];
    return QLatin1String(member.last) + u", "_s + QLatin1String(member.first);
}

// The documentation's pictures, when HORAVANT_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget& form, const QString& name)
{
    // With the variable unset or empty, no picture is taken.
    const QString dir = qEnvironmentVariable("HORAVANT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        form.grab().save(dir + u'/' + name);
}

// Widgets are found by object name, so these names must match the ones the dialog gives its
// widgets.
QLineEdit* BarCode(QWidget* dialog) { return dialog->findChild<QLineEdit*>(u"edtBarCode"_s); }
QComboBox* UserList(QWidget* dialog) { return dialog->findChild<QComboBox*>(u"cmbUserList"_s); }
QLineEdit* Password(QWidget* dialog) { return dialog->findChild<QLineEdit*>(u"edtPassword"_s); }
QComboBox* Reasons(QWidget* dialog) { return dialog->findChild<QComboBox*>(u"cmbReason"_s); }
QPlainTextEdit* Note(QWidget* dialog) { return dialog->findChild<QPlainTextEdit*>(u"memNote"_s); }
QPushButton* DialogButton(QWidget* dialog, const QString& name)
{
    // Ok and Cancel are looked up inside the button box named DialogButtons, not on the dialog
    // directly.
    return dialog->findChild<QDialogButtonBox*>(u"DialogButtons"_s)->findChild<QPushButton*>(name);
}
QPushButton* OkButton(QWidget* dialog) { return DialogButton(dialog, u"btnOk"_s); }

// Item texts in display order, so a comparison also checks how the list is sorted.
QStringList Entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Picks an entry from the opened list: highlighted, then Enter (a choice, as a click would be).
void ChooseInList(QComboBox* list, const QString& text)
{
    // On failure QVERIFY2 only returns from this helper; the test is marked failed but the caller
    // carries on.
    const int row = list->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // Setting the row on the popup's view and pressing Return commits it through the popup. The
    // combo then reports a user activation, which a plain setCurrentIndex would not.
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    // Confirms the popup really committed the row.
    QCOMPARE(list->currentText(), text);
}

void Choose(QWidget* dialog, const QString& name) { ChooseInList(UserList(dialog), name); }

// Focus is set first so the dialog's focus handling sees the field as it would after a click. The
// closing Return is what makes the field act, as a scanner's Enter would.
void TypeAndEnter(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Answers every message box the code under test puts up, in order, and keeps their texts. An
// answer may do something first (place a finger before Yes starts another capture); a box with
// no answer left gets No, or Ok when that is its only button.
class TMessageBoxes final
{
public:
    // yes clicks btnOk, otherwise btnCancel; before runs first, inside the answering timer's
    // callback.
    struct TAnswer {
        bool yes = false;
        std::function<void()> before;
    };

    // Polls every 10 ms. The timer still fires while a box runs its own modal event loop, which is
    // how boxes get answered at all.
    TMessageBoxes()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { AnswerShown(); });
        m_poll.start();
    }

    // Answers are used first in, first out, one per box, whatever box comes.
    void Expect(TAnswer answer) { m_answers.push_back(std::move(answer)); }
    // Holds every answered box's message, in order, including boxes that got the default answer.
    const QStringList& Texts() const { return m_texts; }

private:
    // Runs on each poll tick and answers at most one box per tick.
    void AnswerShown()
    {
        // Only TfrmMyMessageDlg boxes are answered; the password dialog itself is also modal and
        // is ignored here.
        auto* box = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
        // The box asking for a finger ends by itself when the reader has one.
        if (!box || !box->isVisible() || box == m_answered || box->objectName() == u"frmFingerPrompt"_s)
            return;
        // Remembered so a box still visible on the next tick, while its click is being processed,
        // is not answered twice.
        m_answered = box;
        m_texts << box->findChild<QLabel*>(u"lblMessage"_s)->text();
        // With the queue empty the default answer stays, with yes false and no before, and that
        // means btnCancel.
        TAnswer answer;
        if (!m_answers.empty()) {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        }
        // Runs before the click, so for example a finger is already on the reader when Yes starts
        // another capture.
        if (answer.before)
            answer.before();
        box->findChild<QPushButton*>(answer.yes ? u"btnOk"_s : u"btnCancel"_s)->click();
    }

    QTimer m_poll;
    // Becomes null once the box is deleted, so a later box created at the same address is not
    // mistaken for it.
    QPointer<TfrmMyMessageDlg> m_answered;
    // A deque, so answers can be taken from the front in the order they were queued.
    std::deque<TAnswer> m_answers;
    QStringList m_texts;
};

} // namespace

// Each private slot is one test; Qt Test runs init before it and cleanup after it.
class TestPassword : public QObject
{
    Q_OBJECT

    TestServerRegistry m_registry;
    // Some tests replace it with a differently built reader before calling AttachTheReader, so the
    // reader attached is that one.
    std::unique_ptr<SimReader> m_sim;
    std::unique_ptr<TClockTestDatabase> m_db;
    std::unique_ptr<TMessageBoxes> m_messages;
    // Set only by Identify's poll once the dialog is the active modal widget; fingerprint-search
    // tests check it stays false when no dialog should show.
    bool m_dialogShown = false;

    // The application data belongs to the test database object, so it is only valid between init
    // and cleanup.
    TdtmAppData& AppData() { return m_db->AppData(); }

    // Runs the simulator's template command and takes its trimmed output. That text is stored in
    // FIRTABLE and fed to SearchFingerprint.
    QString TemplateOf(const QString& finger) const
    {
        QString text;
        m_sim->Run({u"template"_s, finger}, &text);
        return text.trimmed();
    }

    // Needs m_sim, because the fingerprint templates come from the simulator.
    void AddStaff()
    {
        // Group 1, which every staff row below references through GROUPID.
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 10, false);
        for (const TStaffMember& member : Staff) {
            // Placeholders are filled in order: id, then first name, last name, password hash and
            // bar code together, then the six numbers. For Ann this gives her name, the hash of
            // "secret", "1001", AUTHPASSWORD 1, AUTHFINGERPRINT 0, PRIVILEGESLEVEL 2. A member
            // without a password gets an empty USERPASSWORD and AUTHPASSWORD 0. AUTHBARCODE is 1
            // for every member.
            m_db->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, USERPASSWORD, BARCODE, "
                          "AUTHPASSWORD, AUTHFINGERPRINT, AUTHBARCODE, PRIVILEGESLEVEL, LASTOPERATION, "
                          "EMPLOYEESTATUS, CHECKOUTREASON) VALUES (%1, '%2', '%3', 1, '%4', '%5', %6, %7, 1, "
                          "%8, %9, %10, %11)"_s.arg(member.id)
                              .arg(QLatin1String(member.first), QLatin1String(member.last),
                                   member.password ? PasswordHash::Hash(QLatin1String(member.password)) : QString(), BarCodeOf(member.id))
                              .arg(member.password ? 1 : 0)
                              .arg(member.finger ? 1 : 0)
                              .arg(member.privileges)
                              .arg(member.lastOperation)
                              .arg(member.status)
                              .arg(member.askReason ? 1 : 0));
            // Only members with a finger get a stored template, so a finger placed for anyone else
            // can match nobody.
            if (member.finger) {
                m_db->Execute(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%1, '%2')"_s.arg(member.id).arg(
                    TemplateOf(QLatin1String(member.finger))));
            }
        }
        // The reason list is shown sorted by code, so "01     - Lunch" (id 11) comes before "02
        // - Personal" (id 10).
        m_db->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) "
                      "VALUES (10, 'Personal', '02', 1)"_s);
        m_db->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) "
                      "VALUES (11, 'Lunch', '01', 1)"_s);
        // REASONSTATUS 0, and this reason is never offered.
        m_db->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONNAME, REASONCODE, REASONSTATUS) "
                      "VALUES (12, 'Gone', '03', 0)"_s);
    }

    // The reader the program attaches at start-up, on this test's simulated reader.
    void AttachTheReader()
    {
        // Attaches whatever m_sim is at the time. Tests that never call this run with no reader,
        // and there the fingerprint step is over at once.
        AttachReader(AppData());
        QVERIFY(TStationDevices::Of(AppData()).ReaderAvailable());
    }

    // Returns whether the simulator accepted the finger; the finger then waits on the reader for
    // the next capture.
    bool Place(const QString& finger) { return m_sim->Place(finger); }

    // Identify() with `drive` acting on the dialog once it is up (it is not run when the dialog
    // never shows); a dialog still up after the watchdog fails the test.
    int Identify(TfrmPassword& dialog, const std::function<void(TfrmPassword&)>& drive = {})
    {
        // Cleared so a value left from an earlier Identify in the same test does not count.
        m_dialogShown = false;
        bool forced = false;
        QTimer poll;
        poll.setInterval(10);
        // The callback waits until exec's loop is running with this dialog on top. It stops the
        // timer before drive, because drive opens nested loops (message boxes, captures) in which
        // the timer would fire again and run drive twice.
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog)
                return;
            poll.stop();
            m_dialogShown = true;
            if (drive)
                drive(dialog);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Rejecting ends the dialog's loop; the flag turns the result into -100.
        connect(&watchdog, &QTimer::timeout, &dialog, [&] {
            forced = true;
            dialog.reject();
        });
        poll.start();
        watchdog.start(WatchdogMs);
        // May return without ever showing the dialog (fingerprint search); the poll then never
        // fires and drive never runs.
        const int result = dialog.Identify();
        if (forced)
            qWarning("the dialog was still open at the watchdog");
        // -100 cannot be mistaken for the dialog's own -1 or -2.
        return forced ? -100 : result;
    }

private slots:
    void initTestCase()
    {
        // The registered server is set up once and shared by every test.
        QVERIFY(m_registry.IsValid());
    }

    void init()
    {
        // Created before the database because AddStaff asks it for templates.
        m_sim = std::make_unique<SimReader>();
        QVERIFY(m_sim->IsValid());
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
        AddStaff();
        // Created last; its timer starts answering boxes from here on.
        m_messages = std::make_unique<TMessageBoxes>();
    }

    void cleanup()
    {
        // The answerer goes first so no box is answered while the rest is torn down.
        m_messages.reset();
        m_db.reset();
        m_sim.reset();
    }

    // ---- Modes ---------------------------------------------------------------------------------

    void modeSetsCaptionListAndHeight_data()
    {
        QTest::addColumn<TPasswordMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("names");
        // Ann Adams is renamed Zeta: the list sorts by name whatever order the database gives.
        QTest::newRow("administrator login") << pmAdministrator << u"Administrator Login"_s
                                             << QStringList{u"Cole, Cy"_s, u"Zeta, Ann"_s};
        // Every active member; only Eve Evans, who is inactive, is left out.
        QTest::newRow("user login") << pmUser << u"User Login"_s
                                    << QStringList{u"Baker, Bob"_s, u"Cole, Cy"_s, u"Diaz, Dee"_s, u"Fox, Fay"_s,
                                                   u"Gray, Gus"_s, u"Zeta, Ann"_s};
        // Active members with lastOperation 0.
        QTest::newRow("check in") << pmCheckIn << u"Password for Check In"_s
                                  << QStringList{u"Baker, Bob"_s, u"Diaz, Dee"_s, u"Zeta, Ann"_s};
        // Members with lastOperation 1.
        QTest::newRow("check out") << pmCheckOut << u"Password for Check Out"_s
                                   << QStringList{u"Cole, Cy"_s, u"Fox, Fay"_s, u"Gray, Gus"_s};
    }
    void modeSetsCaptionListAndHeight()
    {
        QFETCH(TPasswordMode, mode);
        QFETCH(QString, caption);
        QFETCH(QStringList, names);
        // Done before the dialog is built, so the list is filled with the new name whenever it is
        // loaded.
        m_db->Execute(u"UPDATE EMPLOYEES SET LASTNAME = 'Zeta' WHERE EMPLOYEEID = 1"_s);

        TfrmPassword dialog(AppData());
        dialog.SetMode(mode);
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(Entries(UserList(&dialog)), names);
        // Nobody is chosen to begin with, so the password box and Ok stay disabled.
        QCOMPARE(UserList(&dialog)->currentIndex(), -1);
        QCOMPARE(dialog.height(), TfrmPassword::FormHeight);
        QVERIFY(Reasons(&dialog)->isHidden());
        QVERIFY(Note(&dialog)->isHidden());
        QVERIFY(!Password(&dialog)->isEnabled());
        QVERIFY(!OkButton(&dialog)->isEnabled());
        // Before any identification the result is -1 while the selected id is 0.
        QCOMPARE(dialog.ResultEmployeeId(), -1);
        QCOMPARE(dialog.SelectedEmployeeId(), 0);
    }

    void layoutFitsEveryMode()
    {
        TfrmPassword dialog(AppData());
        // The loop ends in pmCheckOutReason, so the checks after it apply to that mode.
        for (TPasswordMode mode : {pmCheckOut, pmCheckOutReason}) {
            dialog.SetMode(mode);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Every shown field keeps at least its minimal height in the fixed dialog.
            for (QWidget* field : {static_cast<QWidget*>(BarCode(&dialog)), static_cast<QWidget*>(Password(&dialog)),
                                   static_cast<QWidget*>(OkButton(&dialog)), static_cast<QWidget*>(Reasons(&dialog))}) {
                // Hidden fields are skipped; in pmCheckOut the reason list is hidden.
                if (field->isVisible())
                    QVERIFY2(field->height() >= field->minimumSizeHint().height(), qPrintable(field->objectName()));
            }
            QVERIFY(dialog.height() >= dialog.minimumSizeHint().height());
        }
        // The dialog grows to its taller fixed height in reason mode.
        QCOMPARE(dialog.height(), TfrmPassword::FormHeightWithReason);
        QCOMPARE(Note(&dialog)->height(), 50);
        dialog.hide();
    }

    // ---- Name and password --------------------------------------------------------------------

    void nameAndPassword_data()
    {
        QTest::addColumn<TPasswordMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("typed"); // each followed by Enter in the password box
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("messages");
        // Each row ends with the result and the boxes expected to appear, in order.
        QTest::newRow("right password") << pmCheckIn << u"Adams, Ann"_s << QStringList{u"secret"_s} << 1
                                        << QStringList();
        QTest::newRow("wrong, then right") << pmCheckIn << u"Adams, Ann"_s << QStringList{u"Secret"_s, u"secret"_s}
                                           << 1 << QStringList{WrongPassword};
        // Gus Gray with Fay Fox's password: refused, then Cancel gives -1.
        QTest::newRow("wrong only") << pmUser << u"Gray, Gus"_s << QStringList{u"pw6"_s} << -1
                                    << QStringList{WrongPassword};
        // Enter in an empty password box shows no message and leaves the dialog open.
        QTest::newRow("empty password does nothing") << pmCheckIn << u"Adams, Ann"_s << QStringList{QString()} << -1
                                                     << QStringList();
        // Choosing Bob Baker closes the dialog at once, so no password is typed.
        QTest::newRow("no credentials: the name is enough") << pmCheckIn << u"Baker, Bob"_s << QStringList() << 2
                                                            << QStringList();
        // A supervisor, privileges 1, is accepted in administrator login.
        QTest::newRow("supervisor logs in") << pmAdministrator << u"Cole, Cy"_s << QStringList{u"pw3"_s} << 3
                                            << QStringList();
        // Without a reader the fingerprint step is over at once: the password identifies.
        QTest::newRow("fingerprint and password, no reader") << pmUser << u"Fox, Fay"_s << QStringList{u"pw6"_s} << 6
                                                             << QStringList();
        // For a fingerprint-only employee without a reader, nothing typed identifies her and no
        // message appears.
        QTest::newRow("fingerprint only, no reader") << pmCheckIn << u"Diaz, Dee"_s << QStringList{u"x"_s} << -1
                                                     << QStringList();
    }
    void nameAndPassword()
    {
        QFETCH(TPasswordMode, mode);
        QFETCH(QString, name);
        QFETCH(QStringList, typed);
        QFETCH(int, expected);
        QFETCH(QStringList, messages);

        TfrmPassword dialog(AppData());
        dialog.SetMode(mode);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            // The dialog starts with focus on the bar code field.
            QCOMPARE(d.focusWidget(), BarCode(&d));
            Choose(&d, name);
            for (const QString& text : typed) {
                // The dialog may already be closed after the choice or after a right password.
                if (!d.isVisible())
                    return;
                // Cleared so each try is typed fresh and not appended to the last one.
                Password(&d)->clear();
                TypeAndEnter(Password(&d), text);
            }
            if (d.isVisible())
                d.reject(); // Cancel: the caller gets -1
        });
        QCOMPARE(result, expected);
        QCOMPARE(m_messages->Texts(), messages);
        // The accessors are only checked after a successful identification.
        if (expected > 0) {
            QCOMPARE(dialog.ResultEmployeeId(), expected);
            QCOMPARE(dialog.EmployeeName(), name);
            QCOMPARE(dialog.Mode(), mode);
        }
    }

    void okEnablesWithPasswordTextAndTriesToLogIn()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmAdministrator);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            Choose(&d, u"Adams, Ann"_s);
            QVERIFY(Password(&d)->isEnabled());
            QCOMPARE(d.focusWidget(), Password(&d));
            // Ok stays disabled until the password box has text.
            QVERIFY(!OkButton(&d)->isEnabled());
            QTest::keyClicks(Password(&d), u"wrong"_s);
            QVERIFY(OkButton(&d)->isEnabled());
            QTest::mouseClick(OkButton(&d), Qt::LeftButton);
            // A failed try shows WrongPassword and leaves the dialog open.
            QVERIFY(d.isVisible()); // Ok does not close the dialog on a failed try
            Password(&d)->clear();
            QVERIFY(!OkButton(&d)->isEnabled());
            QTest::keyClicks(Password(&d), u"secret"_s);
            QTest::mouseClick(OkButton(&d), Qt::LeftButton);
        });
        QCOMPARE(result, 1);
        QCOMPARE(m_messages->Texts(), QStringList{WrongPassword});
        // Ann's privileges and group come from her database row.
        QCOMPARE(dialog.PrivilegesLevel(), 2);
        QCOMPARE(dialog.GroupId(), 1);
    }

    void choosingAnotherEmployeeReplacesTheCredentials()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            Choose(&d, u"Adams, Ann"_s);
            QTest::keyClicks(Password(&d), u"pw7"_s); // not Enter: she changes her mind
            Choose(&d, u"Gray, Gus"_s);
            // The half-typed text is dropped with the old choice.
            QVERIFY(Password(&d)->text().isEmpty());
            TypeAndEnter(Password(&d), u"pw7"_s);
        });
        QCOMPARE(result, 7);
        QCOMPARE(dialog.EmployeeName(), u"Gray, Gus"_s);
        // Privileges 0 are Gus's, so nothing of Ann's stays after the new choice.
        QCOMPARE(dialog.PrivilegesLevel(), 0);
        QVERIFY(m_messages->Texts().isEmpty());
    }

    void cancelGivesMinusOne_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelGivesMinusOne()
    {
        QFETCH(bool, escape);
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckIn);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            Choose(&d, u"Adams, Ann"_s);
            QTest::keyClicks(Password(&d), u"secre"_s);
            if (escape)
                QTest::keyClick(Password(&d), Qt::Key_Escape);
            else
                QTest::mouseClick(DialogButton(&d, u"btnCancel"_s), Qt::LeftButton);
        });
        // Both ways out give -1.
        QCOMPARE(result, -1);
        // Confirms the drive ran, so -1 comes from the cancel and not from a dialog that never
        // showed.
        QVERIFY(m_dialogShown);
    }

    // ---- Bar code ------------------------------------------------------------------------------

    void barCode_data()
    {
        QTest::addColumn<TPasswordMode>("mode");
        QTest::addColumn<QString>("keys");     // typed into the bar code field, then Enter
        QTest::addColumn<QString>("password"); // then typed with Enter, when not empty
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("messages");
        // Bob Baker has no credentials, so his bar code alone closes the dialog with 2.
        QTest::newRow("no credentials") << pmCheckIn << u"1002"_s << QString() << 2 << QStringList();
        // Only digits get into the field, so these keys leave "1002".
        QTest::newRow("letters are refused") << pmCheckIn << u"1x0-02a"_s << QString() << 2 << QStringList();
        // Ann's bar code picks her and the dialog then waits for her password.
        QTest::newRow("then the password") << pmAdministrator << u"1001"_s << u"secret"_s << 1 << QStringList();
        // The message names the number typed.
        QTest::newRow("unknown number")
            << pmCheckIn << u"999"_s << QString() << -1
            << QStringList{u"This Bar Code: \"999\" does not correspond to any employee."_s};
        // Enter on an empty field does nothing.
        QTest::newRow("nothing typed") << pmCheckIn << QString() << QString() << -1 << QStringList();
        // 1005 is Eve Evans, who is inactive.
        QTest::newRow("inactive") << pmUser << u"1005"_s << QString() << -1 << QStringList{Inactive};
        // 1003 is Cy Cole, whose lastOperation is 1.
        QTest::newRow("check in, already in") << pmCheckIn << u"1003"_s << QString() << -1 << QStringList{CheckedIn};
        QTest::newRow("check out, already out") << pmCheckOut << u"1002"_s << QString() << -1
                                                << QStringList{CheckedOut};
        // Bob Baker has privileges 0.
        QTest::newRow("login without privileges") << pmAdministrator << u"1002"_s << QString() << -1
                                                  << QStringList{NotAdministrator};
        // User login does not refuse Gus Gray for being checked in.
        QTest::newRow("user login, checked in") << pmUser << u"1007"_s << u"pw7"_s << 7 << QStringList();
    }
    void barCode()
    {
        QFETCH(TPasswordMode, mode);
        QFETCH(QString, keys);
        QFETCH(QString, password);
        QFETCH(int, expected);
        QFETCH(QStringList, messages);

        TfrmPassword dialog(AppData());
        dialog.SetMode(mode);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            TypeAndEnter(BarCode(&d), keys); // a scanner types the digits and Enter
            if (d.isVisible() && !password.isEmpty())
                TypeAndEnter(Password(&d), password);
            // After a refusal or a cancelled password the scanned text stays selected.
            if (d.isVisible()) {
                QCOMPARE(BarCode(&d)->selectedText(), BarCode(&d)->text()); // the next scan replaces it
                d.reject();
            }
        });
        QCOMPARE(result, expected);
        QCOMPARE(m_messages->Texts(), messages);
        if (expected > 0)
            QCOMPARE(dialog.EmployeeName(), NameOf(expected));
    }

    void refusedBarCodeShowsTheEmployeeInTheList()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        Identify(dialog, [&](TfrmPassword& d) {
            // Gus has a password, so his bar code picks him in the list and waits for it.
            TypeAndEnter(BarCode(&d), u"1007"_s);
            QCOMPARE(UserList(&d)->currentText(), u"Gray, Gus"_s);
            QCOMPARE(d.SelectedEmployeeId(), 7);
            d.reject();
        });
    }

    // ---- Check-out reason -----------------------------------------------------------------------

    void checkOutWithReasonAndNote()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckOut);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            QVERIFY(Reasons(&d)->isHidden());
            // Cy Cole gives reasons, so choosing him switches to reason mode.
            Choose(&d, u"Cole, Cy"_s);
            QCOMPARE(d.Mode(), pmCheckOutReason);
            QCOMPARE(d.height(), TfrmPassword::FormHeightWithReason);
            QVERIFY(Reasons(&d)->isVisible());
            QVERIFY(Note(&d)->isVisible());
            QCOMPARE(d.focusWidget(), Reasons(&d));
            // Sorted by code; the inactive reason "Gone" is not listed.
            QCOMPARE(Entries(Reasons(&d)), (QStringList{u"01     - Lunch"_s, u"02     - Personal"_s}));
            QCOMPARE(Reasons(&d)->currentIndex(), -1);
            // The password alone does not do without a reason.
            TypeAndEnter(Password(&d), u"pw3"_s);
            // The password stays in the box; the last Enter below submits it.
            QVERIFY(d.isVisible());
            QVERIFY(!OkButton(&d)->isEnabled());

            // Down from no selection picks the first entry.
            QTest::keyClick(Reasons(&d), Qt::Key_Down);
            QCOMPARE(Reasons(&d)->currentText(), u"01     - Lunch"_s);
            // Return in the reason list moves focus to the note.
            QTest::keyClick(Reasons(&d), Qt::Key_Return);
            QCOMPARE(d.focusWidget(), Note(&d));
            QTest::keyClicks(Note(&d), u"Dentist"_s);
            // Return in the note moves focus on instead of adding a line; the stored note is just
            // "Dentist".
            QTest::keyClick(Note(&d), Qt::Key_Return);
            QCOMPARE(d.focusWidget(), Password(&d));
            QVERIFY(OkButton(&d)->isEnabled());
            // Submits the "pw3" typed earlier, now that a reason is chosen.
            QTest::keyClick(Password(&d), Qt::Key_Return);
        });
        QCOMPARE(result, 3);
        QCOMPARE(dialog.Mode(), pmCheckOutReason);
        // 11 is Lunch's REASONID.
        QCOMPARE(dialog.ReasonId(), 11);
        QCOMPARE(dialog.Note(), u"Dentist"_s);
        QVERIFY(m_messages->Texts().isEmpty());
    }

    void checkOutWithoutReasonStaysInItsMode()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckOut);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            Choose(&d, u"Gray, Gus"_s);
            QVERIFY(Reasons(&d)->isHidden());
            TypeAndEnter(Password(&d), u"pw7"_s);
        });
        QCOMPARE(result, 7);
        // Gus Gray does not give reasons, so the dialog keeps pmCheckOut and its normal height.
        QCOMPARE(dialog.Mode(), pmCheckOut);
        QCOMPARE(dialog.height(), TfrmPassword::FormHeight);
        QCOMPARE(dialog.ReasonId(), -1);
    }

    void checkOutReasonByFingerprint_data()
    {
        QTest::addColumn<QString>("finger");
        QTest::addColumn<QStringList>("messages");
        // Fay Fox's own finger identifies her without a message.
        QTest::newRow("her finger") << u"fay-index"_s << QStringList();
        // Gus Gray's finger does not match Fay, so the fall-back notice shows and the password is
        // used.
        QTest::newRow("another finger, then the password") << u"gus-thumb"_s << QStringList{FingerprintFailed};
    }
    void checkOutReasonByFingerprint()
    {
        QFETCH(QString, finger);
        QFETCH(QStringList, messages);
        AttachTheReader();
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckOut);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            Choose(&d, u"Fox, Fay"_s);
            QCOMPARE(d.Mode(), pmCheckOutReason);
            // Fay has a fingerprint, so the password box waits until the finger step is over.
            QVERIFY(!Password(&d)->isEnabled()); // the finger comes first
            QVERIFY(!OkButton(&d)->isEnabled());
            ChooseInList(Reasons(&d), u"02     - Personal"_s);
            // QTRY is used because focus moves to the note only after the drop-down has closed.
            QTRY_COMPARE(d.focusWidget(), Note(&d)); // the closed drop-down hands on to the note
            QVERIFY(OkButton(&d)->isEnabled());  // Ok starts the fingerprint step
            // Placed before Ok so the capture Ok starts finds it.
            QVERIFY(Place(finger));
            QTest::mouseClick(OkButton(&d), Qt::LeftButton);
            // After a failed finger the dialog stays up with the password box turned on and
            // focused.
            if (d.isVisible()) {
                QVERIFY(Password(&d)->isEnabled());
                QCOMPARE(d.focusWidget(), Password(&d));
                QVERIFY(!OkButton(&d)->isEnabled());
                QTest::keyClicks(Password(&d), u"pw6"_s);
                QVERIFY(OkButton(&d)->isEnabled());
                QTest::mouseClick(OkButton(&d), Qt::LeftButton);
            }
        });
        QCOMPARE(result, 6);
        // 10 is Personal's REASONID.
        QCOMPARE(dialog.ReasonId(), 10);
        QCOMPARE(m_messages->Texts(), messages);
        // Every finger placed has been taken by a capture.
        QCOMPARE(m_sim->PendingCount(), 0);
    }

    // ---- One-to-one fingerprint ---------------------------------------------------------------

    void fingerprintOneToOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeFirst"); // before the name is chosen; empty: none (time-out)
        QTest::addColumn<bool>("retry");         // the answer to the time-out question
        QTest::addColumn<QString>("placeOnRetry");
        QTest::addColumn<QString>("password"); // typed with Enter afterwards when the dialog is up
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("messages");
        // Dee Diaz has only a fingerprint, and her finger alone gives 4.
        QTest::newRow("fingerprint only") << u"Diaz, Dee"_s << u"dee-thumb"_s << false << QString() << QString() << 4
                                          << QStringList();
        QTest::newRow("fingerprint and password, finger") << u"Fox, Fay"_s << u"fay-index"_s << false << QString()
                                                          << QString() << 6 << QStringList();
        // The wrong finger gives the fall-back notice, then her password identifies her.
        QTest::newRow("wrong finger falls back to the password")
            << u"Fox, Fay"_s << u"dee-thumb"_s << false << QString() << u"pw6"_s << 6
            << QStringList{FingerprintFailed};
        // No finger at first: the time-out question appears, Yes places Fay's finger and retries.
        QTest::newRow("time-out, retry, right finger") << u"Fox, Fay"_s << QString() << true << u"fay-index"_s
                                                       << QString() << 6 << QStringList{ScanTimedOut};
        // The failure after a retry shows the fall-back notice once.
        QTest::newRow("time-out, retry, wrong finger: one fall-back")
            << u"Fox, Fay"_s << QString() << true << u"dee-thumb"_s << u"pw6"_s << 6
            << QStringList{ScanTimedOut, FingerprintFailed};
        // No to the time-out question leads straight to the fall-back notice.
        QTest::newRow("time-out, no retry") << u"Fox, Fay"_s << QString() << false << QString() << u"pw6"_s << 6
                                            << QStringList{ScanTimedOut, FingerprintFailed};
        // Dee has no password, so a wrong finger leaves nothing to try; Cancel gives -1.
        QTest::newRow("wrong finger, no password to fall back on")
            << u"Diaz, Dee"_s << u"fay-index"_s << false << QString() << QString() << -1 << QStringList();
    }
    void fingerprintOneToOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, placeFirst);
        QFETCH(bool, retry);
        QFETCH(QString, placeOnRetry);
        QFETCH(QString, password);
        QFETCH(int, expected);
        QFETCH(QStringList, messages);
        AttachTheReader();
        // One answer is queued for the first box. In rows without a time-out it goes to whatever
        // box comes first, as No with nothing placed, and later boxes get the default No.
        m_messages->Expect({retry, [&] {
                                if (!placeOnRetry.isEmpty())
                                    Place(placeOnRetry);
                            }});
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            // Placed before the choice, because choosing starts the capture.
            if (!placeFirst.isEmpty())
                QVERIFY(Place(placeFirst));
            Choose(&d, name);
            if (d.isVisible() && !password.isEmpty()) {
                // The password is only typed once the fingerprint step is over.
                QVERIFY(d.FingerprintDone());
                TypeAndEnter(Password(&d), password);
            }
            if (d.isVisible())
                d.reject();
        });
        QCOMPARE(result, expected);
        QCOMPARE(m_messages->Texts(), messages);
    }

    void cancelledCaptureTriesAgainAtTheNextAttempt()
    {
        AttachTheReader();
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            // The simulator's cancel command, whose exit code must be 0, makes the capture started
            // by the choice end as cancelled. Neither a time-out question nor a fall-back notice
            // follows.
            QCOMPARE(m_sim->Run({u"cancel"_s}), 0);
            Choose(&d, u"Fox, Fay"_s);
            QVERIFY(d.isVisible());
            QVERIFY(!d.FingerprintDone());
            // Enter in the (empty) password box is the next attempt: it captures again.
            QVERIFY(Place(u"fay-index"_s));
            TypeAndEnter(Password(&d), QString());
        });
        QCOMPARE(result, 6);
        QVERIFY(m_messages->Texts().isEmpty());
    }

    // The note and the other boxes hold only what their columns can: a 1,001-character note with a
    // NUL in it is cut to the column, not refused by the database after the employee has left.
    void boxesHoldWhatTheirColumnsCan()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckOutReason);
        auto* note = dialog.findChild<QPlainTextEdit*>(u"memNote"_s);
        // 500 'a', a NUL, then 501 'b': the NUL is dropped and the text cut at 1000 characters,
        // leaving 500 of each.
        note->insertPlainText(QString(500, u'a') + QChar(0) + QString(501, u'b'));
        QCOMPARE(note->toPlainText(), QString(500, u'a') + QString(500, u'b'));
        QCOMPARE(dialog.Note().size(), 1000);
        auto* barCode = dialog.findChild<QLineEdit*>(u"edtBarCode"_s);
        // 60 digits in, 50 kept.
        barCode->insert(QString(60, u'7'));
        QCOMPARE(barCode->text(), QString(50, u'7'));
    }

    // While the reader waits for a finger the dialog says whose finger it wants, and Cancel or
    // Escape end the wait at once, not after the reader's ten seconds.
    void waitingForAFingerShowsWhoAndCancels_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("language");
        // Language 1 is the one whose exact prompt is checked; language 2 is only checked for
        // starting with the name and fitting.
        QTest::newRow("Cancel") << false << 1;
        QTest::newRow("Escape") << true << 1;
        QTest::newRow("Cancel, in Spanish") << false << 2;
    }
    void waitingForAFingerShowsWhoAndCancels()
    {
        QFETCH(bool, escape);
        QFETCH(int, language);
        // Replaces the default reader before AttachTheReader, so this reader is the one attached.
        m_sim = std::make_unique<SimReader>(u"2"_s, 10000);
        AttachTheReader();
        AppData().SetLanguage(language);
        // Puts language 1 back even when a check returns early from the test.
        const auto english = qScopeGuard([this] { AppData().SetLanguage(1); });
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        bool waiting = false;
        QString prompt;
        bool promptFits = false;
        bool onlyCancel = false;
        QElapsedTimer sinceCancel;
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            // Armed before the choice; it fires 300 ms later, while the reader is still waiting,
            // because the dialog keeps the event loop running during the wait.
            QTimer::singleShot(300, &d, [&] {
                waiting = d.WaitingForFinger();
                const auto* label = d.findChild<QLabel*>(u"lblName"_s);
                prompt = label->text();
                // A wrapping label must fit its text in its height, a single-line one in its
                // width.
                promptFits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                               : label->sizeHint().width() <= label->width();
                Screenshot(d, language == 1 ? u"identification-finger.png"_s : u"identification-finger-es.png"_s);
                // During the wait only Cancel may be used: the name list and Ok are off.
                onlyCancel = d.findChild<QPushButton*>(u"btnCancel"_s)->isEnabled()
                             && !d.findChild<QComboBox*>(u"cmbUserList"_s)->isEnabled()
                             && !d.findChild<QPushButton*>(u"btnOk"_s)->isEnabled();
                // Started just before the cancel, so the elapsed check measures how long
                // cancelling takes.
                sinceCancel.start();
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    d.findChild<QPushButton*>(u"btnCancel"_s)->click();
            });
            Choose(&d, u"Fox, Fay"_s);
        });
        QCOMPARE(result, -1);
        QVERIFY(waiting);
        // The exact wording is only known for language 1.
        if (language == 1)
            QCOMPARE(prompt, u"Fox, Fay: please place your finger on the reader now."_s);
        QVERIFY2(prompt.startsWith(u"Fox, Fay"_s) && promptFits, qPrintable(prompt));
        QVERIFY(onlyCancel);
        QVERIFY2(sinceCancel.elapsed() < 3000, qPrintable(QString::number(sinceCancel.elapsed())));
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_messages->Texts().isEmpty()); // no time-out question, no fall-back notice
    }

    // ---- Fingerprint-only identification (MatchFingerprints) ------------------------------------

    void oneToManySearch_data()
    {
        QTest::addColumn<TPasswordMode>("mode");
        QTest::addColumn<QString>("finger"); // empty: nobody places one (time-out)
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("check in") << pmCheckIn << u"dee-thumb"_s << 4 << QStringList();
        // Fay Fox gives reasons, yet the search identifies her without a reason step.
        QTest::newRow("check out of an employee who gives reasons: no reason")
            << pmCheckOut << u"fay-index"_s << 6 << QStringList();
        // The refusal is only reported; no password is offered.
        QTest::newRow("already checked in: no password offered") << pmCheckIn << u"gus-thumb"_s << -1
                                                                 << QStringList{CheckedIn};
        QTest::newRow("already checked out") << pmCheckOut << u"dee-thumb"_s << -1 << QStringList{CheckedOut};
        // An inactive employee is treated as unknown, so the password offer appears.
        QTest::newRow("inactive employee is never found") << pmCheckIn << u"eve-thumb"_s << -1
                                                          << QStringList{OfferPassword};
        QTest::newRow("unknown finger") << pmUser << u"nobody"_s << -1 << QStringList{OfferPassword};
        // A match without privileges in administrator login gets its own offer text.
        QTest::newRow("administrator login without privileges")
            << pmAdministrator << u"dee-thumb"_s << -1 << QStringList{OfferAdministratorPassword};
        // No finger on the reader gives the "not in-place" box.
        QTest::newRow("no finger") << pmCheckIn << QString() << -1
                                   << QStringList{u"Your fingerprint is not in-place!"_s};
    }
    void oneToManySearch()
    {
        QFETCH(TPasswordMode, mode);
        QFETCH(QString, finger);
        QFETCH(int, expected);
        QFETCH(QStringList, messages);
        AttachTheReader();
        // With this set the dialog searches by finger before showing itself.
        AppData().AppRegistry().MatchFingerprints = true;
        // Placed before Identify because the search starts at once.
        if (!finger.isEmpty())
            QVERIFY(Place(finger));
        TfrmPassword dialog(AppData());
        dialog.SetMode(mode);
        QCOMPARE(Identify(dialog), expected);
        // In every row the search decides alone; offers answered No end with -1 and no dialog.
        QVERIFY(!m_dialogShown);
        QCOMPARE(m_messages->Texts(), messages);
        // The search never switches to pmCheckOutReason.
        QCOMPARE(dialog.Mode(), mode);
        if (expected > 0) {
            QCOMPARE(dialog.ResultEmployeeId(), expected);
            QCOMPARE(dialog.EmployeeName(), NameOf(expected));
        }
    }

    // Before any dialog shows, the search asks for the finger in a box of its own, which closes by
    // itself when the finger comes and whose Cancel ends the wait at once.
    void searchAsksForTheFingerAndCancels()
    {
        // Replaces the default reader before AttachTheReader, so this reader is the one attached.
        m_sim = std::make_unique<SimReader>(u"2"_s, 10000);
        AttachTheReader();
        AppData().AppRegistry().MatchFingerprints = true;
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckIn);
        QString prompt;
        QElapsedTimer sinceCancel;
        QTimer poll;
        // TMessageBoxes skips this box, so this poll answers it instead.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box->objectName() != u"frmFingerPrompt"_s)
                return;
            poll.stop();
            prompt = box->findChild<QLabel*>(u"lblMessage"_s)->text();
            sinceCancel.start();
            box->findChild<QPushButton*>(u"btnCancel"_s)->click();
        });
        poll.start(50);
        // The cancelled search ends the call with -1.
        QCOMPARE(Identify(dialog), -1);
        QCOMPARE(prompt, u"Please place your finger on the reader now."_s);
        QVERIFY2(sinceCancel.elapsed() < 3000, qPrintable(QString::number(sinceCancel.elapsed())));
        QVERIFY(!m_dialogShown);
        QVERIFY(m_messages->Texts().isEmpty()); // no "not in place" after a cancel

        // The finger comes while the box is up: found, and the box is gone by itself.
        QTimer::singleShot(300, this, [this] { QVERIFY(Place(u"dee-thumb"_s)); });
        // A second dialog, searched after the cancel, with the same reader still attached.
        TfrmPassword again(AppData());
        again.SetMode(pmCheckIn);
        // Dee Diaz's finger, placed 300 ms in, is found while the box is up.
        QCOMPARE(Identify(again), 4);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void searchFindingNobodyOffersThePassword_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        // Ann Adams has only a password.
        QTest::newRow("password employee") << u"Adams, Ann"_s << u"secret"_s << 1;
        // Fingerprint and password: the password box is on at once and no finger is asked for.
        QTest::newRow("fingerprint and password employee") << u"Fox, Fay"_s << u"pw6"_s << 6;
    }
    void searchFindingNobodyOffersThePassword()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, expected);
        AttachTheReader();
        AppData().AppRegistry().MatchFingerprints = true;
        // A finger that matches nobody, so the search offers the password.
        QVERIFY(Place(u"nobody"_s));
        // Yes to the offer shows the dialog.
        m_messages->Expect({true, {}});
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmUser);
        const int result = Identify(dialog, [&](TfrmPassword& d) {
            // The finger step is already over when the dialog shows.
            QVERIFY(d.FingerprintDone());
            Choose(&d, name);
            QVERIFY(Password(&d)->isEnabled());
            TypeAndEnter(Password(&d), password);
        });
        QCOMPARE(result, expected);
        QVERIFY(m_dialogShown);
        QCOMPARE(m_messages->Texts(), QStringList{OfferPassword});
    }

    void searchFingerprintForTheCaller_data()
    {
        QTest::addColumn<QString>("finger");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<bool>("skipValidation");
        QTest::addColumn<bool>("administratorsOnly");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("employeeId");
        // With validation skipped, a checked-in employee is found in check-in mode: 0 and id 7.
        QTest::newRow("continuous scan: checked in is fine") << u"gus-thumb"_s << true << true << false << 0 << 7;
        // Validation refuses Gus Gray as already checked in: -2, with the CheckedIn box.
        QTest::newRow("validated in check-in mode") << u"gus-thumb"_s << true << false << false << -2 << -1;
        // Without validation the match alone counts.
        QTest::newRow("enrolment check, no validation") << u"gus-thumb"_s << false << false << false << 0 << 7;
        // Gus Gray has privileges 0, so an administrators-only search refuses him.
        QTest::newRow("administrators only") << u"gus-thumb"_s << false << false << true << -1 << -1;
        // Eve Evans is inactive and is not found.
        QTest::newRow("inactive") << u"eve-thumb"_s << false << false << false << -1 << -1;
    }
    // Calls SearchFingerprint directly, without Identify, on a template made from the finger.
    void searchFingerprintForTheCaller()
    {
        QFETCH(QString, finger);
        QFETCH(bool, validate);
        QFETCH(bool, skipValidation);
        QFETCH(bool, administratorsOnly);
        QFETCH(int, result);
        QFETCH(int, employeeId);
        AttachTheReader();
        // The scan thread's capture: a template of the finger, no capture on this reader.
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckIn);
        dialog.SetSkipValidation(skipValidation);
        // Starts at -1 so the check shows a refusal leaves it there.
        int foundId = -1;
        QString foundName;
        QCOMPARE(dialog.SearchFingerprint(TemplateOf(finger), validate, administratorsOnly, foundId, foundName),
                 result);
        QCOMPARE(foundId, employeeId);
        if (result == 0) {
            QCOMPARE(foundName, u"Gray, Gus"_s);
            QCOMPARE(dialog.PrivilegesLevel(), 0);
            QCOMPARE(dialog.GroupId(), 1);
        }
        // Only the validation refusal shows a box.
        QCOMPARE(m_messages->Texts(), result == -2 ? QStringList{CheckedIn} : QStringList());
    }

    // ---- Failures --------------------------------------------------------------------------------

    void employeeRemovedWhileChosenRaisesToTheCaller()
    {
        TfrmPassword dialog(AppData());
        dialog.SetMode(pmCheckIn);
        bool raised = false;
        try {
            Identify(dialog, [&](TfrmPassword& d) {
                // Deleted while the dialog is up, so the list still shows Ann when she is chosen.
                m_db->Execute(u"DELETE FROM EMPLOYEES WHERE EMPLOYEEID = 1"_s);
                Choose(&d, u"Adams, Ann"_s);
            });
        } catch (const Exception& error) {
            raised = true;
            // The exception leaves the dialog's modal loop and Identify and reaches the test.
            QCOMPARE(error.Message(), u"The user is invalid!"_s);
        }
        QVERIFY(raised);
        // The dialog is closed by the time the exception arrives here.
        QVERIFY(!dialog.isVisible());
    }
};

// Creates the QApplication the widgets need and runs every private slot.
QTEST_MAIN(TestPassword)
#include "tst_password.moc"
