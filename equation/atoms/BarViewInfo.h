#pragma once

#include "equation/atoms/BaseViewInfo.h"

class TMathBarAtom;

// The base with a rule over or under it, sized by the font's bar constants.
class TMathBarViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathBarViewInfo(TMathBarAtom* AAtom);

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    TRect GetRect() const override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    void GetSideBearings(int& ALeft, int& ARight) const override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Clear() override;

    // Relative to the atom's position.
    const TRect& BarRect() const { return FBarRect; }

private:
    const TMathBarAtom& Bar() const;

    TRect FBarRect;
};
