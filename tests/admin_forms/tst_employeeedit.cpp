/*
 * Qt Test suite that drives the employee editor, and the group editor once, against each database
 * backend that could be started, with a simulated fingerprint reader and a test server registry.
 * initTestCase starts the databases and gives each one group 1, which Fill selects. Each test then
 * builds a form, sets its controls through findChild by object name, answers or records its
 * dialogs through TModalAnswers, and checks the stored rows with scalar SQL. Tests that add
 * employees or groups remove them with scope guards, so the next test starts from the same rows
 * and counts.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uPasswordHash.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/fingerprint/SimReader.h"
#include "tests/fingerprint/TestServerRegistry.h"
#include "admin/forms/fEmployeeEdit.h"
#include "admin/forms/fGroupEdit.h"
#include "admin/uEmployeeGroups.h"
#include "clock/uAppStartup.h"
#include "clock/uIdentification.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Lets addColumn and QFETCH use TBackend as a data column type, as the data functions do for their
// backend rows.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class TestEmployeeEdit : public QObject
{
    Q_OBJECT

    TestServerRegistry m_registry;
    // The enrolment steps place a finger with the extra arguments "--times" "2"; identification
    // places it once, with no extra arguments.
    SimReader m_sim;
    // Keyed by backend and filled by StartAvailable, so a backend that could not be started has no
    // entry; REQUIRE_CLOCK_DATABASE fetches the one a test needs.
    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Holds the picture files that formChecks writes, and the name of the one it never writes.
    QTemporaryDir m_files;
    // ratesKeptExactly takes a new id for each data row, starting at 500 so that none meets group
    // 1.
    int m_nextGroupId = 500;

    // The reader attached to the backend's data module for one test function.
    [[nodiscard]] auto AttachReaderTo(TdtmAppData& appData)
    {
        // The returned guard must be kept: a discarded QScopeGuard is destroyed at once and would
        // detach the reader straight away. appData is captured by reference, so the data module
        // must outlive the guard.
        AttachReader(appData);
        return qScopeGuard([&appData] {
            // On destruction, clears the reader and marks it unavailable, so the tests after enrol
            // run without a reader.
            TStationDevices::Of(appData).SetReader({});
            TStationDevices::Of(appData).SetReaderAvailable(false);
        });
    }

    // Fills the form as a person would type it.
    static void Fill(TfrmEmployeeEdit& editor, const QString& first, const QString& last, const QString& barCode = {})
    {
        editor.findChild<QLineEdit*>(u"edtFirstName"_s)->setText(first);
        editor.findChild<QLineEdit*>(u"edtLastName"_s)->setText(last);
        // The apostrophe checks that the password goes through SQL unharmed; both boxes match, and
        // badInput changes only the second.
        editor.findChild<QLineEdit*>(u"edtPwd1"_s)->setText(u"s3cr'et"_s);
        editor.findChild<QLineEdit*>(u"edtPwd2"_s)->setText(u"s3cr'et"_s);
        editor.findChild<QLineEdit*>(u"edtBarCode"_s)->setText(barCode);
        auto* groups = editor.findChild<QComboBox*>(u"cmbGroup"_s);
        // setCurrentIndex emits no activated signal, so group 1 is selected without the form
        // applying its defaults, unlike ChooseGroup.
        groups->setCurrentIndex(groups->findData(1));
    }
    static int Count(TClockTestDatabase& database, const QString& sql)
    {
        // sql is everything after FROM, for example "FIRTABLE WHERE EMPLOYEEID = 7".
        return database.Scalar(u"SELECT COUNT(*) FROM "_s + sql).toInt();
    }
    // Chooses a group the way a person does, so that its defaults apply.
    static void ChooseGroup(TfrmEmployeeEdit& editor, int groupId)
    {
        auto* groups = editor.findChild<QComboBox*>(u"cmbGroup"_s);
        groups->setCurrentIndex(groups->findData(groupId));
        // setCurrentIndex alone emits only currentIndexChanged; activated is the signal that a
        // click in the combo box sends, so it is emitted here by hand.
        emit groups->activated(groups->currentIndex());
    }
    static QList<double> StoredRates(TClockTestDatabase& database, const QString& table, const QString& where)
    {
        QList<double> rates;
        // Order regular, extra, sick, vacation, matching the list {rate, 2*rate, 4*rate, 0} built
        // in ratesKeptExactly.
        for (const char* column : {"REGULARRATE", "EXTRARATE", "SICKRATE", "VACATIONRATE"})
            rates << database.Scalar(u"SELECT %1 FROM %2 WHERE %3"_s.arg(QLatin1String(column), table, where)).toDouble();
        return rates;
    }

private slots:
    void initTestCase()
    {
        // Both helpers must be usable before any test runs; otherwise the whole case fails here.
        QVERIFY(m_registry.IsValid());
        QVERIFY(m_sim.IsValid());
        try {
            // A backend that cannot be started is missing from the map; an exception fails the
            // whole case instead.
            m_databases = TClockTestDatabase::StartAvailable();
            for (auto& [backend, database] : m_databases) {
                database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, false);
                database->AppData().AppRegistry().HideNoHardwareMsg = true;
            }
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void enrol_data() { TClockTestDatabase::AddBackendRows(); }
    // A new employee is stored before its finger is enrolled; the finger then identifies exactly
    // that employee. Another employee's finger is refused and nothing is stored for the second one.
    void enrol()
    {
        // Runs once for each backend row that AddBackendRows adds.
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        const auto detach = AttachReaderTo(appData);
        QVERIFY(TStationDevices::Of(appData).ReaderAvailable());
        TModalAnswers answers;
        // The backend's name is part of the finger's name, so each backend row enrols a finger of
        // its own.
        const QString finger = u"enrol-%1"_s.arg(TClockTestDatabase::Name(backend));

        TfrmEmployeeEdit editor(appData);
        editor.show();
        Fill(editor, u"Zoë"_s, u"D'Angelo \"Zee\""_s);
        QVERIFY(m_sim.Place(finger, {u"--times"_s, u"2"_s}));
        answers.QueueYes(); // save before scanning
        answers.QueueYes(); // enrolled
        // RegisterFingerprint stores the new employee first; that is why an id exists once it
        // returns.
        QVERIFY(editor.RegisterFingerprint());
        const int id = editor.EditedEmployeeId();
        QVERIFY(id > 0);
        QCOMPARE(answers.Texts().last(), u"The fingerprint has been added successfully!"_s);
        // The apostrophe and the double quotes in the last name come back exactly as typed.
        QCOMPARE(database->Scalar(u"SELECT LASTNAME FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(),
                 u"D'Angelo \"Zee\""_s);
        // The column holds a hash, so it is checked with PasswordHash::Matches rather than
        // compared with the typed text.
        QVERIFY(PasswordHash::Matches(
            database->Scalar(u"SELECT USERPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(),
            u"s3cr'et"_s));
        QCOMPARE(Count(*database, u"FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(id)), 1);
        QCOMPARE(database->Scalar(u"SELECT AUTHFINGERPRINT FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toInt(), 1);
        // Item 0 of the methods list is the fingerprint method, ticked once the template is
        // stored.
        QCOMPARE(editor.findChild<QListWidget*>(u"clAuthentication"_s)->item(0)->checkState(), Qt::Checked);

        // The finger now identifies the employee at the station.
        QVERIFY(m_sim.Place(finger));
        // A fresh capture of the same finger, searched against the stored templates below.
        const QString captured = TStationDevices::Of(appData).Reader()->Capture();
        QVERIFY(!captured.isEmpty());
        TIdentification identification(appData);
        TFingerprintMatch match;
        // Found means the search matched a stored template, and match then carries the employee it
        // belongs to.
        QCOMPARE(
            identification.SearchFingerprint(*TStationDevices::Of(appData).Reader(), captured, false, &match),
            int(FingerprintSearch::Found));
        QCOMPARE(match.EmployeeId, id);

        // Re-enrolling the own finger replaces the template.
        QVERIFY(m_sim.Place(finger, {u"--times"_s, u"2"_s}));
        // A single answer is queued: the employee already has an id, so only the enrolment has to
        // be confirmed.
        answers.QueueYes();
        QVERIFY(editor.RegisterFingerprint());
        // Still one row: the new template takes the place of the old one rather than being added
        // next to it.
        QCOMPARE(Count(*database, u"FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(id)), 1);

        // The same finger for somebody else is refused: the second employee is stored (to enrol),
        // but no template of his.
        TfrmEmployeeEdit second(appData);
        second.show();
        Fill(second, u"Other"_s, u"Person"_s);
        QVERIFY(m_sim.Place(finger, {u"--times"_s, u"2"_s}));
        answers.QueueYes();
        // Fails because the finger already belongs to the first employee, although the second was
        // stored before the scan.
        QVERIFY(!second.RegisterFingerprint());
        QCOMPARE(answers.LastText(), u"You have been registred a Fingerprint from another Employee !"_s);
        QVERIFY(second.EditedEmployeeId() > 0);
        // Neither employee's template count changes: the second has none and the first keeps its
        // one.
        QCOMPARE(Count(*database, u"FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(second.EditedEmployeeId())), 0);
        QCOMPARE(Count(*database, u"FIRTABLE WHERE EMPLOYEEID = %1"_s.arg(id)), 1);
        QCOMPARE(database->Scalar(u"SELECT AUTHFINGERPRINT FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(second.EditedEmployeeId())).toInt(), 0);
        editor.close();
        second.close();
    }

    void badInput_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            // Adds a row named after the backend and the change, for example "<backend> duplicate
            // bar code".
            const auto row = [&](const char* change, const QString& message) {
                QTest::addRow("%s %s", qPrintable(TClockTestDatabase::Name(backend)), change)
                    << backend << QString::fromLatin1(change) << message;
            };
            row("duplicate bar code", u"This Bar Code / Employee Code already exists in the Database, please use a different one."_s);
            row("duplicate name", u"This Employee's name already exists in the Database, please try again."_s);
            row("passwords differ", u"Password and Password Confirmation must be the same text."_s);
        }
    }
    // Each bad entry is refused with its message, the form stays open and nothing is stored.
    void badInput()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, change);
        QFETCH(QString, message);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TModalAnswers answers;
        // An existing employee whose name or bar code the form's values will collide with; cleanup
        // also removes a 'Fresh' row in case one gets stored.
        database->Execute(u"INSERT INTO EMPLOYEES (FIRSTNAME, LASTNAME, BARCODE, GROUPID) VALUES ('Taken', 'Name', '777', 1)"_s);
        const auto cleanup = qScopeGuard([&] { database->Execute(u"DELETE FROM EMPLOYEES WHERE FIRSTNAME IN ('Taken', 'Fresh')"_s); });
        // Counted after the insert, so the check at the end shows that the refused save added no
        // row.
        const int before = Count(*database, u"EMPLOYEES"_s);
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        // The three rows differ only here: "duplicate name" types Taken Name, "duplicate bar code"
        // types Fresh Name with bar code 777, and "passwords differ" types Fresh Name and a
        // different confirmation.
        Fill(editor, change == u"duplicate name"_s ? u"Taken"_s : u"Fresh"_s, u"Name"_s,
             change == u"duplicate bar code"_s ? u"777"_s : QString());
        if (change == u"passwords differ"_s)
            editor.findChild<QLineEdit*>(u"edtPwd2"_s)->setText(u"other"_s);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        // QTRY_COMPARE keeps processing events until the message appears or the wait runs out.
        QTRY_COMPARE(answers.LastText(), message);
        QVERIFY(editor.isVisible());
        QCOMPARE(Count(*database, u"EMPLOYEES"_s), before);
    }

    // What the form refuses before anything reaches the database: Ok stays off without a name and
    // says why; a picture file that is not a picture, or of a kind not supported, is refused with
    // a message and the previous picture stays; PNG and JPEG pictures are stored as JPEG.
    void formChecks()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        // A first name of blanks counts as missing: Ok is off and the label asks for both names.
        Fill(editor, u"   "_s, u"Blank"_s);
        auto* ok = editor.findChild<QPushButton*>(u"btnOk"_s);
        QVERIFY(!ok->isEnabled());
        QCOMPARE(editor.findChild<QLabel*>(u"lblMissing"_s)->text(), u"Enter the first and last name."_s);
        editor.findChild<QLineEdit*>(u"edtFirstName"_s)->setText(u"Pic"_s);
        // An address the form does not accept keeps Ok off even with both names given.
        editor.findChild<QLineEdit*>(u"edtEmail"_s)->setText(u"not an address"_s);
        QVERIFY(!ok->isEnabled());
        editor.findChild<QLineEdit*>(u"edtEmail"_s)->setText(u"pic@bakery.example"_s);
        QVERIFY(ok->isEnabled());

        // A 40 by 50 picture; its size is checked again after it has been stored.
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString png = m_files.filePath(u"face.png"_s);
        QVERIFY(image.save(png));
        QVERIFY(editor.LoadPicture(png));
        QFile fake(m_files.filePath(u"notes.jpg"_s));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("these are words, not a picture");
        fake.close();
        // A text file named .jpg is refused once it fails to read as a picture, and the message
        // starts with "The picture ".
        QVERIFY(!editor.LoadPicture(fake.fileName()));
        QVERIFY(answers.LastText().startsWith(u"The picture "_s));
        // face.gif is never written; the message names the kind, not a failed read.
        QVERIFY(!editor.LoadPicture(m_files.filePath(u"face.gif"_s)));
        QCOMPARE(answers.LastText(), u"File not supported"_s);

        // The PNG is still the picture after both refusals, and it is what gets saved.
        ok->click();
        QTRY_VERIFY(!editor.isVisible());
        const int id = editor.EditedEmployeeId();
        QImage stored;
        // Forcing "JPEG" for the decoding shows that the stored bytes are JPEG even though a PNG
        // was loaded.
        QVERIFY(stored.loadFromData(database->Scalar(u"SELECT PICTURE FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toByteArray(), "JPEG"));
        QCOMPARE(stored.size(), QSize(40, 50));
        QCOMPARE(database->Scalar(u"SELECT EMAIL FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(), u"pic@bakery.example"_s);
    }

    // The import's way: controls filled, QuickBooks id given, stored without a word, the form ready
    // for the next one; a second employee of the same name is not stored.
    void saveQuietly()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        TfrmEmployeeEdit editor(database->AppData());
        TEmployeeData data;
        data.FirstName = u"Quinn"_s;
        data.LastName = u"Books"_s;
        data.Password = u"8061"_s;
        data.GroupId = 1;
        data.RegularRate = 18.25;
        editor.SetEmployeeData(data);
        editor.SetQuickBooksId(u"80000002-1"_s);
        // Returns the new id and, as the next checks show, stores without any dialog.
        const int id = editor.SaveQuietly();
        QVERIFY(id > 0);
        QCOMPARE(database->Scalar(u"SELECT QUICKBOOKSID FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toString(), u"80000002-1"_s);
        QCOMPARE(database->Scalar(u"SELECT REGULARRATE FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(id)).toDouble(), 18.25);
        // The cleared first name shows the form is ready for the next record.
        QCOMPARE(editor.findChild<QLineEdit*>(u"edtFirstName"_s)->text(), QString());
        editor.SetEmployeeData(data);
        // A second Quinn Books is refused with 0 and still no dialog, as the empty Texts list
        // confirms.
        QCOMPARE(editor.SaveQuietly(), 0);
        QCOMPARE(Count(*database, u"EMPLOYEES WHERE FIRSTNAME = 'Quinn'"_s), 1);
        QVERIFY(answers.Texts().isEmpty());
    }

    void ratesKeptExactly_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<double>("rate");
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            // Sizes from two to seven digits before the point; for 150000.0 the stored rates must
            // be {150000, 300000, 600000, 0}.
            for (double rate : {1234.56, 123456.0, 150000.0, 2500.75, 12.345, 1234567.5})
                QTest::addRow("%s %g", qPrintable(TClockTestDatabase::Name(backend)), rate) << backend << rate;
        }
    }
    // A stored rate comes back exactly, whatever its size: through the group editor's Ok, as a
    // group's default for a new member, through the employee editor's Ok without typing, and through
    // the import's quiet save.
    void ratesKeptExactly()
    {
        QFETCH(TBackend, backend);
        QFETCH(double, rate);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TModalAnswers answers;
        database->AppData().AppRegistry().HideGroupChanged = true;
        const QList<double> rates{rate, rate * 2, rate * 4, 0};
        const auto cleanup = qScopeGuard([&] {
            database->Execute(u"DELETE FROM EMPLOYEES WHERE LASTNAME = 'Rates'"_s);
            database->Execute(u"DELETE FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'Rates'"_s);
        });

        const int groupId = m_nextGroupId++;
        // The blank middle times leave one block from 08:00 to 16:00.
        database->AddGroup(groupId, {u"08:00"_s, QString(), QString(), u"16:00"_s}, 480, 5, false);
        TEmployeeGroups groups(database->AppData());
        TEmployeeGroup group = groups.Load(groupId);
        group.Name = u"Rates"_s;
        group.RegularRate = rates[0];
        group.ExtraRate = rates[1];
        group.SickRate = rates[2];
        // Saving an existing group returns that group's id.
        QCOMPARE(groups.Save(group), groupId);
        {
            TfrmGroupEdit editor(database->AppData());
            editor.LoadGroup(groupId);
            editor.show();
            // Ok is pressed without any typing, so the check after the block shows that the
            // editor's round trip left the rates unchanged.
            editor.findChild<QPushButton*>(u"btnOk"_s)->click();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        QCOMPARE(StoredRates(*database, u"EMPLOYEEGROUPS"_s, u"GROUPID = %1"_s.arg(groupId)), rates);

        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        Fill(editor, u"Member"_s, u"Rates"_s);
        // Choosing the group by hand copies its rates into the new employee, and they must be
        // stored unchanged.
        ChooseGroup(editor, groupId);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        QTRY_VERIFY(!editor.isVisible());
        const QString member = u"EMPLOYEEID = %1"_s.arg(editor.EditedEmployeeId());
        QCOMPARE(StoredRates(*database, u"EMPLOYEES"_s, member), rates);

        TfrmEmployeeEdit again(database->AppData());
        // Loads the stored employee and presses Ok without typing; the rates must survive being
        // shown and read back.
        again.LoadEmployeeRecord(editor.EditedEmployeeId());
        again.show();
        again.findChild<QPushButton*>(u"btnOk"_s)->click();
        QTRY_VERIFY(!again.isVisible());
        QCOMPARE(StoredRates(*database, u"EMPLOYEES"_s, member), rates);

        TEmployeeData data;
        data.FirstName = u"Imported"_s;
        data.LastName = u"Rates"_s;
        data.Password = u"1"_s;
        data.GroupId = groupId;
        data.RegularRate = rates[0];
        data.ExtraRate = rates[1];
        data.SickRate = rates[2];
        TfrmEmployeeEdit import(database->AppData());
        import.SetEmployeeData(data);
        const int imported = import.SaveQuietly();
        QVERIFY(imported > 0);
        QCOMPARE(StoredRates(*database, u"EMPLOYEES"_s, u"EMPLOYEEID = %1"_s.arg(imported)), rates);
        // On failure, prints every message the dialogs showed.
        QVERIFY2(answers.Texts().isEmpty(), qPrintable(answers.Texts().join(u'\n')));
    }

    void rateTyping_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        // Traced: in 1234567.891 the seventh digit is refused, giving 123456, then .89 with the
        // third decimal refused, so 123456.89 is shown and stored.
        QTest::newRow("six digits and two decimals") << u"en_US"_s << u"1234567.891"_s << u"123456.89"_s << 123456.89;
        // The second '.' is refused, so 12.5.6 shows as 12.56.
        QTest::newRow("no second separator") << u"en_US"_s << u"12.5.6"_s << u"12.56"_s << 12.56;
        QTest::newRow("comma locale, comma") << u"es_ES"_s << u"1234,5"_s << u"1234,5"_s << 1234.5;
        // es_ES writes ',', yet a typed '.' is also read as the separator, so 12.5 is stored.
        QTest::newRow("comma locale, point") << u"es_ES"_s << u"12.5"_s << u"12.5"_s << 12.5;
    }
    // What a person types is held to six digits before the separator and two after, and is read in
    // the user's locale, '.' included where the locale writes ','.
    void rateTyping()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        // Captures the default locale before it is changed, so the guard can restore it for the
        // next rows.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] {
            QLocale::setDefault(previous);
            database->Execute(u"DELETE FROM EMPLOYEES WHERE LASTNAME = 'Typed'"_s);
        });
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        Fill(editor, u"Rate"_s, u"Typed"_s);
        auto* box = editor.findChild<QLineEdit*>(u"edtRegRate"_s);
        // Clears whatever the form put in the box, so only the typed text is judged.
        box->clear();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        QTRY_VERIFY(!editor.isVisible());
        QCOMPARE(StoredRates(*database, u"EMPLOYEES"_s, u"EMPLOYEEID = %1"_s.arg(editor.EditedEmployeeId())).first(),
                 stored);
    }

    // A new employee starts without the check-out reason, whatever the default group says; a
    // group chosen by hand gives its own.
    void newEmployeeCheckOutReason()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        database->AppData().AppRegistry().HideGroupChanged = true;
        for (const QString& name : {u"Reason A"_s, u"Reason B"_s, u"Reason C"_s})
            database->Execute(u"INSERT INTO EMPLOYEEGROUPS (GROUPNAME, CHECKOUTREASON) VALUES ('%1', 1)"_s.arg(name));
        // Every group, group 1 included, now asks for a check-out reason; the cleanup sets it back
        // to 0 for all of them.
        database->Execute(u"UPDATE EMPLOYEEGROUPS SET CHECKOUTREASON = 1"_s);
        const auto cleanup = qScopeGuard([&] {
            database->Execute(u"DELETE FROM EMPLOYEEGROUPS WHERE GROUPNAME LIKE 'Reason %'"_s);
            database->Execute(u"UPDATE EMPLOYEEGROUPS SET CHECKOUTREASON = 0"_s);
        });
        TfrmEmployeeEdit editor(database->AppData());
        auto* reason = editor.findChild<QCheckBox*>(u"chkCheckOutReason"_s);
        // A new form has already selected the group at index 2, whose reason flag is 1, yet the
        // box starts unticked.
        QVERIFY(editor.findChild<QComboBox*>(u"cmbGroup"_s)->currentIndex() == 2);
        QVERIFY(!reason->isChecked());
        // Choosing group 1 by hand applies its flag and ticks the box.
        ChooseGroup(editor, 1);
        QVERIFY(reason->isChecked());
    }

    void identificationNeeded_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message"); // empty: stored
        // An empty change leaves fingerprint as the only method.
        QTest::newRow("fingerprint only, none registered")
            << QString()
            << u"The employee has not been saved: with the methods ticked, this employee could not identify at the "
               "clock. \"By Fingerprint\" is ticked, but no fingerprint is registered for this employee. Register "
               "the fingerprint at a station with a reader, tick \"By Password\" or enter an Employee Id."_s;
        QTest::newRow("password ticked") << u"password"_s << QString();
        QTest::newRow("bar code") << u"bar code"_s << QString();
    }
    // In a fingerprint-only group on a station without a reader, a new employee is stored only
    // with a way to identify.
    void identificationNeeded()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        database->AppData().AppRegistry().HideGroupChanged = true;
        // A group that identifies by fingerprint and not by password.
        database->Execute(u"INSERT INTO EMPLOYEEGROUPS (GROUPNAME, AUTHFINGERPRINT, AUTHPASSWORD) VALUES ('Fingers', 1, 0)"_s);
        // The insert gives no id back, so it is read by the unique name.
        const int groupId = database->Scalar(u"SELECT GROUPID FROM EMPLOYEEGROUPS WHERE GROUPNAME = 'Fingers'"_s).toInt();
        const auto cleanup = qScopeGuard([&] {
            database->Execute(u"DELETE FROM EMPLOYEES WHERE GROUPID = %1"_s.arg(groupId));
            database->Execute(u"DELETE FROM EMPLOYEEGROUPS WHERE GROUPID = %1"_s.arg(groupId));
        });
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        // Only the "bar code" row types a bar code, 4242.
        Fill(editor, u"Finger"_s, u"Only"_s, change == u"bar code"_s ? u"4242"_s : QString());
        ChooseGroup(editor, groupId);
        auto* methods = editor.findChild<QListWidget*>(u"clAuthentication"_s);
        // The group's defaults: fingerprint ticked, password not; with no reader attached, no
        // fingerprint can be registered.
        QCOMPARE(methods->item(0)->checkState(), Qt::Checked);
        QCOMPARE(methods->item(1)->checkState(), Qt::Unchecked);
        if (change == u"password"_s)
            methods->item(1)->setCheckState(Qt::Checked);
        editor.findChild<QPushButton*>(u"btnOk"_s)->click();
        // An empty message means the employee must be stored and the form closed.
        if (message.isEmpty()) {
            QTRY_VERIFY(!editor.isVisible());
            QCOMPARE(Count(*database, u"EMPLOYEES WHERE GROUPID = %1"_s.arg(groupId)), 1);
        } else {
            QTRY_COMPARE(answers.LastText(), message);
            QVERIFY(editor.isVisible());
            QCOMPARE(Count(*database, u"EMPLOYEES WHERE GROUPID = %1"_s.arg(groupId)), 0);
        }
    }

    void socialSecurityNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "-": Ok stays off
        // Traced: 123456789 fills the field's XXX-XX-XXXX layout and is stored as 123-45-6789;
        // four digits leave the number partial and keep Ok off.
        QTest::newRow("whole") << u"123456789"_s << u"123-45-6789"_s;
        QTest::newRow("partial") << u"1234"_s << u"-"_s;
        QTest::newRow("none") << QString() << QString();
    }
    // A social security number is stored whole or not at all.
    void socialSecurityNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        const auto cleanup = qScopeGuard([&] { database->Execute(u"DELETE FROM EMPLOYEES WHERE LASTNAME = 'Ssn'"_s); });
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        Fill(editor, u"Number"_s, u"Ssn"_s);
        auto* ssn = editor.findChild<QLineEdit*>(u"edtSSN"_s);
        // Focus and home put the cursor at the first digit position before typing.
        ssn->setFocus();
        ssn->home(false);
        QTest::keyClicks(ssn, typed);
        auto* ok = editor.findChild<QPushButton*>(u"btnOk"_s);
        if (stored == u"-"_s) {
            QVERIFY(!ok->isEnabled());
            QCOMPARE(editor.findChild<QLabel*>(u"lblMissing"_s)->text(),
                     u"Enter the whole social security number (XXX-XX-XXXX) or none."_s);
            return;
        }
        ok->click();
        QTRY_VERIFY(!editor.isVisible());
        QCOMPARE(database->Scalar(u"SELECT SSN FROM EMPLOYEES WHERE EMPLOYEEID = %1"_s.arg(editor.EditedEmployeeId()))
                     .toString(),
                 stored);
    }

    // Administrators always identify by password; an employee without bar code keeps at least
    // one method and is told why.
    void identificationRules()
    {
        REQUIRE_CLOCK_DATABASE(database, m_databases, TClockTestDatabase::Sqlite);
        TModalAnswers answers;
        TfrmEmployeeEdit editor(database->AppData());
        editor.show();
        auto* methods = editor.findChild<QListWidget*>(u"clAuthentication"_s);
        auto* privileges = editor.findChild<QComboBox*>(u"cmbPrivileges"_s);
        // Index 2 forces the password method ticked and makes the item unusable; index 0 makes it
        // usable again.
        privileges->setCurrentIndex(2);
        QCOMPARE(methods->item(1)->checkState(), Qt::Checked);
        QVERIFY(!(methods->item(1)->flags() & Qt::ItemIsEnabled));
        privileges->setCurrentIndex(0);
        QVERIFY(methods->item(1)->flags() & Qt::ItemIsEnabled);
        methods->item(1)->setCheckState(Qt::Unchecked);
        // Unticking is undone at once while there is no bar code, and the warning label appears.
        QCOMPARE(methods->item(1)->checkState(), Qt::Checked);
        QVERIFY(editor.findChild<QLabel*>(u"lblPwdWarning"_s)->isVisible());
        editor.findChild<QLineEdit*>(u"edtBarCode"_s)->setText(u"5150"_s);
        // With a bar code the password method can be unticked and the warning goes away.
        methods->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(methods->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(!editor.findChild<QLabel*>(u"lblPwdWarning"_s)->isVisible());
    }
};

// Creates the application object and runs each private slot, with data rows where a _data slot
// exists.
QTEST_MAIN(TestEmployeeEdit)
#include "tst_employeeedit.moc"
