/*
 * Checks tab caption parsing and the tab strip layout against a fixed text measure, so every
 * expected pixel can be worked out by hand. The fixture owns a tab list and a measure and builds
 * the layout over both; each test adds tabs, sets fields through Options() and then calls
 * CalcTabRects() before reading rectangles, polygons or sizes. Tests that change options after the
 * calculation call it again, or call RotateRows(), because the layout reads the tab list's stored
 * rectangles. The region cache test at the end stands alone and checks its capacity rules and
 * errors.
 */
#include "controls/tabs/TQZTBXTabCaption.h"
#include "controls/tabs/TQZTBXTabData.h"
#include "controls/tabs/TQZTBXTabLayout.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Every character 6 pixels wide (7 in bold), every line 12 high.
class FixedMeasure : public ITabTextMeasure
{
public:
    // Width depends only on the character count, so "Abcd" measures 24, or 28 in bold.
    QSize LineExtent(const QString& Line, bool Bold) const override
    {
        return QSize(int(Line.size()) * (Bold ? 7 : 6), 12);
    }
    int FontHeight() const override { return 12; }
};

class TabLayoutTest : public ::testing::Test
{
protected:
    // Each caption gets its own tab, appended in order, so the index in Captions is the tab index
    // used by the tests.
    void AddTabs(const QStringList& Captions)
    {
        for (const QString& caption : Captions) {
            auto tab = std::make_unique<TQZTBXTabData>();
            tab->Caption = caption;
            tabs.Add(std::move(tab));
        }
    }

    TQZTBXTabDataList tabs;
    FixedMeasure measure;
    // Declared after tabs and measure, so both exist before the layout is built over them.
    TQZTBXTabLayout layout{tabs, measure};
};

} // namespace

