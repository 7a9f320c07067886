#include "project/model/QZTopicInfoCache.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZProjectFileItem.h"
#include "project/model/QZTopicRef.h"
#include "project/xml/QZXMLBookmarkScanner.h"

#include <QSet>

namespace {

const QString kStoreSeparator = QStringLiteral("::");
// Only nodes of this kind (a topic of this project) count for the cache.
constexpr TQZTopicDataType kOwnTopic = 1;

QString topicKey(const QString& ATopicID)
{
    return ATopicID.toLower();
}

void collectTopicNodes(TQZTopicRef* ARoot, TQZTopicRef* ANode,
                       QHash<QString, std::vector<TQZTopicRefIndex::Hit>>& AHits)
{
    if (!ANode->HRef().isEmpty() && ANode->GetDataType() == kOwnTopic) {
        std::vector<TQZTopicRefIndex::Hit>& hits = AHits[topicKey(ANode->HRef())];
        if (hits.empty() || hits.back().Root != ARoot)
            hits.push_back({ARoot, ANode});
    }
    for (int i = 0; i < ANode->Count(); ++i)
        collectTopicNodes(ARoot, ANode->GetItem(i), AHits);
}

// The stored files of the entries' topics that the project itself keeps, in the order
// evaluating the entries reads them.
QStringList
topicFileNames(const std::vector<std::pair<QString, std::unique_ptr<TQZTopicInfoCacheEntry>>>& AEntries,
               IQZProjectHost* ADAL)
{
    QStringList names;
    for (const auto& [key, entry] : AEntries) {
        TQZProjectFileItem* file = entry->ProjectFile();
        if (file && file->GetDAL() == ADAL)
            names << file->GetFileNameOfName(entry->TopicName());
    }
    return names;
}

} // namespace

TQZTopicRefIndex::TQZTopicRefIndex(const std::vector<TQZTopicRef*>& ARoots)
{
    for (TQZTopicRef* root : ARoots)
        collectTopicNodes(root, root, FHits);
}

std::vector<TQZTopicRefIndex::Hit> TQZTopicRefIndex::Find(const QString& ATopicID) const
{
    return FHits.value(topicKey(ATopicID));
}

TQZTopicInfoCacheEntry::TQZTopicInfoCacheEntry(const QString& ATopicRef) : FTopicName(ATopicRef)
{
    const qsizetype separator = ATopicRef.indexOf(kStoreSeparator);
    if (separator < 0)
        return;
    FDALName = ATopicRef.left(separator);
    FTopicName = ATopicRef.mid(separator + kStoreSeparator.size());
}

TQZTopicInfoCacheEntry::~TQZTopicInfoCacheEntry() = default;

void TQZTopicInfoCacheEntry::SetDAL(IQZProjectHost* Value)
{
    FDAL = Value;
    FDALName = Value ? Value->ProjectName() : QString();
}

QString TQZTopicInfoCacheEntry::TopicFileName() const
{
    return FDAL->TopicIDToFileName(FTopicName);
}

void TQZTopicInfoCacheEntry::AddTOCName(TQZTopicRef* ARoot, TQZTopicRef* ANode)
{
    const QString title = ARoot->Title().isEmpty() ? QStringLiteral("Table of Contents") : ARoot->Title();
    FTOCNames.AddObject(title, ANode);
}

void TQZTopicInfoCacheEntry::EvaluateTopic()
{
    Evaluate([this] {
        std::vector<TQZTopicRefIndex::Hit> hits;
        for (TQZTopicRef* root : FDAL->TOCRoots()) {
            if (TQZTopicRef* node = root->FindItemByHRefRecursive(FTopicName, {kOwnTopic}))
                hits.push_back({root, node});
        }
        return hits;
    });
}

void TQZTopicInfoCacheEntry::EvaluateTopic(const TQZTopicRefIndex& AIndex)
{
    Evaluate([&] { return AIndex.Find(FTopicName); });
}

