#pragma once

namespace rv {

class TCustomRVData;

// A caret place in a document of the tree: an item and an offset in it.
struct TRVCaretPlace
{
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    int Offs = 0;

    bool IsValid() const { return Data && ItemNo >= 0; }
    friend bool operator==(const TRVCaretPlace&, const TRVCaretPlace&) = default;
};

} // namespace rv
