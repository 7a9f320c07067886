/*
 * Converts hotspot texts to and from the clipboard records, writing the length and each UTF-16
 * unit byte by byte in little-endian order, so the bytes are the same on any host.
 */
#include "controls/QZHotspotClipboard.h"

#include <QtEndian>

QByteArray EncodeHotspotClipboardData(const QStringList& AHotspotTexts)
{
    QByteArray data;
    for (const QString& text : AHotspotTexts) {
        QByteArray record(4, '\0');
        // The length counts bytes, two per UTF-16 unit: "ab" is written as 4.
        qToLittleEndian<qint32>(qint32(text.size() * 2), record.data());
        for (const QChar c : text) {
            // The low byte comes first, as UTF-16LE needs.
            record.append(char(c.unicode() & 0xFF));
            record.append(char(c.unicode() >> 8));
        }
        data += record;
    }
    return data;
}

QStringList DecodeHotspotClipboardData(const QByteArray& AData)
{
    QStringList texts;
    qsizetype position = 0;
    while (AData.size() - position >= 4) {
        const qint32 length = qFromLittleEndian<qint32>(AData.constData() + position);
        position += 4;
        // The position is already past the length field, so an empty record is skipped and reading
        // goes on at the next 4 bytes.
        if (length <= 0)
            continue;
        // Texts decoded before a bad record are still returned.
        if (length % 2 != 0 || length > AData.size() - position)
            break;
        QString text(length / 2, Qt::Uninitialized);
        for (qint32 unit = 0; unit < length / 2; ++unit)
            text[unit] = QChar(qFromLittleEndian<quint16>(AData.constData() + position + 2 * unit));
        texts.append(text);
        position += length;
    }
    return texts;
}
