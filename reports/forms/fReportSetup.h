#pragma once

#include "uReportRequest.h"

#include <QDialog>
#include <memory>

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

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void FillFormats();
    void DestinationChanged();
    void FormatChanged();
    void ChooseFile();
    void UpdateState();

    std::unique_ptr<Ui::TfrmReportSetup> ui;
    bool m_withCsv;
    bool m_hasPrinter = false;
};

// The formats a report can be saved in, in the order they are offered, and their names.
QList<TReportFormat> ReportFileFormats(bool withCsv);
QString FormatDisplayName(TReportFormat format);
