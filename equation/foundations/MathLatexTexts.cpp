#include "equation/foundations/MathLatexTexts.h"

#include "equation/foundations/MathFloatText.h"
#include "equation/foundations/MathSizes.h"

#include <iterator>
#include <span>

namespace {

// The text of an ordinal in a table of texts; empty past its end.
QString EnumLatexTextAt(std::span<const char* const> ATexts, unsigned AOrdinal)
{
    if (AOrdinal >= ATexts.size())
        return {};
    return QString::fromLatin1(ATexts[AOrdinal]);
}

constexpr const char* AtomAlignCommands[] = {"\\aligndefault", "\\alignleft", "\\aligncenter",
                                             "\\alignright"};
constexpr const char* AtomClassCommands[] = {"\\mathord",   "\\mathop", "\\mathbin",   "\\mathrel",
                                             "\\mathopen",  "",         "\\mathclose", "\\mathpunct",
                                             "\\mathinner", ""};
constexpr const char* MathVariantCommands[] = {"",           "\\boldsymbol", "\\mathrm",     "\\mathbf",
                                               "\\mathit",   "\\mathbfit",   "\\mathbb",     "\\mathbffrak",
                                               "\\mathscr",  "\\mathbfscr",  "\\mathfrak",   "\\mathsf",
                                               "\\mathbfsf", "\\mathsfit",   "\\mathbfsfit", "\\mathtt"};
constexpr const char* LimitsPosCommands[] = {"", "\\nolimits", "\\limits"};
constexpr const char* StretchTypeCommands[] = {"", "\\stretch", "\\nostretch"};
constexpr const char* ShiftTypeCommands[] = {"\\raise", "\\lower"};
constexpr const char* DelimiterClassMCommands[] = {"", "\\mleft", "\\mmiddle", "\\mright"};
constexpr const char* RelativeSizeCommands[] = {"\\basesize", "\\width", "\\height", "\\depth",
                                                "\\totalheight"};
constexpr const char* SizeDimensionNames[] = {"pt", "pc", "in", "bp", "cm", "mm", "dd",
                                              "cc", "sp", "ex", "em", "mu", "px"};
constexpr const char* MathConstCommands[] = {"\\accbaseheight",
                                             "\\flataccbaseheight",
                                             "\\scriptafterspace",
                                             "\\scriptshiftup",
                                             "\\scriptdropmax",
                                             "\\scriptbottommin",
                                             "\\subshftdown",
                                             "\\subdropmin",
                                             "\\subtopmax",
                                             "\\subsupergapmin",
                                             "\\superbottommaxwithsub",
                                             "\\uplimitrisemin",
                                             "\\uplimitgapmin",
                                             "\\lowlimitdropmin",
                                             "\\lowlimitgapmin",
                                             "\\axisheight",
                                             "\\fracnumshiftup",
                                             "\\fracnumgapmin",
                                             "\\fracdenomshftdown",
                                             "\\fracdenomgapmin",
                                             "\\fracrulethick",
                                             "\\skewfrachorzgap",
                                             "\\skewfracvertgap",
                                             "\\stacktopshiftup",
                                             "\\stackbottomshiftdown",
                                             "\\stackgapmin",
                                             "\\radrulethick",
                                             "\\radvertgap",
                                             "\\radextra",
                                             "\\radkernbefore",
                                             "\\radkernafter",
                                             "\\oververtgap",
                                             "\\overrulethick",
                                             "\\overextra",
                                             "\\undervertgap",
                                             "\\underrulethick",
                                             "\\underextra",
                                             "\\stretchstacktopshiftup",
                                             "\\stretchstackbottomshiftdown",
                                             "\\stretchstackgapabovemin",
                                             "\\stretchstackgapbelowmin",
                                             "\\matrixverticalshift",
                                             "\\matrixvertgapmin",
                                             "\\matrixhorzshift",
                                             "\\matrixhorzgapmin",
                                             "\\matrixvertlinegapmin",
                                             "\\matrixvertlinesgapmin",
                                             "\\matrixhorzlinegapmin",
                                             "\\matrixhorzlinesgapmin",
                                             "\\matrixlinethick",
                                             "\\baselineskip"};
static_assert(std::size(MathConstCommands) == mcBaseLineHeight + 1);
static_assert(std::size(MathVariantCommands) == mvMonospace + 1);
static_assert(std::size(SizeDimensionNames) == sdPixel + 1);

} // namespace

