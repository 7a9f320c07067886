/*
 * A fixed-size bit set indexed by the ordinals of T, with value semantics. Members become bit
 * positions through a cast to size_t, so ordinals must lie in 0..Size-1; otherwise bitset's test,
 * set and reset throw std::out_of_range. The set operators go through Bits, an unsigned long long,
 * so they carry at most 64 bits.
 */
#pragma once

#include <bitset>
#include <initializer_list>

// A set over an enumeration (or an integer subrange from 0) whose members are
// the bits of their ordinals, as the system stores its sets.
template <class T, int Size> class TQZSet
{
public:
    constexpr TQZSet() = default;
    TQZSet(std::initializer_list<T> members)
    {
        for (const T member : members)
            Include(member);
    }

    static TQZSet FromBits(unsigned long long bits)
    {
        TQZSet set;
        // The bitset constructor drops any bits at or above Size.
        set.FBits = std::bitset<Size>(bits);
        return set;
    }
    unsigned long long Bits() const { return FBits.to_ullong(); }

    bool Contains(T member) const { return FBits.test(std::size_t(member)); }
    TQZSet& Include(T member)
    {
        FBits.set(std::size_t(member));
        return *this;
    }
    TQZSet& Exclude(T member)
    {
        FBits.reset(std::size_t(member));
        return *this;
    }
    TQZSet& SetIncluded(T member, bool included)
    {
        FBits.set(std::size_t(member), included);
        return *this;
    }
    bool IsEmpty() const { return FBits.none(); }

    // + is union and * is intersection.
    friend TQZSet operator+(TQZSet a, TQZSet b) { return FromBits(a.Bits() | b.Bits()); }
    friend TQZSet operator*(TQZSet a, TQZSet b) { return FromBits(a.Bits() & b.Bits()); }
    // The difference keeps the members of a that are not in b.
    friend TQZSet operator-(TQZSet a, TQZSet b) { return FromBits(a.Bits() & ~b.Bits()); }
    friend bool operator==(const TQZSet& a, const TQZSet& b) { return a.FBits == b.FBits; }

private:
    std::bitset<Size> FBits;
};
