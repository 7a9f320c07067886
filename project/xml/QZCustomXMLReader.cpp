/*
 * Reads project XML through a tokenizer, one Level per parsed text. Each piece goes to the virtual
 * Handle methods and the matching On callbacks. An optional raw-data element is captured verbatim
 * into FRawData, and an optional scanner copy of the outermost file is written to FScannerResult.
 * Include elements with parse="xml" open another file, which the same reader parses recursively
 * under a child XML source, with the open-element stack saved around it. Attribute helpers read
 * values with defaults and edit them in place on the tokenizer, which is how the scanner copy
 * picks up changes.
 */
#include "project/xml/QZCustomXMLReader.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/TryFinally.h"
#include "platform/clock/Clock.h"
#include "platform/codepage/CodePage.h"
#include "platform/fs/FileSystem.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlDateTime.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

// Names come from project files: one that leaves the project folder is never opened.
bool staysInProject(const QString& includeName)
{
    // A name the platform check rejects gets no stream and ends in the "could not be referenced"
    // log entry.
    return platform::fs::isConfinableName(includeName);
}

QString isoLocalTime(const QDateTime& moment)
{
    const QString local = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = moment.offsetFromUtc();
    if (offset == 0)
        return local + QLatin1Char('Z');
    // An offset of 7200 seconds gives "+02:00", -19800 gives "-05:30", and an offset of zero ends
    // in "Z".
    const int minutes = std::abs(offset) / 60;
    return local + QString::asprintf("%c%.2d:%.2d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// Everything from the stream's position on; a memory stream shares its bytes instead of copying them.
QByteArray remainingBytes(delphi::TStream& stream)
{
    if (auto* memory = dynamic_cast<delphi::TMemoryStream*>(&stream)) {
        // The position is clamped to the data, and the stream is left at its end, as a full read
        // would leave it.
        const qint64 position = std::clamp<qint64>(memory->Position(), 0, memory->Size());
        memory->SetPosition(memory->Size());
        return position == 0 ? memory->Memory() : memory->Memory().sliced(position);
    }
    return stream.ReadAll();
}

// Plain decimal digits, as IDs and numbers are written, are read without Qt's general number
// parser; the limit keeps the value below any overflow. Null for anything else.
template <class Integer> std::optional<Integer> plainDigits(QStringView text, qsizetype maxDigits)
{
    // The limits keep 9 digits within int and 18 within qint64. Empty or longer text, a sign,
    // spaces or any other character give null, and the caller falls back to its general parse.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    Integer value = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        value = value * 10 + Integer(unit - u'0');
    }
    return value;
}

// Deepest include chain followed; IsBeingRead refuses any include beyond it.
constexpr qsizetype kMaxIncludeDepth = 64;
// Files that include each other several times could otherwise make a read grow without bound.
constexpr int kMaxIncludesPerRead = 4096;

} // namespace

// Per-text state of one parse: the tokenizer over that text and the writer collecting the raw-data
// element.
struct TQZCustomXMLReader::Level
{
    xml::Tokenizer Tokenizer;
    xml::Writer RawWriter;
    // Only levels read from bytes capture the raw-data element, so ParseRawData, which parses
    // text, dispatches that element normally.
    bool IsStream = false;
    int CaptureDepth = 0; // above 0 while the raw-data element is being captured
};

int CharsetNameToID(const QString& AName)
{
    // The name is handed on as Latin-1 bytes.
    return xml::CharsetNameToID(AName.toLatin1());
}

TQZCustomXMLReader::TQZCustomXMLReader() = default;

// A raw-data ID of 0 turns capture off.
TQZCustomXMLReader::TQZCustomXMLReader(quint32 ARawDataID) : FRawDataID(ARawDataID) {}

TQZCustomXMLReader::~TQZCustomXMLReader() = default;

void TQZCustomXMLReader::SetXMLSource(TQZXMLSource* Value)
{
    // The source stack restarts holding just this source, the bottom of any include nesting.
    FXMLSource = Value;
    FXMLSourceStack.Clear();
    FXMLSourceStack.Push(Value);
}

bool TQZCustomXMLReader::ParseStream(delphi::TStream& AStream)
{
    const QByteArray bytes = remainingBytes(AStream);
    // The tokenizer gets bytes, so the charset and mark are taken from the data itself.
    return Parse(&bytes, nullptr, true);
}

bool TQZCustomXMLReader::ParseString(const QString& AText)
{
    return Parse(nullptr, &AText, false);
}

