#pragma once

#include "equation/foundations/MathViewInfo.h"

#include <memory>
#include <vector>

class TMathFencedAtom;

// The items of a fenced group side by side with the spacing of a row, the delimiter glyphs
// around them and a separator glyph in each gap, all sized by the group's size kind.
class TMathFencedViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathFencedViewInfo(TMathFencedAtom* AAtom);
    ~TMathFencedViewInfo() override;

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

    TMathDrawInfo* LeftDrawInfo() const { return FLeftDrawInfo.get(); }
    TMathDrawInfo* RightDrawInfo() const { return FRightDrawInfo.get(); }
    // One per separator of the group (null for a 0 one); none for fewer than two items.
    const std::vector<std::unique_ptr<TMathDrawInfo>>& SepDrawInfos() const { return FSepDrawInfos; }
    int LeftOffsetX() const { return FLeftOffsetX; }
    int RightOffsetX() const { return FRightOffsetX; }
    // The x of the separator in each gap, relative to the group.
    const std::vector<int>& SepOffsetX() const { return FSepOffsetX; }

private:
    const TMathFencedAtom& Fenced() const;
    void CreateGlyphs(const TEquationLayoutInfo& ALayoutInfo);
    // The glyph of gap AIndex: the last separator's repeats; null for none.
    TMathDrawInfo* SepDrawInfo(int AIndex) const;
    void SizeGlyphs(const TEquationLayoutInfo& ALayoutInfo, int AHeight, int ADepth);
    // The glyphs with their x relative to the group, in drawing order.
    std::vector<std::pair<TMathDrawInfo*, int>> PlacedGlyphs() const;

    std::unique_ptr<TMathDrawInfo> FLeftDrawInfo;
    std::unique_ptr<TMathDrawInfo> FRightDrawInfo;
    std::vector<std::unique_ptr<TMathDrawInfo>> FSepDrawInfos;
    int FLeftOffsetX = 0;
    int FRightOffsetX = 0;
    std::vector<int> FSepOffsetX;
};
