/*
 * Applies OMML run properties to an atom. The script and style pair becomes a math variant, and a
 * relative script-level change becomes an explicit style computed from the style the atom would
 * otherwise get.
 */
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathStyles.h"

namespace {

TMathVariant OmmlVariant(TOMMLSciptType AScriptType, TOMMLStyleType AStyleType)
{
    const bool bold = AStyleType == oltBold || AStyleType == oltBoldItalic;
    switch (AScriptType) {
    case ostDefault:
    case ostRoman:
        switch (AStyleType) {
        case oltNormal:
            return mvNormal;
        case oltBold:
            // Bold alone keeps the two plain scripts apart: roman gives mvBold and default gives
            // mvDefaultBold.
            return AScriptType == ostRoman ? mvBold : mvDefaultBold;
        case oltItalic:
            return mvItalic;
        case oltBoldItalic:
            return mvBoldItalic;
        default:
            return mvDefault;
        }
    case ostScript:
        return bold ? mvBoldScript : mvScript;
    case ostFraktur:
        return bold ? mvBoldFraktur : mvFraktur;
    case ostDoubleStruck:
        // Double-struck and monospace ignore the style type, so bold is dropped for them.
        return mvDoubleStruck;
    case ostSansSerif:
        return AStyleType == oltBold         ? mvBoldSansSerif
               : AStyleType == oltItalic     ? mvSansSerifItalic
               : AStyleType == oltBoldItalic ? mvSansSerifBoldItalic
                                             : mvSansSerif;
    case ostMonospace:
        return mvMonospace;
    default:
        return mvDefault;
    }
}

} // namespace

void TMathAtom::SetOMMLScriptStyle(TOMMLSciptType AScriptType, TOMMLStyleType AStyleType)
{
    const TMathVariant variant = OmmlVariant(AScriptType, AStyleType);
    // A variant equal to the atom's default is stored as mvDefault, so the atom keeps following
    // its default rather than pinning it.
    SetVariant(variant == GetDefVariant() ? mvDefault : variant);
}

void TMathAtom::SetOMMLStyleDifference(int AStyleChange, bool AIsDisplayStyle)
{
    FStyleSet = false;
    // A zero change means the atom inherits its style again.
    if (AStyleChange == 0) {
        FParentStyle = true;
        return;
    }
    // Without an owner, the starting style comes from AIsDisplayStyle alone.
    const TMathStyle start = FOwner            ? FOwner->GetChildStyle(*this)
                             : AIsDisplayStyle ? msDisplayStyle
                                               : msTextStyle;
    FParentStyle = false;
    FStyle = ChangeScriptLevel(start, AIsDisplayStyle, AStyleChange);
}
