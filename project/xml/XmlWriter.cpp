#include "project/xml/XmlWriter.h"

#include "project/xml/XmlTokenizer.h"

namespace xml {

// Runs without markup characters go over whole: a topic is mostly such runs.
void Writer::appendEscaped(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    const char* data = utf8.constData();
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < utf8.size(); ++at) {
        const char* entity = nullptr;
        switch (data[at]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = FEscapeApostrophe ? "&apos;" : nullptr;
            break;
        default:
            break;
        }
        if (!entity)
            continue;
        FData.append(data + runStart, at - runStart);
        FData.append(entity);
        runStart = at + 1;
    }
    FData.append(data + runStart, utf8.size() - runStart);
}

void Writer::writeText(QStringView text)
{
    appendEscaped(text);
}

// "]]>" cannot stand inside a section; it is split over two sections.
void Writer::writeCData(QStringView text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace("]]>", "]]]]><![CDATA[>");
    FData.append("<![CDATA[");
    FData.append(utf8);
    FData.append("]]>");
}

void Writer::openTag(QByteArrayView name)
{
    FData.append('<');
    FData.append(name);
}

void Writer::writeAttribute(QByteArrayView name, QStringView value)
{
    FData.append(' ');
    FData.append(name);
    FData.append("=\"");
    appendEscaped(value);
    FData.append('"');
}

void Writer::writeEndTag(QByteArrayView name)
{
    FData.append("</");
    FData.append(name);
    FData.append('>');
}

void Writer::writePiece(const Tokenizer& tokenizer)
{
    if (tokenizer.isElement() && tokenizer.tagModified()) {
        writeChangedTag(tokenizer);
        return;
    }
    FData.append(tokenizer.raw());
}

// Unchanged attributes keep their raw value and quote.
void Writer::writeChangedTag(const Tokenizer& tokenizer)
{
    openTag(tokenizer.name());
    for (const Attribute& attribute : tokenizer.attributes()) {
        if (attribute.removed)
            continue;
        if (attribute.changedValue >= 0) {
            writeAttribute(attribute.name, tokenizer.changedValue(attribute));
            continue;
        }
        FData.append(' ');
        FData.append(attribute.name);
        const char quote = attribute.quote ? attribute.quote : '"';
        FData.append('=');
        FData.append(quote);
        FData.append(attribute.rawValue);
        FData.append(quote);
    }
    closeTag(tokenizer.kind() == PieceKind::EmptyTag);
}

} // namespace xml
