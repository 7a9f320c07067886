/*
 * Resolves an atom's inherited look and link data by walking the FOwner chain from the atom toward
 * the root, and keeps the link bits of FProperties in step with the link texts. Each query stops
 * at the nearest atom that sets the value itself, so an explicit setting on a child hides any
 * setting on its owners. The hyperlink bit also chooses which of the two colour pairs the colour
 * accessors use. PassPropertiesTo copies explicit settings onto another atom only where that atom
 * still inherits.
 */
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAtom.h"

// Only the atom's own hyperlink bit counts here, so an atom inside a hyperlinked owner still reads
// FParentColor.
bool TMathAtom::ParentColorEx() const
{
    return FProperties.Contains(mapHyperlink) ? FParentHyperlinkColor : FParentColor;
}

void TMathAtom::SetParentColorEx(bool AValue)
{
    (FProperties.Contains(mapHyperlink) ? FParentHyperlinkColor : FParentColor) = AValue;
}

TMathColor TMathAtom::ColorEx() const
{
    return FProperties.Contains(mapHyperlink) ? FHyperlinkColor : FColor;
}

void TMathAtom::SetColorEx(TMathColor AValue)
{
    (FProperties.Contains(mapHyperlink) ? FHyperlinkColor : FColor) = AValue;
}

void TMathAtom::SetFontname(const TMathFontName& AFontname)
{
    FFontname = AFontname;
    FParentFontname = false;
}

// For example, an inheriting child under an owner with its own face returns that owner's face; if
// every atom up to the root inherits, ADefaultFontname is returned.
TMathFontName TMathAtom::GetFontname(const TMathFontName& ADefaultFontname) const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (!atom->FParentFontname)
            return atom->FFontname;
    }
    return ADefaultFontname;
}

TMathSizeEx TMathAtom::GetAtomSizeEx() const
{
    // An atom on the default size reports 1 em, whatever FAtomSizeEx holds.
    return FDefaultSize ? TMathSizeEx{1.0, sdEm} : FAtomSizeEx;
}

void TMathAtom::SetHyperlink(const QString& AText)
{
    FHyperlink = AText;
    // An empty text clears the bit, so setting "" removes the hyperlink from streaming and from
    // IsHyperlink.
    FProperties.SetIncluded(mapHyperlink, !AText.isEmpty());
}

void TMathAtom::SetTooltip(const QString& AText)
{
    FTooltip = AText;
    FProperties.SetIncluded(mapTooltip, !AText.isEmpty());
    // Text tooltip and tooltip math exclude each other: a non-empty text drops the math bit,
    // though FTooltipMath itself is kept until it is replaced.
    if (!AText.isEmpty())
        FProperties.Exclude(mapTooltipMath);
}

void TMathAtom::SetStatusLine(const QString& AText)
{
    FStatusLine = AText;
    FProperties.SetIncluded(mapStatusLine, !AText.isEmpty());
}

void TMathAtom::AddTooltipMath(TMathAtomPtr AAtom)
{
    // A null atom clears the math bit and, through AddTooltipMathEx, deletes the previous tooltip
    // math; the text tooltip bit is left alone in that case.
    FProperties.SetIncluded(mapTooltipMath, AAtom != nullptr);
    if (AAtom)
        FProperties.Exclude(mapTooltip);
    AddTooltipMathEx(std::move(AAtom));
}

void TMathAtom::AddTooltipMathEx(TMathAtomPtr AAtom)
{
    // The atom owns FTooltipMath as a raw pointer and deletes the old one before taking the new
    // one. No bit is changed here, so LoadData can call this after it has read the bits.
    delete FTooltipMath;
    FTooltipMath = AAtom.release();
}

bool TMathAtom::IsHyperlink(QString& AHyperlink) const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (atom->FProperties.Contains(mapHyperlink)) {
            AHyperlink = atom->FHyperlink;
            return true;
        }
    }
    return false;
}

bool TMathAtom::IsTooltip(QString& ATooltip, TMathAtom*& ATooltipMath) const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        // At each level the text tooltip is checked before tooltip math, so if both bits were set
        // the text would win; the first level with either bit ends the search.
        if (atom->FProperties.Contains(mapTooltip)) {
            ATooltip = atom->FTooltip;
            ATooltipMath = nullptr;
            return true;
        }
        if (atom->FProperties.Contains(mapTooltipMath)) {
            ATooltip.clear();
            ATooltipMath = atom->FTooltipMath;
            return true;
        }
    }
    return false;
}

