/*
 * Tests the button control: its defaults, where glyph and caption are placed, how a group index
 * keeps one button down, and the 100 ms pressed look after a drop-down closes. It also covers skin
 * selection, modal results with handler exceptions sent to the hook, relative fonts, a destroyed
 * image list and binding to an action.
 */
#include "controls/TQZButton.h"
#include "controls/QZButtonSkins.h"
#include "controls/RelativeFont.h"
#include "controls/TQZButtonGlyphPainter.h"
#include "controls/TQZSpeedButtonProperties.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "platform/clock/Clock.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

TEST(TQZButton, NewButtonIsAnOpaqueTabStop120By32)
{
    TQZButton button;
    EXPECT_EQ(button.size(), QSize(120, 32));
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(button.Properties().Transparent());
    EXPECT_EQ(button.Properties().Margin(), -1);
    EXPECT_EQ(button.Properties().Spacing(), 4);
}

TEST(TQZButton, GlyphAndCaptionAreCentredAcrossTheClientArea)
{
    // (21 - 16 + 1) div 2 - 1 = 2 for the glyph, (21 - 13 + 1) div 2 = 4 for the caption.
    const TQZButtonPlacement placement =
        PlaceGlyphAndCaption(QSize(100, 21), QSize(16, 16), QSize(40, 13), blGlyphLeft, 5, 4);
    // With margin 5 the glyph starts at x 5, and the caption starts 4 past the 16-pixel glyph, at
    // 25.
    EXPECT_EQ(placement.GlyphPos, QPoint(5, 2));
    EXPECT_EQ(placement.TextBounds, QRect(25, 4, 40, 13));

    // Margin -1 with Spacing -1 spreads glyph and caption with three equal gaps.
    const TQZButtonPlacement spread =
        PlaceGlyphAndCaption(QSize(100, 20), QSize(16, 16), QSize(40, 13), blGlyphLeft, -1, -1);
    // 100 - 16 - 40 leaves 44 pixels, and three gaps of 44 / 3 = 14 put the glyph at 14 and the
    // caption at 44.
    EXPECT_EQ(spread.GlyphPos.x(), 14);
    EXPECT_EQ(spread.TextBounds.left(), 14 + 16 + 14);

    const TQZButtonPlacement right =
        PlaceGlyphAndCaption(QSize(100, 20), QSize(16, 16), QSize(40, 13), blGlyphRight, 5, 4);
    // On the right, the glyph sits 5 from the edge at 79, and the caption ends 4 before it, so it
    // starts at 35.
    EXPECT_EQ(right.GlyphPos.x(), 100 - 5 - 16);
    EXPECT_EQ(right.TextBounds.left(), 79 - 4 - 40);
}

TEST(TQZButton, MarginBelowMinusOneIsIgnored)
{
    TQZButton button;
    button.Properties().SetMargin(3);
    // -2 is below the lowest accepted margin, so the earlier 3 stands.
    button.Properties().SetMargin(-2);
    EXPECT_EQ(button.Properties().Margin(), 3);
}

TEST(TQZButton, GroupsKeepOneButtonDown)
{
    QWidget form;
    auto* first = new TQZButton(&form);
    auto* second = new TQZButton(&form);
    first->Properties().SetDown(true);
    EXPECT_FALSE(first->Properties().Down()) << "a push button never stays down";

    first->Properties().SetGroupIndex(1);
    second->Properties().SetGroupIndex(1);
    first->Properties().SetDown(true);
    second->Properties().SetDown(true);
    EXPECT_FALSE(first->Properties().Down());
    EXPECT_TRUE(second->Properties().Down());
    second->Properties().SetDown(false);
    EXPECT_TRUE(second->Properties().Down()) << "without AllowAllUp a down button stays down";

    // A click moves the down state back to the first button and returns the second to bsUp.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Properties().Down());
    EXPECT_FALSE(second->Properties().Down());
    EXPECT_EQ(second->GetState(), bsUp);
}

TEST(TQZButton, ClosedDropDownKeepsThePressedLookFor100Ms)
{
    const QDateTime start = QDateTime::currentDateTime();
    // The overridden clock fixes the current time, so the 100 ms limit is checked at 99 and 100 ms
    // without waiting.
    platform::clock::setNowOverride(start);
    TQZButton button;
    button.SetDroppedDown(true);
    button.SetDroppedDown(false);
    platform::clock::setNowOverride(start.addMSecs(99));
    EXPECT_TRUE(button.IsDroppedDown());
    platform::clock::setNowOverride(start.addMSecs(100));
    EXPECT_FALSE(button.IsDroppedDown());
    // The override is global, and it is cleared so later tests read the real clock.
    platform::clock::setNowOverride(std::nullopt);
}

