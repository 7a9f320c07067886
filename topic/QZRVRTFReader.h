#pragma once

#include "richtext/model/RVRTFReader.h"

// The RTF reader of topic documents; it reads as the engine's does.
class TQZRVRTFReaderEx : public rv::TRVRTFReader
{
public:
    using rv::TRVRTFReader::TRVRTFReader;
};

// The RTF reader properties of topic documents: their reader class is TQZRVRTFReaderEx.
class TQZRVRTFReaderPropertiesEx : public rv::TRVRTFReaderProperties
{
public:
    std::unique_ptr<rv::TRVRTFReader> CreateReader() override;
};
