/*
 * Lays out each page's text runs, in the order ReadingOrder returns them, on a character grid,
 * then joins the pages with form feeds and writes them as one UTF-8 block.
 */
#include "reports/engine/TTextRenderer.h"

#include <cmath>

QString TTextRenderer::DisplayName() const
{
    return tr("Plain Text (TXT)", "stRPTFORMATTXT");
}

QString TTextRenderer::PageText(const TReportPage& page)
{
    QString result;
    double previousY = 0;
    for (const TReportLine& line : ReadingOrder(page)) {
        // Blank lines stand for the vertical space between lines, so blocks stay apart.
        const double y = line.front()->Y;
        // The gap becomes blank lines: 0.5 inch at 6 lines an inch rounds to 3, so 2 blank lines
        // go between. A gap under 1.5 lines adds none.
        const int blankLines = static_cast<int>(std::lround((y - previousY) * LinesPerInch)) - 1;
        // No blank lines go before a page's first line, whatever its Y.
        if (!result.isEmpty())
            result += QString(std::max(0, blankLines), u'\n');
        previousY = y;

        QString row;
        for (const TReportText* text : line) {
            // For example, a run at 2.45 inches gives 24.5, which lround takes to column 25; a
            // negative X goes to column 0.
            const qsizetype column = std::max(0L, std::lround(text->X * CharsPerInch));
            if (row.size() < column)
                row += QString(column - row.size(), u' ');
            else if (!row.isEmpty())
                row += u' '; // runs closer than the grid still read as separate words
            row += text->Text;
        }
        result += row + u'\n';
    }
    return result;
}

bool TTextRenderer::DoWrite(const TReportDocument& document, QIODevice& device)
{
    QString text;
    for (int i = 0; i < document.PageCount(); ++i) {
        // Form feeds go only between pages, so there is none after the last page.
        if (i > 0)
            text += u'\f';
        text += PageText(document.Pages[size_t(i)]);
    }
    if (device.write(text.toUtf8()) < 0)
        return Fail(tr("Cannot write the text file: %1", "stRPTTEXTWRITE").arg(device.errorString()));
    return true;
}
