/*
 * Keeps a free-text value beside the items of a combo box. SetValue stores the value and selects
 * the item with exactly that text, or clears the selection; paintEvent then shows the stored value
 * in red while nothing is selected.
 */
#include "controls/TQZTntComboBox.h"

#include <QAbstractItemView>
#include <QStylePainter>

TQZTntComboBox::TQZTntComboBox(QWidget* AOwner) : QComboBox(AOwner)
{
    setMaxVisibleItems(8);
}

QString TQZTntComboBox::Value() const
{
    return currentIndex() >= 0 ? currentText() : FValue;
}

void TQZTntComboBox::SetValue(const QString& AValue)
{
    if (FValue != AValue)
        FValue = AValue;
    // The match is exact and case-sensitive; when nothing matches, the index becomes -1 and the
    // free value is shown.
    setCurrentIndex(findText(AValue, Qt::MatchExactly | Qt::MatchCaseSensitive));
    update();
}

void TQZTntComboBox::SetDropDownWidth(int Value)
{
    if (Value == 0)
        return;
    // A width of 0 is ignored, and the list is never narrower than the box: asking for 100 on a
    // 150-pixel box gives 150.
    FDropDownWidth = std::max(Value, width());
    view()->setMinimumWidth(FDropDownWidth);
}

bool TQZTntComboBox::ShowsFreeValue() const
{
    return currentIndex() < 0 && count() > 0;
}

void TQZTntComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (ShowsFreeValue()) {
        // The frame is drawn first; the label then shows the stored value in red instead of the
        // empty current text.
        option.currentText = FValue;
        option.palette.setColor(QPalette::ButtonText, Qt::red);
        option.palette.setColor(QPalette::Text, Qt::red);
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
