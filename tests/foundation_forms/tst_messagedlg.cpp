/*
 * GUI tests of the message dialogs: modal question boxes, the "do not show again" and
 * confirm-with-check variants, a self-closing timed message, the non-modal progress notice fed
 * from worker threads, and the error box with its details area. A modal call blocks in the
 * dialog's own event loop, so each modal test first arms OnModalDialog. Its polling timer finds
 * the dialog once it is up, records what it shows through Observe and the lookups of child widgets
 * by object name, and then presses a button or key through Act. The notice tests instead feed
 * NotifyProgress messages and wait with QTRY_ macros, which keep the event loop running until the
 * updates show.
 */
#include "foundation/forms/fMyMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

// What a test does to the dialog once it is up.
enum class Press { Ok, Cancel, Enter, Escape, CloseBox, EnterThenCancel };

// These lookups return null when the object name is not found, and their callers dereference the
// result directly, so the names must match the dialog's widgets.
QPushButton* Button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }
QLabel* Label(QWidget* dialog, const char* name) { return dialog->findChild<QLabel*>(QLatin1String(name)); }
QCheckBox* CheckBox(QWidget* dialog) { return dialog->findChild<QCheckBox*>(QStringLiteral("chkConfirm")); }
QProgressBar* Bar(QWidget* dialog) { return dialog->findChild<QProgressBar*>(QStringLiteral("pbProgress")); }

// The captions of the buttons shown, left to right, joined by '|'.
QString VisibleButtons(QWidget* dialog)
{
    QStringList captions;
    // btnOk is read before btnCancel, so the captions join left to right, e.g. "Yes|No", or "&Ok"
    // for a lone Ok shown on btnCancel.
    for (const char* name : {"btnOk", "btnCancel"}) {
        if (!Button(dialog, name)->isHidden())
            captions << Button(dialog, name)->text();
    }
    return captions.join(u'|');
}

void Check(TfrmMyMessageDlg* dialog)
{
    QCheckBox* box = CheckBox(dialog);
    // The click lands 4 pixels from the box's left edge at mid-height and toggles it as a user's
    // click would.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

void Act(TfrmMyMessageDlg* dialog, Press press)
{
    switch (press) {
    case Press::Ok:
        QTest::mouseClick(Button(dialog, "btnOk"), Qt::LeftButton);
        break;
    case Press::Cancel:
        QTest::mouseClick(Button(dialog, "btnCancel"), Qt::LeftButton);
        break;
    case Press::Enter:
        QTest::keyClick(dialog, Qt::Key_Return);
        break;
    case Press::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Press::CloseBox:
        dialog->close();
        break;
    // With Yes disabled, Return leaves the dialog open; only then is No clicked, so the row shows
    // Enter doing nothing without hanging the test.
    case Press::EnterThenCancel:
        QTest::keyClick(dialog, Qt::Key_Return);
        if (dialog->isVisible())
            Act(dialog, Press::Cancel);
        break;
    }
}

// Waits for the next modal message dialog and hands it to `act`; closes it after `watchdogMs` if
// it is still up then, so a broken dialog fails the test instead of hanging it.
void OnModalDialog(const std::function<void(TfrmMyMessageDlg*)>& act, bool* forcedClose = nullptr)
{
    // The timer is parented to the application, so it keeps polling after this function returns
    // until it finds the dialog and deletes itself.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, forcedClose] {
        auto* dialog = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
        // A dialog that is active but not yet visible is skipped until a later tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping and deleting the timer on the first hit means act runs once per armed call; a
        // second dialog needs another OnModalDialog.
        poll->deleteLater();
        poll->stop();
        // The 20-second watchdog is parented to the dialog, so it goes away with the dialog; if it
        // fires first, done(-1) ends the modal loop and forcedClose tells the test.
        QTimer::singleShot(20000, dialog, [dialog, forcedClose] {
            if (forcedClose)
                *forcedClose = true;
            dialog->done(-1);
        });
        // act runs inside the dialog's event loop, so a press that closes the dialog hands control
        // back to the blocked call in the test.
        act(dialog);
    });
    poll->start();
}

