#include "project/model/QZTopicInfoCache.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/SmallBlockPool.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZProjectFileItem.h"
#include "project/model/QZTopicRef.h"
#include "project/xml/QZXMLBookmarkScanner.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <deque>
#include <exception>

// What a topic file tells the cache: small enough to keep for every topic of a batch,
// where the scanner that read it is not.
struct TQZTopicFacts
{
    QString Status;
    QString Class;
    QString Title;
    QString LastEditedBy;
    delphi::TDateTime LastModified = 0;
    delphi::TStringList Keywords;
    delphi::TStringList AKeywords;
};

namespace {

const QString kStoreSeparator = QStringLiteral("::");
// Only nodes of this kind (a topic of this project) count for the cache.
constexpr TQZTopicDataType kOwnTopic = 1;

// The first "::"; a topic ID mostly has no colon at all, which one pass for a colon shows.
qsizetype storeSeparatorIn(const QString& ATopicRef)
{
    for (qsizetype colon = ATopicRef.indexOf(u':'); colon >= 0; colon = ATopicRef.indexOf(u':', colon + 1)) {
        if (colon + 1 < ATopicRef.size() && ATopicRef[colon + 1] == u':')
            return colon;
    }
    return -1;
}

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

// Most topics have no keywords, and the entry's lists hold none yet: nothing to copy then.
void takeLines(TQZLazyLines<TQZStringList>& ATarget, const delphi::TStringList& ASource)
{
    if (ASource.Count() == 0 && ATarget.Get().Count() == 0)
        return;
    ATarget.Edit().Assign(ASource);
}

// The facts of the topic's header, keywords and anchors; null when the topic cannot be parsed.
std::unique_ptr<TQZTopicFacts> scanTopic(delphi::TMemoryStream& AContent, const QString& ATopicName)
{
    AContent.SetPosition(0);
    TQZXMLTopicCacheScanner scanner;
    scanner.SetCurrentTopic(ATopicName);
    try {
        if (!scanner.ParseStream(AContent))
            return nullptr;
    } catch (const EQZException&) {
        // An unparsable topic keeps empty facts; the views show it without them.
        return nullptr;
    }
    auto facts = std::make_unique<TQZTopicFacts>();
    facts->Status = scanner.TopicStatus();
    facts->Class = scanner.TopicClass();
    facts->Title = scanner.TopicTitle();
    facts->LastEditedBy = scanner.TopicLastEditedBy();
    facts->LastModified = scanner.TopicLastModified();
    facts->Keywords.Assign(scanner.KeywordsList());
    facts->AKeywords.Assign(scanner.AKeywordsList());
    return facts;
}

// An include is followed and may be reported through the program's log, which belongs to
// the main thread; so are 16-bit files, whose markup a byte search cannot see.
bool scanBelongsToMainThread(const QByteArray& AContent)
{
    static constexpr std::string_view kInclude = "include";
    const auto sameLetter = [](char a, char b) {
        return (a | 0x20) == b;
    };
    return AContent.contains('\0') || std::search(AContent.begin(), AContent.end(), kInclude.begin(),
                                                  kInclude.end(), sameLetter) != AContent.end();
}

// One topic file of a batch: read on the main thread, scanned on a worker.
struct TopicScan
{
    TQZTopicInfoCacheEntry* Entry = nullptr;
    IQZFile* File = nullptr;
    delphi::TMemoryStream Content;
    qint64 Size = 0;
    bool OnMainThread = false;
    std::unique_ptr<TQZTopicFacts> Facts;
    std::exception_ptr Error;
};

// Scans the topic files of a batch on worker threads while the main thread reads the next
// ones; the scans stay in the order they were added.
class TopicScanBatch
{
public:
    TopicScanBatch() { FPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3)); }
    ~TopicScanBatch() { FPool.waitForDone(); }

    TopicScan& Add(TQZTopicInfoCacheEntry* AEntry, IQZFile* AFile)
    {
        TopicScan& scan = FScans.emplace_back();
        scan.Entry = AEntry;
        scan.File = AFile;
        return scan;
    }
    void Submit(TopicScan& AScan)
    {
        AScan.Size = AScan.Content.Size();
        FPending.push_back(&AScan);
        if (FPending.size() >= kChunk)
            StartPending();
    }
    // Waits for the workers; afterwards the scans belong to the main thread again.
    std::deque<TopicScan>& Finish()
    {
        StartPending();
        FPool.waitForDone();
        return FScans;
    }

