/*
 * Builds the preview widget: a tool bar with paging and zoom actions, a page spin box and a zoom
 * field, above a scroll area whose label shows the current page as a pixmap. Every page or zoom
 * change goes through ShowPage, which renders the page at the screen DPI scaled by the zoom, then
 * calls UpdateActions to bring the buttons and boxes in line. The fit mode set by the two fit
 * actions survives resizes and new documents, and any other zoom request turns it off.
 * SetZoomKeepingFit is the shared path: it clamps the value, ignores a zoom that has not changed,
 * and emits ZoomChanged.
 */
#include "reports/engine/forms/TReportPreview.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A zoom step multiplies or divides by this: 100% becomes 125%, then 156.25%.
constexpr double ZoomStep = 1.25;
constexpr int DeskMargin = 12; // pixels of desk around the page when fitting

} // namespace

TReportPreview::TReportPreview(QWidget* parent)
    : QWidget(parent), m_toolBar(new QToolBar(this)), m_scroll(new QScrollArea(this)), m_pageView(new QLabel),
      m_pageCaption(new QLabel(this)), m_pageEdit(new QSpinBox(this)), m_pageCount(new QLabel(this)),
      m_zoomEdit(new QLineEdit(this)), m_zoomUnit(new QLabel(QStringLiteral("%"), this))
{
    // AddAction also appends each action to the tool bar, so the order of these calls is the tool
    // bar's order.
    m_first = AddAction(QStringLiteral("go-first"), QKeySequence(Qt::CTRL | Qt::Key_Home), &TReportPreview::FirstPage);
    m_previous = AddAction(QStringLiteral("go-previous"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                           &TReportPreview::PreviousPage);
    m_next = AddAction(QStringLiteral("go-next"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TReportPreview::NextPage);
    m_last = AddAction(QStringLiteral("go-last"), QKeySequence(Qt::CTRL | Qt::Key_End), &TReportPreview::LastPage);

    auto* pageBox = new QWidget(this);
    auto* pageLayout = new QHBoxLayout(pageBox);
    pageLayout->setContentsMargins(6, 0, 6, 0);
    pageLayout->addWidget(m_pageCaption);
    pageLayout->addWidget(m_pageEdit);
    pageLayout->addWidget(m_pageCount);
    m_toolBar->addWidget(pageBox);
    // Without keyboard tracking the page changes when typing is finished, not on every digit
    // typed.
    m_pageEdit->setKeyboardTracking(false);
    m_pageEdit->setObjectName(QStringLiteral("PageEdit"));
    m_pageCount->setObjectName(QStringLiteral("PageLabel"));
    connect(m_pageEdit, &QSpinBox::valueChanged, this, &TReportPreview::GotoPage);

    m_toolBar->addSeparator();
    m_zoomIn = AddAction(QStringLiteral("zoom-in"), QKeySequence(QKeySequence::ZoomIn), &TReportPreview::ZoomIn);
    m_zoomOut = AddAction(QStringLiteral("zoom-out"), QKeySequence(QKeySequence::ZoomOut), &TReportPreview::ZoomOut);
    m_zoomWidth = AddAction(QStringLiteral("zoom-fit-width"), QKeySequence(Qt::CTRL | Qt::Key_W),
                            &TReportPreview::ZoomToPageWidth);
    m_zoomPage = AddAction(QStringLiteral("zoom-fit-best"), QKeySequence(Qt::CTRL | Qt::Key_F), &TReportPreview::ZoomToPage);
    m_zoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    // Up to three digits and an optional point with at most one decimal. An empty field or a lone
    // point is no number, so ZoomTyped just shows the zoom again.
    m_zoomEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d?)?")), m_zoomEdit));
    // Five characters fit the largest zoom, "400.0".
    m_zoomEdit->setMaxLength(5);
    m_zoomEdit->setFixedWidth(m_zoomEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) + 12);
    m_zoomEdit->setAlignment(Qt::AlignRight);
    connect(m_zoomEdit, &QLineEdit::editingFinished, this, &TReportPreview::ZoomTyped);
    m_zoomUnit->setContentsMargins(2, 0, 6, 0);
    m_toolBar->addWidget(m_zoomEdit);
    m_toolBar->addWidget(m_zoomUnit);

    m_pageView->setObjectName(QStringLiteral("PageView"));
    m_scroll->setWidget(m_pageView);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);

    // With no document yet, ShowPage clears the view and sets the controls for zero pages.
    RetranslateUi();
    ShowPage();
}

