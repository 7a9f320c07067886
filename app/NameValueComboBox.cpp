/*
 * Stores each item as a single "name=value" text and splits it at the first "=" when read. The
 * delegate shows only the value in the open list and paintEvent does the same for the closed box,
 * while ItemName gives the program the name. The delegate holds a reference to the box's height
 * field, so SetItemHeight takes effect without the delegate being told.
 */
#include "app/NameValueComboBox.h"

#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

QString ValueOfNameValue(const QString& AText)
{
    const qsizetype separator = AText.indexOf(u'=');
    // Text without "=" has no value and shows as an empty item.
    return separator < 0 ? QString() : AText.mid(separator + 1);
}

// Draws the value of an item in the open list.
class TNameValueItemDelegate : public QStyledItemDelegate
{
public:
    TNameValueItemDelegate(const int& AItemHeight, QObject* AParent)
        : QStyledItemDelegate(AParent), FItemHeight(AItemHeight)
    {}

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // A height of 0 or less keeps the height the style gives.
        return FItemHeight > 0 ? QSize(size.width(), FItemHeight) : size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        AOption->text = ValueOfNameValue(AOption->text);
    }

private:
    // Refers to the combo box's own field; the box is the delegate's parent.
    const int& FItemHeight;
};

} // namespace

TNameValueComboBox::TNameValueComboBox(QWidget* AParent) : QComboBox(AParent)
{
    setItemDelegate(new TNameValueItemDelegate(FItemHeight, this));
}

void TNameValueComboBox::AddNameValue(const QString& AName, const QString& AValue)
{
    addItem(AName + u'=' + AValue);
}

QString TNameValueComboBox::ItemName(int AIndex) const
{
    const QString text = itemText(AIndex);
    const qsizetype separator = text.indexOf(u'=');
    // Text without "=" is all name.
    return separator < 0 ? text : text.left(separator);
}

QString TNameValueComboBox::ItemValue(int AIndex) const
{
    return ValueOfNameValue(itemText(AIndex));
}

bool TNameValueComboBox::SelectName(const QString& AName)
{
    for (int index = 0; index < count(); ++index) {
        if (ItemName(index) == AName) {
            setCurrentIndex(index);
            return true;
        }
    }
    // Index -1 leaves no item current.
    setCurrentIndex(-1);
    return false;
}

void TNameValueComboBox::SetItemHeight(int AHeight)
{
    FItemHeight = AHeight;
}

void TNameValueComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The closed box shows the value, or nothing when no item is current.
    option.currentText = currentIndex() < 0 ? QString() : ItemValue(currentIndex());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
