/*
 * Paints one object item for one paint call. The drawer converts the item's size from document
 * units to device pixels into Dest, then DrawObject picks the button, picture or custom look and,
 * in edit mode, frames invalid links in red. The picture look takes padding and a caption band off
 * with PictureArea, the image border with InsideImageBorder, then draws graphic, hotspot outlines,
 * border and caption in that order. When B is set, the button is drawn into a bitmap and stretched
 * onto the canvas. The static helpers draw a crossed box and the variable background of text
 * items.
 */
#include "topic/QZLinkDrawer.h"

#include "core/delphi/Rounding.h"
#include "gfx/NineSlice.h"
#include "gfx/SystemColors.h"
#include "gfx/TPicture.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"
#include "richtext/render/RVPaintContext.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"
#include "topic/QZSystemUIFont.h"
#include "topic/QZTopicDocument.h"

#include <QPainter>

namespace {

// In document units, scaled to the resolution when drawn.
constexpr int InvalidFrameWidth = 3;

QColor HighlightColor()
{
    return gfx::systemQColor(gfx::COLOR_HIGHLIGHT);
}

// Frames a rectangle with a band of the given width inside its edge.
void FrameInside(QPainter& canvas, const QRect& rect, int width, const QColor& color)
{
    // Draws nothing for a width of zero or less or for an empty rectangle.
    if (width <= 0 || rect.isEmpty())
        return;
    // Top and bottom bands span the full width, and the side bands fill only the rows between
    // them. For a 10×8 rectangle with width 3 the sides cover the 2 middle rows.
    canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), color);
    canvas.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), color);
    canvas.fillRect(QRect(rect.left(), rect.top() + width, width, rect.height() - 2 * width), color);
    canvas.fillRect(QRect(rect.right() - width + 1, rect.top() + width, width, rect.height() - 2 * width),
                    color);
}

} // namespace

// FSelected is false when printing, so the selection look never reaches paper.
TQZLinkDrawer::TQZLinkDrawer(TQZLink& ALink, QPainter& ACanvas, const QRect& ARect,
                             const rv::TRVPaintContext& AContext, bool APrinting)
    : FLink(ALink), FCanvas(ACanvas), FContext(AContext), FMode(ALink.EditorMode), R(AContext.PixelsPerInch),
      FSelected(AContext.Selected && !APrinting)
{
    // The live document's mode overrides the one stored in the item.
    if (TQZTopicDocument* editor = ALink.Editor())
        FMode = editor->DisplayMode;
    const rv::TRVScreenAndDevice& sad = AContext.ScreenAndDevice;
    // Editing on a screen whose resolution equals the device's draws straight onto the canvas; any
    // other mode or any resolution mismatch sets B.
    B = FMode != dmEdit || sad.ScreenPixelsPerInchX != sad.DevicePixelsPerInchX ||
        sad.ScreenPixelsPerInchY != sad.DevicePixelsPerInchY;
    // Heights convert with the vertical resolution.
    Dest = QRect(ARect.left(), ARect.top(), UnitsX(ALink.Width()), UnitsY(ALink.Height()));
}

int TQZLinkDrawer::UnitsX(int Units) const
{
    return RVUnitsToDeviceX(Units, FContext.ScreenAndDevice, R);
}

int TQZLinkDrawer::UnitsY(int Units) const
{
    return RVUnitsToDeviceY(Units, FContext.ScreenAndDevice, R);
}

void TQZLinkDrawer::DrawObject()
{
    rv::TRVStyle* style = FLink.RVStyle;
    // In print mode the style's text hook gets the item's text style and Dest before the look is
    // painted.
    if (IsPrintMode() && style && style->OnDrawStyleText && FContext.Data)
        style->OnDrawStyleText(*style, *FContext.Data, FLink.TextStyleNo(), FContext.ItemNo, FCanvas, Dest,
                               false);
    switch (FLink.ObjectDisplay()) {
    case odButton:
        DrawButton();
        break;
    case odPicture:
        DrawPictureLook();
        break;
    case odCustomDraw:
        DrawCustom();
        break;
    default:
        break;
    }
    // The red frame marks invalid links only while editing, never in other modes.
    if (!FLink.IsValidLink() && FMode == dmEdit)
        FrameInside(FCanvas, Dest, ScaleRVUnitsByDPI(InvalidFrameWidth, R), Qt::red);
}

void TQZLinkDrawer::PaintObject()
{
    // Outside print mode the picture look skips the save and restore pair; every other case is
    // wrapped so pen, font and composition changes do not outlast the call.
    if (FLink.ObjectDisplay() == odPicture && !IsPrintMode())
        return DrawObject();
    FCanvas.save();
    DrawObject();
    FCanvas.restore();
}

