#pragma once

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlByteScan.h"

#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace xml {

// Attribute numbers by name, matched as the tokenizer has always matched
// them: bytes may differ in bit 5 alone, the bit that letter case changes.
// A tag's attributes get their numbers as it is read, so that a reader's
// questions about them need no name comparison.
class AttributeIDTable
{
public:
    // Numbers run from kFirstID to before kFirstID + count().
    static constexpr quint32 kFirstID = xa::Isskin;

    // Made on first use: the vocabulary's own tables are filled at start-up in another file.
    static const AttributeIDTable& instance();

    quint32 count() const { return quint32(FEntries.size()); }

    // The number of the listed name, or 0. The name lies in an input readable
    // up to inputEnd, which lets a short name be read as one block.
    quint32 find(const char* name, qsizetype size, const char* inputEnd) const
    {
        using namespace bytescan;
        if (size < 1 || size > kBlockSize || inputEnd - name < kBlockSize)
            return findLong(name, size);
        return findKey({folded(loadBlock(name), size), Block{}});
    }

private:
    AttributeIDTable();

    // A name's bytes with bit 5 set, zero past its end. Set bits keep every
    // byte of a name nonzero, so names of other lengths differ too.
    struct Key
    {
        bytescan::Block low;
        bytescan::Block high;
    };
    struct Entry
    {
        Key key;
        quint32 id;
    };

    static bytescan::Block folded(bytescan::Block bytes, qsizetype size)
    {
        using namespace bytescan;
        return (bytes | quint8(0x20)) & firstLanes(std::clamp<qsizetype>(size, 0, kBlockSize));
    }
    // From the first block alone: few names are longer, and names that share it
    // take neighbouring slots.
    static size_t slotOf(const Key& key)
    {
        quint64 words[2];
        std::memcpy(words, &key.low, sizeof words);
        return size_t((words[0] ^ words[1] * 31) * 0x9E3779B97F4A7C15ull >> 54) & kMask;
    }
    static bool sameKey(const Key& a, const Key& b)
    {
        using namespace bytescan;
        const Block differences = (a.low ^ b.low) | (a.high ^ b.high);
        return !anyMarked(Block(differences != 0));
    }
    quint32 findKey(const Key& key) const
    {
        for (size_t slot = slotOf(key);; slot = (slot + 1) & kMask) {
            const quint16 entry = FSlots[slot];
            if (entry == 0)
                return 0;
            if (sameKey(FEntries[entry - 1].key, key))
                return FEntries[entry - 1].id;
        }
    }
    quint32 findLong(const char* name, qsizetype size) const;

    // Five times the size of the vocabulary: a name nearly always lies in the slot of its hash.
    static constexpr size_t kSize = 1024;
    static constexpr size_t kMask = kSize - 1;

    std::vector<Entry> FEntries;
    std::array<quint16, kSize> FSlots{};
};

} // namespace xml
