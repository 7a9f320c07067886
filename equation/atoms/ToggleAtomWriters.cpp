#include "equation/atoms/ToggleAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"

// A selection read from outside may lie beyond the list or below it. Beyond it is written as
// it is (a reader clamps it); below the first alternative it is left out, since no reader
// takes a number below 1.

QString TMathToggleAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                     QStringList& ADefines, QStringList& APackages)
{
    if (AMode == lcmClassic || FList.empty())
        return AtomToLatexArg(FList.empty() ? nullptr : FList.front(), AMode, ADefines, APackages);
    QString text = QStringLiteral("\\toggle");
    if (AMode == lcmNative && FSelection > 0)
        text += QLatin1Char('[') + QString::number(qint64(FSelection) + 1) + QLatin1Char(']');
    for (TMathAtom* item : FList) {
        if (item)
            text += AtomToLatexArg(item, AMode, ADefines, APackages);
    }
    text += QStringLiteral(" \\endtoggle");
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathToggleAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    QString text = QStringLiteral("<maction actiontype=\"toggle\"");
    if (AHref)
        text += GetMathMLHref();
    if (FSelection > 0)
        text += QStringLiteral(" selection=\"") + QString::number(qint64(FSelection) + 1) + QLatin1Char('"');
    text += QLatin1Char('>');
    for (TMathAtom* item : FList) {
        if (item)
            text += AtomToMathMLStyled(item, true, AOfficeStyle);
    }
    return text + QStringLiteral("</maction>");
}

QString TMathToggleAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                    int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom, bool)
{
    TMathAtom* current = CurrentAtom();
    return current ? current->ToOMML(AHelper, false, ATopAtom, ADefaultFontname, AFontsizeDouble) : QString();
}

QString TMathToggleAtom::BodyToText()
{
    QString text;
    for (TMathAtom* item : FList) {
        if (item)
            text += item->ToText();
    }
    return text;
}
