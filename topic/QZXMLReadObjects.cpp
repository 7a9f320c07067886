/*
 * Turns the inline elements of a paragraph (links, toggles, images, videos, anchors, objects and
 * embedded data) into rich-text items. ReadParaElement picks the reader by element; each reader
 * takes its attributes, reads the element's content up to its end tag, adds one item through
 * AddRVItem and calls State.ItemAdded, while ReadParaElement keeps State.AfterTable, which
 * ReadPara uses to drop blank text after a table. Most objects are TQZLink items whose properties
 * and DATA lines come from attributes; text links become text runs whose tag TextLinkTag builds at
 * once. Link attributes go through LinkFields, which views plain ASCII values in the input and
 * decodes the others into fLinkValues, a buffer reused from link to link.
 */
#include "topic/QZXML.h"

#include "core/QZCoders.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/DateTime.h"
#include "core/uQZCommonText.h"
#include "project/styles/QZLineStyleText.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLReadState.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>

namespace {

const QChar kTab(u'\t');
// Line breaks go into DATA entries as tabs and come back into captions as CRLF through these two
// values.
const QString kCRLF = QStringLiteral("\r\n");

QString DataFlag(bool Value)
{
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

rv::TRVVAlign AlignOf(const xml::Tokenizer& Parser)
{
    // Compared without regard to case; any other value, or none, gives baseline.
    const QString align = XMLAttr(Parser, xa::Align);
    if (align.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0)
        return rv::rvvaLeft;
    if (align.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0)
        return rv::rvvaRight;
    return rv::rvvaBaseline;
}

// A - B within what a document holds.
int ClampedDifference(int A, int B)
{
    // The subtraction is done in 64 bits and clamped to plus or minus INT_MAX: INT_MAX minus -5
    // gives INT_MAX instead of overflowing, while 10 minus 30 gives -20.
    return int(
        std::clamp<qint64>(qint64(A) - B, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

// "middle", "text-top", "text-bottom" searched in that order.
bool VAlignOfStyle(const QString& Style, rv::TRVVAlign& VAlign)
{
    // Returns false and leaves VAlign unchanged when no keyword is found; as a substring search, a
    // style holding "middle" anywhere wins over the other two.
    if (Style.contains(QLatin1String("middle"), Qt::CaseInsensitive))
        VAlign = rv::rvvaAbsMiddle;
    else if (Style.contains(QLatin1String("text-top"), Qt::CaseInsensitive))
        VAlign = rv::rvvaAbsTop;
    else if (Style.contains(QLatin1String("text-bottom"), Qt::CaseInsensitive))
        VAlign = rv::rvvaAbsBottom;
    else
        return false;
    return true;
}

QMargins PaddingOf(const xml::Tokenizer& Parser)
{
    // Padding is given in pixels and converted to document units; an empty rectangle is the
    // default.
    const TQZRect rect = PixelRectToUnits(StrToPaddingRect(XMLAttrA(Parser, xa::Padding), TQZRect()));
    return QMargins(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// The common image attributes; a negative scale -p is a flexible width of p percent.
void ReadImageAttributes(const xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.ImageStyleClass = XMLAttr(Parser, xa::Imagestyleclass);
    Link.VAlign = AlignOf(Parser);
    Link.SetPadding(PaddingOf(Parser));
    double zoom = ParsePercentDef(XMLAttrA(Parser, xa::Scale), 100);
    // A scale that reads as 0 is taken as 100.
    if (zoom == 0)
        zoom = 100;
    Link.PictureZoom = zoom;
    // A scale of -40 gives PictureZoom -40 and FlexWidth 40; -150 gives FlexWidth 100. PictureZoom
    // keeps its sign either way.
    if (zoom < 0)
        Link.FlexWidth = std::min(-zoom, 100.0);
}

QString LinesToTabs(const QString& Text)
{
    QString result = Text;
    // Only CRLF pairs are replaced; a lone LF or CR stays in the text.
    return result.replace(kCRLF, QString(kTab));
}

// The value in lower case equals Target. ASCII values, nearly all, are compared without
// a string of their own.
bool LowerCaseEquals(QStringView Value, QLatin1StringView Target)
{
    // Any non-ASCII character forces a lowered copy of the value; all-ASCII values are compared in
    // place.
    for (const QChar c : Value) {
        if (c.unicode() >= 0x80)
            return Value.toString().toLower() == Target;
    }
    return IsKeywordAnyCase(Value, Target);
}

// An attribute's value for a few looks: a plain ASCII value as it stands in the input,
// which outlives the piece, without decoding; any other decoded, valid until the
// tokenizer moves on.
struct AttrText
{
    // -1 when the attribute is missing; Plain and Decoded then both stay empty.
    int Index = -1;
    std::optional<QLatin1StringView> Plain;
    QStringView Decoded;

    AttrText(const xml::Tokenizer& Parser, quint32 Attribute) : Index(Parser.findAttribute(Attribute))
    {
        if (Index < 0)
            return;
        const xml::Attribute& attribute = Parser.attributes()[size_t(Index)];
        // Raw bytes are used only when the tokenizer has not replaced the value, the value is not
        // empty and every byte is ASCII; anything else is decoded.
        if (attribute.changedValue < 0 && !attribute.rawValue.isEmpty() && IsPlainASCII(attribute.rawValue))
            Plain = QLatin1StringView(attribute.rawValue);
        else
            Decoded = Parser.attributeValueView(Index);
    }
    bool LowerCaseIs(QLatin1StringView Target) const
    {
        // A missing attribute compares an empty view with Target.
        return Plain ? IsKeywordAnyCase(*Plain, Target) : LowerCaseEquals(Decoded, Target);
    }
};

// The digits of a number at the end of Room, without a string of their own.
QStringView NumberView(int Value, std::array<char16_t, 12>& Room)
{
    char16_t* const end = Room.data() + Room.size();
    char16_t* at = end;
    // Negating in unsigned arithmetic keeps the lowest int working: -2147483648 becomes 2147483648
    // without overflow. Twelve slots hold ten digits and a sign.
    quint32 rest = Value < 0 ? 0u - quint32(Value) : quint32(Value);
    do {
        *--at = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // -42 writes '2' and '4' from the end, then '-', leaving "-42" in the last three slots.
    if (Value < 0)
        *--at = u'-';
    return QStringView(at, end - at);
}

// A link's attributes: its kind, ID and class when given, and the DATA lines that have a
// value in the order they are set, an empty name standing for the whole DATA text. Plain
// values are read where they stand in the input; others are decoded one after another
// into a buffer the reader keeps from link to link.
struct LinkFields
{
    // Where a value lies: in the input, or in the buffer from From; neither for a
    // missing attribute.
    struct Range
    {
        const char* Plain = nullptr;
        qsizetype From = -1;
        qsizetype Size = 0;

        // A present attribute with an empty value is still given, with From 0 or more and Size 0;
        // only a missing one has neither.
        bool Given() const { return Plain || From >= 0; }
    };
    struct Line
    {
        QLatin1String Name;
        Range Value;
    };

    TQZObjectType Type = otWinhelpMacro;
    Range ID;
    Range HtmlClass;
    // Four lines are enough: topic and figure links set four, the most of any kind.
    std::array<Line, 4> Data;
    int DataCount = 0;
    // Points at the buffer passed to ReadLinkFields; views into it hold only until that buffer
    // changes.
    const QString* Values = nullptr;

    QAnyStringView View(Range Value) const
    {
        if (Value.Plain)
            return QLatin1StringView(Value.Plain, Value.Size);
        if (Value.From < 0)
            return QStringView();
        return QStringView(*Values).sliced(Value.From, Value.Size);
    }
};

// Plain values point at their raw bytes with From -1, and a missing one gives an empty range; any
// other value is appended to the buffer with its offset: after "abc", a decoded "é" gets From 3
// and Size 1.
LinkFields::Range AppendValue(const xml::Tokenizer& Parser, quint32 Attribute, QString& Values)
{
    const AttrText value(Parser, Attribute);
    if (value.Plain)
        return {value.Plain->data(), -1, value.Plain->size()};
    if (value.Index < 0)
        return {};
    const qsizetype from = Values.size();
    Values += value.Decoded;
    return {nullptr, from, value.Decoded.size()};
}

LinkFields ReadLinkFields(const xml::Tokenizer& Parser, QString& Values)
{
    LinkFields fields;
    // Cut, not cleared, so that the buffer keeps its room; plain values leave it empty.
    if (!Values.isEmpty())
        Values.resize(0);
    fields.Values = &Values;
    const AttrText type(Parser, xa::Type);
    static constexpr QLatin1StringView kinds[] = {
        QLatin1StringView("topiclink"), QLatin1StringView("weblink"), QLatin1StringView("filelink"),
        QLatin1StringView("figurelink"), QLatin1StringView("javascript")};
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&type](QLatin1StringView Kind) { return type.LowerCaseIs(Kind); });
    // The position in kinds is cast to TQZObjectType, so kinds has to follow that type's order; an
    // unknown or missing type becomes otWinhelpMacro.
    fields.Type = kind == std::end(kinds) ? otWinhelpMacro : TQZObjectType(kind - std::begin(kinds));
    fields.ID = AppendValue(Parser, xa::Id, Values);
    fields.HtmlClass = AppendValue(Parser, xa::Class, Values);
    const auto data = [&](const char* Name, quint32 Attribute) {
        const LinkFields::Range value = AppendValue(Parser, Attribute, Values);
        // Empty values add no line, so DataCount counts only values with content.
        if (value.Size > 0)
            fields.Data[size_t(fields.DataCount++)] = {QLatin1String(Name), value};
    };
    switch (fields.Type) {
    case otTopicLink:
    case otFigureLink:
        data("T", xa::Href);
        data("A", xa::Anchor);
        data("W", xa::Target);
        data("F", xa::Domain);
        break;
    case otFileLink:
        data("T", xa::Href);
        data("P", xa::Params);
        break;
    case otInternetLink:
        data("T", xa::Href);
        data("W", xa::Target);
        data("P", xa::Params);
        break;
    default:
        // Every other kind keeps the whole href as its DATA text, under the empty name.
        data("", xa::Href);
    }
    return fields;
}

// The tag of a text link: its pairs and DATA lines in the order setting them one by one leaves.
// The lists are made whole at once: filling lists made empty first cost more than the tag.
QString TextLinkTag(const LinkFields& Fields, TQZObjectDisplay Display, const QString& Title)
{
    // Each number gets its own room, which has to outlive pairs, whose views point into it.
    std::array<char16_t, 12> displayRoom;
    std::array<char16_t, 12> typeRoom;
    const TQZPackedPair pairs[] = {{QLatin1String("TITLE"), Title},
                                   {QLatin1String("DISPLAY"), NumberView(Display, displayRoom)},
                                   {QLatin1String("HTMLCLASS"), Fields.View(Fields.HtmlClass)},
                                   {QLatin1String("ID"), Fields.View(Fields.ID)},
                                   {QLatin1String("TYPE"), NumberView(Fields.Type, typeRoom)},
                                   {QLatin1String("VALID"), u"1"}};
    // The lines last first; those past the count are never read.
    const auto line = [&Fields](int FromLast) {
        // line(0) is the last line set. With lines T then A, lines holds A and T, then two entries
        // clamped to index 0 that first(2) drops; with no line set, every entry reads the default
        // Data[0] and all are dropped.
        const int index = std::max(Fields.DataCount - 1 - FromLast, 0);
        return TQZPackedPair{Fields.Data[size_t(index)].Name, Fields.View(Fields.Data[size_t(index)].Value)};
    };
    const TQZPackedPair lines[] = {line(0), line(1), line(2), line(3)};
    return PackedTag(pairs, std::span(lines).first(size_t(Fields.DataCount)));
}

} // namespace

void TQZXML::ReadParaElement(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    rv::TRVStyle* RVS = State.RVS;
    const QString& paraName = ParaStyleName(RVS, State.PStyle);
    const quint32 element = Parser.elementID();
    switch (element) {
    case xe::Text:
        // A text element adds no item: it sets the font for the text that follows, and only its
        // start tag puts ReadPara inside text.
        State.FStyle = AddTextStyle(Parser, RVS, paraName);
        State.InText = Parser.kind() == xml::PieceKind::StartTag;
        State.AfterTable = false;
        return;
    case xe::Table:
        ReadTable(Parser, RVData, State);
        // Set after the table so that blank text up to the paragraph's end is dropped.
        State.AfterTable = true;
        return;
    case xe::Link:
        ReadLink(Parser, RVData, State);
        break;
    case xe::Linklist:
        ReadLinkList(Parser, RVData, State);
        break;
    case xe::Toggle:
        ReadToggle(Parser, RVData, State);
        break;
    case xe::Image:
    case xe::Video:
    case xe::Anchor:
    case xe::Barcode:
    case xe::Equation:
    case xe::Figurelabel: {
        // The six object kinds share one link item, whose font comes from their own attributes
        // with the paragraph style's name as default; their readers fill in the rest.
        auto link = std::make_unique<TQZLink>(&RVData, AddTextStyle(Parser, RVS, paraName), QString());
        link->ParaNo = std::max(State.PStyle, 0);
        switch (element) {
        case xe::Image:
            ReadImage(Parser, *link);
            break;
        case xe::Video:
            ReadVideo(Parser, *link);
            break;
        case xe::Anchor:
            ReadAnchor(Parser, *link);
            break;
        case xe::Barcode:
            ReadBarcode(Parser, *link);
            break;
        case xe::Equation:
            ReadEquation(Parser, *link);
            break;
        default:
            ReadFigureLabel(Parser, *link);
        }
        AddRVItem(RVData, std::move(link), State.NewLine, false, State.PageBreakBefore);
        State.ItemAdded();
        break;
    }
    case xe::Br:
        // A br at a paragraph's start first adds an empty run to open the paragraph, so the break
        // run that follows has a line to end.
        if (State.NewLine) {
            AddRVTextItem(RVData, State.PStyle, State.ParaFStyle, QString(), true, false,
                          State.PageBreakBefore, true, QString());
            State.ItemAdded();
        }
        AddRVTextItem(RVData, State.PStyle, State.ParaFStyle, QString(), false, true, false, true, QString());
        break;
    case xe::Line: {
        auto line = std::make_unique<rv::TRVBreakItemInfo>();
        line->ParaNo = std::max(State.PStyle, 0);
        // A line always starts on a new line, whatever NewLine says.
        StyleTextToLineItem(XMLAttr(Parser, xa::Style), *line);
        AddRVItem(RVData, std::move(line), true, false, State.PageBreakBefore);
        State.ItemAdded();
        break;
    }
    case xe::Tab: {
        auto tab = std::make_unique<rv::TRVTabItemInfo>();
        tab->ParaNo = std::max(State.PStyle, 0);
        // A tab takes the current font, and a negative style number becomes 0.
        tab->TextStyleNo = std::max(State.FStyle, 0);
        AddRVItem(RVData, std::move(tab), State.NewLine, false, State.PageBreakBefore);
        State.ItemAdded();
        break;
    }
    case xe::Var: {
        const int style = AddTextStyle(Parser, RVS, paraName);
        // A var whose text collapses to nothing adds no item.
        QString text = CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false);
        if (!text.isEmpty()) {
            AddRVTextItem(RVData, State.PStyle, style, std::move(text), State.NewLine, false,
                          State.PageBreakBefore, true, VariableTextTag());
            State.ItemAdded();
        }
        break;
    }
    case xe::EmbeddedImage:
        ReadEmbeddedImage(Parser, RVData, State);
        break;
    case xe::EmbeddedOlecontrol:
        ReadEmbeddedOleControl(Parser, RVData, State);
        break;
    case xe::ConditionalText:
    case xe::DraftComment:
    case xe::HtmlCode:
    case xe::Snippet:
    case xe::Printcommand:
        // Returning here keeps AfterTable as ReadObjectElement left it.
        ReadObjectElement(Parser, RVData, State);
        return;
    default:
        // Unknown elements add nothing and clear AfterTable; their content is then read by
        // ReadPara's loop as part of the paragraph.
        State.AfterTable = false;
        return;
    }
    // After anchors, breaks, lines, vars, barcodes and equations AfterTable is set again; after
    // links, link lists, toggles, images, videos, figure labels and embedded data it is cleared.
    State.AfterTable = element == xe::Anchor || element == xe::Br || element == xe::Line ||
                       element == xe::Var || element == xe::Barcode || element == xe::Equation;
}

void TQZXML::ReadObjectElement(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    rv::TRVStyle* RVS = State.RVS;
    const quint32 element = Parser.elementID();
    // Snippets take the current font; draft comments default to the name of the paragraph's own
    // font; other objects default to the paragraph style's name.
    const int textStyle =
        element == xe::Snippet ? std::max(State.FStyle, 0)
        : element == xe::DraftComment
            ? AddTextStyle(Parser, RVS,
                           RVS && State.ParaFStyle >= 0 ? RVS->TextStyles()[State.ParaFStyle].StyleName
                                                        : QString())
            : AddTextStyle(Parser, RVS, ParaStyleName(RVS, State.PStyle));
    auto link = std::make_unique<TQZLink>(&RVData, textStyle, QString());
    link->ParaNo = std::max(State.PStyle, 0);
    link->SetObjectDisplay(odCustomDraw);
    // Copies, so that snippets and print commands can force a new line and page break without
    // changing State.
    bool newLine = State.NewLine;
    bool pageBreak = State.PageBreakBefore;
    State.AfterTable = false;
    switch (element) {
    case xe::ConditionalText: {
        link->SetObjectType(otIfdef);
        // The kind defaults to "IF"; with value "web" the link shows "IF web", and with no value
        // just "IF" after trimming.
        const QString kind = XMLHasAttr(Parser, xa::Type) ? XMLAttr(Parser, xa::Type) : QStringLiteral("IF");
        const QString value = CollapseWhiteSpace(XMLAttr(Parser, xa::Value), false);
        link->Data.Add(kind);
        if (!value.isEmpty())
            link->Data.Add(value);
        link->Text = (kind + QLatin1Char(' ') + value).trimmed();
        ReadIgnore(Parser);
        break;
    }
    case xe::DraftComment: {
        link->SetObjectType(otComment);
        link->SetID(XMLAttr(Parser, xa::Id));
        // A missing or unreadable modified date becomes the current time.
        link->DataExtD = ReadXMLDateTimeDef(XMLAttr(Parser, xa::Modified), delphi::Now());
        const int width = XMLIntAttr(Parser, xa::Width, 19);
        link->SetSize(PixelsToRVUnits(width), PixelsToRVUnits(XMLIntAttr(Parser, xa::Height, 19)));
        // The comment shows as an icon when its width is at most a third of the pushpin glyph's
        // width; width and height default to 19 pixels.
        link->PictureIsIcon = width <= QZRVGlyphs().CommentPushpin.Width() / 3;
        link->Text = ReadCDataTag(Parser);
        // Without an id, one is made from "ANNHSH" and the absolute hash of the comment's text, so
        // the same text always gets the same id.
        if (link->ID().isEmpty())
            link->SetID(QStringLiteral("ANNHSH") +
                        QString::number(std::abs(qint64(HashTagName(link->Text)))));
        break;
    }
    case xe::HtmlCode:
        // The inline flag picks the object type; the size defaults to 200 by 20 pixels.
        link->SetObjectType(XMLBoolAttr(Parser, xa::Inline, false) ? otHtmlCodeInline : otHtmlCode);
        link->SetSize(PixelsToRVUnits(XMLIntAttr(Parser, xa::Width, 200)),
                      PixelsToRVUnits(XMLIntAttr(Parser, xa::Height, 20)));
        link->Data.SetText(ReadCDataTag(Parser));
        break;
    case xe::Snippet: {
        link->SetObjectType(otEmbeddedTopic);
        const QString source = XMLAttr(Parser, xa::Src);
        link->SetDataValue(QStringLiteral("T"), source);
        bool isInline = XMLBoolAttr(Parser, xa::Inline, false);
        // A pdf source always makes a block snippet: never inline, on a new line with a page break
        // before it.
        if (QFileInfo(source).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
            isInline = false;
            newLine = true;
            pageBreak = true;
        }
        link->SetDataValue(QStringLiteral("INLINE"), DataFlag(isInline));
        link->SetDataValue(QStringLiteral("PAGERANGE"), XMLAttr(Parser, xa::Pagerange));
        // Inline snippets align to the bottom and blocks to the top; only a block snippet sets
        // AfterTable.
        link->VAlign = isInline ? rv::rvvaAbsBottom : rv::rvvaAbsTop;
        State.AfterTable = !isInline;
        ReadIgnore(Parser);
        break;
    }
    default:
        link->SetObjectType(otPrintCommand);
        link->SetDataValue(QStringLiteral("Orientation"), XMLAttr(Parser, xa::Orientation));
        // Every print command starts a new line with a page break before it and sets AfterTable.
        newLine = true;
        pageBreak = true;
        State.AfterTable = true;
        ReadIgnore(Parser);
    }
    AddRVItem(RVData, std::move(link), newLine, false, pageBreak);
    State.ItemAdded();
}

void TQZXML::AddLinkData(xml::Tokenizer& Parser, TQZLinkRef& Link)
{
    // ID and class are read again through XMLAttr only when present, so missing ones leave the
    // link's own; DATA lines are set in the order they were found.
    const LinkFields fields = ReadLinkFields(Parser, fLinkValues);
    Link.SetObjectType(fields.Type);
    if (fields.ID.Given())
        Link.SetID(XMLAttr(Parser, xa::Id));
    if (fields.HtmlClass.Given())
        Link.SetHtmlClass(XMLAttr(Parser, xa::Class));
    for (int line = 0; line < fields.DataCount; ++line)
        Link.SetDataValue(QString(fields.Data[line].Name), fields.View(fields.Data[line].Value).toString());
}

void TQZXML::AddLinkData(xml::Tokenizer& Parser, TQZRVHotspot& Hotspot)
{
    // Reads the link data into a scratch link, then copies its type and DATA text to the hotspot;
    // the hotspot type is the object type's number.
    TQZLink scratch(nullptr);
    TQZLinkRef ref(scratch);
    AddLinkData(Parser, ref);
    Hotspot.HotspotType = TQZHotspotType(scratch.ObjectType());
    Hotspot.Data.SetText(scratch.DataString());
}

void TQZXML::ReadLink(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    // Not copied: a copy would count the shared name up and down again.
    const QString& defaultName =
        State.RVS && State.FStyle >= 0 ? State.RVS->TextStyles()[State.FStyle].StyleName : kNoStyleName;
    const int textStyle = AddTextStyle(Parser, State.RVS, defaultName);
    const AttrText display(Parser, xa::Displaytype);
    // button is tested first and image only when it fails; any other or missing display type gives
    // a text link.
    const bool button = display.LowerCaseIs(QLatin1StringView("button"));
    const bool image = !button && display.LowerCaseIs(QLatin1StringView("image"));
    if (!button && !image) {
        ReadTextLink(Parser, RVData, State, textStyle);
        return;
    }
    auto link = std::make_unique<TQZLink>(&RVData, textStyle, QString());
    link->SetObjectDisplay(button ? odButton : odPicture);
    link->ParaNo = std::max(State.PStyle, 0);
    TQZLinkRef ref(*link);
    AddLinkData(Parser, ref);
    link->CheckPictureNeeded();
    if (image)
        link->SetPictureFile(QStringLiteral("PIC"), XMLAttr(Parser, xa::Src));
    QString text;
    // Text pieces are joined as they are, not collapsed; a title element sets the link's title
    // instead.
    if (Parser.kind() == xml::PieceKind::StartTag) {
        while (Parser.next() && !IsEndOf(Parser, xe::Link)) {
            if (Parser.kind() == xml::PieceKind::Text)
                text += Parser.text();
            else if (IsTag(Parser) && Parser.elementID() == xe::Title)
                link->SetTitle(CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false));
        }
    }
    link->Text = text;
    // The reference is kept so that UpdateDisplay runs once the item is in RVData.
    TQZLink& added = *link;
    AddRVItem(RVData, std::move(link), State.NewLine, false, State.PageBreakBefore);
    added.UpdateDisplay();
    State.ItemAdded();
}

void TQZXML::ReadTextLink(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State, int TextStyle)
{
    // The tag is made once all is read, not pair by pair.
    const LinkFields fields = ReadLinkFields(Parser, fLinkValues);
    // defaultstyle is true unless given otherwise, which gives odText.
    const TQZObjectDisplay display = XMLBoolAttr(Parser, xa::Defaultstyle, true) ? odText : odPlainText;
    QString text;
    QString title;
    bool foldable = false;
    if (Parser.kind() == xml::PieceKind::StartTag) {
        while (Parser.next() && !IsEndOf(Parser, xe::Link)) {
            // The first piece is nearly always the only one; blanks may meet where pieces join.
            if (Parser.kind() == xml::PieceKind::Text && text.isEmpty()) {
                text = Parser.text(foldable);
            } else if (Parser.kind() == xml::PieceKind::Text) {
                text += Parser.textView();
                foldable = true;
            } else if (IsTag(Parser) && Parser.elementID() == xe::Title) {
                title = CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false);
            }
        }
    }
    // Collapsing runs once, and only when foldable is set; the second and each later text piece
    // set it.
    if (foldable)
        text = CollapseWhiteSpace(std::move(text), false);
    // A link with no text shows as "***".
    auto item = std::make_unique<rv::TRVTextItemInfo>(TextStyle, text.isEmpty() ? QStringLiteral("***")
                                                                                : std::move(text));
    item->ParaNo = std::max(State.PStyle, 0);
    item->Tag = TextLinkTag(fields, display, title);
    AddRVItem(RVData, std::move(item), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
}

void TQZXML::ReadLinkList(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    const QString defaultName =
        State.RVS && State.FStyle >= 0 ? State.RVS->TextStyles()[State.FStyle].StyleName : QString();
    auto link = std::make_unique<TQZLink>(&RVData, AddTextStyle(Parser, State.RVS, defaultName), QString());
    link->ParaNo = std::max(State.PStyle, 0);
    link->SetObjectType(otLinklist);
    link->SetObjectDisplay(odCustomDraw);
    link->VAlign = rv::rvvaAbsTop;
    static const QStringList kinds = {QStringLiteral("siblings"),       QStringLiteral("children"),
                                      QStringLiteral("anchors"),        QStringLiteral("recent"),
                                      QStringLiteral("date"),           QStringLiteral("seealso"),
                                      QStringLiteral("tableoffigures"), QStringLiteral("tableoftables")};
    // The type's position in kinds, compared in lower case, is stored as TYPE: "siblings" is 0 and
    // "tableoftables" 7; an unknown type stores no TYPE.
    const qsizetype kind = kinds.indexOf(XMLAttr(Parser, xa::Type).toLower());
    if (kind >= 0)
        link->SetDataValue(QStringLiteral("TYPE"), QString::number(kind));
    // children (1) has VALUE defaulting to 1, recent (3) to 10.
    if (kind == 1 || kind == 3)
        link->SetDataValue(QStringLiteral("VALUE"),
                           QString::number(XMLIntAttr(Parser, xa::Value, kind == 1 ? 1 : 10)));
    // For date (4), both ends default to today and are stored as whole numbers, the date values
    // truncated.
    if (kind == 4) {
        const double today = delphi::Date();
        link->SetDataValue(
            QStringLiteral("VALUE_FROM"),
            QString::number(qint64(ReadXMLDateTimeDef(XMLAttr(Parser, xa::ValueFrom), today))));
        link->SetDataValue(QStringLiteral("VALUE_TO"),
                           QString::number(qint64(ReadXMLDateTimeDef(XMLAttr(Parser, xa::ValueTo), today))));
    }
    link->SetDataValue(QStringLiteral("INLINE"), DataFlag(XMLBoolAttr(Parser, xa::Inline, false)));
    if (XMLBoolAttr(Parser, xa::Excludeself, false))
        link->SetDataValue(QStringLiteral("EXCLUDESELF"), QStringLiteral("1"));
    link->SetDataValue(QStringLiteral("ADDINFO"), XMLAttr(Parser, xa::Addinfo));
    link->SetDataValue(QStringLiteral("DATEFORMAT"), XMLAttr(Parser, xa::Dateformat));
    if (Parser.kind() == xml::PieceKind::StartTag) {
        // The content loop ends at the first end tag of any element, and the last text piece
        // becomes the link's text.
        while (Parser.next() && Parser.kind() != xml::PieceKind::EndTag) {
            if (Parser.kind() == xml::PieceKind::Text)
                link->Text = Parser.text();
        }
    }
    AddRVItem(RVData, std::move(link), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
}

void TQZXML::ReadToggle(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    const QString defaultName =
        State.RVS && State.FStyle >= 0 ? State.RVS->TextStyles()[State.FStyle].StyleName : QString();
    const int textStyle = AddTextStyle(Parser, State.RVS, defaultName);
    const bool picture =
        XMLAttr(Parser, xa::Type).compare(QLatin1String("picture"), Qt::CaseInsensitive) == 0;
    std::unique_ptr<rv::TCustomRVItemInfo> item;
    TQZLink* link = nullptr;
    // A picture toggle is a link item; any other toggle is a text run of one space tagged VALID=1,
    // its data set through ref.
    if (picture) {
        auto object = std::make_unique<TQZLink>(&RVData, textStyle, QString());
        object->SetObjectType(otToggle);
        object->SetObjectDisplay(odPicture);
        object->CheckPictureNeeded();
        link = object.get();
        item = std::move(object);
    } else {
        auto text = std::make_unique<rv::TRVTextItemInfo>(textStyle, QStringLiteral(" "));
        text->Tag = QStringLiteral("VALID=1");
        item = std::move(text);
    }
    item->ParaNo = std::max(State.PStyle, 0);
    // ref works over either item kind, so the shared attributes are set once for both.
    TQZLinkRef ref(*item);
    const auto data = [&ref](const char* Name, const QString& Value) {
        ref.SetDataValue(QLatin1String(Name), Value);
    };
    if (XMLHasAttr(Parser, xa::Id))
        ref.SetID(XMLAttr(Parser, xa::Id));
    data("PRINT-EXPANDED", DataFlag(XMLBoolAttr(Parser, xa::PrintExpanded, false)));
    data("HELP-EXPANDED", DataFlag(XMLBoolAttr(Parser, xa::HelpExpanded, false)));
    if (picture) {
        if (XMLHasAttr(Parser, xa::Class))
            link->SetHtmlClass(XMLAttr(Parser, xa::Class));
        if (XMLBoolAttr(Parser, xa::Figurelistinclude, false))
            data("FIGURELISTINCLUDE", QStringLiteral("1"));
        data("TYPE", QStringLiteral("picture"));
        link->SetPictureFile(QStringLiteral("PIC_COLLAPSED"), XMLAttr(Parser, xa::SrcCollapsed));
        link->SetPictureFile(QStringLiteral("PIC_EXPANDED"), XMLAttr(Parser, xa::SrcExpanded));
        ReadImageAttributes(Parser, *link);
        // The sign is dropped: a negative scale still gives a flexible width through
        // ReadImageAttributes, but the zoom stays positive.
        link->PictureZoom = std::abs(link->PictureZoom);
    } else {
        ref.SetObjectType(otToggle);
        ref.SetObjectDisplay(XMLBoolAttr(Parser, xa::Defaultstyle, true) ? odText : odPlainText);
        data("TYPE", XMLHasAttr(Parser, xa::Type) ? XMLAttr(Parser, xa::Type) : QStringLiteral("Dropdown"));
        data("ICON_COLLAPSED", XMLAttr(Parser, xa::SrcCollapsed));
        data("ICON_EXPANDED", XMLAttr(Parser, xa::SrcExpanded));
        data("ICON_PRINT", XMLAttr(Parser, xa::SrcPrint));
    }
    if (Parser.kind() == xml::PieceKind::StartTag) {
        while (Parser.next() && !IsEndOf(Parser, xe::Toggle)) {
            if (!IsTag(Parser))
                continue;
            // A state other than "expanded" or "collapsed", including none, applies to both:
            // "expanded" sets only the expanded entry, "collapsed" only the collapsed one.
            const QString state = XMLAttr(Parser, xa::State).toLower();
            const bool collapsed = state != QLatin1String("expanded");
            const bool expanded = state != QLatin1String("collapsed");
            switch (Parser.elementID()) {
            case xe::Caption: {
                const QString caption = ReadCDataTag(Parser);
                if (!picture) {
                    // For a text toggle the caption becomes the run's text, a later caption
                    // replacing an earlier one.
                    static_cast<rv::TRVTextItemInfo&>(*item).Text = caption;
                    break;
                }
                // Line breaks are kept as tabs, as in the other multi-line DATA entries.
                if (collapsed)
                    data("CAPTION_COLLAPSED", LinesToTabs(caption));
                if (expanded)
                    data("CAPTION_EXPANDED", LinesToTabs(caption));
                break;
            }
            case xe::Title: {
                const QString title = ReadSimpleTextTag(Parser, false);
                if (collapsed)
                    data("TITLE_COLLAPSED", title);
                if (expanded)
                    data("TITLE_EXPANDED", title);
                break;
            }
            case xe::HiddenText:
                data("HIDDEN_STYLE", XMLAttr(Parser, xa::Styleclass));
                // The hidden text keeps its line breaks as tabs, with the style class beside it.
                data("HIDDEN_TEXT", LinesToTabs(ReadCDataTag(Parser)));
                break;
            default:
                break;
            }
        }
    }
    if (link) {
        // A picture toggle shows its collapsed caption, tabs turned back into CRLF; it is empty
        // when no collapsed caption was given.
        QString caption = ref.DataValue(QStringLiteral("CAPTION_COLLAPSED"));
        link->Text = caption.replace(kTab, kCRLF);
    }
    AddRVItem(RVData, std::move(item), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
}

void TQZXML::ReadImage(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otPicture);
    Link.SetObjectDisplay(odPicture);
    Link.CheckPictureNeeded();
    if (XMLHasAttr(Parser, xa::Id))
        Link.SetID(XMLAttr(Parser, xa::Id));
    if (XMLHasAttr(Parser, xa::Class))
        Link.SetHtmlClass(XMLAttr(Parser, xa::Class));
    // The common attributes come after type and class; a negative scale here gives a flexible
    // width.
    ReadImageAttributes(Parser, Link);
    if (XMLBoolAttr(Parser, xa::Figurelistinclude, false))
        Link.SetDataValue(QStringLiteral("FIGURELISTINCLUDE"), QStringLiteral("1"));
    Link.SetPictureFile(QStringLiteral("PIC"), XMLAttr(Parser, xa::Src));
    // An empty image tag has no caption, title or image map to read.
    if (Parser.kind() != xml::PieceKind::StartTag)
        return;
    while (Parser.next() && !IsEndOf(Parser, xe::Image)) {
        if (!IsTag(Parser))
            continue;
        if (Parser.elementID() == xe::Caption)
            Link.Text = ReadCDataTag(Parser);
        else if (Parser.elementID() == xe::Title)
            Link.SetTitle(CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false));
        else if (Parser.elementID() == xe::Imagemap)
            ReadImageMap(Parser, Link);
    }
}

void TQZXML::ReadImageMap(xml::Tokenizer& Parser, TQZLink& Link)
{
    if (Parser.kind() != xml::PieceKind::StartTag)
        return;
    // Area coordinates are given at the picture's shown size; dividing by the zoom stores them at
    // its own size, so at zoom 200 a coordinate is halved. A flexible width or a zoom of 0 divides
    // by 1.
    const double scale = Link.FlexWidth > 0 || Link.PictureZoom == 0 ? 1 : Link.PictureZoom / 100;
    while (Parser.next() && !IsEndOf(Parser, xe::Imagemap)) {
        if (!IsTag(Parser) || Parser.elementID() != xe::Area)
            continue;
        QByteArray coords = XMLAttrA(Parser, xa::Coords);
        // An area without coordinates is skipped whole, as is one the link adds no hotspot for.
        if (coords.isEmpty()) {
            ReadIgnore(Parser);
            continue;
        }
        TQZRVHotspot* hotspot = Link.AddHotspot();
        if (!hotspot) {
            ReadIgnore(Parser);
            continue;
        }
        // Only "elipse", in any case, gives an ellipse; any other shape or none a rectangle.
        hotspot->HotspotStyle =
            XMLAttr(Parser, xa::Shape).compare(QLatin1String("elipse"), Qt::CaseInsensitive) == 0
                ? hsEllipse
                : hsRectangle;
        int values[4] = {};
        for (int& value : values) {
            QByteArray first;
            // more records whether a comma was still there; once the last value has been taken,
            // coords is emptied so any later value parses from nothing to 0.
            const bool more = coords.contains(',');
            SplitNameValueA(coords, first);
            value = RoundToInt(PixelsToRVUnits(ParseIntDef(first.trimmed(), 0)) / scale);
            if (!more)
                coords.clear();
        }
        hotspot->Left = values[0];
        hotspot->Top = values[1];
        // Width and height come from the right and bottom edges minus left and top, clamped so
        // that extreme values do not overflow.
        hotspot->Width = ClampedDifference(values[2], values[0]);
        hotspot->Height = ClampedDifference(values[3], values[1]);
        // The hotspot's link type and DATA come from the area's own attributes.
        AddLinkData(Parser, *hotspot);
        if (Parser.kind() != xml::PieceKind::StartTag)
            continue;
        while (Parser.next() && !IsEndOf(Parser, xe::Area)) {
            if (IsTag(Parser) && Parser.elementID() == xe::Title)
                hotspot->Title = CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false);
        }
    }
}

void TQZXML::ReadVideo(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otVideo);
    Link.SetObjectDisplay(odCustomDraw);
    Link.CheckPictureNeeded();
    Link.SavePicture = false;
    if (XMLHasAttr(Parser, xa::Id))
        Link.SetID(XMLAttr(Parser, xa::Id));
    if (XMLHasAttr(Parser, xa::Class))
        Link.SetHtmlClass(XMLAttr(Parser, xa::Class));
    const auto data = [&Link](const char* Name, const QString& Value) {
        Link.SetDataValue(QLatin1String(Name), Value);
    };
    const QString source = XMLAttr(Parser, xa::Src);
    const qsizetype split = source.indexOf(QLatin1Char(';'));
    // The source is split at its first ';': "a.mp4;a.webm" gives MOVIE "a.mp4" and MOVIE2
    // "a.webm".
    data("MOVIE", split < 0 ? source : source.left(split));
    if (split >= 0)
        data("MOVIE2", source.mid(split + 1));
    // Size entries are written only when a width is given; the height then defaults to 200.
    if (XMLHasAttr(Parser, xa::Width)) {
        data("WIDTH", QString::number(XMLIntAttr(Parser, xa::Width, 320)));
        data("HEIGHT", QString::number(XMLIntAttr(Parser, xa::Height, 200)));
    }
    // Without an autostart attribute, autostart is on only when the first source has an swf
    // suffix.
    const bool swf = QFileInfo(source.left(split < 0 ? source.size() : split))
                         .suffix()
                         .compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0;
    data("AUTOSTART",
         DataFlag(XMLHasAttr(Parser, xa::Autostart) ? XMLBoolAttr(Parser, xa::Autostart, true) : swf));
    data("LOOP", DataFlag(XMLBoolAttr(Parser, xa::Loop, false)));
    data("SHOWCONTROLS", DataFlag(XMLBoolAttr(Parser, xa::Showcontrols, true)));
    data("PLAYBUTTON", DataFlag(XMLBoolAttr(Parser, xa::Playbutton, true)));
    for (const auto& [name, attribute] :
         {std::pair{"PRINTCOLUMNS", xa::Printcolumns}, std::pair{"PRINTURL", xa::Printurl},
          std::pair{"PLAYAFTER", xa::Playafter}}) {
        if (XMLHasAttr(Parser, attribute))
            data(name, XMLAttr(Parser, attribute));
    }
    if (XMLHasAttr(Parser, xa::Lightbox))
        data("LIGHTBOX", DataFlag(XMLBoolAttr(Parser, xa::Lightbox, false)));
    if (XMLHasAttr(Parser, xa::Flashversion))
        data("COMPATIBILITY", QString::number(XMLIntAttr(Parser, xa::Flashversion, 6)));
    Link.SetPictureFile(QStringLiteral("PREVIEW"), XMLAttr(Parser, xa::Previewimage));
    ReadImageAttributes(Parser, Link);
    // The zoom is capped at 100; negative values, which mean a flexible width, stay as they are.
    if (Link.PictureZoom >= 100)
        Link.PictureZoom = 100;
    if (Parser.kind() != xml::PieceKind::StartTag)
        return;
    while (Parser.next() && !IsEndOf(Parser, xe::Video)) {
        if (!IsTag(Parser))
            continue;
        if (Parser.elementID() == xe::Caption)
            Link.Text = ReadCDataTag(Parser);
        else if (Parser.elementID() == xe::Title)
            Link.SetTitle(CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false));
        else if (Parser.elementID() == xe::HtmlCode)
            Link.Data.Add(QStringLiteral("HTMLCODE=") + ReadCDataTag(Parser));
    }
}

