/*
 * Shows a modal progress dialog while Downloader::Download runs on a background thread;
 * DownloadComponent builds the request, reports the outcome and may then run the checked file. The
 * worker hands progress to the dialog through queued calls and reads m_cancelled after each report
 * to learn whether to stop. The completion handler sets m_finished and closes the dialog. Cancel
 * and the close box go through reject, which only asks and raises the flag, so exec() returns only
 * after the worker has finished and m_result is set.
 */
#include "interop/forms/fDownloader.h"

#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uBackgroundWork.h"
#include "ui_fDownloader.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QtDebug>

using namespace Qt::StringLiterals;

TfrmDownloader::TfrmDownloader(const QString& message, TDownloadRequest request, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDownloader>()), m_message(message), m_request(std::move(request))
{
    ui->setupUi(this);
    ApplyTexts();
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmDownloader::reject);
}

TfrmDownloader::~TfrmDownloader() = default;

TDownloadResult TfrmDownloader::Run()
{
    // The dialog closes only once the download has ended (a Cancel makes it end soon), so the work
    // is over when exec() returns.
    BackgroundWork::Start(
        [this] {
            // Runs on the worker thread: the callback must not touch widgets, so it queues
            // ShowProgress onto the dialog's thread. Its return value tells the download whether
            // to go on, false once the user confirmed Cancel.
            m_result = Downloader::Download(m_request, [this](qint64 received, qint64 total) {
                QMetaObject::invokeMethod(this, [this, received, total] { ShowProgress(received, total); },
                                          Qt::QueuedConnection);
                return !m_cancelled;
            });
        },
        this, [this](const BackgroundWork::TOutcome&) {
            // Set before done(), so a reject arriving afterwards (Escape pressed while closing) is
            // ignored.
            m_finished = true;
            done(QDialog::Accepted);
        });
    // The completion handler's done(Accepted) ends this event loop.
    exec();
    return m_result;
}

void TfrmDownloader::ShowProgress(qint64 received, qint64 total)
{
    // A total of zero or less (size unknown) leaves bar and label unchanged and avoids a division
    // by zero.
    if (total <= 0)
        return;
    // Multiplied before dividing, in 64 bits: 512 KB of 2048 KB gives 524288 * 100 / 2097152 = 25.
    const int percent = int(received * 100 / total);
    ui->pbProgress->setValue(percent);
    const QLocale locale;
    // Both sizes in whole kilobytes, rounded down, with the locale's digit grouping.
    ui->lblProgress->setText(u"%1 KB - %2 KB"_s.arg(locale.toString(received / 1024), locale.toString(total / 1024)));
}

void TfrmDownloader::reject()
{
    // Overrides QDialog::reject, so Cancel, Escape and the close box never close the dialog
    // directly.
    if (m_finished || m_cancelled)
        return;
    if (AskMessage(mkConfirmation, QString(), tr("Are you sure you want to cancel the download?", "stCANCEL"), mbYesNo) ==
        mrYes) {
        m_cancelled = true;
        // The dialog stays open until the worker sees the flag and the completion handler closes
        // it.
        ui->btnCancel->setEnabled(false);
    }
}

void TfrmDownloader::ApplyTexts()
{
    ui->lblMessage->setText(m_message.isEmpty()
                                ? tr("This operation may take a few minutes depending on your connection speed. "
                                     "Please be patient...",
                                     "stDOWNLOADMSG")
                                : m_message);
}

void TfrmDownloader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyTexts();
    }
    QDialog::changeEvent(event);
}

namespace
{

// An installer the user works through: past this the program goes on and leaves it running.
constexpr int InstallerLimitMs = 60 * 60 * 1000;

// Runs the checked file and waits for it to end (its exit code is not ours to judge).
bool RunAndWait(const QString& fileName, const QStringList& arguments)
{
    // Adds owner execute and read permission to whatever the downloaded file already has, so it
    // can be started.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::ExeOwner | QFile::ReadOwner);
    // Freed once it has ended: deleting a process that still runs would kill it.
    auto* process = new QProcess();
    // Not parented: it deletes itself on finished, even when the wait below gives up after the
    // hour and the installer keeps running.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(fileName, arguments);
    // A process that failed to start emits no finished, so it is deleted here instead.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    BackgroundWork::TWait wait{QDeadlineTimer(InstallerLimitMs)};
    wait.EndOn(process, &QProcess::finished);
    // The installer may have ended before the wait was set up, and then Run is skipped; whether or
    // not the hour runs out, the result is true.
    if (process->state() != QProcess::NotRunning)
        wait.Run();
    return true;
}

} // namespace

bool DownloadComponent(const QString& message, const QString& address, const QByteArray& sha256,
                       const QStringList& arguments, bool runAfter, QWidget* parent, const QString& folder)
{
    TDownloadRequest request;
    request.address = address;
    request.sha256 = sha256;
    // Without a folder, files go to "downloads" under the application's local data location.
    request.folder = folder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/downloads"_s
                         : folder;
    TfrmDownloader window(message, request, parent);
    const TDownloadResult result = window.Run();
    // Cancelled returns false silently, since the user chose it; Failed and ChecksumMismatch log
    // the details and show a message first.
    switch (result.status) {
    case TDownloadStatus::Cancelled:
        return false;
    case TDownloadStatus::Failed:
        qWarning().noquote() << "Download failed:" << result.details;
        ShowMessageBox(mkError, QString(),
                       TfrmDownloader::tr("An error has ocurred during the download, make sure your connection works "
                                          "correctly",
                                          "stERROR"));
        return false;
    case TDownloadStatus::ChecksumMismatch:
        qWarning().noquote() << "Download refused:" << result.details;
        ShowMessageBox(mkError, QString(),
                       TfrmDownloader::tr("The downloaded file is not the expected one and has been deleted. Nothing "
                                          "was run.",
                                          "stCHECKSUMERROR"));
        return false;
    case TDownloadStatus::Completed:
        break;
    }
    if (!runAfter)
        return true;
    // Only the file name, without its folder, appears in the question.
    const QString name = QFileInfo(result.fileName).fileName();
    if (AskMessage(mkConfirmation, QString(),
                   TfrmDownloader::tr("%1 has been downloaded and checked. Do you want to run it now?", "stRUNDOWNLOADED")
                       .arg(name),
                   mbYesNo) != mrYes)
        return false;
    // True means started and waited for; the installer's exit code plays no part.
    if (!RunAndWait(result.fileName, arguments)) {
        ShowMessageBox(mkError, QString(),
                       TfrmDownloader::tr("An error has ocurred during the installation!", "stERRORINSTALL"));
        return false;
    }
    return true;
}