// A snapshot taken while the dialog is up and compared after the blocking call returns.
struct Seen {
    QString title;
    QString buttons;
    QString message;
    bool icon = false;
    bool okEnabled = true;
};

Seen Observe(TfrmMyMessageDlg* dialog)
{
    Seen seen;
    seen.title = dialog->windowTitle();
    seen.buttons = VisibleButtons(dialog);
    seen.message = Label(dialog, "lblMessage")->text();
    // The icon counts only when its label is shown and actually carries a pixmap.
    seen.icon = !Label(dialog, "imgDlg")->isHidden() && !Label(dialog, "imgDlg")->pixmap().isNull();
    seen.okEnabled = Button(dialog, "btnOk")->isEnabled();
    return seen;
}

using Messages = QList<QPair<TProgressMessage, int>>;

// Everything a progress message can change, in one comparable text.
QString ProgressState(bool visible, bool barShown, int total, int done, const QString& message,
                      const QString& buttons)
{
    // done is placed before total, so a bar at 4 of 10 reads as 4/10.
    return QStringLiteral("visible %1, bar %2 %3/%4, \"%5\", buttons \"%6\"")
        .arg(visible)
        .arg(barShown)
        .arg(done)
        .arg(total)
        .arg(message, buttons);
}

// Reads the same fields from a live notice, so expected and actual state compare as one text in a
// single QTRY_COMPARE.
QString ProgressState(TfrmMyMessageDlg* notice)
{
    QProgressBar* bar = Bar(notice);
    return ProgressState(notice->isVisible(), !bar->isHidden(), bar->maximum(), bar->value(),
                         Label(notice, "lblMessage")->text(), VisibleButtons(notice));
}

// The notice on screen, if any.
TfrmMyMessageDlg* VisibleNotice()
{
    // Only a visible, non-modal message dialog counts, so an open modal box is never taken for the
    // notice.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TfrmMyMessageDlg*>(widget);
        if (dialog && dialog->isVisible() && !dialog->isModal())
            return dialog;
    }
    return nullptr;
}

// Sends the messages from a thread of its own, as a long-running task does.
void PostFromTask(QObject* notice, const Messages& messages)
{
    // The worker thread is joined before this returns, so every message has been sent when the
    // test starts waiting; the widget changes can still land later, hence the QTRY_ checks.
    std::thread task([notice, messages] {
        for (const auto& [message, value] : messages)
            NotifyProgress(notice, message, value);
    });
    task.join();
}

} // namespace

// Registration lets QFETCH read the Press and Messages columns.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(Messages)

class TestMessageDlg : public QObject {
    Q_OBJECT
private slots:
    // Error boxes write the log: into a directory of the test's own.
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path())); }
    // Closing the notice after every test keeps one test's non-modal notice from being found by
    // VisibleNotice in the next.
    void cleanup() { CloseNotice(); }

    void askMessage_data();
    void askMessage();
    void askWithDontShow_data();
    void askWithDontShow();
    void confirmWithCheck_data();
    void confirmWithCheck();
    void timedMessageClosesByItself();
    void progressFromAnotherThread_data();
    void progressFromAnotherThread();
    void progressCancelAsksTheTask();
    void newNoticeReplacesTheOld();
    void errorBoxFitsTheScreen_data();
    void errorBoxFitsTheScreen();

private:
    QTemporaryDir m_state;
};

