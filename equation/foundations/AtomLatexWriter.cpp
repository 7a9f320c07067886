/*
 * Writes atoms as LaTeX in classic, MathJax or native mode. ToLatex and GetLatexWithScripts share
 * LatexFrame, which takes the atom's body and then adds post scripts, prescripts, background,
 * hyperlink, tooltip and status line, each wrapping the text built so far. AtomToLatexArg writes a
 * script or argument. It gets from GetLatexPropertyChanges the switch commands for whatever
 * differs from a default state, and puts them with the atom inside one pair of braces. Packages
 * and color defines collect in the caller's lists.
 */
#include "equation/foundations/AtomLatexWriter.h"

#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathDelimiterLatex.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathTextEscaping.h"

namespace {

QString LatexBraced(const QString& AText)
{
    return QLatin1Char('{') + AText + QLatin1Char('}');
}

void AddLatexPackage(QStringList& APackages, const QString& AName)
{
    // Each package is added once, and the list is kept sorted.
    if (!APackages.contains(AName)) {
        APackages.append(AName);
        APackages.sort();
    }
}

// Inside the braces of \colorbox the content is text, so the math is switched on again.
QString ColorBoxContent(const QString& AText)
{
    // Braced text keeps its braces outside the math switch: "{x}" becomes "{\(x\)}" and "x"
    // becomes "\(x\)".
    if (AText.size() >= 2 && AText.startsWith(QLatin1Char('{')) && AText.endsWith(QLatin1Char('}')))
        return QLatin1Char('{') + QStringLiteral("\\(") + AText.mid(1, AText.size() - 2) +
               QStringLiteral("\\)") + QLatin1Char('}');
    return QStringLiteral("\\(") + AText + QStringLiteral("\\)");
}

// The frame of ToLatex, or with AInRow that of an item of a row.
QString LatexFrame(TMathAtom& AAtom, bool ANeedGroupBraces, bool AInRow, TLatexCompartibleMode AMode,
                   QStringList& ADefines, QStringList& APackages)
{
    const auto arg = [&](TMathAtom* AScript) {
        return AtomToLatexArg(AScript, AMode, ADefines, APackages);
    };
    bool decorated = false;
    const auto wrapBeforeDecoration = [&](QString& AText) {
        // Before a decoration wraps the text, the text may be braced so the decoration takes it as
        // one argument. In a row, or when braces are asked for, this happens only once something
        // was already added; when braces are not asked for, it happens always.
        const bool wrap = AInRow ? decorated : (ANeedGroupBraces && decorated) || !ANeedGroupBraces;
        if (wrap)
            AText = LatexBraced(AText);
    };

    // A braced body would take the scripts as a group's; the braces go around body and scripts
    // instead. A list keeps its own braces, which are its group.
    const bool braceBody = AInRow || (ANeedGroupBraces && (AAtom.IsAtomList() || !AAtom.HavePostScripts()));
    QString result = AAtom.BodyToLatex(braceBody, AMode, ADefines, APackages);
    for (const auto& [script, mark] :
         {std::pair{AAtom.Subscript(), '_'}, std::pair{AAtom.Superscript(), '^'}}) {
        if (!script)
            continue;
        // A script on an empty body gets the empty group "{}" to attach to.
        if (result.isEmpty())
            result = QStringLiteral("{}");
        result += QLatin1Char(mark) + arg(script);
        decorated = true;
    }

    if (AAtom.HavePreScripts()) {
        // MathJax writes prescripts as scripts on an empty group in front, as in "{}_A^B x". The
        // other modes use \prescript with superscript then subscript, and AtomToLatexArg writes an
        // absent one as "{}".
        if (AMode == lcmMathJax) {
            QString prefix = QStringLiteral("{}");
            if (AAtom.PreSubscript())
                prefix += QLatin1Char('_') + arg(AAtom.PreSubscript());
            if (AAtom.PreSuperscript())
                prefix += QLatin1Char('^') + arg(AAtom.PreSuperscript());
            result = prefix + QLatin1Char(' ') + result;
            if (ANeedGroupBraces && !AInRow)
                result = LatexBraced(result);
        } else {
            wrapBeforeDecoration(result);
            // The [a] option appears only in native mode when SamePreAlign is false, and classic
            // mode adds the mathtools package.
            const QString option =
                AMode == lcmNative && !AAtom.SamePreAlign() ? QStringLiteral("[a]") : QString();
            result = QStringLiteral("\\prescript") + option + arg(AAtom.PreSuperscript()) +
                     arg(AAtom.PreSubscript()) + result;
            if (AMode == lcmClassic)
                AddLatexPackage(APackages, QStringLiteral("mathtools"));
        }
        decorated = true;
    }

    // An own background outside native mode becomes \colorbox in classic mode and \bbox otherwise.
    // Native mode writes it as \pagecolor among the property changes instead.
    if (AMode != lcmNative && !AAtom.ParentBackground() && AAtom.Background() != clMathNone) {
        const QString color = ColorToLatex(AAtom.Background(), true, AMode, ADefines);
        wrapBeforeDecoration(result);
        if (AMode == lcmClassic)
            result = QStringLiteral("\\colorbox{") + color + QLatin1Char('}') + ColorBoxContent(result);
        else
            result = QStringLiteral("\\bbox[") + color + QLatin1Char(']') + result;
        decorated = true;
    }

    // Hyperlink and tooltips are written only outside classic mode. A math tooltip takes the place
    // of a plain one when both are set, and the status line is written only in native mode.
    if (AMode != lcmClassic) {
        const TMathAtomProperties properties = AAtom.Properties();
        if (properties.Contains(mapHyperlink)) {
            wrapBeforeDecoration(result);
            result = QStringLiteral("\\href{") + EscapeLatexText(AAtom.Hyperlink(), AMode) +
                     QLatin1Char('}') + result;
            decorated = true;
        }
        if (properties.Contains(mapTooltipMath)) {
            wrapBeforeDecoration(result);
            result = QStringLiteral("\\mathtip") + result + arg(AAtom.TooltipMath());
            decorated = true;
        } else if (properties.Contains(mapTooltip)) {
            wrapBeforeDecoration(result);
            result =
                QStringLiteral("\\texttip") + result + LatexBraced(EscapeLatexText(AAtom.Tooltip(), AMode));
            decorated = true;
        }
        if (AMode == lcmNative && properties.Contains(mapStatusLine)) {
            wrapBeforeDecoration(result);
            result = QStringLiteral("\\statusline{") + EscapeLatexText(AAtom.StatusLine(), AMode) +
                     QLatin1Char('}') + result;
            decorated = true;
        }
    }

    // Example: ToLatex with braces asked for, on an atom with a subscript and a hyperlink. The
    // body and subscript are braced before \href, and then the whole is braced because something
    // was added.
    if (!AInRow && ANeedGroupBraces && decorated)
        result = LatexBraced(result);
    return result;
}

bool SizeDiffers(bool AStateDefault, TMathSize AStateSize, const TMathSizeEx& AStateSizeEx,
                 const TMathAtom& AAtom)
{
    // Differing default flags always count and two defaults never do; otherwise the sizes are
    // compared, and the extended size only for msCustom.
    if (AStateDefault != AAtom.DefaultSize())
        return true;
    if (AStateDefault)
        return false;
    return AStateSize != AAtom.AtomSize() ||
           (AStateSize == msCustom && !SameMathSizeEx(AStateSizeEx, AAtom.AtomSizeEx()));
}

} // namespace

