/*
 * Rewrites topic XML in one of two directions around a translation. In CDataToCaption, CDATA
 * inside a caption becomes escaped element text, with glossary words and non-translatable text
 * elements wrapped in protect tags and CR LF turned into <br/>. In CaptionToCData, a caption's
 * content is collected through a second writer and written back as one CDATA section at the
 * caption's end tag. Every piece first passes a well-formedness check that keeps a stack of open
 * element names. On a mismatch parsing stops, and ConvertCaption returns no result, as it also
 * does when elements are left open.
 */
#include "mt/QZXMLCaptionCDataConverter.h"

#include "core/delphi/MemoryStream.h"
#include "mt/QZProtectedWords.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

const QString kCaptionLineBreak = QStringLiteral("<br/>");
const QString kCaptionCRLF = QStringLiteral("\r\n");

bool endsPiece(const xml::Tokenizer& parser, QByteArrayView opening, QByteArrayView closing)
{
    const QByteArrayView raw = parser.raw();
    // A piece counts as closed when it is at least as long as both delimiters together and ends
    // with the closing one: "<!---->" passes, "<!--->" does not.
    return raw.size() >= opening.size() + closing.size() && raw.endsWith(closing);
}

// The collected content of a caption as the text of its CDATA section.
QString captionContentText(QString content)
{
    // <br/> becomes CR LF before the text is unescaped, so an escaped "&lt;br/&gt;" in the content
    // stays literal text.
    content.replace(kCaptionLineBreak, kCaptionCRLF);
    return UnescapeXmlText(RemoveProtectTags(content));
}

} // namespace

TQZXMLCaptionCDataConverter::TQZXMLCaptionCDataConverter(TQZParseDirection ADirection,
                                                         const TLocalGlossary& AGlossary)
    : FParseDirection(ADirection), FLocalGlossary(AGlossary)
{
    // The glossary index is built only for the direction that protects words.
    if (ADirection == pdCDataToCaption)
        FGlossaryIndex.emplace(AGlossary);
}

std::optional<QString> TQZXMLCaptionCDataConverter::ConvertCaption(const QString& AXML,
                                                                   TQZParseDirection ADirection,
                                                                   const TLocalGlossary& AGlossary)
{
    TQZXMLCaptionCDataConverter converter(ADirection, AGlossary);
    converter.SetApplyLastEditedOnWrite(false);
    delphi::TMemoryStream output;
    converter.SetScannerResult(&output);
    converter.ParseString(AXML);
    // Elements left open at the end, such as input cut off after a caption start tag, also count
    // as malformed.
    if (converter.FMalformed || !converter.FOpenElements.empty())
        return std::nullopt;
    // WriteBOM writes nothing, so the memory stream holds UTF-8 with no byte-order mark.
    return QString::fromUtf8(output.Memory());
}

void TQZXMLCaptionCDataConverter::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    FCaptionDepth = 0;
    FProtectionDepth = 0;
    FCaptionContentWriter.reset();
    FLastCaptionContent.clear();
    FOpenElements.clear();
    FMalformed = false;
}

void TQZXMLCaptionCDataConverter::HandleTag(xml::Tokenizer& AParser)
{
    TQZCustomXMLReader::HandleTag(AParser);
    const xml::PieceKind kind = AParser.kind();
    if (AParser.elementID() == xe::Caption) {
        if (kind == xml::PieceKind::StartTag) {
            // Only the outermost caption opens a content writer, and only when converting back;
            // nested captions just raise the depth.
            if (FCaptionDepth++ == 0 && FParseDirection == pdCaptionToCData) {
                FCaptionContentWriter = std::make_unique<xml::Writer>();
                FLastCaptionContent.clear();
            }
        } else if (kind == xml::PieceKind::EndTag && FCaptionDepth > 0) {
            // Closing the outermost caption stores the collected text and drops the writer;
            // CaptionToCData's checks for depth 0 at the end tag and depth 1 at the start tag
            // match the values set here.
            if (FCaptionDepth-- == 1 && FCaptionContentWriter) {
                FLastCaptionContent = QString::fromUtf8(FCaptionContentWriter->utf8());
                FCaptionContentWriter.reset();
            }
        }
    } else if (AParser.elementID() == xe::Text) {
        if (kind == xml::PieceKind::StartTag) {
            const QByteArray translate = RetrieveAttributeView(AParser, xa::Translate).toUtf8();
            // Only a translate value that reads as false raises the protection depth; a missing
            // value defaults to true.
            if (!StrToBoolDefXml(translate, true))
                ++FProtectionDepth;
        } else if (kind == xml::PieceKind::EndTag && FProtectionDepth > 0) {
            --FProtectionDepth;
        }
    }
}

