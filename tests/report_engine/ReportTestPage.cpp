/*
 * Builds the report documents and expected word lists that the engine's tests compare against.
 * Document drives one TReportWriter through fonts, centred and left text, rules, an in-memory JPEG
 * logo, tab stops, a memo and a page break, then takes the finished document. NumberedPages builds
 * pages that can be told apart by their text and their number of rules. ExpectedWords walks a
 * document's pages in ReadingOrder and splits each text with Words, so only text contributes and
 * images and rectangles add nothing.
 */
#include "tests/report_engine/ReportTestPage.h"

#include "reports/engine/TReportWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace ReportTestPage {

QByteArray Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Red runs from 40 to 239 across and green from 80 to 229 down, because x and y stop one
        // short of the size: at width 200, x = 199 gives 40 + 199 = 239.
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + 200 * x / width, 80 + 150 * y / height, 160));
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 3));
    // Inset by one pixel so that the 3-pixel pen, centred on the outline, stays inside the image.
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality-90 JPEG bytes go straight into data through the buffer, with no file involved.
    image.save(&buffer, "JPG", 90);
    return data;
}

TReportDocument Document()
{
    TReportWriter writer;
    writer.SetTitle(QStringLiteral("Employee Time Report"));
    const QString tahoma = QStringLiteral("Tahoma");
    writer.SetFont(tahoma, 18);
    writer.SetBold(true);
    writer.NewLine();
    writer.PrintCenter(QStringLiteral("Employee Time Report"), writer.PageWidth() / 2);
    writer.NewLine();
    writer.SetFont(tahoma, 15);
    writer.PrintCenter(QStringLiteral("Compañía Añil Ltda."), writer.PageWidth() / 2);
    writer.NewLine();
    writer.SetBold(false);
    writer.PrintCenter(QStringLiteral("Calle Mayor 12, Málaga"), writer.PageWidth() / 2);
    writer.NewLine();
    // A rule 0.005 tall at the current line, inset 0.3 from both page edges. Units are inches, as
    // the HTML test reads 1.2 back as 1.2000in.
    writer.Rectangle(0.3, writer.YPos(), writer.PageWidth() - 0.3, writer.YPos() + 0.005);
    writer.NewLine();
    writer.SetFont(tahoma, 10);
    // The logo gets its own rectangle starting 0.1 from the top, above the lines already printed,
    // rather than following the current line.
    writer.PrintImageRect(0.5, 0.1, 1.5, 0.6, Jpeg(200, 100), QStringLiteral("JPG"));

    writer.SetBold(true);
    writer.PrintLeft(QStringLiteral("Employee:"), 0.3);
    writer.SetBold(false);
    writer.PrintLeft(QStringLiteral("Núñez, José"), 1.2);
    writer.NewLine();
    writer.SetBold(true);
    writer.PrintLeft(QStringLiteral("Period:"), 0.3);
    writer.SetBold(false);
    writer.PrintLeft(QStringLiteral("01/12/2025 - 07/12/2025"), 1.2);
    writer.NewLine();
    writer.NewLine();

    writer.ClearTabs();
    // Five stops, each with a position, justification and width, for the five columns printed
    // below: three left-justified and two centred.
    writer.SetTab(0.3, TTabJustify::Left, 1.4);
    writer.SetTab(1.75, TTabJustify::Left, 1.4);
    writer.SetTab(3.1, TTabJustify::Center, 0.6);
    writer.SetTab(3.65, TTabJustify::Center, 0.6);
    writer.SetTab(5.3, TTabJustify::Left, 3.0);
    writer.SetBold(true);
    writer.SetUnderline(true);
    for (const char* heading : {"Check In", "Check Out", "Normal", "Extra", "Notes"})
        writer.PrintTab(QString::fromLatin1(heading));
    writer.SetBold(false);
    writer.SetUnderline(false);
    // Days 1 and 3 have empty notes, so ExpectedWords gets nothing from those cells. The middle
    // note carries <, & and >, which the HTML output must escape.
    const QStringList notes = {QString(), QStringLiteral("¿Llegó tarde? Pingüino & <compañía>"), QString()};
    for (int day = 0; day < 3; ++day) {
        writer.NewLine();
        // Day 0 gives "01/12/2025 08:00" and day 2 gives "03/12/2025 08:02".
        writer.PrintTab(QStringLiteral("0%1/12/2025 08:0%2").arg(day + 1).arg(day));
        writer.PrintTab(QStringLiteral("0%1/12/2025 17:00").arg(day + 1));
        writer.PrintTab(QStringLiteral("8:0%1").arg(day));
        writer.PrintTab(QStringLiteral("0:30"));
        writer.PrintTab(notes[day]);
    }
    writer.NewLine();
    writer.Rectangle(0.3, writer.YPos(), writer.PageWidth() - 0.3, writer.YPos() + 0.001);

    // The braces and backslash are RTF syntax characters that TRtfRenderer must escape, and the \n
    // starts a second memo line.
    TReportMemo memo(QStringLiteral("Nota: el empleado trabajó horas extra el sábado por la mañana; "
                                    "la supervisora Begoña aprobó el cambio {sin} cargo \\ adicional.\n"
                                    "Segunda línea del memorando."),
                     0.3, 4.0);
    // Prints, in one call, the number of lines MemoLines counts for this memo.
    writer.PrintMemo(memo, writer.MemoLines(memo));

    // Everything after this lands on page 2; the PDF test expects exactly two pages.
    writer.NewPage();
    writer.NewLine();
    writer.SetBold(true);
    writer.PrintLeft(QStringLiteral("Grand Total:"), 0.3);
    writer.SetBold(false);
    writer.PrintLeft(QStringLiteral("$1,234.50"), 1.5);
    return writer.TakeDocument();
}

TReportDocument NumberedPages(int count)
{
    TReportWriter writer;
    for (int page = 1; page <= count; ++page) {
        // Only later pages call NewPage, so count pages result with no blank one in front: count 3
        // gives pages 1, 2 and 3.
        if (page > 1)
            writer.NewPage();
        writer.NewLine();
        writer.PrintLeft(QStringLiteral("Página %1").arg(page), 1);
        // Page n gets n rules one inch apart from y = 1. Page 3 draws them at 1, 2 and 3, each 0.2
        // tall and spanning x from 1 to 7.5.
        for (int rule = 0; rule < page; ++rule)
            writer.Rectangle(1, 1 + rule, 7.5, 1.2 + rule);
    }
    return writer.TakeDocument();
}

QStringList Words(const QString& text)
{
    // SkipEmptyParts keeps leading, trailing or repeated white space from adding empty words, so
    // an empty or all-space text gives an empty list.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

QStringList ExpectedWords(const TReportDocument& document)
{
    QStringList words;
    for (const TReportPage& page : document.Pages) {
        // ReadingOrder groups a page's texts into lines, so words come page by page, then line by
        // line, then text by text.
        for (const TReportLine& line : ReadingOrder(page)) {
            for (const TReportText* text : line)
                words += Words(text->Text);
        }
    }
    return words;
}

} // namespace ReportTestPage
