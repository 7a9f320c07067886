/*
 * Writes a fenced group as native LaTeX, as the LaTeX of other modes, as MathML, as OMML and as
 * plain text. The native form writes a size prefix, then \fenced with a bracketed option that
 * holds only what differs from the defaults, then each item as an argument, then \endfenced. The
 * other forms skip null items and put the separator from GetSeparatorByIndex(i - 1) before each
 * present item after the first, so a null item still uses up its position's separator. The
 * delimiter size mode becomes LaTeX size commands, MathML stretchy, minsize and maxsize
 * attributes, or OMML grow and shp values.
 */
#include "equation/atoms/FencedAtom.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathDelimiterLatex.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathStyles.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/OmmlRunProperties.h"

namespace {

// The letters of the separator class in the native option, in the order of TMathAtomClass.
constexpr char FencedClassLetters[] = "dpbrofcnis";

// A zero code means no delimiter and is written as the dot.
QString NativeDelimiterChar(char32_t ACode, QStringList& APackages)
{
    return ACode ? CodePointToLatex(ACode, lcmNative, APackages) : QStringLiteral(".");
}

// True only when the text ends in a backslash followed by one or more Latin letters: "\alpha"
// gives true, "\alpha2" and a trailing lone backslash give false.
bool EndsWithCommandName(const QString& AText)
{
    const qsizetype slash = AText.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0 || slash + 1 >= AText.size())
        return false;
    for (qsizetype i = slash + 1; i < AText.size(); ++i) {
        if (!StartsWithLatinLetter(QStringView(AText).mid(i, 1)))
            return false;
    }
    return true;
}

// Builds ` name="value"` with a leading space, so calls can be chained; the value is not escaped
// here.
QString MathMLAttr(const char* AName, const QString& AValue)
{
    return QLatin1Char(' ') + QLatin1String(AName) + QStringLiteral("=\"") + AValue + QLatin1Char('"');
}

// Builds an empty OMML property element whose m:val attribute holds the value.
QString OmmlValue(const char* ATag, const QString& AValue)
{
    return QStringLiteral("<m:") + QLatin1String(ATag) + QStringLiteral(" m:val=\"") + AValue +
           QStringLiteral("\"/>");
}

} // namespace

QString TMathFencedAtom::NativeOption(QStringList& APackages) const
{
    // Built from the end: a part is written when it differs from its default or when a
    // later part was written.
    QStringList parts;
    // Only the single default '|' counts as default; an empty list is non-default, so it adds no
    // separator parts but can still bring in the class letter and both delimiters.
    const bool defaultSeparators = FSeparators.size() == 1 && FSeparators.front() == U'|';
    if (!defaultSeparators) {
        for (const char32_t separator : FSeparators)
            parts.append(NativeDelimiterChar(separator, APackages));
    }
    // The letter is picked by the class value; classes after macSpace have no letter in the table
    // and are left out.
    if ((!defaultSeparators || FSeparatorClass != macFence) && FSeparatorClass <= macSpace)
        parts.prepend(QString(QLatin1Char(FencedClassLetters[FSeparatorClass])));
    // Parts are positional, so once a later part exists the right delimiter is written even at its
    // default. For example, changing only the separator class writes the left delimiter, the right
    // delimiter and the class letter.
    if (!parts.isEmpty() || FRightDelimiter != U')')
        parts.prepend(NativeDelimiterChar(FRightDelimiter, APackages));
    if (!parts.isEmpty() || FLeftDelimiter != U'(')
        parts.prepend(NativeDelimiterChar(FLeftDelimiter, APackages));
    QString option;
    // Parts are joined with no separator between them; the only thing ever inserted is the space
    // below.
    for (const QString& part : std::as_const(parts)) {
        // A letter after a command name would lengthen the name.
        if (EndsWithCommandName(option) && StartsWithLatinLetter(part))
            option += QLatin1Char(' ');
        option += part;
    }
    return option;
}

