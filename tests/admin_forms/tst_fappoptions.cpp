// The options dialog driven on the offscreen platform, on a data module started on a fresh SQLite
// database with its settings in the test's own directory; the database page's connection test also
// against the loopback MariaDB, Firebird and PostgreSQL servers, the fingerprint reader page with
// libfprint's virtual readers as the readers found.

#include "tests/clock/ClockTestDatabase.h"
#include "tests/mail/MailTestServers.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/support/TestServers.h"
#include "tests/support/TestSupport.h"
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/uStationDevices.h"

#include "admin/forms/fAppOptions.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uAppRegistry.h"
#include "clock/uAppStartup.h"
#include "clock/uFprintReader.h"
#include "clock/uVelloxBSP.h"
#include "web/uWebCertificate.h"
#include "web/uWebDevices.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// Opens the same INI file in user scope that the dialog writes, as a new QSettings object on each
// call, so values are read back from the file and not from a cached object. The cases use
// `contains()` on it to tell whether a save happened at all.
QSettings StoredSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
}

// Finds the control by object name anywhere below `dialog`, whether or not the dialog is shown. A
// missing control calls qFatal, which ends the whole run instead of dereferencing null later, so a
// renamed control stops every case that follows, not only the current one.
template <typename W> W* Child(QWidget* dialog, const QString& name)
{
    W* child = dialog->findChild<W*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

// Replaces the field's whole text the way a user would: select all, then type. This lets the
// field's validator, maximum length and edit signals act as they do for real typing, which
// `setText` would bypass.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    // With everything selected, one Delete press empties the field and still emits the edit
    // signals that the dialog's enable rules listen to.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; }))
        QTest::keyClicks(edit, text);
    else
        edit->insert(text); // keyClicks types ASCII only; insert counts as typed too
}

// Counts only the radio buttons placed directly in the group box, in the order `findChildren`
// returns them, so `index` 1 is the second of these. An index past the end fails in `QList::at`.
// The mouse click emits the same signals a user's click would.
void ChooseRadio(QWidget* dialog, const QString& group, int index)
{
    const auto buttons =
        Child<QGroupBox>(dialog, group)->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    QTest::mouseClick(buttons.at(index), Qt::LeftButton);
}

// Reads the group's buttons through the same direct-children list as ChooseRadio, so an index
// names the same button in both helpers.
bool RadioChecked(QWidget* dialog, const QString& group, int index)
{
    return Child<QGroupBox>(dialog, group)
        ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)
        .at(index)
        ->isChecked();
}

// A real click on OK, so the dialog's full check-and-save path runs. This path can show message
// boxes, leave the dialog open, or accept it.
void ClickOk(QWidget* dialog)
{
    QTest::mouseClick(Child<QPushButton>(dialog, u"btnOk"_s), Qt::LeftButton);
}

// The texts of the reader list in display order. They are used both in assertions and as failure
// text when a driver row is missing.
QStringList Rows(QWidget* dialog)
{
    QStringList rows;
    auto* list = Child<QListWidget>(dialog, u"lstFprintReaders"_s);
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

// Chooses the list's row that names the driver.
void ChooseDriver(QWidget* dialog, const QString& driver)
{
    auto* list = Child<QListWidget>(dialog, u"lstFprintReaders"_s);
    // Matches rows whose text ends in the driver in brackets, e.g. "(virtual_device)" for the row
    // "… (virtual_device)", and takes the first match.
    const auto found = list->findItems(u"(%1)"_s.arg(driver), Qt::MatchEndsWith);
    // A failed QVERIFY2 inside this helper returns only from the helper. The failure is still
    // recorded, and the message lists every row so the log shows which readers were found.
    QVERIFY2(!found.isEmpty(), qPrintable(Rows(dialog).join(u", ")));
    list->setCurrentItem(found.first());
}

// The status text the reader page shows for the chosen row. The fingerprint cases compare it word
// for word.
QString Status(QWidget* dialog)
{
    return Child<QLabel>(dialog, u"lblReaderStatus"_s)->text();
}

// A certificate and its key made in `folder`, as the web pages make their own.
struct TCertificatePair {
    // Full path of the certificate file, fixed as "certificate.pem" inside the given folder.
    QString Certificate;
    // Full path of the private key file, fixed as "key.pem" beside the certificate.
    QString Key;
    // The fingerprint WebCertificate computes for this certificate. The cases compare it with the
    // text the dialog shows after "Certificate fingerprint (SHA-256): ".
    QString Fingerprint;
};

TCertificatePair MakeCertificatePair(const QString& folder)
{
    // The fingerprint is left empty here and filled once the files exist, from the certificate
    // that LoadOrCreate returns for these two paths. Two different folders give two pairs with
    // different fingerprints, which webNotesFollowTheFields asserts.
    TCertificatePair pair{folder + u"/certificate.pem"_s, folder + u"/key.pem"_s, {}};
    pair.Fingerprint = WebCertificate::Fingerprint(
        WebCertificate::LoadOrCreate(pair.Certificate, pair.Key, u"station"_s).Certificate);
    return pair;
}

// The web page's fields as a test types them; the check box on first.
void FillWebPage(QWidget* dialog, const QString& address, const QString& port, const QString& certificate,
                 const QString& key, const QString& networks)
{
    // The box is set first because the page disables its fields while web access is off
    // (webSettingsSaveAndLoad asserts this), and typing into a disabled field has no effect.
    Child<QCheckBox>(dialog, u"chkWebEnabled"_s)->setChecked(true);
    // The address is an editable combo box, so the text goes into its line edit.
    Retype(Child<QComboBox>(dialog, u"cmbWebAddress"_s)->lineEdit(), address);
    Retype(Child<QLineEdit>(dialog, u"edtWebPort"_s), port);
    Retype(Child<QLineEdit>(dialog, u"edtWebCertificate"_s), certificate);
    Retype(Child<QLineEdit>(dialog, u"edtWebKey"_s), key);
    Retype(Child<QLineEdit>(dialog, u"edtWebAllowedNetworks"_s), networks);
}

} // namespace

// Each private slot is a test case. `init` and `cleanup` run around every case and every data row,
// so each starts with a new SQLite database and an empty temporary folder. `m_virtual` is built
// once for the test object and lives across all cases.
class TestFormAppOptions : public QObject
{
    Q_OBJECT

private slots:
    // Each case gets a freshly started database, so settings and rows saved by one case are not
    // seen by the next. A failed start fails the case before its body runs.
    void init()
    {
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        // A new temporary folder per case. It is removed, with everything a case wrote there, in
        // `cleanup`.
        m_files = std::make_unique<QTemporaryDir>();
    }
    // The database is released first, then the temporary folder with the files the case made.
    void cleanup()
    {
        m_database.reset();
        m_files.reset();
    }

