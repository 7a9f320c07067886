/*
 * Writes the stretchy stack as LaTeX, MathML, OMML and plain text. The helpers turn the character
 * into uppercase hex of at least four digits, or into XML-escaped text, where 0 becomes empty
 * text. LaTeX prefers a named command from the character table, and the mode decides the fallback.
 * MathML and OMML choose their element by which of the two children are present.
 */
#include "equation/atoms/StretchStackAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/OmmlRunProperties.h"

namespace {

QString StretchCharHex(char32_t ACode)
{
    // For example, 0x2a gives "002A"; longer codes keep all their digits.
    return QStringLiteral("%1").arg(quint32(ACode), 4, 16, QLatin1Char('0')).toUpper();
}

QString EscapedStretchChar(char32_t ACode)
{
    // A zero character writes no text rather than a NUL.
    return ACode == 0 ? QString() : EscapeXmlText(QString::fromUcs4(&ACode, 1));
}

// A MathJax arrow of its own is defined once per text, however many arrows use it.
void AddArrowDefinition(QStringList& ADefines, const QString& ACommand, char32_t ACode)
{
    // For command "xfoo" and code 0x21C0 this builds "\Newextarrow{\xfoo}{5,5}{0x21C0}".
    const QString define = QStringLiteral("\\Newextarrow{\\") + ACommand + QStringLiteral("}{5,5}{0x") +
                           StretchCharHex(ACode) + QLatin1Char('}');
    if (!ADefines.contains(define))
        ADefines.append(define);
}

QString GroupChrProperties(char32_t ACode, const char* APlace)
{
    const QString place = QLatin1String(APlace);
    return QStringLiteral("<m:chr m:val=\"") + EscapedStretchChar(ACode) +
           QStringLiteral("\"/><m:pos m:val=\"") + place + QStringLiteral("\"/><m:vertJc m:val=\"") + place +
           QStringLiteral("\"/>");
}

} // namespace

QString TMathStretchStackAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                           QStringList& ADefines, QStringList& APackages)
{
    // When the table has no command, classic mode falls back to xrightarrow, which drops the
    // actual character. MathJax mode names a command and defines it. Any other mode keeps the
    // command empty and takes the generic form below.
    QString command = StretchStackCharToLatex(FStretchChar, AMode, APackages);
    if (command.isEmpty() && AMode == lcmClassic) {
        command = QStringLiteral("xrightarrow");
    } else if (command.isEmpty() && AMode == lcmMathJax) {
        command = GetStretchStackCommand(FStretchChar);
        AddArrowDefinition(ADefines, command, FStretchChar);
    }
    QString text;
    if (command.isEmpty()) {
        // The generic form writes the hex code, then the under argument, then the over argument.
        text = QStringLiteral("\\stretchstack[x") + StretchCharHex(FStretchChar) + QLatin1Char(']') +
               AtomToLatexArg(FUnder, AMode, ADefines, APackages) +
               AtomToLatexArg(FOver, AMode, ADefines, APackages);
    } else {
        text = QLatin1Char('\\') + command;
        // The named form puts the under atom in an optional bracket only when there is one; the
        // over argument is always written.
        if (FUnder)
            text += QLatin1Char('[') + AtomToLatexArg(FUnder, AMode, ADefines, APackages) + QLatin1Char(']');
        text += AtomToLatexArg(FOver, AMode, ADefines, APackages);
    }
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathStretchStackAtom::BodyToMathML(bool /*ANeedGroupInRow*/, bool AOfficeStyle, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    // The base is always the character; munderover, munder or mover wrap it according to which
    // children exist, with the under atom before the over atom.
    const QString base = QStringLiteral("<mo accent=\"false\" stretchy=\"true\">") +
                         EscapedStretchChar(FStretchChar) + QStringLiteral("</mo>");
    if (FOver && FUnder)
        return QStringLiteral("<munderover accent=\"false\" accentunder=\"false\"") + href +
               QLatin1Char('>') + base + AtomToMathMLStyled(FUnder, true, AOfficeStyle) +
               AtomToMathMLStyled(FOver, true, AOfficeStyle) + QStringLiteral("</munderover>");
    if (FUnder)
        return QStringLiteral("<munder accentunder=\"false\"") + href + QLatin1Char('>') + base +
               AtomToMathMLStyled(FUnder, true, AOfficeStyle) + QStringLiteral("</munder>");
    if (FOver)
        return QStringLiteral("<mover accent=\"false\"") + href + QLatin1Char('>') + base +
               AtomToMathMLStyled(FOver, true, AOfficeStyle) + QStringLiteral("</mover>");
    return base;
}

// The over atom is the base of a group character below it, and the under atom its lower limit.
// A bare arrow still writes its group character, over an empty base, so it is not lost.
QString TMathStretchStackAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                          int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                          bool AInScript)
{
    // Control properties are left out inside a script.
    const QString ctrlPr =
        AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, GetFontname(ADefaultFontname), AFontsizeDouble);
    auto child = [&](TMathAtom* AChild) {
        return AChild ? AChild->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble) : QString();
    };
    // With both children, limLow holds the under atom as its limit. Its base is a group character
    // drawn at the bottom, below the over atom.
    if (FOver && FUnder)
        return QStringLiteral("<m:limLow><m:limLowPr>") + ctrlPr +
               QStringLiteral("</m:limLowPr><m:e><m:groupChr><m:groupChrPr>") +
               GroupChrProperties(FStretchChar, "bot") + QStringLiteral("</m:groupChrPr><m:e>") +
               child(FOver) + QStringLiteral("</m:e></m:groupChr></m:e><m:lim>") + child(FUnder) +
               QStringLiteral("</m:lim></m:limLow>");
    // With only the under atom, the character goes on top of it. Otherwise it goes at the bottom,
    // below the over atom or an empty base.
    const bool under = FUnder != nullptr;
    return QStringLiteral("<m:groupChr><m:groupChrPr>") +
           GroupChrProperties(FStretchChar, under ? "top" : "bot") + ctrlPr +
           QStringLiteral("</m:groupChrPr><m:e>") + child(under ? FUnder : FOver) +
           QStringLiteral("</m:e></m:groupChr>");
}

QString TMathStretchStackAtom::BodyToText()
{
    // The character has no text form: only the over atom's text, then the under atom's, are
    // joined.
    QString text;
    for (TMathAtom* child : Children()) {
        if (child)
            text += child->ToText();
    }
    return text;
}
