#include "ArchiveEntry.h"

#include "FileMask.h"

namespace pictavo {

namespace {

struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool extractEntry(zip_t* archive, zip_uint64_t index, EntryStream& stream)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return false;
    if (stat.size > kMaxEntrySize)
        return false;
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        return false;
    // Reading stops at the declared size, which the check above bounds, whatever the
    // compressed data would inflate to.
    const size_t declared = static_cast<size_t>(stat.size);
    auto data = std::make_unique_for_overwrite<unsigned char[]>(declared + 1);
    size_t size = 0;
    while (size < declared) {
        const zip_int64_t read = zip_fread(file.get(), data.get() + size, declared - size);
        if (read <= 0)
            return false;
        size += static_cast<size_t>(read);
    }
    // The end of the data, where libzip compares the CRC; one byte more is a lie about the size.
    if (zip_fread(file.get(), data.get() + size, 1) != 0)
        return false;
    stream.data = std::move(data);
    stream.size = size;
    return true;
}

} // namespace

EntryLookup LoadArchiveEntryToStream(zip_t* archive, std::string_view mask, EntryStream& stream)
{
    stream = {};
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* storedName = zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_RAW);
        if (!storedName)
            return EntryLookup::Failed;
        const StoredName name = SplitStoredName(storedName);
        if (!MatchesFileMask(name.fileName, mask))
            continue;
        if (name.inFolder)
            return EntryLookup::NoRootMatch;
        return extractEntry(archive, zip_uint64_t(index), stream) ? EntryLookup::Loaded : EntryLookup::Failed;
    }
    return EntryLookup::NoRootMatch;
}

} // namespace pictavo