    // The tab titles in index order. Other cases rely on these positions: index 2 is the database
    // page, 3 the security page and 4 the e-mail page.
    void pagesInOrder()
    {
        TfrmAppOptions dialog(AppData());
        auto* pages = Child<QTabWidget>(&dialog, u"pcAppOptions"_s);
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i)
            titles.append(pages->tabText(i));
        // A doubled "&&" is how a tab title holds a literal ampersand, since a single "&" would
        // mark a shortcut letter.
        QCOMPARE(titles, (QStringList{u"Company Settings"_s, u"Time Accounting"_s, u"Database Connection"_s,
                                      u"Security && Operation"_s, u"E-Mail Account Settings"_s,
                                      u"Access Control"_s, u"Fingerprint Reader"_s, u"Web Access"_s}));
        QCOMPARE(dialog.windowTitle(), u"Application Options"_s);
    }

    // Every page's values go to this computer's settings and the company's row, and a new dialog
    // shows them again.
    void everyPageSavesAndLoadsItsSettings()
    {
        // Both files are created empty only so that their paths exist. The e-mail certificate path
        // is refused when it does not exist, as the "server certificate" row of
        // invalidValueIsRefused shows.
        const QString sound = m_files->filePath(u"in.wav"_s);
        QFile(sound).open(QIODevice::WriteOnly);
        const QString certificate = m_files->filePath(u"office.pem"_s);
        QFile(certificate).open(QIODevice::WriteOnly);
        // Created before the dialog, so every message box the dialog shows is caught and its text
        // recorded in order.
        TModalAnswers answers;
        {
            // The dialog lives only inside this block, so it is destroyed before the stored
            // settings and rows are read back.
            TfrmAppOptions dialog(AppData());
            dialog.show();
            // The name has a non-ASCII letter, so Retype inserts it instead of typing it. The
            // apostrophe makes sure the saved SQL value keeps a quote character.
            Retype(Child<QLineEdit>(&dialog, u"edtCompanyName"_s), u"Panadería O'Sol"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtCompanyAddress"_s), u"Calle Mayor 1"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtStationDesc"_s), u"Entrance"_s);
            // Paper index 2 is expected back as ReportPaperSize 2 and as index 2 in the reopened
            // dialog.
            Child<QComboBox>(&dialog, u"cmbReportPaper"_s)->setCurrentIndex(2);
            // The three radio choices 1, 2 and 1 are read back as the concatenated columns "121"
            // below.
            ChooseRadio(&dialog, u"rgRounding"_s, 1);
            ChooseRadio(&dialog, u"rgExtraTime"_s, 2);
            ChooseRadio(&dialog, u"rgTimeFormat"_s, 1);
            // These boxes start unchecked on a fresh database, so one click each stores 1.
            QTest::mouseClick(Child<QCheckBox>(&dialog, u"chkPasswordAtStart"_s), Qt::LeftButton);
            QTest::mouseClick(Child<QCheckBox>(&dialog, u"chkSynchronizeTime"_s), Qt::LeftButton);
            // "5" fits the one-character field; inputStopsAtTheColumnSize shows that field holds
            // only one character.
            Retype(Child<QLineEdit>(&dialog, u"edtDisplayPictureTime"_s), u"5"_s);
            Child<QSpinBox>(&dialog, u"spnScanRepeat"_s)->setValue(90);
            Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), u"clock@example.com"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtSMTPServer"_s), u"smtp.example.com"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtSMTPPort"_s), u"587"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtEmailUsername"_s), u"clock"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtEmailCaFile"_s), certificate);
            QTest::mouseClick(Child<QCheckBox>(&dialog, u"chkEACEnabled"_s), Qt::LeftButton);
            // The port combo box is editable, so a device path that is not in its list can be
            // entered.
            Child<QComboBox>(&dialog, u"cmbCheckInPort"_s)->setEditText(u"/dev/ttyUSB0"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtCheckInCode"_s), u"OPEN1"_s);
            Retype(Child<QLineEdit>(&dialog, u"edtCheckInSound"_s), sound);
            ClickOk(&dialog);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Only e-mail and page values changed, not the connection, so the dialog does not ask
            // for a restart.
            QVERIFY(!dialog.RestartNeeded());
        }
        // Exactly one box is shown, the success message, with no warning before it.
        QCOMPARE(answers.Texts(), QStringList{u"The new settings have been saved successfully."_s});

        QSettings stored = StoredSettings();
        // ShowCompanyName is never clicked here; typing a company name sets it
        // (companyNameSetsTheShowBox). PopPort is never typed; 110 is what the field shows when
        // nothing else is stored.
        const QList<std::pair<QString, QVariant>> expected{
            {u"ShowCompanyName"_s, 1},
            {u"PasswordWhenStarts"_s, 1},
            {u"SynchronizeTime"_s, 1},
            {u"DisplayPictureTime"_s, 5},
            {u"ScanRepeatSeconds"_s, 90},
            {u"EmailAddress"_s, u"clock@example.com"_s},
            {u"SMTPServer"_s, u"smtp.example.com"_s},
            {u"SMTPPort"_s, 587},
            {u"PopPort"_s, 110},
            {u"emailUsername"_s, u"clock"_s},
            {u"emailCaFile"_s, certificate},
            {u"ReportPaperSize"_s, 2},
            {u"EACEnabled"_s, 1},
            {u"CheckInPort"_s, u"/dev/ttyUSB0"_s},
            {u"CheckInCode"_s, u"OPEN1"_s},
            {u"CheckInSound"_s, sound},
        };
        // Values are compared as strings, so the integer 1 matches a stored "1". The key name is
        // printed when one differs.
        for (const auto& [name, value] : expected)
            QVERIFY2(stored.value(name).toString() == value.toString(), qPrintable(name));
        QCOMPARE(m_database->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString(),
                 u"Panadería O'Sol"_s);
        // SQLite's `||` joins the three column values, so rounding 1, extra time 2 and time format
        // 1 give "121".
        QCOMPARE(m_database->Scalar(u"SELECT ROUNDING || EXTRATIMECOMP || TIMEFORMAT FROM COMPANYSETTINGS"_s)
                     .toString(),
                 u"121"_s);
        // The station row is found through the StationId the dialog stored in this computer's
        // settings, so the name is checked on this station's own row.
        QCOMPARE(m_database
                     ->Scalar(u"SELECT STATIONNAME FROM CHECKSTATIONS WHERE STATIONID = %1"_s.arg(
                         stored.value(u"StationId"_s).toInt()))
                     .toString(),
                 u"Entrance"_s);

        // A second dialog on the same data reads everything back from settings and database,
        // showing the load path matches the save path.
        TfrmAppOptions again(AppData());
        QCOMPARE(Child<QLineEdit>(&again, u"edtCompanyName"_s)->text(), u"Panadería O'Sol"_s);
        QVERIFY(Child<QCheckBox>(&again, u"chkShowCompanyName"_s)->isChecked());
        QCOMPARE(Child<QLineEdit>(&again, u"edtStationDesc"_s)->text(), u"Entrance"_s);
        QVERIFY(RadioChecked(&again, u"rgRounding"_s, 1) && RadioChecked(&again, u"rgExtraTime"_s, 2) &&
                RadioChecked(&again, u"rgTimeFormat"_s, 1));
        QVERIFY(Child<QCheckBox>(&again, u"chkPasswordAtStart"_s)->isChecked());
        QCOMPARE(Child<QLineEdit>(&again, u"edtDisplayPictureTime"_s)->text(), u"5"_s);
        QCOMPARE(Child<QSpinBox>(&again, u"spnScanRepeat"_s)->value(), 90);
        QCOMPARE(Child<QLineEdit>(&again, u"edtSMTPPort"_s)->text(), u"587"_s);
        QCOMPARE(Child<QLineEdit>(&again, u"edtEmailCaFile"_s)->text(), certificate);
        QCOMPARE(Child<QComboBox>(&again, u"cmbReportPaper"_s)->currentIndex(), 2);
        QCOMPARE(Child<QComboBox>(&again, u"cmbCheckInPort"_s)->currentText(), u"/dev/ttyUSB0"_s);
        QCOMPARE(Child<QLineEdit>(&again, u"edtCheckInSound"_s)->text(), sound);
    }

    // `page` is the tab index the dialog must switch to for the refused field, and `message` is
    // the exact text of the single box shown.
    void invalidValueIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        // An empty company name is refused on the first page (index 0).
        QTest::newRow("company name")
            << u"edtCompanyName"_s << QString() << 0 << u"Please enter the name of the company."_s;
        QTest::newRow("e-mail address")
            << u"edtEmailAddress"_s << u"clock@@example.com"_s << 4
            << u"\"clock@@example.com\" is not a valid e-mail address. Write it as "
               "name@example.com."_s;
        // 99999 is above the largest port, 65535, so it is refused with the range in the message.
        QTest::newRow("POP port") << u"edtPopPort"_s << u"99999"_s << 4
                                  << u"The POP port must be a number from 1 to 65535."_s;
        // The space makes the server text refused as a host name or address.
        QTest::newRow("SMTP server") << u"edtSMTPServer"_s << u"smtp server"_s << 4
                                     << u"\"smtp server\" is not a valid SMTP server name or address."_s;
        QTest::newRow("server certificate") << u"edtEmailCaFile"_s << u"/nonexistent/office.pem"_s << 4
                                            << u"The server certificate file \"/nonexistent/office.pem\" does not exist."_s;
        // An empty picture time is refused on page 3, and the message gives the 0 to 9 range.
        QTest::newRow("picture time")
            << u"edtDisplayPictureTime"_s << QString() << 3
            << u"Please enter for how many seconds (0 to 9) the picture is displayed."_s;
    }
    // Each row makes exactly one field bad after the other required fields were filled with good
    // values, so the message shown must come from the row's field.
    void invalidValueIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, page);
        QFETCH(QString, message);
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        // Good values first. The valid e-mail address also enables the account fields, which
        // otherwise could not be typed into. A row naming the company name or address field then
        // overwrites the good value.
        Retype(Child<QLineEdit>(&dialog, u"edtCompanyName"_s), u"Sol"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), u"clock@example.com"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtStationDesc"_s), u"Back door"_s);
        Retype(Child<QLineEdit>(&dialog, field), value);
        ClickOk(&dialog);
        QCOMPARE(answers.Texts(), QStringList{message});
        // A refusal leaves the dialog open, shows the field's page and puts the focus on the field
        // itself.
        QVERIFY(dialog.isVisible());
        QCOMPARE(Child<QTabWidget>(&dialog, u"pcAppOptions"_s)->currentIndex(), page);
        QCOMPARE(dialog.focusWidget(), Child<QWidget>(&dialog, field));
        // Nothing reached either store: no e-mail address in the settings and no station row under
        // the typed name.
        QVERIFY(!StoredSettings().contains(u"EmailAddress"_s));
        QCOMPARE(m_database->Scalar(u"SELECT COUNT(*) FROM CHECKSTATIONS WHERE STATIONNAME = 'Back door'"_s)
                     .toInt(),
                 0);
    }

    // Texts that go into the database are cut at their column's size as they are typed.
    void inputStopsAtTheColumnSize_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("size");
        // The expected lengths: 100 for the company name, 255 for the address, 100 for the
        // station, 1 for the picture time and 5 for the SMTP port.
        QTest::newRow("company name") << u"edtCompanyName"_s << 100;
        QTest::newRow("company address") << u"edtCompanyAddress"_s << 255;
        QTest::newRow("station") << u"edtStationDesc"_s << 100;
        QTest::newRow("picture time") << u"edtDisplayPictureTime"_s << 1;
        QTest::newRow("SMTP port") << u"edtSMTPPort"_s << 5;
    }
    void inputStopsAtTheColumnSize()
    {
        QFETCH(QString, field);
        QFETCH(int, size);
        TfrmAppOptions dialog(AppData());
        // The account fields are disabled until the address is valid, so without this the SMTP
        // port row would type into a disabled field.
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), u"clock@example.com"_s); // opens the account
        auto* edit = Child<QLineEdit>(&dialog, field);
        // Twenty characters more than allowed, all the digit 7 so numeric fields accept them. For
        // the SMTP port, 25 sevens are typed and 5 stay.
        Retype(edit, QString(size + 20, u'7'));
        QCOMPARE(edit->text().size(), size);
    }

    // A failure of the database while saving: said first that nothing was saved, the dialog stays
    // open with the values entered.
    void failedSaveKeepsTheDialogOpen()
    {
        // A company name is set beforehand so the empty-name check does not refuse first. Several
        // later cases do the same so that OK reaches the step they test.
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        // With the station table gone, the save fails at the station row, after the page checks
        // have passed.
        m_database->Execute(u"DROP TABLE CHECKSTATIONS"_s);
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        Retype(Child<QLineEdit>(&dialog, u"edtStationDesc"_s), u"Back door"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), u"clock@example.com"_s);
        ClickOk(&dialog);
        // Exactly one message, and it begins by saying nothing was saved. The full text is printed
        // if it does not.
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY2(answers.Texts()[0].startsWith(u"The changes were NOT saved."_s),
                 qPrintable(answers.Texts()[0]));
        QVERIFY(dialog.isVisible());
        QCOMPARE(Child<QLineEdit>(&dialog, u"edtStationDesc"_s)->text(), u"Back door"_s);
        // The e-mail address typed before the failure did not reach the settings either, so a
        // failed save writes nothing to the settings file.
        QVERIFY(StoredSettings().value(u"EmailAddress"_s).toString().isEmpty());
    }

    void checkOutReasonsOpenFromTheTimePage()
    {
        TModalAnswers answers;
        QString opened;
        // The handler is given the modal window the button opens. Its class name is recorded and
        // it is rejected so the click returns to the case.
        answers.Queue([&opened](QWidget* modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        TfrmAppOptions dialog(AppData());
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnCheckOutReasons"_s), Qt::LeftButton);
        QCOMPARE(opened, u"TfrmCheckOutReasons"_s);
    }

    void cancelWritesNothingAndTakesTheLanguageBack()
    {
        TfrmAppOptions dialog(AppData());
        dialog.show();
        Retype(Child<QLineEdit>(&dialog, u"edtCompanyName"_s), u"Not saved"_s);
        // Choosing the second language changes the dialog's texts at once, before anything is
        // saved.
        Child<QComboBox>(&dialog, u"cmbAppLanguage"_s)->setCurrentIndex(1);
        QCOMPARE(dialog.windowTitle(), u"Opciones de la aplicación"_s);
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnCancel"_s), Qt::LeftButton);
        // Cancel puts the language back to the one in use before, on both the dialog and the
        // registry, and writes no AppLanguage to the settings. The default of 1 in `value` covers
        // the key being absent.
        QCOMPARE(dialog.windowTitle(), u"Application Options"_s);
        QCOMPARE(AppData().AppRegistry().AppLanguage, 1);
        QCOMPARE(StoredSettings().value(u"AppLanguage"_s, 1).toInt(), 1);
        QVERIFY(m_database->Scalar(u"SELECT COMPANYNAME FROM COMPANYSETTINGS"_s).toString() !=
                u"Not saved"_s);
    }

    void withoutReaderTheFingerprintOptionsAreOff()
    {
        TAppRegistry& settings = AppData().AppRegistry();
        // The registry claims both fingerprint options, but no reader is attached in this case, so
        // the dialog must ignore those stored values.
        settings.ContinuousScan = true;
        settings.MatchFingerprints = true;
        settings.CompanyName = u"Sol"_s;
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        for (const QString& name : {u"chkContinuousScan"_s, u"chkMatchFingerprints"_s}) {
            QVERIFY(!Child<QCheckBox>(&dialog, name)->isChecked());
            QVERIFY(!Child<QCheckBox>(&dialog, name)->isEnabled());
        }
        // OK stores the options as shown, 0, and not as they were in the registry.
        ClickOk(&dialog);
        QCOMPARE(StoredSettings().value(u"ContinuousScan"_s).toInt(), 0);
        QCOMPARE(StoredSettings().value(u"MatchFingerprints"_s).toInt(), 0);
    }

    void emailFieldsFollowTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("enabled");
        // The rows draw the line: two characters after the dot enable the account fields, one does
        // not, and an empty address does not.
        QTest::newRow("two characters after the dot") << u"ana@bc.de"_s << true;
        QTest::newRow("one character after the dot") << u"ana@bc.d"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void emailFieldsFollowTheAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, enabled);
        TfrmAppOptions dialog(AppData());
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), address);
        // All six account fields follow the address together.
        for (const QString& name : {u"edtPopServer"_s, u"edtPopPort"_s, u"edtSMTPServer"_s, u"edtSMTPPort"_s,
                                    u"edtEmailUsername"_s, u"edtEmailPassword"_s})
            QCOMPARE(Child<QLineEdit>(&dialog, name)->isEnabled(), enabled);
        auto* test = Child<QPushButton>(&dialog, u"btnTestEmail"_s);
        // The test button also needs servers, user name and password, so an address alone never
        // enables it.
        QVERIFY(!test->isEnabled());
        // In the rows with a disabled account, these keystrokes reach disabled fields and change
        // nothing, so the button stays off there.
        Retype(Child<QLineEdit>(&dialog, u"edtPopServer"_s), u"pop.bc.de"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtSMTPServer"_s), u"smtp.bc.de"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailUsername"_s), u"ana"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailPassword"_s), u"secret"_s);
        QCOMPARE(test->isEnabled(), enabled);
    }

    void storedPopPortZeroShowsAndStoresTheUsualPort()
    {
        // A stored POP port of 0 is shown as 110. The SMTP field shows 25 on a fresh database.
        AppData().AppRegistry().PopPort = 0;
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        QCOMPARE(Child<QLineEdit>(&dialog, u"edtPopPort"_s)->text(), u"110"_s);
        QCOMPARE(Child<QLineEdit>(&dialog, u"edtSMTPPort"_s)->text(), u"25"_s);
        // OK stores the 110 that was shown, not the 0 that was stored.
        ClickOk(&dialog);
        QCOMPARE(StoredSettings().value(u"PopPort"_s).toInt(), 110);
    }

    void companyNameSetsTheShowBox()
    {
        TfrmAppOptions dialog(AppData());
        auto* show = Child<QCheckBox>(&dialog, u"chkShowCompanyName"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtCompanyName"_s), u"Sol"_s);
        // Typing a name ticks the show box, and emptying the name clears it again.
        QVERIFY(show->isChecked());
        Retype(Child<QLineEdit>(&dialog, u"edtCompanyName"_s), QString());
        QVERIFY(!show->isChecked());
    }

    void dedicatedPcAsksFirst()
    {
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        auto* dedicated = Child<QCheckBox>(&dialog, u"chkDedicatedPC"_s);
        auto* tray = Child<QCheckBox>(&dialog, u"chkMinimizeToTray"_s);
        tray->setChecked(true);
        // No answer is queued, so the question is not answered yes: the box stays unchecked and
        // the tray box keeps its state.
        QTest::mouseClick(dedicated, Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY(!dedicated->isChecked());
        QVERIFY(tray->isChecked() && tray->isEnabled());
        // Once Yes is queued, the next click checks the box, and the tray box is cleared and
        // disabled because the dedicated mode excludes it.
        answers.QueueYes();
        QTest::mouseClick(dedicated, Qt::LeftButton);
        QVERIFY(dedicated->isChecked());
        QVERIFY(!tray->isChecked() && !tray->isEnabled());
        // Unchecking gives the tray box back. Whether a question is shown then is not checked.
        QTest::mouseClick(dedicated, Qt::LeftButton);
        QVERIFY(tray->isEnabled());
    }

    void accessControlEnablesItsFields()
    {
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        auto* code = Child<QLineEdit>(&dialog, u"edtCheckInCode"_s);
        auto* test = Child<QPushButton>(&dialog, u"btnTestCheckInCode"_s);
        // The code field is disabled until access control is enabled.
        QVERIFY(!code->isEnabled());
        QTest::mouseClick(Child<QCheckBox>(&dialog, u"chkEACEnabled"_s), Qt::LeftButton);
        QVERIFY(code->isEnabled());
        // A port path in the temporary folder that does not exist, so the test button's attempt
        // must fail.
        Child<QComboBox>(&dialog, u"cmbCheckInPort"_s)->setEditText(m_files->filePath(u"no-such-port"_s));
        // The test button needs both a port and a code; with only the port it stays off.
        QVERIFY(!test->isEnabled());
        Retype(code, u"OPEN"_s);
        QVERIFY(test->isEnabled());
        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        // The failure message starts with the port, followed by the reason. The full text is
        // printed if it does not.
        QVERIFY2(answers.Texts()[0].startsWith(u"Test Failed!\nPort "_s), qPrintable(answers.Texts()[0]));
        // No sound file has been named, so the sound test stays disabled.
        QVERIFY(!Child<QPushButton>(&dialog, u"btnTestCheckInSound"_s)->isEnabled());
    }

    // ---- Database page ------------------------------------------------------------------------

    void databasePageShowsWhatTheChoiceNeeds()
    {
        TfrmAppOptions dialog(AppData());
        dialog.show();
        auto* choice = Child<QComboBox>(&dialog, u"cbxDatabase"_s);
        auto* host = Child<QLineEdit>(&dialog, u"edtHost"_s);
        auto* name = Child<QLineEdit>(&dialog, u"edtDatabaseName"_s);
        auto* hint = Child<QLabel>(&dialog, u"pnlDBHint"_s);
        // Index 0 is the local file: no host field, and the file's full path in the name field.
        QCOMPARE(choice->currentIndex(), 0);
        QVERIFY(host->isHidden());
        QCOMPARE(name->text(), AppData().AppRegistry().DatabaseName); // the full path of the local file
        QVERIFY(hint->text().startsWith(u"The application will work in standalone mode."_s));
        // Index 3 shows the host and password fields and empties the name. Its hint and label
        // speak of a MySQL server database name.
        choice->setCurrentIndex(3);
        QVERIFY(!host->isHidden() && !Child<QLineEdit>(&dialog, u"edtPassword"_s)->isHidden());
        QVERIFY(name->text().isEmpty());
        QVERIFY(hint->text().contains(u"MySQL Server"_s));
        QCOMPARE(Child<QLabel>(&dialog, u"lblDatabaseName"_s)->text(), u"Database Name"_s);
        // A Firebird path is not taken for the local file, nor the file for the server's database.
        Retype(name, u"/srv/firebird/kronvik.fdb"_s);
        choice->setCurrentIndex(0);
        QCOMPARE(name->text(), AppData().AppRegistry().DatabaseName);
        choice->setCurrentIndex(1);
        QCOMPARE(name->text(), u"/srv/firebird/kronvik.fdb"_s);
    }

    // Changing only the e-mail needs no restart; a connection setting does, and the caller says so.
    void restartAfterConnectionChange_data()
    {
        // False changes only the e-mail address; true also switches the connection to a server.
        QTest::addColumn<bool>("changeHost");
        QTest::newRow("e-mail only") << false;
        QTest::newRow("database choice") << true;
    }
    void restartAfterConnectionChange()
    {
        QFETCH(bool, changeHost);
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        TModalAnswers answers;
        // ShowAppOptions runs the dialog modally and returns only when it closes, so the typing is
        // queued to run once the modal loop is active. A QVERIFY failing in the lambda returns
        // only from the lambda.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TfrmAppOptions*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Retype(Child<QLineEdit>(dialog, u"edtEmailAddress"_s), u"clock@example.com"_s);
            if (changeHost) {
                // Database choice 3 with a host and name, a connection change that the save
                // answers with a second message asking for a restart.
                Child<QComboBox>(dialog, u"cbxDatabase"_s)->setCurrentIndex(3);
                Retype(Child<QLineEdit>(dialog, u"edtHost"_s), u"db.example.com"_s);
                Retype(Child<QLineEdit>(dialog, u"edtDatabaseName"_s), u"kronvik"_s);
            }
            ClickOk(dialog);
        });
        // ShowAppOptions returns true in both rows, after OK was clicked.
        QVERIFY(ShowAppOptions(AppData()));
        QCOMPARE(answers.Texts().size(), changeHost ? 2 : 1);
        if (changeHost)
            QVERIFY(answers.Texts()[1].contains(u"started again"_s));
        // DatabaseType is 3 when the connection changed and stays 0 (the local file) when it did
        // not.
        QCOMPARE(StoredSettings().value(u"DatabaseType"_s).toInt(), changeHost ? 3 : 0);
    }

    // Start-up's "change the database settings": the database page alone; OK hands the values back
    // for the data module to save, Cancel changes nothing.
    void startupEditsTheDatabaseSettingsOnly_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void startupEditsTheDatabaseSettingsOnly()
    {
        QFETCH(bool, accept);
        // A separate registry that is not the data module's, so the case can show the dialog edits
        // only this object.
        TAppRegistry settings;
        settings.DatabaseType = 9; // not a known type: one must be chosen
        settings.DatabaseName = u"/tmp/old.db"_s;
        // EditDatabaseSettings is modal as well, so the work runs once its loop has started.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TfrmAppOptions*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* pages = Child<QTabWidget>(dialog, u"pcAppOptions"_s);
            for (int i = 0; i < pages->count(); ++i)
                QCOMPARE(pages->isTabVisible(i), i == 2);
            // The unknown type 9 is shown as choice 0, the local file, on the first show.
            QCOMPARE(Child<QComboBox>(dialog, u"cbxDatabase"_s)->currentIndex(), 0); // local chosen on show
            Child<QComboBox>(dialog, u"cbxDatabase"_s)->setCurrentIndex(1);
            // The host with a "/3050" part is kept as typed, since the assertions below expect it
            // unchanged.
            Retype(Child<QLineEdit>(dialog, u"edtHost"_s), u"fb.example.com/3050"_s);
            Retype(Child<QLineEdit>(dialog, u"edtDatabaseName"_s), u"/srv/kronvik.fdb"_s);
            Retype(Child<QLineEdit>(dialog, u"edtUserName"_s), u"SYSDBA"_s);
            QTest::mouseClick(Child<QPushButton>(dialog, accept ? u"btnOk"_s : u"btnCancel"_s),
                              Qt::LeftButton);
        });
        // True for OK, false for Cancel. With OK the typed values are written into `settings`;
        // with Cancel `settings` keeps its old values.
        QCOMPARE(EditDatabaseSettings(settings), accept);
        QCOMPARE(settings.DatabaseType, accept ? 1 : 9);
        QCOMPARE(settings.HostName, accept ? u"fb.example.com/3050"_s : QString());
        QCOMPARE(settings.DatabaseName, accept ? u"/srv/kronvik.fdb"_s : u"/tmp/old.db"_s);
        QCOMPARE(settings.UserName, accept ? u"SYSDBA"_s : QString());
        // The dialog wrote nothing to the stored settings in either row.
        QVERIFY(!StoredSettings().contains(u"HostName"_s)); // saving is the caller's
    }

    void serverConnectionTest_data()
    {
        QTest::addColumn<int>("dialect");
        // The dialect numbers are also the positions of the matching entries in the database
        // choice, which the case relies on below.
        QTest::newRow("mariadb") << TestServers::DialectMySql;
        QTest::newRow("firebird") << TestServers::DialectInterbase;
        QTest::newRow("postgres") << TestServers::DialectPostgres;
    }
    void serverConnectionTest()
    {
        QFETCH(int, dialect);
        // Each case makes its own database on the loopback server and removes it through the scope
        // guard, including when a check fails part way.
        const auto server = TestServers::CreateDatabase(dialect, u"optionsform"_s);
        TESTSERVERS_REQUIRE(server);
        const auto drop = qScopeGuard([&] { TestServers::DropDatabase(*server); });
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        // The dialect number is used directly as the choice index, so the order of the choices
        // must match the dialect values.
        Child<QComboBox>(&dialog, u"cbxDatabase"_s)->setCurrentIndex(server->dialect);
        // The port is written after a colon in the host field.
        Retype(Child<QLineEdit>(&dialog, u"edtHost"_s), server->host + u':' + QString::number(server->port));
        Retype(Child<QLineEdit>(&dialog, u"edtDatabaseName"_s), server->database);
        Retype(Child<QLineEdit>(&dialog, u"edtUserName"_s), server->user);
        // A wrong password first, so the first test must fail with a login error.
        Retype(Child<QLineEdit>(&dialog, u"edtPassword"_s), u"wrong"_s);
        auto* test = Child<QPushButton>(&dialog, u"btnTestConnection"_s);
        auto* details = Child<QPlainTextEdit>(&dialog, u"txtDatabaseDetails"_s);

        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY(answers.Texts()[0].startsWith(u"The connection to the database failed."_s));
        // The server's own text goes to the details box, which is now shown, and is not repeated
        // in the message.
        QVERIFY(!details->isHidden() && !details->toPlainText().isEmpty());
        QVERIFY(!answers.Texts()[0].contains(details->toPlainText()));

        // The right password: the tables are missing, created on Yes.
        Retype(Child<QLineEdit>(&dialog, u"edtPassword"_s), server->password);
        // The right password reaches a database without the program's tables. The queued Yes
        // answers the question whether to create them.
        answers.QueueYes();
        QTest::mouseClick(test, Qt::LeftButton);
        // Texts so far: [0] the earlier failure, [1] the question, [2] the success. The details
        // box is hidden again after the success.
        QCOMPARE(answers.Texts().size(), 3);
        QVERIFY(answers.Texts()[1].endsWith(u"Do you want to create them now?"_s));
        QCOMPARE(answers.Texts()[2], u"The tables have been created successfully!"_s);
        QVERIFY(details->isHidden());
        QTest::mouseClick(test, Qt::LeftButton);
        // A third test finds the tables. `value` returns an empty string if no fourth message
        // came, so the check fails instead of reading past the end.
        QVERIFY(answers.Texts().value(3).contains(u"holds the program's tables"_s));
    }

    // The local file read whole for damage on demand: the program's own file is in good order; a
    // copy with a page overwritten, and a file that is no database at all, are named as damaged.
    // The check writes nothing, so the damaged copy stays exactly as it was.
    void localFileCheck_data()
    {
        // "" checks the program's own file. "page" checks a copy with one page overwritten. "text"
        // checks a copy replaced by a line of text.
        QTest::addColumn<QString>("damage"); // "", "page" or "text"
        QTest::addColumn<QString>("verdict");
        QTest::newRow("good") << QString() << u"is in good order"_s;
        QTest::newRow("overwritten page") << u"page"_s << u"is damaged"_s;
        QTest::newRow("not a database") << u"text"_s << u"is damaged"_s;
    }
    void localFileCheck()
    {
        QFETCH(QString, damage);
        QFETCH(QString, verdict);
        QString file = AppData().AppRegistry().DatabaseName;
        if (!damage.isEmpty()) {
            // The damage is done to a copy in the temporary folder, so the database the data
            // module uses stays intact.
            const QString copy = m_files->filePath(u"damaged.db"_s);
            QVERIFY(QFile::copy(file, copy));
            QFile broken(copy);
            QVERIFY(broken.open(QIODevice::ReadWrite));
            if (damage == u"page"_s) {
                // The file must be longer than three blocks of 4096 bytes, so the overwrite below
                // lands inside it and does not extend it.
                QVERIFY(broken.size() > 3 * 4096);
                broken.seek(4096); // the second page of the schema's tables, past the file's header
                // The 4096 bytes after the first 4096 are overwritten with a single repeated byte.
                broken.write(QByteArray(4096, '\xAB'));
            } else {
                // Truncated to nothing, then given a line of text, so the file has no database
                // header at all.
                broken.resize(0);
                broken.write("Not a database, whatever its name says.\n");
            }
            broken.close();
            file = copy;
        }
        // The bytes before the check. They are compared afterwards to prove the check wrote
        // nothing. An unreadable file gives an empty array.
        const QByteArray before = [&] {
            QFile read(file);
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        }();

        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        auto* check = Child<QPushButton>(&dialog, u"btnCheckDatabaseFile"_s);
        QVERIFY(!check->isHidden());
        // Typing the path into the name field chooses which file the check reads.
        Retype(Child<QLineEdit>(&dialog, u"edtDatabaseName"_s), file);
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        const QString message = answers.Texts()[0];
        // The message names the file with native separators, followed at once by the row's
        // verdict.
        QVERIFY2(message.contains(QDir::toNativeSeparators(file) + u' ' + verdict), qPrintable(message));
        // The same text is kept on the page as the last result after the box is closed.
        QCOMPARE(Child<QLabel>(&dialog, u"lblDatabaseResult"_s)->text(), message);
        // What the check found goes to the details, under the verdict, never into it.
        auto* details = Child<QPlainTextEdit>(&dialog, u"txtDatabaseDetails"_s);
        QCOMPARE(details->isHidden(), damage.isEmpty());
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QVERIFY(read.readAll() == before);

        // Only a local file has one to check.
        Child<QComboBox>(&dialog, u"cbxDatabase"_s)->setCurrentIndex(3);
        // With a server chosen there is no file to check, so the button is hidden.
        QVERIFY(check->isHidden());
    }

    // ---- Web access ----------------------------------------------------------------------------

    // The page's values go to this computer's settings, byte for byte, and come back in a new dialog.
    void webSettingsSaveAndLoad()
    {
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        // A folder name with spaces and non-ASCII letters. Retype inserts such a path, so the
        // stored path must keep every character.
        const QString folder = m_files->filePath(u"certificados de la tienda ñ"_s);
        const TCertificatePair pair = MakeCertificatePair(folder);
        const QString networks = u"192.168.1.0/24, fd00::/8"_s;
        TModalAnswers answers;
        {
            TfrmAppOptions dialog(AppData());
            dialog.show();
            FillWebPage(&dialog, u"0.0.0.0"_s, u"9443"_s, pair.Certificate, pair.Key, networks);
            ClickOk(&dialog);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(answers.Texts(), QStringList{u"The new settings have been saved successfully."_s});
        QSettings stored = StoredSettings();
        QCOMPARE(stored.value(u"WebEnabled"_s).toInt(), 1);
        QCOMPARE(stored.value(u"WebAddress"_s).toString(), u"0.0.0.0"_s);
        QCOMPARE(stored.value(u"WebPort"_s).toInt(), 9443);
        QCOMPARE(stored.value(u"WebCertificate"_s).toString(), pair.Certificate);
        QCOMPARE(stored.value(u"WebKey"_s).toString(), pair.Key);
        QCOMPARE(stored.value(u"WebAllowedNetworks"_s).toString(), networks);

        // A file named relative to where the program runs is kept as the one checked: the service
        // starts elsewhere.
        {
            // The current folder is restored by the scope guard even if a check fails, since later
            // cases resolve paths against it.
            const QString here = QDir::currentPath();
            const auto back = qScopeGuard([&] { QDir::setCurrent(here); });
            QDir::setCurrent(folder);
            TfrmAppOptions relative(AppData());
            relative.show();
            // Bare file names that only resolve while the current folder is the pair's folder.
            Retype(Child<QLineEdit>(&relative, u"edtWebCertificate"_s), u"certificate.pem"_s);
            Retype(Child<QLineEdit>(&relative, u"edtWebKey"_s), u"key.pem"_s);
            ClickOk(&relative);
            QCOMPARE(relative.result(), int(QDialog::Accepted));
        }
        // The stored value is the full path of the file that was checked, so a process starting in
        // another folder still finds it.
        QCOMPARE(StoredSettings().value(u"WebCertificate"_s).toString(), pair.Certificate);
        QCOMPARE(StoredSettings().value(u"WebKey"_s).toString(), pair.Key);

        TfrmAppOptions again(AppData());
        QVERIFY(Child<QCheckBox>(&again, u"chkWebEnabled"_s)->isChecked());
        QCOMPARE(Child<QComboBox>(&again, u"cmbWebAddress"_s)->currentText(), u"0.0.0.0"_s);
        QCOMPARE(Child<QLineEdit>(&again, u"edtWebPort"_s)->text(), u"9443"_s);
        QCOMPARE(Child<QLineEdit>(&again, u"edtWebCertificate"_s)->text(), pair.Certificate);
        QCOMPARE(Child<QLineEdit>(&again, u"edtWebKey"_s)->text(), pair.Key);
        QCOMPARE(Child<QLineEdit>(&again, u"edtWebAllowedNetworks"_s)->text(), networks);
        // The reopened dialog shows the fingerprint of the stored certificate.
        QCOMPARE(Child<QLabel>(&again, u"lblWebFingerprint"_s)->text(),
                 u"Certificate fingerprint (SHA-256): "_s + pair.Fingerprint);

        // Switched off, the fields rest and are not checked: a stored value the service would refuse
        // does not hold up the other pages.
        Child<QCheckBox>(&again, u"chkWebEnabled"_s)->setChecked(false);
        // Unchecking disables the fields, port included.
        QVERIFY(!Child<QLineEdit>(&again, u"edtWebPort"_s)->isEnabled());
        // `setText` changes a disabled field programmatically. "intranet" would be refused as a
        // network while the page is on (see badWebValueIsRefused).
        Child<QLineEdit>(&again, u"edtWebAllowedNetworks"_s)->setText(u"intranet"_s);
        // This dialog was built but not shown yet, so it is shown before OK to go through the same
        // path as the other saves.
        again.show();
        ClickOk(&again);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(StoredSettings().value(u"WebEnabled"_s).toInt(), 0);
    }

    // A value the web pages could not start with is named on the page, its field shown, and
    // nothing is saved. "<cert>" and "<key>" stand for a good pair, "<other key>" for another's key.
    void badWebValueIsRefused_data()
    {
        // One row per refused value: the five web fields, the field that must receive the focus,
        // and the exact message.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("networks");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Good values but for the one a row names.
        struct TPage {
            QString address = u"0.0.0.0"_s;
            QString port = u"8443"_s;
            QString certificate{};
            QString key{};
            QString networks = u"192.168.1.0/24"_s;
        };
        // Writes the page's five values and the expected field and message as one data row.
        const auto row = [](const char* name, const TPage& page, const QString& field, const QString& message) {
            QTest::newRow(name) << page.address << page.port << page.certificate << page.key << page.networks
                                << field << message;
        };
        // Port 0, 65536 and an empty port all get this one message for the 1 to 65535 range.
        const QString badPort = u"The port of the web pages must be a number from 1 to 65535."_s;
        row("port 0", {.port = u"0"_s}, u"edtWebPort"_s, badPort);
        row("port 65536", {.port = u"65536"_s}, u"edtWebPort"_s, badPort);
        row("no port", {.port = QString()}, u"edtWebPort"_s, badPort);
        // 300 is outside an address part's 0 to 255 range, so the address is refused.
        row("address out of range", {.address = u"192.168.1.300"_s}, u"cmbWebAddress"_s,
            u"\"192.168.1.300\" is not an address the web pages can listen on."_s);
        row("host name as address", {.address = u"intranet"_s}, u"cmbWebAddress"_s,
            u"\"intranet\" is not an address the web pages can listen on."_s);
        // One bad entry in a comma-separated list is enough, and the message quotes only that
        // entry.
        row("name among the networks", {.networks = u"10.0.0.0/8, intranet"_s}, u"edtWebAllowedNetworks"_s,
            u"\"intranet\" is not a network (such as 192.168.1.0/24) for the web pages."_s);
        // An IPv4 prefix has at most 32 bits, so /33 is refused.
        row("prefix too long", {.networks = u"192.168.1.0/33"_s}, u"edtWebAllowedNetworks"_s,
            u"\"192.168.1.0/33\" is not a network (such as 192.168.1.0/24) for the web pages."_s);
        // Only separators and spaces leave no network, which gets its own message.
        row("no network", {.networks = u" , "_s}, u"edtWebAllowedNetworks"_s,
            u"Please name the networks the web pages may be opened from, such as 192.168.1.0/24."_s);
        // A certificate without a key puts the focus on the key field, the one that is missing.
        row("certificate without key", {.certificate = u"<cert>"_s}, u"edtWebKey"_s,
            u"Give both the certificate and its key for the web pages, or neither."_s);
        row("missing certificate", {.certificate = u"/nonexistent/office.pem"_s, .key = u"<key>"_s},
            u"edtWebCertificate"_s,
            u"The web pages' certificate or key /nonexistent/office.pem could not be read."_s);
        // The folder placeholder is replaced by the temporary folder itself, which exists but is
        // not a readable file.
        row("folder as certificate", {.certificate = u"<folder>"_s, .key = u"<key>"_s}, u"edtWebCertificate"_s,
            u"The web pages' certificate or key <folder> could not be read."_s);
        row("key as certificate", {.certificate = u"<key>"_s, .key = u"<key>"_s}, u"edtWebCertificate"_s,
            u"The file <key> holds no certificate."_s);
        // Giving the certificate for both files is refused for its key file, though the focus goes
        // to the certificate field.
        row("certificate as key", {.certificate = u"<cert>"_s, .key = u"<cert>"_s}, u"edtWebCertificate"_s,
            u"The file <cert> holds no private key the web pages can use."_s);
        // Two valid files from different pairs are refused as not belonging together.
        row("another certificate's key", {.certificate = u"<cert>"_s, .key = u"<other key>"_s},
            u"edtWebCertificate"_s, u"The key <other key> does not belong to the certificate <cert>."_s);
    }
    // The placeholders in the row's paths and message are replaced with this case's real files
    // before use, so the expected message holds the same paths the dialog saw.
    void badWebValueIsRefused()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, certificate);
        QFETCH(QString, key);
        QFETCH(QString, networks);
        QFETCH(QString, field);
        QFETCH(QString, message);
        // Short paths: the message box cuts a path wider than itself (the whole text is in its details).
        const QTemporaryDir files(QDir::tempPath() + u"/w-XXXXXX"_s);
        // The two pairs are in separate subfolders "a" and "b" of the short folder, so their key
        // files have different paths.
        const TCertificatePair pair = MakeCertificatePair(files.filePath(u"a"_s));
        const TCertificatePair other = MakeCertificatePair(files.filePath(u"b"_s));
        const auto place = [&](QString text) {
            return text.replace(u"<cert>"_s, pair.Certificate)
                .replace(u"<other key>"_s, other.Key)
                .replace(u"<key>"_s, pair.Key)
                .replace(u"<folder>"_s, files.path());
        };
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        FillWebPage(&dialog, address, port, place(certificate), place(key), networks);
        ClickOk(&dialog);
        // Exactly one box, with the placeholders replaced in the expected text as well.
        QCOMPARE(answers.Texts(), QStringList{place(message)});
        QVERIFY(dialog.isVisible());
        // The dialog switches to the web page, whose index is `opWeb`.
        QCOMPARE(Child<QTabWidget>(&dialog, u"pcAppOptions"_s)->currentIndex(), int(opWeb));
        QWidget* shown = Child<QWidget>(&dialog, field);
        // For the address the focus lands in the combo box's line edit, whose parent is the named
        // control, so either widget is accepted.
        QVERIFY(dialog.focusWidget() == shown || dialog.focusWidget()->parentWidget() == shown);
        // WebEnabled is absent, so nothing from the page was saved.
        QVERIFY(!StoredSettings().contains(u"WebEnabled"_s));
    }

    // The page says which certificate the pages show and where a phone finds them, as the fields
    // change.
    void webNotesFollowTheFields()
    {
        TfrmAppOptions dialog(AppData());
        auto* fingerprint = Child<QLabel>(&dialog, u"lblWebFingerprint"_s);
        auto* phone = Child<QLabel>(&dialog, u"lblWebPhone"_s);
        // Before any certificate exists, the note says one will be made.
        QCOMPARE(fingerprint->text(),
                 u"A certificate of this computer's own will be made when the web pages first start."_s);
        // The phone note is hidden while web access is off.
        QVERIFY(phone->isHidden()); // the pages are off

        // Once the service has made its own, that one is shown; a pair of the administrator's
        // replaces it as soon as both files are named.
        const TCertificatePair own = MakeCertificatePair(QFileInfo(WebCertificate::DefaultCertificatePath()).path());
        const TCertificatePair office = MakeCertificatePair(m_files->filePath(u"office"_s));
        QVERIFY(own.Fingerprint != office.Fingerprint);
        // Empty certificate and key, so the page falls back to the service's own certificate.
        FillWebPage(&dialog, u"127.0.0.1"_s, u"8443"_s, QString(), QString(), u"127.0.0.0/8"_s);
        QCOMPARE(fingerprint->text(), u"Certificate fingerprint (SHA-256): "_s + own.Fingerprint);
        Retype(Child<QLineEdit>(&dialog, u"edtWebCertificate"_s), office.Certificate);
        // With only the certificate named, the fingerprint label shows the rule that both or
        // neither must be given.
        QCOMPARE(fingerprint->text(), u"Give both the certificate and its key for the web pages, or neither."_s);
        Retype(Child<QLineEdit>(&dialog, u"edtWebKey"_s), office.Key);
        QCOMPARE(fingerprint->text(), u"Certificate fingerprint (SHA-256): "_s + office.Fingerprint);

        QVERIFY(!phone->isHidden());
        // A loopback address: the note gives the local address with the port and says how to reach
        // phones.
        QCOMPARE(phone->text(), u"Only this computer can open the pages, at https://127.0.0.1:8443. For phones, "
                                "listen on 0.0.0.0 or on this computer's network address."_s);
        Retype(Child<QComboBox>(&dialog, u"cmbWebAddress"_s)->lineEdit(), u"192.0.2.10"_s);
        // The listening address is set, but the allowed networks still cover only loopback, so the
        // note says phones cannot reach the pages.
        QCOMPARE(phone->text(), u"None of this computer's network addresses is in the allowed networks: phones "
                                "cannot open the pages."_s);
        Retype(Child<QLineEdit>(&dialog, u"edtWebAllowedNetworks"_s), u"192.0.2.0/24"_s);
        // Once the network holds the address, the note gives the address and port a phone opens.
        QCOMPARE(phone->text(), u"On a phone in an allowed network, open https://192.0.2.10:8443"_s);
        // The notes speak the language chosen on the first page at once.
        Child<QComboBox>(&dialog, u"cmbAppLanguage"_s)->setCurrentIndex(1);
        // Choosing the second language rewrites both notes at once, before anything is saved.
        QCOMPARE(phone->text(), u"En un teléfono de una red permitida, abra https://192.0.2.10:8443"_s);
        QVERIFY(fingerprint->text().startsWith(u"Huella digital del certificado (SHA-256): "_s));
        // The language choice is put back to the first entry before the dialog is destroyed.
        Child<QComboBox>(&dialog, u"cmbAppLanguage"_s)->setCurrentIndex(0);
    }

    // Browse... puts the chosen file into its field.
    void browseChoosesTheCertificateFiles()
    {
        const TCertificatePair pair = MakeCertificatePair(m_files->filePath(u"pair"_s));
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        Child<QCheckBox>(&dialog, u"chkWebEnabled"_s)->setChecked(true);
        // One queued handler per Browse button, each used by the file dialog that button opens.
        for (const auto& [button, file] : {std::pair{u"btnWebCertificate"_s, pair.Certificate},
                                           std::pair{u"btnWebKey"_s, pair.Key}}) {
            answers.Queue([file](QWidget* modal) {
                // The handler expects a QFileDialog and types into its "fileNameEdit". That lookup
                // needs Qt's own widget-based dialog; Child ends the run if the edit is not there.
                QVERIFY(qobject_cast<QFileDialog*>(modal));
                Child<QLineEdit>(modal, u"fileNameEdit"_s)->setText(file); // typed, then Open
                static_cast<QDialog*>(modal)->accept();
            });
            QTest::mouseClick(Child<QPushButton>(&dialog, button), Qt::LeftButton);
        }
        // Both queued handlers were used, so each button opened exactly one dialog.
        QCOMPARE(answers.Pending(), 0);
        QCOMPARE(Child<QLineEdit>(&dialog, u"edtWebCertificate"_s)->text(), pair.Certificate);
        QCOMPARE(Child<QLineEdit>(&dialog, u"edtWebKey"_s)->text(), pair.Key);
        // The fingerprint note updates from the files Browse put in, just as it does from typing.
        QCOMPARE(Child<QLabel>(&dialog, u"lblWebFingerprint"_s)->text(),
                 u"Certificate fingerprint (SHA-256): "_s + pair.Fingerprint);
    }

    // A tablet is registered under a name, its key shown once and copied; it is listed as never used
    // until it signs in, and revoked after a confirmation, its key no longer working.
    void tabletsAreRegisteredListedAndRevoked()
    {
        // The name holds an em dash and accented letters, and it is typed after two spaces. The
        // list and the key lookup below expect it without those spaces.
        const QString name = u"Caja 1 — entrada"_s;
        QString key;
        TModalAnswers answers;
        answers.Queue([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), u"TfrmRegisterTablet"_s);
            Retype(Child<QLineEdit>(modal, u"edtTabletName"_s), u"  "_s + name);
            QTest::mouseClick(Child<QPushButton>(modal, u"btnRegister"_s), Qt::LeftButton);
            auto* shown = Child<QLineEdit>(modal, u"edtTabletKey"_s);
            // The key is shown once, read-only, with notes that it is shown only now and where the
            // tablet enters it.
            QVERIFY(!shown->isHidden() && shown->isReadOnly());
            QVERIFY(Child<QLabel>(modal, u"lblKeyNote"_s)->text().contains(u"shown only now"_s));
            QVERIFY(Child<QLabel>(modal, u"lblPairNote"_s)->text().endsWith(u"/pair and enter the key."_s));
            QTest::mouseClick(Child<QPushButton>(modal, u"btnCopyKey"_s), Qt::LeftButton);
            // The copy button puts the key on the clipboard. The same text is used below to
            // identify the tablet.
            key = QGuiApplication::clipboard()->text();
            QCOMPARE(key, shown->text());
            QTest::mouseClick(Child<QPushButton>(modal, u"btnClose"_s), Qt::LeftButton);
        });
        TfrmAppOptions dialog(AppData());
        dialog.show();
        auto* tablets = Child<QTreeWidget>(&dialog, u"lvTablets"_s);
        auto* revoke = Child<QPushButton>(&dialog, u"btnRevokeTablet"_s);
        // No tablets yet, and revoking needs a chosen row.
        QCOMPARE(tablets->topLevelItemCount(), 0);
        QVERIFY(!revoke->isEnabled());
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnRegisterTablet"_s), Qt::LeftButton);
        QCOMPARE(answers.Pending(), 0);

        QCOMPARE(tablets->topLevelItemCount(), 1);
        QCOMPARE(tablets->topLevelItem(0)->text(0), name);
        // The first column holds the name, the second is filled, and the third says "never" until
        // the tablet signs in.
        QVERIFY(!tablets->topLevelItem(0)->text(1).isEmpty());
        QCOMPARE(tablets->topLevelItem(0)->text(2), u"never"_s);
        // The new tablet's row is selected, so revoking is possible at once.
        QVERIFY(revoke->isEnabled()); // the new one is chosen
        // A separate TWebDevices on the same data module checks what was stored. `value_or` gives
        // an empty device when the key is unknown.
        TWebDevices devices(AppData());
        QCOMPARE(devices.Identify(key).value_or(TWebDevice()).Name, name); // as copied, dashes and all
        // A successful registration shows no message box.
        QVERIFY(answers.Texts().isEmpty());

        // The same name again: refused, saying nothing was registered.
        answers.Queue([&](QWidget* modal) {
            Retype(Child<QLineEdit>(modal, u"edtTabletName"_s), name);
            QTest::mouseClick(Child<QPushButton>(modal, u"btnRegister"_s), Qt::LeftButton);
            // A duplicate name is refused before any key is made, so the key field stays hidden.
            QVERIFY(Child<QLineEdit>(modal, u"edtTabletKey"_s)->isHidden());
            QTest::mouseClick(Child<QPushButton>(modal, u"btnCancel"_s), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnRegisterTablet"_s), Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY2(answers.Texts()[0].startsWith(u"The tablet was NOT registered.\n\nA device called"_s),
                 qPrintable(answers.Texts()[0]));
        // Still one device, so the refused name was not stored a second time.
        QCOMPARE(devices.List().size(), 1);

        // Revoked only once confirmed.
        answers.Clear();
        // The first click gets No and keeps the tablet. The second gets Yes and removes it.
        answers.QueueNo();
        answers.QueueYes();
        QTest::mouseClick(revoke, Qt::LeftButton);
        QCOMPARE(tablets->topLevelItemCount(), 1);
        QTest::mouseClick(revoke, Qt::LeftButton);
        // The second text is the confirmation question, naming the tablet and saying that punches
        // are kept.
        QCOMPARE(answers.Texts().value(1),
                 u"Revoke the tablet \"%1\"? Its key stops working at once; its punches are kept."_s.arg(name));
        QCOMPARE(tablets->topLevelItemCount(), 0);
        QVERIFY(!revoke->isEnabled());
        // Identify finds nothing for the revoked key.
        QVERIFY(!devices.Identify(key));
    }

    // ---- E-mail test --------------------------------------------------------------------------

    // The account test against the loopback mail servers: a message to the address itself, sent
    // with the entered settings after a real login; a failure says so first, with the cause in plain
    // words and the servers' text in the details.
    void emailAccountTest_data()
    {
        QTest::addColumn<int>("smtp");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<bool>("requireTls");
        QTest::addColumn<bool>("sent");
        using MailTestServers::TSmtp;
        // Columns: the SMTP server mode, whether the password is wrong, the require-TLS box, and
        // whether the message must arrive.
        QTest::newRow("STARTTLS") << int(TSmtp::StartTls) << false << true << true;
        QTest::newRow("implicit TLS") << int(TSmtp::Implicit) << false << true << true;
        QTest::newRow("wrong password") << int(TSmtp::StartTls) << true << false << false;
        // TLS is required but the server offers none, so nothing may be sent.
        QTest::newRow("TLS required, server without") << int(TSmtp::Plain) << false << true << false;
    }
    void emailAccountTest()
    {
        QFETCH(int, smtp);
        QFETCH(bool, wrongPassword);
        QFETCH(bool, requireTls);
        QFETCH(bool, sent);
        REQUIRE_MAIL_SERVERS();
        // Unsetting this variable means the office's certificate comes only from the page's field.
        qunsetenv("HORAVANT_MAIL_CA_FILE"); // the office's certificate comes from the page
        const TMailAccount account = MailTestServers::Account(MailTestServers::TSmtp(smtp));
        // An address unique to this run, so only messages from this case are counted at the
        // servers.
        const QString address = MailTestServers::UniqueAddress(u"options"_s);
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), address);
        Retype(Child<QLineEdit>(&dialog, u"edtPopServer"_s), account.PopServer);
        Retype(Child<QLineEdit>(&dialog, u"edtPopPort"_s), QString::number(account.PopPort));
        Retype(Child<QLineEdit>(&dialog, u"edtSMTPServer"_s), account.SMTPServer);
        Retype(Child<QLineEdit>(&dialog, u"edtSMTPPort"_s), QString::number(account.SMTPPort));
        Retype(Child<QLineEdit>(&dialog, u"edtEmailUsername"_s), account.UserName);
        // The wrong-password row fails at the login.
        Retype(Child<QLineEdit>(&dialog, u"edtEmailPassword"_s),
               wrongPassword ? u"wrong"_s : account.Password);
        Child<QCheckBox>(&dialog, u"chkEmailRequireTLS"_s)->setChecked(requireTls);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailCaFile"_s), account.CaFile);
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnTestEmail"_s), Qt::LeftButton);

        // Exactly one box whether the test succeeds or fails.
        QCOMPARE(answers.Texts().size(), 1);
        auto* details = Child<QPlainTextEdit>(&dialog, u"txtEmailDetails"_s);
        if (sent) {
            QCOMPARE(answers.Texts()[0], u"A test e-mail has been sent successfully!"_s);
            const auto received = MailTestServers::MessagesTo(address);
            QCOMPARE(received.size(), 1);
            // The server saw a login with the entered user and a TLS connection, and the message
            // body holds the test text.
            QCOMPARE(received[0].login, account.UserName);
            QVERIFY(received[0].tls);
            QVERIFY(received[0].content.contains(u"Email Configuration Test."_s));
            QVERIFY(details->isHidden());
        } else {
            QVERIFY2(answers.Texts()[0].startsWith(u"Incorrect settings! E-mail test failed.\n\n"_s),
                     qPrintable(answers.Texts()[0]));
            QVERIFY(!details->isHidden() && !details->toPlainText().isEmpty());
            // On failure the servers' text is in the shown details and not in the message. Nothing
            // was delivered to the address.
            QVERIFY(!answers.Texts()[0].contains(details->toPlainText()));
            QVERIFY(MailTestServers::MessagesTo(address).isEmpty());
        }
        // OK stays enabled after the test, whatever its result.
        QVERIFY(Child<QPushButton>(&dialog, u"btnOk"_s)->isEnabled());
    }

    // A server nobody listens on fails at once, with the same message.
    void unreachableMailServer()
    {
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        dialog.show();
        Retype(Child<QLineEdit>(&dialog, u"edtEmailAddress"_s), u"clock@example.com"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtPopServer"_s), u"127.0.0.1"_s);
        // Port 1 on loopback, where nothing listens, so the connection is refused at once.
        Retype(Child<QLineEdit>(&dialog, u"edtPopPort"_s), u"1"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtSMTPServer"_s), u"127.0.0.1"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtSMTPPort"_s), u"1"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailUsername"_s), u"clock"_s);
        Retype(Child<QLineEdit>(&dialog, u"edtEmailPassword"_s), u"secret"_s);
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnTestEmail"_s), Qt::LeftButton);
        QCOMPARE(answers.Texts().size(), 1);
        QVERIFY(answers.Texts()[0].startsWith(u"Incorrect settings! E-mail test failed."_s));
        // Even a refused connection fills the details with the cause.
        QVERIFY(!Child<QPlainTextEdit>(&dialog, u"txtEmailDetails"_s)->toPlainText().isEmpty());
    }

    // ---- Fingerprint reader (libfprint's virtual readers) ------------------------------------------

    // A station on the automation server starts nothing of libfprint, neither at start-up nor when
    // its options are shown (no earlier case chooses libfprint); choosing libfprint lists its readers, and OK keeps the
    // choice and makes it the station's reader at once.
    void choosingLibfprintListsItsReadersAndTakesOneUp()
    {
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        // This attaches the station's reader. With the stored settings of a fresh database it is
        // the automation server kind.
        AttachReader(AppData());
        QCOMPARE(TStationDevices::Of(AppData()).Reader()->Kind(), TReaderKind::AutomationServer);
        TModalAnswers answers;
        {
            TfrmAppOptions dialog(AppData());
            dialog.show();
            Child<QTabWidget>(&dialog, u"pcAppOptions"_s)->setCurrentIndex(opReader);
            QVERIFY(Child<QRadioButton>(&dialog, u"rbReaderServer"_s)->isChecked());
            // With the automation server chosen, the libfprint list is disabled and empty, and
            // libfprint has not been started.
            QVERIFY(!Child<QListWidget>(&dialog, u"lstFprintReaders"_s)->isEnabled());
            QVERIFY(Rows(&dialog).isEmpty());
            QVERIFY(!TFprintReader::Started());

            // Choosing libfprint starts it and fills the list. The first row is the entry for the
            // first reader found, not tied to a driver.
            Child<QRadioButton>(&dialog, u"rbReaderFprint"_s)->click();
            QVERIFY(TFprintReader::Started());
            QCOMPARE(Rows(&dialog).value(0), u"The first reader found"_s);
            ChooseDriver(&dialog, u"virtual_device"_s);
            QCOMPARE(Status(&dialog), u"The reader is ready."_s);
            QTest::mouseClick(Child<QPushButton>(&dialog, u"btnOk"_s), Qt::LeftButton);
        }
        QCOMPARE(StoredSettings().value(u"ReaderKind"_s).toInt(), int(TReaderKind::Libfprint));
        QCOMPARE(StoredSettings().value(u"FprintDriver"_s).toString(), u"virtual_device"_s);
        // The station's reader is changed to the chosen libfprint reader on OK, without a restart.
        QCOMPARE(TStationDevices::Of(AppData()).Reader()->Kind(), TReaderKind::Libfprint);
        QVERIFY(TStationDevices::Of(AppData()).ReaderAvailable());
        QCOMPARE(TStationDevices::Of(AppData()).Reader()->FprintReader()->OpenDriver(), u"virtual_device"_s);

        // Shown again: the choice, and the reader this station holds open is not called busy.
        TfrmAppOptions again(AppData());
        QVERIFY(Child<QRadioButton>(&again, u"rbReaderFprint"_s)->isChecked());
        QVERIFY(Child<QListWidget>(&again, u"lstFprintReaders"_s)->currentItem()->text().endsWith(u"(virtual_device)"_s));
        // The reader this station holds open is reported as this station's, not as busy.
        QCOMPARE(Status(&again), u"This station is using this reader."_s);
        // Back to the automation server: the libfprint reader is let go.
        Child<QRadioButton>(&again, u"rbReaderServer"_s)->click();
        QTest::mouseClick(Child<QPushButton>(&again, u"btnOk"_s), Qt::LeftButton);
        QCOMPARE(StoredSettings().value(u"ReaderKind"_s).toInt(), int(TReaderKind::AutomationServer));
        QCOMPARE(TStationDevices::Of(AppData()).Reader()->Kind(), TReaderKind::AutomationServer);
        TFprintReader freed;
        // A new reader object opens the driver after the switch. Its result is not checked.
        freed.Open(u"virtual_device"_s);
    }

    // What the page says about the reader chosen, and what the user can do about it.
    void statusSaysWhyAReaderCannotBeUsed()
    {
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        // The stored driver is one that no virtual reader provides, so it is listed as not
        // connected.
        AppData().AppRegistry().ReaderKind = int(TReaderKind::Libfprint);
        AppData().AppRegistry().FprintDriver = u"goodixmoc"_s;
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        // A reader chosen earlier and unplugged now stays the choice.
        QVERIFY(Child<QListWidget>(&dialog, u"lstFprintReaders"_s)->currentItem()->text()
                    == u"goodixmoc (not connected)"_s);
        QCOMPARE(Status(&dialog), u"The fingerprint reader \"goodixmoc\" is not connected. Connect it and press Look Again."_s);

        // Held by another program.
        TFprintReader other;
        // A second reader object holds the virtual image driver open, so the page reports the
        // reader as in use by another program.
        other.Open(u"virtual_image"_s);
        ChooseDriver(&dialog, u"virtual_image"_s);
        QCOMPARE(Status(&dialog), u"The fingerprint reader is in use by another program."_s);
        other.Close();
        // After the other holder closes, Look Again rereads the readers and the status becomes
        // ready.
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnFindReaders"_s), Qt::LeftButton);
        QCOMPARE(Status(&dialog), u"The reader is ready."_s);
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnOk"_s), Qt::LeftButton);
        // OK stores the driver chosen in the list.
        QCOMPARE(StoredSettings().value(u"FprintDriver"_s).toString(), u"virtual_image"_s);
    }

    // A reader this user may not open is named as such, with what to do. libfprint's virtual
    // reader cannot make its socket in a folder the user may not write to; root may write
    // anywhere, so as root the case runs again in a process without that power.
    void lockedReaderSaysWhatToDo()
    {
        // As root, and unless this is already the child run, the case runs again in a child
        // process without the override rights and its result is taken as this case's.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("HORAVANT_WITHOUT_DAC_OVERRIDE")) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The variable marks the child run, so the child goes on to the case itself instead of
            // starting another child.
            environment.insert(u"HORAVANT_WITHOUT_DAC_OVERRIDE"_s, u"1"_s);
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            // setpriv removes the two rights from the bounding set and clears the inheritable
            // capabilities before running this test program with only this case's name.
            child.start(u"setpriv"_s, {u"--bounding-set=-dac_override,-dac_read_search"_s, u"--inh-caps=-all"_s, u"--"_s,
                                       QCoreApplication::applicationFilePath(), u"lockedReaderSaysWhatToDo"_s});
            // The child is given 60000 ms. Its merged output is printed when it exits abnormally
            // or with a nonzero code.
            QVERIFY2(child.waitForFinished(60000), "the case without root's power did not end");
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
            return;
        }
        // The virtual reader's folder loses its write permission, so the virtual reader cannot
        // make its socket there. The scope guard gives the permission back even if a check fails.
        QVERIFY(QFile::setPermissions(m_virtual.Directory(), QFile::ReadOwner | QFile::ExeOwner));
        const auto unlock = qScopeGuard([this] {
            QFile::setPermissions(m_virtual.Directory(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        AppData().AppRegistry().CompanyName = u"Sol"_s;
        AppData().AppRegistry().ReaderKind = int(TReaderKind::Libfprint);
        AppData().AppRegistry().FprintDriver = u"virtual_device"_s;
        TfrmAppOptions dialog(AppData());
        // The expected text goes through the same `tr` context as the reader's own text, so it
        // matches in whichever language is loaded.
        QCOMPARE(Status(&dialog), TFprintReader::tr("This user may not open the fingerprint reader. Add the user to the "
                                                    "plugdev group (or install the reader's udev rule), then log in "
                                                    "again."));
    }

    // Pictures of every page in both languages for the documentation, when asked for.
    void screenshots()
    {
        // Runs only when the target folder is given in the environment, and is skipped otherwise.
        const QString target = qEnvironmentVariable("HORAVANT_SCREENSHOT_DIR");
        if (target.isEmpty())
            QSKIP("HORAVANT_SCREENSHOT_DIR is not set");
        // One file name per page, in tab order. Eight names for the eight pages that pagesInOrder
        // asserts.
        const QStringList names{u"company"_s,  u"time"_s,  u"database"_s,
                                u"security"_s, u"email"_s, u"access"_s, u"reader"_s, u"web"_s};
        // Language 1 gives the "en" files and language 2 the "es" files.
        for (int language : {1, 2}) {
            AppData().SetLanguage(language);
            AppData().AppRegistry().CompanyName = u"Panadería Sol"_s;
            AppData().AppRegistry().EmailAddress = u"clock@example.com"_s;
            TfrmAppOptions dialog(AppData());
            // The test's temporary folder would show otherwise.
            Child<QLineEdit>(&dialog, u"edtDatabaseName"_s)
                ->setText(u"/home/shop/.local/share/Ostrelo/KronvikClock2/KronvikClock2.db"_s);
            dialog.show();
            auto* pages = Child<QTabWidget>(&dialog, u"pcAppOptions"_s);
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                // A short wait lets the newly chosen page be laid out and painted before it is
                // grabbed.
                QTest::qWait(20);
                const QString file = QDir(target).filePath(
                    u"options-%1-%2.png"_s.arg(names[page], language == 1 ? u"en"_s : u"es"_s));
                QVERIFY(dialog.grab().save(file));
            }
        }
        // The language is set back to 1 for the cases that follow.
        AppData().SetLanguage(1);
    }

private:
    // The data module of the current case's database. It is only valid between `init` and
    // `cleanup`.
    TdtmAppData& AppData() { return m_database->AppData(); }

    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then
    // Replaced in each `init` and released in each `cleanup`.
    std::unique_ptr<TClockTestDatabase> m_database;
    // The per-case temporary folder for sounds, certificates and database copies.
    std::unique_ptr<QTemporaryDir> m_files;
};

// Runs the private slots in the order they are declared. Given a case's name as argument, it runs
// only that case, as lockedReaderSaysWhatToDo's child run does.
QTEST_MAIN(TestFormAppOptions)
#include "tst_fappoptions.moc"
