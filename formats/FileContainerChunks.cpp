/*
 * Compresses and expands the chunked form of a container file. encodeContainerFile cuts the data
 * into inputs of kContainerChunkInput bytes. compressedChunkBody encodes each input greedily: a
 * run of equal bytes when one is long enough, else the longest earlier copy that ChunkMatchChains
 * finds, else a literal. ChunkItemWriter packs the items. A chunk whose compressed body is not
 * shorter is stored raw. decodeContainerChunk reverses one chunk at a time and appends to output
 * that may already hold earlier chunks.
 */
#include "formats/FileContainerChunks.h"

#include <algorithm>
#include <vector>

namespace formats {

namespace {

constexpr quint8 kStoredChunkFlag = 0x80;
constexpr quint8 kCompressedChunkFlag = 0x40;
// The decoder rebuilds the offset as b1 * 16 + b2 / 16, which is twelve bits, so 255 * 16 + 15 =
// 4095 is the farthest reach.
constexpr qsizetype kChunkMaxReferenceOffset = 4095;
constexpr qsizetype kChunkMinReferenceLength = 3;
// The length less 3 sits in four bits: 3 + 15 = 18.
constexpr qsizetype kChunkMaxReferenceLength = 18;
constexpr qsizetype kChunkMinRunLength = 16;
// A run's extra count shares its high byte with an offset that must read 0, so that byte stays
// below 16: 16 + 4095 = 4111.
constexpr qsizetype kChunkMaxRunLength = 4111;
// Enough for templates; the encoder's speed matters only at build time.
constexpr int kChunkMatchChainSteps = 128;
constexpr int kChunkMatchHashSize = 1 << 13;

quint8 chunkByteAt(QByteArrayView AData, qsizetype AIndex)
{
    return quint8(AData[AIndex]);
}

// Items with their control words, each written only when an item follows it.
class ChunkItemWriter
{
public:
    void literal(char AByte)
    {
        beginItem(false);
        FBody.append(AByte);
    }
    // Offset 100 with length 5 writes 6 and 0x42; the decoder reads back 6 * 16 + 4 = 100 and 2 +
    // 3 = 5.
    void reference(qsizetype AOffset, qsizetype ALength)
    {
        beginItem(true);
        FBody.append(char(AOffset >> 4));
        FBody.append(char((AOffset & 15) << 4 | (ALength - kChunkMinReferenceLength)));
    }
    // The leading zero byte gives offset 0, which marks a run; a run of 20 bytes writes 0, 0, 4
    // and then the byte.
    void run(char AByte, qsizetype ACount)
    {
        const qsizetype extra = ACount - kChunkMinRunLength;
        beginItem(true);
        FBody.append(char(0));
        FBody.append(char(extra >> 8));
        FBody.append(char(extra & 255));
        FBody.append(AByte);
    }
    const QByteArray& body() const { return FBody; }

private:
    // Every sixteenth item first reserves a zero control word, so a word appears only when an item
    // follows it. With 17 items written, the next item uses bit 1: mask 0x4000 sets 0x40 in the
    // word's first byte, which the decoder reads as the high byte.
    void beginItem(bool AReference)
    {
        const int bit = FItems % 16;
        if (bit == 0) {
            FControlAt = FBody.size();
            FBody.append(2, char(0));
        }
        if (AReference) {
            const quint16 mask = quint16(0x8000u >> bit);
            FBody[FControlAt] = char(quint8(FBody[FControlAt]) | mask >> 8);
            FBody[FControlAt + 1] = char(quint8(FBody[FControlAt + 1]) | (mask & 0xFF));
        }
        ++FItems;
    }

    QByteArray FBody;
    qsizetype FControlAt = 0;
    int FItems = 0;
};

// Earlier positions of the same three bytes, newest first.
class ChunkMatchChains
{
public:
    // Positions are held as int, which suffices for the inputs of at most 32768 bytes that this
    // file passes. A value of -1 ends a chain.
    explicit ChunkMatchChains(QByteArrayView AData)
        : FData(AData), FHead(kChunkMatchHashSize, -1), FPrevious(size_t(AData.size()), -1)
    {}

    void insert(qsizetype APosition)
    {
        if (APosition + kChunkMinReferenceLength > FData.size())
            return;
        const int hash = hashAt(APosition);
        FPrevious[size_t(APosition)] = FHead[size_t(hash)];
        FHead[size_t(hash)] = int(APosition);
    }

