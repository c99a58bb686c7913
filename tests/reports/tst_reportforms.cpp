// The report dialogs driven on the offscreen platform.
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/reports/ReportFixture.h"
#include "reports/engine/forms/TReportPreview.h"
#include "reports/forms/fReportPreview.h"
#include "reports/forms/fReportSettings.h"
#include "reports/forms/fReportSetup.h"
#include "reports/forms/uReportForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ReportFixture;

namespace
{

// Searches the form's descendants by object name and throws std::runtime_error carrying that name
// instead of returning null. A renamed widget then shows up by its name rather than as a null
// pointer being used.
template <typename T> T* Child(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(name);
    return child;
}

// Checks the first item whose text contains the given text. QVERIFY2 returns only from this
// helper, so a missing item marks the test failed while the caller keeps running.
void Check(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchContains);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    items.first()->setCheckState(Qt::Checked);
}

// Texts are trimmed, so comparisons ignore any spaces before or after an item's text.
QStringList Texts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text().trimmed();
    return texts;
}

} // namespace

// Drives the report settings, setup and preview dialogs against a database filled once. Before
// each test, init() logs in as Zoe at Shop with 2; tests that log in again or log out change that
// only for themselves.
class TestReportForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_database;
    // Receives the printed PDF and the files the preview saves.
    QTemporaryDir m_dir;

    TdtmAppData& AppData() { return m_database->AppData(); }

