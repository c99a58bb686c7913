/*
 * Runs a report interactively: the settings dialog gathers the request, the output dialog picks
 * the destination, and the report is then written to a file, sent to the printer, or shown in a
 * modal preview. Building and writing go through Busy, which shows the wait cursor and turns a
 * thrown Exception into an error box and a false result. ShowMyPunchCard identifies the person
 * first and passes the id on as the fixed employee.
 */
#include "reports/forms/uReportForms.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "clock/forms/fPassword.h"
#include "reports/forms/fReportPreview.h"
#include "reports/forms/fReportSettings.h"
#include "reports/forms/fReportSetup.h"
#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace
{

// Exists only to give the translated texts of this file the context TReportForms.
class TReportForms
{
    Q_DECLARE_TR_FUNCTIONS(TReportForms)
};

// Builds or writes with the busy cursor; a failure is shown and gives false.
template <typename Work> bool Busy(Work&& work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
        QGuiApplication::restoreOverrideCursor();
        return true;
    } catch (const Exception& error) {
        // The cursor is restored before the message box opens, so the error is not shown under the
        // wait cursor.
        QGuiApplication::restoreOverrideCursor();
        ShowMessageBox(mkError, QString(), error.Message());
        return false;
    }
}

} // namespace

QStringList ReportOptions(TReportKind kind)
{
    switch (kind) {
    case TReportKind::EmployeeTime:
        return {TReportForms::tr("Include Check Station Info", "stOPTSTATIONS"),
                TReportForms::tr("One employee per page", "stOPTONEEMPLOYEEPERPAGE"),
                TReportForms::tr("List the corrections of the period at the end", "stOPTCORRECTIONS")};
    case TReportKind::CheckOutReasons:
    case TReportKind::Exceptions:
        return {TReportForms::tr("Include Details in the Report", "stOPTDETAIL")};
    case TReportKind::Punctuality:
        break;
    }
    return {};
}

void ShowReport(TdtmAppData& appData, TReportKind kind, const QString& title, QWidget* parent, int fixedEmployeeId)
{
    TfrmReportSettings settings(appData, parent);
    // An empty title falls back to the kind's own title for the dialog, while the request below
    // keeps the title as given.
    settings.setWindowTitle(title.isEmpty() ? ReportTitle(kind) : title);
    settings.SetOptions(ReportOptions(kind));
    if (fixedEmployeeId > 0)
        settings.SetFixedEmployee(fixedEmployeeId);
    if (kind == TReportKind::Punctuality)
        settings.DisableSomeEmployees();
    if (settings.exec() != QDialog::Accepted)
        return;
    TReportRequest request = settings.Request(kind);
    request.Title = title;

    TfrmReportSetup setup(true, parent); // every report has a CSV
    setup.SetAnyFileName(appData.AdministratorMode());
    if (setup.exec() != QDialog::Accepted)
        return;
    // Only the printer and the preview lay out pages, so a file gets no page setup.
    if (setup.Destination() != TfrmReportSetup::TDestination::File)
        request.PageSetup = setup.PageSetup();
    switch (setup.Destination()) {
    case TfrmReportSetup::TDestination::File:
        // The saved message appears only when writing succeeded; a failure was already shown by
        // Busy.
        if (Busy([&] { WriteReport(appData, request, setup.Format(), setup.FileName()); }))
            ShowMessageBox(mkInformation, QString(), SavedMessage(setup.FileName()));
        return;
    case TfrmReportSetup::TDestination::Printer: {
        TReportDocument document;
        // A failed build returns here, so nothing is printed.
        if (!Busy([&] { document = BuildReport(appData, request); }))
            return;
        QString error;
        if (!setup.Print(document, error))
            ShowMessageBox(mkError, QString(), error);
        return;
    }
    case TfrmReportSetup::TDestination::Preview: {
        TReportDocument document;
        if (!Busy([&] { document = BuildReport(appData, request); }))
            return;
        TfrmReportPreview preview(parent);
        preview.SetDocument(std::move(document));
        preview.exec();
        return;
    }
    }
}

void ShowMyPunchCard(TdtmAppData& appData, const QString& title, QWidget* parent)
{
    int employeeId = -1;
    {
        TfrmPassword identification(appData, parent);
        identification.SetMode(pmUser);
        employeeId = identification.Identify();
    }
    // A negative id means nobody was identified.
    if (employeeId < 0)
        return;
    ShowReport(appData, TReportKind::EmployeeTime, title, parent, employeeId);
}
