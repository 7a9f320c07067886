/*
 * Reads one topic's XML into a record of its properties and two rich-text documents, one for the
 * header and one for the text. ReadTopic resets the record and both documents, then walks the
 * tokenizer's pieces: the topic start tag fills the record's attributes, and each child element
 * goes to its own reader. The body flows through ReadRVData, which hands paragraphs to ReadPara
 * and lists to ReadList; these add items at the end of the rich-text data through AppendTextRun
 * and AddRVItem, which share SetPlacement for paragraph, line and page breaks. fDepth, shared by
 * ReadRVData and ReadList, bounds how deep elements nest, and every error goes through
 * RaiseReadError, which sets ParseError for ReadTopic's result.
 */
#include "topic/QZXML.h"

#include "core/QZHooks.h"
#include "core/delphi/Stream.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlDateTime.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLReadState.h"
#include "topic/QZXMLWriteState.h"

#include <QScopeGuard>

namespace {

// Bounds both the element nesting counted by EnterNesting and the list levels accepted by
// ReadList, so a deeply nested input stops being read instead of recursing further.
constexpr int kMaxNesting = 64;
// Default-constructed, so it is a null QString: AppendTextRun then leaves the new run's tag as the
// item already has it.
constinit const QString kNoTag;

// A document ready to be read into: no items, one text and one paragraph style of
// that name, no lists.
void PrepareDocument(TQZTopicDocument* Document, const QString& StyleName)
{
    // A null document is passed over, so ReadTopic can be given no header or no text document.
    if (!Document)
        return;
    // Selection, items and undo history are all dropped, so nothing from before the read is left
    // in the document.
    Document->RVEditor().Deselect();
    Document->RVData().Clear();
    Document->RVEditor().ClearUndo();
    rv::TRVStyle& style = Document->Style();
    // The text and paragraph style lists each restart with a single style at index 0, the index
    // that a style number below zero falls back to in AppendTextRun and the object readers.
    style.TextStyles().Clear();
    rv::TFontInfo& font = style.TextStyles().Add();
    font.StyleName = StyleName;
    font.Unicode = true;
    style.ParaStyles().Clear();
    style.ParaStyles().Add().StyleName = StyleName;
    // No list style is left, so every list met in the topic has to add its own through ReadList.
    style.ListStyles().Clear();
}

// The options that place an item about to be added at the end of RVData.
void SetPlacement(const rv::TCustomRVData& RVData, rv::TCustomRVItemInfo& Item, bool NewLine,
                  bool LineBreakBefore, bool PageBreakBefore)
{
    // The item count before adding is the index the new item will get, and tells whether it is the
    // first.
    const int itemNo = RVData.ItemCount();
    // Only items with a style number of zero or more get the Unicode option; other item kinds are
    // left as they are.
    if (Item.StyleNo >= 0)
        Item.ItemOptions.Include(rv::rvioUnicode);
    // A new paragraph begins on an explicit new line or line break, for the first item of the
    // data, and after any block item, so nothing joins the line of a preceding block.
    const bool startsParagraph =
        NewLine || LineBreakBefore || itemNo == 0 || RVData.GetItem(itemNo - 1).IsBlock();
    if (!startsParagraph)
        Item.ItemOptions.Include(rv::rvioSameAsPrev);
    // A line break is only marked on items that are not blocks, and a page break only on an item
    // that also starts a new line; PageBreakBefore alone adds nothing.
    if (LineBreakBefore && !Item.IsBlock())
        Item.ItemOptions.Include(rv::rvioBR);
    if (NewLine && PageBreakBefore)
        Item.ItemOptions.Include(rv::rvioPageBreakBefore);
}

// A run of text added at the end of RVData. Runs are the most common item by far, so this is
// inline where paragraphs are read.
rv::TRVTextItemInfo& AppendTextRun(rv::TCustomRVData& RVData, int PStyle, int FStyle, QString&& Text,
                                   bool NewLine, bool LineBreakBefore, bool PageBreakBefore,
                                   const QString& Tag)
{
    // Style numbers below zero become 0, the one style that PrepareDocument left in each list.
    auto item = std::make_unique<rv::TRVTextItemInfo>(std::max(FStyle, 0), std::move(Text));
    // The reference stays usable after the unique_ptr is moved, since the item itself then lives
    // on inside RVData.
    rv::TRVTextItemInfo& added = *item;
    added.ParaNo = std::max(PStyle, 0);
    // Most runs have no tag, which a new item's already is.
    if (!Tag.isNull())
        added.Tag = Tag;
    SetPlacement(RVData, added, NewLine, LineBreakBefore, PageBreakBefore);
    RVData.AddItem(std::move(item));
    // Bound at compile time: the item's class is known here.
    added.rv::TRVTextItemInfo::AfterLoading();
    return added;
}

// True when the last item so far is a table; ReadPara uses it to drop blank text between a table
// and the end of its paragraph.
bool LastIsTable(const rv::TCustomRVData& RVData)
{
    const int count = RVData.ItemCount();
    return count > 0 && RVData.GetItem(count - 1).StyleNo == rv::rvsTable;
}

// Joins with CRLF, an empty Lines giving Line alone: "" and "a" give "a", then "a" and "b" give
// "a\r\nb".
QString AppendLine(const QString& Lines, const QString& Line)
{
    return Lines.isEmpty() ? Line : Lines + QLatin1String("\r\n") + Line;
}

} // namespace

