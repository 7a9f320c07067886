/*
 * Draws twelve spokes round the widget's centre and advances the darkest one every 80 ms. The
 * timer runs only between a show and a hide event, and each tick moves FStep on and schedules a
 * repaint.
 */
#include "core/ui/TProgressSpinner.h"

#include <QPainter>

namespace {

constexpr int kSpokes = 12;
constexpr int kStepMs = 80;

} // namespace

TProgressSpinner::TProgressSpinner(QWidget* parent) : QWidget(parent)
{
    FTimer.setInterval(kStepMs);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // FStep wraps: after 11 comes 0.
        FStep = (FStep + 1) % kSpokes;
        update();
    });
}

void TProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QColor spoke = palette().color(QPalette::Active, QPalette::WindowText);
    QPen pen(spoke, qMax(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap);
    for (int index = 0; index < kSpokes; ++index) {
        // The spoke of the current step is the darkest; those behind it fade out.
        const int age = (FStep - index + kSpokes) % kSpokes;
        spoke.setAlphaF(1.0 - 0.8 * age / kSpokes);
        pen.setColor(spoke);
        painter.setPen(pen);
        painter.save();
        // Each spoke sits 30 degrees further round and runs from 22% to 44% of the smaller side
        // out from the centre.
        painter.rotate(360.0 * index / kSpokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.44));
        painter.restore();
    }
}

// The timer runs only while the widget is shown, so a hidden spinner costs no ticks.
void TProgressSpinner::showEvent(QShowEvent*)
{
    FTimer.start();
}

void TProgressSpinner::hideEvent(QHideEvent*)
{
    FTimer.stop();
}
