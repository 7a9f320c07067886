/*
 * Lays an atom out with the tool's font options and prints its boxes as JSON.
 * OptionLayoutProperties and OptionLayoutInfo supply the font, size and resolution.
 * WriteAtomLayout then builds view infos, lays a list out as a breaking row and any other atom on
 * its own, prints the tree through AtomBoxJson and frees the infos. Every position comes from
 * those view infos, so the JSON can be built only between InitViewInfo and FreeInfos.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "tools/eqtool/AtomOutputs.h"
#include "tools/eqtool/FontOptions.h"

namespace {

// Gives the six box members without braces, so callers can embed them in a larger object.
QString BoxFields(int AX, int AY, const TLayoutData& ABox)
{
    return QStringLiteral(
               "\"x\": %1, \"y\": %2, \"width\": %3, \"height\": %4, \"depth\": %5, \"italic\": %6")
        .arg(AX)
        .arg(AY)
        .arg(ABox.Width)
        .arg(ABox.Height)
        .arg(ABox.Depth)
        .arg(ABox.ItalicCorrection);
}

int FullBoxX(const TCustomMathViewInfo& AInfo)
{
    // OffsetX is where the body starts; subtracting BaseOffsetX moves back to the full box's left
    // edge, e.g. an OffsetX of 30 and a BaseOffsetX of 8 give 22.
    return AInfo.OffsetX() - AInfo.BaseOffsetX();
}

// The items of a top list, one object a line: where each full box starts (its baseline tells
// the line) and how wide it is.
QString ListItemsJson(const TMathAtomList& AList, int AIndent)
{
    // Items sit two spaces deeper than the closing bracket, which uses AIndent.
    const QString inner(AIndent + 2, u' ');
    QStringList items;
    for (int i = 0; i < AList.Count(); ++i) {
        const TMathAtom& item = *AList.List()[std::size_t(i)];
        // An item without view info prints zeros for its place and width.
        const TCustomMathViewInfo* info = item.ViewInfo();
        items << inner +
                     QStringLiteral("{\"index\": %1, \"kind\": \"%2\", \"x\": %3, \"y\": %4, \"width\": %5}")
                         .arg(i)
                         .arg(item.GetAtomTag())
                         .arg(info ? FullBoxX(*info) : 0)
                         .arg(info ? info->OffsetY() : 0)
                         .arg(info ? info->LayoutData().Width : 0);
    }
    // An empty list prints [] on one line instead of an empty bracketed block.
    if (items.isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("[\n") + items.join(QStringLiteral(",\n")) + u'\n' + QString(AIndent, u' ') + u']';
}

// An atom's full box (its left edge and baseline in the top atom's frame), its body's box,
// its scripts' objects and, for the top list, its items, one member a line.
QString AtomBoxJson(const TMathAtom& AAtom, int AIndent, bool ATop)
{
    // Dereferenced without a check: the top atom has had InitViewInfo, and scripts are only
    // visited when their ViewInfo is non-null.
    const TCustomMathViewInfo& info = *AAtom.ViewInfo();
    const QString inner(AIndent + 2, u' ');
    QStringList members = {
        inner + QStringLiteral("\"tag\": \"%1\"").arg(AAtom.GetAtomTag()),
        inner + BoxFields(FullBoxX(info), info.OffsetY(), info.LayoutData()),
        inner + QStringLiteral("\"body\": {%1}")
                    .arg(BoxFields(info.OffsetX(), info.OffsetY(), info.BaseLayoutData())),
    };
    // Fixed order, so present scripts always come out as superscript, subscript, presuperscript,
    // presubscript.
    const struct
    {
        const char* name;
        const TMathAtom* atom;
    } scripts[] = {
        {"superscript", AAtom.Superscript()},
        {"subscript", AAtom.Subscript()},
        {"presuperscript", AAtom.PreSuperscript()},
        {"presubscript", AAtom.PreSubscript()},
    };
    for (const auto& script : scripts) {
        if (script.atom && script.atom->ViewInfo())
            members << inner + QStringLiteral("\"%1\": ").arg(QLatin1String(script.name)) +
                           AtomBoxJson(*script.atom, AIndent + 2, false);
    }
    // Only the top call lists items; a list nested deeper, such as a row in a subscript, shows
    // just its boxes.
    if (ATop && AAtom.IsAtomList())
        members << inner + QStringLiteral("\"items\": ") +
                       ListItemsJson(static_cast<const TMathAtomList&>(AAtom), AIndent + 2);
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + u'\n' + QString(AIndent, u' ') +
           u'}';
}

} // namespace

bool OptionLayoutProperties(TEquationProperties& AProperties, QTextStream& err)
{
    const QString family = OptionFontFamily(err);
    // OptionManager is asked only once a family is found, since || stops at the first failure.
    if (family.isNull() || !OptionManager(err))
        return false;
    AProperties.SetFontname(family);
    AProperties.SetFontsizeDouble(FontOptions().FontsizeDouble);
    return true;
}

TEquationLayoutInfo OptionLayoutInfo(TEquationProperties& AProperties)
{
    TDrawContext dc;
    // Only the resolution comes from the options; the rest of the context keeps its defaults.
    dc.PixelsPerInch = FontOptions().PixelsPerInch;
    return TEquationLayoutInfo::Create(dc, &AProperties);
}

int WriteAtomLayout(TMathAtom& AAtom, int AMaxWidth, QTextStream& out, QTextStream& err)
{
    TEquationProperties properties;
    if (!OptionLayoutProperties(properties, err))
        return 1;
    const TEquationLayoutInfo layout = OptionLayoutInfo(properties);
    // View infos must exist before the layout calls below, which fill them in.
    AAtom.InitViewInfo(layout, TDrawInfoParams());
    // A list lays out as the top row of an equation, breaking at the width when given one.
    if (AAtom.IsAtomList()) {
        TRect ink;
        // The second argument is true for a width of 0 or less, the no-limit case; e.g. a width of
        // 300 passes false with a size of 300 pixels.
        static_cast<TMathListViewInfo&>(*AAtom.ViewInfo())
            .PrepareList(layout, AMaxWidth <= 0, TTeXSize::GetSize(AMaxWidth, sdPixel), ink);
    } else {
        AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    }
    out << AtomBoxJson(AAtom, 0, true) << '\n';
    // The infos are freed only after printing, because AtomBoxJson reads them; the atom is left
    // without layout.
    AAtom.FreeInfos();
    return 0;
}
