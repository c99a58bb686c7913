/*
 * Qt Test cases for TReportWriter, which builds a TReportDocument around a current line position.
 * Text is placed at YPos, NewLine moves down by the line height of the current font, and a line
 * past the bottom margin starts a new page. The cases cover choosing the paper from a setting and
 * a locale, line metrics, tab stops, the normalising of rectangles and images, JPEG checks, memo
 * wrapping and memos split across pages, and TakeDocument. The helpers pick text items out of a
 * page's variant items, and read the last item written as text.
 */
#include "tests/report_engine/ReportTestPage.h"
#include "reports/engine/TReportWriter.h"
#include "foundation/uExceptions.h"

#include <QTest>

namespace {

// Items are std::variant values. get_if returns null for rectangles and images, so only text is
// collected, in drawing order.
std::vector<TReportText> Texts(const TReportPage& page)
{
    std::vector<TReportText> texts;
    for (const TReportItem& item : page.Items) {
        if (const auto* text = std::get_if<TReportText>(&item))
            texts.push_back(*text);
    }
    return texts;
}

// std::get throws bad_variant_access unless the last item on the last page is text. The tests call
// this only right after printing text.
const TReportText& LastText(const TReportWriter& writer)
{
    return std::get<TReportText>(writer.Document().Pages.back().Items.back());
}

} // namespace

