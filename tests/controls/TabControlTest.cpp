/*
 * Tests the tab page control and its sheets: hit testing, the order of change events,
 * accelerators, refused changes, the default page on load, closing and Ctrl+Tab. It also covers
 * hidden and disabled tabs, page-index moves, dragging, handler exceptions, tab colours,
 * multi-line rows, the scroller and drag-scroll timers, hover hints, gradient and accelerator
 * drawing, and the tab menu. Most tests use DialogPagesTest, whose LoadAndShow selects the first
 * page, runs FormLoaded, shows the window and lays out the tabs. It only then clears the recorded
 * events, so a test sees just what it causes.
 */
#include "controls/FormLoaded.h"
#include "controls/tabs/TQZTBXPageControl.h"
#include "controls/tabs/TQZTBXTabButtons.h"
#include "controls/tabs/TQZTBXTabSheet.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QPoint Centre(const TRect& Rect)
{
    // Uses integer halves; a rectangle from 10 to 31 has its centre at 20.
    return QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2);
}

// Emits the timer's timeout at once instead of waiting out its interval; a missing or stopped
// timer fails the test first.
void Tick(QTimer* Timer)
{
    ASSERT_NE(Timer, nullptr);
    ASSERT_TRUE(Timer->isActive());
    QMetaObject::invokeMethod(Timer, "timeout");
}

// Eight pages whose tabs do not fit the control's width, shown and laid out.
TQZTBXPageControl* ScrollingPages(QWidget& Window)
{
    auto* control = new TQZTBXPageControl(&Window);
    control->setGeometry(0, 0, 200, 100);
    for (int i = 0; i < 8; ++i)
        (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("Page %1").arg(i));
    FormLoaded(&Window);
    Window.show();
    // The layout is brought up to date here, so callers can read tab rectangles and the scroller
    // state at once.
    control->UpdateTabLayout();
    return control;
}

// The page control as the dialogs set it up: tabs down the left side, first tab at the top,
// round corners sharing their edges, four pages.
class DialogPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(420, 300);
        control = new TQZTBXPageControl(&window);
        control->SetTabOrientation(toLeft);
        control->SetTabSequence(tsReverse);
        control->SetTabStyle(tsRoundCorners);
        control->SetSoftCorners(true);
        control->SetTabOverlap(1);
        control->SetBoldCurrentTab(true);
        control->SetTransparent(true);
        control->SetShowFocusRect(false);
        control->SetColor(rv::clWhite);
        control->setGeometry(0, 0, 400, 280);
        for (const QString& caption : {QStringLiteral("Topic"), QStringLiteral("Internet"),
                                       QStringLiteral("&File"), QStringLiteral("Script")}) {
            auto* page = new TQZTBXTabSheet(control);
            page->SetCaption(caption);
            pages.append(page);
            // The caption is captured by value, so each page's handlers report their own name.
            page->SetOnShow([this, caption](QObject*) { events << QStringLiteral("OnShow ") + caption; });
            page->SetOnHide([this, caption](QObject*) { events << QStringLiteral("OnHide ") + caption; });
        }
        // This handler only records and allows every change; tests that need a refusal replace it.
        control->SetOnChanging([this](QObject*, int, bool&) { events << QStringLiteral("OnChanging"); });
        control->SetOnChange([this](QObject*) { events << QStringLiteral("OnChange"); });
        control->SetOnPageChange([this](QObject*) { events << QStringLiteral("OnPageChange"); });
        control->SetOnTabClick([this](QObject*) { events << QStringLiteral("OnTabClick"); });
    }

    void LoadAndShow()
    {
        control->SetActivePage(pages[0]);
        FormLoaded(&window);
        window.show();
        control->UpdateTabLayout();
        events.clear();
    }

    // Declared first, so pages hidden while the window goes can still report.
    QStringList events;
    QWidget window;
    TQZTBXPageControl* control = nullptr;
    // control and pages are plain pointers; the window owns the widgets they point to.
    QList<TQZTBXTabSheet*> pages;
};

} // namespace

