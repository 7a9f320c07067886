#pragma once

namespace rv {

// One drawing line of a laid-out document, in document pixels from the top of the
// document (a cell's own document for cells).
struct TRVLineInfo
{
    int Top = 0;
    int Height = 0;
    // Distance from the line's top to its baseline.
    int Baseline = 0;
    int Left = 0;
    int Width = 0;
    // The item the line starts with.
    int FirstItemNo = 0;

    int Bottom() const { return Top + Height; }
};

} // namespace rv