template <class FindNodes> void TQZTopicInfoCacheEntry::Evaluate(FindNodes AFindNodes)
{
    if (FEvaluated || !FDAL || FTopicName.isEmpty())
        return;
    if (!FProjectFile)
        FProjectFile = FDAL->FindTopic(FTopicName);
    const std::vector<TQZTopicRefIndex::Hit> hits = AFindNodes();
    if (!FTopicRef && !hits.empty())
        FTopicRef = hits.front().Node;
    for (const TQZTopicRefIndex::Hit& hit : hits)
        AddTOCName(hit.Root, hit.Node);
    FIsInTOC = FTopicRef != nullptr;
    FTopicExists = FProjectFile != nullptr;
    if (FProjectFile) {
        IQZFile* file = FProjectFile->GetFileItemOfName(FTopicName);
        if (!file || file->GetFileStatus() == qzfsDeleted)
            FTopicExists = false;
        else
            ParseTopic(*file);
    }
    FEvaluated = true;
}

void TQZTopicInfoCacheEntry::ParseTopic(IQZFile& AFileItem)
{
    delphi::TMemoryStream content;
    if (AFileItem.ReadDataStream(content, qzrmVirtualized) != qzrcOk)
        return;
    content.SetPosition(0);
    TQZXMLTopicCacheScanner scanner;
    scanner.SetCurrentTopic(FTopicName);
    try {
        if (!scanner.ParseStream(content))
            return;
    } catch (const EQZException&) {
        // An unparsable topic keeps empty facts; the views show it without them.
        return;
    }
    const bool complete = scanner.TopicStatus().compare(QStringLiteral("Complete"), Qt::CaseInsensitive) == 0;
    FTopicStatus = complete ? QString() : scanner.TopicStatus();
    FTopicClass = scanner.TopicClass();
    FTopicTitle = scanner.TopicTitle();
    FKeywords.Assign(scanner.KeywordsList());
    FAKeywords.Assign(scanner.AKeywordsList());
    FLastEditedBy = scanner.TopicLastEditedBy();
    FLastModified =
        scanner.TopicLastModified() != 0 ? scanner.TopicLastModified() : AFileItem.GetLastModified();
    FFileSize = quint32(content.Size());
}

QString TQZTopicInfoCacheEntry::GetTopicTitle()
{
    if (FTopicTitle.isEmpty() && FTopicRef)
        FTopicTitle = FTopicRef->Caption().Value();
    if (!FTopicTitle.isEmpty())
        return FTopicTitle;
    EvaluateTopic();
    // A topic without a readable file is shown by the caption of its node.
    if (FTopicTitle.isEmpty() && FTopicRef)
        FTopicTitle = FTopicRef->Caption().Value();
    return FTopicTitle;
}

QString TQZTopicInfoCacheEntry::GetTopicStatus()
{
    if (FTopicStatus.isEmpty())
        EvaluateTopic();
    return FTopicStatus;
}

QString TQZTopicInfoCacheEntry::GetTopicClass()
{
    if (FTopicClass.isEmpty())
        EvaluateTopic();
    return FTopicClass;
}

QString TQZTopicInfoCacheEntry::GetLastEditedBy()
{
    if (FLastEditedBy.isEmpty())
        EvaluateTopic();
    return FLastEditedBy;
}

delphi::TDateTime TQZTopicInfoCacheEntry::GetLastModified()
{
    if (FLastModified == 0)
        EvaluateTopic();
    return FLastModified;
}

quint32 TQZTopicInfoCacheEntry::GetFileSize()
{
    if (FFileSize == 0)
        EvaluateTopic();
    return FFileSize;
}

bool TQZTopicInfoCacheEntry::GetTopicExists()
{
    if (FTopicRef && !FEvaluated)
        EvaluateTopic();
    return FTopicExists;
}

QString TQZTopicInfoCacheEntry::GetTOCNames() const
{
    QStringList names;
    for (const QString& name : FTOCNames)
        names << name;
    return names.join(QStringLiteral(", "));
}

TQZSCCQueryStatus TQZTopicInfoCacheEntry::GetVCSStatus()
{
    if (FVCSStatusEvaluated)
        return FVCSStatus;
    FVCSStatus = FDAL && FDAL->SupportsVCS() ? FDAL->VCSStatus(TopicFileName()) : TQZSCCQueryStatus();
    FVCSStatusEvaluated = true;
    return FVCSStatus;
}

