/*
 * Writes a named function to LaTeX, MathML and OMML. In native LaTeX the operator command, the raw
 * user name, the variant and the limits setting are kept so that they read back. The other LaTeX
 * modes spell the name through \operatorname, starred when limits are set. MathML gives one mi
 * element. OMML builds an m:func whose name part carries the scripts, as limits or as ordinary
 * scripts, and whose body is the argument passed in.
 */
#include "equation/atoms/FunctionAtoms.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"

namespace {

// The name character by character, each command followed by a blank.
QString FunctionNameAsLatex(const QString& AName, TLatexCompartibleMode AMode, QStringList& APackages)
{
    QString text;
    for (const char32_t code : AName.toUcs4()) {
        // Each code point is converted on its own; a part that starts with a backslash is a
        // command, and the blank keeps the next letter from joining its name.
        const QString part = CodePointToLatex(code, AMode, APackages);
        text += part;
        if (part.startsWith(QLatin1Char('\\')))
            text += QLatin1Char(' ');
    }
    return text;
}

} // namespace

QString TMathFunctionAtom::OmmlArgumentSize(const TOMMLRunProperties& ARun)
{
    // The argument size is marked as following the parent style when the run says so or when its
    // style step is zero.
    return OMMLArgPr(TOMMLArgSize{ARun.ParentStyle || ARun.StyleStep == 0, ARun.StyleStep});
}

QString TMathFuncOpAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                     QStringList& APackages)
{
    const bool variant = FVariant != mvDefault;
    const bool limitsSet = FLimits != mlpDefault;
    // Starts from the operator's own command; the steps below extend or replace it.
    QString text = MathOperatorToLatex(FOperator, AMode);
    // The name is spelt out for a user name in every mode and for a styled name outside native
    // mode.
    if (FOperator == moUserDefined || (AMode != lcmNative && variant)) {
        if (AMode == lcmNative) {
            // Native mode keeps the user name raw, in braces after the operator command.
            text += QLatin1Char('{') + FUserOperator + QLatin1Char('}');
        } else {
            // The star marks an explicit limits setting.
            if (limitsSet)
                text += QLatin1Char('*');
            const QString name = FunctionNameAsLatex(DisplayName(), AMode, APackages);
            // With a variant only the converted name is kept, and the variant step below wraps it
            // in \operatorname; without one the name goes in braces after the command.
            text = variant ? name : text + QLatin1Char('{') + name + QLatin1Char('}');
        }
    }
    if (variant) {
        if (AMode == lcmNative) {
            // Natively the variant command wraps the whole text.
            text = MathVariantToLatex(FVariant) + QLatin1Char('{') + text + QLatin1Char('}');
        } else {
            bool closingBrace = false;
            bool complete = false;
            // The variant command goes inside \operatorname, which is starred when limits are set;
            // closingBrace asks for one more brace, and an empty command leaves just
            // \operatorname{name}.
            const QString command =
                MathVariantToLatexEx(FVariant, AMode, QStringLiteral("mi"), closingBrace, complete);
            const QString opening =
                limitsSet ? QStringLiteral("\\operatorname*{") : QStringLiteral("\\operatorname{");
            if (command.isEmpty())
                text = opening + text + QLatin1Char('}');
            else
                text = opening + command + QLatin1Char('{') + text + QLatin1Char('}') +
                       (closingBrace ? QStringLiteral("}") : QString()) + QLatin1Char('}');
        }
    }
    // Natively the setting is written without scripts too, so that it reads back.
    if (HaveScripts() || AMode == lcmNative)
        text += LimitsPosToLatex(FLimits);
    // TokenLatexEnding adds the group braces and the token's ending.
    return TokenLatexEnding(*this, text, ANeedGroupBraces, AMode);
}

QString TMathFuncOpAtom::BodyToMathML(bool, bool, bool AHref)
{
    // An unset variant is written explicitly as normal, so the name is drawn upright.
    const QString variant = FVariant == mvDefault ? QStringLiteral("mathvariant=\"normal\"")
                                                  : MathVariantToMathMLAttr(FVariant, false);
    // The mi carries the operator class, and the atom's link when AHref is set.
    return QStringLiteral("<mi ") + variant + QLatin1Char(' ') + AtomClassToMathMLAttr(macOp) +
           (AHref ? GetMathMLHref() : QString()) + QLatin1Char('>') + EscapeXmlText(DisplayName()) +
           QStringLiteral("</mi>");
}

