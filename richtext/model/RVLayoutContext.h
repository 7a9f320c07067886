#pragma once

#include "richtext/model/RVDocWidthChange.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextLayout>
#include <unordered_map>

namespace rv {

class TRVStyle;

// What every paragraph of one layout pass shares: the styles, the resolution the
// document is drawn at, and the fonts of its text styles.
class TRVLayoutContext
{
public:
    TRVLayoutContext(const TRVStyle& style, int pixelsPerInch);

    const TRVStyle& Style() const { return FStyle; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    // The resolutions items are told when their document's width changes, and
    // whether the layout is for printing; by default the screen at the layout's
    // resolution.
    const TRVScreenAndDevice& ScreenAndDevice() const { return FScreenAndDevice; }
    TRVDocWidthChangeStates State() const { return FState; }
    void SetScreenAndDevice(const TRVScreenAndDevice& screenAndDevice, TRVDocWidthChangeStates state)
    {
        FScreenAndDevice = screenAndDevice;
        FState = state;
    }

    // A length of the style settings (pixels at 96 dpi or twips, by the unit setting)
    // in document pixels.
    int UnitsToDocPixels(int units) const;
    // The font of a text style at the document's resolution, smaller for sub- and
    // superscripts; unknown numbers use style 0.
    const QFont& TextStyleFont(int styleNo);
    // The same font as a character format, for the runs of a paragraph.
    const QTextCharFormat& TextStyleFormat(int styleNo);
    QFont MarkerFont(int listNo, int level);
    // How far a text style's baseline sits above the line's (negative: below), from
    // its vertical shift and its sub/superscript kind.
    int TextStyleRise(int styleNo);
    // Hidden text takes no room in the lines.
    bool IsTextStyleHidden(int styleNo) const;

    // How many paragraphs this pass shaped, cells included: partial layout keeps it small.
    void CountShapedParagraph() { ++FShapedParagraphs; }
    int ShapedParagraphs() const { return FShapedParagraphs; }
    // One text layout reused by every paragraph of the pass: it keeps its buffers.
    QTextLayout& ScratchLayout() { return FScratchLayout; }

private:
    int ValidTextStyle(int styleNo) const;

    const TRVStyle& FStyle;
    int FPixelsPerInch;
    TRVScreenAndDevice FScreenAndDevice;
    TRVDocWidthChangeStates FState;
    std::unordered_map<int, QFont> FFonts;
    std::unordered_map<int, QTextCharFormat> FFormats;
    std::unordered_map<int, int> FRises;
    QTextLayout FScratchLayout;
    int FShapedParagraphs = 0;
};

} // namespace rv