void TQZXML::ReadAnchor(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otAnchor);
    Link.SetObjectDisplay(odCustomDraw);
    const QString id = XMLAttr(Parser, xa::Id);
    Link.SetDataValue(QStringLiteral("A"), id);
    // Anchor ids are collected in the topic record, one per CRLF-separated line, in the order
    // read.
    if (fTopicRec)
        fTopicRec->TopicAnchors += (fTopicRec->TopicAnchors.isEmpty() ? QString() : kCRLF) + id;
    if (Parser.kind() != xml::PieceKind::StartTag)
        return;
    while (Parser.next() && !IsEndOf(Parser, xe::Anchor)) {
        if (!IsTag(Parser))
            continue;
        // Keywords inside an anchor become its text, one line per keyword in ReadKeywords's form.
        if (Parser.elementID() == xe::Keywords) {
            QString keywords;
            ReadKeywords(Parser, keywords);
            Link.Text = keywords;
        } else if (Parser.elementID() == xe::Title) {
            Link.SetTitle(CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false));
        }
    }
}

void TQZXML::ReadBarcode(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otBarcode);
    Link.SetObjectDisplay(odCustomDraw);
    Link.PictureZoom = 100;
    Link.VAlign = AlignOf(Parser);
    Link.SetDataValue(QStringLiteral("SIZE"), XMLAttr(Parser, xa::Width));
    Link.SetDataValue(QStringLiteral("MARGIN"), XMLAttr(Parser, xa::Spacing));
    // The color text is stored as a number, 0 when it cannot be read.
    Link.SetDataValue(QStringLiteral("COLOR"),
                      QString::number(StrToColorDef(XMLAttrA(Parser, xa::Color), 0)));
    // Reading the code consumes the barcode's content up to its end tag.
    Link.SetDataValue(QStringLiteral("CODE"), LinesToTabs(ReadCDataTag(Parser)));
}

