#pragma once

#include "core/QZCaption.h"

#include <vector>

// The captions of the elements a reader is inside; it never owns them.
class TQZCaptionStack
{
public:
    TQZCaption* Push(TQZCaption* ACaption)
    {
        FItems.push_back(ACaption);
        return ACaption;
    }
    // Pop and Peek expect a non-empty stack.
    TQZCaption* Pop();
    TQZCaption* Peek() const;
    void Clear() { FItems.clear(); }
    // Every caption that APred names becomes none, keeping its place.
    template <typename Pred> void Forget(Pred APred)
    {
        for (TQZCaption*& caption : FItems)
            if (caption && APred(caption))
                caption = nullptr;
    }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<TQZCaption*> FItems;
};
