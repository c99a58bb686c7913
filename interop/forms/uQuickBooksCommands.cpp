/*
 * Each command first gets a session-manager factory for the configured transport, offering the
 * settings dialog when none is configured, then runs its wizard modally with that factory. An
 * empty factory, whether from the user declining, a cancelled settings dialog or a QuickBooks
 * error while building it, ends the command without a wizard.
 */
#include "interop/forms/uQuickBooksCommands.h"
#include "interop/forms/uQuickBooksErrors.h"
#include "interop/uQBTransports.h"
#include "foundation/dmAppData.h"
#include "interop/forms/fExportToQuickBooks.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "interop/forms/fQBImportEmployees.h"
#include "interop/forms/fQuickBooksSettings.h"

#include <QCoreApplication>

namespace
{

// Offers to set up the connection when none is configured.
bool TransportConfigured(TdtmAppData& appData, QWidget* parent)
{
    if (appData.QuickBooksInstalled())
        return true;
    // Only an explicit Yes goes on.
    if (AskMessage(mkConfirmation, QString(),
                   QCoreApplication::translate("QuickBooksCommands",
                                               "No connection to QuickBooks® is configured. Do you want to set one up now?",
                                               "stQBNOTCONFIGURED"),
                   mbYesNo)
        != mrYes)
        return false;
    // Checked again after saving, since the user may have saved no transport.
    return EditQuickBooksSettings(appData, parent) && appData.QuickBooksInstalled();
}

// The configured transport, offering to set one up first; empty when there is none.
TQBSessionManagerFactory ConfiguredTransport(TdtmAppData& appData, QWidget* parent)
{
    if (!TransportConfigured(appData, parent))
        return {};
    try {
        // Building the factory can throw a QuickBooks error, which is shown and turned into an
        // empty factory.
        return QBSessionManagerFactory(appData.AppRegistry());
    } catch (const EQuickBooksError& error) {
        ShowQuickBooksError(error);
        return {};
    }
}

} // namespace

bool ImportEmployeesFromQuickBooks(TdtmAppData& appData, const TSaveEmployeeQuietly& save, QWidget* parent)
{
    const TQBSessionManagerFactory factory = ConfiguredTransport(appData, parent);
    if (!factory)
        return false;
    TfrmQBImportEmployees wizard(factory, save, parent);
    return wizard.exec() == QDialog::Accepted;
}

void ExportTimesToQuickBooks(TdtmAppData& appData, QWidget* parent)
{
    const TQBSessionManagerFactory factory = ConfiguredTransport(appData, parent);
    if (!factory)
        return;
    TfrmExportToQuickBooks wizard(appData, factory, parent);
    wizard.exec();
}

bool EditQuickBooksSettings(TdtmAppData& appData, QWidget* parent)
{
    TfrmQuickBooksSettings dialog(appData, parent);
    return dialog.exec() == QDialog::Accepted;
}
