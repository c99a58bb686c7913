/*
 * Shows the help pages built into the program's resources in a text-browser window, and decides
 * for each request whether the desktop's browser or that window shows them. Help::Open chooses by
 * the session's administrator mode. It reuses or creates one window per top-level owner and passes
 * ShowTopic the language folder, taken from the last part of HelpFile(). ShowTopic falls back to
 * English and to index.html when the folder or the page is missing. Inside the window only
 * relative and qrc links are followed.
 */
#include "foundation/forms/fHelpWindow.h"

#include "foundation/dmAppData.h"
#include "foundation/uLog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// For example, "es" gives ":/help/es"; ShowTopic puts "qrc" in front to make "qrc:/help/es/…".
QString PagesFolder(const QString& language)
{
    return u":/help/"_s + language;
}

} // namespace

TfrmHelpWindow::TfrmHelpWindow(QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this)), m_back(new QPushButton(this)),
      m_forward(new QPushButton(this)), m_contents(new QPushButton(this))
{
    setObjectName(u"frmHelpWindow"_s);
    setWindowFlags(Qt::Window);
    // Deleted when closed, so Help::Open never finds a closed window: findChild no longer sees it,
    // and the QPointer for an ownerless window turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_browser->setObjectName(u"browser"_s);
    // Pages link to pages; a link out of them is not followed at all.
    m_browser->setOpenExternalLinks(false);
    // With automatic link opening off, every click reaches the anchorClicked handler below, which
    // alone decides what is followed.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // Resolved against the current page, so "check.html" clicked on qrc:/help/en/index.html
        // opens qrc:/help/en/check.html; http, mailto and other schemes are ignored.
        if (link.isRelative() || link.scheme() == u"qrc"_s)
            m_browser->setSource(m_browser->source().resolved(link));
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_back, m_forward, m_contents})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // Back and Forward follow the browser's history; they start disabled below until there is
    // history.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    // Resolved against the page shown, so Contents stays in the current language folder.
    connect(m_contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(m_browser->source().resolved(QUrl(u"index.html"_s))); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::close);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    resize(720, 600);
    ApplyTexts();
}

void TfrmHelpWindow::ShowTopic(const QString& language, const QString& topic)
{
    // For ("fr", "check.html") with no fr folder, this gives qrc:/help/en/check.html, or
    // qrc:/help/en/index.html when that page is missing too.
    const QString folder = PagesFolder(QFile::exists(PagesFolder(language)) ? language : u"en"_s);
    const QString page = QFile::exists(folder + u'/' + topic) ? topic : u"index.html"_s;
    m_browser->setSource(QUrl(u"qrc"_s + folder + u'/' + page));
}

void TfrmHelpWindow::changeEvent(QEvent* event)
{
    // Retitles the open window and its buttons when the language is switched.
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
    QDialog::changeEvent(event);
}

void TfrmHelpWindow::ApplyTexts()
{
    setWindowTitle(tr("Horavant Help", "stHELPTITLE"));
    m_back->setText(tr("&Back", "stHELPBACK"));
    m_forward->setText(tr("&Forward", "stHELPFORWARD"));
    m_contents->setText(tr("&Contents", "stHELPCONTENTS"));
}

namespace Help
{

void Open(const TdtmAppData& appData, const QString& topic, QWidget* parent)
{
    // Only administrators try the desktop browser; when openUrl gives false, they fall through to
    // the window like everybody else.
    if (appData.AdministratorMode()) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(appData.HelpTopicPath(topic))))
            return;
        Log::Info(u"No browser could be started for the help; it is shown in the program's help window."_s);
    }
    // One window per top-level owner is reused: it is found as a direct child of that window.
    QWidget* owner = parent ? parent->window() : nullptr;
    // Tracks the window made without an owner; it turns null once WA_DeleteOnClose has deleted it,
    // so the next call makes a new one.
    static QPointer<TfrmHelpWindow> withoutOwner;
    TfrmHelpWindow* window = owner ? owner->findChild<TfrmHelpWindow*>(QString(), Qt::FindDirectChildrenOnly)
                                   : withoutOwner.data();
    if (!window) {
        window = new TfrmHelpWindow(owner);
        if (!owner)
            withoutOwner = window;
    }
    // HelpFile() ends in the language folder ("<dir>/es"), so its file name is the language, "es".
    window->ShowTopic(QFileInfo(appData.HelpFile()).fileName(), topic);
    window->show();
    // Raising and activating bring a reused window to the front as well as a new one.
    window->raise();
    window->activateWindow();
}

} // namespace Help
