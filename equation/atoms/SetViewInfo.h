#pragma once

#include "equation/atoms/BaseViewInfo.h"

class TMathSetAtom;

// Sets the over atom above the base and the under atom below it by the font's limit
// constants; a decoration wider than the base widens the body and the base moves by its own
// alignment. Position, drawing, SVG and hit tests reach all three children.
class TMathSetViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathSetViewInfo(TMathSetAtom* AAtom);

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    void ResetOffsets() override;
    TRect GetRect() const override;
    void MoveBy(int ADX, int ADY) override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    bool IsPointInside(int AX, int AY, TMathAtom*& AAtom) const override;
    void Clear() override;

    // The over atom's bottom edge and the under atom's top edge as y of the atom's baseline.
    int OverY() const { return FOverY; }
    int UnderY() const { return FUnderY; }

private:
    const TMathSetAtom& Set() const;
    // The over and under atoms' view infos, each null when the child is missing or unprepared.
    TCustomMathViewInfo* OverInfo() const;
    TCustomMathViewInfo* UnderInfo() const;
    // A font constant at the size and style of AChild instead of the atom's.
    int ChildMathConst(const TEquationLayoutInfo& ALayoutInfo, const TMathAtom& AChild,
                       TMathConst AConst) const;

    int FOverY = 0;
    int FUnderY = 0;
};
