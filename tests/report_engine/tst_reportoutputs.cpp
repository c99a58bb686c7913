/*
 * Writes the shared time card and a long memo through the PDF, RTF, HTML and plain-text renderers.
 * It pulls the text back out of each file with an external tool or an XML reader and checks that
 * the words match ExpectedWords in order. Further tests look inside the PDF (embedded fonts,
 * letter pages, title, glyph places, ligatures) and check the text grid's and HTML's positions,
 * RTF escaping and the failure paths. initTestCase must run first: it builds the document once and
 * prepares the unrtf configuration that RtfText reads, and every test writes into the same
 * temporary folder.
 */
#include "tests/report_engine/ReportTestPage.h"
#include "reports/engine/THtmlRenderer.h"
#include "reports/engine/TPdfRenderer.h"
#include "reports/engine/TReportMetrics.h"
#include "reports/engine/TReportWriter.h"
#include "reports/engine/TRtfRenderer.h"
#include "reports/engine/TTextRenderer.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

using namespace ReportTestPage;

namespace {

// A missing or failing tool returns a bracketed message instead of output, so the word comparison
// that follows fails and shows why.
QString Run(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QStringLiteral("<%1 is not installed (scripts/install-deps installs it)>").arg(program);
    QProcess process;
    process.start(path, arguments);
    // Waits up to 60 seconds; a timeout or a nonzero exit returns the tool's standard error inside
    // the message.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString ReadFile(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString PdfText(const QString& fileName)
{
    // -layout keeps each line's words in their horizontal order, and "-" sends the text to
    // standard output.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                             fileName, QStringLiteral("-")});
}

// Every glyph the pages of a PDF written by QPdfWriter draw, as "font glyph x y": its place summed
// from the moves its text object writes, as a viewer sums them.
QStringList GlyphPlaces(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QStringList places;
    // Visits every stream marked /FlateDecode in file order, reading its data from just after the
    // next "stream" line.
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        // Adding 7 skips the word "stream" and its newline.
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        // qUncompress expects a four-byte length header before the zlib data, so one is prepended;
        // the data ends where the newline before "endstream" begins.
        const QByteArray content = qUncompress(QByteArray(4, '\0') + pdf.mid(start, pdf.indexOf("\nendstream", start) - start));
        double x = 0;
        double y = 0;
        QByteArray font;
        for (const QByteArray& line : content.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            // A Tm line sets the text matrix outright, so the running place restarts at 0. When a
            // Tf sits on the same line, its first two words, the font name and size, become the
            // current font.
            if (line.endsWith(" Tm")) { // a text object's start, or its bold pass
                x = y = 0;
                if (words.size() > 2 && words[2] == "Tf")
                    font = words[0] + ' ' + words[1];
            } else if (words.size() == 5 && words[2] == "Td" && words[4] == "Tj") {
                x += words[0].toDouble();
                y += words[1].toDouble();
                // 17 significant digits expose any difference in the last place of a double.
                places << QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(font), QString::fromLatin1(words[3]))
                              .arg(x, 0, 'g', 17)
                              .arg(y, 0, 'g', 17);
            }
        }
    }
    return places;
}

// unrtf's plain-text mode prints "?" for every character given as \uN; a copy of its
// configuration that prints them as &#N; lets the test read them back.
QString UnrtfConfigDir;

void PrepareUnrtf(const QString& folder)
{
    QDir().mkpath(folder);
    // Copies the system-wide unrtf configuration so that the extra entry goes into a private copy.
    for (const QFileInfo& file : QDir(QStringLiteral("/usr/share/unrtf")).entryInfoList(QDir::Files))
        QFile::copy(file.filePath(), folder + u'/' + file.fileName());
    QFile text(folder + QLatin1String("/text.conf"));
    text.open(QIODevice::Append);
    text.write("unisymbol_print\n\t&#%;\n");
    UnrtfConfigDir = folder;
}

// unrtf puts a banner of ### comment lines and a ---- rule before the text.
QString RtfText(const QString& fileName)
{
    QString text = Run(QStringLiteral("unrtf"), {QStringLiteral("-P"), UnrtfConfigDir, QStringLiteral("--text"), fileName});
    // The rule is 17 dashes and a newline, 18 characters, so the text starts just after it.
    const qsizetype rule = text.indexOf(QLatin1String("-----------------\n"));
    if (rule >= 0)
        text = text.mid(rule + 18);
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QString decoded;
    qsizetype last = 0;
    // Replaces each &#N; with character N, so &#241; becomes ñ; text between references is kept as
    // it is.
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
        decoded += text.mid(last, match.capturedStart() - last) + QChar(match.captured(1).toInt());
        last = match.capturedEnd();
    }
    return decoded + text.mid(last);
}

