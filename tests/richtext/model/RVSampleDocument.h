/*
 * Test helpers that build a sample document with one item of each kind, plus a custom item class
 * registered with the item factory. TTestObjectItem writes itself to RVF as a rect line, a line
 * with its caption and number, and a binary payload. ReadRVFLine reads those lines back in the
 * same order and switches the read mode so that the third arrives as the raw payload.
 * BuildSampleDocument registers that class, adds styles and a list to the document's style, and
 * fills the data with text, a marker, a tab, a break, a picture, a control, a custom object and a
 * table with merged and nested cells. It then sets the document's properties.
 */
#pragma once

#include "richtext/model/RVDocument.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVTable.h"

// A custom item kind of the tests' own: a caption, a number and a binary block.
class TTestObjectItem : public rv::TRVRectItemInfo
{
public:
    // The style number identifies this item kind to the factory and in saved data.
    static constexpr int StyleNumber = -777;

    TTestObjectItem() : TRVRectItemInfo(StyleNumber) {}
    QString ClassName() const override { return QStringLiteral("TTestObjectItem"); }

    QString Caption;
    int Number = 0;
    QByteArray Payload;

    // Only rvepCustom1 is answered here, with Number; every other property is passed to the base
    // class.
    bool GetExtraIntProperty(int prop, int& value) const override
    {
        if (prop != rv::rvepCustom1)
            return TRVRectItemInfo::GetExtraIntProperty(prop, value);
        value = Number;
        return true;
    }
    void SaveRVF(rv::TRVFItemLines& out, const rv::TCustomRVData&) const override
    {
        // The line order must match ReadRVFLine: the rect line first, then caption and number,
        // with the payload written as binary.
        out.Lines.push_back(RectLine());
        out.Lines.push_back(rv::TRVFLineBuilder().Str(Caption).Int(Number).Line());
        out.HasBinary = true;
        out.Binary = Payload;
    }
    void ReadRVFLine(const QByteArray& line, rv::TRVFLineContext& context) override
    {
        if (context.LineNo == 0)
            return ReadRectLine(line);
        if (context.LineNo == 2) {
            Payload = line;
            return;
        }
        rv::TRVFLineParser parser(line);
        Caption = parser.Str();
        Number = parser.Int();
        context.ReadMode = rv::rmBeforeBinary;
    }
    // Text export shows the caption in brackets and ignores both arguments.
    QString AsText(int, bool) const override { return QStringLiteral("[") + Caption + QStringLiteral("]"); }
};

inline void RegisterTestObjectItem()
{
    // The factory makes an empty item for StyleNumber and ignores the data pointer.
    rv::RegisterItemClass(TTestObjectItem::StyleNumber,
                          [](rv::TCustomRVData*) { return std::make_unique<TTestObjectItem>(); });
}

