#pragma once

#include "equation/foundations/MathColors.h"

#include <QRect>
#include <QString>

// SVG elements of drawn equations. Rectangles are left, top, width and height in
// whole pixels; other coordinates may be fractions. Only the filled rectangle may be
// transparent.
QString SVGFillRect(const QRect& ARect, TMathColor AColor);
// A rule as wide as the rectangle, drawn along its middle; nothing without a style or height.
QString SVGHorzLine(const QRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle);
QString SVGVertLine(const QRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle);
QString SVGLine(TMathColor AColor, int AWidth, double AX1, double AY1, double AX2, double AY2);
QString SVGArrowLine(TMathColor AColor, int AWidth, const QString& AMarkerId, double AX1, double AY1,
                     double AX2, double AY2);
QString SVGEllipse(TMathColor AColor, int AWidth, double ACX, double ACY, double ARX, double ARY);
QString SVGRoundRect(TMathColor AColor, int AWidth, double AX, double AY, double AW, double AH,
                     double ARadius);
QString SVGStrokePath(const QString& APathData, TMathColor AColor, int AWidth);
QString SVGArrowPath(const QString& APathData, TMathColor AColor, int AWidth, const QString& AMarkerId);
QString SVGFillPath(const QString& APathData, TMathColor AColor);
