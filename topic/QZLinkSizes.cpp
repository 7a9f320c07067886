/*
 * Computes the on-page size of an object item and responds to layout and editor size changes.
 * Sizes are kept in document units (fWidth, fHeight, fDescent) and converted to pixels at the
 * requested resolution. Equations are instead laid out again on each query at that resolution,
 * then scaled from the layout's FMathPPI with borders added. When the document width changes,
 * OnDocWidthChange recomputes PictureZoom for flexible pictures and videos, shrinks fixed ones for
 * printing, records the width for embedded topics and link lists, and reports whether the stored
 * size moved. Editor resizes arrive through SetExtraIntProperty and ResizeTo, which turn a new
 * outer size into a zoom, a barcode module size or a raw dimension.
 */
#include "topic/QZLink.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZRVUnits.h"

namespace {

constexpr int FlexibleMinWidth = 16;
constexpr int BlockMinWidth = 100;
constexpr int MissingGraphicSize = 36;
constexpr int ResizedVideoWidth = 320;
constexpr int ResizedVideoHeight = 240;
constexpr int BarcodeModulesAcross = 39;
constexpr int MaxBarcodeModuleSize = 50;

// The left indent of the list level of the item's paragraph, 0 outside lists.
int ListLevelIndent(const rv::TCustomRVData& data, int itemNo)
{
    // In a list paragraph the paragraph's first item is the marker; any other first item makes the
    // cast null and the indent 0.
    const auto* marker =
        dynamic_cast<const rv::TRVMarkerItemInfo*>(&data.GetItem(data.GetParaStartItem(itemNo)));
    const rv::TRVListLevel* level = marker ? rv::MarkerLevel(*data.GetRVStyle(), *marker) : nullptr;
    return level ? level->LeftIndent : 0;
}

} // namespace

int TQZLink::GetWidth(const rv::TRVStyle* style, int pixelsPerInch) const
{
    if (fObjectType != otMathObject)
        return RVUnitsToPixelsDPI(fWidth, pixelsPerInch);
    // The size queries lay the equation out at the asked resolution first.
    const_cast<TQZLink*>(this)->MathLayout(pixelsPerInch, false);
    // Example: an equation image 192 wide laid out at FMathPPI 192 and asked at 96 ppi gives 96,
    // plus one border on each side.
    return delphi::MulDiv(FImageWidth, pixelsPerInch, FMathPPI) +
           2 * RVBorderWidthToPixels(BorderWidth, style, pixelsPerInch);
}

int TQZLink::GetHeight(const rv::TRVStyle* style, int pixelsPerInch) const
{
    if (fObjectType != otMathObject)
        return RVUnitsToPixelsDPI(fHeight, pixelsPerInch);
    const_cast<TQZLink*>(this)->MathLayout(pixelsPerInch, false);
    return delphi::MulDiv(FImageHeight + fDescent, pixelsPerInch, FMathPPI) +
           2 * RVBorderWidthToPixels(BorderWidth, style, pixelsPerInch);
}

int TQZLink::GetWidthEx(const rv::TRVStyle* style, const rv::TRVScreenAndDevice* sad, int pixelsPerInch) const
{
    const int width = GetWidth(style, pixelsPerInch);
    // Screen pixels are scaled to device pixels: 100 with device 600 and screen 96 ppi gives 625.
    return sad ? delphi::MulDiv(width, sad->DevicePixelsPerInchX, sad->ScreenPixelsPerInchX) : width;
}

int TQZLink::GetHeightEx(const rv::TRVStyle* style, const rv::TRVScreenAndDevice* sad,
                         int pixelsPerInch) const
{
    const int height = GetHeight(style, pixelsPerInch);
    return sad ? delphi::MulDiv(height, sad->DevicePixelsPerInchY, sad->ScreenPixelsPerInchY) : height;
}

int TQZLink::GetImageWidth(const rv::TRVStyle*, int pixelsPerInch) const
{
    if (fObjectType == otMathObject)
        const_cast<TQZLink*>(this)->MathLayout(pixelsPerInch, false);
    return RVUnitsToPixelsDPI(fWidth - PaddingWidth(), pixelsPerInch);
}

