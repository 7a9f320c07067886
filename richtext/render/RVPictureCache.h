#pragma once

#include <QByteArray>
#include <QImage>
#include <list>

namespace rv {

// Decoded pictures by the bytes they came from, so painting decodes each picture
// once. An entry keeps its bytes shared, which keeps their address its own.
class TRVPictureCache
{
public:
    explicit TRVPictureCache(int capacity = 64) : FCapacity(capacity) {}

    // A null image for bytes that hold no picture.
    const QImage& Image(const QByteArray& bytes);

private:
    struct TEntry
    {
        QByteArray Bytes;
        QImage Image;
    };

    int FCapacity;
    // Most recently used first.
    std::list<TEntry> FEntries;
};

} // namespace rv
