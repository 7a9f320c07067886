#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"
#include "formats/PIImageLoader.h"

#include <cstddef>
#include <cstdint>
#include <exception>

// Bytes read as the picture loader reads an ".ipp" file, and as the editor reads it whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture;
    bool transparent = false;
    std::vector<std::unique_ptr<TPIHotspot>> hotspots;
    LoadScreenshotImagePicture(bytes, picture, transparent, &hotspots);
    try {
        delphi::TMemoryStream stream(bytes);
        TPIImage image(1, 1);
        image.LoadFromStream(stream, true, true);
        for (int i = 0; i < image.ObjectCount(); ++i)
            image.Object(i)->Bounds();
        delphi::TMemoryStream saved;
        image.SaveToStream(saved);
    } catch (const std::exception&) {
        // Refused input is the expected answer to most of it.
    }
    return 0;
}