bool ListWritesOwnAlign(const TMathAtom& AAtom)
{
    const auto& isMatrix = MathAtomKindHooks().IsMatrix;
    // A list writes its own align unless a matrix owns it; without an IsMatrix hook, every list
    // does.
    return AAtom.IsAtomList() && !(AAtom.Owner() && isMatrix && isMatrix(*AAtom.Owner()));
}

QString AtomToLatexArg(TMathAtom* AAtom, TLatexCompartibleMode AMode, QStringList& ADefines,
                       QStringList& APackages)
{
    // A missing argument is written as the empty group.
    if (!AAtom)
        return QStringLiteral("{}");
    TMathProperties state = TMathProperties::Default();
    const QString prefix = AAtom->GetLatexPropertyChanges(AMode, ADefines, state, APackages);
    // With no switches the atom writes itself with group braces. With some, it writes itself
    // without them, and one outer pair holds both the switches and the atom, as in "{\color{c}
    // x}".
    if (prefix.isEmpty())
        return AAtom->ToLatex(true, AMode, ADefines, APackages);
    // A list keeps its own group inside the switches, which would otherwise set its item.
    const QString text = AAtom->IsAtomList() ? AAtom->GetLatexWithScripts(AMode, ADefines, APackages)
                                             : AAtom->ToLatex(false, AMode, ADefines, APackages);
    return LatexBraced(prefix + QLatin1Char(' ') + text);
}

QString TMathAtom::ToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                           QStringList& APackages)
{
    return LatexFrame(*this, ANeedGroupBraces, false, AMode, ADefines, APackages);
}

QString TMathAtom::GetLatexWithScripts(TLatexCompartibleMode AMode, QStringList& ADefines,
                                       QStringList& APackages)
{
    return LatexFrame(*this, true, true, AMode, ADefines, APackages);
}

