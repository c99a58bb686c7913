// The open forms follow a change of AppLanguage without a restart: after TdtmAppData::SetLanguage
// no text of the table is left in the other language, and the texts that are not in the table
// (names, numbers) survive the round trip. Each form is opened in Spanish, switched to English
// and back. Fresh SQLite database.
#include "tests/clock/ClockTestDatabase.h"
#include "tests/i18n/TranslationTable.h"
#include "clock/forms/fAbout.h"
#include "admin/forms/fAppOptions.h"
#include "mail/forms/fAutomaticReports.h"
#include "admin/forms/fChooseEmployee.h"
#include "admin/forms/fChooseGroup.h"
#include "mail/forms/fEmailReportDetail.h"
#include "mail/forms/fEmailTrackDetail.h"
#include "mail/forms/fEmailTracking.h"
#include "clock/forms/fEmployeeStatus.h"
#include "admin/forms/fGroupEdit.h"
#include "clock/forms/fCheckOutReasons.h"
#include "interop/forms/fDownloader.h"
#include "admin/forms/fFirstEmployeeCreation.h"
#include "admin/forms/fRegisterTablet.h"
#include "clock/forms/fMainWindow.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fPassword.h"
#include "clock/forms/fSplash.h"
#include "foundation/uFailureText.h"
#include "reports/forms/fReportPreview.h"
#include "reports/forms/fReportSettings.h"
#include "reports/forms/fReportSetup.h"
#include "admin/forms/fSetupWizard.h"
#include "foundation/uClock.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

using TFormFactory = std::function<std::unique_ptr<QWidget>(TdtmAppData&)>;

// The main window's time label must not move on between the languages.
class TStoppedClock final : public TClock
{
protected:
    // A fixed time, so the texts built from the clock read the same in every pass and language.
    QDateTime LocalNow() const override { return QDateTime(QDate(2026, 12, 11), QTime(9, 5)); }
};

// Every text a person can read on the form or its hidden parts: captions, labels, buttons, menus,
// actions, tool tips, placeholders.
QStringList ShownTexts(QWidget* form)
{
    // The form is also prepended to its children, so its own tool tip and status tip are read too.
    QStringList texts{form->windowTitle()};
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    // Each widget adds its tips plus the texts of the first kind it matches. None of the listed
    // classes derives from another, so the order of the chain doesn't change what is read.
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->statusTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            texts << plain->toPlainText() << plain->placeholderText();
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            texts << menu->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
    // Actions are not widgets, so they are gathered apart. This includes those only reachable
    // through menus that haven't been opened.
    for (QAction* action : form->findChildren<QAction*>())
        texts << action->text() << action->toolTip() << action->statusTip();
    // Unset tips and texts are dropped, so they never reach the comparisons with the table.
    texts.removeAll(QString());
    return texts;
}

// What the form cuts at its present size: a label or button narrower than its text, a wrapped label
// shorter than its lines, a tool bar that hides buttons behind its "more" arrow, a list column
// (all but the last, which takes the rest) narrower than its heading or its widest entry.
QStringList CutTexts(QWidget* form)
{
    QStringList cut;
    const auto name = [](const QWidget* widget, const QString& text) {
        return u"%1 \"%2\""_s.arg(widget->objectName(), text);
    };
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Widgets hidden within the form, and those whose width ignores their contents, are not
        // judged.
        if (!widget->isVisibleTo(form) || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            // A wrapped label fits if the height it needs at its current width is within its
            // height. An unwrapped one fits if its preferred width is within its width.
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width();
            if (!fits)
                cut << name(label, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A push button's hint asks for room around its text that a small one ("...") goes without.
            const int needed = qobject_cast<QPushButton*>(button)
                                   ? button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'))
                                   : button->sizeHint().width();
            // Buttons placed directly on a tool bar are left to the bar's own check below.
            if (!button->text().isEmpty() && !qobject_cast<QToolBar*>(button->parentWidget()) &&
                needed > button->width())
                cut << name(button, button->text());
        } else if (auto* bar = qobject_cast<QToolBar*>(widget)) {
            // This is the object name of the extension arrow a Qt tool bar shows when its actions
            // don't fit. The arrow being visible counts as a cut, reported as "»".
            if (auto* more = bar->findChild<QWidget*>(u"qt_toolbar_ext_button"_s); more && more->isVisible())
                cut << name(bar, u"»"_s);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            // Only tree and table views have a header to measure. For any other item view the
            // header stays null and the loop doesn't run.
            QHeaderView* header = nullptr;
            if (auto* tree = qobject_cast<QTreeView*>(view))
                header = tree->header();
            else if (auto* table = qobject_cast<QTableView*>(view))
                header = table->horizontalHeader();
            // The condition column + 1 < count skips the last column. With 3 columns, only columns
            // 0 and 1 are checked.
            for (int column = 0; header && column + 1 < header->count(); ++column) {
                // A column needs the wider of its widest entry and its heading. A hidden column is
                // not reported however narrow it is.
                const int needed = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
                if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
                    cut << name(view, view->model()->headerData(column, Qt::Horizontal).toString());
            }
        }
    }
    return cut;
}

} // namespace

