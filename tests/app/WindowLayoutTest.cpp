/*
 * GUI tests that open the main window through MainWindowFixture and check the compare tree's
 * layout, double-click expansion, dialog scaling with screen DPI, and the DeepL panel's width.
 * Each test opens a demo session with two or three sides, then lets queued layout run with
 * processEvents or a QTRY macro before it reads any widths. CellOf maps a node and column to a
 * model index, and NeededWidth computes the width the test expects for that cell. The tree has six
 * columns per side, so a column number also tells which side it belongs to.
 */
#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "app/uAbout.h"
#include "app/uBugReport.h"
#include "app/uChangeLanguage.h"
#include "app/uConfirm.h"
#include "app/uExport.h"
#include "app/uFind.h"
#include "app/uPreferences.h"
#include "app/uResetTimestamp.h"
#include "app/uSynchronize.h"
#include "core/delphi/DateTime.h"
#include "gfx/ScreenDPI.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "session/CompareTreeModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

namespace {

// Goes through the session's tree model, so the index can be used both for visualRect and for
// checking expansion.
QModelIndex CellOf(TFrmSession& ASession, const TCompareNode* ANode, int AColumn)
{
    return ASession.Model().TreeModel().IndexOf(ANode, AColumn);
}

// What a name or date needs of its cell as the tree's delegate draws it: the margins, and
// before a name its level's indent and the glyph.
int NeededWidth(TFrmSession& ASession, const TCompareNode& ANode, int AColumn)
{
    // Side 0 has columns 0 to 5, side 1 has 6 to 11, and side 2 has 12 to 17. For example, column
    // 14 gives side 2, and 14 % 6 == 2 selects the date branch.
    const int side = AColumn / 6;
    const QFontMetrics metrics = CompareTree(ASession).fontMetrics();
    // This totals nine pixels for both sides of the cell together.
    const int margins = 2 * 4 + 1;
    // A date column needs no width when the node has no file time above zero; otherwise it needs
    // the formatted date's width plus the margins.
    if (AColumn % 6 == 2)
        return ANode.Data.FileTime[size_t(side)] > 0
                   ? metrics.horizontalAdvance(delphi::DateTimeToStr(ANode.Data.FileTime[size_t(side)])) +
                         margins
                   : 0;
    // The row height is used as the width of one indent level and of the glyph. For example, a
    // level-1 node with 20-pixel rows adds (1 + 1) × 20 = 40, plus the caption's advance, the
    // 9-pixel margin and 2 more pixels.
    const int row = CompareTree(ASession).visualRect(CellOf(ASession, &ANode, AColumn)).height();
    return metrics.horizontalAdvance(ANode.Data.Caption[size_t(side)]) + margins + (ANode.Level() + 1) * row +
           2;
}

} // namespace

TEST_F(MainWindowFixture, ThreeSidesStartWithColumnsThatShowTheirContentAndEveryBorderDrags)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en_v1", "manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    // Expands the topics subtree so that every node checked below has a visible row and a real
    // visualRect height.
    session->SetExpanded(model.rootTopics, true, true);
    QApplication::processEvents();
    QTreeView& tree = CompareTree(*session);
    QHeaderView& header = *tree.header();

    // Walks only the rootTopics subtree: the loop ends at the first node after it when its
    // children are skipped. Nodes deeper than level 3 are ignored, and the name and date columns
    // are checked on all three sides.
    const auto expectContentShown = [&](const char* AWhen) {
        const TCompareTree& compare = model.Tree();
        const TCompareNode* end = compare.NextSkippingChildren(model.rootTopics);
        for (const TCompareNode* node = model.rootTopics; node && node != end; node = compare.Next(node)) {
            if (node->Level() > 3)
                continue;
            for (const int column : {0, 2, 6, 8, 12, 14})
                EXPECT_GE(tree.columnWidth(column), NeededWidth(*session, *node, column))
                    << AWhen << " " << node->Data.Caption[size_t(column / 6)].toStdString() << " " << column;
        }
    };
    expectContentShown("at the start");
    // Every column must stay Interactive so that each border can still be dragged.
    for (int column = 0; column < TCompareTreeModel::kColumnCount; ++column)
        EXPECT_EQ(header.sectionResizeMode(column), QHeaderView::Interactive) << column;

    // Showing the report takes room from the pages panel, yet the columns must still fit their
    // content and the panel must stay at least 400 pixels wide.
    window.ShowReport(true);
    QApplication::processEvents();
    expectContentShown("beside the report");
    EXPECT_GE(window.PanelGeometry(TFrmMain::mpPages).width(), 400);

    // A name column dragged gives every side that width, and it stays when the window changes.
    session->SetColumnResizeDelay(0);
    header.resizeSection(6, 321);
    QTRY_COMPARE(tree.columnWidth(12), 321);
    EXPECT_EQ(tree.columnWidth(0), 321);
    // Widening the window by 200 pixels must not change the dragged width.
    window.resize(window.width() + 200, window.height());
    QApplication::processEvents();
    EXPECT_EQ(tree.columnWidth(0), 321);
    // Column 4 is on side 0, so its width should reach columns 10 and 16, which are 4 + 6 and 4 +
    // 12.
    header.resizeSection(4, 40);
    QTRY_COMPARE(tree.columnWidth(16), 40);
    EXPECT_EQ(tree.columnWidth(10), 40);
}

