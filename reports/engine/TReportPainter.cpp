#include "reports/engine/TReportPainter.h"

#include <QPaintEngine>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <variant>

namespace {

constexpr double PenWidth = 0.01; // inches: a rule reads as a thin line at any resolution

// Where the painter would start a text drawn at `value` device pixels: text positions are kept in
// 64ths of a pixel, cut towards zero.
double TextOrigin(double value)
{
    return std::trunc(value * 64) / 64;
}

// A PDF writes the first glyph of a text object at its place and each further one as a move from
// the one before, with nine digits each, the rest cut off; a move of less than this many device
// pixels, in the 64ths they come in, loses nothing.
constexpr double ExactMove = 1000;

// What writing `value` loses, in billionths: the same loss at the start of two texts puts every
// glyph of the second in the same place, whether it starts a text object or moves on from the first.
qint64 CutOff(double value)
{
    double whole = 0;
    const double fraction = std::modf(std::abs(value), &whole);
    const auto billionths = qint64(fraction * 1e9); // exact: positions come in 128ths at the finest
    qint64 kept = billionths;
    qint64 scale = 1;
    for (auto digits = qint64(whole); digits > 0; digits /= 10) {
        kept /= 10;
        scale *= 10;
    }
    return billionths - kept * scale;
}

} // namespace

const QImage& TReportPainter::Decoded(const QByteArray& jpeg)
{
    auto found = m_images.constFind(jpeg);
    if (found == m_images.constEnd())
        found = m_images.insert(jpeg, QImage::fromData(jpeg, "JPG"));
    return *found;
}

bool TReportPainter::DrawPage(QPainter& painter, const TReportPage& page, double dpiX, double dpiY,
                              int pageNumber)
{
    EnsureReportFonts();
    m_errorString.clear();
    const auto rect = [&](double x1, double y1, double x2, double y2) {
        return QRectF(QPointF(x1 * dpiX, y1 * dpiY), QPointF(x2 * dpiX, y2 * dpiY));
    };
    painter.save();
    painter.setPen(QPen(Qt::black, PenWidth * dpiX));
    painter.setBrush(Qt::NoBrush);
    const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    std::vector<const TReportText*> line; // texts in a row on one baseline in one font, on a PDF
    const auto drawLine = [&] {
        if (!line.empty())
            DrawLine(painter, line, dpiX, dpiY);
        line.clear();
    };
    const TReportFont* font = nullptr;
    for (const TReportItem& item : page.Items) {
        const auto* text = std::get_if<TReportText>(&item);
        // An underline is the painter's to draw, over the width it measures itself.
        if (text && pdf && !text->Font.Underline) {
            if (!line.empty() && (line.front()->Y != text->Y || !(line.front()->Font == text->Font)))
                drawLine();
            line.push_back(text);
            continue;
        }
        drawLine();
        if (text) {
            if (!font || !(*font == text->Font)) { // setting a font is costly; runs share a few
                font = &text->Font;
                painter.setFont(TReportMetrics::DeviceFont(*font));
            }
            painter.drawText(QPointF(text->X * dpiX, text->Y * dpiY), text->Text);
        } else if (const auto* box = std::get_if<TReportRect>(&item)) {
            painter.drawRect(rect(box->X1, box->Y1, box->X2, box->Y2));
        } else if (const auto* picture = std::get_if<TReportImage>(&item)) {
            const QRectF target = rect(picture->X1, picture->Y1, picture->X2, picture->Y2);
            const QImage& image = Decoded(picture->Jpeg);
            if (!image.isNull()) {
                painter.drawImage(target, image);
                continue;
            }
            painter.drawRect(target);
            painter.drawLine(target.topLeft(), target.bottomRight());
            painter.drawLine(target.topRight(), target.bottomLeft());
            m_errorString = tr("A picture on page %1 is not a valid JPEG image.", "stRPTBADPAGEJPEG").arg(pageNumber);
        }
    }
    drawLine();
    painter.restore();
    return m_errorString.isEmpty();
}

void TReportPainter::DrawLine(QPainter& painter, const std::vector<const TReportText*>& texts, double dpiX,
                              double dpiY)
{
    QGlyphRun merged;
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        merged.setRawFont(font);
        merged.setGlyphIndexes(glyphs);
        merged.setPositions(positions);
        painter.drawGlyphRun(QPointF(), merged);
        glyphs.clear();
        positions.clear();
    };
    // A synthetic bold face draws each glyph again, its first one moved from half a line's width.
    qint64 startCut = 0;
    qint64 boldStartCut = 0;
    for (const TReportText* text : texts) {
        const QPointF origin(TextOrigin(text->X * dpiX), TextOrigin(text->Y * dpiY));
        for (const QGlyphRun& run : Shaped(text->Text, text->Font, painter.device())) {
            const QRawFont runFont = run.rawFont(); // another one for letters the font lacks
            const QList<QPointF> runPositions = run.positions();
            if (runPositions.isEmpty())
                continue;
            const double start = origin.x() + runPositions.front().x();
            const double boldStart = start - runFont.lineThickness() / 2;
            if (positions.isEmpty() || runFont != font || std::abs(start - positions.back().x()) >= ExactMove ||
                CutOff(start) != startCut || CutOff(boldStart) != boldStartCut) {
                flush();
                font = runFont;
                startCut = CutOff(start);
                boldStartCut = CutOff(boldStart);
            }
            glyphs += run.glyphIndexes();
            for (const QPointF& position : runPositions)
                positions.append(origin + position);
        }
    }
    flush();
}

const TReportPainter::TGlyphRuns& TReportPainter::Shaped(const QString& text, const TReportFont& font,
                                                         const QPaintDevice* device)
{
    const QPoint dpi(device->logicalDpiX(), device->logicalDpiY());
    if (dpi != m_shapedDpi) { // a font's size in pixels follows the device
        m_shaped.clear();
        m_shapedDpi = dpi;
    }
    auto entry = std::find_if(m_shaped.begin(), m_shaped.end(), [&](const TShapedFont& shaped) {
        return shaped.Font == font;
    });
    if (entry == m_shaped.end())
        entry = m_shaped.insert(m_shaped.end(), {font, {}});
    const auto found = entry->Texts.find(text);
    if (found != entry->Texts.end())
        return found->second;
    // One line as wide as the text, its glyphs moved up from the line's top to its baseline.
    QTextLayout layout(text, TReportMetrics::DeviceFont(font), device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    TGlyphRuns runs = layout.glyphRuns();
    // Left to right, as the painter draws a text's parts (the layout groups them by font).
    std::stable_sort(runs.begin(), runs.end(), [](const QGlyphRun& a, const QGlyphRun& b) {
        return !a.positions().isEmpty() && !b.positions().isEmpty() &&
               a.positions().front().x() < b.positions().front().x();
    });
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return entry->Texts.emplace(text, std::move(runs)).first->second;
}

QImage TReportPainter::PageImage(const TReportDocument& document, int pageIndex, double dpi)
{
    const TReportPageSetup& setup = document.PageSetup;
    QImage image(qRound(setup.Width * dpi), qRound(setup.Height * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    if (pageIndex < 0 || pageIndex >= document.PageCount())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawPage(painter, document.Pages[size_t(pageIndex)], dpi, dpi, pageIndex + 1);
    return image;
}
