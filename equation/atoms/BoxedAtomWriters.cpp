/*
 * Writes a boxed atom as LaTeX, MathML and Office Math text. MathML and MathJax's \enclose both
 * take menclose notation names from BoxedNotationNames, which first folds complete side groups
 * into combined names. The LaTeX output depends on the mode: native mode writes \boxed with option
 * letters, while other modes nest standard commands for the notations they can express and add the
 * packages those commands need. OMML maps the notations onto a border box's hide and strike flags.
 */
#include "equation/atoms/BoxedAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"

#include <array>
#include <utility>

namespace {

// The menclose names of the notations, in their order.
constexpr std::array<const char*, bsLongdiv + 1> BoxedMathMLNames = {
    "left",
    "right",
    "top",
    "bottom",
    "verticalstrike",
    "horizontalstrike",
    "updiagonalstrike",
    "downdiagonalstrike",
    "updiagonalstrike updiagonalarrow northeastarrow",
    "circle",
    "roundedbox",
    "phasorangle",
    "longdiv"};

// The notation names, with the whole box, right and top, and right and bottom each named once.
QStringList BoxedNotationNames(TBoxedSides ASides)
{
    // Combined names are tried in order, and their sides are removed once used. For example,
    // {right, top, bottom} fails "box", matches "actuarial", and leaves only bottom, so the result
    // is "actuarial bottom". For {left, right, top, bottom, strikeH}, the full box matches first,
    // which rules out the later pairs and gives "box horizontalstrike".
    QStringList names;
    const std::pair<TBoxedSides, const char*> combined[] = {
        {BoxedFourSides, "box"}, {{bsRight, bsTop}, "actuarial"}, {{bsRight, bsBottom}, "madruwb"}};
    for (const auto& [sides, name] : combined) {
        if ((ASides * sides) == sides) {
            names << QLatin1String(name);
            ASides = ASides - sides;
        }
    }
    // The sides left over are named in enum order, indexed into BoxedMathMLNames, which has one
    // entry per value up to bsLongdiv.
    for (int side = bsLeft; side <= bsLongdiv; ++side) {
        if (ASides.Contains(TBoxedSide(side)))
            names << QLatin1String(BoxedMathMLNames[size_t(side)]);
    }
    return names;
}

void AddBoxedPackage(QStringList& APackages, const QString& AName)
{
    // Adds a package at most once and keeps the list sorted, so several cancel commands request
    // "cancel" only once.
    if (!APackages.contains(AName)) {
        APackages.append(AName);
        APackages.sort();
    }
}

} // namespace

