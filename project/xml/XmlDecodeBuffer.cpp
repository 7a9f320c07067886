#include "project/xml/XmlDecodeBuffer.h"

#include "project/xml/XmlEntities.h"

#include <QStringDecoder>
#include <algorithm>

namespace xml {

namespace {

bool hasEntities(QByteArrayView raw)
{
    return std::memchr(raw.data(), '&', size_t(raw.size()));
}

} // namespace

// Qt's decoder does what widening leaves; it takes the whole input again, since
// it drops a byte-order mark only at the very start.
qsizetype DecodeBuffer::decodeOther(QByteArrayView raw, bool entities, char16_t* out)
{
    const QByteArrayView bytes = entities ? withoutEntities(raw) : raw;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return reinterpret_cast<char16_t*>(decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes)) - out;
}

// Decoded straight into the string, which is cut to what the decoding made.
template <typename Spaces>
inline QString DecodeBuffer::makeString(QByteArrayView raw, bool entities, const char* inputEnd,
                                        Spaces& spaces)
{
    if (raw.isEmpty())
        return QString::fromUtf8(raw);
    // Qt's constructor for an unfilled string is a library call around this same
    // allocation; the terminator is written once the units are.
    const auto [header, units] = QTypedArrayData<char16_t>::allocate(raw.size());
    Q_CHECK_PTR(header);
    QString result(QStringPrivate(header, units, raw.size()));
    const qsizetype size = decode(raw, entities, inputEnd, units, spaces);
    units[raw.size()] = u'\0';
    if (size < raw.size())
        result.truncate(size);
    return result;
}

QString DecodeBuffer::string(QByteArrayView raw, bool entities, const char* inputEnd)
{
    NoSpaceNotes spaces;
    return makeString(raw, entities, inputEnd, spaces);
}

QString DecodeBuffer::string(QByteArrayView raw, bool entities, const char* inputEnd, bool& foldableSpace)
{
    FoldableSpace spaces;
    QString result = makeString(raw, entities, inputEnd, spaces);
    foldableSpace = spaces.found();
    return result;
}

QByteArrayView DecodeBuffer::withoutEntities(QByteArrayView raw)
{
    if (!hasEntities(raw))
        return raw;
    if (qsizetype(FEntityBytes.size()) < raw.size())
        FEntityBytes.resize(size_t(raw.size()));
    const char* end = decodeEntities(raw, FEntityBytes.data());
    return QByteArrayView(FEntityBytes.data(), end - FEntityBytes.data());
}

void DecodeBuffer::releaseFullBlocks()
{
    FFullBlocks.clear();
}

char16_t* DecodeBuffer::newBlock(qsizetype units)
{
    // Small enough for the allocator's quick bins: a reader made per file, as the topic
    // cache makes them, otherwise takes a large chunk each time, and many such chunks make
    // every further large allocation slower.
    constexpr qsizetype kFirstBlock = 256;
    const qsizetype size = qsizetype(FBlock.size());
    if (FUsed > 0)
        FFullBlocks.push_back(std::move(FBlock));
    FBlock.assign(size_t(std::max({units, size * 2, kFirstBlock})), 0);
    FUsed = 0;
    return FBlock.data();
}

} // namespace xml