QString MathStyleToLatex(TMathStyle AStyle, TLatexCompartibleMode AMode)
{
    static constexpr const char* styleCommands[] = {"\\displaystyle", "\\textstyle", "\\scriptstyle",
                                                    "\\scriptscriptstyle"};
    if (AStyle > msScriptScriptStyleCramped)
        return {};
    QString text = QString::fromLatin1(styleCommands[AStyle / 2]);
    if (AMode == lcmNative && AStyle % 2 == 1)
        text += QLatin1String("\\cramped");
    return text;
}

QString AtomAlignToLatex(TAtomAlign AAlign)
{
    return EnumLatexTextAt(AtomAlignCommands, AAlign);
}

QString AtomClassToLatex(TMathAtomClass AClass)
{
    return EnumLatexTextAt(AtomClassCommands, AClass);
}

QString MathVariantToLatex(TMathVariant AVariant)
{
    return EnumLatexTextAt(MathVariantCommands, AVariant);
}

QString LimitsPosToLatex(TMathLimitsPosition APosition)
{
    return EnumLatexTextAt(LimitsPosCommands, APosition);
}

QString StretchTypeToLatex(TMathStretchType AStretch)
{
    return EnumLatexTextAt(StretchTypeCommands, AStretch);
}

QString ShiftTypeToLatex(TShiftType AShift)
{
    return EnumLatexTextAt(ShiftTypeCommands, AShift);
}

QString MoveTypeToLatex(TMoveType AMove, TLatexCompartibleMode AMode)
{
    switch (AMove) {
    case mtRight:
    case mtLeft:
        if (AMode != lcmNative && AMode != lcmMathJax)
            return {};
        return AMove == mtRight ? QStringLiteral("\\moveright") : QStringLiteral("\\moveleft");
    case mtUp:
    case mtDown:
        if (AMode != lcmNative)
            return {};
        return AMove == mtUp ? QStringLiteral("\\moveup") : QStringLiteral("\\movedown");
    }
    return {};
}

QString DelimiterClassToMLatex(TDelimiterClass AClass)
{
    return EnumLatexTextAt(DelimiterClassMCommands, AClass);
}

QString RelativeSizeToLatex(TRelativeSize ASize)
{
    return EnumLatexTextAt(RelativeSizeCommands, ASize);
}

QString SizeDimensionToLatex(TSizeDimension ADimension)
{
    return EnumLatexTextAt(SizeDimensionNames, ADimension);
}

QString MathConstToLatex(TMathConst AConst)
{
    return EnumLatexTextAt(MathConstCommands, AConst);
}

QString MathSizeToLatex(TMathSize ASize, const TMathSizeEx& ACustomSize, TLatexCompartibleMode AMode)
{
    if (ASize == msCustom && (AMode == lcmClassic || AMode == lcmMathJax))
        ASize = NearestMathSize(ACustomSize);
    switch (ASize) {
    case msTiny1:
        return QStringLiteral("\\tiny");
    case msFontScriptScript:
        if (AMode == lcmClassic)
            return QStringLiteral("\\tiny");
        if (AMode == lcmMathJax)
            return QStringLiteral("\\Tiny");
        if (AMode == lcmNative)
            return QStringLiteral("\\scriptscriptsize");
        return {};
    case msTiny2:
        return AMode == lcmClassic ? QStringLiteral("\\scriptsize") : QStringLiteral("\\Tiny");
    case msScript:
        return QStringLiteral("\\scriptsize");
    case msFontScript:
        if (AMode == lcmClassic || AMode == lcmMathJax)
            return QStringLiteral("\\scriptsize");
        if (AMode == lcmNative)
            return QStringLiteral("\\scriptfontsize");
        return {};
    case msSmall:
        return QStringLiteral("\\small");
    case msFootnote:
        return AMode == lcmMathJax ? QStringLiteral("\\small") : QStringLiteral("\\footnotesize");
    case msNormal:
        return QStringLiteral("\\normalsize");
    case msLarge1:
        return QStringLiteral("\\large");
    case msLarge2:
        return QStringLiteral("\\Large");
    case msLarge3:
        return QStringLiteral("\\LARGE");
    case msHuge1:
        return QStringLiteral("\\huge");
    case msHuge2:
        return QStringLiteral("\\Huge");
    case msCustom:
        if (AMode == lcmNative)
            return QStringLiteral("\\mathsize ") + MathSizeExToLatex(ACustomSize);
        return {};
    }
    return {};
}

