/*
 * Turns an operator atom into LaTeX and into a MathML mo element. Three local helpers build MathML
 * attribute strings from the class, the delimiter side and the break settings. BodyToMathML joins
 * these around the sizing attributes that DelimiterSize picks. BodyToLatex builds a prefix of
 * break and sizing commands, with break commands only in native mode, and then appends the
 * character written for its class.
 */
#include "equation/atoms/OperatorAtom.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathDelimiterLatex.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathStyles.h"

namespace {

QString OperatorClassMathMLAttrs(TMathAtomClass AClass)
{
    const QString texClass = AtomClassToMathMLAttr(AClass);
    // The leading space is added only when the class gives an attribute, so an empty mapping
    // leaves no stray space; the fence and separator flags still follow from the class.
    QString text = texClass.isEmpty() ? QString() : QLatin1Char(' ') + texClass;
    if (AClass == macOpen || AClass == macFence || AClass == macClose)
        text += QStringLiteral(" fence=\"true\"");
    else if (AClass == macPunct)
        text += QStringLiteral(" separator=\"true\"");
    return text;
}

QString OperatorFormMathMLAttr(TDelimiterClass AClass)
{
    switch (AClass) {
    case dcLeft:
        return QStringLiteral(" form=\"prefix\"");
    case dcMiddle:
        return QStringLiteral(" form=\"infix\"");
    case dcRight:
        return QStringLiteral(" form=\"postfix\"");
    // Undefined and any other delimiter class write no form, leaving the MathML default.
    default:
        return {};
    }
}

QString OperatorBreakMathMLAttrs(TLineBreakType AType, TLineBreakStyle AStyle)
{
    QString text;
    if (AType == lbtNoBreak)
        text = QStringLiteral(" linebreak=\"nobreak\"");
    else if (AType == lbtNewLine)
        text = QStringLiteral(" linebreak=\"newline\"");
    else if (AType == lbtSoftBreak)
        text = QStringLiteral(" linebreak=\"goodbreak\"");
    // Type and style are written independently; lbtAuto together with lbsAuto yields an empty
    // string.
    if (AStyle == lbsBefore)
        text += QStringLiteral(" linebreakstyle=\"before\"");
    else if (AStyle == lbsAfter)
        text += QStringLiteral(" linebreakstyle=\"after\"");
    else if (AStyle == lbsDuplicate)
        text += QStringLiteral(" linebreakstyle=\"duplicate\"");
    return text;
}

} // namespace

QString TMathOperatorAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                       QStringList& APackages)
{
    const bool notNative = AMode != lcmNative;
    // Break commands exist only in the native dialect, so other modes start with an empty prefix.
    QString text = notNative ? QString() : BreakPropToLatex(FBreakType, FBreakStyle, FBreakAlignAt);
    switch (FDelimiterSize) {
    // Natively a stretching or matching operator outside a left-right pair keeps its sizing by
    // its own command.
    case dstStretch:
        // Example: native mode with dcNotDefine gives \stretchfenced before the character. A set
        // class, or any other mode, goes to DelimiterClassToLatex with the character.
        text += !notNative && FDelimiterClass == dcNotDefine
                    ? QStringLiteral("\\stretchfenced")
                    : DelimiterClassToLatex(FDelimiterClass, FOperator, notNative);
        break;
    case dstMatch:
        // Outside native mode, matching falls back to the same side command as stretching.
        if (notNative)
            text += DelimiterClassToLatex(FDelimiterClass, FOperator, true);
        else
            text += FDelimiterClass == dcNotDefine ? QStringLiteral("\\matchfenced")
                                                   : DelimiterClassToMLatex(FDelimiterClass);
        break;
    case dstCustomSize:
        text +=
            DelimiterSizeToLatex(FCustomSize, FDelimiterClass, FOperator, notNative, FCustomSizeEx.ToLatex());
        break;
    default:
        // A normal-size operator gets the delimiter-class prefix only in native mode.
        if (!notNative)
            text += GetDelimiterClassLatex(false);
        break;
    }
    // The own class: a character used in another class than its usual one says so.
    const QString character = CharToLatex(FOperator, FOperatorClass, AMode, APackages);
    // The space keeps a command prefix from swallowing a letter: \matchfenced followed by x would
    // otherwise read as the single command \matchfencedx.
    if (!text.isEmpty() && StartsWithLatinLetter(character))
        text += QLatin1Char(' ');
    text += character;
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathOperatorAtom::BodyToMathML(bool, bool, bool AHref)
{
    QString attributes = OperatorClassMathMLAttrs(FOperatorClass) + OperatorFormMathMLAttr(FDelimiterClass);
    switch (FDelimiterSize) {
    case dstStretch:
        // The symmetric attribute follows the view: stretching grows evenly about the axis, while
        // matching spans the box from its bottom to its top.
        attributes += QStringLiteral(" stretchy=\"true\" symmetric=\"true\"");
        break;
    case dstMatch:
        attributes += QStringLiteral(" stretchy=\"true\" symmetric=\"false\"");
        break;
    case dstCustomSize: {
        // osCustom converts the TeX size with the axis height as reference; the other presets
        // scale the em. Equal minsize and maxsize pin the glyph to that one size.
        const TMathMLSize size = FCustomSize == osCustom
                                     ? TMathMLSize::FromTeXSize(FCustomSizeEx, false, mcAxisHeight)
                                     : TMathMLSize::GetSize(OperatorSizeFactor(FCustomSize), mmuEm);
        const QString value = size.ToMathML(false);
        attributes += QStringLiteral(" stretchy=\"true\" minsize=\"") + value +
                      QStringLiteral("\" maxsize=\"") + value + QLatin1Char('"');
        break;
    }
    default:
        attributes += QStringLiteral(" stretchy=\"false\"");
        break;
    }
    attributes += OperatorBreakMathMLAttrs(FBreakType, FBreakStyle);
    if (AHref)
        attributes += GetMathMLHref();
    return QStringLiteral("<mo") + attributes + QLatin1Char('>') + TokenCharToMathML(FOperator) +
           QStringLiteral("</mo>");
}
