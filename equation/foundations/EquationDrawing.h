#pragma once

#include "equation/foundations/LayoutData.h"

#include <QPainterPath>

// The corner diameter of that outline for a box of that size: three times the thickness,
// narrowed to fit the box.
double MathRoundedCornerDiameter(double AWidth, double AHeight, int AThickness);
// The outline DrawRoundedRect strokes: four quarter arcs of a corner diameter of three
// times the thickness, narrowed to fit the box.
QPainterPath MathRoundedRectPath(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness);
