/*
 * Supplies the in-place editors: each edit link makes an editor widget, puts the cell text into it
 * and reads the text back. CreateEditLink looks a link up by name in a fixed registry holding
 * "Combo" and "Memo". Clone copies a link for another use. Editor texts use CR LF line breaks, and
 * the memo converts to and from the LF its widget uses.
 */
#include "controls/trees/TVTEditLink.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace {

using TEditLinkFactory = std::function<std::unique_ptr<TCustomEditLink>()>;

const QHash<QString, TEditLinkFactory>& registry()
{
    // Built on first use and shared afterwards; any other name has no link.
    static const QHash<QString, TEditLinkFactory> links = {
        {QStringLiteral("Combo"),
         [] {
             return std::make_unique<TComboEditLink>();
         }},
        {QStringLiteral("Memo"),
         [] {
             return std::make_unique<TMemoEditLink>();
         }},
    };
    return links;
}

// Hands the drawing and measuring of a combo box's items to its custom draw.
class ComboItemDelegate : public QStyledItemDelegate
{
public:
    ComboItemDelegate(QComboBox* Combo, IComboCustomDraw* Draw)
        : QStyledItemDelegate(Combo), FCombo(Combo), FDraw(Draw)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The custom draw paints the whole item, including the selection state from option.state.
        FDraw->ComboDrawItem(FCombo, *painter, index.row(), option.rect, option.state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The measured height starts from the default size, and the custom draw may change it.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        int height = size.height();
        FDraw->ComboMeasureItem(FCombo, index.row(), height);
        size.setHeight(height);
        return size;
    }

private:
    QComboBox* FCombo;
    IComboCustomDraw* FDraw;
};

QString toLines(const QString& Text)
{
    return QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void TCustomEditLink::Assign(const TCustomEditLink&) {}

std::unique_ptr<TCustomEditLink> CreateEditLink(const QString& Name)
{
    const auto found = registry().constFind(Name);
    if (found == registry().constEnd())
        return nullptr;
    std::unique_ptr<TCustomEditLink> link = (*found)();
    // The link records the name it was found by.
    link->FName = Name;
    return link;
}

QWidget* TStringEditLink::CreateEditor(QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setFrame(false);
    return edit;
}

void TStringEditLink::SetEditorText(QWidget* Editor, const QString& Text) const
{
    // The cast expects an editor made by this link's CreateEditor.
    auto* edit = static_cast<QLineEdit*>(Editor);
    edit->setText(Text);
    // Selecting all lets typing replace the cell text.
    edit->selectAll();
}

QString TStringEditLink::EditorText(QWidget* Editor) const
{
    return static_cast<QLineEdit*>(Editor)->text();
}

std::unique_ptr<TCustomEditLink> TStringEditLink::Clone() const
{
    return std::make_unique<TStringEditLink>();
}

QWidget* TComboEditLink::CreateEditor(QWidget* Parent)
{
    auto* combo = new QComboBox(Parent);
    // The combo is editable, so values outside PickList can be typed.
    combo->setEditable(true);
    combo->addItems(PickList);
    if (CustomDraw)
        combo->setItemDelegate(new ComboItemDelegate(combo, CustomDraw));
    return combo;
}

void TComboEditLink::SetEditorText(QWidget* Editor, const QString& Text) const
{
    auto* combo = static_cast<QComboBox*>(Editor);
    combo->setEditText(Text);
    combo->lineEdit()->selectAll();
}

QString TComboEditLink::EditorText(QWidget* Editor) const
{
    return static_cast<QComboBox*>(Editor)->currentText();
}

void TComboEditLink::Assign(const TCustomEditLink& Source)
{
    // Only a combo link's PickList is taken; other sources change nothing.
    if (const auto* combo = dynamic_cast<const TComboEditLink*>(&Source))
        PickList = combo->PickList;
}

std::unique_ptr<TCustomEditLink> TComboEditLink::Clone() const
{
    auto copy = std::make_unique<TComboEditLink>();
    copy->Assign(*this);
    // CustomDraw is not part of Assign, so Clone copies it separately.
    copy->CustomDraw = CustomDraw;
    return copy;
}

QWidget* TMemoEditLink::CreateEditor(QWidget* Parent)
{
    auto* memo = new QPlainTextEdit(Parent);
    memo->setFrameShape(QFrame::NoFrame);
    // Enter makes a new line; Tab leaves the cell, as in the rest of the grid.
    memo->setTabChangesFocus(true);
    return memo;
}

void TMemoEditLink::SetEditorText(QWidget* Editor, const QString& Text) const
{
    auto* memo = static_cast<QPlainTextEdit*>(Editor);
    // The cell's CR LF text reaches the memo as LF lines. EditorText turns them back into CR LF,
    // which TQZEditTree then stores as ESC.
    memo->setPlainText(toLines(Text));
    memo->selectAll();
}

QString TMemoEditLink::EditorText(QWidget* Editor) const
{
    return static_cast<QPlainTextEdit*>(Editor)->toPlainText().replace(QLatin1Char('\n'),
                                                                       QStringLiteral("\r\n"));
}

std::unique_ptr<TCustomEditLink> TMemoEditLink::Clone() const
{
    return std::make_unique<TMemoEditLink>();
}