QString TMathFencedAtom::LatexDelimiterText(char32_t ACode, TDelimiterClass AClass,
                                            TLatexCompartibleMode AMode, QStringList& APackages) const
{
    // LaTeX, KaTeX and MathJax take no size command before a character that is no delimiter,
    // so such a separator stands bare.
    const bool bareSeparator = AClass == dcMiddle && !IsLatexDelimiterChar(ACode);
    // Stays empty in natural size, so natural delimiters carry no size command.
    QString command;
    if (!bareSeparator) {
        if (FDelimiterSize == dstStretch || FDelimiterSize == dstMatch)
            command = DelimiterClassToLatex(AClass, ACode, true);
        else if (FDelimiterSize == dstCustomSize)
            command = DelimiterSizeToLatex(FCustomSize, AClass, ACode, true, QString());
    }
    // With no code, the size command stands alone, ending in '.' as the empty delimiter. Without a
    // command the result is empty, so a missing delimiter in natural size writes nothing.
    if (!ACode)
        return command.isEmpty() || command.endsWith(QLatin1Char('.')) ? command : command + QLatin1Char('.');
    const QString character = CodePointToLatex(ACode, AMode, APackages);
    // The space keeps the size command from running into a character written as a letter-named
    // command.
    if (!command.isEmpty() && StartsWithLatinLetter(character))
        command += QLatin1Char(' ');
    return command + character;
}

QString TMathFencedAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                     QStringList& ADefines, QStringList& APackages)
{
    QString text;
    // The native form keeps the delimiters, separators and size as data, so the items go in
    // without any separator text.
    if (AMode == lcmNative) {
        text = FencedSizeToLatex(FDelimiterSize, FCustomSize, FCustomSizeEx.ToLatex()) +
               QStringLiteral("\\fenced");
        if (const QString option = NativeOption(APackages); !option.isEmpty())
            text += QLatin1Char('[') + option + QLatin1Char(']');
        // Null items are skipped and nothing takes their place.
        for (TMathAtom* item : FList) {
            if (item)
                text += AtomToLatexArg(item, AMode, ADefines, APackages);
        }
        text += QStringLiteral(" \\endfenced");
    } else {
        // Other modes spell the group out: left delimiter, items with separators between them,
        // right delimiter, with a space after each part.
        text = LatexDelimiterText(FLeftDelimiter, dcLeft, AMode, APackages) + QLatin1Char(' ');
        bool first = true;
        for (int i = 0; i < Count(); ++i) {
            TMathAtom* item = FList[std::size_t(i)];
            if (!item)
                continue;
            // The separator belongs to the gap before item i. An empty result, such as a zero
            // separator with no size command, adds nothing to the text.
            if (!first) {
                const QString separator =
                    LatexDelimiterText(GetSeparatorByIndex(i - 1), dcMiddle, AMode, APackages);
                if (!separator.isEmpty())
                    text += separator + QLatin1Char(' ');
            }
            text += AtomToLatexArg(item, AMode, ADefines, APackages) + QLatin1Char(' ');
            first = false;
        }
        text += LatexDelimiterText(FRightDelimiter, dcRight, AMode, APackages);
    }
    // Braces are added around the whole text when the caller asks for a group.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathFencedAtom::MathMLOperatorAttrs() const
{
    // Stretch and match both stretch and differ only in symmetry about the axis. A custom size
    // sets minsize equal to maxsize, which pins the height; natural size does not stretch.
    switch (FDelimiterSize) {
    case dstStretch:
        return QStringLiteral(" stretchy=\"true\" symmetric=\"true\"");
    case dstMatch:
        return QStringLiteral(" stretchy=\"true\" symmetric=\"false\"");
    case dstCustomSize: {
        // osCustom converts the TeX size measured from the axis height. Other sizes scale one em
        // by the operator size factor.
        const TMathMLSize size = FCustomSize == osCustom
                                     ? TMathMLSize::FromTeXSize(FCustomSizeEx, false, mcAxisHeight)
                                     : TMathMLSize::GetSize(OperatorSizeFactor(FCustomSize), mmuEm);
        const QString value = size.ToMathML(false);
        return QStringLiteral(" stretchy=\"true\"") + MathMLAttr("minsize", value) +
               MathMLAttr("maxsize", value);
    }
    default:
        return QStringLiteral(" stretchy=\"false\"");
    }
}

QString TMathFencedAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // The office style writes mfenced and puts every separator into one separators attribute,
    // leaving the repeat of the last one to the reader.
    if (AOfficeStyle) {
        QString separators;
        for (const char32_t separator : FSeparators)
            separators += TokenCharToMathML(separator);
        QString text = QStringLiteral("<mfenced") + MathMLAttr("open", TokenCharToMathML(FLeftDelimiter)) +
                       MathMLAttr("close", TokenCharToMathML(FRightDelimiter)) +
                       MathMLAttr("separators", separators) + (AHref ? GetMathMLHref() : QString()) +
                       QLatin1Char('>');
        for (TMathAtom* item : FList) {
            if (item)
                text += AtomToMathMLStyled(item, true, AOfficeStyle);
        }
        return text + QStringLiteral("</mfenced>");
    }
    const QString attrs = MathMLOperatorAttrs();
    // Each fence or separator is an mo with the form given and the shared size attributes from
    // MathMLOperatorAttrs.
    auto fence = [&](const char* AForm, const char* AKind, char32_t ACode) {
        return QStringLiteral("<mo ") + QLatin1String(AKind) + QStringLiteral("=\"true\"") +
               MathMLAttr("form", QLatin1String(AForm)) + attrs + QLatin1Char('>') +
               TokenCharToMathML(ACode) + QStringLiteral("</mo>");
    };
    QString text = QStringLiteral("<mrow>") + fence("prefix", "fence", FLeftDelimiter);
    bool first = true;
    for (int i = 0; i < Count(); ++i) {
        TMathAtom* item = FList[std::size_t(i)];
        if (!item)
            continue;
        if (!first)
            text += fence("infix", "separator", GetSeparatorByIndex(i - 1));
        text += AtomToMathMLStyled(item, false, AOfficeStyle);
        first = false;
    }
    return text + fence("postfix", "fence", FRightDelimiter) + QStringLiteral("</mrow>");
}