// Case and spaces are ignored: "Page-Break-Before: Always" becomes "page-break-before:always" and
// matches; the test is a plain substring search anywhere in the style text.
bool StyleTextHasPageBreak(QString Style)
{
    QString style = std::move(Style).toLower();
    style.remove(QLatin1Char(' '));
    return style.contains(QLatin1String("page-break-before:always"));
}

TQZXML::TQZXML(QObject* AOwner) : QObject(AOwner)
{
    // Named styles are then found without regard to case.
    NamedStyles.SetCaseSensitive(false);
}

std::unique_ptr<TQZXML> TQZXML::CreateCompact(QObject* AOwner)
{
    auto converter = std::make_unique<TQZXML>(AOwner);
    // Set before any read; ReadTopicTag replaces TopicVersion with the file's own version as soon
    // as a topic tag is read.
    converter->TopicVersion = 2.2;
    return converter;
}

TQZXML::~TQZXML() = default;

bool TQZXML::ReadTopic(delphi::TStream* Stream, const QString& Source, QString& Title, QString& TopicClass,
                       QString& Template, QString& Status, QString& TopicVariables, QString& HelpKeywords,
                       QString& HelpAKeywords, QString& Meta, TQZTopicDocument* HEADER,
                       TQZTopicDocument* TEXT)
{
    // Reads into a record that carries only the two documents in, then copies its text fields out
    // to the caller's variables.
    TQZXmlTopicRecord record;
    record.HEADER = HEADER;
    record.TEXT = TEXT;
    const bool result = ReadTopic(Stream, Source, record);
    Title = record.Title;
    TopicClass = record.TopicClass;
    Template = record.Template;
    Status = record.Status;
    TopicVariables = record.TopicVariables;
    HelpKeywords = record.HelpKeywords;
    HelpAKeywords = record.HelpAKeywords;
    Meta = record.Meta;
    return result;
}

