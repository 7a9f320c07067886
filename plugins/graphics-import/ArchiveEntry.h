#pragma once

#include <zip.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace pictavo {

// Entries declared larger than this are refused, and no extraction reads past it.
constexpr size_t kMaxEntrySize = size_t(64) << 20;

// The bytes of one extracted archive entry.
struct EntryStream
{
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
};

enum class EntryLookup
{
    NoRootMatch, // no entry matches, or the first match lies in a folder
    Loaded,
    Failed // the first match is at the root but cannot be extracted
};

// Empties `stream`, finds the first entry in archive order whose file name matches `mask`
// (see MatchesFileMask) and, when it lies at the root, extracts it into `stream`. A first
// match in a folder fails the mask: no later match is tried. Extraction checks the entry's
// CRC and refuses an entry above kMaxEntrySize or whose data is longer or shorter than
// declared.
EntryLookup LoadArchiveEntryToStream(zip_t* archive, std::string_view mask, EntryStream& stream);

} // namespace pictavo
