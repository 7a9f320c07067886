/*
 * Paints a tab control in one pass: the background, then the tabs and cards from back to front,
 * then the drag indicator. All geometry comes from the control's TQZTBXTabLayout. Each tab is
 * filled and given its image and caption while clipped to its region, inside a content rectangle
 * inset for the tab style. Outlines, card frames and shadows are not drawn directly: they are
 * queued as integers in FCommands (clear, cmdElement, path steps) and then replayed by Execute,
 * which plots them pixel by pixel. One parent-background image per painter serves both the
 * transparent background and the shadows blended over what lies behind.
 */
#include "controls/tabs/TQZTBXTabPainter.h"

#include "controls/tabs/TQZTBXCustomTabControl.h"
#include "controls/tabs/TQZTBXTabCaption.h"
#include "gfx/GradientFill.h"
#include "gfx/HLSColors.h"
#include "gfx/ImageListForScreen.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>
#include <optional>

namespace {

QColor qColor(rv::TColor color)
{
    return gfx::qColorOf(color);
}

// How many points each style's outline has; the outline is drawn only from such a polygon.
int ExpectedPointCount(TQZTBXTabStyle Style, bool Soft)
{
    switch (Style) {
    case tsSingleSlant:
        return Soft ? 6 : 5;
    case tsDoubleSlant:
        return Soft ? 6 : 4;
    case tsCutCorner:
        return 5;
    case tsRoundCorners:
        return 6;
    case tsBackSlant:
        return Soft ? 6 : 5;
    }
    // A style outside the switch gives 0.
    return 0;
}

// The style's overlap applied to a length.
int StyleOverlap(TQZTBXTabStyle Style, int Length)
{
    // A double slant uses the whole length and the others half of it. For example, a 20-pixel
    // length gives 20 for tsDoubleSlant and 10 for the rest.
    return Style == tsDoubleSlant ? Length : Length / 2;
}

} // namespace

// The fill comes first so pixels that the parent's render leaves untouched still show the parent's
// background colour. Without a parent, the control's own colour is used and nothing is rendered.
QImage PaintParentBackground(const QWidget& Control)
{
    QImage image(Control.size(), QImage::Format_RGB32);
    QWidget* parent = Control.parentWidget();
    const QWidget& source = parent ? *parent : Control;
    image.fill(source.palette().color(source.backgroundRole()));
    if (parent)
        parent->render(&image, QPoint(), QRegion(Control.geometry()), QWidget::DrawWindowBackground);
    return image;
}

void TQZTBXCustomTabControl::paintEvent(QPaintEvent* event)
{
    // The layout is brought up to date before anything reads tab rectangles, and aux controls are
    // not moved while the control is loading.
    UpdateTabLayout();
    if (!FLoading)
        PlaceAuxControls();
    QPainter painter(this);
    // A fresh painter is built for each paint event, so its cached parent background lasts one
    // paint only. The event rectangle becomes the clip used to skip tabs.
    TQZTBXTabPainter(*this, painter, TRect::FromQRect(event->rect())).Paint();
    // The hot-track repaint is done; a later paint draws the shadow again.
    FHotTracking = false;
}

void TQZTBXCustomTabControl::DrawMoveIndicator(QPainter& ACanvas, const TRect& ARect)
{
    // The translate makes the triangle coordinates below relative to the indicator rectangle's
    // top-left corner; restore keeps it from leaking into later drawing.
    ACanvas.save();
    ACanvas.translate(ARect.Left, ARect.Top);
    ACanvas.fillRect(QRect(0, 0, ARect.Width(), ARect.Height()), qColor(clBtnShadow));
    ACanvas.setPen(Qt::NoPen);
    ACanvas.setBrush(Qt::black);
    // Two black triangles on the shadow-coloured fill, shaped differently for each orientation.
    switch (TabOrientation()) {
    case toTop:
        ACanvas.drawPolygon(QPolygon({{0, 0}, {8, 8}, {0, 8}}));
        ACanvas.drawPolygon(QPolygon({{7, 8}, {15, 0}, {15, 8}}));
        break;
    case toLeft:
        ACanvas.drawPolygon(QPolygon({{1, 0}, {8, 0}, {8, 8}}));
        ACanvas.drawPolygon(QPolygon({{-1, 15}, {8, 7}, {8, 15}}));
        break;
    case toBottom:
        ACanvas.drawPolygon(QPolygon({{-1, 8}, {-1, -1}, {8, -1}}));
        ACanvas.drawPolygon(QPolygon({{7, -1}, {15, 0}, {15, 8}}));
        break;
    case toRight:
        ACanvas.drawPolygon(QPolygon({{0, 0}, {7, 0}, {0, 7}}));
        ACanvas.drawPolygon(QPolygon({{0, 7}, {8, 15}, {0, 15}}));
        break;
    }
    ACanvas.restore();
}

