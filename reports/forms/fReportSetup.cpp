/*
 * Chooses where a report goes (printer, on-screen preview or a file in one of the formats) along
 * with copies, collation, duplex and an optional page setup. Free helpers list the file formats,
 * give their display names and confirm replacing a file; ChooseFile and accept use them. After
 * showing the dialog, the caller reads Destination, Format, FileName and PageSetup and calls Print
 * to print. Print and PageSetup both use the one QPrinter that SetUpPrinter edits. The radio
 * buttons lead to DestinationChanged, and name edits to UpdateState, which keeps Ok disabled while
 * a file destination has no name.
 */
#include "reports/forms/fReportSetup.h"

#include "reports/engine/THtmlRenderer.h"
#include "reports/engine/TPdfRenderer.h"
#include "reports/engine/forms/TPrinterRenderer.h"
#include "reports/engine/TReportSnapshot.h"
#include "reports/engine/TRtfRenderer.h"
#include "reports/engine/TTextRenderer.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "ui_fReportSetup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

QList<TReportFormat> ReportFileFormats(bool withCsv)
{
    // This order is also the order of the format combo and of ChooseFile's filters, which are
    // matched to each other by index; CSV is added last and only on request.
    QList<TReportFormat> formats{TReportFormat::Pdf, TReportFormat::Html, TReportFormat::Rtf, TReportFormat::Text,
                                 TReportFormat::Snapshot};
    if (withCsv)
        formats.append(TReportFormat::Csv);
    return formats;
}

QString FormatDisplayName(TReportFormat format)
{
    // Each name comes from a temporary of that format's renderer; CSV has none here and uses a
    // translated text.
    switch (format) {
    case TReportFormat::Pdf:
        return TPdfRenderer().DisplayName();
    case TReportFormat::Html:
        return THtmlRenderer().DisplayName();
    case TReportFormat::Rtf:
        return TRtfRenderer().DisplayName();
    case TReportFormat::Text:
        return TTextRenderer().DisplayName();
    case TReportFormat::Snapshot:
        return TReportSnapshot().DisplayName();
    case TReportFormat::Csv:
        return TfrmReportSetup::tr("Spreadsheet (CSV)", "stRPTFORMATCSV");
    }
    return {};
}

QString SavedMessage(const QString& fileName)
{
    return TfrmReportSetup::tr("The report has been saved to %1", "stSAVEDTOFILE")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
}

bool MayReplaceFile(const QString& fileName)
{
    const QFileInfo file(fileName);
    // A link whose target is gone fails exists(), so isSymLink() is checked too; the user is still
    // asked before it is replaced.
    if (!file.exists() && !file.isSymLink())
        return true;
    // True only when the user answers Yes.
    return AskMessage(
               mkConfirmation, QString(),
               TfrmReportSetup::tr("The file %1 already exists.\nDo you want to replace it?", "stREPLACEFILE")
                   .arg(QDir::toNativeSeparators(file.absoluteFilePath())),
               mbYesNo) == mrYes;
}

TfrmReportSetup::TfrmReportSetup(bool withCsv, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmReportSetup>()), m_withCsv(withCsv),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    ui->setupUi(this);
    // Printers are counted once, when the dialog is created.
    m_hasPrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    FillFormats();
    ApplyTexts();
    // A file needs no printer: only printing is given up without one.
    ui->PrinterRB->setEnabled(m_hasPrinter);
    ui->PreviewRB->setChecked(true);
    for (QRadioButton* button : {ui->PrinterRB, ui->PreviewRB, ui->FileRB})
        connect(button, &QRadioButton::toggled, this, &TfrmReportSetup::DestinationChanged);
    connect(ui->editFileName, &QLineEdit::textChanged, this, &TfrmReportSetup::UpdateState);
    connect(ui->cboxFormat, &QComboBox::currentIndexChanged, this, &TfrmReportSetup::FormatChanged);
    connect(ui->FileNameSB, &QToolButton::clicked, this, &TfrmReportSetup::ChooseFile);
    connect(ui->bbtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBB, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SetupBB, &QPushButton::clicked, this, &TfrmReportSetup::SetUpPrinter);
    // Applies the enabled states for the starting Preview destination and sets Ok.
    DestinationChanged();
}

