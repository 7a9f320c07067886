/*
 * Writes atoms as Office Math Markup. GetOMMLRunProperties gathers an atom's style, color,
 * background and size into a run record, which BodyToOMML turns into an m:r run holding the token
 * text. ToOMML puts the body into m:sPre, m:sSub, m:sSup or m:sSubSup elements and writes each
 * script recursively through OMMLArgumentElement. WrapOMMLHyperlink then puts a w:hyperlink around
 * the result when the atom has a link. TMathOOMLDelimitersAtom returns its stored markup from both
 * writers.
 */
#include "equation/foundations/AtomOmmlWriter.h"

#include "equation/foundations/MathStyles.h"
#include "equation/foundations/MathTextEscaping.h"

namespace {

// Any whitespace character at all, not only leading or trailing whitespace, makes the run need
// space preservation.
bool HoldsWhiteSpace(const QString& AText)
{
    for (const QChar c : AText) {
        if (c.isSpace())
            return true;
    }
    return false;
}

} // namespace

// StyleStep stays zero when the style is inherited. Otherwise it is the script-level difference
// between the style the owner gives this child and the atom's own style; an atom with no owner is
// measured against display style.
void TMathAtom::GetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    AProps.ParentStyle = FParentStyle;
    AProps.Style = FStyle;
    AProps.StyleStep = 0;
    if (!FParentStyle) {
        const TMathStyle ownerStyle = FOwner ? FOwner->GetChildStyle(*this) : msDisplayStyle;
        AProps.StyleStep = ScriptLevelDiff(ownerStyle, FStyle);
    }
    AProps.ParentColor = ParentColorEx();
    AProps.Color = ColorEx();
    AProps.ParentBackground = FParentBackground;
    AProps.Background = FBackground;
    AProps.DefaultSize = FDefaultSize;
    AProps.AtomSize = FAtomSize;
    AProps.AtomSizeEx = FAtomSizeEx;
    // Normal text, script type and style type are reset to their defaults on every call instead of
    // being taken from the atom.
    AProps.NormalText = false;
    AProps.ScriptType = ostDefault;
    AProps.StyleType = oltDefault;
}

// When there is no text, no forced line break and no alignment point, the result is empty and no
// run is written. A break or alignment point alone still gives a run with empty text.
QString TMathAtom::BodyToOMML(TOMMLDocumentWriterHelper* /*AHelper*/, const TOMMLRunProperties& ARun,
                              int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                              bool AInScript)
{
    const QString text = GetTokenText();
    int alignAt = 0;
    const bool lineBreak = IsForcedLineBreak(alignAt);
    const bool align = IsAlignmentPoint();
    if (text.isEmpty() && !lineBreak && !align)
        return {};
    QString result = QStringLiteral("<m:r>") + OMMLMathRunPr(ARun, lineBreak, alignAt, align);
    // Word run properties are written only outside scripts.
    if (!AInScript)
        result += OMMLWordRunPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    // xml:space="preserve" keeps XML readers from dropping or collapsing the run's whitespace.
    result +=
        HoldsWhiteSpace(text) ? QStringLiteral("<m:t xml:space=\"preserve\">") : QStringLiteral("<m:t>");
    return result + EscapeXmlText(text) + QStringLiteral("</m:t></m:r>");
}

QString TMathAtom::ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                          const QString& ADefaultFontname, int AFontsizeDouble)
{
    const QString fontname = GetFontname(ADefaultFontname);
    TOMMLRunProperties run;
    GetOMMLRunProperties(run);
    // The argument size follows the style step against the owner.
    QString argPr = OMMLArgPr(TOMMLArgSize{run.ParentStyle || run.StyleStep == 0, run.StyleStep});
    QString ctrlPr = OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);
    const bool link = FProperties.Contains(mapHyperlink);

    // Without scripts, the atom is just its body run, linked when it has a hyperlink.
    if (!HavePreScripts() && !HavePostScripts()) {
        const QString body = BodyToOMML(AHelper, run, AFontsizeDouble, fontname, ATopAtom, false);
        return link ? WrapOMMLHyperlink(AHelper, body) : body;
    }
    // An argument's properties open it and its control properties close it.
    QString opening;
    QString closing;
    // Inside an OMath argument without a link, the argument and control properties move to the
    // outermost opening and closing. They are cleared so that the inner elements do not repeat
    // them.
    if (AInsideOMathArg && !link) {
        opening = argPr;
        closing = ctrlPr;
        argPr.clear();
        ctrlPr.clear();
    }
    // The prescripts come first, then the m:e opening that carries any argument properties. The
    // base or the post-script element goes inside, and the control properties close the m:e.
    // Clearing them keeps the base from writing them a second time.
    if (HavePreScripts()) {
        opening += QStringLiteral("<m:sPre>") +
                   OMMLArgumentElement(FPreSubscript, "sub", AHelper, fontname, AFontsizeDouble) +
                   OMMLArgumentElement(FPreSuperscript, "sup", AHelper, fontname, AFontsizeDouble) +
                   QStringLiteral("<m:e>") + argPr;
        closing = ctrlPr + QStringLiteral("</m:e></m:sPre>") + closing;
        argPr.clear();
        ctrlPr.clear();
    }
    QString result;
    if (HavePostScripts()) {
        // The base is written as a script run, without top-atom status and without Word run
        // properties.
        const QString body = BodyToOMML(AHelper, run, AFontsizeDouble, fontname, false, true);
        const QString base = QStringLiteral("<m:e>") + argPr + body + ctrlPr + QStringLiteral("</m:e>");
        // The alnScr value is 1 or 0 from FAlignScripts.
        if (FSubscript && FSuperscript)
            result = QStringLiteral("<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"") +
                     QLatin1Char(FAlignScripts ? '1' : '0') + QStringLiteral("\"/></m:sSubSupPr>") + base +
                     OMMLArgumentElement(FSubscript, "sub", AHelper, fontname, AFontsizeDouble) +
                     OMMLArgumentElement(FSuperscript, "sup", AHelper, fontname, AFontsizeDouble) +
                     QStringLiteral("</m:sSubSup>");
        else if (FSuperscript)
            result = QStringLiteral("<m:sSup>") + base +
                     OMMLArgumentElement(FSuperscript, "sup", AHelper, fontname, AFontsizeDouble) +
                     QStringLiteral("</m:sSup>");
        else
            result = QStringLiteral("<m:sSub>") + base +
                     OMMLArgumentElement(FSubscript, "sub", AHelper, fontname, AFontsizeDouble) +
                     QStringLiteral("</m:sSub>");
    } else {
        result = BodyToOMML(AHelper, run, AFontsizeDouble, fontname, ATopAtom, false);
    }
    result = opening + result + closing;
    return link ? WrapOMMLHyperlink(AHelper, result) : result;
}

