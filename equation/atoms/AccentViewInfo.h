#pragma once

#include "equation/atoms/BaseViewInfo.h"

#include <memory>

class TMathAccentAtom;
class TMathDrawInfo;

// The accent glyph placed by the font's math table: at the base's top accent attachment,
// lifted over bases taller than the accent base height, flattened over tall bases, or
// stretched to the base's width. Horizontal brackets put the scripts above and below.
class TMathAccentViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathAccentViewInfo(TMathAccentAtom* AAtom);
    ~TMathAccentViewInfo() override;

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    TLayoutData CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;

    // Null without an accent glyph; the stretched or flattened form after layout.
    const TMathDrawInfo* AccentDrawInfo() const { return FDrawInfo.get(); }
    int AccentOffsetX() const { return FAccentOffsetX; }
    int AccentOffsetY() const { return FAccentOffsetY; }

private:
    const TMathAccentAtom& Accent() const;
    void CreateAccentGlyph(const TEquationLayoutInfo& ALayoutInfo);
    TLayoutData LayOutBracketLimits(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit);

    std::unique_ptr<TMathDrawInfo> FDrawInfo;
    // A stretched or flattened glyph is made again before the next layout.
    bool FGlyphChanged = false;
    bool FShapeDtls = false;
    int FAccentOffsetX = 0;
    int FAccentOffsetY = 0;
};