bool TQZXML::ReadTopic(delphi::TStream* Stream, const QString& Source, TQZXmlTopicRecord& TopicRec)
{
    ParseError = false;
    // fTopicRec points at the caller's record only while this read runs; it is set back to null at
    // the end so later calls find no record.
    fTopicRec = &TopicRec;
    TQZTopicDocument* header = TopicRec.HEADER;
    TQZTopicDocument* text = TopicRec.TEXT;
    // The record is reset but its two document pointers are kept, so a reused record carries
    // nothing over from the last topic.
    TopicRec = TQZXmlTopicRecord();
    TopicRec.HEADER = header;
    TopicRec.TEXT = text;
    // Per-read state: the depth and the counters of PiecePosition start from the input's first
    // byte, and the style cache lives only for this read.
    fTopicSeen = false;
    fDepth = 0;
    fTableCells = 0;
    fCountedBytes = 0;
    fCountedUnits = 0;
    fStyleCache = std::make_unique<TStyleCache>();
    PrepareDocument(header, QStringLiteral("Heading1"));
    PrepareDocument(text, QStringLiteral("Normal"));

    xml::Tokenizer Parser;
    Parser.setDecodeByMarkOnly(true);
    // A stream is read whole into the tokenizer; without one, the Source text is parsed instead.
    if (Stream)
        Parser.setInput(Stream->ReadAll());
    else
        Parser.setText(Source);
    bool closed = false;
    // Pieces before the topic start tag are passed over; after it, each tag met here is read as a
    // child of the topic, and the loop stops at the topic's end tag.
    while (Parser.next()) {
        if (Parser.kind() == xml::PieceKind::EndTag) {
            if (fTopicSeen && Parser.elementID() == xe::Topic) {
                // The byte offset of the topic's end tag is close to the topic's size, which the
                // output buffer then uses as its first room when a topic is written next.
                fOutput.ExpectSize(Parser.pieceOffset());
                closed = true;
                break;
            }
            continue;
        }
        if (!IsTag(Parser))
            continue;
        if (!fTopicSeen) {
            if (Parser.elementID() == xe::Topic) {
                ReadTopicTag(Parser);
                // An empty topic tag has nothing to close, so it counts as closed at once.
                closed = Parser.kind() == xml::PieceKind::EmptyTag;
            }
            continue;
        }
        switch (Parser.elementID()) {
        case xe::Keywords:
            ReadKeywords(Parser, TopicRec.HelpKeywords);
            break;
        case xe::Title:
            // The title is read strictly, so any element inside it reports an error, and its white
            // space is collapsed.
            TopicRec.Title = CollapseWhiteSpace(ReadSimpleTextTag(Parser, true), false);
            break;
        case xe::AKeywords:
            ReadAKeywords(Parser, TopicRec.HelpAKeywords);
            break;
        case xe::TopicVariables:
            ReadTopicVariables(Parser, TopicRec.TopicVariables);
            break;
        case xe::Meta:
            // Each meta tag adds one "name<TAB>value" line to the record's Meta text.
            TopicRec.Meta = AppendLine(TopicRec.Meta, XMLAttr(Parser, xa::Name) + QLatin1Char('\t') +
                                                          XMLAttr(Parser, xa::Value));
            break;
        case xe::Body:
            ReadBody(Parser);
            break;
        default:
            // An unknown element reports an error, and reading goes on with the next piece.
            RaiseReadError(Parser);
        }
    }
    // A file cut short reads as far as it goes, a cut tag as text.
    if (fTopicSeen && !closed)
        RaiseReadError(QStringLiteral("The topic ends before its end tag."));
    fTopicRec = nullptr;
    fStyleCache.reset();
    // True only when no error was raised during the whole read.
    return !ParseError;
}

void TQZXML::ReadTopicTag(xml::Tokenizer& Parser)
{
    fTopicSeen = true;
    TQZXmlTopicRecord& record = *fTopicRec;
    // A missing or unreadable version reads as 0, which ReadPara treats as below version 2.
    TopicVersion = ParseFloatDef(XMLAttrA(Parser, xa::Version), 0);
    record.TopicClass = XMLAttr(Parser, xa::Class);
    // "Default" is used only when the attribute is absent; a present but empty template stays
    // empty.
    record.Template =
        XMLHasAttr(Parser, xa::Template) ? XMLAttr(Parser, xa::Template) : QStringLiteral("Default");
    record.Status = XMLAttr(Parser, xa::Status);
    // A status of "complete", in any case, is stored as an empty status.
    if (record.Status.compare(QLatin1String("complete"), Qt::CaseInsensitive) == 0)
        record.Status.clear();
    record.LastEditedBy = XMLAttr(Parser, xa::Lasteditedby);
    // A missing or unparseable date leaves Modified at 0.
    record.Modified = xml::parseXmlDateTime(XMLAttr(Parser, xa::Modified)).value_or(0);
}

