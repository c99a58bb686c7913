#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;
class TdtmAppData;

// The program's own help window: the help pages built into the program, shown with Qt's text
// browser, with Back, Forward and Contents. Links lead only from page to page; nothing here opens
// another program.
class TfrmHelpWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmHelpWindow(QWidget* parent = nullptr);

    // Shows `topic` ("check.html") of the pages in `language` ("en", "es"); the contents page when
    // the topic has none.
    void ShowTopic(const QString& language, const QString& topic);
    QTextBrowser* Browser() const { return m_browser; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();

    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_contents;
};

namespace Help
{

// Opens the help on `topic` ("check.html") for whoever is at the keyboard. An administrator gets
// the desktop's browser when one can be started; everybody else, and anybody on a computer without
// a browser, the help window, over `parent`'s window so that it answers even beside a modal dialog.
// A browser would hand its user the desktop: file dialogs, other sites, programs to open files with.
void Open(const TdtmAppData& appData, const QString& topic, QWidget* parent);

} // namespace Help
