/*
 * Turns a recorded report document into one HTML string. HtmlWriter walks the pages and emits
 * rectangles and embedded JPEG pictures first, then text spans in reading order, each placed
 * absolutely in inches. Fonts met along the way are collected in m_fonts. Style() emits one CSS
 * class per collected font, so the body must be built before the head's style is written, which
 * Html() does. DoWrite encodes the result as UTF-8 and fails with the device's error when the
 * write is refused.
 */
#include "reports/engine/THtmlRenderer.h"

#include "reports/engine/TReportMetrics.h"

#include <variant>

namespace {

constexpr double PenWidth = 0.01; // inches, centred on the outline as on paper

// Four decimals keep ten-thousandths of an inch, so 0.25 becomes "0.2500in".
QString Inches(double value)
{
    return QString::number(value, 'f', 4) + QLatin1String("in");
}

// A family name as a quoted CSS string: only characters that cannot end the string or the rule.
QString CssName(const QString& family)
{
    // Quotes, semicolons and braces are dropped, so "a'b;c" becomes "abc", while "Times New Roman"
    // stays as it is.
    QString name;
    for (const QChar c : family) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            name += c;
    }
    return name;
}

class HtmlWriter final {
public:
    explicit HtmlWriter(const TReportDocument& document) : m_document(document) {}

    QString Html()
    {
        QString body;
        for (const TReportPage& page : m_document.Pages)
            body += Page(page);
        return QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>") +
               m_document.Title.toHtmlEscaped() + QLatin1String("</title>\n<style>\n") + Style() +
               QLatin1String("</style>\n</head>\n<body>\n") + body + QLatin1String("</body>\n</html>\n");
    }

private:
    QString Style()
    {
        const TReportPageSetup& setup = m_document.PageSetup;
        // The page box takes the document's paper size; in print the grey backdrop and the gaps go
        // and each page breaks after itself.
        QString css = QStringLiteral(
                          "body{background:#808080;margin:0;padding:0.2in 0}\n"
                          ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto 0.2in auto;"
                          "width:%1;height:%2}\n"
                          ".page span{position:absolute;white-space:pre}\n"
                          ".page img,.page div{position:absolute;box-sizing:border-box}\n"
                          ".page div{border:%3 solid #000}\n"
                          "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n")
                          .arg(Inches(setup.Width), Inches(setup.Height), Inches(PenWidth));
        // Class numbers follow the order in which FontIndex first met each font, so ".f0" is the
        // first font used.
        for (size_t i = 0; i < m_fonts.size(); ++i)
            css += FontClass(i);
        return css;
    }

    // Fonts become classes; the line box is exactly ascent + descent, so a span's top edge is
    // one ascent above the baseline it was recorded on.
    QString FontClass(size_t index)
    {
        const TReportFont& font = m_fonts[index];
        return QStringLiteral(".f%1{font-family:'%2',sans-serif;font-size:%3pt;line-height:%4;font-weight:%5;"
                              "text-decoration:%6}\n")
            .arg(index)
            .arg(CssName(font.Family))
            .arg(font.Size)
            .arg(Inches(m_metrics.Ascent(font) + m_metrics.Descent(font)),
                 font.Bold ? QLatin1String("bold") : QLatin1String("normal"),
                 font.Underline ? QLatin1String("underline") : QLatin1String("none"));
    }

    // A linear search on family, size, bold and underline: a font already seen reuses its index, a
    // new one is appended and keeps its index from then on.
    size_t FontIndex(const TReportFont& font)
    {
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == font)
                return i;
        }
        m_fonts.push_back(font);
        return m_fonts.size() - 1;
    }

    QString Page(const TReportPage& page)
    {
        QString html = QStringLiteral("<div class=\"page\">\n");
        // Boxes and pictures come first, so the text spans written after them paint on top.
        for (const TReportItem& item : page.Items) {
            if (const auto* box = std::get_if<TReportRect>(&item)) {
                html += QStringLiteral("<div style=\"%1\"></div>\n")
                            .arg(Box(box->X1, box->Y1, box->X2, box->Y2, PenWidth / 2));
            } else if (const auto* picture = std::get_if<TReportImage>(&item)) {
                html += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"data:image/jpeg;base64,%2\"/>\n")
                            .arg(Box(picture->X1, picture->Y1, picture->X2, picture->Y2, 0),
                                 QString::fromLatin1(picture->Jpeg.toBase64()));
            }
        }
        // Text goes out line by line in ReadingOrder, so selecting or reading the HTML follows the
        // page top to bottom and left to right.
        for (const TReportLine& line : ReadingOrder(page)) {
            for (const TReportText* text : line) {
                // The top edge is the baseline minus the ascent: a baseline at 1.0in with an
                // ascent of 0.15in gives "top:0.8500in". With line-height at ascent plus descent,
                // the glyphs sit back on the baseline.
                html += QStringLiteral("<span class=\"f%1\" style=\"left:%2;top:%3\">%4</span>\n")
                            .arg(FontIndex(text->Font))
                            .arg(Inches(text->X), Inches(text->Y - m_metrics.Ascent(text->Font)),
                                 text->Text.toHtmlEscaped());
            }
        }
        return html + QLatin1String("</div>\n");
    }

    // Grows every side by `grow`: x from 1 to 3 with a grow of 0.005 gives left 0.9950in and width
    // 2.0100in. Rectangles pass half the pen width here, so the border-box's border straddles the
    // outline.
    static QString Box(double x1, double y1, double x2, double y2, double grow)
    {
        return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
            .arg(Inches(x1 - grow), Inches(y1 - grow), Inches(x2 - x1 + 2 * grow), Inches(y2 - y1 + 2 * grow));
    }

    const TReportDocument& m_document;
    TReportMetrics m_metrics;
    std::vector<TReportFont> m_fonts;
};

} // namespace

QString THtmlRenderer::DisplayName() const
{
    return tr("Web Page (HTML)", "stRPTFORMATHTML");
}

bool THtmlRenderer::DoWrite(const TReportDocument& document, QIODevice& device)
{
    // The whole page set is built in memory and written in one call; a negative result counts as
    // failure.
    if (device.write(HtmlWriter(document).Html().toUtf8()) < 0)
        return Fail(tr("Cannot write the HTML file: %1", "stRPTHTMLWRITE").arg(device.errorString()));
    return true;
}