TQZTBXTabPainter::TQZTBXTabPainter(TQZTBXCustomTabControl& AControl, QPainter& APainter, const TRect& AClip)
    : FControl(AControl), FLayout(AControl.FLayout), FPainter(APainter), FClip(AClip)
{}

void TQZTBXTabPainter::Paint()
{
    // The indicator is drawn last so it stays on top of tabs and cards.
    PaintBackground();
    DrawTabsAndCards();
    if (FControl.FMoveTabIndicatorVisible)
        FControl.DrawMoveIndicator(FPainter, FControl.FLastDragOverRect);
}

void TQZTBXTabPainter::PaintBackground()
{
    const TRect client(0, 0, FControl.width(), FControl.height());
    bool handled = false;
    // A handler that sets handled replaces both the transparent and the solid background.
    FControl.DoPaintBackground(FPainter, client, handled);
    if (handled)
        return;
    if (FControl.Transparent())
        FPainter.drawImage(0, 0, ParentBackground());
    else
        FPainter.fillRect(client.ToQRect(), qColor(FControl.BackgroundColor()));
}

const QImage& TQZTBXTabPainter::ParentBackground()
{
    // Built lazily on first use, either for a transparent background or for a shadow line, and
    // kept for the rest of this painter's life.
    if (FParentBackground.isNull())
        FParentBackground = PaintParentBackground(FControl);
    return FParentBackground;
}

void TQZTBXTabPainter::DrawTabsAndCards()
{
    const TQZTBXTabDataList& tabs = FControl.FTabDataList;
    const int count = tabs.Count();
    const int selected = FLayout.Options().TabIndex;
    const int firstInView = FLayout.Options().FirstInView;
    if (count > 0) {
        // The first visible tab of row 0 decides where the backward walk starts.
        int firstOfRowZero = -1;
        for (int i = 0; i < count && firstOfRowZero < 0; ++i) {
            if (tabs[i].Visible && tabs[i].Row == 0)
                firstOfRowZero = i;
        }
        // The walk visits each index once, in descending cyclic order, and ends on firstOfRowZero.
        // For example, with count 6 and firstOfRowZero 3, start is 2 and the order is 2, 1, 0, 5,
        // 4, 3. When firstOfRowZero is 0 or -1 the order is 5 down to 0.
        const int start = firstOfRowZero <= 0 ? count - 1 : firstOfRowZero - 1;
        // Row tracks the row whose card is still owed. It starts at the outermost row.
        int row = FLayout.RowExtent() - 1;
        int index = start;
        do {
            const TQZTBXTabData& tab = tabs[index];
            // The selected tab is skipped here so it can be drawn after all others.
            if (tab.Visible && FLayout.TabInView(index) && index >= firstInView && index != selected) {
                // Meeting a tab of a lower row first paints the card of the current row, over the
                // tabs already drawn and under this one. Row then jumps straight to the tab's row,
                // so skipped row numbers get no card. Row 0's card is never drawn in the loop.
                if (tab.Row < row && row > 0) {
                    DrawCard(row);
                    row = tab.Row;
                }
                DrawTab(index);
            }
            index = index == 0 ? count - 1 : index - 1;
        } while (index != start);
        // If no drawn tab lowered row to 0, card 1 is still owed and is painted here.
        if (row == 1)
            DrawCard(1);
        // Drawn after every other tab so it sits on top of its neighbours' overlap.
        if (selected >= 0 && selected < count && selected >= firstInView && FLayout.TabInView(selected))
            DrawTab(selected);
    }
    // Card 0 comes last, even with no tabs. With a selected tab in view its frame leaves a gap
    // where that tab joins it (see AddCardFrame).
    DrawCard(0);
}

void TQZTBXTabPainter::DrawCard(int Row)
{
    TRect rect = FLayout.GetCardRect(Row);
    // An empty card gets neither fill nor frame.
    if (rect.IsEmpty())
        return;
    if (FLayout.Options().ShowCard) {
        // The frame lines lie on card.Right and card.Bottom, just outside the rectangle, so the
        // fill is grown by one pixel to cover that column and row.
        ++rect.Right;
        ++rect.Bottom;
    }
    bool handled = false;
    FControl.DoPaintCardBackground(FPainter, Row, rect, handled);
    if (!handled) {
        const int selected = FLayout.Options().TabIndex;
        // With coloured tabs and a valid selection, every card takes the selected tab's colour.
        const bool tabColor =
            FControl.UseColoredTabs() && selected >= 0 && selected < FControl.FTabDataList.Count();
        FPainter.fillRect(rect.ToQRect(),
                          qColor(tabColor ? FControl.FTabDataList[selected].Color : FControl.Color()));
    }
    if (!FLayout.Options().ShowCardFrame)
        return;
    FCommands.clear();
    // The element header is 3 integers: opcode, 1 for a card, and the row.
    FCommands << cmdElement << 1 << Row;
    const std::optional<QPoint> corner = AddCardFrame(Row);
    Execute();
    if (corner)
        FPainter.fillRect(corner->x(), corner->y(), 1, 1, qColor(FControl.FrameColor()));
}

