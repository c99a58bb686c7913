/*
 * Turns a recorded report document into one RTF byte stream. RtfWriter walks the pages, writing
 * each page's text as paragraphs and its rectangles and JPEG pictures as page-anchored shapes,
 * then wraps that body in the header, font table and paper size. The body has to be built before
 * the header, because the font table lists only the families the paragraphs asked for through
 * FamilyIndex. Escaped turns every string into ASCII RTF with Unicode escapes, and DoWrite sends
 * the whole result to the device in a single write.
 */
#include "reports/engine/TRtfRenderer.h"

#include <QImage>
#include <variant>

namespace {

// Document coordinates are in inches; Twips rounds them to RTF's 1/1440-inch units, so 8.5 inches
// gives 12240.
constexpr int TwipsPerInch = 1440;
constexpr int LineWidthEmu = 9144; // 0.01 inch, the rule's pen on paper

int Twips(double inches)
{
    return qRound(inches * TwipsPerInch);
}

class RtfWriter final {
public:
    // Only a reference is kept, so the document must outlive the writer; DoWrite uses it within a
    // single expression.
    explicit RtfWriter(const TReportDocument& document) : m_document(document) {}

    QByteArray Rtf()
    {
        QByteArray body;
        // The pages are rendered first so that m_families is complete when FontTable reads it;
        // every page but the first starts with a page break.
        for (size_t i = 0; i < m_document.Pages.size(); ++i)
            body += Page(m_document.Pages[i], i > 0);
        const TReportPageSetup& setup = m_document.PageSetup;
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + FontTable() + "{\\info{\\title " +
               TRtfRenderer::Escaped(m_document.Title) + "}}\n" +
               QByteArray("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                   .replace("%1", QByteArray::number(Twips(setup.Width)))
                   .replace("%2", QByteArray::number(Twips(setup.Height))) +
               body + "}\n";
    }

private:
    // Font numbers are positions in m_families as FamilyIndex hands them out, so \f0 is the first
    // family met.
    QByteArray FontTable() const
    {
        QByteArray table = "{\\fonttbl";
        for (qsizetype i = 0; i < m_families.size(); ++i)
            table += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 " + TRtfRenderer::Escaped(m_families[i]) + ";}";
        // Without any text the table still declares \f0, the default font named by \deff0 in the
        // header.
        if (m_families.isEmpty())
            table += "{\\f0\\fswiss\\fcharset0 Tahoma;}";
        return table + "}\n";
    }

    // First come, first numbered: a family seen again gets its earlier index. QStringList::indexOf
    // compares case-sensitively, so names differing only in case become two fonts.
    qsizetype FamilyIndex(const QString& family)
    {
        const qsizetype index = m_families.indexOf(family);
        if (index >= 0)
            return index;
        m_families.append(family);
        return m_families.size() - 1;
    }

    // The first paragraph of a page carries its page break and anchors its shapes.
    QByteArray Page(const TReportPage& page, bool breakBefore)
    {
        // Shapes are gathered in item order and all go into the first paragraph. Items that are
        // neither rectangles nor images are skipped here; the text reaches the output through
        // ReadingOrder.
        QByteArray shapes;
        for (const TReportItem& item : page.Items) {
            if (const auto* box = std::get_if<TReportRect>(&item))
                shapes += Shape(box->X1, box->Y1, box->X2, box->Y2, RectProperties());
            else if (const auto* picture = std::get_if<TReportImage>(&item))
                shapes += Shape(picture->X1, picture->Y1, picture->X2, picture->Y2, PictureProperties(*picture));
        }
        const std::vector<TReportLine> lines = ReadingOrder(page);
        QByteArray rtf;
        double previousY = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Each line's exact height is the distance from the previous line's Y, so the first
            // line's height is its distance from the top of the paper. For example, lines at 1.0
            // and 1.25 inches get 1440 and 360 twips.
            rtf += Paragraph(lines[i], lines[i].front()->Y - previousY, i == 0 && breakBefore, i == 0 ? shapes : "");
            previousY = lines[i].front()->Y;
        }
        // A page without text still needs one paragraph to carry its page break and to anchor its
        // shapes.
        if (lines.empty())
            rtf += QByteArray("\\pard\\plain") + (breakBefore ? "\\pagebb" : "") + " " + shapes + "\\par\n";
        return rtf;
    }