// Checks each form against the Spanish translation table. A form is opened in Spanish, switched to
// English and back on the same instance, and separately shrunk to its minimum in each language.
class TestFormLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void formFollowsLanguage_data();
    void formFollowsLanguage();
    void nothingCutAtTheSmallestSize_data();
    void nothingCutAtTheSmallestSize();

private:
    // The texts of the table shown in `texts` that belong to the other language.
    QStringList InLanguage(const QStringList& texts, const QSet<QString>& language) const;
    // Texts found in neither set, sorted so they can be compared whole with an expected list.
    QStringList NotInTable(const QStringList& texts) const;
    // Switches the language through the database's app data. In these tests 2 is the language the
    // forms are opened in as Spanish and 1 is English.
    void SetLanguage(int appLanguage);

    std::unique_ptr<TClockTestDatabase> m_database;
    QSet<QString> m_english; // texts whose Spanish differs
    // The Spanish translations of the messages whose sources are in m_english.
    QSet<QString> m_spanish;
};

void TestFormLanguage::initTestCase()
{
    for (const TTranslatedMessage& message : ReadTranslationTable(TranslationTablePath(u"es"_s))) {
        // Plural messages and texts translated to the same words are left out, so a word both
        // languages share never counts as the wrong language.
        if (message.translations.value(0) != message.source && !message.plural) {
            m_english.insert(message.source);
            m_spanish.insert(message.translations.value(0));
        }
    }
    // Empty sets would let every language check pass vacuously, so a table that yields none fails
    // here.
    QVERIFY(!m_english.isEmpty());
    // The stopped clock is installed before the database and any form exist. It is removed in
    // cleanupTestCase, after the database is gone.
    TClock::Install(std::make_unique<TStoppedClock>());
    m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
    QVERIFY(m_database->Start());
    m_database->Execute(u"INSERT INTO CHECKOUTREASONS (REASONID, REASONCODE, REASONNAME) VALUES (1, 'LU', 'Lunch')"_s);
    // A list of each kind with an entry.
    m_database->AddGroup(1, {u"08:00"_s, QString(), QString(), u"17:00"_s}, 480, 0, false);
    m_database->AddEmployee(1, 1);
    m_database->Execute(u"INSERT INTO EMAILTRACKING (EMPLOYEEID, TRACKEMAIL, TRACKOPTIONS) VALUES (1, 'boss@shop.com', 7)"_s);
    m_database->Execute(u"INSERT INTO EMAILREPORTS (EMAILREPORTID, EMAILADDRESS, REPORTS, DATESRANGE, INCLUDEDETAILS, "
                        "FRECUENCY, CRITERIA1, CRITERIA2, SENDAT, NEXTREPORT) "
                        "VALUES (7, 'payroll@shop.com', 15, 4, 1, 2, 5, 1, 8, '2026-12-12 06:00:00')"_s);
}

void TestFormLanguage::cleanup()
{
    // Every row ends back in language 1, so the next row starts from a known language whichever
    // way this one ended.
    SetLanguage(1);
}

void TestFormLanguage::cleanupTestCase()
{
    // The database is reset explicitly so it goes before the clock is uninstalled.
    m_database.reset();
    TClock::Install(nullptr);
}

void TestFormLanguage::SetLanguage(int appLanguage)
{
    m_database->AppData().SetLanguage(appLanguage);
}

