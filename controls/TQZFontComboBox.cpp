/*
 * Lists the screen fonts from the font source, sorted by name with each name once, and stores each
 * font's type and charset packed into one int as the item's user data. The delegate decodes the
 * type bits to pick a mark image for each row. paintEvent shows FFontName rather than the current
 * item, so a name that is not in the list is still shown. The list is filled lazily, on the first
 * show or the first SetFontName. Edits of the current text flow through Change into SetFontName,
 * and signals are blocked whenever the selection is set from code.
 */
#include "controls/TQZFontComboBox.h"

#include "controls/QZFontSource.h"
#include "gfx/RCData.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <map>

namespace {

constexpr int kMarkLeft = 2;
constexpr int kMarkGap = 4;
// Text indent for rows without a mark; it is also added to the size hint's width.
constexpr int kNoMarkWidth = 20;

// The type goes in the upper 16 bits and the charset in the lower 16; for example, type 4 with
// charset 0 packs to 0x40000. paint decodes the type with >> 16 and FontCharsets decodes the
// charset with & 0xFFFF.
int packedFontData(int fontType, int charset)
{
    return (fontType << 16) | (charset & 0xFFFF);
}

// Draws a face with its mark: the scalable mark, or the printer mark for device fonts.
class FontItemDelegate : public QStyledItemDelegate
{
public:
    FontItemDelegate(TQZFontComboBox* combo, const QImage& trueType, const QImage& device)
        : QStyledItemDelegate(combo), m_combo(combo), m_trueType(trueType), m_device(device)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row gets the combo's ItemHeight, whatever the row's font.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + kNoMarkWidth,
                     m_combo->ItemHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const int fontType = index.data(Qt::UserRole).toInt() >> 16;
        // The scalable bit is tested first, so a face with both bits gets the scalable mark. With
        // neither bit set, no mark is drawn and the text starts at kNoMarkWidth.
        const QImage* mark = fontType & TRUETYPE_FONTTYPE ? &m_trueType
                             : fontType & DEVICE_FONTTYPE ? &m_device
                                                          : nullptr;
        int textLeft = option.rect.left() + kNoMarkWidth;
        if (mark && !mark->isNull()) {
            painter->drawImage(option.rect.left() + kMarkLeft,
                               option.rect.top() + (option.rect.height() - mark->height()) / 2, *mark);
            // Text starts after the mark and the gap; a 16-pixel mark gives left + 20, the same
            // indent as a row without a mark.
            textLeft = option.rect.left() + mark->width() + kMarkGap;
        }
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(
            QRect(textLeft, option.rect.top(), option.rect.right() - textLeft, option.rect.height()),
            Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    }

private:
    TQZFontComboBox* m_combo;
    QImage m_trueType;
    QImage m_device;
};

} // namespace

// A null source falls back to DefaultFontSource.
TQZFontComboBox::TQZFontComboBox(QWidget* AOwner, IQZFontSource* ASource)
    : TQZComboBox(AOwner), FSource(ASource ? ASource : &DefaultFontSource())
{
    // If a resource fails to load, the image stays null and the delegate leaves that mark out.
    TrueTypeBMP.loadFromData(RCDataResource(QStringLiteral("QZFONTCOMBOTTF")));
    DeviceBMP.loadFromData(RCDataResource(QStringLiteral("QZFONTCOMBOPRN")));
    setItemDelegate(new FontItemDelegate(this, TrueTypeBMP, DeviceBMP));
    // Only user changes reach Change; BuildList and SetFontName block signals while they set the
    // selection.
    connect(this, &QComboBox::currentTextChanged, this, [this] { Change(); });
}

void TQZFontComboBox::BuildList()
{
    // Keyed by name, so emplace keeps the first face of a repeated name, and iterating the map
    // yields names in QString order.
    std::map<QString, int> faces;
    for (const TQZFontFace& face : FSource->ScreenFonts())
        faces.emplace(face.Name, packedFontData(face.FontType, face.Charset));
    // Without the blocker, clear and addItem would fire currentTextChanged, and Change would
    // overwrite FFontName while the list is being built.
    const QSignalBlocker blocker(this);
    clear();
    for (const auto& [name, data] : faces)
        addItem(name, data);
    // An unknown name gives index -1 and no current item; paintEvent still draws FFontName.
    setCurrentIndex(findText(FFontName, Qt::MatchExactly));
}

void TQZFontComboBox::showEvent(QShowEvent* event)
{
    // A source that returns no fonts leaves the count at 0, so the list is built again on every
    // show.
    if (count() == 0)
        BuildList();
    TQZComboBox::showEvent(event);
}

void TQZFontComboBox::SetFontName(const QString& Value)
{
    if (FFontName == Value)
        return;
    // The list must exist before findText can match Value.
    if (count() == 0)
        BuildList();
    // The name is stored even if it is not in the list; paintEvent then draws it in red.
    FFontName = Value;
    const QSignalBlocker blocker(this);
    setCurrentIndex(findText(Value, Qt::MatchExactly));
    // Repaints even when the index is unchanged, for example from -1 to -1, because the label text
    // is FFontName.
    update();
}

void TQZFontComboBox::Change()
{
    SetFontName(currentText());
}

int TQZFontComboBox::FontCharsets(const QString& Value) const
{
    const int index = findText(Value, Qt::MatchExactly);
    // The low 16 bits of the packed data are the charset.
    return index < 0 ? -1 : itemData(index, Qt::UserRole).toInt() & 0xFFFF;
}

void TQZFontComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame is drawn from the item state; the label is then drawn over it with FFontName and
    // no icon.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = FFontName;
    option.currentIcon = QIcon();
    if (findText(FFontName, Qt::MatchExactly) < 0 && !hasFocus()) {
        option.palette.setColor(QPalette::ButtonText, Qt::red);
        option.palette.setColor(QPalette::Text, Qt::red);
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
