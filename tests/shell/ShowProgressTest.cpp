/*
 * Tests the progress window that StartProgress opens, ShowProgressInfo fills in and EndProgress
 * closes. Each test gets its own registry, seeded empty through ShellTestRegistry, so a stored
 * window position can be seen. TearDown ends every open level, zeroes the nesting count and clears
 * the question hook. Without that, a failing test would leave a window, a count or a hook behind
 * for the next test.
 */
#include "core/QZHooks.h"
#include "shell/QZFormPosition.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "shell/uShowProgress.h"
#include "tests/shell/ShellTestRegistry.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class ShowProgress : public ShellTestRegistry
{
protected:
    void SetUp() override
    {
        ShellTestRegistry::SetUp();
        useSeed("empty");
    }
    void TearDown() override
    {
        // Each StartProgress needs its own EndProgress, so one call is not enough after nested
        // starts.
        while (ProgressWindow())
            EndProgress();
        // An EndProgress without a window still counts down, as the nesting test shows with -1, so
        // the count is reset here as well.
        ProgressState().Nesting = 0;
        QZAskQuestionHook = nullptr;
        ShellTestRegistry::TearDown();
    }

    static bool report(const QString& task, const QString& info, int percent)
    {
        bool proceed = true;
        // The answer comes back through the reference argument; report returns it so a test can
        // check whether the operation may go on.
        ShowProgressInfo(task, info, percent, proceed);
        return proceed;
    }
    static bool positionStored()
    {
        // The window's position is kept under the screen layout key, so its presence tells whether
        // the window saved itself when it closed.
        return RegistryValueExists(RegistryRootKey + GetScreenLayoutKey(),
                                   QStringLiteral("FrmShowProgress_Pos"));
    }
};

} // namespace

TEST(ProgressState, TaskShowsItsPercentageOnlyBetweenTheEnds)
{
    // The percentage is added only strictly between 0 and 100; 0, 100 and -1 below all give the
    // bare task.
    EXPECT_EQ(TQZProgressState::TaskCaption(QStringLiteral("Copy"), 50), QStringLiteral("Copy (50%)"));
    EXPECT_EQ(TQZProgressState::TaskCaption(QStringLiteral("Copy"), 0), QStringLiteral("Copy"));
    EXPECT_EQ(TQZProgressState::TaskCaption(QStringLiteral("Copy"), 100), QStringLiteral("Copy"));
    EXPECT_EQ(TQZProgressState::TaskCaption(QStringLiteral("Copy"), -1), QStringLiteral("Copy"));
}

TEST_F(ShowProgress, ReportsUpdateTheTextsAndANullTaskKeepsTheLastOne)
{
    StartProgress(true);
    TFrmShowProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->StopButton()->isEnabled());
    EXPECT_EQ(window->StopButton()->text(), QStringLiteral("Stop"));

    // Nobody has pressed Stop yet, so the report answers that the operation may go on.
    EXPECT_TRUE(report(QStringLiteral("Copy"), QStringLiteral("topics/a.xml"), 50));
    EXPECT_EQ(window->TaskText(), QStringLiteral("Copy (50%)"));
    EXPECT_EQ(window->InfoText(), QStringLiteral("topics/a.xml"));
    EXPECT_EQ(window->ProgressBarPos(), 50);
    // A null task keeps "Copy" but takes the new percentage 40, and a null info keeps
    // "topics/a.xml".
    report(QString(), QString(), 40);
    EXPECT_EQ(window->TaskText(), QStringLiteral("Copy (40%)"));
    EXPECT_EQ(window->InfoText(), QStringLiteral("topics/a.xml"));
    // A percentage of -1 leaves both the bar at 40 and the caption as they were.
    report(QString(), QStringLiteral("topics/b.xml"), -1);
    EXPECT_EQ(window->TaskText(), QStringLiteral("Copy (40%)"));
    EXPECT_EQ(window->ProgressBarPos(), 40);
    // At 100 the caption loses its percentage, and a later null task with 0 keeps the bare "Copy".
    report(QStringLiteral("Copy"), QString(), 100);
    EXPECT_EQ(window->TaskText(), QStringLiteral("Copy"));
    report(QString(), QString(), 0);
    EXPECT_EQ(window->TaskText(), QStringLiteral("Copy"));
}

