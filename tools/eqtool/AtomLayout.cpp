#include "tools/eqtool/AtomOutputs.h"

#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "tools/eqtool/FontOptions.h"

namespace {

bool TreeHoldsAtomList(TMathAtom& AAtom)
{
    return AAtom.ForEachAtom([](TMathAtom& AVisited) { return AVisited.IsAtomList(); });
}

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

// An atom's full box (its left edge and baseline in the top atom's frame), its body's box
// and its scripts' objects, one member a line.
QString AtomBoxJson(const TMathAtom& AAtom, int AIndent)
{
    const TCustomMathViewInfo& info = *AAtom.ViewInfo();
    const QString inner(AIndent + 2, u' ');
    QStringList members = {
        inner + QStringLiteral("\"tag\": \"%1\"").arg(AAtom.GetAtomTag()),
        inner + BoxFields(info.OffsetX() - info.BaseOffsetX(), info.OffsetY(), info.LayoutData()),
        inner + QStringLiteral("\"body\": {%1}")
                    .arg(BoxFields(info.OffsetX(), info.OffsetY(), info.BaseLayoutData())),
    };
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
                           AtomBoxJson(*script.atom, AIndent + 2);
    }
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + u'\n' + QString(AIndent, u' ') +
           u'}';
}

} // namespace

int WriteAtomLayout(TMathAtom& AAtom, QTextStream& out, QTextStream& err)
{
    if (TreeHoldsAtomList(AAtom)) {
        err << "eqtool: the tree holds an atom list, and lists are laid out as rows, which eqtool "
               "cannot lay out yet\n";
        return 1;
    }
    const QString family = OptionFontFamily(err);
    if (family.isNull() || !OptionManager(err))
        return 1;
    const auto& options = FontOptions();
    TEquationProperties properties;
    properties.SetFontname(family);
    properties.SetFontsizeDouble(options.FontsizeDouble);
    TDrawContext dc;
    dc.PixelsPerInch = options.PixelsPerInch;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    AAtom.InitViewInfo(layout, TDrawInfoParams());
    AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    out << AtomBoxJson(AAtom, 0) << '\n';
    AAtom.FreeInfos();
    return 0;
}
