/*
 * Writes topic documents as UTF-8 XML into an in-memory buffer, which is handed to a stream only
 * once a whole write has succeeded. The calls go in order: OpenUTF8 sets the target and puts the
 * byte order mark, WriteTopic or WriteBody runs the write inside WriteComplete, and CloseUTF8
 * flushes the buffer or drops it. Most writers reserve a worst-case room with Room(n), fill it
 * directly, then Rewind to the real end. WriteRVData walks a document's items and keeps the open
 * paragraph or list item and the open list levels in a TWriteState. Tables recurse through
 * WriteRVData for each cell, sharing one list order so list ids stay unique across the document.
 */
#include "topic/QZXML.h"

#include "core/QZCoders.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/Stream.h"
#include "core/uQZCommonText.h"
#include "project/styles/QZTableStyleText.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVTextUtils.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLWriteState.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The UTF-8 byte order mark, the first bytes OpenUTF8 puts into every output.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// True for an empty string and for one holding only whitespace.
bool IsBlank(const QString& Text)
{
    return Text.trimmed().isEmpty();
}

// Blanks sixteen at a time, into room for 15 bytes more than Size: most indents take one step.
char* WriteBlanks(char* At, qsizetype Size)
{
    // Whole 16-byte steps, so a Size of 20 writes 32 blanks and returns At + 20; the caller's
    // Rewind there drops the other 12.
    for (qsizetype step = 0; step < Size; step += 16)
        std::memcpy(At + step, "                ", 16);
    return At + Size;
}

} // namespace

// Starts a new output for S; nothing reaches S until CloseUTF8.
bool TQZXML::OpenUTF8(delphi::TStream& S)
{
    fTarget = &S;
    fOutput.Clear();
    Put(kBom);
    // Takes the unit count so far, so the mark is not included in what WrittenCharCount later
    // reports.
    fOutput.CountNewUnits();
    // Stays false until a WriteComplete succeeds, which keeps CloseUTF8 from writing a partial
    // output.
    fWriteComplete = false;
    fWrittenCharCount = 0;
    return true;
}

// Writes the buffer to the stream only when a target is open and the last write completed,
// otherwise discarding it; the state is reset either way. Returns whether anything was written.
bool TQZXML::CloseUTF8()
{
    const bool complete = fTarget && fWriteComplete;
    if (complete)
        fTarget->WriteBuffer(fOutput.Take());
    fTarget = nullptr;
    fOutput.Clear();
    fWriteComplete = false;
    return complete;
}

void TQZXML::PutText(QStringView Text)
{
    // Reserves kXMLTextUTF8PerUnit bytes for each UTF-16 unit, the most the encoder can emit, then
    // trims back to the bytes it actually wrote.
    fOutput.Rewind(WriteXMLTextUTF8(Room(kXMLTextUTF8PerUnit * Text.size()), Text));
}

// A sign and nineteen digits.
constexpr qsizetype kNumberRoom = 20;

// std::to_chars cannot run out of room here, since every qint64 fits in kNumberRoom characters.
void TQZXML::PutNumber(qint64 Value)
{
    char* at = Room(kNumberRoom);
    fOutput.Rewind(std::to_chars(at, at + kNumberRoom, Value).ptr);
}

// An indent of zero writes nothing; the 15 extra bytes absorb the overrun of WriteBlanks.
void TQZXML::PutIndent()
{
    if (const qsizetype size = IndentSize())
        fOutput.Rewind(WriteBlanks(Room(size + 15), size));
}

// A running total: each call adds the units written since the previous count, giving an offset
// into the output for selections.
int TQZXML::WrittenCharCount()
{
    fWrittenCharCount += fOutput.CountNewUnits();
    return fWrittenCharCount;
}

// Start carries the name and opening quote, e.g. " level=\" with Value 2 gives level="2"; the room
// holds Start, up to 20 characters and the closing quote.
void TQZXML::PutNumberAttribute(QByteArrayView Start, qint64 Value)
{
    char* at = Room(Start.size() + kNumberRoom + 1);
    std::memcpy(at, Start.data(), size_t(Start.size()));
    at = std::to_chars(at + Start.size(), at + Start.size() + kNumberRoom, Value).ptr;
    *at++ = '"';
    fOutput.Rewind(at);
}

void TQZXML::PutStyleAttribute(QByteArrayView Style)
{
    // An empty style writes no attribute at all.
    if (Style.isEmpty())
        return;
    Put(" style=\"");
    Put(Style);
    Put("\"");
}

