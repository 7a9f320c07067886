/*
 * Resolves an atom's stored variant to the one it shows, and merges requested variants into the
 * stored one. mvDefault and mvDefaultBold act as placeholders that GetVariant resolves: numbers
 * resolve them to mvNormal and mvBold, letters to their character default (bolded for
 * mvDefaultBold). SetVariant overwrites the stored value, while TrySetVariant fills an unset
 * variant or combines with a set one when ACombine is true.
 */
#include "equation/atoms/CharacterAtoms.h"

#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathStyles.h"

namespace {

// A request reaches an atom whose variant is already set (not mvDefault).
TMathVariant CombinedSetVariant(TMathVariant AOwn, TMathVariant ARequested, bool ACombine)
{
    // Without combining, a variant that is already set wins over the request.
    if (!ACombine)
        return AOwn;
    // For mvDefaultBold the request goes first, so the bold is layered onto whatever was asked
    // for.
    if (AOwn == mvDefaultBold)
        return CombineMathVariant(ARequested, mvDefaultBold);
    return CombineMathVariant(AOwn, ARequested);
}

} // namespace

TMathVariant TMathNumberAtom::GetVariant() const
{
    if (FVariant == mvDefault)
        return mvNormal;
    if (FVariant == mvDefaultBold)
        return mvBold;
    return FVariant;
}

void TMathNumberAtom::SetVariant(TMathVariant AVariant)
{
    TMathAtom::SetVariant(AVariant);
    FVariant = AVariant;
}

void TMathNumberAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    // An unset number takes the request as it is.
    FVariant = FVariant == mvDefault ? AVariant : CombinedSetVariant(FVariant, AVariant, ACombine);
}

TMathVariant TMathAlphaAtom::GetVariant() const
{
    if (FVariant == mvDefault)
        return GetDefVariant();
    if (FVariant == mvDefaultBold)
        return CombineMathVariant(GetDefVariant(), mvDefaultBold);
    return FVariant;
}

TMathVariant TMathAlphaAtom::GetDefVariant() const
{
    return GetDefaultCharVariant(FValue);
}

void TMathAlphaAtom::SetVariant(TMathVariant AVariant)
{
    TMathAtom::SetVariant(AVariant);
    FVariant = AVariant;
}

void TMathAlphaAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    // An unset letter takes the request only when it differs from the letter's default. A request
    // equal to the default leaves mvDefault, so the letter keeps following its default.
    if (FVariant != mvDefault)
        FVariant = CombinedSetVariant(FVariant, AVariant, ACombine);
    else if (AVariant != GetDefVariant())
        FVariant = AVariant;
}
