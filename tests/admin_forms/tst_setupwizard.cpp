// The setup wizard driven as a new owner would, on the offscreen platform: each step's forms are
// filled in as they open (options pages, group and employee editors, the employee-creation choice,
// the file dialog, the QuickBooks import against the simulated company), on a data module whose
// settings live in the test's own directory. Every way of creating the first employees ends at a
// clock where an employee punches. With HORAVANT_SCREENSHOT_DIR set, the steps are also saved there
// as pictures in English and Spanish.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uPasswordHash.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/support/TestServers.h"
#include "tests/support/TestSupport.h"
#include "tests/version1import/Version1Fixture.h"

#include "admin/forms/fFirstEmployeeCreation.h"
#include "clock/forms/fMainWindow.h"
#include "admin/forms/fSetupWizard.h"
#include "interop/uQBFunctions.h"
#include "interop/uQBSimulatedCompany.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace
{

const QString CloseQuestion =
    u"The wizard has not finished the application setup. Do you want to quit anyway?"_s;

template <typename W> W* Child(QWidget* parent, const QString& name)
{
    W* child = parent->findChild<W*>(name);
    if (!child)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(parent->objectName()));
    return child;
}

void Click(QWidget* parent, const QString& button)
{
    Child<QPushButton>(parent, button)->click();
}

