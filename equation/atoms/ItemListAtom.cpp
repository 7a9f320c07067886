/*
 * Keeps an atom's children as one vector of owned raw pointers and routes the generic child,
 * traversal, layout and stream calls of the atom base class to them. Items come in through
 * AddAtom, InsertAtom, ReplaceAtom, AddChild or loading, each of which makes this atom their
 * owner. They leave through RemoveAtom or ReplaceAtom, ownerless and wrapped in a TMathAtomPtr
 * again, and ClearItems deletes whatever is left. Only the mctItem child kind is answered from the
 * list; every other kind goes to TMathAtom. Many loops skip null items, which loading can leave in
 * the list.
 */
#include "equation/atoms/ItemListAtom.h"

#include "core/QZComponentStream.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtomsToList.h"
#include "equation/foundations/MathWriterSizes.h"

#include <algorithm>

TMathItemListAtom::~TMathItemListAtom()
{
    ClearItems();
}

void TMathItemListAtom::ClearItems()
{
    // Deleting a null entry does nothing, so null items left by loading need no check here.
    for (TMathAtom* item : FList)
        delete item;
    FList.clear();
}

void TMathItemListAtom::AddAtom(TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    AAtom->SetOwner(this);
    // The owner link is set before the vector takes the pointer out of the smart pointer; the item
    // goes at the end.
    FList.push_back(AAtom.release());
}

void TMathItemListAtom::InsertAtom(int AIndex, TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    // Out-of-range indexes are clamped rather than refused: with 3 items, index 7 becomes 3 and
    // appends, and index -2 becomes 0 and prepends.
    AIndex = std::clamp(AIndex, 0, Count());
    AAtom->SetOwner(this);
    FList.insert(FList.begin() + AIndex, AAtom.release());
}

TMathAtomPtr TMathItemListAtom::RemoveAtom(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    // The raw pointer goes back under a TMathAtomPtr before it leaves the vector, so the caller
    // receives ownership; a null slot comes back as a null pointer.
    TMathAtomPtr item(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    if (item)
        item->SetOwner(nullptr);
    return item;
}

void TMathItemListAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* item : FList) {
        if (item)
            item->ResetStyle();
    }
}

TMathAtom* TMathItemListAtom::GetBaseAtom(bool& AOwned) const
{
    AOwned = false;
    // The base is built from the whole item list by AtomsToList; an empty list has no base,
    // matching HasBase.
    return FList.empty() ? nullptr : AtomsToList(FList).release();
}

bool TMathItemListAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base class's return value is not used; the result depends only on whether one of the
    // items matches.
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (int i = 0; i < Count(); ++i) {
        // The first item for which IsOwner holds for AAtom gives the index.
        if (FList[std::size_t(i)] && FList[std::size_t(i)]->IsOwner(&AAtom)) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathItemListAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    const auto found = std::find(FList.begin(), FList.end(), &AChild);
    // Matching is by address, so only this very child object is found; -1 marks a child that is
    // not an item.
    APos.Index = found == FList.end() ? -1 : int(found - FList.begin());
    return found != FList.end();
}

void TMathItemListAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Items are prepared before this atom's own edit info is set up.
    for (TMathAtom* item : FList) {
        if (item)
            item->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathItemListAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* item : FList) {
        if (item)
            item->FreeInfos();
    }
}

void TMathItemListAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // Each slot takes whatever NormalizeRequiredChild hands back for its item, so an item may be
    // replaced by another atom; null slots are passed on too.
    for (TMathAtom*& item : FList)
        item = NormalizeRequiredChild(TMathAtomPtr(item), AFlag).release();
}

void TMathItemListAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    for (TMathAtom* item : FList) {
        if (!item)
            continue;
        // Pre-order: each item is listed before its own descendants, and all items come before
        // what the base class adds.
        AList.push_back(item);
        item->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathItemListAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // A visitor returning true stops the walk at once; this atom's own part is visited before the
    // items.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathItemListAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // Items are visited in list order before this atom's own part.
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

bool TMathItemListAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::HaveChild(AChildType, AIndex);
    // Index -1 asks only whether the item kind exists, which holds even for an empty list; any
    // other index needs a non-null item at that position.
    return AIndex == -1 || GetChild(AChildType, AIndex);
}

TMathAtom* TMathItemListAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::GetChild(AChildType, AIndex);
    return AIndex >= 0 && AIndex < Count() ? FList[std::size_t(AIndex)] : nullptr;
}

void TMathItemListAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    if (AChildType == mctItem)
        InsertAtom(AIndex, std::move(AAtom));
    else
        TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathItemListAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    // An item index outside the list yields null through RemoveAtom.
    return AChildType == mctItem ? RemoveAtom(AIndex) : TMathAtom::RemoveChild(AChildType, AIndex);
}

int TMathItemListAtom::GetChildCount(TMathChildType AChildType) const
{
    return AChildType == mctItem ? Count() : TMathAtom::GetChildCount(AChildType);
}

TMathAtomPtr TMathItemListAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    const auto found = std::find(FList.begin(), FList.end(), AAtom);
    if (found == FList.end())
        return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
    // The replaced item goes back ownerless to the caller; a null ANewAtom leaves a null slot in
    // its place, so the other items keep their indexes.
    TMathAtomPtr old(*found);
    old->SetOwner(nullptr);
    if (ANewAtom)
        ANewAtom->SetOwner(this);
    *found = ANewAtom.release();
    return old;
}

void TMathItemListAtom::AssignItems(const TMathItemListAtom& ASource)
{
    ClearItems();
    for (const TMathAtom* item : ASource.FList) {
        TMathAtom* copy = nullptr;
        // Whatever AssignAtom leaves in copy is appended, one slot per source item, so indexes
        // match the source.
        AssignAtom(copy, item);
        FList.push_back(copy);
    }
}

void TMathItemListAtom::LoadItems(TValueReader& AReader)
{
    // The count is read before the old items are deleted; one slot is pushed per counted entry,
    // null items included, so positions match what StoreItems wrote.
    const int count = ReadAtomCount(AReader, 1);
    ClearItems();
    FList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TMathAtomPtr item = LoadAtom(AReader);
        if (item)
            item->SetOwner(this);
        FList.push_back(item.release());
    }
}

void TMathItemListAtom::StoreItems(TValueWriter& AWriter) const
{
    AWriter.WriteInteger(qint64(FList.size()));
    for (const TMathAtom* item : FList)
        StoreAtom(AWriter, item);
}

int TMathItemListAtom::SizeOfItems() const
{
    // Mirrors StoreItems: the size of the count integer plus each item's record size.
    int size = SizeOfWriterInteger(qint32(FList.size()));
    for (const TMathAtom* item : FList)
        size += SizeOfAtom(item);
    return size;
}

void TMathItemListAtom::InitItemViewInfos(const TEquationLayoutInfo& ALayoutInfo,
                                          const TDrawInfoParams& AParams)
{
    // Only the items get their view info here; this atom's own view info is left to the caller.
    for (TMathAtom* item : FList) {
        if (item)
            item->InitViewInfo(ALayoutInfo, AParams);
    }
}
