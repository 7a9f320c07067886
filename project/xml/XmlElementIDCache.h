#pragma once

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlByteScan.h"

#include <QByteArrayView>
#include <QtEndian>
#include <array>
#include <utility>

namespace xml {

// Element numbers of the names a tokenizer met lately, spelled exactly so. A
// file uses a few names over and over; their numbers then come from a small
// table that stays in the cache, without a vocabulary lookup.
class ElementIDCache
{
public:
    // The name lies in an input that is readable up to inputEnd.
    quint32 find(QByteArrayView name, const char* inputEnd)
    {
        using namespace bytescan;
        const qsizetype size = name.size();
        if (size < 1 || size > kBlockSize || inputEnd - name.data() < kBlockSize)
            return XmlElementID(name);
        const Entry probe = entryOf(name.data(), size);
        Set& set = FSets[size_t((probe.low ^ probe.high * 31 ^ quint64(size)) * 0x9E3779B97F4A7C15ull >> 58)];
        if (set[0].matches(probe))
            return set[0].id;
        if (set[1].matches(probe)) {
            std::swap(set[0], set[1]);
            return set[0].id;
        }
        set[1] = set[0];
        set[0] = probe;
        set[0].id = XmlElementID(name);
        return set[0].id;
    }

private:
    struct Entry
    {
        quint64 low = 0;
        quint64 high = 0;
        quint32 size = 0; // 0: an empty entry
        quint32 id = 0;

        bool matches(const Entry& other) const
        {
            return low == other.low && high == other.high && size == other.size;
        }
    };
    using Set = std::array<Entry, 2>;

    // The name's bytes, zero after its end.
    static Entry entryOf(const char* at, qsizetype size)
    {
        using namespace bytescan;
        const quint64 allBits = ~quint64(0);
        Entry entry;
        entry.low =
            loadRaw<quint64>(at) & (size >= 8 ? allBits : qToLittleEndian(allBits >> (64 - 8 * size)));
        entry.high = size <= 8 ? 0 : loadRaw<quint64>(at + 8) & qToLittleEndian(allBits >> (128 - 8 * size));
        entry.size = quint32(size);
        return entry;
    }

    std::array<Set, 64> FSets{};
};

} // namespace xml