void TQZTBXTabPainter::DrawTab(int Index)
{
    const TRect rect = FLayout.GetTabRect(Index);
    // Tabs outside the paint event's rectangle are skipped entirely.
    if (!rect.Intersects(FClip))
        return;
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    const QPolygon outline = FLayout.GetTabPolygon(Index);
    // This check guarantees AddTabOutline's fixed indices, for example p[5] for round corners, are
    // in range.
    if (outline.size() != ExpectedPointCount(options.TabStyle, options.SoftCorners)) {
        // A shape the outline cannot follow: the tab is left out rather than the paint ended.
        qWarning().noquote() << "Incorrect number of points in tab shape";
        return;
    }
    // Fill and content are clipped to the tab's region. The outline is drawn after restore, so it
    // is not clipped.
    const QRegion region = FControl.FLayout.GetTabRegion(Index, rect);
    if (!region.isEmpty()) {
        FPainter.save();
        FPainter.setClipRegion(region);
        FillTab(Index, rect);
        DrawContent(Index, rect);
        FPainter.restore();
    }
    FCommands.clear();
    // The element header for a tab: opcode, 0 for a tab, and the index.
    FCommands << cmdElement << 0 << Index;
    AddTabOutline(outline);
    Execute();
}

void TQZTBXTabPainter::FillTab(int Index, const TRect& Rect)
{
    bool handled = false;
    FControl.DoPaintTabBackground(FPainter, Index, Rect, handled);
    if (handled)
        return;
    const TQZTBXTabData& tab = FControl.FTabDataList[Index];
    rv::TColor solid;
    rv::TColor outer;
    rv::TColor cardSide;
    // Without coloured tabs, the control's colours are used. With them, ParentColor takes the
    // parent control's colour, otherwise the tab's own colour is used. A white tab uses clBtnFace
    // for the card side instead of a darkened white.
    if (!FControl.UseColoredTabs()) {
        solid = FControl.Color();
        outer = FControl.TabColors().Unselected();
        cardSide = FControl.TabColors().Shadow();
    } else if (FControl.ParentColor()) {
        solid = outer = FControl.ParentControlColor();
        cardSide = gfx::darkerColor(outer, 30);
    } else {
        solid = outer = tab.Color;
        cardSide = gfx::colorToRGB(tab.Color) == rv::clWhite ? clBtnFace : gfx::darkerColor(tab.Color, 30);
    }
    const QRect area = Rect.ToQRect();
    // The selected tab is always flat, so it blends into the card filled with the same colour.
    if (Index == FLayout.Options().TabIndex) {
        FPainter.fillRect(area, qColor(solid));
        return;
    }
    // The gradient is used only when gradients are on and the display has many colours.
    if (!FControl.UseGradients() || !gfx::displayHasManyColors()) {
        FPainter.fillRect(area, qColor(outer));
        return;
    }
    const QColor edge = qColor(outer);
    const QColor card = qColor(cardSide);
    // The gradient always runs from the outer-edge colour to the card-side colour, along the axis
    // across the strip.
    switch (FLayout.Options().TabOrientation) {
    case toTop:
        gfx::fillGradient(FPainter, area, edge, card, Qt::Vertical);
        break;
    case toBottom:
        gfx::fillGradient(FPainter, area, card, edge, Qt::Vertical);
        break;
    case toLeft:
        gfx::fillGradient(FPainter, area, edge, card, Qt::Horizontal);
        break;
    case toRight:
        gfx::fillGradient(FPainter, area, card, edge, Qt::Horizontal);
        break;
    }
}

