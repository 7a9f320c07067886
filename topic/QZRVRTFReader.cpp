/*
 * Makes the topic document's RTF reader properties create TQZRVRTFReaderEx readers.
 */
#include "topic/QZRVRTFReader.h"

std::unique_ptr<rv::TRVRTFReader> TQZRVRTFReaderPropertiesEx::CreateReader()
{
    return std::make_unique<TQZRVRTFReaderEx>(*this);
}
