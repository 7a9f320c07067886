/*
 * Checks which key presses THotKeyEdit accepts as a hot key. Each case starts a fresh edit at
 * Ctrl+A, sends one key click, and compares both the stored code built from the ShortCut flags and
 * the shown text.
 */
#include "mt/ui/QZHotKeyEdit.h"

#include "gfx/ShortCutKeys.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(MtUiHotKeyEdit, KeysWithoutCtrlOrWithShiftOrAltAloneAreRefused)
{
    const qint32 before = ShortCutCtrl | 'A';
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint32 hotKey;
    } cases[] = {
        {Qt::Key_T, Qt::NoModifier, before},
        {Qt::Key_T, Qt::ShiftModifier, before},
        {Qt::Key_T, Qt::AltModifier, before},
        {Qt::Key_F5, Qt::NoModifier, before},
        {Qt::Key_T, Qt::ControlModifier, ShortCutCtrl | 'T'},
        {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier, ShortCutCtrl | ShortCutShift | 'T'},
        {Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier, ShortCutAlt | ShortCutShift | 'T'},
        {Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, ShortCutCtrl | ShortCutAlt | 0x74},
        {Qt::Key_Backspace, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        THotKeyEdit edit;
        edit.SetHotKey(before);
        QTest::keyClick(&edit, c.key, c.modifiers);
        EXPECT_EQ(edit.HotKey(), c.hotKey) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(edit.text(), c.hotKey ? ShortCutToKeySequence(c.hotKey).toString(QKeySequence::NativeText)
                                        : QStringLiteral("None"));
    }
}