private:
    static constexpr size_t kChunk = 64;

    void StartPending()
    {
        if (FPending.empty())
            return;
        FPool.start([scans = std::move(FPending)] {
            for (TopicScan* scan : scans) {
                // Looking for such a file takes a pass over its text, which the worker makes;
                // the main thread scans it when the batch is finished.
                scan->OnMainThread = scanBelongsToMainThread(scan->Content.Memory());
                if (scan->OnMainThread)
                    continue;
                try {
                    scan->Facts = scanTopic(scan->Content, scan->Entry->TopicName());
                    scan->Content.Clear();
                } catch (...) {
                    scan->Error = std::current_exception();
                }
            }
        });
        FPending.clear();
    }

    // Declared before the pool, which waits for its workers before the scans go.
    std::deque<TopicScan> FScans;
    std::vector<TopicScan*> FPending;
    QThreadPool FPool;
};

} // namespace

TQZTopicRefIndex::TQZTopicRefIndex(const std::vector<TQZTopicRef*>& ARoots)
{
    for (TQZTopicRef* root : ARoots)
        collectTopicNodes(root, root, FHits);
}

const std::vector<TQZTopicRefIndex::Hit>& TQZTopicRefIndex::Find(const QString& ATopicID) const
{
    static const std::vector<Hit> none;
    const auto found = FHits.constFind(topicKey(ATopicID));
    return found == FHits.cend() ? none : *found;
}

TQZTopicInfoCacheEntry::TQZTopicInfoCacheEntry(const QString& ATopicRef) : FTopicName(ATopicRef)
{
    const qsizetype separator = storeSeparatorIn(ATopicRef);
    if (separator < 0)
        return;
    FDALName = ATopicRef.left(separator);
    FTopicName = ATopicRef.mid(separator + kStoreSeparator.size());
}

TQZTopicInfoCacheEntry::~TQZTopicInfoCacheEntry() = default;

void* TQZTopicInfoCacheEntry::operator new(std::size_t size)
{
    return delphi::smallblocks::TakeObject(size);
}

void TQZTopicInfoCacheEntry::operator delete(void* entry, std::size_t size) noexcept
{
    delphi::smallblocks::GiveObject(entry, size);
}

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
    FTOCNames.Edit().AddObject(title, ANode);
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
    Evaluate([&]() -> const auto& { return AIndex.Find(FTopicName); });
}

template <class FindNodes> void TQZTopicInfoCacheEntry::Evaluate(FindNodes AFindNodes)
{
    const std::optional<IQZFile*> file =
        PrepareEvaluation(AFindNodes, [this] { return FProjectFile->GetFileItemOfName(FTopicName); });
    if (!file)
        return;
    if (*file)
        ParseTopic(**file);
    FEvaluated = true;
}

