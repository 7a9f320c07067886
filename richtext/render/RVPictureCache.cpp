/*
 * Finds a decoded picture by its byte buffer and moves a hit to the front. A miss decodes the
 * bytes, puts them first and drops the least recently used entry over capacity.
 */
#include "richtext/render/RVPictureCache.h"

namespace rv {

const QImage& TRVPictureCache::Image(const QByteArray& bytes)
{
    for (auto entry = FEntries.begin(); entry != FEntries.end(); ++entry) {
        // Entries match by buffer address and size, so equal bytes held in a separate buffer are
        // decoded again.
        if (entry->Bytes.constData() != bytes.constData() || entry->Bytes.size() != bytes.size())
            continue;
        FEntries.splice(FEntries.begin(), FEntries, entry);
        return FEntries.front().Image;
    }
    FEntries.push_front({bytes, QImage::fromData(bytes)});
    if (int(FEntries.size()) > FCapacity)
        FEntries.pop_back();
    return FEntries.front().Image;
}

} // namespace rv