TfrmReportSetup::~TfrmReportSetup() = default;

void TfrmReportSetup::FillFormats()
{
    // The index is kept across a language change; on the first fill it is -1, which selects the
    // first format (PDF).
    const int current = ui->cboxFormat->currentIndex();
    // Blocked so that refilling does not call FormatChanged and rewrite the file name.
    ui->cboxFormat->blockSignals(true);
    ui->cboxFormat->clear();
    for (TReportFormat format : ReportFileFormats(m_withCsv))
        ui->cboxFormat->addItem(FormatDisplayName(format), static_cast<int>(format));
    ui->cboxFormat->setCurrentIndex(current < 0 ? 0 : current);
    ui->cboxFormat->blockSignals(false);
}

void TfrmReportSetup::ApplyTexts()
{
    // After a setup the label names the printer chosen there or, for PDF output, the target file.
    if (m_printerSetUp) {
        ui->PrinterLabel->setText(m_printer->outputFormat() == QPrinter::PdfFormat
                                      ? tr("PDF file %1", "stPRINTERPDFFILE").arg(m_printer->outputFileName())
                                      : m_printer->printerName());
        return;
    }
    if (!m_hasPrinter) {
        ui->PrinterLabel->setText(tr("No printers installed!", "stNOPRINTERS"));
        return;
    }
    // Printers can exist without a default, so the first available one is shown instead;
    // m_hasPrinter guarantees the list had an entry when the dialog was created.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter().isNull()
                                     ? QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().first())
                                     : QPrinterInfo::defaultPrinter();
    ui->PrinterLabel->setText(printer.location().isEmpty()
                                  ? printer.printerName()
                                  : tr("%1 on %2", "stPRINTERON").arg(printer.printerName(), printer.location()));
}

void TfrmReportSetup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        FillFormats();
        ApplyTexts();
    }
    QDialog::changeEvent(event);
}

TfrmReportSetup::TDestination TfrmReportSetup::Destination() const
{
    if (ui->PrinterRB->isChecked())
        return TDestination::Printer;
    return ui->FileRB->isChecked() ? TDestination::File : TDestination::Preview;
}

TReportFormat TfrmReportSetup::Format() const
{
    return static_cast<TReportFormat>(ui->cboxFormat->currentData().toInt());
}

QString TfrmReportSetup::FileName() const
{
    const QString name = ui->editFileName->text().trimmed();
    // A name without a suffix gets the chosen format's extension, so "week" with PDF chosen
    // becomes "week." plus the PDF extension. An empty name stays empty.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + FormatExtension(Format());
}

void TfrmReportSetup::accept()
{
    if (Destination() == TDestination::File) {
        const QString name = FileName();
        const QList<TReportFormat> formats = ReportFileFormats(m_withCsv);
        const std::optional<TReportFormat> format = FormatOfFileName(name);
        // Unless m_anyFileName is set, the name must end in an extension of the listed formats;
        // the message lists them all, joined by commas.
        if (!m_anyFileName && (!format || !formats.contains(*format))) {
            QStringList extensions;
            for (TReportFormat each : formats)
                extensions << u'.' + FormatExtension(each);
            ShowMessageBox(
                mkError, QString(),
                tr("A report can only be saved in a file whose name ends in %1.\nPlease choose another "
                   "name.",
                   "stREPORTEXTENSIONSONLY")
                    .arg(extensions.join(u", "_s)));
            ui->editFileName->setFocus();
            return;
        }
        // A file picked in ChooseFile was already confirmed by the save dialog, so only a
        // different, typed name is asked about again.
        if (name != m_chosenFile && !MayReplaceFile(name))
            return;
    }
    QDialog::accept();
}

void TfrmReportSetup::DestinationChanged()
{
    const bool file = ui->FileRB->isChecked();
    const bool printer = ui->PrinterRB->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->editFileName), static_cast<QWidget*>(ui->FileNameSB),
                            static_cast<QWidget*>(ui->cboxFormat), static_cast<QWidget*>(ui->lblFormat)})
        widget->setEnabled(file);
    for (QWidget* widget : {static_cast<QWidget*>(ui->CopiesED), static_cast<QWidget*>(ui->lblCopies),
                            static_cast<QWidget*>(ui->CollateCK), static_cast<QWidget*>(ui->DuplexCK)})
        widget->setEnabled(printer);
    // The printer setup stays available for printer and preview and is turned off for a file.
    ui->SetupBB->setEnabled(!file);
    UpdateState();
}

