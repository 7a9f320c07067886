#pragma once

#include "equation/foundations/MathViewInfo.h"

class TMathFracAtom;

// Lays out numerator and denominator by the font's fraction and stack constants and draws the
// rule; the slash kinds keep their slash glyph as draw info.
class TMathFracViewInfo : public TCustomMathAtomViewInfo
{
public:
    explicit TMathFracViewInfo(TMathFracAtom* AAtom);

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

    // Relative to the atom's position; empty for the stack and slash kinds.
    const TRect& FractionBarRect() const { return FFractionBarRect; }
    int NomShiftUp() const { return FNomShiftUp; }
    int DenomShiftDown() const { return FDenomShiftDown; }
    int BarOffsetX() const { return FBarOffsetX; }
    int BarOffsetY() const { return FBarOffsetY; }
    // The math axis as a y coordinate of the atom.
    int Axis() const { return FAxis; }

private:
    const TMathFracAtom& Fraction() const;
    // The child's view info; null without the child or before it is prepared.
    TCustomMathViewInfo* ChildInfo(int AIndex) const;
    TLayoutData RuleOrStackLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData* ANumerator,
                                  const TLayoutData* ADenominator, int AAxis, int AThickness);
    TLayoutData SkewedLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ANumerator,
                             const TLayoutData& ADenominator, int AAxis);
    TLayoutData LinearLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ANumerator,
                             const TLayoutData& ADenominator, int AThickness);
    void StretchSlash(const TEquationLayoutInfo& ALayoutInfo, int ASize);

    TRect FFractionBarRect;
    int FNomShiftUp = 0;
    int FDenomShiftDown = 0;
    int FBarOffsetX = 0;
    int FBarOffsetY = 0;
    int FAxis = 0;
};
