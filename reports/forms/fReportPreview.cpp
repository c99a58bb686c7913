/*
 * Builds the report preview dialog around a TReportPreview. The dialog adds file and go-to-page
 * actions, puts them with the preview's own paging and zoom actions into menus and at the front of
 * the preview's tool bar, and shows "Page n of m" below. Keys arrive two ways, through an event
 * filter on the preview's scroll area and through keyPressEvent, and both pass through ScrollKey,
 * which scrolls and turns pages at the ends; keyPressEvent also maps single letters to preview
 * slots. Saving picks a renderer from the file's extension, opening reads snapshots only, and
 * printing hands the print dialog's page range to TPrinterRenderer.
 */
#include "reports/forms/fReportPreview.h"

#include "reports/engine/TFileRenderers.h"
#include "reports/engine/forms/TPrinterRenderer.h"
#include "reports/engine/forms/TReportPreview.h"
#include "reports/engine/TReportSnapshot.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "reports/forms/fReportSetup.h"
#include "foundation/uExceptions.h"
#include "reports/uReportRequest.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// The page formats (not CSV, which is made from the records rather than from pages).
QList<TReportFormat> PageFormats()
{
    return ReportFileFormats(false);
}

QString Filter(TReportFormat format)
{
    return u"%1 (*.%2)"_s.arg(FormatDisplayName(format), FormatExtension(format));
}

} // namespace

