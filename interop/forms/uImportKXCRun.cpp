/*
 * Runs the version-1 import for the user: takes a file name, lets TDBImportKXC1 check it, then
 * imports behind a progress notice whose Cancel button is read from the import's progress
 * callback. Every outcome ends in one message box, and the notice is closed on success and in each
 * catch before that box.
 */
#include "interop/forms/uImportKXCRun.h"

#include "foundation/forms/fMyMessageDlg.h"
#include "interop/uImportKXC.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QtDebug>

namespace
{

// Keeps the hourglass for the length of a scope.
class TWaitCursor final
{
public:
    // The destructor restores the cursor on every way out of the scope, thrown exceptions
    // included.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

bool ChooseAndImportVersion1Data(TdtmAppData& appData, QWidget* parent, const QString& dialogCaption)
{
    const QString fileName = QFileDialog::getOpenFileName(
        parent, dialogCaption, QString(),
        TDBImportKXC1::tr("Access Database", "stACCESSDATABASEFILTER") + QStringLiteral(" (*.mdb *.MDB)"));
    // A cancelled file dialog ends quietly with false.
    if (fileName.isEmpty())
        return false;
    return ImportVersion1Data(appData, fileName);
}

bool ImportVersion1Data(TdtmAppData& appData, const QString& fileName)
{
    // A refused file name shows its own caption and message and imports nothing.
    if (const auto problem = TDBImportKXC1::CheckFileName(fileName)) {
        ShowMessageBox(mkError, problem->Caption(), problem->Message());
        return false;
    }

    const QString title = TDBImportKXC1::tr("Importing from Horavant", "stIMPORTTITLE");
    TImportSummary summary;
    try {
        // Declared inside the try, so the cursor is restored before any catch shows its message.
        TWaitCursor waitCursor;
        QPointer<TfrmMyMessageDlg> notice =
            ShowProgressNotice(title, TDBImportKXC1::tr("Processing Records Import. Please, wait...", "stIMPORTMSG"));
        // Set by the notice's Cancel button; the callback reads it on each progress report.
        bool cancelled = false;
        notice->SetCancelHandler([&cancelled] { cancelled = true; });
        bool totalSent = false;
        TDBImportKXC1 import(appData);
        import.SetProgressHandler([&](int done, int total) {
            // std::exchange returns the old flag, so only the first report sends the total: (0,
            // 250) sends total 250 then done 0, and (10, 250) sends only done 10.
            if (!std::exchange(totalSent, true))
                NotifyProgress(notice, pmSetTotal, total);
            NotifyProgress(notice, pmSetDone, done); // lets the notice repaint and take the Cancel click
            return !cancelled;
        });
        summary = import.Import(fileName);
        CloseNotice();
    } catch (const EImportFileError& e) {
        CloseNotice();
        qWarning().noquote() << "Version-1 import of" << fileName << "refused:" << e.Details();
        ShowMessageBox(mkError, e.Caption(), e.Message());
        return false;
    } catch (const EImportCancelled& e) {
        CloseNotice();
        ShowMessageBox(mkInformation, title, e.Message());
        return false;
    } catch (const Exception& e) {
        CloseNotice();
        qWarning().noquote() << "Version-1 import of" << fileName << "failed:" << e.Details();
        ShowMessageBox(mkError, title, e.Message(), e.Details());
        return false;
    }
    // The success text is built by DoneMessage from the summary Import returned.
    ShowMessageBox(mkInformation, TDBImportKXC1::tr("Import successfully done!", "stIMPORTDONETITLE"),
                   TDBImportKXC1::DoneMessage(summary));
    return true;
}
