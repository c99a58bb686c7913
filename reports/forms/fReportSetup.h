#pragma once

#include "reports/uReportRequest.h"

#include <QDialog>
#include <memory>
#include <optional>

class QPrinter;
namespace Ui
{
class TfrmReportSetup;
}

// "Output Options": where a report goes — the printer (with copies, collation and duplex), the
// preview, or a file of one of the formats. Shown modally before a report is made.
class TfrmReportSetup final : public QDialog
{
    Q_OBJECT

public:
    enum class TDestination { Printer, Preview, File };

    // `withCsv`: the report can be written as CSV (the employee time report).
    explicit TfrmReportSetup(bool withCsv, QWidget* parent = nullptr);
    ~TfrmReportSetup() override;

    TDestination Destination() const;
    // The file name with the format's extension added when it has none.
    QString FileName() const;
    TReportFormat Format() const;
    // Copies, collation and duplex for the printer.
    void ApplyTo(QPrinter& printer) const;
    bool HasPrinter() const { return m_hasPrinter; }
    // Whether the file may have any name (administrators); otherwise Ok refuses a name without the
    // extension of a report format, so a report can never take the place of another kind of file.
    // Either way Ok asks before an existing file is replaced.
    void SetAnyFileName(bool any) { m_anyFileName = any; }
    void accept() override;

    // The printer "Setup" chose: the printer (or a PDF file), its paper, orientation and margins.
    QPrinter& Printer() const { return *m_printer; }
    bool PrinterSetUp() const { return m_printerSetUp; }
    // The page to lay the report out on once the printer was set up: the area inside the margins
    // on the chosen paper. Empty without a setup (the paper of the options).
    std::optional<TReportPageSetup> PageSetup() const;
    // Prints on the printer as set up here, copies and collation included. False with the reason
    // in `error`.
    bool Print(const TReportDocument& document, QString& error) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void FillFormats();
    void DestinationChanged();
    void FormatChanged();
    void ChooseFile();
    void SetUpPrinter();
    void UpdateState();

    std::unique_ptr<Ui::TfrmReportSetup> ui;
    bool m_withCsv;
    bool m_hasPrinter = false;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerSetUp = false;
    bool m_anyFileName = false;
    QString m_chosenFile; // the file dialog asked before replacing it already
};

// The formats a report can be saved in, in the order they are offered, and their names.
QList<TReportFormat> ReportFileFormats(bool withCsv);
QString FormatDisplayName(TReportFormat format);
// The confirmation of a report saved to a file, naming where it went.
QString SavedMessage(const QString& fileName);
// Whether the report may be written to `fileName`: true when no file is there, else the user's
// answer to whether it is to be replaced.
bool MayReplaceFile(const QString& fileName);
