#pragma once

// The window "Download in progress..." and the entry point that downloads a component, checks it
// and, when asked and the user agrees, runs it.

#include "interop/uDownloader.h"

#include <QDialog>
#include <atomic>
#include <memory>

namespace Ui
{
class TfrmDownloader;
}

class TfrmDownloader final : public QDialog
{
    Q_OBJECT

public:
    // An empty message shows "This operation may take a few minutes ...".
    TfrmDownloader(const QString& message, TDownloadRequest request, QWidget* parent = nullptr);
    ~TfrmDownloader() override;

    // Shows the window while the transfer runs on a worker thread; the transfer's outcome.
    TDownloadResult Run();

    // Closing the window (or Cancel) asks "Are you sure you want to cancel the download?".
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void ShowProgress(qint64 received, qint64 total);

    std::unique_ptr<Ui::TfrmDownloader> ui;
    QString m_message;
    TDownloadRequest m_request;
    TDownloadResult m_result;
    std::atomic<bool> m_cancelled = false;
    bool m_finished = false;
};

// Downloads `address` into the user's download folder of this program (or `folder`), checks its
// SHA-256 and, with `runAfter`, asks the user before running it with `arguments` and waits for it
// to end. True when the file was downloaded, checked and (with `runAfter`) started. Errors are
// shown in the message dialog.
bool DownloadComponent(const QString& message, const QString& address, const QByteArray& sha256,
                       const QStringList& arguments, bool runAfter, QWidget* parent = nullptr,
                       const QString& folder = {});
