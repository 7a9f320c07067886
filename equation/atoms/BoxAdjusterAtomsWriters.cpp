/*
 * Writes the box-adjusting atoms (class changes, phantoms, smashes, vertical centring, overlaps,
 * raises, moves and padded boxes) as LaTeX, MathML and OMML text. Each atom's LaTeX writer builds
 * a command followed by the base's argument and adds group braces only when the caller asks for
 * them. The native flavour keeps every detail; the other flavours translate the command or drop
 * it. The MathML writers wrap the styled base in an mrow, mphantom or mpadded element that carries
 * the atom's href when requested. The OMML writers either build an m:phant around the base or
 * write the base alone where OMML has no matching element.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathEntities.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathMLTexts.h"

namespace {

// Wraps the text in a TeX group only on request, so "\vcenter X" becomes "{\vcenter X}" when
// ABraces is set and stays as it is otherwise.
QString AdjusterBraced(bool ABraces, const QString& AText)
{
    return ABraces ? QLatin1Char('{') + AText + QLatin1Char('}') : AText;
}

// A size that follows a command name in the linear syntax. The native syntax reads back
// what it wrote, but never "default" there: an unset size is no shift. The other flavours
// know only plain units.
QString AdjusterSizeToLatex(TTeXSize ASize, TLatexCompartibleMode AMode)
{
    if (AMode == lcmNative)
        return ASize.IsDefault() ? QStringLiteral("0pt") : ASize.ToLatex();
    // ConvertTo changes only this by-value copy, so the atom's own size keeps its unit.
    ASize.ConvertTo(AMode);
    // TeX's box shifts take no math units.
    if (AMode == lcmClassic && ASize.SizeType == sztDimension && ASize.Dimension == sdMu)
        ASize = TTeXSize::GetSize(ASize.Value / 18, sdEm);
    // By this point a classic-mode size in mu has been rewritten in em at 18mu to the em, so 36mu
    // is written as 2em.
    return ASize.ToLatex();
}

// A padded-box length; an increment carries its sign.
QString AdjusterPaddedLength(const TTeXSize& ASize, bool AIncrement, bool ANegate)
{
    // A default size is turned into an empty one before conversion, and the conversion measures
    // against the baseline height constant.
    TMathMLSize size =
        TMathMLSize::FromTeXSize(ASize.IsDefault() ? TTeXSize::Empty() : ASize, false, mcBaseLineHeight);
    // An increment makes the value a change to the base's own measure instead of an absolute
    // length, as mpadded allows.
    if (AIncrement)
        size.ValueType = mvtIncrement;
    // Negation only flips the sign, so lowering by a length writes the same magnitude with the
    // opposite sign to raising by it.
    if (ANegate)
        size.Value = -size.Value;
    return size.ToMathML(true);
}

// When no href is wanted this returns an empty string, so the opening tag gets no extra attribute.
QString AdjusterHref(const TMathAtom& AAtom, bool AHref)
{
    return AHref ? AAtom.GetMathMLHref() : QString();
}

// The mpadded element around the base, with its attributes ready.
QString AdjusterPadded(TMathAtom* ABase, const QString& AAttributes, const QString& AHref, bool AOfficeStyle)
{
    // AAttributes must begin with a space or be empty; empty attributes give a bare <mpadded>.
    return QStringLiteral("<mpadded") + AAttributes + AHref + QLatin1Char('>') +
           AtomToMathMLStyled(ABase, false, AOfficeStyle) + QStringLiteral("</mpadded>");
}

// The base as an argument of an m:phant whose properties open with APhantPr.
QString AdjusterPhantomOmml(TMathAtom* ABase, const QString& APhantPr, const QString& ACtrlPr,
                            TOMMLDocumentWriterHelper* AHelper, bool ATopAtom, const QString& AFontname,
                            int AFontsizeDouble)
{
    // A missing base leaves the m:e element empty rather than dropping it.
    const QString base =
        ABase ? ABase->ToOMML(AHelper, true, ATopAtom, AFontname, AFontsizeDouble) : QString();
    // m:transp is always on, and the control properties come last inside m:phantPr, after the show
    // and zero flags.
    return QStringLiteral("<m:phant><m:phantPr>") + APhantPr + QStringLiteral("<m:transp m:val=\"1\"/>") +
           ACtrlPr + QStringLiteral("</m:phantPr><m:e>") + base + QStringLiteral("</m:e></m:phant>");
}

// Kinds that have no OMML element of their own write their base in their place.
QString AdjusterBaseOmml(TMathAtom* ABase, TOMMLDocumentWriterHelper* AHelper, bool ATopAtom,
                         const QString& AFontname, int AFontsizeDouble)
{
    // A missing base writes nothing at all.
    return ABase ? ABase->ToOMML(AHelper, false, ATopAtom, AFontname, AFontsizeDouble) : QString();
}

QString AdjusterCtrlPr(const TOMMLRunProperties& ARun, bool AInScript, bool ATopAtom,
                       const QString& AFontname, int AFontsizeDouble)
{
    // Inside a script no control properties are written; elsewhere they come from the run
    // properties, font name and doubled font size.
    return AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, AFontname, AFontsizeDouble);
}

QString AdjusterOmmlOn()
{
    // Only the tail of a self-closing element switched on, so "<m:zeroWid" followed by this gives
    // <m:zeroWid m:val="1"/>.
    return QStringLiteral(" m:val=\"1\"/>");
}

} // namespace

QString TMathSpecialClassAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                           QStringList& ADefines, QStringList& APackages)
{
    // The class command comes first and the base follows as its argument.
    QString text = AtomClassToLatex(FAtomClass) + AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // The limits position is written only in the native flavour.
    if (AMode == lcmNative)
        text += LimitsPosToLatex(FLimits);
    return AdjusterBraced(ANeedGroupBraces, text);
}

QString TMathSpecialClassAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // An empty class attribute is left out along with its leading space.
    const QString texClass = AtomClassToMathMLAttr(FAtomClass);
    return QStringLiteral("<mrow") + (texClass.isEmpty() ? QString() : QLatin1Char(' ') + texClass) +
           AdjusterHref(*this, AHref) + QLatin1Char('>') + AtomToMathMLStyled(Base(), false, AOfficeStyle) +
           QStringLiteral("</mrow>");
}

QString TMathSpecialClassAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                          int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                          bool)
{
    // OMML has no atom class, so only the base is written.
    return AdjusterBaseOmml(Base(), AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

QString TMathPhantomAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                      QStringList& ADefines, QStringList& APackages)
{
    // PhantomToLatex reports through needsClose whether it opened a brace that has to be closed
    // after the argument.
    bool needsClose = false;
    QString text = PhantomToLatex(int(FPhantomTypes.Bits()), AMode != lcmNative, needsClose) +
                   AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // The brace is closed after the argument, so the opened command encloses the base.
    if (needsClose)
        text += QLatin1Char('}');
    return AdjusterBraced(ANeedGroupBraces, text);
}

QString TMathPhantomAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // The href goes on the mphantom itself, not on any padding wrapped around it.
    const QString phantom = QStringLiteral("<mphantom") + AdjusterHref(*this, AHref) + QLatin1Char('>') +
                            AtomToMathMLStyled(Base(), false, AOfficeStyle) + QStringLiteral("</mphantom>");
    // A phantom with no chosen dimension keeps the base's full box and needs no padding.
    if (FPhantomTypes.IsEmpty())
        return phantom;
    // Each chosen dimension is zeroed on an outer mpadded; width and height give <mpadded
    // width="0" height="0"><mphantom…></mpadded>.
    QString attributes;
    if (FPhantomTypes.Contains(ptWidth))
        attributes += QStringLiteral(" width=\"0\"");
    if (FPhantomTypes.Contains(ptHeight))
        attributes += QStringLiteral(" height=\"0\"");
    if (FPhantomTypes.Contains(ptDepth))
        attributes += QStringLiteral(" depth=\"0\"");
    return QStringLiteral("<mpadded") + attributes + QLatin1Char('>') + phantom +
           QStringLiteral("</mpadded>");
}

// A phantom hides its base: without m:show an OMML reader shows it.
QString TMathPhantomAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                     int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                     bool AInScript)
{
    QString phantPr = QStringLiteral("<m:show m:val=\"0\"/>");
    // Each chosen dimension adds its own zero flag after the hiding flag.
    if (FPhantomTypes.Contains(ptWidth))
        phantPr += QStringLiteral("<m:zeroWid") + AdjusterOmmlOn();
    if (FPhantomTypes.Contains(ptHeight))
        phantPr += QStringLiteral("<m:zeroAsc") + AdjusterOmmlOn();
    if (FPhantomTypes.Contains(ptDepth))
        phantPr += QStringLiteral("<m:zeroDesc") + AdjusterOmmlOn();
    return AdjusterPhantomOmml(Base(), phantPr,
                               AdjusterCtrlPr(ARun, AInScript, ATopAtom, ADefaultFontname, AFontsizeDouble),
                               AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

QString TMathSmashAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                    QStringList& APackages)
{
    QString text = QStringLiteral("\\smash");
    // stHeight writes \smash[t], stDepth writes \smash[b], and any other type writes a plain
    // \smash.
    if (FSmashType == stHeight)
        text += QStringLiteral("[t]");
    else if (FSmashType == stDepth)
        text += QStringLiteral("[b]");
    return AdjusterBraced(ANeedGroupBraces, text + AtomToLatexArg(Base(), AMode, ADefines, APackages));
}

QString TMathSmashAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    QString attributes;
    // The same rule as the LaTeX form: stHeight zeroes only the height, stDepth only the depth,
    // and any other type zeroes both.
    if (FSmashType != stDepth)
        attributes += QStringLiteral(" height=\"0\"");
    if (FSmashType != stHeight)
        attributes += QStringLiteral(" depth=\"0\"");
    return AdjusterPadded(Base(), attributes, AdjusterHref(*this, AHref), AOfficeStyle);
}

QString TMathSmashAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                   int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                   bool AInScript)
{
    // Unlike a phantom, a smash keeps its base visible and only zeroes its ascent, descent or
    // both, by the same rule as the MathML form.
    QString phantPr = QStringLiteral("<m:show m:val=\"1\"/>");
    if (FSmashType != stDepth)
        phantPr += QStringLiteral("<m:zeroAsc") + AdjusterOmmlOn();
    if (FSmashType != stHeight)
        phantPr += QStringLiteral("<m:zeroDesc") + AdjusterOmmlOn();
    return AdjusterPhantomOmml(Base(), phantPr,
                               AdjusterCtrlPr(ARun, AInScript, ATopAtom, ADefaultFontname, AFontsizeDouble),
                               AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

// LaTeX centres only boxes, so the classic flavour boxes the formula.
QString TMathVCenterAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                      QStringList& ADefines, QStringList& APackages)
{
    // The argument is built once, before the branch, so its packages and defines are gathered the
    // same way in every flavour.
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // Classic LaTeX gives \vcenter{\hbox{\(base\)}}, with the base in inline math inside the box.
    if (AMode == lcmClassic)
        return AdjusterBraced(ANeedGroupBraces,
                              QStringLiteral("\\vcenter{\\hbox{\\(") + argument + QStringLiteral("\\)}}"));
    return AdjusterBraced(ANeedGroupBraces, QStringLiteral("\\vcenter") + argument);
}

QString TMathVCenterAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // The mme-texclass attribute marks the row as vertically centred; the base itself is written
    // unchanged.
    return QStringLiteral("<mrow mme-texclass=\"vcenter\"") + AdjusterHref(*this, AHref) + QLatin1Char('>') +
           AtomToMathMLStyled(Base(), false, AOfficeStyle) + QStringLiteral("</mrow>");
}

QString TMathVCenterAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                     int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                     bool)
{
    // OMML has no centring element, so only the base is written.
    return AdjusterBaseOmml(Base(), AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

QString TMathOverlapAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                      QStringList& ADefines, QStringList& APackages)
{
    // The package is recorded only for classic output; the other flavours do not add it.
    if (AMode == lcmClassic)
        AddLatexPackage(APackages, "mathtools");
    return AdjusterBraced(ANeedGroupBraces, OverlapToLatex(FOverlapType, AMode) +
                                                AtomToLatexArg(Base(), AMode, ADefines, APackages));
}

QString TMathOverlapAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // Every overlap has zero width. Centre overlaps move left by half the base's width, left
    // overlaps by all of it, and any other type gets no lspace.
    QString attributes = QStringLiteral(" width=\"0\"");
    if (FOverlapType == otCenter)
        attributes += QStringLiteral(" lspace=\"-0.5width\"");
    else if (FOverlapType == otLeft)
        attributes += QStringLiteral(" lspace=\"-1width\"");
    return AdjusterPadded(Base(), attributes, AdjusterHref(*this, AHref), AOfficeStyle);
}

QString TMathOverlapAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                     int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                     bool AInScript)
{
    // The base stays visible and only its width is zeroed, whatever the overlap type.
    return AdjusterPhantomOmml(Base(), QStringLiteral("<m:show m:val=\"1\"/><m:zeroWid") + AdjusterOmmlOn(),
                               AdjusterCtrlPr(ARun, AInScript, ATopAtom, ADefaultFontname, AFontsizeDouble),
                               AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

// TeX raises a box, so the classic flavour boxes the formula.
QString TMathRaiseLowerAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                         QStringList& ADefines, QStringList& APackages)
{
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // The shift command, a space and the shift size come before the base.
    QString text = ShiftTypeToLatex(FShiftType) + QLatin1Char(' ') + AdjusterSizeToLatex(FShift, AMode);
    // Classic output puts the base in \hbox{$…$}, because a box is what gets raised; the other
    // flavours give the argument directly.
    text += AMode == lcmClassic ? QStringLiteral("\\hbox{$") + argument + QStringLiteral("$}") : argument;
    return AdjusterBraced(ANeedGroupBraces, text);
}

QString TMathRaiseLowerAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // For a raise, height and voffset grow by the shift and depth shrinks by it; for a lower, each
    // sign is reversed.
    const bool lower = FShiftType == stLower;
    const QString up = AdjusterPaddedLength(FShift, true, lower);
    const QString down = AdjusterPaddedLength(FShift, true, !lower);
    return AdjusterPadded(Base(),
                          QStringLiteral(" height=\"") + up + QStringLiteral("\" depth=\"") + down +
                              QStringLiteral("\" voffset=\"") + up + QLatin1Char('"'),
                          AdjusterHref(*this, AHref), AOfficeStyle);
}

QString TMathRaiseLowerAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                        int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                        bool)
{
    return AdjusterBaseOmml(Base(), AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

// A flavour without the command writes the base alone.
QString TMathMoveCommandAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                          QStringList& ADefines, QStringList& APackages)
{
    // The argument is built before the command check, so its packages and defines are gathered
    // even when the command is dropped.
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    const QString command = MoveTypeToLatex(FMoveType, AMode);
    if (command.isEmpty())
        return argument;
    // The result is the command, a space, the size and then the base's argument.
    return AdjusterBraced(ANeedGroupBraces,
                          command + QLatin1Char(' ') + AdjusterSizeToLatex(FMoveSize, AMode) + argument);
}

QString TMathMoveCommandAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // Horizontal moves use lspace and vertical moves use voffset. Left and down moves are negated,
    // so moving down 3pt writes a voffset of minus 3pt.
    const bool horizontal = FMoveType == mtRight || FMoveType == mtLeft;
    const QString length = AdjusterPaddedLength(FMoveSize, false, FMoveType == mtLeft || FMoveType == mtDown);
    return AdjusterPadded(Base(),
                          (horizontal ? QStringLiteral(" lspace=\"") : QStringLiteral(" voffset=\"")) +
                              length + QLatin1Char('"'),
                          AdjusterHref(*this, AHref), AOfficeStyle);
}

QString TMathMoveCommandAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                         int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                         bool)
{
    return AdjusterBaseOmml(Base(), AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

QString TMathResizeBoxAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                        QStringList& ADefines, QStringList& APackages)
{
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // Every flavour but the native one writes the base alone, and the padding is lost.
    if (AMode != lcmNative)
        return argument;
    QString text = QStringLiteral("\\paddedbox");
    // The five sizes are written in a fixed order (width, height, depth, lspace, voffset), each in
    // its own braces, and reading them back depends on that order.
    for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset})
        text += QLatin1Char('{') + size->ToLatex() + QLatin1Char('}');
    return AdjusterBraced(ANeedGroupBraces, text + argument);
}

// Default sizes keep the base's measures and write nothing; a zero shift writes nothing either.
QString TMathResizeBoxAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    QString attributes;
    // A zero width, height or depth still counts, because it collapses that measure. A zero lspace
    // or voffset is skipped, because it leaves the base where it is.
    const auto add = [&](const char* AName, const TTeXSize& ASize, bool ASkipZero) {
        if (ASize.IsDefault() || (ASkipZero && ASize.IsZero()))
            return;
        attributes += QLatin1Char(' ') + QLatin1String(AName) + QStringLiteral("=\"") +
                      AdjusterPaddedLength(ASize, false, false) + QLatin1Char('"');
    };
    add("width", FWidth, false);
    add("height", FHeight, false);
    add("depth", FDepth, false);
    add("lspace", FLSpace, true);
    add("voffset", FVOffset, true);
    return AdjusterPadded(Base(), attributes, AdjusterHref(*this, AHref), AOfficeStyle);
}

QString TMathResizeBoxAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                       bool)
{
    // OMML has no padded box, so only the base is written.
    return AdjusterBaseOmml(Base(), AHelper, ATopAtom, ADefaultFontname, AFontsizeDouble);
}
