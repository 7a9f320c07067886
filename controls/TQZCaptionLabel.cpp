/*
 * Draws a plain-text caption in a font scaled by RelativeFontSize, measuring itself from that font
 * and either sizing to the caption (AutoSize) or shortening it to fit. Changing the font size or
 * AutoSize goes through AdjustBounds, which refreshes the layout hint and, under AutoSize, resizes
 * to sizeHint. sizeHint and paintEvent use the same margin inset and text flags, so what is
 * measured matches what is drawn. A disabled caption is drawn twice to look engraved.
 */
#include "controls/TQZCaptionLabel.h"

#include "controls/RelativeFont.h"
#include "gfx/SystemColors.h"

#include <QPainter>

namespace {

// Large limit used as the width for single-line measuring and as the height for all measuring, so
// text is never clipped while measuring.
constexpr int kUnboundedWidth = 65000;

} // namespace

TQZCaptionLabel::TQZCaptionLabel(QWidget* AOwner) : QLabel(AOwner)
{
    setTextFormat(Qt::PlainText);
}

void TQZCaptionLabel::SetRelativeFontSize(int Value)
{
    if (FRelativeFontSize == Value)
        return;
    FRelativeFontSize = Value;
    AdjustBounds();
    update();
}

void TQZCaptionLabel::SetEllipsisPosition(TEllipsisPosition Value)
{
    FEllipsisPosition = Value;
    update();
}

void TQZCaptionLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustBounds();
}

void TQZCaptionLabel::SetShowAccelChar(bool Value)
{
    FShowAccelChar = Value;
    update();
}

QFont TQZCaptionLabel::CaptionFont() const
{
    return RelativeFont(font(), FRelativeFontSize);
}

int TQZCaptionLabel::TextFlags() const
{
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QSize TQZCaptionLabel::sizeHint() const
{
    QString measured = text();
    // An empty caption, or a lone "&" that the mnemonic flag consumes, is measured as one space so
    // the label keeps a line's size instead of collapsing.
    if (measured.isEmpty() || (FShowAccelChar && measured == QLatin1String("&")))
        measured += QLatin1Char(' ');
    // Wrapped text is measured in the current width (at least 1 for a zero-width label); unwrapped
    // text gets the unbounded width and so stays on one line.
    const int width = wordWrap() ? std::max(this->width(), 1) : kUnboundedWidth;
    const QRect bounds =
        QFontMetrics(CaptionFont()).boundingRect(QRect(0, 0, width, kUnboundedWidth), TextFlags(), measured);
    // Margin on both sides, matching the inset in paintEvent.
    return bounds.size() + QSize(2 * margin(), 2 * margin());
}

QSize TQZCaptionLabel::minimumSizeHint() const
{
    // Without AutoSize, layouts may shrink the label to nothing.
    return FAutoSize ? sizeHint() : QSize(0, 0);
}

void TQZCaptionLabel::AdjustBounds()
{
    // Lets layouts see the new hint; only AutoSize forces the widget's own size as well.
    updateGeometry();
    if (FAutoSize)
        resize(sizeHint());
}

QString TQZCaptionLabel::DisplayText(const QRect& Rect) const
{
    const QString caption = text();
    // An AutoSize label grows to fit, so its caption is never shortened.
    if (FEllipsisPosition == epNone || FAutoSize)
        return caption;
    const QFontMetrics metrics(CaptionFont());
    if (!wordWrap()) {
        // Path ellipsis cuts the middle; end and word ellipsis both cut the right end.
        const Qt::TextElideMode mode = FEllipsisPosition == epPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight;
        return metrics.elidedText(caption, mode, Rect.width());
    }
    // At least one line's height, so a caption that fits on one line is never cut.
    const int fitHeight = std::max(Rect.height(), metrics.height());
    QString shortened = caption;
    QString shown = caption;
    const auto tooHigh = [&](const QString& candidate) {
        return metrics.boundingRect(QRect(0, 0, Rect.width(), kUnboundedWidth), TextFlags(), candidate)
                   .height() > fitHeight;
    };
    // Each pass cuts at the last space or tab, or drops one character if there is none past index
    // 0. For "alpha beta gamma", the first pass shows "alpha beta..." and the second "alpha...".
    // If everything is cut, the result is "...".
    while (!shortened.isEmpty() && tooHigh(shown)) {
        const qsizetype gap =
            std::max(shortened.lastIndexOf(QLatin1Char(' ')), shortened.lastIndexOf(QLatin1Char('\t')));
        shortened.truncate(gap > 0 ? gap : shortened.size() - 1);
        shown = shortened + QStringLiteral("...");
    }
    return shown;
}

void TQZCaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(CaptionFont());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = DisplayText(area);
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, TextFlags(), shown);
        return;
    }
    // A light copy offset by 1,1 under a shadow copy gives the disabled caption its engraved look.
    painter.setPen(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT));
    painter.drawText(area.translated(1, 1), TextFlags(), shown);
    painter.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    painter.drawText(area, TextFlags(), shown);
}