QSize TReportPreview::minimumSizeHint() const
{
    // Only the width is raised to the tool bar's width; the height stays the widget's own.
    return QWidget::minimumSizeHint().expandedTo(QSize(m_toolBar->sizeHint().width(), 0));
}

QAction* TReportPreview::AddAction(const QString& icon, const QKeySequence& shortcut, void (TReportPreview::*slot)())
{
    auto* action = new QAction(QIcon::fromTheme(icon), QString(), this);
    action->setShortcut(shortcut);
    // Adding the action to the widget as well makes its shortcut work whenever focus is anywhere
    // inside the preview.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    m_toolBar->addAction(action);
    return action;
}

void TReportPreview::RetranslateUi()
{
    const auto set = [](QAction* action, const QString& text, const QString& toolTip) {
        action->setText(text);
        action->setToolTip(toolTip);
    };
    set(m_first, tr("Firs&t", "stFIRSTPAGE"), tr("Move to first page", "stFIRSTPAGEHINT"));
    set(m_previous, tr("Pre&vious", "stPREVIOUSPAGE"), tr("Move to previous page", "stPREVIOUSPAGEHINT"));
    set(m_next, tr("&Next", "stNEXTPAGE"), tr("Move to next page", "stNEXTPAGEHINT"));
    set(m_last, tr("&Last", "stLASTPAGE"), tr("Move to last page", "stLASTPAGEHINT"));
    set(m_zoomIn, tr("Zoom &In", "stZOOMIN"), tr("Zoom In (+)", "stZOOMINHINT"));
    set(m_zoomOut, tr("Zoom O&ut", "stZOOMOUT"), tr("Zoom Out (-)", "stZOOMOUTHINT"));
    set(m_zoomWidth, tr("Fit to Page &Width", "stZOOMWIDTH"), tr("Zoom to fit page width", "stZOOMWIDTHHINT"));
    set(m_zoomPage, tr("Fit to Pag&e", "stZOOMPAGE"), tr("Zoom to fit page", "stZOOMPAGEHINT"));
    // Shorter on the tool bar, which the preview shows whole even on a screen 1024 pixels wide.
    m_zoomPage->setIconText(tr("Whole Page", "stZOOMPAGESHORT"));
    m_pageCaption->setText(tr("Page", "stPAGECAPTION"));
    // UpdateActions is needed here too, because the "of n" label it sets is translated text.
    UpdateActions();
}

void TReportPreview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TReportPreview::SetDocument(TReportDocument document)
{
    m_document = std::move(document);
    m_painter = TReportPainter();
    m_currentPage = m_document.PageCount() > 0 ? 1 : 0;
    // ApplyFit runs first so that a kept fit mode is applied to the new paper size. If the zoom
    // changes, the page is drawn there and then drawn again by ShowPage.
    ApplyFit();
    ShowPage();
    emit PageChanged(m_currentPage, PageCount());
}

void TReportPreview::GotoPage(int page)
{
    // With pages, any number is clamped: 0 gives 1, and 99 in a 12-page report gives 12. Without
    // pages the result is always 0.
    page = PageCount() > 0 ? std::clamp(page, 1, PageCount()) : 0;
    if (page == m_currentPage) {
        UpdateActions(); // puts a refused value in the page box back
        return;
    }
    m_currentPage = page;
    ShowPage();
    // A newly shown page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
    emit PageChanged(m_currentPage, PageCount());
}

void TReportPreview::FirstPage()
{
    GotoPage(1);
}

void TReportPreview::PreviousPage()
{
    // On page 1 this asks for page 0, which clamps back to 1 and only refreshes the controls.
    GotoPage(m_currentPage - 1);
}

void TReportPreview::NextPage()
{
    GotoPage(m_currentPage + 1);
}

void TReportPreview::LastPage()
{
    GotoPage(PageCount());
}

void TReportPreview::SetZoom(double percent)
{
    // An explicit zoom ends any fit, so a later resize keeps this percentage.
    m_fit = Fit::None;
    SetZoomKeepingFit(percent);
}

void TReportPreview::SetZoomKeepingFit(double percent)
{
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    // An unchanged zoom neither redraws the page nor emits ZoomChanged.
    if (qFuzzyCompare(percent, m_zoom))
        return;
    m_zoom = percent;
    ShowPage();
    emit ZoomChanged(m_zoom);
}

