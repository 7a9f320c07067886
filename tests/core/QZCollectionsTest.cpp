/*
 * Tests TOrderedDictionary, a QString-keyed map that also remembers insertion order. OrderedKeys
 * must follow Add, Remove, ExtractPair and Clear and hold as many keys as the dictionary. Keys
 * compare case-sensitively. Add and Items raise EDictionaryError on a duplicate or missing key,
 * while AddOrSetValue updates an existing key or appends a new one.
 */
#include "core/QZCollections.h"

#include <gtest/gtest.h>

namespace {

using Dictionary = TOrderedDictionary<QString, int>;

// Flattens OrderedKeys into a QStringList so the order can be compared in one assertion.
QStringList orderOf(const Dictionary& dictionary)
{
    QStringList keys;
    for (const QString& key : dictionary.OrderedKeys())
        keys.append(key);
    return keys;
}

} // namespace

TEST(OrderedDictionary, KeepsInsertionOrderThroughRemoveAndExtract)
{
    Dictionary dictionary;
    // The keys go in out of alphabetical order, so a sorted result could not pass by accident.
    for (const char* key : {"b", "a", "d", "c"})
        dictionary.Add(QString::fromLatin1(key), 1);
    EXPECT_EQ(orderOf(dictionary), QStringList({"b", "a", "d", "c"}));

    dictionary.Remove(QStringLiteral("c"));
    EXPECT_EQ(orderOf(dictionary), QStringList({"b", "a", "d"}));
    EXPECT_EQ(dictionary.OrderedKeys().Count(), dictionary.Count());

    // ExtractPair removes the key from both the map and the order and hands back the pair.
    const auto pair = dictionary.ExtractPair(QStringLiteral("b"));
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->first, QStringLiteral("b"));
    EXPECT_EQ(dictionary.OrderedKeys().ToArray(), QList<QString>({"a", "d"}));
    EXPECT_EQ(dictionary.OrderedKeys().Count(), 2);
}

TEST(OrderedDictionary, KeysAreCaseSensitive)
{
    Dictionary dictionary;
    dictionary.Add(QStringLiteral("File.xml"), 1);
    dictionary.Add(QStringLiteral("file.xml"), 2);
    // "FILE.XML" matches neither entry, so nothing is removed.
    dictionary.Remove(QStringLiteral("FILE.XML"));
    EXPECT_EQ(orderOf(dictionary), QStringList({"File.xml", "file.xml"}));
    dictionary.Remove(QStringLiteral("file.xml"));
    EXPECT_EQ(orderOf(dictionary), QStringList({"File.xml"}));
    EXPECT_EQ(dictionary.Items(QStringLiteral("File.xml")), 1);
}

TEST(OrderedDictionary, DuplicateAndMissingKeysRaise)
{
    Dictionary dictionary;
    dictionary.Add(QStringLiteral("a"), 1);
    EXPECT_THROW(dictionary.Add(QStringLiteral("a"), 2), EDictionaryError);
    EXPECT_THROW(dictionary.Items(QStringLiteral("b")), EDictionaryError);

    // Updating "a" keeps its first place in the order. Only the new key "b" is appended.
    dictionary.AddOrSetValue(QStringLiteral("a"), 3);
    dictionary.AddOrSetValue(QStringLiteral("b"), 4);
    EXPECT_EQ(dictionary.Items(QStringLiteral("a")), 3);
    EXPECT_EQ(orderOf(dictionary), QStringList({"a", "b"}));
}

TEST(OrderedDictionary, ClearEmptiesKeysAndItemsAndEnumeratorWalksInOrder)
{
    Dictionary dictionary;
    dictionary.Add(QStringLiteral("x"), 1);
    dictionary.Add(QStringLiteral("y"), 2);
    // The enumerator starts before the first key. Each MoveNext advances, and Current reads the
    // key there.
    auto enumerator = dictionary.OrderedKeys().GetEnumerator();
    QStringList walked;
    while (enumerator.MoveNext())
        walked.append(enumerator.Current());
    EXPECT_EQ(walked, QStringList({"x", "y"}));

    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.OrderedKeys().Count(), 0);
}
