/*
 * Writes an atom tree as MathML. AtomToMathMLStyled starts from the default properties and asks
 * the atom which mstyle openings it needs for style, size, color and background. It then writes
 * the atom's own MathML and closes every mstyle that is still open. GetMathMLPropertyChanges
 * records the open mstyle elements in a map keyed by property type, which the per-property change
 * steps share. ToMathML picks the script element from the scripts present and whether limits go
 * over and under, then wraps the result in maction elements for tooltip and status line.
 */
#include "equation/foundations/AtomMathMLWriter.h"

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"

namespace {

// A function-local static, so the returned reference stays valid for every caller.
const QString& MathMLNone()
{
    static const QString text = QStringLiteral("<none/>");
    return text;
}

// An absent optional script becomes AEmpty; a present one is written styled and asks for a row
// group.
QString MathMLStyledOr(TMathAtom* AAtom, bool AOfficeStyle, const QString& AEmpty)
{
    return AAtom ? AtomToMathMLStyled(AAtom, true, AOfficeStyle) : AEmpty;
}

// Gives ACount closing tags; a count of zero gives an empty string.
QString MStyleClosings(std::size_t ACount)
{
    return QStringLiteral("</mstyle>").repeated(qsizetype(ACount));
}

// Closes every open element, forgets AType's and reopens the others in key order.
QString CloseMStyle(TMathPropertiesType AType, std::map<TMathPropertiesType, QString>& AOpenStyles)
{
    // Nested mstyle elements cannot be closed out of order, so all of them are closed and the rest
    // are reopened. The reopening follows map key order, not the order they were first opened.
    // Example: with size and color open, a change to size writes two closings and then only the
    // color opening.
    QString text = MStyleClosings(AOpenStyles.size());
    AOpenStyles.erase(AType);
    for (const auto& [type, opening] : AOpenStyles)
        text += opening;
    return text;
}

} // namespace

// A null atom gives an empty string and opens nothing.
QString AtomToMathMLStyled(TMathAtom* AAtom, bool ANeedGroupInRow, bool AOfficeStyle)
{
    if (!AAtom)
        return {};
    // The comparison starts from the defaults, so only properties that differ from them open an
    // mstyle.
    TMathProperties state = TMathProperties::Default();
    std::map<TMathPropertiesType, QString> openStyles;
    QString text = AAtom->GetMathMLPropertyChanges(state, openStyles);
    // A row group is asked for only when no mstyle is open, because an open mstyle already groups
    // its content.
    text += AAtom->ToMathML(ANeedGroupInRow && openStyles.empty(), AOfficeStyle);
    // The count of closings comes from the map, so it matches whatever GetMathMLPropertyChanges
    // left open.
    return text + MStyleClosings(openStyles.size());
}

QString TMathAtom::GetMathMLHref() const
{
    // There is no href attribute unless the hyperlink property is set and the link text is not
    // empty.
    if (!FProperties.Contains(mapHyperlink) || FHyperlink.isEmpty())
        return {};
    // The link is escaped so that quotes and ampersands keep the attribute well formed.
    return QStringLiteral(" href=\"") + EscapeXmlText(FHyperlink) + QLatin1Char('"');
}

// For each property that changed, AState is overwritten with this atom's values, so afterwards it
// holds what is in effect inside the written openings.
QString TMathAtom::GetMathMLPropertyChanges(TMathProperties& AState,
                                            std::map<TMathPropertiesType, QString>& AOpenStyles)
{
    QString text;
    // AInherit: the atom takes the property from its surroundings again.
    const auto change = [&](TMathPropertiesType AType, bool AInherit, const QString& AOpening) {
        // A property that is already open is closed before its new value opens, so two mstyle
        // elements for one type never nest. Returning to inheritance only closes it.
        if (AInherit || AOpenStyles.count(AType))
            text += CloseMStyle(AType, AOpenStyles);
        if (!AInherit) {
            AOpenStyles[AType] = AOpening;
            text += AOpening;
        }
    };

    // The concrete style is compared only when the atom does not inherit it. Two inheriting atoms
    // match whatever their stored styles are.
    if (AState.ParentStyle != FParentStyle || (!FParentStyle && AState.Style != FStyle)) {
        AState.ParentStyle = FParentStyle;
        AState.Style = FStyle;
        change(mptStyle, FParentStyle, FParentStyle ? QString() : MathStyleToMStyleTag(FStyle));
    }
    // The extended size value matters only for msCustom, so two atoms with the same named size
    // match even if their extended values differ.
    const bool sizeDiffers =
        AState.DefaultSize != FDefaultSize ||
        (!FDefaultSize && (AState.AtomSize != FAtomSize ||
                           (FAtomSize == msCustom && !SameMathSizeEx(AState.AtomSizeEx, FAtomSizeEx))));
    if (sizeDiffers) {
        AState.DefaultSize = FDefaultSize;
        AState.AtomSize = FAtomSize;
        AState.AtomSizeEx = FAtomSizeEx;
        QString opening;
        // An atom with the default size gets no opening; a custom size passes its MathML value
        // text to the tag.
        if (!FDefaultSize) {
            TMathMLSize custom;
            custom.FromSizeEx(FAtomSizeEx);
            opening =
                MathSizeToMStyleTag(FAtomSize, FAtomSize == msCustom ? custom.ToMathML(false) : QString());
        }
        change(mptSize, FDefaultSize, opening);
    }
    const bool parentColor = ParentColorEx();
    const TMathColor color = ColorEx();
    if (AState.ParentColor != parentColor || (!parentColor && AState.Color != color)) {
        AState.ParentColor = parentColor;
        AState.Color = color;
        change(mptColor, parentColor,
               parentColor ? QString()
                           : QStringLiteral("<mstyle mathcolor=\"") + ColorToHtml(color, false) +
                                 QStringLiteral("\">"));
    }
    // Background uses the same pattern as color: a change of the inherit flag or, when not
    // inherited, of the value closes the old element and opens a new one.
    if (AState.ParentBackground != FParentBackground ||
        (!FParentBackground && AState.Background != FBackground)) {
        AState.ParentBackground = FParentBackground;
        AState.Background = FBackground;
        change(mptBackground, FParentBackground,
               FParentBackground ? QString()
                                 : QStringLiteral("<mstyle mathbackground=\"") +
                                       ColorToHtml(FBackground, true) + QStringLiteral("\">"));
    }
    return text;
}

