/*
 * Builds and runs the start-up splash dialog. The constructor renders the picture at the screen's
 * pixel ratio, lays a translatable tagline label over it and fixes the window's size. showEvent
 * centres the dialog on the screen and starts a single-shot timer that accepts it. Any key or
 * mouse press accepts it sooner, and a language change rewrites the tagline.
 */
#include "clock/forms/fSplash.h"

#include "clock/forms/uPictures.h"
#include "ui_fSplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace
{

// Where the picture leaves room for the tagline (its own units are pixels).
constexpr int TaglineLeft = 354;
constexpr int TaglineBaseline = 306;
constexpr int TaglinePixelSize = 18;

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmSplash>()), tmrClose(new QTimer(this))
{
    ui->setupUi(this);
    ui->imgSplash->setPixmap(Pictures::Render(Pictures::Splash, devicePixelRatioF()));
    // The picture leaves room for the tagline, which follows the language.
    lblTagline = new QLabel(ui->imgSplash);
    lblTagline->setObjectName(QStringLiteral("lblTagline"));
    lblTagline->setStyleSheet(QStringLiteral("color: #e6eefb; background: transparent;"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(TaglinePixelSize);
    lblTagline->setFont(font);
    // The label's top sits one ascent above TaglineBaseline, so the text's baseline lands there:
    // with an ascent of 15 the top would be at 291.
    lblTagline->move(TaglineLeft, TaglineBaseline - QFontMetrics(font).ascent());
    ApplyTexts();
    setFixedSize(sizeHint());
    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setSingleShot(true);
    tmrClose->setInterval(DisplayTimeMs);
    // Accepting ends a modal exec(), so the timer alone is enough to close the splash.
    connect(tmrClose, &QTimer::timeout, this, &QDialog::accept);
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::ApplyTexts()
{
    lblTagline->setText(tr("Time clock for small businesses", "stSPLASHTAGLINE"));
    // Resizes the label to the new text, so a longer translation is not clipped.
    lblTagline->adjustSize();
}

void TfrmSplash::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
    QDialog::changeEvent(event);
}

void TfrmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Uses the available geometry, which leaves out the screen's reserved areas such as task bars.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The timer starts on each show, so DisplayTimeMs counts from when the splash appears, not
    // from construction.
    tmrClose->start();
}

void TfrmSplash::keyPressEvent(QKeyEvent*)
{
    accept();
}

void TfrmSplash::mousePressEvent(QMouseEvent*)
{
    accept();
}
