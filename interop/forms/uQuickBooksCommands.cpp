#include "uQuickBooksCommands.h"
#include "dmAppData.h"
#include "fExportToQuickBooks.h"
#include "fMyMessageDlg.h"
#include "fQBImportEmployees.h"

#include <QCoreApplication>

namespace
{

QString Translate(const char* text, const char* key)
{
    return QCoreApplication::translate("QuickBooksCommands", text, key);
}

bool TransportConfigured(TdtmAppData& appData)
{
    if (appData.QuickBooksInstalled())
        return true;
    ShowMessageBox(mkWarning, QString(),
                   Translate("No connection to QuickBooks® is configured. Choose the simulated company or a "
                             "folder of IIF files shared with QuickBooks® in the QuickBooks® settings.",
                             "stQBNOTCONFIGURED"));
    return false;
}

} // namespace

QString QuickBooksErrorText(const EQuickBooksError& error)
{
    if (error.Message() == TQBFunctions::DeniedAccessText)
        return Translate("The QuickBooks® user has denied access!", "stERRORQBACCESS");
    if (dynamic_cast<const EQuickBooksFileError*>(&error))
        return error.Message();
    return Translate("Make sure that QuickBooks® is running and your company file is opened!", "stERRORQBOPEN");
}

void ShowQuickBooksError(const EQuickBooksError& error)
{
    ShowMessageBox(mkError, QString(), QuickBooksErrorText(error));
}

bool ImportEmployeesFromQuickBooks(TdtmAppData& appData, QWidget* parent)
{
    if (!TransportConfigured(appData))
        return false;
    TfrmQBImportEmployees wizard(appData, QBSessionManagerFactory(appData.AppRegistry()),
                                 DefaultQuietSave(appData), parent);
    return wizard.exec() == QDialog::Accepted;
}

void ExportTimesToQuickBooks(TdtmAppData& appData, QWidget* parent)
{
    if (!TransportConfigured(appData))
        return;
    TfrmExportToQuickBooks wizard(appData, QBSessionManagerFactory(appData.AppRegistry()), parent);
    wizard.exec();
}
