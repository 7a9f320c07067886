/*
 * Declares the placeholder's view info, bound to one placeholder atom. It overrides SVG export,
 * drawing and setup so that the dotted square is always sized but drawn only when visible.
 */
#pragma once

#include "equation/foundations/MathViewInfo.h"

class TMathPlaceholderAtom;

// The dotted square's box, drawn only when the placeholder's visibility rules allow it.
class TMathPlaceholderViewInfo : public TCustomMathAtomViewInfo
{
public:
    explicit TMathPlaceholderViewInfo(TMathPlaceholderAtom* AAtom);

    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

private:
    const TMathPlaceholderAtom& Placeholder() const;
};
