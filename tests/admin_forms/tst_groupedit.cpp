/*
 * Drives the employee-group editor and the group chooser through their widgets on every database
 * backend that can be started, and checks what they store in EMPLOYEEGROUPS and which messages
 * they raise. initTestCase starts the backends once, so every test on a backend shares its
 * database and sees rows left by earlier tests; badInput therefore compares group counts before
 * and after rather than against fixed numbers. Each data row names a backend, and
 * REQUIRE_CLOCK_DATABASE takes that backend's database from m_databases. TModalAnswers records the
 * text of each message box the forms raise and answers the questions queued on it.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "admin/forms/fChooseGroup.h"
#include "admin/forms/fGroupEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registers TBackend with Qt's meta-type system, which it needs before it can be a QTest data
// column and a QFETCH type.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestGroupEdit : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // Counts every group, the employee-less 'Taken' row included, so it is only meaningful as a
    // before-and-after comparison.
    static int GroupCount(TClockTestDatabase& database)
    {
        return database.Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS"_s).toInt();
    }
    // Clears the box and then sends real key events, so the box reacts as it would to typing,
    // where setText would skip the key handling.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

private slots:
    void initTestCase()
    {
        try {
            // A backend that cannot be started makes StartAvailable throw, and the exception's
            // text becomes the failure.
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            // A QFAIL in initTestCase stops every test in the class, since none of them can run
            // without a database.
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    // Adds one data row per backend, and newGroup fetches the backend from it.
    void newGroup_data() { TClockTestDatabase::AddBackendRows(); }
    // A new group keeps its defaults and its name exactly; 15:59 as the end of a day without lunch
    // works eight hours.
    void newGroup()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TModalAnswers answers;
        TfrmGroupEdit editor(database->AppData());
        editor.show();
        // A double quote, an apostrophe and non-ASCII letters test that the name is stored exactly
        // as typed, with nothing lost to SQL quoting or encoding.
        const QString name = u"Panadería \"O'Neil\" ñ"_s;
        editor.findChild<QLineEdit*>(u"edtGroupName"_s)->setText(name);
        // Clearing Wednesday's columns 1 and 2 removes its lunch, so WEDNESDAY_L is expected null
        // and the day runs from its 08:00 start to the 03:59 pm end.
        editor.TimeBox(2, 1)->clear();
        editor.TimeBox(2, 2)->clear();
        editor.TimeBox(2, 3)->setText(u"03:59 pm"_s);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        // The join lists every unexpected message in the failure text; a valid group must save
        // without any message.
        QVERIFY2(answers.Texts().isEmpty(), qPrintable(answers.Texts().join(u'\n')));
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // GroupId is only known once OK has stored the group, and every check below reads that
        // same row.
        const QString where = u" FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(editor.GroupId());
        QCOMPARE(database->Scalar(u"SELECT GROUPNAME"_s + where).toString(), name);
        // Monday keeps the editor's defaults, and Wednesday's shortened day is still expected to
        // store the same 480.
        QCOMPARE(database->Scalar(u"SELECT MONDAY_T"_s + where).toInt(), 480);
        QCOMPARE(database->Scalar(u"SELECT WEDNESDAY_T"_s + where).toInt(), 480);
        QVERIFY(database->Scalar(u"SELECT WEDNESDAY_L"_s + where).isNull());
        QCOMPARE(database->Scalar(u"SELECT SUNDAY_T"_s + where).toInt(), 0);
        // Sunday has no times by default, so it stores 0 worked and a null start.
        QVERIFY(database->Scalar(u"SELECT SUNDAY_S"_s + where).isNull());
        QCOMPARE(database->Scalar(u"SELECT AUTHPASSWORD"_s + where).toInt(), 1);

        // Opened again, it shows what was stored.
        TfrmGroupEdit again(database->AppData());
        again.LoadGroup(editor.GroupId());
        QCOMPARE(again.findChild<QLineEdit*>(u"edtGroupName"_s)->text(), name);
        // Stored times come back in 12-hour form with am/pm.
        QCOMPARE(again.TimeBox(0, 0)->text(), u"08:00 am"_s);
        QCOMPARE(again.TimeBox(2, 3)->text(), u"03:59 pm"_s);
        // Wednesday's 480 stored shows as 08 in its hours box.
        QCOMPARE(again.HoursBox(2)->text(), u"08"_s);
        QCOMPARE(again.TimeBox(6, 0)->text(), QString());
        QCOMPARE(again.windowTitle(), u"Edit Employee Group"_s);
    }

    void badInput_data()
    {
        QTest::addColumn<TBackend>("backend");
        // An empty box means the row checks a duplicate name instead of a schedule time.
        QTest::addColumn<QString>("box");   // "day,column" of the schedule
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            const QString name = TClockTestDatabase::Name(backend);
            QTest::addRow("%s returns before lunch", qPrintable(name))
                << backend << u"0,2"_s << u"11:30 am"_s << u"Incorrect Time Ranges! Please correct them."_s;
            // 25:00 is not a time of day at all, which is a different message from a bad range.
            QTest::addRow("%s no time", qPrintable(name))
                << backend << u"1,0"_s << u"25:00"_s << u"Incorrect Time Value! Please correct it."_s;
            // Day 5 (Saturday) is given a start and no end.
            QTest::addRow("%s start without end", qPrintable(name))
                << backend << u"5,0"_s << u"09:00"_s << u"Incomplete Check In / Out Relation"_s;
            // 00:00 would be stored as no time: a shift from midnight, or one with no end at all.
            const QString midnight = u"A schedule time cannot be 00:00: the schedule reads 00:00 as no time, so a "
                                     "shift cannot start at midnight. Enter 12:01 am instead."_s;
            // All three rows use the same message: a midnight start written as 00:00 or as 12:00
            // am, and a midnight start on a day that has no end.
            QTest::addRow("%s midnight start", qPrintable(name)) << backend << u"0,0"_s << u"00:00"_s << midnight;
            QTest::addRow("%s midnight without end", qPrintable(name)) << backend << u"5,0"_s << u"00:00"_s << midnight;
            QTest::addRow("%s midnight, 12-hour", qPrintable(name)) << backend << u"1,0"_s << u"12:00 am"_s << midnight;
            // With no box and no value, the only fault left is the name 'Taken', which the test
            // inserts first.
            QTest::addRow("%s duplicate name", qPrintable(name))
                << backend << QString() << QString()
                << u"This name already exists in the system. Please try with another one."_s;
        }
    }
    // Bad input is refused with its message, the dialog stays open and nothing is stored.
    void badInput()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // Gives the duplicate-name row an existing group to collide with; it is deleted at the end
        // so each row starts with just one 'Taken'.
        database->Execute(u"INSERT INTO EMPLOYEEGROUPS (GROUPNAME) VALUES ('Taken')"_s);
        const int groups = GroupCount(*database);
        TModalAnswers answers;
        TfrmGroupEdit editor(database->AppData());
        editor.show();
        // Other rows get a name that differs per value, so only the schedule time can be refused.
        editor.findChild<QLineEdit*>(u"edtGroupName"_s)->setText(box.isEmpty() ? u"Taken"_s : u"Fresh %1"_s.arg(value));
        if (!box.isEmpty())
            editor.TimeBox(box.section(u',', 0, 0).toInt(), box.section(u',', 1, 1).toInt())->setText(value);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        // QTRY keeps the event loop running until the message has been raised and recorded.
        QTRY_COMPARE(answers.LastText(), message);
        QVERIFY(editor.isVisible());
        QCOMPARE(GroupCount(*database), groups);
        database->Execute(u"DELETE FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'Taken'"_s);
    }

    // The grid as the keyboard meets it: Up on Monday goes to Sunday; a row that breaks the rules
    // keeps the focus; Duplicate Row copies a day to the next and is off on Sunday.
    void gridKeyboard()
    {
        // Keyboard movement does not depend on the backend, so only SQLite is used.
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        TfrmGroupEdit editor(database->AppData());
        editor.show();
        // Focus changes only take effect in an active window, and the offscreen platform has to be
        // told which window that is.
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.TimeBox(0, 3)->setFocus();
        // CurrentRow is ten times the day plus one: Monday 10, Thursday 40, Sunday 70.
        QTRY_COMPARE(editor.CurrentRow(), 10);
        // Up from Monday wraps around to Sunday in the same column.
        QTest::keyClick(editor.TimeBox(0, 3), Qt::Key_Up);
        QTRY_VERIFY(editor.TimeBox(6, 3)->hasFocus());
        QCOMPARE(editor.CurrentRow(), 70);
        QVERIFY(!editor.findChild<QPushButton*>(u"btnDuplicate"_s)->isEnabled());

        // Sunday with a start and no end cannot be left.
        editor.TimeBox(6, 0)->setText(u"09:00"_s);
        // Moving the focus off Sunday is what checks the row and raises the message.
        editor.TimeBox(0, 0)->setFocus();
        QTRY_COMPARE(answers.LastText(), u"Incomplete Check In / Out Relation"_s);
        // The message took the activation; the row keeps the dialog's focus.
        QTRY_COMPARE(editor.focusWidget(), editor.TimeBox(6, 0));
        QCOMPARE(editor.CurrentRow(), 70);
        // The incomplete row is emptied and the window reactivated, because the message box took
        // the activation and the rest of the test needs focus.
        editor.TimeBox(6, 0)->clear();
        QApplication::setActiveWindow(&editor);

        editor.TimeBox(3, 0)->setFocus();
        QTRY_COMPARE(editor.CurrentRow(), 40);
        editor.TimeBox(3, 0)->setText(u"07:00 am"_s);
        // Answers Yes to the confirmation question that Duplicate asks before copying.
        answers.QueueYes();
        editor.findChild<QPushButton*>(u"btnDuplicate"_s)->click();
        QTRY_COMPARE(editor.TimeBox(4, 0)->text(), u"07:00 am"_s);
        // Friday's hours are worked out again from the times copied from Thursday.
        QCOMPARE(editor.HoursBox(4)->text(), u"09"_s);
        QCOMPARE(answers.LastText(), u"Are you sure you want to copy times from Thursday to Friday?"_s);
        QTRY_COMPARE(editor.focusWidget(), editor.TimeBox(4, 0));
    }

    void chooser_data() { TClockTestDatabase::AddBackendRows(); }
    // The chooser counts the members; a group with members is never deleted, an empty one is.
    void chooser()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        // Group 501 gets one member and group 502 none, so there is one delete of each kind.
        database->AddGroup(501, {}, 0, 0, false);
        database->AddGroup(502, {}, 0, 0, false);
        database->AddEmployee(501, 501);
        TModalAnswers answers;
        TfrmChooseGroup chooser(database->AppData());
        chooser.SetManageMode();
        chooser.show();
        // Each entry shows its member count in brackets.
        QVERIFY(std::any_of(chooser.Entries().begin(), chooser.Entries().end(),
                            [](const TGroupEntry& entry) { return entry.Text() == u"Group 501 (1)"_s; }));
        chooser.SelectGroup(501);
        // Yes confirms the deletion, and the member check then refuses it.
        answers.QueueYes();
        chooser.Delete();
        QTRY_COMPARE(answers.LastText(), u"You cannot delete this group because there are employees that belong to it. "
                                         "Please change them to another group and try again."_s);
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS WHERE GROUPID = 501"_s).toInt(), 1);
        chooser.SelectGroup(502);
        answers.QueueYes();
        chooser.Delete();
        QTRY_COMPARE(answers.LastText(), u"The group has been deleted succesfully."_s);
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM EMPLOYEEGROUPS WHERE GROUPID = 502"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestGroupEdit)
#include "tst_groupedit.moc"
