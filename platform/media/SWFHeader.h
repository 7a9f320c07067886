#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform::media {

// The start of a Flash file: the frame rectangle is in twips.
struct TSWFHeader
{
    QByteArray Signature;
    quint8 Version = 0;
    quint32 FileLength = 0;
    qint32 XMin = 0;
    qint32 XMax = 0;
    qint32 YMin = 0;
    qint32 YMax = 0;
    quint8 FrameRate = 0;
    quint8 FrameRateFraction = 0;
    quint16 FrameCount = 0;
};

// False for a missing file, a file of 22 bytes or less, a signature other than "FWS" or
// "CWS" from version 6 on, and a body too short for the header. Of a compressed body only
// the header's 25 bytes are inflated.
bool ReadSWFHeader(const QString& FileName, TSWFHeader& Header);
// The same from an open device at its start.
bool ReadSWFHeader(QIODevice& Device, TSWFHeader& Header);

} // namespace platform::media
