// TLanguageDispatcher: the translators it installs for each AppLanguage, what it refuses, and that
// widgets hear of the change.
#include "foundation/uExceptions.h"
#include "foundation/uLanguage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// A text of the data module, of the message dialog and of the language dispatcher itself.
QString Translated(const char* context, const char* source, const char* key)
{
    // With no installed translator holding a match for context, source and key, translate returns
    // the source text itself, which is why every English expectation below equals the source
    // string.
    return QCoreApplication::translate(context, source, key);
}
// Two texts from two different contexts, the message dialog's and the data module's, so a check
// can show that each context's translations are loaded and unloaded.
QString WarningCaption() { return Translated("TfrmMyMessageDlg", "Warning", "stWARNING"); }
QString CannotContinue() { return Translated("TdtmAppData", "Application cannot continue!", "stAPPCANTCONTINUE"); }

// Counts the LanguageChange events a widget receives.
class TLanguageListener final : public QWidget
{
public:
    // Public so a test can read it after a switch and set it back to zero between switches.
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        // Only LanguageChange is counted; forwarding every event to QWidget keeps the base class's
        // own handling.
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

} // namespace

class TestLanguageDispatcher : public QObject
{
    Q_OBJECT

private slots:
    // A fresh dispatcher for each test function, so each starts at index 1 (English), as the first
    // test asserts; cleanup destroys it, which also removes its translators.
    void init() { m_dispatcher = std::make_unique<TLanguageDispatcher>(); }
    void cleanup() { m_dispatcher.reset(); }

    void switchesBetweenEnglishAndSpanish();
    void refusesOtherIndexes_data();
    void refusesOtherIndexes();
    void announcesOnlyRealChanges();
    void widgetsHearTheChange();
    void qtStandardButtonsFollow();
    void destroyingRestoresEnglish();
    void datesFollowTheLanguage_data();
    void datesFollowTheLanguage();
    void languageNames();

private:
    std::unique_ptr<TLanguageDispatcher> m_dispatcher;
};

void TestLanguageDispatcher::switchesBetweenEnglishAndSpanish()
{
    QCOMPARE(m_dispatcher->ActiveLanguage(), 1);
    QCOMPARE(WarningCaption(), u"Warning"_s);

    m_dispatcher->SetActiveLanguage(TLanguageDispatcher::Spanish);
    // Index 1 is English and 2 is Spanish, matching the named constants used in the calls above.
    QCOMPARE(m_dispatcher->ActiveLanguage(), 2);
    QCOMPARE(WarningCaption(), u"Advertencia"_s);
    QCOMPARE(CannotContinue(), u"¡La aplicación no puede continuar!"_s);

    m_dispatcher->SetActiveLanguage(TLanguageDispatcher::English);
    QCOMPARE(m_dispatcher->ActiveLanguage(), 1);
    QCOMPARE(WarningCaption(), u"Warning"_s);
    QCOMPARE(CannotContinue(), u"Application cannot continue!"_s);
}

void TestLanguageDispatcher::refusesOtherIndexes_data()
{
    QTest::addColumn<int>("activeBefore");
    QTest::addColumn<int>("index");
    // Rows try 0, 3 and -1, each outside 1..2; activeBefore sets which language the refusal's
    // message must come in.
    QTest::newRow("0 while English") << 1 << 0;
    QTest::newRow("3 while English") << 1 << 3;
    QTest::newRow("-1 while Spanish") << 2 << -1;
    QTest::newRow("3 while Spanish") << 2 << 3;
}

// The refusal leaves the language as it was, and says so in the active language.
void TestLanguageDispatcher::refusesOtherIndexes()
{
    QFETCH(int, activeBefore);
    QFETCH(int, index);
    // With activeBefore 1 this changes nothing, since each test starts in English.
    m_dispatcher->SetActiveLanguage(activeBefore);
    const QString captionBefore = WarningCaption();
    try {
        m_dispatcher->SetActiveLanguage(index);
        QFAIL("no exception");
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), activeBefore == 1 ? u"Invalid language index!"_s : u"¡Índice de idioma no válido!"_s);
    }
    // Both the index and an actual translated text are compared, so a refusal that half-installed
    // a translator would show.
    QCOMPARE(m_dispatcher->ActiveLanguage(), activeBefore);
    QCOMPARE(WarningCaption(), captionBefore);
}

void TestLanguageDispatcher::announcesOnlyRealChanges()
{
    QSignalSpy changed(m_dispatcher.get(), &TLanguageDispatcher::LanguageChanged);
    // Setting the index already active emits nothing, and neither does repeating 2 or the refused
    // 7, so the count is 1 before the switch back and 2 after it.
    m_dispatcher->SetActiveLanguage(1);
    QCOMPARE(changed.count(), 0);
    m_dispatcher->SetActiveLanguage(2);
    m_dispatcher->SetActiveLanguage(2);
    QCOMPARE(changed.count(), 1);
    // The first argument of each emission is the new index.
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QVERIFY_THROWS_EXCEPTION(Exception, m_dispatcher->SetActiveLanguage(7));
    m_dispatcher->SetActiveLanguage(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 1);
}

