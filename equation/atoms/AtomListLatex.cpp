/*
 * Writes an atom list as LaTeX. A single item is written unbraced unless a group is required or
 * the item carries scripts. Several items are joined with spaces inside braces. In native mode the
 * list's own alignment, when it does not follow the parent's, comes first. One property state
 * starts at the defaults and is handed to every item, so each item's property changes are written
 * against it.
 */
#include "equation/atoms/AtomList.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/MathLatexTexts.h"

namespace {

QString ListLatexBraced(const QString& AText)
{
    return QLatin1Char('{') + AText + QLatin1Char('}');
}

QString WithListPropertyChanges(const QString& AChanges, const QString& AText)
{
    // Empty changes add nothing, not even a space.
    return AChanges.isEmpty() ? AText : AChanges + QLatin1Char(' ') + AText;
}

// An item that is a list keeps its braces, with its scripts after them.
QString ItemLatex(TMathAtom& AItem, TLatexCompartibleMode AMode, QStringList& ADefines,
                  QStringList& APackages)
{
    return AItem.IsAtomList() ? AItem.GetLatexWithScripts(AMode, ADefines, APackages)
                              : AItem.ToLatex(false, AMode, ADefines, APackages);
}

} // namespace

QString TMathAtomList::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                   QStringList& APackages)
{
    TMathProperties state = TMathProperties::Default();
    // Alignment is written only in native mode, only when the list does not follow its parent's
    // alignment, and only when ListWritesOwnAlign agrees.
    const bool ownAlign = AMode == lcmNative && !FParentAlign && ListWritesOwnAlign(*this);
    const QString align = ownAlign ? AtomAlignToLatex(FAlign) : QString();
    if (FList.size() == 1) {
        TMathAtom& item = *FList.front();
        const QString changes = item.GetLatexPropertyChanges(AMode, ADefines, state, APackages);
        const QString text = WithListPropertyChanges(
            align, WithListPropertyChanges(changes, ItemLatex(item, AMode, ADefines, APackages)));
        // A scripted item is braced, so that the list's own scripts never stack on the item's.
        if (ANeedGroupBraces || item.HavePostScripts())
            return ListLatexBraced(text);
        return text;
    }
    // For items a and b with no alignment the result is {a b}; an empty list without alignment
    // gives {}.
    QStringList items;
    if (!align.isEmpty())
        items << align;
    for (const TMathAtomPtr& item : FList) {
        const QString changes = item->GetLatexPropertyChanges(AMode, ADefines, state, APackages);
        items << WithListPropertyChanges(changes, ItemLatex(*item, AMode, ADefines, APackages));
    }
    return ListLatexBraced(items.join(QLatin1Char(' ')));
}