// Chooses the layout element for the scripts, writes the base through BodyToMathML and each script
// through AtomToMathMLStyled, then applies the maction wrappers in a fixed order.
QString TMathAtom::ToMathML(bool ANeedGroupInRow, bool AOfficeStyle)
{
    const auto styled = [&](TMathAtom* AAtom) {
        return AtomToMathMLStyled(AAtom, true, AOfficeStyle);
    };
    QString href = GetMathMLHref();
    // True when any property is set. It is passed to the body writer only where no script element
    // is written.
    const bool links = !FProperties.IsEmpty();
    QString result;
    // Limits placed over and under use munder, mover or munderover instead of the sub/sup
    // elements.
    if (MathMLLimitsOver()) {
        // With prescripts, the href is dropped here because the outer mmultiscripts takes it, so
        // the link appears only once.
        if (HavePreScripts())
            href.clear();
        if (FSubscript && FSuperscript)
            result = QStringLiteral("<munderover") + href + QLatin1Char('>') +
                     BodyToMathML(true, AOfficeStyle, false) + styled(FSubscript) + styled(FSuperscript) +
                     QStringLiteral("</munderover>");
        else if (FSuperscript)
            result = QStringLiteral("<mover") + href + QLatin1Char('>') +
                     BodyToMathML(true, AOfficeStyle, false) + styled(FSuperscript) +
                     QStringLiteral("</mover>");
        else if (FSubscript)
            result = QStringLiteral("<munder") + href + QLatin1Char('>') +
                     BodyToMathML(true, AOfficeStyle, false) + styled(FSubscript) +
                     QStringLiteral("</munder>");
        else
            result = BodyToMathML(ANeedGroupInRow, AOfficeStyle, links && !href.isEmpty());
        // The under/over element becomes the base of mmultiscripts. Its post-script pair is
        // written as two none elements because the limits already hold those scripts.
        if (HavePreScripts())
            result = QStringLiteral("<mmultiscripts") + GetMathMLHref() + QLatin1Char('>') + result +
                     QStringLiteral("<none/><none/><mprescripts/>") +
                     MathMLStyledOr(FPreSubscript, AOfficeStyle, MathMLNone()) +
                     MathMLStyledOr(FPreSuperscript, AOfficeStyle, MathMLNone()) +
                     QStringLiteral("</mmultiscripts>");
    } else if (HavePreScripts()) {
        // An absent script is written as a none element so that each subscript stays paired with
        // its superscript by position.
        result =
            QStringLiteral("<mmultiscripts") + href + QLatin1Char('>') +
            BodyToMathML(true, AOfficeStyle, false) + MathMLStyledOr(FSubscript, AOfficeStyle, MathMLNone()) +
            MathMLStyledOr(FSuperscript, AOfficeStyle, MathMLNone()) + QStringLiteral("<mprescripts/>") +
            MathMLStyledOr(FPreSubscript, AOfficeStyle, MathMLNone()) +
            MathMLStyledOr(FPreSuperscript, AOfficeStyle, MathMLNone()) + QStringLiteral("</mmultiscripts>");
    } else if (HavePostScripts()) {
        // Both scripts give msubsup, otherwise msup or msub. The styled writer returns an empty
        // string for the absent script, so nothing stray is added.
        const QString tag = FSubscript && FSuperscript ? QStringLiteral("msubsup")
                            : FSuperscript             ? QStringLiteral("msup")
                                                       : QStringLiteral("msub");
        result = QLatin1Char('<') + tag + href + QLatin1Char('>') + BodyToMathML(true, AOfficeStyle, false) +
                 styled(FSubscript) + styled(FSuperscript) + QStringLiteral("</") + tag + QLatin1Char('>');
    } else {
        result = BodyToMathML(ANeedGroupInRow, AOfficeStyle, links);
    }

    // A math tooltip takes precedence over a text tooltip. A missing tooltip atom becomes an empty
    // mrow so that maction still has its second child.
    if (FProperties.Contains(mapTooltipMath))
        result = QStringLiteral("<maction actiontype=\"tooltip\">") + result +
                 MathMLStyledOr(FTooltipMath, AOfficeStyle, QStringLiteral("<mrow></mrow>")) +
                 QStringLiteral("</maction>");
    else if (FProperties.Contains(mapTooltip))
        result = QStringLiteral("<maction actiontype=\"tooltip\">") + result + QStringLiteral("<mtext>") +
                 EscapeXmlText(FTooltip) + QStringLiteral("</mtext></maction>");
    // The status line wraps outside any tooltip maction when both properties are set.
    if (FProperties.Contains(mapStatusLine))
        result = QStringLiteral("<maction actiontype=\"statusline\">") + result + QStringLiteral("<mtext>") +
                 EscapeXmlText(FStatusLine) + QStringLiteral("</mtext></maction>");
    return result;
}
