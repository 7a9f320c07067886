/*
 * Writes text atoms as LaTeX and MathML and fills their OMML run properties. LaTeX output is an
 * escaped "\text" group. In native mode it is wrapped in a variant command; in other modes the
 * styled characters are substituted. Monospace text uses "\verb" instead. MathML output is an
 * mtext element with an optional variant attribute, and blanks at either end become no-break
 * spaces.
 */
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/TextAtom.h"

#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/OmmlRunProperties.h"

namespace {

// The delimiters of "\verb", in the order they are tried.
constexpr char16_t VerbDelimiters[] = {u'!', u'|', u'*', u'@', u'"', u'\''};

QString TextLatexWrapped(const QString& AText, TLatexCompartibleMode AMode)
{
    // Escaping depends on AMode through EscapeLatexText.
    return QStringLiteral("\\text{") + EscapeLatexText(AText, AMode) + QLatin1Char('}');
}

// MathML trims the blanks at either end of a token; no-break spaces keep them.
QString MathMLTextContent(const QString& AText)
{
    qsizetype first = 0;
    // Only U+0020 counts as a blank here; tabs and other spaces stay inside the escaped middle
    // part.
    while (first < AText.size() && AText[first] == u' ')
        ++first;
    qsizetype last = AText.size();
    // The bound last > first stops an all-blank text from being counted twice. For example, "   "
    // gives first 3 and last 3, so the output is three no-break spaces and an empty middle.
    while (last > first && AText[last - 1] == u' ')
        --last;
    const QString noBreak = QStringLiteral("&#xA0;");
    return noBreak.repeated(first) + EscapeXmlText(AText.mid(first, last - first)) +
           noBreak.repeated(AText.size() - last);
}

} // namespace

QString TMathTextAtom::VerbatimLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode) const
{
    // The first delimiter that is absent from the text wins. For example, "a!b" becomes
    // "\verb|a!b|". This early return skips TokenLatexEnding.
    for (const char16_t delimiter : VerbDelimiters) {
        if (!FText.contains(QChar(delimiter)))
            return QStringLiteral("\\verb") + QChar(delimiter) + FText + QChar(delimiter);
    }
    // Every delimiter occurs: the text goes in pieces between its exclamation marks.
    QString body;
    QString run;
    const auto flushRun = [&] {
        if (!run.isEmpty())
            body += QStringLiteral("\\verb!") + run + QLatin1Char('!');
        run.clear();
    };
    // Runs between exclamation marks become "\verb!run!", and each exclamation mark becomes the
    // separate piece "\verb*!*".
    for (const QChar c : FText) {
        if (c == u'!') {
            flushRun();
            body += QStringLiteral("\\verb*!*");
        } else {
            run += c;
        }
    }
    flushRun();
    return TokenLatexEnding(*this, body, ANeedGroupBraces, AMode);
}

QString TMathTextAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                   QStringList&)
{
    // Without mtoUseVariant, the stored variant is ignored and plain "\text" is written.
    if (!FOptions.Contains(mtoUseVariant))
        return TokenLatexEnding(*this, TextLatexWrapped(FText, AMode), ANeedGroupBraces, AMode);
    // Monospace text is written verbatim instead of through "\text".
    if (FVariant == mvMonospace)
        return VerbatimLatex(ANeedGroupBraces, AMode);
    QString body;
    if (AMode == lcmNative) {
        body = TextLatexWrapped(FText, AMode);
        // mvDefault gets no variant command around the "\text" group.
        if (FVariant != mvDefault)
            body = MathVariantToLatex(FVariant) + QLatin1Char('{') + body + QLatin1Char('}');
    } else {
        // Outside native mode the styled letters are written as their own characters.
        body = TextLatexWrapped(ApplyMathVariantToString(FText, GetVariant()), AMode);
    }
    return TokenLatexEnding(*this, body, ANeedGroupBraces, AMode);
}

QString TMathTextAtom::BodyToMathML(bool, bool, bool AHref)
{
    QString start = QStringLiteral("<mtext");
    if (FOptions.Contains(mtoUseVariant)) {
        const QString attribute = MathVariantToMathMLAttr(FVariant, false);
        // An empty attribute string from MathVariantToMathMLAttr means no attribute is written.
        if (!attribute.isEmpty())
            start += QLatin1Char(' ') + attribute;
    }
    if (AHref)
        start += GetMathMLHref();
    return start + QLatin1Char('>') + MathMLTextContent(FText) + QStringLiteral("</mtext>");
}

void TMathTextAtom::GetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    TMathAtom::GetOMMLRunProperties(AProps);
    // NormalText is set in every case. Without a variant, the run is also forced to roman script
    // with the default style.
    AProps.NormalText = true;
    if (FOptions.Contains(mtoUseVariant)) {
        SetOMMLRunVariant(AProps, FVariant, false);
    } else {
        AProps.ScriptType = ostRoman;
        AProps.StyleType = oltDefault;
    }
}
