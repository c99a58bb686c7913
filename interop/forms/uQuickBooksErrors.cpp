/*
 * Turns a QuickBooks error into the text the user sees and shows it in an error box.
 */
#include "interop/forms/uQuickBooksErrors.h"

#include "foundation/forms/fMyMessageDlg.h"

#include <QCoreApplication>

QString QuickBooksErrorText(const EQuickBooksError& error)
{
    // Access denial is recognised by its exact message text; file errors keep their own text, and
    // anything else gets the running-and-opened hint.
    if (error.Message() == TQBFunctions::DeniedAccessText)
        return QCoreApplication::translate("QuickBooksCommands", "The QuickBooks® user has denied access!", "stERRORQBACCESS");
    if (dynamic_cast<const EQuickBooksFileError*>(&error))
        return error.Message();
    return QCoreApplication::translate("QuickBooksCommands", "Make sure that QuickBooks® is running and your company file is opened!", "stERRORQBOPEN");
}

void ShowQuickBooksError(const EQuickBooksError& error)
{
    ShowMessageBox(mkError, QString(), QuickBooksErrorText(error));
}
