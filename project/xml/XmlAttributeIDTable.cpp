/*
 * Builds a second, block-based lookup of attribute numbers from the vocabulary's names. The
 * constructor walks numbers upward until XmlAttributeName returns an empty name. It zero-pads each
 * name to two blocks, passes each block through folded, and stores the pair as a key. The key's
 * position plus one in the entry list goes into an open-addressing slot array, where 0 means free.
 * findLong pads a name the same way and hands the resulting key to findKey.
 */
#include "project/xml/XmlAttributeIDTable.h"

#include "project/xml/QZXmlVocabulary.h"

#include <cstring>

namespace xml {

namespace {

// The longest listed name, "xsi:noNamespaceSchemaLocation", has 29 bytes.
constexpr qsizetype kLongestName = 2 * bytescan::kBlockSize;

} // namespace

const AttributeIDTable& AttributeIDTable::instance()
{
    // Built once, on first use; the language guarantees the static local is initialised only once,
    // even across threads.
    static const AttributeIDTable table;
    return table;
}

AttributeIDTable::AttributeIDTable()
{
    for (quint32 id = kFirstID; !XmlAttributeName(id).isEmpty(); ++id) {
        const QByteArrayView name = XmlAttributeName(id);
        Q_ASSERT(name.size() <= kLongestName);
        // Zeroed so the bytes past the name are 0 in both blocks, matching the padding in
        // findLong.
        char bytes[kLongestName] = {};
        std::memcpy(bytes, name.data(), size_t(name.size()));
        const Key key = {
            folded(bytescan::loadBlock(bytes), name.size()),
            folded(bytescan::loadBlock(bytes + bytescan::kBlockSize), name.size() - bytescan::kBlockSize)};
        FEntries.push_back({key, id});
        size_t slot = slotOf(key);
        while (FSlots[slot] != 0)
            slot = (slot + 1) & kMask;
        // Stores the position plus one, so a slot value of 0 stays free.
        FSlots[slot] = quint16(FEntries.size());
    }
}

// Names near the end of the input or longer than a block go through a copy.
quint32 AttributeIDTable::findLong(const char* name, qsizetype size) const
{
    // Empty names, and names longer than the longest listed one, cannot match and return 0 before
    // any copy.
    if (size < 1 || size > kLongestName)
        return 0;
    char bytes[kLongestName] = {};
    std::memcpy(bytes, name, size_t(size));
    const bytescan::Block low = folded(bytescan::loadBlock(bytes), size);
    // A name that fits in one block leaves the high half as an empty block.
    const bytescan::Block high =
        size > bytescan::kBlockSize
            ? folded(bytescan::loadBlock(bytes + bytescan::kBlockSize), size - bytescan::kBlockSize)
            : bytescan::Block{};
    return findKey({low, high});
}

} // namespace xml
