/*
 * Works out the style, variant and operator-size rules used while laying out formulas. The style
 * helpers rely on the enumeration order display, text, script and script-script, each followed by
 * its cramped form, so a level comes from comparing ordinals and crampedness from parity.
 * ChangeScriptLevel moves between levels while carrying the cramped bit along, CombineMathVariant
 * merges a requested variant into the current one, and the operator functions scale by fixed
 * ratios.
 */
#include "equation/foundations/MathStyles.h"

#include "core/delphi/Rounding.h"

namespace {

int StyleScriptLevel(TMathStyle AStyle)
{
    // Display and text styles with their cramped forms are level 0, and everything above
    // msScriptStyleCramped is level 2.
    if (AStyle <= msTextStyleCramped)
        return 0;
    if (AStyle <= msScriptStyleCramped)
        return 1;
    return 2;
}

bool IsCrampedStyle(TMathStyle AStyle)
{
    // Every cramped style has an odd ordinal, just after its uncramped form.
    return AStyle % 2 == 1;
}

TMathStyle StyleKeepingCramped(TMathStyle ABase, TMathStyle AFrom)
{
    // Adds 1 to a base uncramped style when AFrom is cramped, so the result keeps the cramping.
    return TMathStyle(ABase + (IsCrampedStyle(AFrom) ? 1 : 0));
}

} // namespace

int ScriptLevelDiff(TMathStyle AStyle1, TMathStyle AStyle2)
{
    return StyleScriptLevel(AStyle1) - StyleScriptLevel(AStyle2);
}

TMathStyle ChangeScriptLevel(TMathStyle AStyle, bool ADisplay, int ALevelChange)
{
    // Unknown styles and a zero change are returned as they are.
    if (AStyle > msScriptScriptStyleCramped || ALevelChange == 0)
        return AStyle;
    const int level = StyleScriptLevel(AStyle);
    if (ALevelChange < 0) {
        // From level 0, -1 goes to script; -2, or any negative change from level 1, goes to
        // script-script; level 2 cannot go deeper. For example msScriptStyleCramped with -1 gives
        // msScriptScriptStyleCramped.
        if (level == 0 && ALevelChange == -1)
            return StyleKeepingCramped(msScriptStyle, AStyle);
        if (level < 2)
            return StyleKeepingCramped(msScriptScriptStyle, AStyle);
        return AStyle;
    }
    // From level 2, +1 goes to script; +2, or any positive change from level 1, goes to display or
    // text as ADisplay says; level 0 stays.
    if (level == 2 && ALevelChange == 1)
        return StyleKeepingCramped(msScriptStyle, AStyle);
    if (level > 0)
        return StyleKeepingCramped(ADisplay ? msDisplayStyle : msTextStyle, AStyle);
    return AStyle;
}

TMathVariant CombineMathVariant(TMathVariant ACurrent, TMathVariant ARequested)
{
    // The default bold counts as plain bold here.
    const bool bold = ARequested == mvBold || ARequested == mvDefaultBold;
    switch (ACurrent) {
    case mvNormal:
        if (bold)
            return mvBold;
        if (ARequested == mvItalic || ARequested == mvBoldItalic)
            return ARequested;
        break;
    case mvBold:
        if (ARequested == mvItalic)
            return mvBoldItalic;
        if (ARequested == mvScript)
            return mvBoldScript;
        if (ARequested == mvFraktur)
            return mvBoldFraktur;
        break;
    case mvItalic:
        if (bold)
            return mvBoldItalic;
        if (ARequested == mvSansSerif)
            return mvSansSerifItalic;
        if (ARequested == mvBoldSansSerif)
            return mvSansSerifBoldItalic;
        break;
    case mvScript:
        if (bold)
            return mvBoldScript;
        break;
    case mvFraktur:
        if (bold)
            return mvBoldFraktur;
        break;
    case mvSansSerif:
        if (bold)
            return mvBoldSansSerif;
        if (ARequested == mvItalic)
            return mvSansSerifItalic;
        if (ARequested == mvBoldItalic)
            return mvSansSerifBoldItalic;
        break;
    case mvBoldSansSerif:
        if (ARequested == mvItalic)
            return mvSansSerifBoldItalic;
        break;
    case mvSansSerifItalic:
        if (bold)
            return mvSansSerifBoldItalic;
        break;
    default:
        break;
    }
    // Any pair not listed keeps the current variant, so mvBold with mvSansSerif stays mvBold and
    // mvNormal with mvScript stays mvNormal.
    return ACurrent;
}

namespace {

struct TOperatorSizeRatio
{
    int numerator;
    int denominator;
};

// osNormal to osLarge4; osCustom keeps the length.
constexpr TOperatorSizeRatio OperatorSizeRatios[] = {{1, 1}, {6, 5}, {138, 85}, {174, 85}, {42, 17}};

} // namespace

double OperatorSizeFactor(TOperatorSize ASize)
{
    // osCustom and anything past it do not scale.
    if (ASize > osLarge4)
        return 1;
    const TOperatorSizeRatio ratio = OperatorSizeRatios[ASize];
    return double(ratio.numerator) / ratio.denominator;
}

int ScaleToOperatorSize(TOperatorSize ASize, int ALength)
{
    if (ASize == osNormal || ASize > osLarge4)
        return ALength;
    const TOperatorSizeRatio ratio = OperatorSizeRatios[ASize];
    // For example a length of 85 at the third ratio, 138/85, gives 138.
    return delphi::MulDiv(ALength, ratio.numerator, ratio.denominator);
}
