#include "richtext/model/RVDocument.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFStream.h"

#include <cstddef>
#include <cstdint>

// Any input either loads or fails with ERVFError; a document that loads must
// stream out and back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rv::TRVDocument document;
    try {
        rv::LoadRVFFromBytes(document.Data(), bytes);
    } catch (const rv::ERVFError&) {
        return 0;
    }
    const QByteArray saved = rv::SaveRVFToBytes(document.Data(), rv::DefaultRVFOptions());
    rv::TRVDocument again;
    rv::LoadRVFFromBytes(again.Data(), saved);
    if (rv::SaveRVFToBytes(again.Data(), rv::DefaultRVFOptions()) != saved)
        __builtin_trap();
    return 0;
}
