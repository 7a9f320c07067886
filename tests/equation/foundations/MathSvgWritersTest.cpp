/*
 * Checks the SVG element builders. Each returns one self-closing element string for a rectangle, a
 * line with an optional dash pattern or arrow marker, an ellipse, a rounded rectangle or a path.
 * The rows show blue and red printed by name and other colors as #rrggbb hex.
 */
#include "equation/foundations/MathSvgWriters.h"

#include <gtest/gtest.h>

TEST(EqFoundationsSvgWriters, RectanglesAndRules)
{
    const TMathColor red = RgbToMathColor(0xFF0000);
    // A filled rectangle keeps its integer geometry. clMathNone fills as transparent.
    EXPECT_EQ(SVGFillRect(QRect(1, 2, 30, 4), red),
              QStringLiteral(R"svg(<rect x="1" y="2" width="30" height="4" fill="red"/>)svg"));
    EXPECT_EQ(SVGFillRect(QRect(0, 0, 5, 5), clMathNone),
              QStringLiteral(R"svg(<rect x="0" y="0" width="5" height="5" fill="transparent"/>)svg"));
    // A rule runs along the rectangle's middle at top + (height - 1) / 2, with a stroke as wide as
    // the height. Height 2 gives y 20.5, height 1 gives y 20, and x2 is left + width = 40.
    EXPECT_EQ(
        SVGHorzLine(QRect(10, 20, 30, 2), red, mlsSolidLine),
        QStringLiteral(R"svg(<line x1="10" y1="20.5" x2="40" y2="20.5" stroke="red" stroke-width="2"/>)svg"));
    // Dashed lines add the pattern 3 1, and dotted lines add 1 1.
    EXPECT_EQ(
        SVGHorzLine(QRect(10, 20, 30, 1), RgbToMathColor(0x123456), mlsDashLine),
        QStringLiteral(
            R"svg(<line x1="10" y1="20" x2="40" y2="20" stroke="#123456" stroke-width="1" stroke-dasharray="3 1"/>)svg"));
    // Vertical rules use the width the same way: x = 10 + (4 - 1) / 2 = 11.5, and y2 = 20 + 30 =
    // 50.
    EXPECT_EQ(
        SVGVertLine(QRect(10, 20, 4, 30), red, mlsDotLine),
        QStringLiteral(
            R"svg(<line x1="11.5" y1="20" x2="11.5" y2="50" stroke="red" stroke-width="4" stroke-dasharray="1 1"/>)svg"));
    // A zero-height rectangle or mlsNoLine gives no element at all.
    EXPECT_EQ(SVGHorzLine(QRect(10, 20, 30, 0), red, mlsSolidLine), QString());
    EXPECT_EQ(SVGVertLine(QRect(10, 20, 4, 30), red, mlsNoLine), QString());
    // Only the filled rectangle may be transparent.
    EXPECT_EQ(
        SVGLine(clMathNone, 1, 0, 0, 1, 1),
        QStringLiteral(R"svg(<line x1="0" y1="0" x2="1" y2="1" stroke="white" stroke-width="1"/>)svg"));
}

TEST(EqFoundationsSvgWriters, LinesShapesAndPaths)
{
    const TMathColor blue = RgbToMathColor(0x0000FF);
    // Fractional and negative coordinates print in their shortest form, without padding.
    EXPECT_EQ(
        SVGLine(blue, 2, 0.5, 1.25, 10, -3),
        QStringLiteral(R"svg(<line x1="0.5" y1="1.25" x2="10" y2="-3" stroke="blue" stroke-width="2"/>)svg"));
    // The arrow variants add marker-end pointing at the given marker id inside url(#...).
    EXPECT_EQ(
        SVGArrowLine(blue, 1, QStringLiteral("arrow1"), 0, 0, 5, 5),
        QStringLiteral(
            R"svg(<line x1="0" y1="0" x2="5" y2="5" stroke="blue" stroke-width="1" marker-end="url(#arrow1)"/>)svg"));
    EXPECT_EQ(
        SVGEllipse(blue, 1, 5, 5, 2.5, 1),
        QStringLiteral(
            R"svg(<ellipse cx="5" cy="5" rx="2.5" ry="1" fill="none" stroke="blue" stroke-width="1"/>)svg"));
    EXPECT_EQ(
        SVGRoundRect(blue, 3, 1, 2, 3, 4, 0.75),
        QStringLiteral(
            R"svg(<rect x="1" y="2" width="3" height="4" rx="0.75" fill="none" stroke="blue" stroke-width="3"/>)svg"));
    // Stroked paths get no fill, and filled paths get no stroke.
    EXPECT_EQ(SVGStrokePath(QStringLiteral("M0 0L1 1"), blue, 1),
              QStringLiteral(R"svg(<path d="M0 0L1 1" fill="none" stroke="blue" stroke-width="1"/>)svg"));
    EXPECT_EQ(
        SVGArrowPath(QStringLiteral("M0 0L1 1"), blue, 1, QStringLiteral("m")),
        QStringLiteral(
            R"svg(<path d="M0 0L1 1" fill="none" stroke="blue" stroke-width="1" marker-end="url(#m)"/>)svg"));
    EXPECT_EQ(SVGFillPath(QStringLiteral("M0 0Z"), blue),
              QStringLiteral(R"svg(<path d="M0 0Z" fill="blue"/>)svg"));
}