void TQZXML::ReadBody(xml::Tokenizer& Parser)
{
    TQZTopicDocument* text = fTopicRec->TEXT;
    // Without a text document the body is skipped up to its end tag.
    if (!text) {
        ReadIgnore(Parser);
        return;
    }
    text->BeginUpdate();
    // An exception while reading the body becomes a read error; EndUpdate still follows, and the
    // items read so far stay in the document.
    try {
        ReadRVData(Parser, text->RVData(), nullptr);
    } catch (const std::exception&) {
        RaiseReadError(Parser);
    }
    text->EndUpdate();
}

// A caller that gets true must decrement fDepth when its element ends; on false the element has
// been reported and skipped whole, and fDepth is unchanged.
bool TQZXML::EnterNesting(xml::Tokenizer& Parser)
{
    if (fDepth < kMaxNesting) {
        ++fDepth;
        return true;
    }
    RaiseReadError(Parser);
    ReadIgnore(Parser);
    return false;
}

void TQZXML::ReadRVData(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TQZXMLListIDs* LIds)
{
    // A call without list ids keeps its own for this data only, so list numbering does not carry
    // across separate data.
    TQZXMLListIDs ownIDs;
    if (!LIds)
        LIds = &ownIDs;
    // A new table's cells are empty already, and clearing one would still clear the undo stack.
    if (RVData.ItemCount() > 0)
        RVData.Clear();
    // An empty element leaves the data empty; this return comes before or in place of a depth
    // increase, so there is no depth to give back.
    if (Parser.kind() == xml::PieceKind::EmptyTag || !EnterNesting(Parser))
        return;
    const quint32 element = Parser.elementID();
    rv::TRVStyle* RVS = RVData.GetRVStyle();
    while (Parser.next() && !IsEndOf(Parser, element)) {
        if (IsTag(Parser)) {
            // Each child starts from a fresh read state, so no style or flag carries from one
            // paragraph or list to the next.
            TReadState state;
            state.RVS = RVS;
            state.LIds = LIds;
            switch (Parser.elementID()) {
            case xe::Para:
                // The paragraph style is added first, because the text style takes the paragraph
                // style's name as its default.
                state.PStyle = AddParaStyle(Parser, RVS);
                state.FStyle = AddTextStyle(Parser, RVS, ParaStyleName(RVS, state.PStyle));
                ReadPara(Parser, RVData, state);
                break;
            case xe::List:
            case xe::Ol:
            case xe::Ul:
                ReadList(Parser, RVData, state);
                break;
            case xe::Body:
            case xe::Header:
                ReadHeader(Parser, RVData);
                break;
            default:
                break;
            }
        }
        CheckSelectionPosition(Parser, RVData);
    }
    // Gives back the level taken by EnterNesting above.
    --fDepth;
}

void TQZXML::ReadHeader(xml::Tokenizer& Parser, rv::TCustomRVData& RVData)
{
    // Only the body's own level holds the header: read from deeper, it would clear the document
    // that holds the element being read.
    TQZTopicDocument* text = fTopicRec ? fTopicRec->TEXT : nullptr;
    // A nested body is always an error here, as is a header read when there is no text document.
    if (Parser.elementID() != xe::Header || !text || &RVData != &text->RVData()) {
        RaiseReadError(Parser);
        ReadIgnore(Parser);
        return;
    }
    TQZTopicDocument* header = fTopicRec->HEADER;
    // Only the first header is read; later headers, and any header without a header document, are
    // skipped without an error.
    if (!header || fTopicRec->TopicHasHeader) {
        ReadIgnore(Parser);
        return;
    }
    fTopicRec->TopicHasHeader = true;
    header->BeginUpdate();
    // The guard ends the header's update even when ReadRVData throws.
    const auto endUpdate = qScopeGuard([header] { header->EndUpdate(); });
    ReadRVData(Parser, header->RVData(), nullptr);
}