QStringList TestFormLanguage::InLanguage(const QStringList& texts, const QSet<QString>& language) const
{
    QStringList found;
    for (const QString& text : texts) {
        // Only whole-string matches count. A text that merely contains a table entry is not found.
        if (language.contains(text))
            found << text;
    }
    return found;
}

QStringList TestFormLanguage::NotInTable(const QStringList& texts) const
{
    QStringList others;
    for (const QString& text : texts) {
        if (!m_english.contains(text) && !m_spanish.contains(text))
            others << text;
    }
    others.sort();
    return others;
}

void TestFormLanguage::formFollowsLanguage_data()
{
    // Each factory builds its form from the app data in whatever language is current when it is
    // called.
    QTest::addColumn<TFormFactory>("create");
    // What a Spanish user may read that is not in the table as it stands: names, numbers, the
    // product's name, tool tips Qt makes from a Spanish text without its '&', words alike in both
    // languages. Anything else shown is English left untranslated.
    QTest::addColumn<QStringList>("outsideTheTable");
    QTest::newRow("main window") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmMainWindow>(appData);
    }) << QStringList{u"11 de diciembre de 2026"_s, u"9:05 am"_s, u"Acerca de"_s, u"Administración"_s,
                      u"Aplicación"_s, u"Horavant 2.0"_s, u"Iniciar lectura continua"_s, u"Salir de la aplicación"_s};
    QTest::newRow("check-out reasons") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmCheckOutReasons>(appData);
    }) << QStringList{u"Cerrar"_s};
    // One row per password mode, each expected to show nothing outside the table.
    for (const TPasswordMode mode : {pmAdministrator, pmUser, pmCheckIn, pmCheckOut, pmCheckOutReason}) {
        QTest::addRow("identification, mode %d", int(mode))
            << TFormFactory([mode](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
                   auto dialog = std::make_unique<TfrmPassword>(appData);
                   dialog->SetMode(mode);
                   return dialog;
               })
            << QStringList();
    }
    QTest::newRow("about") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmAbout>(appData.ProgramDirectory(), u"2.0.0.17"_s);
    }) << QStringList{u"2.0.0.17"_s, u"Marta Quiroga\nDaniel Ferreyra\nLucía Benavides\nTomás Aldunate"_s};
    QTest::newRow("splash") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmSplash>();
    }) << QStringList{u"Horavant 2.0"_s};
    QTest::newRow("error box with details") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        auto box = std::make_unique<TfrmMyMessageDlg>();
        box->SetKind(mkError);
        box->SetCaption(QString());
        box->SetMessage(TFailureText::PunchNotRecorded());
        box->SetDetails(u"attempt to write a readonly database"_s);
        box->SetButtons(mbOk);
        return box;
    }) << QStringList{u"Error"_s, u"attempt to write a readonly database"_s};
    QTest::newRow("report settings") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmReportSettings>(appData);
    }) << QStringList();
    QTest::newRow("output options") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmReportSetup>(true);
    }) << QStringList{u"..."_s};
    QTest::newRow("report preview") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmReportPreview>();
    }) << QStringList{u"%"_s, u"Abrir"_s, u"Acercar"_s, u"Ajustar al ancho"_s, u"Alejar"_s, u"Ampliación"_s,
                      u"Anterior"_s, u"Archivo"_s, u"Imprimir"_s, u"Primera"_s, u"Página 0 de 0"_s, u"Siguiente"_s,
                      u"de 0"_s, u"Última"_s};
    QTest::newRow("downloader") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmDownloader>(QString(), TDownloadRequest{});
    }) << QStringList();
    QTest::newRow("setup wizard") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmSetupWizard>(appData);
    }) << QStringList{u"1"_s,       u"2"_s,       u"3"_s,       u"4"_s,       u"5"_s,           u"English"_s,
                      u"English"_s, u"Español"_s, u"Español"_s, u"Español"_s, u"Horavant 2.0"_s}; // each language in its own
    QTest::newRow("employee creation") << TFormFactory([](TdtmAppData&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmFirstEmployeeCreation>(true);
    }) << QStringList();
    QTest::newRow("tablet registration") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmRegisterTablet>(appData, u"https://192.0.2.10:8443"_s);
    }) << QStringList();
}

