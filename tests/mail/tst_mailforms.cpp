// The automated-report and e-mail tracking forms, driven on the offscreen platform against a
// SQLite database. With HORAVANT_SCREENSHOT_DIR set they also leave their pictures there.

#include "tests/clock/ClockTestDatabase.h"
#include "mail/forms/fAutomaticReports.h"
#include "mail/forms/fEmailReportDetail.h"
#include "mail/forms/fEmailTrackDetail.h"
#include "mail/forms/fEmailTracking.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "mail/uReportDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace
{

// Runs `act` on the next modal dialog of type T once it shows.
template <typename T> void OnNextModal(std::function<void(T&)> act)
{
    // The dialog's exec() blocks the caller, so the check has to run from a timer inside the
    // dialog's own event loop, every 10 ms. The timer has no parent and deletes itself once it
    // finds the dialog; until then it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // qobject_cast yields null while the active modal is of another type, or absent, so the
        // timer waits for the next poll.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before act runs, because act may open another modal of the same type, which this
        // timer must not take as well.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

// Answers the next message box (Yes/Ok or No) and keeps its text.
void AnswerNextMessage(bool yes, QStringList* texts = nullptr)
{
    OnNextModal<TfrmMyMessageDlg>([yes, texts](TfrmMyMessageDlg& box) {
        if (texts)
            texts->append(box.findChild<QLabel*>(u"lblMessage"_s)->text());
        box.findChild<QPushButton*>(yes ? u"btnOk"_s : u"btnCancel"_s)->click();
    });
}

// Ends the run with the widget's name instead of returning null, so a widget missing from a form
// is reported by name rather than crashing later.
template <typename T> T* Child(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

void Screenshot(QWidget& form, const QString& name)
{
    // Without HORAVANT_SCREENSHOT_DIR nothing is grabbed or saved.
    const QString dir = qEnvironmentVariable("HORAVANT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        form.grab().save(dir + u'/' + name);
}

} // namespace

class tst_MailForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_database;

    TdtmAppData& AppData() { return m_database->AppData(); }

    // "<name>.png" in English and "<name>-es.png" in Spanish.
    void ScreenshotInBothLanguages(QWidget& form, const QString& name)
    {
        // Returning early also keeps runs without screenshots from switching the language at all.
        if (qEnvironmentVariableIsEmpty("HORAVANT_SCREENSHOT_DIR"))
            return;
        Screenshot(form, name + u".png"_s);
        // Switches to the language the "-es" picture is named for, then back to 1, so later
        // comparisons with English texts still hold.
        AppData().SetLanguage(2);
        Screenshot(form, name + u"-es.png"_s);
        AppData().SetLanguage(1);
    }

    QVariant Scalar(const QString& sql) { return m_database->Scalar(sql); }

private slots:
    void initTestCase()
    {
        // The forms are driven on SQLite only.
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        m_database->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        // Employee 3 has EMPLOYEESTATUS 0; it is the inactive employee that the tracking editor
        // must not offer.
        m_database->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, LASTOPERATION, EMPLOYEESTATUS) "
                            "VALUES (1, 'Ana', 'Ruiz', 1, 0, 1), (2, 'Bruno', 'Diaz', 1, 0, 1), (3, 'Old', 'Hand', 1, 0, 0)"_s);
    }
    void cleanupTestCase() { m_database.reset(); }

    void new_schedule_is_saved_as_shown()
    {
        // Emptying the table lets the COUNT and the single-row SELECTs below see only this test's
        // schedule.
        m_database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        TfrmEmailReportDetail editor(AppData());
        editor.show();
        auto* save = Child<QPushButton>(editor, "btnSave");
        auto* emails = Child<QLineEdit>(editor, "edtEmails");
        // A new schedule starts at 06:00 pm, "Last 7 Days" and daily, without the current-report
        // label and with Save disabled.
        QCOMPARE(Child<QComboBox>(editor, "cmbSendAt")->currentText(), u"06:00 pm"_s);
        QCOMPARE(Child<QComboBox>(editor, "cmbDatesRange")->currentText(), u"Last 7 Days"_s);
        QVERIFY(Child<QRadioButton>(editor, "rbDialy")->isChecked());
        QVERIFY(!Child<QLabel>(editor, "lblCurrentReport")->isVisible());
        QVERIFY(!save->isEnabled());

        // keyClicks goes through the line edit's input handling, unlike setText, so the dropped
        // characters show that filtering.
        QTest::keyClicks(emails, u"boss@shop.com, x!y#@shop.com"_s);
        QCOMPARE(emails->text(), u"boss@shop.com, xy@shop.com"_s); // characters outside an address list are not taken
        // Addresses alone do not enable Save; once two reports are ticked it is enabled.
        QVERIFY(!save->isEnabled());
        Child<QCheckBox>(editor, "chkEmployeeTimes")->setChecked(true);
        Child<QCheckBox>(editor, "chkPunctuality")->setChecked(true);
        QVERIFY(save->isEnabled());
        Child<QRadioButton>(editor, "rbWeekly")->click();
        Child<QComboBox>(editor, "cmbDayofWeek")->setCurrentIndex(4); // Friday
        Child<QSpinBox>(editor, "spWeek")->setValue(2);
        // ScheduleFromControls gives what the form would save: the label must show its NextReport,
        // and that date must fall on a Friday, which QDate::dayOfWeek numbers 5.
        const TEmailReport shown = editor.ScheduleFromControls();
        QCOMPARE(Child<QLabel>(editor, "lblNextReport")->text(),
                 TfrmEmailReportDetail::DisplayDateTime(AppData(), shown.NextReport));
        QCOMPARE(DateTimeConv::ToQDate(shown.NextReport).dayOfWeek(), 5);
        Screenshot(editor, u"automated-report-editor.png"_s);

        emails->setText(u"boss@shop"_s);
        QStringList messages;
        // The answer is queued before the click, because the click blocks until the message box
        // closes.
        AnswerNextMessage(true, &messages);
        save->click();
        QCOMPARE(messages, QStringList{u"Some Email address is not valid! Please correct it and try again."_s});
        // After the refusal the editor stays open and nothing is stored.
        QVERIFY(editor.isVisible());
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM EMAILREPORTS"_s).toInt(), 0);

        emails->setText(u"boss@shop.com, owner@shop.com"_s);
        save->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Expected 5/1/2/5/2/18: REPORTS 5 for the two ticked reports (the list test shows 5 as
        // Employee Times and Punctuality), DATESRANGE 1 for the default range, FRECUENCY 2 for
        // weekly, CRITERIA1 5 for Friday, CRITERIA2 2 from spWeek and SENDAT 18 for the 06:00 pm
        // default.
        QCOMPARE(Scalar(u"SELECT REPORTS || '/' || DATESRANGE || '/' || FRECUENCY || '/' || CRITERIA1 || '/' || "
                        "CRITERIA2 || '/' || SENDAT || '/' || EMAILADDRESS FROM EMAILREPORTS"_s)
                     .toString(),
                 u"5/1/2/5/2/18/boss@shop.com, owner@shop.com"_s);
        // Both sides go through QDateTime, so the stored date has to match the one the form
        // showed.
        const TDateTime stored = DateTimeConv::FromQDateTime(Scalar(u"SELECT NEXTREPORT FROM EMAILREPORTS"_s).toDateTime());
        QCOMPARE(DateTimeConv::ToQDateTime(stored), DateTimeConv::ToQDateTime(shown.NextReport));
    }

    // Editing without touching the schedule keeps the stored date; changing the hour recomputes it
    // from the stored date.
    void editing_keeps_or_advances_the_stored_date()
    {
        m_database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        // Schedule 7 is weekly (FRECUENCY 2) on CRITERIA1 5, Friday, with REPORTS 8 ticking
        // Exceptions, INCLUDEDETAILS 1 ticking notes and DATESRANGE 4 shown as "Last Week"; its
        // NEXTREPORT, 2030-03-08 08:00, is a Friday.
        m_database->Execute(u"INSERT INTO EMAILREPORTS (EMAILREPORTID, EMAILADDRESS, REPORTS, DATESRANGE, INCLUDEDETAILS, "
                            "FRECUENCY, CRITERIA1, CRITERIA2, SENDAT, NEXTREPORT) "
                            "VALUES (7, 'a@shop.com', 8, 4, 1, 2, 5, 1, 8, '2030-03-08 08:00:00')"_s);
        {
            // Each editor lives in its own block, so it is destroyed before the table is queried.
            TfrmEmailReportDetail editor(AppData());
            editor.LoadSchedule(7);
            editor.show();
            QVERIFY(Child<QRadioButton>(editor, "rbWeekly")->isChecked());
            QCOMPARE(Child<QComboBox>(editor, "cmbDayofWeek")->currentText(), u"Friday"_s);
            QVERIFY(Child<QCheckBox>(editor, "chkExceptions")->isChecked());
            QVERIFY(Child<QCheckBox>(editor, "chkIncludeNotes")->isChecked());
            QCOMPARE(Child<QComboBox>(editor, "cmbDatesRange")->currentText(), u"Last Week"_s);
            QVERIFY(Child<QLabel>(editor, "lblCurrentReport")->isVisible());
            // Only the address changes, so NEXTREPORT must stay at the stored value.
            Child<QLineEdit>(editor, "edtEmails")->setText(u"b@shop.com"_s);
            Child<QPushButton>(editor, "btnSave")->click();
        }
        QCOMPARE(Scalar(u"SELECT NEXTREPORT || ' ' || EMAILADDRESS FROM EMAILREPORTS"_s).toString(),
                 u"2030-03-08 08:00:00 b@shop.com"_s);
        {
            TfrmEmailReportDetail editor(AppData());
            editor.LoadSchedule(7);
            editor.show();
            // Only the hour changes, to index 20; the row must then hold SENDAT 20 and a
            // NEXTREPORT one week after the stored 2030-03-08.
            Child<QComboBox>(editor, "cmbSendAt")->setCurrentIndex(20);
            Child<QPushButton>(editor, "btnSave")->click();
        }
        QCOMPARE(Scalar(u"SELECT NEXTREPORT || ' ' || SENDAT FROM EMAILREPORTS"_s).toString(), u"2030-03-15 08:00:00 20"_s);
    }

    void list_shows_schedules_and_their_last_failure()
    {
        m_database->Execute(u"DELETE FROM EMAILREPORTS"_s);
        m_database->Execute(u"INSERT INTO EMAILREPORTS (EMAILREPORTID, EMAILADDRESS, REPORTS, DATESRANGE, INCLUDEDETAILS, "
                            "FRECUENCY, CRITERIA1, CRITERIA2, SENDAT, NEXTREPORT) VALUES "
                            "(11, 'owner@shop.com', 5, 1, 0, 1, 1, 1, 18, '2030-03-08 18:00:00'), "
                            "(12, 'payroll@shop.com', 15, 4, 1, 2, 1, 1, 8, '2030-03-11 08:00:00')"_s);
        // The last failure of schedule 12 is stored in QSettings under EmailReportFailures/12; the
        // list reads it into column 3 for that row only.
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s)
            .setValue(u"EmailReportFailures/12"_s, u"2030-03-04 08:00: Exception Report: The mail server did not accept the message."_s);
        TfrmAutomaticReports list(AppData());
        list.show();
        auto* view = Child<QTreeWidget>(list, "lvEmailReports");
        QCOMPARE(view->topLevelItemCount(), 2);
        // The report names come from the REPORTS bits: 5 gives two names and 15 gives four.
        QCOMPARE(view->topLevelItem(0)->text(0), u"Employee Times, Punctuality"_s);
        QCOMPARE(view->topLevelItem(0)->text(1), u"owner@shop.com"_s);
        QCOMPARE(view->topLevelItem(1)->text(0), u"Employee Times, Check Out Reasons, Punctuality, Exceptions"_s);
        QVERIFY(view->topLevelItem(1)->text(3).contains(u"did not accept"_s));
        QVERIFY(view->topLevelItem(0)->text(3).isEmpty());
        // Edit stays disabled until a row is chosen.
        QVERIFY(!Child<QPushButton>(list, "btnEdit")->isEnabled());
        ScreenshotInBothLanguages(list, u"automated-reports"_s);

        view->setCurrentItem(view->topLevelItem(0));
        QStringList messages;
        // Two answers are queued: one for the confirmation and one for the notice after the
        // delete; only the first text is checked.
        AnswerNextMessage(true, &messages);
        AnswerNextMessage(true, &messages); // the notice after the delete
        Child<QPushButton>(list, "btnDelete")->click();
        QCOMPARE(messages.value(0), u"Are you sure you want to delete this Automatic Email Report?"_s);
        QCOMPARE(view->topLevelItemCount(), 1);
        // The chosen row, id 11, is gone from both the view and the table.
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM EMAILREPORTS WHERE EMAILREPORTID = 11"_s).toInt(), 0);
    }

    void tracking_add_modify_delete()
    {
        m_database->Execute(u"DELETE FROM EMAILTRACKING"_s);
        TfrmEmailTracking list(AppData());
        list.show();
        auto* grid = Child<QTableWidget>(list, "sgEmails");
        // An empty table shows no rows at all.
        QCOMPARE(grid->rowCount(), 0); // no blank row that looks like an entry
        // Queues the handling of the editor before clicking Add, since Add opens it modally. With
        // messages given, the save is expected to be refused: the handler queues an answer to the
        // message, plus a second handler that cancels the editor once it is the active modal again
        // after the box closes.
        const auto addThrough = [&](const QString& employee, const QString& address, int options, QStringList* messages) {
            OnNextModal<TfrmEmailTrackDetail>([=](TfrmEmailTrackDetail& editor) {
                auto* ok = Child<QPushButton>(editor, "btnOk");
                editor.SelectEmployee(employee);
                Child<QLineEdit>(editor, "edtEmail")->setText(address);
                editor.SetOptions(options);
                if (messages) { // refused: answer the message, then leave the editor
                    AnswerNextMessage(true, messages);
                    OnNextModal<TfrmEmailTrackDetail>([](TfrmEmailTrackDetail& again) {
                        Child<QPushButton>(again, "btnCancel")->click();
                    });
                }
                ok->click();
            });
            Child<QPushButton>(list, "btnAdd")->click();
        };
        // CheckIn | Exceptions is stored as 5; the new row becomes current.
        addThrough(u"Ruiz, Ana"_s, u"boss@shop.com"_s, TrackOption::CheckIn | TrackOption::Exceptions, nullptr);
        QCOMPARE(Scalar(u"SELECT EMPLOYEEID || '/' || TRACKEMAIL || '/' || TRACKOPTIONS FROM EMAILTRACKING"_s).toString(),
                 u"1/boss@shop.com/5"_s);
        QCOMPARE(grid->item(0, 2)->text(), u"Check In, Exceptions"_s);
        QCOMPARE(grid->currentRow(), 0);

        QStringList messages;
        // Same employee and same address counts as a duplicate, even with other options.
        addThrough(u"Ruiz, Ana"_s, u"boss@shop.com"_s, TrackOption::CheckOut, &messages);
        QCOMPARE(messages, QStringList{u"This Email relation already exists in the system! Please try with another."_s});
        // The same address for another employee is accepted, so the table holds two rows.
        addThrough(u"Diaz, Bruno"_s, u"boss@shop.com"_s, TrackOption::CheckOut, nullptr);
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM EMAILTRACKING"_s).toInt(), 2);
        ScreenshotInBothLanguages(list, u"email-tracking"_s);

        // Modify a row without changes: the row itself is no duplicate.
        grid->selectRow(0);
        // The name is kept to check that, after the change, the current row is still this
        // employee, whatever position the grid gives it.
        const QString name = grid->item(0, 0)->text();
        OnNextModal<TfrmEmailTrackDetail>([](TfrmEmailTrackDetail& editor) {
            // OK is enabled at once: the row being edited does not count as a duplicate of itself.
            QVERIFY(Child<QPushButton>(editor, "btnOk")->isEnabled());
            Screenshot(editor, u"email-tracking-editor.png"_s);
            // However the flags are combined, the grid lists them as "Check In, Check Out".
            editor.SetOptions(TrackOption::CheckOut | TrackOption::CheckIn);
            Child<QPushButton>(editor, "btnOk")->click();
        });
        Child<QPushButton>(list, "btnModify")->click();
        QCOMPARE(grid->item(grid->currentRow(), 0)->text(), name);
        QCOMPARE(grid->item(grid->currentRow(), 2)->text(), u"Check In, Check Out"_s);

        grid->selectRow(0);
        // Answers the delete confirmation.
        AnswerNextMessage(true);
        Child<QPushButton>(list, "btnDelete")->click();
        QCOMPARE(Scalar(u"SELECT COUNT(*) FROM EMAILTRACKING"_s).toInt(), 1);
        QCOMPARE(grid->rowCount(), 1);

        // A double click below the rows, or Enter with no row chosen, adds.
        for (const bool enter : {false, true}) {
            // An empty address field shows the editor opened for a new entry, not for the
            // remaining row.
            bool adding = false;
            OnNextModal<TfrmEmailTrackDetail>([&](TfrmEmailTrackDetail& editor) {
                adding = Child<QLineEdit>(editor, "edtEmail")->text().isEmpty();
                Child<QPushButton>(editor, "btnCancel")->click();
            });
            if (enter) {
                // Clearing the current cell leaves Enter with no row to modify.
                grid->setCurrentCell(-1, -1);
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                // Double-clicks 5 pixels above the bottom of the viewport, below the one remaining
                // row.
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, grid->viewport()->height() - 5));
            }
            QVERIFY(adding);
        }
    }

    void tracking_editor_enables_ok_only_when_complete()
    {
        TfrmEmailTrackDetail editor(AppData());
        auto* ok = Child<QPushButton>(editor, "btnOk");
        auto* employees = Child<QComboBox>(editor, "cmbEmployee");
        // Only the two active employees are offered; employee 3 has status 0.
        QCOMPARE(employees->count(), 2); // the inactive employee is not offered
        QVERIFY(!ok->isEnabled());
        editor.SelectEmployee(u"Diaz, Bruno"_s);
        Child<QLineEdit>(editor, "edtEmail")->setText(u" boss@shop.c "_s);
        editor.SetOptions(TrackOption::CheckIn);
        QVERIFY(!ok->isEnabled()); // one character after the dot is no address
        Child<QLineEdit>(editor, "edtEmail")->setText(u" boss@shop.com "_s);
        QVERIFY(ok->isEnabled());
        // Options 0 disables OK again: at least one option has to be chosen.
        editor.SetOptions(0);
        QVERIFY(!ok->isEnabled());
    }
};

// QTEST_MAIN rather than the GUI-less variant, since the forms need a QApplication.
QTEST_MAIN(tst_MailForms)
#include "tst_mailforms.moc"