TEST_F(DialogPagesTest, EachTabIsHitAtItsCentre)
{
    LoadAndShow();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(control->TabAtPos(Centre(control->Layout().GetTabRect(i)).x(),
                                    Centre(control->Layout().GetTabRect(i)).y()),
                  i);
    EXPECT_LT(control->Layout().GetTabRect(0).Top, control->Layout().GetTabRect(1).Top);
    // The point 390, 270 lies in no tab, so the hit test answers -1.
    EXPECT_EQ(control->TabAtPos(390, 270), -1);
}

TEST_F(DialogPagesTest, AClickRunsTheChangeEventsInOrder)
{
    LoadAndShow();
    ASSERT_EQ(control->ActivePage(), pages[0]);
    const QPoint target = Centre(control->Layout().GetTabRect(2));
    // OnChanging comes before anything moves, the new page is shown before the old one is hidden,
    // and OnTabClick comes last, after both change events.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(events, QStringList({QStringLiteral("OnChanging"), QStringLiteral("OnShow &File"),
                                   QStringLiteral("OnHide Topic"), QStringLiteral("OnChange"),
                                   QStringLiteral("OnPageChange"), QStringLiteral("OnTabClick")}));
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    // The shown page fills the layout's display rectangle.
    EXPECT_EQ(pages[2]->geometry(), control->Layout().GetDisplayRect().ToQRect());
}

TEST_F(DialogPagesTest, AnAcceleratorSelectsItsTab)
{
    LoadAndShow();
    // The window is activated and waited for before the accelerator is tried.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // 'f' matches the & in "&File" and selects tab 2 as a click would; 'x' matches no caption and
    // answers false.
    EXPECT_TRUE(control->DialogChar(QLatin1Char('f')));
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_TRUE(events.contains(QStringLiteral("OnTabClick")));
    EXPECT_FALSE(control->DialogChar(QLatin1Char('x')));
}

TEST_F(DialogPagesTest, ARefusedChangeKeepsThePage)
{
    LoadAndShow();
    control->SetOnChanging([](QObject*, int, bool& allow) { allow = false; });
    // With every change refused, neither the index setter nor the page setter moves away from page
    // 0.
    control->SetTabIndex(3);
    EXPECT_EQ(control->TabIndex(), 0);
    control->SetActivePage(pages[1]);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_FALSE(pages[1]->isVisible()) << "a refused page does not stay shown beneath";
}

TEST_F(DialogPagesTest, TheDefaultPageIsActiveAfterLoadingWithoutEvents)
{
    control->SetActivePage(pages[1]);
    // Set before FormLoaded, the default page wins over the earlier SetActivePage, and loading
    // selects it without firing any of the recorded events.
    control->SetActivePageDefault(pages[3]);
    FormLoaded(&window);
    EXPECT_EQ(control->ActivePage(), pages[3]);
    EXPECT_EQ(control->TabIndex(), 3);
    EXPECT_FALSE(pages[1]->Visible());
    EXPECT_TRUE(events.isEmpty()) << events.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DialogPagesTest, ClosingSelectsTheTabBefore)
{
    LoadAndShow();
    control->CloseActiveTab();
    EXPECT_EQ(control->PageCount(), 4) << "without OnClose nothing closes";
    control->SetOnClose([](QObject*, bool& allow) { allow = true; });
    // Closing pages[0] leaves pages[1] at index 0, and with no tab before it, that tab is
    // selected. Then index 2 is pages[3], and closing it selects the tab before, pages[2] at index
    // 1.
    control->CloseActiveTab();
    ASSERT_EQ(control->PageCount(), 3);
    EXPECT_EQ(control->ActivePage(), pages[1]);
    EXPECT_EQ(control->TabIndex(), 0);
    control->SetActivePageIndex(2);
    control->CloseActiveTab();
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 1);
}

