/*
 * Collects a topic's header data and its keywords while a tag reader streams over the topic XML.
 * HandleTag reads the topic element's attributes and tracks title, keyword and anchor elements as
 * three pieces of state: a text mode, a current target list and a keyword depth. HandleText and
 * HandleCData pass text to TakeText only when that state asks for it. Without a full scan, the
 * read ends at the title's end tag. The cache scanner turns the full scan on and registers the
 * elements it needs with the reader's filter.
 */
#include "project/xml/QZXMLBookmarkScanner.h"

#include "core/QZStrUtils.h"
#include "project/xml/QZXmlVocabulary.h"

void TQZXMLCustomBookmarkScanner::BeginParse()
{
    // The base reset runs first. The topic fields are then cleared so that TakeText takes the
    // first title text of this parse.
    TQZCustomXMLReader::BeginParse();
    FTextMode = NoText;
    FCurrentList = nullptr;
    FTopicStatus.clear();
    FTopicClass.clear();
    FTopicTitle.clear();
    FTopicLastEditedBy.clear();
}

void TQZXMLCustomBookmarkScanner::HandleTag(xml::Tokenizer& AParser)
{
    const bool isEnd = AParser.kind() == xml::PieceKind::EndTag;
    const bool isStart = AParser.kind() == xml::PieceKind::StartTag;
    switch (AParser.elementID()) {
    case xe::Topic:
        // Attributes are read from the start or empty tag. The end tag carries none.
        if (isEnd)
            break;
        FTopicStatus = RetrieveAttributeValue(AParser, xa::Status, QString());
        FTopicClass = RetrieveAttributeValue(AParser, xa::Class, QString());
        FTopicLastEditedBy = RetrieveAttributeValue(AParser, xa::Lasteditedby, QString());
        FTopicLastModified = RetrieveAttributeDateTime(AParser, xa::Modified, 0);
        break;
    case xe::Title:
        if (isStart) {
            FTextMode = TitleText;
        } else if (isEnd) {
            FTextMode = NoText;
            // Without a full scan, nothing after the title is read, so later keywords and anchors
            // are never seen.
            if (!FFullScan)
                StopParsing();
        }
        break;
    case xe::Keyword:
    case xe::AKeyword:
        // Both kinds share one depth counter. A keyword inside another keyword raises the level to
        // 2 and is stored with its parent as a prefix.
        if (isStart)
            StartKeyword(AParser.elementID() == xe::Keyword ? FKeywordsList : FAKeywordsList);
        else if (isEnd)
            EndKeyword();
        break;
    case xe::Anchor:
        // The id is held until the anchor's end tag, so keywords inside the anchor are keyed as
        // "title#id".
        if (isStart)
            FAnchorName = RetrieveAttributeValue(AParser, xa::Id, QString());
        else if (isEnd)
            FAnchorName.clear();
        break;
    default:
        break;
    }
}

void TQZXMLCustomBookmarkScanner::StartKeyword(delphi::TStringList& AList)
{
    FCurrentList = &AList;
    ++FKeywordLevel;
    FTextMode = KeywordText;
}

void TQZXMLCustomBookmarkScanner::EndKeyword()
{
    FTextMode = NoText;
    // Only closing an outermost keyword drops the master prefix. Closing a nested keyword keeps
    // the prefix for its siblings. The level never goes below 0.
    if (FKeywordLevel == 1)
        FMasterKeyword.clear();
    if (FKeywordLevel > 0)
        --FKeywordLevel;
    FCurrentList = nullptr;
}

QString TQZXMLCustomBookmarkScanner::KeywordKey() const
{
    const QString title = ExtractFileTitle(FCurrentTopic, true);
    return FAnchorName.isEmpty() ? title : title + QLatin1Char('#') + FAnchorName;
}

void TQZXMLCustomBookmarkScanner::TakeText(const QString& AText)
{
    if (FTextMode == TitleText) {
        // Only the first text of the title is kept. Later text pieces of the same title are
        // dropped.
        if (FTopicTitle.isEmpty())
            FTopicTitle = AText;
        return;
    }
    if (!FCurrentList)
        return;
    if (FTextMode != KeywordText) {
        FCurrentList->Add(KeywordKey() + QLatin1Char('=') + ShortenToFirstLine(AText));
        return;
    }
    // For example, a key K with outer keyword "Colors" adds "K=Colors" and sets the master to
    // "Colors" plus a tab. A nested "Red" then adds "K=Colors\tRed".
    FCurrentList->Add(KeywordKey() + QLatin1Char('=') + FMasterKeyword + AText);
    if (FKeywordLevel == 1)
        FMasterKeyword = AText + QLatin1Char('\t');
}

bool TQZXMLCustomBookmarkScanner::WantsText() const
{
    return FTextMode == TitleText || FCurrentList;
}

// Body text is only decoded when a title or keyword takes it.
void TQZXMLCustomBookmarkScanner::HandleText(xml::Tokenizer& AParser)
{
    if (WantsText())
        TakeText(AParser.text());
}

void TQZXMLCustomBookmarkScanner::HandleCData(xml::Tokenizer& AParser)
{
    if (WantsText())
        TakeText(AParser.text());
}

TQZXMLTopicCacheScanner::TQZXMLTopicCacheScanner()
{
    // The full scan keeps the read going past the title, so keywords and anchors in the body reach
    // HandleTag.
    FFullScan = true;
    for (quint32 id :
         {xe::Topic, xe::Title, xe::Anchor, xe::DraftComment, xe::Keyword, xe::AKeyword, xe::Meta})
        FilterAddID(id, false);
}