// The step as the settings file holds it (what the next start reads).
int StoredStep()
{
    QSettings stored(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
    return stored.value(u"WizardStep"_s, 0).toInt();
}

// Answers for the forms the steps open.
TModalAnswers::TAnswer DatabasePage(int dialect, const QString& host, const QString& name,
                                    const QString& user = {}, const QString& password = {})
{
    return [=](QWidget* dialog) {
        Child<QComboBox>(dialog, u"cbxDatabase"_s)->setCurrentIndex(dialect);
        if (dialect != 0) {
            Child<QLineEdit>(dialog, u"edtHost"_s)->setText(host);
            Child<QLineEdit>(dialog, u"edtUserName"_s)->setText(user);
            Child<QLineEdit>(dialog, u"edtPassword"_s)->setText(password);
        }
        Child<QLineEdit>(dialog, u"edtDatabaseName"_s)->setText(name);
        Click(dialog, u"btnOk"_s);
    };
}

TModalAnswers::TAnswer CompanyPage(const QString& companyName)
{
    return [=](QWidget* dialog) {
        Child<QLineEdit>(dialog, u"edtCompanyName"_s)->setText(companyName);
        Click(dialog, u"btnOk"_s);
        // An input the page refuses keeps it open: give up as the user would.
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    };
}

TModalAnswers::TAnswer NewGroup(const QString& name)
{
    return [=](QWidget* dialog) {
        Child<QLineEdit>(dialog, u"edtGroupName"_s)->setText(name);
        Click(dialog, u"btnOk"_s);
    };
}

TModalAnswers::TAnswer NewEmployee(const QString& first, const QString& last, const QString& password,
                                   const QString& confirmation)
{
    return [=](QWidget* dialog) {
        Child<QLineEdit>(dialog, u"edtFirstName"_s)->setText(first);
        Child<QLineEdit>(dialog, u"edtLastName"_s)->setText(last);
        Child<QLineEdit>(dialog, u"edtPwd1"_s)->setText(password);
        Child<QLineEdit>(dialog, u"edtPwd2"_s)->setText(confirmation);
        // A new employee starts in the third group of the list; with fewer the user picks one.
        auto* groups = Child<QComboBox>(dialog, u"cmbGroup"_s);
        if (groups->currentIndex() < 0) {
            groups->setCurrentIndex(0);
            emit groups->activated(0);
        }
        Click(dialog, u"btnOk"_s);
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    };
}

TModalAnswers::TAnswer Cancel()
{
    return [](QWidget* dialog) { static_cast<QDialog*>(dialog)->done(QDialog::Rejected); };
}

TModalAnswers::TAnswer ChooseEmployeeSource(int choice)
{
    return [=](QWidget* dialog) {
        auto* creation = static_cast<TfrmFirstEmployeeCreation*>(dialog);
        creation->SetChoice(choice);
        QCOMPARE(creation->Choice(), choice);
        Click(dialog, u"btnOk"_s);
    };
}

TModalAnswers::TAnswer PickFile(const QString& fileName)
{
    return [=](QWidget* dialog) {
        QVERIFY(qobject_cast<QFileDialog*>(dialog));
        if (fileName.isEmpty()) {
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        // Typed into the file name box, then Open.
        Child<QLineEdit>(dialog, u"fileNameEdit"_s)->setText(fileName);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The QuickBooks import: every employee offered, imported.
TModalAnswers::TAnswer ImportAllFromQuickBooks()
{
    return [](QWidget* wizard) {
        Click(wizard, u"btnNext"_s);
        Click(wizard, u"btnImport"_s);
    };
}

// The identification dialog: the employee from the list, the password and Enter.
TModalAnswers::TAnswer Identify(const QString& name, const QString& password)
{
    return [=](QWidget* dialog) {
        auto* list = Child<QComboBox>(dialog, u"cmbUserList"_s);
        const int row = list->findText(name);
        QVERIFY2(row >= 0, qPrintable(name));
        list->setCurrentIndex(row);
        emit list->activated(row);
        if (!dialog->isVisible())
            return; // identified by the choice alone
        auto* passwordBox = Child<QLineEdit>(dialog, u"edtPassword"_s);
        QTest::keyClicks(passwordBox, password);
        QTest::keyClick(passwordBox, Qt::Key_Return);
    };
}

void Screenshot(QWidget& form, const QString& name)
{
    const QString dir = qEnvironmentVariable("HORAVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    form.show();
    QApplication::processEvents();
    QVERIFY(form.grab().save(QDir(dir).filePath(name)));
}

} // namespace

class TestSetupWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_db;
    std::unique_ptr<TModalAnswers> m_answers;
    std::unique_ptr<QTemporaryDir> m_files;

    TdtmAppData& AppData() { return m_db->AppData(); }
    TAppRegistry& Settings() { return AppData().AppRegistry(); }
    int Count(const QString& tableAndWhere)
    {
        return m_db->Scalar(u"SELECT COUNT(*) FROM "_s + tableAndWhere).toInt();
    }
    QString File(const QString& name) const { return m_files->filePath(name); }

    // Runs a step with the answers for the windows it opens, in order.
    void RunStep(TfrmSetupWizard& wizard, int step, const QList<TModalAnswers::TAnswer>& answers)
    {
        for (const auto& answer : answers)
            m_answers->Queue(answer);
        QVERIFY2(wizard.StepAction(step)->isEnabled(), qPrintable(QString::number(step)));
        wizard.StepAction(step)->trigger();
        QVERIFY2(m_answers->Pending() == 0, qPrintable(m_answers->Texts().join(u'\n')));
    }

    // Only the current step can be run.
    static void VerifyOnlyStepEnabled(TfrmSetupWizard& wizard, int step)
    {
        QCOMPARE(wizard.Step(), step);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(wizard.StepAction(i)->isEnabled(), i == step);
            QCOMPARE(Child<QPushButton>(&wizard, u"btnStep%1"_s.arg(i))->isEnabled(), i == step);
        }
    }

    // An installation whose first three steps are done: a group, its administrator (password
    // "boss") and the company name.
    void SetUpToEmployees()
    {
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        m_db->AddEmployee(1, 1);
        m_db->Execute(u"UPDATE EMPLOYEES SET FIRSTNAME = 'Olga', LASTNAME = 'Owner', USERPASSWORD = '%1', "
                      "AUTHPASSWORD = 1, PRIVILEGESLEVEL = 2 WHERE EMPLOYEEID = 1"_s.arg(PasswordHash::Hash(u"boss"_s)));
        Settings().WizardStep = TSetupWizard::wsEmployees;
        Settings().CompanyName = u"Panadería Sol"_s;
        Settings().Save();
    }

    // The set-up station: the main window opens without the wizard, and `name` checks in.
    void PunchAtTheClock(const QString& name, const QString& password, int employeeId)
    {
        TfrmMainWindow window(AppData());
        TfrmSetupWizard::InstallInto(window, AppData());
        window.ShowStation();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        const int before = Count(u"CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(employeeId));
        // Whoever the sample days left checked in checks out first.
        const bool checkedIn = AppData().GetLastOperation(employeeId) == 1;
        m_answers->Queue(Identify(name, password));
        window.findChild<QAction*>(checkedIn ? u"actCheckOut"_s : u"actCheckIn"_s)->trigger();
        QCOMPARE(m_answers->Pending(), 0);
        QCOMPARE(AppData().GetLastOperation(employeeId), checkedIn ? 0 : 1);
        QCOMPARE(Count(u"CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(employeeId)), before + (checkedIn ? 0 : 1));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
        m_files = std::make_unique<QTemporaryDir>();
        m_answers = std::make_unique<TModalAnswers>();
        Settings().WizardStep = 0;
        // No reader here, and the group defaults are taken: the employee editor's notices about them
        // are not part of these paths.
        Settings().HideNoHardwareMsg = true;
        Settings().HideGroupChanged = true;
        Settings().Save();
    }

    void cleanup()
    {
        m_answers.reset();
        if (AppData().Language() != 1)
            AppData().SetLanguage(1);
        m_db.reset();
        m_files.reset();
    }

    // From nothing to a clock with the sample staff: a new local database, the first group and its
    // administrator, the company, the sample records, start.
    void sampleRecordsToAWorkingClock()
    {
        TfrmSetupWizard wizard(AppData());
        wizard.show();
        VerifyOnlyStepEnabled(wizard, 1);

        const QString database = File(u"shop.db"_s);
        RunStep(wizard, 1, {DatabasePage(0, {}, database)});
        VerifyOnlyStepEnabled(wizard, 2);
        QCOMPARE(StoredStep(), 0); // a finished step 1 alone is not stored
        QCOMPARE(QDir::cleanPath(Settings().DatabaseName), QDir::cleanPath(database));
        QVERIFY(QFileInfo::exists(database));
        QCOMPARE(Count(u"EMPLOYEEGROUPS"_s), 0);

        // A new database has no group: the first one is made before the administrator.
        RunStep(wizard, 2,
                {[](QWidget* box) { Click(box, u"btnOk"_s); }, NewGroup(u"Obrador"_s),
                 NewEmployee(u"Olga"_s, u"Owner"_s, u"boss"_s, u"boss"_s)});
        VerifyOnlyStepEnabled(wizard, 3);
        QCOMPARE(StoredStep(), 3);
        QCOMPARE(m_db->Scalar(u"SELECT PRIVILEGESLEVEL FROM EMPLOYEES WHERE LASTNAME = 'Owner'"_s).toInt(),
                 2);
        const int administrator =
            m_db->Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE LASTNAME = 'Owner'"_s).toInt();

        RunStep(wizard, 3, {CompanyPage(u"Panadería Sol"_s)});
        VerifyOnlyStepEnabled(wizard, 4);
        QCOMPARE(StoredStep(), 4);
        QCOMPARE(m_db->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString(), u"Panadería Sol"_s);

        RunStep(wizard, 4, {ChooseEmployeeSource(TSetupWizard::esSampleRecords)});
        QVERIFY2(m_answers->LastText().startsWith(u"Dummy Records have been added from "_s),
                 qPrintable(m_answers->LastText()));
        VerifyOnlyStepEnabled(wizard, 5);
        QCOMPARE(StoredStep(), 5);
        // The sample staff in the groups they were written for, whatever keys the database gave.
        QCOMPARE(Count(u"EMPLOYEEGROUPS"_s), 6);
        QCOMPARE(Count(u"EMPLOYEES"_s), 11);
        QCOMPARE(Count(u"CHECKOUTREASONS WHERE REASONNAME IN ('Break', 'End of Day')"_s), 2);
        QCOMPARE(
            m_db->Scalar(
                    u"SELECT G.GROUPNAME FROM EMPLOYEES E JOIN EMPLOYEEGROUPS G ON G.GROUPID = E.GROUPID "
                    "WHERE E.LASTNAME = 'Bennett'"_s)
                .toString(),
            u"Medical Services"_s);
        QCOMPARE(
            m_db->Scalar(
                    u"SELECT G.GROUPNAME FROM EMPLOYEES E JOIN EMPLOYEEGROUPS G ON G.GROUPID = E.GROUPID "
                    "WHERE E.LASTNAME = 'Lindgren'"_s)
                .toString(),
            u"Maintenance"_s);
        QCOMPARE(
            Count(
                u"EMPLOYEES E LEFT JOIN EMPLOYEEGROUPS G ON G.GROUPID = E.GROUPID WHERE G.GROUPID IS NULL"_s),
            0);
        // Punches for the ten sample employees, none for the administrator, and the check-outs
        // with reasons name the sample reasons.
        QCOMPARE(m_db->Scalar(u"SELECT COUNT(DISTINCT EMPLOYEEID) FROM CHECKRECORD"_s).toInt(), 10);
        QCOMPARE(Count(u"CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(administrator)), 0);
        QVERIFY(Count(u"CHECKRECORD C JOIN CHECKOUTREASONS R ON R.REASONID = C.REASONID"_s) > 0);
        QCOMPARE(
            Count(
                u"CHECKRECORD WHERE REASONID > 0 AND REASONID NOT IN (SELECT REASONID FROM CHECKOUTREASONS)"_s),
            0);

        RunStep(wizard, 5, {});
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(!wizard.isVisible());

        const int laura =
            m_db->Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE LASTNAME = 'Bennett'"_s).toInt();
        PunchAtTheClock(u"Bennett, Laura"_s, u"950"_s, laura);
    }

    // The other ways of step 4, each to a working clock.
    void typedEmployee()
    {
        SetUpToEmployees();
        TfrmSetupWizard wizard(AppData());
        VerifyOnlyStepEnabled(wizard, 4);
        // Two employees; cancelling the third editor ends the typing and the set-up need not be asked
        // about on closing.
        RunStep(wizard, 4,
                {ChooseEmployeeSource(TSetupWizard::esManual),
                 NewEmployee(u"Tom"_s, u"Typed"_s, u"1234"_s, u"1234"_s),
                 [](QWidget* box) { Click(box, u"btnOk"_s); }, // another: yes
                 NewEmployee(u"Tina"_s, u"Typed"_s, u"4321"_s, u"4321"_s),
                 [](QWidget* box) { Click(box, u"btnOk"_s); }, Cancel()});
        QCOMPARE(m_answers->Texts().count(u"Create another employee?"_s), 2);
        VerifyOnlyStepEnabled(wizard, 5);
        QVERIFY(wizard.Finished());
        QCOMPARE(StoredStep(), 5);
        QCOMPARE(Count(u"EMPLOYEES WHERE LASTNAME = 'Typed'"_s), 2);
        wizard.reject(); // finished: no question
        QVERIFY(!m_answers->Texts().contains(CloseQuestion));
        PunchAtTheClock(u"Typed, Tom"_s, u"1234"_s,
                        m_db->Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE FIRSTNAME = 'Tom'"_s).toInt());
    }

    void version1File_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("writeFile");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("version-1 file")
            << u"clock.mdb"_s << true << 5
            << u"Records have been imported from Horavant. The employees without PIN will "
               "have a default password: '8061'."_s;
        QTest::newRow("this version's database")
            << u"KronvikClock2.mdb"_s << true << 5
            << u"Must be an Access Database (.MDB) Filename, from Horavant v.1! "
               "Files from version 2.0 cannot be imported!"_s;
        QTest::newRow("not an Access file")
            << u"clock.txt"_s << true << 5
            << u"Must be an Access Database (.MDB) Filename, from Horavant v.1!"_s;
        QTest::newRow("no file chosen") << QString() << false << 4 << QString();
    }
    // A version-1 database (a real Access file): its staff are imported and can punch. A refused
    // file is told and the set-up still goes on; choosing no file changes nothing.
    void version1File()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, writeFile);
        QFETCH(int, step);
        QFETCH(QString, message);
        SetUpToEmployees();
        const QString path = fileName.isEmpty() ? QString() : File(fileName);
        if (writeFile) {
            Version1Fixture::TDatabase version1;
            version1.users = {{1, u"Marta"_s, u"Vidal"_s, u"2468"_s, u"111-22-333"_s, 9.5, 14.25, true, {}},
                              {2, u"Pau"_s, u"Soler"_s, QString(), u"444-55-666"_s, 8, 12, false, {}}};
            version1.punches = {{1, 2, 1, Version1Fixture::At(u"2026-03-02 08:00:00"_s)},
                                {2, 2, 0, Version1Fixture::At(u"2026-03-02 16:30:00"_s)}};
            Version1Fixture::Write(path, version1);
        }
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 4, {ChooseEmployeeSource(TSetupWizard::esVersion1), PickFile(path)});
        VerifyOnlyStepEnabled(wizard, step);
        QCOMPARE(StoredStep(), step);
        if (!message.isEmpty())
            QVERIFY2(m_answers->LastText().startsWith(message), qPrintable(m_answers->LastText()));
        const bool imported = fileName == u"clock.mdb"_s;
        QCOMPARE(Count(u"EMPLOYEES WHERE LASTNAME IN ('Vidal', 'Soler')"_s), imported ? 2 : 0);
        if (imported) {
            QCOMPARE(
                Count(
                    u"CHECKRECORD WHERE EMPLOYEEID = (SELECT EMPLOYEEID FROM EMPLOYEES WHERE LASTNAME = 'Soler')"_s),
                1);
            PunchAtTheClock(
                u"Soler, Pau"_s, u"8061"_s,
                m_db->Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE LASTNAME = 'Soler'"_s).toInt());
        }
    }

    // QuickBooks through the simulated company: its active employees are imported and can punch.
    void quickBooks()
    {
        SetUpToEmployees();
        const QString company = File(u"company.qbsim"_s);
        TQBSimulatedCompanyFile::Sample().Save(company);
        Settings().QuickBooksTransport = qtSimulatedCompany;
        Settings().QuickBooksLocation = company;
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 4, {ChooseEmployeeSource(TSetupWizard::esQuickBooks), ImportAllFromQuickBooks()});
        QVERIFY(m_answers->Texts().contains(u"Employees Imported Successfully!"_s));
        VerifyOnlyStepEnabled(wizard, 5);
        QCOMPARE(StoredStep(), 5);
        QCOMPARE(Count(u"EMPLOYEES WHERE LASTNAME IN ('Ortega', 'Walsh', 'Nunes')"_s), 3);
        const int ana = m_db->Scalar(u"SELECT EMPLOYEEID FROM EMPLOYEES WHERE LASTNAME = 'Ortega'"_s).toInt();
        m_db->Execute(
            u"UPDATE EMPLOYEES SET USERPASSWORD = '%1', AUTHPASSWORD = 1 WHERE EMPLOYEEID = %2"_s
                .arg(PasswordHash::Hash(u"77"_s))
                .arg(ana));
        PunchAtTheClock(u"Ortega, Ana"_s, u"77"_s, ana);
    }

    // The import that is not finished leaves the step as it was; without QuickBooks the choice is
    // not offered.
    void quickBooksUnavailable()
    {
        TfrmFirstEmployeeCreation without(false);
        QVERIFY(!Child<QRadioButton>(&without, u"rbQuickBooks"_s)->isEnabled());
        QVERIFY(Child<QRadioButton>(&without, u"rbManual"_s)->isChecked());
        without.SetChoice(TSetupWizard::esQuickBooks);
        QCOMPARE(without.Choice(), int(TSetupWizard::esManual));

        SetUpToEmployees();
        const QString company = File(u"company.qbsim"_s);
        TQBSimulatedCompanyFile::Sample().Save(company);
        Settings().QuickBooksTransport = qtSimulatedCompany;
        Settings().QuickBooksLocation = company;
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 4, {ChooseEmployeeSource(TSetupWizard::esQuickBooks), Cancel()});
        VerifyOnlyStepEnabled(wizard, 4);
        QCOMPARE(StoredStep(), 4);
        // Cancel on the choice does nothing either.
        RunStep(wizard, 4, {Cancel()});
        VerifyOnlyStepEnabled(wizard, 4);
    }

    // ---- Wrong inputs keep the wizard on their step ---------------------------------------------

    // A server nobody answers on: told, the previous database kept (settings and connection).
    void unreachableServer()
    {
        TfrmSetupWizard wizard(AppData());
        const QString previous = Settings().DatabaseName;
        RunStep(wizard, 1, {DatabasePage(3, u"127.0.0.1:1"_s, u"kronvik"_s, u"clock"_s, u"secret"_s)});
        QTRY_VERIFY(m_answers->LastText().endsWith(u"The previous database settings have been kept."_s));
        VerifyOnlyStepEnabled(wizard, 1);
        QCOMPARE(Settings().DatabaseType, 0);
        QCOMPARE(Settings().DatabaseName, previous);
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
        QCOMPARE(stored.value(u"DatabaseType"_s).toInt(), 0);
        QCOMPARE(Count(u"EMPLOYEEGROUPS"_s), 0); // the data module still works on its database
    }

    // A new, empty server database is given its tables and becomes the program's database.
    void serverDatabaseGetsItsTables_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("mariadb") << TestServers::DialectMySql;
        QTest::newRow("postgres") << TestServers::DialectPostgres;
    }
    void serverDatabaseGetsItsTables()
    {
        QFETCH(int, dialect);
        auto server = TestServers::CreateDatabase(dialect, u"wizard"_s);
        if (!server) {
            if (TestSupport::ServersRequired())
                QFAIL(qPrintable(TestServers::MissingServersMessage() + TestServers::LastError()));
            QSKIP(qPrintable(TestServers::MissingServersMessage()));
        }
        const auto drop = qScopeGuard([&] {
            AppData().DBManager().ClearPool();
            QSqlDatabase::database(AppData().ActiveConnectionName()).close();
            TestServers::DropDatabase(*server);
        });
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 1,
                {DatabasePage(dialect, u"%1:%2"_s.arg(server->host).arg(server->port), server->database,
                              server->user, server->password),
                 [](QWidget* box) { Click(box, u"btnOk"_s); }}); // create the tables: yes
        VerifyOnlyStepEnabled(wizard, 2);
        QCOMPARE(Settings().DatabaseType, dialect);
        QVERIFY(AppData().TablesExist());
        QCOMPARE(AppData().DBManager().ServerMode(), true);
    }

    // A database that already has an active administrator needs no more set-up.
    void configuredDatabase()
    {
        const QString database = AppData().LocalDatabasePath(Settings().DatabaseName);
        m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        m_db->AddEmployee(1, 1);
        m_db->Execute(u"UPDATE EMPLOYEES SET PRIVILEGESLEVEL = 2 WHERE EMPLOYEEID = 1"_s);
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 1, {DatabasePage(0, {}, database)});
        QCOMPARE(m_answers->LastText(),
                 u"This database has been previously configured. It's not necessary to "
                 "continue with the Setup Wizard."_s);
        VerifyOnlyStepEnabled(wizard, 5);
        QCOMPARE(StoredStep(), 5);
    }

    void administratorRefused_data()
    {
        QTest::addColumn<bool>("groupExists");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("passwords differ")
            << true << u"other"_s << u"Password and Password Confirmation must be the same text."_s;
        QTest::newRow("no group made") << false << u"boss"_s << QString();
    }
    // Step 2 stays while the administrator is not stored; without a group the employee editor does
    // not even open.
    void administratorRefused()
    {
        QFETCH(bool, groupExists);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        if (groupExists)
            m_db->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
        Settings().WizardStep = TSetupWizard::wsAdministrator;
        TfrmSetupWizard wizard(AppData());
        if (groupExists) {
            RunStep(wizard, 2, {NewEmployee(u"Olga"_s, u"Owner"_s, u"boss"_s, confirmation)});
            QCOMPARE(m_answers->Texts(), QStringList{message});
        } else {
            RunStep(wizard, 2, {[](QWidget* box) { Click(box, u"btnOk"_s); }, Cancel()});
            QCOMPARE(m_answers->Texts().size(), 1); // the request for a group, and nothing after it
        }
        VerifyOnlyStepEnabled(wizard, 2);
        QCOMPARE(Count(u"EMPLOYEES"_s), 0);
    }

    void emptyCompanyName()
    {
        Settings().WizardStep = TSetupWizard::wsGeneralSettings;
        Settings().Save();
        TfrmSetupWizard wizard(AppData());
        RunStep(wizard, 3, {CompanyPage(QString())});
        QCOMPARE(m_answers->Texts(), QStringList{u"Please enter the name of the company."_s});
        VerifyOnlyStepEnabled(wizard, 3);
        QCOMPARE(StoredStep(), 3);
    }

    // ---- Closing early ---------------------------------------------------------------------------

    // Closing asks; No keeps the wizard open. A set-up quit after step 3 resumes at step 4 next time.
    void closingAsksAndResumes()
    {
        Settings().WizardStep = TSetupWizard::wsGeneralSettings;
        TfrmSetupWizard wizard(AppData());
        wizard.show();
        RunStep(wizard, 3, {CompanyPage(u"Sol"_s)});
        m_answers->QueueNo();
        wizard.close();
        QCOMPARE(m_answers->LastText(), CloseQuestion);
        QVERIFY(wizard.isVisible());
        m_answers->QueueYes();
        wizard.close();
        QVERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Rejected));

        TAppRegistry restarted;
        restarted.Load();
        QCOMPARE(restarted.WizardStep, 4);
        QCOMPARE(TfrmSetupWizard(AppData()).Step(), 4);
    }

    // The program shows the wizard at its first showing while the set-up is not finished; closing it
    // ends the program and the next start begins at step 1 again.
    void mainWindowEndsWhenTheWizardIsClosed()
    {
        TfrmMainWindow window(AppData());
        TfrmSetupWizard::InstallInto(window, AppData());
        QSignalSpy quit(&window, &TfrmMainWindow::QuitRequested);
        bool wizardShown = false;
        m_answers->Queue([&wizardShown](QWidget* wizard) {
            wizardShown = qobject_cast<TfrmSetupWizard*>(wizard) != nullptr;
            wizard->close();
        });
        m_answers->QueueYes();
        window.ShowStation();
        QTRY_COMPARE(quit.count(), 1);
        QVERIFY(wizardShown);
        QCOMPARE(m_answers->Texts(), QStringList{CloseQuestion});
        QVERIFY(StoredStep() < 5);
        QCOMPARE(TSetupWizard(AppData()).Step(), 1);
    }

    // ---- Language ---------------------------------------------------------------------------------

    void languageSwitch()
    {
        TfrmSetupWizard wizard(AppData());
        auto* button = Child<QToolButton>(&wizard, u"btnLanguage"_s);
        QCOMPARE(button->text(), u"English"_s);
        button->menu()->findChild<QAction*>(u"actSpanish"_s)->trigger();
        QCOMPARE(Settings().AppLanguage, 2);
        QCOMPARE(button->text(), u"Español"_s);
        QVERIFY(Child<QLabel>(&wizard, u"lblTitle"_s)->text() != u"Quick Setup Wizard"_s);
        button->menu()->findChild<QAction*>(u"actEnglish"_s)->trigger();
        QCOMPARE(Child<QLabel>(&wizard, u"lblTitle"_s)->text(), u"Quick Setup Wizard"_s);
        QCOMPARE(Settings().AppLanguage, 1);
    }

    // Pictures of each step and of the choice of step 4, in English and Spanish.
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("HORAVANT_SCREENSHOT_DIR"))
            QSKIP("HORAVANT_SCREENSHOT_DIR is not set");
        for (const auto& [language, suffix] : {std::pair{1, u"en"_s}, std::pair{2, u"es"_s}}) {
            AppData().SetLanguage(language);
            for (int step = 1; step <= 5; ++step) {
                Settings().WizardStep = step;
                TfrmSetupWizard wizard(AppData());
                Screenshot(wizard, u"setup-wizard-step%1-%2.png"_s.arg(step).arg(suffix));
            }
            TfrmFirstEmployeeCreation choice(true);
            Screenshot(choice, u"setup-wizard-employees-%1.png"_s.arg(suffix));
        }
    }
};

QTEST_MAIN(TestSetupWizard)
#include "tst_setupwizard.moc"
