#pragma once

// Stores a differing value and says whether it did; property setters act only then.
template <class T, class V> bool StoreChanged(T& AField, const V& AValue)
{
    if (AField == AValue)
        return false;
    AField = AValue;
    return true;
}
