#include "core/QZGZipInflate.h"
#include "formats/PCXImage.h"
#include "formats/QZWebPImage.h"

#include <cstddef>
#include <cstdint>

// Bytes read as a PCX picture, a WebP picture and a gzip stream (under a small cap, so that a
// run stays quick).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadPCXImage(bytes);
    DecodeWebP(bytes);
    InflateGZip(bytes, 1024 * 1024);
    return 0;
}
