/*
 * Checks that accepting the preferences dialog changes the topic editor of a session that is
 * already open, with no reopening. It also checks that a session opened later starts its header
 * and text views on both sides at the zoom already stored in the user settings. Each dialog is
 * answered through a WhenModalOpens handler that is registered before PreferencesClick opens the
 * dialog.
 */
#include "MainWindowFixture.h"

#include "app/uPreferences.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZUserRegSettings.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/view/QZRichView.h"

#include <QCheckBox>
#include <QSpinBox>

TEST_F(MainWindowFixture, PreferencesReachTheTopicEditorOfAnOpenSessionAtOnce)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    const auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    TQZRichView& text = *editor->EditorFromSide(1)->TEXT;
    // The demo session starts at 100 %, so the document's pixels per inch equal the screen's; the
    // later factor-two check depends on this baseline.
    ASSERT_EQ(text.DocumentPixelsPerInch(), ScreenPixelsPerInch());

    // The handler runs once the dialog is shown modally, so it has to be registered before
    // PreferencesClick, which does not return until the dialog closes.
    WhenModalOpens<TFrmPreferences>([](TFrmPreferences* dialog) {
        dialog->edEditorZoom->setValue(200);
        dialog->cbShowSymbols->setChecked(true);
        dialog->cbShowSpaces->setChecked(true);
        dialog->cbTableGridlines->setChecked(false);
        dialog->accept();
    });
    window.PreferencesClick();

    // A zoom of 200 doubles the document resolution: on a 96 dpi screen the view reports 192.
    EXPECT_EQ(text.DocumentPixelsPerInch(), 2 * ScreenPixelsPerInch());
    EXPECT_TRUE(text.ShowSpecialCharacters());
    EXPECT_TRUE(rv::VisibleSpecialCharacters().Contains(rv::rvscSpace));
    // With gridlines off, the grid colour is expected to be the editor palette's button face
    // colour, split into its red, green and blue parts.
    const QColor face = editor->palette().button().color();
    EXPECT_EQ(text.Style().GridColor, rv::RGBColor(face.red(), face.green(), face.blue()));

    // The second round leaves the other boxes alone and checks that only zoom and the space mark
    // go back.
    WhenModalOpens<TFrmPreferences>([](TFrmPreferences* dialog) {
        dialog->edEditorZoom->setValue(100);
        dialog->cbShowSpaces->setChecked(false);
        dialog->accept();
    });
    window.PreferencesClick();
    EXPECT_EQ(text.DocumentPixelsPerInch(), ScreenPixelsPerInch());
    EXPECT_FALSE(rv::VisibleSpecialCharacters().Contains(rv::rvscSpace));
}

TEST_F(MainWindowFixture, ASessionOpensItsTopicEditorAtTheStoredZoom)
{
    OpenWindow();
    // The zoom is set after the window opens and before the session exists, so only the session's
    // new editors can take it up.
    UserSettings->EditorZoom = 150;
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    const auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    for (int side : {0, 1}) {
        EXPECT_EQ(editor->EditorFromSide(side)->HEADER->DocumentPixelsPerInch(),
                  ScreenPixelsPerInch() * 3 / 2);
        EXPECT_EQ(editor->EditorFromSide(side)->TEXT->DocumentPixelsPerInch(), ScreenPixelsPerInch() * 3 / 2);
    }
}