TEST(TabCaption, LinesAndAcceleratorMarkers)
{
    // An empty caption gives no lines, and a trailing CRLF adds no empty last line.
    EXPECT_EQ(TabCaptionLines(QString()), QStringList());
    EXPECT_EQ(TabCaptionLines(QStringLiteral("a\r\nb\r\n")),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    const struct
    {
        const char* line;
        const char* measured;
        const char* before;
        const char* underlined;
        const char* after;
    } cases[] = {
        {"&File", "File", "", "F", "ile"},
        {"a&&b", "a&b", "a&", "", "b"},
        {"Save&", "Save&", "Save", "", ""},
        {"plain", "plain", "plain", "", ""},
    };
    for (const auto& c : cases) {
        const QString line = QLatin1String(c.line);
        EXPECT_EQ(StripTabAccelerator(line), QLatin1String(c.measured)) << c.line;
        const TQZTBXTabCaptionParts parts = SplitTabCaptionLine(line);
        EXPECT_EQ(parts.Before, QLatin1String(c.before)) << c.line;
        EXPECT_EQ(parts.Underlined, QLatin1String(c.underlined)) << c.line;
        EXPECT_EQ(parts.After, QLatin1String(c.after)) << c.line;
    }
    // The accelerator is the character after the first single &, so the escaped && before it is
    // skipped and 'c' is returned.
    EXPECT_EQ(TabAccelerator(QStringLiteral("a&&b&c")), QLatin1Char('c'));
    EXPECT_TRUE(TabAccelerator(QStringLiteral("a&&b")).isNull());
}

// The polygon's first point is the tab's base corner where its run starts, on the card side.
TEST_F(TabLayoutTest, PolygonsHaveTheirStylesPointCountAndStartAtTheBaseCorner)
{
    // Tab 1 is used so the polygon checked is not the selected tab, since TabIndex is set to 0.
    AddTabs({QStringLiteral("One"), QStringLiteral("Two")});
    const struct
    {
        TQZTBXTabStyle style;
        int points;
        int softPoints;
    } styles[] = {{tsSingleSlant, 5, 6},
                  {tsDoubleSlant, 4, 6},
                  {tsCutCorner, 5, 5},
                  {tsRoundCorners, 6, 6},
                  {tsBackSlant, 5, 6}};
    // Every combination is run, 5 styles by 4 orientations by 2 sequences by 2 corner settings, 80
    // layouts in all.
    for (const auto& style : styles) {
        for (TQZTBXTabOrientation orientation : {toTop, toLeft, toBottom, toRight}) {
            for (TQZTBXTabSequence sequence : {tsStandard, tsReverse}) {
                for (bool soft : {false, true}) {
                    TQZTBXTabLayoutOptions& options = layout.Options();
                    options.TabStyle = style.style;
                    options.TabOrientation = orientation;
                    options.TabSequence = sequence;
                    options.SoftCorners = soft;
                    options.Width = 400;
                    options.Height = 300;
                    options.TabIndex = 0;
                    options.FirstInView = 0;
                    layout.CalcTabRects();
                    const QPolygon polygon = layout.GetTabPolygon(1);
                    const TRect rect = layout.GetTabRect(1);
                    // The base corner is on the edge facing the card: the bottom for top tabs, the
                    // top for bottom tabs, the right edge for left tabs and the left edge for
                    // right tabs.
                    const QPoint expected = orientation == toTop      ? QPoint(rect.Left, rect.Bottom)
                                            : orientation == toBottom ? QPoint(rect.Left, rect.Top)
                                            : orientation == toLeft   ? QPoint(rect.Right, rect.Bottom)
                                                                      : QPoint(rect.Left, rect.Top);
                    const auto where = testing::Message()
                                       << "style " << style.style << " orientation " << orientation
                                       << " sequence " << sequence << " soft " << soft;
                    EXPECT_EQ(polygon.size(), soft ? style.softPoints : style.points) << where;
                    EXPECT_EQ(polygon.first(), expected) << where;
                }
            }
        }
    }
}

TEST_F(TabLayoutTest, RoundCornerTabsShareTheirEdgeWithOverlapOneAndLeaveTwoPixelsByDefault)
{
    AddTabs({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.TabStyle = tsRoundCorners;
    options.Width = 400;
    // With overlap 1 the next tab starts on the pixel where the previous one ends; with -1 there
    // is a 2 pixel gap between them.
    for (const auto& [overlap, gap] : {std::pair{1, 0}, std::pair{-1, 2}}) {
        options.TabOverlap = overlap;
        layout.CalcTabRects();
        EXPECT_EQ(layout.GetTabRect(2).Left - layout.GetTabRect(1).Right, gap) << "overlap " << overlap;
    }
}

TEST_F(TabLayoutTest, SizesFollowTheStyleTable)
{
    AddTabs({QStringLiteral("Abcd")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.Width = 400;
    options.TabIndex = 0;
    // Text 24 by 12, plus the image margin 2: content 26 by 12.
    const struct
    {
        TQZTBXTabStyle style;
        int length;
        int depth;
    } cases[] = {{tsSingleSlant, 26 + 6 + 2 * 9, 18},
                 {tsDoubleSlant, 26 + 6 + 2 * 14, 18},
                 {tsCutCorner, 26 + 12 + 8, 19},
                 {tsRoundCorners, 26 + 16, 18}};
    // Each expected length is content width plus the style's extras as written in the table; depth
    // comes from FixedDimension rather than the tab rectangle.
    for (const auto& c : cases) {
        options.TabStyle = c.style;
        layout.CalcTabRects();
        EXPECT_EQ(tabs[0].RawRect.Width(), c.length) << c.style;
        EXPECT_EQ(layout.FixedDimension(), c.depth) << c.style;
    }
}

TEST_F(TabLayoutTest, ATabLongerThanTheStripIsCutToIt)
{
    // Sixty characters measure 360 pixels, well past the 200 pixel strip.
    AddTabs({QString(60, QLatin1Char('x'))});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.TabStyle = tsRoundCorners;
    options.Width = 200;
    options.ShowShadow = false;
    layout.CalcTabRects();
    // Two scroll buttons plus 2 pixels are kept free, and the shadow is off so it takes no room.
    const int buttons = 2 * layout.GetButtonSize() + 2;
    EXPECT_EQ(tabs[0].RawRect.Width(), 199 - buttons - 4);
}

TEST_F(TabLayoutTest, SelectingABackRowTabMakesItsRowTheFirst)
{
    AddTabs({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
             QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.TabStyle = tsCutCorner;
    options.MultiLine = true;
    options.Width = 160;
    layout.CalcTabRects();
    // At 160 pixels wide the six captions wrap onto three rows, with the last tab on the back row.
    ASSERT_EQ(layout.RowExtent(), 3);
    const int back = tabs.Count() - 1;
    ASSERT_EQ(tabs[back].Row, 2);
    const TRect rowZero = tabs[0].RawRect;
    const int rowOfFirst = tabs[0].Row;
    options.TabIndex = back;
    // Only the rows are rotated, not recalculated, so the selected tab's row becomes row 0 and
    // takes over row 0's vertical position.
    layout.RotateRows();
    EXPECT_EQ(tabs[back].Row, 0);
    EXPECT_EQ(tabs[back].RawRect.Top, rowZero.Top);
    EXPECT_EQ(tabs[back].RawRect.Bottom, rowZero.Bottom);
    EXPECT_EQ(tabs[0].Row, (rowOfFirst + 1) % 3) << "the other rows keep their cyclic order";
}

TEST_F(TabLayoutTest, WithTheScrollerOnlyWholeTabsAreInView)
{
    AddTabs(
        {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.TabStyle = tsCutCorner;
    // At 150 pixels the four tabs do not fit, so only tabs from FirstInView onward that fit
    // entirely are in view.
    options.Width = 150;
    layout.CalcTabRects();
    ASSERT_TRUE(layout.EvaluateScrollerNeed());
    options.FirstInView = 0;
    EXPECT_TRUE(layout.TabInView(0));
    EXPECT_FALSE(layout.TabInView(3));
    options.FirstInView = 2;
    EXPECT_FALSE(layout.TabInView(0));
    EXPECT_TRUE(layout.TabInView(2));
    // The scroller sits at the far end, the close button beyond it.
    options.ShowCloseButton = true;
    // The close button is switched on after CalcTabRects, so these rectangles are read without a
    // new layout.
    EXPECT_LT(layout.ScrollerRect().Right, layout.CloseButtonRect().Left);
}

TEST_F(TabLayoutTest, ReversedTabsStartAtTheOtherEnd)
{
    AddTabs({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.TabStyle = tsRoundCorners;
    options.TabOrientation = toLeft;
    options.Height = 300;
    options.FirstInView = 0;
    // Tabs on the left run upward in the standard sequence, so tab 0 lies below tab 1, and
    // reversing puts tab 0 on top.
    for (const auto& [sequence, firstAbove] : {std::pair{tsStandard, false}, std::pair{tsReverse, true}}) {
        options.TabSequence = sequence;
        layout.CalcTabRects();
        EXPECT_EQ(layout.GetTabRect(0).Top < layout.GetTabRect(1).Top, firstAbove) << sequence;
    }
    // After the loop the sequence is reversed, so tab 0 starts near the top edge.
    EXPECT_LT(layout.GetTabRect(0).Top, 10);
}

TEST_F(TabLayoutTest, AnInvertedCardIsEmpty)
{
    AddTabs({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    TQZTBXTabLayoutOptions& options = layout.Options();
    options.MultiLine = true;
    options.Width = 30;
    // An indent of 40 on a 30 pixel strip leaves the card with a negative size, which GetCardRect
    // returns as an empty rectangle.
    options.RowIndent = 40;
    layout.CalcTabRects();
    ASSERT_GT(layout.RowExtent(), 1);
    EXPECT_TRUE(layout.GetCardRect(0) == TRect());
}

TEST(TQZTBXTabRegionCache, KeepsTheNewestRegionsUpToItsCapacity)
{
    TQZTBXTabRegionCache cache;
    const TRect a(0, 0, 10, 10);
    const TRect b(10, 0, 20, 10);
    cache.Add(a, QRegion(0, 0, 10, 10));
    cache.Add(b, QRegion(10, 0, 10, 10));
    // By default only one region is kept, so adding b drops a.
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.Find(a), nullptr);
    ASSERT_NE(cache.Find(b), nullptr);
    // Capacity -1 keeps every region.
    cache.SetCapacity(-1);
    cache.Add(a, QRegion(0, 0, 10, 10));
    EXPECT_EQ(cache.Count(), 2);
    // Adding an existing rectangle again replaces its region instead of adding an entry.
    cache.Add(b, QRegion(11, 0, 5, 5));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Find(b)->boundingRect(), QRect(11, 0, 5, 5));
    // Shrinking the capacity discards the oldest entries first.
    cache.SetCapacity(1);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_NE(cache.Find(b), nullptr) << "the entry added last is the newest";
    // Any capacity other than -1 or a positive number throws; reaching ADD_FAILURE means no
    // exception was raised.
    for (int invalid : {0, -2}) {
        try {
            cache.SetCapacity(invalid);
            ADD_FAILURE() << invalid;
        } catch (const EQZException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Capacity must be -1 (to cache all regions) or > 0"));
        }
    }
}
