/*
 * Tests the tab-separated text form of an image hotspot, and parsing it back, with document units
 * in twips and the text form in pixels.
 */
#include "topic/QZRVHotspot.h"
#include "richtext/model/RVUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(QZRVHotspotTest, TheTextFormIsInPixelsWithTabsBetweenFields)
{
    // 150 twips make 10 pixels at 15 twips per pixel, which the expected text relies on.
    ASSERT_EQ(rv::GlobalUnits(), rv::rvuTwips);
    TQZRVHotspot hotspot;
    hotspot.Left = 150;
    hotspot.Top = 300;
    hotspot.Width = 450;
    hotspot.Height = 600;
    hotspot.Data.Add(QStringLiteral("T=x"));
    EXPECT_EQ(hotspot.AsText(), "L=10\tT=20\tW=30\tH=40\tTYPE=0\tSTYLE=0\tDATA=T=x");

    hotspot.Data.Clear();
    // A tab inside the title becomes a space so it cannot split the fields.
    hotspot.Title = QStringLiteral("a\tb");
    hotspot.HotspotStyle = hsEllipse;
    EXPECT_EQ(hotspot.AsText(), "L=10\tT=20\tW=30\tH=40\tTYPE=0\tSTYLE=1\tTITLE=a b\t");
}

TEST(QZRVHotspotTest, ParsingTakesKnownFieldsAndConvertsToDocumentUnits)
{
    const auto hotspot = TQZRVHotspot::CreateFromData(
        QStringLiteral("L=10\tX=1\tH=2\tTYPE=1\tTITLE=t=u\tDATA=T=a\tDATA=W=_top\tW"));
    EXPECT_EQ(hotspot->Left, 150);
    EXPECT_EQ(hotspot->Top, 0);
    EXPECT_EQ(hotspot->Height, 30);
    EXPECT_EQ(hotspot->HotspotType, htInternetLink);
    EXPECT_EQ(hotspot->Title, "t=u");
    EXPECT_EQ(hotspot->Data.Text(), "T=a\r\nW=_top\r\n");

    TQZRVHotspotList source;
    source.push_back(TQZRVHotspot::CreateFromData(hotspot->AsText()));
    source.front()->IsValidHotspot = false;
    TQZRVHotspotList target;
    target.push_back(std::make_unique<TQZRVHotspot>());
    target.push_back(std::make_unique<TQZRVHotspot>());
    // The target's two entries are replaced by one copy, which is valid even though the source was
    // flagged invalid.
    CopyHotspotList(source, target);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target.front()->AsText(), hotspot->AsText());
    EXPECT_TRUE(target.front()->IsValidHotspot);
}

} // namespace
