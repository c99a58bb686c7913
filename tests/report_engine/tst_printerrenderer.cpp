/*
 * Tests TPrinterRenderer by printing to a QPrinter set to PDF output in a temporary folder, then
 * reading the file back with the poppler tools pdftotext and pdfinfo. Page ranges are checked by
 * which numbered pages reach the file, and paper is checked by the page size pdfinfo reports. A
 * range that starts past the last page must fail and leave a message.
 */
#include "tests/report_engine/ReportTestPage.h"
#include "reports/engine/forms/TPrinterRenderer.h"

#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text of each page, pages joined by "|".
QString PdfPages(const QString& fileName)
{
    QProcess process;
    // Given "-", pdftotext writes to standard output and ends each page with a form feed, so
    // splitting at that character separates the pages.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName, QStringLiteral("-")});
    process.waitForFinished();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    for (QString& page : pages)
        page = page.simplified();
    // simplified collapses each page's white space, and this drops the empty piece after the last
    // form feed: two pages come out as "Página 1|Página 2".
    pages.removeAll(QString());
    return pages.join(u'|');
}

} // namespace

// The printer path, through QPrinter's own PDF output so no printer is needed.
class TestPrinterRenderer : public QObject {
    Q_OBJECT

private slots:
    void pageRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        // A "to" of 0 means through the last page, and a "to" beyond the page count stops at the
        // last page.
        QTest::newRow("all") << 1 << 0 << QStringLiteral("Página 1|Página 2|Página 3");
        QTest::newRow("middle") << 2 << 2 << QStringLiteral("Página 2");
        QTest::newRow("to beyond the last") << 2 << 9 << QStringLiteral("Página 2|Página 3");
    }
    void pageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        TPrinterRenderer renderer;
        // Three pages, each with its own number, so the extracted text shows exactly which pages
        // were printed.
        QVERIFY2(renderer.Print(ReportTestPage::NumberedPages(3), printer, from, to), qPrintable(renderer.errorString()));
        QCOMPARE(PdfPages(printer.outputFileName()), text);
    }

    // By default the document's paper; with the printer's page kept, the paper, orientation and
    // margins the user set up, a larger page drawn smaller inside the margins.
    void paper_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QSize>("points");
        // 612 x 792 points is 8.5 x 11 inches at 72 points an inch, the document's letter page.
        QTest::newRow("document's paper") << false << QSize(612, 792);
        // A4 landscape is 297 x 210 mm, about 841.9 x 595.3 points, which qRound turns into 842 x
        // 595.
        QTest::newRow("printer's page kept") << true << QSize(842, 595);
    }
    void paper()
    {
        QFETCH(bool, keep);
        QFETCH(QSize, points);
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("paper.pdf")));
        // The 20 mm margins shrink the area drawn on but not the page size that pdfinfo reports.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                                          QPageLayout::Millimeter));
        TPrinterRenderer renderer;
        renderer.SetKeepPrinterPage(keep);
        QVERIFY2(renderer.Print(ReportTestPage::NumberedPages(2), printer), qPrintable(renderer.errorString()));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {printer.outputFileName()});
        QVERIFY(info.waitForFinished());
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                                                 .match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(size.hasMatch());
        // pdfinfo may print fractional points, so both sides are rounded before the comparison.
        QCOMPARE(QSize(qRound(size.captured(1).toDouble()), qRound(size.captured(2).toDouble())), points);
        // Both pages must still come out whichever paper is used.
        QCOMPARE(PdfPages(printer.outputFileName()), QStringLiteral("Página 1|Página 2"));
    }

    void emptyRangeFails()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        TPrinterRenderer renderer;
        // With two pages, a range starting at page 3 selects nothing, so Print must return false
        // and set errorString.
        QVERIFY(!renderer.Print(ReportTestPage::NumberedPages(2), printer, 3, 0));
        QVERIFY(!renderer.errorString().isEmpty());
    }
};

QTEST_MAIN(TestPrinterRenderer)
#include "tst_printerrenderer.moc"
