/*
 * Prints a range of the document's pages on a QPrinter. It clamps the range, then either sizes the
 * printer's paper to the document or scales the drawing into the printer's page. Each page is then
 * drawn by TReportPainter at the printer's resolution, with a new page started between them.
 */
#include "reports/engine/forms/TPrinterRenderer.h"

#include "reports/engine/TReportPainter.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>

bool TPrinterRenderer::Print(const TReportDocument& document, QPrinter& printer, int fromPage, int toPage)
{
    m_errorString.clear();
    const int first = std::max(1, fromPage);
    // With an empty document last is 0, so any request ends in the error below.
    const int last = toPage <= 0 ? document.PageCount() : std::min(toPage, document.PageCount());
    if (first > last) {
        m_errorString = tr("There are no pages to print.", "stRPTNOPAGES");
        return false;
    }
    const TReportPageSetup& setup = document.PageSetup;
    double scale = 1;
    if (m_keepPrinterPage) {
        const QRectF area = printer.pageRect(QPrinter::Inch); // inside the margins
        // The scale only ever shrinks. For example, an 8.5 by 11 inch page on an 8 by 10.5 inch
        // area gets min(1, 0.94, 0.95), about 0.94.
        scale = std::min({1.0, area.width() / setup.Width, area.height() / setup.Height});
    } else {
        printer.setFullPage(true);
        printer.setPageOrientation(QPageLayout::Portrait); // the document's width and height as they are
        printer.setPageSize(QPageSize(QSizeF(setup.Width, setup.Height), QPageSize::Inch));
    }
    if (printer.docName().isEmpty())
        printer.setDocName(document.Title);

    QPainter painter;
    if (!painter.begin(&printer)) {
        m_errorString = tr("The printer %1 cannot be started.", "stRPTPRINTERSTART").arg(printer.printerName());
        return false;
    }
    TReportPainter pages;
    const double dpi = printer.resolution();
    for (int number = first; number <= last; ++number) {
        if (number > first)
            printer.newPage();
        // The transform is reset for each page so the scale is not applied on top of the previous
        // page's scale.
        painter.resetTransform();
        painter.scale(scale, scale);
        // A failed page does not stop the rest. Only the first error is kept, and any error makes
        // Print return false.
        if (!pages.DrawPage(painter, document.Pages[size_t(number - 1)], dpi, dpi, number) && m_errorString.isEmpty())
            m_errorString = pages.errorString();
    }
    painter.end();
    return m_errorString.isEmpty();
}
