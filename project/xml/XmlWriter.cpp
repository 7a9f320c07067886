#include "project/xml/XmlWriter.h"

#include "project/xml/XmlTokenizer.h"

namespace xml {

void Writer::appendEscaped(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        switch (c) {
        case '&':
            FData.append("&amp;");
            break;
        case '<':
            FData.append("&lt;");
            break;
        case '>':
            FData.append("&gt;");
            break;
        case '"':
            FData.append("&quot;");
            break;
        case '\'':
            FData.append(FEscapeApostrophe ? "&apos;" : "'");
            break;
        default:
            FData.append(c);
        }
    }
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
