/*
 * Lays out a row of push buttons that share the bar's width equally, with an optional fixed-width
 * narrow button at the right end. Buttons are children of the bar and are kept in FButtons. Each
 * add and each resize re-runs PlaceButtons, which splits the width left over after the margins and
 * the narrow button among the ordinary buttons. sizeHint instead sums the buttons' preferred
 * widths and takes the tallest height.
 */
#include "mt/ui/QZGlossaryButtonBar.h"

#include "gfx/ScreenDPI.h"

#include <QPushButton>

TGlossaryButtonBar::TGlossaryButtonBar(QWidget* AParent) : QWidget(AParent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QPushButton* TGlossaryButtonBar::AddButton(const QString& ACaption)
{
    FButtons.push_back(new QPushButton(ACaption, this));
    PlaceButtons();
    return FButtons.back();
}

QPushButton* TGlossaryButtonBar::AddNarrowButton(const QString& ACaption)
{
    FNarrowButton = new QPushButton(ACaption, this);
    // The width is the button's height hint plus both margins, which keeps the button about
    // square; for example, a height hint of 24 with a margin of 4 gives a width of 32.
    FNarrowButton->setFixedWidth(FNarrowButton->sizeHint().height() + 2 * Margin());
    PlaceButtons();
    return FNarrowButton;
}

int TGlossaryButtonBar::Margin()
{
    return ScaleToScreenDPI(4);
}

QSize TGlossaryButtonBar::sizeHint() const
{
    int width = Margin();
    int height = 0;
    for (const QPushButton* button : FButtons) {
        width += button->sizeHint().width() + Margin();
        height = qMax(height, button->sizeHint().height());
    }
    // This uses the fixed width set in AddNarrowButton rather than a size hint.
    if (FNarrowButton)
        width += FNarrowButton->width() + Margin();
    return {width, height + 2 * Margin()};
}

void TGlossaryButtonBar::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceButtons();
}

void TGlossaryButtonBar::PlaceButtons()
{
    // With no ordinary button nothing is placed, not even the narrow button; this also keeps count
    // from being zero in the division below.
    if (FButtons.empty())
        return;
    const int margin = Margin();
    const int count = int(FButtons.size());
    const int narrowWidth = FNarrowButton ? FNarrowButton->width() + margin : 0;
    // For example, width 300, narrow 32 + 4 = 36, two buttons and margin 4 give (300 - 36 - 12) /
    // 2 = 126; pixels lost to integer division are left at the right end.
    const int buttonWidth = (width() - narrowWidth - (count + 1) * margin) / count;
    const int buttonHeight = height() - 2 * margin;
    int left = margin;
    for (QPushButton* button : FButtons) {
        button->setGeometry(left, margin, buttonWidth, buttonHeight);
        left += buttonWidth + margin;
    }
    if (FNarrowButton)
        FNarrowButton->setGeometry(left, margin, FNarrowButton->width(), buttonHeight);
}
