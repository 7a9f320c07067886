/*
 * Sizes the item of an embedded OLE object. The object's stored extent, in hundredths of a
 * millimetre, becomes pixels and is written into the container's Width and Height; the item's
 * border width is then added on both sides. With twips as the global unit, the pixels use the
 * showing control's resolution (the screen's when there is none); otherwise they always use the
 * screen's.
 */
#include "topic/QZRVControlItemInfo.h"

#include "core/QZCommunicationBase.h"
#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZRVUnits.h"

namespace {

constexpr int HundredthsOfMillimetrePerInch = 2540;

int ParentPixelsPerInch(IQZPixelsPerInch* Parent)
{
    return Parent ? Parent->GetPixelsPerInch() : ScreenPixelsPerInch();
}

} // namespace

int TQZRichviewOleContainer::GetWidth96() const
{
    // MulDiv scales with rounding; 100 pixels with a parent at 144 ppi gives 100 * 144 / 96 = 150.
    return delphi::MulDiv(Width, ParentPixelsPerInch(Parent), 96);
}

int TQZRichviewOleContainer::GetHeight96() const
{
    return delphi::MulDiv(Height, ParentPixelsPerInch(Parent), 96);
}

TQZRVControlItemInfo::TQZRVControlItemInfo(std::unique_ptr<TQZRichviewOleContainer> AContainer)
    : FContainer(std::move(AContainer))
{
    ControlClass = QStringLiteral("TQZRichviewOleContainer");
}

int TQZRVControlItemInfo::ExtentToPixels(int HundredthsOfMillimetre) const
{
    const int ppi =
        rv::GlobalUnits() == rv::rvuTwips ? ParentPixelsPerInch(FContainer->Parent) : ScreenPixelsPerInch();
    // An inch is 2540 hundredths of a millimetre, so 1270 at 96 ppi gives 48 pixels; a negative
    // extent is clamped to 0 and yields 0 pixels.
    return delphi::MulDiv(std::max(HundredthsOfMillimetre, 0), ppi, HundredthsOfMillimetrePerInch);
}

int TQZRVControlItemInfo::GetWidth(const rv::TRVStyle* style, int pixelsPerInch) const
{
    // Although the method is const, it stores the converted size in the container, because
    // FContainer is only a pointer; later reads of Width and Height see this value.
    FContainer->Width = ExtentToPixels(FContainer->Extent.width());
    return FContainer->Width + 2 * RVBorderWidthToPixels(BorderWidth, style, pixelsPerInch);
}

int TQZRVControlItemInfo::GetHeight(const rv::TRVStyle* style, int pixelsPerInch) const
{
    FContainer->Height = ExtentToPixels(FContainer->Extent.height());
    return FContainer->Height + 2 * RVBorderWidthToPixels(BorderWidth, style, pixelsPerInch);
}
