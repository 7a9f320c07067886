/*
 * Builds zip archive images for tests that need sizes the entries do not really have.
 * WithDeclaredSize patches the uncompressed size of a named entry in an existing image.
 * WithClaimedSizes writes a whole archive of empty stored entries from scratch. Both write
 * integers little-endian, one byte at a time.
 */
#include "tests/support/CraftedArchive.h"

QByteArray WithDeclaredSize(QByteArray AImage, const QByteArray& AName, quint32 ASize)
{
    const struct
    {
        QByteArray signature;
        int nameOffset;
        int sizeOffset;
    } headers[] = {{QByteArray("PK\x03\x04", 4), 30, 22}, {QByteArray("PK\x01\x02", 4), 46, 24}};
    for (const auto& header : headers) {
        for (qsizetype at = AImage.indexOf(AName); at >= 0; at = AImage.indexOf(AName, at + 1)) {
            const qsizetype start = at - header.nameOffset;
            // An occurrence of the name is patched only when the expected signature sits at the
            // header start, so the same bytes elsewhere are left alone.
            if (start < 0 || AImage.mid(start, 4) != header.signature)
                continue;
            // Little-endian: for ASize 0x01020304 the bytes written are 04 03 02 01.
            for (int byte = 0; byte < 4; ++byte)
                AImage[start + header.sizeOffset + byte] = char((ASize >> (8 * byte)) & 0xFF);
        }
    }
    return AImage;
}

namespace {

// Only the lowest ABytes bytes are written, so higher bits are dropped.
void Append(QByteArray& AImage, quint64 AValue, int ABytes)
{
    for (int byte = 0; byte < ABytes; ++byte)
        AImage.append(char((AValue >> (8 * byte)) & 0xFF));
}

} // namespace

QByteArray WithClaimedSizes(const QList<QPair<QByteArray, quint64>>& AEntries)
{
    // 0xFFFFFFFF in the 32-bit field means the real size is in the zip64 field.
    constexpr quint64 kNoSize = 0xFFFFFFFF;
    QByteArray image;
    QByteArray directory;
    for (const auto& [name, size] : AEntries) {
        // The local header's offset is recorded for the central directory entry.
        const quint64 offset = quint64(image.size());
        // Local header: version 4.5, stored, 1980-01-01, nothing in it.
        image.append("PK\x03\x04", 4);
        Append(image, 45, 2);
        Append(image, 0, 2);
        Append(image, 0, 2);
        Append(image, 0, 2);
        Append(image, 0x21, 2);
        // The CRC and both sizes in the local header are zero; only the central directory claims a
        // size.
        Append(image, 0, 4);
        Append(image, 0, 4);
        Append(image, 0, 4);
        Append(image, quint64(name.size()), 2);
        Append(image, 0, 2);
        image.append(name);
        const bool wide = size >= kNoSize;
        directory.append("PK\x01\x02", 4);
        Append(directory, 45, 2);
        Append(directory, 45, 2);
        Append(directory, 0, 2);
        Append(directory, 0, 2);
        Append(directory, 0, 2);
        Append(directory, 0x21, 2);
        Append(directory, 0, 4);
        Append(directory, 0, 4);
        Append(directory, wide ? kNoSize : size, 4);
        Append(directory, quint64(name.size()), 2);
        // The extra field is 12 bytes: a 2-byte tag, a 2-byte length and the 8-byte size.
        Append(directory, wide ? 12 : 0, 2);
        Append(directory, 0, 2);
        Append(directory, 0, 2);
        Append(directory, 0, 2);
        Append(directory, 0, 4);
        Append(directory, offset, 4);
        directory.append(name);
        if (wide) {
            Append(directory, 0x0001, 2);
            Append(directory, 8, 2);
            Append(directory, size, 8);
        }
    }
    const quint64 directoryOffset = quint64(image.size());
    image.append(directory);
    image.append("PK\x05\x06", 4);
    Append(image, 0, 2);
    Append(image, 0, 2);
    // The entry count is written twice, once for this disk and once in total.
    Append(image, quint64(AEntries.size()), 2);
    Append(image, quint64(AEntries.size()), 2);
    Append(image, quint64(directory.size()), 4);
    Append(image, directoryOffset, 4);
    Append(image, 0, 2);
    return image;
}