TEST_F(ShowProgress, NestedStartsShareOneWindowThatBlocksTheOthers)
{
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Elsewhere"), &other);
    other.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Through the window system, where modality decides which window takes input.
    const auto clickElsewhere = [&] {
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&other, button->rect().center()));
    };

    StartProgress(false);
    TFrmShowProgress* window = ProgressWindow();
    // The nested start returns the same window, and its Stop button stays disabled, so the first
    // start's false still holds.
    StartProgress(true);
    EXPECT_EQ(ProgressWindow(), window);
    EXPECT_FALSE(window->StopButton()->isEnabled());
    // The window is the active modal widget, so the click on the other window below is not
    // delivered.
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    clickElsewhere();
    EXPECT_EQ(clicks.count(), 0);

    // The first end only lowers the nesting count; the window stays until the outermost end.
    EndProgress();
    EXPECT_EQ(ProgressWindow(), window);
    EndProgress();
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    clickElsewhere();
    EXPECT_EQ(clicks.count(), 1);
    // A window that was not stopped keeps no position.
    EXPECT_FALSE(positionStored());

    // An end without a window only counts down; the next window resets the count.
    EndProgress();
    EXPECT_EQ(ProgressState().Nesting, -1);
}

TEST_F(ShowProgress, StopAsksAndOnlyYesStopsTheOperation)
{
    QStringList questions;
    // The hook returns a 1-based button number: 2 is "No" and leaves the operation running, 1 is
    // "Yes".
    int answer = 2;
    QZAskQuestionHook = [&](void*, int, const QString&, const QStringList& buttons, const QString& text) {
        questions << text + u' ' + buttons.join(u'/');
        return answer;
    };
    StartProgress(true);
    TFrmShowProgress* window = ProgressWindow();
    report(QStringLiteral("Copy"), QStringLiteral("a"), 10);

    window->StopButton()->click();
    EXPECT_EQ(questions, QStringList({QStringLiteral("Do you want to stop the current action? Yes/No")}));
    // After "No" the report still allows the operation, and Stop can be pressed again.
    EXPECT_TRUE(report(QString(), QString(), 20));
    EXPECT_TRUE(window->StopButton()->isEnabled());

    answer = 1;
    window->StopButton()->click();
    // After "Yes" the button is disabled, and each later report returns false and shows the
    // canceling texts, whether or not it has a percentage.
    EXPECT_FALSE(window->StopButton()->isEnabled());
    for (int percent : {30, -1}) {
        EXPECT_FALSE(report(QStringLiteral("Copy"), QStringLiteral("b"), percent));
        EXPECT_EQ(window->TaskText(), QStringLiteral("Canceling ..."));
        EXPECT_EQ(window->InfoText(), QStringLiteral("Please wait a moment."));
    }
    EndProgress();
    // Unlike the unstopped window in the nesting test, a stopped window stores its position when
    // it ends.
    EXPECT_TRUE(positionStored());
}

TEST_F(ShowProgress, TheOperationMayEndWhileTheStopQuestionWaits)
{
    // The operation ends while the question is still open, and then the answer "Yes" arrives for a
    // window that is already gone.
    QZAskQuestionHook = [](void*, int, const QString&, const QStringList&, const QString&) {
        EndProgress();
        return 1;
    };
    StartProgress(true);
    // QPointer becomes null once the window is deleted, which lets the test see the deletion.
    QPointer<TFrmShowProgress> window = ProgressWindow();
    window->StopButton()->click();
    EXPECT_EQ(ProgressWindow(), nullptr);
    // Deferred deletions run only when their posted events are processed, so they are forced here
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
