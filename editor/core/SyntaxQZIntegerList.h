#pragma once

#include <vector>

// A list of integers, read and written by index; the memo keeps its line starts in one.
class TIntegerList
{
public:
    int Add(int Value);
    void Insert(int Index, int Value);
    void Delete(int Index);
    void Clear() { FItems.clear(); }

    int Count() const { return int(FItems.size()); }
    // New entries are 0.
    void SetCount(int Value);

    int Items(int Index) const;
    void SetItems(int Index, int Value);
    int operator[](int Index) const { return Items(Index); }

    // Adds Delta to every entry from FromIndex to the end.
    void Offset(int FromIndex, int Delta);

private:
    void CheckIndex(int Index, int Count) const;

    std::vector<int> FItems;
};
