/*
 * Qt Test cases for the report preview widget. Before every case, init builds a fresh 900×700
 * preview, shows it, and gives it a document from ReportTestPage. Each case then drives the
 * preview through its actions and slots, and through child widgets it finds by object name. The
 * helpers read the drawn page, its size and the page-count text from QLabel children named
 * PageView and PageLabel, so the tests depend on those object names. The cases cover paging and
 * which navigation actions are enabled, the page box, zoom steps and limits, the typed zoom box,
 * fitting after a resize, keyboard shortcuts, and whether a real page draws anything.
 */
#include "tests/report_engine/ReportTestPage.h"
#include "reports/engine/forms/TReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Converts the PageView label's pixmap to an image. Comparing two of these shows whether a
// different page is drawn, or the same one again.
QImage Shown(const TReportPreview& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("PageView"))->pixmap().toImage();
}

// Measures the label widget's size, not the pixmap's. Zoom and fitting checks compare this size
// with 100% paper size or with the scroll area's viewport.
QSize ShownSize(const TReportPreview& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("PageView"))->size();
}

// Returns the text beside the page box, for example "of 3" for a three-page document.
QString PageLabel(const TReportPreview& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("PageLabel"))->text();
}

} // namespace

// Holds one preview at a time in m_preview. Because init replaces it, zoom, fitting and page state
// never carry from one case or data row into the next.
class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row. Assigning the new preview
    // destroys the old one. Waiting for exposure lets the layout and resize events run, so sizes
    // measured afterwards are real.
    void init()
    {
        m_preview = std::make_unique<TReportPreview>();
        m_preview->resize(900, 700);
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }

    // With no document the page is 0, not 1, and every navigation action is disabled. NextPage
    // must then do nothing rather than move to page 1.
    void emptyPreviewOffersNothing()
    {
        QCOMPARE(m_preview->CurrentPage(), 0);
        QCOMPARE(PageLabel(*m_preview), QStringLiteral("of 0"));
        for (QAction* action : {m_preview->FirstPageAction(), m_preview->PreviousPageAction(),
                                m_preview->NextPageAction(), m_preview->LastPageAction()})
            QVERIFY(!action->isEnabled());
        m_preview->NextPage();
        QCOMPARE(m_preview->CurrentPage(), 0);
    }

    void paging()
    {
        // The spy is created before SetDocument, so it also records the emission when the document
        // arrives. Only the last emission is checked: its arguments are the current page and the
        // page count, (1, 3) after going back to the first page.
        QSignalSpy changed(m_preview.get(), &TReportPreview::PageChanged);
        m_preview->SetDocument(ReportTestPage::NumberedPages(3));
        QCOMPARE(m_preview->CurrentPage(), 1);
        QCOMPARE(PageLabel(*m_preview), QStringLiteral("of 3"));
        QVERIFY(!m_preview->FirstPageAction()->isEnabled());
        QVERIFY(!m_preview->PreviousPageAction()->isEnabled());
        QVERIFY(m_preview->NextPageAction()->isEnabled());
        // Kept so the test can show that the next page draws different pixels and that returning
        // to the first page draws identical ones.
        const QImage first = Shown(*m_preview);

        m_preview->NextPageAction()->trigger();
        QCOMPARE(m_preview->CurrentPage(), 2);
        QVERIFY(Shown(*m_preview) != first);
        QVERIFY(m_preview->PreviousPageAction()->isEnabled());

        m_preview->LastPageAction()->trigger();
        QCOMPARE(m_preview->CurrentPage(), 3);
        QVERIFY(!m_preview->NextPageAction()->isEnabled());
        QVERIFY(!m_preview->LastPageAction()->isEnabled());
        m_preview->NextPage(); // nothing beyond the last page
        QCOMPARE(m_preview->CurrentPage(), 3);

        m_preview->FirstPageAction()->trigger();
        QCOMPARE(m_preview->CurrentPage(), 1);
        QCOMPARE(Shown(*m_preview), first);
        QCOMPARE(changed.last(), (QList<QVariant>{1, 3}));
    }

    // Each row types into the page box and expects a page. "2" moves to page 2. "9" is past the
    // three pages and "x" is not a number, so both leave the preview on page 1.
    void pageBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("page");
        QTest::newRow("a page") << QStringLiteral("2") << 2;
        QTest::newRow("beyond the last is refused") << QStringLiteral("9") << 1;
        QTest::newRow("not a number") << QStringLiteral("x") << 1;
    }
    void pageBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, page);
        m_preview->SetDocument(ReportTestPage::NumberedPages(3));
        // Selecting all makes the typed keys replace the shown value instead of adding to it, and
        // Return commits them. Checking the box's value as well as CurrentPage shows that a
        // refused entry is also put back in the box.
        auto* edit = m_preview->findChild<QSpinBox*>(QStringLiteral("PageEdit"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_preview->CurrentPage(), page);
        QCOMPARE(edit->value(), page);
    }

    // A one-step zoom in goes from 100 to 125, and two steps out from there reach 80. Three
    // triggers must give exactly three ZoomChanged emissions, and the zoom box shows the value
    // with one decimal.
    void zoom()
    {
        m_preview->SetDocument(ReportTestPage::NumberedPages(1));
        QSignalSpy changed(m_preview.get(), &TReportPreview::ZoomChanged);
        const QSize atHundred = ShownSize(*m_preview);
        // At 100% the page is 8.5 inches wide at the screen's logical DPI. At 96 DPI that is
        // qRound(816.0) = 816 pixels.
        QCOMPARE(atHundred.width(), qRound(8.5 * m_preview->logicalDpiX()));

        m_preview->ZoomInAction()->trigger();
        QCOMPARE(m_preview->Zoom(), 125.0);
        QVERIFY(ShownSize(*m_preview).width() > atHundred.width());
        m_preview->ZoomOutAction()->trigger();
        m_preview->ZoomOutAction()->trigger();
        QCOMPARE(m_preview->Zoom(), 80.0);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(m_preview->findChild<QLineEdit*>(QStringLiteral("ZoomEdit"))->text(), QStringLiteral("80.0"));

        // Values beyond the limits are clamped rather than refused. The action that would go
        // further past the limit is then disabled.
        m_preview->SetZoom(10000);
        QCOMPARE(m_preview->Zoom(), TReportPreview::MaximumZoom);
        QVERIFY(!m_preview->ZoomInAction()->isEnabled());
        m_preview->SetZoom(1);
        QCOMPARE(m_preview->Zoom(), TReportPreview::MinimumZoom);
        QVERIFY(!m_preview->ZoomOutAction()->isEnabled());
    }

    // The zoom box takes digits and one decimal point; Enter or leaving it applies a number other
    // than the zoom shown, within the limits, and anything else shows the zoom again.
    void zoomTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("leave"); // leave the box rather than press Enter
        QTest::addColumn<double>("zoom");
        QTest::newRow("whole number, Enter") << QStringLiteral("150") << false << 150.0;
        QTest::newRow("one decimal, leaving") << QStringLiteral("62.5") << true << 62.5;
        // The letter and the second point are dropped as they are typed, so the box is left
        // holding 75.2.
        QTest::newRow("letters and a second point are refused") << QStringLiteral("7a5.2.") << false << 75.2;
        QTest::newRow("above the maximum") << QStringLiteral("999") << false << TReportPreview::MaximumZoom;
        QTest::newRow("below the minimum") << QStringLiteral("2") << false << TReportPreview::MinimumZoom;
        // The -1 rows expect the fitted zoom to remain. With nothing typed, End only moves the
        // cursor, so Enter applies the number already shown and fitting stays on.
        QTest::newRow("nothing typed keeps the fit") << QString() << false << -1.0;
        QTest::newRow("only a point") << QStringLiteral(".") << true << -1.0;
    }
    // ZoomToPage switches the preview to fitting, and the zoom it picks is kept as fitted. Showing
    // the window and waiting for it to become active is what lets moving focus to another control
    // actually take focus from the box.
    void zoomTyped()
    {
        QFETCH(QString, keys);
        QFETCH(bool, leave);
        QFETCH(double, zoom);
        m_preview->SetDocument(ReportTestPage::NumberedPages(1));
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowActive(m_preview.get()));
        m_preview->ZoomToPage();
        const double fitted = m_preview->Zoom();
        auto* edit = m_preview->findChild<QLineEdit*>(QStringLiteral("ZoomEdit"));
        edit->setFocus();
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_End);
        else
            QTest::keyClicks(edit, keys);
        if (leave)
            m_preview->findChild<QScrollArea*>()->setFocus(); // any other control
        else
            QTest::keyClick(edit, Qt::Key_Return);
        // A negative expected value stands for "unchanged", so the comparison is against the
        // fitted zoom instead.
        QCOMPARE(m_preview->Zoom(), zoom < 0 ? fitted : zoom);
        // In every row the box ends up showing the zoom with one decimal, for example 150 as
        // "150.0".
        QCOMPARE(edit->text(), QString::number(m_preview->Zoom(), 'f', 1));
        if (zoom < 0) { // still fitting: a resize fits again
            m_preview->resize(m_preview->width() + 200, m_preview->height() + 200);
            QVERIFY(m_preview->Zoom() != fitted);
        }
    }

    // Fitting follows the view: the page fills its width, or all of it shows, also after a resize.
    void fitting()
    {
        m_preview->SetDocument(ReportTestPage::NumberedPages(2));
        const QWidget* viewport = m_preview->findChild<QScrollArea*>()->viewport();

        // For a whole-page fit both sides must fit the viewport. The height must also come within
        // 40 pixels of the viewport's, which shows height is the limiting side in this window.
        m_preview->ZoomPageAction()->trigger();
        QSize shown = ShownSize(*m_preview);
        QVERIFY(shown.width() <= viewport->width() && shown.height() <= viewport->height());
        QVERIFY(shown.height() > viewport->height() - 40);

        // For a page-width fit only the width is bound: it must fill the viewport to within 40
        // pixels, whatever the height does.
        m_preview->ZoomPageWidthAction()->trigger();
        shown = ShownSize(*m_preview);
        QVERIFY2(shown.width() <= viewport->width() && shown.width() > viewport->width() - 40,
                 qPrintable(QStringLiteral("%1 in %2").arg(shown.width()).arg(viewport->width())));

        m_preview->resize(600, 700);
        // QTRY_VERIFY retries until it times out, because the refit after a resize can arrive in a
        // later event rather than during resize().
        QTRY_VERIFY(ShownSize(*m_preview).width() < shown.width());
        QVERIFY(ShownSize(*m_preview).width() <= viewport->width());

        m_preview->SetZoom(100); // a chosen zoom ends fitting
        m_preview->resize(900, 700);
        QCOMPARE(m_preview->Zoom(), 100.0);
    }

    void shortcutsWork()
    {
        m_preview->SetDocument(ReportTestPage::NumberedPages(3));
        // Focus goes to the scroll area so the key presses are not taken by the page or zoom
        // boxes. Ctrl+End moves to the last page and Ctrl+PageUp moves back one.
        m_preview->findChild<QScrollArea*>()->setFocus();
        QTest::keyClick(m_preview.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_preview->CurrentPage(), 3);
        QTest::keyClick(m_preview.get(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(m_preview->CurrentPage(), 2);
    }

    void showsTheTestPage()
    {
        m_preview->SetDocument(ReportTestPage::Document());
        const QImage page = Shown(*m_preview);
        // Something is drawn: dark pixels of text and rules on the white paper.
        int dark = 0;
        // Every second pixel in each direction is sampled, a quarter of the image. Samples with a
        // gray level below 100 count as ink, and more than 200 of them show that text and rules
        // were drawn.
        for (int y = 0; y < page.height(); y += 2) {
            for (int x = 0; x < page.width(); x += 2)
                dark += qGray(page.pixel(x, y)) < 100;
        }
        QVERIFY(dark > 200);
    }

private:
    std::unique_ptr<TReportPreview> m_preview;
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