void TQZXML::WriteStr(QByteArrayView Str, bool LineIndent, bool LineFeed)
{
    // An empty Str writes nothing, not even its indent.
    if (Str.isEmpty())
        return;
    // Indent, text and line feed in one room: most lines of the output are written here.
    const qsizetype indent = LineIndent ? IndentSize() : 0;
    // Room for the indent, 15 bytes of blank overrun, the text and a CR LF; the final Rewind gives
    // back whatever was not used.
    char* at = WriteBlanks(Room(indent + 15 + Str.size() + 2), indent);
    std::memcpy(at, Str.data(), size_t(Str.size()));
    at += Str.size();
    // CompactXML drops every line feed written this way.
    if (LineFeed && !CompactXML) {
        std::memcpy(at, "\r\n", 2);
        at += 2;
    }
    fOutput.Rewind(at);
}

void TQZXML::WriteDeclaration()
{
    WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

// Before topic version 2 the attribute is written when Value is true or Explicit is set; from
// version 2 true is left implicit, so it is written only when Explicit or Value is false. For
// example (true, false) gives translate="true" in version 1 and nothing in version 2.
QByteArray TQZXML::TranslateAttrib(bool Value, bool Explicit) const
{
    const bool written = TopicVersion < 2 ? Value || Explicit : Explicit || !Value;
    if (!written)
        return {};
    return Value ? QByteArrayLiteral(" translate=\"true\"") : QByteArrayLiteral(" translate=\"false\"");
}

// Bundles the arguments into a record, takes the current Windows user as the last editor, and
// marks the header for output only when it was asked for and exists.
bool TQZXML::WriteTopic(const QString& Title, const QString& TopicClass, const QString& Template,
                        const QString& Status, const QString& TopicVariables, const QString& HelpKeywords,
                        const QString& HelpAKeywords, const QString& Meta, TQZTopicDocument* HEADER,
                        TQZTopicDocument* Text, bool ExportHeader, const QString& Schema, double AModified)
{
    TQZXmlTopicRecord record;
    record.Title = Title;
    record.TopicClass = TopicClass;
    record.Template = Template;
    record.Status = Status;
    record.TopicVariables = TopicVariables;
    record.HelpKeywords = HelpKeywords;
    record.HelpAKeywords = HelpAKeywords;
    record.Meta = Meta;
    record.HEADER = HEADER;
    record.TEXT = Text;
    record.LastEditedBy = GetWindowsUserName();
    record.Modified = AModified;
    record.TopicHasHeader = ExportHeader && HEADER;
    return WriteTopic(record, Schema);
}

bool TQZXML::WriteTopic(TQZXmlTopicRecord& TopicRec, const QString& Schema)
{
    return WriteComplete([&] {
        // A schema adds the declaration, a stylesheet reference and the schema location
        // attributes; without one, the output starts at the topic element.
        if (!Schema.isEmpty()) {
            WriteDeclaration();
            // A schema without a directory maps to its base name, so "topic.xsd" gives
            // "topic.xsl"; one with a directory keeps its path and dot and only swaps the suffix,
            // so "dir/topic.xsd" gives "dir/topic.xsl".
            const QString sheet =
                QFileInfo(Schema).path() == QLatin1String(".")
                    ? QFileInfo(Schema).completeBaseName() + QLatin1String(".xsl")
                    : Schema.left(Schema.size() - QFileInfo(Schema).suffix().size()) + QLatin1String("xsl");
            WriteLine("<?xml-stylesheet type=\"text/xsl\" href=\"" + EncodeXMLTextUTF8(sheet) + "\" ?>");
        }
        QByteArray start = "<topic";
        if (!TopicRec.TopicClass.isEmpty())
            start += " class=\"" + EncodeXMLTextUTF8(TopicRec.TopicClass) + '"';
        if (!TopicRec.Template.isEmpty())
            start += " template=\"" + EncodeXMLTextUTF8(TopicRec.Template) + '"';
        // Opened without a line feed, so the attributes below land on the same line until the ">"
        // at the end.
        WriteStr(start, true, false);
        if (!TrimWhiteSpace(TopicRec.Status, true, true).isEmpty())
            Write(" status=\"" + EncodeXMLTextUTF8(TopicRec.Status) + '"');
        if (TopicRec.Modified > 0)
            Write(" modified=\"" + XMLDateTime(TopicRec.Modified).toUtf8() + '"');
        if (!TrimWhiteSpace(TopicRec.LastEditedBy, true, true).isEmpty())
            Write(" lasteditedby=\"" + EncodeXMLTextUTF8(TopicRec.LastEditedBy) + '"');
        if (TopicVersion >= 2)
            Write(" version=\"" + QByteArray::number(TopicVersion, 'g', 1) + '"');
        if (!Schema.isEmpty())
            Write(
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"" +
                EncodeXMLTextUTF8(Schema) + '"');
        WriteStr(">", false, true);
        // Each increment here is undone before its end tag, so the end tags line up with their
        // start tags.
        ++Indent;
        if (!TopicRec.Title.isEmpty())
            WriteLine("<title" + TranslateAttrib(true, false) + '>' + EncodeXMLTextUTF8(TopicRec.Title) +
                      "</title>");
        if (!IsBlank(TopicRec.Meta))
            WriteMeta(TopicRec.Meta);
        if (!IsBlank(TopicRec.HelpKeywords))
            WriteKeywords(TopicRec.HelpKeywords, true);
        if (!IsBlank(TopicRec.HelpAKeywords))
            WriteAKeywords(TopicRec.HelpAKeywords);
        if (!IsBlank(TopicRec.TopicVariables))
            WriteTopicVariables(TopicRec.TopicVariables);
        WriteLine("<body>");
        ++Indent;
        // Both must hold: the header pointer alone does not put it into the output.
        if (TopicRec.HEADER && TopicRec.TopicHasHeader) {
            WriteLine("<header>");
            ++Indent;
            WriteRVData(TopicRec.HEADER->RVData(), TopicRec.HEADER->Style(), nullptr);
            --Indent;
            WriteLine("</header>");
        }
        if (TopicRec.TEXT)
            WriteRVData(TopicRec.TEXT->RVData(), TopicRec.TEXT->Style(), nullptr);
        --Indent;
        WriteLine("</body>");
        --Indent;
        WriteLine("</topic>");
    });
}

bool TQZXML::WriteBody(TQZTopicDocument& Document)
{
    return WriteComplete([&] { WriteRVData(Document.RVData(), Document.Style(), nullptr); });
}

// Runs AWrite with a fresh attribute cache, dropped afterwards either way. A std::exception, such
// as a picture without data, restores the indent, marks the write incomplete and returns false;
// the bytes already put remain in the buffer, but CloseUTF8 will not pass them on. Other
// exceptions are not caught.
bool TQZXML::WriteComplete(const std::function<void()>& AWrite)
{
    const int startIndent = Indent;
    fAttributeCache = std::make_unique<TAttributeCache>();
    try {
        AWrite();
    } catch (const std::exception&) {
        fAttributeCache.reset();
        Indent = startIndent;
        fWriteComplete = false;
        return false;
    }
    fAttributeCache.reset();
    fWriteComplete = true;
    return true;
}

void TQZXML::WriteKeywords(const QString& kwData, bool kwIndent)
{
    // Lines are split on CR LF only.
    const QStringList lines = KeepTextFromLastTab(kwData).split(QLatin1String("\r\n"));
    WriteStr("<keywords>", kwIndent, kwIndent);
    ++Indent;
    // Whether a top-level keyword is still open, waiting for nested keywords or its end tag.
    bool open = false;
    for (const QString& line : lines) {
        if (IsBlank(line))
            continue;
        const QByteArray keyword = EncodeXMLTextUTF8(TrimWhiteSpace(line, true, true));
        // A line without a leading tab opens a keyword that stays open; tabbed lines become
        // complete keywords nested inside it. Thus "Fruit", "\tApple" gives
        // <keyword>Fruit<keyword>Apple</keyword></keyword>. With kwIndent false, all of it goes on
        // one line.
        if (!line.startsWith(QLatin1Char('\t'))) {
            if (open)
                WriteStr("</keyword>", false, kwIndent);
            WriteStr("<keyword" + TranslateAttrib(true, false) + '>' + keyword, kwIndent, false);
            open = true;
        } else {
            Write("<keyword" + TranslateAttrib(true, false) + '>' + keyword + "</keyword>");
        }
    }
    // Closes the last top-level keyword, which no later line closed.
    if (open)
        WriteStr("</keyword>", false, kwIndent);
    --Indent;
    WriteStr("</keywords>", kwIndent, kwIndent);
}

void TQZXML::WriteAKeywords(const QString& kwData)
{
    WriteLine("<a-keywords>");
    ++Indent;
    // One element per non-blank line, trimmed; blank lines leave no empty element.
    for (const QString& line : kwData.split(QLatin1String("\r\n"))) {
        if (!IsBlank(line))
            WriteLine("<a-keyword>" + EncodeXMLTextUTF8(TrimWhiteSpace(line, true, true)) + "</a-keyword>");
    }
    --Indent;
    WriteLine("</a-keywords>");
}

namespace {

// Name and value of each non-blank line; a name's first line wins.
QList<QPair<QString, QString>> NamedLines(const QString& Data)
{
    // Names are compared as written, untrimmed and case-sensitive, so "a\t1" and "a\t2" keep only
    // "a" with "1".
    QList<QPair<QString, QString>> result;
    QStringList seen;
    for (const QString& line : Data.split(QLatin1String("\r\n"))) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Text before the first tab is the name and the rest the value; a line with no tab has an
        // empty value.
        const QString name = tab < 0 ? line : line.left(tab);
        if (seen.contains(name))
            continue;
        seen += name;
        result.append({name, tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return result;
}

} // namespace

void TQZXML::WriteMeta(const QString& Data)
{
    for (const auto& [name, value] : NamedLines(Data)) {
        // Only a meta named description, ignoring case and surrounding blanks, is marked for
        // translation.
        const QByteArray translate =
            name.trimmed().compare(QLatin1String("description"), Qt::CaseInsensitive) == 0
                ? " translate=\"true\""
                : "";
        // Name and value are both trimmed here, while WriteTopicVariables keeps its values as they
        // are.
        WriteLine("<meta name=\"" + EncodeXMLTextUTF8(TrimWhiteSpace(name, true, true)) + '"' + translate +
                  " value=\"" + EncodeXMLTextUTF8(TrimWhiteSpace(value, true, true)) + "\" />");
    }
}

void TQZXML::WriteTopicVariables(const QString& Data)
{
    WriteLine("<topic-variables>");
    ++Indent;
    for (const auto& [name, value] : NamedLines(Data))
        WriteLine("<topic-variable id=\"" + EncodeXMLTextUTF8(TrimWhiteSpace(name, true, true)) + "\">" +
                  EncodeXMLTextUTF8(value) + "</topic-variable>");
    --Indent;
    WriteLine("</topic-variables>");
}

// Does nothing here; WriteRVData calls it for each item before the item is written.
void TQZXML::XMLExportItem(rv::TCustomRVData&, rv::TCustomRVItemInfo&, int) {}

namespace {

// Items, and the texts and tags of items, lie all over memory, and writing one takes less
// time than fetching it. So each item is asked for some items before it is written, and its
// text and tag a few items later, when the item itself has arrived.
constexpr int kItemsAhead = 16;
constexpr int kTextsAhead = 8;

// A text item spans two cache lines, its text in the second.
void FetchItem(const rv::TCustomRVItemInfo& Item)
{
    // Prefetches are only hints: they change timing, never the output.
    __builtin_prefetch(&Item);
    __builtin_prefetch(reinterpret_cast<const char*>(&Item) + 64);
}

void FetchAhead(const rv::TCustomRVData& RVData, int ItemNo)
{
    // Both look-aheads are bounded by ItemCount, so GetItem is asked only for items that exist.
    if (ItemNo + kItemsAhead < RVData.ItemCount())
        FetchItem(RVData.GetItem(ItemNo + kItemsAhead));
    if (ItemNo + kTextsAhead < RVData.ItemCount()) {
        const rv::TCustomRVItemInfo& item = RVData.GetItem(ItemNo + kTextsAhead);
        if (item.IsText())
            __builtin_prefetch(static_cast<const rv::TRVTextItemInfo&>(item).Text.constData());
        __builtin_prefetch(item.Tag.constData());
    }
}

} // namespace

void TQZXML::WriteRVData(rv::TCustomRVData& RVData, rv::TRVStyle& RVS, std::vector<int>* AListOrder)
{
    // Used only when the caller passes no list order, which happens at the top level; cells get
    // the caller's order so a list keeps one id document-wide.
    std::vector<int> ownOrder;
    TWriteState state;
    state.RVS = &RVS;
    state.Sheet = &AttributeCache().Of(RVS);
    state.ListOrder = AListOrder ? AListOrder : &ownOrder;
    // The first items are fetched here because FetchAhead only reaches kItemsAhead items beyond
    // the current one.
    for (int itemNo = 0; itemNo < kItemsAhead && itemNo < RVData.ItemCount(); ++itemNo)
        FetchItem(RVData.GetItem(itemNo));
    for (int itemNo = 0; itemNo < RVData.ItemCount(); ++itemNo) {
        FetchAhead(RVData, itemNo);
        rv::TCustomRVItemInfo& item = RVData.GetItem(itemNo);
        XMLExportItem(RVData, item, itemNo);
        if (item.IsParaStart())
            WriteParaStart(state, RVData, itemNo);
        // The selection start is taken before its item is written and the end after its item, so
        // both items lie inside the selection. Each pointer is cleared once matched, so each
        // offset is set only once.
        if (TopicSelectionRec && TopicSelectionRec->RVStartItem == &item) {
            TopicSelectionRec->XMLSelStart = WrittenCharCount();
            TopicSelectionRec->RVStartItem = nullptr;
        }
        WriteItem(state, RVData, itemNo);
        if (TopicSelectionRec && TopicSelectionRec->RVEndItem == &item) {
            TopicSelectionRec->XMLSelLength = WrittenCharCount() - TopicSelectionRec->XMLSelStart;
            TopicSelectionRec = nullptr;
        }
    }
    // The last paragraph and any lists still open are closed, leaving no open tag behind this item
    // list.
    CloseBlock(state);
    CloseLists(state, 0);
}

void TQZXML::WriteParaStart(TWriteState& State, rv::TCustomRVData& RVData, int ItemNo)
{
    rv::TCustomRVItemInfo& item = RVData.GetItem(ItemNo);
    // A paragraph start marked as a line break continues the current paragraph; on the first item
    // the mark is ignored and a paragraph opens, since nothing is open yet to continue.
    if (item.ItemOptions.Contains(rv::rvioBR) && ItemNo > 0) {
        Write("<br/>");
        return;
    }
    // Both looked at here: the first paragraph of a cell has no block to close, and most
    // paragraphs follow no list.
    if (State.Block != TWriteState::None)
        CloseBlock(State);
    // Consecutive list markers keep their lists open, since WriteListStep decides which levels to
    // close.
    if (item.StyleNo != rv::rvsListMarker && State.OpenLevels > 0)
        CloseLists(State, 0);
    const bool pageBreak = item.ItemOptions.Contains(rv::rvioPageBreakBefore);
    if (item.StyleNo == rv::rvsListMarker) {
        WriteListStep(State, item, item.ParaNo);
        State.Block = TWriteState::ListItem;
    } else {
        PutIndent();
        Put("<para");
        Put(ParaStyleAttributes(State, item.ParaNo, pageBreak));
        Put(">");
        // A paragraph holding a table is tracked apart, though CloseBlock ends it the same way.
        State.Block = item.StyleNo == rv::rvsTable ? TWriteState::ParaWithTable : TWriteState::Para;
    }
    // ParaStyle records the paragraph style of the block just opened.
    State.ParaStyle = item.ParaNo;
}

void TQZXML::CloseBlock(TWriteState& State)
{
    // The end tag and its line feed in one room, the line feed given back when compact.
    const auto putEndLine = [this](QByteArrayView Line) {
        Put(Line);
        if (CompactXML)
            fOutput.Rewind(Room(0) - 2);
    };
    if (State.Block == TWriteState::Para || State.Block == TWriteState::ParaWithTable)
        putEndLine("</para>\r\n");
    else if (State.Block == TWriteState::ListItem)
        putEndLine("</li>\r\n");
    State.Block = TWriteState::None;
}

void TQZXML::CloseLists(TWriteState& State, int Level)
{
    // Closes levels down to Level, negative counting as 0: three open levels and Level 1 write two
    // </list> tags.
    for (; State.OpenLevels > std::max(Level, 0); --State.OpenLevels) {
        --Indent;
        WriteLine("</list>");
    }
}

void TQZXML::WriteListStep(TWriteState& State, rv::TCustomRVItemInfo& Marker, int ParaStyle)
{
    const auto& marker = static_cast<rv::TRVMarkerItemInfo&>(Marker);
    const int listNo = marker.ListNo;
    // A negative level counts as level 0.
    const int level = std::max(marker.Level, 0);
    rv::TRVStyle& RVS = *State.RVS;
    // The same list at a level already fully open only needs a new list item.
    if (!(listNo == State.ListNo && State.OpenLevels == level + 1)) {
        // Within the same list, levels deeper than the marker's are closed and shallower ones
        // kept; a different list closes everything first.
        if (listNo == State.ListNo)
            CloseLists(State, level);
        else
            CloseLists(State, 0);
        State.ListNo = listNo;
        auto found = std::find(State.ListOrder->begin(), State.ListOrder->end(), listNo);
        // The id is the list's index in order of first appearance; a new list gets the current
        // size, which is its index once pushed.
        State.ListID = int(found - State.ListOrder->begin());
        if (found == State.ListOrder->end())
            State.ListOrder->push_back(listNo);
        const rv::TRVListInfo& list = RVS.ListStyles()[listNo];
        // A level beyond the defined ones takes the last defined level's type, and a list with no
        // levels counts as a bullet list.
        const rv::TRVListType type =
            list.Levels.empty()
                ? rv::rvlstBullet
                : list.Levels[size_t(std::min<int>(level, int(list.Levels.size()) - 1))].ListType;
        const bool bullet = type == rv::rvlstBullet || type == rv::rvlstUnicodeBullet;
        // Opens every missing level up to the marker's: a new list at level 2 opens three lists,
        // the first without a level attribute and the others with level 1 and 2.
        for (; State.OpenLevels <= level; ++State.OpenLevels) {
            PutIndent();
            PutNumberAttribute("<list id=\"", State.ListID);
            if (State.OpenLevels >= 1)
                PutNumberAttribute(" level=\"", State.OpenLevels);
            Put(bullet ? " type=\"ul\"" : " type=\"ol\"");
            Put(ListAttributes(RVS, listNo, State.OpenLevels, ParaStyle));
            Put(">");
            PutLineFeed();
            ++Indent;
        }
    }
    PutIndent();
    Put("<li");
    Put(ParaStyleAttributes(State, ParaStyle, false));
    Put(">");
}

void TQZXML::WriteItem(TWriteState& State, rv::TCustomRVData& RVData, int ItemNo)
{
    rv::TCustomRVItemInfo& item = RVData.GetItem(ItemNo);
    switch (item.StyleNo) {
    case rv::rvsTable:
        WriteTable(State, static_cast<rv::TRVTableItemInfo&>(item));
        return;
    case rv::rvsTab:
        Write("<tab />");
        return;
    case rv::rvsListMarker:
        return;
    case rv::rvsBreak: {
        const auto& line = static_cast<const rv::TRVBreakItemInfo&>(item);
        QByteArray style;
        if (line.Style == rv::rvbsLine) {
            // A line break gets its height in pixels and, if set, its colour; chopped(1) drops the
            // trailing blank, so "height:2px; " becomes style="height:2px;".
            style = "height:" + QByteArray::number(RVUnitsToPixels(line.LineWidth)) + "px; ";
            if (line.Color != rv::clNone)
                style += "color:" + XMLColor(line.Color) + "; ";
            style = " style=\"" + style.chopped(1) + '"';
        }
        // With no paragraph or list item open, the line is wrapped in a paragraph of its own.
        const bool enclose = State.Block == TWriteState::None;
        if (enclose)
            WriteStr("<para>", true, false);
        Write("<line" + style + " />");
        if (enclose)
            WriteStr("</para>", false, true);
        return;
    }
    default:
        break;
    }
    // A text item is a link when it has a tag; no text item is an object item.
    if (item.IsText()) {
        if (!item.Tag.isEmpty()) {
            WriteLinkItem(State, item);
            return;
        }
        const QString& text = static_cast<const rv::TRVTextItemInfo&>(item).Text;
        // Empty text writes nothing, not even a text element.
        if (!text.isEmpty())
            WriteTextRun(State, text, item.StyleNo);
        return;
    }
    if (TQZLink::IsNonTextLink(item)) {
        WriteLinkItem(State, item);
        return;
    }
    if (auto* control = dynamic_cast<rv::TRVControlItemInfo*>(&item)) {
        // A control without saved state writes nothing.
        if (control->ControlState.isEmpty())
            return;
        WriteOleControl(QSize(RVUnitsToPixels(control->Width), RVUnitsToPixels(control->Height)), *control,
                        control->ControlClass, control->ControlState);
        return;
    }
    if (auto* picture = dynamic_cast<rv::TRVGraphicItemInfo*>(&item)) {
        // Thrown so that WriteComplete fails the whole write rather than emit an image without
        // data.
        if (picture->ImageData.isEmpty())
            throw std::runtime_error("picture without data");
        Put("<embedded-image width=\"");
        PutNumber(RVUnitsToPixels(picture->ImageWidth));
        Put("px\" height=\"");
        PutNumber(RVUnitsToPixels(picture->ImageHeight));
        Put("px\" spacing=\"");
        PutNumber(RVUnitsToPixels(picture->Spacing));
        Put("px\" type=\"xsd:base64Binary\" objectclass=\"");
        Put(EncodeRawXMLValue(picture->ImageClass));
        Put("\">");
        WriteObject(picture->ImageData);
        Put("</embedded-image>");
    }
}

void TQZXML::WriteObject(const QByteArray& Bytes)
{
    // No Rewind follows, so the whole room stays in the output and must match the encoded length
    // exactly.
    EncodeBase64Into(Room(Base64Length(Bytes.size())), Bytes);
}

namespace {

using TByteBlock = quint8 __attribute__((vector_size(16)));

// Lanes of all ones where the byte at At and the byte after it are blanks.
TByteBlock BlankPairLanes(const char* At)
{
    TByteBlock bytes;
    TByteBlock next;
    std::memcpy(&bytes, At, sizeof bytes);
    // Reads 17 bytes from At, so 17 bytes from At must be readable.
    std::memcpy(&next, At + 1, sizeof next);
    return TByteBlock(bytes == ' ') & TByteBlock(next == ' ');
}

bool AnyLane(TByteBlock Lanes)
{
    // The 16 lanes are tested as two 64-bit words: any set bit means some pair was found.
    quint64 halves[2];
    std::memcpy(halves, &Lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Two blanks side by side in the written bytes, which have them where the text had them:
// no entity and no encoded character holds a blank. Sixteen bytes at a time, each beside
// the byte after it; the last step overlaps the one before rather than ending byte by byte.
// Fewer bytes are looked at as one step when their room holds one, the lanes beyond them
// left out.
bool HasBlankPair(const char* Begin, const char* End, const char* RoomEnd)
{
    const qsizetype size = End - Begin;
    if (size < 17) {
        if (RoomEnd - Begin >= 17) {
            const TByteBlock lanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
            // Only lanes below size - 1 count, so each pair starts and ends inside the written
            // bytes; for 5 bytes, lanes 0 to 3 test the pairs up to bytes 3 and 4.
            return AnyLane(BlankPairLanes(Begin) & TByteBlock(lanes < quint8(size - 1)));
        }
        for (const char* at = Begin; at + 1 < End; ++at) {
            if (at[0] == ' ' && at[1] == ' ')
                return true;
        }
        return false;
    }
    // For 40 bytes the loop tests steps at 0 and 16, and the final step at 23 covers pairs through
    // bytes 38 and 39.
    for (const char* at = Begin; at + 17 < End; at += 16) {
        if (AnyLane(BlankPairLanes(at)))
            return true;
    }
    return AnyLane(BlankPairLanes(End - 17));
}

} // namespace

void TQZXML::WriteTextRun(TWriteState& State, const QString& Text, int TextStyle)
{
    // Before version 2, and for protected styles, the translate attribute is always written; text
    // with neither that nor style attributes goes out bare, with no element.
    const QByteArray& attributes = TextStyleAttributes(State, TextStyle);
    const bool translatable = !State.Sheet->IsProtected(TextStyle);
    const bool explicitTranslate = TopicVersion < 2 || !translatable;
    const bool element = explicitTranslate || !attributes.isEmpty();
    if (element) {
        Put("<text");
        Put(attributes);
        if (explicitTranslate)
            Put(TranslateAttrib(translatable, true));
        Put(">");
    }
    // A single blank as a reference; every pair of blanks as a blank and a no-break space.
    if (Text.size() == 1 && Text[0] == u' ') {
        Put("&#32;");
    } else {
        const qsizetype room = kXMLTextUTF8PerUnit * Text.size();
        char* start = Room(room);
        char* end = WriteXMLTextUTF8(start, Text);
        fOutput.Rewind(end);
        // The fast encoding is kept unless it holds two adjacent blanks; then it is dropped and
        // the text encoded again with replacements, so "a  b" becomes "a &#160;b".
        if (HasBlankPair(start, end, start + room)) {
            fOutput.Rewind(start);
            Put(EncodeXMLTextUTF8(Text).replace("  ", " &#160;"));
        }
    }
    if (element)
        Put("</text>");
}

namespace {

// Tables of the engine's own class carry their borders in their cells: a cell's own
// border colour becomes the table's, with cell borders at least a pixel wide.
void NormalizeEngineTable(rv::TRVTableItemInfo& Table, TQZRVTableProperties& Properties)
{
    // A table that already has both a cell border width and a border colour is left as it is.
    if (Table.CellBorderWidth > 0 && Table.BorderColor != rv::clNone)
        return;
    rv::TColor color = Table.BorderColor;
    int cellBorderWidth = Table.CellBorderWidth;
    for (int row = 0; row < Table.RowCount(); ++row) {
        for (int col = 0; col < Table.ColCount(); ++col) {
            const rv::TRVTableCellData* cell = Table.Cells(row, col);
            // The last cell with a border colour gives the table its colour; any such cell makes a
            // cell border narrower than 2 pixels 1 pixel wide.
            if (!cell || cell->BorderColor == rv::clNone)
                continue;
            color = cell->BorderColor;
            if (cellBorderWidth < PixelsToRVUnits(2))
                cellBorderWidth = PixelsToRVUnits(1);
        }
    }
    // With nothing changed, the properties stay untouched and no borders are marked modified.
    if (color == Table.BorderColor && cellBorderWidth == Table.CellBorderWidth)
        return;
    Properties.UpdateBordersAndSpacing(Table.BorderWidth, cellBorderWidth, std::max(0, Table.CellHSpacing),
                                       color, Table.BorderStyle);
    TQZRVTableInfoProperties modified = Properties.GetModifiedProperties();
    // Marked modified so that the style text written for the table includes the borders.
    modified.Include(qzrvtiBorders);
    Properties.SetModifiedProperties(modified);
}

// The cells of a row, a row before they are written: each lies in a place of its own, its
// item list in its first lines and its spans further on.
void FetchCells(const rv::TRVTableItemInfo& Table, int Row)
{
    // A row past the last fetches nothing, so the caller can always pass the next row.
    if (Row >= Table.RowCount())
        return;
    for (int col = 0; col < Table.ColCount(); ++col) {
        if (const rv::TRVTableCellData* cell = Table.Cells(Row, col)) {
            __builtin_prefetch(cell);
            __builtin_prefetch(reinterpret_cast<const char*>(cell) + 64);
            __builtin_prefetch(&cell->ColSpan);
        }
    }
}

} // namespace

void TQZXML::WriteTable(TWriteState& State, rv::TRVTableItemInfo& Table)
{
    TQZRVTableProperties properties(Table);
    // Read once: each property is looked up in the table's tag.
    const QString styleclass = properties.Styleclass();
    // A table without a style class marks every property modified, so its full style is written
    // out.
    if (styleclass.isEmpty())
        properties.SetModifiedProperties(TQZRVTableInfoProperties::FromBits(~0ull));
    // Only tables not of TQZRVTableItemInfo have their borders taken from their cells.
    if (!dynamic_cast<TQZRVTableItemInfo*>(&Table))
        NormalizeEngineTable(Table, properties);
    Put("<table");
    PutAttributeIfAny("id", properties.ID());
    PutAttributeIfAny("styleclass", styleclass);
    int firstRowCells = 0;
    // The column count is the number of cells present in the first row, not ColCount; an empty
    // table counts none.
    for (int col = 0; Table.RowCount() > 0 && col < Table.ColCount(); ++col)
        firstRowCells += Table.Cells(0, col) ? 1 : 0;
    PutNumberAttribute(" rowcount=\"", Table.RowCount());
    PutNumberAttribute(" colcount=\"", firstRowCells);
    QByteArray style;
    TableInfoToStyleText(Table, properties, style);
    const QByteArrayView trimmedStyle = QByteArrayView(style).trimmed();
    if (!trimmedStyle.isEmpty())
        PutAttribute("style", QString::fromUtf8(trimmedStyle));
    Put(">");
    PutLineFeed();
    ++Indent;
    // Reused for every row and cell; most leave it empty, which truncating then skips.
    QByteArray partStyle;
    FetchCells(Table, 0);
    for (int row = 0; row < Table.RowCount(); ++row) {
        // The next row is fetched while this one is written.
        FetchCells(Table, row + 1);
        // Heading rows are each written as a thead element instead of tr.
        const bool heading = row < Table.HeadingRowCount;
        partStyle.truncate(0);
        TableRowToStyleText(Table, Table.Row(row), partStyle);
        PutIndent();
        Put(heading ? "<thead" : "<tr");
        PutStyleAttribute(partStyle);
        Put(">");
        PutLineFeed();
        ++Indent;
        for (int col = 0; col < Table.ColCount(); ++col) {
            rv::TRVTableCellData* cell = Table.Cells(row, col);
            // Null cells are skipped; no td is written for them.
            if (!cell)
                continue;
            PutIndent();
            Put("<td");
            if (cell->ColSpan > 1)
                PutNumberAttribute(" colspan=\"", cell->ColSpan);
            if (cell->RowSpan > 1)
                PutNumberAttribute(" rowspan=\"", cell->RowSpan);
            if (cell->Rotation != rv::rvrotNone)
                PutNumberAttribute(" rotation=\"", int(cell->Rotation) * 90);
            partStyle.truncate(0);
            TableCellToStyleText(properties, *cell, partStyle);
            PutStyleAttribute(QByteArrayView(partStyle).trimmed());
            Put(">");
            PutLineFeed();
            ++Indent;
            // A cell with no items still gets its td tags, only empty.
            if (cell->ItemCount() > 0)
                WriteRVData(*cell, *State.RVS, State.ListOrder);
            --Indent;
            WriteLine("</td>");
        }
        --Indent;
        WriteLine(heading ? "</thead>" : "</tr>");
    }
    --Indent;
    // No line feed here: the table's paragraph is ended next by CloseBlock, whose end tag carries
    // the line feed.
    WriteStr("</table>", true, false);
}