void TestMessageDlg::askMessage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttonSet");
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("result");

    // An empty caption asks for the kind's own title, which the title column names.
    const QString none;
    const QString yesNo = QStringLiteral("Yes|No");
    const QString okCancel = QStringLiteral("&Ok|&Cancel");
    const QString ok = QStringLiteral("&Ok");
    const QString warning = QStringLiteral("Warning");
    // As the rows pair them, kinds 0 to 3 are Information, Confirmation, Warning and Error, button
    // sets 0 to 2 are Yes/No, Ok/Cancel and a lone Ok, and the results 6, 7, 1 and 2 stand for
    // Yes, No, Ok and Cancel.
    QTest::newRow("warning, Yes") << 2 << none << 0 << Press::Ok << warning << yesNo << true << 6;
    QTest::newRow("warning, No") << 2 << none << 0 << Press::Cancel << warning << yesNo << true << 7;
    QTest::newRow("warning, Enter is Yes") << 2 << none << 0 << Press::Enter << warning << yesNo << true << 6;
    QTest::newRow("warning, Escape is No") << 2 << none << 0 << Press::Escape << warning << yesNo << true << 7;
    QTest::newRow("warning, close box is No") << 2 << none << 0 << Press::CloseBox << warning << yesNo << true << 7;
    QTest::newRow("own caption, Ok") << 1 << QStringLiteral("Delete group") << 1 << Press::Ok
                                     << QStringLiteral("Delete group") << okCancel << true << 1;
    QTest::newRow("confirmation, Escape is Cancel") << 1 << none << 1 << Press::Escape
                                                    << QStringLiteral("Confirmation") << okCancel << true << 2;
    // The lone Ok is the btnCancel button with an Ok caption, so Press::Cancel clicks it and the
    // result is Ok (1).
    QTest::newRow("information, lone Ok") << 0 << none << 2 << Press::Cancel << QStringLiteral("Information") << ok
                                          << true << 1;
    QTest::newRow("error, Enter on the lone Ok") << 3 << none << 2 << Press::Enter << QStringLiteral("Error") << ok
                                                 << true << 1;
    QTest::newRow("error, Escape on the lone Ok is Ok") << 3 << none << 2 << Press::Escape
                                                        << QStringLiteral("Error") << ok << true << 1;
    // 0x80 | 3 is 131; its low seven bits are 3, so it gives an Error box.
    QTest::newRow("only the low seven bits of the kind count")
        << (0x80 | 3) << none << 2 << Press::Enter << QStringLiteral("Error") << ok << true << 1;
    // An out-of-range kind or button set falls back rather than fails: kind 9 gives the plain
    // "Message" title with no icon, and set 7 a lone Ok.
    QTest::newRow("unknown kind: plain caption, no icon")
        << 9 << none << 2 << Press::Enter << QStringLiteral("Message") << ok << false << 1;
    QTest::newRow("unknown button set: a lone Ok") << 0 << none << 7 << Press::Enter << QStringLiteral("Information")
                                                   << ok << true << 1;
}

void TestMessageDlg::askMessage()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, buttonSet);
    QFETCH(Press, press);

    const QString text = QStringLiteral("Delete the selected group and move its employees to \"No Group\"?");
    Seen seen;
    bool forcedClose = false;
    // Armed before AskMessage, which blocks until the press closes the dialog; the lambda's
    // references stay valid because the call does not return before then.
    OnModalDialog(
        [&](TfrmMyMessageDlg* dialog) {
            seen = Observe(dialog);
            Act(dialog, press);
        },
        &forcedClose);
    const int result = AskMessage(kind, caption, text, buttonSet);

    // forcedClose staying false proves the press closed the dialog, not the watchdog.
    QVERIFY(!forcedClose);
    QTEST(seen.title, "title");
    QTEST(seen.buttons, "buttons");
    QTEST(seen.icon, "icon");
    QCOMPARE(seen.message, text);
    QTEST(result, "result");
}

void TestMessageDlg::askWithDontShow_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<Press>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("checked, Ok") << true << Press::Cancel << 1;
    QTest::newRow("unchecked, Ok") << false << Press::Cancel << 1;
    QTest::newRow("checked, closed with Escape") << true << Press::Escape << 1;
    QTest::newRow("checked, Yes") << true << Press::Ok << 6;
    QTest::newRow("unchecked, No") << false << Press::Cancel << 7;
}

