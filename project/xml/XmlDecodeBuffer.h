#pragma once

#include "project/xml/XmlByteScan.h"
#include "project/xml/XmlEntities.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <vector>

namespace xml {

// Notes, while a text is widened, what folding its white space would change: a control
// character up to a carriage return, a no-break space, a blank after a blank. What it
// cannot tell apart counts as foldable.
class FoldableSpace
{
public:
    // The first count bytes of an ASCII block.
    void block(bytescan::Block bytes, qsizetype count)
    {
        using namespace bytescan;
        const quint32 lanes = count >= kBlockSize ? 0xFFFFu : (1u << count) - 1;
        const quint32 blanks = markBits(equalTo(bytes, ' ')) & lanes;
        FMarks |= (markBits(below(bytes, '\r' + 1)) & lanes) | (blanks & (blanks << 1 | FLastBlank));
        if (count > 0)
            FLastBlank = blanks >> (count - 1) & 1;
    }
    // A whole block that ends the text and overlaps the lanes noted before it, so that
    // the blank before its first new lane lies inside it.
    void lastBlock(bytescan::Block bytes)
    {
        using namespace bytescan;
        const quint32 blanks = markBits(equalTo(bytes, ' '));
        FMarks |= markBits(below(bytes, '\r' + 1)) | (blanks & blanks << 1);
        FLastBlank = blanks >> (kBlockSize - 1);
    }
    void unit(char16_t unit)
    {
        FMarks |= unit <= u'\r' || (unit == u' ' && FLastBlank);
        FLastBlank = unit == u' ';
    }
    // Text beyond ASCII, where a no-break space may stand.
    void other() { FMarks = 1; }
    bool found() const { return FMarks != 0; }

private:
    quint32 FMarks = 0;
    quint32 FLastBlank = 0;
};

// Turns the UTF-8 text and values of one piece into UTF-16 exactly as
// QString::fromUtf8 does, after decoding entities where asked. Views share
// blocks that are reused piece after piece; a full block is set aside rather
// than grown, so every view stays valid until the next piece starts. The
// bytes lie in an input readable up to inputEnd, which lets short runs be
// read sixteen bytes at a time.
class DecodeBuffer
{
public:
    void startPiece()
    {
        FUsed = 0;
        if (!FFullBlocks.empty())
            releaseFullBlocks();
    }
    QStringView view(QByteArrayView raw, bool entities, const char* inputEnd)
    {
        if (raw.isEmpty())
            return {};
        char16_t* const begin = room(raw.size());
        NoSpaceNotes spaces;
        const qsizetype size = decode(raw, entities, inputEnd, begin, spaces);
        FUsed += size;
        return QStringView(begin, size);
    }
    QString string(QByteArrayView raw, bool entities, const char* inputEnd);
    // The same, telling whether folding white space could change the text.
    QString string(QByteArrayView raw, bool entities, const char* inputEnd, bool& foldableSpace);

private:
    // Notes nothing, for decoding that does not ask.
    struct NoSpaceNotes
    {
        void block(bytescan::Block, qsizetype) {}
        void lastBlock(bytescan::Block) {}
        void unit(char16_t) {}
        void other() {}
    };

    template <typename Spaces>
    [[gnu::always_inline]] QString makeString(QByteArrayView raw, bool entities, const char* inputEnd,
                                              Spaces& spaces);
    // Writes to out, which has room for raw.size() units: decoded references
    // are never longer than they were written, and UTF-16 has never more units
    // than UTF-8 has bytes. Inline with widening in every decoder, so that the
    // notes on white space stay in registers.
    template <typename Spaces>
    [[gnu::always_inline]] qsizetype decode(QByteArrayView raw, bool entities, const char* inputEnd,
                                            char16_t* out, Spaces& spaces)
    {
        if (const char16_t* end = widenShortRun(raw, inputEnd, entities, out, spaces))
            return end - out;
        if (const char16_t* end = widenAscii(raw, inputEnd, entities, out, spaces))
            return end - out;
        spaces.other();
        return decodeOther(raw, entities, out);
    }
    template <typename Spaces>
    [[gnu::always_inline]] static char16_t* widenShortRun(QByteArrayView bytes, const char* readableEnd,
                                                          bool decodeReferences, char16_t* out,
                                                          Spaces& spaces);
    template <typename Spaces>
    [[gnu::always_inline]] static char16_t* widenAscii(QByteArrayView bytes, const char* readableEnd,
                                                       bool decodeReferences, char16_t* out, Spaces& spaces);
    qsizetype decodeOther(QByteArrayView raw, bool entities, char16_t* out);
    QByteArrayView withoutEntities(QByteArrayView raw);
    char16_t* room(qsizetype units)
    {
        return qsizetype(FBlock.size()) - FUsed >= units ? FBlock.data() + FUsed : newBlock(units);
    }
    char16_t* newBlock(qsizetype units);
    // Out of line: the tokenizer starts a piece for every tag, and freeing blocks inline
    // would make it save more registers each time for a path it seldom takes.
    void releaseFullBlocks();