TEST_F(DialogPagesTest, CtrlTabSkipsHiddenTabsAndWraps)
{
    auto* edit = new QLineEdit(pages[0]);
    pages[1]->SetTabVisible(false);
    LoadAndShow();
    // With tab 1 hidden, Ctrl+Tab goes from 0 to 2, two more presses go to 3 and wrap to 0, and
    // Ctrl+Shift+Tab wraps from 0 back to 3.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(control->ActivePage(), pages[3]);
}

TEST_F(DialogPagesTest, HidingAnEarlierTabMovesTheSelectionWithEvents)
{
    LoadAndShow();
    control->SetActivePage(pages[2]);
    events.clear();
    // Hiding tab 0 keeps pages[2] active but shifts its tab index from 2 to 1, which raises the
    // change events though no page is shown or hidden.
    pages[0]->SetTabVisible(false);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_EQ(events, QStringList({QStringLiteral("OnChanging"), QStringLiteral("OnChange"),
                                   QStringLiteral("OnPageChange")}));
}

TEST_F(DialogPagesTest, PageIndexIsCheckedAndReordersTheTabs)
{
    LoadAndShow();
    try {
        pages[0]->SetPageIndex(9);
        FAIL();
    } catch (const EQZException& error) {
        // The message gives the valid range as 0 to PageCount - 1.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("9 is an invalid PageIndex value. PageIndex must be between 0 and 3"));
    }
    // Making a sheet visible directly throws.
    EXPECT_THROW(pages[0]->SetVisible(true), EQZException);
    QList<QPair<int, int>> moves;
    control->SetOnTabOrderChange([&](QObject*, int from, int to) { moves.append({from, to}); });
    // Moving page 0 to index 2 reports one move and carries its tab and caption along, and the tab
    // index follows the active page to 2.
    pages[0]->SetPageIndex(2);
    EXPECT_EQ(moves, (QList<QPair<int, int>>{{0, 2}}));
    EXPECT_EQ(control->Pages(2), pages[0]);
    EXPECT_EQ(control->Tabs()[2].Caption, QStringLiteral("Topic"));
    EXPECT_EQ(control->TabIndex(), 2);
}

TEST_F(DialogPagesTest, DraggingATabMovesItsPage)
{
    control->SetAllowTabDragging(true);
    LoadAndShow();
    const QPoint from = Centre(control->Layout().GetTabRect(0));
    const QPoint to = Centre(control->Layout().GetTabRect(2));
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, from);
    // The move is sent by hand so it carries the held left button, which the control reads as a
    // drag.
    QMouseEvent move(QEvent::MouseMove, to, control->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, to);
    // Dropping on tab 2's centre puts pages[0] at index 2, and it stays the active page.
    EXPECT_EQ(control->Pages(2), pages[0]);
    EXPECT_EQ(control->ActivePage(), pages[0]);
}

TEST_F(DialogPagesTest, KeysSkipDisabledTabs)
{
    // The disabled tab 1 is skipped: Down from 0 lands on 2, Up returns to 0, End reaches 3 and
    // Home returns to 0.
    pages[1]->SetTabEnabled(false);
    LoadAndShow();
    // The first tab is at the top, so Down moves forward.
    QTest::keyClick(control, Qt::Key_Down);
    EXPECT_EQ(control->TabIndex(), 2);
    QTest::keyClick(control, Qt::Key_Up);
    EXPECT_EQ(control->TabIndex(), 0);
    QTest::keyClick(control, Qt::Key_End);
    EXPECT_EQ(control->TabIndex(), 3);
    QTest::keyClick(control, Qt::Key_Home);
    EXPECT_EQ(control->TabIndex(), 0);
}

