#pragma once

#include "reports/engine/TReportDocument.h"
#include "reports/engine/TReportMetrics.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <vector>

// Draws recorded pages on any QPainter: PDF, printer and screen share it. Pictures are decoded
// once per painter and reused on every page (and a PDF then embeds them once). On a PDF, each text
// is laid out once per painter, and the texts of a line that share a font go out as one glyph run
// wherever the PDF then writes every glyph at the very place drawing the text alone gives: the same
// page, with fewer text objects.
class TReportPainter final {
    Q_DECLARE_TR_FUNCTIONS(TReportPainter)

public:
    // Draws a page with the paper's top-left corner at the painter's origin; dpiX and dpiY are
    // device pixels per inch. A picture that cannot be decoded is drawn as a crossed box and makes
    // the result false (errorString() names the page).
    bool DrawPage(QPainter& painter, const TReportPage& page, double dpiX, double dpiY, int pageNumber = 1);

    // The page as an image for the screen: white paper at the given resolution.
    QImage PageImage(const TReportDocument& document, int pageIndex, double dpi);

    QString errorString() const { return m_errorString; }

private:
    using TGlyphRuns = QList<QGlyphRun>;
    struct TShapedFont {
        TReportFont Font;
        TTextMap<TGlyphRuns> Texts;
    };

    const QImage& Decoded(const QByteArray& jpeg);
    // Draws texts of one baseline and font as glyph runs.
    void DrawLine(QPainter& painter, const std::vector<const TReportText*>& texts, double dpiX, double dpiY);
    // The glyphs of `text` on `device`, placed from the start of its baseline.
    const TGlyphRuns& Shaped(const QString& text, const TReportFont& font, const QPaintDevice* device);

    QHash<QByteArray, QImage> m_images;
    std::vector<TShapedFont> m_shaped; // a report uses a handful of fonts
    QPoint m_shapedDpi;                // the device resolution they were laid out for
    QString m_errorString;
};