int TQZLink::GetImageHeight(const rv::TRVStyle*, int pixelsPerInch) const
{
    if (fObjectType == otMathObject)
        const_cast<TQZLink*>(this)->MathLayout(pixelsPerInch, false);
    return RVUnitsToPixelsDPI(fHeight - PaddingHeight() - fCaptionHeight, pixelsPerInch);
}

int TQZLink::GetDescent(const rv::TRVStyle* style, int pixelsPerInch) const
{
    // An equation's baseline sits on the text's: its depth and lower border hang below.
    if (fObjectType == otMathObject) {
        const_cast<TQZLink*>(this)->MathLayout(pixelsPerInch, false);
        return delphi::MulDiv(FDescend, pixelsPerInch, FMathPPI) +
               RVBorderWidthToPixels(BorderWidth, style, pixelsPerInch);
    }
    // Only items shown as text, and toggles that have a caption, hang fDescent below the baseline;
    // all others rest on it.
    const bool descends = fObjectDisplay == odText || (fObjectType == otToggle && !Text.isEmpty());
    return descends ? RVUnitsToPixelsDPI(fDescent, pixelsPerInch) : 0;
}

int TQZLink::GetMinWidth(const rv::TRVStyle*, int) const
{
    // Flexible pictures and videos may shrink to 16 and embedded topics and link lists to 100,
    // before scaling by the item's resolution; other items keep their stored width as the minimum.
    int width = RVUnitsToPixels(fWidth);
    if ((fObjectType == otPicture || fObjectType == otVideo) && FlexWidth > 0)
        width = FlexibleMinWidth;
    else if (fObjectType == otEmbeddedTopic || fObjectType == otLinklist)
        width = BlockMinWidth;
    return ScaleRVUnitsByDPI(width, const_cast<TQZLink*>(this)->ItemPixelsPerInch());
}

double TQZLink::FlexZoom(int docWidth, int referenceWidth, bool printing, const rv::TRVScreenAndDevice& sad,
                         int ppi, bool limitAt100) const
{
    // The frame is the padding plus the image border on both sides; it is subtracted because the
    // zoom applies to the picture alone.
    const int frame = PaddingWidth() + 2 * ImageBorderTotalWidth();
    // Printed widths compare in document units, as the picture's own size.
    const int available = printing ? PixelsToRVUnits(docWidth) : docWidth;
    const int natural = printing ? PixelsToRVUnits(referenceWidth)
                                 : delphi::MulDiv(referenceWidth, sad.DevicePixelsPerInchX, 96);
    // Without a usable reference width the current zoom is kept, which also avoids a division by
    // zero.
    if (natural <= 0)
        return PictureZoom;
    const double wanted = double(available) * FlexWidth / 100;
    // Screen example with device 96 ppi: docWidth 800, FlexWidth 50, a frame of 10 device pixels
    // and a reference of 300 give (400 - 10) / 300 * 100 = 130.
    const double zoom = printing ? (available - frame) * FlexWidth / 100 / natural * 100
                                 : (wanted - RVUnitsToDeviceX(frame, sad, ppi)) / natural * 100;
    // Below the full width a picture is not enlarged beyond its own size.
    const int own = printing ? PixelsToRVUnits(referenceWidth) : referenceWidth;
    // Continuing the example: with limitAt100, FlexWidth 50 < 100, zoom 130 > 100 and wanted 400 >
    // own 300, the zoom becomes 100.
    if (limitAt100 && FlexWidth < 100 && zoom > 100 && wanted > own)
        return 100;
    return zoom;
}