void TQZLinkDrawer::CopyDestOntoItself(TQZSelectionCopyMode Mode)
{
    // A plain source copy leaves the destination as it is.
    if (Mode == scmSourceCopy)
        return;
    FCanvas.save();
    if (Mode == scmHighlight) {
        // Brush or inverted destination: white turns to the highlight, black to white.
        FCanvas.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
        FCanvas.fillRect(Dest, HighlightColor());
    } else {
        // NotDestination inverts every pixel whatever the source colour; black is only a
        // placeholder.
        FCanvas.setCompositionMode(QPainter::RasterOp_NotDestination);
        FCanvas.fillRect(Dest, Qt::black);
    }
    FCanvas.restore();
}

void TQZLinkDrawer::WriteComment(int Identifier, const QByteArray& Payload, const QRect& ARect)
{
    // Without a comment collector in the context the comment is dropped.
    if (FContext.Comments)
        FContext.Comments->AddComment(Identifier, Payload, ARect);
}

void TQZLinkDrawer::ApplyCaptionStyle()
{
    const rv::TRVStyle* style = FLink.RVStyle;
    const int styleNo = FLink.TextStyleNo();
    // A text style in range sets the caption font and colour; when selected, the pen takes the
    // selection text colour for the focus state.
    if (style && styleNo >= 0 && styleNo < style->TextStyles().Count()) {
        style->ApplyStyle(FCanvas, styleNo, R);
        if (FSelected)
            FCanvas.setPen(gfx::qColorOf(style->GetSelectionTextColor(FContext.Focused)));
        return;
    }
    // No usable style: a black 10-point font sized for resolution R, at least one pixel high.
    QFont font;
    font.setPixelSize(std::max(1, delphi::MulDiv(10, R, rv::PointsPerInch)));
    FCanvas.setFont(font);
    FCanvas.setPen(Qt::black);
}

void TQZLinkDrawer::DrawButton()
{
    const QRect face = Dest;
    // A raised button: face fill, light top and left edges, dark bottom and right edges, and a
    // shadow line one pixel inside those.
    auto drawFrame = [](QPainter& canvas, const QRect& rect) {
        canvas.fillRect(rect, gfx::systemQColor(gfx::COLOR_BTNFACE));
        canvas.setPen(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT));
        canvas.drawLine(rect.topLeft(), rect.topRight());
        canvas.drawLine(rect.topLeft(), rect.bottomLeft());
        canvas.setPen(gfx::systemQColor(gfx::COLOR_3DDKSHADOW));
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
        canvas.drawLine(rect.topRight(), rect.bottomRight());
        canvas.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
        canvas.drawLine(rect.bottomLeft() + QPoint(1, -1), rect.bottomRight() + QPoint(-1, -1));
        canvas.drawLine(rect.topRight() + QPoint(-1, 1), rect.bottomRight() + QPoint(-1, -1));
    };
    if (B) {
        // The bitmap is at the item's pixel size and at least 1×1, so a zero size still yields an
        // image.
        QImage bitmap(std::max(1, RVUnitsToPixels(FLink.Width())),
                      std::max(1, RVUnitsToPixels(FLink.Height())), QImage::Format_RGB888);
        {
            // The inner scope ends the painter before the image is stretched.
            QPainter painter(&bitmap);
            drawFrame(painter, bitmap.rect());
        }
        StretchGraphicAsDIB(FCanvas, face, bitmap);
    } else {
        FCanvas.save();
        drawFrame(FCanvas, face);
        FCanvas.restore();
    }
    if (!FLink.Text.isEmpty()) {
        const QFont& system = QZSystemUIFont();
        QFont font = system;
        // A font sized in pixels reports no point size, so 9 points stands in then.
        const double points = system.pointSizeF() > 0 ? system.pointSizeF() : 9;
        font.setPixelSize(std::max(1, int(delphi::Round(points * R / rv::PointsPerInch))));
        FCanvas.setFont(font);
        FCanvas.setPen(gfx::systemQColor(gfx::COLOR_BTNTEXT));
        QRect text = Dest;
        // Lowering the bottom by half the descent moves the centred text down by a quarter of it.
        text.setBottom(text.bottom() + UnitsY(FLink.Descent()) / 2);
        FCanvas.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, FLink.Text);
    }
    if (FSelected)
        CopyDestOntoItself(scmInvert);
}

bool TQZLinkDrawer::HasImageBorder() const
{
    // Any other style, such as ibsInherited, draws no border.
    return FLink.ImageBorderStyle == ibsSolid || FLink.ImageBorderStyle == ibsDashed ||
           FLink.ImageBorderStyle == ibsDotted;
}

int TQZLinkDrawer::ImageBorderNetRadius() const
{
    // The inner corner radius; an outer radius of 8 with a total border width of 3 leaves 5, and
    // it never drops below 0.
    return std::max(0, FLink.ImageBorderRadius - FLink.ImageBorderTotalWidth());
}