// Text without the hyperlink property is returned unchanged.
QString TMathAtom::WrapOMMLHyperlink(TOMMLDocumentWriterHelper* AHelper, const QString& AText)
{
    if (!FProperties.Contains(mapHyperlink))
        return AText;
    // A copy, because IsAnchorHyperlink may rewrite the link it is given.
    QString link = FHyperlink;
    QString opening;
    // w:hyperlink has only Word attributes. An outside link needs a relationship, so it gets r:id
    // from a document's helper; without one (a fragment has no relationship part, and an r:id
    // naming none would break the package) the link stays in w:anchor, which keeps the fragment
    // valid: a reader that finds no such bookmark shows the text unlinked.
    if (!AHelper || AHelper->IsAnchorHyperlink(link))
        opening = QStringLiteral("<w:hyperlink w:anchor=\"") + EscapeXmlText(link) + QLatin1Char('"');
    else
        opening = QStringLiteral("<w:hyperlink r:id=\"") + EscapeXmlText(AHelper->GetIdByHyperlink(link)) +
                  QLatin1Char('"');
    // A text tooltip is preferred. A math tooltip is written as native LaTeX, and the defines and
    // packages it collects are discarded.
    if (FProperties.Contains(mapTooltip)) {
        opening += QStringLiteral(" w:tooltip=\"") + EscapeXmlText(FTooltip) + QLatin1Char('"');
    } else if (FProperties.Contains(mapTooltipMath) && FTooltipMath) {
        QStringList defines;
        QStringList packages;
        opening += QStringLiteral(" w:tooltip=\"") +
                   EscapeXmlText(FTooltipMath->ToLatex(false, lcmNative, defines, packages)) +
                   QLatin1Char('"');
    }
    return opening + QLatin1Char('>') + AText + QStringLiteral("</w:hyperlink>");
}

TMathOOMLDelimitersAtom::TMathOOMLDelimitersAtom(TMathAtom* AOwner, const QString& AContent)
    : TMathAtom(AOwner), FContent(AContent)
{}

TMathAtomPtr TMathOOMLDelimitersAtom::NewAtom(TMathAtom* AOwner) const
{
    // Makes an atom with empty content; Assign fills it in when copying.
    return std::make_unique<TMathOOMLDelimitersAtom>(AOwner, QString());
}

void TMathOOMLDelimitersAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    // Content is copied only from a source of the same kind; any other source leaves FContent as
    // it is.
    if (const auto* source = dynamic_cast<const TMathOOMLDelimitersAtom*>(&ASource))
        FContent = source->FContent;
}

QString TMathOOMLDelimitersAtom::ToOMML(TOMMLDocumentWriterHelper* /*AHelper*/, bool /*AInsideOMathArg*/,
                                        bool /*ATopAtom*/, const QString& /*ADefaultFontname*/,
                                        int /*AFontsizeDouble*/)
{
    // Every argument is ignored; the stored markup is returned as it was given.
    return FContent;
}

QString TMathOOMLDelimitersAtom::ToMathML(bool /*ANeedGroupInRow*/, bool /*AOfficeStyle*/)
{
    return FContent;
}

// An absent atom gives a self-closed element such as <m:sub/>. A present one is written as an
// inner argument that is not a top atom.
QString OMMLArgumentElement(TMathAtom* AAtom, const char* ATag, TOMMLDocumentWriterHelper* AHelper,
                            const QString& AFontname, int AFontsizeDouble)
{
    const QString tag = QLatin1String(ATag);
    if (!AAtom)
        return QStringLiteral("<m:") + tag + QStringLiteral("/>");
    return QStringLiteral("<m:") + tag + QLatin1Char('>') +
           AAtom->ToOMML(AHelper, true, false, AFontname, AFontsizeDouble) + QStringLiteral("</m:") + tag +
           QLatin1Char('>');
}
