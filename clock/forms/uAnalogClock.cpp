/*
 * Draws an analog clock with hour and minute hands only. A one-second timer polls
 * TClock::CurrentDateTime, cut to the whole minute, and when the minute changes it repaints and
 * emits MinuteChanged, plus HourChanged when the hour or date differs. DrawFace caches the ring
 * and its 60 marks in a pixmap, which is rebuilt on a resize, a colour change or a size mismatch
 * at paint time. paintEvent draws that pixmap centred, then draws the hands in the same 200-unit
 * square scaled to the widget's shorter side.
 */
#include "clock/forms/uAnalogClock.h"

#include "foundation/uClock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

namespace {

constexpr int TickIntervalMs = 1000;
const QColor HandColor(Qt::red);
const QColor MarkColor(0x2B, 0x3A, 0x55);

// The minute's start: the hands and the change signals follow whole minutes only.
QDateTime WholeMinute(const QDateTime& time)
{
    // Seconds and milliseconds are dropped, and the time spec is kept, so two readings within one
    // minute compare equal.
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()), time.timeSpec());
}

} // namespace

TAnalogClock::TAnalogClock(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("OvcClock"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The starting minute is stored without emitting, so the first signal comes at the next minute
    // change.
    m_time = WholeMinute(TClock::CurrentDateTime());
    // Polling each second means a new minute is seen at most about a second late.
    m_timer->setInterval(TickIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TAnalogClock::Tick);
    m_timer->start();
}

void TAnalogClock::SetFaceColor(const QColor& color)
{
    m_faceColor = color;
    DrawFace();
}

void TAnalogClock::Tick()
{
    const QDateTime now = WholeMinute(TClock::CurrentDateTime());
    if (now == m_time)
        return;
    // The date is compared too, so a jump of exactly a day at the same hour still counts as an
    // hour change; for example, 10:59 to 11:00 emits both signals.
    const bool hourChanged = now.date() != m_time.date() || now.time().hour() != m_time.time().hour();
    m_time = now;
    update();
    emit MinuteChanged(now);
    if (hourChanged)
        emit HourChanged(now);
}

void TAnalogClock::DrawFace()
{
    const int side = qMin(width(), height());
    // A widget that is not laid out yet has zero size, and there is nothing to draw.
    if (side <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels: a 150 side at ratio 2 gives 300×300, so the dial stays
    // sharp.
    m_face = QPixmap(QSize(side, side) * ratio);
    m_face.setDevicePixelRatio(ratio);

    m_face.fill(m_faceColor);

    QPainter painter(&m_face);
    painter.setRenderHint(QPainter::Antialiasing);

    // The dial in a 200-unit square: 60 marks, the twelve hour marks longer and heavier.
    painter.translate(side / 2.0, side / 2.0);
    // Maps the shorter side to 200 units around the centre: ring radius 92, marks from 86 inward
    // to 72 (hour) or 80.
    painter.scale(side / 200.0, side / 200.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_faceColor.darker(125), 1.2));
    painter.drawEllipse(QPointF(0, 0), 92, 92);
    for (int mark = 0; mark < 60; ++mark) {
        const bool hourMark = mark % 5 == 0;
        painter.setPen(QPen(MarkColor, hourMark ? 4.0 : 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -86), QPointF(0, hourMark ? -72 : -80));
        // 60 steps of 6° make the full turn.
        painter.rotate(6.0);
    }
    update();
}

void TAnalogClock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DrawFace();
}

void TAnalogClock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
    // The check uses the size without the pixel ratio, so it matches the side computed above.
    if (m_face.isNull() || m_face.deviceIndependentSize().toSize() != QSize(side, side))
        DrawFace();
    painter.drawPixmap(origin, m_face);

    painter.translate(origin.x() + side / 2.0, origin.y() + side / 2.0);
    painter.scale(side / 200.0, side / 200.0);
    PaintHands(painter);
}

void TAnalogClock::PaintHands(QPainter& painter) const
{
    const QTime time = m_time.time();
    const double minuteAngle = time.minute() * 6.0;
    // Each hour adds 30° and each minute adds 0.5°; at 3:30 the hour hand points to 105° and the
    // minute hand to 180°.
    const double hourAngle = (time.hour() % 12) * 30.0 + time.minute() * 0.5;

    // Solid tapered hands: a kite from a short tail to the tip.
    const auto hand = [&painter](double angle, double length, double halfWidth) {
        QPainterPath path;
        // The tail lies below the centre and the tip at negative y, which is 12 o'clock; rotation
        // turns the hand clockwise.
        path.moveTo(0, 14);
        path.lineTo(-halfWidth, 0);
        path.lineTo(0, -length);
        path.lineTo(halfWidth, 0);
        path.closeSubpath();
        painter.save();
        painter.rotate(angle);
        painter.drawPath(path);
        painter.restore();
    };
    painter.setPen(QPen(HandColor.darker(130), 0.8));
    painter.setBrush(HandColor);
    hand(hourAngle, 52, 6.5);
    hand(minuteAngle, 78, 4.5);
    // The hub is drawn last so that it covers the point where the hands meet.
    painter.setBrush(HandColor.darker(140));
    painter.drawEllipse(QPointF(0, 0), 5, 5);
}