    std::vector<char16_t> FBlock;
    qsizetype FUsed = 0;
    std::vector<std::vector<char16_t>> FFullBlocks;
    std::vector<char> FEntityBytes;
};

// The UTF-16 form of eight ASCII bytes.
inline void widenEight(const char* bytes, char16_t* out)
{
    using namespace bytescan;
    using Words = quint64 __attribute__((vector_size(kBlockSize)));
    using Units = quint16 __attribute__((vector_size(2 * kBlockSize)));
    using HalfUnits = quint16 __attribute__((vector_size(kBlockSize)));
    // Loaded straight into a block's first lanes: copying them into a block in memory
    // would read them back wider than they were stored.
    const Block block = Block(Words{loadRaw<quint64>(bytes), 0});
    const Units units = __builtin_convertvector(block, Units);
    const HalfUnits low = __builtin_shufflevector(units, units, 0, 1, 2, 3, 4, 5, 6, 7);
    std::memcpy(out, &low, sizeof low);
}

// The UTF-16 form of four or two ASCII bytes, each byte moved to the low half of a
// unit twice as wide, in either byte order.
inline void widenFour(const char* bytes, char16_t* out)
{
    quint64 units = bytescan::loadRaw<quint32>(bytes);
    units = (units | units << 16) & 0x0000FFFF0000FFFFull;
    units = (units | units << 8) & 0x00FF00FF00FF00FFull;
    std::memcpy(out, &units, sizeof units);
}
inline void widenTwo(const char* bytes, char16_t* out)
{
    quint32 units = bytescan::loadRaw<quint16>(bytes);
    units = (units | units << 8) & 0x00FF00FFu;
    std::memcpy(out, &units, sizeof units);
}

// The UTF-16 form of fewer ASCII bytes than a block, in two pieces that overlap
// in the middle, each read from the input: widening a whole block and copying
// part of it would read back units just stored, which the processor cannot
// hand on from its store buffer.
inline void widenShort(const char* bytes, qsizetype count, char16_t* out)
{
    if (count >= 8) {
        widenEight(bytes, out);
        widenEight(bytes + count - 8, out + count - 8);
    } else if (count >= 4) {
        widenFour(bytes, out);
        widenFour(bytes + count - 4, out + count - 4);
    } else if (count >= 2) {
        widenTwo(bytes, out);
        widenTwo(bytes + count - 2, out + count - 2);
    } else if (count == 1) {
        out[0] = char16_t(bytes[0]);
    }
}

// Lanes of 0xFF where the byte needs more than widening.
inline bytescan::Block specialBytes(bytescan::Block bytes, bool decodeReferences)
{
    using namespace bytescan;
    const Block special = nonAscii(bytes);
    return decodeReferences ? special | equalTo(bytes, '&') : special;
}

// Most runs are ASCII without references and shorter than two blocks: these are
// checked and widened without a loop, from one block, or from two that overlap.
// Null for any other run, which takes the long way.
template <typename Spaces>
inline char16_t* DecodeBuffer::widenShortRun(QByteArrayView bytes, const char* readableEnd,
                                             bool decodeReferences, char16_t* out, Spaces& spaces)
{
    using namespace bytescan;
    const char* const in = bytes.data();
    const qsizetype size = bytes.size();
    if (size < kBlockSize) {
        if (readableEnd - in < kBlockSize)
            return nullptr;
        const Block block = loadBlock(in);
        if (anyMarked(specialBytes(block, decodeReferences) & firstLanes(size)))
            return nullptr;
        widenShort(in, size, out);
        spaces.block(block, size);
        return out + size;
    }
    if (size >= 2 * kBlockSize)
        return nullptr;
    const Block first = loadBlock(in);
    const Block last = loadBlock(in + size - kBlockSize);
    if (anyMarked(specialBytes(first, decodeReferences) | specialBytes(last, decodeReferences)))
        return nullptr;
    widen(first, out);
    widen(last, out + size - kBlockSize);
    spaces.block(first, kBlockSize);
    spaces.lastBlock(last);
    return out + size;
}

// Widens ASCII, a block at a time where the input can be read that far (a
// block that ends past the bytes is widened from the bytes alone, as out has
// room for them alone), and decodes references to ASCII characters on the way.
// Null when anything else needs decoding: a byte above ASCII, or a reference to
// a character above it.
template <typename Spaces>
inline char16_t* DecodeBuffer::widenAscii(QByteArrayView bytes, const char* readableEnd,
                                          bool decodeReferences, char16_t* out, Spaces& spaces)
{
    using namespace bytescan;
    const char* in = bytes.data();
    const char* const end = bytes.end();
    while (in < end) {
        if (readableEnd - in < kBlockSize) {
            const char c = *in;
            if (quint8(c) < 0x80 && !(decodeReferences && c == '&')) {
                spaces.unit(char16_t(c));
                *out++ = char16_t(c);
                ++in;
                continue;
            }
        } else {
            const qsizetype left = end - in;
            const Block block = loadBlock(in);
            Block special = specialBytes(block, decodeReferences);
            if (left >= kBlockSize) {
                widen(block, out);
                if (!anyMarked(special)) {
                    spaces.block(block, kBlockSize);
                    in += kBlockSize;
                    out += kBlockSize;
                    continue;
                }
                const qsizetype plain = firstMarked(special);
                spaces.block(block, plain);
                in += plain;
                out += plain;
            } else {
                special &= firstLanes(left);
                const qsizetype plain = anyMarked(special) ? firstMarked(special) : left;
                widenShort(in, plain, out);
                spaces.block(block, plain);
                in += plain;
                out += plain;
                if (in == end)
                    break;
            }
        }
        if (quint8(*in) >= 0x80)
            return nullptr;
        const std::optional<Reference> reference = readReference(in, end);
        if (!reference) {
            spaces.unit(u'&');
            *out++ = u'&';
            ++in;
            continue;
        }
        if (reference->code >= 0x80)
            return nullptr;
        spaces.unit(char16_t(reference->code));
        *out++ = char16_t(reference->code);
        in = reference->next;
    }
    return out;
}

} // namespace xml
