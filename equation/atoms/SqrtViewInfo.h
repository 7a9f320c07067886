#pragma once

#include "equation/foundations/MathViewInfo.h"

#include "gfx/TRect.h"

class TMathSqrtAtom;

// The radical sign (a size variant or an assembly grown over the radicand), the vinculum
// and the radicand, with the degree in the notch. A degree wider than the notch pushes the
// rest right by RadicalOffsetX.
class TMathSqrtViewInfo : public TCustomMathAtomViewInfo
{
public:
    explicit TMathSqrtViewInfo(TMathSqrtAtom* AAtom);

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
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;

    // The vinculum relative to the atom's origin, before RadicalOffsetX.
    const TRect& SqrtRect() const { return FSqrtRect; }
    int RadicalOffsetX() const { return FRadicalOffsetX; }
    // How far a sign glyph sits below the atom's baseline (an assembly carries its own depth).
    int SignShiftY() const { return FSignShiftY; }

private:
    const TMathSqrtAtom& Sqrt() const;
    // A layout starts again from the sign's own glyph, which an earlier layout may have
    // replaced by a variant or an assembly.
    void RestoreSign(const TEquationLayoutInfo& ALayoutInfo);
    // A glyph as it is: its bottom goes to the radicand's depth plus half the surplus. AReal
    // is set to the glyph's measured height; the sign width and body depth are returned.
    void PlaceGlyph(const TLayoutData& ARadicand, int ANeed, int AThickness, int& AReal, int& AWidth,
                    int& ADepth);
    // An assembly of the sign's parts for ANeed pixels; false when the font has none.
    bool PlaceAssembly(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ARadicand, int ANeed,
                       int AThickness, int& AReal, int& AWidth, int& ADepth);

    TRect FSqrtRect;
    int FRadicalOffsetX = 0;
    int FSignShiftY = 0;
    bool FShapeDtls = false;
    quint16 FBaseGlyphId = 0;
};
