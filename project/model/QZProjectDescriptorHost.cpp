/*
 * Connects the project descriptor to its host store and file layer. Most queries forward to FStore
 * and fall back to empty, false or no-status values when the descriptor has no store. The
 * descriptor also owns the tables of contents: FTOCList, whose first root is the main table, and
 * FCopyTOCList for roots loaded in other modes. It maps topic IDs to files and keeps a per-topic
 * info cache that is filled when an entry is first requested.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "project/model/IQZProjectStore.h"
#include "project/xml/QZFileItem.h"

TQZDataAbstractionLayer* TQZProjectDescriptor::DAL() const
{
    // Without a store there is no data abstraction layer, and CreateTOCEntry then attaches a null
    // one.
    return FStore ? FStore->DAL() : nullptr;
}

QString TQZProjectDescriptor::ProjectName() const
{
    return FStore ? FStore->ProjectName() : QString();
}

bool TQZProjectDescriptor::VCSManualCheckOut() const
{
    return FStore && FStore->VCSManuallyCheckOut();
}

// Made like a source the reader includes, with its file item, so that the
// source finds its file to read, lock and save it.
TQZXMLSource* TQZProjectDescriptor::GetTOCXMLSource()
{
    const QString name = QStringLiteral("Maps/table_of_contents.xml");
    // An existing source of that name anywhere under the main source is reused, so repeated calls
    // create only one.
    if (TQZXMLSource* found = MainXMLSource()->FindItemRecursive(name))
        return found;
    TQZXMLSource* source =
        MainXMLSource()->NewXMLSource(name, ExtractFileNameEx(name), ExtractFilePathEx(name));
    // The new source gets a file item of the same name, typed as an XML source.
    source->NewFile(name)->SetFileType(qzftXMLSource);
    return source;
}

TQZTopicRef* TQZProjectDescriptor::TableOfContents() const
{
    // Callers of TableOfContents rely on at least one root having been added to FTOCList.
    QZAssert(!FTOCList.empty(), QStringLiteral("QZDAL"), QStringLiteral("the TOC list is empty"));
    return FTOCList.front().get();
}

TQZTopicRef* TQZProjectDescriptor::MainTOCOf(TQZResolveKind AKind) const
{
    // Each resolve kind picks its own tree: the main table, the copy, or the temporary copy from
    // TempCreateTOCCopy, which is null until one is made.
    switch (AKind) {
    case qzrkTOC:
        return TableOfContents();
    case qzrkTOCCopy:
        return CopyOfTableOfContents();
    case qzrkTempTOC:
        return FTempTOC.get();
    }
    return nullptr;
}

std::unique_ptr<TQZTopicRef> TQZProjectDescriptor::CreateTOCEntry(const QString& AName,
                                                                  TQZTopicInternalKind AKind)
{
    // The new root is not yet in any list; the caller owns it until it is passed to AddTOCEntry or
    // AppendTOC.
    auto root = std::make_unique<TQZTopicRef>(AName.toUtf8(), AKind);
    root->SetProject(this);
    root->SetDAL(DAL());
    return root;
}

TQZTopicRef* TQZProjectDescriptor::AddTOCEntry(std::unique_ptr<TQZTopicRef> ARoot,
                                               TQZXmlProjectLoadMode ALoadMode)
{
    // Only the default load mode adds to the main list. Every other mode adds to the copy list,
    // which RereadOneTOC pairs with the main list by index.
    TQZTOCList& list = ALoadMode == qzlmDefault ? FTOCList : FCopyTOCList;
    list.push_back(std::move(ARoot));
    return list.back().get();
}

std::vector<TQZTopicRef*> TQZProjectDescriptor::TOCRoots() const
{
    // The pointers stay owned by FTOCList and are valid only while it holds those roots.
    std::vector<TQZTopicRef*> roots;
    for (const auto& root : FTOCList)
        roots.push_back(root.get());
    return roots;
}

QString TQZProjectDescriptor::TopicIDToFileName(const QString& ATopicID) const
{
    // A listed topic takes its folder from the file list. Example: topic "intro" in folder "sub"
    // gives "sub/intro.xml".
    if (TQZProjectFileItem* entry = FProjectFiles->FindExistingName(ATopicID, {qzpftTopic}, true))
        return ConcatTrimmedWithSeparator(entry->FileDir(), ATopicID + QStringLiteral(".xml"),
                                          QStringLiteral("/"));
    // An unlisted topic "intro" gives "topics/intro.xml".
    return QStringLiteral("topics/%1.xml").arg(ATopicID);
}

IQZFile* TQZProjectDescriptor::FileGet(const QString& AFileName)
{
    // An empty name gives no file instead of creating one; other names are normalized to forward
    // slashes.
    if (AFileName.isEmpty())
        return nullptr;
    return FNSEnv->FindOrNewFile(BackslashesToSlashes(AFileName));
}

IQZFile* TQZProjectDescriptor::GetTopicFile(const QString& ATopicID)
{
    // Topic and baggage entries answer with their own file item, so baggage files do not go
    // through the topics folder naming.
    if (TQZProjectFileItem* entry =
            FProjectFiles->FindExistingName(ATopicID, {qzpftTopic, qzpftBaggage}, true))
        return entry->GetFileItemOfName(ATopicID);
    return FileGet(TopicIDToFileName(ATopicID));
}

std::unique_ptr<TQZReadAheadScope> TQZProjectDescriptor::ReadAhead(const QStringList& AFileNames)
{
    return FStore ? FStore->ReadAhead(AFileNames) : nullptr;
}

void TQZProjectDescriptor::AddMatchedFile(const QString& AFileName, TQZProjectFileType AFileType,
                                          const QString& ABuild)
{
    FProjectFiles->AddMatchedFile(AFileName, AFileType, ABuild);
}

TQZProjectFileItem* TQZProjectDescriptor::FindTopic(const QString& ATopicID)
{
    return FindExistingName(ATopicID, {qzpftTopic}, true);
}

TQZTopicInfoCacheEntry* TQZProjectDescriptor::GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh)
{
    // An existing entry is only cleared on refresh, not evaluated again here. A new entry is
    // evaluated at once.
    if (TQZTopicInfoCacheEntry* entry = FTopicInfoCache.FindEntry(ATopicID, this)) {
        if (DoRefresh)
            entry->Clear();
        return entry;
    }
    TQZTopicInfoCacheEntry* entry = FTopicInfoCache.AddEntry(ATopicID, this);
    entry->EvaluateTopic();
    return entry;
}

void TQZProjectDescriptor::ClearTopicInfoByFileName(const QString& AFileName)
{
    // Cache keys are topic IDs, so the file name is reduced to its title before removal.
    FTopicInfoCache.RemoveEntry(ExtractFileTitle(AFileName, true), this);
}

// A descriptor without a store is not under version control.
bool TQZProjectDescriptor::SupportsVCS() const
{
    return FStore && FStore->SupportsVCS();
}

TQZSCCQueryStatus TQZProjectDescriptor::VCSStatus(const QString& AFileName)
{
    // With no store, each status query answers with its no-status value: sfInvalid, svnStatusNone
    // or ctUnversionized.
    return FStore ? FStore->VCSStatus(AFileName) : TQZSCCQueryStatus{sfInvalid};
}

bool TQZProjectDescriptor::SvnIsOnline() const
{
    return FStore && FStore->SvnIsOnline();
}

TQZSvnFileStatus TQZProjectDescriptor::SvnStatus(const QString& AFileName)
{
    return FStore ? FStore->SvnStatus(AFileName) : svnStatusNone;
}

bool TQZProjectDescriptor::TFSIsOnline() const
{
    return FStore && FStore->TFSIsOnline();
}

TQZTFSChangeTypes TQZProjectDescriptor::TFSFileStatus(const QString& AFileName)
{
    return FStore ? FStore->TFSFileStatus(AFileName) : TQZTFSChangeTypes{ctUnversionized};
}
