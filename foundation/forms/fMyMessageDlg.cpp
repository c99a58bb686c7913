/*
 * Builds the program's message boxes, timed and confirmation prompts and non-modal notices,
 * including a progress notice driven by background work, all on one dialog class. Each modal
 * helper makes a dialog on the stack; Prepare sets its kind, caption, text, details and buttons,
 * and logs errors; exec returns the result of the button pressed. Notices are heap dialogs tracked
 * by g_notice: ShowNotice first closes the previous one, and CloseNotice hides it and deletes it
 * later. NotifyProgress delivers TProgressEvent to a progress notice, and customEvent turns each
 * event into a bar update, a delayed close, or an end text with an Ok button.
 */
#include "foundation/forms/fMyMessageDlg.h"

#include "foundation/uBackgroundWork.h"
#include "foundation/uLog.h"
#include "ui_fMyMessageDlg.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Only the low seven bits of a kind count; SetKind and Prepare's error check both drop the rest.
constexpr int KindMask = 0x7F;
constexpr int IconSize = 32;
constexpr int CountdownIntervalMs = 1000;
// Long enough to see the full bar before the notice goes.
constexpr int FinishedCloseDelayMs = 500;
// A message taller than this part of the screen is cut short; the whole text goes to the details.
constexpr double MaxMessageScreenShare = 0.4;
constexpr int ScreenMargin = 8;

// The icon list, in the order of the kinds.
constexpr std::array<QStyle::StandardPixmap, 4> Icons = {QStyle::SP_MessageBoxInformation,
                                                         QStyle::SP_MessageBoxQuestion,
                                                         QStyle::SP_MessageBoxWarning,
                                                         QStyle::SP_MessageBoxCritical};

// The one non-modal notice on screen.
QPointer<TfrmMyMessageDlg> g_notice;

// Assumes the progress message types form one contiguous event-type range; anything outside it
// goes to QDialog::customEvent.
bool IsProgressMessage(int type) { return type >= pmSetTotal && type <= pmCancelled; }

// Modal boxes sit over the active window, but never over the notice: it may be closed while the
// box is still open.
QWidget* DialogParent()
{
    // A notice is never a parent: not the open one, nor one just closed and waiting to be deleted
    // (it may still be the active window), which would take the dialog with it.
    QWidget* active = QApplication::activeWindow();
    // A hidden active window is not used either; the box is then a top-level window.
    return active == g_notice || (active && !active->isVisible()) ? nullptr : active;
}

void Prepare(TfrmMyMessageDlg& dialog, int kind, const QString& caption, const QString& text, int buttonSet,
             const QString& details = {})
{
    dialog.SetKind(kind);
    dialog.SetCaption(caption);
    dialog.SetMessage(text);
    dialog.SetDetails(details);
    dialog.SetButtons(buttonSet);
    // Errors are logged with their details whichever button ends the box.
    if ((kind & 0x7F) == mkError)
        Log::Error(text, details);
}

int AvailableHeight(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // The 600-pixel height is used only when no screen is known at all.
    return screen ? screen->availableGeometry().height() : 600;
}

} // namespace

// The optional parts start hidden; the kind, buttons and calls made later decide which ones
// appear. The defaults are the information icon, the kind's caption and a lone Ok.
TfrmMyMessageDlg::TfrmMyMessageDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmMyMessageDlg>()), tmrClose(new QTimer(this))
{
    ui->setupUi(this);
    ui->pbProgress->hide();
    ui->lblClosing->hide();
    ui->chkConfirm->hide();
    ui->txtDetails->hide();
    ui->btnDetails->hide();
    connect(ui->btnDetails, &QPushButton::toggled, this, [this](bool shown) {
        ui->txtDetails->setVisible(shown);
        // Refitting after the toggle keeps the taller box on the screen.
        FitToScreen();
    });
    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setInterval(CountdownIntervalMs);
    connect(tmrClose, &QTimer::timeout, this, &TfrmMyMessageDlg::CountdownTick);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmMyMessageDlg::OkClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmMyMessageDlg::CancelClicked);
    SetKind(mkInformation);
    SetCaption(QString());
    SetButtons(mbOk);
}

TfrmMyMessageDlg::~TfrmMyMessageDlg() = default;

void TfrmMyMessageDlg::SetKind(int kind)
{
    m_kind = kind & KindMask;
    // Only kinds below the icon count (4) get an icon; the others clear and hide it.
    if (m_kind < int(Icons.size())) {
        SetIcon(m_kind);
    } else {
        ui->imgDlg->clear();
        ui->imgDlg->hide();
    }
    ui->pbProgress->setVisible(m_kind == mkProgress);
    if (m_kind == mkProgress) {
        // The task reports through progress messages; Ok has nothing to do and Cancel only asks
        // the task to stop (shown once the task gives a cancel handler).
        ui->btnOk->hide();
        ui->btnCancel->hide();
        ui->btnCancel->setText(tr("&Cancel", "stCANCEL"));
        ui->btnCancel->setDefault(false);
    }
}