TRect TQZTBXTabPainter::ContentRect(const TRect& TabRect) const
{
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    const TQZTBXTabOrientation orientation = options.TabOrientation;
    const bool vertical = IsVerticalTabs(orientation);
    const bool verticalText = options.TextOrientation == orVertical;
    const int w = TabRect.Width();
    const int h = TabRect.Height();
    const int c = options.CutCornerSize;
    // Slant allowances across the width and height. For example, with single slant, a tab 20
    // pixels high gives StyleOverlap 10 and slantH 22, so 22 pixels come off the right of a top
    // tab.
    const int slantW = 2 * StyleOverlap(options.TabStyle, w) + 2;
    const int slantH = 2 * StyleOverlap(options.TabStyle, h) + 2;
    // The slanted styles keep 2 pixels off the outer edge; on the far sides the rectangle
    // moves 1 pixel further (down for toBottom, unless said otherwise).
    const auto offOuterEdge = [&](TRect r, int bottomShift) {
        switch (orientation) {
        case toTop:
            r.Top += 2;
            return r;
        case toLeft:
            r.Left += 2;
            return r;
        case toBottom:
            r.Bottom -= 2;
            // BackSlant passes -1 here, so its bottom rectangle moves up instead of down.
            return r.Offset(0, bottomShift);
        case toRight:
            r.Right -= 2;
            return r.Offset(1, 0);
        }
        return r;
    };
    TRect r = TabRect;
    switch (options.TabStyle) {
    // Single slant takes the slant allowance off the far end of the strip direction: the right for
    // horizontal tabs, the bottom for toRight, and the top for toLeft.
    case tsSingleSlant:
        r = r.Inflate(-1, -1);
        if (vertical) {
            if (orientation == toLeft) {
                r.Top += slantW;
                r = r.Offset(0, -2);
            } else {
                r.Bottom -= slantW;
                r = r.Offset(0, 2);
            }
            r = r.Offset(0, 1);
        } else {
            r.Right -= slantH;
            r = r.Offset(3, 0);
        }
        r = offOuterEdge(r, 1);
        break;
    case tsDoubleSlant:
        if (vertical) {
            // Double slant insets both ends along the strip by the full overlap, because
            // StyleOverlap returns the whole length for this style.
            r = r.Inflate(-1, 1).Inflate(0, -StyleOverlap(options.TabStyle, w));
            r.Bottom += 2;
            r = r.Offset(0, 1);
        } else {
            r = r.Inflate(1, -1).Inflate(-StyleOverlap(options.TabStyle, h), 0);
            r = r.Offset(1, 0);
        }
        r = offOuterEdge(r, 1);
        break;
    case tsCutCorner:
        // Cut corner insets by CutCornerSize plus a few pixels on the side that carries the
        // corner. Which side that is depends on the text direction.
        if (vertical) {
            if (verticalText) {
                r = r.Inflate(-1, -(c + 3));
                if (orientation == toLeft)
                    r.Left += 5;
                else
                    r.Right -= 5;
            } else {
                r = r.Inflate(-1, -4);
                if (orientation == toLeft)
                    r.Left += c + 5;
                else
                    r.Right -= c + 5;
            }
            if (orientation == toRight)
                r = r.Offset(1, 0);
        } else {
            if (verticalText) {
                r = r.Inflate(-4, -1);
                if (orientation == toTop)
                    r.Top += c + 3;
                else
                    r.Bottom -= c + 3;
            } else {
                r = r.Inflate(-(c + 3), -1);
                if (orientation == toTop)
                    r.Top += 3;
                else
                    r.Bottom -= 3;
            }
            if (orientation == toBottom)
                r = r.Offset(0, 1);
        }
        break;
    case tsRoundCorners:
        // Round corners inset 4 pixels along the text and 2 across it.
        r = verticalText ? r.Inflate(-2, -4) : r.Inflate(-4, -2);
        break;
    case tsBackSlant:
        // Back slant mirrors single slant: the allowance comes off the start of the strip
        // direction.
        r = r.Inflate(-1, -1);
        if (vertical) {
            if (orientation == toLeft) {
                r.Bottom -= slantW;
                r = r.Offset(0, 2);
            } else {
                r.Top += slantW;
                r = r.Offset(0, -2);
            }
            r = r.Offset(0, -1);
        } else {
            r.Left += slantH;
            r = r.Offset(-3, 0);
        }
        r = offOuterEdge(r, -1);
        break;
    }
    // The final one-pixel inset applies to every style.
    return r.Inflate(-1, -1);
}

