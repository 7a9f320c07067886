#pragma once

#include "controls/FormLoaded.h"
#include "controls/tabs/TQZTBXTabColors.h"
#include "controls/tabs/TQZTBXTabData.h"
#include "controls/tabs/TQZTBXTabLayout.h"
#include "controls/tabs/TQZTBXTabTypes.h"
#include "gfx/TCustomImageList.h"

#include <QWidget>
#include <memory>

class QTimer;
class TQZTBXTabCloseButton;
class TQZTBXTabMenuButton;
class TQZTBXTabScroller;
class TQZTBXTabPainter;

// The program's owner-drawn tab strip: one or more rows of tabs along one edge of a card,
// in five shapes, four orientations and two running directions, with per-tab colours and
// images, hot tracking, tab hints, keyboard and accelerator selection, a scroller for tabs
// that do not fit, and optional close and menu buttons. It holds no pages; the page
// control binds one page to each tab. Geometry is TQZTBXTabLayout's; the layout is
// computed lazily, before the next paint or hit test after a change.
class TQZTBXCustomTabControl : public QWidget, public IQZLoaded
{
public:
    explicit TQZTBXCustomTabControl(QWidget* AOwner = nullptr);
    ~TQZTBXCustomTabControl() override;

    // The form is complete: tab 0 is selected whatever index was set while building it.
    void Loaded() override;

    // The tab under a client point, or -1. The selected tab is tested first, as it is
    // drawn on top.
    int TabAtPos(int X, int Y);
    bool TabIndexInView(int Index);
    // The strip length all tabs need; 0 in multi-line mode or without visible tabs.
    int GetExtentOfAllTabs();
    // Closes the selected tab when OnClose allows it.
    void CloseActiveTab();
    void ScrollTabs(bool Forward);
    // The accelerator of a tab's caption was typed: the tab is selected. Answers whether a
    // tab claimed the character.
    bool DialogChar(QChar Char);
    // Whether a half of the scroller can scroll further.
    bool ScrollerHalfEnabled(TQZTBXTabScrollerBtn Half) const;
    // The auxiliary buttons, once made.
    TQZTBXTabScroller* Scroller() const { return FScroller; }
    TQZTBXTabCloseButton* CloseButton() const { return FCloseButton; }
    TQZTBXTabMenuButton* MenuButton() const { return FMenuButton; }
    // Recomputes a stale layout and checks the first tab in view and the selection.
    void UpdateTabLayout();
    // Only valid after UpdateTabLayout.
    const TQZTBXTabLayout& Layout() const { return FLayout; }
    // The layout is stale and the control repaints.
    virtual void TabsChanged();
    virtual void InvalidateTabs();
    virtual void Change();
    virtual void HideAllTabs() {}
    virtual void ShowAllTabs() {}

    const TQZTBXTabDataList& Tabs() const { return FTabDataList; }

    int TabIndex() const { return Options().TabIndex; }
    void SetTabIndex(int Value);

