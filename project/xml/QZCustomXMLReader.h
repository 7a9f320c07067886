#pragma once

#include "core/QZSystemEnums.h"
#include "core/delphi/DateTime.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/TTagStack.h"
#include "project/xml/XmlTokenizer.h"
#include "project/xml/XmlWriter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
}

class TQZCustomXMLReader;

using TQZCustomXMLReaderEvent = std::function<void(TQZCustomXMLReader& Sender, xml::Tokenizer& AParser)>;
using TQZCustomXMLReaderProc = TQZCustomXMLReaderEvent;
using TQZCustomXMLNotifyEvent = std::function<void(TQZCustomXMLReader& Sender)>;
using TQZCustomXMLScannerEvent =
    std::function<void(TQZCustomXMLReader& Sender, xml::Tokenizer& AParser, bool& Handled)>;
// The stream of an included file; null leaves the include to the XML source.
using TQZCustomXMLIncludeEvent =
    std::function<std::unique_ptr<delphi::TStream>(TQZCustomXMLReader& Sender, const QString& AIncludeName)>;
using TQZFilterTagArray = std::vector<quint32>;

// The base of every XML reader: pulls pieces from the tokenizer and turns them
// into calls of its virtual operations and events, follows xi:include elements
// through the current XML source, can capture one element's content as raw
// text, and can write a modified copy of the document while reading it.
class TQZCustomXMLReader
{
public:
    TQZCustomXMLReader();
    explicit TQZCustomXMLReader(quint32 ARawDataID);
    virtual ~TQZCustomXMLReader();
    TQZCustomXMLReader(const TQZCustomXMLReader&) = delete;
    TQZCustomXMLReader& operator=(const TQZCustomXMLReader&) = delete;

    bool ParseStream(delphi::TStream& AStream);
    bool ParseString(const QString& AText);
    // The text goes through the 8-bit code page first, as an 8-bit caller's text would.
    bool ParseStringA(const QString& AText);
    bool ParseRawData();
    void StopParsing() { FContinue = false; }

    QString RetrieveAttributeValue(const xml::Tokenizer& AParser, quint32 AID, const QString& ADefault) const;
    // Empty when the attribute is missing; valid until the parser moves to the next piece.
    QStringView RetrieveAttributeView(const xml::Tokenizer& AParser, quint32 AID) const;
    int RetrieveAttributeInteger(const xml::Tokenizer& AParser, quint32 AID, int ADefault) const;
    qint64 RetrieveAttributeInt64(const xml::Tokenizer& AParser, quint32 AID, qint64 ADefault) const;
    bool RetrieveAttributeBoolean(const xml::Tokenizer& AParser, quint32 AID, bool ADefault) const;
    delphi::TDateTime RetrieveAttributeDateTime(const xml::Tokenizer& AParser, quint32 AID,
                                                delphi::TDateTime ADefault) const;
    bool ExistsAttribute(const xml::Tokenizer& AParser, quint32 AID) const
    {
        return AParser.findAttribute(AID) >= 0;
    }
    void SetAttributeValue(xml::Tokenizer& AParser, quint32 AID, const QString& AValue);
    void SetAddAttributeValue(xml::Tokenizer& AParser, quint32 AID, const QString& AValue);
    void RemoveAttribute(xml::Tokenizer& AParser, quint32 AID);

    void FilterAddID(quint32 AID, bool ACheckDuplicates);
    void FilterClear() { FFilterTags.clear(); }
    const TQZFilterTagArray& FilterTags() const { return FFilterTags; }

    QString StrHtmlDecode(const QString& AText) const { return AText; }

