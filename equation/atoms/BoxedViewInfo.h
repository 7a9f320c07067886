#pragma once

#include "equation/atoms/BaseViewInfo.h"

#include <QPoint>
#include <array>

class QPainterPath;
class TMathBoxedAtom;

// The base inside the rules of a boxed atom's notations, sized by the font's bar constants.
// Rectangles and points are pixels relative to the atom's position.
class TMathBoxedViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathBoxedViewInfo(TMathBoxedAtom* AAtom);

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    TRect GetRect() const override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    void GetSideBearings(int& ALeft, int& ARight) const override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    TRect GetBackgroundRect() const override;
    void Clear() override;

    // The straight rule of a side, bsLeft to bsStrikeH; the bottom rule carries the phasor
    // angle, the top rule the long division.
    const TRect& BoxRect(TBoxedSide ASide) const { return FBoxRects[ASide]; }
    int Thickness() const { return FThickness; }
    float PhasorWidth() const { return FPhasorWidth; }

private:
    const TMathBoxedAtom& Boxed() const;
    void ClearRules();
    TLayoutData LayOutRules(const TLayoutData& ABase, const TEquationLayoutInfo& ALayoutInfo);
    double StrokeInset() const;
    // The ends of the diagonals and the corners of the circle and the rounded box, moved
    // inwards so the strokes stay inside the box.
    void RisingEnds(QPointF& AFrom, QPointF& ATo) const;
    void FallingCorners(QPointF& ATopLeft, QPointF& ABottomRight) const;
    // The arrow head at the rising line's upper end, and where the line meets it.
    QPainterPath ArrowHead(const TEquationLayoutInfo& ALayoutInfo, QPointF& ALineEnd) const;
    QPainterPath PhasorPath() const;
    QPainterPath LongdivPath() const;

    std::array<TRect, bsStrikeH + 1> FBoxRects{};
    QPoint FBLTR1;
    QPoint FBLTR2;
    QPoint FTLBR1;
    QPoint FTLBR2;
    float FPhasorWidth = 0;
    float FLongdivWidth = 0;
    float FLongdivHeight = 0;
    int FThickness = 0;
    int FLeftGap = 0;
    int FRightGap = 0;
    int FTopGap = 0;
    int FBottomGap = 0;
};
