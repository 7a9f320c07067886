/*
 * Builds table-of-contents trees from the project XML as the tokenizer delivers its pieces. A map
 * element picks or creates a root. Each topicref or navref start tag pushes the current node onto
 * a stack, then either updates the child named by its decimal ID or adds a new, filled child; its
 * end tag pops back to the parent. Captions go to the shared caption reader, whose stack moves in
 * step with the node stack, and CDATA inside a topic element is stored on the current node.
 * TQZTocXMLReader forwards the events, and at the outermost parse level it brackets the read with
 * BeginRead/EndRead and the project's BeginUpdate/EndUpdate.
 */
#include "project/model/QZTocXMLReader.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/SameText.h"
#include "platform/codepage/CodePage.h"
#include "project/model/IQZProjectHost.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlVocabulary.h"

#include <charconv>
#include <iterator>

namespace {

// A self-closing tag counts as a start, so such an element opens and closes in a single event.
bool IsStart(const xml::Tokenizer& AParser)
{
    return AParser.kind() == xml::PieceKind::StartTag || AParser.kind() == xml::PieceKind::EmptyTag;
}

TQZTopicType TopicTypeFromKeyword(QStringView AKeyword)
{
    if (delphi::SameText(AKeyword, u"script"))
        return qztcScript;
    if (delphi::SameText(AKeyword, u"weblink"))
        return qztcWebLink;
    return qztcTopic;
}

// The name of an entry is its ID in decimal.
QByteArray EntryName(qint64 AID)
{
    // Any qint64 fits in 24 chars (at most 19 digits plus a sign), so to_chars succeeds and
    // written.ptr marks the end; for example, 1234 gives "1234".
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), AID);
    return QByteArray(digits, written.ptr - digits);
}

} // namespace

void TQZTocReadHandler::BeginRead()
{
    FCurrentNode = FBaseTopicRef;
    FNodeStack.Clear();
    FCaptions.Clear();
    FInsideTopic = false;
    FTOCErrorReported = false;
    // Duplicate IDs are detected per read, since the cache is emptied here.
    FIDCache.clear();
}

void TQZTocReadHandler::EndRead()
{
    // Only a default-mode load records the main table's ID set.
    if (FProject && FLoadMode == qzlmDefault)
        FProject->TableOfContents()->FillIDSet();
}

bool TQZTocReadHandler::HandleTag(xml::Tokenizer& AParser)
{
    switch (AParser.elementID()) {
    case xe::Map:
        HandleMap(AParser);
        return true;
    case xe::Topicref:
    case xe::Navref:
        HandleEntry(AParser);
        return true;
    case xe::Caption:
        return FCaptions.HandleTag(FReader, AParser);
    case xe::Topic:
        // True only between a non-empty topic start tag and its end; a topic end tag or a
        // self-closing topic resets it, so CDATA elsewhere is ignored.
        FInsideTopic = IsStart(AParser) && AParser.kind() != xml::PieceKind::EmptyTag;
        return true;
    default:
        return false;
    }
}

void TQZTocReadHandler::HandleMap(xml::Tokenizer& AParser)
{
    // A map end tag, or any map without a project, leaves no current node, so later entries are
    // not attached anywhere and HandleEntry treats them as misplaced.
    if (!IsStart(AParser) || !FProject) {
        FCurrentNode = nullptr;
        return;
    }
    TQZTopicRef* root = nullptr;
    // The first map this handler sees fills the project's main table (the copy kind unless loading
    // in default mode). Every later map becomes a new table entry built from its title, default
    // topic and ID. BeginRead does not reset this flag.
    if (FTOCIsMainTOC) {
        FTOCIsMainTOC = false;
        root = FProject->MainTOCOf(FLoadMode == qzlmDefault ? qzrkTOC : qzrkTOCCopy);
        root->SetDefaultTopic(FReader.RetrieveAttributeValue(AParser, xa::Defaulttopic, QString()));
    } else {
        std::unique_ptr<TQZTopicRef> entry = FProject->CreateTOCEntry(QString(), qzikTableOfContents);
        entry->SetTitle(FReader.RetrieveAttributeValue(AParser, xa::Title, QString()));
        entry->SetDefaultTopic(FReader.RetrieveAttributeValue(AParser, xa::Defaulttopic, QString()));
        entry->SetID(FReader.RetrieveAttributeInt64(AParser, xa::Id, 0));
        root = FProject->AddTOCEntry(std::move(entry), FLoadMode);
    }
    root->SetXMLSource(FReader.XMLSource());
    // A self-closing map has no children, so no node stays current.
    FCurrentNode = AParser.kind() == xml::PieceKind::EmptyTag ? nullptr : root;
}

