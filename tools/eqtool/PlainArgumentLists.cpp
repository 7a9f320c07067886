#include "tools/eqtool/PlainArgumentLists.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"

#include <algorithm>

namespace {

QByteArray StoredData(const TMathAtom& AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    AAtom.StoreData(writer);
    return stream.Memory();
}

bool IsRowItem(const TMathAtom& AAtom)
{
    const TMathAtom* owner = AAtom.Owner();
    if (!owner || !owner->IsAtomList())
        return false;
    const auto& items = static_cast<const TMathAtomList*>(owner)->List();
    return std::ranges::any_of(items, [&](const TMathAtomPtr& AItem) { return AItem.get() == &AAtom; });
}

// A list of one item, in an argument slot (a list's scripts are such slots too), whose stream
// data without the item is that of a new list: no style, colour, size, font, alignment, link,
// tooltip or script of its own.
bool IsPlainArgumentList(const TMathAtom& AAtom)
{
    if (!AAtom.IsAtomList() || !AAtom.Owner() || IsRowItem(AAtom))
        return false;
    const auto& list = static_cast<const TMathAtomList&>(AAtom);
    if (list.Count() != 1)
        return false;
    TMathAtomList emptied;
    emptied.Assign(list);
    emptied.DeleteAtoms(0, 1);
    return StoredData(emptied) == StoredData(TMathAtomList());
}

} // namespace

void UnwrapPlainArgumentLists(TMathAtom& ARoot)
{
    std::vector<TMathAtom*> atoms;
    ARoot.GetAllAtoms(atoms);
    // The walk lists owners before what they hold: inner lists go first, so no list is freed
    // while one below it is still waiting.
    for (auto it = atoms.rbegin(); it != atoms.rend(); ++it) {
        TMathAtom* atom = *it;
        if (!IsPlainArgumentList(*atom))
            continue;
        auto* list = static_cast<TMathAtomList*>(atom);
        TMathAtomPtr item = list->CloneAtom(list->List().front().get());
        // The owner hands the list back; a slot it cannot replace keeps the list.
        atom->Owner()->ReplaceAtom(atom, std::move(item));
    }
}