class TestReportWriter : public QObject {
    Q_OBJECT

private slots:
    // The paper of the options: the region's usual one unless Letter or A4 is chosen.
    void paperOfTheOptions_data()
    {
        // Setting 0 follows the region, 1 chooses Letter and 2 chooses A4, as the rows show.
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("letter");
        QTest::newRow("United States") << 0 << QStringLiteral("en_US") << true;
        // French-speaking Canada gets Letter and Spanish-speaking Mexico does not, so the country
        // decides the paper, not the language.
        QTest::newRow("Canada, in French") << 0 << QStringLiteral("fr_CA") << true;
        QTest::newRow("Spain") << 0 << QStringLiteral("es_ES") << false;
        QTest::newRow("Mexico") << 0 << QStringLiteral("es_MX") << false;
        QTest::newRow("Germany") << 0 << QStringLiteral("de_DE") << false;
        QTest::newRow("no region (C) keeps Letter") << 0 << QStringLiteral("C") << true;
        QTest::newRow("Letter chosen in Spain") << 1 << QStringLiteral("es_ES") << true;
        QTest::newRow("A4 chosen in the United States") << 2 << QStringLiteral("en_US") << false;
    }
    void paperOfTheOptions()
    {
        QFETCH(int, setting);
        QFETCH(QString, region);
        QFETCH(bool, letter);
        const TReportPageSetup setup = PaperPageSetup(setting, QLocale(region));
        // The sizes are in inches, converted to millimetres. Letter is 8.5 × 25.4 = 215.9, rounded
        // to 216, by 11 × 25.4 = 279.4, rounded to 279. A4 rounds to 210 by 297.
        QCOMPARE(qRound(setup.Width * 25.4), letter ? 216 : 210);
        QCOMPARE(qRound(setup.Height * 25.4), letter ? 279 : 297);
        // The margins do not depend on the paper.
        QCOMPARE(setup.TopMargin, TReportPageSetup().TopMargin);
        QCOMPARE(setup.BottomMargin, TReportPageSetup().BottomMargin);
    }
    // This computer's paper follows LC_PAPER unless LC_ALL says otherwise.
    void paperFollowsTheEnvironment()
    {
        // Both variables are saved so they can be restored at the end. An unset variable comes
        // back null and is then unset again, which is not the same as setting it to empty.
        const QByteArray all = qgetenv("LC_ALL"), paper = qgetenv("LC_PAPER");
        qunsetenv("LC_ALL");
        qputenv("LC_PAPER", "es_ES.UTF-8");
        // Called with only the setting, PaperPageSetup reads the paper region from the
        // environment, not from a given locale.
        QCOMPARE(qRound(PaperPageSetup(0).Width * 25.4), 210);
        qputenv("LC_ALL", "en_US.UTF-8");
        QCOMPARE(qRound(PaperPageSetup(0).Width * 25.4), 216);
        for (const auto& [name, value] : {std::pair{"LC_ALL", all}, std::pair{"LC_PAPER", paper}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    void linesFollowTheFont()
    {
        TReportWriter writer;
        const TReportPageSetup setup;
        QCOMPARE(writer.PageWidth(), 8.5);
        QCOMPARE(writer.YPos(), setup.TopMargin);
        writer.SetFont(QStringLiteral("Tahoma"), 10);
        const double small = writer.LineHeight();
        // A 10-point font is 10/72 inch, about 0.139. The line height must be 1.2 to 1.5 times
        // that, about 0.167 to 0.208 inch.
        QVERIFY2(small >= 1.2 * 10 / 72.0 && small < 1.5 * 10 / 72.0, qPrintable(QString::number(small)));
        const int lines = writer.LinesLeft();
        // The usable height between the margins, divided by the line height and truncated, gives
        // the number of lines that fit.
        QCOMPARE(lines, int((setup.Height - setup.BottomMargin - setup.TopMargin) / small));

        writer.NewLine();
        QCOMPARE(writer.YPos(), setup.TopMargin + small);
        QCOMPARE(writer.LinesLeft(), lines - 1);

        writer.SetFont(QStringLiteral("Tahoma"), 20);
        // Doubling the point size must double the line height to within 0.01 inch, which leaves at
        // most half as many lines.
        QVERIFY(qAbs(writer.LineHeight() - 2 * small) < 0.01);
        QVERIFY(writer.LinesLeft() <= lines / 2);
    }

    // LinesLeft counts exactly the lines that still fit; one more starts the next page by itself
    // instead of printing below the bottom margin.
    void newLinePastTheBottomStartsAPage()
    {
        TReportWriter writer;
        const int lines = writer.LinesLeft();
        for (int i = 0; i < lines; ++i)
            writer.NewLine();
        QCOMPARE(writer.CurrentPage(), 1);
        QCOMPARE(writer.LinesLeft(), 0);
        QVERIFY(writer.YPos() <= writer.PageHeight() - TReportPageSetup().BottomMargin);
        writer.NewLine();
        QCOMPARE(writer.CurrentPage(), 2);
        // After the automatic break the cursor is one line below the top margin, because the line
        // that overflowed is now the first line of the new page.
        QCOMPARE(writer.YPos(), TReportPageSetup().TopMargin + writer.LineHeight());
        writer.NewPage();
        QCOMPARE(writer.CurrentPage(), 3);
        // An explicit NewPage starts at the top margin with the same font, so the full number of
        // lines fits again.
        QCOMPARE(writer.LinesLeft(), lines);
    }

    void textIsPlacedAndStyled()
    {
        TReportWriter writer;
        writer.NewLine();
        writer.SetFont(QStringLiteral("Tahoma"), 15);
        writer.SetBold(true);
        writer.PrintCenter(QStringLiteral("Compañía"), 4.25);
        const TReportText centred = LastText(writer);
        // Centred text is placed so that X plus half its width lands on the given centre, 4.25,
        // which is half the 8.5-inch page.
        QVERIFY(qAbs(centred.X + centred.Width / 2 - 4.25) < 1e-9);
        QVERIFY(centred.Width > 0.5 && centred.Width < 1.5);
        // The text goes on the current line. It also keeps the font as it was when printed,
        // including the bold set just before.
        QCOMPARE(centred.Y, writer.YPos());
        QCOMPARE(centred.Font, (TReportFont{QStringLiteral("Tahoma"), 15, true, false}));

        writer.SetBold(false);
        writer.SetUnderline(true);
        writer.PrintLeft(QStringLiteral("Notes"), 0.3);
        QCOMPARE(LastText(writer).X, 0.3);
        QCOMPARE(LastText(writer).Font, (TReportFont{QStringLiteral("Tahoma"), 15, false, true}));

        const qsizetype items = writer.Document().Pages[0].Items.size();
        writer.PrintLeft(QString(), 1.0);
        // Printing an empty string adds no item.
        QCOMPARE(writer.Document().Pages[0].Items.size(), size_t(items)); // nothing to draw
    }

    void tabStops()
    {
        TReportWriter writer;
        // A left stop starts its text at the stop's position. A centred stop centres the text in
        // its width: 3.1 + 0.6 / 2 = 3.4.
        writer.SetTab(0.3, TTabJustify::Left, 1.4);
        writer.SetTab(3.1, TTabJustify::Center, 0.6);
        writer.SetTab(5.3, TTabJustify::Left, 3.4);
        writer.NewLine();
        writer.PrintTab(QStringLiteral("01/12/2025 08:00"));
        QCOMPARE(LastText(writer).X, 0.3);
        writer.PrintTab(QStringLiteral("8:00"));
        const TReportText centred = LastText(writer);
        QVERIFY(qAbs(centred.X + centred.Width / 2 - 3.4) < 1e-9);
        writer.PrintTab(QString()); // an empty text still uses up its stop
        // Three stops allow three PrintTab calls per line. A fourth on the same line throws, and
        // so does any call once ClearTabs has removed the stops.
        QVERIFY_THROWS_EXCEPTION(Exception, writer.PrintTab(QStringLiteral("one too many")));

        writer.NewLine(); // back to the first stop
        writer.PrintTab(QStringLiteral("again"));
        QCOMPARE(LastText(writer).X, 0.3);
        writer.ClearTabs();
        QVERIFY_THROWS_EXCEPTION(Exception, writer.PrintTab(QStringLiteral("no stops")));
    }

    void shapesAreNormalised()
    {
        TReportWriter writer;
        // Corners given in any order are stored as left, top, right, bottom, with the smaller
        // value first on each axis: (8.2, 1.005, 0.3, 1.0) becomes {0.3, 1.0, 8.2, 1.005}.
        writer.Rectangle(8.2, 1.005, 0.3, 1.0);
        QCOMPARE(std::get<TReportRect>(writer.Document().Pages[0].Items.back()), (TReportRect{0.3, 1.0, 8.2, 1.005}));
        const QByteArray jpeg = ReportTestPage::Jpeg(40, 20);
        // Image corners are normalised the same way, and the lower-case type "jpg" is accepted.
        writer.PrintImageRect(2.5, 1.1, 0.5, 0.1, jpeg, QStringLiteral("jpg"));
        QCOMPARE(std::get<TReportImage>(writer.Document().Pages[0].Items.back()),
                 (TReportImage{0.5, 0.1, 2.5, 1.1, jpeg}));
    }

    void badPicturesRaise_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = ReportTestPage::Jpeg(40, 20);
        // Only JPEG data is accepted. For any other type the message quotes the type's name.
        QTest::newRow("other type") << jpeg << QStringLiteral("BMP") << QStringLiteral("\"BMP\"");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("JPG") << QStringLiteral("not a valid JPEG");
        QTest::newRow("garbage") << QByteArray("GIF89a not a jpeg at all") << QStringLiteral("JPG")
                                 << QStringLiteral("not a valid JPEG");
        // The first 20 bytes of a valid JPEG are only its header, so the check has to look past
        // the start of the data.
        QTest::newRow("header only") << jpeg.left(20) << QStringLiteral("JPG") << QStringLiteral("not a valid JPEG");
    }
    void badPicturesRaise()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, type);
        QFETCH(QString, message);
        TReportWriter writer;
        try {
            writer.PrintImageRect(0, 0, 1, 1, data, type);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        // A refused picture must leave the page without items, so nothing was added before the
        // exception.
        QVERIFY(writer.Document().Pages[0].Items.empty());
    }

    // The memo's width is that of the text that must just fit, so the cases hold for any font.
    void memoWrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringLiteral("x") << QStringList();
        QTest::newRow("one line") << QStringLiteral("Sick day") << QStringLiteral("Sick day")
                                  << QStringList{QStringLiteral("Sick day")};
        // Both \r\n and \n break lines. An empty line in between stays as a blank line, and a
        // final newline adds no line.
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\n\nc\n") << QStringLiteral("b")
                                     << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")};
        QTest::newRow("words wrap") << QStringLiteral("uno dos  tres cuatro") << QStringLiteral("uno dos")
                                    << QStringList{QStringLiteral("uno dos"), QStringLiteral("tres"), QStringLiteral("cuatro")};
        // A word wider than the memo is split by characters: 10 letters, three to a line, give 3,
        // 3, 3 and 1.
        QTest::newRow("word wider than the memo") << QStringLiteral("aaaaaaaaaa") << QStringLiteral("aaa")
                                                  << QStringList{QStringLiteral("aaa"), QStringLiteral("aaa"),
                                                                 QStringLiteral("aaa"), QStringLiteral("a")};
    }
    void memoWrapping()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        QFETCH(QStringList, lines);
        TReportWriter writer;
        writer.SetFont(QStringLiteral("Tahoma"), 10);
        // The width of the fitting string is measured by printing it and reading the item's Width.
        // Adding 0.001 makes it fit despite rounding. NewPage then puts the memo's lines alone on
        // the second page.
        writer.PrintLeft(fitting, 0);
        const double width = LastText(writer).Width + 0.001;
        writer.NewPage();