void TestMessageDlg::askWithDontShow()
{
    QFETCH(bool, check);
    QFETCH(Press, press);
    QFETCH(int, result);

    QString boxText;
    bool boxStartsChecked = true;
    OnModalDialog([&](TfrmMyMessageDlg* dialog) {
        boxText = CheckBox(dialog)->isHidden() ? QString() : CheckBox(dialog)->text();
        boxStartsChecked = CheckBox(dialog)->isChecked();
        if (check)
            Check(dialog);
        Act(dialog, press);
    });
    int calls = 0;
    // Starting from the opposite of the expected state, the final comparison fails unless the
    // callback reports the box's state.
    bool reported = !check;
    // Rows expecting Ok use the lone-Ok set and the others Yes/No, so Press::Cancel means Ok in
    // the first case and No in the second.
    const int buttonSet = result == mrOk ? mbOk : mbYesNo;
    const int answer = AskWithDontShow(
        mkInformation, QString(), QStringLiteral("The employee has been saved."),
        [&](bool state) {
            ++calls;
            reported = state;
        },
        buttonSet);

    QCOMPARE(boxText, QStringLiteral("Do not show this message again"));
    QVERIFY(!boxStartsChecked);
    // The callback runs exactly once, however the dialog is closed, Escape included.
    QCOMPARE(calls, 1);
    QCOMPARE(reported, check);
    QCOMPARE(answer, result);
}

void TestMessageDlg::confirmWithCheck_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<Press>("press");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("box unchecked, No") << false << Press::Cancel << false;
    QTest::newRow("box unchecked, Enter does nothing, then No") << false << Press::EnterThenCancel << false;
    QTest::newRow("box checked, Yes") << true << Press::Ok << true;
    QTest::newRow("box checked, Enter is Yes") << true << Press::Enter << true;
    QTest::newRow("box checked, No") << true << Press::Cancel << false;
    QTest::newRow("box checked, Escape is No") << true << Press::Escape << false;
}

void TestMessageDlg::confirmWithCheck()
{
    QFETCH(bool, check);
    QFETCH(Press, press);

    Seen before;
    bool yesEnabledOnceChecked = false;
    OnModalDialog([&](TfrmMyMessageDlg* dialog) {
        before = Observe(dialog);
        if (check)
            Check(dialog);
        // Read after the optional check, so it shows whether checking the box is what enables Yes.
        yesEnabledOnceChecked = Button(dialog, "btnOk")->isEnabled();
        Act(dialog, press);
    });
    const bool confirmed = ConfirmWithCheck(QStringLiteral("Delete employee"),
                                            QStringLiteral("All punches of this employee will be deleted."),
                                            QStringLiteral("Yes, delete the punches too"));

    QCOMPARE(before.title, QStringLiteral("Delete employee"));
    QCOMPARE(before.buttons, QStringLiteral("Yes|No"));
    // Yes starts disabled, before any check.
    QVERIFY(!before.okEnabled);
    QCOMPARE(yesEnabledOnceChecked, check);
    QTEST(confirmed, "confirmed");
}

void TestMessageDlg::timedMessageClosesByItself()
{
    QStringList countdown;
    bool forcedClose = false;
    OnModalDialog(
        [&](TfrmMyMessageDlg* dialog) {
            QLabel* closing = Label(dialog, "lblClosing");
            countdown << (closing->isHidden() ? QString() : closing->text());
            auto* timer = dialog->findChild<QTimer*>(QStringLiteral("tmrClose"));
            // Connected once the dialog is showing, this handler runs after any handler on the
            // timer connected earlier, so it records the label as it stands after each tick.
            QObject::connect(timer, &QTimer::timeout, dialog, [&countdown, closing] { countdown << closing->text(); });
        },
        &forcedClose);
    ShowTimedMessage(mkInformation, QString(), QStringLiteral("Continuous scanning has started."), 2);

    QVERIFY(!forcedClose);
    // The first entry is the text on opening, then one per tick: the 2 seconds passed count down
    // to 0, and the dialog closes itself without the watchdog.
    QCOMPARE(countdown, QStringList({QStringLiteral("This window will be closed in 2 seconds."),
                                     QStringLiteral("This window will be closed in 1 seconds."),
                                     QStringLiteral("This window will be closed in 0 seconds.")}));
}