TEST_F(MainWindowFixture, ADoubleClickOpensANodeOnEverySide)
{
    OpenWindow().show();
    TFrmSession* session = OpenDemoSession({"manual_en_v1", "manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TCompareNode* topics = session->Model().rootTopics;
    QTreeView& tree = CompareTree(*session);
    // Covers a name column and one other column on each of the three sides.
    for (const int column : {0, 2, 6, 9, 12, 13}) {
        // Collapsing first means each pass proves that the double click expands the node again.
        session->SetExpanded(topics, false, false);
        const QModelIndex cell = CellOf(*session, topics, column);
        // Scrolling the cell into view gives visualRect a point inside the viewport to click.
        tree.scrollTo(cell);
        // A double click arrives as a click followed by the double-click event.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(cell).center());
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(cell).center());
        // Expansion belongs to the row, so column 0's index is checked whichever column was
        // clicked.
        EXPECT_TRUE(tree.isExpanded(CellOf(*session, topics, 0))) << column;
        EXPECT_TRUE(topics->Expanded) << column;
    }
}

TEST_F(MainWindowFixture, DialogsGrowWithTheScreenResolution)
{
    TFrmMain& window = OpenWindow();
    using TMake = std::function<std::unique_ptr<QDialog>()>;
    // Each factory builds a fresh dialog parented to the window. Some dialogs need Init or
    // ShowColumns before they are shown.
    const std::pair<const char*, TMake> dialogs[] = {
        {"Find",
         [&] {
             return std::make_unique<TFrmFind>(&window);
         }},
        {"About",
         [&] {
             return std::make_unique<TFrmAbout>(&window);
         }},
        {"Preferences",
         [&] {
             return std::make_unique<TFrmPreferences>(&window);
         }},
        {"Confirm",
         [&] {
             auto dialog = std::make_unique<TFrmConfirm>(&window);
             dialog->Init(ckCopy, 0, 2, {coApplyTranslateOnCopy}, QStringLiteral("Copy 7 entries?"));
             return dialog;
         }},
        {"Synchronize",
         [&] {
             auto dialog = std::make_unique<TFrmSynchronize>(&window);
             dialog->Init(0, 2, {coSyncTOC});
             return dialog;
         }},
        {"Reset Timestamps",
         [&] {
             auto dialog = std::make_unique<TFrmResetTimestamp>(&window);
             dialog->ShowColumns(3, true);
             return dialog;
         }},
        {"Change Language",
         [&] {
             return std::make_unique<TFrmChangeLanguage>(&window);
         }},
        {"Error Report",
         [&] {
             return std::make_unique<TBugReportForm>(&window);
         }},
    };
    for (const auto& [name, make] : dialogs) {
        // Every dialog is built at 96 and then at 144 DPI, which is 1.5 times larger. The DPI is
        // reset to 96 afterwards so the next dialog and later tests start from the base setting.
        SetScreenPixelsPerInch(96);
        std::unique_ptr<QDialog> normal = make();
        normal->show();
        SetScreenPixelsPerInch(144);
        std::unique_ptr<QDialog> large = make();
        large->show();
        SetScreenPixelsPerInch(96);
        // The large dialog must be at least 1.3 times as wide, using integer maths: a 400-pixel
        // dialog needs 400 × 13 / 10 = 520.
        EXPECT_GE(large->width(), normal->width() * 13 / 10) << name;
        EXPECT_GT(large->height(), normal->height()) << name;
    }
}

// The name columns share the free room without spilling a pixel over, whatever its parity,
// so no scroll bar shows below a tree that fits.
TEST_F(MainWindowFixture, TwoSidesFitTheTreeWithoutAScrollBar)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    QTreeView& tree = CompareTree(*session);
    // Widths of 1400 and 1401 cover both an even and an odd amount of free room.
    for (const int extra : {0, 1}) {
        window.resize(1400 + extra, window.height());
        QApplication::processEvents();
        // A maximum of 0 means the horizontal scroll bar has nothing to scroll.
        EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0) << "window width " << window.width();
    }
}

TEST_F(MainWindowFixture, TheDeepLPanelStartsWideEnoughToShowEveryTab)
{
    TFrmMain& window = OpenWindow();
    window.show();
    window.ShowPlugin(true);
    QApplication::processEvents();
    const auto* tabs = window.DeepLPlugin()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // When the tab bar is as wide as its size hint, every tab is shown at once.
    EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << "no tab hides behind scroll buttons";
}
