#include "equation/atoms/AtomList.h"

namespace {

QString ListLatexBraced(const QString& AText)
{
    return QLatin1Char('{') + AText + QLatin1Char('}');
}

QString WithListPropertyChanges(const QString& AChanges, const QString& AText)
{
    return AChanges.isEmpty() ? AText : AChanges + QLatin1Char(' ') + AText;
}

} // namespace

QString TMathAtomList::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                   QStringList& APackages)
{
    TMathProperties state = TMathProperties::Default();
    if (FList.size() == 1) {
        TMathAtom& item = *FList.front();
        const QString changes = item.GetLatexPropertyChanges(AMode, ADefines, state, APackages);
        const QString text =
            WithListPropertyChanges(changes, item.ToLatex(false, AMode, ADefines, APackages));
        // A scripted item is braced, so that the list's own scripts never stack on the item's.
        if (ANeedGroupBraces || item.HavePostScripts())
            return ListLatexBraced(text);
        return text;
    }
    QStringList items;
    for (const TMathAtomPtr& item : FList) {
        const QString changes = item->GetLatexPropertyChanges(AMode, ADefines, state, APackages);
        const QString text = item->IsAtomList() ? item->GetLatexWithScripts(AMode, ADefines, APackages)
                                                : item->ToLatex(false, AMode, ADefines, APackages);
        items << WithListPropertyChanges(changes, text);
    }
    return ListLatexBraced(items.join(QLatin1Char(' ')));
}
