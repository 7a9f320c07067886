/*
 * Combo box whose list items can take a fixed height and whose popup can be wider than the
 * control. The delegate reads DefaultHeight and ItemHeight from the combo each time an item is
 * sized, so changes take effect on the next layout of the list. ItemHeight is reset to the font's
 * text height plus 2 at construction and on every font change.
 */
#include "controls/TQZComboBox.h"

#include "controls/TQZButtonGlyphPainter.h"
#include "gfx/SystemColors.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    explicit ItemHeightDelegate(TQZComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only with DefaultHeight on does ItemHeight replace the style's own item height.
        if (m_combo->DefaultHeight())
            size.setHeight(m_combo->ItemHeight());
        return size;
    }

private:
    TQZComboBox* m_combo;
};

} // namespace

TQZComboBox::TQZComboBox(QWidget* AOwner) : QComboBox(AOwner)
{
    FItemHeight = TextItemHeight();
    setItemDelegate(new ItemHeightDelegate(this));
}

int TQZComboBox::TextItemHeight() const
{
    return fontMetrics().height() + 2;
}

void TQZComboBox::SetDropDownWidth(int Value)
{
    if (Value == 0)
        return;
    // The stored width is at least the control's width at the time it is set.
    FDropDownWidth = std::max(Value, width());
    view()->setMinimumWidth(FDropDownWidth);
}

void TQZComboBox::SetDefaultHeight(bool Value)
{
    FDefaultHeight = Value;
}

void TQZComboBox::SetFlat(bool Value)
{
    if (FFlat == Value)
        return;
    FFlat = Value;
    update();
}

void TQZComboBox::SetItemHeight(int Value)
{
    FItemHeight = Value;
}

void TQZComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // A font change discards any height given through SetItemHeight.
    if (event->type() == QEvent::FontChange)
        FItemHeight = TextItemHeight();
}

void TQZComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // The extra frame is drawn only for flat combos while button styles are off.
    if (!FFlat || ButtonStylesEnabled())
        return;
    QPainter painter(this);
    painter.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // A 2-pixel window-coloured line drawn inside the shadow outline covers the inner edge of the
    // standard frame.
    painter.setPen(QPen(gfx::systemQColor(gfx::COLOR_WINDOW), 2));
    painter.drawRect(rect().adjusted(2, 2, -2, -2));
}

void TQZComboBox::showPopup()
{
    // Checked again when the popup opens, since the control may have grown after SetDropDownWidth.
    if (FDropDownWidth > 0)
        view()->setMinimumWidth(std::max(FDropDownWidth, width()));
    QComboBox::showPopup();
}