void TQZTBXTabPainter::DrawContent(int Index, const TRect& TabRect)
{
    const TQZTBXTabData& tab = FControl.FTabDataList[Index];
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    const TRect content = ContentRect(TabRect);
    TCustomImageList* images = FControl.Images();
    const bool hasImage = tab.ImageIndex != -1;
    const int w = images && hasImage ? ImageListWidthForScreen(*images) : 0;
    const int h = images && hasImage ? ImageListHeightForScreen(*images) : 0;
    // Without an image index, the image slot and margin are 0 even if an image list exists.
    const int m = hasImage ? options.ImageMargin : 0;
    TRect textArea = content;
    TRect imageArea = content;
    // The image slot is cut from one side of the content and the text area loses the slot plus the
    // margin. For example, ipLeft with a 16-pixel image and margin 2 moves the text 18 pixels
    // right. ipBack and ipStretch leave both areas as the full content.
    switch (options.ImagePosition) {
    case ipLeft:
        textArea.Left += w + m;
        imageArea.Right = imageArea.Left + w;
        break;
    case ipTop:
        textArea.Top += h + m;
        imageArea.Bottom = imageArea.Top + h;
        break;
    case ipRight:
        textArea.Right -= w + m;
        imageArea.Left = imageArea.Right - w;
        break;
    case ipBottom:
        textArea.Bottom -= h + m;
        imageArea.Top = imageArea.Bottom - h;
        break;
    case ipBack:
    case ipStretch:
        break;
    }
    if (images && hasImage) {
        int x = imageArea.Left;
        int y = imageArea.Top;
        // The image is placed in its area's free space by the image alignment. With ipStretch it
        // stays at the area's corner.
        if (options.ImagePosition != ipStretch) {
            const int freeX = imageArea.Width() - w;
            const int freeY = imageArea.Height() - h;
            x += FControl.ImageAlignment() == haLeft     ? 0
                 : FControl.ImageAlignment() == haCenter ? freeX / 2
                                                         : freeX;
            y += FControl.ImageAlignmentVertical() == vaTop      ? 0
                 : FControl.ImageAlignmentVertical() == vaCenter ? freeY / 2
                                                                 : freeY;
        }
        const bool ownDisabledImage = tab.DisabledIndex != -1;
        // The disabled image is used only for a disabled tab that names one. The last argument is
        // false only for a disabled tab without its own disabled image.
        const int image = ownDisabledImage && !tab.Enabled ? tab.DisabledIndex : tab.ImageIndex;
        DrawImageListImageForScreen(*images, FPainter, x, y, image, dsNormal, itImage,
                                    ownDisabledImage || tab.Enabled);
    }

    const bool hot = tab.Enabled && FControl.HotTrack() && Index == FControl.FHotTrackIndex;
    const bool selected = Index == options.TabIndex;
    TQZTBXTextStyle state = tsDisabled;
    rv::TColor color = FControl.TextColors().Disabled();
    rv::TColor bar = rv::clNone;
    // Precedence: hot-tracked over selected over enabled. A disabled tab keeps the disabled state
    // and colour.
    if (hot) {
        state = tsHotTrack;
        color =
            FControl.HotTrackStyle() == htsText ? FControl.HotTrackColor() : FControl.TextColors().Selected();
        if (FControl.HotTrackStyle() == htsTab)
            bar = FControl.HotTrackColorType() == htctActual
                      ? FControl.HotTrackColor()
                      : gfx::complementColor(FControl.HotTrackColor(), 140);
    } else if (tab.Enabled && selected) {
        state = tsSelected;
        color = FControl.TextColors().Selected();
        if (FControl.HotTrack() && FControl.HotTrackStyle() == htsTab)
            bar = FControl.TabColors().HighlightBar();
    } else if (tab.Enabled) {
        state = tsUnselected;
        color = FControl.TextColors().Unselected();
    }
    bool handled = false;
    rv::TColor offered = color;
    // The handler sees the computed colour and state, and its colour is used only when it sets
    // handled.
    FControl.DoGetTextColor(Index, state, handled, offered);
    if (handled)
        color = offered;
    if (bar != rv::clNone) {
        // The bar lies on the tab's outer edge: 6 pixels deep for top and left tabs, 4 for bottom
        // and right.
        TRect strip = TabRect.Inflate(1, 1);
        switch (options.TabOrientation) {
        case toTop:
            strip.Bottom = strip.Top + 6;
            break;
        case toLeft:
            strip.Right = strip.Left + 6;
            break;
        case toBottom:
            strip.Top = strip.Bottom - 4;
            break;
        case toRight:
            strip.Left = strip.Right - 4;
            break;
        }
        FPainter.fillRect(strip.ToQRect(), qColor(bar));
    }
    if (tab.Caption.isEmpty())
        return;
    // DrawCaption returns the text block's aligned rectangle, which the focus rectangle then
    // follows.
    const TRect aligned = DrawCaption(Index, textArea, qColor(color));
    if (FControl.ShowFocusRect() && selected && FControl.hasFocus())
        DrawFocusRect(aligned);
}

int TQZTBXTabPainter::TextAngle() const
{
    if (FLayout.Options().TextOrientation == orHorizontal)
        return 0;
    // Right tabs read top to bottom (90); vertical text on other tabs reads bottom to top (-90).
    return FLayout.Options().TabOrientation == toRight ? 90 : -90;
}