bool TQZCustomXMLReader::ParseStringA(const QString& AText)
{
    const int codePage = platform::codepage::ansiCodePage();
    // The text goes through the ANSI code page and back, so only what survives that round trip is
    // parsed.
    const QString text =
        platform::codepage::toUnicode(platform::codepage::fromUnicode(AText, codePage), codePage);
    return Parse(nullptr, &text, false);
}

bool TQZCustomXMLReader::ParseRawData()
{
    // The parse reads a local copy of FRawData, not the member itself.
    const QString text = FRawData;
    return Parse(nullptr, &text, false);
}

bool TQZCustomXMLReader::Parse(const QByteArray* ABytes, const QString* AText, bool AIsStream)
{
    // Reset before each parse; it is replaced once the tokenizer has the input.
    FBOM = xml::ByteOrderMark::Utf8;
    PrepareParseLevel();
    ++FParsingDepth;
    // Depth 1 is a parse started from outside; deeper ones are includes read through
    // FollowInclude. The include count and the scanner copy belong to the outermost parse only.
    const bool outermost = FParsingDepth == 1;
    if (outermost)
        FIncludesFollowed = 0;
    // Runs on exceptions too, so the depth stays balanced and the scanner writer is dropped after
    // the outermost parse.
    const auto leaveLevel = qScopeGuard([this, outermost] {
        --FParsingDepth;
        if (outermost)
            FScannerWriter.reset();
    });
    Level level;
    level.IsStream = AIsStream;
    level.RawWriter.setEscapeApostrophe(true);
    if (outermost && FScannerResult)
        FScannerWriter = std::make_unique<xml::Writer>();

    // The format hooks run before the tokenizer has the input.
    if (OnEvalFormat)
        OnEvalFormat(*this);
    EvalFormat();
    if (ABytes)
        level.Tokenizer.setInput(*ABytes);
    else
        level.Tokenizer.setText(*AText);
    FCharset = level.Tokenizer.charset();
    // A mark found in the data wins; without one, the mark follows the detected charset, and
    // WriteBOM uses it.
    FBOM = level.Tokenizer.bom() != xml::ByteOrderMark::Unknown ? level.Tokenizer.bom()
                                                                : xml::markOfCharset(FCharset);
    FFormatIndex = xml::CharsetNameToID(xml::charsetName(FCharset));

    RunLevel(level);
    // The copy is written only after the whole file, with its includes, was read.
    if (outermost && FScannerWriter)
        FinishScannerCopy();
    return true;
}

void TQZCustomXMLReader::RunLevel(Level& ALevel)
{
    // Each level starts with an empty tag stack; FollowInclude restores the including file's stack
    // afterwards.
    FTagStack.Clear();
    if (OnBeforeParse)
        OnBeforeParse(*this);
    BeginParse();
    // OnAfterParse and EndParse run even when a handler throws; the loop stops as soon as
    // FContinue is false.
    delphi::TryFinally(
        [&] {
            while (FContinue && ALevel.Tokenizer.next())
                Dispatch(ALevel);
        },
        [this] {
            if (OnAfterParse)
                OnAfterParse(*this);
            EndParse();
        });
}

bool TQZCustomXMLReader::PassesFilter(quint32 AID) const
{
    // The include element always passes, so includes are followed under any filter.
    return AID == xe::Include || std::find(FFilterTags.begin(), FFilterTags.end(), AID) != FFilterTags.end();
}

void TQZCustomXMLReader::Dispatch(Level& ALevel)
{
    xml::Tokenizer& parser = ALevel.Tokenizer;
    const bool capturing = ALevel.CaptureDepth > 0;
    switch (parser.kind()) {
    case xml::PieceKind::Text:
        // While capturing, pieces go to the raw writer only and reach no handler.
        if (capturing) {
            ALevel.RawWriter.writePiece(parser);
            break;
        }
        HandleText(parser);
        if (OnHandleText)
            OnHandleText(*this, parser);
        if (OnHandleTextProc)
            OnHandleTextProc(*this, parser);
        break;
    case xml::PieceKind::CData:
        if (capturing) {
            ALevel.RawWriter.writePiece(parser);
            break;
        }
        HandleCData(parser);
        if (OnHandleCData)
            OnHandleCData(*this, parser);
        break;
    case xml::PieceKind::StartTag:
        DispatchStart(ALevel);
        break;
    case xml::PieceKind::EndTag:
        DispatchEnd(ALevel);
        break;
    case xml::PieceKind::EmptyTag:
        // An empty raw-data element is not captured; it goes to the handlers like any other tag.
        if (capturing)
            ALevel.RawWriter.writePiece(parser);
        else if (Reported(parser) && parser.elementID() == xe::XiInclude)
            HandleInclude(parser);
        else if (Reported(parser))
            DispatchTag(parser);
        break;
    default:
        if (capturing)
            ALevel.RawWriter.writePiece(parser);
        break;
    }
    // Only pieces of the outermost file are copied. An include element itself is copied after its
    // file was read, since by then the depth is back at 1.
    if (FScannerWriter && FParsingDepth == 1)
        WriteScannerPiece(parser);
}

