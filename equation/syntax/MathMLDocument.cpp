#include "equation/syntax/MathMLDocument.h"

#include "equation/syntax/MathMLEntities.h"
#include "equation/syntax/MathMLParser.h"

#include <QXmlStreamReader>

namespace {

QDomElement CreateElement(QDomDocument& ADocument, const QXmlStreamReader& AReader)
{
    QDomElement element = AReader.namespaceUri().isEmpty()
                              ? ADocument.createElement(AReader.qualifiedName().toString())
                              : ADocument.createElementNS(AReader.namespaceUri().toString(),
                                                          AReader.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : AReader.attributes()) {
        if (attribute.namespaceUri().isEmpty())
            element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        else
            element.setAttributeNS(attribute.namespaceUri().toString(), attribute.qualifiedName().toString(),
                                   attribute.value().toString());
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
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > MathMLMaxDepth + 1)
                RaiseMathMLError(meMathMLUnknownTag, {reader.qualifiedName().toString()});
            const QDomElement element = CreateElement(ADocument, reader);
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
