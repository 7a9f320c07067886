/*
 * Implements the base tab control as a Qt widget that holds a tab data list, a layout object that
 * computes tab rectangles from its options, and optional close, menu and scroller buttons. Setters
 * compare and store a value, then either repaint (InvalidateTabs) or mark the layout stale
 * (TabsChanged). The layout is recomputed lazily in UpdateTabLayout, which the hit-test and view
 * queries call first. Selection goes through SetTabIndex, which asks CanChange, keeps the selected
 * tab visible by rotating rows or moving FirstInView, and fires Change and PageChange. Loaded must
 * run after loading, because while FLoading is set SetTabIndex only stores the index and no aux
 * controls are placed.
 */
#include "controls/tabs/TQZTBXCustomTabControl.h"

#include "controls/tabs/TQZTBXTabButtons.h"
#include "controls/tabs/TQZTBXTabCaption.h"
#include "core/StoreChanged.h"
#include "gfx/HLSColors.h"
#include "gfx/ImageListForScreen.h"
#include "gfx/TrueTypeFont.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

// Measures with the control's own font, made bold on request, so a bold current tab gets a wider
// rectangle; the height is the font's line height.
QSize TQZTBXCustomTabControl::FontMeasure::LineExtent(const QString& Line, bool Bold) const
{
    QFont font = FControl.font();
    if (Bold)
        font.setBold(true);
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(Line), metrics.height());
}

int TQZTBXCustomTabControl::FontMeasure::FontHeight() const
{
    // QFontInfo gives the resolved pixel size even when the font was set in points.
    return QFontInfo(FControl.font()).pixelSize();
}

// FMeasure is given this control and then passed to FLayout together with the tab list; the image
// link calls TabsChanged whenever the image list reports a change.
TQZTBXCustomTabControl::TQZTBXCustomTabControl(QWidget* AOwner)
    : QWidget(AOwner), FMeasure(*this), FLayout(FTabDataList, FMeasure), FTabColors(this), FTextColors(this),
      FImagesLink([this] { TabsChanged(); }), FTimer(new QTimer(this)), FScrollTimer(new QTimer(this))
{
    resize(300, 100);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Every paint covers the whole client area, the parent's background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The hover timer fires HoverTick every 60 ms; the drag-scroll timer gets no interval here.
    FTimer->setObjectName(QStringLiteral("HoverTimer"));
    FTimer->setInterval(60);
    connect(FTimer, &QTimer::timeout, this, [this] { HoverTick(); });
    FScrollTimer->setObjectName(QStringLiteral("DragScrollTimer"));
    connect(FScrollTimer, &QTimer::timeout, this, [this] { DragScrollTick(); });
}

TQZTBXCustomTabControl::~TQZTBXCustomTabControl()
{
    FTimer->stop();
}

// FLoading is cleared first so that the SetTabIndex at the end runs its full logic. Because
// SelectedIndex already equals the default, SetTabIndex skips CanChange and fires no Change or
// PageChange.
void TQZTBXCustomTabControl::Loaded()
{
    FLoading = false;
    FOriginalHint = toolTip();
    TabsChanged();
    SelectedIndex() = FTabIndexDefault;
    EnsureVerdanaForVerticalText();
    SetTabIndex(FTabIndexDefault);
}

void TQZTBXCustomTabControl::EnsureVerdanaForVerticalText()
{
    // Only the family changes; size, weight and the other font attributes stay.
    if (TextOrientation() != orVertical || gfx::isTrueTypeFont(font()))
        return;
    QFont verdana = font();
    verdana.setFamily(QStringLiteral("Verdana"));
    setFont(verdana);
}

void TQZTBXCustomTabControl::TabsChanged()
{
    SetCalcNeeded();
}

// Only sets the flag and schedules a paint; the real recalculation waits for the next
// UpdateTabLayout.
void TQZTBXCustomTabControl::SetCalcNeeded()
{
    FCalcNeeded = true;
    // The children are placed again with the new layout.
    FPrevDisplayRect = TRect(-3, -3, -3, -3);
    update();
}

void TQZTBXCustomTabControl::InvalidateTabs()
{
    // Repaints without touching the layout and also drops the current hot-tracking state.
    FHotTracking = false;
    update();
}

