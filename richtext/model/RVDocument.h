#pragma once

#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"

namespace rv {

// A headless document with a style collection of its own: the scratch document
// that conversions build tables and styles in.
class TRVDocument
{
public:
    TRVDocument() : FData(nullptr, &FStyle) {}

    TRVStyle& Style() { return FStyle; }
    TCustomRVData& Data() { return FData; }

private:
    TRVStyle FStyle;
    TCustomRVData FData;
};

} // namespace rv
