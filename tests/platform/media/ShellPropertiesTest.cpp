/*
 * Builds a tiny MP4 and a tiny WebM file in memory and writes each to a temporary file.
 * ReadFileShellProperties must list their frame size as System.Video lines, while plain text, a
 * truncated MP4 and a missing file give no frame size. box and element write the length-prefixed
 * units of the two formats.
 */
#include "platform/media/ShellProperties.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::media::ReadFileShellProperties;

namespace {

// The 32-bit big-endian size counts the 8 bytes of size and type as well as the content.
QByteArray box(const char* type, const QByteArray& content)
{
    QByteArray size(4, '\0');
    qToBigEndian<quint32>(quint32(8 + content.size()), size.data());
    return size + QByteArray(type, 4) + content;
}

// A track header of version 0 whose size fields are 16.16 fixed point.
QByteArray trackHeader(int width, int height)
{
    QByteArray content(84, '\0');
    qToBigEndian<quint32>(quint32(width) << 16, content.data() + 76);
    qToBigEndian<quint32>(quint32(height) << 16, content.data() + 80);
    return box("tkhd", content);
}

QByteArray mp4(int width, int height)
{
    // The sound track comes first with a 0 x 0 size, and the video track's header follows another
    // box. The expected frame size can only come from the second track's header.
    const QByteArray soundTrack = box("trak", trackHeader(0, 0));
    const QByteArray videoTrack = box("trak", box("mdia", QByteArray()) + trackHeader(width, height));
    return box("ftyp", "isom\0\0\0\0") + box("free", QByteArray(16, '\0')) +
           box("moov", box("mvhd", QByteArray(100, '\0')) + soundTrack + videoTrack);
}

QByteArray element(const QByteArray& id, const QByteArray& data)
{
    // One length byte with its high bit set, so content must stay under 128 bytes or its size
    // would run into that bit.
    return id + char(0x80 | data.size()) + data;
}

QByteArray webm(int width, int height)
{
    QByteArray widthData(2, '\0');
    QByteArray heightData(2, '\0');
    qToBigEndian<quint16>(quint16(width), widthData.data());
    qToBigEndian<quint16>(quint16(height), heightData.data());
    const QByteArray video = element("\xE0", element("\xB0", widthData) + element("\xBA", heightData));
    const QByteArray tracks = element(QByteArray("\x16\x54\xAE\x6B"), element("\xAE", video));
    // A segment of unknown size runs to the end of the file.
    const QByteArray segment = QByteArray("\x18\x53\x80\x67\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF") +
                               element("\x15\x49\xA9\x66", QByteArray(6, '\0')) + tracks;
    return element(QByteArray("\x1A\x45\xDF\xA3"), element("\x42\x82", "webm")) + segment;
}

// The temporary folder and its file are removed when this returns. The read itself must succeed.
QStringList propertiesOf(const QByteArray& data)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    file.close();
    QStringList lines;
    EXPECT_TRUE(ReadFileShellProperties(path, lines));
    return lines;
}

} // namespace

TEST(ShellProperties, VideoFilesGiveTheirFrameSize)
{
    const QStringList mp4Lines = propertiesOf(mp4(640, 360));
    EXPECT_TRUE(mp4Lines.contains(QStringLiteral("System.Video.FrameWidth=640")));
    EXPECT_TRUE(mp4Lines.contains(QStringLiteral("System.Video.FrameHeight=360")));
    const QStringList webmLines = propertiesOf(webm(320, 240));
    EXPECT_TRUE(webmLines.contains(QStringLiteral("System.Video.FrameWidth=320")));
    EXPECT_TRUE(webmLines.contains(QStringLiteral("System.Video.FrameHeight=240")));
}

TEST(ShellProperties, OtherFilesGiveOnlyTheirGeneralProperties)
{
    QByteArray truncated = mp4(640, 360);
    // The last 20 bytes lie in the video track header, whose size fields are its final 8 bytes.
    // The boxes now claim more than the file holds.
    truncated.chop(20);
    for (const QByteArray& data : {QByteArray("plain text"), truncated}) {
        const QStringList lines = propertiesOf(data);
        EXPECT_TRUE(lines.contains(QStringLiteral("System.Size=%1").arg(data.size())));
        EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("FrameWidth")));
    }
    QStringList lines;
    EXPECT_FALSE(ReadFileShellProperties(QStringLiteral("/no/such/clip.mp4"), lines));
    // A file that cannot be read leaves the list empty.
    EXPECT_TRUE(lines.isEmpty());
}
