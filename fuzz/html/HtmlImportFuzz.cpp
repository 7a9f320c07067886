#include "fuzz/topic/TopicFuzzStart.h"
#include "richtext/model/RVLayout.h"
#include "topic/QZRVImporter.h"
#include "topic/QZTopicDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartTopicFuzzing(argc, argv);
    return 0;
}

// A page imported into a document as the editors import pasted or snippet HTML, and laid out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQZRVImporter importer(nullptr);
    importer.HTML().LoadFromMemory(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TQZTopicDocument document;
    importer.HTMLtoRVF(document);
    rv::TRVLayout layout(document.RVData(), document.Style());
    layout.Format(640);
    return 0;
}
