/*
 * Checks conversions between document units and pixels or device units, the clamping of values too
 * large for twips, and how a document's resolution is chosen. Tests run in twips, at 1440 per
 * inch. PixelUnits switches the global unit to pixels for the rest of its scope, where most
 * conversions become the identity.
 */
#include "topic/QZRVUnits.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVDocWidthChange.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The topic suites run in twips; a pixel case switches back for its own length.
class PixelUnits
{
public:
    PixelUnits() { rv::SetGlobalUnits(rv::rvuPixels); }
    // Restores twips rather than the earlier unit, so it relies on the suites running in twips.
    ~PixelUnits() { rv::SetGlobalUnits(rv::rvuTwips); }
    PixelUnits(const PixelUnits&) = delete;
    PixelUnits& operator=(const PixelUnits&) = delete;
};

TEST(QZRVUnitsTest, TwipsConvertAtTheResolutionAndPixelsStay)
{
    const rv::TRVScreenAndDevice screen = rv::TRVScreenAndDevice::Uniform(144);
    const rv::TRVScreenAndDevice printer{96, 96, 600, 300};
    // At 96 dpi one pixel is 15 twips: 1440 twips are 96 pixels and 2 pixels are 30 twips.
    EXPECT_EQ(RVUnitsToPixels(1440), 96);
    EXPECT_EQ(PixelsToRVUnits(2), 30);
    EXPECT_EQ(RVUnitsToPixelsDPI(1440, 144), 144);
    EXPECT_EQ(PixelsToRVUnitsDPI(144, 144), 1440);
    EXPECT_EQ(RVUnitsToDeviceX(1440, screen, 144), 144);
    // 150 twips are 150/1440 inch. That gives 62.5 dots, rounded to 63, at 600 dpi across, and
    // 31.25, rounded to 31, at 300 dpi down.
    EXPECT_EQ(RVUnitsToDeviceX(150, printer, 96), 63);
    EXPECT_EQ(RVUnitsToDeviceY(150, printer, 96), 31);
    EXPECT_EQ(ScaleRVUnitsByDPI(100, 192), 200);
    // Half an inch is 720 twips at any resolution.
    EXPECT_EQ(HalfInchInRVUnits(192), 720);
    EXPECT_EQ(ListMarkerWidth(10, false), 195);
    EXPECT_EQ(ListMarkerWidth(10, true), 300);
    EXPECT_EQ(ListMarkerWidth(20, true), 510);

    const PixelUnits pixels;
    EXPECT_EQ(RVUnitsToPixels(1440), 1440);
    EXPECT_EQ(PixelsToRVUnits(2), 2);
    EXPECT_EQ(RVUnitsToPixelsDPI(50, 144), 50);
    EXPECT_EQ(PixelsToRVUnitsDPI(50, 144), 50);
    // Device conversion still scales: 10 pixels at 96 dpi are 10/96 inch, or 62.5 printer dots,
    // rounded to 63.
    EXPECT_EQ(RVUnitsToDeviceX(10, printer, 96), 63);
    EXPECT_EQ(ScaleRVUnitsByDPI(100, 192), 100);
    // In pixels, half an inch depends on the resolution: 192 / 2 = 96.
    EXPECT_EQ(HalfInchInRVUnits(192), 96);
    EXPECT_EQ(ListMarkerWidth(10, false), 13);
}

TEST(QZRVUnitsTest, PixelsBeyondWhatADocumentHoldsAreClampedNotWrapped)
{
    // The largest multiple of 15 that fits in int; 300000000 pixels would need 4.5 billion twips.
    constexpr int largest = std::numeric_limits<int>::max() / 15 * 15;
    EXPECT_EQ(PixelsToRVUnits(300000000), largest);
    EXPECT_EQ(PixelsToRVUnits(-300000000), -largest);
    // The negative limit is symmetric, so even INT_MIN clamps to -largest.
    EXPECT_EQ(PixelsToRVUnits(std::numeric_limits<int>::min()), -largest);
    EXPECT_EQ(PixelsToRVUnits(largest / 15), largest);
    const PixelUnits pixels;
    EXPECT_EQ(PixelsToRVUnits(300000000), 300000000);
}

TEST(QZRVUnitsTest, DocumentResolutionFallsBackToTheScreens)
{
    TQZTopicDocument document;
    // With no handler, the document uses the 96-dpi screen and needs no scaling.
    EXPECT_EQ(GetRVDocumentPPI(&document), 96);
    EXPECT_FALSE(NeedsDPIScaling(&document));
    // A handler returning 0 gives no resolution of its own, so the screen's is used, as it is for
    // a null document.
    document.OnDocumentPixelsPerInch = [] {
        return 0;
    };
    SetScreenPixelsPerInch(144);
    EXPECT_EQ(GetRVDocumentPPI(&document), 144);
    EXPECT_EQ(GetRVDocumentPPI(nullptr), 144);
    EXPECT_TRUE(NeedsDPIScaling(&document));
    // Restore the global screen resolution before checking a handler's own value.
    SetScreenPixelsPerInch(96);
    document.OnDocumentPixelsPerInch = [] {
        return 192;
    };
    EXPECT_EQ(GetRVDocumentPPI(&document), 192);
}

} // namespace