// Open windows and their children are told, so they can retranslate themselves, before the switch
// returns.
void TestLanguageDispatcher::widgetsHearTheChange()
{
    TLanguageListener window;
    auto* child = new TLanguageListener;
    child->setParent(&window);
    window.show();
    m_dispatcher->SetActiveLanguage(2);
    // No event loop runs between the switch and this check, so the LanguageChange events must be
    // delivered synchronously; only "more than zero" is required because each translator installed
    // or removed may send its own event.
    QVERIFY(window.changes > 0);
    QVERIFY(child->changes > 0);

    // Both counters are zeroed so the switch back to English is measured on its own.
    window.changes = child->changes = 0;
    m_dispatcher->SetActiveLanguage(1);
    QVERIFY(window.changes > 0);
    QVERIFY(child->changes > 0);
}

// Qt's own texts (standard buttons) come from Qt's translations, when the system has them.
void TestLanguageDispatcher::qtStandardButtonsFollow()
{
    // Skipped when Qt reports no translations folder or it lacks qtbase_es.qm, since Qt's button
    // texts then stay English whatever the dispatcher does.
    if (QLibraryInfo::path(QLibraryInfo::TranslationsPath).isEmpty()
        || !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_es.qm"_s))
        QSKIP("Qt's Spanish translations are not installed (qt6-translations-l10n)");
    m_dispatcher->SetActiveLanguage(2);
    QDialogButtonBox spanish(QDialogButtonBox::Cancel);
    // The button box is built after the switch, so it takes its text in the new language; removing
    // '&' ignores whichever letter the translation marks as mnemonic.
    QCOMPARE(spanish.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
    m_dispatcher->SetActiveLanguage(1);
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    QCOMPARE(english.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancel"_s);
}

void TestLanguageDispatcher::destroyingRestoresEnglish()
{
    m_dispatcher->SetActiveLanguage(2);
    QCOMPARE(WarningCaption(), u"Advertencia"_s);
    // Destroying the dispatcher must unload its translators, so the source texts come back.
    m_dispatcher.reset();
    QCOMPARE(WarningCaption(), u"Warning"_s);
}

void TestLanguageDispatcher::datesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected"); // 7 December 2026, "d MMM yyyy", in the default locale
    QTest::addColumn<QString>("territoryOf");
    QTest::newRow("C system, English") << u"C"_s << 1 << u"7 Dec 2026"_s << u"C"_s;
    // With the C locale as the system's, Spanish is expected to bring es_ES's territory; the US
    // row keeps en_US's territory while its month names turn Spanish.
    QTest::newRow("C system, Spanish") << u"C"_s << 2 << u"7 dic 2026"_s << u"es_ES"_s;
    QTest::newRow("US system, English") << u"en_US"_s << 1 << u"7 Dec 2026"_s << u"en_US"_s;
    QTest::newRow("US system, Spanish") << u"en_US"_s << 2 << u"7 dic 2026"_s << u"en_US"_s;
    QTest::newRow("Mexican system, Spanish") << u"es_MX"_s << 2 << u"7 dic 2026"_s << u"es_MX"_s;
}

// Month names and date patterns come in the program's language whatever the system's is, keeping
// the system's country (its currency, its first day of the week) where the language is spoken there.
void TestLanguageDispatcher::datesFollowTheLanguage()
{
    QFETCH(QString, found);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QFETCH(QString, territoryOf);
    const QLocale before;
    // The scope guard puts back the default locale on every exit, including a QCOMPARE that
    // returns early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(found));
    // Recreated after the default is set, so the new dispatcher sees `found` as the system locale;
    // the one made in init is destroyed here.
    m_dispatcher = std::make_unique<TLanguageDispatcher>();
    m_dispatcher->SetActiveLanguage(language);
    // Dots are removed so an abbreviated month written with a period still compares equal to the
    // expected text.
    QCOMPARE(QLocale().toString(QDate(2026, 12, 7), u"d MMM yyyy"_s).remove(u'.'), expected);
    QCOMPARE(QLocale().territory(), QLocale(territoryOf).territory());
    m_dispatcher.reset();
    // Destruction must return the default locale to the one found, not merely to English.
    QCOMPARE(QLocale().name(), QLocale(found).name());
}

void TestLanguageDispatcher::languageNames()
{
    // The names are each in their own language, in index order: English for 1, Español for 2.
    QCOMPARE(TLanguageDispatcher::LanguageNames(), QStringList({u"English"_s, u"Español"_s}));
}

QTEST_MAIN(TestLanguageDispatcher)
#include "tst_languagedispatcher.moc"