void TestMessageDlg::progressFromAnotherThread_data()
{
    QTest::addColumn<Messages>("messages");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("buttons");

    const QString importing = QStringLiteral("Importing employees and punches...");
    QTest::newRow("total, then parts done") << Messages{{pmSetTotal, 10}, {pmSetDone, 4}} << true << true << 10 << 4
                                            << importing << QString();
    // A new total resets the parts done to 0 rather than keeping 4.
    QTest::newRow("a new total starts from nothing done")
        << Messages{{pmSetTotal, 10}, {pmSetDone, 4}, {pmSetTotal, 20}} << true << true << 20 << 0 << importing
        << QString();
    // 12 done out of 10 is clamped to 10, a full bar.
    QTest::newRow("parts done beyond the total fill the bar")
        << Messages{{pmSetTotal, 10}, {pmSetDone, 12}} << true << true << 10 << 10 << importing << QString();
    // pmFinished fills the bar to the total and hides the notice, which then holds the result
    // mrOk.
    QTest::newRow("finished: full bar, then closes") << Messages{{pmSetTotal, 10}, {pmSetDone, 3}, {pmFinished, 0}}
                                                     << false << true << 10 << 10 << importing << QString();
    // An error or a cancellation hides the bar, replaces the message and shows a lone Ok.
    QTest::newRow("error code") << Messages{{pmSetTotal, 10}, {pmError, 42}} << true << false << 10 << 0
                                << QStringLiteral("An error has occurred. Error code (42).") << QStringLiteral("&Ok");
    QTest::newRow("cancelled") << Messages{{pmSetTotal, 10}, {pmCancelled, 0}} << true << false << 10 << 0
                               << QStringLiteral("Process cancelled by user request") << QStringLiteral("&Ok");
}

void TestMessageDlg::progressFromAnotherThread()
{
    QFETCH(Messages, messages);
    QFETCH(bool, visible);
    QFETCH(bool, barShown);
    QFETCH(int, total);
    QFETCH(int, done);
    QFETCH(QString, message);
    QFETCH(QString, buttons);

    QPointer<TfrmMyMessageDlg> notice = ShowProgressNotice(QString(), QStringLiteral("Importing employees and punches..."));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(!notice->isModal());
    QCOMPARE(notice->windowTitle(), QStringLiteral("Progress"));
    QCOMPARE(VisibleButtons(notice), QString()); // no task handler, nothing to press
    QVERIFY(Label(notice, "imgDlg")->isHidden());

    PostFromTask(notice, messages);
    const QString expected = ProgressState(visible, barShown, total, done, message, buttons);
    // QTRY_COMPARE keeps the event loop running until the thread's messages have taken effect, and
    // a mismatch prints every field at once.
    QTRY_COMPARE(ProgressState(notice), expected);
    if (!visible)
        QCOMPARE(notice->result(), int(mrOk));
    if (!buttons.isEmpty()) {
        // After an error or a cancellation the task is over: Ok just closes.
        QTest::mouseClick(Button(notice, "btnCancel"), Qt::LeftButton);
        // Closing through that Ok gives mrCancel, the result of the button it sits on.
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->result(), int(mrCancel));
    }
}

void TestMessageDlg::progressCancelAsksTheTask()
{
    QPointer<TfrmMyMessageDlg> notice = ShowProgressNotice(QStringLiteral("Import"), QStringLiteral("Importing..."));
    int cancelRequests = 0;
    std::thread task;
    // The handler starts a second thread that answers with pmCancelled, as a task would on seeing
    // the request; that thread must be joined before the std::thread is destroyed, or
    // std::terminate is called.
    notice->SetCancelHandler([&] {
        ++cancelRequests;
        task = std::thread([notice = notice.data()] { NotifyProgress(notice, pmCancelled, 0); });
    });
    PostFromTask(notice, {{pmSetTotal, 5}, {pmSetDone, 2}});
    QTRY_COMPARE(Bar(notice)->value(), 2);
    QCOMPARE(VisibleButtons(notice), QStringLiteral("&Cancel"));

    QTest::mouseClick(Button(notice, "btnCancel"), Qt::LeftButton);
    // The handler has already run, once, by the time the click returns.
    QCOMPARE(cancelRequests, 1);
    QVERIFY(notice->isVisible()); // Cancel asks, the task answers
    task.join();
    QTRY_COMPARE(Label(notice, "lblMessage")->text(), QStringLiteral("Process cancelled by user request"));
    QCOMPARE(VisibleButtons(notice), QStringLiteral("&Ok"));

    QTest::mouseClick(Button(notice, "btnCancel"), Qt::LeftButton);
    // Once the task has answered, the button is an Ok that closes the notice without asking the
    // task again.
    QCOMPARE(cancelRequests, 1);
    QVERIFY(!notice->isVisible());
    QCOMPARE(notice->result(), int(mrCancel));
}