// Enter or leaving the box: a typed number other than the zoom shown applies (within the limits);
// anything else shows the zoom again.
void TReportPreview::ZoomTyped()
{
    bool isNumber = false;
    const double typed = m_zoomEdit->text().toDouble(&isNumber);
    // The comparison is with the zoom as the box shows it, rounded to one decimal. For example,
    // leaving "133.3" in place for a zoom of 133.33 changes nothing. isModified is false until the
    // user types, because setText in UpdateActions clears it.
    const double shown = QString::number(m_zoom, 'f', 1).toDouble();
    if (m_zoomEdit->isModified() && isNumber && !qFuzzyCompare(typed, shown))
        SetZoom(typed);
    else
        UpdateActions();
}

void TReportPreview::ZoomIn()
{
    // At the limit the clamp leaves the zoom unchanged, but a fit mode still ends here.
    SetZoom(m_zoom * ZoomStep);
}

void TReportPreview::ZoomOut()
{
    SetZoom(m_zoom / ZoomStep);
}

void TReportPreview::ZoomToPageWidth()
{
    m_fit = Fit::Width;
    ApplyFit();
}

void TReportPreview::ZoomToPage()
{
    m_fit = Fit::Page;
    ApplyFit();
}

void TReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fit is applied again after each resize; nothing happens when no fit mode is set.
    ApplyFit();
}

void TReportPreview::ApplyFit()
{
    if (m_fit == Fit::None)
        return;
    const TReportPageSetup& setup = m_document.PageSetup;
    // The width is fitted beside a vertical scroll bar, which a page of its width will need.
    const double width = m_scroll->width() - 2 * m_scroll->frameWidth() - 2 * DeskMargin -
                         (m_fit == Fit::Width ? m_scroll->verticalScrollBar()->sizeHint().width() : 0);
    const double height = m_scroll->height() - 2 * m_scroll->frameWidth() - 2 * DeskMargin;
    const double widthZoom = width / (setup.Width * ScreenDpi()) * 100;
    // The whole-page zoom is the smaller of the width and height ratios, so both dimensions fit.
    const double pageZoom = std::min(widthZoom, height / (setup.Height * ScreenDpi()) * 100);
    SetZoomKeepingFit(m_fit == Fit::Width ? widthZoom : pageZoom);
}

double TReportPreview::ScreenDpi() const
{
    // The horizontal logical DPI serves for both axes.
    return logicalDpiX();
}

void TReportPreview::ShowPage()
{
    if (m_currentPage == 0) {
        m_pageView->clear();
        m_pageView->resize(0, 0);
    } else {
        // The page is rendered in device pixels and then tagged with the ratio, so the label shows
        // it at its logical size while staying sharp. At 150% zoom, 96 DPI and a ratio of 2, the
        // page is drawn at 288 dpi.
        const qreal ratio = devicePixelRatioF();
        const double dpi = ScreenDpi() * m_zoom / 100;
        // PageImage takes a zero-based page index, while m_currentPage counts from 1.
        QPixmap pixmap = QPixmap::fromImage(m_painter.PageImage(m_document, m_currentPage - 1, dpi * ratio));
        pixmap.setDevicePixelRatio(ratio);
        m_pageView->setPixmap(pixmap);
        m_pageView->resize(pixmap.deviceIndependentSize().toSize());
    }
    UpdateActions();
}

void TReportPreview::UpdateActions()
{
    m_first->setEnabled(m_currentPage > 1);
    m_previous->setEnabled(m_currentPage > 1);
    m_next->setEnabled(m_currentPage < PageCount());
    m_last->setEnabled(m_currentPage < PageCount());
    m_zoomIn->setEnabled(m_zoom < MaximumZoom);
    m_zoomOut->setEnabled(m_zoom > MinimumZoom);
    {
        // Signals are blocked so that setting the range and value does not call GotoPage back
        // through valueChanged.
        const QSignalBlocker blocker(m_pageEdit);
        // The range is 0 to 0 without pages, with the box disabled; otherwise it is 1 to
        // PageCount.
        m_pageEdit->setRange(std::min(1, PageCount()), PageCount());
        m_pageEdit->setValue(m_currentPage);
        m_pageEdit->setEnabled(PageCount() > 0);
    }
    m_pageCount->setText(tr("of", "stOF") + u' ' + QString::number(PageCount()));
    // setText also clears the field's modified flag, which ZoomTyped checks.
    m_zoomEdit->setText(QString::number(m_zoom, 'f', 1));
}
