/*
 * Tests TaskDialog: how the kind number picks the icon, how the two characters backslash and n
 * become line breaks, and how a caption with a break becomes a command link. It also checks that
 * Execute answers with a 1-based button number, or 0 when the dialog closes without one.
 * WhenModalOpens registers an action that receives the dialog once it is shown modally, and this
 * is how these tests answer Execute. The last test routes DoAskQuestion and DoShowMessage through
 * AppAskQuestion and AppShowMessage to a shown dialog.
 */
#include "shell/TaskDialog.h"
#include "core/QZHooks.h"
#include "shell/QZMessageHooks.h"
#include "tests/support/TModalDialogDriver.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TaskDialog, IconsFollowTheKindAndBackslashNBreaksLines)
{
    // Kind 2000 gives a warning and 3000 an error; 0 and 1000 both give information.
    EXPECT_EQ(TaskDialog::IconForKind(2000), tdiWarning);
    EXPECT_EQ(TaskDialog::IconForKind(3000), tdiError);
    EXPECT_EQ(TaskDialog::IconForKind(0), tdiInformation);
    EXPECT_EQ(TaskDialog::IconForKind(1000), tdiInformation);
    EXPECT_EQ(TaskDialog::WithLineBreaks(QStringLiteral("one\\ntwo")), QStringLiteral("one\ntwo"));
}

TEST(TaskDialog, CaptionsWithABreakBecomeCommandLinksWithTheirNote)
{
    TaskDialog dialog;
    dialog.SetText(QStringLiteral("The folder is not in the search path.\\n\\nCopy or add it."));
    // AddButton numbers buttons from 1 in the order they are added.
    EXPECT_EQ(dialog.AddButton(QStringLiteral("Copy file\\nCopies the file to the first folder")), 1);
    EXPECT_EQ(dialog.AddButton(QStringLiteral("Cancel")), 2);

    EXPECT_EQ(dialog.Text(), QStringLiteral("The folder is not in the search path.\n\nCopy or add it."));
    // The part after the break becomes the link's description, while a caption without a break
    // stays a plain button.
    auto* link = qobject_cast<QCommandLinkButton*>(dialog.Button(1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("Copy file"));
    EXPECT_EQ(link->description(), QStringLiteral("Copies the file to the first folder"));
    EXPECT_EQ(qobject_cast<QCommandLinkButton*>(dialog.Button(2)), nullptr);
    // A number that no button has gives null.
    EXPECT_EQ(dialog.Button(3), nullptr);
}

TEST(TaskDialog, AnswersTheChosenButtonAndZeroWhenClosedWithoutOne)
{
    TaskDialog dialog;
    dialog.AddButton(QStringLiteral("Yes"));
    dialog.AddButton(QStringLiteral("No"));
    WhenModalOpens<TaskDialog>([](TaskDialog* shown) { shown->Button(2)->click(); });
    EXPECT_EQ(dialog.Execute(), 2);
    WhenModalOpens<TaskDialog>([](TaskDialog* shown) { shown->close(); });
    // Closing or rejecting the dialog both answer 0, not a button number.
    EXPECT_EQ(dialog.Execute(), 0);
    WhenModalOpens<TaskDialog>([](TaskDialog* shown) { shown->reject(); });
    EXPECT_EQ(dialog.Execute(), 0);
}

TEST(TaskDialog, LowerLayersAskAndTellThroughTheHooks)
{
    QZAskQuestionHook = AppAskQuestion;
    QZShowMessageHook = AppShowMessage;
    TaskDialog* asked = nullptr;
    QString window;
    WhenModalOpens<TaskDialog>([&](TaskDialog* shown) {
        asked = shown;
        window = shown->windowTitle();
        EXPECT_EQ(shown->Icon(), tdiError);
        EXPECT_EQ(shown->ButtonCount(), 2);
        shown->Button(1)->click();
    });
    // Kind 3000 shows an error icon with one button per caption, and the clicked button's number 1
    // is returned.
    EXPECT_EQ(DoAskQuestion(nullptr, 3000, QStringLiteral("Overwrite File"),
                            {QStringLiteral("Overwrite file and continue"), QStringLiteral("Cancel")},
                            QStringLiteral("File \"a.txt\" already exists. Do you want to overwrite it?")),
              1);
    EXPECT_NE(asked, nullptr);
    EXPECT_EQ(window, QStringLiteral("Overwrite File"));

    QString told;
    WhenModalOpens<TaskDialog>([&](TaskDialog* shown) {
        told = shown->Text();
        EXPECT_EQ(shown->Icon(), tdiWarning);
        EXPECT_EQ(shown->Button(1)->text(), QStringLiteral("OK"));
        shown->Button(1)->click();
    });
    // A message with kind 2000 shows a warning with a single OK button and its text broken into
    // lines.
    DoShowMessage(nullptr, 2000, QStringLiteral("Careful\\nnow"));
    EXPECT_EQ(told, QStringLiteral("Careful\nnow"));
    // The hooks are global, so they are cleared for the tests that follow.
    QZAskQuestionHook = nullptr;
    QZShowMessageHook = nullptr;
}
