// Feeds arbitrary bytes to the JSON text formatter in its three layouts.
#include "core/json/JSONFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int layout = 0; layout < 3; ++layout)
        FormatJSONText(bytes, layout);
    return 0;
}