void TQZXML::FindSelectionPosition(xml::Tokenizer& Parser, rv::TCustomRVData& RVData)
{
    // Nothing happens until a piece at or past XMLSelStart is reached; past that point
    // TopicSelectionRec has to be set, since it is used without a check.
    if (!fTopicRec || RVData.ItemCount() == 0 || PiecePosition(Parser) < TopicSelectionRec->XMLSelStart)
        return;
    // The position belongs to the header when the data's root is the header's data, otherwise to
    // the text.
    const bool inHeader = fTopicRec->HEADER && &RVData.GetRootData() == &fTopicRec->HEADER->RVData();
    TopicSelectionRec->FocusRichview = inHeader ? fTopicRec->HEADER : fTopicRec->TEXT;
    TopicSelectionRec->RVStartItem = &RVData.GetItem(RVData.ItemCount() - 1);
    // Clearing the record takes the selection position once only, at the first piece past its
    // start.
    TopicSelectionRec = nullptr;
}

// Counts UTF-16 units from the input's start to the current piece, converting only the bytes since
// the last counted offset: ASCII pieces at offsets 10 and 25 give 10 and then 10 + 15 = 25; an
// offset at or below the counted one returns the cached count.
int TQZXML::PiecePosition(xml::Tokenizer& Parser)
{
    const qsizetype offset = Parser.pieceOffset();
    // raw() points at the current piece, which lies offset bytes into the input, so this is the
    // input's first byte.
    const char* text = Parser.raw().data() - offset;
    if (offset > fCountedBytes) {
        fCountedUnits += Utf16Length(QByteArrayView(text + fCountedBytes, offset - fCountedBytes));
        fCountedBytes = offset;
    }
    return fCountedUnits;
}

void TQZXML::ReadPara(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    // AfterTable starts set; text inside a text element and most inline elements clear it, and
    // ReadParaElement sets it again after a table.
    State.PageBreakBefore = StyleHasPageBreak(Parser);
    State.InText = false;
    State.AfterTable = true;
    // ParaFStyle keeps the paragraph's own font for text outside text elements and for the empty
    // runs added here and by breaks, while FStyle changes with each text element.
    State.ParaFStyle = State.FStyle;
    // An empty paragraph still gets one empty run so that the paragraph exists in the document.
    if (Parser.kind() == xml::PieceKind::EmptyTag) {
        AddRVTextItem(RVData, State.PStyle, State.FStyle, QString(), State.NewLine, false,
                      State.PageBreakBefore, true, QString());
        return;
    }
    const quint32 element = Parser.elementID();
    while (Parser.next()) {
        switch (Parser.kind()) {
        case xml::PieceKind::EndTag:
            if (Parser.elementID() == xe::Text) {
                State.InText = false;
            } else if (Parser.elementID() == element) {
                // While NewLine is still set, the paragraph gets an empty run so that it is not
                // lost.
                if (State.NewLine)
                    AddRVTextItem(RVData, State.PStyle, State.ParaFStyle, QString(), true, false,
                                  State.PageBreakBefore, true, QString());
                return;
            }
            break;
        case xml::PieceKind::StartTag:
        case xml::PieceKind::EmptyTag:
            ReadParaElement(Parser, RVData, State);
            break;
        case xml::PieceKind::Text: {
            // Collapsed once only: a second pass would fold a blank and a no-break space.
            QString text = CollapsedText(Parser, false);
            // Blank text between a table and the end of its paragraph adds no run.
            if (text.isEmpty() && !State.InText && State.AfterTable && TopicVersion >= 2 &&
                LastIsTable(RVData))
                break;
            // Text outside a text element uses the paragraph's font; inside one, the font of that
            // text element.
            AppendTextRun(RVData, State.PStyle, State.InText ? State.FStyle : State.ParaFStyle,
                          std::move(text), State.NewLine, false, State.PageBreakBefore, kNoTag);
            // Only text inside a text element ends the after-table state; text between elements
            // leaves it.
            if (State.InText)
                State.AfterTable = false;
            State.ItemAdded();
            break;
        }
        default:
            break;
        }
        CheckSelectionPosition(Parser, RVData);
    }
}

