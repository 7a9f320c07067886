#include "core/delphi/MemoryStream.h"
#include "fuzz/topic/TopicFuzzStart.h"
#include "richtext/model/RVLayout.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <cstddef>
#include <cstdint>

namespace {

// Read errors are expected; they must not show.
void ReadInto(TQZXML& reader, const QByteArray& bytes, TQZXmlTopicRecord& record)
{
    reader.OnRaiseReadError = [](QObject*, const QString&) {
    };
    delphi::TMemoryStream stream(bytes);
    reader.ReadTopic(&stream, QString(), record);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartTopicFuzzing(argc, argv);
    return 0;
}

// A topic read into its header and text as the editors read it, laid out and written; what
// was read without error and written must read again without error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TQZTopicDocument header;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &text;
    TQZXML reader;
    ReadInto(reader, bytes, record);
    const bool readClean = !reader.ParseError;
    for (TQZTopicDocument* document : {&header, &text}) {
        NormalizeRVData(document->RVData());
        rv::TRVLayout layout(document->RVData(), document->Style());
        layout.Format(640);
    }
    TQZXML writer;
    writer.TopicVersion = reader.TopicVersion;
    delphi::TMemoryStream output;
    writer.OpenUTF8(output);
    const bool written = writer.WriteTopic(record, QString());
    if (!writer.CloseUTF8() || !written)
        return 0;
    output.SetPosition(0);
    TQZTopicDocument header2;
    TQZTopicDocument text2;
    TQZXmlTopicRecord again;
    again.HEADER = &header2;
    again.TEXT = &text2;
    TQZXML second;
    ReadInto(second, output.ReadAll(), again);
    if (readClean && second.ParseError)
        __builtin_trap();
    return 0;
}
