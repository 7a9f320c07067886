#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// A set of names that ignores letter case the way the sorted string lists compare
// (case-folded, ordinal). A lookup folds nothing into a new string, so searching a
// listing once per file stays free of allocations.
class TQZFoldedNameSet
{
public:
    void Reserve(qsizetype ACount);
    // False when an equal name is present already.
    bool Insert(const QString& AName);
    bool Contains(QStringView AName) const { return Contains(AName, {}); }
    // Whether the set holds the name AName followed by ASuffix.
    bool Contains(QStringView AName, QStringView ASuffix) const;
    qsizetype Count() const { return FCount; }
    void Clear();

private:
    struct Slot
    {
        size_t Hash = 0;
        QString Name;
        bool Used = false;
    };

    // The slot of the equal name, else the free slot where it would go; needs a slot free.
    size_t SlotOf(QStringView AName, QStringView ASuffix, size_t AHash) const;
    void Grow(size_t ASlotCount);

    std::vector<Slot> FSlots;
    qsizetype FCount = 0;
};
