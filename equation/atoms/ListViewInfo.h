#pragma once

#include "equation/atoms/ListViewInfoLines.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathViewInfo.h"

#include <unordered_map>
#include <unordered_set>

class TEquationProperties;
class TMathAtomList;

// The sides of a binary operator that are spaced as those of an ordinary atom.
struct TOrdinaryBinSides
{
    bool Left = false;
    bool Right = false;
};

// Lays out one atom list: stretches its delimiters, spaces its atoms by their TeX classes,
// breaks it into lines and stacks them. Only the list a layout pass starts at breaks lines
// automatically; the operators copied to line starts live here until the next pass.
class TMathListViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathListViewInfo(TMathAtomList* AAtom);
    ~TMathListViewInfo() override;

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    void GetOffset(int& AX, int& AY) const override;
    void ResetOffsets() override;
    TRect GetRect() const override;
    void MoveBy(int ADX, int ADY) override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    void GetSideBearings(int& ALeft, int& ARight) const override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    bool IsPointInside(int AX, int AY, TMathAtom*& AAtom) const override;
    void Clear() override;

    int LinesCount() const { return FLinesCount; }
    bool IsEmpty() const { return FLayoutData.Height == 0 && FLayoutData.Depth == 0; }
    const std::vector<TMathAtomPtr>& Clones() const { return FCloneList; }

    // A full layout pass of a top list; ARect gets the list's full rectangle.
    TLayoutData PrepareList(const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                            const TTeXSize& AMaxWidth, TRect& ARect);
    // The same preparation, then the lines as built, neither placed nor moved.
    std::unique_ptr<TLines> GetRawList(const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                                       const TTeXSize& AMaxWidth);
    TRect GetRawRect(const TEquationLayoutInfo& ALayoutInfo);
    // AY is the first line's baseline.
    void DrawList(int AX, int AY, TEquationLayoutInfo& ALayoutInfo);
    void DrawListClipped(int AX, int AY, const TRect& AClipRect, TEquationLayoutInfo& ALayoutInfo);
    QString ListAsSVG(int AX, int AY, QStringList& ADefs, TEquationLayoutInfo& ALayoutInfo);

    std::unique_ptr<TLines> BuildLines(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit,
                                       TLayoutData& ALayout);
    // Places the line's atoms left to right with their spacing and sets the line's box.
    void LayoutLine(TLineInfo& ALine, const TEquationLayoutInfo& ALayoutInfo) const;
    // An atom that an automatic break left on no line: it is neither drawn nor hit.
    void HideAtBreak(const TMathAtom* AAtom) { FHiddenAtBreak.insert(AAtom); }
    // A laid-out copy of AAtom for a line start; a subtraction sign may become a plus sign.
    TMathAtom* CloneForBreak(TMathAtom& AAtom, const TEquationLayoutInfo& ALayoutInfo, bool& AChanged,
                             TLayoutData& ALayout);

private:
    const TMathAtomList& List() const;
    // The class that spaces AAtom's side (1 left, 2 right): a binary operator of the list
    // that has nothing to operate on there counts as ordinary.
    TMathAtomClass SpacingClass(const TMathAtom& AAtom, int ASide) const;
    // Resets, initialises and sizes the tree for a pass at the top; the limit of that pass.
    TWidthLimit StartTopPass(const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                             const TTeXSize& AMaxWidth);
    void PlaceLinesVertically(TLines& ALines, const TEquationLayoutInfo& ALayoutInfo, TLayoutData& ALayout,
                              bool AWithOffsets) const;
    void StretchItems(const TEquationLayoutInfo& ALayoutInfo, std::vector<TLayoutData>& ABoxes,
                      std::vector<int>& AKinds);
    std::unique_ptr<TLines> DistributeForcedBreaks(const TEquationLayoutInfo& ALayoutInfo,
                                                   const std::vector<TLayoutData>& ABoxes);

    std::vector<TMathAtomPtr> FCloneList;
    std::unordered_set<const TMathAtom*> FHiddenAtBreak;
    int FLinesCount = 0;
    // The stretch targets of the last pass, so that copies stretch like their originals.
    std::unordered_map<const TMathAtom*, TLayoutData> FTargets;
    // The binary operators spaced as ordinary, decided on the whole list before it breaks;
    // a copy made at a break counts as its original.
    std::unordered_map<const TMathAtom*, TOrdinaryBinSides> FOrdinaryBins;
    TWidthLimit FChildLimit;
};

// The properties a layout reads: the layout info's, or the defaults without them.
const TEquationProperties& ListLayoutProperties(const TEquationLayoutInfo& ALayoutInfo);
// The inter-atom space in mu between a right-edge and a left-edge class at a style.
int InterAtomMuSpace(TMathAtomClass ALeft, TMathAtomClass ARight, TMathStyle AStyle);
// The binary operators of a row that have no operand on a side and are spaced as ordinary.
std::unordered_map<const TMathAtom*, TOrdinaryBinSides>
FindOrdinaryBins(const std::vector<TMathAtomPtr>& AItems);
