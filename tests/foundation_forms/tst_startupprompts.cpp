/*
 * Tests the dialog-backed startup prompts. AskYesNo is checked by answering the message box it
 * opens, and EditDatabaseSettings by handing the prompts an editor callback. AskYesNo blocks in a
 * modal dialog, so OnModal must be armed before the call: it polls for the dialog, reads its texts
 * and clicks a button. Each test gets a fresh temporary directory as the user-scope INI settings
 * path, so INI settings written during a test land there.
 */
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uAppRegistry.h"
#include "foundation/forms/uStartupPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;
using TKind = TStartupPrompts::TKind;

namespace
{

// Hands the next modal dialog of type D to `act`; a dialog still up after ten seconds is closed so a
// broken one fails the test instead of hanging it.
template <typename D> void OnModal(std::function<void(D*)> act)
{
    // The timer is parented to the application, not to a local, so it outlives OnModal's scope. It
    // deletes itself once it has found a dialog.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        // Every 10 ms this looks for the active modal widget. A missing dialog, a hidden one or
        // one of another type leaves the poll running for the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // The watchdog is parented to the dialog, so it goes away with a dialog that act has
        // already closed. done(-1) makes the dialog's exec return -1.
        QTimer::singleShot(10000, dialog, [dialog] { dialog->done(-1); });
        act(dialog);
    });
    poll->start();
}

// Looks up a child by object name and type. The result is null if there is no such child or it has
// another type.
template <typename W> W* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<W*>(QLatin1String(name));
}

} // namespace

class TestStartupPrompts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous test's temporary directory along with its
        // contents.
        m_dir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
    }

    void askYesNoAnswersWithTheButtonPressed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("caption");
        // Each row gives the button to click, the answer AskYesNo must then return, and the
        // caption the kind must produce.
        QTest::newRow("error, Yes") << int(TKind::Error) << u"btnOk"_s << true << u"Error"_s;
        QTest::newRow("warning, No") << int(TKind::Warning) << u"btnCancel"_s << false << u"Warning"_s;
    }
    void askYesNoAnswersWithTheButtonPressed()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(bool, answer);
        QFETCH(QString, caption);
        QString shownText, shownCaption, buttons;
        OnModal<TfrmMyMessageDlg>([&](TfrmMyMessageDlg* dialog) {
            shownCaption = dialog->windowTitle();
            shownText = Child<QLabel>(dialog, "lblMessage")->text();
            // The two button texts are joined as ok/cancel with a slash. They are compared after
            // removing mnemonic ampersands, so "&Yes/&No" passes as "Yes/No".
            buttons = Child<QPushButton>(dialog, "btnOk")->text() + u'/' +
                      Child<QPushButton>(dialog, "btnCancel")->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        TDialogStartupPrompts prompts(nullptr);
        QCOMPARE(prompts.AskYesNo(TKind(kind), u"Create them now?"_s), answer);
        QCOMPARE(shownText, u"Create them now?"_s);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(buttons.remove(u'&'), u"Yes/No"_s);
    }

    // The database settings are changed by the editor the program gives (the options' database
    // page, tested with the options); its answer is the prompt's.
    void editDatabaseSettingsAsksTheGivenEditor()
    {
        TAppRegistry settings;
        for (bool accept : {true, false}) {
            // The editor writes a host name and returns accept. In both passes the prompt must
            // return the editor's answer, and the change must reach the caller's settings object
            // even when declined.
            TDialogStartupPrompts prompts([accept](TAppRegistry& edited) {
                edited.HostName = u"db.example:3307"_s;
                return accept;
            });
            QCOMPARE(prompts.EditDatabaseSettings(settings), accept);
            QCOMPARE(settings.HostName, u"db.example:3307"_s);
        }
        // With no editor given, EditDatabaseSettings answers false.
        QVERIFY(!TDialogStartupPrompts(nullptr).EditDatabaseSettings(settings));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestStartupPrompts)
#include "tst_startupprompts.moc"
