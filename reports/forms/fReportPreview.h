#pragma once

#include "reports/engine/TReportDocument.h"

#include <QDialog>

class QAction;
class QLabel;
class TReportPreview;

// "Report Preview": the pages of a report on screen with paging and zoom (the page view's own
// tool bar), printing, saving in every format and opening a saved snapshot. Keys besides the
// menus' short cuts: + and - zoom, B and E first and last page, N and P next and previous page,
// W fit width, F fit page, Esc or X close; Ctrl+G goes to a page by number; Page Up/Down and the
// arrows scroll and cross pages at the ends, Home and End go to the top and bottom of the page,
// Ctrl+Left/Right (and Ctrl+Shift) scroll sideways.
class TfrmReportPreview final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReportPreview(QWidget* parent = nullptr);

    void SetDocument(TReportDocument document);
    TReportPreview* Preview() const { return m_preview; }

    // Without a dialog (the menu commands ask for the name first). False after telling the user.
    bool SaveAs(const QString& fileName);
    bool OpenFile(const QString& fileName);
    void GotoPage(int page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void ShowStatus();
    // Page Up/Down and Up/Down scroll and cross to the neighbouring page at the ends; Home and End
    // go to the top and bottom of the page; Ctrl+Left/Right scroll sideways a step, with Shift a
    // screen's width. False for other keys.
    bool ScrollKey(const QKeyEvent& key);
    void actnFile_OpenExecute();
    void actnFile_SaveExecute();
    void actnFile_PrintExecute();
    void actnPage_GotoExecute();

    TReportPreview* m_preview;
    QLabel* m_status;
    QAction* m_open;
    QAction* m_save;
    QAction* m_print;
    QAction* m_exit;
    QAction* m_goto;
};
