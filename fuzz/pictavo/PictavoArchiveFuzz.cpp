#include "ThumbnailLoader.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Bytes opened as a zip archive from memory and searched for a thumbnail as a ".snagx" file
// would be: entry lookup, extraction under the size cap, PNG and JPEG decoding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source)
        return 0;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        return 0;
    }
    std::free(pictavo::LoadThumbnail(archive, true));
    zip_discard(archive);
    zip_error_fini(&error);
    return 0;
}
