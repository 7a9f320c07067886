/*
 * Shows a project's style templates as a tree in a combo box, with each list row previewing its
 * template's font, colours and border beside a thumbnail of its alignment and size. An item
 * delegate sends each row's sizing and painting back to MeasureItem and DrawListItem. DrawListItem
 * indents the row through DrawTreeLines, draws the preview, and finishes with PaintThumbnail. The
 * edit field is painted by hand from FStyleName and FDisplayState through FieldLook. Picking an
 * item feeds currentTextChanged into SetStyleName, which keeps FStyleName and the selection in
 * step.
 */
#include "controls/TQZStyleComboBox.h"

#include "gfx/RCData.h"
#include "gfx/SystemColors.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/render/RVQtColor.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kTextMarkCell = 4;
constexpr int kParagraphMarkCell = 5;

// A one-pixel checkerboard, the pattern of the tree lines.
QBrush dottedBrush()
{
    QImage pattern(8, 8, QImage::Format_Mono);
    for (int row = 0; row < 8; ++row)
        *pattern.scanLine(row) = row % 2 ? 0xAA : 0x55;
    return QBrush(QBitmap::fromImage(pattern));
}

// The top-left pixel is the key colour, and every pixel equal to it becomes fully transparent; a
// null image is returned unchanged.
QImage transparentStrip(QImage strip)
{
    if (strip.isNull())
        return strip;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = strip.pixel(0, 0);
    for (int row = 0; row < strip.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(row));
        for (int column = 0; column < strip.width(); ++column) {
            if (line[column] == key)
                line[column] = qRgba(0, 0, 0, 0);
        }
    }
    return strip;
}

// Rows are sized by MeasureItem and painted entirely by DrawListItem, so the base delegate's own
// selection highlight is never drawn.
class StyleItemDelegate : public QStyledItemDelegate
{
public:
    explicit StyleItemDelegate(TQZStyleComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced; list rows have indices of 0 or more, so each row is
        // FMinItemHeight high.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_combo->MeasureItem(index.row()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->DrawListItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected,
                              option.state & QStyle::State_HasFocus);
    }

private:
    TQZStyleComboBox* m_combo;
};

} // namespace

TQZStyleComboBox::TQZStyleComboBox(QWidget* AOwner) : TQZComboBox(AOwner), fDottedBrush(dottedBrush())
{
    QImage strip;
    strip.loadFromData(RCDataResource(QStringLiteral("QZSTYLEALIGNMENT")));
    fAlignmentBitmap = transparentStrip(strip);
    // Set before the delegate is installed, so the first row sizes already have a height to read.
    FMinItemHeight = ItemHeight();
    setItemDelegate(new StyleItemDelegate(this));
    // When the user picks an item, Change copies its text into FStyleName through SetStyleName.
    connect(this, &QComboBox::currentTextChanged, this, [this] { Change(); });
}

void TQZStyleComboBox::AddStyle(const QString& AName, TQZRVStyleTemplate* ATemplate)
{
    addItem(AName, QVariant::fromValue(static_cast<void*>(ATemplate)));
}

TQZRVStyleTemplate* TQZStyleComboBox::StyleTemplate(int AIndex) const
{
    return static_cast<TQZRVStyleTemplate*>(itemData(AIndex).value<void*>());
}

void TQZStyleComboBox::SetStyleName(const QString& Value)
{
    // Signals are blocked so that changing the selection here cannot fire currentTextChanged and
    // re-enter Change; a name with no matching item clears the selection, because findText returns
    // -1.
    if (Value != FStyleName) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(findText(Value, Qt::MatchExactly));
    }
    // Stored even when no item matches, so the edit field can still show a name that is not in the
    // list.
    FStyleName = Value;
    update();
}

void TQZStyleComboBox::Change()
{
    SetStyleName(currentText());
}

int TQZStyleComboBox::MeasureItem(int Index) const
{
    // A negative index stands for the edit field, which uses ItemHeight instead of the list row
    // height.
    return Index >= 0 ? FMinItemHeight : ItemHeight();
}

TQZStyleFieldLook TQZStyleComboBox::FieldLook(bool Focused) const
{
    TQZStyleFieldLook look;
    look.Text = FStyleName;
    // A modified style gets a trailing plus and bold text, so "Heading" shows as "Heading+"; a
    // missing style is bold and also red, but only while the box has no focus.
    if (FDisplayState == TQZStyleDisplayState::dsModified) {
        look.Text += QLatin1Char('+');
        look.Bold = true;
    } else if (FDisplayState == TQZStyleDisplayState::dsMissing) {
        look.Bold = true;
        look.Red = !Focused;
    }
    return look;
}

void TQZStyleComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and the arrow, and the field text is drawn below with the
    // FieldLook font and colour; an empty box shows just the frame.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (count() == 0)
        return;
    const TQZStyleFieldLook look = FieldLook(hasFocus());
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QFont fieldFont = font();
    fieldFont.setBold(look.Bold);
    painter.setFont(fieldFont);
    painter.setPen(look.Red ? QColor(Qt::red)
                            : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              QPalette::ButtonText));
    painter.drawText(field.adjusted(4, 1, -1, -1), Qt::AlignVCenter | Qt::TextSingleLine, look.Text);
}

void TQZStyleComboBox::showPopup()
{
    // The row count is clamped to 1 through maxVisibleItems; for example 3 items with a maximum of
    // 10 give 3 rows.
    const int rows = std::max(1, std::min(count(), maxVisibleItems()));
    view()->setFixedWidth(width());
    TQZComboBox::showPopup();
    // Resized only when the list lives in its own top-level window: room for the rows plus the
    // combo's height and 2 pixels.
    if (QWidget* popup = view()->window(); popup != window())
        popup->resize(width(), rows * FMinItemHeight + height() + 2);
}

// Draws the connectors for the template's tree level, then moves R's left edge past the indent so
// the caller draws the content after it; a level of 0 or below draws nothing and leaves R
// unchanged.
void TQZStyleComboBox::DrawTreeLines(QPainter& aCanvas, QRect& R, const TQZRVStyleTemplate& S) const
{
    const int level = S.Level();
    if (level <= 0)
        return;
    const int i = FIndent;
    const int middle = R.top() + R.height() / 2;
    // Column of a level's vertical line: with an indent of 20 and a left edge of 0, level 2 lies
    // at x = 30.
    const auto lineX = [&](int atLevel) {
        return i * (atLevel - 1) + R.left() + i / 2;
    };
    aCanvas.save();
    // Opaque mode with the Base colour paints the pattern's clear pixels as well, so the dotted
    // line stays visible over whatever was drawn before.
    aCanvas.setBackground(palette().color(QPalette::Base));
    aCanvas.setBackgroundMode(Qt::OpaqueMode);
    QBrush brush = fDottedBrush;
    brush.setColor(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    const int x = lineX(level);
    // A template with a following sibling gets a line down the whole row; the last child's line
    // stops at the middle, giving a corner.
    aCanvas.fillRect(QRect(x, R.top(), 1, (S.HasNextSibling() ? R.bottom() + 1 : middle) - R.top()), brush);
    // The horizontal stub runs from the line to where the content starts; in the example above it
    // spans 30 to 40.
    aCanvas.fillRect(QRect(x, middle, i * level + R.left() - x, 1), brush);
    // Each ancestor that still has siblings below it keeps a full-height line in its own column,
    // so deeper rows continue the lines of outer branches.
    for (const TQZRVStyleTemplate* ancestor = S.Parent(); ancestor && ancestor->Level() > 0;
         ancestor = ancestor->Parent()) {
        if (ancestor->HasNextSibling())
            aCanvas.fillRect(QRect(lineX(ancestor->Level()), R.top(), 1, R.height()), brush);
    }
    aCanvas.restore();
    R.setLeft(R.left() + i * level);
}

void TQZStyleComboBox::DrawListItem(QPainter& aCanvas, const QRect& R, int Index, bool Selected,
                                    bool Focused) const
{
    aCanvas.save();
    QRect item = R;
    aCanvas.fillRect(item,
                     isEnabled() ? palette().color(QPalette::Base) : gfx::systemQColor(gfx::COLOR_BTNFACE));
    const QString name = itemText(Index);
    const TQZRVStyleTemplate* style = StyleTemplate(Index);
    QFont itemFont = font();
    // An empty name is the entry that removes the style, so it gets a fixed label that turns bold
    // when focused or selected.
    if (name.isEmpty()) {
        itemFont.setBold(Focused || Selected);
        aCanvas.setFont(itemFont);
        aCanvas.setPen(palette().color(QPalette::Text));
        aCanvas.drawText(item.adjusted(4, 1, -1, -1), Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("(Remove Style)"));
        aCanvas.restore();
        return;
    }
    // A name without a template is drawn plainly, with no preview or thumbnail.
    if (!style) {
        aCanvas.setPen(palette().color(QPalette::Text));
        aCanvas.drawText(item.adjusted(4, 1, -1, -1), Qt::AlignVCenter | Qt::TextSingleLine, name);
        aCanvas.restore();
        return;
    }
    DrawTreeLines(aCanvas, item, *style);
    // A square with a side of the row height is kept free at the right end for the thumbnail.
    const int side = item.height();

    QFont preview(style->GetValue(TQZRVStyleTemplate::piFontname));
    preview.setPointSize(std::max(1, style->GetIntValue(TQZRVStyleTemplate::piSize)));
    preview.setBold(style->GetBoolValue(TQZRVStyleTemplate::piBold));
    preview.setItalic(style->GetBoolValue(TQZRVStyleTemplate::piItalic));
    preview.setUnderline(style->GetBoolValue(TQZRVStyleTemplate::piUnderline));
    preview.setStrikeOut(style->GetBoolValue(TQZRVStyleTemplate::piStrikeOut));
    QColor textColor = rv::QColorOf(style->GetIntValue(TQZRVStyleTemplate::piColor), Qt::black);
    // White text would vanish on the white base, so it is shown in grey.
    if (textColor == QColor(Qt::white))
        textColor = QColor(128, 128, 128);

    const rv::TColor paraColor = style->GetIntValue(TQZRVStyleTemplate::piParaColor);
    QPen pen(gfx::systemQColor(gfx::COLOR_BTNFACE), 1);
    const rv::TColor borderColor = style->GetIntValue(TQZRVStyleTemplate::piBorderColor);
    // The template's own border is used only when it has a border style and a colour; otherwise a
    // one-pixel button-face frame is drawn.
    if (style->GetIntValue(TQZRVStyleTemplate::piBorderStyle) != 0 && borderColor != rv::clNone) {
        pen.setColor(rv::QColorOf(borderColor));
        pen.setWidth(std::max(1, style->GetIntValue(TQZRVStyleTemplate::piBorderWidth)));
    }
    // Half the pen width, rounded up, keeps the stroke inside the row; a 3-pixel pen gives an
    // inset of 2.
    const int p = (pen.width() + 1) / 2;
    aCanvas.setPen(pen);
    aCanvas.setBrush(paraColor != rv::clNone ? QBrush(rv::QColorOf(paraColor)) : QBrush(Qt::NoBrush));
    aCanvas.drawRect(QRect(QPoint(item.left() + p, item.top() + p),
                           QPoint(item.right() + 1 - side - p, item.bottom() + 1 - p)));

    const rv::TColor backColor = style->GetIntValue(TQZRVStyleTemplate::piBackColor);
    const QRect textRect(QPoint(item.left() + 4, item.top() + 1),
                         QPoint(item.right() - side - 1, item.bottom() - 1));
    // The background colour covers only the text's bounding box, not the whole row.
    if (backColor != rv::clNone) {
        const QFontMetrics metrics(preview);
        aCanvas.fillRect(metrics.boundingRect(textRect, Qt::AlignVCenter | Qt::TextSingleLine, name),
                         rv::QColorOf(backColor));
    }
    aCanvas.setFont(preview);
    aCanvas.setPen(textColor);
    aCanvas.drawText(textRect, Qt::AlignVCenter | Qt::TextSingleLine, name);

    const QRect thumbnail(QPoint(item.right() - side, item.top() + 1),
                          QPoint(item.right() - 1, item.bottom() - 1));
    aCanvas.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    aCanvas.setBrush(gfx::systemQColor(gfx::COLOR_BTNFACE));
    aCanvas.drawRect(thumbnail);
    // Passed the indented row rather than the thumbnail square; PaintThumbnail measures back from
    // the row's right end.
    PaintThumbnail(aCanvas, item, *style);

    if (Focused || Selected) {
        aCanvas.setPen(QPen(gfx::systemQColor(gfx::COLOR_HIGHLIGHT), 2));
        aCanvas.setBrush(Qt::NoBrush);
        // Uses the unindented R, so the focus frame spans the whole row including the tree lines.
        aCanvas.drawRect(QRect(QPoint(R.left() + 1, R.top() + 1), QPoint(R.right(), R.bottom())));
    }
    aCanvas.restore();
}

void TQZStyleComboBox::PaintThumbnail(QPainter& aCanvas, const QRect& R, const TQZRVStyleTemplate& S) const
{
    // The strip is made of square cells as wide as it is high, with cell n starting at x = n times
    // h; if the strip failed to load, h is 0 and only the size text is drawn.
    const int h = fAlignmentBitmap.height();
    const int right = R.left() + R.width();
    const auto drawCell = [&](int cell, int x) {
        if (h > 0)
            aCanvas.drawImage(QPoint(x, R.top() + 2), fAlignmentBitmap, QRect(cell * h, 0, h, h));
    };
    if (S.HasParaAttributes()) {
        // Paragraph styles show one of the alignment cells 0 to 3 at the thumbnail's left edge
        // plus the paragraph mark at its right; text styles show only the text mark.
        drawCell(std::clamp(S.GetIntValue(TQZRVStyleTemplate::piAlignment), 0, 3), right - R.height());
        drawCell(kParagraphMarkCell, right - h - 2);
    } else {
        drawCell(kTextMarkCell, right - h - 2);
    }
    QFont small(font().family());
    small.setPointSize(6);
    aCanvas.setFont(small);
    aCanvas.setPen(Qt::black);
    aCanvas.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(small);
    // The baseline is placed so that the text's bottom sits 2 pixels above the row's bottom, for
    // example "12 pt".
    aCanvas.drawText(
        QPoint(right - R.height() + 1, R.top() + R.height() - metrics.height() - 2 + metrics.ascent()),
        QString::number(S.GetIntValue(TQZRVStyleTemplate::piSize)) + QStringLiteral(" pt"));
}