TEST(TQZButton, SkinsArePickedByWhatTheStateMeans)
{
    // Visual states map to skin picture indexes 1 to 5, and only those indexes have a picture.
    EXPECT_EQ(ButtonSkinStateOf(bvsDisabled, true), 2);
    EXPECT_EQ(ButtonSkinStateOf(bvsHot, false), 3);
    EXPECT_EQ(ButtonSkinStateOf(bvsPressed, false), 4);
    EXPECT_EQ(ButtonSkinStateOf(bvsNormal, false), 1);
    EXPECT_EQ(ButtonSkinStateOf(bvsNormal, true), 5);
    for (int state = 1; state <= 5; ++state)
        EXPECT_NE(GetButtonSkinPicture(state), nullptr);
    EXPECT_EQ(GetButtonSkinPicture(6), nullptr);
    // With the last flag set, a down button still reads as disabled; with it clear and the other
    // two set, an up button reads as pressed.
    EXPECT_EQ(ButtonVisualState(bsDown, false, false, true), bvsDisabled);
    EXPECT_EQ(ButtonVisualState(bsUp, true, true, false), bvsPressed);
}

TEST(TQZButton, ClickTellsTheDialogAndSendsHandlerExceptionsToTheHook)
{
    QDialog dialog;
    auto* button = new TQZButton(&dialog);
    button->SetModalResult(QDialog::Accepted);
    QString reported;
    // The hook receives an exception_ptr, so it rethrows it to read the message.
    QZHandleExceptionHook = [&](void*, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const EQZException& e) {
            reported = e.Message();
        }
    };
    button->SetOnClick([](QObject*) { throw EQZException(QStringLiteral("handler failed")); });
    // The handler's throw must not stop Click: the dialog still gets the modal result and the hook
    // gets the exception.
    button->Click();
    // The hook is global and captures a local, so it is cleared before the test ends.
    QZHandleExceptionHook = nullptr;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(reported, QStringLiteral("handler failed"));
}

TEST(TQZButton, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    QWidget form;
    auto* ok = new TQZButton(&form);
    auto* cancel = new TQZButton(&form);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int okClicks = 0;
    int cancelClicks = 0;
    ok->SetOnClick([&](QObject*) { ++okClicks; });
    cancel->SetOnClick([&](QObject*) { ++cancelClicks; });
    form.show();
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 1);
}

TEST(RelativeFont, ScalesOnlyPercentagesAbove10OtherThan100)
{
    QFont font;
    font.setPixelSize(20);
    // 10 and 100 leave 20 pixels as they are; 150 gives 20 × 150 / 100 = 30.
    EXPECT_EQ(RelativeFont(font, 10).pixelSize(), 20);
    EXPECT_EQ(RelativeFont(font, 100).pixelSize(), 20);
    EXPECT_EQ(RelativeFont(font, 150).pixelSize(), 30);
}

TEST(TQZButton, GroupsSkipOtherControlsOfTheParent)
{
    QWidget form;
    new QWidget(&form);
    auto* grouped = new TQZButton(&form);
    new QWidget(&form);
    grouped->Properties().SetGroupIndex(3);
    grouped->Properties().SetDown(true);
    EXPECT_TRUE(grouped->Properties().Down());
}

TEST(TQZButton, DestroyedImageListLeavesTheButtonWithoutGlyphs)
{
    TQZButton button;
    auto glyphs = std::make_unique<TCustomImageList>(16, 16);
    button.Properties().SetImages(glyphs.get());
    EXPECT_EQ(button.Properties().Images(), glyphs.get());
    // Deleting the list clears the button's pointer, and the grab then paints without glyphs.
    glyphs.reset();
    EXPECT_EQ(button.Properties().Images(), nullptr);
    button.grab();
}

TEST(TQZButton, ActionSetsCaptionStateAndDownOfAGroupButton)
{
    QWidget form;
    auto* button = new TQZButton(&form);
    button->Properties().SetGroupIndex(2);
    button->Properties().SetAllowAllUp(true);
    QAction action(QStringLiteral("&Bold"));
    action.setCheckable(true);
    // The action supplies the caption, its checked state drives Down of this AllowAllUp group
    // button, its enabled state drives the button's, and Click triggers it once.
    button->SetAction(&action);
    EXPECT_EQ(button->Caption(), QStringLiteral("&Bold"));
    action.setChecked(true);
    EXPECT_TRUE(button->Properties().Down());
    action.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    action.setEnabled(true);
    button->Click();
    EXPECT_EQ(triggered, 1);
}