// Printer, paper, orientation and margins; also a PDF file where no printer is installed.
void TfrmReportSetup::SetUpPrinter()
{
    // The dialog edits m_printer directly; on cancel nothing else in this dialog changes.
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_printerSetUp = true;
    // Copies are clamped to at least 1 for the spin box.
    ui->CopiesED->setValue(std::max(1, m_printer->copyCount()));
    ui->CollateCK->setChecked(m_printer->collateCopies());
    // Enabled even without installed printers, because the setup can direct output to a PDF file.
    ui->PrinterRB->setEnabled(true);
    ApplyTexts();
}

std::optional<TReportPageSetup> TfrmReportSetup::PageSetup() const
{
    // Without a setup there is no page size, so the caller keeps its own.
    if (!m_printerSetUp)
        return std::nullopt;
    // The printable area in inches, after the margins chosen in the setup.
    const QRectF area = m_printer->pageRect(QPrinter::Inch);
    TReportPageSetup setup;
    setup.Width = area.width();
    setup.Height = area.height();
    return setup;
}

bool TfrmReportSetup::Print(const TReportDocument& document, QString& error) const
{
    // Copies, collation and duplex are copied from the controls on every call; error is set only
    // on failure.
    ApplyTo(*m_printer);
    m_printer->setDocName(document.Title);
    TPrinterRenderer renderer;
    // After a setup the renderer keeps the page chosen there.
    renderer.SetKeepPrinterPage(m_printerSetUp);
    if (renderer.Print(document, *m_printer))
        return true;
    error = renderer.errorString();
    return false;
}

// A file name that ends in another format's extension follows the format chosen.
void TfrmReportSetup::FormatChanged()
{
    const QString name = ui->editFileName->text().trimmed();
    const QFileInfo info(name);
    // Only a suffix that names a known format is replaced: "week.pdf" becomes "week." plus the new
    // format's extension when another format is chosen, while "week.xyz" stays as it is.
    if (!info.suffix().isEmpty() && FormatFromName(info.suffix()))
        ui->editFileName->setText(name.left(name.size() - info.suffix().size()) + FormatExtension(Format()));
}

void TfrmReportSetup::ChooseFile()
{
    QStringList filters;
    const QList<TReportFormat> formats = ReportFileFormats(m_withCsv);
    for (TReportFormat format : formats)
        filters << u"%1 (*.%2)"_s.arg(FormatDisplayName(format), FormatExtension(format));
    // The filter matching the combo is preselected, because both lists follow ReportFileFormats'
    // order.
    QString selected = filters.value(ui->cboxFormat->currentIndex());
    const QString name = QFileDialog::getSaveFileName(this, tr("Save File", "stSAVEFILE"), ui->editFileName->text(),
                                                      filters.join(u";;"_s), &selected);
    if (name.isEmpty())
        return;
    ui->cboxFormat->blockSignals(true);
    // An unknown filter gives -1 from indexOf and falls back to the first format. Signals are
    // blocked so FormatChanged does not rewrite the name that is set next.
    ui->cboxFormat->setCurrentIndex(std::max<qsizetype>(0, filters.indexOf(selected)));
    ui->cboxFormat->blockSignals(false);
    ui->editFileName->setText(name);
    // Remembered so that accept does not ask a second time about replacing this file.
    m_chosenFile = name;
}

void TfrmReportSetup::UpdateState()
{
    // Ok is disabled only for a file destination whose name is blank.
    ui->bbtnOK->setEnabled(!ui->FileRB->isChecked() || !ui->editFileName->text().trimmed().isEmpty());
}

void TfrmReportSetup::ApplyTo(QPrinter& printer) const
{
    printer.setCopyCount(ui->CopiesED->value());
    printer.setCollateCopies(ui->CollateCK->isChecked());
    printer.setDuplex(ui->DuplexCK->isChecked() ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}
