#pragma once

#include "controls/tabs/TQZTBXTabRegionCache.h"
#include "controls/tabs/TQZTBXTabTypes.h"
#include "gfx/TRect.h"

#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>

class TQZTBXTabDataList;

// What the layout needs of the tab font.
class ITabTextMeasure
{
public:
    virtual ~ITabTextMeasure() = default;
    // The unturned extent of one line: width along the text, height across it.
    virtual QSize LineExtent(const QString& Line, bool Bold) const = 0;
    // The font's height in pixels.
    virtual int FontHeight() const = 0;
};

// What the geometry reads of its control: the properties that size and place tabs, the
// control's size, the selected tab and the first tab shown while scrolling.
struct TQZTBXTabLayoutOptions
{
    TQZTBXTabStyle TabStyle = tsSingleSlant;
    TQZTBXTabOrientation TabOrientation = toTop;
    TQZTBXTabSequence TabSequence = tsStandard;
    TOrientation TextOrientation = orHorizontal;
    TQZTBXImagePosition ImagePosition = ipLeft;
    int ImageMargin = 2;
    // The image list's image size; empty without an image list.
    QSize ImageSize;
    bool BoldCurrentTab = false;
    int TabWidth = 0;
    int TabHeight = 0;
    bool ScaleTabX = true;
    bool ScaleTabY = true;
    int CutCornerSize = 6;
    bool MultiLine = false;
    bool AlignTabs = false;
    int Margin = 0;
    int RowIndent = 5;
    int RowOverlap = 5;
    int TabOverlap = -1;
    int FirstTabOffset = 0;
    bool SoftCorners = false;
    bool ShowCard = true;
    bool ShowCardFrame = true;
    bool ShowFullFrame = true;
    bool ShowShadow = true;
    bool ShowCloseButton = false;
    bool ShowMenuButton = false;
    int Width = 300;
    int Height = 100;
    int TabIndex = -1;
    int FirstInView = -1;
};

// The geometry of a tab control. Tabs are laid out in one canonical space, where they run
// along the top from left to right: raw x along the strip, raw y from the outer edge (0)
// toward the card. RawToClient turns that into each orientation and running direction.
// Rectangles follow the desktop convention: right and bottom edges lie just outside.
class TQZTBXTabLayout
{
public:
    TQZTBXTabLayout(TQZTBXTabDataList& Tabs, const ITabTextMeasure& Measure);

    TQZTBXTabLayoutOptions& Options() { return FOptions; }
    const TQZTBXTabLayoutOptions& Options() const { return FOptions; }

    // Sizes and places all tabs, sets the fixed dimension and the row count, and clears
    // the region cache.
    void CalcTabRects();

    // The depth of one row of tabs.
    int FixedDimension() const { return FFixedDimension; }
    void SetFixedDimension(int Value) { FFixedDimension = Value; }
    int RowExtent() const { return FRowExtent; }
    void SetRowExtent(int Value) { FRowExtent = Value < 1 ? 1 : Value; }

    // A caption's extent in the tab font, turned with vertical text.
    QSize CalcTextExtent(const QString& Caption, bool Bold) const;

    int GetTabAreaDepth() const;
    TRect GetTabStripRect() const;
    int GetStripLength() const;
    TRect GetCardRect(int Row) const;
    TRect GetDisplayRect() const;
    int GetScrollOffset() const;
    QPoint RawToClient(const QPoint& Raw) const;
    // The tab's rectangle in raw space, shifted for its row, the selection and the offset.
    TRect GetRawTabRect(int Index) const;
    TRect GetTabRect(int Index) const;
    // The raw outline points, base point first.
    QPolygon GetRawTabPolygon(int Index) const;
    QPolygon GetTabPolygon(int Index) const;
    // The tab's hit and fill region; empty when the polygon has fewer than 3 points.
    QRegion GetTabRegion(int Index, const TRect& Rect);
    TQZTBXTabRegionCache& RegionCache() { return FRegionCache; }

    bool TabInView(int Index) const;
    bool ScrollerNeeded() const { return FScrollerNeeded; }
    // Evaluates and remembers whether the tabs need the scroller.
    bool EvaluateScrollerNeed();
    int GetButtonSize() const;
    // Where the close button, the menu button and the scroller go, in client coordinates.
    TRect CloseButtonRect() const;
    TRect MenuButtonRect() const;
    TRect ScrollerRect() const;
    // Makes the selected tab's row the row next to the card, keeping the others' cyclic order.
    void RotateRows();
    int GetExtentOfAllTabs() const;

    // Index of the first and the last visible tab, -1 when there is none.
    int FirstVisibleTab() const;
    int LastVisibleTab() const;

private:
    bool Horizontal() const { return !IsVerticalTabs(FOptions.TabOrientation); }
    bool Reversed() const { return FOptions.TabSequence == tsReverse; }
    bool RoundCorners() const { return FOptions.TabStyle == tsRoundCorners; }
    QSize MinContentSize() const;
    QSize NaturalSize(int Index) const;
    QSize TabSize(QSize Content) const;
    int TabLength(int Index, const QSize& LargestNatural) const;
    int Overlap() const;
    int CloseSpace() const;
    TRect StripButtonRect(int Length, int Inward) const;
    int MenuSpace() const;
    void CountRows(const QSize& LargestNatural);
    void PlaceTabs(const QSize& LargestNatural);
    void AlignRows();
    void AlignRow(int First, int Last);

    TQZTBXTabDataList& FTabs;
    const ITabTextMeasure& FMeasure;
    TQZTBXTabLayoutOptions FOptions;
    int FFixedDimension = 0;
    int FRowExtent = 1;
    bool FScrollerNeeded = false;
    TQZTBXTabRegionCache FRegionCache;
};
