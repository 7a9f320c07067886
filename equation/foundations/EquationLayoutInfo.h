#pragma once

#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTypes.h"

#include <QPainterPath>
#include <QPoint>

class QColor;
class QPainter;
class QString;
class TEquationManager;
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
    // While set, glyphs add their outlines here instead of being painted.
    QPainterPath* RecordedPath = nullptr;
};

// A colour of the engine as the painter draws it; system colours become their current value.
QColor MathDrawingColor(TMathColor AColor, int AAlpha = 255);

// The context of every layout and drawing step. The drawing methods work in device
// pixels, leave the painter as they found it and draw nothing without an active painter.
struct TEquationLayoutInfo
{
    TDrawContext DC;
    int PixelsPerInch = 96;
    TEquationProperties* Properties = nullptr;
    TCustomEditEquationProperties* EditProperties = nullptr;

    static TEquationLayoutInfo Create(const TDrawContext& ADC, TEquationProperties* AProperties);

    // The properties' font size; the default size without properties.
    int FontsizeDouble() const;
    // The properties' font name; the default math font without properties.
    QString Fontname() const;
    // The manager of AFontname, falling back to the properties' font; that font's manager
    // for an empty name. Never null.
    TEquationManager* GetManager(const QString& AFontname) const;
    int GetMathConst(TEquationManager& AManager, TMathConst AConst, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx) const;
    // In display style at normal size, with the properties' font.
    int GetMathConstDefault(TMathConst AConst) const;
    int GetMathConst2(TEquationManager& AManager, TMathConst2 AConst) const;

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
    // The arrow head is 0.7 ex of the manager's font at that size long, its width 0.7 of that.
    void DrawLine(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness, TMathColor AColor,
                  TMatrixLineStyle ALineStyle, const TMathSizeEx& AMathSizeEx, TEquationManager& AManager,
                  TMathStyle AStyle, TMathSize AMathSize, bool ADrawEndArrow) const;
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
    void FillPath(TMathColor AColor, const QPainterPath& APath) const;
};
