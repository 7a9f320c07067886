/*
 * Builds an XML document in memory through a stack of open elements whose start tags are written
 * late. Opening an element only records its name and attributes. The start tag goes out when the
 * element gets text, CDATA or a child; an element closed with none of these is written as a single
 * tag. The stack also sets the layout: each new element starts on a fresh indented line, and an
 * end tag gets its own line when a child came after the last text. The text is encoded into the
 * charset given at construction only when it is read back.
 */
#include "project/xml/QZXmlExporter.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/Stream.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlDateTime.h"

namespace {

const QString kUnitName = QStringLiteral("QZXmlExporter");

// The vocabulary's names live as long as the program, so they are used in place, not copied.
QByteArray StaticName(QByteArrayView AName)
{
    return QByteArray::fromRawData(AName.data(), AName.size());
}

QString elementName(quint32 tagID)
{
    return QString::fromLatin1(XmlElementName(tagID));
}

} // namespace

const QString kXIncludeNamespace = QStringLiteral("http://www.w3.org/2001/XInclude");

TQZXmlExporter::TQZXmlExporter(const QByteArray& encoding) : FEncoding(encoding)
{
    // The charset name must be known; the assertion requires a positive number for it.
    FFormatIndex = xml::CharsetNameToID(encoding);
    QZAssert(FFormatIndex > 0, kUnitName,
             QStringLiteral("format %1 could not be found.").arg(QString::fromLatin1(encoding)));
    // The declaration names the requested charset, and AsBytes encodes the whole text in that same
    // charset, so the two agree.
    FWriter.writeRaw("<?xml version=\"1.0\" encoding=\"");
    FWriter.writeRaw(encoding);
    FWriter.writeRaw("\"?>");
}

TQZXmlExporter::~TQZXmlExporter() = default;

std::unique_ptr<TQZHtmlTag> TQZHtmlTagStack::Pop()
{
    if (FItems.empty())
        return nullptr;
    std::unique_ptr<TQZHtmlTag> top = std::move(FItems.back());
    FItems.pop_back();
    return top;
}

quint32 TQZXmlExporter::CurrentTagID() const
{
    const TQZHtmlTag* tag = FStack.Peek();
    // Returns 0 both when no element is open and for an element opened by name.
    return tag ? tag->CheckTagID : 0;
}

void TQZXmlExporter::WriteIndent(size_t depth)
{
    FWriter.writeLineBreak();
    for (size_t i = 0; i < depth; ++i)
        FWriter.writeRaw("  ");
}

void TQZXmlExporter::WriteStartTag(TQZHtmlTag& tag)
{
    FWriter.openTag(tag.Name);
    for (const TQZHtmlTag::Attribute& attribute : tag.Attributes)
        FWriter.writeAttribute(attribute.Name, attribute.Value);
    FWriter.closeTag(false);
    tag.StartWritten = true;
}

TQZHtmlTag* TQZXmlExporter::OpenTag(const QByteArray& name, quint32 tagID)
{
    // A child forces the parent's start tag out first. Clearing SameLine puts the parent's end tag
    // on its own line, unless text is written to the parent afterwards.
    if (TQZHtmlTag* parent = HtmlTag(); parent && !parent->StartWritten) {
        WriteStartTag(*parent);
        parent->SameLine = false;
    }
    // The depth is the count before the push, so the root gets no indent and each level two blanks
    // more; for example, a grandchild of the root is indented 4 blanks.
    WriteIndent(FStack.Count());
    auto tag = std::make_unique<TQZHtmlTag>();
    tag->Name = name;
    tag->CheckTagID = tagID;
    FStack.Push(std::move(tag));
    return FStack.Peek();
}

TQZHtmlTag* TQZXmlExporter::AddNamedTag(const QByteArray& name)
{
    return OpenTag(name, 0);
}

TQZHtmlTag* TQZXmlExporter::AddHtmlTag(quint32 tagID, const TQZAttributeArray& attributes)
{
    OpenTag(StaticName(XmlElementName(tagID)), tagID);
    // Leaves room for xmlns:xi when SetStartInclude(true) was called. The flag is consumed by the
    // next element opened by number; AddNamedTag leaves it set.
    FStack.Peek()->Attributes.reserve(attributes.size() + (FStartInclude ? 1 : 0));
    if (FStartInclude) {
        AddHtmlAttribute(xa::XmlnsXi, kXIncludeNamespace, false);
        FStartInclude = false;
    }
    for (const TQZAttributeRec& attribute : attributes)
        AddHtmlAttribute(attribute);
    return FStack.Peek();
}

void TQZXmlExporter::AddHtmlTag(quint32 tagID, const TQZAttributeArray& attributes, bool close,
                                const QString& text)
{
    AddHtmlTag(tagID, attributes);
    // Empty text writes nothing, so an element with empty text that is also closed comes out as a
    // single tag.
    if (!text.isEmpty())
        WriteText(text);
    if (close)
        CloseHtmlTag(tagID);
}

void TQZXmlExporter::AddHtmlTagOpen(quint32 tagID, const TQZAttributeArray& attributes, const QString& text)
{
    AddHtmlTag(tagID, attributes, false, text);
}

void TQZXmlExporter::AddHtmlTagClose(quint32 tagID, const TQZAttributeArray& attributes, const QString& text)
{
    AddHtmlTag(tagID, attributes, true, text);
}

void TQZXmlExporter::AddHtmlTagCDATA(quint32 tagID, const TQZAttributeArray& attributes, const QString& data)
{
    AddHtmlTag(tagID, attributes);
    AddCDATA(data);
    CloseHtmlTag(tagID);
}

