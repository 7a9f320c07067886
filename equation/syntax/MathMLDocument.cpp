#include "equation/syntax/MathMLDocument.h"

#include "equation/syntax/MathMLEntities.h"
#include "equation/syntax/MathMLParser.h"

#include <QXmlStreamReader>
#include <vector>

namespace {

// Element and attribute names and namespaces repeat all through a document: one shared copy
// of each saves an allocation per node. The table stays small so that a document of many
// distinct names is not searched through.
class TSharedNames
{
public:
    QString Get(QStringView AName)
    {
        for (const QString& name : FNames) {
            if (name == AName)
                return name;
        }
        QString name = AName.toString();
        if (FNames.size() < MaxNames)
            FNames.push_back(name);
        return name;
    }

private:
    static constexpr size_t MaxNames = 64;
    std::vector<QString> FNames;
};

QDomElement CreateElement(QDomDocument& ADocument, const QXmlStreamReader& AReader, TSharedNames& ANames)
{
    QDomElement element = AReader.namespaceUri().isEmpty()
                              ? ADocument.createElement(ANames.Get(AReader.qualifiedName()))
                              : ADocument.createElementNS(ANames.Get(AReader.namespaceUri()),
                                                          ANames.Get(AReader.qualifiedName()));
    // A const copy: iterating the reader's own list would detach it for every element.
    const QXmlStreamAttributes attributes = AReader.attributes();
    // Only attributes without namespace and those of MathML are kept, the latter set last so
    // that they win over one of the same name without namespace. QDom would find an attribute
    // of another namespace by its local name.
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.namespaceUri().isEmpty())
            element.setAttribute(ANames.Get(attribute.qualifiedName()), attribute.value().toString());
    }
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.namespaceUri() == MathMLNamespace)
            element.setAttribute(ANames.Get(attribute.name()), attribute.value().toString());
    }
    return element;
}

} // namespace

// The document is built here rather than by QDomDocument's own parser, which drops text
// nodes of white space only (a no-break space in mtext among them) and nests without limit.
bool SetMathMLContent(QDomDocument& ADocument, const QString& AText, QString& AError)
{
    if (AText.size() > MathMLMaxTextLength) {
        AError = QStringLiteral("MathML text longer than %1 characters").arg(MathMLMaxTextLength);
        return false;
    }
    ADocument = QDomDocument();
    QXmlStreamReader reader(AText);
    reader.setNamespaceProcessing(true);
    // The document gets its data with its first element.
    QDomNode current;
    int depth = 0;
    TSharedNames names;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > MathMLMaxDepth + 1)
                RaiseMathMLError(meMathMLUnknownTag, {reader.qualifiedName().toString()});
            const QDomElement element = CreateElement(ADocument, reader, names);
            current = current.isNull() ? ADocument.appendChild(element) : current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                current.appendChild(reader.isCDATA()
                                        ? QDomNode(ADocument.createCDATASection(reader.text().toString()))
                                        : QDomNode(ADocument.createTextNode(reader.text().toString())));
            break;
        case QXmlStreamReader::EntityReference: {
            // A name the unread DTD might declare: the entity set gives its characters.
            QString characters;
            if (!FindEntityCharacters(reader.name(), characters)) {
                reader.raiseError(QStringLiteral("Entity '%1' not declared").arg(reader.name()));
                break;
            }
            if (depth > 0)
                current.appendChild(ADocument.createTextNode(characters));
            break;
        }
        case QXmlStreamReader::Comment:
            if (depth > 0)
                current.appendChild(ADocument.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth > 0)
                current.appendChild(
                    ADocument.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                          reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    ADocument = QDomDocument();
    AError = QStringLiteral("XML error at line %1, column %2: %3")
                 .arg(reader.lineNumber())
                 .arg(reader.columnNumber())
                 .arg(reader.errorString());
    return false;
}

bool LoadMathMLDocument(QDomDocument& ADocument, const QString& AText, bool& AReplaced, QString& AError)
{
    AReplaced = false;
    if (SetMathMLContent(ADocument, AText, AError))
        return true;
    if (AText.size() > MathMLMaxTextLength)
        return false;
    QString replaced = AText;
    ReplaceMathMLEntities(replaced);
    AReplaced = true;
    return SetMathMLContent(ADocument, replaced, AError);
}

QStringConverter::Encoding DetectXMLEncoding(const QByteArray& AData)
{
    if (AData.size() < 10)
        return QStringConverter::Utf8;
    const QByteArray head = AData.left(10);
    if (head.startsWith("\xEF\xBB\xBF"))
        return QStringConverter::Utf8;
    if (head.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    if (head == QByteArray("<\0?\0x\0m\0l\0", 10))
        return QStringConverter::Utf16LE;
    if (head == QByteArray("\0<\0?\0x\0m\0l", 10))
        return QStringConverter::Utf16BE;
    return QStringConverter::Utf8;
}