    // The longest earlier copy of the bytes at APosition within reach; length 0 when none
    // reaches the minimum.
    std::pair<qsizetype, qsizetype> longestMatch(qsizetype APosition) const
    {
        qsizetype bestLength = 0;
        qsizetype bestOffset = 0;
        if (APosition + kChunkMinReferenceLength > FData.size())
            return {0, 0};
        const qsizetype limit = std::min(kChunkMaxReferenceLength, FData.size() - APosition);
        int candidate = FHead[size_t(hashAt(APosition))];
        for (int step = 0; candidate >= 0 && step < kChunkMatchChainSteps; ++step) {
            // A chain runs newest first, so once one candidate is too far away, every later one is
            // too.
            if (APosition - candidate > kChunkMaxReferenceOffset)
                break;
            qsizetype length = 0;
            // Bytes are compared in full, so a hash collision only yields a short match. The copy
            // may overlap APosition, and the decoder's byte-at-a-time copy reproduces that
            // overlap.
            while (length < limit && FData[candidate + length] == FData[APosition + length])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestOffset = APosition - candidate;
                if (length == limit)
                    break;
            }
            candidate = FPrevious[size_t(candidate)];
        }
        if (bestLength < kChunkMinReferenceLength)
            return {0, 0};
        return {bestOffset, bestLength};
    }

private:
    int hashAt(qsizetype APosition) const
    {
        const uint value = uint(chunkByteAt(FData, APosition)) << 16 |
                           uint(chunkByteAt(FData, APosition + 1)) << 8 | chunkByteAt(FData, APosition + 2);
        // The top 13 bits of the 32-bit product select one of the kChunkMatchHashSize heads.
        return int((value * 2654435761u) >> 19) & (kChunkMatchHashSize - 1);
    }

    QByteArrayView FData;
    std::vector<int> FHead;
    std::vector<int> FPrevious;
};

qsizetype chunkEqualBytesAt(QByteArrayView AData, qsizetype APosition)
{
    qsizetype count = 1;
    while (APosition + count < AData.size() && count < kChunkMaxRunLength &&
           AData[APosition + count] == AData[APosition])
        ++count;
    return count;
}

QByteArray compressedChunkBody(QByteArrayView AData)
{
    ChunkItemWriter writer;
    ChunkMatchChains chains(AData);
    qsizetype position = 0;
    while (position < AData.size()) {
        qsizetype taken = chunkEqualBytesAt(AData, position);
        if (taken >= kChunkMinRunLength) {
            writer.run(AData[position], taken);
        } else {
            const auto [offset, length] = chains.longestMatch(position);
            taken = length > 0 ? length : 1;
            if (length > 0)
                writer.reference(offset, length);
            else
                writer.literal(AData[position]);
        }
        // Every consumed position joins the chains, including those inside runs and references.
        // Each joins only after its lookup, so a match never points at its own position.
        for (qsizetype i = 0; i < taken; ++i)
            chains.insert(position + i);
        position += taken;
    }
    return writer.body();
}

} // namespace

bool decodeContainerChunk(QByteArrayView AChunk, QByteArray& AOutput)
{
    // A chunk without body bytes adds nothing and counts as well formed.
    if (AChunk.size() < 2)
        return true;
    const QByteArrayView body = AChunk.sliced(1);
    if (chunkByteAt(AChunk, 0) == kStoredChunkFlag) {
        AOutput.append(body);
        return true;
    }
    // Back references may not reach into the output of earlier chunks.
    const qsizetype start = AOutput.size();
    qsizetype position = 0;
    quint16 control = 0;
    int bitsLeft = 0;
    while (position < body.size()) {
        if (bitsLeft == 0) {
            if (position + 2 > body.size())
                return false;
            control = quint16(chunkByteAt(body, position) << 8 | chunkByteAt(body, position + 1));
            position += 2;
            bitsLeft = 16;
            // The loop re-checks the end, so a control word with no item after it is accepted.
            continue;
        }
        const bool isReference = control & 0x8000;
        control = quint16(control << 1);
        --bitsLeft;
        if (!isReference) {
            AOutput.append(body[position++]);
            continue;
        }
        if (position + 2 > body.size())
            return false;
        const uint b1 = chunkByteAt(body, position);
        const uint b2 = chunkByteAt(body, position + 1);
        position += 2;
        const qsizetype offset = qsizetype(b1 * 16 + b2 / 16);
        if (offset == 0) {
            if (position + 2 > body.size())
                return false;
            const uint b3 = chunkByteAt(body, position);
            // With b2 = 0 and b3 = 4, 0 * 256 + 4 + 16 = 20 copies of the fourth byte are
            // appended.
            AOutput.append(qsizetype(b2 * 256 + b3) + kChunkMinRunLength, body[position + 1]);
            position += 2;
            continue;
        }
        const qsizetype from = AOutput.size() - offset;
        if (from < start)
            return false;
        // One byte at a time: the copy may read what it has just written.
        const qsizetype length = qsizetype(b2 % 16) + kChunkMinReferenceLength;
        for (qsizetype i = 0; i < length; ++i)
            AOutput.append(AOutput.at(from + i));
    }
    return true;
}

QByteArray encodeContainerFile(QByteArrayView AData)
{
    QByteArray stored;
    for (qsizetype start = 0; start < AData.size(); start += kContainerChunkInput) {
        const QByteArrayView input =
            AData.sliced(start, std::min(kContainerChunkInput, AData.size() - start));
        QByteArray body = compressedChunkBody(input);
        quint8 flag = kCompressedChunkFlag;
        // Stored bodies are therefore at most 32768 bytes, which keeps the length field within
        // kContainerChunkMaxLength.
        if (body.size() >= input.size()) {
            body = input.toByteArray();
            flag = kStoredChunkFlag;
        }
        // The length counts the flag byte and is written low byte first; empty data gives an empty
        // result.
        const qsizetype length = body.size() + 1;
        stored.append(char(length & 0xFF));
        stored.append(char(length >> 8));
        stored.append(char(flag));
        stored.append(body);
    }
    return stored;
}

} // namespace formats
