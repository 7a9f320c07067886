#pragma once

#include <QString>

namespace rv {
class TCustomRVData;
}
class TQZDataAbstractionLayer;
class TQZLink;

// What a hint of a topic editor's item needs of its side: the store (no hint without one),
// the title edit's text, the topic shown (for help-context numbers) and whether topic
// links preview their target.
struct TQZItemHintContext
{
    TQZDataAbstractionLayer* DAL = nullptr;
    QString Title;
    QString TopicID;
    bool ShowTopicPreview = false;
};

// A hint may end in a preview block: three form feeds, then name=value lines. It carries
// texts only ("TITLE", "TOPICID", "ANCHORID"); the store and editor reach the hint window
// beside it.
struct TQZPreviewBlock
{
    // The part before the block: what the hint shows.
    QString Text;
    bool HasBlock = false;
    QString Title;
    QString TopicID;
    QString AnchorID;
};

QString PreviewBlockText(const QString& ATitle, const QString& ATopicID, const QString& AAnchorID);
TQZPreviewBlock SplitPreviewBlock(const QString& AHint);

// The hint of one item; empty for items without one and when building it fails.
QString ItemHintText(const TQZItemHintContext& AContext, rv::TCustomRVData& ARVData, int AItemNo);

// How a picture, video or toggle is sized on the page, as the hint tells it.
enum class TQZDisplaySizeForm
{
    Picture,
    Video,
    Toggle
};
QString DisplaySizeText(const TQZLink& ALink, TQZDisplaySizeForm AForm);