TRect TQZTBXTabPainter::DrawCaption(int Index, const TRect& TextArea, const QColor& Color)
{
    const TQZTBXTabData& tab = FControl.FTabDataList[Index];
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    const bool bold = Index == options.TabIndex && options.BoldCurrentTab;
    QFont font = FControl.font();
    if (bold)
        font.setBold(true);
    const QFontMetrics metrics(font);
    // The block is the whole caption's extent, turned for vertical text.
    const QSize block = FLayout.CalcTextExtent(tab.Caption, bold);
    const bool verticalText = options.TextOrientation == orVertical;
    const bool rightTabs = options.TabOrientation == toRight;
    TRect r = TextArea;
    // The block is aligned first, across the lines. Horizontal text shrinks r to the block's
    // height. Vertical text shrinks its width, but only for centre, haLeft on right tabs, and
    // haRight on other tabs.
    if (!verticalText) {
        if (FControl.TextAlignmentVertical() == vaCenter) {
            const int free = (r.Bottom - r.Top - block.height()) / 2;
            r.Top += free;
            r.Bottom -= free;
        } else if (FControl.TextAlignmentVertical() == vaBottom) {
            r.Top = r.Bottom - block.height();
        }
    } else {
        const TQZTBXHorizontalAlignment alignment = FControl.TextAlignment();
        if (alignment == haCenter) {
            const int free = (r.Right - r.Left - block.width()) / 2;
            r.Left += free;
            r.Right -= free;
        } else if (rightTabs && alignment == haLeft) {
            r.Right = r.Left + block.width();
        } else if (!rightTabs && alignment == haRight) {
            r.Left = r.Right - block.width();
        }
    }

    // Across grows by one line height per line, moving each line further across the text
    // direction.
    int across = 0;
    for (const QString& line : TabCaptionLines(tab.Caption)) {
        // Length is measured without the accelerator mark, so alignment matches the drawn text.
        const int length = metrics.horizontalAdvance(StripTabAccelerator(line));
        const int lineHeight = metrics.height();
        QPoint origin;
        int step = 1;
        if (!verticalText) {
            const TQZTBXHorizontalAlignment alignment = FControl.TextAlignment();
            const int free = r.Right - r.Left - length;
            const int c = alignment == haLeft ? 0 : alignment == haCenter ? free / 2 : free;
            origin = QPoint(r.Left + c, r.Top + across);
        } else {
            const TQZTBXVerticalAlignment alignment = FControl.TextAlignmentVertical();
            const int free = r.Bottom - r.Top - length;
            if (rightTabs) {
                const int b = alignment == vaTop ? 0 : alignment == vaCenter ? free / 2 : free;
                origin = QPoint(r.Right - across, r.Top + b);
            } else {
                // Text turned by -90 runs upward from its origin. So vaTop puts the origin free
                // pixels above the bottom. For example, r from 10 to 110 with a 40-pixel line
                // gives free 60, an origin at 50, and text ending at 10.
                const int b = alignment == vaTop ? free : alignment == vaCenter ? free / 2 : 0;
                origin = QPoint(r.Left + across, r.Bottom - b);
                step = -1;
            }
        }
        // Each line is drawn in up to three parts. The accelerator part is underlined, and the
        // origin advances by each part's width in its own font.
        const TQZTBXTabCaptionParts parts = SplitTabCaptionLine(line);
        QFont underlined = font;
        underlined.setUnderline(true);
        for (const auto& [part, partFont] :
             {std::pair{parts.Before, font}, std::pair{parts.Underlined, underlined},
              std::pair{parts.After, font}}) {
            if (part.isEmpty())
                continue;
            DrawTurnedText(origin, part, partFont, Color);
            const int advance = QFontMetrics(partFont).horizontalAdvance(part);
            if (verticalText)
                origin.ry() += step * advance;
            else
                origin.rx() += advance;
        }
        across += lineHeight;
    }
    // The aligned rectangle, not the one the lines were drawn in piece by piece.
    return r;
}

void TQZTBXTabPainter::DrawTurnedText(const QPoint& Origin, const QString& Text, const QFont& Font,
                                      const QColor& Color)
{
    FPainter.save();
    // Translate before rotate, so the origin stays in client coordinates and only the text turns.
    // Drawing at the ascent puts the glyph tops at the origin.
    FPainter.translate(Origin);
    FPainter.rotate(TextAngle());
    FPainter.setFont(Font);
    FPainter.setPen(Color);
    FPainter.drawText(QPoint(0, QFontMetrics(Font).ascent()), Text);
    FPainter.restore();
}

void TQZTBXTabPainter::DrawFocusRect(const TRect& TextArea)
{
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    TRect r = TextArea;
    const bool vertical = IsVerticalTabs(options.TabOrientation);
    // The rectangle grows by one pixel at both ends along the strip. Horizontal tabs also get one
    // more pixel at the bottom.
    r = vertical ? r.Inflate(0, 1) : r.Inflate(1, 0);
    if (!vertical)
        ++r.Bottom;
    // Round corners move the outer edge of the focus rectangle inward.
    if (options.TabStyle == tsRoundCorners) {
        switch (options.TabOrientation) {
        case toTop:
            ++r.Top;
            break;
        case toLeft:
            r.Left += 2;
            break;
        case toBottom:
            --r.Bottom;
            break;
        case toRight:
            r.Right -= 2;
            break;
        }
    }
    FPainter.save();
    QPen pen(Qt::black, 1, Qt::DotLine);
    FPainter.setPen(pen);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(r.ToQRect().adjusted(0, 0, -1, -1));
    FPainter.restore();
}

void TQZTBXTabPainter::AddTabOutline(const QPolygon& Points)
{
    FCommands << cmdFramePen;
    const QPolygon& p = Points;
    // Outside round corners, the outline is an open polyline from the base point through each
    // point in order. The edge between the last and first points, along the card, is never drawn.
    if (FLayout.Options().TabStyle != tsRoundCorners) {
        Path({M(p[0])});
        for (int i = 1; i < p.size(); ++i)
            Path({L(p[i])});
    } else if (FLayout.Options().TabOrientation == toLeft) {
        // Round corners restart at p[1] for left tabs, or p[4] otherwise, so one short stroke is
        // drawn on its own before the rest of the outline.
        Path({M(p[1]), L(p[0]), M(p[1]), L(p[2]), L(p[3]), L(p[4]), L(p[5])});
    } else {
        Path({M(p[4]), L(p[5]), M(p[4]), L(p[3]), L(p[2]), L(p[1]), L(p[0])});
    }
}

