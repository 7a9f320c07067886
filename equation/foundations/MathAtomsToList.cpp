/*
 * Builds one atom list from several atoms through the kind hooks, cloning each atom through the
 * new list.
 */
#include "equation/foundations/MathAtomsToList.h"

#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAtom.h"

std::unique_ptr<TMathAtom> AtomsToList(std::span<TMathAtom* const> AAtoms)
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    // All four hooks are needed; if any is unregistered, nothing is built and null is returned.
    if (!hooks.CreateAtomList || !hooks.AddListItem || !hooks.ExtractListItems || !hooks.CreateFigureSpace)
        return nullptr;
    std::unique_ptr<TMathAtom> list = hooks.CreateAtomList();
    for (std::size_t i = 0; i < AAtoms.size(); ++i) {
        TMathAtom* atom = AAtoms[i];
        if (!atom || atom->IsPlaceholder())
            continue;
        TMathAtomPtr clone = list->CloneAtom(atom);
        // A copied list with no scripts is flattened into its items, while one with scripts stays
        // a single item so its scripts keep their base.
        if (clone->IsAtomList() && !clone->HaveScripts()) {
            for (TMathAtomPtr& item : hooks.ExtractListItems(*clone))
                hooks.AddListItem(*list, std::move(item));
        } else {
            hooks.AddListItem(*list, std::move(clone));
        }
        // A spacer follows each kept atom that is not last in AAtoms; skipped null or placeholder
        // entries add none.
        if (i + 1 < AAtoms.size())
            hooks.AddListItem(*list, hooks.CreateFigureSpace());
    }
    return list;
}
