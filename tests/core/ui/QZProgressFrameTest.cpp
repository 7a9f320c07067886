/*
 * Checks the progress frame that covers an owner widget: one frame per owner, shown immediately or
 * after a delay, disabling the owner while shown and restoring its earlier enabled state when
 * ended. Status texts go to the label in the small kind and to a list in the extended kind. The
 * frame's size follows the kind and the screen DPI, and it is centred on the owner. TearDown
 * resets the DPI to 96, because SetScreenPixelsPerInch changes a setting that the other tests
 * depend on.
 */
#include "core/ui/QZProgressFrame.h"

#include "gfx/ScreenDPI.h"

#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ProgressFrame : public ::testing::Test
{
protected:
    ProgressFrame() { m_owner.resize(800, 600); }
    void TearDown() override { SetScreenPixelsPerInch(96); }

    // The child widgets are found by object name, so these names must match the frame's.
    QLabel* label(TProgressFrame* frame)
    {
        return frame->findChild<QLabel*>(QStringLiteral("lblCurrentAction"));
    }
    QTreeWidget* list(TProgressFrame* frame)
    {
        return frame->findChild<QTreeWidget*>(QStringLiteral("lvStatus"));
    }

    QWidget m_owner;
};

} // namespace

TEST_F(ProgressFrame, ShowingDisablesTheOwnerAndEndingGivesItsStateBack)
{
    TProgressFrame* frame = FindOrCreateProgressFrame(&m_owner);
    // A second lookup on the same owner returns the existing frame, which starts hidden.
    EXPECT_EQ(FindOrCreateProgressFrame(&m_owner), frame);
    EXPECT_TRUE(frame->isHidden());

    frame->StartProgress(0);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_FALSE(m_owner.isEnabled());
    frame->EndProgress(false);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(m_owner.isEnabled());

    // Ending gives back the enabled state the owner had at the start, so an owner that was already
    // disabled stays disabled.
    m_owner.setEnabled(false);
    frame->StartProgress(0);
    frame->EndProgress(false);
    EXPECT_FALSE(m_owner.isEnabled());
}

TEST_F(ProgressFrame, EndingBeforeTheDelayLeavesTheOwnerEnabled)
{
    TProgressFrame* frame = FindOrCreateProgressFrame(&m_owner);
    // With a delay, the frame stays hidden and the owner enabled until the delay runs out.
    frame->StartProgress(300);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(m_owner.isEnabled());
    // Passing true removes the frame from the owner.
    frame->EndProgress(true);
    EXPECT_TRUE(m_owner.isEnabled());
    EXPECT_EQ(m_owner.findChild<TProgressFrame*>(), nullptr);
}

TEST_F(ProgressFrame, StatusTextsGoToTheLabelOrTheList)
{
    TProgressFrame* frame = FindOrCreateProgressFrame(&m_owner);
    frame->AddStatusText(QStringLiteral("Connecting"));
    EXPECT_EQ(frame->ProgressText(), QStringLiteral("Connecting"));
    // In the small kind the label shows only the latest text, and an empty text clears it.
    frame->AddStatusText(QString());
    EXPECT_EQ(frame->ProgressText(), QString());

    frame->SetProgressKind(pkExtended);
    frame->AddStatusText(QStringLiteral("one"));
    frame->AddStatusText(QString());
    frame->AddStatusText(QStringLiteral("two"));
    // In the extended kind empty texts are skipped, so only two rows are added, and the label
    // turns bold.
    EXPECT_EQ(list(frame)->topLevelItemCount(), 2);
    EXPECT_TRUE(label(frame)->font().bold());
    frame->ClearStatusTexts();
    EXPECT_EQ(list(frame)->topLevelItemCount(), 0);
}

TEST_F(ProgressFrame, KindSetsTheScaledSizeAndCentresOnTheOwner)
{
    SetScreenPixelsPerInch(144);
    TProgressFrame* frame = FindOrCreateProgressFrame(&m_owner);
    // At 144 DPI the small frame is 578 by 62 and centred with integer division: x = (800 - 578) /
    // 2 = 111.
    EXPECT_EQ(frame->geometry(), QRect((800 - 578) / 2, (600 - 62) / 2, 578, 62));
    EXPECT_TRUE(list(frame)->isHidden());

    // The extended kind makes the frame taller, to 338, and shows the list.
    frame->SetProgressKind(pkExtended);
    EXPECT_EQ(frame->geometry(), QRect((800 - 578) / 2, (600 - 338) / 2, 578, 338));
    EXPECT_FALSE(list(frame)->isHidden());
}

TEST_F(ProgressFrame, SpinnerMovesLabelAndListRightInsideTheBox)
{
    TProgressFrame* frame = FindOrCreateProgressFrame(&m_owner);
    frame->SetProgressKind(pkExtended);
    EXPECT_EQ(label(frame)->x(), 8);
    // Showing the spinner moves the label and the list from x 8 to x 40, while the list's right
    // edge stays 8 pixels inside the frame.
    frame->ShowSpinner(true);
    EXPECT_FALSE(frame->findChild<QWidget*>(QStringLiteral("imgSpinner"))->isHidden());
    EXPECT_EQ(label(frame)->x(), 40);
    EXPECT_EQ(list(frame)->x(), 40);
    EXPECT_EQ(list(frame)->geometry().right() + 1, frame->width() - 8);
}