void TestFormLanguage::formFollowsLanguage()
{
    QFETCH(TFormFactory, create);
    QFETCH(QStringList, outsideTheTable);
    // The form is created after the switch, so this checks that it is built in Spanish, not only
    // switched later.
    SetLanguage(2);
    const std::unique_ptr<QWidget> form = create(m_database->AppData());
    form->show();
    const QStringList openedInSpanish = ShownTexts(form.get());
    // Requiring at least one Spanish table text keeps a form that shows nothing from the table
    // from passing the other checks trivially.
    QVERIFY2(!InLanguage(openedInSpanish, m_spanish).isEmpty(), "the form shows no text of the table");
    QCOMPARE(InLanguage(openedInSpanish, m_english), QStringList());
    outsideTheTable.sort();
    // Sorted lists are compared whole, so duplicates must match too. In the setup wizard, the two
    // English and three Español entries must all be expected.
    QCOMPARE(NotInTable(openedInSpanish), outsideTheTable);
    // A message box lives for one moment, in the language it was made in.
    if (qobject_cast<TfrmMyMessageDlg*>(form.get()))
        return;

    // The language changes under the open form, which is not recreated.
    SetLanguage(1);
    const QStringList english = ShownTexts(form.get());
    QCOMPARE(InLanguage(english, m_spanish), QStringList());
    QVERIFY(!InLanguage(english, m_english).isEmpty());

    SetLanguage(2);
    const QStringList backInSpanish = ShownTexts(form.get());
    QCOMPARE(InLanguage(backInSpanish, m_english), QStringList());
    // Texts outside the table must come back unchanged after the round trip, so names and numbers
    // survive both switches.
    QCOMPARE(NotInTable(backInSpanish), NotInTable(openedInSpanish));
}

void TestFormLanguage::nothingCutAtTheSmallestSize_data()
{
    // Reuses every row of the language test and adds forms checked only for cutting. The
    // outsideTheTable column is declared but never fetched here.
    formFollowsLanguage_data();
    QTest::newRow("automated reports") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmAutomaticReports>(appData);
    }) << QStringList();
    QTest::newRow("e-mail tracking") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmEmailTracking>(appData);
    }) << QStringList();
    QTest::newRow("options") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmAppOptions>(appData);
    }) << QStringList();
    QTest::newRow("automated report editor") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmEmailReportDetail>(appData);
    }) << QStringList();
    QTest::newRow("e-mail tracking editor") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmEmailTrackDetail>(appData);
    }) << QStringList();
    QTest::newRow("status board") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmEmployeeStatus>(appData);
    }) << QStringList();
    QTest::newRow("employee chooser") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmChooseEmployee>(appData);
    }) << QStringList();
    QTest::newRow("group chooser") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmChooseGroup>(appData);
    }) << QStringList();
    QTest::newRow("group editor") << TFormFactory([](TdtmAppData& appData) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmGroupEdit>(appData);
    }) << QStringList();
}

// Each form, shrunk as far as it lets itself be, still shows all its texts in both languages.
void TestFormLanguage::nothingCutAtTheSmallestSize()
{
    QFETCH(TFormFactory, create);
    for (const int language : {1, 2}) {
        SetLanguage(language);
        // A new form per language, so each is laid out from the start with that language's texts.
        const std::unique_ptr<QWidget> form = create(m_database->AppData());
        form->show();
        // Waiting for exposure lets the first layout run before the resize.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // resize is bounded below by the form's minimum size, so a request for 1 by 1 leaves the
        // form at the smallest its layout allows.
        form->resize(1, 1);
        // Processing events lets the resize and the layouts that follow it take effect before any
        // sizes are read.
        QCoreApplication::processEvents();
        // The preview's picture of docs/ shows its tool bar whole at its narrowest.
        const QString pictures = qEnvironmentVariable("HORAVANT_SCREENSHOT_DIR");
        // A picture is saved only when the directory variable is set and the row is the report
        // preview, with one file per language.
        if (!pictures.isEmpty() && qstrcmp(QTest::currentDataTag(), "report preview") == 0)
            form->grab().save(pictures + (language == 1 ? u"/report-preview.png"_s : u"/report-preview-es.png"_s));
        const QStringList cut = CutTexts(form.get());
        // The failure message names the language, then each cut widget's object name with its
        // text.
        QVERIFY2(cut.isEmpty(), qPrintable(u"language %1: "_s.arg(language) + cut.join(u", "_s)));
    }
}

QTEST_MAIN(TestFormLanguage)
#include "tst_formlanguage.moc"
