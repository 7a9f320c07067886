/*
 * Keeps the control's pages in order and mirrors each page whose tab is visible as one tab in the
 * base control's tab list, so tab and page indices differ once a tab is hidden. A change of the
 * selected tab reaches DoChanging, which switches the shown page before the base control commits
 * the selection. SetActivePage works the other way: it maps a page to its tab and goes through
 * SetTabIndex, or switches directly for a page without a tab. Pages register and unregister
 * themselves through InsertPage, RemovePage and MovePage. FInitActivePage mutes OnChanging, Change
 * and PageChange while Loaded picks the first page.
 */
#include "controls/tabs/TQZTBXPageControl.h"

#include "controls/tabs/TQZTBXTabSheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The first child that takes the focus by Tab, in focus order.
QWidget* FirstFocusableChild(QWidget* Parent)
{
    // The walk stops at the first widget outside Parent, so it never returns a control from
    // another part of the window.
    for (QWidget* next = Parent->nextInFocusChain(); next && next != Parent;
         next = next->nextInFocusChain()) {
        if (!Parent->isAncestorOf(next))
            break;
        if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return nullptr;
}

} // namespace

TQZTBXPageControl::TQZTBXPageControl(QWidget* AOwner) : TQZTBXCustomTabControl(AOwner)
{
    // Keeps the width and gives a new control a height of 150.
    resize(width(), 150);
}