QString MathSizeExToLatex(const TMathSizeEx& ASize)
{
    return MathFloatToStr(ASize.Value) + SizeDimensionToLatex(ASize.Dimension);
}

QString MathVariantToLatexEx(TMathVariant AVariant, TLatexCompartibleMode AMode, const QString& ATokenText,
                             bool& ANeedsClosingBrace, bool& AComplete)
{
    ANeedsClosingBrace = false;
    AComplete = false;
    if (AMode != lcmMathJax)
        return MathVariantToLatex(AVariant);
    auto boldInside = [&ANeedsClosingBrace](const char* AOuter) {
        ANeedsClosingBrace = true;
        return QString::fromLatin1(AOuter) + QLatin1String("{\\boldsymbol");
    };
    auto mmlToken = [&AComplete, &ATokenText](const char* AVariantName) {
        AComplete = true;
        return QLatin1String("\\mmlToken{") + ATokenText + QLatin1String("}[mathvariant=\"") +
               QLatin1String(AVariantName) + QLatin1String("\"]");
    };
    switch (AVariant) {
    case mvBoldItalic:
        return boldInside("\\mathit");
    case mvBoldFraktur:
        return boldInside("\\mathfrak");
    case mvBoldScript:
        return boldInside("\\mathscr");
    case mvBoldSansSerif:
        return boldInside("\\mathsf");
    case mvSansSerifItalic:
        return mmlToken("sans-serif-italic");
    case mvSansSerifBoldItalic:
        return mmlToken("sans-serif-bold-italic");
    default:
        return MathVariantToLatex(AVariant);
    }
}

QString FractionTypeToLatex(TFractionType AType, TLatexCompartibleMode AMode, QStringList& APackages)
{
    switch (AType) {
    case ftFraction:
        return QStringLiteral("\\frac");
    case ftTinyFraction:
        return QStringLiteral("\\tfrac");
    case ftDisplayFraction:
        return QStringLiteral("\\dfrac");
    case ftSkewedFraction:
        if (AMode == lcmClassic) {
            if (!APackages.contains(QStringLiteral("xfrac")))
                APackages.append(QStringLiteral("xfrac"));
            return QStringLiteral("\\sfrac");
        }
        return AMode == lcmNative ? QStringLiteral("\\sfrac") : QString();
    default:
        break;
    }
    if (AMode != lcmNative)
        return {};
    switch (AType) {
    case ftStack:
        return QStringLiteral("\\stack");
    case ftTinyStack:
        return QStringLiteral("\\tstack");
    case ftDisplayStack:
        return QStringLiteral("\\dstack");
    case ftLinearFraction:
        return QStringLiteral("\\lfrac");
    default:
        return {};
    }
}

QString BreakPropToLatex(TLineBreakType AType, TLineBreakStyle AStyle, int AAlignPosition)
{
    // By style: auto, before, after, duplicate; none has no command.
    static constexpr const char* autoBreaks[] = {"", "\\autobreakbefore", "\\autobreakafter",
                                                 "\\autobreakdup"};
    static constexpr const char* newLines[] = {"\\breakauto", "\\breakbefore", "\\breakafter", "\\breakdup"};
    static constexpr const char* softBreaks[] = {"\\softbreakauto", "\\softbreakbefore", "\\softbreakafter",
                                                 "\\softbreakdup"};
    QString text;
    switch (AType) {
    case lbtAuto:
        text = EnumLatexTextAt(autoBreaks, AStyle);
        break;
    case lbtNoBreak:
        text = QStringLiteral("\\nobreak");
        break;
    case lbtNewLine:
        text = EnumLatexTextAt(newLines, AStyle);
        break;
    case lbtSoftBreak:
        text = EnumLatexTextAt(softBreaks, AStyle);
        break;
    }
    if (!text.isEmpty() && AAlignPosition > 0)
        text += QLatin1Char('[') + QString::number(AAlignPosition) + QLatin1Char(']');
    return text;
}

