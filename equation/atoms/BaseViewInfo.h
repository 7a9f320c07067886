#pragma once

#include "equation/foundations/MathViewInfo.h"

class TMathBaseAtom;

// The base's complete layout, scripts included, is the atom's body; position, drawing, SVG and
// hit tests go on to the base's view info. Descendants override what they change.
class TMathBaseViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathBaseViewInfo(TMathBaseAtom* AAtom);

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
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

protected:
    const TMathBaseAtom& BaseAtom() const;
    // The base's view info; null without a base or before the base is prepared.
    TCustomMathViewInfo* BaseInfo() const;
};
