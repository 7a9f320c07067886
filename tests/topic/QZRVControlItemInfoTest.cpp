/*
 * Tests how an OLE container item in rich text is sized from its stored extent, its parent's
 * pixels per inch and its border.
 */
#include "topic/QZRVControlItemInfo.h"
#include "core/QZCommunicationBase.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVStyle.h"

#include <gtest/gtest.h>

namespace {

class TShowingControl : public IQZPixelsPerInch
{
public:
    int GetPixelsPerInch() override { return 144; }
};

TEST(QZRVControlItemInfoTest, OLEObjectsAreAsLargeAsTheirStoredExtent)
{
    auto container = std::make_unique<TQZRichviewOleContainer>();
    container->ObjectClass = "Paint.Picture";
    // At 96 ppi an extent of 2540 becomes 96 pixels (one inch) and 1270 becomes 48.
    container->Extent = QSize(2540, 1270);
    TQZRichviewOleContainer& stored = *container;
    TQZRVControlItemInfo item(std::move(container));
    rv::TRVStyle style;
    EXPECT_EQ(item.ClassName(), "TQZRVControlItemInfo");
    EXPECT_EQ(item.GetControlClass(), "TQZRichviewOleContainer");
    EXPECT_EQ(item.GetWidth(&style, 96), 96);
    EXPECT_EQ(item.GetHeight(&style, 96), 48);
    EXPECT_EQ(stored.GetWidth96(), 96);

    TShowingControl control;
    // Under a 144 ppi parent the inch becomes 144 pixels, and BorderWidth 15 adds 2 in total;
    // GetWidth96 gives 216, which is 144 × 144 / 96.
    stored.Parent = &control;
    item.BorderWidth = 15;
    EXPECT_EQ(item.GetWidth(&style, 96), 144 + 2);
    EXPECT_EQ(item.GetHeight(&style, 96), 72 + 2);
    EXPECT_EQ(stored.GetWidth96(), 216);
    EXPECT_EQ(stored.GetHeight96(), 108);

    // A zero extent leaves only the 2 border pixels.
    stored.Extent = QSize(0, 0);
    EXPECT_EQ(item.GetHeight(&style, 96), 2);
}

} // namespace
