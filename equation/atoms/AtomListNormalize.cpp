/*
 * Tidies a list's items after the base normalization. Delimiter pairs can first be folded into
 * fenced atoms, so the new groups are then normalized along with the other items. NormalizeItem
 * then removes, replaces, unwraps or splits a single item, or else normalizes it in place.
 */
#include "equation/atoms/AtomList.h"

#include "equation/foundations/AtomKindRegistry.h"

void TMathAtomList::Normalize(bool AConvertDelimiters)
{
    TMathAtom::Normalize(AConvertDelimiters);
    if (AConvertDelimiters)
        ConvertDelimitersToFenced();
    // From the last item, so that deleting or splitting an item leaves the rest in place.
    for (int i = Count() - 1; i >= 0; --i)
        NormalizeItem(i, AConvertDelimiters);
}

void TMathAtomList::NormalizeItem(int AIndex, bool AConvertDelimiters)
{
    const auto index = std::size_t(AIndex);
    TMathAtom& item = *FList[index];
    auto* inner = dynamic_cast<TMathAtomList*>(&item);
    const auto& createPlaceholder = MathAtomKindHooks().CreatePlaceholder;

    // An empty inner list without scripts is dropped. With scripts it becomes a placeholder that
    // takes over the scripts, but only when a placeholder hook is set; otherwise it falls through
    // to the cases below.
    if (inner && inner->FList.empty() && (!inner->HaveScripts() || createPlaceholder)) {
        if (!inner->HaveScripts()) {
            FList.erase(FList.begin() + AIndex);
            return;
        }
        TMathAtomPtr placeholder = createPlaceholder(this);
        placeholder->SetScriptsFrom(*inner);
        placeholder->Normalize(AConvertDelimiters);
        FList[index] = std::move(placeholder);
        return;
    }
    // A bare placeholder is removed only while the list has another item, so the last item stays.
    if (item.IsPlaceholder() && !item.HaveScripts() && FList.size() >= 2) {
        FList.erase(FList.begin() + AIndex);
        return;
    }
    // A one-item inner list with no scripts on either level is unwrapped. The item takes the inner
    // list's settings for what it inherits.
    if (inner && !inner->HaveScripts() && inner->FList.size() == 1 && !inner->FList.front()->HaveScripts() &&
        !inner->FList.front()->IsPlaceholder()) {
        TMathAtomPtr single = inner->ExtractAtom(0, true);
        single->SetOwner(this);
        single->Normalize(AConvertDelimiters);
        FList[index] = std::move(single);
        return;
    }
    if (item.NeedsSplit()) {
        if (item.HaveScripts()) {
            // A scripted item becomes a list, so its scripts stay on one atom; an unscripted item
            // is replaced by its parts at the same index. If splitting gives nothing, the item is
            // normalized as it stands.
            if (TMathAtomPtr split = item.SplitToList(this)) {
                split->SetOwner(this);
                FList[index] = std::move(split);
                FList[index]->Normalize(AConvertDelimiters);
                return;
            }
        } else if (std::vector<TMathAtomPtr> parts = item.SplitToAtoms(); !parts.empty()) {
            FList.erase(FList.begin() + AIndex);
            InsertAtoms(AIndex, std::move(parts));
            return;
        }
    }
    item.Normalize(AConvertDelimiters);
}