TEST_F(DialogPagesTest, ExceptionsOfShowHandlersGoToTheExceptionHook)
{
    LoadAndShow();
    QStringList handled;
    QZHandleExceptionHook = [&](void*, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const EQZException& e) {
            handled << e.Message();
        }
    };
    pages[1]->SetOnShow([](QObject*) { throw EQZException(QStringLiteral("show failed")); });
    // The throwing show handler does not stop the change: pages[1] becomes active and the hook
    // gets the exception once.
    control->SetActivePage(pages[1]);
    QZHandleExceptionHook = nullptr;
    EXPECT_EQ(handled, QStringList({QStringLiteral("show failed")}));
    EXPECT_EQ(control->ActivePage(), pages[1]);
}

TEST_F(DialogPagesTest, PageColoursTurnColouredTabsOnAndOff)
{
    LoadAndShow();
    // Giving a page a colour turns coloured tabs on, and its tab takes that colour.
    pages[1]->SetColor(rv::RGBColor(200, 220, 255));
    EXPECT_TRUE(control->UseColoredTabs());
    EXPECT_EQ(control->Tabs()[1].Color, rv::RGBColor(200, 220, 255));
    control->SetUseColoredTabs(false);
    // Turning coloured tabs off resets the page colour to clWhite, the colour the fixture gives
    // the control.
    EXPECT_EQ(pages[1]->Color(), rv::clWhite);
}

TEST(TQZTBXPageControl, MultiLineSelectionBringsTheRowNextToTheCard)
{
    QWidget window;
    auto* control = new TQZTBXPageControl(&window);
    control->SetMultiLine(true);
    // The 160-pixel width spreads the eight tabs over more than one row, as the assertions below
    // require.
    control->setGeometry(0, 0, 160, 200);
    for (int i = 0; i < 8; ++i)
        (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("Page %1").arg(i));
    FormLoaded(&window);
    control->UpdateTabLayout();
    ASSERT_GT(control->Layout().RowExtent(), 1);
    const int last = control->Tabs().Count() - 1;
    ASSERT_GT(control->Tabs()[last].Row, 0);
    // Selecting the last tab moves its row to row 0, and the hit test still finds it at its new
    // rectangle.
    control->SetTabIndex(last);
    EXPECT_EQ(control->Tabs()[last].Row, 0);
    EXPECT_EQ(control->TabAtPos(Centre(control->Layout().GetTabRect(last)).x(),
                                Centre(control->Layout().GetTabRect(last)).y()),
              last);
}

TEST(TQZTBXPageControl, TheScrollerRepeatsWhileHeldAndReportsHandlerErrors)
{
    QWidget window;
    TQZTBXPageControl* control = ScrollingPages(window);
    ASSERT_TRUE(control->Layout().ScrollerNeeded());
    control->repaint();
    TQZTBXTabScroller* scroller = control->Scroller();
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(scroller->isVisible());
    // With the view at its start, the left half is disabled.
    EXPECT_FALSE(control->ScrollerHalfEnabled(sbDownLeft));
    const QPoint right = scroller->HalfRect(sbUpRight).center();
    // Pressing the right half starts RepeatTimer. One tick scrolls by one tab, so FirstInView
    // becomes 1 and tab 0 leaves the view, and the timer then repeats every 100 ms.
    QTest::mousePress(scroller, Qt::LeftButton, Qt::NoModifier, right);
    auto* repeat = scroller->findChild<QTimer*>(QStringLiteral("RepeatTimer"));
    Tick(repeat);
    EXPECT_EQ(repeat->interval(), 100);
    EXPECT_EQ(control->Layout().Options().FirstInView, 1);
    EXPECT_FALSE(control->TabIndexInView(0));

    int reported = 0;
    QZHandleExceptionHook = [&](void*, std::exception_ptr) {
        ++reported;
    };
    control->SetOnScrolledTabs([](QObject*) { throw EQZException(QStringLiteral("scroll failed")); });
    // A throwing OnScrolledTabs handler is reported to the hook once, and the repeat timer stops.
    Tick(repeat);
    QZHandleExceptionHook = nullptr;
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(repeat->isActive());
    control->SetOnScrolledTabs(nullptr);
    QTest::mouseRelease(scroller, Qt::LeftButton, Qt::NoModifier, right);

    control->SetTabIndex(0);
    EXPECT_EQ(control->Layout().Options().FirstInView, 0) << "selecting a tab before the view scrolls back";
}