void TestMessageDlg::newNoticeReplacesTheOld()
{
    // ShowNotice's return value is not kept, so the notice is found among the top-level widgets
    // instead.
    ShowNotice(mkInformation, QString(), QStringLiteral("Stopping continuous scanning..."), -1);
    QPointer<TfrmMyMessageDlg> first = VisibleNotice();
    QVERIFY(first);
    // A notice stays on top of other windows.
    QVERIFY(first->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(VisibleButtons(first), QString());
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(first->isVisible()); // no buttons, so nothing for the user to close

    TfrmMyMessageDlg* second = ShowProgressNotice(QString(), QStringLiteral("Working..."));
    // The QPointer going null shows the old notice is deleted, not just hidden; QTRY_VERIFY allows
    // for a deferred deletion.
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());

    QPointer<TfrmMyMessageDlg> last = second;
    CloseNotice();
    // CloseNotice deletes the current notice as well.
    QTRY_VERIFY(last.isNull());
}

void TestMessageDlg::errorBoxFitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("detailsButton");

    QString script;
    // 400 lines of table definitions make a message far taller than a screen; the 20000-character
    // line in the last row is far wider than one.
    for (int line = 1; line <= 400; ++line)
        script += QStringLiteral("CREATE TABLE T%1 (ID INTEGER PRIMARY KEY, NAME VARCHAR(50));\n").arg(line);
    const QString sentence = QStringLiteral("The punch was NOT recorded.");
    // Only the short message with no details goes without a Details button; an oversized message
    // gets one even when no details are passed.
    QTest::newRow("short, no details") << sentence << QString() << false;
    QTest::newRow("short, technical details") << sentence << script << true;
    QTest::newRow("a whole table script as the message") << script << QString() << true;
    QTest::newRow("one endless line") << QString(20000, u'x') << QString() << true;
}

// Whatever the caller passes, the box and its Ok button stay on the screen, and the technical text
// is one click away in a scrollable area, never lost.
void TestMessageDlg::errorBoxFitsTheScreen()
{
    QFETCH(QString, message);
    QFETCH(QString, details);
    QFETCH(bool, detailsButton);

    QRect screen;
    QRect box;
    QRect okButton;
    bool buttonShown = false;
    QString detailsText;
    OnModalDialog([&](TfrmMyMessageDlg* dialog) {
        screen = dialog->screen()->availableGeometry();
        QPushButton* button = Button(dialog, "btnDetails");
        // The Details button is opened when present, so the size checked below is that of the box
        // with its details area shown.
        buttonShown = !button->isHidden();
        if (buttonShown)
            QTest::mouseClick(button, Qt::LeftButton);
        auto* area = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"));
        detailsText = area->isVisible() ? area->toPlainText() : QString();
        box = dialog->frameGeometry();
        // The Ok of an error box is btnCancel, as with every lone Ok.
        QPushButton* ok = Button(dialog, "btnCancel");
        // Mapped to global coordinates so it can be compared with the screen's available geometry.
        okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // The box is closed directly with mrOk, so no press of a button is part of this check.
        dialog->done(mrOk);
    });
    ShowMessageBox(mkError, QString(), message, details);

    QCOMPARE(buttonShown, detailsButton);
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1x%2 on a screen of %3x%4")
                                                  .arg(box.width()).arg(box.height())
                                                  .arg(screen.width()).arg(screen.height())));
    QVERIFY(screen.contains(okButton));
    if (detailsButton) {
        // Everything the caller gave is there: the technical text, and a message cut short.
        QVERIFY(detailsText.contains(details.trimmed()));
        // When no details were passed, the message itself must appear in the area, so a message
        // cut short in the box is kept whole there.
        QVERIFY(detailsText.contains(message.trimmed()) || !details.isEmpty());
    }
}

QTEST_MAIN(TestMessageDlg)
#include "tst_messagedlg.moc"
