/*
 * Checks that a button bar gives its three buttons equal widths with a screen-scaled margin around
 * and between them, leaving room at the end for an optional narrow button.
 */
#include "mt/ui/QZGlossaryButtonBar.h"

#include "gfx/ScreenDPI.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(MtUiGlossaryButtonBar, ButtonsShareTheWidthBesideTheNarrowOne)
{
    for (const bool narrow : {false, true}) {
        TGlossaryButtonBar bar;
        const QList<QPushButton*> buttons{bar.AddButton(QStringLiteral("New")),
                                          bar.AddButton(QStringLiteral("Edit")),
                                          bar.AddButton(QStringLiteral("Delete"))};
        QPushButton* refresh = narrow ? bar.AddNarrowButton(QStringLiteral("\u21BB")) : nullptr;
        bar.resize(400, 40);
        bar.show();

        const int margin = ScaleToScreenDPI(4);
        // There are four margins without the narrow button and five with it. At a margin of 4
        // without it: (400 - 16) / 3 = 128, so the buttons sit at 4, 136 and 268.
        const int width = (400 - (narrow ? refresh->width() : 0) - (narrow ? 5 : 4) * margin) / 3;
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(buttons[index]->x(), margin + index * (width + margin)) << narrow;
            EXPECT_EQ(buttons[index]->width(), width) << narrow;
        }
        if (refresh) {
            EXPECT_EQ(refresh->x(), margin + 3 * (width + margin));
        }
    }
}
