#include "session/BulkTranslation.h"

#include "core/QZHooks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTextVariables.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/xml/XmlDocument.h"
#include "session/BulkTranslateTopic.h"
#include "session/LongOperationLoop.h"
#include "session/SessionModel.h"
#include "topic/QZXMLFormat.h"

#include <optional>

namespace {

const QString kTranslatingTask = QStringLiteral("Translating...");
const QString kUnreadableBatch = QStringLiteral("Error when parsing the translation returned from DeepL");
// A batch goes out as soon as it holds more entries than this.
constexpr size_t kBatchLimit = 50;

bool IsBatchKind(TNodeType AKind)
{
    return AKind == ntTocItem || AKind == ntBuildItem || AKind == ntVariableItem || AKind == ntStringItem;
}

bool IsBulkTranslatable(TNodeType AKind)
{
    return IsBatchKind(AKind) || AKind == ntTopicFile;
}

// Every later request would fail alike: the key is refused or the quota is used up.
bool EndsBulkRun(int ACode)
{
    return ACode == 403 || ACode == 456;
}

QString BatchEntryText(const TTreeData& AData, int ASide)
{
    const auto side = size_t(ASide);
    switch (AData.NodeType) {
    case ntTocItem:
        return AData.Caption[side];
    case ntVariableItem:
        if (const TQZVariableItem* variable = AData.DataInfoAs<TQZVariableItem>(ASide))
            return variable->Value();
        return AData.Datastring[side];
    default:
        return AData.Datastring[side];
    }
}

struct TBatchEntry
{
    TCompareNode* Node;
    QString Text;
};

// The translation of each entry by its number in the batch (counting from 1); nothing when
// the reply does not parse, names a number outside the batch or one number twice.
std::optional<std::vector<std::optional<QString>>> BatchTranslations(const QString& AReply, size_t ACount)
{
    xml::Document reply;
    if (!reply.load(AReply.toUtf8()))
        return std::nullopt;
    std::vector<std::optional<QString>> texts(ACount);
    for (const xml::Element* element : reply.root()->elements()) {
        bool isNumber = false;
        const qlonglong id = element->attribute(u"id").toLongLong(&isNumber);
        if (!isNumber || id < 1 || id > qlonglong(ACount) || texts[size_t(id - 1)])
            return std::nullopt;
        texts[size_t(id - 1)] = TranslatedText(*element);
    }
    return texts;
}

// One run: the pending batch, what was done so far and whether the service ended the run.
class TBulkRun
{
public:
    TBulkRun(TSessionModel& ASession, bool ARemoveTranslateFlag, const TBulkTranslateCall& ATranslate)
        : FSession(ASession), FSide(ASession.RightSide()), FRemoveTranslateFlag(ARemoveTranslateFlag),
          FTranslate(ATranslate)
    {}

    bool Ended() const { return FEnded; }
    const TBulkTranslateCounts& Counts() const { return FCounts; }

    void Append(TCompareNode* ANode)
    {
        FBatch.push_back({ANode, BatchEntryText(ANode->Data, FSide)});
        if (FBatch.size() > kBatchLimit)
            SendBatch();
    }

    void SendBatch()
    {
        if (FBatch.empty())
            return;
        const std::vector<TBatchEntry> batch = std::move(FBatch);
        FBatch.clear();
        QString source = QStringLiteral("<topic>");
        for (size_t index = 0; index < batch.size(); ++index)
            source += QStringLiteral("<para id=\"%1\">%2</para>\r\n")
                          .arg(QString::number(index + 1), EncodeXMLText(batch[index].Text));
        source += QStringLiteral("</topic>");
        ++FCounts.Requests;
        const TBulkTranslateReply reply = FTranslate(source, true);
        if (!reply.Success) {
            Failed(reply.Code, reply.Error);
            return;
        }
        const auto texts = BatchTranslations(reply.Text, batch.size());
        if (!texts) {
            Failed(0, kUnreadableBatch);
            return;
        }
        for (size_t index = 0; index < batch.size(); ++index) {
            if ((*texts)[index])
                StoreEntry(batch[index], *(*texts)[index]);
        }
    }