// The text of every span, in document order; fails the parse on any well-formedness error.
QString HtmlText(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QString text;
    while (!xml.atEnd()) {
        // Only span elements count, each followed by a newline so adjacent spans never run their
        // words together; text outside spans is skipped.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("span"))
            text += xml.readElementText() + u'\n';
    }
    // A malformed file yields a marker message, so the word comparison fails and shows the
    // parser's error and line.
    if (xml.hasError())
        return QStringLiteral("<not well-formed: %1 at line %2>").arg(xml.errorString()).arg(xml.lineNumber());
    return text;
}

using Extractor = std::function<QString(const QString&)>;

// Pairs a renderer with the function that reads its file back as text. shared_ptr keeps Output
// copyable, which a QTest data column needs.
struct Output {
    std::shared_ptr<TReportRenderer> Renderer;
    Extractor Text;
};

TReportDocument LongMemoDocument(int lines)
{
    QStringList text;
    // Line i reads "Línea" with i padded to four digits and the year 2000 + i % 30: i = 1 gives
    // 0001 and 2001, and i = 30 gives 0030 and 2000.
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("Línea %1 del memorando, año %2").arg(i, 4, 10, QLatin1Char('0')).arg(2000 + i % 30);
    TReportWriter writer;
    TReportMemo memo(text.join(u'\n'), 0.5, 8.0);
    // Each pass prints what fits in the lines left on the page, and a new page opens only while
    // text remains, so no blank last page appears.
    while (!memo.Done()) {
        writer.PrintMemo(memo, writer.LinesLeft());
        if (!memo.Done())
            writer.NewPage();
    }
    return writer.TakeDocument();
}

} // namespace

Q_DECLARE_METATYPE(Output)

class TestReportOutputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must run before any rtf row, because RtfText reads the folder this sets.
        PrepareUnrtf(m_dir.filePath(QStringLiteral("unrtf")));
        m_document = Document();
    }

    void outputs_data()
    {
        QTest::addColumn<Output>("output");
        QTest::newRow("pdf") << Output{std::make_shared<TPdfRenderer>(), PdfText};
        QTest::newRow("rtf") << Output{std::make_shared<TRtfRenderer>(), RtfText};
        QTest::newRow("html") << Output{std::make_shared<THtmlRenderer>(), HtmlText};
        QTest::newRow("txt") << Output{std::make_shared<TTextRenderer>(), ReadFile};
    }

    // Every output carries the same words in the same order, accents and signs included.
    void outputs()
    {
        QFETCH(Output, output);
        // The 2000-line memo spreads over many pages, so page breaks are checked for keeping every
        // word in order.
        const std::pair<QString, TReportDocument> documents[] = {{QStringLiteral("page"), m_document},
                                                                 {QStringLiteral("memo"), LongMemoDocument(2000)}};
        for (const auto& [name, document] : documents) {
            const QString fileName = m_dir.filePath(name + u'.' + output.Renderer->FileExtension());
            QVERIFY2(output.Renderer->WriteFile(document, fileName), qPrintable(output.Renderer->errorString()));
            const QStringList words = Words(output.Text(fileName));
            const QStringList expected = ExpectedWords(document);
            // Runs to the longer list so that missing or extra words fail too. value() gives an
            // empty string past either end, and the first mismatch is reported with its index.
            for (qsizetype i = 0; i < std::max(words.size(), expected.size()); ++i) {
                QVERIFY2(i < words.size() && i < expected.size() && words[i] == expected[i],
                         qPrintable(QStringLiteral("%1: word %2 is \"%3\", expected \"%4\"")
                                        .arg(name)
                                        .arg(i)
                                        .arg(words.value(i), expected.value(i))));
            }
        }
    }

    void pdfEmbedsFontsOnLetterPages()
    {
        const QString fileName = m_dir.filePath(QStringLiteral("fonts.pdf"));
        TPdfRenderer pdf;
        QVERIFY(pdf.WriteFile(m_document, fileName));
        const QString info = Run(QStringLiteral("pdfinfo"), {fileName});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("612 x 792 pts (letter)")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Employee Time Report\\n"))), qPrintable(info));

        // mid(2) skips pdffonts' column header and its dashed line.
        const QStringList fonts = Run(QStringLiteral("pdffonts"), {fileName}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            const QStringList columns = Words(font);
            // Counted from the end because font names and types can contain spaces; the last five
            // columns are emb, sub, uni and the two-number object ID.
            QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QLatin1String("yes"), qPrintable(font));
        }
    }

    // A PDF's texts go out merged into glyph runs, a line at a time: every glyph must land exactly
    // where drawing each text by itself puts it, down to the last digit the PDF writes. With cells
    // further apart than a PDF writes a move exactly, fonts side by side and a sign the report
    // font lacks.
    void pdfTextLooksAsDrawnOneByOne()
    {
        TReportDocument document;
        for (const TReportPage& page : m_document.Pages) {
            // Keeps only text items, because the one-by-one drawing below reads every item with
            // std::get<TReportText>.
            TReportPage& texts = document.Pages.emplace_back();
            std::copy_if(page.Items.begin(), page.Items.end(), std::back_inserter(texts.Items),
                         [](const TReportItem& item) { return std::holds_alternative<TReportText>(item); });
        }
        // Rows of cells an inch apart from a quarter inch on, where a glyph sits on a pixel's edge.
        TReportPage& cells = document.Pages.emplace_back();
        TReportFont bold;
        bold.Bold = true;
        TReportFont small;
        small.Size = 7.5;
        TReportFont large;
        large.Size = 12;
        TReportFont eight;
        eight.Size = 8;
        const QStringList texts{QStringLiteral("3"),    QStringLiteral("0:30"),         QStringLiteral("08:00 ✓"),
                                QStringLiteral("Añil"), QStringLiteral("Müller-Ñúñez"), QStringLiteral("$1,234.50"),
                                QStringLiteral("12"),   QStringLiteral("0:07")};
        double y = 0.5;
        // Five fonts times eight rows of eight cells give 320 cells, on rows 0.25 apart from y =
        // 0.5 down to 10.25, with columns at x = 0.25 to 7.25.
        for (const TReportFont& font : {TReportFont{}, bold, small, large, eight}) {
            for (qsizetype row = 0; row < texts.size(); ++row) {
                for (int column = 0; column < 8; ++column)
                    cells.Items.emplace_back(
                        TReportText{0.25 + column, y, 0, texts[(row + column) % texts.size()], font});
                y += 0.25;
            }
        }

        const QString merged = m_dir.filePath(QStringLiteral("merged.pdf"));
        QVERIFY(TPdfRenderer().WriteFile(document, merged));
        const QString oneByOne = m_dir.filePath(QStringLiteral("onebyone.pdf"));
        {
            QPdfWriter pdf(oneByOne);
            pdf.setResolution(TPdfRenderer::Resolution);
            pdf.setPageSize(QPageSize(QSizeF(document.PageSetup.Width, document.PageSetup.Height), QPageSize::Inch));
            // With zero margins, device coordinates are inches times Resolution measured from the
            // page's top-left corner.
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&pdf);
            for (const TReportPage& page : document.Pages) {
                if (&page != &document.Pages.front())
                    pdf.newPage();
                for (const TReportItem& item : page.Items) {
                    const auto& text = std::get<TReportText>(item);
                    painter.setFont(TReportMetrics::DeviceFont(text.Font));
                    painter.drawText(QPointF(text.X, text.Y) * TPdfRenderer::Resolution, text.Text);
                }
            }
        }
        // A line's bold texts are drawn again once for the line rather than once each: the same
        // places in another order.
        QStringList expected = GlyphPlaces(oneByOne);
        QStringList places = GlyphPlaces(merged);
        expected.sort();
        places.sort();
        // Guards against a parse that finds nothing, which would leave two equal empty lists.
        QVERIFY(expected.size() > 1000);
        QCOMPARE(places.size(), expected.size());
        // Compared one entry at a time so that a failure shows the first differing glyph place.
        for (qsizetype i = 0; i < places.size(); ++i)
            QCOMPARE(places[i], expected[i]);
    }

    // Words with "fi", "fl", "ff" are found in the PDF's text: no ligature glyph stands for two
    // letters, whatever the size or weight.
    void pdfWordsCanBeFound()
    {
        const QStringList words{QStringLiteral("Modified"), QStringLiteral("Office"), QStringLiteral("fluffy"),
                                QStringLiteral("Affliction"), QStringLiteral("fifty"), QStringLiteral("Waffle")};
        TReportDocument document;
        document.Pages.emplace_back();
        double y = 1;
        // Two weights times three sizes give six lines, each holding every word once, so each word
        // must be found six times.
        for (const bool bold : {false, true}) {
            for (const double size : {8.0, 10.0, 14.0}) {
                TReportFont font;
                font.Size = size;
                font.Bold = bold;
                document.Pages[0].Items.emplace_back(TReportText{0.5, y, 0, words.join(u' '), font});
                y += 0.25;
            }
        }
        const QString fileName = m_dir.filePath(QStringLiteral("ligatures.pdf"));
        TPdfRenderer pdf;
        QVERIFY(pdf.WriteFile(document, fileName));
        const QStringList found = Words(PdfText(fileName));
        for (const QString& word : words)
            QVERIFY2(found.count(word) == 6, qPrintable(word + QStringLiteral(" in: ") + found.join(u' ')));
    }

    // The runs keep their places: the text grid and the HTML's inches follow the recorded x.
    void positionsAreKept()
    {
        // "Period:" at 0.3 and the date at 1.2 land in columns 3 and 12, which is ten columns an
        // inch.
        const QStringList lines = TTextRenderer::PageText(m_document.Pages[0]).split(u'\n');
        const auto period = std::find_if(lines.begin(), lines.end(),
                                           [](const QString& line) { return line.contains(QLatin1String("Period:")); });
        QVERIFY(period != lines.end());
        QCOMPARE(period->indexOf(QLatin1String("Period:")), 3);
        QCOMPARE(period->indexOf(QStringLiteral("01/12/2025")), 12);

        const QString fileName = m_dir.filePath(QStringLiteral("positions.html"));
        THtmlRenderer html;
        QVERIFY(html.WriteFile(m_document, fileName));
        const QString text = ReadFile(fileName);
        // left is written with four decimals, so 1.2 appears as 1.2000in.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("left:1.2000in;top:[0-9.]+in\">Núñez, José<"))));
        // The note's < and > come out as entities, which keeps the HTML well formed.
        QVERIFY(text.contains(QStringLiteral("&lt;compañía&gt;")));
        // Two page divs for the two pages, and the logo embedded once as a data URL.
        QCOMPARE(text.count(QLatin1String("<div class=\"page\">")), 2);
        QCOMPARE(text.count(QLatin1String("data:image/jpeg;base64,")), 1);
    }

    void rtfEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("plain") << QStringLiteral("Check In") << QByteArray("Check In");
        QTest::newRow("syntax") << QStringLiteral("{a}\\b") << QByteArray("\\{a\\}\\\\b");
        QTest::newRow("spanish") << QStringLiteral("¿Año?") << QByteArray("\\u191\\'bfA\\u241\\'f1o?");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\\u8364\\'3f");
        QTest::newRow("above 32767") << QString(QChar(0xFF21)) << QByteArray("\\u-223\\'3f");
        // A character beyond the BMP goes out as its two UTF-16 surrogates, each made signed the
        // same way.
        QTest::newRow("beyond the BMP") << QString::fromUcs4(U"\U0001F600") << QByteArray("\\u-10179\\'3f\\u-8704\\'3f");
        // The tab and the other control character are dropped from the output.
        QTest::newRow("control") << QStringLiteral("a\tb\x01") << QByteArray("ab");
    }
    void rtfEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(TRtfRenderer::Escaped(text), rtf);
    }

    // A picture that does not decode (from a damaged snapshot, say) fails the PDF with a message
    // naming the page, and leaves no half-written file behind.
    void undecodablePictureFailsClearly()
    {
        TReportDocument document;
        document.Pages.resize(2);
        // Page 2 carries the bad picture, so the message must name that page; page 1 stays empty.
        document.Pages[1].Items.emplace_back(TReportImage{1, 1, 2, 2, QByteArray("\xff\xd8 not really a JPEG")});
        const QString fileName = m_dir.filePath(QStringLiteral("broken.pdf"));
        TPdfRenderer pdf;
        QVERIFY(!pdf.WriteFile(document, fileName));
        QVERIFY2(pdf.errorString().contains(QLatin1String("page 2")), qPrintable(pdf.errorString()));
        // A failed write must not leave the target file behind.
        QVERIFY(!QFile::exists(fileName));
    }

    void unwritableFileFails()
    {
        TTextRenderer text;
        // missing/folder does not exist inside the temporary folder, so opening the file fails.
        const QString fileName = m_dir.filePath(QStringLiteral("missing/folder/report.txt"));
        QVERIFY(!text.WriteFile(m_document, fileName));
        QVERIFY2(text.errorString().contains(fileName), qPrintable(text.errorString()));
    }

private:
    // Removed with its contents when the test object is destroyed; every test writes its files
    // here.
    QTemporaryDir m_dir;
    // Built once in initTestCase and shared by the tests that use the time card.
    TReportDocument m_document;
};

QTEST_MAIN(TestReportOutputs)
#include "tst_reportoutputs.moc"