    quint32 RawDataID() const { return FRawDataID; }
    void SetRawDataID(quint32 Value) { FRawDataID = Value; }
    const QString& RawData() const { return FRawData; }
    bool Continue() const { return FContinue; }
    xml::ByteOrderMark BOM() const { return FBOM; }
    int ParsingDepth() const { return FParsingDepth; }
    int FormatIndex() const { return FFormatIndex; }
    TQZXMLSource* XMLSource() const { return FXMLSource; }
    // Starts the stack of including sources afresh with this one.
    void SetXMLSource(TQZXMLSource* Value);
    TQZXMLSourceStack& XMLSourceStack() { return FXMLSourceStack; }
    xml::Writer* ScannerWriter() const { return FScannerWriter.get(); }
    delphi::TStream* ScannerResult() const { return FScannerResult; }
    void SetScannerResult(delphi::TStream* Value) { FScannerResult = Value; }
    TQZAccessReadMode ReadMode() const { return FReadMode; }
    void SetReadMode(TQZAccessReadMode Value) { FReadMode = Value; }
    bool ApplyLastEditedOnWrite() const { return FApplyLastEditedOnWrite; }
    void SetApplyLastEditedOnWrite(bool Value) { FApplyLastEditedOnWrite = Value; }
    TTagStack& TagStack() { return FTagStack; }
    bool SetCheckSums() const { return FSetCheckSums; }
    void SetSetCheckSums(bool Value) { FSetCheckSums = Value; }

    TQZCustomXMLReaderEvent OnHandleTag;
    TQZCustomXMLReaderEvent OnHandleText;
    TQZCustomXMLReaderEvent OnHandleCData;
    TQZCustomXMLReaderProc OnHandleTagProc;
    TQZCustomXMLReaderProc OnHandleTextProc;
    TQZCustomXMLNotifyEvent OnBeforeParse;
    TQZCustomXMLNotifyEvent OnAfterParse;
    TQZCustomXMLNotifyEvent OnEvalFormat;
    TQZCustomXMLScannerEvent OnReadScanner;
    TQZCustomXMLIncludeEvent OnReadInclude;

protected:
    virtual void HandleTag(xml::Tokenizer& AParser);
    virtual void HandleCData(xml::Tokenizer& AParser);
    virtual void HandleText(xml::Tokenizer& AParser);
    virtual void HandleInclude(xml::Tokenizer& AParser);
    virtual void HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled);
    virtual void PrepareParseLevel();
    virtual void BeginParse();
    virtual void EndParse();
    virtual void EvalFormat();
    // The included file read through a new child of the current XML source.
    virtual std::unique_ptr<delphi::TStream> OpenIncludeSource(const QString& AIncludeName);
    // Sees, and may replace, the stream an include was opened with; null when none was found.
    virtual void IncludeOpened(const QString& AIncludeName, std::unique_ptr<delphi::TStream>& AStream);
    virtual void WriteBOM(delphi::TStream& AStream);

private:
    struct Level;

    bool Parse(const QByteArray* ABytes, const QString* AText, bool AIsStream);
    void RunLevel(Level& ALevel);
    // Inline, as they run for every piece: in position-independent code the
    // compiler keeps a call to every function that could be interposed.
    inline void Dispatch(Level& ALevel);
    inline void DispatchStart(Level& ALevel);
    inline void DispatchEnd(Level& ALevel);
    inline void DispatchTag(xml::Tokenizer& AParser);
    void WriteScannerPiece(xml::Tokenizer& AParser);
    void FinishScannerCopy();
    void StampEditor(xml::Tokenizer& AParser);
    // Inline: asked up to twice for every tag, and most readers set no filter.
    bool Reported(const xml::Tokenizer& AParser) const
    {
        return FFilterTags.empty() || PassesFilter(AParser.elementID());
    }
    bool PassesFilter(quint32 AID) const;
    void FollowInclude(const QString& AIncludeName, delphi::TStream& AStream);
    bool IsBeingRead(const QString& AIncludeName) const;

    quint32 FRawDataID = 0;
    QString FRawData;
    bool FContinue = false;
    xml::ByteOrderMark FBOM = xml::ByteOrderMark::Unknown;
    xml::Charset FCharset = xml::Charset::Utf8;
    int FParsingDepth = 0;
    int FFormatIndex = 0;
    TQZXMLSource* FXMLSource = nullptr;
    TQZXMLSourceStack FXMLSourceStack;
    std::unique_ptr<xml::Writer> FScannerWriter;
    delphi::TStream* FScannerResult = nullptr;
    TQZAccessReadMode FReadMode = qzrmVirtualized;
    bool FApplyLastEditedOnWrite = true;
    TTagStack FTagStack;
    TQZFilterTagArray FFilterTags;
    bool FSetCheckSums = true;
    QStringList FIncludeChain;
    int FIncludesFollowed = 0;
};

// 1-based position of a character-set name in the tokenizer's list; 0 when unknown.
int CharsetNameToID(const QString& AName);
