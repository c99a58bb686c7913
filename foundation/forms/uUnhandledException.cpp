/*
 * Turns an exception into user text and technical details, then shows it in the error box on the
 * application's thread or logs it elsewhere. RunGuarded catches every exception type from its work
 * and sends it the same way.
 */
#include "foundation/forms/uUnhandledException.h"

#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/uFailureText.h"
#include "foundation/uLog.h"

#include <QCoreApplication>
#include <QThread>

namespace
{

TFailureText TextOf(const std::exception_ptr& failure, const QString& outcome)
{
    // When an outcome is given, TFailureText::Of builds both texts from the outcome and the
    // failure.
    if (!outcome.isEmpty())
        return TFailureText::Of(outcome, failure);
    try {
        // Rethrowing is the only way to learn the stored exception's type, so each catch picks the
        // text for one kind of failure.
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return {error.Message(), error.Details()};
    } catch (const std::exception& error) {
        // Not one of ours: its text is technical, the user gets the plain sentence.
        return {TFailureText::Unexpected(), QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {TFailureText::Unexpected(), QString()};
    }
}

} // namespace

void ShowUnhandledException(const std::exception_ptr& failure, const QString& outcome)
{
    // A null exception pointer shows nothing and logs nothing.
    if (!failure)
        return;
    const TFailureText text = TextOf(failure, outcome);
    // With no application object, or off its thread, only the log entry is written and no dialog
    // opens.
    const QCoreApplication* application = QCoreApplication::instance();
    // The error box writes the log entry itself.
    if (application && QThread::currentThread() == application->thread())
        ShowMessageBox(mkError, QString(), text.Message, text.Details);
    else
        Log::Error(text.Message, text.Details);
}

bool RunGuarded(const std::function<void()>& work, const QString& outcome)
{
    try {
        work();
        return true;
    } catch (...) {
        // Inside catch (...), current_exception also captures exceptions that derive from no
        // standard type.
        ShowUnhandledException(std::current_exception(), outcome);
        return false;
    }
}
