// The version-1 import as the user runs it: progress notice, Cancel, and the closing messages.

#include "tests/clock/ClockTestDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/version1import/Version1Fixture.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "interop/forms/uImportKXCRun.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

// Saves a picture of a dialog for the documentation when HORAVANT_SCREENSHOTS names a folder.
void Screenshot(QWidget* widget, const QString& name)
{
    // An unset or empty variable leaves the folder empty, so no picture is saved.
    const QString folder = qEnvironmentVariable("HORAVANT_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + u'/' + name);
}

// Answers the next modal message with Ok and keeps its caption and text.
void AnswerNextMessage(QStringList& shown, const QString& screenshot = {})
{
    // The message is modal and blocks the caller, so a parentless timer polls every 10 ms from
    // inside the dialog's own event loop. Callers must arm it before the blocking call. The timer
    // deletes itself after the first answer, and the lambda holds `shown` by reference, so the
    // list must outlive the call that shows the message.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown, screenshot] {
        // Ticks in which no message dialog is the active modal widget are skipped, and polling
        // goes on until one appears.
        auto* dialog = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        // The caption is appended first and then the text, so callers read `shown` index 0 as the
        // caption and index 1 as the text.
        shown << dialog->windowTitle() << dialog->findChild<QLabel*>(u"lblMessage"_s)->text();
        if (!screenshot.isEmpty())
            Screenshot(dialog, screenshot);
        dialog->findChild<QPushButton*>(u"btnOk"_s)->click();
    });
    timer->start();
}

// Only a visible top-level widget named frmNotice counts, so this returns null once the progress
// notice has closed.
TfrmMyMessageDlg* Notice()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"frmNotice"_s && widget->isVisible())
            return qobject_cast<TfrmMyMessageDlg*>(widget);
    }
    return nullptr;
}

} // namespace

class TestImportKXCRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TClockTestDatabase> m_db;

    // The database is shared by every slot, so later tests compare this count with one taken
    // beforehand.
    int Employees() const { return m_db->Scalar(u"SELECT COUNT(*) FROM EMPLOYEES"_s).toInt(); }

private slots:
    void initTestCase()
    {
        // The database is created and started once and is reused by all the slots in this class.
        m_db = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_db->Start());
    }

    void importsWithProgressAndTellsTheOutcome()
    {
        const QString file = m_dir.filePath(u"shop.mdb"_s);
        Version1Fixture::Write(file, Version1Fixture::Shop());
        // The notice shows while the import runs; the bar ends full.
        int highest = 0;
        QTimer watch;
        // An interval of 0 fires on every pass of the event loop the import runs, so the watcher
        // samples the bar while the import is still working.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, &watch, [&] {
            if (TfrmMyMessageDlg* notice = Notice()) {
                // The picture is taken while no value above 0 has been seen yet, which is normally
                // the first time the notice is found.
                if (highest == 0)
                    Screenshot(notice, u"version1-import-progress.png"_s);
                highest = std::max(highest, notice->findChild<QProgressBar*>()->value());
            }
        });
        watch.start();
        QStringList shown;
        // The import does not return until the final message is answered, so the answer is armed
        // before the import starts.
        AnswerNextMessage(shown, u"version1-import-done.png"_s);
        QVERIFY(ImportVersion1Data(m_db->AppData(), file));
        watch.stop();
        // A value above 0 shows that the notice was found and its bar advanced.
        QVERIFY(highest > 0);
        QCOMPARE(shown.value(0), u"Import successfully done!"_s);
        QVERIFY2(shown.value(1).contains(u"'8061'"_s), qPrintable(shown.value(1)));
        QVERIFY2(shown.value(1).contains(u"1 check-out(s) without a check-in"_s), qPrintable(shown.value(1)));
        QCOMPARE(Employees(), 4);
        // The notice must already be closed when the import returns.
        QVERIFY(!Notice());
    }

    void cancelLeavesNothing()
    {
        const int before = Employees();
        const QString file = m_dir.filePath(u"large.mdb"_s);
        Version1Fixture::Write(file, Version1Fixture::Large(30, 40));
        QTimer cancel;
        cancel.setInterval(0);
        connect(&cancel, &QTimer::timeout, &cancel, [&] {
            TfrmMyMessageDlg* notice = Notice();
            auto* button = notice ? notice->findChild<QPushButton*>(u"btnCancel"_s) : nullptr;
            // The watcher waits until Cancel is actually visible, and stops itself before clicking
            // so the button is pressed only once.
            if (button && button->isVisible()) {
                cancel.stop();
                button->click();
            }
        });
        cancel.start();
        QStringList shown;
        AnswerNextMessage(shown);
        // A cancelled import returns false and still shows one closing message; index 1 of `shown`
        // holds its text.
        QVERIFY(!ImportVersion1Data(m_db->AppData(), file));
        QCOMPARE(shown.value(1), u"The import was cancelled and nothing was imported."_s);
        // An unchanged count shows that nothing from the cancelled run stayed in the database.
        QCOMPARE(Employees(), before);
    }

    void refusedFileSaysWhy_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString wrongFile = u"Must be an Access Database (.MDB) Filename, from Horavant v.1!"_s;
        // The file has the expected extension, but its contents are not an Access database.
        QTest::newRow("not Access") << u"letter.mdb"_s << "hello"_ba << u"Not a valid file!"_s << wrongFile;
        QTest::newRow("this version's database")
            << u"KronvikClock2.mdb"_s << Jet::Write({}) << u"Not a valid file!"_s
            << wrongFile + u" Files from version 2.0 cannot be imported!"_s;
    }
    void refusedFileSaysWhy()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const int before = Employees();
        QFile file(m_dir.filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QStringList shown;
        AnswerNextMessage(shown);
        QVERIFY(!ImportVersion1Data(m_db->AppData(), file.fileName()));
        // Comparing the whole list checks that exactly one message appeared, with this caption and
        // this text.
        QCOMPARE(shown, (QStringList{caption, text}));
        QCOMPARE(Employees(), before);
    }
};

QTEST_MAIN(TestImportKXCRun)
#include "tst_importkxcrun.moc"
