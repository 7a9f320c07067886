/*
 * Tests for the status window, whose rows hold a file name, a status text and a third value. The
 * window stays hidden for the first four rows and shows on the fifth. SetStatus rewrites the
 * status of the newest row and leaves earlier rows as they were. The file column takes the width
 * left over, and Finalize pumps events only while the window shows.
 */
#include "vcs/ui/SvnClientStatusForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(SvnClientStatusForm, FourRowsLeaveTheWindowHiddenTheFifthShowsIt)
{
    TSvnClientStatusForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SVN Status"));
    // SetStatus runs before any row exists; the later row indexes show that no row was added by
    // it.
    form.SetStatus(QStringLiteral("ignored on an empty list"));
    for (int i = 1; i <= 4; ++i)
        form.AddFile(QStringLiteral("f%1.xml").arg(i), QStringLiteral("Added"), QStringLiteral("%1").arg(i));
    EXPECT_FALSE(form.isVisible());
    form.AddFile(QStringLiteral("f5.xml"), QStringLiteral("Updating"), QStringLiteral("5"));
    EXPECT_TRUE(form.isVisible());
    form.SetStatus(QStringLiteral("Updated"));
    EXPECT_EQ(form.lvStatus->topLevelItem(4)->text(1), QStringLiteral("Updated"));
    EXPECT_EQ(form.lvStatus->topLevelItem(3)->text(1), QStringLiteral("Added"));
    EXPECT_EQ(form.lvStatus->topLevelItem(4)->text(2), QStringLiteral("5"));
}

TEST(SvnClientStatusForm, TheFileColumnTakesTheWidthTheOtherColumnsLeave)
{
    TSvnClientStatusForm form;
    form.ShowStatusForm();
    const int scrollBar =
        form.lvStatus->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.lvStatus);
    for (const int width : {900, 300}) {
        form.resize(width, 300);
        QApplication::processEvents();
        // The file column gets the tree width minus columns 1 and 2, the vertical scroll bar
        // extent and 4 pixels. The max with 150 covers a narrow window such as 300 wide, where
        // that leftover may be smaller.
        const int expected = form.lvStatus->width() - form.lvStatus->columnWidth(1) -
                             form.lvStatus->columnWidth(2) - scrollBar - 4;
        EXPECT_EQ(form.lvStatus->columnWidth(0), std::max(expected, 150)) << width;
    }
}

TEST(SvnClientStatusForm, FinalizeKeepsTheEventLoopRunningOnlyWhileTheWindowShows)
{
    TSvnClientStatusForm form;
    bool delivered = false;
    // A zero-delay timer fires only when events are processed, so delivered tells whether Finalize
    // ran the event loop.
    QTimer::singleShot(0, &form, [&delivered] { delivered = true; });
    form.Finalize();
    // With the window hidden, Finalize returns without processing events.
    EXPECT_FALSE(delivered);

    form.ShowStatusForm();
    form.Finalize();
    EXPECT_TRUE(delivered);
}