void TfrmMyMessageDlg::SetCaption(const QString& caption)
{
    // An empty caption takes the kind's name, so SetKind must come first, as in Prepare and the
    // constructor.
    setWindowTitle(caption.isEmpty() ? KindCaption(m_kind) : caption);
}

QString TfrmMyMessageDlg::KindCaption(int kind)
{
    switch (kind) {
    case mkInformation:
        return tr("Information", "stINFORMATION");
    case mkConfirmation:
        return tr("Confirmation", "stCONFIRMATION");
    case mkWarning:
        return tr("Warning", "stWARNING");
    case mkError:
        return tr("Error", "stERROR");
    case mkProgress:
        return tr("Progress", "stPROGRESS");
    default:
        return tr("Message", "stMESSAGE");
    }
}

void TfrmMyMessageDlg::SetMessage(const QString& text)
{
    m_message = text;
    // On an available height of 1000 pixels, the message may take up to 400 pixels.
    const int maxHeight = int(AvailableHeight(this) * MaxMessageScreenShare);
    const int width = ui->lblMessage->minimumWidth();
    const QFontMetrics metrics(ui->lblMessage->font());
    const auto height = [&](const QString& part) {
        // A height of 1<<20 leaves the wrap unbounded, so only the label's width shapes the
        // measured text.
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, part).height();
    };
    // An unbreakable run wider than the label (a path, a hex dump) would stretch the box.
    const auto tooWide = [&](const QString& line) {
        const QStringList words = line.split(u' ');
        return std::any_of(words.begin(), words.end(),
                           [&](const QString& word) { return metrics.horizontalAdvance(word) > width; });
    };
    const QStringList lines = text.split(u'\n');
    // Shown whole only when it fits in height and no word is wider than the label.
    if (height(text) <= maxHeight && std::none_of(lines.begin(), lines.end(), tooWide)) {
        ui->lblMessage->setText(text);
    } else {
        // Line by line while it fits, each cut to the label's width; the rest is in the details.
        QString shown;
        for (const QString& line : lines) {
            const QString fitted = tooWide(line) ? metrics.elidedText(line, Qt::ElideRight, width) : line;
            const QString longer = shown.isEmpty() ? fitted : shown + u'\n' + fitted;
            // Each candidate is measured with the trailing ellipsis line, so the shown part plus
            // "…" fits; when even the first line is too tall, only the ellipsis shows.
            if (height(longer + u"\n\u2026"_s) > maxHeight)
                break;
            shown = longer;
        }
        ui->lblMessage->setText(shown + u"\n\u2026"_s);
    }
    // Rebuilds the details, because only now is it known whether the label holds less than the
    // message.
    SetDetails(m_details);
}

void TfrmMyMessageDlg::SetDetails(const QString& details)
{
    m_details = details;
    QString all = details.trimmed();
    // A message cut short keeps its whole text here.
    if (ui->lblMessage->text() != m_message)
        all = all.isEmpty() ? m_message : m_message + u"\n\n"_s + all;
    // The detection compares the label with m_message, so SetDetails must follow SetMessage's
    // setText, as it does here.
    ui->txtDetails->setPlainText(all);
    ui->btnDetails->setVisible(!all.isEmpty());
    // Unchecking also hides the details pane, through the toggled handler.
    if (all.isEmpty())
        ui->btnDetails->setChecked(false);
}

void TfrmMyMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show, once the window has its real frame.
    FitToScreen();
}

