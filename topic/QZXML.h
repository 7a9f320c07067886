#pragma once

#include "core/delphi/StringList.h"
#include "topic/QZObjectTypes.h"
#include "topic/QZXMLOutput.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
}
namespace xml {
class Tokenizer;
}
namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
class TRVRectItemInfo;
class TRVStyle;
class TRVTableItemInfo;
} // namespace rv
class TQZLink;
class TQZLinkRef;
class TQZRVHotspot;
class TQZRVTableItemInfo;
class TQZTopicDocument;

// A topic's parts besides its documents; lists are lines joined by CR LF.
struct TQZXmlTopicRecord
{
    QString Title;
    QString TopicClass;
    QString Template;
    // Empty for "complete".
    QString Status;
    // Lines id, tab, value.
    QString TopicVariables;
    // A sub-keyword's line is parent, tab, child.
    QString HelpKeywords;
    QString HelpAKeywords;
    // Lines name, tab, value.
    QString Meta;
    // Filled by reading only.
    QString TopicAnchors;
    QString LastEditedBy;
    double Modified = 0;
    bool TopicHasHeader = false;
    TQZTopicDocument* HEADER = nullptr;
    TQZTopicDocument* TEXT = nullptr;
};

// Maps a selection between document items and character positions of the XML text
// (UTF-16 units after the byte-order mark).
struct TQZXmlTopicSelectionRecord
{
    // Reading: the document the position falls in.
    TQZTopicDocument* FocusRichview = nullptr;
    // Writing: the first selected item; reading: the item found.
    rv::TCustomRVItemInfo* RVStartItem = nullptr;
    // Writing: the last selected item.
    rv::TCustomRVItemInfo* RVEndItem = nullptr;
    // Writing: characters before the start item; reading: the position to find.
    int XMLSelStart = 0;
    // Writing: characters from XMLSelStart to the end of the last item.
    int XMLSelLength = 0;
};

using TQZXMLReadErrorEvent = std::function<void(QObject* Sender, const QString& Message)>;
// A list element's id to the list style made for it, per document.
using TQZXMLListIDs = QHash<QString, int>;

// The converter between one topic XML text and a topic's header and text documents.
// A caller makes one per call, fills NamedStyles when it has a project, reads or
// writes, and drops it.
class TQZXML : public QObject
{
public:
    explicit TQZXML(QObject* AOwner = nullptr);
    // Writes version 2.2.
    static std::unique_ptr<TQZXML> CreateCompact(QObject* AOwner = nullptr);
    ~TQZXML() override;

    // The project's style class names (letter case ignored) with their style templates.
    delphi::TStringList NamedStyles;
    int Indent = 0;
    // A read error was reported by the last ReadTopic.
    bool ParseError = false;
    TQZXMLReadErrorEvent OnRaiseReadError;
    TQZXmlTopicSelectionRecord* TopicSelectionRec = nullptr;
    double TopicVersion = 0;
    // No indentation and no line breaks.
    bool CompactXML = false;
    // translate="false" makes a text style modify-protected.
    bool ReadModifyProtect = true;

    // Reads from the stream, or from Source when Stream is null. False when a read error
    // was reported: what was read stays in the documents, which the caller must not
    // save over the file.
    bool ReadTopic(delphi::TStream* Stream, const QString& Source, TQZXmlTopicRecord& TopicRec);
    bool ReadTopic(delphi::TStream* Stream, const QString& Source, QString& Title, QString& TopicClass,
                   QString& Template, QString& Status, QString& TopicVariables, QString& HelpKeywords,
                   QString& HelpAKeywords, QString& Meta, TQZTopicDocument* HEADER, TQZTopicDocument* TEXT);

    // Output goes to a buffer that CloseUTF8 hands to S only after a complete write.
    bool OpenUTF8(delphi::TStream& S);
    // False, with nothing written to the stream, when the write failed or never ran.
    bool CloseUTF8();
    bool WriteTopic(TQZXmlTopicRecord& TopicRec, const QString& Schema);
    bool WriteTopic(const QString& Title, const QString& TopicClass, const QString& Template,
                    const QString& Status, const QString& TopicVariables, const QString& HelpKeywords,
                    const QString& HelpAKeywords, const QString& Meta, TQZTopicDocument* HEADER,
                    TQZTopicDocument* Text, bool ExportHeader, const QString& Schema, double AModified);
    // The block content of a document alone, as a write that CloseUTF8 completes.
    bool WriteBody(TQZTopicDocument& Document);
    // The block content of one document or table cell; list ids follow AListOrder.
    void WriteRVData(rv::TCustomRVData& RVData, rv::TRVStyle& RVS, std::vector<int>* AListOrder);
    // Called before each item is written.
    virtual void XMLExportItem(rv::TCustomRVData& RVData, rv::TCustomRVItemInfo& Item, int ItemNo);

