#pragma once

#include <QByteArray>
#include <QRect>

// Drawing code marks what it draws into a recorded picture (a picture file name, the PNG
// data of a picture, a command) so that a later reader can use the source instead of the
// pixels. A record is 28 bytes of little-endian 32-bit fields (kind, magic 120269, left,
// top, right, bottom, payload length) followed by the payload.
constexpr int QZMetafileCommentMagic = 120269;
constexpr int QZMetafileCommentFileName = 512;
constexpr int QZMetafileCommentPNGData = 3021;

// Where a drawing context sends its comment records; a context without one drops them.
class IQZMetafileCommentSink
{
public:
    virtual ~IQZMetafileCommentSink() = default;
    virtual void WriteComment(const QByteArray& ARecord) = 0;
};

QByteArray MetafileCommentRecord(int AKind, const QRect& ARect, const QByteArray& APayload);

// The rectangle is in the context's logical coordinates; records are written for empty
// payloads too.
void WriteMetafileCommentText(IQZMetafileCommentSink* DC, int AKind, const QRect& ARect,
                              const QByteArray& APayload);
// The payload is copied only when ALength is above 0.
void WriteMetafileComment(IQZMetafileCommentSink* DC, int AKind, const QRect& ARect, int ALength,
                          const void* AData);