TfrmReportPreview::TfrmReportPreview(QWidget* parent)
    : QDialog(parent), m_preview(new TReportPreview(this)), m_status(new QLabel(this))
{
    setObjectName(u"TfrmReportPreview"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 760);
    // The actions belong to the dialog, so their shortcuts work anywhere in it. They get their
    // texts later, in ApplyTexts.
    const auto makeAction = [this](const char* name, const QKeySequence& shortcut, void (TfrmReportPreview::*slot)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    m_open = makeAction("actnFile_Open", QKeySequence::Open, &TfrmReportPreview::actnFile_OpenExecute);
    m_save = makeAction("actnFile_Save", QKeySequence::Save, &TfrmReportPreview::actnFile_SaveExecute);
    m_print = makeAction("actnFile_Print", QKeySequence::Print, &TfrmReportPreview::actnFile_PrintExecute);
    // Exit has no shortcut; Escape and x in keyPressEvent also close the dialog through reject.
    m_exit = makeAction("actnFile_Exit", QKeySequence(), &TfrmReportPreview::reject);
    m_goto = makeAction("actnPage_Goto", QKeySequence(Qt::CTRL | Qt::Key_G), &TfrmReportPreview::actnPage_GotoExecute);

    auto* menus = new QMenuBar(this);
    // Menu titles start empty; ApplyTexts fills them in, finding the menus by object name.
    QMenu* file = menus->addMenu(QString());
    file->setObjectName(u"mnuFile"_s);
    file->addActions({m_open, m_save, m_print});
    file->addSeparator();
    file->addAction(m_exit);
    QMenu* page = menus->addMenu(QString());
    page->setObjectName(u"mnuPage"_s);
    page->addActions({m_preview->FirstPageAction(), m_preview->PreviousPageAction(), m_preview->NextPageAction(),
                      m_preview->LastPageAction(), m_goto});
    QMenu* zoom = menus->addMenu(QString());
    zoom->setObjectName(u"mnuZoom"_s);
    zoom->addActions({m_preview->ZoomInAction(), m_preview->ZoomOutAction(), m_preview->ZoomPageAction(),
                      m_preview->ZoomPageWidthAction()});
    // Inserting before the tool bar's first action puts Open, Save and Print at its front.
    // QList::value gives null on an empty tool bar, and inserting before null appends.
    m_preview->ToolBar()->insertActions(m_preview->ToolBar()->actions().value(0), {m_open, m_save, m_print});
    // After that insert, index 3 is the preview's first own button, so the separator falls between
    // the file actions and the paging actions.
    m_preview->ToolBar()->insertSeparator(m_preview->ToolBar()->actions().value(3));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    m_status->setContentsMargins(6, 2, 6, 2);
    // The status line follows every page change the preview emits.
    connect(m_preview, &TReportPreview::PageChanged, this, &TfrmReportPreview::ShowStatus);
    // The filter lets ScrollKey see keys before the scroll area handles them itself; giving the
    // scroll area focus sends keys there from the start.
    if (auto* scroll = m_preview->findChild<QScrollArea*>()) {
        scroll->installEventFilter(this);
        scroll->setFocus();
    }
    ApplyTexts();
}

bool TfrmReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that ScrollKey consumes stop here; all other events go on as usual.
    if (event->type() == QEvent::KeyPress && ScrollKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TfrmReportPreview::ScrollKey(const QKeyEvent& key)
{
    auto* scroll = m_preview->findChild<QScrollArea*>();
    // KeypadModifier is dropped so that keypad arrows and paging keys act like the main ones.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (!scroll)
        return false;
    if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) {
        // Sideways only with Ctrl: a step, or with Shift too a screen's width.
        if (!(modifiers & Qt::ControlModifier) || (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        QScrollBar* across = scroll->horizontalScrollBar();
        const int amount = (modifiers & Qt::ShiftModifier) ? across->pageStep() : across->singleStep();
        across->setValue(across->value() + (key.key() == Qt::Key_Left ? -amount : amount));
        return true;
    }
    // Vertical keys are handled only bare or with Ctrl; Shift, Alt or Meta pass them on.
    if (modifiers & ~Qt::ControlModifier)
        return false;
    QScrollBar* bar = scroll->verticalScrollBar();
    const auto step = [&](int amount) {
        const int target = bar->value() + amount;
        // A page turns only when the bar is already at its end. For example, with the value at
        // 950, a maximum of 1000 and a page step of 200, the first PageDown stops at 1000 and only
        // the second moves to the next page's top. Stepping up past the top of a page lands at the
        // bottom of the previous one.
        if (target > bar->maximum() && bar->value() == bar->maximum() && m_preview->CurrentPage() < m_preview->PageCount()) {
            m_preview->NextPage();
            bar->setValue(bar->minimum());
        } else if (target < bar->minimum() && bar->value() == bar->minimum() && m_preview->CurrentPage() > 1) {
            m_preview->PreviousPage();
            bar->setValue(bar->maximum());
        } else {
            bar->setValue(target);
        }
    };
    switch (key.key()) {
    case Qt::Key_PageDown:
        step(bar->pageStep());
        return true;
    case Qt::Key_PageUp:
        step(-bar->pageStep());
        return true;
    case Qt::Key_Down:
        step(bar->singleStep());
        return true;
    case Qt::Key_Up:
        step(-bar->singleStep());
        return true;
    case Qt::Key_Home:
        // Home and End move within the current page and never change it.
        bar->setValue(bar->minimum());
        return true;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        return true;
    default:
        // Unhandled keys return false, so keyPressEvent can try them as letters.
        return false;
    }
}

void TfrmReportPreview::ApplyTexts()
{
    setWindowTitle(tr("Report Preview", "stFRMREPORTPREVIEW"));
    const auto texts = [](QAction* action, const QString& text, const QString& hint) {
        action->setText(text);
        action->setToolTip(hint);
    };
    texts(m_open, tr("&Open", "stACTOPEN"), tr("Open another report", "stACTOPENHINT"));
    texts(m_save, tr("&Save As", "stACTSAVE"), tr("Save report", "stACTSAVEHINT"));
    m_save->setIconText(tr("Save", "stACTSAVESHORT")); // the tool bar's, kept short
    texts(m_print, tr("P&rint", "stACTPRINT"), tr("Print report", "stACTPRINTHINT"));
    texts(m_exit, tr("E&xit", "stACTEXIT"), tr("Exit viewer", "stACTEXITHINT"));
    texts(m_goto, tr("&Go to Page #", "stACTGOTO"), tr("Go to Page", "stGOTOPAGE"));
    // The dialog keeps no pointers to its menus; it finds them by the object names set in the
    // constructor.
    const QList<QMenu*> menus = findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        if (menu->objectName() == u"mnuFile"_s)
            menu->setTitle(tr("&File", "stMNUFILE"));
        else if (menu->objectName() == u"mnuPage"_s)
            menu->setTitle(tr("&Page", "stMNUPAGE"));
        else if (menu->objectName() == u"mnuZoom"_s)
            menu->setTitle(tr("&Zoom", "stMNUZOOM"));
    }
    // This also resets the window title that OpenFile set, for example on a language change.
    ShowStatus();
}

void TfrmReportPreview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
    QDialog::changeEvent(event);
}

void TfrmReportPreview::ShowStatus()
{
    // With no pages this reads "Page 0 of 0".
    m_status->setText(tr("Page %1 of %2", "stPAGEOF").arg(m_preview->CurrentPage()).arg(m_preview->PageCount()));
}

void TfrmReportPreview::SetDocument(TReportDocument document)
{
    m_preview->SetDocument(std::move(document));
    ShowStatus();
}

void TfrmReportPreview::GotoPage(int page)
{
    m_preview->GotoPage(page);
}

void TfrmReportPreview::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the dialog directly, not through the scroll area's filter, get the same
    // scrolling first.
    if (ScrollKey(*event))
        return;
    // Letters are compared in lower case, so Shift+N also moves to the next page.
    const QString text = event->text().toLower();
    if (event->key() == Qt::Key_Escape || text == u"x"_s) {
        reject();
        return;
    }
    const std::pair<const char*, void (TReportPreview::*)()> keys[] = {
        {"+", &TReportPreview::ZoomIn},    {"-", &TReportPreview::ZoomOut},          {"b", &TReportPreview::FirstPage},
        {"e", &TReportPreview::LastPage},  {"f", &TReportPreview::ZoomToPage},       {"w", &TReportPreview::ZoomToPageWidth},
        {"n", &TReportPreview::NextPage},  {"p", &TReportPreview::PreviousPage},
    };
    for (const auto& [key, slot] : keys) {
        // A letter pressed with Ctrl or Alt is left to shortcuts and to the base class.
        if (text == QLatin1String(key) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            (m_preview->*slot)();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool TfrmReportPreview::SaveAs(const QString& fileName)
{
    // format is empty for an unknown extension; then no candidate matches and the error below is
    // shown.
    const auto format = FormatOfFileName(fileName);
    std::unique_ptr<TReportRenderer> renderer;
    if (format == TReportFormat::Snapshot)
        renderer = std::make_unique<TReportSnapshot>();
    else {
        // Every file renderer is created and the one whose extension matches is kept; if several
        // match, the last one wins.
        for (auto& candidate : CreateFileRenderers()) {
            if (format && candidate->FileExtension() == FormatExtension(*format))
                renderer = std::move(candidate);
        }
    }
    if (!renderer) {
        ShowMessageBox(mkError, QString(), tr("The report can be saved as PDF, HTML, RTF, text or snapshot (.ndr).",
                                              "stPREVIEWBADFORMAT"));
        return false;
    }
    // The wait cursor covers only the write and is restored before any message box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = renderer->WriteFile(m_preview->Document(), fileName);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        ShowMessageBox(mkInformation, QString(), SavedMessage(fileName));
    else
        ShowMessageBox(mkError, QString(), renderer->errorString());
    return written;
}

bool TfrmReportPreview::OpenFile(const QString& fileName)
{
    TReportDocument document;
    TReportSnapshot snapshot;
    // Only snapshots can be opened, and the shown document is replaced only after loading
    // succeeds.
    if (!snapshot.LoadFile(fileName, document)) {
        ShowMessageBox(mkError, QString(), snapshot.errorString());
        return false;
    }
    SetDocument(std::move(document));
    // The title becomes the application's display name followed by the file name, without its
    // folder, in brackets.
    setWindowTitle(QGuiApplication::applicationDisplayName() + u" - [ "_s + QFileInfo(fileName).fileName() + u" ]"_s);
    return true;
}

void TfrmReportPreview::actnFile_OpenExecute()
{
    const QString name = QFileDialog::getOpenFileName(
        this, tr("Open File", "stOPENFILE"), QString(),
        Filter(TReportFormat::Snapshot) + u";;"_s + tr("All Files (*)", "stALLFILES"));
    if (!name.isEmpty())
        OpenFile(name);
}

void TfrmReportPreview::actnFile_SaveExecute()
{
    QStringList filters;
    for (TReportFormat format : PageFormats())
        filters << Filter(format);
    // The first filter is preselected; the dialog writes the chosen filter back into selected.
    QString selected = filters.first();
    // The report's title is offered as the file name.
    QString name = QFileDialog::getSaveFileName(this, tr("Save File", "stSAVEFILE"), m_preview->Document().Title,
                                                filters.join(u";;"_s), &selected);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty()) {
        // The dialog asked about the name without the extension only.
        name += u'.' + FormatExtension(PageFormats().value(filters.indexOf(selected)));
        if (!MayReplaceFile(name))
            return;
    }
    SaveAs(name);
}

void TfrmReportPreview::actnFile_PrintExecute()
{
    // With HighResolution the printer reports its own resolution, which TPrinterRenderer passes to
    // the painter as the DPI.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_preview->Document().Title);
    QPrintDialog dialog(&printer, this);
    // The maximum is at least 1 so the dialog gets a valid range even for an empty report;
    // printing then fails with "no pages".
    dialog.setMinMax(1, std::max(1, m_preview->PageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    TPrinterRenderer renderer;
    // Without a page range the whole document prints: pages 1 to 0, where 0 means the last page.
    if (!renderer.Print(m_preview->Document(), printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0))
        ShowMessageBox(mkError, QString(), renderer.errorString());
}

void TfrmReportPreview::actnPage_GotoExecute()
{
    bool ok = false;
    // The bounds are 1 to the page count, and at least 1. With no pages, GotoPage clamps the
    // answer back to 0.
    const int page = QInputDialog::getInt(this, tr("Go to Page", "stGOTOPAGE"),
                                          tr("Enter page to move to:", "stPAGEMOVETO"), m_preview->CurrentPage(), 1,
                                          std::max(1, m_preview->PageCount()), 1, &ok);
    if (ok)
        GotoPage(page);
}
