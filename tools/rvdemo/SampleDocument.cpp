/*
 * Builds the demo document into rich-text data and its style. AddStyles appends text, paragraph
 * and list styles in the order that SampleStyles and the constants below assume, so
 * BuildSampleDocument calls it before any item refers to those numbers. Items are then appended in
 * reading order: an item without rvioSameAsPrev starts a paragraph, and each later item with it
 * joins that paragraph. SamplePictureItemNo finds the picture again, and RegisterSampleWidgets
 * supplies the widget for the QLabel control item.
 */
#include "SampleDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

#include "richtext/view/ControlWidgetHost.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

using namespace rv;

// Paragraph style numbers: 0 already exists, and 1 and 2 follow the order of the paras.Add calls
// in AddStyles.
constexpr int BodyPara = 0;
constexpr int HeadingPara = 1;
constexpr int ListPara = 2;
// List numbers, in the order of the ListStyles().Add calls.
constexpr int BulletList = 0;
constexpr int NumberedList = 1;

// Style 0 of fonts and paragraphs is edited in place, so the style must already hold it. Each
// added font copies Normal with Assign and then changes only what differs. It inherits DejaVu Sans
// at 11 because Normal is set first.
void AddStyles(TRVStyle& style)
{
    TFontInfos& fonts = style.TextStyles();
    fonts[SampleStyles::Normal].FontName = QStringLiteral("DejaVu Sans");
    fonts[SampleStyles::Normal].Size = 11;
    TFontInfo& heading = fonts.Add();
    heading.Assign(fonts[SampleStyles::Normal]);
    heading.Size = 18;
    heading.Style.Include(fsBold);
    heading.Color = RGBColor(0x1F, 0x4E, 0x79);
    TFontInfo& bold = fonts.Add();
    bold.Assign(fonts[SampleStyles::Normal]);
    bold.Style.Include(fsBold);
    TFontInfo& italic = fonts.Add();
    italic.Assign(fonts[SampleStyles::Normal]);
    italic.Style.Include(fsItalic);
    italic.Color = RGBColor(0xA0, 0x20, 0x20);
    TFontInfo& link = fonts.Add();
    link.Assign(fonts[SampleStyles::Normal]);
    link.Style.Include(fsUnderline);
    link.Color = RGBColor(0, 0, 0xCC);
    link.Jump = true;

    TParaInfos& paras = style.ParaStyles();
    paras[BodyPara].SpaceAfter = 6;
    TParaInfo& headingPara = paras.Add();
    headingPara.SpaceAfter = 8;
    TParaInfo& listPara = paras.Add();
    listPara.LeftIndent = 24;
    // The first line, which holds the marker, starts at 24 - 14 = 10, while wrapped lines start at
    // 24.
    listPara.FirstIndent = -14;

    TRVListInfo& list = style.ListStyles().Add();
    list.Levels.push_back(TRVListLevel{});
    list.Levels[0].ListType = rvlstUnicodeBullet;
    list.Levels[0].FormatStringW = QStringLiteral("\u2022");
    list.Levels[0].Font.Name = QStringLiteral("DejaVu Sans");
    list.Levels[0].Font.Size = 11;
    list.Levels[0].MarkerIndent = 10;
    list.Levels[0].LeftIndent = 28;

    // Numbered: 1., a., I., each level further in.
    TRVListInfo& numbered = style.ListStyles().Add();
    const TRVListType types[] = {rvlstDecimal, rvlstLowerAlpha, rvlstUpperRoman};
    for (int levelNo = 0; levelNo < 3; ++levelNo) {
        TRVListLevel level;
        level.ListType = types[levelNo];
        // QString::arg replaces the %1 inside "%%1:s.", so each level names its own number: level
        // 0 gives "%0:s." and level 2 gives "%2:s.".
        level.FormatStringW = QStringLiteral("%%1:s.").arg(levelNo);
        level.Font.Name = QStringLiteral("DejaVu Sans");
        level.Font.Size = 11;
        // Each level moves 24 further in: markers sit at 10, 34 and 58, and text at 34, 58 and 82.
        level.MarkerIndent = 10 + 24 * levelNo;
        level.LeftIndent = 34 + 24 * levelNo;
        numbered.Levels.push_back(level);
    }
}

// Appends a Unicode text run. With paraStart false it gets rvioSameAsPrev and continues the
// previous paragraph. The data takes ownership of the item.
void AddRun(TCustomRVData& data, const QString& text, int styleNo, int paraNo, bool paraStart)
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->ParaNo = paraNo;
    item->ItemOptions.Include(rvioUnicode);
    if (!paraStart)
        item->ItemOptions.Include(rvioSameAsPrev);
    data.AddItem(std::move(item));
}

// A list line is a marker item that opens the paragraph, plus its text in the same paragraph. Both
// use ListPara for its hanging indent, and the defaults give a level-0 bullet.
void AddListItem(TCustomRVData& data, const QString& text, int listNo = BulletList, int level = 0)
{
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = listNo;
    marker->Level = level;
    marker->ParaNo = ListPara;
    data.AddItem(std::move(marker));
    AddRun(data, text, SampleStyles::Normal, ListPara, false);
}

// Draws a 96 by 64 picture and returns it PNG-encoded in a byte array written through a QBuffer.
QByteArray SamplePicture()
{
    QImage image(96, 64, QImage::Format_ARGB32);
    image.fill(QColor(0xE8, 0xF1, 0xFA));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xF2, 0xA5, 0x1A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(30, 24), 14, 14);
    painter.setBrush(QColor(0x3C, 0x8D, 0x2F));
    painter.drawPolygon(
        QPolygon({QPoint(0, 64), QPoint(40, 30), QPoint(70, 52), QPoint(96, 36), QPoint(96, 64)}));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each cell's text goes into its item 0. The header row also gets the bold style on that item and