void TQZCustomXMLReader::DispatchStart(Level& ALevel)
{
    xml::Tokenizer& parser = ALevel.Tokenizer;
    const quint32 id = parser.elementID();
    // An element with the raw-data ID read from bytes is captured with its start tag, content and
    // end tag into FRawData, and never reaches HandleTag.
    const bool isRawData = FRawDataID != 0 && id == FRawDataID && ALevel.IsStream;
    if (ALevel.CaptureDepth > 0) {
        // An inner element of the same number must not end the capture early.
        ALevel.RawWriter.writePiece(parser);
        // For <r><r></r></r> the depth goes 1, 2, 1, 0, and the capture ends at the outer end tag.
        if (isRawData)
            ++ALevel.CaptureDepth;
    } else if (!Reported(parser)) {
        return;
    } else if (isRawData) {
        ALevel.RawWriter.clear();
        ALevel.RawWriter.writePiece(parser);
        ALevel.CaptureDepth = 1;
    } else {
        DispatchTag(parser);
    }
    // Pushed in every branch where the element is reported, captured ones included, to match the
    // pop in DispatchEnd.
    if (Reported(parser))
        FTagStack.Push(id);
}

void TQZCustomXMLReader::DispatchEnd(Level& ALevel)
{
    xml::Tokenizer& parser = ALevel.Tokenizer;
    // An end tag that isn't reported is only kept in a running capture; the tag stack and handlers
    // don't see it.
    if (!Reported(parser)) {
        if (ALevel.CaptureDepth > 0)
            ALevel.RawWriter.writePiece(parser);
        return;
    }
    FTagStack.Pop();
    const quint32 id = parser.elementID();
    if (ALevel.CaptureDepth > 0)
        ALevel.RawWriter.writePiece(parser);
    if (FRawDataID != 0 && id == FRawDataID && ALevel.IsStream) {
        // Only the raw-data end tag that brings the depth to zero turns the captured UTF-8 into
        // FRawData.
        if (ALevel.CaptureDepth > 0 && --ALevel.CaptureDepth == 0)
            FRawData = QString::fromUtf8(ALevel.RawWriter.utf8());
        return;
    }
    DispatchTag(parser);
}

void TQZCustomXMLReader::DispatchTag(xml::Tokenizer& AParser)
{
    // The stamp edits attributes before HandleTag and before the scanner copy, so both see the new
    // values.
    if (FScannerWriter)
        StampEditor(AParser);
    HandleTag(AParser);
    if (OnHandleTag)
        OnHandleTag(*this, AParser);
    if (OnHandleTagProc)
        OnHandleTagProc(*this, AParser);
}

void TQZCustomXMLReader::StampEditor(xml::Tokenizer& AParser)
{
    // Only the top-level topic element of the outermost file is stamped, and only when stamping is
    // on.
    if (!FApplyLastEditedOnWrite || FParsingDepth != 1 || !FTagStack.IsEmpty())
        return;
    if (AParser.elementID() != xe::Topic || AParser.kind() == xml::PieceKind::EndTag)
        return;
    // SetAttributeValue changes existing attributes only; a topic without them stays unstamped.
    SetAttributeValue(AParser, xa::Lasteditedby, GetWindowsUserName());
    SetAttributeValue(AParser, xa::Modified, isoLocalTime(platform::clock::now()));
}

void TQZCustomXMLReader::WriteScannerPiece(xml::Tokenizer& AParser)
{
    bool handled = false;
    // The callback may take the piece first, then the virtual handler; a piece neither takes is
    // copied unchanged.
    if (OnReadScanner)
        OnReadScanner(*this, AParser, handled);
    if (!handled)
        HandleScannerPiece(AParser, handled);
    if (!handled)
        FScannerWriter->writePiece(AParser);
}

// An 8-bit input is copied without a mark: a UTF-8 mark would contradict its declaration.
void TQZCustomXMLReader::FinishScannerCopy()
{
    const bool eightBit = FCharset == xml::Charset::Latin1 || FCharset == xml::Charset::Windows1252;
    if (!eightBit)
        WriteBOM(*FScannerResult);
    FScannerResult->WriteBuffer(FScannerWriter->encoded(FCharset));
}

