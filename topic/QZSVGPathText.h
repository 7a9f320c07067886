#pragma once

#include <QString>

class QPainterPath;

// The path as SVG path data ("M x y L x y C ... Z"), numbers in the C locale with at most
// two decimals.
QString SVGPathText(const QPainterPath& Path);
