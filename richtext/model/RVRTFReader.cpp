/*
 * Connects a document's RTF settings to the parser: ReadRTF asks the overridable CreateReader for
 * a reader, and each Read runs a new TRVRTFParser over the bytes with the target data and the
 * hyperlink handler.
 */
#include "richtext/model/RVRTFReader.h"

#include "richtext/model/RVRTFParser.h"

namespace rv {

TRVRTFReaderProperties::~TRVRTFReaderProperties() = default;

std::unique_ptr<TRVRTFReader> TRVRTFReaderProperties::CreateReader()
{
    return std::make_unique<TRVRTFReader>(*this);
}

TRVRTFReadResult TRVRTFReaderProperties::ReadRTF(QByteArrayView rtf, TCustomRVData& data)
{
    return CreateReader()->Read(rtf, data);
}

TRVRTFReader::TRVRTFReader(TRVRTFReaderProperties& properties) : FProperties(properties) {}

TRVRTFReader::~TRVRTFReader() = default;

TRVRTFReadResult TRVRTFReader::Read(QByteArrayView rtf, TCustomRVData& data)
{
    return TRVRTFParser(data, FProperties.OnReadHyperlink).Run(rtf);
}

} // namespace rv
