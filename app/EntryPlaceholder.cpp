/*
 * Shows read-only what each side holds for a node: for a topic, the file's text read through the
 * store; for other entries, their caption and value. Three frames are always created, but only the
 * first ASides are shown and placed. Init must come before any load, because loading reads the
 * stores and context it keeps; SetColumnWidth and resizes re-place the frames over the tree's side
 * groups. Saving does nothing and reports success.
 */
#include "app/EntryPlaceholder.h"

#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectFileItem.h"
#include "project/model/QZTopicInfoCache.h"
#include "session/SessionContext.h"

#include <QPlainTextEdit>

namespace {

// A topic's file as the store reads it; empty when it cannot be read.
QString topicText(const TQZTopicInfoCacheEntry* AInfo)
{
    TQZProjectFileItem* entry = AInfo ? AInfo->ProjectFile() : nullptr;
    IQZFile* file = entry ? entry->GetFileItemOfName(AInfo->TopicName()) : nullptr;
    delphi::TMemoryStream content;
    // The file is read virtualized and its bytes are taken as UTF-8.
    if (!file || file->ReadDataStream(content, qzrmVirtualized) != qzrcOk)
        return QString();
    return QString::fromUtf8(content.Memory());
}

} // namespace

TEntryPlaceholder::TEntryPlaceholder(int ASides, QWidget* AParent) : QWidget(AParent), FSides(ASides)
{
    for (QPlainTextEdit*& frame : FFrames) {
        frame = new QPlainTextEdit(this);
        frame->setReadOnly(true);
        frame->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    // Sides from ASides on stay hidden, and Place skips them too.
    for (int side = ASides; side < 3; ++side)
        FFrames[size_t(side)]->hide();
}

void TEntryPlaceholder::Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores,
                             ISessionContext* AContext)
{
    FStores = AStores;
    FContext = AContext;
    // Init empties every frame, hidden ones included.
    for (QPlainTextEdit* frame : FFrames)
        frame->clear();
}

void TEntryPlaceholder::SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth)
{
    FLefts = ALefts;
    FGroupWidth = AGroupWidth;
    Place();
}

void TEntryPlaceholder::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    Place();
}

void TEntryPlaceholder::Place()
{
    for (int side = 0; side < FSides; ++side)
        FFrames[size_t(side)]->setGeometry(FLefts[size_t(side)], 0, FGroupWidth, height());
}

void TEntryPlaceholder::LoadTopic(TNodeHandle ANode, int)
{
    const TTreeData* data = FContext ? FContext->NodeData(ANode) : nullptr;
    for (int side = 0; side < FSides; ++side) {
        // A side without a store shows empty text, as does every side when the context or the node
        // data is missing.
        const bool shown = data && FStores[size_t(side)];
        FFrames[size_t(side)]->setPlainText(shown ? topicText(data->DataInfoAs<TQZTopicInfoCacheEntry>(side))
                                                  : QString());
    }
}

void TEntryPlaceholder::LoadData(TNodeHandle ANode, int, const std::vector<TNodeHandle>&)
{
    const TTreeData* data = FContext ? FContext->NodeData(ANode) : nullptr;
    for (int side = 0; side < FSides; ++side) {
        const size_t index = size_t(side);
        // An empty caption blanks the side; otherwise the caption and the value show on separate
        // lines.
        const bool shown = data && FStores[index] && !data->Caption[index].isEmpty();
        FFrames[index]->setPlainText(shown ? data->Caption[index] + u'\n' + data->Datastring[index]
                                           : QString());
    }
}

QString TEntryPlaceholder::SideText(int ASide) const
{
    return FFrames[size_t(ASide)]->toPlainText();
}
