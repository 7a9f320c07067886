#pragma once

#include "controls/tabs/TQZTBXCustomTabControl.h"

#include <QList>

class TQZTBXTabSheet;

// The tab control with pages: one tab per page whose tab is visible, one page (the active
// page) shown on the card, and the page switched as the selected tab changes. A click on
// another tab gives OnChanging, the new page's OnShow, the old page's OnHide, OnChange,
// OnPageChange and OnTabClick, in that order. Docking windows onto pages is not supported.
class TQZTBXPageControl : public TQZTBXCustomTabControl
{
public:
    explicit TQZTBXPageControl(QWidget* AOwner = nullptr);
    ~TQZTBXPageControl() override;

    // Activates ActivePageDefault (or else the page set as ActivePage) without change events.
    void Loaded() override;

    TQZTBXTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TQZTBXTabSheet* Value);
    TQZTBXTabSheet* ActivePageDefault() const { return FActivePageDefault; }
    void SetActivePageDefault(TQZTBXTabSheet* Value) { FActivePageDefault = Value; }
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    int PageCount() const { return int(FPages.size()); }
    TQZTBXTabSheet* Pages(int Index) const { return GetPage(Index); }
    TQZTBXTabSheet* GetPage(int Index) const;
    bool DblClickUndocks() const { return FDblClickUndocks; }
    void SetDblClickUndocks(bool Value) { FDblClickUndocks = Value; }
    // Kept for stored forms; pages keep their resources.
    bool SaveResources() const { return FSaveResources; }
    void SetSaveResources(bool Value) { FSaveResources = Value; }

    // The next page in cyclic order, tested last the page it starts from; none without one.
    TQZTBXTabSheet* FindNextPage(TQZTBXTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    void SelectNextPage(bool GoForward);
    TQZTBXTabSheet* PageForTab(int ATabIndex) const;
    // Activates the page that is or holds the control, else page 0.
    void MakeControlVisible(QWidget* AControl);
    void HideAllTabs() override;
    void ShowAllTabs() override;

    // Builds the tabs from the pages again, then marks the layout stale.
    void TabsChanged() override;
    void SetUseColoredTabs(bool Value) override;
    void SetColor(rv::TColor Value) override;
    void Change() override;

protected:
    void DoChanging(int NewIndex, bool& AllowChange) override;
    void DoPaintCardBackground(QPainter& ACanvas, int ARow, const TRect& ARect, bool& Handled) override;
    void CloseTab() override;
    void MoveTab(int NewIndex) override;
    void PageChange() override;
    void AlignControls(const TRect& DisplayRect) override;
    // The active page may be one whose tab is hidden.
    bool AllowsNoSelection() const override { return FActivePage != nullptr; }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class TQZTBXTabSheet;

    void InsertPage(TQZTBXTabSheet* Page);
    void RemovePage(TQZTBXTabSheet* Page);
    void MovePage(TQZTBXTabSheet* Page, int NewIndex);
    void ChangeActivePage(TQZTBXTabSheet* Page);

    QList<TQZTBXTabSheet*> FPages;
    TQZTBXTabSheet* FActivePage = nullptr;
    TQZTBXTabSheet* FActivePageDefault = nullptr;
    bool FDblClickUndocks = true;
    bool FSaveResources = false;
    bool FInitActivePage = false;
    TRect FDisplayRect;
};
