// A shop owner's first day, through the main window's commands and the real forms: a group with its
// schedule, an employee in it with an enrolled finger, a punch by that finger, the punch corrected in
// the time-record editor, and the employee deleted; the database is checked after each step.
// With HORAVANT_SCREENSHOTS=<dir>, `tst_adminflow screenshots` saves the pictures of docs/ there
// (the group, employee and time-record editors, in English and Spanish).

#include "tests/clock/ClockTestDatabase.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/fingerprint/SimReader.h"
#include "tests/fingerprint/TestServerRegistry.h"
#include "admin/forms/fChooseEmployee.h"
#include "admin/forms/fEditEmployeeTime.h"
#include "admin/forms/fEmployeeEdit.h"
#include "clock/forms/fEmployeeStatus.h"
#include "admin/forms/fGroupEdit.h"
#include "clock/forms/fMainWindow.h"
#include "admin/forms/uAdminCommands.h"
#include "clock/uAppStartup.h"
#include "admin/uEmployeeGroups.h"
#include "admin/uEmployeeTime.h"
#include "admin/uEmployees.h"
#include "clock/uIdentification.h"
#include "clock/uPunchEngine.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QAction>
#include <QBuffer>
#include <QPainter>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets QFETCH read the backend column that AddBackendRows fills as a TBackend.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestAdminFlow : public QObject
{
    Q_OBJECT

    TestServerRegistry m_registry;
    // Simulated fingerprint reader that firstDay places fingers on; initTestCase requires it to be
    // valid before any test runs.
    SimReader m_sim;
    // One started database per available backend, shared by the tests below; firstAdministrator
    // and screenshots start their own SQLite database instead.
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // Reads the first column of the query's result as an int, the form most checks here need.
    static int Scalar(TClockTestDatabase& database, const QString& sql) { return database.Scalar(sql).toInt(); }

    // The row of the list whose text is `text`.
    static void ChooseLine(QListWidget* list, const QString& text)
    {
        // Matches the whole row text exactly, so the chooser's four-space indent before employee
        // lines must be part of `text`.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // QVERIFY2 returns from this helper only; the test is marked failed, but the caller goes
        // on with no line selected.
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->setCurrentItem(found.first());
    }

private slots:
    // Runs once before all tests: a failed check or a throwing StartAvailable fails the whole run
    // here rather than escaping as an uncaught exception.
    void initTestCase()
    {
        QVERIFY(m_registry.IsValid());
        QVERIFY(m_sim.IsValid());
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    // Clearing the map destroys every shared database after the last test.
    void cleanupTestCase() { m_databases.clear(); }

    void enabling()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TdtmAppData& appData = database->AppData();
        TfrmMainWindow window(appData);
        TAdminCommands* commands = TAdminCommands::Install(window, appData);
        // Collects the object names of the eight listed actions that are enabled, so a failed
        // comparison shows exactly which ones differ.
        const auto enabled = [&] {
            QStringList names;
            for (QAction* action : {commands->actAddEmployee, commands->actEditAnEmployee, commands->actDeleteEmployee,
                                    commands->actEditEmployeeTime, commands->actAddGroup, commands->actEditGroup,
                                    commands->actDeleteGroup, commands->actReportEmployeeStatus}) {
                if (action->isEnabled())
                    names << action->objectName();
            }
            return names;
        };
        QCOMPARE(enabled(), QStringList());
        // Nobody can log in yet: the first administrator is offered.
        QVERIFY(commands->actFirstAdministrator->isVisible() && commands->actFirstAdministrator->isEnabled());
        // With 1 as the last argument, only Edit Employee Time is enabled.
        appData.Login(5, 1, 1);
        // The enabled states are compared only after UpdateActions, which each login change is
        // followed by.
        window.UpdateActions();
        QCOMPARE(enabled(), QStringList{u"actEditEmployeeTime"_s});
        appData.Login(1, 1, 2);
        window.UpdateActions();
        // With 2 as the last argument, all eight listed actions are enabled.
        QCOMPARE(enabled().size(), 8);
        appData.Logout();
        window.UpdateActions();
        QCOMPARE(enabled(), QStringList());
        QCOMPARE(commands->actEditEmployeeTime->text(), u"Edit Employee Time"_s);
    }

    // On a database without employees nobody can log in: the first administrator is made from the
    // menu, in a first group; then the command goes away.
    void firstAdministrator()
    {
        // A fresh database of its own, since the shared one may already hold employees and the
        // first-administrator command is for a database without any.
        TClockTestDatabase database(TClockTestDatabase::Sqlite);
        QVERIFY(database.Start());
        TdtmAppData& appData = database.AppData();
        // Any modal shown before the forms below would take the group form's queued answer, so the
        // hardware message is turned off.
        appData.AppRegistry().HideNoHardwareMsg = true;
        TfrmMainWindow window(appData);
        TAdminCommands* commands = TAdminCommands::Install(window, appData);
        QVERIFY(commands->actFirstAdministrator->isEnabled());
        TModalAnswers answers;
        // Answers are taken in the order modals appear: group form first, then employee form; the
        // confirmation message after them has none queued, so its text is recorded and it gets the
        // default answer.
        answers.Queue([](QWidget* modal) {
            modal->findChild<QLineEdit*>(u"edtGroupName"_s)->setText(u"Staff"_s);
            modal->findChild<QPushButton*>(u"btnOk"_s)->click();
        });
        answers.Queue([](QWidget* modal) {
            // Privilege level cannot be chosen for this first employee; the PRIVILEGESLEVEL check
            // below expects 2.
            QVERIFY(!modal->findChild<QComboBox*>(u"cmbPrivileges"_s)->isEnabled());
            modal->findChild<QLineEdit*>(u"edtFirstName"_s)->setText(u"Olga"_s);
            modal->findChild<QLineEdit*>(u"edtLastName"_s)->setText(u"Owner"_s);
            modal->findChild<QLineEdit*>(u"edtPwd1"_s)->setText(u"9876"_s);
            modal->findChild<QLineEdit*>(u"edtPwd2"_s)->setText(u"9876"_s);
            auto* groups = modal->findChild<QComboBox*>(u"cmbGroup"_s);
            groups->setCurrentIndex(0);
            modal->findChild<QPushButton*>(u"btnOk"_s)->click();
        });
        // trigger runs the command synchronously; the poll timer keeps firing inside the dialogs'
        // event loops, so every modal is answered before it returns.
        commands->actFirstAdministrator->trigger();
        // startsWith leaves room for text after the confirmation; on failure the whole message is
        // printed.
        QVERIFY2(answers.LastText().startsWith(u"The administrator has been created."_s), qPrintable(answers.LastText()));
        QCOMPARE(database.Scalar(u"SELECT PRIVILEGESLEVEL FROM EMPLOYEES WHERE LASTNAME = 'Owner'"_s).toInt(), 2);
        QCOMPARE(database.Scalar(u"SELECT AUTHPASSWORD FROM EMPLOYEES WHERE LASTNAME = 'Owner'"_s).toInt(), 1);
        // Once an employee exists the command is no longer shown.
        QVERIFY(!commands->actFirstAdministrator->isVisible());
    }

    // A supervisor reaches only his own group's time; an inactive employee shows only with "All
    // Employees"; the built-in administrator is never deleted.
    void chooser()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TdtmAppData& appData = database->AppData();
        database->AddGroup(61, {}, 0, 0, false);
        database->AddGroup(62, {}, 0, 0, false);
        // Keys are typed in, which this SQLite-only test can do: employee 1 is active in group 61
        // and employee 62 inactive in group 62.
        database->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, EMPLOYEESTATUS) VALUES "
                          "(1, 'Ana', 'Admin', 61, 1)"_s);
        database->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, EMPLOYEESTATUS) VALUES "
                          "(62, 'Ivo', 'Idle', 62, 0)"_s);
        // Deletes both employees and logs out even when a check fails early, so later tests on the
        // shared database start without them.
        const auto cleanup = qScopeGuard([&] {
            database->Execute(u"DELETE FROM EMPLOYEES WHERE EMPLOYEEID IN (1, 62)"_s);
            appData.Logout();
        });
        TModalAnswers answers;

        // A login with 1 as the last argument for group 62: under the default filter the inactive
        // employee is not listed, so Lines is empty.
        appData.Login(5, 62, 1);
        {
            TfrmChooseEmployee chooser(appData);
            QCOMPARE(chooser.Lines(), QStringList());
            // Choosing all employees brings in the inactive one under its group header.
            chooser.findChild<QRadioButton*>(u"rbAll"_s)->setChecked(true);
            QCOMPARE(chooser.Lines(), (QStringList{u"Group 62"_s, u"    Idle, Ivo"_s}));
            chooser.SelectEmployee(62);
            // Time editing stays open to this login, while add, edit and delete stay disabled.
            QVERIFY(chooser.findChild<QPushButton*>(u"btnEditTime"_s)->isEnabled());
            for (const char* name : {"btnAdd", "btnEdit", "btnDelete"})
                QVERIFY(!chooser.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled());
        }
        appData.Login(1, 61, 2);
        TfrmChooseEmployee chooser(appData);
        QCOMPARE(chooser.Lines().first(), u"Group 61"_s);
        chooser.SelectEmployee(1);
        // No answer is queued, so the refusal message is recorded and dismissed by its default,
        // and the row stays.
        chooser.Delete();
        QCOMPARE(answers.LastText(), u"The Administrator Account Can not be Deleted!"_s);
        QCOMPARE(Scalar(*database, u"SELECT COUNT(*) FROM EMPLOYEES WHERE EMPLOYEEID = 1"_s), 1);
    }

    // Who is in: inactive employees are left out, one never punched says so, and the date column
    // sorts by time.
    void statusBoard()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TdtmAppData& appData = database->AppData();
        // Inserts one employee in group 1; a null stamp becomes SQL NULL, any other is quoted. The
        // expected rows show operation 1 read as In and 0 as Out.
        const auto add = [&](int id, const char* last, int status, int operation, const char* stamp) {
            database->Execute(u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, EMPLOYEESTATUS, "
                              "LASTOPERATION, LASTCHECKTIMESTAMP) VALUES (%1, 'A', '%2', 1, %3, %4, %5)"_s.arg(id)
                                  .arg(QString::fromLatin1(last))
                                  .arg(status)
                                  .arg(operation)
                                  .arg(stamp ? u"'%1'"_s.arg(QString::fromLatin1(stamp)) : u"NULL"_s));
        };
        add(71, "Early", 1, 0, "2024-03-09 17:00:00");
        add(72, "Late", 1, 1, "2024-03-10 08:05:00");
        add(73, "Never", 1, 0, nullptr);
        // Status 0 marks the employee inactive, and the board must leave it out.
        add(74, "Gone", 0, 1, "2024-03-10 09:00:00");
        // Removes the four employees even if a comparison fails.
        const auto cleanup = qScopeGuard([&] { database->Execute(u"DELETE FROM EMPLOYEES WHERE EMPLOYEEID BETWEEN 71 AND 74"_s); });
        TfrmEmployeeStatus board(appData);
        // Sorted here so the check does not depend on the board's starting order.
        QStringList rows = board.Rows();
        rows.sort();
        // Each row is name|state|time; the stamp is shown in 12-hour form (17:00 becomes 05:00 pm)
        // and the one never checked shows --.
        QCOMPARE(rows, (QStringList{u"Early, A|Out|2024-03-09 05:00 pm"_s, u"Late, A|In|2024-03-10 08:05 am"_s,
                                    u"Never, A|Never Checked|--"_s}));
        // First sort on the date column: earliest stamp first, the missing stamp last.
        board.SortByColumn(2);
        QCOMPARE(board.Rows().first(), u"Early, A|Out|2024-03-09 05:00 pm"_s);
        QCOMPARE(board.Rows().last(), u"Never, A|Never Checked|--"_s);
        // Sorting the same column again reverses the order.
        board.SortByColumn(2);
        QCOMPARE(board.Rows().first(), u"Never, A|Never Checked|--"_s);
        QCOMPARE(board.Rows().last(), u"Early, A|Out|2024-03-09 05:00 pm"_s);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("HORAVANT_SCREENSHOTS");
        // Without the variable the test is skipped, so ordinary runs write no files.
        if (dir.isEmpty())
            QSKIP("HORAVANT_SCREENSHOTS not set");
        TClockTestDatabase database(TClockTestDatabase::Sqlite);
        QVERIFY(database.Start());
        TdtmAppData& appData = database.AppData();
        appData.AppRegistry().HideNoHardwareMsg = true;
        appData.AppRegistry().ShowAppHints = true;

        TEmployeeGroup bakery = TEmployeeGroup::NewGroup();
        bakery.Name = u"Bakery – morning shift"_s;
        bakery.RegularRate = 14.5;
        bakery.ExtraRate = 21.75;
        bakery.SickRate = 14.5;
        bakery.VacationRate = 14.5;
        // The first six entries of Days get 06:00–10:30 and 11:00–14:00; the last value 450
        // matches their length, 270 + 180 minutes.
        for (int day = 0; day < 6; ++day) {
            bakery.Days[size_t(day)] = {DateTimeConv::EncodeTime(6, 0), DateTimeConv::EncodeTime(10, 30),
                                        DateTimeConv::EncodeTime(11, 0), DateTimeConv::EncodeTime(14, 0), 450};
        }
        bakery.Tolerance = 10;
        // Save returns the stored group's key, used by both employees and by the group editor
        // below.
        const int groupId = TEmployeeGroups(appData).Save(bakery);
        TEmployeeGroup office = TEmployeeGroup::NewGroup();
        office.Name = u"Office"_s;
        TEmployeeGroups(appData).Save(office);
        TEmployeeGroup weekend = TEmployeeGroup::NewGroup();
        weekend.Name = u"Weekend"_s;
        TEmployeeGroups(appData).Save(weekend);

        TEmployeeData owner; // employee 1, the installation's administrator
        owner.FirstName = u"Olga"_s;
        owner.LastName = u"Owner"_s;
        owner.Password = u"1"_s;
        owner.GroupId = groupId;
        owner.PrivilegesLevel = 2;
        TEmployees(appData).Save(0, owner, false);
        TEmployeeData ana;
        ana.FirstName = u"Ana María"_s;
        ana.LastName = u"Núñez O'Connor"_s;
        ana.Email = u"ana.nunez@bakery.example"_s;
        ana.Password = u"4711"_s;
        ana.GroupId = groupId;
        ana.SSN = u"123-45-6789"_s;
        ana.BarCode = u"100245"_s;
        ana.RegularRate = 14.5;
        ana.ExtraRate = 21.75;
        ana.SickRate = 14.5;
        ana.VacationRate = 14.5;
        ana.PrivilegesLevel = 1;
        ana.AuthFingerprint = true;
        // A drawn face, saved as JPEG into ana.Picture through the buffer, so the employee editor
        // has a picture to show.
        QImage face(150, 180, QImage::Format_RGB32);
        face.fill(QColor(0xd8, 0xe4, 0xf8));
        {
            QPainter painter(&face);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(0x8d, 0x5b, 0x4c));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRect(45, 30, 60, 70));
            painter.setBrush(QColor(0x2f, 0x55, 0x8f));
            painter.drawEllipse(QRect(15, 105, 120, 120));
        }
        QBuffer buffer(&ana.Picture);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "JPEG");
        // Key 0 adds a new employee; the returned key is the one the editors load.
        const int anaId = TEmployees(appData).Save(0, ana, true);

        TEmployeeTime time(appData, anaId);
        const QDate today = DateTimeConv::ToQDate(appData.GetServerTime());
        // Monday of the previous week: on a Wednesday (dayOfWeek 3), 1 - 3 - 7 = -9 days, so the
        // records below fall in the week before the current one.
        const QDate monday = today.addDays(1 - today.dayOfWeek() - 7);
        const auto at = [&](int day, int hour, int minute) {
            return DateTimeConv::FromQDateTime(QDateTime(monday.addDays(day), QTime(hour, minute)));
        };
        // Each entry: day offset from that Monday, check-in hour and minute, check-out hour and
        // minute, and the record's type.
        const std::tuple<int, int, int, int, int, int> week[] = {
            {0, 6, 0, 10, 32, 1}, {0, 11, 0, 14, 5, 1}, {1, 6, 12, 14, 0, 1}, {2, 6, 0, 14, 0, 2},
            {3, 5, 58, 10, 30, 1}, {3, 11, 2, 15, 10, 1}, {4, 6, 0, 14, 0, 3}};
        for (const auto& [day, inHour, inMinute, outHour, outMinute, type] : week)
            time.Add({at(day, inHour, inMinute), true, at(day, outHour, outMinute), type}, 1);

        // Shows the form, waits 50 ms for it to paint, and saves its grab as name.png in the
        // chosen directory.
        const auto save = [&](QWidget& form, const QString& name) {
            form.show();
            QTest::qWait(50);
            QVERIFY(form.grab().save(dir + u'/' + name + u".png"_s));
        };
        // Language 1 gives the plain file names, language 2 the ones ending in -es.
        for (int language : {1, 2}) {
            appData.SetLanguage(language);
            const QString suffix = language == 2 ? u"-es"_s : QString();
            {
                TfrmGroupEdit editor(appData);
                editor.LoadGroup(groupId);
                save(editor, u"admin-group-editor"_s + suffix);
            }
            {
                TfrmEmployeeEdit editor(appData);
                editor.LoadEmployeeRecord(anaId);
                save(editor, u"admin-employee-editor"_s + suffix);
            }
            {
                TfrmEditEmployeeTime editor(appData);
                editor.SetEmployeeName(u"Núñez O'Connor, Ana María"_s);
                editor.LoadEmployee(anaId);
                editor.SetRange(DateRanges::LastWeek);
                editor.findChild<QPushButton*>(u"btnSchedule"_s)->setChecked(true);
                editor.SelectRow(3);
                save(editor, u"admin-time-records"_s + suffix);
            }
        }
        // Language 1 is set back before the test ends.
        appData.SetLanguage(1);
    }

    // One row per backend; each row runs against that backend's shared database.
    void firstDay_data() { TClockTestDatabase::AddBackendRows(); }
    void firstDay()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        // The simulated reader is attached before the window is made; the guard detaches it and
        // logs out so the next row and later tests start without either.
        AttachReader(appData);
        const auto detach = qScopeGuard([&appData] {
            TStationDevices::Of(appData).SetReader({});
            TStationDevices::Of(appData).SetReaderAvailable(false);
            appData.Logout();
        });
        QVERIFY(TStationDevices::Of(appData).ReaderAvailable());
        appData.AppRegistry().HideGroupChanged = true;
        TfrmMainWindow window(appData);
        TAdminCommands* commands = TAdminCommands::Install(window, appData);
        // The installation's administrator, the first employee stored, is logged in.
        TEmployeeData administrator;
        administrator.FirstName = u"Ana"_s;
        administrator.LastName = u"Admin"_s;
        administrator.Password = u"1"_s;
        administrator.PrivilegesLevel = 2;
        // Key 0 adds a new employee, whose returned key is then logged in with 2 as the last
        // argument.
        const int adminId = TEmployees(appData).Save(0, administrator, false);
        QVERIFY(adminId > 0);
        appData.Login(adminId, 0, 2);
        window.UpdateActions();
        TModalAnswers answers;
        // The finger's name carries the backend, so each row enrolls its own finger with the
        // simulator.
        const QString finger = u"first-day-%1"_s.arg(TClockTestDatabase::Name(backend));

        // 1. A group with its weekly schedule.
        answers.Queue([](QWidget* modal) {
            // The cast holds because this answer is the next one queued when actAddGroup opens its
            // form.
            auto* editor = static_cast<TfrmGroupEdit*>(modal);
            editor->findChild<QLineEdit*>(u"edtGroupName"_s)->setText(u"Panadería"_s);
            // TimeBox(5, 0) and (5, 3) take the sixth day's first and last times: the check below
            // expects SATURDAY_T 360, six hours from 07:00 to 13:00, while MONDAY_T stays at 480.
            editor->TimeBox(5, 0)->setText(u"07:00 am"_s);
            editor->TimeBox(5, 3)->setText(u"01:00 pm"_s);
            editor->findChild<QPushButton*>(u"btnOk"_s)->click();
        });
        commands->actAddGroup->trigger();
        const int groupId = Scalar(*database, u"SELECT GROUPID FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'Panadería'"_s);
        QVERIFY(groupId > 0);
        QCOMPARE(Scalar(*database, u"SELECT SATURDAY_T FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(groupId)), 360);
        QCOMPARE(Scalar(*database, u"SELECT MONDAY_T FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(groupId)), 480);

        // 2. An employee in it, stored when its finger is enrolled.
        QVERIFY(m_sim.Place(finger, {u"--times"_s, u"2"_s}));
        // Three answers serve one command: this form, then the two messages raised from inside it
        // when the fingertip is registered, in the order they appear.
        answers.Queue([groupId](QWidget* modal) {
            auto* editor = static_cast<TfrmEmployeeEdit*>(modal);
            editor->findChild<QLineEdit*>(u"edtFirstName"_s)->setText(u"Iñigo"_s);
            editor->findChild<QLineEdit*>(u"edtLastName"_s)->setText(u"O'Brien"_s);
            editor->findChild<QLineEdit*>(u"edtPwd1"_s)->setText(u"1234"_s);
            editor->findChild<QLineEdit*>(u"edtPwd2"_s)->setText(u"1234"_s);
            editor->findChild<QLineEdit*>(u"edtBarCode"_s)->setText(u"4455"_s);
            auto* groups = editor->findChild<QComboBox*>(u"cmbGroup"_s);
            // Picked by the group's key stored as item data, not by its position in the list.
            groups->setCurrentIndex(groups->findData(groupId));
            editor->findChild<QPushButton*>(u"btnRegisterFingerTip"_s)->click();
            editor->findChild<QPushButton*>(u"btnOk"_s)->click();
        });
        answers.QueueYes(); // save before scanning
        answers.QueueYes(); // the fingerprint has been added
        commands->actAddEmployee->trigger();
        const int id = Scalar(*database, u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE BARCODE = '4455'"_s);
        // The recorded message texts are printed on failure, showing where the enrollment stopped.
        QVERIFY2(id > 0, qPrintable(answers.Texts().join(u'\n')));
        QCOMPARE(database->Scalar(u"SELECT LASTNAME FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(), u"O'Brien"_s);
        QCOMPARE(database->Scalar(u"SELECT FIRSTNAME FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(), u"Iñigo"_s);
        QCOMPARE(Scalar(*database, u"SELECT GROUPID FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)), groupId);
        // Exactly one FIRTABLE row ties the enrolled finger to the new employee.
        QVERIFY2(Scalar(*database, u"SELECT COUNT(*) FROM FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(id)) == 1, qPrintable(answers.Texts().join(u"\n"_s)));
        // The doubled quote matches O'Brien in SQL; a count of 1 shows the employee was stored
        // only once.
        QCOMPARE(Scalar(*database, u"SELECT COUNT(*) FROM EMPLOYEES WHERE LASTNAME = 'O''Brien'"_s), 1);

        // 3. A punch by that finger at the station.
        QVERIFY(m_sim.Place(finger));
        // Captured straight from the reader, then searched against the enrolled templates; the
        // match must name the new employee.
        const QString captured = TStationDevices::Of(appData).Reader()->Capture();
        TFingerprintMatch match;
        QCOMPARE(TIdentification(appData).SearchFingerprint(*TStationDevices::Of(appData).Reader(), captured,
                                                            false, &match),
                 int(FingerprintSearch::Found));
        QCOMPARE(match.EmployeeId, id);
        TPunchEngine engine(appData.Database(), appData.Settings());
        // A check-in leaves one record with no check-out and sets LASTOPERATION to 1.
        engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = appData.GetServerTime()});
        QCOMPARE(Scalar(*database, u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)), 1);
        QCOMPARE(Scalar(*database, u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND CHECKOUTTIMESTAMP IS NULL"_s.arg(id)), 1);

        // 4. The punch corrected: it belonged to yesterday, 09:00 to 17:00.
        const QDate yesterday = DateTimeConv::ToQDate(appData.GetServerTime()).addDays(-1);
        // The chooser comes first: its default action opens the time editor for the chosen line,
        // which takes the next answer, and the chooser is rejected once that returns.
        answers.Queue([](QWidget* modal) {
            auto* chooser = static_cast<TfrmChooseEmployee*>(modal);
            ChooseLine(chooser->findChild<QListWidget*>(u"lbxEmployee"_s), u"    O'Brien, Iñigo"_s);
            chooser->RunDefaultAction();
            chooser->reject();
        });
        answers.Queue([yesterday](QWidget* modal) {
            auto* editor = static_cast<TfrmEditEmployeeTime*>(modal);
            // All dates, so the only record, opened today, is row 0 whatever day the test runs.
            editor->SetRange(DateRanges::AllDates);
            editor->SelectRow(0);
            editor->Modify();
            editor->findChild<QDateEdit*>(u"dtCheckInDate"_s)->setDate(yesterday);
            editor->findChild<QTimeEdit*>(u"dtCheckInTime"_s)->setTime(QTime(9, 0));
            // Ticking check-out closes the open punch, making a 09:00–17:00 pair.
            editor->findChild<QCheckBox*>(u"chkCheckout"_s)->setChecked(true);
            editor->findChild<QDateEdit*>(u"dtCheckOutDate"_s)->setDate(yesterday);
            editor->findChild<QTimeEdit*>(u"dtCheckOutTime"_s)->setTime(QTime(17, 0));
            editor->Save();
            editor->accept();
        });
        commands->actEditEmployeeTime->trigger();
        QCOMPARE(answers.Texts().last(), u"The Time Record has been Modified Successfully!"_s);
        const QString record = u" FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(id);
        QCOMPARE(Scalar(*database, u"SELECT COUNT(*)"_s + record), 1);
        // The correction is stamped with the logged-in administrator's key.
        QCOMPARE(Scalar(*database, u"SELECT MODIFIEDBY"_s + record), adminId);
        // Worked minutes are those between the two punches, whatever the day's schedule asks for.
        QCOMPARE(database->Scalar(u"SELECT WORKED"_s + record).toDouble(), 480.0);
        // Back to 0, since the employee's only record is now closed.
        QCOMPARE(Scalar(*database, u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)), 0);
        // The station's next punch works.
        engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = appData.GetServerTime()});
        // A second record opens and LASTOPERATION goes back to 1.
        QCOMPARE(Scalar(*database, u"SELECT COUNT(*)"_s + record), 2);
        QCOMPARE(Scalar(*database, u"SELECT LASTOPERATION FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)), 1);

        // 5. The employee deleted with everything recorded for him.
        answers.Queue([](QWidget* modal) {
            auto* chooser = static_cast<TfrmChooseEmployee*>(modal);
            auto* list = chooser->findChild<QListWidget*>(u"lbxEmployee"_s);
            ChooseLine(list, u"    O'Brien, Iñigo"_s);
            // The double click is emitted on the list directly, so no screen position of the row
            // is needed.
            emit list->itemDoubleClicked(list->currentItem());
            chooser->reject();
        });
        answers.QueueYes(true); // agree, with the box ticked
        commands->actDeleteEmployee->trigger();
        // The success message has no answer queued, so it is recorded and dismissed by default.
        QCOMPARE(answers.Texts().last(), u"Employee has been deleted successfully!"_s);
        // Employee, punches and enrolled finger are all gone.
        for (const QString& table : {u"EMPLOYEES"_s, u"CHECKRECORD"_s, u"FIRTABLE"_s})
            QCOMPARE(Scalar(*database, u"SELECT COUNT(*) FROM %1 WHERE EMPLOYEEID = %2"_s.arg(table).arg(id)), 0);
    }
};

// QTEST_MAIN builds the QApplication that the main window and the modal forms need.
QTEST_MAIN(TestAdminFlow)
#include "tst_adminflow.moc"
