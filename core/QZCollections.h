/*
 * A dictionary that pairs a QHash for lookups with a list of keys in insertion order. A view built
 * on first use walks that list, either Delphi-style or by range-for. The mutators keep the hash
 * and the list in step. The view and its enumerator hold references into the dictionary, so they
 * must not outlive it.
 */
#pragma once

#include "core/delphi/Exceptions.h"

#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

// The generic dictionary's own failures: a key added twice, a missing key read.
class EDictionaryError : public EQZException
{
public:
    using EQZException::EQZException;
};

template <typename TKey, typename TValue> class TOrderedDictionary;

// Walks the keys from the first inserted to the last, Delphi style.
template <typename TKey> class TOderedKeyEnumerator
{
public:
    explicit TOderedKeyEnumerator(const QList<TKey>& keys) : FKeys(keys) {}

    // FIndex starts at -1, so the first MoveNext moves to index 0. On an empty key list it returns
    // false at once, and Current must not be called.
    bool MoveNext() { return ++FIndex < FKeys.size(); }
    const TKey& Current() const { return FKeys.at(FIndex); }

private:
    // This is a reference, not a copy: keys added or removed during a walk change what the walk
    // sees.
    const QList<TKey>& FKeys;
    qsizetype FIndex = -1;
};

// The view of a dictionary's keys in insertion order.
template <typename TKey, typename TValue> class TOrderedKeyCollection
{
public:
    explicit TOrderedKeyCollection(const TOrderedDictionary<TKey, TValue>& owner) : FOwner(owner) {}

    qsizetype Count() const
    {
        // Checks that the insertion list and the hash agree in size, which every mutator keeps
        // true.
        QZAssert(FOwner.FOrderedKeys.size() == FOwner.Count(), QStringLiteral("QZCollections"),
                 QStringLiteral("Assertion failure"));
        return FOwner.FOrderedKeys.size();
    }
    TOderedKeyEnumerator<TKey> GetEnumerator() const
    {
        return TOderedKeyEnumerator<TKey>(FOwner.FOrderedKeys);
    }
    QList<TKey> ToArray() const { return FOwner.FOrderedKeys; }

    auto begin() const { return FOwner.FOrderedKeys.cbegin(); }
    auto end() const { return FOwner.FOrderedKeys.cend(); }

private:
    const TOrderedDictionary<TKey, TValue>& FOwner;
};

// A hash dictionary that also remembers the order in which its keys were added.
// Keys are compared with the key type's own equality (case-sensitive for text).
template <typename TKey, typename TValue> class TOrderedDictionary
{
public:
    TOrderedDictionary() = default;
    TOrderedDictionary(const TOrderedDictionary&) = delete;
    TOrderedDictionary& operator=(const TOrderedDictionary&) = delete;
    virtual ~TOrderedDictionary() = default;

    qsizetype Count() const { return FItems.size(); }
    bool ContainsKey(const TKey& key) const { return FItems.contains(key); }

    void Add(const TKey& key, const TValue& value)
    {
        // Throws before either container is touched, so a duplicate leaves both unchanged.
        if (FItems.contains(key))
            throw EDictionaryError(QStringLiteral("Duplicates not allowed"));
        FItems.insert(key, value);
        FOrderedKeys.append(key);
    }

    void AddOrSetValue(const TKey& key, const TValue& value)
    {
        if (FItems.contains(key)) {
            // An existing key keeps its place in the insertion order; only its value changes.
            FItems[key] = value;
            return;
        }
        Add(key, value);
    }

    const TValue& Items(const TKey& key) const
    {
        const auto found = FItems.constFind(key);
        if (found == FItems.cend())
            throw EDictionaryError(QStringLiteral("Item not found"));
        return found.value();
    }

    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const auto found = FItems.constFind(key);
        if (found == FItems.cend())
            return false;
        value = found.value();
        return true;
    }

    void Remove(const TKey& key)
    {
        // The list is touched only when the hash held the key, so removing an absent key does
        // nothing.
        if (FItems.remove(key))
            forgetKey(key);
    }

    std::optional<std::pair<TKey, TValue>> ExtractPair(const TKey& key)
    {
        const auto found = FItems.constFind(key);
        if (found == FItems.cend())
            return std::nullopt;
        // Key and value are copied before the erase, because the iterator's entry is gone
        // afterwards.
        std::pair<TKey, TValue> pair(found.key(), found.value());
        FItems.erase(found);
        forgetKey(key);
        return pair;
    }

    void Clear()
    {
        FOrderedKeys.clear();
        FItems.clear();
    }

    const TOrderedKeyCollection<TKey, TValue>& OrderedKeys() const
    {
        // Built on first use and then shared; the member is mutable so that this const getter can
        // create it.
        if (!FOrderedKeyCollection)
            FOrderedKeyCollection = std::make_unique<TOrderedKeyCollection<TKey, TValue>>(*this);
        return *FOrderedKeyCollection;
    }

private:
    friend class TOrderedKeyCollection<TKey, TValue>;

    // removeOne scans the list linearly. The hash refuses duplicates, so a single removal is
    // enough.
    void forgetKey(const TKey& key) { FOrderedKeys.removeOne(key); }

    QHash<TKey, TValue> FItems;
    QList<TKey> FOrderedKeys;
    mutable std::unique_ptr<TOrderedKeyCollection<TKey, TValue>> FOrderedKeyCollection;
};
