/*
 * Opens a zip archive and tries each mask of kPictureAttempts in order. It stops at the first mask
 * that finds a root entry and decodes that entry with the attempt's decoder. Names without the
 * ".snagx" extension skip the first, thumbnail-only mask.
 */
#include "ThumbnailLoader.h"

#include "ArchiveEntry.h"
#include "FileMask.h"
#include "JpegPicture.h"
#include "PngPicture.h"

#include <iterator>
#include <memory>

namespace pictavo {

namespace {

struct PictureAttempt
{
    const char* mask;
    void* (*decode)(const unsigned char* data, size_t size);
};

// The first attempt is for ".snagx" files only.
const PictureAttempt kPictureAttempts[] = {
    {"thumb*.png", DecodePngToDib},
    {"*.png", DecodePngToDib},
    {"*.jpg", DecodeJpegToDib},
    {"*.jpeg", DecodeJpegToDib},
};

struct ZipDiscarder
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

void* LoadThumbnail(zip_t* archive, bool snagxName)
{
    EntryStream stream;
    // Starting one element later drops "thumb*.png", so "a.zip" tries "*.png", "*.jpg" and
    // "*.jpeg".
    for (auto attempt = std::begin(kPictureAttempts) + (snagxName ? 0 : 1);
         attempt != std::end(kPictureAttempts); ++attempt) {
        switch (LoadArchiveEntryToStream(archive, attempt->mask, stream)) {
        case EntryLookup::NoRootMatch:
            continue;
        case EntryLookup::Failed:
            return nullptr;
        case EntryLookup::Loaded:
            return attempt->decode(stream.data.get(), stream.size);
        }
    }
    return nullptr;
}

void* LoadThumbnailFile(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    int error = 0;
    // zip_discard closes the archive without writing anything back, which matches the read-only
    // open.
    const std::unique_ptr<zip_t, ZipDiscarder> archive(zip_open(fileName, ZIP_RDONLY, &error));
    if (!archive)
        return nullptr;
    return LoadThumbnail(archive.get(), HasSnagxExtension(fileName));
}

} // namespace pictavo