    bool AlignTabs() const { return Options().AlignTabs; }
    void SetAlignTabs(bool Value);
    bool AllowTabDragging() const { return FAllowTabDragging; }
    void SetAllowTabDragging(bool Value) { FAllowTabDragging = Value; }
    rv::TColor BackgroundColor() const;
    void SetBackgroundColor(rv::TColor Value);
    bool BoldCurrentTab() const { return Options().BoldCurrentTab; }
    void SetBoldCurrentTab(bool Value);
    rv::TColor Color() const { return FColor; }
    virtual void SetColor(rv::TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    int CutCornerSize() const { return Options().CutCornerSize; }
    void SetCutCornerSize(int Value);
    int FirstTabOffset() const { return Options().FirstTabOffset; }
    void SetFirstTabOffset(int Value) { FLayout.Options().FirstTabOffset = Value; }
    // The stored tab depth; the layout computes it again.
    int FixedDimension() const { return FLayout.FixedDimension(); }
    void SetFixedDimension(int Value) { FLayout.SetFixedDimension(Value); }
    rv::TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(rv::TColor Value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    void SetFlatColorAdjustment(int Value);
    // FlatColor adjusted: the pen of outlines and frames and the auxiliary buttons' frame.
    rv::TColor FrameColor() const;
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    rv::TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(rv::TColor Value);
    TRzHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
    void SetHotTrackColorType(TRzHotTrackColorType Value);
    TQZTBXHotTrackStyle HotTrackStyle() const { return FHotTrackStyle; }
    void SetHotTrackStyle(TQZTBXHotTrackStyle Value);
    TQZTBXHorizontalAlignment ImageAlignment() const { return FImageAlignment; }
    void SetImageAlignment(TQZTBXHorizontalAlignment Value);
    TQZTBXVerticalAlignment ImageAlignmentVertical() const { return FImageAlignmentVertical; }
    void SetImageAlignmentVertical(TQZTBXVerticalAlignment Value);
    int ImageMargin() const { return Options().ImageMargin; }
    void SetImageMargin(int Value);
    TQZTBXImagePosition ImagePosition() const { return Options().ImagePosition; }
    void SetImagePosition(TQZTBXImagePosition Value);
    // Not owned; the property clears itself when the list is destroyed.
    TCustomImageList* Images() const { return FImagesLink.Sender(); }
    void SetImages(TCustomImageList* Value);
    int Margin() const { return Options().Margin; }
    void SetMargin(int Value);
    bool MultiLine() const { return Options().MultiLine; }
    void SetMultiLine(bool Value);
    bool ParentBackgroundColor() const { return FParentBackgroundColor; }
    void SetParentBackgroundColor(bool Value);
    int RowIndent() const { return Options().RowIndent; }
    void SetRowIndent(int Value);
    int RowOverlap() const { return Options().RowOverlap; }
    void SetRowOverlap(int Value);
    bool ScaleTabX() const { return Options().ScaleTabX; }
    void SetScaleTabX(bool Value) { FLayout.Options().ScaleTabX = Value; }
    bool ScaleTabY() const { return Options().ScaleTabY; }
    void SetScaleTabY(bool Value) { FLayout.Options().ScaleTabY = Value; }
    bool ShowCard() const { return Options().ShowCard; }
    void SetShowCard(bool Value);
    bool ShowCardFrame() const { return Options().ShowCardFrame; }
    void SetShowCardFrame(bool Value);
    bool ShowCloseButton() const { return Options().ShowCloseButton; }
    void SetShowCloseButton(bool Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    bool ShowFullFrame() const { return Options().ShowFullFrame; }
    void SetShowFullFrame(bool Value);
    bool ShowMenuButton() const { return Options().ShowMenuButton; }
    void SetShowMenuButton(bool Value);
    bool ShowShadow() const { return Options().ShowShadow; }
    void SetShowShadow(bool Value);
    bool SoftCorners() const { return Options().SoftCorners; }
    void SetSoftCorners(bool Value);
    TQZTBXTabColors& TabColors() { return FTabColors; }
    const TQZTBXTabColors& TabColors() const { return FTabColors; }
    void SetTabColors(const TQZTBXTabColors& Value) { FTabColors.Assign(Value); }
    TQZTBXTextColors& TextColors() { return FTextColors; }
    const TQZTBXTextColors& TextColors() const { return FTextColors; }
    void SetTextColors(const TQZTBXTextColors& Value) { FTextColors.Assign(Value); }
    int TabHeight() const { return Options().TabHeight; }
    void SetTabHeight(int Value);
    int TabWidth() const { return Options().TabWidth; }
    void SetTabWidth(int Value);
    bool TabHints() const { return FTabHints; }
    void SetTabHints(bool Value);
    TQZTBXTabOrientation TabOrientation() const { return Options().TabOrientation; }
    void SetTabOrientation(TQZTBXTabOrientation Value);
    int TabOverlap() const { return Options().TabOverlap; }
    void SetTabOverlap(int Value);
    int TabRegionCacheSize() const { return FTabRegionCacheSize; }
    // -1 or a positive value; others are ignored.
    void SetTabRegionCacheSize(int Value);
    TQZTBXTabSequence TabSequence() const { return Options().TabSequence; }
    void SetTabSequence(TQZTBXTabSequence Value);
    TQZTBXTabStyle TabStyle() const { return Options().TabStyle; }
    void SetTabStyle(TQZTBXTabStyle Value);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool Value) { setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus); }
    TQZTBXHorizontalAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TQZTBXHorizontalAlignment Value);
    TQZTBXVerticalAlignment TextAlignmentVertical() const { return FTextAlignmentVertical; }
    void SetTextAlignmentVertical(TQZTBXVerticalAlignment Value);
    TOrientation TextOrientation() const { return Options().TextOrientation; }
    void SetTextOrientation(TOrientation Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool UseColoredTabs() const { return FUseColoredTabs; }
    virtual void SetUseColoredTabs(bool Value);
    bool UseGradients() const { return FUseGradients; }
    void SetUseGradients(bool Value);

    void SetOnChanging(TQZTBXTabChangingEvent Value) { FOnChanging = std::move(Value); }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    void SetOnPageChange(TNotifyEvent Value) { FOnPageChange = std::move(Value); }
    void SetOnTabClick(TNotifyEvent Value) { FOnTabClick = std::move(Value); }
    void SetOnClose(TQZTBXTabCloseEvent Value) { FOnClose = std::move(Value); }
    void SetOnGetTextColor(TQZTBXGetTextColorEvent Value) { FOnGetTextColor = std::move(Value); }
    void SetOnPaintBackground(TQZTBXPaintBackgroundEvent Value) { FOnPaintBackground = std::move(Value); }
    void SetOnPaintCardBackground(TQZTBXPaintCardBackgroundEvent Value)
    {
        FOnPaintCardBackground = std::move(Value);
    }
    void SetOnPaintTabBackground(TQZTBXPaintTabBackgroundEvent Value)
    {
        FOnPaintTabBackground = std::move(Value);
    }
    void SetOnTabOrderChange(TQZTBXTabOrderChangeEvent Value) { FOnTabOrderChange = std::move(Value); }
    void SetOnScrolledTabs(TNotifyEvent Value) { FOnScrolledTabs = std::move(Value); }

protected:
    friend class TQZTBXTabPainter;
    friend class TQZTBXTabColors;
    friend class TQZTBXTextColors;

    TQZTBXTabDataList& TabDataList() { return FTabDataList; }
    const TQZTBXTabLayoutOptions& Options() const { return FLayout.Options(); }
    // Until the form is complete, TabIndex only stores its value.
    bool IsLoading() const { return FLoading; }

    virtual void DoChanging(int NewIndex, bool& AllowChange);
    virtual void DoGetTextColor(int Index, TQZTBXTextStyle Style, bool& Handled, rv::TColor& Color);
    virtual void DoTabClick();
    virtual void DoPaintBackground(QPainter& ACanvas, const TRect& ARect, bool& Handled);
    virtual void DoPaintCardBackground(QPainter& ACanvas, int ARow, const TRect& ARect, bool& Handled);
    virtual void DoPaintTabBackground(QPainter& ACanvas, int ATabIndex, const TRect& ARect, bool& Handled);
    virtual void DrawMoveIndicator(QPainter& ACanvas, const TRect& ARect);
    virtual void CloseTab() {}
    virtual void MoveTab(int /*NewIndex*/) {}
    virtual void DoTabOrderChange(int OldIndex, int NewIndex);
    virtual void PageChange();
    bool DoClose();
    // The child area changed: the page control places its pages.
    virtual void AlignControls(const TRect& /*DisplayRect*/) {}
    bool CanChange(int Index);
    // Whether no tab may stay selected; otherwise the layout selects the first selectable tab.
    virtual bool AllowsNoSelection() const { return false; }
    // The colour the control inherits from its parent.
    rv::TColor ParentControlColor() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class FontMeasure : public ITabTextMeasure
    {
    public:
        explicit FontMeasure(const QWidget& AControl) : FControl(AControl) {}
        QSize LineExtent(const QString& Line, bool Bold) const override;
        int FontHeight() const override;

    private:
        const QWidget& FControl;
    };

    int& SelectedIndex() { return FLayout.Options().TabIndex; }
    int& FirstInView() { return FLayout.Options().FirstInView; }
    void Relayout();
    void SetCalcNeeded();
    void SelectByKey(int Key);
    int SearchSelectable(int Start, int Step, bool Wrap);
    void CheckFirstInView();
    void ValidateSelection();
    void PlaceAuxControls();
    void InvalidateButtons();
    void FrameColorChanged();
    void EndHotTracking();
    void HoverTick();
    void BeginTabDrag(const QPoint& Pos);
    void DragOverAt(const QPoint& Pos);
    void DragLeft();
    void DragDropAt(const QPoint& Pos);
    void DragScrollTick();
    void ShowTabMenu();
    TRect MoveIndicatorRect(int Target) const;
    void EnsureVerdanaForVerticalText();
    TQZTBXTabScroller* EnsureScroller();

    FontMeasure FMeasure;
    TQZTBXTabDataList FTabDataList;
    TQZTBXTabLayout FLayout;
    TQZTBXTabColors FTabColors;
    TQZTBXTextColors FTextColors;
    TChangeLink FImagesLink;
    int FHotTrackIndex = -1;
    bool FHotTracking = false;
    bool FCalcNeeded = true;
    bool FChangingDone = false;
    bool FLoading = true;
    int FTabIndexDefault = 0;
    QString FOriginalHint;
    TRect FPrevDisplayRect{-3, -3, -3, -3};
    int FTabRegionCacheSize = 1;

    bool FAllowTabDragging = false;
    rv::TColor FBackgroundColor = clBtnFace;
    bool FParentBackgroundColor = true;
    rv::TColor FColor = clBtnFace;
    bool FParentColor = false;
    rv::TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 0;
    bool FHotTrack = true;
    rv::TColor FHotTrackColor = rv::RGBColor(240, 155, 20);
    TRzHotTrackColorType FHotTrackColorType = htctActual;
    TQZTBXHotTrackStyle FHotTrackStyle = htsTab;
    TQZTBXHorizontalAlignment FImageAlignment = haCenter;
    TQZTBXVerticalAlignment FImageAlignmentVertical = vaCenter;
    bool FShowFocusRect = true;
    bool FTabHints = false;
    TQZTBXHorizontalAlignment FTextAlignment = haCenter;
    TQZTBXVerticalAlignment FTextAlignmentVertical = vaCenter;
    bool FTransparent = false;
    bool FUseColoredTabs = false;
    bool FUseGradients = true;

    QTimer* FTimer;
    QTimer* FScrollTimer;
    int FInitialDelay = 400;
    int FDelay = 300;
    int FRawDragTabIndex = -1;
    QPoint FPressPos;
    bool FDragging = false;
    int FLastMoveTabIndex = -1;
    bool FMoveTabIndicatorVisible = false;
    TRect FLastDragOverRect;
    TQZTBXTabScroller* FScroller = nullptr;
    TQZTBXTabCloseButton* FCloseButton = nullptr;
    TQZTBXTabMenuButton* FMenuButton = nullptr;

    TQZTBXTabChangingEvent FOnChanging;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnPageChange;
    TNotifyEvent FOnTabClick;
    TQZTBXTabCloseEvent FOnClose;
    TQZTBXGetTextColorEvent FOnGetTextColor;
    TQZTBXPaintBackgroundEvent FOnPaintBackground;
    TQZTBXPaintCardBackgroundEvent FOnPaintCardBackground;
    TQZTBXPaintTabBackgroundEvent FOnPaintTabBackground;
    TQZTBXTabOrderChangeEvent FOnTabOrderChange;
    TNotifyEvent FOnScrolledTabs;
};