void TQZXMLCaptionCDataConverter::HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled)
{
    if (!CheckWellFormed(AParser)) {
        FMalformed = true;
        // Parsing stops at the first bad piece; ConvertCaption then sees FMalformed and returns no
        // text.
        Handled = true;
        StopParsing();
        return;
    }
    if (FParseDirection == pdCDataToCaption)
        CDataToCaption(AParser, Handled);
    else
        CaptionToCData(AParser, Handled);
}

// The reader copes with broken markup; a translation must not, or half of it would be lost.
bool TQZXMLCaptionCDataConverter::CheckWellFormed(const xml::Tokenizer& AParser)
{
    switch (AParser.kind()) {
    case xml::PieceKind::StartTag:
        FOpenElements.emplace_back(AParser.name().toByteArray());
        return true;
    case xml::PieceKind::EndTag:
        // An end tag must match the innermost open name exactly: "<a><b></a>" fails at "</a>".
        if (FOpenElements.empty() || FOpenElements.back() != AParser.name())
            return false;
        FOpenElements.pop_back();
        return true;
    case xml::PieceKind::Text:
        // Text containing a raw "<" fails, since well-formed text carries it escaped as "&lt;".
        return !AParser.raw().contains('<');
    case xml::PieceKind::CData:
        return endsPiece(AParser, "<![CDATA[", "]]>");
    case xml::PieceKind::Comment:
        return endsPiece(AParser, "<!--", "-->");
    case xml::PieceKind::Declaration:
    case xml::PieceKind::ProcessingInstruction:
        return endsPiece(AParser, "<?", "?>");
    default:
        return true;
    }
}

void TQZXMLCaptionCDataConverter::CDataToCaption(xml::Tokenizer& AParser, bool& Handled)
{
    xml::Writer& writer = *ScannerWriter();
    // Only CDATA directly inside one caption level is converted; any other CDATA is left to the
    // reader.
    if (AParser.kind() == xml::PieceKind::CData && FCaptionDepth == 1) {
        // Line breaks are kept apart from protection, so that no source can match in "<br/>".
        const QString content = ProtectGlossaryWords(AParser.text(), FLocalGlossary, *FGlossaryIndex);
        // Escaping comes before the CR LF replacement, so the inserted <br/> stays markup:
        // "a\r\nb" becomes "a<br/>b".
        writer.writeRaw(EscapeProtectedText(content).replace(kCaptionCRLF, kCaptionLineBreak).toUtf8());
        Handled = true;
    } else if (AParser.kind() == xml::PieceKind::Text && FProtectionDepth > 0) {
        // Text inside a non-translatable element is wrapped whole in protect tags with its raw
        // bytes unchanged and no glossary lookup.
        writer.writeRaw(QByteArrayView(kProtectOpenTag.data(), kProtectOpenTag.size()));
        writer.writeRaw(AParser.raw());
        writer.writeRaw(QByteArrayView(kProtectCloseTag.data(), kProtectCloseTag.size()));
        Handled = true;
    } else if (AParser.kind() == xml::PieceKind::Text) {
        // Protection matches the text as it reads; text it leaves alone keeps its bytes.
        const QString text = AParser.text();
        const QString protectedText = ProtectGlossaryWords(text, FLocalGlossary, *FGlossaryIndex);
        // Unchanged text is left unhandled, so the reader writes its original bytes.
        if (protectedText != text) {
            writer.writeRaw(EscapeProtectedText(protectedText).toUtf8());
            Handled = true;
        }
    }
}

void TQZXMLCaptionCDataConverter::CaptionToCData(xml::Tokenizer& AParser, bool& Handled)
{
    const bool isCaption = AParser.elementID() == xe::Caption;
    const xml::PieceKind kind = AParser.kind();
    if (isCaption && kind == xml::PieceKind::EndTag && FCaptionDepth == 0) {
        // An empty caption is left to the reader as it stands; otherwise the CDATA and then the
        // end tag are written here.
        if (!FLastCaptionContent.isEmpty()) {
            ScannerWriter()->writeCData(captionContentText(FLastCaptionContent));
            ScannerWriter()->writePiece(AParser);
            Handled = true;
        }
        return;
    }
    // The outermost start tag goes to the normal output, not into the collected content.
    if (isCaption && kind == xml::PieceKind::StartTag && FCaptionDepth == 1)
        return;
    // Every piece inside a caption, nested caption tags included, goes to the content writer
    // instead of the output.
    if (FCaptionDepth > 0 && FCaptionContentWriter) {
        FCaptionContentWriter->writePiece(AParser);
        Handled = true;
    }
}

void TQZXMLCaptionCDataConverter::WriteBOM(delphi::TStream&) {}
