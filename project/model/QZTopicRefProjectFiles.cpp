/*
 * Adds child nodes for project topics that nothing in the subtree references yet, and reads a
 * node's last-modified value from the project's topic info cache. Both fill methods collect the
 * subtree's referenced IDs once and share that set with AddUnreferencedTopic. Each new node gets
 * its topic ID as href and its cached title as caption. The filtered variant also checks each
 * topic's build against a filter and stores the build on the node.
 */
#include "project/model/QZTopicRef.h"

#include "core/QZRegistryUtils.h"
#include "core/QZStringList.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/model/QZTopicInfoCache.h"

#include <QSet>

namespace {

struct TListedTopic
{
    QString TopicID;
    QString Build;
};

// A single-file entry lists its topic without build; that topic has the entry's build.
TListedTopic ListedTopic(const TQZStringList& ATopics, int AIndex)
{
    const QString line = ATopics[AIndex];
    const int separator = line.indexOf(QLatin1Char('='));
    // An entry without "=" must carry a TQZProjectFileItem as its object, since the build is taken
    // from it.
    if (separator < 0)
        return {line, static_cast<const TQZProjectFileItem*>(ATopics.Objects(AIndex))->Build()};
    // Only the first "=" separates the two parts: "a=b=c" gives topic "a" and build "b=c".
    return {line.left(separator), line.mid(separator + 1)};
}

// Case-folded, since topic IDs compare without regard to case.
QSet<QString> ReferencedTopicIDs(TQZTopicRef& ANode)
{
    QSet<QString> hrefs;
    // The recursive item array covers the whole subtree, so a topic referenced at any depth counts
    // as referenced.
    for (const TQZTopicRef* node : ANode.GetItemArrayRecursive()) {
        if (!node->HRef().isEmpty())
            hrefs.insert(node->HRef().toCaseFolded());
    }
    return hrefs;
}

QString TopicTitle(IQZProjectHost& AProject, const QString& ATopicID)
{
    TQZTopicInfoCacheEntry* info = AProject.GetTopicInfoByTopicID(ATopicID, false);
    // A topic without a cache entry gets an empty title.
    return info ? info->GetTopicTitle() : QString();
}

// Null when a node already references the topic.
TQZTopicRef* AddUnreferencedTopic(TQZTopicRef& AParent, IQZProjectHost& ASource, const QString& ATopicID,
                                  QSet<QString>& AReferenced)
{
    const QString key = ATopicID.toCaseFolded();
    // The set is updated as nodes are added, so a topic listed twice still produces only one node.
    if (AReferenced.contains(key))
        return nullptr;
    AReferenced.insert(key);
    TQZTopicRef* node = AParent.NewTopicRef(QByteArray(), nullptr);
    node->SetHRef(ATopicID);
    node->Caption().SetValue(TopicTitle(ASource, ATopicID));
    return node;
}

} // namespace

void TQZTopicRef::FillWithProjectFiles(IQZProjectHost& ASourceProject)
{
    TQZStringList topicIDs;
    ASourceProject.ProjectFiles().AssignKeyListW(topicIDs, {qzpftTopic});
    QSet<QString> referenced = ReferencedTopicIDs(*this);
    for (int i = 0; i < topicIDs.Count(); ++i)
        AddUnreferencedTopic(*this, ASourceProject, topicIDs[i], referenced);
}

void TQZTopicRef::FillWithProjectFilesFiltered(IQZProjectHost& ASourceProject, const QString& ABuildFilter)
{
    TQZStringList topics;
    ASourceProject.ProjectFiles().AssignKeyAndBuildListW(topics, {qzpftTopic});
    QSet<QString> referenced = ReferencedTopicIDs(*this);
    for (int i = 0; i < topics.Count(); ++i) {
        const TListedTopic topic = ListedTopic(topics, i);
        // Topics whose build fails the filter are skipped before they can mark the topic as
        // referenced.
        if (!MatchesIncludeOptions(topic.Build, ABuildFilter))
            continue;
        // A build is set only on nodes newly created here; already referenced topics are left
        // unchanged.
        if (TQZTopicRef* node = AddUnreferencedTopic(*this, ASourceProject, topic.TopicID, referenced))
            node->SetBuild(topic.Build);
    }
}

double TQZTopicRef::GetLastModifyDate() const
{
    // 0 means no href, no project or no cache entry for the topic.
    if (FHRef.isEmpty() || !FProject)
        return 0;
    TQZTopicInfoCacheEntry* info = FProject->GetTopicInfoByTopicID(FHRef, false);
    return info ? info->GetLastModified() : 0;
}
