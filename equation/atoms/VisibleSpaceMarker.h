#pragma once

#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathColors.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class TEquationManager;
class TMathAtom;
struct TEquationLayoutInfo;
struct TRect;

// The open box or arrow that shows a space's width while non-printing marks are shown.
// Points are relative to the space's origin, y downwards.
struct TVisibleSpaceMarker
{
    bool Shown = false;
    int Thickness = 0;
    QPoint Start;
    QPoint End;

    // The marker of a space AWidth pixels wide (not 0), from the rule thickness, the axis
    // height and the lengths of 2 and 5 mu at the space's size.
    static TVisibleSpaceMarker Place(int AWidth, TMathSpaceDrawStyle AStyle, int AThickness, int AAxisHeight,
                                     int ATwoMu, int AFiveMu);
    // The marker of AAtom's space when its equation shows visible spaces; none otherwise.
    static TVisibleSpaceMarker Measure(int AWidth, TMathAtom& AAtom, TEquationManager& AManager,
                                       const TEquationLayoutInfo& ALayoutInfo);

    // AX, AY: the space's origin in device pixels.
    void Draw(const TEquationLayoutInfo& ALayoutInfo, int AX, int AY, TMathColor AColor) const;
    QString ToSVG(const TEquationLayoutInfo& ALayoutInfo, int AX, int AY, TMathColor AColor,
                  QStringList& ADefs) const;
    // ARect grown to hold both points at the origin AX, AY.
    TRect Widen(const TRect& ARect, int AX, int AY) const;
};
