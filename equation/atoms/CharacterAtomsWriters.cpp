/*
 * Writes the character atoms as LaTeX, MathML and OMML run properties. A LaTeX body is first
 * wrapped in any variant command and then passed to TokenLatexEnding, which adds the native
 * delimiter-class prefix and, when asked, the group braces. A MathML token is a start tag with an
 * optional variant attribute and link, then escaped content, then the end tag. Numbers use mn, and
 * single characters use mo or mi depending on IsOperatorChar.
 */
#include "equation/atoms/CharacterAtoms.h"

#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/OmmlRunProperties.h"

namespace {

// The variant command around a token's LaTeX text; the text alone when the variant has none.
QString CharVariantLatex(TMathVariant AVariant, TLatexCompartibleMode AMode, const char* AToken,
                         const QString& AText, const QString& ATokenText)
{
    // MathVariantToLatexEx reports through these flags whether one more closing brace is needed
    // and whether the argument must be the token-form text.
    bool closingBrace = false;
    bool complete = false;
    const QString command =
        MathVariantToLatexEx(AVariant, AMode, QString::fromLatin1(AToken), closingBrace, complete);
    if (command.isEmpty())
        return AText;
    // When closingBrace is set, one extra brace follows the argument's own closing brace.
    return command + QLatin1Char('{') + (complete ? ATokenText : AText) + QLatin1Char('}') +
           (closingBrace ? QStringLiteral("}") : QString());
}

// The start of a token element: the tag, the attributes that are not empty, the link.
QString CharTokenStartTag(const QString& ATag, const QString& AAttributes, const TMathAtom& AAtom, bool AHref)
{
    // The attributes are joined to the tag by one space, and only when they are not empty.
    QString text = QLatin1Char('<') + ATag;
    if (!AAttributes.isEmpty())
        text += QLatin1Char(' ') + AAttributes;
    // The link text is appended right after the attributes, with no separator added here.
    if (AHref)
        text += AAtom.GetMathMLHref();
    return text + QLatin1Char('>');
}

QString CharTokenTag(char32_t ACode)
{
    return IsOperatorChar(ACode) ? QStringLiteral("mo") : QStringLiteral("mi");
}

} // namespace

QString TokenLatexEnding(const TMathAtom& AAtom, const QString& ABody, bool ANeedGroupBraces,
                         TLatexCompartibleMode AMode)
{
    QString text = ABody;
    // Only native mode gets the prefix, and it is told whether the body starts with a Latin
    // letter.
    if (AMode == lcmNative)
        text.prepend(AAtom.GetDelimiterClassLatex(StartsWithLatinLetter(ABody)));
    // The braces go on after the prefix, so the prefix ends up inside the group.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TokenCharToMathML(char32_t ACode)
{
    // Code point 0 gives empty content, so the element is written empty.
    return ACode ? EscapeXmlText(QString::fromUcs4(&ACode, 1)) : QString();
}

QString TMathNumberAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                     QStringList&)
{
    // A number with mvDefault writes its digits bare. Otherwise the same text serves both as the
    // plain form and as the mn token form.
    const QString body =
        FVariant == mvDefault ? FNumber : CharVariantLatex(FVariant, AMode, "mn", FNumber, FNumber);
    return TokenLatexEnding(*this, body, ANeedGroupBraces, AMode);
}

QString TMathNumberAtom::BodyToMathML(bool, bool, bool AHref)
{
    // Digits from a stream or a pasted element may hold markup characters.
    const QString attributes = FVariant == mvDefault ? QString() : MathVariantToMathMLAttr(FVariant, false);
    // Numbers pass false as the second argument of MathVariantToMathMLAttr, while letters pass
    // true.
    return CharTokenStartTag(QStringLiteral("mn"), attributes, *this, AHref) + EscapeXmlText(FNumber) +
           QStringLiteral("</mn>");
}

void TMathNumberAtom::GetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    TMathAtom::GetOMMLRunProperties(AProps);
    SetOMMLRunVariant(AProps, FVariant, false);
}

QString TMathAlphaAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                    QStringList& APackages)
{
    // The unstyled letter's LaTeX, which is the body used when no other case below applies.
    const QString character = CharToLatex(FValue, macOrd, AMode, APackages);
    QString body = character;
    // The code point that results from styling the letter with its stored variant.
    const char32_t composed = ComposeMathChar(FValue, FVariant);
    // In native mode, when the stored variant equals the letter's default and styling changes the
    // code point, the styled code point is written directly.
    if (AMode == lcmNative && FVariant == GetDefVariant() && composed != FValue) {
        // The variant command would read back as the letter's default: the styled character
        // itself keeps the variant.
        body = CharToLatex(composed, macOrd, AMode, APackages);
    } else if (FVariant != mvDefault) {
        // The MathML token form names the character by its reference.
        const QString reference = QStringLiteral("&#x") +
                                  QString::number(FValue, 16).toUpper().rightJustified(4, u'0') +
                                  QLatin1Char(';');
        // The token form is a hex reference in upper case, padded to four digits: FValue 0x3B1
        // gives "&#x03B1;".
        body = CharVariantLatex(FVariant, AMode, "mi", character, reference);
    }
    return TokenLatexEnding(*this, body, ANeedGroupBraces, AMode);
}

QString TMathAlphaAtom::BodyToMathML(bool, bool, bool AHref)
{
    // The tag is chosen from the code point: mo when IsOperatorChar holds, mi otherwise.
    const QString tag = CharTokenTag(FValue);
    const QString attributes = FVariant == mvDefault ? QString() : MathVariantToMathMLAttr(FVariant, true);
    return CharTokenStartTag(tag, attributes, *this, AHref) + TokenCharToMathML(FValue) +
           QStringLiteral("</") + tag + QLatin1Char('>');
}

void TMathAlphaAtom::GetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    TMathAtom::GetOMMLRunProperties(AProps);
    SetOMMLRunVariant(AProps, FVariant, true);
}

QString TMathOrdinaryAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                       QStringList& APackages)
{
    // There is no variant, so the body is just the character's LaTeX.
    return TokenLatexEnding(*this, CharToLatex(FValue, macOrd, AMode, APackages), ANeedGroupBraces, AMode);
}

QString TMathOrdinaryAtom::BodyToMathML(bool, bool, bool AHref)
{
    const QString tag = CharTokenTag(FValue);
    // An ordinary atom writes no attributes, only the tag, the optional link and its character.
    return CharTokenStartTag(tag, {}, *this, AHref) + TokenCharToMathML(FValue) + QStringLiteral("</") + tag +
           QLatin1Char('>');
}
