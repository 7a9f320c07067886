#pragma once

#include "equation/foundations/MathViewInfo.h"

#include <memory>

class TMathMatrixAtom;

// Lays out a matrix by TeX's rules: rows of cells at least a baseline distance and a gap
// apart, columns likewise, extra gaps around horizontal and vertical rules, the whole placed
// against the baseline by its vertical alignment, with stretched delimiters around it. The
// positions of cells, rules and delimiters are kept in their view infos.
class TMathMatrixViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathMatrixViewInfo(TMathMatrixAtom* AAtom);
    ~TMathMatrixViewInfo() override;

    void ResetOffsets() override;
    TRect GetRect() const override;
    void MoveBy(int ADX, int ADY) override;
    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    bool IsPointInside(int AX, int AY, TMathAtom*& AAtom) const override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;

    TMathDrawInfo* LeftDrawInfo() const { return FLeftDrawInfo.get(); }
    TMathDrawInfo* RightDrawInfo() const { return FRightDrawInfo.get(); }
    // The delimiters' left edges and baselines relative to the matrix's position.
    int LeftOffsetX() const { return FLeftOffsetX; }
    int LeftOffsetY() const { return FLeftOffsetY; }
    int RightOffsetX() const { return FRightOffsetX; }
    int RightOffsetY() const { return FRightOffsetY; }

private:
    TMathMatrixAtom& Matrix() const;
    void CreateDelimiters(const TEquationLayoutInfo& ALayoutInfo);
    // Stretches the delimiter to the body and centres it on it; answers its width.
    int PlaceDelimiter(const TEquationLayoutInfo& ALayoutInfo, std::unique_ptr<TMathDrawInfo>& AInfo,
                       int ABodyHeight, int ABodyTotal, TLayoutData& ALayout, int& AOffsetY);

    std::unique_ptr<TMathDrawInfo> FLeftDrawInfo;
    std::unique_ptr<TMathDrawInfo> FRightDrawInfo;
    int FLeftOffsetX = 0;
    int FLeftOffsetY = 0;
    int FRightOffsetX = 0;
    int FRightOffsetY = 0;
};