// Clears each page's back pointer so no page refers to this control once it is gone.
TQZTBXPageControl::~TQZTBXPageControl()
{
    // The pages go with their parent, without events.
    for (TQZTBXTabSheet* page : FPages)
        page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

void TQZTBXPageControl::Loaded()
{
    FInitActivePage = true;
    // The guard resets FInitActivePage on every exit from Loaded, including one by exception, so
    // change events are never left muted.
    struct ClearInit
    {
        bool& Flag;
        ~ClearInit() { Flag = false; }
    } clear{FInitActivePage};
    TQZTBXCustomTabControl::Loaded();
    UpdateTabLayout();
    SetTabIndex(-1);
    TQZTBXTabSheet* chosen = FActivePage;
    if (FActivePageDefault && FActivePageDefault != FActivePage) {
        if (FActivePage)
            FActivePage->hide();
        chosen = FActivePageDefault;
    }
    // FActivePage is cleared so that ChangeActivePage, called through SetActivePage, does not skip
    // the chosen page as already active, and so that TabsChanged does not sync the selection to a
    // stale page.
    FActivePage = nullptr;
    TabsChanged();
    SetActivePage(chosen);
}

TQZTBXTabSheet* TQZTBXPageControl::GetPage(int Index) const
{
    return Index >= 0 && Index < PageCount() ? FPages[Index] : nullptr;
}

void TQZTBXPageControl::InsertPage(TQZTBXTabSheet* Page)
{
    FPages.append(Page);
    Page->FPageControl = this;
    // Sized to the last display rect, so a page added after layout covers the card at once.
    Page->setGeometry(FDisplayRect.ToQRect());
    TabsChanged();
}

void TQZTBXPageControl::RemovePage(TQZTBXTabSheet* Page)
{
    // The page is deactivated before it leaves the list, while PageForTab and its tab index still
    // find it; the back pointer is cleared last for the same reason.
    if (Page == FActivePage)
        SetActivePage(nullptr);
    if (Page == FActivePageDefault)
        FActivePageDefault = nullptr;
    FPages.removeOne(Page);
    TabsChanged();
    Page->FPageControl = nullptr;
}

void TQZTBXPageControl::MovePage(TQZTBXTabSheet* Page, int NewIndex)
{
    const int old = FPages.indexOf(Page);
    if (old == NewIndex)
        return;
    FPages.move(old, NewIndex);
    TabsChanged();
    // The indices passed on are page indices, not tab indices.
    DoTabOrderChange(old, NewIndex);
}

void TQZTBXPageControl::TabsChanged()
{
    TQZTBXTabDataList& tabs = TabDataList();
    // Only pages with a visible tab get a tab: with pages A, B (tab hidden) and C, tab 0 is A and
    // tab 1 is C.
    tabs.Clear();
    for (const TQZTBXTabSheet* page : FPages) {
        if (!page->TabVisible())
            continue;
        auto tab = std::make_unique<TQZTBXTabData>();
        tab->Caption = page->Caption();
        tab->Color = page->Color();
        tab->Enabled = page->TabEnabled();
        tab->Visible = page->TabVisible();
        tab->Hint = page->toolTip();
        tab->ImageIndex = page->ImageIndex();
        tab->DisabledIndex = page->DisabledIndex();
        tabs.Add(std::move(tab));
    }
    // Resyncs the selection with the active page; if that page's tab is hidden (index -1), no tab
    // stays selected.
    if (FActivePage) {
        const int tab = FActivePage->TabIndex();
        if (tab >= 0 && tab != TabIndex())
            SetTabIndex(tab);
        else if (tab < 0)
            SetTabIndex(-1);
    }
    TQZTBXCustomTabControl::TabsChanged();
}

TQZTBXTabSheet* TQZTBXPageControl::PageForTab(int ATabIndex) const
{
    if (ATabIndex < 0)
        return nullptr;
    // Counts only visible tabs, matching TabsChanged: for pages A, B (hidden), C, tab 1 gives C.
    int tab = 0;
    for (TQZTBXTabSheet* page : FPages) {
        if (!page->TabVisible())
            continue;
        if (tab == ATabIndex)
            return page;
        ++tab;
    }
    return nullptr;
}

void TQZTBXPageControl::DoChanging(int NewIndex, bool& AllowChange)
{
    if (!FInitActivePage)
        TQZTBXCustomTabControl::DoChanging(NewIndex, AllowChange);
    // The page is switched here, before the base control finishes the change, which gives the
    // event order of OnShow and OnHide before OnChange.
    if (AllowChange)
        ChangeActivePage(PageForTab(NewIndex));
}

void TQZTBXPageControl::Change()
{
    if (!FInitActivePage)
        TQZTBXCustomTabControl::Change();
}

void TQZTBXPageControl::PageChange()
{
    if (!FInitActivePage)
        TQZTBXCustomTabControl::PageChange();
}

void TQZTBXPageControl::ChangeActivePage(TQZTBXTabSheet* Page)
{
    if (Page == FActivePage)
        return;
    const QWidget* focus = QApplication::focusWidget();
    // Recorded before the old page is hidden, since hiding it would move the focus elsewhere.
    const bool focusInOldPage =
        FActivePage && focus && (focus == FActivePage || FActivePage->isAncestorOf(focus));
    if (Page) {
        // The new page is shown before the old one is hidden; the explicit QWidget::setVisible
        // calls bypass any override of setVisible in the sheet class.
        Page->raise();
        Page->QWidget::setVisible(true);
    }
    TQZTBXTabSheet* previous = FActivePage;
    if (previous)
        previous->QWidget::setVisible(false);
    FActivePage = Page;
    if (!focusInOldPage)
        return;
    // Focus moves only if it was inside the old page: to the new page's first focusable child,
    // else to the tab strip.
    if (QWidget* first = Page ? FirstFocusableChild(Page) : nullptr)
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TQZTBXPageControl::SetActivePage(TQZTBXTabSheet* Value)
{
    // Pages of another page control are ignored.
    if (Value && Value->PageControl() != this)
        return;
    if (Value)
        Value->QWidget::setVisible(true);
    // While loading, only the pointer is stored; Loaded resolves it.
    if (IsLoading()) {
        FActivePage = Value;
        return;
    }
    const int tab = Value ? Value->TabIndex() : -1;
    // A page with a hidden tab has no tab whose selection could switch it, so it is switched here
    // and PageChange fired directly; SetTabIndex(-1) then clears the selection.
    if (tab == -1) {
        ChangeActivePage(Value);
        PageChange();
    }
    SetTabIndex(tab);
    // A page that OnChanging kept from becoming active does not stay shown beneath it.
    if (Value && Value != FActivePage)
        Value->QWidget::setVisible(false);
}

int TQZTBXPageControl::ActivePageIndex() const
{
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TQZTBXPageControl::SetActivePageIndex(int Value)
{
    if (Value < 0 || Value >= PageCount()) {
        SetTabIndex(-1);
        return;
    }
    SetActivePage(FPages[Value]);
}

TQZTBXTabSheet* TQZTBXPageControl::FindNextPage(TQZTBXTabSheet* CurPage, bool GoForward,
                                                bool CheckTabVisible) const
{
    const int count = PageCount();
    if (count == 0)
        return nullptr;
    // A page not in the list starts the search at one end, so the first page tested is index 0
    // going forward, or the last going back. With 3 pages forward from none: start 2, tests 0, 1,
    // 2.
    int start = FPages.indexOf(CurPage);
    if (start < 0)
        start = GoForward ? count - 1 : 0;
    int index = start;
    do {
        index = GoForward ? (index + 1) % count : (index - 1 + count) % count;
        TQZTBXTabSheet* page = FPages[index];
        if (!CheckTabVisible || page->TabVisible())
            return page;
    } while (index != start);
    return nullptr;
}

void TQZTBXPageControl::SelectNextPage(bool GoForward)
{
    if (TQZTBXTabSheet* next = FindNextPage(FActivePage, GoForward, true))
        SetActivePage(next);
}

void TQZTBXPageControl::MakeControlVisible(QWidget* AControl)
{
    // A control found on no page activates page 0; nothing happens without pages.
    int target = PageCount() > 0 ? 0 : -1;
    for (int i = 0; i < PageCount(); ++i) {
        if (FPages[i] == AControl || FPages[i]->isAncestorOf(AControl)) {
            target = i;
            break;
        }
    }
    if (target >= 0 && FPages[target] != FActivePage)
        SetActivePageIndex(target);
}

void TQZTBXPageControl::HideAllTabs()
{
    for (TQZTBXTabSheet* page : FPages)
        page->SetTabVisible(false);
}

void TQZTBXPageControl::ShowAllTabs()
{
    for (TQZTBXTabSheet* page : FPages)
        page->SetTabVisible(true);
}

void TQZTBXPageControl::CloseTab()
{
    if (!FActivePage)
        return;
    // Read before deletion. The previous tab is selected: closing tab 2 selects tab 1, while
    // closing tab 0 keeps index 0.
    const int tab = TabIndex();
    delete FActivePage;
    SetTabIndex(tab > 0 ? tab - 1 : tab);
}

void TQZTBXPageControl::MoveTab(int NewIndex)
{
    if (FActivePage)
        FActivePage->SetPageIndex(NewIndex);
}

void TQZTBXPageControl::SetUseColoredTabs(bool Value)
{
    const bool changed = Value != UseColoredTabs();
    TQZTBXCustomTabControl::SetUseColoredTabs(Value);
    // Turning coloured tabs off gives every page the control colour again.
    if (changed && !Value && parentWidget())
        SetColor(Color());
}

void TQZTBXPageControl::SetColor(rv::TColor Value)
{
    // Without coloured tabs every page takes the control colour, and the tabs are rebuilt to carry
    // it.
    if (!UseColoredTabs()) {
        for (TQZTBXTabSheet* page : FPages)
            page->AssignColor(Value);
        TabsChanged();
    }
    TQZTBXCustomTabControl::SetColor(Value);
}

void TQZTBXPageControl::DoPaintCardBackground(QPainter& ACanvas, int ARow, const TRect& ARect, bool& Handled)
{
    TQZTBXCustomTabControl::DoPaintCardBackground(ACanvas, ARow, ARect, Handled);
    // The card's first row takes the active page's colour, but only when a tab is selected and no
    // handler painted it first.
    if (Handled || ARow != 0 || TabIndex() < 0 || !FActivePage)
        return;
    ACanvas.fillRect(ARect.ToQRect(), gfx::qColorOf(FActivePage->Color()));
    Handled = true;
}

void TQZTBXPageControl::AlignControls(const TRect& DisplayRect)
{
    // Stored so that pages inserted later get the same geometry.
    FDisplayRect = DisplayRect;
    for (TQZTBXTabSheet* page : FPages)
        page->setGeometry(DisplayRect.ToQRect());
}

void TQZTBXPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Qt reports Shift+Tab as Backtab, so both forms step backward; only pages with visible
        // tabs are visited.
        const bool backward = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        SelectNextPage(!backward);
        return;
    }
    TQZTBXCustomTabControl::keyPressEvent(event);
}

void TQZTBXPageControl::focusInEvent(QFocusEvent* event)
{
    TQZTBXCustomTabControl::focusInEvent(event);
    // When the active page has no tab in the strip, focus passes on to its first focusable child.
    if (!FActivePage || FActivePage->TabIndex() != -1)
        return;
    if (QWidget* first = FirstFocusableChild(FActivePage))
        first->setFocus(Qt::OtherFocusReason);
}
