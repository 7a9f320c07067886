#pragma once

#include <QtGlobal>
#include <vector>

// A stack of element numbers.
class TTagStack
{
public:
    void Push(quint32 Value) { FItems.push_back(Value); }
    // 0 when empty.
    quint32 Pop()
    {
        if (FItems.empty())
            return 0;
        const quint32 top = FItems.back();
        FItems.pop_back();
        return top;
    }
    quint32 Peek() const { return FItems.empty() ? 0 : FItems.back(); }
    // The entry that many places below the top (0 = the top); 0 when the stack
    // holds no more entries than that.
    quint32 PeekPrevious(int Count) const;
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<quint32> FItems;
};
