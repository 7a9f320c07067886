/*
 * Checks conversion between stored shortcut values and Qt key sequences. In a stored value, 0x2000
 * is Shift, 0x4000 Ctrl and 0x8000 Alt, and the low byte is a key code, as the cases show: 0x70 is
 * F1, 0x73 F4 and 0x64 Num+4. Keys with no counterpart on the other side convert to nothing.
 */
#include "gfx/ShortCutKeys.h"

#include <gtest/gtest.h>

TEST(ShortCutKeys, StoredShortCutsAndKeySequencesConvertBothWays)
{
    const struct
    {
        qint32 shortCut;
        const char* sequence;
    } cases[] = {
        {0x4000 | 'T', "Ctrl+T"},
        {0x4000 | 0x2000 | '1', "Ctrl+Shift+1"},
        {0x8000 | 0x4000 | 0x73, "Ctrl+Alt+F4"},
        {0x2000 | 0x87, "Shift+F24"},
        {0x4000 | 0x0D, "Ctrl+Return"},
        {0x4000 | 0x2E, "Ctrl+Del"},
        {0x4000 | 0x64, "Ctrl+Num+4"},
        {0x4000 | 0x6B, "Ctrl+Num++"},
        {0x4000 | 0xBD, "Ctrl+-"},
        {0x4000 | 0xDE, "Ctrl+'"},
        {0x70, "F1"},
    };
    // Each case must convert both ways and come back to exactly the same value.
    for (const auto& c : cases) {
        const QKeySequence sequence = ShortCutToKeySequence(c.shortCut);
        EXPECT_EQ(sequence.toString(QKeySequence::PortableText), QString::fromLatin1(c.sequence))
            << c.shortCut;
        EXPECT_EQ(KeySequenceToShortCut(sequence), c.shortCut) << c.sequence;
    }
}

TEST(ShortCutKeys, NoneAndKeysWithoutACounterpartGiveNothing)
{
    EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
    // Key code 0x07 has no Qt key, so the sequence is empty, yet the single combination still
    // keeps the Ctrl modifier.
    EXPECT_TRUE(ShortCutToKeySequence(0x4000 | 0x07).isEmpty());
    EXPECT_EQ(ShortCutToKeyCombination(0x4000 | 0x07).keyboardModifiers(), Qt::ControlModifier);
    EXPECT_EQ(KeySequenceToShortCut(QKeySequence()), 0);
    // Volume Up has no stored key code, so even with Ctrl the result is 0.
    EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_VolumeUp)), 0);
}

TEST(ShortCutKeys, ShiftedSymbolsAreStoredAsTheirKeys)
{
    // Qt reports Shift+1 as Key_Exclam and Shift+Tab as Key_Backtab; both are stored as the
    // unshifted key, '1' and 0x09, with Shift kept.
    EXPECT_EQ(
        KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Exclam)),
        0x4000 | 0x2000 | '1');
    EXPECT_EQ(
        KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)),
        0x4000 | 0x2000 | 0x09);
}