    // Style mapping of reading: the number of an equal style of RVS, added when there
    // is none; 0 without a style sheet.
    int AddTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName);
    int AddParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS);
    int AddListStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, int CurrentFontStyle, TQZXMLListIDs& ListIDs,
                     int& aLevelNo, int& aListNo);

    // Style mapping of writing: attribute text with a leading blank, or empty. Styles
    // that are no project class are marked wholly modified in the document's sheet.
    // The texts are kept until the next write begins: the sheets must not change before.
    const QByteArray& TextStyleAttributes(rv::TRVStyle& RVS, int TextStyle, int ParaStyle);
    const QByteArray& ParaStyleAttributes(rv::TRVStyle& RVS, int ParaStyle, bool PageBreakBefore);
    const QByteArray& ListAttributes(rv::TRVStyle& RVS, int ListStyle, int Level, int ParaStyle);

private:
    // Runs a write with a fresh attribute cache; a failed write leaves the output incomplete.
    bool WriteComplete(const std::function<void()>& AWrite);
    struct TReadState;
    struct TWriteState;
    struct TStyleCache;
    struct TAttributeCache;

    // Reading.
    // The style mapping by the style attributes' values, for elements not known by their
    // class alone.
    int KeyedTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName);
    int KeyedParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS);
    // The style mapping without the cache of attribute texts already seen.
    int MatchTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName);
    int MatchParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS);
    // Made when there is none.
    TStyleCache& StyleCache();
    void ReadTopicTag(xml::Tokenizer& Parser);
    void ReadBody(xml::Tokenizer& Parser);
    void ReadRVData(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TQZXMLListIDs* LIds);
    // A header element met in RVData; a body element there is a read error.
    void ReadHeader(xml::Tokenizer& Parser, rv::TCustomRVData& RVData);
    void ReadPara(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadParaElement(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadList(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadTable(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadTableRows(xml::Tokenizer& Parser, TQZRVTableItemInfo& table, TReadState& State);
    void ReadLink(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadTextLink(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State, int TextStyle);
    void ReadLinkList(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadToggle(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadImage(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadImageMap(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadVideo(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadAnchor(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadBarcode(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadEquation(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadFigureLabel(xml::Tokenizer& Parser, TQZLink& Link);
    void ReadObjectElement(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadEmbeddedImage(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    void ReadEmbeddedOleControl(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State);
    // The Base64 content; empty for empty content or after a read error.
    QByteArray ReadEmbeddedObject(xml::Tokenizer& Parser);
    QString ReadSimpleTextTag(xml::Tokenizer& Parser, bool StrictEvaluation);
    // The same, strict, trimmed and as Latin-1 bytes: characters beyond it become "?". One
    // piece of plain text is answered where it stands in the input, which outlives the
    // reading; anything else is put together in Joined, which starts empty.
    QByteArrayView ReadSimpleTextBytes(xml::Tokenizer& Parser, QByteArray& Joined);
    QString ReadCDataTag(xml::Tokenizer& Parser);
    void ReadIgnore(xml::Tokenizer& Parser);
    void ReadKeywords(xml::Tokenizer& Parser, QString& kwData);
    void ReadAKeywords(xml::Tokenizer& Parser, QString& kwData);
    void ReadTopicVariables(xml::Tokenizer& Parser, QString& Data);
    void RaiseReadError(xml::Tokenizer& Parser);
    void RaiseReadError(const QString& Message);
    // Room for a table growing from Rows x Cols cells to NewRows x NewCols within the cells of
    // the topic; a read error when there is none.
    bool TakeTableCells(xml::Tokenizer& Parser, qint64 Rows, qint64 Cols, qint64 NewRows, qint64 NewCols);
    void AddRVItem(rv::TCustomRVData& RVData, std::unique_ptr<rv::TCustomRVItemInfo> Item, bool NewLine,
                   bool LineBreakBefore, bool PageBreakBefore);
    rv::TCustomRVItemInfo* AddRVTextItem(rv::TCustomRVData& RVData, int aPStyle, int aFStyle, QString TextW,
                                         bool NewLine, bool LineBreakBefore, bool PageBreakBefore,
                                         bool TrimSpace, const QString& Tag);
    // The same for a text whose white space is collapsed already.
    rv::TCustomRVItemInfo* AddCollapsedTextItem(rv::TCustomRVData& RVData, int aPStyle, int aFStyle,
                                                QString Text, bool NewLine, bool LineBreakBefore,
                                                bool PageBreakBefore, const QString& Tag);
    // Link attributes onto an object item or text hyperlink, or onto a hotspot.
    void AddLinkData(xml::Tokenizer& Parser, TQZLinkRef& Link);
    void AddLinkData(xml::Tokenizer& Parser, TQZRVHotspot& Hotspot);
    // The selection record's position reached: the last item of RVData is the one. Inline, as it
    // runs for every piece read, and most reads keep no selection record.
    void CheckSelectionPosition(xml::Tokenizer& Parser, rv::TCustomRVData& RVData)
    {
        if (TopicSelectionRec)
            FindSelectionPosition(Parser, RVData);
    }
    void FindSelectionPosition(xml::Tokenizer& Parser, rv::TCustomRVData& RVData);
    int PiecePosition(xml::Tokenizer& Parser);
    // Nesting of lists and tables, bounded so that no file can exhaust the stack.
    bool EnterNesting(xml::Tokenizer& Parser);

    // Writing. The Put functions append straight to the output buffer. Inline, as they run
    // for every piece of the output.
    void Put(QByteArrayView Str)
    {
        // An empty view may hold no data at all.
        if (!Str.isEmpty())
            std::memcpy(Room(Str.size()), Str.data(), size_t(Str.size()));
    }
    // Where the next Size bytes of the output go; they count as written.
    char* Room(qsizetype Size) { return fOutput.Room(Size); }
    // XML-escaped UTF-8.
    void PutText(QStringView Text);
    void PutNumber(qint64 Value);
    // A blank, the name and the XML-escaped value in double quotes.
    void PutAttribute(const char* Name, QStringView Value);
    // The same, or nothing for an empty value.
    void PutAttributeIfAny(const char* Name, QStringView Value)
    {
        if (!Value.isEmpty())
            PutAttribute(Name, Value);
    }
    // Start is the name with its blank, equals sign and opening quote.
    void PutNumberAttribute(QByteArrayView Start, qint64 Value);
    // Nothing for empty style text.
    void PutStyleAttribute(QByteArrayView Style);
    // The blanks that start a line: none when compact.
    qsizetype IndentSize() const { return CompactXML || Indent <= 0 ? 0 : 2 * qsizetype(Indent); }
    void PutIndent();
    void PutLineFeed()
    {
        if (!CompactXML)
            Put("\r\n");
    }
    // UTF-16 units written so far, the byte-order mark not counted.
    int WrittenCharCount();
    void WriteStr(QByteArrayView Str, bool LineIndent, bool LineFeed);
    void WriteLine(QByteArrayView Str) { WriteStr(Str, true, true); }
    void Write(QByteArrayView Str) { WriteStr(Str, false, false); }
    void WriteDeclaration();
    QByteArray TranslateAttrib(bool Value, bool Explicit) const;
    // The style mapping of writing for the sheet being written, found at once where the
    // text was made before.
    const QByteArray& TextStyleAttributes(TWriteState& State, int TextStyle);
    const QByteArray& ParaStyleAttributes(TWriteState& State, int ParaStyle, bool PageBreakBefore);
    void WriteKeywords(const QString& kwData, bool kwIndent);
    void WriteAKeywords(const QString& kwData);
    void WriteMeta(const QString& Data);
    void WriteTopicVariables(const QString& Data);
    void WriteParaStart(TWriteState& State, rv::TCustomRVData& RVData, int ItemNo);
    void WriteListStep(TWriteState& State, rv::TCustomRVItemInfo& Marker, int ParaStyle);
    void CloseLists(TWriteState& State, int Level);
    void CloseBlock(TWriteState& State);
    void WriteItem(TWriteState& State, rv::TCustomRVData& RVData, int ItemNo);
    void WriteTable(TWriteState& State, rv::TRVTableItemInfo& Table);
    void WriteTextRun(TWriteState& State, const QString& Text, int TextStyle);
    void WriteLinkItem(TWriteState& State, rv::TCustomRVItemInfo& Item);
    void WriteTextLink(TWriteState& State, TQZLinkRef& Link, TQZObjectType Type, const QString& Text,
                       int TextStyle);
    void WriteToggle(TWriteState& State, TQZLinkRef& Link, const QString& Text, int TextStyle);
    void WriteObject(const QByteArray& Bytes);
    // Size in pixels.
    void WriteOleControl(const QSize& Size, const rv::TRVRectItemInfo& Item, const QString& ClassName,
                         const QByteArray& Bytes);
    void WriteImage(TWriteState& State, TQZLink& Link);
    void WriteVideo(TWriteState& State, TQZLink& Link);
    void WriteObjectItem(TWriteState& State, TQZLink& Link);
    void WriteEquation(TWriteState& State, TQZLink& Link);
    void WriteTitle(const QString& Title, const QByteArray& Attributes = {});
    // Type is the link's object type.
    void PutLinkAttributes(const TQZLinkRef& Link, TQZObjectType Type);
    QByteArray ImageAttributes(const TQZLink& Link, bool Short) const;
    // Made when there is none.
    TAttributeCache& AttributeCache();

    // Nesting depth of the read in progress.
    int fDepth = 0;
    // Table cells of the read in progress.
    qint64 fTableCells = 0;
    // The topic record of the call in progress.
    TQZXmlTopicRecord* fTopicRec = nullptr;
    bool fTopicSeen = false;
    // Reading with a selection record: the UTF-16 length of the bytes counted so far.
    qsizetype fCountedBytes = 0;
    int fCountedUnits = 0;
    std::unique_ptr<TStyleCache> fStyleCache;
    // The attribute values of the link being read, kept with its room from link to link.
    QString fLinkValues;
    // Made by the first style mapping of writing, dropped when a write begins and ends.
    std::unique_ptr<TAttributeCache> fAttributeCache;
    // Writing.
    delphi::TStream* fTarget = nullptr;
    TQZXMLOutput fOutput;
    bool fWriteComplete = false;
    // The output's UTF-16 length after the byte-order mark, as far as it was counted.
    int fWrittenCharCount = 0;
};
