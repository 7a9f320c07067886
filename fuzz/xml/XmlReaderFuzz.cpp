// Feeds arbitrary bytes to the tokenizer and to the event-driven reader with a
// scanner copy, raw-data capture and includes that return the same bytes; an
// unchanged copy of UTF-8 input must come back byte for byte.
#include "core/delphi/MemoryStream.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZCustomXMLScanner.h"
#include "project/xml/QZXmlVocabulary.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Every vocabulary number must find the first attribute whose name differs from
// the listed one in bit 5 of its bytes alone.
void checkAttributeLookup(const xml::Tokenizer& tokenizer)
{
    const std::vector<xml::Attribute>& attributes = tokenizer.attributes();
    for (quint32 id = xml::AttributeIDTable::kFirstID; !XmlAttributeName(id).isEmpty(); ++id) {
        int expected = -1;
        for (size_t i = 0; i < attributes.size() && expected < 0; ++i) {
            if (xml::bytescan::sameNameFolded(attributes[i].name, XmlAttributeName(id)))
                expected = int(i);
        }
        if (tokenizer.findAttribute(id) != expected)
            std::abort();
    }
}

void Tokenize(const QByteArray& input)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    xml::Writer copy;
    while (tokenizer.next()) {
        // Views and strings must both decode as the plain two-step decoding does.
        const QString text = tokenizer.text();
        const bool isText = tokenizer.kind() == xml::PieceKind::Text;
        if (tokenizer.textView() != text ||
            text !=
                QString::fromUtf8(isText ? xml::decodeEntities(tokenizer.content()) : tokenizer.content()))
            std::abort();
        for (int i = 0; i < int(tokenizer.attributes().size()); ++i) {
            const QString value = tokenizer.attributeValue(i);
            if (tokenizer.attributeValueView(i) != value ||
                value != QString::fromUtf8(xml::decodeEntities(tokenizer.attributes()[size_t(i)].rawValue)))
                std::abort();
        }
        checkAttributeLookup(tokenizer);
        copy.writePiece(tokenizer);
    }
    if (tokenizer.bom() == xml::ByteOrderMark::Unknown && tokenizer.charset() == xml::Charset::Utf8 &&
        copy.utf8() != input)
        std::abort();
}

void Read(const QByteArray& input)
{
    TQZCustomXMLScanner scanner;
    scanner.AddSetValueItem(xe::Topic, xa::Status, QStringLiteral("a\"<&'"));
    scanner.AddSetValueItemByPrevTag(xe::Body, xe::Para, xa::Styleclass, QStringLiteral("x"));
    scanner.SetRawDataID(xe::Body);
    scanner.OnHandleTag = [](TQZCustomXMLReader& reader, xml::Tokenizer& parser) {
        reader.RetrieveAttributeDateTime(parser, xa::Modified, 0);
        reader.RetrieveAttributeInteger(parser, xa::Id, 0);
    };
    scanner.OnReadInclude = [&input](TQZCustomXMLReader&, const QString&) {
        return std::make_unique<delphi::TMemoryStream>(input);
    };
    delphi::TMemoryStream result;
    scanner.SetScannerResult(&result);
    delphi::TMemoryStream stream(input);
    scanner.ParseStream(stream);
    scanner.ParseRawData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Tokenize(input);
    Read(input);
    return 0;
}
