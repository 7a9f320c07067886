/*
 * Checks the global state the test expects to find: twip units, style-name comparison and
 * non-standard marking of added styles, and which special characters are shown. It also checks
 * that the QZLink style creates a non-text link item, that the shared glyphs are loaded with a 48
 * by 48 comment pushpin, and that the format painter cursor has an image.
 */
#include "topic/QZTopicStartup.h"
#include "gfx/ScreenCursors.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZLink.h"
#include "topic/QZRVGlyphs.h"

#include <gtest/gtest.h>

namespace {

TEST(QZTopicStartupTest, SetsUpDocumentsGlyphsAndTheFormatPainterCursor)
{
    EXPECT_EQ(rv::GlobalUnits(), rv::rvuTwips);
    EXPECT_TRUE(rv::CompareStyleNames());
    EXPECT_TRUE(rv::MarkAddedStylesNonStandard());
    EXPECT_FALSE(rv::VisibleSpecialCharacters().Contains(rv::rvscSpace));
    EXPECT_TRUE(rv::VisibleSpecialCharacters().Contains(rv::rvscNBSP));
    rv::TCustomRVData data;
    const auto item = rv::CreateItemOfStyle(rvsQZLink, &data);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(TQZLink::IsNonTextLink(*item));

    const TQZRVGlyphs& glyphs = QZRVGlyphs();
    EXPECT_EQ(glyphs.CommentPushpin.Width(), 48);
    EXPECT_EQ(glyphs.CommentPushpin.Height(), 48);
    for (const TQZGDIPPicture* glyph : {&glyphs.Anchor, &glyphs.LinkList, &glyphs.MoviePlayOverlay,
                                        &glyphs.VariableBackground, &glyphs.HtmlCodeBackground})
        EXPECT_FALSE(glyph->Empty());
    const TScreenCursorPicture* cursor = ScreenCursorPicture(crQZFormatPainter);
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->Image.isNull());
}

} // namespace
