#pragma once

#include "project/xml/XmlByteScan.h"

#include <QtGlobal>
#include <array>

namespace xml {

// Start and empty tags that a file repeats byte for byte, such as a paragraph
// of the usual style class, with what reading them gave: name, number and
// attributes as places in the tag. Reading a tag depends on its bytes alone,
// so a tag that ended at its first ">" reads the same wherever those bytes
// come again, and comparing them costs less than reading the attributes.
class TagCache
{
public:
    static constexpr qsizetype kLongestTag = 6 * bytescan::kBlockSize;
    static constexpr qsizetype kMostAttributes = 8;

    struct TagAttribute
    {
        quint8 nameOffset;
        quint8 nameSize;
        quint8 valueOffset; // 0: no value
        quint8 valueSize;
        char quote;
        bool firstOfID; // no attribute before it in the tag has its number
        quint32 id;
    };

    struct Tag
    {
        // Zero past the end in the last block used.
        std::array<bytescan::Block, kLongestTag / bytescan::kBlockSize> bytes;
        quint8 size = 0; // 0: no tag yet
        quint8 nameSize = 0;
        quint8 attributeCount = 0;
        bool emptyTag = false;
        quint32 elementID = 0;
        std::array<TagAttribute, kMostAttributes> attributes;
    };

    // The size of the tag at start up to its first ">", or 0 when that is
    // further than a cached tag can be, or the input ends too near.
    static qsizetype firstTagSize(const char* start, const char* inputEnd)
    {
        using namespace bytescan;
        if (inputEnd - start < kLongestTag)
            return 0;
        for (qsizetype offset = 0; offset < kLongestTag; offset += kBlockSize) {
            const Block marks = equalTo(loadBlock(start + offset), '>');
            if (anyMarked(marks))
                return offset + firstMarked(marks) + 1;
        }
        return 0;
    }

    // A long run of misses, as in a file whose tags all differ, stops the looking
    // for a while: finding a tag's end first then costs for nothing.
    bool worthLooking()
    {
        if (FPause == 0)
            return true;
        --FPause;
        return false;
    }

    // The size is firstTagSize()'s, where 0 is a miss too.
    const Tag* find(const char* start, qsizetype size)
    {
        if (size != 0) {
            FKey = keyOf(start, size);
            FSet = size_t(FKey >> 59);
            SetHead& head = FHeads[FSet];
            for (size_t way = 0; way < 2; ++way) {
                const Tag& tag = FWays[FSet][way];
                if (head.sizes[way] == size && sameBytes(tag, start, size)) {
                    head.victim = quint8(1 - way);
                    FMisses = 0;
                    return &tag;
                }
            }
        }
        if (++FMisses == kMissesBeforePause) {
            FMisses = 0;
            FPause = kPause;
        }
        return nullptr;
    }

    // After find() missed the same tag: an entry for it, with its bytes, for the
    // caller to fill in with what reading it gave. Only a tag seen a second time
    // gets one, so that tags a file has once, such as links, leave the others be.
    Tag* add(const char* start, qsizetype size)
    {
        using namespace bytescan;
        SetHead& head = FHeads[FSet];
        if (head.lastMissed != FKey) {
            head.lastMissed = FKey;
            return nullptr;
        }
        const size_t way = head.victim;
        head.victim = quint8(1 - way);
        head.sizes[way] = quint8(size);
        Tag& tag = FWays[FSet][way];
        const qsizetype last = lastBlock(size);
        for (qsizetype block = 0; block < last; ++block)
            tag.bytes[size_t(block)] = loadBlock(start + block * kBlockSize);
        tag.bytes[size_t(last)] = loadBlock(start + last * kBlockSize) & firstLanes(size - last * kBlockSize);
        tag.size = quint8(size);
        return &tag;
    }

private:
    // What a lookup reads of a set, apart from its tags: a miss then reads one
    // small line instead of a line of each tag.
    struct SetHead
    {
        quint64 lastMissed = 0;
        std::array<quint8, 2> sizes{}; // of the tags; 0: none
        quint8 victim = 0;
    };

    static qsizetype lastBlock(qsizetype size) { return (size - 1) / bytescan::kBlockSize; }

    static bool sameBytes(const Tag& tag, const char* start, qsizetype size)
    {
        using namespace bytescan;
        const qsizetype last = lastBlock(size);
        Block differences{};
        for (qsizetype block = 0; block < last; ++block)
            differences |= loadBlock(start + block * kBlockSize) ^ tag.bytes[size_t(block)];
        differences |= (loadBlock(start + last * kBlockSize) & firstLanes(size - last * kBlockSize)) ^
                       tag.bytes[size_t(last)];
        return !anyMarked(Block(differences != 0));
    }

    // From the first and the last eight bytes, which tell apart the style classes of
    // otherwise equal tags; the top bits choose the set.
    static quint64 keyOf(const char* start, qsizetype size)
    {
        using namespace bytescan;
        const quint64 allBits = ~quint64(0);
        const quint64 first =
            loadRaw<quint64>(start) & (size >= 8 ? allBits : qToLittleEndian(allBits >> (64 - 8 * size)));
        const quint64 last = size > 8 ? loadRaw<quint64>(start + size - 8) : 0;
        return (first ^ last * 31 ^ quint64(size)) * 0x9E3779B97F4A7C15ull;
    }

    static constexpr int kMissesBeforePause = 16;
    static constexpr int kPause = 240;

    static constexpr size_t kSetCount = 32;

    int FMisses = 0;
    int FPause = 0;
    // The tag and set of the last find(), for add().
    quint64 FKey = 0;
    size_t FSet = 0;
    std::array<SetHead, kSetCount> FHeads;
    std::array<std::array<Tag, 2>, kSetCount> FWays;
};

} // namespace xml