void TQZXmlExporter::WriteText(const QString& text)
{
    TQZHtmlTag* tag = HtmlTag();
    // Text forces the start tag out, and SameLine keeps the end tag right after the text, as in a
    // title element holding Intro on one line.
    if (tag && !tag->StartWritten)
        WriteStartTag(*tag);
    if (tag)
        tag->SameLine = true;
    FWriter.writeText(text);
}

void TQZXmlExporter::AddCDATA(const QString& data)
{
    TQZHtmlTag* tag = HtmlTag();
    if (tag && !tag->StartWritten)
        WriteStartTag(*tag);
    if (tag)
        tag->SameLine = true;
    FWriter.writeCData(data);
}

void TQZXmlExporter::AddHtmlAttribute(quint32 attributeID, const QByteArray& name, const QString& value,
                                      bool writeEmpty)
{
    TQZHtmlTag* tag = HtmlTag();
    // With no open element the attribute is dropped. An empty value without writeEmpty is also
    // dropped, and it leaves any earlier value of that attribute unchanged.
    if (!tag || (!writeEmpty && value.isEmpty()))
        return;
    // A value is replaced only when both number and name match, so attributes of named elements,
    // all numbered 0, are told apart by name.
    for (TQZHtmlTag::Attribute& attribute : tag->Attributes) {
        if (attribute.ID == attributeID && attribute.Name == name) {
            attribute.Value = value;
            return;
        }
    }
    // An attribute added after the start tag is out (after text or a child) is kept in the record
    // but never written.
    tag->Attributes.push_back({attributeID, name, value});
}

void TQZXmlExporter::AddHtmlAttribute(quint32 attributeID, const QString& value, bool writeEmpty)
{
    AddHtmlAttribute(attributeID, StaticName(XmlAttributeName(attributeID)), value, writeEmpty);
}

void TQZXmlExporter::AddHtmlAttribute(const TQZAttributeRec& attribute)
{
    AddHtmlAttribute(attribute.ID, attribute.Value, attribute.WriteEmpty);
}

void TQZXmlExporter::CheckTagID(quint32 tagID) const
{
    // Compares with the innermost open element, so elements must be closed in exactly the reverse
    // order they were opened.
    const quint32 current = CurrentTagID();
    QZAssert(current == tagID, kUnitName,
             QStringLiteral("tagid mismatch: current tag: <%1>  excpected tag: <%2>")
                 .arg(elementName(current), elementName(tagID)));
}

void TQZXmlExporter::CloseHtmlTag(quint32 expectedTagID)
{
    // Closing with nothing open does nothing.
    if (!FStack.Peek())
        return;
    // Passing 0 skips the check and closes whatever element is innermost.
    if (expectedTagID != 0)
        CheckTagID(expectedTagID);
    const std::unique_ptr<TQZHtmlTag> tag = FStack.Pop();
    // The indent uses the depth after the pop, so the end tag lines up with its own start tag.
    if (!tag->SameLine)
        WriteIndent(FStack.Count());
    if (tag->StartWritten) {
        FWriter.writeEndTag(tag->Name);
        return;
    }
    // Nothing was written inside this element, so its start and end come out as one tag carrying
    // its attributes.
    FWriter.openTag(tag->Name);
    for (const TQZHtmlTag::Attribute& attribute : tag->Attributes)
        FWriter.writeAttribute(attribute.Name, attribute.Value);
    FWriter.closeTag(true);
}

QByteArray TQZXmlExporter::AsBytes(bool withBOM) const
{
    const QByteArray content = FWriter.encoded(xml::charsetOfID(FFormatIndex));
    if (!withBOM)
        return content;
    // The three-byte mark is prefixed whatever charset the content was encoded in.
    return QByteArray("\xEF\xBB\xBF", 3) + content;
}

void TQZXmlExporter::WriteToStream(delphi::TStream& stream, bool withBOM) const
{
    stream.WriteBuffer(AsBytes(withBOM));
}

void TQZXmlExporter::WriteToString(QByteArray& text) const
{
    text = AsBytes(false);
}

void TQZXmlExporter::WriteToWideString(QString& text) const
{
    text = DataStrW();
}

QString TQZXmlExporter::DataStrW() const
{
    // Reads the writer's UTF-8 text, not the chosen charset, so this form does not depend on the
    // encoding and has no mark.
    return QString::fromUtf8(FWriter.utf8());
}

QByteArray TQZXmlExporter::DataStrA() const
{
    return AsBytes(false);
}

TQZAttributeRec MakeAttribute(quint32 attributeID, const QString& value, bool writeEmpty)
{
    return {attributeID, value, writeEmpty};
}

TQZAttributeRec MakeIntAttribute(quint32 attributeID, int value, bool writeEmpty)
{
    return {attributeID, QString::number(value), writeEmpty};
}

TQZAttributeRec MakeInt64Attribute(quint32 attributeID, qint64 value, bool writeEmpty)
{
    return {attributeID, QString::number(value), writeEmpty};
}

TQZAttributeRec MakeBoolAttribute(quint32 attributeID, bool value, bool writeEmpty)
{
    return {attributeID, value ? QStringLiteral("true") : QStringLiteral("false"), writeEmpty};
}

TQZAttributeRec MakeTrueAttribute(quint32 attributeID, bool value, bool writeEmpty)
{
    // False gives an empty value, so the attribute is left out unless writeEmpty is set.
    return {attributeID, value ? QStringLiteral("true") : QString(), writeEmpty};
}

TQZAttributeRec MakeDateTimeAttribute(quint32 attributeID, double value, bool writeEmpty)
{
    return {attributeID, xml::formatXmlDateTime(value), writeEmpty};
}