private slots:
    void initTestCase()
    {
        // Fixes the default locale, so dates and texts in the dialogs do not depend on the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        Fill(*m_database);
    }
    // administratorSelection runs with this login as an administrator. supervisorSeesOwnGroup
    // replaces it with Ana and 1, which gets narrower choices.
    void init() { AppData().Login(Zoe, Shop, 2); }
    // Logging out after each test stops a test's own Login or Logout from reaching the next one.
    void cleanup() { AppData().Logout(); }

    // An administrator may report on everybody, some groups or some employees; Ok waits for a
    // checked item in the lists.
    void administratorSelection()
    {
        TfrmReportSettings settings(AppData());
        settings.SetOptions(ReportOptions(TReportKind::EmployeeTime));
        settings.show();
        auto* ok = Child<QPushButton>(settings, "btnOk");
        auto* list = Child<QListWidget>(settings, "chkInclude");
        QVERIFY(Child<QRadioButton>(settings, "rbAllEmployees")->isChecked());
        // With everybody chosen the list stays hidden, and Ok needs no checked item.
        QVERIFY(!list->isVisible());
        QVERIFY(ok->isEnabled());

        Child<QRadioButton>(settings, "rbSomeGroups")->setChecked(true);
        // Both groups are offered, including Vacía, which has no employees.
        QCOMPARE(Texts(list), (QStringList{u"Shop"_s, u"Vacía"_s}));
        QCOMPARE(Child<QLabel>(settings, "lblGroupTitle")->text(), u"Groups to Include"_s);
        // On the groups choice Ok stays disabled until a group is checked.
        QVERIFY(!ok->isEnabled());
        Check(list, u"Vacía"_s);
        QVERIFY(ok->isEnabled());
        // SelectionText gives the checked ids joined by commas; Vacía alone gives "2".
        QCOMPARE(settings.SelectionText(), u"2"_s);

        // Employees under their group's heading; a group without employees is left out.
        Child<QRadioButton>(settings, "rbSomeEmployees")->setChecked(true);
        // Shop heads its employees, and Vacía is missing because it has no employees.
        QCOMPARE(Texts(list), (QStringList{u"Shop"_s, u"Müller-Ñúñez, Zoë"_s, u"Nobody, Empty"_s, u"Rivera, Ana"_s}));
        QVERIFY(!ok->isEnabled());
        Check(list, u"Rivera"_s);
        Check(list, u"Müller"_s);
        // Rivera was checked before Müller, yet the text reads "10,11". The order of checking does
        // not decide the order of the ids.
        QCOMPARE(settings.SelectionText(), u"10,11"_s);
        Check(Child<QListWidget>(settings, "lbxOptions"), u"One employee per page"_s);
        // The request carries the selection kind, the checked ids and the state of the options
        // list. Only "One employee per page" was checked, so ShowStations stays false.
        const TReportRequest request = settings.Request(TReportKind::EmployeeTime);
        QCOMPARE(request.Selection, TReportSelection::Employees);
        QCOMPARE(request.Ids, (QList<int>{10, 11}));
        QVERIFY(request.OneEmployeePerPage && !request.ShowStations);
    }

    void supervisorSeesOwnGroup()
    {
        // A login with 1 replaces init's login for this test only.
        AppData().Login(Ana, Shop, 1);
        TfrmReportSettings settings(AppData());
        settings.show();
        // This login cannot report on everybody. It starts on groups, offered only Shop.
        QVERIFY(!Child<QRadioButton>(settings, "rbAllEmployees")->isEnabled());
        QVERIFY(Child<QRadioButton>(settings, "rbSomeGroups")->isChecked());
        QCOMPARE(Texts(Child<QListWidget>(settings, "chkInclude")), QStringList{u"Shop"_s});
    }

    // "Period" with the end before the start: "Invalid Date!" and Ok does not close.
    void invalidPeriod()
    {
        TfrmReportSettings settings(AppData());
        settings.show();
        // Choosing Period enables the two date edits.
        Child<QComboBox>(settings, "cmbRange")->setCurrentIndex(TfrmReportSettings::Period);
        auto* start = Child<QDateEdit>(settings, "dtStartRange");
        auto* end = Child<QDateEdit>(settings, "dtEndRange");
        QVERIFY(start->isEnabled() && end->isEnabled());
        // An end before the start shows the invalid-date label (the widget is named
        // lblIvalidDate).
        start->setDate(QDate(2024, 3, 10));
        end->setDate(QDate(2024, 3, 4));
        QVERIFY(Child<QLabel>(settings, "lblIvalidDate")->isVisible());
        // Ok is clicked while the dates are wrong, and the dialog must stay open.
        QTest::mouseClick(Child<QPushButton>(settings, "btnOk"), Qt::LeftButton);
        QVERIFY(settings.isVisible());
        end->setDate(QDate(2024, 3, 10));
        QVERIFY(!Child<QLabel>(settings, "lblIvalidDate")->isVisible());
        QTest::mouseClick(Child<QPushButton>(settings, "btnOk"), Qt::LeftButton);
        // Once the end is no longer before the start, the same click accepts the dialog.
        QCOMPARE(settings.result(), int(QDialog::Accepted));
    }

    // "My Punch Card": no selection shown, the one employee, Ok as soon as the dates are valid.
    void fixedEmployee()
    {
        // Logged out, so the fixed-employee path must not depend on a current user.
        AppData().Logout();
        TfrmReportSettings settings(AppData());
        settings.SetFixedEmployee(Ana);
        settings.show();
        QVERIFY(!Child<QWidget>(settings, "rgEmployeeSelection")->isVisible());
        QVERIFY(!Child<QListWidget>(settings, "chkInclude")->isVisible());
        QVERIFY(Child<QPushButton>(settings, "btnOk")->isEnabled());
        // The request's ids hold only the fixed employee, even though no list was shown.
        QCOMPARE(settings.Request(TReportKind::EmployeeTime).Ids, QList<int>{Ana});
    }

    void punctualityHasNoSingleEmployeesNorOptions()
    {
        TfrmReportSettings settings(AppData());
        settings.SetOptions(ReportOptions(TReportKind::Punctuality));
        // Only the single-employee choice is disabled; the other choices are left as they are.
        settings.DisableSomeEmployees();
        settings.show();
        QVERIFY(!Child<QRadioButton>(settings, "rbSomeEmployees")->isEnabled());
        // The options list is hidden because punctuality has no options.
        QVERIFY(!Child<QListWidget>(settings, "lbxOptions")->isVisible());
    }

    // Ranges are worked out from a fixed day rather than the clock, so the rows hold on any date.
    // Weeks run Monday to Sunday, and 2024 is a leap year, so last month ends on February 29.
    void ranges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Wednesday 2024-03-13.
        QTest::newRow("today") << int(TfrmReportSettings::Today) << QDate(2024, 3, 13) << QDate(2024, 3, 13);
        QTest::newRow("this week") << int(TfrmReportSettings::ThisWeek) << QDate(2024, 3, 11) << QDate(2024, 3, 17);
        QTest::newRow("last week") << int(TfrmReportSettings::LastWeek) << QDate(2024, 3, 4) << QDate(2024, 3, 10);
        QTest::newRow("this month") << int(TfrmReportSettings::ThisMonth) << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        QTest::newRow("last month") << int(TfrmReportSettings::LastMonth) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    }
    void ranges()
    {
        QFETCH(int, range);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // RangeDates is static: it needs only the range and the day counted from, not a form.
        const auto dates = TfrmReportSettings::RangeDates(static_cast<TfrmReportSettings::TRange>(range),
                                                          QDate(2024, 3, 13));
        QCOMPARE(dates.first, first);
        QCOMPARE(dates.second, last);
    }

    // Output options: a file needs a name; a name without extension gets the format's; a name
    // with another format's extension follows the format chosen.
    void outputFileRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("okEnabled");
        // A name of spaces only counts as no name, so FileName is empty and Ok is disabled.
        QTest::newRow("empty") << u"  "_s << int(TReportFormat::Pdf) << QString() << false;
        QTest::newRow("no extension pdf") << u"week"_s << int(TReportFormat::Pdf) << u"week.pdf"_s << true;
        // Spaces around the name are trimmed before the extension is added.
        QTest::newRow("no extension csv") << u" week "_s << int(TReportFormat::Csv) << u"week.csv"_s << true;
        QTest::newRow("snapshot") << u"week"_s << int(TReportFormat::Snapshot) << u"week.ndr"_s << true;
        // An extension belonging to another format is replaced by the chosen format's extension.
        QTest::newRow("other format's extension") << u"week.pdf"_s << int(TReportFormat::Html) << u"week.html"_s
                                                  << true;
        // An extension that belongs to no format is kept, and only the last dot counts, so
        // "week.v2.data" stays as it is.
        QTest::newRow("own extension kept") << u"week.v2.data"_s << int(TReportFormat::Rtf) << u"week.v2.data"_s
                                            << true;
    }
    void outputFileRules()
    {
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(QString, fileName);
        QFETCH(bool, okEnabled);
        // Built with true, unlike withoutCsv below, so the CSV format can be chosen by the "no
        // extension csv" row.
        TfrmReportSetup setup(true);
        setup.show();
        auto* name = Child<QLineEdit>(setup, "editFileName");
        // The name field is disabled until the file destination is chosen.
        QVERIFY(!name->isEnabled());
        Child<QRadioButton>(setup, "FileRB")->setChecked(true);
        QVERIFY(name->isEnabled());
        name->setText(typed);
        auto* formats = Child<QComboBox>(setup, "cboxFormat");
        // The format is found by item data, which holds the TReportFormat value, so the order of
        // the combo's items does not matter.
        formats->setCurrentIndex(formats->findData(format));
        QCOMPARE(setup.Format(), static_cast<TReportFormat>(format));
        QCOMPARE(setup.FileName(), fileName);
        QCOMPARE(Child<QPushButton>(setup, "bbtnOK")->isEnabled(), okEnabled);
        QCOMPARE(setup.Destination(), TfrmReportSetup::TDestination::File);
    }

    // Ok with a file: below administrator only a report format's extension is accepted (never
    // another kind of file, such as a shell's start-up file); anyone is asked before a file that
    // exists is replaced, and keeps it by saying no.
    void outputFileIsChecked_data()
    {
        // Each row gives whether any file name is allowed, the typed name, whether that file
        // already exists, the answer to the replace question and whether Ok is expected to accept.
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("answer"); // to the question whether to replace; empty: none asked
        QTest::addColumn<bool>("accepted");
        // Refused because the name has no report extension, and the file is neither opened nor
        // replaced.
        QTest::newRow("start-up file refused") << false << u".bashrc"_s << true << QString() << false;
        QTest::newRow("other extension refused") << false << u"week.sh"_s << false << QString() << false;
        // A bare name gets a report extension, so it passes even below administrator.
        QTest::newRow("extension added") << false << u"week"_s << false << QString() << true;
        QTest::newRow("existing report kept") << false << u"week.pdf"_s << true << u"no"_s << false;
        QTest::newRow("existing report replaced") << false << u"week.pdf"_s << true << u"yes"_s << true;
        QTest::newRow("administrator, any name") << true << u"week.data"_s << false << QString() << true;
        // Even with any name allowed, an existing file still brings the replace question, and
        // answering no keeps it.
        QTest::newRow("administrator, existing file kept") << true << u".profile"_s << true << u"no"_s << false;
    }
    void outputFileIsChecked()
    {
        QFETCH(bool, administrator);
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        // A fresh directory for each row, so a file made by one row never counts as existing for
        // the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(typed);
        // The existing file holds "kept", which is checked again after a refusal.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        TfrmReportSetup setup(true);
        setup.SetAnyFileName(administrator);
        setup.show();
        Child<QRadioButton>(setup, "FileRB")->setChecked(true);
        Child<QLineEdit>(setup, "editFileName")->setText(path);
        // Queues the answers for the message boxes the click opens. A row without an answer queues
        // nothing.
        TModalAnswers answers;
        if (answer == u"yes"_s)
            answers.QueueYes();
        else if (answer == u"no"_s)
            answers.QueueNo();
        Child<QPushButton>(setup, "bbtnOK")->click();
        QCOMPARE(setup.result() == QDialog::Accepted, accepted);
        // Every queued answer must have been used.
        QCOMPARE(answers.Pending(), 0);
        const QString told = answers.Texts().join(u"\n"_s);
        // The replace question appears exactly in the rows that answer it.
        QCOMPARE(told.contains(u"already exists"_s), !answer.isEmpty());
        // The refusal about extensions appears only for rows below administrator that are neither
        // accepted nor asked to replace.
        QCOMPARE(told.contains(u"A report can only be saved in a file whose name ends in .pdf, .html, .rtf, .txt, "
                                ".ndr, .csv."_s),
                 !administrator && !accepted && answer.isEmpty());
        // A rejected name or a "no" leaves the old contents untouched.
        if (exists && !accepted) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        }
    }

    void outputFormatsAndPrinter()
    {
        TfrmReportSetup withoutCsv(false);
        // Built with false, the format combo offers five formats and the destination starts on
        // Preview.
        QCOMPARE(Child<QComboBox>(withoutCsv, "cboxFormat")->count(), 5);
        QCOMPARE(withoutCsv.Destination(), TfrmReportSetup::TDestination::Preview);
        // The printer widgets are only checked on machines with no printer installed.
        if (!withoutCsv.HasPrinter()) {
            QVERIFY(!Child<QRadioButton>(withoutCsv, "PrinterRB")->isEnabled());
            QCOMPARE(Child<QLabel>(withoutCsv, "PrinterLabel")->text(), u"No printers installed!"_s);
        }
    }

    // "Setup" chooses the printer (here a PDF file), paper, orientation and margins: the report is
    // laid out inside the margins and printed on that paper.
    void printerSetupReachesThePrint()
    {
        TfrmReportSetup setup(true);
        const QString file = m_dir.filePath(u"printed.pdf"_s);
        TModalAnswers answers;
        // Plays the user in the print dialog Setup opens: a PDF file as the printer, A4 landscape,
        // 20 mm margins left and right and 10 mm top and bottom.
        answers.Queue([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            QVERIFY(dialog);
            QPrinter* printer = dialog->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                               QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter));
            dialog->done(QDialog::Accepted);
        });
        setup.show();
        Child<QPushButton>(setup, "SetupBB")->click();
        QVERIFY(setup.PrinterSetUp());
        QVERIFY(Child<QRadioButton>(setup, "PrinterRB")->isEnabled());
        QVERIFY(Child<QLabel>(setup, "PrinterLabel")->text().contains(file));
        const std::optional<TReportPageSetup> page = setup.PageSetup();
        QVERIFY(page);
        // Width is in inches, so multiplying by 25.4 gives millimetres. A4 across is 297 mm, less
        // 2 × 20 mm of margin, which makes 257 mm; the height is 210 − 2 × 10 = 190 mm.
        QCOMPARE(qRound(page->Width * 25.4), 297 - 40);
        QCOMPARE(qRound(page->Height * 25.4), 210 - 20);

        TReportRequest request = WeekRequest(TReportKind::EmployeeTime);
        request.PageSetup = page;
        QString error;
        // Printing applies the setup's page to the report, so the PDF must come out A4 landscape.
        QVERIFY2(setup.Print(BuildReport(AppData(), request), error), qPrintable(error));
        QProcess info;
        info.start(u"pdfinfo"_s, {file});
        QVERIFY(info.waitForFinished());
        const QString facts = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size = QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s).match(facts);
        QVERIFY2(size.hasMatch(), qPrintable(facts));
        // pdfinfo gives sizes in points, and 297 mm × 72 / 25.4 ≈ 842, which puts the long side
        // across.
        QCOMPARE(qRound(size.captured(1).toDouble()), 842); // A4 across
        QCOMPARE(qRound(size.captured(2).toDouble()), 595);
        QProcess text;
        text.start(u"pdftotext"_s, {file, u"-"_s});
        QVERIFY(text.waitForFinished());
        // The accented name has to come through in the PDF's text.
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(u"Müller-Ñúñez, Zoë"_s));
    }

    // The preview's keys.
    void previewKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("page");
        // e goes to the last page, b to the first, n to the next and p to the previous one. Upper
        // case does the same, as "Eb" and "nN" show.
        QTest::newRow("last") << u"e"_s << 3;
        QTest::newRow("last, then first") << u"Eb"_s << 1;
        QTest::newRow("next twice") << u"nN"_s << 3;
        // Extra "next" presses stop at the last of the three pages.
        QTest::newRow("next past the end") << u"nnnn"_s << 3;
        QTest::newRow("previous at the start") << u"p"_s << 1;
        QTest::newRow("last, previous") << u"ep"_s << 2;
    }
    // With one employee per page the week's report has three pages. Each row's keys start from
    // page 1.
    void previewKeys()
    {
        QFETCH(QString, keys);
        QFETCH(int, page);
        TfrmReportPreview preview;
        TReportRequest request = WeekRequest(TReportKind::EmployeeTime);
        request.OneEmployeePerPage = true;
        preview.SetDocument(BuildReport(AppData(), request));
        preview.show();
        QCOMPARE(preview.Preview()->PageCount(), 3);
        QTest::keyClicks(&preview, keys);
        QCOMPARE(preview.Preview()->CurrentPage(), page);
    }

    // Page Down at the bottom of a page goes on to the next page; Page Up at the top goes back.
    void previewScrollKeys()
    {
        TfrmReportPreview preview;
        TReportRequest request = WeekRequest(TReportKind::EmployeeTime);
        request.OneEmployeePerPage = true;
        preview.SetDocument(BuildReport(AppData(), request));
        // A small window at 100% zoom makes one page taller than the view, so it scrolls
        // vertically.
        preview.resize(600, 400);
        preview.show();
        preview.Preview()->SetZoom(100);
        auto* bar = preview.Preview()->findChild<QScrollArea*>()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // End goes to the bottom of the current page without leaving page 1.
        QTest::keyClick(&preview, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(preview.Preview()->CurrentPage(), 1);
        // Page Down at a page's bottom turns to the next page and shows its top.
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(preview.Preview()->CurrentPage(), 2);
        QCOMPARE(bar->value(), 0);
        // Up at the top of page 2 goes back to the bottom of page 1.
        QTest::keyClick(&preview, Qt::Key_Up);
        QCOMPARE(preview.Preview()->CurrentPage(), 1);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(&preview, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        // Page Up at the top of the first page stays on page 1.
        QTest::keyClick(&preview, Qt::Key_PageUp);
        QCOMPARE(preview.Preview()->CurrentPage(), 1);
    }

    // Ctrl+Left/Right scroll sideways a step, with Shift a screen's width.
    void previewSidewaysKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("moves"); // "step" or "screen" to the right, "-" to the left
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << u"step"_s;
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << u"-step"_s;
        QTest::newRow("Ctrl+Shift+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier) << u"screen"_s;
        QTest::newRow("Ctrl+Shift+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier | Qt::ShiftModifier) << u"-screen"_s;
    }
    void previewSidewaysKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, moves);
        TfrmReportPreview preview;
        preview.SetDocument(BuildReport(AppData(), WeekRequest(TReportKind::EmployeeTime)));
        // As small as the window can be (never narrower than its toolbar), the page at its largest:
        // the page is then several screens wide.
        preview.resize(400, 400);
        preview.show();
        preview.Preview()->SetZoom(TReportPreview::MaximumZoom);
        auto* scroll = preview.Preview()->findChild<QScrollArea*>();
        QScrollBar* bar = scroll->horizontalScrollBar();
        // The page must be more than two screens wide, so a screen's move from the middle is not
        // cut short at either end.
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        // Starting from the middle leaves room to move either way.
        const int middle = bar->maximum() / 2;
        bar->setValue(middle);
        QTest::keyClick(scroll, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int step = moves.endsWith(u"step"_s) ? bar->singleStep() : bar->pageStep();
        QCOMPARE(bar->value(), middle + (moves.startsWith(u'-') ? -step : step));
        // Sideways keys must not scroll vertically.
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }

    void previewZoomAndClose()
    {
        TfrmReportPreview preview;
        preview.SetDocument(BuildReport(AppData(), WeekRequest(TReportKind::Punctuality)));
        preview.show();
        // The zoom starts from whatever the preview opens with.
        const double zoom = preview.Preview()->Zoom();
        QTest::keyClick(&preview, '+');
        QVERIFY(preview.Preview()->Zoom() > zoom);
        QTest::keyClick(&preview, '-');
        // One step in followed by one step out must return exactly to the starting zoom.
        QCOMPARE(preview.Preview()->Zoom(), zoom);
        // x closes the preview, and so does Escape once it is shown again.
        QTest::keyClick(&preview, 'x');
        QVERIFY(!preview.isVisible());
        preview.show();
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    }

    // The preview, never narrower than its whole tool bar, still fits a screen 1024 pixels wide in
    // either language.
    void previewFitsASmallScreen_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Spanish") << 2;
    }
    void previewFitsASmallScreen()
    {
        QFETCH(int, language);
        AppData().SetLanguage(language);
        // The guard puts English back even when a check below fails and returns early.
        const auto english = qScopeGuard([&] { AppData().SetLanguage(1); });
        TfrmReportPreview preview;
        preview.SetDocument(BuildReport(AppData(), WeekRequest(TReportKind::EmployeeTime)));
        preview.show();
        // Waits until the window is exposed before its minimum size hint is read.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The failure message prints the actual width.
        QVERIFY2(preview.minimumSizeHint().width() <= 1024, qPrintable(QString::number(preview.minimumSizeHint().width())));
    }

    // Save as every page format, and a snapshot opens again with the same pages.
    void previewSaveAndOpen()
    {
        TfrmReportPreview preview;
        const TReportDocument document = BuildReport(AppData(), WeekRequest(TReportKind::EmployeeTime));
        preview.SetDocument(document);
        TModalAnswers answers;
        // The five page formats; CSV is not one of the preview's choices here.
        for (const QString& extension : {u"pdf"_s, u"html"_s, u"rtf"_s, u"txt"_s, u"ndr"_s}) {
            const QString file = m_dir.filePath(u"preview."_s + extension);
            QVERIFY2(preview.SaveAs(file), qPrintable(file));
            QVERIFY(QFileInfo(file).size() > 0);
            // The user is told where the file went.
            QTRY_COMPARE(answers.LastText(), u"The report has been saved to "_s + file);
        }
        TfrmReportPreview reopened;
        QVERIFY(reopened.OpenFile(m_dir.filePath(u"preview.ndr"_s)));
        // The reopened snapshot must be equal to the document first shown, page for page.
        QVERIFY(reopened.Preview()->Document() == document);
        QVERIFY(reopened.windowTitle().contains(u"preview.ndr"_s));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportForms)
#include "tst_reportforms.moc"