void TQZTocReadHandler::HandleEntry(xml::Tokenizer& AParser)
{
    // An end tag pops only when the current node is an entry below the base node; at base level,
    // or with no current node, it is ignored.
    if (AParser.kind() == xml::PieceKind::EndTag) {
        if (FCurrentNode && FCurrentNode != FBaseTopicRef)
            EndEntry(AParser);
        return;
    }
    if (FCurrentNode) {
        StartEntry(AParser);
        return;
    }
    // A start tag with no current node: a navref aborts the read, while a stray topicref is
    // skipped and logs one warning per read.
    if (AParser.elementID() == xe::Navref)
        throw EQZXmlReaderException(
            delphi::Format(QStringLiteral("unexpected tag %s"), {QString::fromUtf8(AParser.name())}));
    if (FTOCErrorReported)
        return;
    FTOCErrorReported = true;
    DoLogMessageFmt(
        this, QZKindWarning,
        QStringLiteral("Quorvel corrected an XML error in the TOC of this project. This was probably "
                       "caused by a version control system. You need to save the project to save the "
                       "correction."),
        {}, 0, 0);
}

qint64 TQZTocReadHandler::ReadEntryID(xml::Tokenizer& AParser, bool& AConflict)
{
    AConflict = false;
    // A missing or zero ID gets a fresh one without entering the cache. If the ID 42 appears
    // twice, the first entry keeps 42 and the second gets a new ID with AConflict set.
    const qint64 id = FReader.RetrieveAttributeInt64(AParser, xa::Id, 0);
    if (id == 0)
        return NewUniqueInt64();
    if (!FIDCache.contains(id)) {
        FIDCache.insert(id);
        return id;
    }
    const qint64 renewed = NewUniqueInt64();
    AConflict = true;
    DoLogMessageFmt(this, QZKindWarning,
                    QStringLiteral("The ID %d has been used multiple times. It has been renewed to %d."),
                    {id, renewed}, 0, 0);
    return renewed;
}

void TQZTocReadHandler::StartEntry(xml::Tokenizer& AParser)
{
    // The parent is pushed first, so that a self-closing tag here or EndEntry later can restore
    // it.
    FNodeStack.Push(FCurrentNode);
    bool conflict = false;
    const qint64 id = ReadEntryID(AParser, conflict);
    const TQZTopicType type = TopicTypeFromKeyword(FReader.RetrieveAttributeView(AParser, xa::Type));
    const QByteArray name = EntryName(id);
    // Children are named by their decimal ID, so re-reading into an existing tree updates a child
    // of that name in place instead of adding a second one.
    TQZTopicRef* node = FCurrentNode->FindItem(name);
    if (node) {
        node->SetID(id);
        node->SetTopicType(type);
        ReadEntry(AParser, *node);
    } else {
        // Filled before it joins the tree, so that no value marks its source changed one at a time.
        auto entry = std::make_unique<TQZTopicRef>(name, id, type);
        ReadEntry(AParser, *entry);
        node = FCurrentNode->AddNewTopicRef(std::move(entry), nullptr);
    }
    // The conflict flag is set or cleared on every entry read, so an updated node loses an earlier
    // mark.
    node->SetTempConflict(conflict);
    node->SetXMLSource(FReader.XMLSource());
    // A self-closing entry has no children or caption: the parent becomes current again at once
    // and no caption level is pushed.
    if (AParser.kind() == xml::PieceKind::EmptyTag) {
        FCurrentNode = FNodeStack.Pop();
        return;
    }
    FCurrentNode = node;
    // Pushed here and popped in EndEntry, which keeps the caption stack in step with the node
    // stack.
    FCaptions.Push(&node->Caption());
}

void TQZTocReadHandler::EndEntry(xml::Tokenizer& AParser)
{
    FCaptions.Pop();
    // Only a topicref end fills the node's ID set; a navref end does not.
    if (AParser.elementID() == xe::Topicref)
        FCurrentNode->FillIDSet();
    FCurrentNode = FNodeStack.Pop();
}

