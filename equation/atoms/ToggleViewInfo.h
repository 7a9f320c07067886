#pragma once

#include "equation/foundations/MathViewInfo.h"

class TMathToggleAtom;

// A window onto the shown alternative: its full box, scripts included, is the toggle's body.
// Without a shown alternative the body is empty and nothing is drawn.
class TMathToggleViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathToggleViewInfo(TMathToggleAtom* AAtom);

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

private:
    const TMathToggleAtom& Toggle() const;
    // The shown alternative's view info; null without one or before it is prepared.
    TCustomMathViewInfo* CurrentInfo() const;
};
