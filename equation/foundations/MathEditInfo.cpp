/*
 * Counts the caret stops of one atom. A token has one base stop, or one per inner stop; a
 * non-token has none. Scripts add their own stops, and the before-item and after-item stops add
 * two. UpdateAllStopProperties recounts the subtree, then each owner in turn. The token subclass
 * counts inner stops from the drawn glyphs or from the text, and puts the after-item stop inside
 * its own count.
 */
#include "equation/foundations/MathEditInfo.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtom.h"

TCustomMathEditInfo::TCustomMathEditInfo(TMathAtom* AAtom) : FAtom(AAtom) {}

TCustomMathEditInfo::~TCustomMathEditInfo() = default;

bool TCustomMathEditInfo::IsBodyOnly() const
{
    return !FAtom->HaveScripts() && !HasInnerStops();
}

// A script whose flag is off gets one extra position for its after-item stop. FStops 3 with the
// flag off adds 4.
int TCustomMathEditInfo::ScriptStops(const TMathAtom* AScript)
{
    const TCustomMathEditInfo* info = AScript ? AScript->EditInfo() : nullptr;
    if (!info)
        return 0;
    return info->FAfterItemStopInclude ? info->FStops : info->FStops + 1;
}

int TCustomMathEditInfo::CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties)
{
    if (!FAtom->IsToken())
        return 0;
    return HasInnerStops() ? CountInnerStops(ACanUseViewInfo, AProperties) : 1;
}

void TCustomMathEditInfo::CountStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties)
{
    FBaseStops = CountBaseStops(ACanUseViewInfo, AProperties);
    FStops = FBaseStops;
    // A body-only atom adds neither scripts nor the before-item and after-item positions.
    if (IsBodyOnly())
        return;
    for (const TMathAtom* script :
         {FAtom->PreSubscript(), FAtom->PreSuperscript(), FAtom->Subscript(), FAtom->Superscript()})
        FStops += ScriptStops(script);
    // The before-item and after-item stops. A body of 1 with one subscript of 2 stops (flag off)
    // totals 1 + 3 + 2 = 6.
    FStops += 2;
}

void TCustomMathEditInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo)
{
    UpdateStopProperties(true, ALayoutInfo.Properties);
}

void TCustomMathEditInfo::UpdateStopProperties(bool ACanUseViewInfo,
                                               const TCustomEquationProperties* AProperties)
{
    CountStops(ACanUseViewInfo, AProperties);
    // The base clears the flag; the token subclass sets it again after this call.
    FAfterItemStopInclude = false;
}

void TCustomMathEditInfo::UpdateAllStopProperties(const TCustomEquationProperties* AProperties)
{
    // Recounts without view info. Owners are recounted afterwards, because their totals read the
    // scripts' counts.
    FAtom->ForEachAtomBackward([AProperties](TMathAtom& AAtom) {
        if (TCustomMathEditInfo* info = AAtom.EditInfo())
            info->UpdateStopProperties(false, AProperties);
        return false;
    });
    for (TMathAtom* owner = FAtom->Owner(); owner; owner = owner->Owner()) {
        if (TCustomMathEditInfo* info = owner->EditInfo())
            info->UpdateStopProperties(false, AProperties);
    }
}

int TCustomMathAtomEditInfo::CountInnerStops(bool ACanUseViewInfo,
                                             const TCustomEquationProperties* /*AProperties*/)
{
    // With view info, the draw info's glyph count is used, or 0 when there is none.
    if (ACanUseViewInfo) {
        const auto* view = dynamic_cast<const TCustomMathAtomViewInfo*>(FAtom->ViewInfo());
        return view && view->DrawInfo() ? view->DrawInfo()->GlyphsCount() : 0;
    }
    // toUcs4 counts code points, so a surrogate pair counts as one stop.
    return int(FAtom->GetStringValue().toUcs4().size());
}

int TCustomMathAtomEditInfo::GetInnerStopX(int AIndex) const
{
    const auto* view = dynamic_cast<const TCustomMathAtomViewInfo*>(FAtom->ViewInfo());
    return view && view->DrawInfo() ? view->DrawInfo()->GetShift(AIndex) : 0;
}

void TCustomMathAtomEditInfo::UpdateStopProperties(bool ACanUseViewInfo,
                                                   const TCustomEquationProperties* AProperties)
{
    TCustomMathEditInfo::UpdateStopProperties(ACanUseViewInfo, AProperties);
    // Set after the base call, which would otherwise leave it false.
    FAfterItemStopInclude = HasInnerStops();
}
