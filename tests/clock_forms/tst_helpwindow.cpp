// The help shown inside the program: for everybody below administrator, and for an administrator
// on a computer where no browser can be started.
#include "tests/clock/ClockTestDatabase.h"
#include "foundation/forms/fHelpWindow.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

class TestHelpWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_database;
    QTemporaryDir m_noPrograms;

private slots:
    void initTestCase()
    {
        // No browser, nor anything that could start one.
        qputenv("PATH", QFile::encodeName(m_noPrograms.path()));
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
    }
    void cleanupTestCase() { m_database.reset(); }

    void showsTheTopicInTheProgram_data()
    {
        QTest::addColumn<int>("privileges"); // 0 nobody logged in, 1 supervisor, 2 administrator
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("employee at the clock")
            << 0 << 1 << u"check.html"_s << u"check.html"_s << u"Checking in and out"_s;
        QTest::newRow("supervisor, in Spanish")
            << 1 << 2 << u"check.html"_s << u"check.html"_s << u"Registrar entrada y salida"_s;
        QTest::newRow("topic without a page: the contents")
            << 1 << 1 << u"reportsettings.html"_s << u"index.html"_s << u"Horavant Help"_s;
        QTest::newRow("administrator without a browser")
            << 2 << 1 << u"settings.html"_s << u"settings.html"_s << u"Application options"_s;
    }
    void showsTheTopicInTheProgram()
    {
        QFETCH(int, privileges);
        QFETCH(int, language);
        QFETCH(QString, topic);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        TdtmAppData& appData = m_database->AppData();
        appData.Login(privileges ? 1 : 0, 1, privileges);
        appData.SetLanguage(language);
        QDialog asking; // the form whose Help button was pressed, modal as most are
        asking.setModal(true);
        asking.show();

        Help::Open(appData, topic, &asking);
        auto* window = asking.findChild<TfrmHelpWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->Browser()->source().toString().endsWith(u'/' + page));
        QVERIFY2(window->Browser()->toPlainText().contains(heading),
                 qPrintable(window->Browser()->toPlainText()));

        // Asked again, the same window shows the new topic.
        Help::Open(appData, u"index.html"_s, &asking);
        QCOMPARE(asking.findChildren<TfrmHelpWindow*>().size(), 1);
        QVERIFY(window->Browser()->source().toString().endsWith(u"/index.html"_s));
        appData.Logout();
        appData.SetLanguage(1);
    }

    // The contents page links to the topics; following one stays in the window, Back returns.
    void linksLeadFromPageToPage()
    {
        TfrmHelpWindow window;
        window.ShowTopic(u"en"_s, u"index.html"_s);
        window.show();
        emit window.Browser()->anchorClicked(QUrl(u"check.html"_s));
        QVERIFY(window.Browser()->source().toString().endsWith(u"/check.html"_s));
        emit window.Browser()->anchorClicked(QUrl(u"https://example.com/"_s));
        QVERIFY(window.Browser()->source().toString().endsWith(u"/check.html"_s));
        window.Browser()->backward();
        QVERIFY(window.Browser()->source().toString().endsWith(u"/index.html"_s));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
