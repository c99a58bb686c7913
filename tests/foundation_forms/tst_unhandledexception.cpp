// The handler of last resort: what the user reads, what the details and the log keep.
#include "fMyMessageDlg.h"
#include "uExceptions.h"
#include "uLog.h"
#include "uUnhandledException.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

using TFailure = std::function<void()>;
Q_DECLARE_METATYPE(TFailure)

class TestUnhandledException : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path())); }

    void failureShownWithItsDetails_data()
    {
        QTest::addColumn<TFailure>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("ours, with details") << TFailure([] {
            throw EDatabaseError(u"The database rejected the statement."_s, u"UPDATE EMPLOYEES SET X = 1\nno such column: X"_s);
        }) << u"The database rejected the statement."_s << u"UPDATE EMPLOYEES SET X = 1\nno such column: X"_s;
        QTest::newRow("a library's own") << TFailure([] { throw std::runtime_error("basic_string::_M_create"); })
                                         << u"An unexpected error has occurred."_s << u"basic_string::_M_create"_s;
    }
    void failureShownWithItsDetails()
    {
        QFETCH(TFailure, failure);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QString shown;
        QString behindDetails;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            shown = box->findChild<QLabel*>(u"lblMessage"_s)->text();
            behindDetails = box->findChild<QPlainTextEdit*>(u"txtDetails"_s)->toPlainText();
            box->done(mrOk);
        });
        poll.start(10);
        RunGuarded(failure);
        QCOMPARE(shown, message);
        QCOMPARE(behindDetails, details);
        QFile log(Log::FilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(message));
        QVERIFY(logged.contains(details.section(u'\n', -1)));
    }

private:
    QTemporaryDir m_state;
};

QTEST_MAIN(TestUnhandledException)
#include "tst_unhandledexception.moc"
