/*
 * Lays out and draws a fenced group. The items keep their own view infos, while this view owns the
 * delimiter and separator glyphs and their x offsets. GetBodyLayout rebuilds the glyphs, lays out
 * the items to get the content height and depth, sizes the glyphs by the group's size mode, then
 * places the left glyph, the items with separators between them and the right glyph, with
 * inter-atom spacing. PlacedGlyphs reads the offsets stored by layout for drawing and SVG, so
 * layout must run before either. Offset resets, moves, rects and hit tests are passed on to each
 * item's view info.
 */
#include "equation/atoms/FencedViewInfo.h"

#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathStyles.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

TMathFencedViewInfo::TMathFencedViewInfo(TMathFencedAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

TMathFencedViewInfo::~TMathFencedViewInfo() = default;

const TMathFencedAtom& TMathFencedViewInfo::Fenced() const
{
    return static_cast<const TMathFencedAtom&>(*FAtom);
}

// Items are placed by MoveWithScripts during layout, so their offsets are reset along with the
// group's.
void TMathFencedViewInfo::ResetOffsets()
{
    TCustomMathViewInfo::ResetOffsets();
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            item->ViewInfo()->ResetOffsets();
    }
}

// Items are laid out apart from the group's own box, so their full rects are joined in.
TRect TMathFencedViewInfo::GetRect() const
{
    TRect rect = TCustomMathViewInfo::GetRect();
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            rect = UnionRectEx(rect, item->ViewInfo()->GetFullRect());
    }
    return rect;
}

void TMathFencedViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathViewInfo::MoveBy(ADX, ADY);
    // MoveWithScripts is used so each item's scripts follow it.
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            item->ViewInfo()->MoveWithScripts(ADX, ADY);
    }
}

int TMathFencedViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                       const TEquationLayoutInfo& ALayoutInfo)
{
    // Both right areas use the right delimiter. Without a delimiter on that side, the outermost
    // item's script kern is used instead; an empty list or a null item gives 0.
    const bool right = AArea == mkaTopRight || AArea == mkaBottomRight;
    const TMathDrawInfo* delimiter = right ? FRightDrawInfo.get() : FLeftDrawInfo.get();
    if (delimiter)
        return delimiter->GetKernHeight(AHeight, AArea, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                        FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    const std::vector<TMathAtom*>& items = Fenced().List();
    const TMathAtom* item = items.empty() ? nullptr : (right ? items.back() : items.front());
    return item && item->ViewInfo() ? item->ViewInfo()->GetScriptCornerKern(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathFencedViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            item->ViewInfo()->PrepareLayout(ALayoutInfo);
    }
}

void TMathFencedViewInfo::CreateGlyphs(const TEquationLayoutInfo& ALayoutInfo)
{
    const TMathFencedAtom& fenced = Fenced();
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    auto glyph = [&](char32_t ACode) -> std::unique_ptr<TMathDrawInfo> {
        // A zero code gets no glyph, so that side or gap draws nothing.
        if (!ACode)
            return nullptr;
        return TMathDrawInfo::CreateInfoByChar(false, ACode, style, FAtom->GetAtomSize(),
                                               FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
    };
    FLeftDrawInfo = glyph(fenced.LeftDelimiter());
    FRightDrawInfo = glyph(fenced.RightDelimiter());
    FSepDrawInfos.clear();
    // With fewer than two items there are no gaps, so no separator glyphs are made and SepDrawInfo
    // returns null.
    if (fenced.Count() < 2)
        return;
    // A zero separator adds a null entry, which keeps later glyphs at their positions.
    for (const char32_t separator : fenced.Separators())
        FSepDrawInfos.push_back(glyph(separator));
}

TMathDrawInfo* TMathFencedViewInfo::SepDrawInfo(int AIndex) const
{
    if (FSepDrawInfos.empty())
        return nullptr;
    // Gaps past the end reuse the last glyph, as GetSeparatorByIndex does. With separators ',' and
    // ';' and four items, gaps 0, 1 and 2 get ',', ';' and ';'.
    const std::size_t index = std::min(std::size_t(AIndex), FSepDrawInfos.size() - 1);
    return FSepDrawInfos[index].get();
}

void TMathFencedViewInfo::SizeGlyphs(const TEquationLayoutInfo& ALayoutInfo, int AHeight, int ADepth)
{
    const TMathFencedAtom& fenced = Fenced();
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    const TMathStyle style = FAtom->GetActualStyle();
    TEquationManager& manager = Manager(ALayoutInfo);
    auto stretch = [&](std::unique_ptr<TMathDrawInfo>& AInfo, int ASize, int AShift) {
        StretchGlyphVert(ASize, AShift, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                         manager, AInfo);
    };
    // The left, right and separator glyphs are sized alike, through pointers so that stretching
    // can replace them in place.
    std::vector<std::unique_ptr<TMathDrawInfo>*> glyphs{&FLeftDrawInfo, &FRightDrawInfo};
    for (std::unique_ptr<TMathDrawInfo>& separator : FSepDrawInfos)
        glyphs.push_back(&separator);

    switch (fenced.DelimiterSize()) {
    case dstStretch: {
        // Twice the farther reach of the content from the axis, centred on it.
        const int size = 2 * std::max(ADepth + axis, AHeight - axis);
        for (std::unique_ptr<TMathDrawInfo>* info : glyphs) {
            // Only glyphs shorter than the size that can stretch vertically are changed. For
            // example, axis 5, height 20 and depth 4 give size 2 * max(9, 15) = 30 and shift 30 /
            // 2 - 5 = 10.
            if (*info && (*info)->GetHeight() < size && (*info)->CanVertStretch())
                stretch(*info, size, size / 2 - axis);
        }
        break;
    }
    case dstMatch: {
        // Content no taller than the axis height leaves the glyphs at their natural size.
        if (AHeight + ADepth <= axis)
            break;
        const int size = AHeight + ADepth;
        for (std::unique_ptr<TMathDrawInfo>* info : glyphs) {
            if (!*info)
                continue;
            // Every glyph is stretched to the content's total height with the depth as shift;
            // CanVertStretch is not checked here.
            stretch(*info, size, ADepth);
            // A single glyph designed about the axis is moved to the middle of the content.
            if (auto* single = dynamic_cast<TGlyphDrawInfo*>(info->get()))
                single->SetOffsetY(size / 2 - ADepth - axis);
        }
        break;
    }
    case dstCustomSize: {
        // osNormal leaves the natural size.
        if (fenced.CustomSize() == osNormal)
            break;
        int size = 0;
        // osCustom measures the TeX size. Other sizes scale the pixels per em by the operator
        // size.
        if (fenced.CustomSize() == osCustom) {
            size = fenced.CustomSizeEx().Size(ALayoutInfo, manager, style, FAtom->GetAtomSize(),
                                              FAtom->GetAtomSizeEx());
        } else {
            const int em = manager.GetPixelsPerEm(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(),
                                                  style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
            size = ScaleToOperatorSize(fenced.CustomSize(), em);
        }
        for (std::unique_ptr<TMathDrawInfo>* info : glyphs) {
            // A custom size is applied even to glyphs already taller than it, centred on the axis
            // as in stretch mode.
            if (*info && (*info)->CanVertStretch())
                stretch(*info, size, size / 2 - axis);
        }
        break;
    }
    default:
        break;
    }
}

TLayoutData TMathFencedViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    const TMathFencedAtom& fenced = Fenced();
    const std::vector<TMathAtom*>& items = fenced.List();
    // Glyphs stretched by an earlier pass start again from their natural size.
    CreateGlyphs(ALayoutInfo);

    TLayoutData result;
    std::vector<TLayoutData> boxes(items.size());
    // The content extent is the largest item height and the largest item depth, taken separately.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i] || !items[i]->ViewInfo())
            continue;
        boxes[i] = items[i]->ViewInfo()->CalcLayout(ALayoutInfo, ALimit);
        result.Height = std::max(result.Height, boxes[i].Height);
        result.Depth = std::max(result.Depth, boxes[i].Depth);
    }
    // Glyph sizes depend on the content extent, so this must follow the item layout and come
    // before the placement below.
    SizeGlyphs(ALayoutInfo, result.Height, result.Depth);

    const TMathStyle style = FAtom->GetActualStyle();
    TEquationManager& manager = Manager(ALayoutInfo);
    auto space = [&](TMathAtomClass ALeft, TMathAtomClass ARight) {
        const int mu = InterAtomMuSpace(ALeft, ARight, style);
        return mu == 0 ? 0
                       : manager.GetMuSpace(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(), mu,
                                            style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
    };
    // A glyph can be taller than the content, so its extent also widens the group's box; it
    // returns the glyph's width.
    auto join = [&](const TMathDrawInfo& AInfo) {
        const TLayoutData box = AInfo.GetLayout();
        result.Height = std::max(result.Height, box.Height);
        result.Depth = std::max(result.Depth, box.Depth);
        return box.Width;
    };
    const TMathAtomClass separatorClass = fenced.SeparatorClass();
    // A missing item takes part in the spacing as a separator would.
    auto leftClass = [&](std::size_t AIndex) {
        return items[AIndex] ? items[AIndex]->GetSideClass(1) : separatorClass;
    };
    auto rightClass = [&](std::size_t AIndex) {
        return items[AIndex] ? items[AIndex]->GetSideClass(2) : separatorClass;
    };

    // Placement runs left to right in x. For example, with a left glyph of width 4, items of
    // widths 10 and 12, a separator of width 3 and no spacing, item 0 is at 4, the separator at
    // 14, item 1 at 17 and the right glyph at 29.
    FLeftOffsetX = 0;
    int x = 0;
    if (FLeftDrawInfo)
        x = join(*FLeftDrawInfo) + (items.empty() ? 0 : space(macOpen, leftClass(0)));
    // One offset per gap between neighbouring items.
    FSepOffsetX.assign(items.size() > 1 ? items.size() - 1 : 0, 0);
    int lastSpace = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->ViewInfo())
            items[i]->ViewInfo()->MoveWithScripts(x, 0);
        x += boxes[i].Width;
        // The spacing before the closing glyph is only kept here and is added below only when a
        // right glyph exists.
        if (i + 1 == items.size()) {
            lastSpace = space(rightClass(i), macClose);
            break;
        }
        // With a separator glyph, the order is: space, record its offset, its width, space. A null
        // glyph, from a zero separator, spaces the two items directly.
        if (TMathDrawInfo* separator = SepDrawInfo(int(i))) {
            x += space(rightClass(i), separatorClass);
            FSepOffsetX[i] = x;
            x += join(*separator) + space(separatorClass, leftClass(i + 1));
        } else {
            x += space(rightClass(i), leftClass(i + 1));
        }
    }
    FRightOffsetX = 0;
    if (FRightDrawInfo) {
        x += lastSpace;
        FRightOffsetX = x;
        x += join(*FRightDrawInfo);
    }
    result.Width = x;
    return result;
}

void TMathFencedViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    ALeft = 0;
    ARight = 0;
    int unused = 0;
    const std::vector<TMathAtom*>& items = Fenced().List();
    // Side bearings come from the delimiter glyph on each side, or else from the outermost item
    // with its scripts.
    if (FLeftDrawInfo)
        FLeftDrawInfo->GetSpaces(ALeft, unused);
    else if (!items.empty() && items.front() && items.front()->ViewInfo())
        items.front()->ViewInfo()->GetScriptSideBearings(ALeft, unused);
    if (FRightDrawInfo)
        FRightDrawInfo->GetSpaces(unused, ARight);
    else if (!items.empty() && items.back() && items.back()->ViewInfo())
        items.back()->ViewInfo()->GetScriptSideBearings(unused, ARight);
}

std::vector<std::pair<TMathDrawInfo*, int>> TMathFencedViewInfo::PlacedGlyphs() const
{
    // Glyphs come in order left, separators, right, with x offsets relative to the group's body.
    // Null separator glyphs are skipped.
    std::vector<std::pair<TMathDrawInfo*, int>> glyphs;
    if (FLeftDrawInfo)
        glyphs.emplace_back(FLeftDrawInfo.get(), FLeftOffsetX);
    for (std::size_t i = 0; i < FSepOffsetX.size(); ++i) {
        if (TMathDrawInfo* separator = SepDrawInfo(int(i)))
            glyphs.emplace_back(separator, FSepOffsetX[i]);
    }
    if (FRightDrawInfo)
        glyphs.emplace_back(FRightDrawInfo.get(), FRightOffsetX);
    return glyphs;
}

QString TMathFencedViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                       QStringList& ADefs)
{
    QString text = TCustomMathViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    // Items are written first, then the glyphs, filled with the group's color.
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            text += item->ViewInfo()->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    const TMathColor color = FAtom->GetActualColor();
    for (const auto& [glyph, offset] : PlacedGlyphs()) {
        const QString path = glyph->GetSVGPath(AX + FOffsetX + offset, AY + FOffsetY, FAtom->GetActualStyle(),
                                               FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                               Manager(ALayoutInfo));
        text += SVGFillPath(path, color);
    }
    return text;
}

void TMathFencedViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                   bool AColor, const TRect& AClip, bool AClipFlag)
{
    TCustomMathViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    // Items are drawn first, then the glyphs at the group's offset plus each glyph's offset.
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo())
            item->ViewInfo()->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
    for (const auto& [glyph, offset] : PlacedGlyphs())
        glyph->Draw(AX + FOffsetX + offset, AY + FOffsetY, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                    FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
}

bool TMathFencedViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // Items are tested first, so a hit inside an item reports that item rather than the group.
    for (const TMathAtom* item : Fenced().List()) {
        if (item && item->ViewInfo() && item->ViewInfo()->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}

void TMathFencedViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
    // Glyphs are made at initialization so they exist before the first layout, which rebuilds them
    // anyway.
    CreateGlyphs(ALayoutInfo);
}

void TMathFencedViewInfo::Clear()
{
    // Clearing drops the glyphs and offsets, so a new layout is needed before drawing.
    TCustomMathViewInfo::Clear();
    FLeftDrawInfo.reset();
    FRightDrawInfo.reset();
    FSepDrawInfos.clear();
    FLeftOffsetX = 0;
    FRightOffsetX = 0;
    FSepOffsetX.clear();
}
