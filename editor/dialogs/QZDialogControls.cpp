/*
 * Helpers shared by the object dialogs. They create a spin edit, read a number from a link's data,
 * show and parse margin text, pick an alignment, and fill a style-class combo and mark its text.
 */
#include "editor/dialogs/QZDialogControls.h"

#include "controls/TBRKSpinEdit.h"
#include "project/styles/QZStyleValues.h"
#include "topic/QZLink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

TBRKSpinEdit* NewDialogSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax)
{
    auto* edit = new TBRKSpinEdit(AParent);
    edit->setObjectName(AName);
    edit->SetMin(AMin);
    edit->SetMax(AMax);
    edit->SetWantReturns(false);
    return edit;
}

int LinkDataNumber(const TQZLink& ALink, const QString& AName, int ADefault)
{
    bool isNumber = false;
    const int value = ALink.DataValue(AName).toInt(&isNumber);
    // A value that does not fully parse gives ADefault: "12" gives 12, and "12px" gives ADefault.
    return isNumber ? value : ADefault;
}

QString PaddingFieldText(const TQZRect& APadding)
{
    // Four equal sides show as one number, such as "4"; otherwise the order is top, right, bottom,
    // left, as in "1 2 3 4".
    if (APadding.Top == APadding.Right && APadding.Top == APadding.Bottom && APadding.Top == APadding.Left)
        return QString::number(APadding.Top);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(APadding.Top)
        .arg(APadding.Right)
        .arg(APadding.Bottom)
        .arg(APadding.Left);
}

TQZRect PaddingFieldValue(const QLineEdit& AEdit)
{
    // The text is trimmed and converted to Latin-1 before parsing, and an empty TQZRect is the
    // fallback.
    return StrToPaddingRect(AEdit.text().trimmed().toLatin1(), TQZRect());
}

void SelectObjectAlignment(QComboBox& ACombo, int AValue)
{
    // Values outside 0 to 2 are clamped, so -1 selects 0 and 5 selects 2.
    ACombo.setCurrentIndex(std::clamp(AValue, 0, 2));
}

void FillStyleClassCombo(QComboBox& ACombo, const QStringList& AStyles)
{
    const QString text = ACombo.currentText();
    ACombo.clear();
    ACombo.addItems(AStyles);
    // clear() also empties the edit text of an editable combo, so the text is restored after the
    // items are added.
    ACombo.setEditText(text);
    int width = ACombo.width();
    for (const QString& name : AStyles)
        width = std::max(width, ACombo.fontMetrics().horizontalAdvance(name));
    // The list is at least as wide as the combo, and the scroll bar's width is added so that the
    // widest name is not covered.
    ACombo.view()->setMinimumWidth(width + ACombo.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void MarkUnlistedStyleClass(QComboBox& ACombo)
{
    QPalette palette = ACombo.palette();
    // findText matches the exact text with case by default, so a name that differs only in case
    // shows red.
    const bool listed = ACombo.findText(ACombo.currentText()) >= 0;
    palette.setColor(QPalette::Text,
                     listed ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
    ACombo.setPalette(palette);
}