QString TMathAtom::GetDelimiterClassLatex(bool AAddBlank) const
{
    const QString text = DelimiterClassToLatex(FDelimiterClass, 0, false);
    return AAddBlank && !text.isEmpty() ? text + QLatin1Char(' ') : text;
}

QString TMathAtom::GetLatexPropertyChanges(TLatexCompartibleMode AMode, QStringList& ADefines,
                                           TMathProperties& AState, QStringList& APackages)
{
    Q_UNUSED(APackages);
    const bool native = AMode == lcmNative;
    QStringList commands;

    // Each block below writes a switch only when the atom differs from AState, then records the
    // atom's value there, so a caller's running state receives only the changes. Style differs
    // when the inherit flags differ, or when neither inherits and the styles differ.
    if (AState.ParentStyle != FParentStyle || (!FParentStyle && AState.Style != FStyle)) {
        AState.ParentStyle = FParentStyle;
        AState.Style = FStyle;
        // An inherited style is written as \defaultstyle in native mode and as the resolved style
        // in other modes.
        if (!FParentStyle)
            commands << MathStyleToLatex(FStyle, AMode);
        else
            commands << (native ? QStringLiteral("\\defaultstyle")
                                : MathStyleToLatex(GetActualStyle(), AMode));
    }
    // Align is written only in native mode, and not for lists that write their own align.
    if (native && !ListWritesOwnAlign(*this) &&
        (AState.ParentAlign != FParentAlign || (!FParentAlign && AState.Align != FAlign))) {
        AState.ParentAlign = FParentAlign;
        AState.Align = FAlign;
        commands << (FParentAlign ? QStringLiteral("\\alignparent") : AtomAlignToLatex(FAlign));
    }
    if (SizeDiffers(AState.DefaultSize, AState.AtomSize, AState.AtomSizeEx, *this)) {
        AState.DefaultSize = FDefaultSize;
        AState.AtomSize = FAtomSize;
        AState.AtomSizeEx = FAtomSizeEx;
        // A default size is written as \defaultsize in native mode; otherwise the resolved size is
        // written.
        if (FDefaultSize && native)
            commands << QStringLiteral("\\defaultsize");
        else
            commands << MathSizeToLatex(GetAtomSize(), GetAtomSizeEx(), AMode);
    }
    const bool parentColor = ParentColorEx();
    const TMathColor color = ColorEx();
    // Text color, background, line color and font name use the same inherit-or-own test. Only text
    // color is written outside native mode, using the resolved color when it is inherited.
    if (AState.ParentColor != parentColor || (!parentColor && AState.Color != color)) {
        AState.ParentColor = parentColor;
        AState.Color = color;
        QString name;
        if (!parentColor)
            name = ColorToLatex(color, false, AMode, ADefines);
        else
            name =
                native ? QStringLiteral("default") : ColorToLatex(GetActualColor(), false, AMode, ADefines);
        commands << QStringLiteral("\\color{") + name + QLatin1Char('}');
    }
    if (native && (AState.ParentBackground != FParentBackground ||
                   (!FParentBackground && AState.Background != FBackground))) {
        AState.ParentBackground = FParentBackground;
        AState.Background = FBackground;
        const QString name =
            FParentBackground ? QStringLiteral("default") : ColorToLatex(FBackground, true, AMode, ADefines);
        commands << QStringLiteral("\\pagecolor{") + name + QLatin1Char('}');
    }
    const bool lineAsText = GetLineColorAsTextColor();
    const TMathColor lineColor = GetLineColor();
    if (native &&
        (AState.LineColorAsTextColor != lineAsText || (!lineAsText && AState.LineColor != lineColor))) {
        AState.LineColorAsTextColor = lineAsText;
        AState.LineColor = lineColor;
        const QString name =
            lineAsText ? QStringLiteral("default") : ColorToLatex(lineColor, false, AMode, ADefines);
        commands << QStringLiteral("\\linecolor{") + name + QLatin1Char('}');
    }
    // The script-align switch is written only for atoms that have scripts.
    if (native && HaveScripts() && AState.AlignScripts != FAlignScripts) {
        AState.AlignScripts = FAlignScripts;
        commands << (FAlignScripts ? QStringLiteral("\\alignscripts") : QStringLiteral("\\noalignscripts"));
    }
    if (native &&
        (AState.ParentFontname != FParentFontname || (!FParentFontname && AState.Fontname != FFontname))) {
        AState.ParentFontname = FParentFontname;
        AState.Fontname = FFontname;
        commands << QStringLiteral("\\fontname{") +
                        (FParentFontname ? QStringLiteral("default") : FFontname) + QLatin1Char('}');
    }
    // An empty result means nothing differed, and AtomToLatexArg then adds no outer braces.
    return commands.join(QLatin1Char(' '));
}
