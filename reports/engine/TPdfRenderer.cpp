/*
 * Draws each recorded page through TReportPainter onto a QPdfWriter sized to the document's paper,
 * with no margins, at Resolution dots per inch, so painter coordinates are inches times
 * Resolution.
 */
#include "reports/engine/TPdfRenderer.h"

#include "reports/engine/TReportPainter.h"

#include <QPageSize>
#include <QPdfWriter>

QString TPdfRenderer::DisplayName() const
{
    return tr("Adobe Acrobat (PDF)", "stRPTFORMATPDF");
}

bool TPdfRenderer::DoWrite(const TReportDocument& document, QIODevice& device)
{
    const TReportPageSetup& setup = document.PageSetup;
    QPdfWriter pdf(&device);
    pdf.setResolution(Resolution);
    pdf.setCreator(QStringLiteral("Horavant %1").arg(QLatin1String(HORAVANT_VERSION)));
    pdf.setTitle(document.Title);
    pdf.setPageSize(QPageSize(QSizeF(setup.Width, setup.Height), QPageSize::Inch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter painter;
    if (!painter.begin(&pdf))
        return Fail(tr("The PDF file cannot be started.", "stRPTPDFSTART"));
    TReportPainter pages;
    QString pictureError;
    // A bad picture does not stop the drawing, so the file keeps every page; only the first
    // picture error is reported, after the painter has ended.
    for (int i = 0; i < document.PageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        if (!pages.DrawPage(painter, document.Pages[size_t(i)], Resolution, Resolution, i + 1) &&
            pictureError.isEmpty()) {
            pictureError = pages.errorString();
        }
    }
    painter.end();
    if (!pictureError.isEmpty())
        return Fail(pictureError);
    return true;
}