bool TQZLink::OnDocWidthChange(const rv::TRVDocWidthChangeInfo& info)
{
    const int oldWidth = fWidth;
    const int oldHeight = fHeight;
    const int ppi = ItemPixelsPerInch();
    const bool printing = info.State.Contains(rv::rvdwcsPrinting);
    const rv::TRVScreenAndDevice& sad = info.ScreenAndDevice;
    // When printing, pictures, videos and picture toggles follow the page width even without
    // FlexWidth.
    const bool flexible = FlexWidth > 0 || printing;
    const bool followsWidth = ((fObjectType == otPicture || fObjectType == otVideo) && flexible) ||
                              fObjectType == otEmbeddedTopic || fObjectType == otLinklist ||
                              (fObjectType == otToggle && fObjectDisplay == odPicture && flexible);
    int docWidth = info.DocWidth;
    // Only items that follow the width lose the list indent; a negative item number means no
    // position is known.
    if (followsWidth && info.Data && info.ItemNo >= 0) {
        const int indent = ListLevelIndent(*info.Data, info.ItemNo);
        if (indent > 0)
            docWidth -= RVUnitsToDeviceX(indent, sad, ppi);
    }
    if (printing)
        docWidth = delphi::MulDiv(docWidth, sad.ScreenPixelsPerInchX, sad.DevicePixelsPerInchX);
    const TPicture* picture = CurrentPicture();
    const bool hasGraphic = picture && picture->Width() > 0;
    const int frame = PaddingWidth() + 2 * ImageBorderTotalWidth();
    const auto shrinkToPrintedWidth = [&] {
        const int units = PixelsToRVUnits(docWidth);
        // Only a picture wider than the printable width is shrunk: the zoom becomes available
        // units over the picture's units times 100.
        if (units - frame < fWidth) {
            PictureZoom = double(units - frame) / PixelsToRVUnits(picture->Width()) * 100;
            UpdateDisplay();
        }
    };
    switch (fObjectType) {
    case otPicture:
    case otToggle:
        // Pictures without a graphic, and toggles not shown as a picture, keep their size.
        if (!hasGraphic || (fObjectType == otToggle && fObjectDisplay != odPicture))
            break;
        if (FlexWidth > 0) {
            // Only pictures are held at 100 percent below full width; toggles may be enlarged.
            PictureZoom = FlexZoom(docWidth, picture->Width(), printing, sad, ppi, fObjectType == otPicture);
            UpdateDisplay();
        } else if (printing) {
            shrinkToPrintedWidth();
        }
        break;
    case otVideo:
        if (FlexWidth > 0) {
            const int fallback = hasGraphic ? picture->Width() : DefaultVideoWidth;
            // A WIDTH data value overrides the reference; without it the graphic's width is used,
            // or DefaultVideoWidth when there is no graphic.
            const int reference = delphi::StrToIntDef(DataValue(QStringLiteral("WIDTH")), fallback);
            PictureZoom = FlexZoom(docWidth, reference, printing, sad, ppi, false);
            UpdateDisplay();
        } else if (printing) {
            const int units = PixelsToRVUnits(docWidth);
            if (units - frame < fWidth && fWidth > 0) {
                // A fixed-size video is scaled proportionally: 640 by 480 fitted into 320 units
                // becomes 320 by 240.
                fHeight = delphi::MulDiv(fHeight, units, fWidth);
                fWidth = units;
            }
        }
        break;
    case otEmbeddedTopic:
    case otLinklist:
        // UpdateDisplay runs only when the recorded width actually differs.
        if (docWidth != fDocWidth) {
            fDocWidth = docWidth;
            UpdateDisplay();
        }
        break;
    default:
        break;
    }
    // Returns true only if fWidth or fHeight differs from its value on entry.
    return fWidth != oldWidth || fHeight != oldHeight;
}

int TQZLink::GraphicSize(bool horizontal) const
{
    const TPicture* picture = CurrentPicture();
    return !picture ? 0 : horizontal ? picture->Width() : picture->Height();
}

int TQZLink::VideoResizeReference(bool horizontal) const
{
    const int graphicSize = GraphicSize(horizontal);
    // Without a graphic the reference falls back to 320 by 240; a WIDTH or HEIGHT data value
    // overrides either.
    const int fallback = graphicSize >= 1 ? graphicSize : horizontal ? ResizedVideoWidth : ResizedVideoHeight;
    return delphi::StrToIntDef(DataValue(horizontal ? QStringLiteral("WIDTH") : QStringLiteral("HEIGHT")),
                               fallback);
}