// Dest less the padding; a caption band of CaptionHeight sits at its bottom and the picture area
// ends above it. With an area bottom of 199 and a band 20 high, the caption takes rows 180 to 199
// and the area ends at 179.
QRect TQZLinkDrawer::PictureArea(QRect& ACaption) const
{
    const QMargins padding = FLink.Padding();
    QRect area = Dest.adjusted(UnitsX(padding.left()), UnitsY(padding.top()), -UnitsX(padding.right()),
                               -UnitsY(padding.bottom()));
    ACaption = QRect();
    if (FLink.CaptionHeight() > 0) {
        const int height = UnitsY(FLink.CaptionHeight());
        ACaption = QRect(area.left(), area.bottom() - height + 1, area.width(), height);
        area.setBottom(area.bottom() - height);
    }
    return area;
}

QRect TQZLinkDrawer::InsideImageBorder(const QRect& ARect) const
{
    if (!HasImageBorder())
        return ARect;
    // One horizontal conversion insets all four sides alike.
    const int inset = UnitsX(FLink.ImageBorderTotalWidth());
    return ARect.adjusted(inset, inset, -inset, -inset);
}

void TQZLinkDrawer::DrawPictureLook()
{
    TPicture* picture = FLink.CurrentPicture();
    // No picture means no caption or border either.
    if (!picture || picture->Empty())
        return;
    QRect caption;
    const QRect area = PictureArea(caption);
    DrawPictureGraphic(*picture->Graphic(), InsideImageBorder(area), UnitsX(ImageBorderNetRadius()),
                       FLink.PictureZoom);
    // Hotspot outlines appear only while editing, and the border and caption are drawn over them.
    if (FMode == dmEdit)
        DrawHotspots();
    if (HasImageBorder() && FLink.ImageBorderWidth > 0)
        DrawImageBorder(area);
    if (!caption.isEmpty())
        DrawCaption(caption);
}

void TQZLinkDrawer::DrawHotspots()
{
    // A valid toggle gets a dotted inverted outline of the whole item instead of hotspot shapes.
    if (FLink.ObjectType() == otToggle && FLink.IsValidLink()) {
        FCanvas.save();
        FCanvas.setCompositionMode(QPainter::RasterOp_NotDestination);
        FCanvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        FCanvas.setBrush(Qt::NoBrush);
        FCanvas.drawRect(Dest.adjusted(0, 0, -1, -1));
        FCanvas.restore();
        return;
    }
    if (FLink.ObjectType() != otPicture || !FLink.Hotspots || FLink.Hotspots->empty())
        return;
    const QMargins padding = FLink.Padding();
    // Hotspot coordinates start inside the image border and padding.
    const int left = Dest.left() + UnitsX(FLink.ImageBorderTotalWidth() + padding.left());
    const int top = Dest.top() + UnitsX(FLink.ImageBorderTotalWidth() + padding.top());
    const double zoom = FLink.PictureZoom / 100;
    // Converts hotspot pixels to document units and then to device pixels, times the zoom; at a
    // PictureZoom of 150 the factor is 1.5.
    auto scaled = [&](int pixels) {
        return int(delphi::Round(UnitsX(PixelsToRVUnits(pixels)) * zoom));
    };
    FCanvas.save();
    // Inverting keeps the outlines visible on any picture colours.
    FCanvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const auto& hotspot : *FLink.Hotspots) {
        const QRect area(left + scaled(hotspot->Left), top + scaled(hotspot->Top), scaled(hotspot->Width),
                         scaled(hotspot->Height));
        // Valid hotspots get a 1-pixel dotted line, 2 above 144 dpi; invalid ones get 3 pixels and
        // a cross-hatch fill.
        const int width = hotspot->IsValidHotspot ? (R > 144 ? 2 : 1) : 3;
        FCanvas.setPen(QPen(Qt::black, width, Qt::DotLine));
        FCanvas.setBrush(hotspot->IsValidHotspot ? QBrush(Qt::NoBrush)
                                                 : QBrush(Qt::black, Qt::DiagCrossPattern));
        if (hotspot->HotspotStyle == hsEllipse)
            FCanvas.drawEllipse(area);
        else
            FCanvas.drawRect(area);
    }
    FCanvas.restore();
}

void TQZLinkDrawer::DrawCaption(const QRect& ACaption)
{
    FCanvas.save();
    ApplyCaptionStyle();
    // Centred unless left or right is set, wrapped by words from the band's top.
    Qt::Alignment align = Qt::AlignHCenter;
    if (FLink.ImageCaptionAlign == taLeftJustify)
        align = Qt::AlignLeft;
    else if (FLink.ImageCaptionAlign == taRightJustify)
        align = Qt::AlignRight;
    FCanvas.drawText(ACaption, int(align | Qt::AlignTop | Qt::TextWordWrap), FLink.Text);
    FCanvas.restore();
}