template <class FindNodes>
std::optional<IQZFile*> TQZTopicInfoCacheEntry::PrepareEvaluation(FindNodes AFindNodes,
                                                                  const std::function<IQZFile*()>& AGetFile)
{
    if (FEvaluated || !FDAL || FTopicName.isEmpty())
        return std::nullopt;
    if (!FProjectFile)
        FProjectFile = FDAL->FindTopic(FTopicName);
    // Bound by reference: an index hands out its own list, the tree walk a new one.
    const std::vector<TQZTopicRefIndex::Hit>& hits = AFindNodes();
    if (!FTopicRef && !hits.empty())
        FTopicRef = hits.front().Node;
    for (const TQZTopicRefIndex::Hit& hit : hits)
        AddTOCName(hit.Root, hit.Node);
    FIsInTOC = FTopicRef != nullptr;
    FTopicExists = FProjectFile != nullptr;
    if (!FProjectFile)
        return nullptr;
    IQZFile* file = AGetFile();
    if (!file || file->GetFileStatus() == qzfsDeleted) {
        FTopicExists = false;
        return nullptr;
    }
    return file;
}

void TQZTopicInfoCacheEntry::ParseTopic(IQZFile& AFileItem)
{
    delphi::TMemoryStream content;
    if (AFileItem.ReadDataStream(content, qzrmVirtualized) != qzrcOk)
        return;
    if (const std::unique_ptr<TQZTopicFacts> facts = scanTopic(content, FTopicName))
        TakeScan(std::move(*facts), AFileItem, content.Size());
}

void TQZTopicInfoCacheEntry::TakeScan(TQZTopicFacts&& AFacts, IQZFile& AFileItem, qint64 ASize)
{
    const bool complete = AFacts.Status.compare(QStringLiteral("Complete"), Qt::CaseInsensitive) == 0;
    FTopicStatus = complete ? QString() : std::move(AFacts.Status);
    FTopicClass = std::move(AFacts.Class);
    FTopicTitle = std::move(AFacts.Title);
    takeLines(FKeywords, AFacts.Keywords);
    takeLines(FAKeywords, AFacts.AKeywords);
    FLastEditedBy = std::move(AFacts.LastEditedBy);
    FLastModified = AFacts.LastModified != 0 ? AFacts.LastModified : AFileItem.GetLastModified();
    FFileSize = quint32(ASize);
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
    for (const QString& name : FTOCNames.Get())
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
    if (AItem->FTOCNames.Get().Count() > 0 || FTOCNames.Get().Count() > 0)
        FTOCNames.Edit().Assign(AItem->FTOCNames.Get());
}

TQZTopicInfoCacheList::TQZTopicInfoCacheList()
{
    SetSorted(true);
    SetDuplicates(delphi::dupIgnore);
}

TQZTopicInfoCacheList::~TQZTopicInfoCacheList() = default;

