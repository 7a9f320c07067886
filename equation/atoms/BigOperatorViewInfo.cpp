/*
 * Chooses and stretches a big operator's glyph during layout. Initialize picks the character's
 * glyph and records in FCanStretch whether the font can stretch it vertically. In display style it
 * also swaps in the smallest variant that reaches the display operator minimum height.
 * GetStretchKind gives -1 when the operator should stretch, and GetFullLayout then grows the glyph
 * to cover a target centred on the math axis. Both later calls read FCanStretch, so Initialize
 * must run first.
 */
#include "equation/atoms/BigOperatorViewInfo.h"

#include "equation/atoms/BigOperatorAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"

#include <algorithm>

bool TMathBigOpViewInfo::InDisplayStyle() const
{
    const TMathStyle style = FAtom->GetActualStyle();
    return style == msDisplayStyle || style == msDisplayStyleCramped;
}

int TMathBigOpViewInfo::GetStretchKind() const
{
    // With no draw info or no stretchable glyph there is nothing to grow, so the result is 0
    // whatever the setting.
    if (!FDrawInfo || !FCanStretch)
        return 0;
    const TMathStretchType stretch = static_cast<const TMathBigOpAtom*>(FAtom)->Stretch();
    // Example: default stretch in text style gives 0, default in display style gives -1, and
    // mstNoStretch always gives 0.
    return stretch == mstStretch || (stretch == mstDefault && InDisplayStyle()) ? -1 : 0;
}

void TMathBigOpViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    InitializeByChar(ALayoutInfo, AParams, static_cast<const TMathBigOpAtom*>(FAtom)->BigOperator());
    FCanStretch = FDrawInfo && FDrawInfo->CanVertStretch();
    // Only display style takes a larger variant; other styles keep the glyph chosen from the
    // character.
    if (!FCanStretch || !InDisplayStyle())
        return;
    TEquationManager& manager = Manager(ALayoutInfo);
    const int minHeight = ALayoutInfo.GetMathConst2(manager, mcDisplayOperatorMinHeight);
    quint16 glyph = 0;
    // The glyph is replaced only when a variant of at least minHeight is found; otherwise the
    // first glyph stays.
    if (manager.FindGlyphMinSize(FDrawInfo->GetGlyphId(), true, minHeight, glyph))
        FDrawInfo->UpdateGlyphId(glyph, FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                                 ALayoutInfo, manager);
}

TLayoutData TMathBigOpViewInfo::GetFullLayout(const TEquationLayoutInfo& ALayoutInfo,
                                              const TLayoutData& ATarget, const TWidthLimit& ALimit)
{
    // Anything but -1 keeps the layout computed earlier.
    if (GetStretchKind() != -1)
        return FLayoutData;
    auto* atom = static_cast<TMathBigOpAtom*>(FAtom);
    const TMathStyle style = atom->GetActualStyle();
    TEquationManager& manager = Manager(ALayoutInfo);
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    // The target is measured as the larger of its parts above and below the axis, doubled, so the
    // operator stays centred on the axis. Example: axis 10, target height 40 and depth 5 give half
    // = max(15, 30) = 30 and total 60.
    const int half = std::max(ATarget.Depth + axis, ATarget.Height - axis);
    const int total = 2 * half;
    if (InDisplayStyle()) {
        // The design-unit minimum is converted to pixels at this size and style, so it can be
        // compared with the pixel total.
        const int displayMin = manager.ConvertDesignToPixel(
            ALayoutInfo.PixelsPerInch, ALayoutInfo.GetMathConst2(manager, mcDisplayOperatorMinHeight),
            ALayoutInfo.FontsizeDouble(), style, atom->GetAtomSize(), atom->GetAtomSizeEx());
        // The display-size glyph is tall enough already.
        if (displayMin >= total)
            return FLayoutData;
        // When stretching is needed, the draw info is rebuilt from the character, replacing the
        // display variant picked in Initialize.
        SetDrawInfo(TMathDrawInfo::CreateInfoByChar(false, atom->BigOperator(), style, atom->GetAtomSize(),
                                                    atom->GetAtomSizeEx(), ALayoutInfo, manager));
    }
    // total/2 minus the axis is the part below the baseline for a glyph centred on the axis: total
    // 60 and axis 10 give 20 below and 40 above.
    StretchGlyphVert(total, total / 2 - axis, style, atom->GetAtomSize(), atom->GetAtomSizeEx(), ALayoutInfo,
                     manager, FDrawInfo);
    // Offsets from the earlier layout no longer match the new glyph, so they are cleared before
    // the layout is recomputed.
    ResetOffsets();
    TWidthLimit limit = ALimit;
    // The flag is cleared on a copy, so the caller's limit is left as it was.
    limit.Flag = false;
    return CalcLayout(ALayoutInfo, limit);
}
