/*
 * Checks that a wrapped caption label with word ellipsis shortens its text by whole words to fit
 * unless auto-size is on, and that a plain label's own style and colour reach only its drawing
 * font and colour.
 */
#include "controls/TQZCaptionLabel.h"
#include "controls/TQZLabel.h"

#include <gtest/gtest.h>

TEST(TQZCaptionLabel, WrappedCaptionIsShortenedWordByWord)
{
    TQZCaptionLabel label;
    label.SetAutoSize(false);
    label.setWordWrap(true);
    label.SetEllipsisPosition(epWordEllipsis);
    label.setText(QStringLiteral("one two three four five six seven eight nine ten"));
    const int line = label.fontMetrics().height();
    // The rectangle is one line high and a little wider than "one two three", so at most those
    // words fit before the "...".
    const QString shown = label.DisplayText(
        QRect(0, 0, label.fontMetrics().horizontalAdvance(QStringLiteral("one two three")) + 4, line));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(QStringLiteral("one two three four").startsWith(shown.chopped(3)));
    label.SetAutoSize(true);
    EXPECT_EQ(label.DisplayText(QRect(0, 0, 10, line)), label.text());
}

TEST(TQZLabel, OwnStyleAndColourApplyOnlyWhileDrawing)
{
    TQZLabel label;
    EXPECT_EQ(label.DrawingFont(), label.font());
    rv::TFontStyles bold;
    bold.Include(rv::fsBold);
    label.SetFontStyle(bold);
    label.SetFontColor(rv::RGBColor(0, 0x66, 0xCC));
    EXPECT_TRUE(label.DrawingFont().bold());
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.DrawingColor(), QColor(0, 0x66, 0xCC));
}
