/*
 * Declares the view infos of space and kern atoms. The space view derives from the atom view info
 * so it can carry a mark glyph. The kern view derives from the plain view info and holds only a
 * marker. Both keep the marker measured during layout, and the space view also keeps the
 * alignment-point column.
 */
#pragma once

#include "equation/atoms/VisibleSpaceMarker.h"
#include "equation/foundations/MathViewInfo.h"

#include "gfx/TRect.h"

class TMathKernAtom;
class TMathSpaceAtom;

// A space's width, or the mark character of a break or zero space while its non-printing
// symbol is shown; the visible-space marker and the alignment-point column.
class TMathSpaceViewInfo : public TCustomMathAtomViewInfo
{
public:
    explicit TMathSpaceViewInfo(TMathSpaceAtom* AAtom);

    TRect GetRect() const override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;
    void SetAlignPointRect(int AX, int ATop, int ABottom) override;

    // The marker from the last layout; empty after Clear.
    const TVisibleSpaceMarker& Marker() const { return FMarker; }
    // The column set by SetAlignPointRect; empty until then and after Clear.
    const TRect& AlignPointRect() const { return FRect; }

private:
    const TMathSpaceAtom& Space() const;
    // Whether the space has a width the marker stands for.
    bool HasVisibleWidth() const;
    bool ShowsAlignPoint(const TEquationLayoutInfo& ALayoutInfo) const;

    // One unit wide, and nonempty only after SetAlignPointRect has run.
    TRect FRect;
    TVisibleSpaceMarker FMarker;
};

class TMathKernViewInfo : public TCustomMathViewInfo
{
public:
    explicit TMathKernViewInfo(TMathKernAtom* AAtom);

    TRect GetRect() const override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void Clear() override;

    const TVisibleSpaceMarker& Marker() const { return FMarker; }

private:
    TVisibleSpaceMarker FMarker;
};