std::optional<QPoint> TQZTBXTabPainter::AddCardFrame(int Row)
{
    const TQZTBXTabLayoutOptions& options = FLayout.Options();
    const TRect card = FLayout.GetCardRect(Row);
    const QPoint c0(card.Left, card.Top);
    const QPoint c1(card.Right, card.Top);
    const QPoint c2(card.Right, card.Bottom);
    const QPoint c3(card.Left, card.Bottom);
    const bool full = options.ShowFullFrame;
    // The shadow appears only with top tabs in standard sequence and ShowShadow on.
    const bool shadowed =
        options.TabOrientation == toTop && options.TabSequence == tsStandard && options.ShowShadow;
    const bool round = options.TabStyle == tsRoundCorners;
    const int selected = options.TabIndex;
    // The gap is needed only on row 0's card, when the selected tab exists and is in view, the
    // same test DrawTabsAndCards uses to draw it.
    const bool gap = Row == 0 && selected >= 0 && selected < FControl.FTabDataList.Count() &&
                     selected >= options.FirstInView && FLayout.TabInView(selected);
    const auto at = [](const QPoint& p, int dx, int dy) {
        return p + QPoint(dx, dy);
    };
    FCommands << cmdFramePen;
    if (!gap) {
        if (full && shadowed) {
            // With a shadow, the right and bottom frame edges move 2 pixels in, leaving room for
            // the shadow lines.
            Path({M(c0), L(at(c1, -2, 0)), L(at(c2, -2, -2)), L(at(c3, 0, -2)), L(c0)});
            AddShadow(c1, c2, c3);
            return std::nullopt;
        }
        if (full) {
            Path({M(c0), L(c1), L(c2), L(c3), L(c0)});
            return std::nullopt;
        }
        // Only the edge along the tabs, where the frames with a gap run.
        switch (options.TabOrientation) {
        case toTop:
            Path({M(c0), L(c1)});
            break;
        case toLeft:
            Path({M(at(c3, -1, 0)), L(at(c0, -1, 0))});
            break;
        case toBottom:
            Path({M(at(c2, 0, 1)), L(at(c3, -1, 1))});
            break;
        case toRight:
            Path({M(at(c1, 1, 0)), L(at(c2, 1, 1))});
            break;
        }
        return std::nullopt;
    }
    const QPolygon raw = FLayout.GetRawTabPolygon(selected);
    // G0 is one pixel past the selected tab's base point and g1 is its last point, both in client
    // coordinates. The path moves from g0 to g1 without a line, so the card edge stays open under
    // the tab.
    const QPoint g0 = FLayout.RawToClient(raw.first() + QPoint(1, 0));
    const QPoint g1 = FLayout.RawToClient(raw.last());
    switch (options.TabOrientation) {
    case toTop:
        if (full && shadowed && round)
            Path({M(at(c3, 0, -2)), L(c0), L(g0), M(g1), L(at(c1, -2, 0)), L(at(c2, -2, -2)),
                  L(at(c3, -1, -2))});
        else if (full && shadowed)
            Path({M(c0), L(g0), M(g1), L(at(c1, -2, 0)), L(at(c2, -2, -2)), L(at(c3, 0, -2)),
                  L(at(c0, 0, -1))});
        else if (full && round)
            Path({M(c3), L(c0), L(g0), M(g1), L(c1), L(c2), L(at(c3, -1, 0))});
        else if (full)
            Path({M(c0), L(g0), M(g1), L(c1), L(c2), L(c3), L(c0)});
        else
            Path({M(c0), L(g0), M(g1), L(at(c1, 1, 0))});
        if (full && shadowed)
            AddShadow(c1, c2, c3);
        // The round tab's corner meets the card here.
        return round ? std::optional<QPoint>(g1) : std::nullopt;
    case toLeft:
        if (full && round)
            Path({M(c3), L(g0), M(g1), L(c0), L(c1), L(c2), L(at(c3, -1, 0))});
        else if (full)
            Path({M(c0), L(c1), L(c2), L(c3), L(g0), M(g1), L(c0)});
        else
            Path({M(at(c3, -1, 0)), L(at(g0, -1, 0)), M(at(g1, -1, 0)), L(at(c0, -1, round ? 0 : -1))});
        break;
    case toBottom:
        if (full && round)
            Path({M(c3), L(c0), L(c1), L(c2), L(at(g1, -1, 0)), M(at(g0, -1, 0)), L(c3)});
        else if (full)
            Path({M(c0), L(c1), L(c2), L(at(g1, -1, 0)), M(QPoint(g0.x() - 1, g1.y())), L(c3), L(c0)});
        else
            Path({M(at(c2, 0, 1)), L(at(g1, -1, 1)), M(QPoint(g0.x() - 1, g1.y() + 1)), L(at(c3, -1, 1))});
        break;
    case toRight:
        if (full && round)
            Path({M(c3), L(c0), L(at(c1, 1, 0)), M(c1), L(g0), M(g1), L(c2), L(at(c3, -1, 0))});
        else if (full)
            Path({M(c0), L(c1), L(g0), M(g1), L(c2), L(c3), L(c0)});
        else
            Path({M(at(c1, 1, 0)), L(at(g0, 1, 0)), M(at(g1, 1, 0)), L(at(c2, 1, 1))});
        break;
    }
    return std::nullopt;
}

