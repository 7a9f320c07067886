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
            if (start < 0 || AImage.mid(start, 4) != header.signature)
                continue;
            for (int byte = 0; byte < 4; ++byte)
                AImage[start + header.sizeOffset + byte] = char((ASize >> (8 * byte)) & 0xFF);
        }
    }
    return AImage;
}
