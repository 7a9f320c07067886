/*
 * Declares the view info that lays out a rule atom and paints its rectangle.
 */
#pragma once

#include "equation/foundations/MathViewInfo.h"

#include "gfx/TRect.h"

class TMathRuleAtom;

// The rule's rectangle relative to the atom's origin, filled in the atom's colour.
class TMathRuleViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathRuleViewInfo(TMathRuleAtom* AAtom);

    TRect GetRect() const override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Clear() override;

    // Holds the rectangle from the last layout, which is empty before layout and after `Clear`.
    const TRect& RuleRect() const { return FRuleRect; }

private:
    // Casts the owning atom, which this view info is always constructed for.
    const TMathRuleAtom& Rule() const;
    bool IsDrawn() const;

    // Written by `GetBodyLayout` with the baseline at y 0, and emptied by `Clear`.
    TRect FRuleRect;
};
