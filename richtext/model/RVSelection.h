#pragma once

namespace rv {

// A selection in one document: from (start item, offset) to (end item, offset).
// Raw bounds keep the direction the user selected in; normalised ones run forward.
struct TRVSelection
{
    int StartItemNo = -1;
    int StartOffs = 0;
    int EndItemNo = -1;
    int EndOffs = 0;

    bool IsValid() const { return StartItemNo >= 0 && EndItemNo >= 0; }
    bool IsEmpty() const { return StartItemNo == EndItemNo && StartOffs == EndOffs; }
    TRVSelection Normalized() const;

    friend bool operator==(const TRVSelection&, const TRVSelection&) = default;
};

} // namespace rv