// The pen straddles the frame line, so the frame is inset by about half the width. For w = 3: the
// top and left inset is 1, and the bottom and right inset is 1 without antialiasing or 2 with it.
// For w = 4 those are 2, 1 and 2.
void TQZLinkDrawer::DrawImageBorder(const QRect& D)
{
    const int w = UnitsX(FLink.ImageBorderWidth);
    const int r = UnitsX(FLink.ImageBorderRadius);
    const int h = w / 2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    if (FLink.ImageBorderStyle == ibsDashed)
        penStyle = Qt::DashLine;
    else if (FLink.ImageBorderStyle == ibsDotted)
        penStyle = Qt::DotLine;
    // No colour set draws black.
    const QColor color =
        gfx::qColorOf(FLink.ImageBorderColor == rv::clNone ? rv::clBlack : FLink.ImageBorderColor);
    FCanvas.save();
    FCanvas.setBrush(Qt::NoBrush);
    FCanvas.setPen(QPen(color, w, penStyle));
    QRectF frame;
    // Square thin borders, and any border when printing, are drawn without antialiasing.
    if ((FLink.ImageBorderRadius < 1 && w < 2) || IsPrintMode()) {
        frame = QRectF(D.adjusted(h, h, -((w - 1) / 2), -((w - 1) / 2)));
    } else {
        FCanvas.setRenderHint(QPainter::Antialiasing);
        const int right = w % 2 ? int(w / 2.0 + 1) : w / 2;
        frame = QRectF(D.adjusted(h, h, -right, -right));
    }
    if (FLink.ImageBorderRadius > 0)
        FCanvas.drawRoundedRect(frame, r, r);
    else
        FCanvas.drawRect(frame);
    FCanvas.restore();
}

// Starts white. Inside a table cell, every table in the parent data is scanned for the cell: the
// table colour applies, then the cell's own colour over it. A paragraph background, when set,
// overrides both.
QColor TQZLinkDrawer::BackgroundColor() const
{
    QColor color = Qt::white;
    const rv::TCustomRVData* data = FContext.Data;
    if (data && data->IsCell()) {
        const rv::TCustomRVData* parent = data->GetParentData();
        for (int itemNo = 0; parent && itemNo < parent->ItemCount(); ++itemNo) {
            auto* table = dynamic_cast<const rv::TRVTableItemInfo*>(&parent->GetItem(itemNo));
            if (!table)
                continue;
            for (int row = 0; row < table->RowCount(); ++row)
                for (int col = 0; col < table->ColCount(); ++col)
                    if (table->Cells(row, col) == data) {
                        if (table->Color != rv::clNone)
                            color = gfx::qColorOf(table->Color);
                        if (table->Cells(row, col)->Color != rv::clNone)
                            color = gfx::qColorOf(table->Cells(row, col)->Color);
                    }
        }
    }
    const rv::TRVStyle* style = FLink.RVStyle;
    // The paragraph number must lie within the style's paragraph styles.
    if (data && style && FLink.ParaNo >= 0 && FLink.ParaNo < style->ParaStyles().Count()) {
        const rv::TColor para = style->ParaStyles()[FLink.ParaNo].Background.Color;
        if (para != rv::clNone)
            color = gfx::qColorOf(para);
    }
    return color;
}

void TQZLinkDrawer::DrawCrossedBox(QPainter& Canvas, const QRect& ABox, int Resolution)
{
    Canvas.save();
    // One pixel at 96 dpi, scaled with resolution and never thinner than 1; at 192 it is 2.
    Canvas.setPen(QPen(Qt::black, std::max(1, delphi::MulDiv(1, Resolution, 96))));
    Canvas.setBrush(Qt::NoBrush);
    // Shrunk by one so the right and bottom edges fall inside the box.
    const QRect box = ABox.adjusted(0, 0, -1, -1);
    Canvas.drawRect(box);
    Canvas.drawLine(box.topLeft(), box.bottomRight());
    Canvas.drawLine(box.topRight(), box.bottomLeft());
    Canvas.restore();
}

void TQZLinkDrawer::DrawTextObjectBackground(QPainter& Canvas, const QRect& ARect,
                                             const rv::TCustomRVItemInfo& Item, bool Selected)
{
    // Only unselected text items whose tag is not empty; the tag is read as link properties, and
    // only variables get the background glyph.
    if (Selected || !Item.IsText() || Item.Tag.isEmpty())
        return;
    if (TQZLinkRef(const_cast<rv::TCustomRVItemInfo&>(Item)).ObjectType() == otVariable)
        DrawGDIPPicture(Canvas, ARect, &QZRVGlyphs().VariableBackground);
}
