#pragma once

#include "core/json/JSONTypes.h"

// Walks the member values of an object in insertion order, or the items of an array.
class TJSONEnumerator
{
public:
    explicit TJSONEnumerator(IJSONObject obj);

    bool MoveNext();
    IJSONObject GetCurrent() const;
    IJSONObject Current() const { return GetCurrent(); }

private:
    IJSONObject FObj;
    int FIndex = -1;
};
