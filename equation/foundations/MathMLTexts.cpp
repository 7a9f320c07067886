/*
 * Turns the engine's style, size, variant, atom-class and length-unit enumerations into MathML
 * tags and attribute text through fixed tables indexed by ordinal. EnumMathMLTextAt returns an
 * empty string for any ordinal past the end of its table, and MathMLValueAttribute drops an
 * attribute whose value is empty. Together these make an empty table entry, or an out-of-range
 * value, produce no output at all rather than an empty attribute. The static_asserts tie each
 * table's length to its enumeration, so adding an enumeration value without its text fails to
 * compile.
 */
#include "equation/foundations/MathMLTexts.h"

#include <iterator>
#include <span>

namespace {

QString EnumMathMLTextAt(std::span<const char* const> ATexts, unsigned AOrdinal)
{
    // Guards against ordinals beyond the table, such as custom values, which then produce an empty
    // string.
    if (AOrdinal >= ATexts.size())
        return {};
    return QString::fromLatin1(ATexts[AOrdinal]);
}

QString MathMLValueAttribute(const char* AName, const QString& AValue)
{
    // An empty value removes the whole attribute, so callers can append the result
    // unconditionally.
    if (AValue.isEmpty())
        return {};
    return QLatin1String(AName) + QLatin1String("=\"") + AValue + QLatin1Char('"');
}

// Indexed by TMathMLUnit: the absolute and font units, percent, the empty base-size name, the
// box-relative units and their percent forms, and then the named spaces from 1 to 7 mu followed by
// their negatives, in the order that NamedSpaceMu and IsNamedSpace assume.
constexpr const char* MathMLUnitNames[] = {"pt",
                                           "pc",
                                           "in",
                                           "cm",
                                           "mm",
                                           "ex",
                                           "em",
                                           "px",
                                           "%",
                                           "",
                                           "height",
                                           "depth",
                                           "width",
                                           "%height",
                                           "%depth",
                                           "%width",
                                           "veryverythinmathspace",
                                           "verythinmathspace",
                                           "thinmathspace",
                                           "mediummathspace",
                                           "thickmathspace",
                                           "verythickmathspace",
                                           "veryverythickmathspace",
                                           "negativeveryverythinmathspace",
                                           "negativeverythinmathspace",
                                           "negativethinmathspace",
                                           "negativemediummathspace",
                                           "negativethickmathspace",
                                           "negativeverythickmathspace",
                                           "negativeveryverythickmathspace"};
// The last enumeration value must be the final negative space, so the table covers every unit.
static_assert(std::size(MathMLUnitNames) == mmuNeg7MuSpace + 1);

} // namespace

QString MathStyleToMStyleTag(TMathStyle AStyle)
{
    // Each style sits next to its cramped form, so both share one tag; MathML has no cramped
    // attribute, and the cramping is lost on output.
    static constexpr const char* tags[] = {"<mstyle displaystyle=\"true\" scriptlevel=\"0\">",
                                           "<mstyle displaystyle=\"false\" scriptlevel=\"0\">",
                                           "<mstyle displaystyle=\"false\" scriptlevel=\"1\">",
                                           "<mstyle displaystyle=\"false\" scriptlevel=\"2\">"};
    // Ordinals past the last cramped script-script style get no tag.
    if (AStyle > msScriptScriptStyleCramped)
        return {};
    // Halving the ordinal pairs a style with its cramped form, so msScriptStyle and
    // msScriptStyleCramped both give the scriptlevel 1 tag.
    return QString::fromLatin1(tags[AStyle / 2]);
}

QString MathSizeToMStyleTag(TMathSize ASize, const QString& ACustomText)
{
    // The small step is written 0.85em, not the 0.8 of the size scale.
    static constexpr const char* sizes[] = {"0.5em",   "0.6em",   "0.6em",  "0.7em", "0.73em",
                                            "0.85em",  "0.9em",   "1em",    "1.2em", "1.44em",
                                            "1.728em", "2.074em", "2.488em"};
    // One text for each named step; msCustom takes the caller's text instead.
    static_assert(std::size(sizes) == msCustom);
    QString value;
    if (ASize == msCustom)
        value = ACustomText;
    else if (ASize < msCustom)
        value = QString::fromLatin1(sizes[ASize]);
    else
        return {};
    return QLatin1String("<mstyle mathsize=\"") + value + QLatin1String("\">");
}

QString MathVariantToMathMLAttr(TMathVariant AVariant, bool AItalicByDefault)
{
    // The two leading empty entries write no attribute, so characters with those variants keep
    // their default MathML rendering.
    static constexpr const char* values[] = {"",
                                             "",
                                             "normal",
                                             "bold",
                                             "italic",
                                             "bold-italic",
                                             "double-struck",
                                             "bold-fraktur",
                                             "script",
                                             "bold-script",
                                             "fraktur",
                                             "sans-serif",
                                             "bold-sans-serif",
                                             "sans-serif-italic",
                                             "sans-serif-bold-italic",
                                             "monospace"};
    static_assert(std::size(values) == mvMonospace + 1);
    // Handled before the table because its value depends on the character: bold for upright
    // characters and bold-italic for those that are italic by default.
    if (AVariant == mvDefaultBold)
        return MathMLValueAttribute("mathvariant", AItalicByDefault ? QStringLiteral("bold-italic")
                                                                    : QStringLiteral("bold"));
    return MathMLValueAttribute("mathvariant", EnumMathMLTextAt(values, AVariant));
}

QString AtomClassToMathMLAttr(TMathAtomClass AClass)
{
    // Indexed by TMathAtomClass; a class past inner gives an empty text, which writes no
    // attribute.
    static constexpr const char* classes[] = {"ord",   "op",    "bin",   "rel",  "open",
                                              "fence", "close", "punct", "inner"};
    return MathMLValueAttribute("mme-texclass", EnumMathMLTextAt(classes, AClass));
}

QString MathMLUnitToStr(TMathMLUnit AUnit)
{
    // Empty for the base size and for any ordinal beyond the named spaces.
    return EnumMathMLTextAt(MathMLUnitNames, AUnit);
}
