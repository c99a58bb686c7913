#include "tests/clock/ClockTestDatabase.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "admin/forms/fEditEmployeeTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{
// A Sunday three weeks back: every record of the tests lies in the past.
QDate PastSunday()
{
    const QDate day = QDate::currentDate().addDays(-21);
    return day.addDays(7 - day.dayOfWeek());
}
} // namespace

class TestEditEmployeeTime : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    int m_nextId = 300;
    static constexpr int Supervisor = 9;

    // An employee whose group works 08:00-12:00 and 13:00-17:00 on Monday to Saturday and starts at
    // 09:00 on Sunday, without early check-in.
    int AddEmployee(TClockTestDatabase& database)
    {
        const int id = m_nextId++;
        database.AddGroup(id, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, false);
        database.Execute(u"UPDATE EMPLOYEEGROUPS SET SUNDAY_S = 0.375, SUNDAY_E = 0.5 WHERE GROUPID = %1"_s.arg(id));
        database.AddEmployee(id, id);
        return id;
    }

    static void Enter(TfrmEditEmployeeTime& form, const QDate& date, const QTime& in, const QTime& out, bool checkOut = true)
    {
        form.findChild<QDateEdit*>(u"dtCheckInDate"_s)->setDate(date);
        form.findChild<QTimeEdit*>(u"dtCheckInTime"_s)->setTime(in);
        form.findChild<QDateEdit*>(u"dtCheckOutDate"_s)->setDate(date);
        form.findChild<QTimeEdit*>(u"dtCheckOutTime"_s)->setTime(out);
        form.findChild<QCheckBox*>(u"chkCheckout"_s)->setChecked(checkOut);
    }
    static QString Cell(TfrmEditEmployeeTime& form, int row, int column)
    {
        const QTableWidgetItem* item = form.findChild<QTableWidget*>(u"sgChecks"_s)->item(row, column);
        return item ? item->text() : QString();
    }

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
            for (auto& [backend, database] : m_databases)
                database->AppData().Login(Supervisor, 1, 1);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void records_data() { TClockTestDatabase::AddBackendRows(); }
    // Adding, modifying and deleting through the form, with the list and the database after each.
    void records()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int id = AddEmployee(*database);
        const QDate monday = PastSunday().addDays(1);
        TModalAnswers answers;
        TfrmEditEmployeeTime form(database->AppData());
        form.SetEmployeeName(u"Last, First"_s);
        form.LoadEmployee(id);
        form.show();
        QCOMPARE(form.windowTitle(), u"Edit Employee Time  Last, First  "_s);
        form.SetRange(DateRanges::AllDates);

        // A sick morning.
        form.Add();
        Enter(form, monday, QTime(8, 0), QTime(12, 0));
        form.findChild<QComboBox*>(u"cmbCheckType"_s)->setCurrentIndex(1);
        form.Save();
        QCOMPARE(answers.LastText(), u"The Time Record has been Added Successfully!"_s);
        QCOMPARE(form.Mode(), TfrmEditEmployeeTime::TMode::Browsing);
        QCOMPARE(form.CheckIds().size(), 1);
        QCOMPARE(Cell(form, 0, 4), u"04:00"_s);
        QCOMPARE(Cell(form, 0, 5), u"S"_s);
        const QString where = u" FROM CHECKRECORD WHERE CHECKID = %1"_s.arg(form.CheckIds().first());
        QCOMPARE(database->Scalar(u"SELECT MODIFIEDBY"_s + where).toInt(), Supervisor);
        QCOMPARE(database->Scalar(u"SELECT CHECKTYPE"_s + where).toInt(), 2);

        // Modified without touching the type: still sick, a new record in place of the old one.
        form.SelectRow(0);
        form.Modify();
        QCOMPARE(form.findChild<QComboBox*>(u"cmbCheckType"_s)->currentIndex(), 1);
        form.findChild<QTimeEdit*>(u"dtCheckOutTime"_s)->setTime(QTime(11, 30));
        form.Save();
        QCOMPARE(answers.LastText(), u"The Time Record has been Modified Successfully!"_s);
        QCOMPARE(Cell(form, 0, 4), u"03:30"_s);
        QCOMPARE(Cell(form, 0, 5), u"S"_s);
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(), 1);

        // A vacation afternoon shows V; an open check-in after it leaves the employee in.
        form.Add();
        Enter(form, monday, QTime(13, 0), QTime(17, 0));
        form.findChild<QComboBox*>(u"cmbCheckType"_s)->setCurrentIndex(2);
        form.Save();
        QCOMPARE(Cell(form, 1, 5), u"V"_s);
        form.Add();
        Enter(form, monday.addDays(1), QTime(8, 0), QTime(12, 0), false);
        form.Save();
        QCOMPARE(database->AppData().GetLastOperation(id), 1);

        // Deleting the open check-in leaves the employee out.
        form.SetRange(DateRanges::AllDates);
        form.SelectRow(2);
        answers.QueueYes();
        form.Delete();
        QCOMPARE(answers.LastText(), u"Time Record has been deleted Successfully!"_s);
        QCOMPARE(form.CheckIds().size(), 2);
        QCOMPARE(database->AppData().GetLastOperation(id), 0);
    }

    // Digits typed after a click replace the hours or minutes; after a save the range's date boxes
    // are open as its "Date Range" says; a cancelled change leaves the selected record's values.
    void editing()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        const int id = AddEmployee(*database);
        const QDate monday = PastSunday().addDays(1);
        TModalAnswers answers;
        TfrmEditEmployeeTime form(database->AppData());
        form.LoadEmployee(id);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        form.Add();
        Enter(form, monday, QTime(8, 0), QTime(12, 0));
        const auto typeAt = [](QTimeEdit* box, int x, const QString& digits) {
            QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(x, box->height() / 2));
            QTest::qWait(0); // the section is selected once the click is through
            QTest::keyClicks(box, digits);
        };
        auto* checkIn = form.findChild<QTimeEdit*>(u"dtCheckInTime"_s);
        typeAt(checkIn, 3, u"0930"_s);
        QCOMPARE(checkIn->time(), QTime(9, 30));
        auto* checkOut = form.findChild<QTimeEdit*>(u"dtCheckOutTime"_s);
        typeAt(checkOut, 3, u"0145"_s); // 12:00 PM: the afternoon stays
        QCOMPARE(checkOut->time(), QTime(13, 45));

        form.Save();
        QCOMPARE(answers.LastText(), u"The Time Record has been Added Successfully!"_s);
        QCOMPARE(form.findChild<QComboBox*>(u"cmbDateRange"_s)->currentIndex(), int(DateRanges::Custom));
        QVERIFY(form.findChild<QDateEdit*>(u"dtStartDate"_s)->isEnabled());
        QVERIFY(form.findChild<QDateEdit*>(u"dtEndDate"_s)->isEnabled());

        form.SelectRow(0);
        form.Modify();
        Enter(form, monday.addDays(1), QTime(13, 0), QTime(17, 0));
        form.CancelEdit();
        QCOMPARE(form.Mode(), TfrmEditEmployeeTime::TMode::Browsing);
        QCOMPARE(form.findChild<QDateEdit*>(u"dtCheckInDate"_s)->date(), monday);
        QCOMPARE(checkIn->time(), QTime(9, 30));
        QCOMPARE(checkOut->time(), QTime(13, 45));
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(), 1);
    }

    // Refusals as the supervisor meets them: each keeps the form in its mode and writes nothing.
    void refusals()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        const int id = AddEmployee(*database);
        const QDate sunday = PastSunday();
        TModalAnswers answers;
        TfrmEditEmployeeTime form(database->AppData());
        form.LoadEmployee(id);
        form.show();

        form.Add();
        Enter(form, sunday, QTime(8, 30), QTime(11, 0));
        form.Save();
        QCOMPARE(answers.LastText(), u"On: Sunday, this user cannot check in before: 09:00 am"_s);
        QCOMPARE(form.Mode(), TfrmEditEmployeeTime::TMode::Adding);

        Enter(form, sunday, QTime(9, 0), QTime(11, 0));
        form.Save();
        QCOMPARE(answers.LastText(), u"The Time Record has been Added Successfully!"_s);

        // An open check-in before the last check-out: the box is ticked again at once.
        form.Add();
        Enter(form, sunday, QTime(10, 0), QTime(10, 30));
        form.findChild<QCheckBox*>(u"chkCheckout"_s)->setChecked(false);
        QCOMPARE(answers.LastText(), u"You can only insert Check In (without checkout) after the last check out recorded."_s);
        QVERIFY(form.findChild<QCheckBox*>(u"chkCheckout"_s)->isChecked());

        // Touching the other record's check-out.
        Enter(form, sunday, QTime(11, 0), QTime(11, 30));
        form.Save();
        QCOMPARE(answers.LastText(), u"New Check In/Out Date/Time Combination would cause error, please correct it and try again."_s);

        // Tomorrow.
        Enter(form, QDate::currentDate().addDays(1), QTime(9, 0), QTime(10, 0));
        form.Save();
        QCOMPARE(answers.LastText(), u"You can not save any record in future time!"_s);

        // Esc ends the edit first, then closes.
        form.reject();
        QCOMPARE(form.Mode(), TfrmEditEmployeeTime::TMode::Browsing);
        QVERIFY(form.isVisible());
        QCOMPARE(database->Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(), 1);
    }
};

QTEST_MAIN(TestEditEmployeeTime)
#include "tst_editemployeetime.moc"
