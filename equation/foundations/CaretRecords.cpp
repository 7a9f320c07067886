/*
 * Decides where the caret may stop and what a selection covers, asking about lists and inner stops
 * through the shared TCaretQueries record. Until that record is filled in, every list looks empty
 * and only an atom's edit info gives inner stops. Normalize and EndNormalize rewrite a stop into
 * an equal one on an item edge, so IsEqual can compare them. The edge predicates count a plain
 * atom's base edges and item edges as the same place.
 */
#include "equation/foundations/CaretRecords.h"

#include "equation/foundations/MathAtom.h"

namespace {

// A registered InnerStopCount takes precedence over the edit info. Edit info counts only when it
// has inner stops; a null atom or an atom without edit info gives 0.
int InnerStops(const TMathAtom* AAtom)
{
    if (!AAtom)
        return 0;
    if (const auto& count = CaretQueries().InnerStopCount)
        return count(*AAtom);
    const TCustomMathEditInfo* info = AAtom->EditInfo();
    return info && info->HasInnerStops() ? info->BaseStops() : 0;
}

// With no ItemCount registered this is 0, so every list is treated as empty.
int ListCount(const TMathAtom& AList)
{
    const auto& count = CaretQueries().ItemCount;
    return count ? count(AList) : 0;
}

TMathAtom* ListItem(const TMathAtom& AList, int AIndex)
{
    const auto& item = CaretQueries().Item;
    return item ? item(AList, AIndex) : nullptr;
}

// Neither scripts nor stops of its own: its base and item edges coincide.
bool IsPlainStopAtom(const TMathAtom* AAtom)
{
    return AAtom && !AAtom->HaveScripts() && InnerStops(AAtom) == 0;
}

// Linear search over the owner's items. Gives -1 when there is no owner, the atom is not found, or
// the list queries are unset.
int IndexInList(const TMathAtom& AAtom)
{
    const TMathAtom* list = AAtom.Owner();
    for (int i = 0; list && i < ListCount(*list); ++i) {
        if (ListItem(*list, i) == &AAtom)
            return i;
    }
    return -1;
}

} // namespace

// A single function-local static shared by every caller, so a registration is seen everywhere.
TCaretQueries& CaretQueries()
{
    static TCaretQueries queries;
    return queries;
}

void TStopProperties::Normalize()
{
    if (!Atom)
        return;
    // On a plain atom the base edge and the item edge are one place; rewriting to the item form
    // gives both one spelling.
    if (!Atom->IsAtomList()) {
        if (IsPlainStopAtom(Atom)) {
            if (StopType == stBeforeBase)
                StopType = stBeforeItem;
            else if (StopType == stAfterBase)
                StopType = stAfterItem;
        }
        return;
    }
    const int count = ListCount(*Atom);
    if (count == 0)
        return;
    TMathAtom* first = ListItem(*Atom, 0);
    TMathAtom* last = ListItem(*Atom, count - 1);
    // A list's item edges move to its first or last item only when the list has neither scripts
    // nor inner stops. For example, stBeforeItem on a plain list [x, y] becomes x with
    // stBeforeItem and Index 0.
    const bool plainList = IsPlainStopAtom(Atom);
    switch (StopType) {
    case stBeforeItem:
        // This moves one level only: a nested list as first or last item stops the move.
        if (plainList && first && !first->IsAtomList())
            *this = Create(first, stBeforeItem, 0);
        break;
    case stBeforeBase:
        // Only the list's scripts block the move before its base; its inner stops do not.
        if (!Atom->HaveScripts() && first && !first->IsAtomList())
            *this = Create(first, stBeforeItem, 0);
        break;
    case stAfterBase:
        // After the base nothing blocks the move except a nested list as last item.
        if (last && !last->IsAtomList())
            *this = Create(last, stAfterItem, 0);
        break;
    case stAfterItem:
        if (plainList && last && !last->IsAtomList())
            *this = Create(last, stAfterItem, 0);
        break;
    default:
        break;
    }
}

void TStopProperties::EndNormalize()
{
    // Rewrites "before item i" as "after item i-1" of the same list. The first item (index 0) and
    // an item its owner does not list (-1) stay as they are.
    if (!Atom || StopType != stBeforeItem || !Atom->IsInList())
        return;
    const int index = IndexInList(*Atom);
    if (index > 0)
        *this = Create(ListItem(*Atom->Owner(), index - 1), stAfterItem, 0);
}

bool TStopProperties::StartBase() const
{
    return StopType == stBeforeBase || (StopType == stBeforeItem && IsPlainStopAtom(Atom));
}

bool TStopProperties::EndBase() const
{
    return StopType == stAfterBase || (StopType == stAfterItem && IsPlainStopAtom(Atom));
}

bool TStopProperties::StartItem() const
{
    return StopType == stBeforeItem || (StopType == stBeforeBase && IsPlainStopAtom(Atom));
}

bool TStopProperties::EndItem() const
{
    return StopType == stAfterItem || (StopType == stAfterBase && IsPlainStopAtom(Atom));
}

// Base stops count as inside only while the atom offers inner stops.
bool TStopProperties::IsInside() const
{
    return (StopType == stBeforeBase || StopType == stInsideBase || StopType == stAfterBase) &&
           InnerStops(Atom) > 0;
}

bool TStopProperties::StartItemInList(const TMathAtom* AList) const
{
    if (!StartItem() || !Atom || !Atom->Owner())
        return false;
    const TMathAtom* owner = Atom->Owner();
    // The direct case: the atom is an item of AList itself.
    if (owner == AList)
        return true;
    // Otherwise, one level down: the atom is the first item of a list that is itself inside AList,
    // and the atom is not a list.
    return !Atom->IsAtomList() && owner->IsAtomList() && ListCount(*owner) > 0 &&
           ListItem(*owner, 0) == Atom && owner->Owner() == AList;
}

bool TStopProperties::EndItemInList(const TMathAtom* AList) const
{
    if (!EndItem() || !Atom || !Atom->Owner())
        return false;
    const TMathAtom* owner = Atom->Owner();
    if (owner == AList)
        return true;
    const int count = owner->IsAtomList() ? ListCount(*owner) : 0;
    // This mirrors StartItemInList with the last item; a non-list owner gives count 0 and false.
    return !Atom->IsAtomList() && count > 0 && ListItem(*owner, count - 1) == Atom && owner->Owner() == AList;
}

bool TSelectionProperties::IsSimpleSelection() const
{
    switch (SelectionType) {
    case stItemsInList: {
        // Only a single-item range can be simple.
        if (StartIndex != EndIndex || !Atom)
            return false;
        const TMathAtom* item = ListItem(*Atom, StartIndex);
        // For example, one token item with no scripts and at most one inner stop.
        return item && item->IsToken() && !item->HaveScripts() && InnerStops(item) < 2;
    }
    case stCharsInBase:
        // An index difference of 0 or 1 is simple; StartIndex 3 and EndIndex 4 give 1.
        return EndIndex - StartIndex < 2;
    case stBase:
        return Atom && Atom->IsToken() && InnerStops(Atom) == 0;
    case stItem:
        return Atom && Atom->IsToken() && InnerStops(Atom) == 0 && !Atom->HaveScripts();
    default:
        return false;
    }
}