    void TranslateTopic(TCompareNode* ANode)
    {
        SendBatch();
        if (FEnded)
            return;
        TQZDataAbstractionLayer* store = FSession.GetDAL(FSide);
        const QString fileName = store->Project().TopicIDToFileName(ANode->Data.ID);
        const TTopicTranslation result = TranslateTopicFile(*store, fileName, FTranslate);
        if (result.Requested)
            ++FCounts.Requests;
        if (!result.Written) {
            Failed(result.Code, result.Error);
            return;
        }
        ++FCounts.Topics;
        ANode->Data.Modified[size_t(FSide)] = true;
        Translated(ANode);
    }

private:
    // Every failed batch or topic is reported: its entries stay as they were, and without a
    // word the user would take the untouched entries for translated ones.
    void Failed(int ACode, const QString& AError)
    {
        ++FCounts.Failed;
        FEnded = EndsBulkRun(ACode);
        if (!AError.isEmpty())
            DoShowMessage(FSession.Owner, QZKindError, AError);
    }

    // An empty translation of a text is no translation; a translation equal to the text
    // changes nothing in the project.
    void StoreEntry(const TBatchEntry& AEntry, const QString& ATranslation)
    {
        if (ATranslation.isEmpty() && !AEntry.Text.isEmpty())
            return;
        if (ATranslation != AEntry.Text)
            FSession.DoSaveGenericSide(AEntry.Node, FSide, {ATranslation});
        ++FCounts.Entries;
        Translated(AEntry.Node);
    }

    void Translated(TCompareNode* ANode)
    {
        if (FRemoveTranslateFlag)
            FSession.SetTranslateFlag(true, false, FSide, {ANode->Data.NodeType}, ANode, false);
    }

    TSessionModel& FSession;
    int FSide;
    bool FRemoveTranslateFlag;
    const TBulkTranslateCall& FTranslate;
    std::vector<TBatchEntry> FBatch;
    TBulkTranslateCounts FCounts;
    bool FEnded = false;
};

// Topic writes of a run go to the store's shadow copy in one batch, written once at the end
// instead of after every topic.
class TBulkWrites
{
public:
    explicit TBulkWrites(TQZDataAbstractionLayer* AStore) : FStore(AStore)
    {
        if (FStore)
            FStore->BeginLongDataOperation();
    }
    ~TBulkWrites()
    {
        if (FStore)
            FStore->EndLongDataOperation();
    }
    TBulkWrites(const TBulkWrites&) = delete;
    TBulkWrites& operator=(const TBulkWrites&) = delete;

private:
    TQZDataAbstractionLayer* FStore;
};

} // namespace

std::vector<TCompareNode*> BulkTranslateWorkList(const TSessionModel& ASession,
                                                 const std::vector<TCompareNode*>& ASelection, bool AAll,
                                                 bool AFlaggedOnly)
{
    const auto side = size_t(ASession.RightSide());
    const auto wanted = [&](const TCompareNode& ANode) {
        return !AFlaggedOnly || ANode.Data.Translate[side];
    };
    std::vector<TCompareNode*> list;
    if (!AAll) {
        for (TCompareNode* node : ASelection) {
            if (wanted(*node))
                list.push_back(node);
        }
        return list;
    }
    const TCompareTree& tree = ASession.Tree();
    for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        if (IsBulkTranslatable(node->Data.NodeType) && node->Data.Present(int(side)) && wanted(*node))
            list.push_back(node);
    }
    return list;
}

TBulkTranslateCounts BulkTranslate(TSessionModel& ASession, const std::vector<TCompareNode*>& AWorkList,
                                   bool ARemoveTranslateFlag, const TBulkTranslateCall& ATranslate)
{
    const int side = ASession.RightSide();
    TBulkRun run(ASession, ARemoveTranslateFlag, ATranslate);
    TLoopFinish finish(ASession, side);
    const TBulkWrites writes(ASession.GetDAL(side));
    for (size_t index = 0; index < AWorkList.size(); ++index) {
        TCompareNode* node = AWorkList[index];
        const TTreeData& data = node->Data;
        if (!data.Present(side) || data.Complete[size_t(side)])
            continue;
        bool proceed = true;
        DoShowProgress(ASession.Owner, kTranslatingTask, data.ID, LoopPercent(index, AWorkList.size()),
                       proceed);
        // Cancel sends nothing more, not even the pending batch.
        if (!proceed)
            return run.Counts();
        if (!IsBulkTranslatable(data.NodeType))
            continue;
        finish.Reload.Include(data.NodeType);
        if (data.NodeType == ntTopicFile)
            run.TranslateTopic(node);
        else
            run.Append(node);
        if (run.Ended())
            return run.Counts();
    }
    run.SendBatch();
    return run.Counts();
}