QString TMathBoxedAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                    QStringList& APackages)
{
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    QString text;
    // Native mode writes the notations as option letters and leaves them out for the plain
    // four-sided box.
    if (AMode == lcmNative) {
        text = QStringLiteral("\\boxed");
        if (!(FSides == BoxedFourSides))
            text += QLatin1Char('[') + BoxedSidesToLetters(FSides) + QLatin1Char(']');
        text += argument;
    } else if (FLineColorAsTextColor && FSides == BoxedFourSides) {
        text = QStringLiteral("\\boxed") + argument;
    } else if (AMode == lcmMathJax) {
        // The arrow's three names are one notation in MathML and a list here.
        text = QStringLiteral("\\enclose{") +
               BoxedNotationNames(FSides).join(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char(',')) +
               QLatin1Char('}');
        // With an own colour, mathcolor colours the enclosure, and an inner \color gives the base
        // back the atom's actual colour.
        if (FLineColorAsTextColor)
            text += argument;
        else
            text += QStringLiteral("[mathcolor=") + ColorToHtml(FLineColor, false) +
                    QStringLiteral("]{\\color{") + ColorToLatex(GetActualColor(), false, AMode, ADefines) +
                    QStringLiteral("} ") + argument + QLatin1Char('}');
    } else {
        // In the remaining modes, the base is wrapped in its actual colour when the rules have
        // their own. This keeps the outer \color, added last, off the base.
        text = FLineColorAsTextColor
                   ? argument
                   : QStringLiteral("{\\color{") + ColorToLatex(GetActualColor(), false, AMode, ADefines) +
                         QLatin1Char('}') + argument + QLatin1Char('}');
        TBoxedSides sides = FSides;
        const auto wrap = [&](TBoxedSides AUsed, const char* ACommand, const char* APackage) {
            // A command applies only when all its sides are still present, and it removes them. So
            // \xcancel claims both strikes before \cancel and \bcancel are tried. Each command
            // wraps the text so far, so later ones end up outermost. For example, {top,
            // strikeBLTR} gives {\cancel{\overline ...}}.
            if ((sides * AUsed) != AUsed)
                return;
            sides = sides - AUsed;
            text = QLatin1String(ACommand) + text + QLatin1Char('}');
            if (APackage)
                AddBoxedPackage(APackages, QLatin1String(APackage));
        };
        // Left or right sides alone, straight strikes, the circle, the rounded box and the long
        // division have no command here and leave the base alone.
        wrap(BoxedFourSides, "{\\boxed", nullptr);
        wrap({bsStrikeBLTR, bsStrikeTLBR}, "{\\xcancel", "cancel");
        wrap({bsTop}, "{\\overline", nullptr);
        wrap({bsBottom}, "{\\underline", nullptr);
        wrap({bsArrowBLTR}, "{\\cancelto{}", "cancel");
        wrap({bsStrikeBLTR}, "{\\cancel", "cancel");
        wrap({bsStrikeTLBR}, "{\\bcancel", "cancel");
        wrap({bsPhasorAngle}, "{\\phase", "steinmetz");
        // Colours everything built so far, so the rules take FLineColor while the inner group
        // keeps the base's colour.
        if (!FLineColorAsTextColor)
            text = QStringLiteral("{\\color{") + ColorToLatex(FLineColor, false, AMode, ADefines) +
                   QStringLiteral("} ") + text + QLatin1Char('}');
    }
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathBoxedAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // The arrow's entry contains spaces, so after joining it reads as three separate notation
    // names.
    const QString open = QStringLiteral("<menclose notation=\"") +
                         BoxedNotationNames(FSides).join(QLatin1Char(' ')) + QLatin1Char('"') +
                         (AHref ? GetMathMLHref() : QString()) + QLatin1Char('>');
    const QString base = AtomToMathMLStyled(Base(), false, AOfficeStyle);
    if (FLineColorAsTextColor)
        return open + base + QStringLiteral("</menclose>");
    // The outer mstyle colours the enclosure's rules, and the inner one restores the atom's actual
    // colour for the base.
    return QStringLiteral("<mstyle mathcolor=\"") + ColorToHtml(FLineColor, false) + QStringLiteral("\">") +
           open + QStringLiteral("<mstyle mathcolor=\"") + ColorToHtml(GetActualColor(), false) +
           QStringLiteral("\">") + base + QStringLiteral("</mstyle></menclose></mstyle>");
}

QString TMathBoxedAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                   int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                   bool AInScript)
{
    const auto any = [this](TBoxedSides AAny) {
        return !(FSides * AAny).IsEmpty();
    };
    const auto flag = [](const char* AName) {
        return QStringLiteral("<m:") + QLatin1String(AName) + QStringLiteral(" m:val=\"1\"/>");
    };
    QString text = QStringLiteral("<m:borderBox><m:borderBoxPr>");
    // A border is hidden only when nothing needs it. A circle or rounded box keeps every border,
    // long division keeps the top, and the phasor angle keeps the bottom.
    if (!any({bsTop, bsCircle, bsRoundBox, bsLongdiv}))
        text += flag("hideTop");
    if (!any({bsBottom, bsCircle, bsRoundBox, bsPhasorAngle}))
        text += flag("hideBot");
    if (!any({bsLeft, bsCircle, bsRoundBox}))
        text += flag("hideLeft");
    if (!any({bsRight, bsCircle, bsRoundBox}))
        text += flag("hideRight");
    if (any({bsStrikeH}))
        text += flag("strikeH");
    if (any({bsStrikeV}))
        text += flag("strikeV");
    // The arrow is written as a plain rising strike, since these flags offer no arrow.
    if (any({bsStrikeBLTR, bsArrowBLTR}))
        text += flag("strikeBLTR");
    if (any({bsStrikeTLBR}))
        text += flag("strikeTLBR");
    // Control properties are written only outside scripts.
    if (!AInScript)
        text += OMMLCtrlPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    text += QStringLiteral("</m:borderBoxPr><m:e>");
    // With no base, the element is left empty.
    if (TMathAtom* base = Base())
        text += base->ToOMML(AHelper, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
    return text + QStringLiteral("</m:e></m:borderBox>");
}
