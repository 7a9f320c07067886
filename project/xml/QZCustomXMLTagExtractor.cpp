/*
 * Records one name=value line per matched attribute, or for the first text after a matched start
 * tag, naming each line by the element's vocabulary name.
 */
#include "project/xml/QZCustomXMLTagExtractor.h"

#include "project/xml/QZXmlVocabulary.h"

void TQZCustomXMLTagExtractor::AddExtractItem(int ATagID, int AAttributeID)
{
    FExtracts.push_back({ATagID, AAttributeID});
}

void TQZCustomXMLTagExtractor::AddExtractItem(const TQZXmlScanExtractRecord& ARecord)
{
    FExtracts.push_back(ARecord);
}

void TQZCustomXMLTagExtractor::HandleTag(xml::Tokenizer& AParser)
{
    if (AParser.kind() == xml::PieceKind::EndTag)
        return;
    const quint32 id = AParser.elementID();
    const QString name = QString::fromLatin1(XmlElementName(id));
    for (const TQZXmlScanExtractRecord& extract : FExtracts) {
        if (extract.TagID < 0 || quint32(extract.TagID) != id)
            continue;
        // A text record waits for the next text piece; a later matching start tag overwrites a
        // name still waiting.
        if (extract.AttributeID == 0) {
            if (AParser.kind() == xml::PieceKind::StartTag)
                FPendingName = name;
            continue;
        }
        // A missing attribute gives the line "name=".
        FResultValues.Add(name + QLatin1Char('=') +
                          RetrieveAttributeValue(AParser, quint32(extract.AttributeID), QString()));
    }
}

void TQZCustomXMLTagExtractor::HandleText(xml::Tokenizer& AParser)
{
    if (FPendingName.isEmpty())
        return;
    QString text = AParser.text();
    // CRLF pairs become the two characters backslash and n, keeping each entry on one line; a lone
    // LF is kept.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    FResultValues.Add(FPendingName + QLatin1Char('=') + text);
    FPendingName.clear();
}

QString ExtractTagValue(delphi::TStream& AStream, const TQZXmlScanExtractRecord& ARecord)
{
    TQZCustomXMLTagExtractor extractor;
    extractor.AddExtractItem(ARecord);
    extractor.ParseStream(AStream);
    // The name is built as HandleTag builds it, with a negative tag clamped to 0.
    const QString name = QString::fromLatin1(XmlElementName(quint32(std::max(ARecord.TagID, 0))));
    const int index = extractor.ResultValues().IndexOfName(name);
    return index < 0 ? QString() : extractor.ResultValues().ValueFromIndex(index);
}