void TQZTopicInfoCacheEntry::SetVCSStatus(TQZSCCQueryStatus Value)
{
    FVCSStatus = Value;
}

TQZSvnFileStatus TQZTopicInfoCacheEntry::GetSvnStatus()
{
    if (FSvnStatusEvaluated)
        return FSvnStatus;
    FSvnStatus = FDAL && FDAL->SvnIsOnline() ? FDAL->SvnStatus(TopicFileName()) : svnStatusUnversioned;
    FSvnStatusEvaluated = true;
    return FSvnStatus;
}

TQZTFSChangeTypes TQZTopicInfoCacheEntry::GetTFSChangeType()
{
    if (FTFSChangeEvaluated)
        return FTFSChangeType;
    FTFSChangeType = FDAL && FDAL->TFSIsOnline() ? FDAL->TFSFileStatus(TopicFileName()) : TQZTFSChangeTypes();
    FTFSChangeEvaluated = true;
    return FTFSChangeType;
}

void TQZTopicInfoCacheEntry::SetTFSChangeType(TQZTFSChangeTypes Value)
{
    FTFSChangeType = Value;
}

void TQZTopicInfoCacheEntry::Clear()
{
    Build.clear();
    FEvaluated = false;
    FTopicStatus.clear();
    FTopicClass.clear();
    FTopicTitle.clear();
    FLastEditedBy.clear();
    FLastModified = 0;
    FIsInTOC = false;
    ClearVCSInfo();
    ClearSvnInfo();
    ClearTFSInfo();
    FKeywords.Clear();
    FAKeywords.Clear();
    FTOCNames.Clear();
}

void TQZTopicInfoCacheEntry::ClearVCSInfo()
{
    FVCSStatus = TQZSCCQueryStatus();
    FVCSStatusEvaluated = false;
}

void TQZTopicInfoCacheEntry::ClearSvnInfo()
{
    FSvnStatus = svnStatusUnversioned;
    FSvnStatusEvaluated = false;
}

void TQZTopicInfoCacheEntry::ClearTFSInfo()
{
    FTFSChangeType = TQZTFSChangeTypes();
    FTFSChangeEvaluated = false;
}

void TQZTopicInfoCacheEntry::Assign(const TQZTopicInfoCacheEntry* AItem)
{
    if (!AItem)
        return;
    FTopicName = AItem->FTopicName;
    FIsInTOC = AItem->FIsInTOC;
    FDALName = AItem->FDALName;
    FDAL = AItem->FDAL;
    FEvaluated = AItem->FEvaluated;
    FTopicRef = AItem->FTopicRef;
    FTopicTitle = AItem->FTopicTitle;
    FTopicStatus = AItem->FTopicStatus;
    FTopicClass = AItem->FTopicClass;
    TemporaryRef = AItem->TemporaryRef;
    Build = AItem->Build;
    Written = AItem->Written;
    FProjectFile = AItem->FProjectFile;
    FTopicExists = AItem->FTopicExists;
    FLastEditedBy = AItem->FLastEditedBy;
    FLastModified = AItem->FLastModified;
    FTOCNames.Assign(AItem->FTOCNames);
}

TQZTopicInfoCacheList::TQZTopicInfoCacheList()
{
    SetSorted(true);
    SetDuplicates(delphi::dupIgnore);
}

TQZTopicInfoCacheList::~TQZTopicInfoCacheList() = default;