void TQZXML::ReadEquation(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otMathObject);
    Link.SetObjectDisplay(odCustomDraw);
    // The style's vertical alignment is read only when align is present; with spaces and the
    // "vertical-align:" prefix removed, middle, text-top or text-bottom override align.
    if (XMLHasAttr(Parser, xa::Align)) {
        Link.VAlign = AlignOf(Parser);
        VAlignOfStyle(XMLAttr(Parser, xa::Style)
                          .remove(QLatin1Char(' '))
                          .replace(QLatin1String("vertical-align:"), QString()),
                      Link.VAlign);
    }
    Link.SetMathFontName(XMLAttr(Parser, xa::FontFamily));
    if (XMLHasAttr(Parser, xa::FontSize))
        Link.SetMathFontSize(XMLAttr(Parser, xa::FontSize));
    if (XMLHasAttr(Parser, xa::Color))
        Link.SetMathTextColor(QString::number(StrToColorDef(XMLAttrA(Parser, xa::Color), 0)));
    if (XMLHasAttr(Parser, xa::Inline))
        Link.SetMathDisplayInline(XMLAttr(Parser, xa::Inline));
    // The background defaults to white and the border color to black when missing or unreadable.
    Link.BackgroundColor = StrToColorDef(XMLAttrA(Parser, xa::BackgroundColor), rv::clWhite);
    if (XMLHasAttr(Parser, xa::Spacing))
        Link.Spacing = PixelsToRVUnits(XMLIntAttr(Parser, xa::Spacing, 0));
    if (XMLHasAttr(Parser, xa::MarginHorizontal))
        Link.OuterHSpacing = PixelsToRVUnits(XMLIntAttr(Parser, xa::MarginHorizontal, 0));
    if (XMLHasAttr(Parser, xa::MarginVertical))
        Link.OuterVSpacing = PixelsToRVUnits(XMLIntAttr(Parser, xa::MarginVertical, 0));
    Link.BorderColor = StrToColorDef(XMLAttrA(Parser, xa::BorderColor), rv::clBlack);
    Link.BorderWidth = XMLIntAttr(Parser, xa::BorderWidth, 0);
    if (Parser.kind() != xml::PieceKind::StartTag)
        return;
    QString expression;
    // Only CDATA sections form the expression; plain text pieces are ignored.
    while (Parser.next() && !IsEndOf(Parser, xe::Equation)) {
        if (IsTag(Parser) && Parser.elementID() == xe::Title)
            Link.SetTitle(CollapseWhiteSpace(ReadSimpleTextTag(Parser, false), false));
        else if (Parser.kind() == xml::PieceKind::CData)
            expression += UnescapeCDataEnd(Parser.text());
    }
    Link.SetMathExpression(LinesToTabs(expression));
}