void TQZTBXCustomTabControl::Relayout()
{
    // The width, height and screen-scaled image size are copied into the options before
    // CalcTabRects, because the layout reads them from there; with no image list the size is 0 by
    // 0.
    TQZTBXTabLayoutOptions& options = FLayout.Options();
    options.Width = width();
    options.Height = height();
    TCustomImageList* images = Images();
    options.ImageSize =
        images ? QSize(ImageListWidthForScreen(*images), ImageListHeightForScreen(*images)) : QSize(0, 0);
    FLayout.CalcTabRects();
    // Old shortcuts are deleted first, so repeated relayouts never stack duplicates.
    for (QShortcut* old : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        delete old;
    for (int i = 0; i < FTabDataList.Count(); ++i) {
        // Only captions with a mnemonic get a shortcut; for example "&Files" gives Alt+F, which
        // passes the accelerator character to DialogChar.
        const QKeySequence accelerator = QKeySequence::mnemonic(FTabDataList[i].Caption);
        if (accelerator.isEmpty())
            continue;
        auto* shortcut = new QShortcut(accelerator, this);
        const QChar character = TabAccelerator(FTabDataList[i].Caption);
        connect(shortcut, &QShortcut::activated, this, [this, character] { DialogChar(character); });
    }
}

void TQZTBXCustomTabControl::UpdateTabLayout()
{
    if (!FCalcNeeded)
        return;
    // The flag is cleared before the work starts, so a call that arrives while this one runs
    // returns at once.
    FCalcNeeded = false;
    Relayout();
    // Order matters: rectangles first, then the scroller need, then FirstInView, then selection,
    // because each step reads what the one before it produced.
    FLayout.EvaluateScrollerNeed();
    CheckFirstInView();
    ValidateSelection();
    // A new layout puts the rows back in tab order; the selected row belongs next to the card.
    const int selected = SelectedIndex();
    if (MultiLine() && !FLayout.ScrollerNeeded() && selected >= 0 && selected < FTabDataList.Count() &&
        FTabDataList[selected].Row > 0)
        FLayout.RotateRows();
    const TRect display = FLayout.GetDisplayRect();
    // Children are realigned only when the display rectangle moved; SetCalcNeeded resets the
    // previous rectangle so that this comparison is made again after every change.
    if (!(display == FPrevDisplayRect)) {
        FPrevDisplayRect = display;
        AlignControls(display);
    }
    if (!FLoading)
        PlaceAuxControls();
}

void TQZTBXCustomTabControl::CheckFirstInView()
{
    // Each try makes the candidate the first tab in view and then asks whether it actually shows,
    // which leaves FirstInView changed as a side effect until the last assignment.
    const auto inViewAsFirst = [this](int index) {
        FirstInView() = index;
        return FLayout.TabInView(index);
    };
    const int count = FTabDataList.Count();
    if (!FLayout.ScrollerNeeded()) {
        FirstInView() = FLayout.FirstVisibleTab();
        return;
    }
    const int previous = FirstInView();
    // Searches forward from the old first index, then backward from the one before it. Example:
    // with 5 tabs, an old first of 3, and tabs 3 and 4 unable to show, it tries 3 and 4, then 2.
    // An old first of -1 skips both loops and falls back to FirstVisibleTab.
    int first = previous;
    while (first >= 0 && first < count && !inViewAsFirst(first))
        ++first;
    if (first >= count) {
        first = previous - 1;
        while (first >= 0 && !inViewAsFirst(first))
            --first;
    }
    FirstInView() = first < 0 ? FLayout.FirstVisibleTab() : first;
}

void TQZTBXCustomTabControl::ValidateSelection()
{
    const int count = FTabDataList.Count();
    const int current = SelectedIndex();
    int result = -1;
    // A selection is forced only when some tab is visible and either a tab is already selected or
    // no selection is not allowed. Example: current -1 with AllowsNoSelection false starts at tab
    // 0 and walks forward to the first tab that CanChange accepts; failing that, it walks backward
    // from min(current, count - 1).
    if (FLayout.FirstVisibleTab() >= 0 && (current >= 0 || !AllowsNoSelection())) {
        result = std::max(current, 0);
        while (result < count && !CanChange(result))
            ++result;
        if (result >= count) {
            result = std::min(current, count - 1);
            while (result >= 0 && !CanChange(result))
                --result;
        }
    }
    // CanChange has already asked the handler about the new tab, so FChangingDone makes
    // SetTabIndex skip asking again. When no tab qualifies, the selection is left as it was.
    FChangingDone = result != current;
    if (result != -1)
        SetTabIndex(result);
    FChangingDone = false;
}

bool TQZTBXCustomTabControl::CanChange(int Index)
{
    if (Index < 0 || Index >= FTabDataList.Count())
        return false;
    const TQZTBXTabData& tab = FTabDataList[Index];
    // Hidden or disabled tabs are refused without asking; the OnChanging handler is asked only for
    // a tab other than the selected one, and it can veto by clearing the flag.
    bool allowed = tab.Visible && tab.Enabled;
    if (allowed && Index != SelectedIndex())
        DoChanging(Index, allowed);
    return allowed;
}

void TQZTBXCustomTabControl::SetTabIndex(int Value)
{
    // While loading, the index is stored without range checks, handlers or events.
    if (FLoading) {
        SelectedIndex() = Value;
        return;
    }
    // An index out of range, -1 included, clears the selection and repaints, but fires no Change
    // or PageChange.
    if (Value < 0 || Value >= FTabDataList.Count()) {
        SelectedIndex() = -1;
        InvalidateTabs();
        InvalidateButtons();
        return;
    }
    const bool allowed = Value == SelectedIndex() || FChangingDone || CanChange(Value);
    if (allowed) {
        const int oldIndex = SelectedIndex();
        const int oldFirst = FirstInView();
        SelectedIndex() = Value;
        // Multi-line tabs without a scroller rotate their rows so the selected row moves next to
        // the card. With a scroller, FirstInView moves instead: back to Value when Value lies
        // before it, otherwise forward one tab at a time until Value shows. Example: with first 2,
        // value 7 and four equal tabs fitting, the first tab in view ends at 4.
        if (!FLayout.ScrollerNeeded() && MultiLine()) {
            FLayout.RotateRows();
        } else if (FLayout.ScrollerNeeded()) {
            if (Value < FirstInView()) {
                FirstInView() = Value;
            } else {
                while (FirstInView() < Value && !FLayout.TabInView(Value))
                    ++FirstInView();
            }
        }
        // A repaint happens only when the view or the selection changed, and the events fire only
        // when the index changed, Change before PageChange.
        if (oldFirst != FirstInView() || oldIndex != Value) {
            InvalidateTabs();
            if (FScroller)
                FScroller->update();
        }
        if (oldIndex != Value) {
            Change();
            PageChange();
        }
    }
    // Runs even when the change was refused.
    InvalidateButtons();
}

void TQZTBXCustomTabControl::InvalidateButtons()
{
    // Only buttons that exist and are switched on are repainted.
    if (FCloseButton && ShowCloseButton())
        FCloseButton->update();
    if (FMenuButton && ShowMenuButton())
        FMenuButton->update();
}

void TQZTBXCustomTabControl::DoChanging(int NewIndex, bool& AllowChange)
{
    if (FOnChanging)
        FOnChanging(this, NewIndex, AllowChange);
}

void TQZTBXCustomTabControl::DoGetTextColor(int Index, TQZTBXTextStyle Style, bool& Handled,
                                            rv::TColor& Color)
{
    // The handler receives Color before Handled, in the opposite order to this method's
    // parameters.
    if (FOnGetTextColor)
        FOnGetTextColor(this, Index, Style, Color, Handled);
}

void TQZTBXCustomTabControl::DoTabClick()
{
    if (FOnTabClick)
        FOnTabClick(this);
}

void TQZTBXCustomTabControl::Change()
{
    if (FOnChange)
        FOnChange(this);
}

void TQZTBXCustomTabControl::PageChange()
{
    if (FOnPageChange)
        FOnPageChange(this);
}

void TQZTBXCustomTabControl::DoTabOrderChange(int OldIndex, int NewIndex)
{
    if (FOnTabOrderChange)
        FOnTabOrderChange(this, OldIndex, NewIndex);
}

bool TQZTBXCustomTabControl::DoClose()
{
    // Without an OnClose handler the answer stays false, so CloseActiveTab never closes a tab.
    bool allowClose = false;
    if (FOnClose)
        FOnClose(this, allowClose);
    return allowClose;
}

void TQZTBXCustomTabControl::CloseActiveTab()
{
    // CloseTab runs only when a tab is selected and the handler agreed.
    if (SelectedIndex() >= 0 && DoClose())
        CloseTab();
}

void TQZTBXCustomTabControl::DoPaintBackground(QPainter& ACanvas, const TRect& ARect, bool& Handled)
{
    if (FOnPaintBackground)
        FOnPaintBackground(this, ACanvas, ARect, Handled);
}

void TQZTBXCustomTabControl::DoPaintCardBackground(QPainter& ACanvas, int ARow, const TRect& ARect,
                                                   bool& Handled)
{
    if (FOnPaintCardBackground)
        FOnPaintCardBackground(this, ACanvas, ARow, ARect, Handled);
}

void TQZTBXCustomTabControl::DoPaintTabBackground(QPainter& ACanvas, int ATabIndex, const TRect& ARect,
                                                  bool& Handled)
{
    if (FOnPaintTabBackground)
        FOnPaintTabBackground(this, ACanvas, ATabIndex, ARect, Handled);
}

int TQZTBXCustomTabControl::TabAtPos(int X, int Y)
{
    // Refreshes a stale layout first, so hit tests always use current rectangles.
    UpdateTabLayout();
    const int count = FTabDataList.Count();
    if (count == 0 || FirstInView() < 0)
        return -1;
    const QPoint point(X, Y);
    const auto hits = [&](int index) {
        if (index < 0 || index >= count || !FTabDataList[index].Visible || !FLayout.TabInView(index))
            return false;
        const TRect rect = FLayout.GetTabRect(index);
        // A point hits a tab only if it lies inside both the bounding rectangle and the tab's
        // exact region, so shaped corners are excluded.
        return rect.Contains(point) && FLayout.GetTabRegion(index, rect).contains(point);
    };
    const int selected = SelectedIndex();
    // The selected tab is tested first, so where it overlaps a neighbour the selected tab wins.
    if (hits(selected))
        return selected;
    int index = FirstInView();
    do {
        if (index != selected && hits(index))
            return index;
        // Wraps around once through every tab. Example: with 5 tabs and FirstInView 3, the order
        // is 3, 4, 0, 1, 2.
        index = (index + 1) % count;
    } while (index != FirstInView());
    return -1;
}

bool TQZTBXCustomTabControl::TabIndexInView(int Index)
{
    UpdateTabLayout();
    return FLayout.TabInView(Index);
}

int TQZTBXCustomTabControl::GetExtentOfAllTabs()
{
    UpdateTabLayout();
    return FLayout.GetExtentOfAllTabs();
}

void TQZTBXCustomTabControl::ScrollTabs(bool Forward)
{
    const auto inViewAsFirst = [this](int index) {
        FirstInView() = index;
        return FLayout.TabInView(index);
    };
    const int count = FTabDataList.Count();
    const int old = FirstInView();
    if (Forward) {
        // Scrolls forward only when the last visible tab is cut off. It tries each later first
        // index until the candidate itself shows, and restores the old value if none does.
        if (old < count - 1 && !FLayout.TabInView(FLayout.LastVisibleTab())) {
            int first = old + 1;
            while (first < count && !inViewAsFirst(first))
                ++first;
            FirstInView() = first >= count ? old : first;
        }
    } else if (old > 0 && !FLayout.TabInView(FLayout.FirstVisibleTab())) {
        int first = old - 1;
        while (first >= 0 && !inViewAsFirst(first))
            --first;
        FirstInView() = first < 0 ? old : first;
    }
    if (FirstInView() != old) {
        InvalidateTabs();
        if (FScroller)
            FScroller->update();
    }
    // OnScrolledTabs fires even when nothing moved.
    if (FOnScrolledTabs)
        FOnScrolledTabs(this);
}

bool TQZTBXCustomTabControl::ScrollerHalfEnabled(TQZTBXTabScrollerBtn Half) const
{
    const bool toRightTabs = TabOrientation() == toRight;
    // With the standard sequence and tabs not oriented to the right, the down/left half scrolls
    // back; a reversed sequence or right-oriented tabs flips this, and both together cancel out.
    // This matches the click handlers set in EnsureScroller.
    const bool downLeftScrollsBack = (TabSequence() == tsStandard) != toRightTabs;
    const bool testsFirst = (Half == sbDownLeft) == downLeftScrollsBack;
    // The back half is enabled while tabs are scrolled off at the start; the forward half is
    // enabled while the last visible tab is cut off.
    if (testsFirst)
        return Options().FirstInView != 0;
    const int last = FLayout.LastVisibleTab();
    return last >= 0 && !FLayout.TabInView(last);
}

void TQZTBXCustomTabControl::PlaceAuxControls()
{
    const rv::TColor frame = FrameColor();
    const auto place = [&](TQZTBXTabButtonBase* button, const TRect& rect) {
        button->setGeometry(rect.ToQRect());
        button->SetFrameColor(frame);
        button->show();
        button->update();
    };
    if (ShowCloseButton() && FCloseButton)
        place(FCloseButton, FLayout.CloseButtonRect());
    if (ShowMenuButton() && FMenuButton)
        place(FMenuButton, FLayout.MenuButtonRect());
    // The scroller is made on first need, and its orientation follows whether the tabs are
    // vertical.
    if (FLayout.ScrollerNeeded()) {
        TQZTBXTabScroller* scroller = EnsureScroller();
        scroller->SetOrientation(IsVerticalTabs(TabOrientation()) ? orVertical : orHorizontal);
        place(scroller, FLayout.ScrollerRect());
    } else if (FScroller) {
        // When it is not needed, the scroller is parked just outside the top-left corner rather
        // than hidden. Example: a 20 by 16 scroller moves to (-21, -17).
        FScroller->move(-1 - FScroller->width(), -1 - FScroller->height());
    }
}

TQZTBXTabScroller* TQZTBXCustomTabControl::EnsureScroller()
{
    if (FScroller)
        return FScroller;
    FScroller = new TQZTBXTabScroller(this);
    FScroller->SetFrameColor(FrameColor());
    const auto scrollsForward = [this] {
        return (TabOrientation() != toRight && TabSequence() == tsStandard) ||
               (TabOrientation() == toRight && TabSequence() == tsReverse);
    };
    FScroller->SetOnUpRightClick([this, scrollsForward](QObject*) { ScrollTabs(scrollsForward()); });
    FScroller->SetOnDownLeftClick([this, scrollsForward](QObject*) { ScrollTabs(!scrollsForward()); });
    return FScroller;
}

rv::TColor TQZTBXCustomTabControl::FrameColor() const
{
    // Worked out again on every call, so flat color changes take effect at once.
    return gfx::adjustColor(FFlatColor, FFlatColorAdjustment);
}

rv::TColor TQZTBXCustomTabControl::ParentControlColor() const
{
    const QWidget* parent = parentWidget();
    // Without a parent, the control's own FColor is used; the alpha of the parent's background is
    // dropped.
    if (!parent)
        return FColor;
    const QColor color = parent->palette().color(parent->backgroundRole());
    return rv::RGBColor(color.red(), color.green(), color.blue());
}

rv::TColor TQZTBXCustomTabControl::BackgroundColor() const
{
    return FParentBackgroundColor ? ParentControlColor() : FBackgroundColor;
}

void TQZTBXCustomTabControl::SetBackgroundColor(rv::TColor Value)
{
    // An explicit background color always stops the parent color from being used, even when the
    // stored value is unchanged; only a real change repaints.
    FParentBackgroundColor = false;
    if (StoreChanged(FBackgroundColor, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetParentBackgroundColor(bool Value)
{
    if (StoreChanged(FParentBackgroundColor, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetColor(rv::TColor Value)
{
    if (StoreChanged(FColor, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetParentColor(bool Value)
{
    if (StoreChanged(FParentColor, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetAlignTabs(bool Value)
{
    // The option is stored in every case, but AlignTabs only affects multi-line layout, so
    // relayout happens only then.
    if (StoreChanged(FLayout.Options().AlignTabs, Value) && MultiLine())
        TabsChanged();
}

void TQZTBXCustomTabControl::SetBoldCurrentTab(bool Value)
{
    if (StoreChanged(FLayout.Options().BoldCurrentTab, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetCutCornerSize(int Value)
{
    // Negative sizes are ignored; a relayout happens only when the cut-corner style is active.
    if (Value >= 0 && StoreChanged(FLayout.Options().CutCornerSize, Value) && TabStyle() == tsCutCorner)
        TabsChanged();
}

void TQZTBXCustomTabControl::SetFlatColor(rv::TColor Value)
{
    if (StoreChanged(FFlatColor, Value))
        FrameColorChanged();
}

void TQZTBXCustomTabControl::SetFlatColorAdjustment(int Value)
{
    if (StoreChanged(FFlatColorAdjustment, Value))
        FrameColorChanged();
}

void TQZTBXCustomTabControl::FrameColorChanged()
{
    // Pushes the new frame color into each button that already exists.
    for (TQZTBXTabButtonBase* button :
         std::initializer_list<TQZTBXTabButtonBase*>{FScroller, FCloseButton, FMenuButton}) {
        if (button)
            button->SetFrameColor(FrameColor());
    }
    InvalidateTabs();
}

void TQZTBXCustomTabControl::SetHotTrack(bool Value)
{
    // The hover timer stops only once both hot tracking and tab hints are off; switching either on
    // does not start it here.
    if (StoreChanged(FHotTrack, Value) && !Value && !FTabHints)
        FTimer->stop();
}

void TQZTBXCustomTabControl::SetTabHints(bool Value)
{
    if (StoreChanged(FTabHints, Value) && !Value && !FHotTrack)
        FTimer->stop();
}

void TQZTBXCustomTabControl::SetHotTrackColor(rv::TColor Value)
{
    if (StoreChanged(FHotTrackColor, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetHotTrackColorType(TRzHotTrackColorType Value)
{
    if (StoreChanged(FHotTrackColorType, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetHotTrackStyle(TQZTBXHotTrackStyle Value)
{
    if (StoreChanged(FHotTrackStyle, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetImageAlignment(TQZTBXHorizontalAlignment Value)
{
    if (StoreChanged(FImageAlignment, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetImageAlignmentVertical(TQZTBXVerticalAlignment Value)
{
    if (StoreChanged(FImageAlignmentVertical, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetImageMargin(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().ImageMargin, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetImagePosition(TQZTBXImagePosition Value)
{
    if (StoreChanged(FLayout.Options().ImagePosition, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetImages(TCustomImageList* Value)
{
    if (Value == Images())
        return;
    FImagesLink.SetSender(Value);
    TabsChanged();
}

void TQZTBXCustomTabControl::SetMargin(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().Margin, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetMultiLine(bool Value)
{
    if (StoreChanged(FLayout.Options().MultiLine, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetRowIndent(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().RowIndent, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetRowOverlap(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().RowOverlap, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetShowCard(bool Value)
{
    if (StoreChanged(FLayout.Options().ShowCard, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetShowCardFrame(bool Value)
{
    if (StoreChanged(FLayout.Options().ShowCardFrame, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetShowCloseButton(bool Value)
{
    if (!StoreChanged(FLayout.Options().ShowCloseButton, Value))
        return;
    // The close button is created on the first change; its click goes through CloseActiveTab, so
    // the OnClose handler decides.
    if (!FCloseButton) {
        FCloseButton = new TQZTBXTabCloseButton(this);
        FCloseButton->SetOnClick([this](QObject*) { CloseActiveTab(); });
    }
    FCloseButton->setVisible(Value);
    // TabsChanged makes room for the button in the layout; InvalidateTabs also drops hot tracking.
    TabsChanged();
    InvalidateTabs();
}

void TQZTBXCustomTabControl::SetShowMenuButton(bool Value)
{
    if (!StoreChanged(FLayout.Options().ShowMenuButton, Value))
        return;
    if (!FMenuButton) {
        FMenuButton = new TQZTBXTabMenuButton(this);
        FMenuButton->SetOnClick([this](QObject*) { ShowTabMenu(); });
    }
    FMenuButton->setVisible(Value);
    TabsChanged();
    InvalidateTabs();
}

void TQZTBXCustomTabControl::SetShowFocusRect(bool Value)
{
    if (StoreChanged(FShowFocusRect, Value))
        update();
}

void TQZTBXCustomTabControl::SetShowFullFrame(bool Value)
{
    if (!StoreChanged(FLayout.Options().ShowFullFrame, Value))
        return;
    // Turning the full frame off also clears the shadow directly, because a shadow needs the full
    // frame.
    if (!Value)
        FLayout.Options().ShowShadow = false;
    TabsChanged();
}

void TQZTBXCustomTabControl::SetShowShadow(bool Value)
{
    if (!StoreChanged(FLayout.Options().ShowShadow, Value))
        return;
    // A shadow switches the full frame on, which keeps the pairing that SetShowFullFrame enforces.
    if (Value)
        FLayout.Options().ShowFullFrame = true;
    TabsChanged();
    InvalidateTabs();
}

void TQZTBXCustomTabControl::SetSoftCorners(bool Value)
{
    if (StoreChanged(FLayout.Options().SoftCorners, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabHeight(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().TabHeight, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabWidth(int Value)
{
    if (Value >= 0 && StoreChanged(FLayout.Options().TabWidth, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabOrientation(TQZTBXTabOrientation Value)
{
    // During loading no relayout happens; Loaded's TabsChanged covers it.
    if (StoreChanged(FLayout.Options().TabOrientation, Value) && !FLoading)
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabOverlap(int Value)
{
    if (StoreChanged(FLayout.Options().TabOverlap, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabRegionCacheSize(int Value)
{
    // Zero and values below -1 are rejected; -1 is accepted and passed on to the region cache.
    if (Value == 0 || Value < -1 || !StoreChanged(FTabRegionCacheSize, Value))
        return;
    FLayout.RegionCache().SetCapacity(Value);
}

void TQZTBXCustomTabControl::SetTabSequence(TQZTBXTabSequence Value)
{
    if (StoreChanged(FLayout.Options().TabSequence, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTabStyle(TQZTBXTabStyle Value)
{
    if (StoreChanged(FLayout.Options().TabStyle, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTextAlignment(TQZTBXHorizontalAlignment Value)
{
    if (StoreChanged(FTextAlignment, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTextAlignmentVertical(TQZTBXVerticalAlignment Value)
{
    if (StoreChanged(FTextAlignmentVertical, Value))
        TabsChanged();
}

void TQZTBXCustomTabControl::SetTextOrientation(TOrientation Value)
{
    if (!StoreChanged(FLayout.Options().TextOrientation, Value))
        return;
    // Skipped while loading because Loaded runs the same check.
    if (!FLoading)
        EnsureVerdanaForVerticalText();
    TabsChanged();
}

void TQZTBXCustomTabControl::SetTransparent(bool Value)
{
    if (StoreChanged(FTransparent, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetUseColoredTabs(bool Value)
{
    if (StoreChanged(FUseColoredTabs, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::SetUseGradients(bool Value)
{
    if (StoreChanged(FUseGradients, Value))
        InvalidateTabs();
}

void TQZTBXCustomTabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout takes its width and height from the widget, so every resize marks it stale.
    TabsChanged();
}

void TQZTBXCustomTabControl::focusInEvent(QFocusEvent* event)
{
    // Repainted on focus changes so that focus-dependent drawing follows.
    InvalidateTabs();
    QWidget::focusInEvent(event);
}

void TQZTBXCustomTabControl::focusOutEvent(QFocusEvent* event)
{
    InvalidateTabs();
    QWidget::focusOutEvent(event);
}

void TQZTBXCustomTabControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    // Font changes alter tab sizes, so they need a relayout. Enabled, palette and parent changes
    // only repaint, and a parent change matters because ParentControlColor reads the new parent's
    // palette.
    case QEvent::FontChange:
        TabsChanged();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        InvalidateTabs();
        break;
    default:
        break;
    }
}
