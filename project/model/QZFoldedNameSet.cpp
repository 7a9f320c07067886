/*
 * Implements a case-insensitive set of names as an open-addressing hash table with linear probing.
 * Hashing and comparison both fold unit by unit, joining a surrogate pair into one code point, so
 * a name given as two views (name and suffix) is hashed and compared exactly as their
 * concatenation would be. The table size is always a power of two and at most half full, which
 * lets SlotOf always reach a free slot.
 */
#include "project/model/QZFoldedNameSet.h"

#include "core/QZTextCase.h"

#include <QChar>
#include <utility>

namespace {

// A unit folded as the case-insensitive string comparison folds it: a low surrogate
// together with the high one before it.
inline char32_t foldedUnit(char16_t AUnit, char16_t APrevious)
{
    // ASCII is lowered directly; every other unit goes through Unicode case folding.
    if (AUnit < 0x80)
        return LowerCaseAsciiUnit(AUnit);
    if (QChar::isLowSurrogate(AUnit) && QChar::isHighSurrogate(APrevious))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(APrevious, AUnit));
    return QChar::toCaseFolded(char32_t(AUnit));
}

void hashFolded(QStringView AText, char16_t& APrevious, size_t& AHash)
{
    for (const QChar c : AText) {
        // Each folded unit is mixed in by xor and then multiply; APrevious is carried across calls
        // so a surrogate pair split between the two parts still folds as one code point.
        AHash = (AHash ^ foldedUnit(c.unicode(), APrevious)) * 0x100000001b3ULL;
        APrevious = c.unicode();
    }
}

// The name given in two parts, hashed as one.
size_t foldedHash(QStringView AFirst, QStringView ASecond)
{
    size_t hash = 0xcbf29ce484222325ULL;
    char16_t previous = 0;
    hashFolded(AFirst, previous, hash);
    hashFolded(ASecond, previous, hash);
    // Mixes the high bits into the low ones, since slots are chosen by the low bits alone.
    return hash ^ (hash >> 29);
}

// Whether APart folds like the units of AName from AStart on.
bool sameFoldedPart(QStringView AName, qsizetype AStart, QStringView APart, char16_t APrevious)
{
    for (qsizetype i = 0; i < APart.size(); ++i) {
        const char16_t unit = AName[AStart + i].unicode();
        const char16_t other = APart[i].unicode();
        const char16_t previous = AStart + i > 0 ? AName[AStart + i - 1].unicode() : 0;
        // Equal units need no folding when they are ASCII or follow equal units, because a
        // non-ASCII unit's folding depends on the unit before it.
        if (unit == other && (unit < 0x80 || previous == (i > 0 ? APart[i - 1].unicode() : APrevious)))
            continue;
        if (foldedUnit(unit, previous) != foldedUnit(other, i > 0 ? APart[i - 1].unicode() : APrevious))
            return false;
    }
    return true;
}

bool sameFolded(QStringView AName, QStringView AFirst, QStringView ASecond)
{
    // Folding maps each unit to one value, so names of different length never match.
    if (AName.size() != AFirst.size() + ASecond.size())
        return false;
    // A name looked up in the case it is stored in, the usual kind, needs no folding.
    if (AName.first(AFirst.size()) == AFirst && AName.sliced(AFirst.size()) == ASecond)
        return true;
    return sameFoldedPart(AName, 0, AFirst, 0) &&
           sameFoldedPart(AName, AFirst.size(), ASecond, AFirst.isEmpty() ? 0 : AFirst.back().unicode());
}

} // namespace

void TQZFoldedNameSet::Reserve(qsizetype ACount)
{
    // The smallest power of two from 16 up that is at least twice ACount: 20 names give 64 slots.
    // The table never shrinks here.
    size_t slots = 16;
    while (slots < size_t(ACount) * 2)
        slots *= 2;
    if (slots > FSlots.size())
        Grow(slots);
}

size_t TQZFoldedNameSet::SlotOf(QStringView AName, QStringView ASuffix, size_t AHash) const
{
    // The mask works only because the slot count is a power of two.
    const size_t mask = FSlots.size() - 1;
    // Probing ends at the equal name or at the first unused slot; a full table would loop forever,
    // which Insert's growth prevents.
    for (size_t index = AHash & mask;; index = (index + 1) & mask) {
        const Slot& slot = FSlots[index];
        if (!slot.Used || (slot.Hash == AHash && sameFolded(slot.Name, AName, ASuffix)))
            return index;
    }
}

bool TQZFoldedNameSet::Insert(const QString& AName)
{
    // Grows before the count would exceed half the slots: with 16 slots the ninth name doubles the
    // table to 32. The first insert creates 16 slots.
    if (size_t(FCount + 1) * 2 > FSlots.size())
        Grow(FSlots.empty() ? 16 : FSlots.size() * 2);
    const size_t hash = foldedHash(AName, {});
    Slot& slot = FSlots[SlotOf(AName, {}, hash)];
    // An equal name, in any case, keeps its stored spelling and is not replaced.
    if (slot.Used)
        return false;
    slot.Hash = hash;
    slot.Name = AName;
    slot.Used = true;
    ++FCount;
    return true;
}

bool TQZFoldedNameSet::Contains(QStringView AName, QStringView ASuffix) const
{
    // An empty table has no mask to probe with, so it answers false at once.
    return !FSlots.empty() && FSlots[SlotOf(AName, ASuffix, foldedHash(AName, ASuffix))].Used;
}

void TQZFoldedNameSet::Clear()
{
    // Frees the slots, so the next Insert starts again from 16.
    FSlots.clear();
    FCount = 0;
}

void TQZFoldedNameSet::Grow(size_t ASlotCount)
{
    // Entries are placed again by their stored hash, with no rehashing of names; ASlotCount must
    // be a power of two.
    std::vector<Slot> old = std::exchange(FSlots, std::vector<Slot>(ASlotCount));
    const size_t mask = ASlotCount - 1;
    for (Slot& slot : old) {
        if (!slot.Used)
            continue;
        size_t index = slot.Hash & mask;
        while (FSlots[index].Used)
            index = (index + 1) & mask;
        FSlots[index] = std::move(slot);
    }
}
