/*
 * Writes a table-of-contents tree as XML. FillXmlNode sends a TOC root to WriteRoot, which writes
 * a map element, and any other node to WriteEntry, which writes a topicref or navref. Both recurse
 * into the children through FillXmlNode and pass their own FXMLSource down as the current source.
 * FillXmlNodeToWriter writes only the descendants, straight into one exporter. PropertiesToXmlNode
 * writes a node's attributes and caption and, on request, its topic file content.
 */
#include "project/model/QZTopicRef.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Stream.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/model/QZTopicRefHelpers.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlDateTime.h"

namespace {

QString TopicTypeKeyword(TQZTopicType AType)
{
    switch (AType) {
    case qztcScript:
        return QStringLiteral("script");
    case qztcWebLink:
        return QStringLiteral("weblink");
    case qztcTopic:
        break;
    }
    // Any type other than script and weblink is written as "topic".
    return QStringLiteral("topic");
}

} // namespace

void TQZTopicRef::FillXmlNode(TQZXMLSource* ACurSource, bool ACopyTopicContent)
{
    if (IsTOCEntry())
        WriteRoot(ACurSource, ACopyTopicContent);
    else
        WriteEntry(ACurSource, ACopyTopicContent);
}

void TQZTopicRef::WriteRoot(TQZXMLSource* ACurSource, bool ACopyTopicContent)
{
    QZProcessXMLSource(ACurSource, FXMLSource, xe::Helpproject);
    TQZXmlExporter& writer = *FXMLSource->XMLWriter();
    TQZAttributeArray attributes{MakeAttribute(xa::Title, FTitle),
                                 MakeAttribute(xa::Defaulttopic, FDefaultTopic)};
    // Only the project's main table of contents omits the id attribute on its map element.
    const bool isMainTOC = FProject && FProject->TableOfContents() == this;
    if (!isMainTOC)
        attributes.push_back(MakeInt64Attribute(xa::Id, FID));
    writer.AddHtmlTag(xe::Map, attributes);
    // Each child is written inside the map before the closing tag.
    for (const auto& item : FItems)
        item->FillXmlNode(FXMLSource, ACopyTopicContent);
    writer.CloseHtmlTag(xe::Map);
}

void TQZTopicRef::WriteEntry(TQZXMLSource* ACurSource, bool ACopyTopicContent)
{
    QZProcessXMLSource(ACurSource, FXMLSource, {xe::Topicref, xe::Map});
    TQZXmlExporter& writer = *FXMLSource->XMLWriter();
    const quint32 element = FTopicClass == qztcNavRef ? xe::Navref : xe::Topicref;
    // A node without an owner writes no element of its own, only its children, at the current
    // position.
    if (FOwnedBy) {
        writer.AddHtmlTag(element, {});
        PropertiesToXmlNode(writer, ACopyTopicContent);
    }
    for (const auto& item : FItems)
        item->FillXmlNode(FXMLSource, ACopyTopicContent);
    if (FOwnedBy)
        writer.CloseHtmlTag(element);
}

// The node itself is not written, only its descendants, each wrapped in navref or topicref, and
// every XML source is bypassed.
void TQZTopicRef::FillXmlNodeToWriter(TQZXmlExporter& AWriter, bool ACopyTopicContent)
{
    for (const auto& item : FItems) {
        const quint32 element = item->FTopicClass == qztcNavRef ? xe::Navref : xe::Topicref;
        AWriter.AddHtmlTag(element, {});
        item->PropertiesToXmlNode(AWriter, ACopyTopicContent);
        item->FillXmlNodeToWriter(AWriter, ACopyTopicContent);
        AWriter.CloseHtmlTag(element);
    }
}

void TQZTopicRef::PropertiesToXmlNode(TQZXmlExporter& AWriter, bool ACopyTopicContent)
{
    const QString modified = xml::formatXmlDateTime(FModified);
    if (FTopicClass == qztcNavRef) {
        // Any merge value other than runtime is written as "compile".
        const QString merge = FMerge == qzmtRuntime ? QStringLiteral("runtime") : QStringLiteral("compile");
        for (const TQZAttributeRec& attribute :
             {MakeAttribute(xa::Href, FHRef), MakeAttribute(xa::Build, FBuild),
              MakeInt64Attribute(xa::Id, FID), MakeAttribute(xa::Modified, modified),
              MakeAttribute(xa::Merge, merge)})
            AWriter.AddHtmlAttribute(attribute);
        WriteCaptionXml(FCaption, AWriter);
        return;
    }
    for (const TQZAttributeRec& attribute :
         {MakeAttribute(xa::Type, TopicTypeKeyword(FTopicType)), MakeInt64Attribute(xa::Id, FID),
          MakeAttribute(xa::Build, FBuild), MakeAttribute(xa::Modified, modified),
          MakeIntAttribute(xa::Icon, FIcon), MakeAttribute(xa::Href, FHRef),
          MakeAttribute(xa::Anchor, FAnchor), MakeAttribute(xa::Target, FTarget),
          MakeAttribute(xa::Domain, FDomain)})
        AWriter.AddHtmlAttribute(attribute);
    WriteCaptionXml(FCaption, AWriter);
    // Only topic entries carry their content; navrefs return above before reaching this point.
    if (ACopyTopicContent)
        WriteTopicContent(AWriter);
}

void TQZTopicRef::WriteTopicContent(TQZXmlExporter& AWriter)
{
    std::unique_ptr<delphi::TStream> stream;
    // A missing project or href, a failed read or a null stream writes no topic element.
    if (!FProject || FHRef.isEmpty() || ReadTopicFileStream(FProject, FHRef, stream) != qzrcOk || !stream)
        return;
    // The stream is rewound so that ReadAll gets the whole file, which is embedded as a
    // "base64:"-prefixed CDATA text.
    stream->SetPosition(0);
    AWriter.AddHtmlTagCDATA(xe::Topic, {}, QStringLiteral("base64:") + BytesToBase64(stream->ReadAll()));
}