void TQZTocReadHandler::ReadEntry(xml::Tokenizer& AParser, TQZTopicRef& ANode) const
{
    if (AParser.elementID() == xe::Navref)
        ReadNavRef(AParser, ANode);
    else
        ReadTopicRef(AParser, ANode);
}

void TQZTocReadHandler::ReadNavRef(xml::Tokenizer& AParser, TQZTopicRef& ANode) const
{
    ANode.SetTopicClass(qztcNavRef);
    ANode.SetHRef(FReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    ANode.SetModified(FReader.RetrieveAttributeDateTime(AParser, xa::Modified, 0));
    ANode.SetBuild(FReader.RetrieveAttributeValue(AParser, xa::Build, QString()));
    const QStringView merge = FReader.RetrieveAttributeView(AParser, xa::Merge);
    // Any merge value other than "runtime" in any case, including a missing one, gives
    // compile-time merging.
    ANode.SetMerge(delphi::SameText(merge, u"runtime") ? qzmtRuntime : qzmtCompile);
}

void TQZTocReadHandler::ReadTopicRef(xml::Tokenizer& AParser, TQZTopicRef& ANode) const
{
    ANode.SetModified(FReader.RetrieveAttributeDateTime(AParser, xa::Modified, 0));
    ANode.SetBuild(FReader.RetrieveAttributeValue(AParser, xa::Build, QString()));
    ANode.SetIcon(FReader.RetrieveAttributeInteger(AParser, xa::Icon, 0));
    ANode.SetHRef(FReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    ANode.SetDomain(FReader.RetrieveAttributeValue(AParser, xa::Domain, QString()));
    ANode.SetAnchor(FReader.RetrieveAttributeValue(AParser, xa::Anchor, QString()));
    ANode.SetTarget(FReader.RetrieveAttributeValue(AParser, xa::Target, QString()));
}

void TQZTocReadHandler::HandleText(xml::Tokenizer& AParser)
{
    FCaptions.HandleText(AParser);
}

void TQZTocReadHandler::HandleCData(xml::Tokenizer& AParser)
{
    if (FInsideTopic && FCurrentNode)
        StoreTopicContent(AParser.text());
}

void TQZTocReadHandler::StoreTopicContent(const QString& AText)
{
    // The buffer first holds the text in the ANSI code page. With a "base64:" prefix in any case,
    // the decoded bytes after the prefix replace it and also become the topic stream.
    const QString prefix = QStringLiteral("base64:");
    FCurrentNode->SetTempTopicBuffer(
        platform::codepage::fromUnicode(AText, platform::codepage::ansiCodePage()));
    if (!AText.startsWith(prefix, Qt::CaseInsensitive))
        return;
    const QByteArray bytes = Base64ToBytes(AText.mid(prefix.size()));
    FCurrentNode->SetTempTopicStream(std::make_unique<delphi::TMemoryStream>(bytes));
    FCurrentNode->SetTempTopicBuffer(bytes);
}

void TQZTocXMLReader::HandleTag(xml::Tokenizer& AParser)
{
    FHandler.HandleTag(AParser);
}

void TQZTocXMLReader::HandleText(xml::Tokenizer& AParser)
{
    FHandler.HandleText(AParser);
}

void TQZTocXMLReader::HandleCData(xml::Tokenizer& AParser)
{
    FHandler.HandleCData(AParser);
}

void TQZTocXMLReader::PrepareParseLevel()
{
    // Without a project (a fragment read into a base node), the filter is cleared and only the
    // entry, caption and topic elements are added to it.
    if (FHandler.Project())
        return;
    FilterClear();
    for (const quint32 element : {xe::Topicref, xe::Navref, xe::Caption, xe::Topic})
        FilterAddID(element, false);
}

void TQZTocXMLReader::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    // Nested parse levels pass straight through; only depth 1 checks the setup and starts the
    // read.
    if (ParsingDepth() != 1)
        return;
    if (!FHandler.Project() && !FHandler.BaseTopicRef())
        throw EQZXmlReaderException(QStringLiteral("project descriptor is not assigned. cannot parse."));
    // Paired with EndUpdate in EndParse at the same depth.
    if (FHandler.Project())
        FHandler.Project()->BeginUpdate();
    FHandler.BeginRead();
}

void TQZTocXMLReader::EndParse()
{
    if (ParsingDepth() != 1)
        return;
    FHandler.EndRead();
    if (FHandler.Project())
        FHandler.Project()->EndUpdate();
}
