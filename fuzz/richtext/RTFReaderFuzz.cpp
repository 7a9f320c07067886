#include "richtext/model/RVDocument.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVRTFReader.h"

#include <cstddef>
#include <cstdint>

// Any input reads without a fault of its own; what it gives is a document whose stream
// loads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rv::TRVDocument document;
    rv::TRVRTFReaderProperties properties;
    properties.OnReadHyperlink = [](const QString& target, int&, QString& tag, QString&) {
        tag = target;
    };
    properties.ReadRTF(bytes, document.Data());
    rv::SaveTextToString(document.Data());
    rv::TRVDocument again;
    rv::LoadRVFFromBytes(again.Data(), rv::SaveRVFToBytes(document.Data(), rv::DefaultRVFOptions()));
    return 0;
}