void TQZTBXTabPainter::Path(std::initializer_list<TPathStep> Steps)
{
    // Each step becomes 3 integers: opcode, x and y.
    for (const TPathStep& step : Steps)
        FCommands << (step.Move ? cmdMoveTo : cmdLineTo) << step.Point.x() << step.Point.y();
}

void TQZTBXTabPainter::AddShadow(const QPoint& C1, const QPoint& C2, const QPoint& C3)
{
    // A hot-track repaint covers the tab strip only.
    if (FControl.FHotTracking)
        return;
    // The two 30-strength lines run one pixel inside the right and bottom edges. The 15-strength
    // lines follow the outer corners and the bottom edge.
    Path({M(C1 + QPoint(-1, 1))});
    FCommands << cmdShadow30 << C2.x() - 1 << C2.y() - 1;
    FCommands << cmdShadow30 << C3.x() << C3.y() - 1;
    Path({M(C1 + QPoint(-1, 0))});
    FCommands << cmdShadow15 << C1.x() << C1.y();
    FCommands << cmdShadow15 << C2.x() << C2.y();
    FCommands << cmdShadow15 << C3.x() << C3.y();
    FCommands << cmdShadow15 << C3.x() << C3.y() - 1;
}

void TQZTBXTabPainter::Execute()
{
    // Pen and frame start equal. A cmdElement refreshes the frame colour, but the pen changes only
    // at the next cmdFramePen.
    QColor frame = qColor(FControl.FrameColor());
    QColor pen = frame;
    QPoint position;
    for (int i = 0; i < FCommands.size();) {
        switch (FCommands[i]) {
        case cmdFramePen:
            pen = frame;
            i += 1;
            break;
        case cmdElement:
            frame = qColor(FControl.FrameColor());
            // An element header carries two operands (kind and index) that are skipped here.
            i += 3;
            break;
        case cmdMoveTo:
            position = QPoint(FCommands[i + 1], FCommands[i + 2]);
            i += 3;
            break;
        case cmdLineTo: {
            const QPoint to(FCommands[i + 1], FCommands[i + 2]);
            FPainter.setPen(pen);
            LineExclusive(position, to);
            position = to;
            i += 3;
            break;
        }
        case cmdShadow30:
        case cmdShadow15: {
            const QPoint to(FCommands[i + 1], FCommands[i + 2]);
            ShadowLine(position, to, FCommands[i] == cmdShadow30 ? 30 : 15);
            position = to;
            i += 3;
            break;
        }
        // An unknown opcode advances by one integer.
        default:
            i += 1;
            break;
        }
    }
}

void TQZTBXTabPainter::LineExclusive(const QPoint& From, const QPoint& To)
{
    QPolygon points;
    // Integer Bresenham stepping that stops before To, so consecutive segments plot each shared
    // corner once, and From equal to To plots nothing. For example, (0,0) to (3,1) plots (0,0),
    // (1,0) and (2,1).
    const int dx = std::abs(To.x() - From.x());
    const int dy = -std::abs(To.y() - From.y());
    const int sx = From.x() < To.x() ? 1 : -1;
    const int sy = From.y() < To.y() ? 1 : -1;
    int error = dx + dy;
    int x = From.x();
    int y = From.y();
    while (x != To.x() || y != To.y()) {
        points << QPoint(x, y);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
    FPainter.drawPoints(points);
}

void TQZTBXTabPainter::ShadowLine(const QPoint& From, const QPoint& To, int Strength)
{
    const QImage& behind = ParentBackground();
    // Each axis moves one pixel per step toward To, and To itself is also painted.
    const int stepX = To.x() == From.x() ? 0 : (To.x() > From.x() ? 1 : -1);
    const int stepY = To.y() == From.y() ? 0 : (To.y() > From.y() ? 1 : -1);
    QPoint p = From;
    while (true) {
        // Image and control share coordinates. Points outside the image are skipped, and each
        // painted pixel blends black with the background behind it at Strength.
        if (behind.valid(p)) {
            const QColor back = behind.pixelColor(p);
            const qint32 blended =
                gfx::blendColors(rv::clBlack, rv::RGBColor(back.red(), back.green(), back.blue()), Strength);
            FPainter.fillRect(p.x(), p.y(), 1, 1, qColor(blended));
        }
        if (p == To)
            break;
        p += QPoint(stepX, stepY);
    }
}
