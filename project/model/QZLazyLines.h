#pragma once

#include <memory>

// A list of lines that most owners leave empty: it is made when first written, and until
// then reads as an empty list shared by all.
template <class TLines> class TQZLazyLines
{
public:
    const TLines& Get() const
    {
        static const TLines empty;
        return FLines ? *FLines : empty;
    }
    TLines& Edit()
    {
        if (!FLines)
            FLines = std::make_unique<TLines>();
        return *FLines;
    }
    // A list once made stays, so that a reference to it stays valid.
    void Clear()
    {
        if (FLines)
            FLines->Clear();
    }

private:
    std::unique_ptr<TLines> FLines;
};
