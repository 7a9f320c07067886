/*
 * Stores integers in a vector and checks each indexed access, throwing EQZException with the bad
 * index when it falls outside the range.
 */
#include "editor/core/SyntaxQZIntegerList.h"

#include "core/delphi/Exceptions.h"

int TIntegerList::Add(int Value)
{
    FItems.push_back(Value);
    return Count() - 1;
}

void TIntegerList::Insert(int Index, int Value)
{
    // Insert accepts Count() as an index, which appends, whereas Delete and the item accessors
    // accept at most Count() - 1.
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, Value);
}

void TIntegerList::Delete(int Index)
{
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
}

void TIntegerList::SetCount(int Value)
{
    if (Value < 0)
        throw EQZException(QStringLiteral("List count out of bounds (%1)").arg(Value));
    // Growing the list fills the new entries with 0, and shrinking it drops the tail.
    FItems.resize(std::size_t(Value), 0);
}

int TIntegerList::Items(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[std::size_t(Index)];
}

void TIntegerList::SetItems(int Index, int Value)
{
    CheckIndex(Index, Count());
    FItems[std::size_t(Index)] = Value;
}

void TIntegerList::Offset(int FromIndex, int Delta)
{
    // FromIndex may equal Count(), in which case nothing is shifted.
    CheckIndex(FromIndex, Count() + 1);
    for (auto item = FItems.begin() + FromIndex; item != FItems.end(); ++item)
        *item += Delta;
}

void TIntegerList::CheckIndex(int Index, int Count) const
{
    if (Index < 0 || Index >= Count)
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(Index));
}
