#pragma once

namespace rv {
struct TRVScreenAndDevice;
class TRVStyle;
} // namespace rv
class TQZTopicDocument;

// Lengths of topic documents: twips (1440 an inch, 15 a pixel at 96 dpi) while the
// documents measure in twips, else pixels, which every conversion but the device ones
// leaves as they are.
int RVUnitsToPixels(int n);
// Clamped to the largest length a document holds, never wrapped.
int PixelsToRVUnits(int n);
int RVUnitsToPixelsDPI(int n, int ppi);
int PixelsToRVUnitsDPI(int n, int ppi);
// To device pixels of a layout's screen and device: at ppi when both resolutions agree.
int RVUnitsToDeviceX(int n, const rv::TRVScreenAndDevice& sad, int ppi);
int RVUnitsToDeviceY(int n, const rv::TRVScreenAndDevice& sad, int ppi);
// n × ppi ÷ 96 in twips.
int ScaleRVUnitsByDPI(int n, int ppi);
int HalfInchInRVUnits(int ppi);
// An item's border width in pixels at a resolution: rounded, at least 1 when it has one.
int RVBorderWidthToPixels(int BorderWidth, const rv::TRVStyle* Style, int ppi);

// The room a list marker takes before its text: 13 pixels for bullets; for numbers
// 13 × 1.3 × the font size (points) ÷ 10 pixels, at least 20.
int ListMarkerWidth(int FontSize, bool Numbered);

// The resolution a topic document is laid out at; the screen's without a document or
// when it gives none.
int GetRVDocumentPPI(const TQZTopicDocument* Control);
bool NeedsDPIScaling(const TQZTopicDocument* Control);