    QByteArray Paragraph(const TReportLine& line, double height, bool breakBefore, const QByteArray& shapes)
    {
        QByteArray rtf = "\\pard\\plain";
        if (breakBefore)
            rtf += "\\pagebb";
        // The negative \sl value with \slmult0 asks for exactly this height. std::max keeps the
        // number at 1 or more when a line has the same Y as the one before it or a smaller one.
        rtf += "\\sl-" + QByteArray::number(std::max(1, Twips(height))) + "\\slmult0";
        // One tab stop per run that does not start at X 0; a run at 0 begins the paragraph and
        // needs no tab.
        for (const TReportText* text : line) {
            if (text->X > 0)
                rtf += "\\tx" + QByteArray::number(Twips(text->X));
        }
        // shapes is empty except in the first paragraph of a page.
        rtf += ' ' + shapes;
        for (const TReportText* text : line) {
            if (text->X > 0)
                rtf += "\\tab";
            // Each run is its own group, so its font, bold and underline end with it. \fs counts
            // half-points, so a 10.5-point font gives \fs21.
            rtf += "{\\f" + QByteArray::number(FamilyIndex(text->Font.Family)) + "\\fs" +
                   QByteArray::number(qRound(text->Font.Size * 2)) + (text->Font.Bold ? "\\b" : "") +
                   (text->Font.Underline ? "\\ul" : "") + ' ' + TRtfRenderer::Escaped(text->Text) + '}';
        }
        return rtf + "\\par\n";
    }

    // Shapes lie in front of the text without pushing it aside, positioned on the page.
    static QByteArray Shape(double x1, double y1, double x2, double y2, const QByteArray& properties)
    {
        // Page-relative corners in twips (\shpbxpage, \shpbypage), followed by the shape's \sp
        // property groups.
        return "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(Twips(x1)) + "\\shptop" +
               QByteArray::number(Twips(y1)) + "\\shpright" + QByteArray::number(Twips(x2)) + "\\shpbottom" +
               QByteArray::number(Twips(y2)) + "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt0" + properties +
               "}}";
    }

    static QByteArray Property(const char* name, const QByteArray& value)
    {
        // The value goes in exactly as given, without escaping.
        return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
    }

    static QByteArray RectProperties()
    {
        return Property("shapeType", "1") + Property("fFilled", "0") +
               Property("lineWidth", QByteArray::number(LineWidthEmu));
    }

    static QByteArray PictureProperties(const TReportImage& picture)
    {
        // The JPEG is decoded only to learn its pixel size; the size the picture is shown at comes
        // from the item's box.
        const QSize pixels = QImage::fromData(picture.Jpeg, "JPG").size();
        // \picwgoal and \pichgoal stretch the picture to its box whatever its pixels are. The JPEG
        // bytes follow as hexadecimal, two characters per byte.
        const QByteArray pict = "{\\pict\\jpegblip\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
                                QByteArray::number(pixels.height()) + "\\picwgoal" +
                                QByteArray::number(Twips(picture.X2 - picture.X1)) + "\\pichgoal" +
                                QByteArray::number(Twips(picture.Y2 - picture.Y1)) + "\n" +
                                picture.Jpeg.toHex() + "}";
        return Property("shapeType", "75") + Property("pib", pict);
    }

    const TReportDocument& m_document;
    // Font families in order of first use; an entry's index is its RTF font number.
    QStringList m_families;
};

} // namespace

QString TRtfRenderer::DisplayName() const
{
    return tr("Rich Text Format (RTF)", "stRPTFORMATRTF");
}

QByteArray TRtfRenderer::Escaped(const QString& text)
{
    QByteArray result;
    // Room for one byte per character, the common case; escapes grow the buffer beyond it.
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // These three characters open control words and groups in RTF, so they are prefixed with a
        // backslash.
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            result += '\\';
            result += char(unit);
        } else if (unit >= 0x20 && unit < 0x80) {
            result += char(unit);
        } else if (unit >= 0x80) {
            // Signed 16-bit as the format wants; a character beyond the BMP goes as its two halves.
            // The fallback for readers without Unicode is the Windows-1252 byte where Latin-1
            // has the same character, else "?", written as a hex escape: some readers skip one
            // character too many after a literal one.
            const int fallback = unit >= 0xA0 && unit <= 0xFF ? unit : '?';
            result += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + "\\'" +
                      QByteArray::number(fallback, 16).rightJustified(2, '0');
        }
        // Control characters have no place in a line of text.
    }
    return result;
}

bool TRtfRenderer::DoWrite(const TReportDocument& document, QIODevice& device)
{
    // The file is built entirely in memory first. Only a negative result from write is taken as
    // failure, and Fail carries the device's error text.
    if (device.write(RtfWriter(document).Rtf()) < 0)
        return Fail(tr("Cannot write the RTF file: %1", "stRPTRTFWRITE").arg(device.errorString()));
    return true;
}
