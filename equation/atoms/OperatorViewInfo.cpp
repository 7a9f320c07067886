/*
 * Sizes the operator's glyph. Initialize picks the glyph for the character. For a custom size
 * other than osNormal, it also stretches the glyph once to a fixed height centred on the math
 * axis. Afterwards, GetStretchKind tells the row whether the glyph is a stretching side, and
 * GetFullLayout stretches it to the target box and recalculates the layout.
 */
#include "equation/atoms/OperatorViewInfo.h"

#include "equation/atoms/OperatorAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathStyles.h"

#include <algorithm>

const TMathOperatorAtom& TMathOperatorViewInfo::Operator() const
{
    return static_cast<const TMathOperatorAtom&>(*FAtom);
}

void TMathOperatorViewInfo::StretchVert(const TEquationLayoutInfo& ALayoutInfo, int ASize, int AShift)
{
    StretchGlyphVert(ASize, AShift, FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                     ALayoutInfo, Manager(ALayoutInfo), FDrawInfo);
}

int TMathOperatorViewInfo::GetStretchKind() const
{
    const TDelimiterSizeType size = Operator().DelimiterSize();
    if ((size != dstStretch && size != dstMatch) || !FDrawInfo)
        return 0;
    const TDelimiterClass delimiter = Operator().DelimiterClass();
    // Returns the delimiter class as a number only for classes ordered up to dcRight; zero means
    // the glyph does not stretch with a row.
    return delimiter <= dcRight ? int(delimiter) : 0;
}

TLayoutData TMathOperatorViewInfo::GetFullLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                 const TLayoutData& ATarget, const TWidthLimit& ALimit)
{
    const TDelimiterSizeType size = Operator().DelimiterSize();
    if ((size != dstStretch && size != dstMatch) || !FDrawInfo || !FDrawInfo->CanVertStretch())
        return FLayoutData;
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    const int height = ATarget.Height;
    const int depth = ATarget.Depth;
    // Example with axis 10, height 30 and depth 20: stretching gives half = max(30, 20) = 30, size
    // 60 and shift 20. Matching gives size 50, shift 20 and a raise of 25 - 20 - 10 = -5. Matching
    // a box lower than the axis falls back to the symmetric case.
    if (size == dstStretch || height + depth < axis) {
        // Symmetric about the axis, reaching the farther of the box's top and bottom.
        const int half = std::max(depth + axis, height - axis);
        StretchVert(ALayoutInfo, 2 * half, half - axis);
    } else {
        StretchVert(ALayoutInfo, height + depth, depth);
        // A glyph designed about the axis is raised to the middle of the box.
        if (auto* glyph = dynamic_cast<TGlyphDrawInfo*>(FDrawInfo.get()))
            glyph->SetOffsetY((height + depth) / 2 - depth - axis);
    }
    ResetOffsets();
    // The limit is copied so that clearing Flag leaves the caller's limit unchanged.
    TWidthLimit limit = ALimit;
    limit.Flag = false;
    return CalcLayout(ALayoutInfo, limit);
}

void TMathOperatorViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    const TMathOperatorAtom& op = Operator();
    InitializeByChar(ALayoutInfo, AParams, op.OpOperator());
    if (op.DelimiterSize() != dstCustomSize || op.CustomSize() == osNormal || !FDrawInfo ||
        !FDrawInfo->CanVertStretch())
        return;
    const TMathStyle style = FAtom->GetActualStyle();
    TEquationManager& manager = Manager(ALayoutInfo);
    int size = 0;
    if (op.CustomSize() == osCustom) {
        size =
            op.CustomSizeEx().Size(ALayoutInfo, manager, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
    } else {
        const int em = manager.GetPixelsPerEm(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(), style,
                                              FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
        size = ScaleToOperatorSize(op.CustomSize(), em);
    }
    // The shift size / 2 - axis is the same as half - axis above, so a fixed size is also centred
    // on the axis; for example, size 40 and axis 10 give shift 10.
    StretchVert(ALayoutInfo, size, size / 2 - MathConst(ALayoutInfo, mcAxisHeight));
}