// A name is an mi, which has no movable limits: limits that follow the style are written where
// this style draws them.
bool TMathFuncOpAtom::MathMLLimitsOver()
{
    // Only the default setting is resolved by the current style; an explicit setting goes to the
    // base rule.
    if (FLimits == mlpDefault)
        return GetActualLimits() == mlpOver;
    return TMathFunctionAtom::MathMLLimitsOver();
}

void TMathFuncOpAtom::GetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    TMathAtom::GetOMMLRunProperties(AProps);
    // The function's own variant is applied over the base run properties.
    SetOMMLRunVariant(AProps, FVariant, false);
}

QString TMathFuncOpAtom::FunctionToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg,
                                        TMathAtom* AArgument, int AFontsizeDouble,
                                        const QString& ADefaultFontname, bool ATopAtom)
{
    const QString fontname = GetFontname(ADefaultFontname);
    TOMMLRunProperties run;
    GetOMMLRunProperties(run);
    // Inside an OMath argument with no hyperlink, the size opens the name and the control
    // properties close it; otherwise the control properties go in m:funcPr.
    const bool prefixFirst = OmmlPrefixFirst(AInsideOMathArg);
    const QString nameRun = QStringLiteral("<m:r>") + OMMLMathRunPr(run, false, 0, false) +
                            QStringLiteral("<m:t xml:space=\"preserve\">") + EscapeXmlText(DisplayName()) +
                            QStringLiteral("</m:t></m:r>");
    // Writes one script as an OMML argument element under the given tag.
    const auto script = [&](TMathAtom* AScript, const char* ATag) {
        return OMMLArgumentElement(AScript, ATag, AHelper, fontname, AFontsizeDouble);
    };

    QString name = prefixFirst ? OmmlArgumentSize(run) : QString();
    // Uses the atom's own limits whatever the style. When both limits are present, m:limLow sits
    // inside m:limUpp: lim with both gives limUpp(limLow(name, sub), sup).
    if (GetOwnLimits() == mlpOver && HavePostScripts()) {
        if (FSubscript && FSuperscript)
            name += QStringLiteral("<m:limUpp><m:e><m:limLow><m:e>") + nameRun + QStringLiteral("</m:e>") +
                    script(FSubscript, "lim") + QStringLiteral("</m:limLow></m:e>") +
                    script(FSuperscript, "lim") + QStringLiteral("</m:limUpp>");
        else if (FSuperscript)
            name += QStringLiteral("<m:limUpp><m:e>") + nameRun + QStringLiteral("</m:e>") +
                    script(FSuperscript, "lim") + QStringLiteral("</m:limUpp>");
        else
            name += QStringLiteral("<m:limLow><m:e>") + nameRun + QStringLiteral("</m:e>") +
                    script(FSubscript, "lim") + QStringLiteral("</m:limLow>");
    } else if (FSubscript && FSuperscript) {
        // Otherwise the scripts sit beside the name as an ordinary sub- and superscript.
        name += QStringLiteral("<m:sSubSup><m:e>") + nameRun + QStringLiteral("</m:e>") +
                script(FSubscript, "sub") + script(FSuperscript, "sup") + QStringLiteral("</m:sSubSup>");
    } else if (FSuperscript) {
        name += QStringLiteral("<m:sSup><m:e>") + nameRun + QStringLiteral("</m:e>") +
                script(FSuperscript, "sup") + QStringLiteral("</m:sSup>");
    } else if (FSubscript) {
        name += QStringLiteral("<m:sSub><m:e>") + nameRun + QStringLiteral("</m:e>") +
                script(FSubscript, "sub") + QStringLiteral("</m:sSub>");
    } else {
        name += nameRun;
    }
    if (prefixFirst)
        name += OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);

    QString text = QStringLiteral("<m:func><m:funcPr>");
    if (!prefixFirst)
        text += OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);
    text += QStringLiteral("</m:funcPr><m:fName>") + name + QStringLiteral("</m:fName><m:e>");
    // The argument is written as inside an OMath argument; a null argument leaves m:e empty.
    if (AArgument)
        text += AArgument->ToOMML(AHelper, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
    text += QStringLiteral("</m:e></m:func>");
    // A hyperlinked atom gets its link wrapped around the whole m:func, argument included.
    return WrapOMMLHyperlink(AHelper, text);
}