void TQZXML::ReadFigureLabel(xml::Tokenizer& Parser, TQZLink& Link)
{
    Link.SetObjectType(otFigureLabel);
    Link.SetObjectDisplay(odCustomDraw);
    if (XMLHasAttr(Parser, xa::Id))
        Link.SetID(XMLAttr(Parser, xa::Id));
    Link.SetDataValue(QStringLiteral("figurelistinclude"),
                      DataFlag(XMLBoolAttr(Parser, xa::Figurelistinclude, true)));
    const QString type = XMLAttr(Parser, xa::Type).toLower();
    // Compared in lower case: "table" gives 1, "user" 2, anything else or none 0.
    Link.SetDataValue(QStringLiteral("type"), type == QLatin1String("table")  ? QStringLiteral("1")
                                              : type == QLatin1String("user") ? QStringLiteral("2")
                                                                              : QStringLiteral("0"));
    // Reads the label's text up to its end tag, not strictly, so elements inside are passed over.
    Link.Text = ReadSimpleTextTag(Parser, false);
}

QByteArray TQZXML::ReadEmbeddedObject(xml::Tokenizer& Parser)
{
    QByteArray joined;
    // joined holds any bytes the view points into, so it lives until decoding is done; text that
    // is not strict base64 reports an error and gives an empty array.
    std::optional<QByteArray> bytes = DecodeStrictBase64(ReadSimpleTextBytes(Parser, joined));
    if (!bytes) {
        RaiseReadError(Parser);
        return {};
    }
    return *std::move(bytes);
}

