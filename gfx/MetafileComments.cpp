/*
 * Builds comment records for recorded pictures and passes them to a sink when one is given;
 * WriteMetafileComment wraps raw bytes and calls WriteMetafileCommentText, which builds the record
 * with MetafileCommentRecord.
 */
#include "gfx/MetafileComments.h"

#include <QtEndian>

namespace {

void putInt32(QByteArray& record, int offset, qint32 value)
{
    qToLittleEndian(value, record.data() + offset);
}

} // namespace

QByteArray MetafileCommentRecord(int AKind, const QRect& ARect, const QByteArray& APayload)
{
    QByteArray record(28, '\0');
    putInt32(record, 0, AKind);
    putInt32(record, 4, QZMetafileCommentMagic);
    putInt32(record, 8, ARect.left());
    putInt32(record, 12, ARect.top());
    // Right and bottom are exclusive, left plus width: QRect(10, 20, 30, 40) writes 40 and 60,
    // where QRect::right() would give 39.
    putInt32(record, 16, ARect.left() + ARect.width());
    putInt32(record, 20, ARect.top() + ARect.height());
    putInt32(record, 24, qint32(APayload.size()));
    return record + APayload;
}

void WriteMetafileCommentText(IQZMetafileCommentSink* DC, int AKind, const QRect& ARect,
                              const QByteArray& APayload)
{
    if (DC)
        DC->WriteComment(MetafileCommentRecord(AKind, ARect, APayload));
}

void WriteMetafileComment(IQZMetafileCommentSink* DC, int AKind, const QRect& ARect, int ALength,
                          const void* AData)
{
    // A null pointer or a length of 0 or less gives an empty payload, and the record is still
    // written.
    const QByteArray payload =
        ALength > 0 && AData ? QByteArray(static_cast<const char*>(AData), ALength) : QByteArray();
    WriteMetafileCommentText(DC, AKind, ARect, payload);
}