QString TMathFencedAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                    int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                    bool AInsideOMathArg)
{
    // OMML has one sepChr, so only the last separator is written.
    QString text = QStringLiteral("<m:d><m:dPr>") + OmmlValue("begChr", TokenCharToMathML(FLeftDelimiter)) +
                   OmmlValue("sepChr", TokenCharToMathML(Separator())) +
                   OmmlValue("endChr", TokenCharToMathML(FRightDelimiter));
    // Match grows to the content, stretch grows centred, and natural and custom sizes do not grow.
    if (FDelimiterSize == dstStretch || FDelimiterSize == dstMatch)
        text += OmmlValue("grow", QStringLiteral("1")) + OmmlValue("shp", FDelimiterSize == dstMatch
                                                                              ? QStringLiteral("match")
                                                                              : QStringLiteral("centered"));
    else
        text += OmmlValue("grow", QStringLiteral("0"));
    // Control properties are written only when the group is not inside an OMath argument.
    if (!AInsideOMathArg)
        text += OMMLCtrlPr(ARun, ATopAtom, GetFontname(ADefaultFontname), AFontsizeDouble);
    text += QStringLiteral("</m:dPr>");
    bool any = false;
    for (TMathAtom* item : FList) {
        if (!item)
            continue;
        // Each present item gets its own m:e argument, in list order.
        text += QStringLiteral("<m:e>") +
                item->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble) +
                QStringLiteral("</m:e>");
        any = true;
    }
    // A delimiter element holds at least one argument.
    if (!any)
        text += QStringLiteral("<m:e></m:e>");
    return text + QStringLiteral("</m:d>");
}

QString TMathFencedAtom::BodyToText()
{
    // Zero delimiters are left out of the text.
    QString text = FLeftDelimiter ? QString::fromUcs4(&FLeftDelimiter, 1) : QString();
    bool first = true;
    for (int i = 0; i < Count(); ++i) {
        TMathAtom* item = FList[std::size_t(i)];
        if (!item)
            continue;
        if (!first) {
            const char32_t separator = GetSeparatorByIndex(i - 1);
            // A zero separator becomes a space, so neighbouring items stay apart.
            text += separator ? QString::fromUcs4(&separator, 1) : QStringLiteral(" ");
        }
        text += item->ToText();
        first = false;
    }
    if (FRightDelimiter)
        text += QString::fromUcs4(&FRightDelimiter, 1);
    return text;
}
