#include "uUnhandledException.h"

#include "fMyMessageDlg.h"
#include "uExceptions.h"
#include "uLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

namespace
{

struct TFailureText {
    QString Message;
    QString Details;
};

TFailureText TextOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return {error.Message(), error.Details()};
    } catch (const std::exception& error) {
        // Not one of ours: its text is technical, the user gets the plain sentence.
        return {QCoreApplication::translate("TfrmMainWindow", "An unexpected error has occurred.", "stUNEXPECTEDERROR"),
                QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {QCoreApplication::translate("TfrmMainWindow", "An unexpected error has occurred.", "stUNEXPECTEDERROR"),
                QString()};
    }
}

} // namespace

void ShowUnhandledException(const std::exception_ptr& failure)
{
    if (!failure)
        return;
    const TFailureText text = TextOf(failure);
    const QCoreApplication* application = QCoreApplication::instance();
    // The error box writes the log entry itself.
    if (application && QThread::currentThread() == application->thread())
        ShowMessageBox(mkError, QString(), text.Message, text.Details);
    else
        Log::Error(text.Message, text.Details);
}
