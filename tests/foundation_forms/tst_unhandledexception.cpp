// The guard at a window's edge: what the user reads, what the details and the log keep.
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uExceptions.h"
#include "foundation/uFailureText.h"
#include "foundation/uLog.h"
#include "foundation/forms/uUnhandledException.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

using TFailure = std::function<void()>;
// Registers the callable type so QTest data columns can carry it.
Q_DECLARE_METATYPE(TFailure)

class TestUnhandledException : public QObject
{
    Q_OBJECT

private slots:
    // XDG_STATE_HOME is set to a temporary directory before any test runs, so per-user state files
    // the tests write stay out of the user's own state directory.
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path())); }

    // Without an outcome the failure's own message; with one, the outcome first and then the cause
    // in plain words (a database's own text goes to the details).
    void failureShownWithItsDetails_data()
    {
        QTest::addColumn<TFailure>("failure");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("ours, with details") << TFailure([] {
            throw EDatabaseError(u"The database rejected the statement."_s, u"UPDATE EMPLOYEES SET X = 1\nno such column: X"_s);
        }) << QString() << u"The database rejected the statement."_s << u"UPDATE EMPLOYEES SET X = 1\nno such column: X"_s;
        // An exception other than EDatabaseError shows a generic sentence, while its what() text
        // becomes the details.
        QTest::newRow("a library's own") << TFailure([] { throw std::runtime_error("basic_string::_M_create"); })
                                         << QString() << u"An unexpected error has occurred."_s
                                         << u"basic_string::_M_create"_s;
        QTest::newRow("a punch the database refused")
            << TFailure([] {
                   // With an outcome given, the message is the outcome, a blank line, then
                   // DatabaseCause for the failure kind. The details join the error's two texts
                   // with a newline.
                   throw EDatabaseError(u"The database is busy."_s, u"database is locked"_s, TDatabaseFailure::Busy);
               })
            << TFailureText::PunchNotRecorded()
            << TFailureText::PunchNotRecorded() + u"\n\n"_s + TFailureText::DatabaseCause(TDatabaseFailure::Busy)
            << u"The database is busy.\ndatabase is locked"_s;
        // With CommitUnknown, the outcome is passed through OutcomeUnknown before the cause is
        // appended.
        QTest::newRow("a save whose answer was lost")
            << TFailure([] { throw EDatabaseError(u"Lost."_s, u"server closed"_s, TDatabaseFailure::CommitUnknown); })
            << TFailureText::ChangesNotSaved()
            << TFailureText::OutcomeUnknown(TFailureText::ChangesNotSaved()) + u"\n\n"_s
                   + TFailureText::DatabaseCause(TDatabaseFailure::CommitUnknown)
            << u"Lost.\nserver closed"_s;
        // A non-database exception after an outcome puts the generic sentence where the cause
        // would go.
        QTest::newRow("a library's own, after an outcome")
            << TFailure([] { throw std::bad_alloc(); }) << TFailureText::ChangesNotSaved()
            << TFailureText::ChangesNotSaved() + u"\n\nAn unexpected error has occurred."_s << u"std::bad_alloc"_s;
    }
    void failureShownWithItsDetails()
    {
        QFETCH(TFailure, failure);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QString shown;
        QString behindDetails;
        // The poll is armed before RunGuarded because the box blocks inside RunGuarded. Only the
        // timer's callbacks can read the box and close it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            shown = box->findChild<QLabel*>(u"lblMessage"_s)->text();
            behindDetails = box->findChild<QPlainTextEdit*>(u"txtDetails"_s)->toPlainText();
            // Closing the box lets RunGuarded return, and its false result shows the work failed.
            box->done(mrOk);
        });
        poll.start(10);
        QVERIFY(!RunGuarded(failure, outcome));
        QCOMPARE(shown, message);
        QCOMPARE(behindDetails, details);
        QFile log(Log::FilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Only the last line of each text is searched in the log. For the busy row, it looks for
        // the DatabaseCause text and "database is locked".
        QVERIFY(logged.contains(message.section(u'\n', -1)));
        QVERIFY(logged.contains(details.section(u'\n', -1)));
    }

    void workThatReturnsShowsNothing()
    {
        bool ran = false;
        // Work that returns normally yields true and must leave no modal box behind.
        QVERIFY(RunGuarded([&] { ran = true; }, TFailureText::PunchNotRecorded()));
        QVERIFY(ran);
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    QTemporaryDir m_state;
};

QTEST_MAIN(TestUnhandledException)
#include "tst_unhandledexception.moc"