QString FencedSizeToLatex(TDelimiterSizeType ASizeType, TOperatorSize AOperatorSize, const QString& ASizeText)
{
    static constexpr const char* bigCommands[] = {"", "\\big", "\\Big", "\\bigg", "\\Bigg"};
    switch (ASizeType) {
    case dstStretch:
        return QStringLiteral("\\stretchfenced");
    case dstMatch:
        return QStringLiteral("\\matchfenced");
    case dstCustomSize:
        if (AOperatorSize == osCustom)
            return ASizeText.isEmpty() ? QStringLiteral("\\opsize") : QStringLiteral("\\opsize ") + ASizeText;
        return EnumLatexTextAt(bigCommands, AOperatorSize);
    default:
        return {};
    }
}

QString SpaceWidthToLatex(int AWidthMu, bool ANotNative)
{
    switch (AWidthMu) {
    case 3:
        return QStringLiteral("\\,");
    case 4:
        return QStringLiteral("\\:");
    case 5:
        return QStringLiteral("\\;");
    case 9:
        return QStringLiteral("\\enspace");
    case 18:
        return QStringLiteral("\\quad");
    case 36:
        return QStringLiteral("\\qquad");
    case -3:
        return QStringLiteral("\\!");
    case -4:
        return QStringLiteral("\\negmedspace");
    case -5:
        return QStringLiteral("\\negthickspace");
    case 0:
        return ANotNative ? QString() : QStringLiteral("\\.");
    default:
        return {};
    }
}

QString PhantomToLatex(int APhantomCode, bool ANotNative, bool& ANeedsClosingBrace)
{
    static constexpr const char* nativeCommands[] = {"\\phantom",    "\\vphantom",  "\\htphantom",
                                                     "\\vhtphantom", "\\dpphantom", "\\vdpphantom",
                                                     "\\hphantom",   "\\vhphantom"};
    // Codes 2-5 and 7 have no LaTeX command: a phantom around a smashed argument.
    static constexpr const char* smashedCommands[] = {"",
                                                      "",
                                                      "\\phantom{\\smash[t]",
                                                      "\\vphantom{\\smash[t]",
                                                      "\\phantom{\\smash[b]",
                                                      "\\vphantom{\\smash[b]",
                                                      "",
                                                      "\\vphantom{\\smash"};
    ANeedsClosingBrace = false;
    if (APhantomCode < 0 || APhantomCode > 7)
        return {};
    if (!ANotNative || APhantomCode == 0 || APhantomCode == 1 || APhantomCode == 6)
        return QString::fromLatin1(nativeCommands[APhantomCode]);
    ANeedsClosingBrace = true;
    return QString::fromLatin1(smashedCommands[APhantomCode]);
}

QString OverlapToLatex(TOverlapType AOverlap, TLatexCompartibleMode AMode)
{
    const bool mathJax = AMode == lcmMathJax;
    switch (AOverlap) {
    case otRight:
        return mathJax ? QStringLiteral("\\rlap") : QStringLiteral("\\mathrlap");
    case otCenter:
        return mathJax ? QStringLiteral("\\clap") : QStringLiteral("\\mathclap");
    case otLeft:
        return mathJax ? QStringLiteral("\\llap") : QStringLiteral("\\mathllap");
    }
    return {};
}

bool IsLatexSpecialChar(char32_t ACodePoint)
{
    switch (ACodePoint) {
    case U' ':
    case U'#':
    case U'$':
    case U'%':
    case U'&':
    case U'[':
    case U'\\':
    case U']':
    case U'^':
    case U'_':
    case U'{':
    case U'}':
    case U'~':
        return true;
    default:
        return false;
    }
}

QString NumberToLetters(quint32 ANumber)
{
    QString letters;
    for (; ANumber > 0; ANumber /= 26)
        letters.prepend(QChar(u'a' + ANumber % 26));
    return letters;
}