TEST(TQZTBXPageControl, HotTrackingEndsWhenTheHoverTimerFindsNoTab)
{
    QWidget window;
    auto* control = new TQZTBXPageControl(&window);
    control->setGeometry(0, 0, 300, 120);
    control->SetTabHints(true);
    auto* first = new TQZTBXTabSheet(control);
    first->SetCaption(QStringLiteral("One"));
    first->setToolTip(QStringLiteral("The first page"));
    (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("Two"));
    control->setToolTip(QStringLiteral("Pages"));
    FormLoaded(&window);
    window.show();
    control->UpdateTabLayout();
    // With tab hints on, hovering over a tab starts HoverTimer and shows that page's tooltip.
    QTest::mouseMove(control, Centre(control->Layout().GetTabRect(0)));
    auto* hover = control->findChild<QTimer*>(QStringLiteral("HoverTimer"));
    ASSERT_TRUE(hover->isActive());
    EXPECT_EQ(control->toolTip(), QStringLiteral("The first page"));
    // The cursor moves to a point away from the tabs; the next tick finds no tab, stops the timer
    // and restores the control's own tooltip.
    QCursor::setPos(control->mapToGlobal(QPoint(290, 110)));
    Tick(hover);
    EXPECT_FALSE(hover->isActive());
    EXPECT_EQ(control->toolTip(), QStringLiteral("Pages"));
}

TEST(TQZTBXPageControl, AWhiteTabsGradientEndsInButtonFaceAtTheCard)
{
    QWidget window;
    auto* control = new TQZTBXPageControl(&window);
    control->setGeometry(0, 0, 300, 120);
    control->SetTabStyle(tsCutCorner);
    for (int i = 0; i < 2; ++i)
        (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("Page %1").arg(i));
    FormLoaded(&window);
    control->Pages(1)->SetColor(rv::clWhite);
    ASSERT_TRUE(control->UseColoredTabs());
    // The grab paints the control; the layout is then updated so the tab rectangle can be read.
    const QImage picture = control->grab().toImage();
    control->UpdateTabLayout();
    const TRect tab = control->Layout().GetTabRect(1);
    // Just above the tab's bottom edge, the gradient has reached 240, 240, 240.
    EXPECT_EQ(picture.pixelColor(tab.Left + 8, tab.Bottom - 1), QColor(240, 240, 240));
    EXPECT_GT(picture.pixelColor(tab.Left + 8, tab.Top + 1).lightness(), 250) << "white at the outer edge";
}

