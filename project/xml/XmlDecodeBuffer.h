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
        void unit(char16_t) {}
        void other() {}
    };

    template <typename Spaces>
    QString makeString(QByteArrayView raw, bool entities, const char* inputEnd, Spaces& spaces);
    // Writes to out, which has room for raw.size() units: decoded references
    // are never longer than they were written, and UTF-16 has never more units
    // than UTF-8 has bytes.
    template <typename Spaces>
    qsizetype decode(QByteArrayView raw, bool entities, const char* inputEnd, char16_t* out, Spaces& spaces)
    {
        if (const char16_t* end = widenAscii(raw, inputEnd, entities, out, spaces))
            return end - out;
        spaces.other();
        return decodeOther(raw, entities, out);
    }
    template <typename Spaces>
    static char16_t* widenAscii(QByteArrayView bytes, const char* readableEnd, bool decodeReferences,
                                char16_t* out, Spaces& spaces);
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

// Fewer units than a block, in two copies that overlap in the middle: a call to
// the library would cost more than the copy.
inline void copyUnits(const char16_t* units, qsizetype count, char16_t* out)
{
    const auto copyTwice = [units, count, out](auto word) {
        constexpr qsizetype width = sizeof word / sizeof(char16_t);
        std::memcpy(&word, units, sizeof word);
        const auto head = word;
        std::memcpy(&word, units + count - width, sizeof word);
        std::memcpy(out, &head, sizeof head);
        std::memcpy(out + count - width, &word, sizeof word);
    };
    if (count >= 8)
        copyTwice(bytescan::Block{});
    else if (count >= 4)
        copyTwice(quint64{});
    else if (count >= 2)
        copyTwice(quint32{});
    else if (count == 1)
        out[0] = units[0];
}

// Widens ASCII, a block at a time where the input can be read that far (a
// block that ends past the bytes goes through a copy, as out has room for the
// bytes alone), and decodes references to ASCII
// characters on the way. Null when anything else needs decoding: a byte above
// ASCII, or a reference to a character above it.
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
            Block special = nonAscii(block);
            if (decodeReferences)
                special |= equalTo(block, '&');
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
                char16_t units[kBlockSize];
                widen(block, units);
                const qsizetype plain = anyMarked(special) ? firstMarked(special) : left;
                copyUnits(units, plain, out);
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