void TQZXML::ReadList(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    const quint32 element = Parser.elementID();
    // The level defaults to one deeper than the enclosing list's.
    int levelNo = XMLIntAttr(Parser, xa::Level, State.LLevel + 1);
    // A level outside 0 to 63 reports an error and skips the whole list.
    if (levelNo < 0 || levelNo >= kMaxNesting) {
        RaiseReadError(Parser);
        ReadIgnore(Parser);
        return;
    }
    if (!EnterNesting(Parser))
        return;
    // An ol or ul without a list type gets one, decimal or bullet, added to the tag so that
    // AddListStyle reads it as if it had been written there.
    if (element != xe::List && !XMLHasAttr(Parser, xa::Listtype))
        Parser.addAttribute(xa::Listtype,
                            element == xe::Ol ? QStringLiteral("decimal") : QStringLiteral("bullet"));
    rv::TRVStyle* RVS = State.RVS;
    // A list's default class would be its own, which counts only where it names none: then no name.
    const int listFStyle = AddTextStyle(Parser, RVS, kNoStyleName);
    // The list number starts from the enclosing list's; items and nested lists below use it as
    // AddListStyle leaves it.
    int listNo = State.LStyle;
    AddListStyle(Parser, RVS, listFStyle, *State.LIds, levelNo, listNo);
    // Only a list element's own style can break the page; ol and ul get a page break from their
    // items only.
    bool pageBreak = element == xe::List && StyleHasPageBreak(Parser);
    // EnterNesting has already counted this list, so an empty one gives its level back here.
    if (Parser.kind() == xml::PieceKind::EmptyTag) {
        --fDepth;
        return;
    }
    while (Parser.next() && !IsEndOf(Parser, element)) {
        if (IsTag(Parser)) {
            switch (Parser.elementID()) {
            case xe::Li: {
                // Each item starts from a copy of the list's state, so one item's fonts do not
                // reach the next.
                TReadState item = State;
                item.PStyle = AddParaStyle(Parser, RVS);
                auto marker = std::make_unique<rv::TRVMarkerItemInfo>();
                marker->ParaNo = item.PStyle;
                marker->ListNo = listNo;
                // An item's level defaults to the list's; one outside 0 to 63 reports an error and
                // falls back to the list's level.
                marker->Level = XMLIntAttr(Parser, xa::Level, levelNo);
                if (marker->Level < 0 || marker->Level >= kMaxNesting) {
                    RaiseReadError(Parser);
                    marker->Level = levelNo;
                }
                // A page break from the list or from the item goes on the first marker only, since
                // it is cleared once a marker has been added.
                if (!pageBreak)
                    pageBreak = StyleHasPageBreak(Parser);
                AddRVItem(RVData, std::move(marker), true, false, pageBreak);
                pageBreak = false;
                item.FStyle = AddTextStyle(Parser, RVS, ParaStyleName(RVS, item.PStyle));
                item.LStyle = listNo;
                item.LLevel = levelNo;
                // The marker already started the paragraph, so the item's content follows it on
                // the same line.
                item.NewLine = false;
                const int before = RVData.ItemCount();
                ReadPara(Parser, RVData, item);
                // An item with no content of its own gets an empty run after its marker.
                if (RVData.ItemCount() == before)
                    AddRVTextItem(RVData, item.PStyle, item.ParaFStyle, QString(), false, false, false, true,
                                  QString());
                break;
            }
            case xe::List:
            case xe::Ol:
            case xe::Ul: {
                // A nested list inherits this list's style and level, so its default level is one
                // deeper.
                TReadState nested = State;
                nested.LLevel = levelNo;
                nested.LStyle = listNo;
                ReadList(Parser, RVData, nested);
                break;
            }
            default:
                break;
            }
        }
        CheckSelectionPosition(Parser, RVData);
    }
    --fDepth;
}

QString TQZXML::ReadSimpleTextTag(xml::Tokenizer& Parser, bool StrictEvaluation)
{
    // An empty element gives a null string.
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return QString();
    const quint32 element = Parser.elementID();
    QString text;
    // Text pieces are joined as they are; in strict mode each element inside reports an error, and
    // is passed over while its text still counts.
    while (Parser.next() && !IsEndOf(Parser, element)) {
        if (Parser.kind() == xml::PieceKind::Text)
            text += Parser.text();
        else if (StrictEvaluation && Parser.isElement())
            RaiseReadError(Parser);
    }
    return text;
}

