#pragma once

#include "reports/engine/TReportDocument.h"

#include <QCoreApplication>
#include <QPrinter>

// Prints recorded pages on a printer (or on QPrinter's PDF output), paper-edge coordinates with
// the printer's own resolution. Copies and collation are the printer's settings. The paper is the
// document's own, unless the printer's page was set up by the user (KeepPrinterPage): then its
// paper, orientation and margins stay, and each page is drawn inside the margins, made smaller
// where it does not fit.
class TPrinterRenderer final {
    Q_DECLARE_TR_FUNCTIONS(TPrinterRenderer)

public:
    void SetKeepPrinterPage(bool keep) { m_keepPrinterPage = keep; }

    // Pages fromPage to toPage, counted from 1; toPage 0 means the last page.
    bool Print(const TReportDocument& document, QPrinter& printer, int fromPage = 1, int toPage = 0);

    QString errorString() const { return m_errorString; }

private:
    QString m_errorString;
    bool m_keepPrinterPage = false;
};