bool TQZLink::GetExtraIntProperty(int prop, int& value) const
{
    const bool horizontal = prop == rv::rvepImageWidth;
    // Spacing is handed out but false is returned, as in the setter; properties other than image
    // size and spacing go to the base class.
    if (prop != rv::rvepImageWidth && prop != rv::rvepImageHeight) {
        if (prop != rv::rvepSpacing)
            return rv::TRVRectItemInfo::GetExtraIntProperty(prop, value);
        value = Spacing;
        return false;
    }
    const int padding = horizontal ? PaddingWidth() : PaddingHeight();
    const int graphicSize = GraphicSize(horizontal);
    // The graphic's units are scaled by the zoom and padding is added: a zoom of 50 halves them. A
    // missing graphic reports a fixed 36 pixels converted to units, without padding.
    if (fObjectDisplay == odPicture || (fObjectDisplay == odCustomDraw && fObjectType == otToggle)) {
        value = graphicSize > 0
                    ? int(delphi::Round(PixelsToRVUnits(graphicSize) * PictureZoom / 100)) + padding
                    : PixelsToRVUnits(MissingGraphicSize);
    } else if (fObjectDisplay == odCustomDraw && fObjectType == otVideo) {
        value = int(delphi::Round(PixelsToRVUnits(VideoResizeReference(horizontal)) * PictureZoom / 100)) +
                padding;
    } else if (fObjectDisplay == odCustomDraw) {
        // Other custom-drawn items report their stored size plus padding; any other display leaves
        // value untouched but still returns true.
        value = (horizontal ? fWidth : fHeight) + padding;
    }
    return true;
}

bool TQZLink::SetExtraIntProperty(int prop, int value)
{
    switch (prop) {
    case rv::rvepImageWidth: {
        const bool resizable = IsResizable();
        // After a height resize ResizeTo sets fIgnoreSetWidthProp, so the next width call is
        // skipped once. The flag is cleared on every width call.
        if (resizable && !fIgnoreSetWidthProp) {
            ResizeTo(value, true);
            UpdateDisplay();
        }
        fIgnoreSetWidthProp = false;
        return resizable;
    }
    case rv::rvepImageHeight:
        if (!IsResizable())
            return false;
        ResizeTo(value, false);
        UpdateDisplay();
        return true;
    case rv::rvepSpacing:
        // A negative spacing is stored as 0.
        Spacing = std::max(value, 0);
        return false;
    default:
        return rv::TRVRectItemInfo::SetExtraIntProperty(prop, value);
    }
}

void TQZLink::ResizeTo(int value, bool horizontal)
{
    const int padding = horizontal ? PaddingWidth() : PaddingHeight();
    const int graphicSize = GraphicSize(horizontal);
    // Pictures, videos and QR codes keep their aspect ratio: the width change the editor
    // sends after a height change is skipped.
    switch (fObjectType) {
    case otPicture:
    case otToggle:
        // Example: a new width of 150, padding 10 and a graphic of 280 units give (150 - 10) / 280
        // * 100 = 50; without a graphic the zoom resets to 100.
        PictureZoom = graphicSize >= 1 ? double(value - padding) / PixelsToRVUnits(graphicSize) * 100 : 100;
        fIgnoreSetWidthProp = !horizontal;
        break;
    case otVideo:
        // A resized video is never zoomed beyond 100 percent.
        PictureZoom = std::min(
            double(value - padding) / PixelsToRVUnits(VideoResizeReference(horizontal)) * 100, 100.0);
        fIgnoreSetWidthProp = !horizontal;
        break;
    case otBarcode: {
        const int margin = delphi::StrToIntDef(DataValue(QStringLiteral("MARGIN")), DefaultBarcodeMargin);
        // The pixel width minus two margins is divided by 39 modules, rounded and clamped to 1 to
        // 50: 400 pixels with margin 5 give 390 / 39 = 10.
        const double modules = double(RVUnitsToPixels(value) - 2 * margin) / BarcodeModulesAcross;
        const int size = std::clamp(int(delphi::Round(modules)), 1, MaxBarcodeModuleSize);
        SetDataValue(QStringLiteral("SIZE"), QString::number(size));
        fIgnoreSetWidthProp = !horizontal;
        break;
    }
    default:
        (horizontal ? fWidth : fHeight) = value - padding;
        break;
    }
}
