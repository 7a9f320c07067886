/*
 * Two commands for looking at math fonts. --fonts lists the families TMathTable enumerates.
 * --mathtable opens the face chosen by the font options, fills a TMathTable from its MATH table,
 * and prints every named constant. It then prints the sizes of the glyph info tables and the
 * counts of constructions with size variants and with assemblies. Both commands reach the driver
 * through the span that FontCommands returns.
 */
#include "tools/eqtool/Command.h"

#include "equation/foundations/MathTable.h"
#include "tools/eqtool/FontOptions.h"

#include <algorithm>

namespace {

// The names of TMathConst in its order.
const char* const kMathConstNames[] = {
    "mcAccentBaseHeight",
    "mcFlattenedAccentBaseHeight",
    "mcScriptAfterSpace",
    "mcSuperScriptShiftUp",
    "mcSuperScriptBaselineDropMax",
    "mcSuperScriptBottomMin",
    "mcSubScriptShiftDown",
    "mcSubScriptBaselineDropMin",
    "mcSubscriptTopMax",
    "mcSubSuperScriptGapMin",
    "mcSuperScriptBottomMaxWithSubScript",
    "mcUpperLimitBaselineRiseMin",
    "mcUpperLimitGapMin",
    "mcLowerLimitBaselineDropMin",
    "mcLowerLimitGapMin",
    "mcAxisHeight",
    "mcFractionNumeratorShiftUp",
    "mcFractionNumeratorGapMin",
    "mcFractionDenominatorShiftDown",
    "mcFractionDenominatorGapMin",
    "mcFractionRuleThickness",
    "mcSkewedFractionHorizontalGap",
    "mcSkewedFractionVerticalGap",
    "mcStackTopShiftUp",
    "mcStackBottomShiftDown",
    "mcStackGapMin",
    "mcRadicalRuleThickness",
    "mcRadicalVerticalGap",
    "mcRadicalExtraAscender",
    "mcRadicalKernBeforeDegree",
    "mcRadicalKernAfterDegree",
    "mcOverbarVerticalGap",
    "mcOverbarRuleThickness",
    "mcOverbarExtraAscender",
    "mcUnderbarVerticalGap",
    "mcUnderbarRuleThickness",
    "mcUnderbarExtraAscender",
    "mcStretchStackTopShiftUp",
    "mcStretchStackBottomShiftDown",
    "mcStretchStackGapAboveMin",
    "mcStretchStackGapBelowMin",
    "mcMatrixVerticalShift",
    "mcMatrixVerticalGapMin",
    "mcMatrixHorzShift",
    "mcMatrixHorzGapMin",
    "mcMatrixVerticalLineGapMin",
    "mcMatrixVerticalBetweenLinesGapMin",
    "mcMatrixHorzLineGapMin",
    "mcMatrixHorzBetweenLinesGapMin",
    "mcMatrixLineThickness",
    "mcBaseLineHeight",
};

// Takes no arguments: its table entry allows zero to zero.
int RunFonts(const QStringList&, QTextStream& out, QTextStream&)
{
    for (const QString& family : TMathTable::EnumMathFonts())
        out << family << '\n';
    return 0;
}

// Exit 2 means bad arguments and 1 means a font problem. Following the command's help text, a ppem
// of 0 asks for design units and a positive ppem for pixels.
int RunMathTable(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    int ppem = 0;
    // A null result means --ppem was absent, so ppem stays 0. A value that is not a number, or is
    // 0 or negative, is rejected.
    if (const QString text = TakeOption(rest, QStringLiteral("--ppem")); !text.isNull()) {
        bool ok = false;
        ppem = text.toInt(&ok);
        if (!ok || ppem < 1) {
            err << "eqtool: --ppem needs a positive whole number\n";
            return 2;
        }
    }
    // Since the table allows at most two arguments, the only accepted form is "--ppem N"; anything
    // left after taking that option is an error.
    if (!rest.isEmpty()) {
        err << "eqtool: unexpected argument \"" << rest.first() << "\"\n";
        return 2;
    }
    // OpenOptionFace has already written its own message, so only the exit code is set here.
    const auto face = OpenOptionFace(err);
    if (!face)
        return 1;
    TMathTable table;
    // A false from FillTable is taken to mean the face has no MATH table, reported with the face's
    // file.
    if (!table.FillTable(*face)) {
        err << "eqtool: " << face->File() << " has no MATH table\n";
        return 1;
    }
    // The index is cast to TMathConst, so the names must stay in the enum's order. Only as many
    // constants are printed as there are names, each at text style.
    for (int c = 0; c < int(std::size(kMathConstNames)); ++c)
        out << kMathConstNames[c] << ' ' << table.MathConstValue(TMathConst(c), msTextStyle, ppem) << '\n';
    const auto& info = table.GlyphInfo();
    const auto& vert = table.Variants().VertGlyphConstruction;
    const auto& horz = table.Variants().HorzGlyphConstruction;
    // Sums the matches in the vertical and horizontal construction lists. A glyph present in both
    // lists is counted once in each.
    auto count = [&](bool (*APredicate)(const TGlyphConstruction&)) {
        return std::count_if(vert.cbegin(), vert.cend(), APredicate) +
               std::count_if(horz.cbegin(), horz.cend(), APredicate);
    };
    // These four lines give the number of entries in each glyph info table, not their values.
    out << "italics " << info.ItalicCorrection.size() << '\n';
    out << "accents " << info.TopAccent.size() << '\n';
    out << "extended " << info.ExtendedShape.size() << '\n';
    out << "kerns " << info.KernInfo.size() << '\n';
    // A construction counts as a variant when it has at least one size variant, and as an assembly
    // when CanAssembly is true. One construction may count in both lines.
    out << "variants " << count([](const TGlyphConstruction& c) { return !c.Variants().empty(); }) << '\n';
    out << "assemblies " << count([](const TGlyphConstruction& c) { return c.CanAssembly(); }) << '\n';
    return 0;
}

const Command kFontCommands[] = {
    {"--fonts", "(the installed math fonts, one a line)", 0, 0, RunFonts},
    {"--mathtable", "[--ppem N] (MATH constants of --font in design units or pixels, then counts)", 0, 2,
     RunMathTable},
};

} // namespace

std::span<const Command> FontCommands()
{
    return kFontCommands;
}
