/*
 * Sets the right-hand (target) side's time stamps back to a fixed time or to the left side's time,
 * for TOC items and topic files present on both sides. ResetTimestamps checks both stores, then
 * runs TTimestampReset::Run inside a long operation. Afterwards it marks the target project
 * modified and compares the tree again. Run walks the whole tree and rewrites each chosen topic
 * file through the target store with the new time. Refused files are collected and named in one
 * warning at the end.
 */
#include "session/SessionReset.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/delphi/Rounding.h"
#include "core/delphi/Stream.h"
#include "core/delphi/TryFinally.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/xml/QZXMLSource.h"
#include "session/SessionModel.h"

#include <QStringList>
#include <algorithm>

namespace {

// Index of the left side; the target index comes from RightSide(), and both index each node's
// per-side arrays.
constexpr int kSource = 0;

class TTimestampReset
{
public:
    // FStore dereferences the target's store without a check; ResetTimestamps returns before
    // construction when that store is null.
    TTimestampReset(TSessionModel& ASession, const TResetTimestampOptions& AOptions)
        : FSession(ASession), FOptions(AOptions), FTarget(ASession.RightSide()),
          FStore(*ASession.GetDAL(FTarget))
    {
        // The progress counts against the topics section, its root included.
        const TCompareTree& tree = ASession.Tree();
        if (const TCompareNode* root = ASession.rootTopics) {
            // Counts every node from the topics root up to its next sibling, folders included, so
            // progress can end below 100: root, one folder and two topics give a total of 4, and
            // the last topic shows 2 * 100 / 4 = 50.
            const TCompareNode* end = tree.NextSkippingChildren(root);
            for (const TCompareNode* node = root; node && node != end; node = tree.Next(node))
                ++FTopicTotal;
        }
    }

    void Run()
    {
        const TCompareTree& tree = FSession.Tree();
        // Walks the whole tree, not only the topics section, so TOC items are reached too.
        for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
            TTreeData& data = node->Data;
            if (!data.Present(kSource) || !data.Present(FTarget))
                continue;
            // With no fixed stamp each entry takes its own left-side time, so different entries
            // can get different stamps.
            const delphi::TDateTime stamp = FOptions.FixedStamp.value_or(data.FileTime[kSource]);
            // Unless Always is set, only entries newer on the target are reset: a target time of
            // 10.5 against a stamp of 10.0 goes on, while 10.0 or 9.5 is skipped.
            if (!FOptions.Always && data.FileTime[size_t(FTarget)] <= stamp)
                continue;
            // Other node kinds present on both sides are left unchanged.
            if (data.NodeType == ntTocItem)
                ResetTocItem(data, stamp);
            else if (data.NodeType == ntTopicFile)
                ResetTopic(data, stamp);
        }
    }

    // Called once after the run, so all refusals appear in a single message; nothing is shown when
    // there were none.
    void ReportRefused() const
    {
        if (FRefused.isEmpty())
            return;
        DoShowMessage(FSession.Owner, QZKindWarning,
                      QStringLiteral("The time stamps of these topics could not be changed:\n") +
                          FRefused.join(u'\n'));
    }

private:
    // Mirrors the new time into the tree's target column and flags that side as changed, so the
    // tree shows the stamp without reloading.
    void Stamp(TTreeData& AData, delphi::TDateTime AStamp) const
    {
        AData.FileTime[size_t(FTarget)] = AStamp;
        AData.Modified[size_t(FTarget)] = true;
    }

    void ResetTocItem(TTreeData& AData, delphi::TDateTime AStamp) const
    {
        // A TOC item without target data is skipped and also keeps its old time in the tree.
        TQZTopicRef* item = AData.DataInfoAs<TQZTopicRef>(FTarget);
        if (!item)
            return;
        item->SetModified(AStamp);
        // Marking the item's XML source modified lets the changed TOC item be written with the
        // project.
        if (TQZXMLSource* source = item->XMLSource())
            source->SetModified(true);
        Stamp(AData, AStamp);
    }

    void ResetTopic(TTreeData& AData, delphi::TDateTime AStamp)
    {
        // Counted before the progress call, so the first topic already reports its own share.
        ++FTopicCount;
        bool proceed = true;
        // std::max keeps the division defined when no topics root was found and the total stayed
        // 0.
        DoShowProgress(
            FSession.Owner, QStringLiteral("Reseting time stamps ... "), AData.Caption[size_t(FTarget)],
            int(delphi::Round(double(FTopicCount) * 100.0 / double(std::max(FTopicTotal, 1)))), proceed);
        TQZProjectDescriptor& project = FStore.Project();
        const QString fileName = project.TopicIDToFileName(AData.ID);
        // An empty result means success; any text is the reason, and the entry stays unchanged in
        // the tree and the topic cache.
        const QString refusal = WriteStamp(fileName, AStamp);
        if (!refusal.isEmpty()) {
            FRefused << fileName + QStringLiteral(": ") + refusal;
            return;
        }
        // The cached topic info is updated only when an entry for the file exists.
        if (TQZTopicInfoCacheEntry* info = project.GetTopicInfoByFileName(fileName, false))
            info->SetLastModified(AStamp);
        Stamp(AData, AStamp);
    }

    // Writes the file's own bytes back with the new time; the reason when that is refused.
    QString WriteStamp(const QString& AFileName, delphi::TDateTime AStamp)
    {
        IQZFile* file = nullptr;
        std::unique_ptr<delphi::TStream> stream;
        if (FStore.FileGet(AFileName, file) != qzrcOk || !file ||
            file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
            return QStringLiteral("File could not be read.");
        if (file->StartModify() != qzrcOk)
            return file->GetWriteDenyReason();
        // The stream was just obtained and may not stand at its start; rewinding writes the whole
        // content back unchanged.
        stream->SetPosition(0);
        if (file->WriteDataStream(*stream, AStamp) != qzrcOk)
            return file->GetWriteDenyReason();
        // The write reads the properties back from the disk, where the file keeps its old
        // time until the save; a newer disk time would otherwise win over an older stamp.
        file->SetLastModified(AStamp);
        // The stored properties get the same stamp, so they agree with the file's last-modified
        // time.
        TQZFileProperties properties = file->GetFileProperties();
        properties.FileModified = AStamp;
        file->SetFileProperties(properties);
        return QString();
    }

    TSessionModel& FSession;
    // Held by reference: the caller's options must outlive this object, as they do in
    // ResetTimestamps.
    const TResetTimestampOptions& FOptions;
    const int FTarget;
    TQZDataAbstractionLayer& FStore;
    int FTopicCount = 0;
    int FTopicTotal = 0;
    QStringList FRefused;
};

} // namespace

void ResetTimestamps(TSessionModel& ASession, const TResetTimestampOptions& AOptions)
{
    // When either side has no store, nothing is done and no message is shown.
    TQZDataAbstractionLayer* store = ASession.GetDAL(ASession.RightSide());
    if (!store || !ASession.GetDAL(kSource))
        return;
    TTimestampReset reset(ASession, AOptions);
    // The loop always finishes: there is no stop.
    DoStartLongOperation(ASession.Owner, false);
    // The second lambda runs whether Run returns or throws: the target project is flagged modified
    // so the new stamps are kept, the long operation is closed, and the tree is compared again
    // with the new times.
    delphi::TryFinally([&reset] { reset.Run(); },
                       [&ASession, store] {
                           store->ProjectModify(true);
                           DoEndLongOperation(ASession.Owner);
                           ASession.DoCompareTree(nullptr);
                       });
    // Comes after the cleanup, so the warning appears once the tree has been compared again.
    reset.ReportRefused();
}