bool TMathAtom::IsStatusLine(QString& AStatusLine) const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (atom->FProperties.Contains(mapStatusLine)) {
            AStatusLine = atom->FStatusLine;
            return true;
        }
    }
    return false;
}

TMathAtom* TMathAtom::GetTopToggle()
{
    // The search starts with the atom itself and returns null when neither it nor any owner has
    // alternatives.
    for (TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (atom->HasAlternatives())
            return atom;
    }
    return nullptr;
}

bool TMathAtom::IsOwner(const TMathAtom* AAtom) const
{
    // The chain starts at AAtom itself, so an atom counts as its own owner: a->IsOwner(a) is true.
    for (; AAtom; AAtom = AAtom->FOwner) {
        if (AAtom == this)
            return true;
    }
    return false;
}

bool TMathAtom::IsInList() const
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    // Being owned by a list is not enough: the list hook must also report that it holds this atom,
    // and a missing hook gives false.
    return FOwner && FOwner->IsAtomList() && hooks.ListContains && hooks.ListContains(*FOwner, *this);
}

std::vector<TMathAtom*> TMathAtom::GetOwners()
{
    std::vector<TMathAtom*> owners;
    // Inserting at the front yields the root first and this atom last, for example {root, row,
    // this}.
    for (TMathAtom* atom = this; atom; atom = atom->FOwner)
        owners.insert(owners.begin(), atom);
    return owners;
}

bool TMathAtom::IsInMatrix() const
{
    const auto& isMatrix = MathAtomKindHooks().IsMatrix;
    // The search starts at the owner, so an atom is in a matrix only if one of its owners is a
    // matrix. Without an IsMatrix hook the result is false.
    for (const TMathAtom* atom = FOwner; atom && isMatrix; atom = atom->FOwner) {
        if (isMatrix(*atom))
            return true;
    }
    return false;
}

bool TMathAtom::GetMatrixShowPlaceholders(bool& AValue) const
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    // Only the direct owner is asked, and on false AValue is left untouched.
    if (!FOwner || !hooks.IsMatrix || !hooks.MatrixShowPlaceholders || !hooks.IsMatrix(*FOwner))
        return false;
    AValue = hooks.MatrixShowPlaceholders(*FOwner);
    return true;
}

void TMathAtom::PassPropertiesTo(TMathAtom& AAtom) const
{
    if (!FParentStyle && AAtom.FParentStyle) {
        AAtom.FParentStyle = false;
        AAtom.FStyle = FStyle;
        AAtom.FStyleSet = false;
    }
    if (!FParentAlign && AAtom.FParentAlign) {
        AAtom.FParentAlign = false;
        AAtom.FAlign = FAlign;
    }
    if (!FParentColor && AAtom.FParentColor) {
        AAtom.FParentColor = false;
        AAtom.FColor = FColor;
    }
    if (!FParentHyperlinkColor && AAtom.FParentHyperlinkColor) {
        AAtom.FParentHyperlinkColor = false;
        AAtom.FHyperlinkColor = FHyperlinkColor;
    }
    if (!FParentBackground && AAtom.FParentBackground) {
        AAtom.FParentBackground = false;
        AAtom.FBackground = FBackground;
    }
    // SetFontname also clears the target's inherit flag.
    if (!FParentFontname && AAtom.FParentFontname)
        AAtom.SetFontname(FFontname);
    if (!FDefaultSize && AAtom.FDefaultSize) {
        AAtom.FDefaultSize = false;
        AAtom.FAtomSize = FAtomSize;
        AAtom.FAtomSizeEx = FAtomSizeEx;
    }
    // Link texts go through the setters so that the target's bits follow the text; tooltip math is
    // not passed on.
    if (FProperties.Contains(mapHyperlink) && !AAtom.FProperties.Contains(mapHyperlink))
        AAtom.SetHyperlink(FHyperlink);
    if (FProperties.Contains(mapStatusLine) && !AAtom.FProperties.Contains(mapStatusLine))
        AAtom.SetStatusLine(FStatusLine);
    if (FProperties.Contains(mapTooltip) && !AAtom.FProperties.Contains(mapTooltip))
        AAtom.SetTooltip(FTooltip);
}
