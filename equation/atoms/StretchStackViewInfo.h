#pragma once

#include "equation/foundations/MathViewInfo.h"

class TMathStretchStackAtom;

// Stretches the character to the wider of the over and under atoms and sets them above and
// below it by the font's stretch-stack constants. The draw info is the character.
class TMathStretchStackViewInfo : public TCustomMathAtomViewInfo
{
public:
    explicit TMathStretchStackViewInfo(TMathStretchStackAtom* AAtom);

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
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;

    // Where the character starts inside the body when it stays narrower than the children.
    int CharOffsetX() const { return FCharOffsetX; }
    // The math axis as a y coordinate of the atom.
    int Axis() const { return FAxis; }

private:
    const TMathStretchStackAtom& Stack() const;
    // 0 the over atom, 1 the under atom; null without the child or before it is prepared.
    TCustomMathViewInfo* ChildInfo(int AIndex) const;
    void CreateCharGlyph(const TEquationLayoutInfo& ALayoutInfo);

    int FCharOffsetX = 0;
    int FAxis = 0;
    bool FShapeDtls = false;
    // A stretched character is made again before the next layout, which may be narrower.
    bool FGlyphChanged = false;
};
