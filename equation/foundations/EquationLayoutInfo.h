#pragma once

#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathTypes.h"

#include <QPainterPath>
#include <QPoint>

class QPainter;
class TEquationProperties;
// Caret and selection display settings; no layout of this program receives any.
class TCustomEditEquationProperties;

// What a layout step draws on: the painter, its resolution and the text state that glyph
// drawing sets.
struct TDrawContext
{
    // The resolution comes from the screen's, which tests set.
    explicit TDrawContext(QPainter* APainter = nullptr);

    QPainter* Painter = nullptr;
    int PixelsPerInch = 96;
    TMathColor TextColor = 0x000000;
    Qt::BGMode BackgroundMode = Qt::TransparentMode;
};

// The context of every layout and drawing step. The drawing methods work in device
// pixels, leave the painter as they found it and draw nothing without an active painter.
struct TEquationLayoutInfo
{
    TDrawContext DC;
    int PixelsPerInch = 96;
    TEquationProperties* Properties = nullptr;
    TCustomEditEquationProperties* EditProperties = nullptr;

    static TEquationLayoutInfo Create(const TDrawContext& ADC, TEquationProperties* AProperties);

    void FillRectByColor(const TRect& ARect, TMathColor AColor) const;
    void FillRectAlphaByColor(const TRect& ARect, TMathColor AColor, quint8 Alpha) const;
    // The middle of the rectangle's pixel rows, from right to left.
    static void AddHorzLinePath(const TRect& ARect, QPainterPath& APath);
    // The middle of the rectangle's pixel columns, from bottom to top.
    static void AddVertLinePath(const TRect& ARect, QPainterPath& APath);
    static void AddLinePath(const TFloatPoint& APoint1, const TFloatPoint& APoint2, QPainterPath& APath);
    // A rule filling the rectangle: solid, dashed or dotted.
    void DrawHorzLine(const TRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle) const;
    void DrawVertLine(const TRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle) const;
    // AArrowSize is the arrow head's length in pixels (0.7 ex of the atom's font), its
    // width 0.7 of that.
    void DrawLine(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness, TMathColor AColor,
                  TMatrixLineStyle ALineStyle, bool ADrawEndArrow, double AArrowSize) const;
    void DrawSpaceArrow(const QPoint& APoint1, const QPoint& APoint2, int AThickness,
                        TMathColor AColor) const;
    // The three-sided mark of a visible space, with an arrow head at its end on request.
    void DrawOpenBox(const QPoint& APoint1, const QPoint& APoint2, TMathColor AColor, int AThickness,
                     bool AShowArrow) const;
    void DrawEllipse(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness,
                     TMathColor AColor) const;
    void DrawRoundedRect(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness,
                         TMathColor AColor) const;
    void DrawPath(int AThickness, TMathColor AColor, QPainterPath APath) const;
};
