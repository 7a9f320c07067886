/*
 * Implements --glyph. It turns a list of code points into text, builds that text's draw info at
 * the size from the font options with the manager of --font, and optionally stretches it
 * vertically or horizontally to a pixel length. It then prints the draw info's kind, its box or
 * its outline as SVG path data. Usage errors exit with 2, and a missing math font with 1.
 */
#include "tools/eqtool/Command.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "tools/eqtool/FontOptions.h"

#include <optional>

namespace {

// "U+0061,U+0301" as text; nothing when a part is no code point.
std::optional<QString> ParseGlyphText(const QString& AList)
{
    // For example, "U+0061,U+0301" gives two code points in order, and "u+61" is also accepted. An
    // empty list splits into one empty part, which has no "U+", so the result is nothing.
    QString text;
    for (const QString& part : AList.split(u',')) {
        if (!part.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
            return std::nullopt;
        bool ok = false;
        // The digits after "U+" are read as hexadecimal; anything above 0x10FFFF is rejected.
        const uint code = part.mid(2).toUInt(&ok, 16);
        if (!ok || code > 0x10FFFF)
            return std::nullopt;
        text += CodePointText(code);
    }
    return text;
}

// Any type other than these three is reported as "items".
QString DrawInfoKind(const TMathDrawInfo& AInfo)
{
    if (dynamic_cast<const TGlyphDrawInfo*>(&AInfo))
        return QStringLiteral("glyph");
    if (dynamic_cast<const TAssemblyDrawInfo*>(&AInfo))
        return QStringLiteral("assembly");
    if (dynamic_cast<const TStringDrawInfo*>(&AInfo))
        return QStringLiteral("string");
    return QStringLiteral("items");
}

int RunGlyph(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString stretchV = TakeOption(rest, QStringLiteral("--stretch-v"));
    const QString stretchH = TakeOption(rest, QStringLiteral("--stretch-h"));
    const QString output = TakeOption(rest, QStringLiteral("--out"));
    // Exactly one argument must remain once the options are taken; otherwise text stays empty and
    // the usage message follows.
    const auto text = rest.size() == 1 ? ParseGlyphText(rest.first()) : std::nullopt;
    bool stretchOk = true;
    // The stretch comes from whichever flag was given. A value that is not a number clears
    // stretchOk, and giving both flags is rejected below.
    const int stretch = !stretchV.isNull()   ? stretchV.toInt(&stretchOk)
                        : !stretchH.isNull() ? stretchH.toInt(&stretchOk)
                                             : 0;
    const QStringList outputs = {QStringLiteral("kind"), QStringLiteral("box"), QStringLiteral("path")};
    // --out is required, because its null value is not in the list.
    if (!text || !stretchOk || (!stretchV.isNull() && !stretchH.isNull()) || !outputs.contains(output)) {
        err << "eqtool: --glyph U+XXXX[,U+YYYY...] [--stretch-v PX | --stretch-h PX] --out kind|box|path\n";
        return 2;
    }
    TEquationManager* manager = OptionManager(err);
    if (!manager)
        return 1;
    const auto& options = FontOptions();
    TEquationProperties properties;
    // Only the size comes from the options; the dpi enters through the draw context the layout is
    // built from.
    properties.SetFontsizeDouble(options.FontsizeDouble);
    TDrawContext dc;
    dc.PixelsPerInch = options.PixelsPerInch;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    const TMathStyle style = msTextStyle;
    const TMathSizeEx sizeEx = MathSizeEx(1, sdEm);
    auto info = TMathDrawInfo::CreateInfoByString(false, *text, style, msNormal, sizeEx, layout, *manager);
    if (!stretchV.isNull()) {
        // Centred on the math axis, as a delimiter is.
        const int axis = layout.GetMathConst(*manager, mcAxisHeight, style, msNormal, sizeEx);
        // For example, a stretch of 40 with an axis height of 10 passes 10.
        StretchGlyphVert(stretch, stretch / 2 - axis, style, msNormal, sizeEx, layout, *manager, info);
    } else if (!stretchH.isNull())
        StretchGlyphHorz(stretch, style, msNormal, sizeEx, layout, *manager, info);
    if (output == QLatin1String("kind"))
        out << DrawInfoKind(*info) << '\n';
    else if (output == QLatin1String("box")) {
        // The box is printed in the layout's units, italic correction included.
        const TLayoutData box = info->GetLayout();
        out << "height=" << box.Height << " depth=" << box.Depth << " width=" << box.Width
            << " italic=" << box.ItalicCorrection << '\n';
    } else
        out << info->GetSVGPath(0, 0, style, msNormal, sizeEx, layout, *manager) << '\n';
    return 0;
}

// From one to five arguments: the code point list plus up to two flag-and-value pairs.
const Command kGlyphCommands[] = {
    {"--glyph",
     "U+XXXX[,U+YYYY...] [--stretch-v PX | --stretch-h PX] --out kind|box|path (the draw info of the text at "
     "--size: its kind, its box or its outline as SVG path data)",
     1, 5, RunGlyph},
};

} // namespace

std::span<const Command> GlyphCommands()
{
    return kGlyphCommands;
}