void TQZCustomXMLReader::HandleTag(xml::Tokenizer&) {}

void TQZCustomXMLReader::HandleCData(xml::Tokenizer&) {}

void TQZCustomXMLReader::HandleText(xml::Tokenizer&) {}

void TQZCustomXMLReader::HandleScannerPiece(xml::Tokenizer&, bool&) {}

void TQZCustomXMLReader::PrepareParseLevel() {}

void TQZCustomXMLReader::BeginParse()
{
    // Each level re-enables the loop here; an override that skips this leaves FContinue as the
    // last level left it.
    FContinue = true;
}

void TQZCustomXMLReader::EndParse() {}

void TQZCustomXMLReader::EvalFormat() {}

void TQZCustomXMLReader::IncludeOpened(const QString&, std::unique_ptr<delphi::TStream>&) {}

void TQZCustomXMLReader::WriteBOM(delphi::TStream& AStream)
{
    AStream.WriteBuffer(xml::byteOrderMarkBytes(FBOM));
}

void TQZCustomXMLReader::HandleInclude(xml::Tokenizer& AParser)
{
    const int href = AParser.findAttribute(xa::Href);
    const int parse = AParser.findAttribute(xa::Parse);
    // Only an include with an href and parse="xml", in any case, is followed; others are ignored
    // without a log entry.
    if (href < 0 || parse < 0 ||
        AParser.attributeValueView(parse).compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
        return;
    const QString rawHref = AParser.attributeValue(href);
    const QString includeName = NormalizeRelativePath(rawHref);
    std::unique_ptr<delphi::TStream> stream;
    // A name that leaves the project, is already in the include chain or exceeds a limit is
    // refused before any callback or source is asked.
    if (staysInProject(includeName) && !IsBeingRead(includeName)) {
        if (OnReadInclude)
            stream = OnReadInclude(*this, includeName);
        // OnReadInclude goes first; the source opens the file only when the callback gave no
        // stream and the reader is bound to a source.
        if (!stream && FXMLSource)
            stream = OpenIncludeSource(includeName);
        // Descendants see the opened stream and may replace or drop it.
        IncludeOpened(includeName, stream);
    }
    if (!stream) {
        // The message names the href as written, not the normalized name.
        DoLogMessageFmt(this, QZKindError, QStringLiteral("Include %s could not be referenced!"), {rawHref},
                        1, 0);
        return;
    }
    FollowInclude(includeName, *stream);
}

// The including file's open elements come back after the included file was read.
void TQZCustomXMLReader::FollowInclude(const QString& AIncludeName, delphi::TStream& AStream)
{
    // Copied, because the nested parse clears FTagStack in RunLevel.
    const TTagStack openElements = FTagStack;
    FIncludeChain.append(AIncludeName);
    // Counted for the whole outermost read and never decremented, unlike the chain.
    ++FIncludesFollowed;
    const auto restore = qScopeGuard([this, &openElements] {
        FTagStack = openElements;
        FIncludeChain.removeLast();
    });
    // Without a bound source the included file is parsed with FXMLSource unchanged and no child
    // source.
    if (!FXMLSource) {
        ParseStream(AStream);
        return;
    }
    TQZXMLSource* parent = FXMLSource;
    FXMLSourceStack.Push(parent);
    // The child source is created by the parent from the normalized name, which is then split into
    // file name and path.
    TQZXMLSource* child = parent->NewXMLSource(AIncludeName);
    child->SetFileName(ExtractFileNameEx(AIncludeName));
    child->SetFilePath(ExtractFilePathEx(AIncludeName));
    // With FSetCheckSums, the child's file item reloads its checksum before the file is read.
    if (FSetCheckSums) {
        if (TQZFileItem* file = child->SourceFile())
            file->ReloadCheckSum(0);
    }
    FXMLSource = child;
    // The guards run in reverse order: FXMLSource returns to the parent first, then the tag stack
    // and chain are restored.
    const auto back = qScopeGuard([this] { FXMLSource = FXMLSourceStack.Pop(); });
    ParseStream(AStream);
}

// A file that includes itself, directly or further down, would be read without end.
bool TQZCustomXMLReader::IsBeingRead(const QString& AIncludeName) const
{
    // With the chain a.xml, b.xml, an include of A.XML in b.xml is refused because the name match
    // ignores case.
    return FIncludeChain.size() >= kMaxIncludeDepth || FIncludesFollowed >= kMaxIncludesPerRead ||
           FIncludeChain.contains(AIncludeName, Qt::CaseInsensitive);
}

std::unique_ptr<delphi::TStream> TQZCustomXMLReader::OpenIncludeSource(const QString& AIncludeName)
{
    // The include becomes a file item of the current source, typed as an XML source; any result
    // other than qzrcOk gives no stream.
    TQZFileItem* file = FXMLSource->NewFile(AIncludeName);
    file->SetFileType(qzftXMLSource);
    std::unique_ptr<delphi::TStream> stream;
    if (file->GetDataStream(stream, FReadMode) != qzrcOk)
        return nullptr;
    return stream;
}

QString TQZCustomXMLReader::RetrieveAttributeValue(const xml::Tokenizer& AParser, quint32 AID,
                                                   const QString& ADefault) const
{
    const int index = AParser.findAttribute(AID);
    // A missing attribute gives the default; a present but empty one gives empty text.
    return index < 0 ? ADefault : AParser.attributeValue(index);
}

QStringView TQZCustomXMLReader::RetrieveAttributeView(const xml::Tokenizer& AParser, quint32 AID) const
{
    const int index = AParser.findAttribute(AID);
    return index < 0 ? QStringView() : AParser.attributeValueView(index);
}

int TQZCustomXMLReader::RetrieveAttributeInteger(const xml::Tokenizer& AParser, quint32 AID,
                                                 int ADefault) const
{
    const int index = AParser.findAttribute(AID);
    if (index < 0)
        return ADefault;
    // Digits-only values take the fast path. Anything else, e.g. " 42 " or "-5", is trimmed and
    // parsed by Qt, and a value that fails there, like "abc", gives the default.
    const QStringView text = AParser.attributeValueView(index);
    if (const std::optional<int> digits = plainDigits<int>(text, 9))
        return *digits;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : ADefault;
}

qint64 TQZCustomXMLReader::RetrieveAttributeInt64(const xml::Tokenizer& AParser, quint32 AID,
                                                  qint64 ADefault) const
{
    const int index = AParser.findAttribute(AID);
    if (index < 0)
        return ADefault;
    const QStringView text = AParser.attributeValueView(index);
    // Up to 18 digits stay below the qint64 limit; longer values go to Qt's parser.
    if (const std::optional<qint64> digits = plainDigits<qint64>(text, 18))
        return *digits;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : ADefault;
}

bool TQZCustomXMLReader::RetrieveAttributeBoolean(const xml::Tokenizer& AParser, quint32 AID,
                                                  bool ADefault) const
{
    const int index = AParser.findAttribute(AID);
    if (index < 0)
        return ADefault;
    // Only "true", in any case, reads as true; "1", "yes" or an empty value all read as false.
    return AParser.attributeValueView(index).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

delphi::TDateTime TQZCustomXMLReader::RetrieveAttributeDateTime(const xml::Tokenizer& AParser, quint32 AID,
                                                                delphi::TDateTime ADefault) const
{
    const int index = AParser.findAttribute(AID);
    if (index < 0)
        return ADefault;
    // An unparseable date gives the default, the same as a missing attribute.
    return xml::parseXmlDateTime(AParser.attributeValueView(index)).value_or(ADefault);
}

void TQZCustomXMLReader::SetAttributeValue(xml::Tokenizer& AParser, quint32 AID, const QString& AValue)
{
    const int index = AParser.findAttribute(AID);
    // Does nothing when the attribute is absent; SetAddAttributeValue adds it instead.
    if (index >= 0)
        AParser.setAttributeValue(index, AValue);
}

void TQZCustomXMLReader::SetAddAttributeValue(xml::Tokenizer& AParser, quint32 AID, const QString& AValue)
{
    const int index = AParser.findAttribute(AID);
    if (index >= 0)
        AParser.setAttributeValue(index, AValue);
    else
        AParser.addAttribute(AID, AValue);
}

void TQZCustomXMLReader::RemoveAttribute(xml::Tokenizer& AParser, quint32 AID)
{
    AParser.removeAttributes(AID);
}

void TQZCustomXMLReader::FilterAddID(quint32 AID, bool ACheckDuplicates)
{
    // Without the duplicate check an ID may be stored more than once; PassesFilter gives the same
    // answer either way.
    if (ACheckDuplicates && std::find(FFilterTags.begin(), FFilterTags.end(), AID) != FFilterTags.end())
        return;
    FFilterTags.push_back(AID);
}