void TfrmMyMessageDlg::FitToScreen()
{
    // Activating the layout first lets frameGeometry reflect a size just changed by the Details
    // toggle.
    layout()->activate();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry().adjusted(ScreenMargin, ScreenMargin, -ScreenMargin, -ScreenMargin);
    QRect frame = frameGeometry();
    frame.setSize(frame.size().boundedTo(available.size()));
    // With an 8-pixel margin on a 1920-wide screen, a 400-wide frame at left 1900 moves to 1511
    // (1911 − 400); only the position is applied.
    frame.moveLeft(qBound(available.left(), frame.left(), available.right() - frame.width()));
    frame.moveTop(qBound(available.top(), frame.top(), available.bottom() - frame.height()));
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

void TfrmMyMessageDlg::SetButtons(int buttonSet)
{
    ui->btnOk->show();
    ui->btnCancel->show();
    // Each set fixes the results that done() gives for the two buttons.
    switch (buttonSet) {
    case mbYesNo:
        ui->btnOk->setText(tr("Yes", "stYES"));
        ui->btnCancel->setText(tr("No", "stNO"));
        m_okResult = mrYes;
        m_cancelResult = mrNo;
        ui->btnOk->setDefault(true);
        break;
    case mbOkCancel:
        ui->btnOk->setText(tr("&Ok", "stOK"));
        ui->btnCancel->setText(tr("&Cancel", "stCANCEL"));
        m_okResult = mrOk;
        m_cancelResult = mrCancel;
        ui->btnOk->setDefault(true);
        break;
    default: // mbOk: the lone button stands where Cancel would, so Enter and Escape both give Ok
        ui->btnOk->hide();
        ui->btnCancel->setText(tr("&Ok", "stOK"));
        m_cancelResult = mrOk;
        ui->btnCancel->setDefault(true);
        break;
    }
}

void TfrmMyMessageDlg::HideButtons()
{
    ui->btnOk->hide();
    ui->btnCancel->hide();
}

void TfrmMyMessageDlg::SetIcon(int iconIndex)
{
    // An out-of-range index, such as the -1 from ShowProgressNotice, keeps whatever SetKind
    // showed.
    if (iconIndex < 0 || iconIndex >= int(Icons.size()))
        return;
    const QIcon icon = style()->standardIcon(Icons[size_t(iconIndex)], nullptr, this);
    ui->imgDlg->setPixmap(icon.pixmap(QSize(IconSize, IconSize), devicePixelRatio()));
    ui->imgDlg->show();
}

void TfrmMyMessageDlg::ShowCheckBox(const QString& text)
{
    ui->chkConfirm->setText(text);
    ui->chkConfirm->setChecked(false);
    ui->chkConfirm->show();
}

bool TfrmMyMessageDlg::IsChecked() const { return ui->chkConfirm->isChecked(); }

void TfrmMyMessageDlg::RequireCheck()
{
    // Call after ShowCheckBox, which unchecks the box: Ok starts disabled and then follows every
    // toggle.
    ui->btnOk->setEnabled(ui->chkConfirm->isChecked());
    connect(ui->chkConfirm, &QCheckBox::toggled, ui->btnOk, &QPushButton::setEnabled);
}

void TfrmMyMessageDlg::StartCountdown(int seconds)
{
    // Five seconds shows 5, then 4 through 0 at one-second ticks, closing with mrOk on the fifth
    // tick; pressing the button earlier also closes the box.
    m_seconds = seconds;
    m_counter = 0;
    ShowClosingText(seconds);
    ui->lblClosing->show();
    tmrClose->start();
}

void TfrmMyMessageDlg::SetCancelHandler(std::function<void()> handler)
{
    m_cancelHandler = std::move(handler);
    // Cancel is shown only while a handler is set; an empty function hides it again.
    ui->btnCancel->setVisible(bool(m_cancelHandler));
}

void TfrmMyMessageDlg::reject()
{
    // Escape and the window's close box act as the Cancel-place button; a notice without buttons
    // stays until its owner closes it.
    if (!ui->btnCancel->isHidden() && ui->btnCancel->isEnabled())
        CancelClicked();
}

void TfrmMyMessageDlg::customEvent(QEvent* event)
{
    // Progress events act only on a progress-kind dialog; on any other kind they go to QDialog
    // like other custom events.
    if (m_kind == mkProgress && IsProgressMessage(event->type())) {
        // The cast relies on that type range being used only by TProgressEvent.
        ApplyProgressMessage(TProgressMessage(event->type()), static_cast<TProgressEvent*>(event)->Value());
        return;
    }
    QDialog::customEvent(event);
}

void TfrmMyMessageDlg::OkClicked() { done(m_okResult); }

void TfrmMyMessageDlg::CancelClicked()
{
    // With a handler, Cancel only calls it and the dialog stays open.
    if (m_cancelHandler)
        m_cancelHandler();
    else
        done(m_cancelResult);
}

void TfrmMyMessageDlg::CountdownTick()
{
    ++m_counter;
    ShowClosingText(m_seconds - m_counter);
    if (m_counter >= m_seconds) {
        tmrClose->stop();
        done(mrOk);
    }
}

void TfrmMyMessageDlg::ShowClosingText(int secondsLeft)
{
    ui->lblClosing->setText(tr("This window will be closed in %1 seconds.", "stCLOSING").arg(secondsLeft));
}

void TfrmMyMessageDlg::ApplyProgressMessage(TProgressMessage message, int value)
{
    QProgressBar* bar = ui->pbProgress;
    switch (message) {
    case pmSetTotal:
        bar->setRange(0, value);
        bar->setValue(0);
        break;
    case pmSetDone:
        // Clamped to the range set by pmSetTotal: with a total of 10, a done value of 15 shows 10.
        bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
        BackgroundWork::LetEventsRun();
        break;
    case pmFinished:
        bar->setValue(bar->maximum());
        BackgroundWork::LetEventsRun();
        // The dialog is the timer's context, so no call is made once it has been deleted.
        QTimer::singleShot(FinishedCloseDelayMs, this, [this] { done(mrOk); });
        break;
    case pmError:
        // A value of 42 gives "…Error code (42).", and the box stays open until Ok is pressed.
        EndProgress(tr("An error has occurred. Error code", "stAnErrorOccurred") + QStringLiteral(" (%1).").arg(value));
        break;
    case pmCancelled:
        EndProgress(tr("Process cancelled by user request", "stMSGPROCESSCANCELED"));
        break;
    }
}

void TfrmMyMessageDlg::EndProgress(const QString& text)
{
    ui->pbProgress->hide();
    ui->lblMessage->setText(text);
    // Without the handler, the Cancel-place button now closes the box with mrCancel instead of
    // asking the task again.
    m_cancelHandler = nullptr;
    m_cancelResult = mrCancel;
    ui->btnCancel->setText(tr("&Ok", "stOK"));
    ui->btnCancel->show();
    ui->btnCancel->setDefault(true);
}

void ShowMessageBox(int kind, const QString& caption, const QString& text, const QString& details)
{
    AskMessage(kind, caption, text, mbOk, details);
}

int AskMessage(int kind, const QString& caption, const QString& text, int buttonSet, const QString& details)
{
    // exec returns the result of the button pressed: for mbYesNo, mrYes or mrNo.
    TfrmMyMessageDlg dialog(DialogParent());
    Prepare(dialog, kind, caption, text, buttonSet, details);
    return dialog.exec();
}

int AskOkCancel(int kind, const QString& caption, const QString& text)
{
    return AskMessage(kind, caption, text, mbOkCancel);
}

int AskWithDontShow(int kind, const QString& caption, const QString& text,
                    const std::function<void(bool)>& dontShowAgain, int buttonSet)
{
    TfrmMyMessageDlg dialog(DialogParent());
    Prepare(dialog, kind, caption, text, buttonSet);
    dialog.ShowCheckBox(TfrmMyMessageDlg::tr("Do not show this message again", "stNOTSHOWMESSAGE"));
    const int result = dialog.exec();
    // The checkbox's state is reported whichever way the box was closed.
    if (dontShowAgain)
        dontShowAgain(dialog.IsChecked());
    return result;
}

void ShowTimedMessage(int kind, const QString& caption, const QString& text, int seconds)
{
    TfrmMyMessageDlg dialog(DialogParent());
    Prepare(dialog, kind, caption, text, mbOk);
    dialog.StartCountdown(seconds);
    dialog.exec();
}

bool ConfirmWithCheck(const QString& caption, const QString& text, const QString& checkText)
{
    TfrmMyMessageDlg dialog(DialogParent());
    Prepare(dialog, mkConfirmation, caption, text, mbYesNo);
    dialog.ShowCheckBox(checkText);
    dialog.RequireCheck();
    // Yes counts only with the box checked; No and Escape give false.
    return dialog.exec() == mrYes && dialog.IsChecked();
}

void ShowNotice(int kind, const QString& caption, const QString& text, int iconIndex)
{
    // The previous notice goes: kept on top without buttons, nothing could close it any more.
    CloseNotice();
    // No parent: the notice is a top-level window that lives until CloseNotice, or the next
    // ShowNotice, deletes it.
    auto* notice = new TfrmMyMessageDlg();
    notice->setObjectName(QStringLiteral("frmNotice"));
    // The title bar has no close box; with the buttons hidden and reject's rule, only code can
    // close it.
    notice->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    notice->setModal(false);
    notice->SetKind(kind);
    notice->SetCaption(caption);
    notice->SetMessage(text);
    notice->HideButtons();
    notice->SetIcon(iconIndex);
    notice->show();
    g_notice = notice;
    BackgroundWork::LetEventsRun();
}

TfrmMyMessageDlg* ShowProgressNotice(const QString& caption, const QString& text)
{
    ShowNotice(mkProgress, caption, text, -1);
    // The caller passes this to NotifyProgress and SetCancelHandler.
    return g_notice;
}

void CloseNotice()
{
    if (!g_notice)
        return;
    // Later, not now: the notice may be closed from one of its own handlers (its cancel handler).
    g_notice->hide();
    g_notice->deleteLater();
    // Cleared at once, so DialogParent and the next ShowNotice no longer see this notice.
    g_notice = nullptr;
}

void NotifyProgress(QObject* notice, TProgressMessage message, int value)
{
    if (!notice)
        return;
    // On the notice's own thread, a stack event is delivered at once; from another thread, a heap
    // event is posted, and the event loop deletes it after delivery.
    if (notice->thread() == QThread::currentThread()) {
        TProgressEvent event(message, value);
        QCoreApplication::sendEvent(notice, &event);
    } else {
        QCoreApplication::postEvent(notice, new TProgressEvent(message, value));
    }
}
