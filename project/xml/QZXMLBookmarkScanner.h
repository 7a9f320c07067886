#pragma once

#include "core/delphi/StringList.h"
#include "project/xml/QZCustomXMLReader.h"

// Reads a topic's status, class, title, last editor and time and its keywords
// as key=keyword lines (key: the topic's file title, "#" and the anchor inside one).
class TQZXMLCustomBookmarkScanner : public TQZCustomXMLReader
{
public:
    delphi::TStringList& KeywordsList() { return FKeywordsList; }
    delphi::TStringList& AKeywordsList() { return FAKeywordsList; }
    const QString& TopicStatus() const { return FTopicStatus; }
    const QString& TopicClass() const { return FTopicClass; }
    const QString& TopicTitle() const { return FTopicTitle; }
    const QString& TopicLastEditedBy() const { return FTopicLastEditedBy; }
    delphi::TDateTime TopicLastModified() const { return FTopicLastModified; }
    const QString& CurrentTopic() const { return FCurrentTopic; }
    void SetCurrentTopic(const QString& Value) { FCurrentTopic = Value; }

protected:
    void BeginParse() override;
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;
    void HandleCData(xml::Tokenizer& AParser) override;

    // Without it the read stops after the first title.
    bool FFullScan = false;

private:
    enum TextMode
    {
        NoText = -1,
        TitleText = 1,
        KeywordText = 2
    };

    void StartKeyword(delphi::TStringList& AList);
    void EndKeyword();
    bool WantsText() const;
    void TakeText(const QString& AText);
    QString KeywordKey() const;

    TextMode FTextMode = NoText;
    delphi::TStringList FKeywordsList;
    delphi::TStringList FAKeywordsList;
    QString FTopicStatus;
    QString FTopicClass;
    QString FTopicTitle;
    QString FTopicLastEditedBy;
    delphi::TDateTime FTopicLastModified = 0;
    QString FAnchorName;
    QString FMasterKeyword;
    int FKeywordLevel = 0;
    QString FCurrentTopic;
    delphi::TStringList* FCurrentList = nullptr;
};

// The bookmark scanner over the whole topic, for the topic info cache.
class TQZXMLTopicCacheScanner : public TQZXMLCustomBookmarkScanner
{
public:
    TQZXMLTopicCacheScanner();
};
