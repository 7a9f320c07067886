/*
 * Copies tab records and manages the list that owns them. Each slot holds its tab through
 * unique_ptr, so Delete, Clear and SetItem free tabs. A pointer from GetItem, First or Last is
 * valid only while its tab stays in the list. Methods that take an index throw EQZException when
 * it is out of range. Remove instead answers -1 for a tab that is not in the list.
 */
#include "controls/tabs/TQZTBXTabData.h"

#include "core/delphi/Exceptions.h"

void TQZTBXTabData::Assign(const delphi::TPersistent& Source)
{
    const auto* tab = dynamic_cast<const TQZTBXTabData*>(&Source);
    if (!tab) {
        TPersistent::Assign(Source);
        return;
    }
    Caption = tab->Caption;
    DisabledIndex = tab->DisabledIndex;
    ImageIndex = tab->ImageIndex;
    Color = tab->Color;
    Enabled = tab->Enabled;
    Visible = tab->Visible;
    Hint = tab->Hint;
}

void TQZTBXTabDataList::Assign(const delphi::TPersistent& Source)
{
    const auto* list = dynamic_cast<const TQZTBXTabDataList*>(&Source);
    if (!list) {
        TPersistent::Assign(Source);
        return;
    }
    // Self-assignment must return here, because Clear would free the very tabs about to be copied.
    if (list == this)
        return;
    Clear();
    for (int i = 0; i < list->Count(); ++i) {
        // Each tab is copied into a new object, so the two lists never share a tab.
        auto copy = std::make_unique<TQZTBXTabData>();
        copy->Assign(*list->GetItem(i));
        Add(std::move(copy));
    }
}

void TQZTBXTabDataList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

int TQZTBXTabDataList::Add(std::unique_ptr<TQZTBXTabData> Item)
{
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

void TQZTBXTabDataList::Insert(int Index, std::unique_ptr<TQZTBXTabData> Item)
{
    // An index equal to Count appends; any other index must already be in range.
    if (Index != Count())
        CheckIndex(Index);
    FItems.insert(FItems.begin() + Index, std::move(Item));
}

void TQZTBXTabDataList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

int TQZTBXTabDataList::Remove(TQZTBXTabData* Item)
{
    const int index = IndexOf(Item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TQZTBXTabDataList::Clear()
{
    FItems.clear();
}

void TQZTBXTabDataList::Move(int CurIndex, int NewIndex)
{
    // Equal indices return before any check, so they never throw.
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    // Taking the pointer out first keeps the tab alive across erase. NewIndex then counts in the
    // shortened list, so Move(0, 2) on [a, b, c] gives [b, c, a].
    auto item = std::move(FItems[std::size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

TQZTBXTabData* TQZTBXTabDataList::First() const
{
    return FItems.empty() ? nullptr : FItems.front().get();
}

TQZTBXTabData* TQZTBXTabDataList::Last() const
{
    return FItems.empty() ? nullptr : FItems.back().get();
}

int TQZTBXTabDataList::IndexOf(const TQZTBXTabData* Item) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FItems[std::size_t(i)].get() == Item)
            return i;
    }
    return -1;
}

TQZTBXTabData* TQZTBXTabDataList::GetItem(int Index) const
{
    CheckIndex(Index);
    return FItems[std::size_t(Index)].get();
}

void TQZTBXTabDataList::SetItem(int Index, std::unique_ptr<TQZTBXTabData> Item)
{
    CheckIndex(Index);
    FItems[std::size_t(Index)] = std::move(Item);
}