QString TQZTopicInfoCacheList::EntryKey(const QString& AName, const IQZProjectHost* ADAL)
{
    if (!ADAL)
        return AName;
    // One allocation: a key is made for every topic of a project.
    const QString projectName = ADAL->ProjectName();
    QString key;
    key.reserve(projectName.size() + kStoreSeparator.size() + AName.size());
    return key.append(projectName).append(kStoreSeparator).append(AName);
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

TQZTopicInfoCacheList::TAddedEntries TQZTopicInfoCacheList::AddEvaluatedEntries(const QStringList& ATopicIDs,
                                                                                IQZProjectHost* ADAL)
{
    TAddedEntries result;
    if (!ADAL)
        return result;
    const TQZTopicRefIndex index(ADAL->TOCRoots());
    // The keys of a batch share their project, so the topic IDs alone tell them apart.
    std::vector<std::pair<QString, std::unique_ptr<TQZTopicInfoCacheEntry>>> added;
    added.reserve(size_t(ATopicIDs.size()));
    const QString keyPrefix = EntryKey(QString(), ADAL);
    QHash<QString, TQZTopicInfoCacheEntry*>& addedByID = result.ByFoldedID;
    addedByID.reserve(ATopicIDs.size());
    result.ByIndex.resize(size_t(ATopicIDs.size()));
    // IDs the cache knew may still share their folded ID with one added after them.
    std::vector<qsizetype> known;
    for (qsizetype i = 0; i < ATopicIDs.size(); ++i) {
        const QString& topicID = ATopicIDs[i];
        QString key(keyPrefix.size() + topicID.size(), Qt::Uninitialized);
        std::copy(topicID.cbegin(), topicID.cend(),
                  std::copy(keyPrefix.cbegin(), keyPrefix.cend(), key.data()));
        int position = 0;
        if (Find(key, position)) {
            known.push_back(i);
            continue;
        }
        TQZTopicInfoCacheEntry*& slot = addedByID[topicID.toCaseFolded()];
        if (!slot) {
            auto entry = std::make_unique<TQZTopicInfoCacheEntry>(topicID);
            entry->SetDAL(ADAL);
            entry->SetProjectFile(ADAL->FindTopic(topicID));
            slot = entry.get();
            added.emplace_back(std::move(key), std::move(entry));
        }
        result.ByIndex[size_t(i)] = slot;
    }
    for (const qsizetype i : known)
        result.ByIndex[size_t(i)] = addedByID.value(ATopicIDs[i].toCaseFolded());
    // The stored file of each topic the project itself keeps, named once for reading ahead
    // and for evaluating.
    std::vector<QString> fileNames(added.size());
    QStringList readAheadNames;
    readAheadNames.reserve(qsizetype(added.size()));
    for (size_t i = 0; i < added.size(); ++i) {
        TQZTopicInfoCacheEntry& entry = *added[i].second;
        TQZProjectFileItem* file = entry.ProjectFile();
        if (!file || file->GetDAL() != ADAL)
            continue;
        // FindTopic found the entry by its listing of the name: no need to look it up again.
        fileNames[i] = file->ListedTopicFileName(entry.TopicName());
        readAheadNames << fileNames[i];
    }
    // The store reads the topic files ahead while the entries are evaluated in the same order.
    {
        const std::unique_ptr<TQZReadAheadScope> readAhead = ADAL->ReadAhead(readAheadNames);
        EvaluateBatch(added, fileNames, index, *ADAL);
    }
    // Appending and sorting once avoids an insert into the middle of the list per entry.
    SetSorted(false);
    FEntries.reserve(FEntries.size() + added.size());
    for (auto& [key, entry] : added)
        AddObject(key, Own(std::move(entry)));
    SetSorted(true);
    return result;
}

// Files are read here in order, their text is scanned on workers, and the entries take
// the results in order again.
void TQZTopicInfoCacheList::EvaluateBatch(
    const std::vector<std::pair<QString, std::unique_ptr<TQZTopicInfoCacheEntry>>>& AEntries,
    const std::vector<QString>& AFileNames, const TQZTopicRefIndex& AIndex, IQZProjectHost& ADAL)
{
    TopicScanBatch batch;
    for (size_t i = 0; i < AEntries.size(); ++i) {
        TQZTopicInfoCacheEntry& entry = *AEntries[i].second;
        const QString& fileName = AFileNames[i];
        const std::optional<IQZFile*> file = entry.PrepareEvaluation(
            [&]() -> const auto& { return AIndex.Find(entry.FTopicName); },
            [&]() -> IQZFile* {
                return fileName.isNull() ? entry.FProjectFile->GetFileItemOfName(entry.FTopicName)
                                         : ADAL.FileGet(fileName);
            });
        if (!file)
            continue;
        TopicScan& scan = batch.Add(&entry, *file);
        if (*file && (*file)->ReadDataStream(scan.Content, qzrmVirtualized) == qzrcOk)
            batch.Submit(scan);
        else
            scan.File = nullptr;
    }
    for (TopicScan& scan : batch.Finish()) {
        if (scan.Error)
            std::rethrow_exception(scan.Error);
        if (scan.OnMainThread)
            scan.Facts = scanTopic(scan.Content, scan.Entry->FTopicName);
        if (scan.File && scan.Facts)
            scan.Entry->TakeScan(std::move(*scan.Facts), *scan.File, scan.Size);
        scan.Entry->FEvaluated = true;
    }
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