// The only tab is selected and filled solid, so its dark pixels are the caption's.
TEST(TQZTBXPageControl, AnAcceleratorIsDrawnUnderlined)
{
    // Builds a one-tab control, grabs it and returns the bounding box of pixels darker than
    // lightness 110, inside the tab shrunk by 3 and starting at row fromRow. Passing the row under
    // the letters finds only an underline.
    const auto ink = [](const QString& caption, int fromRow) {
        QWidget window;
        auto* control = new TQZTBXPageControl(&window);
        control->setGeometry(0, 0, 200, 80);
        control->SetTabStyle(tsRoundCorners);
        control->SetHotTrack(false);
        (new TQZTBXTabSheet(control))->SetCaption(caption);
        FormLoaded(&window);
        const QImage picture = control->grab().toImage();
        control->UpdateTabLayout();
        const TRect tab = control->Layout().GetTabRect(0).Inflate(-3, -3);
        QRect box;
        for (int y = std::max(tab.Top, fromRow); y < tab.Bottom; ++y)
            for (int x = tab.Left; x < tab.Right; ++x)
                if (picture.pixelColor(x, y).lightness() < 110)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect letters = ink(QStringLiteral("File"), 0);
    ASSERT_FALSE(letters.isEmpty());
    // Without &, nothing dark lies below the letters.
    EXPECT_TRUE(ink(QStringLiteral("File"), letters.bottom() + 1).isEmpty());
    const QRect underline = ink(QStringLiteral("&File"), letters.bottom() + 1);
    ASSERT_FALSE(underline.isEmpty()) << "a line under the text";
    // With "&File", a line at most 2 pixels tall lies under the letters, starting no more than 1
    // pixel left of them.
    EXPECT_LE(underline.height(), 2);
    EXPECT_GE(underline.left(), letters.left() - 1);
    EXPECT_LE(underline.right(),
              letters.left() + QFontMetrics(QApplication::font()).horizontalAdvance(QLatin1Char('F')))
        << "under the F alone";

    // "a&&b" draws one literal &: it is wider than "ab" but no wider than "a&b" plus a pixel, and
    // nothing lies below it.
    const QRect doubled = ink(QStringLiteral("a&&b"), 0);
    const QFontMetrics metrics(QApplication::font());
    EXPECT_LE(doubled.width(), metrics.horizontalAdvance(QStringLiteral("a&b")) + 1) << "one & is drawn";
    EXPECT_GT(doubled.width(), metrics.horizontalAdvance(QStringLiteral("ab")));
    EXPECT_TRUE(ink(QStringLiteral("a&&b"), doubled.bottom() + 1).isEmpty()) << "nothing is underlined";
}

TEST_F(DialogPagesTest, TheMenuListsTheVisibleTabsAndSelects)
{
    control->SetShowMenuButton(true);
    // With the fourth tab hidden, the menu lists three items, and the active first one is checked.
    pages[3]->SetTabVisible(false);
    LoadAndShow();
    control->repaint();
    TQZTBXTabMenuButton* button = control->MenuButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    const QList<QAction*> items = button->PopupMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[2]->text(), QStringLiteral("&File"));
    items[2]->trigger();
    button->PopupMenu()->hide();
    EXPECT_EQ(control->ActivePage(), pages[2]);
}

TEST_F(DialogPagesTest, AControlInsideAPageBringsItForward)
{
    auto* edit = new QLineEdit(pages[3]);
    LoadAndShow();
    // A control inside page 3 makes that page active; passing the window itself brings page 0
    // back.
    control->MakeControlVisible(edit);
    EXPECT_EQ(control->ActivePage(), pages[3]);
    control->MakeControlVisible(&window);
    EXPECT_EQ(control->ActivePage(), pages[0]);
}

TEST(TQZTBXPageControl, DraggingBeyondTheEndScrollsTheTabs)
{
    QWidget window;
    TQZTBXPageControl* control = ScrollingPages(window);
    control->SetAllowTabDragging(true);
    const QPoint tab = Centre(control->Layout().GetTabRect(0));
    // The press on tab 0 followed by a move into the card starts a drag.
    const QPoint card(100, 80);
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, tab);
    QMouseEvent move(QEvent::MouseMove, card, control->mapToGlobal(card), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    auto* scroll = control->findChild<QTimer*>(QStringLiteral("DragScrollTimer"));
    // With the cursor beyond the control's 200-pixel width at tab height, a DragScrollTimer tick
    // scrolls one tab, making FirstInView 1. The timer then runs every 300 ms.
    QCursor::setPos(control->mapToGlobal(QPoint(230, 20)));
    Tick(scroll);
    EXPECT_EQ(scroll->interval(), 300);
    EXPECT_EQ(control->Layout().Options().FirstInView, 1);

    int reported = 0;
    QZHandleExceptionHook = [&](void*, std::exception_ptr) {
        ++reported;
    };
    control->SetOnScrolledTabs([](QObject*) { throw EQZException(QStringLiteral("scroll failed")); });
    // As with the scroller, a throwing OnScrolledTabs handler reaches the hook once and stops the
    // timer.
    Tick(scroll);
    QZHandleExceptionHook = nullptr;
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(scroll->isActive());
    control->SetOnScrolledTabs(nullptr);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, card);
}