        TReportMemo memo(text, 1.0 + width, 1.0);
        // MemoLines counts the lines without printing. PrintMemo prints up to the limit given,
        // here 100, and returns how many it printed. Each printed line, blank ones included, moves
        // YPos down one line height.
        QCOMPARE(writer.MemoLines(memo), lines.size());
        const double startY = writer.YPos();
        QCOMPARE(writer.PrintMemo(memo, 100), lines.size());
        QVERIFY(memo.Done());
        QCOMPARE(writer.YPos(), startY + lines.size() * writer.LineHeight());
        QStringList printed;
        for (const TReportText& line : Texts(writer.Document().Pages[1])) {
            QVERIFY2(line.Width <= width, qPrintable(line.Text));
            // Each line starts at 1.0, the smaller of the two edges passed to the memo.
            QCOMPARE(line.X, 1.0);
            printed << line.Text;
        }
        lines.removeAll(QString()); // blank lines take a line but draw nothing
        QCOMPARE(printed, lines);
    }

    // A 2000-line memo printed page by page: each page takes exactly the lines the writer says
    // are left, and every line arrives once, in order.
    void longMemoBreaksPagesAsTheWriterSays()
    {
        QStringList lines;
        for (int i = 1; i <= 2000; ++i)
            lines << QStringLiteral("Registro %1: ¿entrada según el horario?").arg(i);
        TReportWriter writer;
        TReportMemo memo(lines.join(u'\n'), 0.3, 8.2);
        // Each line fits within the 7.9 inches between the edges, so 2000 source lines give
        // exactly 2000 memo lines.
        QCOMPARE(writer.MemoLines(memo), 2000);

        int remaining = 2000;
        while (!memo.Done()) {
            const int left = writer.LinesLeft();
            const int printed = writer.PrintMemo(memo, left);
            // Each call prints what fits on the page or what is left, whichever is smaller. The
            // count of lines still to print and LinesLeft both drop by the number printed.
            QCOMPARE(printed, std::min(left, remaining));
            remaining -= printed;
            QCOMPARE(writer.MemoLines(memo), remaining);
            QCOMPARE(writer.LinesLeft(), left - printed);
            if (!memo.Done())
                writer.NewPage();
        }
        const TReportDocument document = writer.TakeDocument();
        const int perPage = TReportWriter().LinesLeft();
        // This is ceiling division. For example, with 60 lines to a page, (2000 + 59) / 60 = 34
        // pages.
        QCOMPARE(document.PageCount(), (2000 + perPage - 1) / perPage);
        QStringList printed;
        for (const TReportPage& page : document.Pages) {
            for (const TReportText& text : Texts(page))
                printed << text.Text;
        }
        QCOMPARE(printed, lines);
    }

    void takeDocumentLeavesAFreshWriter()
    {
        TReportWriter writer;
        writer.SetTitle(QStringLiteral("Punctuality Report"));
        writer.NewLine();
        writer.PrintLeft(QStringLiteral("x"), 1);
        writer.NewPage();
        const TReportDocument document = writer.TakeDocument();
        QCOMPARE(document.PageCount(), 2);
        QCOMPARE(document.Title, QStringLiteral("Punctuality Report"));
        // After TakeDocument the writer is back on page 1 with no items, and the title has gone
        // out with the document.
        QCOMPARE(writer.CurrentPage(), 1);
        QVERIFY(writer.Document().Pages[0].Items.empty());
    }
};

QTEST_MAIN(TestReportWriter)
#include "tst_reportwriter.moc"