// Returns the element's text trimmed, as bytes: one ASCII piece is viewed in the input without a
// copy, several are joined in Joined, and any non-ASCII piece makes all of it decoded and turned
// into Latin-1. The result may point into Joined, so Joined has to outlive it.
QByteArrayView TQZXML::ReadSimpleTextBytes(xml::Tokenizer& Parser, QByteArray& Joined)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return {};
    const quint32 element = Parser.elementID();
    QByteArrayView bytes;
    QString text;
    bool plain = true;
    while (Parser.next() && !IsEndOf(Parser, element)) {
        // An element inside reports an error; reading goes on, and any text within it still
        // counts.
        if (Parser.isElement())
            RaiseReadError(Parser);
        if (Parser.kind() != xml::PieceKind::Text)
            continue;
        const QByteArrayView content = Parser.content();
        if (plain && IsPlainASCII(content)) {
            if (bytes.isEmpty()) {
                bytes = content;
                continue;
            }
            if (Joined.isEmpty())
                Joined = bytes.toByteArray();
            Joined += content;
            bytes = Joined;
            continue;
        }
        // From the first non-ASCII piece on, the earlier bytes become text, and later pieces are
        // decoded even if they are plain.
        if (plain)
            text = QString::fromLatin1(bytes);
        plain = false;
        text += Parser.textView();
    }
    if (plain)
        return bytes.trimmed();
    // The Latin-1 result is kept in Joined, which the returned view points into.
    Joined = text.trimmed().toLatin1();
    return Joined;
}

// CDATA sections are unescaped with UnescapeCDataEnd and plain text pieces kept as they are;
// elements inside are passed over.
QString TQZXML::ReadCDataTag(xml::Tokenizer& Parser)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return QString();
    const quint32 element = Parser.elementID();
    QString text;
    while (Parser.next() && !IsEndOf(Parser, element)) {
        if (Parser.kind() == xml::PieceKind::CData)
            text += UnescapeCDataEnd(Parser.text());
        else if (Parser.kind() == xml::PieceKind::Text)
            text += Parser.text();
    }
    return text;
}

// Skips to the end of the current element; an empty one has no content to skip.
void TQZXML::ReadIgnore(xml::Tokenizer& Parser)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return;
    const quint32 element = Parser.elementID();
    while (Parser.next() && !IsEndOf(Parser, element)) {
    }
}

// Depth -1 means outside any keyword. A top-level keyword's text becomes the prefix of its
// subkeywords' lines: a keyword "Print" holding a keyword "Setup" gives the lines "Print" and
// "Print\tSetup". Text after a nested keyword's end tag is dropped, as textAllowed stays cleared.
void TQZXML::ReadKeywords(xml::Tokenizer& Parser, QString& kwData)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return;
    int depth = -1;
    bool textAllowed = false;
    QString prefix;
    while (Parser.next()) {
        switch (Parser.kind()) {
        case xml::PieceKind::StartTag:
        case xml::PieceKind::EmptyTag:
            if (Parser.elementID() != xe::Keyword) {
                RaiseReadError(Parser);
            } else if (Parser.kind() == xml::PieceKind::StartTag) {
                ++depth;
                textAllowed = true;
            }
            break;
        case xml::PieceKind::EndTag:
            // Returns at the keywords end tag; other end tags that are not keywords report an
            // error.
            if (Parser.elementID() == xe::Keywords)
                return;
            if (Parser.elementID() != xe::Keyword) {
                RaiseReadError(Parser);
                break;
            }
            // Leaving a top-level keyword clears the prefix, so the next main keyword starts its
            // own group.
            if (--depth < 0)
                prefix.clear();
            textAllowed = false;
            break;
        case xml::PieceKind::Text: {
            const QString text = Parser.text();
            if (text.isEmpty() || depth < 0 || !textAllowed)
                break;
            kwData = AppendLine(kwData, prefix + text);
            if (depth == 0)
                prefix = text + QLatin1Char('\t');
            break;
        }
        default:
            break;
        }
    }
}

