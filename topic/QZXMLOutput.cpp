#include "topic/QZXMLOutput.h"

#include "topic/QZXMLFormat.h"

#include <algorithm>

namespace {

constexpr qsizetype kFirstRoom = 1 << 16;

} // namespace

void TQZXMLOutput::Grow(qsizetype Size)
{
    const qsizetype written = fAt ? Written() : 0;
    // Doubling keeps the bytes moved by growing below those of the output. The first room
    // has a quarter to spare: a topic is written with every line indented, so it often comes
    // out a little larger than it was read, and one doubling at its end would move all of it.
    const qsizetype firstRoom = fAt ? 0 : std::max(kFirstRoom, fExpected + fExpected / 4);
    fBuffer.resize(std::max({written + Size, 2 * fBuffer.size(), firstRoom}));
    fAt = fBuffer.data() + written;
    fEnd = fBuffer.data() + fBuffer.size();
}

int TQZXMLOutput::CountNewUnits()
{
    if (!fAt)
        return 0;
    const qsizetype written = Written();
    const int units = Utf16Length(QByteArrayView(fBuffer.constData() + fCountedTo, written - fCountedTo));
    fCountedTo = written;
    return units;
}

QByteArray TQZXMLOutput::Take()
{
    if (!fAt)
        return {};
    fExpected = Written();
    fBuffer.truncate(fExpected);
    // Shrinking gives the spare room back where it lies.
    fBuffer.squeeze();
    QByteArray result = std::move(fBuffer);
    Clear();
    return result;
}

void TQZXMLOutput::Clear()
{
    fBuffer = QByteArray();
    fAt = nullptr;
    fEnd = nullptr;
    fCountedTo = 0;
}
