#pragma once

namespace rv {

// Style comparison with an ignore list: a property counts as the same in two
// styles when its values are equal or when the list leaves it out.
template <class TProperties, class TProperty, class T>
bool SameOrIgnored(const TProperties& ignore, TProperty property, const T& a, const T& b)
{
    return ignore.Contains(property) || a == b;
}

} // namespace rv