QString TQZTopicInfoCacheList::EntryKey(const QString& AName, const IQZProjectHost* ADAL)
{
    return ADAL ? ADAL->ProjectName() + kStoreSeparator + AName : AName;
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::AddEntry(const QString& AName, IQZProjectHost* ADAL)
{
    const QString key = EntryKey(AName, ADAL);
    int index = 0;
    if (Find(key, index))
        return nullptr;
    auto entry = std::make_unique<TQZTopicInfoCacheEntry>(AName);
    entry->SetDAL(ADAL);
    TQZTopicInfoCacheEntry* owned = Own(std::move(entry));
    AddObject(key, owned);
    return owned;
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::FindEntry(const QString& AName,
                                                         const IQZProjectHost* ADAL) const
{
    return GetNamedItem(EntryKey(AName, ADAL));
}

void TQZTopicInfoCacheList::RemoveEntry(const QString& AName, const IQZProjectHost* ADAL)
{
    int index = 0;
    if (Find(EntryKey(AName, ADAL), index))
        Delete(index);
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::RenameEntry(const QString& AName, const QString& ANewName,
                                                           IQZProjectHost* ADAL)
{
    int index = 0;
    if (!Find(EntryKey(AName, ADAL), index))
        return nullptr;
    TQZTopicInfoCacheEntry* entry = GetItem(index);
    // The line goes; the entry stays owned and comes back under the new name.
    TQZStringList::Delete(index);
    entry->FTopicName = ANewName;
    AddObject(EntryKey(ANewName, ADAL), entry);
    return entry;
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::AddClone(const TQZTopicInfoCacheEntry* AEntry)
{
    TQZTopicInfoCacheEntry* entry = AddEntry(AEntry->TopicName(), AEntry->GetDAL());
    if (entry)
        entry->Assign(AEntry);
    return entry;
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::GetItem(int Index) const
{
    return static_cast<TQZTopicInfoCacheEntry*>(Objects(Index));
}

void TQZTopicInfoCacheList::SetItem(int Index, const TQZTopicInfoCacheEntry* Value)
{
    GetItem(Index)->Assign(Value);
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::GetNamedItem(const QString& AName) const
{
    int index = 0;
    return Find(AName, index) ? GetItem(index) : nullptr;
}

void TQZTopicInfoCacheList::SetNamedItem(const QString& AName, const TQZTopicInfoCacheEntry* AItem)
{
    TQZTopicInfoCacheEntry* entry = GetNamedItem(AName);
    if (!entry)
        entry = AddEntry(AName, AItem ? AItem->GetDAL() : nullptr);
    if (entry)
        entry->Assign(AItem);
}

void TQZTopicInfoCacheList::AddEvaluatedEntries(const QStringList& ATopicIDs, IQZProjectHost* ADAL)
{
    if (!ADAL)
        return;
    const TQZTopicRefIndex index(ADAL->TOCRoots());
    // The keys of a batch share their project, so the topic IDs alone tell them apart.
    QSet<QString> batchIDs;
    batchIDs.reserve(ATopicIDs.size());
    std::vector<std::pair<QString, std::unique_ptr<TQZTopicInfoCacheEntry>>> added;
    for (const QString& topicID : ATopicIDs) {
        const QString key = EntryKey(topicID, ADAL);
        int position = 0;
        if (Find(key, position))
            continue;
        const QString foldedID = topicID.toCaseFolded();
        if (batchIDs.contains(foldedID))
            continue;
        batchIDs.insert(foldedID);
        auto entry = std::make_unique<TQZTopicInfoCacheEntry>(topicID);
        entry->SetDAL(ADAL);
        entry->SetProjectFile(ADAL->FindTopic(topicID));
        added.emplace_back(key, std::move(entry));
    }
    // The store reads the topic files ahead while the entries are evaluated in the same order.
    {
        const std::unique_ptr<TQZReadAheadScope> readAhead = ADAL->ReadAhead(topicFileNames(added, ADAL));
        for (auto& [key, entry] : added)
            entry->EvaluateTopic(index);
    }
    // Appending and sorting once avoids an insert into the middle of the list per entry.
    SetSorted(false);
    for (auto& [key, entry] : added)
        AddObject(key, Own(std::move(entry)));
    SetSorted(true);
}

TQZTopicInfoCacheEntry* TQZTopicInfoCacheList::Own(std::unique_ptr<TQZTopicInfoCacheEntry> AEntry)
{
    FEntries.push_back(std::move(AEntry));
    return FEntries.back().get();
}

void TQZTopicInfoCacheList::Delete(int Index)
{
    const TQZTopicInfoCacheEntry* entry = GetItem(Index);
    TQZStringList::Delete(Index);
    std::erase_if(FEntries, [entry](const auto& owned) { return owned.get() == entry; });
}

void TQZTopicInfoCacheList::Clear()
{
    TQZStringList::Clear();
    FEntries.clear();
}