// Each non-empty text inside an akeyword becomes its own line, with no prefixes; depth counts
// akeyword nesting so text outside them is dropped.
void TQZXML::ReadAKeywords(xml::Tokenizer& Parser, QString& kwData)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return;
    int depth = -1;
    while (Parser.next() && !IsEndOf(Parser, xe::AKeywords)) {
        if (Parser.isElement()) {
            if (Parser.elementID() != xe::AKeyword)
                RaiseReadError(Parser);
            else if (Parser.kind() == xml::PieceKind::StartTag)
                ++depth;
            else if (Parser.kind() == xml::PieceKind::EndTag)
                --depth;
        } else if (Parser.kind() == xml::PieceKind::Text && depth >= 0) {
            const QString text = Parser.text();
            if (!text.isEmpty())
                kwData = AppendLine(kwData, text);
        }
    }
}

// Each non-empty text inside a topic variable with an id becomes an "id<TAB>text" line; the id is
// cleared at the end tag, so text between variables is dropped.
void TQZXML::ReadTopicVariables(xml::Tokenizer& Parser, QString& Data)
{
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return;
    QString id;
    while (Parser.next() && !IsEndOf(Parser, xe::TopicVariables)) {
        if (Parser.isElement()) {
            if (Parser.elementID() != xe::TopicVariable)
                RaiseReadError(Parser);
            else if (Parser.kind() == xml::PieceKind::StartTag)
                id = XMLAttr(Parser, xa::Id);
            else
                id.clear();
        } else if (Parser.kind() == xml::PieceKind::Text && !id.isEmpty()) {
            const QString text = Parser.text();
            if (!text.isEmpty())
                Data = AppendLine(Data, id + QLatin1Char('\t') + text);
        }
    }
}

void TQZXML::RaiseReadError(xml::Tokenizer& Parser)
{
    // The message names the tag the tokenizer stands on.
    RaiseReadError(QStringLiteral("Error while parsing tag \"%1\".").arg(QString::fromUtf8(Parser.name())));
}

// With a handler set, every message goes to it; without one, only the first error of a read is
// shown. ParseError is set either way and makes ReadTopic return false.
void TQZXML::RaiseReadError(const QString& Message)
{
    if (OnRaiseReadError)
        OnRaiseReadError(this, Message);
    else if (!ParseError)
        DoShowMessage(this, QZKindError, Message);
    ParseError = true;
}

void TQZXML::AddRVItem(rv::TCustomRVData& RVData, std::unique_ptr<rv::TCustomRVItemInfo> Item, bool NewLine,
                       bool LineBreakBefore, bool PageBreakBefore)
{
    // The reference is taken before the unique_ptr moves, so AfterLoading can still be called on
    // the item once AddItem owns it.
    rv::TCustomRVItemInfo& item = *Item;
    SetPlacement(RVData, item, NewLine, LineBreakBefore, PageBreakBefore);
    // Adding tells the item where it went.
    RVData.AddItem(std::move(Item));
    // A virtual call here, unlike the bound call in AppendTextRun, since any item kind may arrive.
    item.AfterLoading();
}

rv::TCustomRVItemInfo* TQZXML::AddRVTextItem(rv::TCustomRVData& RVData, int aPStyle, int aFStyle,
                                             QString TextW, bool NewLine, bool LineBreakBefore,
                                             bool PageBreakBefore, bool TrimSpace, const QString& Tag)
{
    // TrimSpace is passed inverted to CollapseWhiteSpace, and the collapsed text is added as it
    // is.
    return AddCollapsedTextItem(RVData, aPStyle, aFStyle, CollapseWhiteSpace(std::move(TextW), !TrimSpace),
                                NewLine, LineBreakBefore, PageBreakBefore, Tag);
}

rv::TCustomRVItemInfo* TQZXML::AddCollapsedTextItem(rv::TCustomRVData& RVData, int aPStyle, int aFStyle,
                                                    QString Text, bool NewLine, bool LineBreakBefore,
                                                    bool PageBreakBefore, const QString& Tag)
{
    return &AppendTextRun(RVData, aPStyle, aFStyle, std::move(Text), NewLine, LineBreakBefore,
                          PageBreakBefore, Tag);
}
