/*
 * Edits the connection's two settings: the transport, as cmbTransport's index compared with
 * qtNone, qtSimulatedCompany and qtIIFFiles, and the location, which is a file for the simulated
 * company and a folder for IIF files. ApplyTexts follows the combo box, enabling the location only
 * when a transport is chosen and showing a hint for it. accept checks the location, creates a
 * sample company file when needed, and stores both values in the application registry before
 * closing.
 */
#include "interop/forms/fQuickBooksSettings.h"
#include "ui_fQuickBooksSettings.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "interop/uQBFunctions.h"
#include "interop/uQBSimulatedCompany.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TfrmQuickBooksSettings::TfrmQuickBooksSettings(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmQuickBooksSettings>()), m_appData(appData)
{
    ui->setupUi(this);
    const TAppRegistry& settings = appData.AppRegistry();
    // Clamps a stored index into the combo box's range: with three items, 7 becomes 2 and -1
    // becomes 0.
    ui->cmbTransport->setCurrentIndex(qBound(0, settings.QuickBooksTransport, ui->cmbTransport->count() - 1));
    ui->edtLocation->setText(settings.QuickBooksLocation);
    // Connected after the initial index is set, so ApplyTexts is called explicitly below.
    connect(ui->cmbTransport, &QComboBox::currentIndexChanged, this, &TfrmQuickBooksSettings::ApplyTexts);
    connect(ui->btnBrowse, &QPushButton::clicked, this, &TfrmQuickBooksSettings::btnBrowseClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmQuickBooksSettings::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyTexts();
}

TfrmQuickBooksSettings::~TfrmQuickBooksSettings() = default;

void TfrmQuickBooksSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The transport is kept across retranslateUi, and ApplyTexts runs again so the hint
        // appears in the new language.
        const int transport = ui->cmbTransport->currentIndex();
        ui->retranslateUi(this);
        ui->cmbTransport->setCurrentIndex(transport);
        ApplyTexts();
    }
    QDialog::changeEvent(event);
}

void TfrmQuickBooksSettings::ApplyTexts()
{
    const int transport = ui->cmbTransport->currentIndex();
    // With no transport the location is disabled but keeps its text.
    ui->edtLocation->setEnabled(transport != qtNone);
    ui->btnBrowse->setEnabled(transport != qtNone);
    switch (transport) {
    case qtSimulatedCompany:
        ui->lblHint->setText(tr("The file of a simulated company, which stands in for QuickBooks® to try the program. "
                                "A new file gets a sample company.",
                                "stQBHINTSIM"));
        break;
    case qtIIFFiles:
        ui->lblHint->setText(tr("A folder both computers reach. Export the Employee list from QuickBooks® to an IIF "
                                "file in it; time exports are written there as IIF files for QuickBooks® to import "
                                "as Timer activities.",
                                "stQBHINTIIF"));
        break;
    // Covers qtNone and any other index.
    default:
        ui->lblHint->setText(tr("The QuickBooks® commands stay disabled.", "stQBHINTNONE"));
        break;
    }
}

void TfrmQuickBooksSettings::btnBrowseClick()
{
    const QString current = ui->edtLocation->text();
    // IIF files need a folder; the simulated company needs a file, and picking an existing one
    // means using it, so no overwrite question is asked.
    const QString chosen =
        ui->cmbTransport->currentIndex() == qtIIFFiles
            ? QFileDialog::getExistingDirectory(this, ui->lblLocation->text(), current)
            : QFileDialog::getSaveFileName(this, ui->lblLocation->text(), current, QString(), nullptr,
                                           QFileDialog::DontConfirmOverwrite);
    // An empty result means the dialog was cancelled and the current text stays.
    if (!chosen.isEmpty())
        ui->edtLocation->setText(QDir::toNativeSeparators(chosen));
}

void TfrmQuickBooksSettings::accept()
{
    const int transport = ui->cmbTransport->currentIndex();
    // The trimmed text is both what is checked and what is saved.
    const QString location = ui->edtLocation->text().trimmed();
    // An empty location is not a directory either, so it is refused too.
    if (transport == qtIIFFiles && !QFileInfo(location).isDir()) {
        ShowMessageBox(mkError, QString(), tr("Choose an existing folder.", "stQBCHOOSEFOLDER"));
        return;
    }
    if (transport == qtSimulatedCompany) {
        try {
            // An empty path is refused, a new path gets the sample company, and an existing file
            // is left as it is; a failing Save shows its message and the dialog stays open.
            if (location.isEmpty())
                throw Exception(tr("Choose a file for the simulated company.", "stQBCHOOSEFILE"));
            if (!QFileInfo::exists(location))
                TQBSimulatedCompanyFile::Sample().Save(location);
        } catch (const Exception& error) {
            ShowMessageBox(mkError, QString(), error.Message());
            return;
        }
    }
    // Reached only when the checks above passed.
    TAppRegistry& settings = m_appData.AppRegistry();
    settings.QuickBooksTransport = transport;
    settings.QuickBooksLocation = location;
    try {
        settings.Save();
    } catch (const Exception& error) {
        ShowMessageBox(mkError, QString(), error.Message());
        return;
    }
    // Closing with Accepted is what EditQuickBooksSettings reports as true.
    QDialog::accept();
}