void TQZXML::ReadEmbeddedImage(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    auto picture = std::make_unique<rv::TRVGraphicItemInfo>();
    picture->ParaNo = std::max(State.PStyle, 0);
    picture->ImageClass = XMLAttr(Parser, xa::Objectclass);
    picture->ImageWidth = PixelsToRVUnits(XMLIntAttr(Parser, xa::Width, 0));
    picture->ImageHeight = PixelsToRVUnits(XMLIntAttr(Parser, xa::Height, 0));
    // All sizes are given in pixels and converted to document units, defaulting to 0.
    picture->Spacing = PixelsToRVUnits(XMLIntAttr(Parser, xa::Spacing, 0));
    // Unknown classes stay opaque bytes that are written back as they came.
    picture->ImageData = ReadEmbeddedObject(Parser);
    // AfterTable is cleared whether or not the picture is added.
    State.AfterTable = false;
    // Empty or unreadable data adds no item.
    if (picture->ImageData.isEmpty())
        return;
    AddRVItem(RVData, std::move(picture), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
}

void TQZXML::ReadEmbeddedOleControl(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    auto control = std::make_unique<rv::TRVControlItemInfo>();
    control->ParaNo = std::max(State.PStyle, 0);
    control->ControlClass = XMLAttr(Parser, xa::Objectclass);
    if (control->ControlClass.isEmpty())
        control->ControlClass = QStringLiteral("TOleContainer");
    control->Width = PixelsToRVUnits(XMLIntAttr(Parser, xa::Width, 200));
    control->Height = PixelsToRVUnits(XMLIntAttr(Parser, xa::Height, 200));
    // Width and height default to 200 pixels and spacing to 1.
    control->Spacing = PixelsToRVUnits(XMLIntAttr(Parser, xa::Spacing, 1));
    // The vertical alignment changes only when the style names middle, text-top or text-bottom.
    VAlignOfStyle(XMLAttr(Parser, xa::Style), control->VAlign);
    // The storage is kept as bytes; nothing here ever activates it.
    control->ControlState = ReadEmbeddedObject(Parser);
    State.AfterTable = false;
    // A control with empty or unreadable storage adds no item.
    if (control->ControlState.isEmpty())
        return;
    AddRVItem(RVData, std::move(control), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
}