// a tinted background.
void AddTable(TCustomRVData& data)
{
    auto table = std::make_unique<TRVTableItemInfo>(3, 3, &data);
    table->BorderWidth = 1;
    table->BorderColor = RGBColor(0x40, 0x40, 0x40);
    table->CellBorderWidth = 1;
    table->CellBorderColor = RGBColor(0x80, 0x80, 0x80);
    table->CellPadding = 4;
    table->CellHSpacing = 2;
    table->CellVSpacing = 2;
    table->BestWidth = -90;
    const QString texts[3][3] = {
        {QStringLiteral("Topic"), QStringLiteral("Source"), QStringLiteral("Translation")},
        {QStringLiteral("intro.htm"), QStringLiteral("Changed"), QStringLiteral("")},
        {QStringLiteral("setup.htm"), QStringLiteral("Same"), QStringLiteral("Up to date")}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            TRVTableCellData& cell = *table->Cells(row, col);
            cell.SetItemTextRaw(0, texts[row][col]);
            if (row == 0) {
                cell.GetItem(0).StyleNo = SampleStyles::Bold;
                cell.Color = RGBColor(0xDD, 0xE6, 0xF0);
            }
        }
    // Set after the loop, this replaces "Changed"; MergeCells then joins cells starting at row 1,
    // column 1.
    table->Cells(1, 1)->SetItemTextRaw(0, QStringLiteral("Changed in both columns (merged cell)"));
    table->MergeCells(1, 1, 2, 1);
    data.AddItem(std::move(table));
}

} // namespace

void BuildSampleDocument(TCustomRVData& data, TRVStyle& style)
{
    AddStyles(style);
    AddRun(data, QStringLiteral("Rich text demo"), SampleStyles::Heading, HeadingPara, true);
    AddRun(data, QStringLiteral("This paragraph mixes "), SampleStyles::Normal, BodyPara, true);
    AddRun(data, QStringLiteral("bold"), SampleStyles::Bold, BodyPara, false);
    AddRun(data, QStringLiteral(", "), SampleStyles::Normal, BodyPara, false);
    AddRun(data, QStringLiteral("italic red"), SampleStyles::Italic, BodyPara, false);
    AddRun(data, QStringLiteral(" and a "), SampleStyles::Normal, BodyPara, false);
    AddRun(data, QStringLiteral("link"), SampleStyles::Link, BodyPara, false);
    // The tag goes on the last item added, which is the "link" run, so this line must stay right
    // after that AddRun.
    data.GetItem(data.ItemCount() - 1).Tag = QStringLiteral("intro.htm");
    AddRun(
        data,
        QStringLiteral(" in one run of text that is long enough to wrap onto a second line when the window "
                       "is of an ordinary width."),
        SampleStyles::Normal, BodyPara, false);
    // Levels 0, 1, 2, 2, 0 show each numbered level, two items on one level and a return to the
    // top level.
    AddListItem(data, QStringLiteral("First step"), NumberedList, 0);
    AddListItem(data, QStringLiteral("A detail of it"), NumberedList, 1);
    AddListItem(data, QStringLiteral("A finer point"), NumberedList, 2);
    AddListItem(data, QStringLiteral("Another finer point"), NumberedList, 2);
    AddListItem(data, QStringLiteral("Second step"), NumberedList, 0);
    AddRun(data, QStringLiteral("A picture in the text: "), SampleStyles::Normal, BodyPara, true);
    // The picture is added directly rather than through AddRun, so rvioSameAsPrev and the
    // paragraph are set by hand to keep it inline in the paragraph just opened.
    auto picture = std::make_unique<TRVGraphicItemInfo>();
    picture->ImageData = SamplePicture();
    picture->ItemOptions.Include(rvioSameAsPrev);
    picture->ParaNo = BodyPara;
    data.AddItem(std::move(picture));
    AddRun(data, QStringLiteral(" and text after it."), SampleStyles::Normal, BodyPara, false);
    AddRun(data, QStringLiteral("A widget in its line: "), SampleStyles::Normal, BodyPara, true);
    // ControlClass must match the name registered in RegisterSampleWidgets, whose factory shows
    // ControlState as the label's text.
    auto label = std::make_unique<TRVControlItemInfo>();
    label->ControlClass = QStringLiteral("QLabel");
    label->ControlState = QByteArrayLiteral("<b>QLabel</b> hosted");
    label->Width = 120;
    label->Height = 22;
    label->VAlign = rvvaAbsMiddle;
    label->ItemOptions.Include(rvioSameAsPrev);
    label->ParaNo = BodyPara;
    data.AddItem(std::move(label));
    AddRun(data, QStringLiteral(" and text after it."), SampleStyles::Normal, BodyPara, false);
    AddListItem(data, QStringLiteral("A list item with a bullet"));
    AddListItem(data, QStringLiteral("Another list item"));
    AddTable(data);
}

// Finds the first picture among the data's own items, not inside table cells, and returns -1 when
// there is none.
int SamplePictureItemNo(const TCustomRVData& data)
{
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
        if (data.GetItemStyle(itemNo) == rvsPicture)
            return itemNo;
    return -1;
}

void RegisterSampleWidgets()
{
    // The cast assumes a control item, and its ControlState is read as UTF-8 text.
    RegisterControlWidgetFactory(QStringLiteral("QLabel"), [](TCustomRVItemInfo& item, QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setText(QString::fromUtf8(static_cast<TRVControlItemInfo&>(item).ControlState));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background: #FFF4C2; border: 1px solid #C8A400;"));
        return label;
    });
}
