/*
 * Scans topic XML streams with tag readers that only act on registered elements and collect
 * attribute values into a string list. The anchor scanner keeps every non-empty id. The image
 * scanner keeps the picture files referenced by images, image-style links and picture toggles. The
 * free functions run one scan over a stream and return the list as text, one entry per line.
 */
#include "project/xml/QZXMLTopicScanners.h"

#include "project/xml/QZCustomXMLTagExtractor.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

bool opensElement(const xml::Tokenizer& AParser)
{
    // Empty tags count as opening an element, so self-closing images and anchors are seen, while
    // end tags are skipped.
    return AParser.kind() == xml::PieceKind::StartTag || AParser.kind() == xml::PieceKind::EmptyTag;
}

} // namespace

TQZXMLAnchorScanner::TQZXMLAnchorScanner()
{
    for (quint32 id : {xe::Anchor, xe::Image, xe::Toggle, xe::Video})
        FilterAddID(id, false);
}

void TQZXMLAnchorScanner::HandleTag(xml::Tokenizer& AParser)
{
    if (!opensElement(AParser) || AParser.elementID() == xe::Include)
        return;
    const QString id = RetrieveAttributeValue(AParser, xa::Id, QString());
    // Elements without an id, or with an empty one, add nothing.
    if (!id.isEmpty())
        FResultList.Add(id);
}

TQZXMLImageScanner::TQZXMLImageScanner()
{
    for (quint32 id : {xe::Image, xe::Toggle, xe::Link})
        FilterAddID(id, false);
}

void TQZXMLImageScanner::HandleTag(xml::Tokenizer& AParser)
{
    if (!opensElement(AParser))
        return;
    const auto is = [&](quint32 attribute, const char* value) {
        // Matching is case-insensitive, so "Image" and "IMAGE" both match.
        return RetrieveAttributeValue(AParser, attribute, QString())
                   .compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
    };
    switch (AParser.elementID()) {
    case xe::Image:
        // The source is added even when missing, as an empty entry.
        FResultList.Add(RetrieveAttributeValue(AParser, xa::Src, QString()));
        break;
    case xe::Link:
        if (is(xa::Displaytype, "image"))
            FResultList.Add(RetrieveAttributeValue(AParser, xa::Src, QString()));
        break;
    case xe::Toggle:
        // A picture toggle adds two entries, the collapsed picture first and then the expanded
        // one.
        if (is(xa::Type, "picture")) {
            FResultList.Add(RetrieveAttributeValue(AParser, xa::SrcCollapsed, QString()));
            FResultList.Add(RetrieveAttributeValue(AParser, xa::SrcExpanded, QString()));
        }
        break;
    default:
        break;
    }
}

QString ScanTopicAnchors(delphi::TStream& AStream)
{
    TQZXMLAnchorScanner scanner;
    scanner.ParseStream(AStream);
    return scanner.ResultList().Text();
}

QString ScanTopicImages(delphi::TStream& AStream)
{
    TQZXMLImageScanner scanner;
    scanner.ParseStream(AStream);
    return scanner.ResultList().Text();
}

QString GetTopicTitle(delphi::TStream& AStream)
{
    return ExtractTagValue(AStream, {int(xe::Title), 0});
}