// A document holding every item kind once: styles, a list, a merged table with
// a nested table, pictures and controls with bodies, and document properties.
inline void BuildSampleDocument(rv::TRVDocument& document)
{
    using namespace rv;
    RegisterTestObjectItem();
    TRVStyle& style = document.Style();
    TFontInfo bold;
    bold.FontName = QStringLiteral("Liberation Serif");
    bold.Style.Include(fsBold);
    bold.Color = RGBColor(200, 10, 20);
    // Assign copies the font into the newly added style; the items below refer to text style 1 and
    // paragraph style 1.
    style.TextStyles().Add().Assign(bold);
    TParaInfo centred;
    centred.StyleName = QStringLiteral("Centred heading");
    centred.Alignment = rvaCenter;
    centred.Tabs.Add(720, rvtaRight, QStringLiteral("."));
    style.ParaStyles().Add().Assign(centred);
    TRVListInfo& list = style.ListStyles().Add();
    list.Levels.push_back(TRVListLevel{});
    // A one-level list whose format string is a single byte.
    list.Levels[0].FormatString = QByteArray("\xB7");

    TCustomRVData& data = document.Data();
    // The items in order are 0 plain text, 1 linked text, 2 marker, 3 tab, 4 break line, 5
    // picture, 6 control, 7 custom object, 8 table and 9 closing paragraph; GetItem(9) below
    // depends on this order.
    data.AddNL(QStringLiteral("Plain text with % and blanks"), 0, 0);
    auto linked = std::make_unique<TRVTextItemInfo>(1, QStringLiteral("Grüße → ∑"));
    linked->ItemOptions.Include(rvioSameAsPrev);
    // The tag holds a control character and a blank.
    linked->Tag = QStringLiteral("TYPE=1\x1b"
                                 "DATA=a b");
    data.AddItem(std::move(linked));
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = 0;
    marker->ParaNo = 1;
    data.AddItem(std::move(marker));
    auto tab = std::make_unique<TRVTabItemInfo>();
    tab->ItemOptions.Include(rvioSameAsPrev);
    tab->TextStyleNo = 1;
    data.AddItem(std::move(tab));
    auto line = std::make_unique<TRVBreakItemInfo>();
    line->LineWidth = 2;
    line->Color = clBlack;
    data.AddItem(std::move(line));

    auto picture = std::make_unique<TRVGraphicItemInfo>();
    // The explicit length of 16 keeps the bytes after the embedded NULs, which the constructor
    // would otherwise stop at.
    picture->ImageData = QByteArray("\x89PNG\r\n\x1a\n\0\0binary", 16);
    picture->ImageFileName = QStringLiteral("pics/a b.png");
    picture->ImageWidth = 32;
    picture->ImageHeight = 16;
    picture->VAlign = rvvaAbsMiddle;
    data.AddItem(std::move(picture));
    auto control = std::make_unique<TRVControlItemInfo>();
    control->ControlClass = QStringLiteral("QPushButton");
    // The explicit length of 7 includes the CR LF.
    control->ControlState = QByteArray("state\r\n", 7);
    control->Width = 80;
    data.AddItem(std::move(control));
    auto object = std::make_unique<TTestObjectItem>();
    object->Caption = QStringLiteral("Custom object");
    object->Number = 42;
    object->Payload = QByteArray(300, '\x7f');
    object->ItemOptions.Include(rvioSameAsPrev);
    data.AddItem(std::move(object));

    // The table is created with data as its owner.
    auto table = std::make_unique<TRVTableItemInfo>(3, 3, &data);
    table->BestWidth = -80;
    table->HeadingRowCount = 1;
    table->CellPadding = 4;
    table->Cells(0, 0)->SetItemTextRaw(0, QStringLiteral("head"));
    table->Cells(1, 1)->SetItemTextRaw(0, QStringLiteral("merged"));
    // The text and rotation of (1,1) are set before the merge makes (1,1) the start of a larger
    // cell.
    table->Cells(1, 1)->Rotation = rvrot90;
    table->MergeCells(1, 1, 2, 2);
    // The nested table's owner is cell (2,0), the same data it is then added to.
    auto nested = std::make_unique<TRVTableItemInfo>(1, 2, table->Cells(2, 0));
    nested->Cells(0, 1)->SetItemTextRaw(0, QStringLiteral("deep"));
    table->Cells(2, 0)->AddItem(std::move(nested));
    data.AddItem(std::move(table));
    data.AddNL(QStringLiteral("After the table"), 0, 0);
    // Item 9 is "After the table", which gets the checkpoint named "end mark".
    data.GetItem(9).Checkpoint =
        std::make_unique<TRVCheckpoint>(TRVCheckpoint{QStringLiteral("end mark"), QString(), true});

    data.DocProperties() << QStringLiteral("Title=Sample");
    // The explicit length of 2 keeps the leading NUL byte.
    data.DocObjects().push_back({QStringLiteral("TBookmark"), QByteArray("\0\1", 2)});
    // The value 144 is stored together with the flag that turns custom PPI on.
    data.SetDocumentPixelsPerInch(144);
    data.SetUseCustomPPI(true);
}
