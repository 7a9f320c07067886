/*
 * Lays out an atom list by handing most queries on to its items' view infos and to the operator
 * copies kept in FCloneList. Geometry, drawing, SVG output and hit testing each walk the items
 * first and then the copies, and drawing, SVG and hit testing skip items recorded in
 * FHiddenAtBreak. PrepareList and GetRawList both begin with StartTopPass, which must run before
 * any layout of the tree. DrawList, DrawListClipped and ListAsSVG switch the device context to a
 * transparent background for the call and then restore the mode the caller had.
 */
#include "equation/atoms/ListViewInfo.h"

#include "equation/atoms/AtomList.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"

#include <utility>

// The function-local static is built once, so the returned reference stays valid even when the
// layout info carries no properties.
const TEquationProperties& ListLayoutProperties(const TEquationLayoutInfo& ALayoutInfo)
{
    static const TEquationProperties defaults;
    return ALayoutInfo.Properties ? *ALayoutInfo.Properties : defaults;
}

TMathListViewInfo::TMathListViewInfo(TMathAtomList* AAtom) : TCustomMathViewInfo(AAtom) {}

TMathListViewInfo::~TMathListViewInfo() = default;

const TMathAtomList& TMathListViewInfo::List() const
{
    return static_cast<const TMathAtomList&>(*FAtom);
}

// A list of exactly one item with a view info takes that item's accent attachment, so an accent
// over it attaches as over the atom itself. An empty list or a longer one uses the base behaviour.
void TMathListViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    const auto& items = List().List();
    if (items.size() == 1 && items[0]->ViewInfo()) {
        items[0]->ViewInfo()->GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
        return;
    }
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

// The list's offset is its first item's offset minus that item's BaseOffsetX. Without a first item
// that has a view info, it falls back to the base offset.
void TMathListViewInfo::GetOffset(int& AX, int& AY) const
{
    const auto& items = List().List();
    if (items.empty() || !items[0]->ViewInfo()) {
        TCustomMathViewInfo::GetOffset(AX, AY);
        return;
    }
    const TCustomMathViewInfo& first = *items[0]->ViewInfo();
    first.GetOffset(AX, AY);
    AX -= first.BaseOffsetX();
}

// Resets the list's own offsets first and then each item's, so nested lists reset all the way
// down.
void TMathListViewInfo::ResetOffsets()
{
    TCustomMathViewInfo::ResetOffsets();
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo())
            item->ViewInfo()->ResetOffsets();
    }
}

// Items in FHiddenAtBreak still count toward the rectangle, unlike in drawing and hit testing, and
// so do the break copies.
TRect TMathListViewInfo::GetRect() const
{
    TRect rect;
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo())
            rect = UnionRectEx(rect, item->ViewInfo()->GetFullRect());
    }
    for (const TMathAtomPtr& clone : FCloneList) {
        if (clone->ViewInfo())
            rect = UnionRectEx(rect, clone->ViewInfo()->GetFullRect());
    }
    return rect;
}

// Copies move with the items because they are placed in the same coordinates. The list's own
// FOffsetX and FOffsetY are not changed here.
void TMathListViewInfo::MoveBy(int ADX, int ADY)
{
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo())
            item->ViewInfo()->MoveWithScripts(ADX, ADY);
    }
    for (const TMathAtomPtr& clone : FCloneList) {
        if (clone->ViewInfo())
            clone->ViewInfo()->MoveWithScripts(ADX, ADY);
    }
}

// The left corners read the first item's kern and the right corners the last item's. An empty
// list, or an end item without a view info, gives 0.
int TMathListViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo)
{
    const auto& items = List().List();
    if (items.empty())
        return 0;
    const bool left = AArea == mkaTopLeft || AArea == mkaBottomLeft;
    TCustomMathViewInfo* info = (left ? items.front() : items.back())->ViewInfo();
    return info ? info->GetScriptCornerKern(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathListViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo())
            item->ViewInfo()->PrepareLayout(ALayoutInfo);
    }
}

// Bearings are reported only for a non-empty single-line list: the left one from the first item
// and the right one from the last. With more than one line, both stay 0. The variable named
// ignored takes the side that is not wanted.
void TMathListViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    ALeft = 0;
    ARight = 0;
    const auto& items = List().List();
    if (items.empty() || FLinesCount > 1)
        return;
    int ignored = 0;
    if (items.front()->ViewInfo())
        items.front()->ViewInfo()->GetScriptSideBearings(ALeft, ignored);
    if (items.back()->ViewInfo())
        items.back()->ViewInfo()->GetScriptSideBearings(ignored, ARight);
}

// Items and copies are placed at the list's own offset plus AX and AY. Hidden items are skipped,
// copies are always written, and copies come after all items in the output.
QString TMathListViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    // A long row writes megabytes: join the parts once instead of growing the text per item.
    QStringList parts;
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo() && !FHiddenAtBreak.contains(item.get()))
            parts += item->ViewInfo()->ToSVG(FOffsetX + AX, FOffsetY + AY, ALayoutInfo, ADefs);
    }
    for (const TMathAtomPtr& clone : FCloneList) {
        if (clone->ViewInfo())
            parts += clone->ViewInfo()->ToSVG(FOffsetX + AX, FOffsetY + AY, ALayoutInfo, ADefs);
    }
    return parts.join(QString());
}

void TMathListViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                 bool AColor, const TRect& AClip, bool AClipFlag)
{
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo() && !FHiddenAtBreak.contains(item.get()))
            item->ViewInfo()->Draw(FOffsetX + AX, FOffsetY + AY, ALayoutInfo, ABackground, AColor, AClip,
                                   AClipFlag);
    }
    for (const TMathAtomPtr& clone : FCloneList) {
        if (clone->ViewInfo())
            clone->ViewInfo()->Draw(FOffsetX + AX, FOffsetY + AY, ALayoutInfo, ABackground, AColor, AClip,
                                    AClipFlag);
    }
}

// The first item that reports a hit wins. A hit on a copy reports the copy's owner, which is the
// atom it was copied from, so the user selects the original operator.
bool TMathListViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo() && !FHiddenAtBreak.contains(item.get()) &&
            item->ViewInfo()->HitTest(AX, AY, AAtom))
            return true;
    }
    for (const TMathAtomPtr& clone : FCloneList) {
        if (clone->ViewInfo() && clone->ViewInfo()->HitTest(AX, AY, AAtom)) {
            AAtom = clone->Owner();
            return true;
        }
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}

// Drops the state of the last pass, including the copies that FCloneList owns, then clears every
// item's view info and sets the line count back to 0.
void TMathListViewInfo::Clear()
{
    TCustomMathViewInfo::Clear();
    FCloneList.clear();
    FHiddenAtBreak.clear();
    FTargets.clear();
    FOrdinaryBins.clear();
    for (const TMathAtomPtr& item : List().List()) {
        if (item->ViewInfo())
            item->ViewInfo()->Clear();
    }
    FLinesCount = 0;
}

// The order matters: offsets are reset, then style, then the view info is rebuilt, and the edit
// info is set up only when editing. An infinite width gives a limit width of 0, which BuildLines
// reads as no automatic breaking. The true flag lets only this top list break, because BuildLines
// clears it for the children.
TWidthLimit TMathListViewInfo::StartTopPass(const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                                            const TTeXSize& AMaxWidth)
{
    ResetOffsets();
    TMathAtomList& list = const_cast<TMathAtomList&>(List());
    list.ResetStyle();
    list.InitViewInfo(ALayoutInfo, TDrawInfoParams());
    if (ALayoutInfo.EditProperties)
        list.InitEditInfo(ALayoutInfo);
    return {AInfinityWidth ? 0 : AMaxWidth.DefaultSize(ALayoutInfo), true};
}

// A complete pass: reset, lay out under the limit, prepare, then read the full rectangle.
TLayoutData TMathListViewInfo::PrepareList(const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                                           const TTeXSize& AMaxWidth, TRect& ARect)
{
    const TWidthLimit limit = StartTopPass(ALayoutInfo, AInfinityWidth, AMaxWidth);
    const TLayoutData layout = CalcLayout(ALayoutInfo, limit);
    PrepareLayout(ALayoutInfo);
    ARect = GetFullRect();
    return layout;
}

// Calls BuildLines directly and skips GetBodyLayout, so the lines get no alignment offsets, no
// atom moves and no edit-info hand-off. The computed layout is thrown away.
std::unique_ptr<TLines> TMathListViewInfo::GetRawList(const TEquationLayoutInfo& ALayoutInfo,
                                                      bool AInfinityWidth, const TTeXSize& AMaxWidth)
{
    const TWidthLimit limit = StartTopPass(ALayoutInfo, AInfinityWidth, AMaxWidth);
    TLayoutData layout;
    return BuildLines(ALayoutInfo, limit, layout);
}

// Only prepares and measures, so it expects a pass such as GetRawList to have run already.
TRect TMathListViewInfo::GetRawRect(const TEquationLayoutInfo& ALayoutInfo)
{
    PrepareLayout(ALayoutInfo);
    return GetFullRect();
}

// Draws with background and colour enabled and no clip rectangle.
void TMathListViewInfo::DrawList(int AX, int AY, TEquationLayoutInfo& ALayoutInfo)
{
    const Qt::BGMode saved = ALayoutInfo.DC.BackgroundMode;
    ALayoutInfo.DC.BackgroundMode = Qt::TransparentMode;
    Draw(AX, AY, ALayoutInfo, true, true, TRect(), false);
    ALayoutInfo.DC.BackgroundMode = saved;
}

void TMathListViewInfo::DrawListClipped(int AX, int AY, const TRect& AClipRect,
                                        TEquationLayoutInfo& ALayoutInfo)
{
    const Qt::BGMode saved = ALayoutInfo.DC.BackgroundMode;
    ALayoutInfo.DC.BackgroundMode = Qt::TransparentMode;
    Draw(AX, AY, ALayoutInfo, true, true, AClipRect, true);
    ALayoutInfo.DC.BackgroundMode = saved;
}

QString TMathListViewInfo::ListAsSVG(int AX, int AY, QStringList& ADefs, TEquationLayoutInfo& ALayoutInfo)
{
    const Qt::BGMode saved = ALayoutInfo.DC.BackgroundMode;
    ALayoutInfo.DC.BackgroundMode = Qt::TransparentMode;
    QString text = ToSVG(AX, AY, ALayoutInfo, ADefs);
    ALayoutInfo.DC.BackgroundMode = saved;
    return text;
}
