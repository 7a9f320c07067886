/*
 * Implements one project-files entry: an href naming a single file, or a folder and mask when it
 * holds '*' or '?', with a default build and per-file build overrides in FFileMods. A mask entry's
 * folder listing is read through the XML source's file access. FFileList caches that listing, and
 * FListedNames is a case-insensitive set built from the cache on first search and dropped whenever
 * the cache changes. Most list builders read the folder afresh through CurrentFileNames and hand
 * that read to the cache only when none was loaded yet. Path, name and extension are split from
 * the href lazily and split again after SetHref.
 */
#include "project/model/QZProjectFileItem.h"

#include "core/BRKAnsiStrings.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZTrim.h"
#include "core/delphi/SameText.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZListHelpers.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/xml/QZXMLSource.h"

#include <algorithm>

// Default build of every new entry; SetBuildOfFileName treats this value as "no override" and
// withdraws one instead of storing it.
const QString kAllBuilds = QStringLiteral("ALL");

namespace {

// The last forward slash when there is one, else the last backslash, else -1: "docs\img/a.png"
// gives 8, "a\b.png" gives 1.
qsizetype lastSeparator(const QString& APath)
{
    const qsizetype slash = APath.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? slash : APath.lastIndexOf(QLatin1Char('\\'));
}

// The part after the last separator, cut at a "?".
QStringView bareFileName(QStringView AFileName)
{
    // Everything after the last slash of either kind, then cut at the first '?':
    // "topics\intro.xml?x=1" gives "intro.xml".
    QStringView name = AFileName.sliced(
        qMax(AFileName.lastIndexOf(QLatin1Char('\\')), AFileName.lastIndexOf(QLatin1Char('/'))) + 1);
    const qsizetype query = name.indexOf(QLatin1Char('?'));
    return query >= 0 ? name.first(query) : name;
}

QString withoutXmlExtension(const QString& AName)
{
    // Only a trailing ".xml" in any case is cut: "Intro.XML" gives "Intro", "a.htm" stays as it
    // is.
    return AName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? AName.chopped(4) : AName;
}

bool sameFolder(const QString& A, const QString& B)
{
    // Both sides get forward slashes and are compared ignoring case, so "Img\Sub" and "img/sub"
    // count as the same folder.
    return delphi::SameText(BackslashesToSlashes(A), BackslashesToSlashes(B));
}

// ConcatTrimmedWithSeparator(AFolder, AName + ".xml", "/") in one allocation: the extension
// ends the name, so only the name's start can be trimmed.
QString joinedTopicFileName(const QString& AFolder, const QString& AName)
{
    static constexpr QStringView kExtension = u".xml";
    const QStringView folder = TrimControls(QStringView(AFolder));
    QStringView name(AName);
    // Leading spaces and control characters of the name are dropped, so " intro" becomes "intro".
    while (!name.isEmpty() && name.front().unicode() <= 0x20)
        name = name.sliced(1);
    // An empty folder gets no separator: ("", "intro") gives "intro.xml", ("topics", "intro")
    // gives "topics/intro.xml".
    const qsizetype separator = folder.isEmpty() ? 0 : 1;
    // The size is exact and every character is written below, so the uninitialized buffer ends up
    // fully filled.
    QString joined(folder.size() + separator + name.size() + kExtension.size(), Qt::Uninitialized);
    QChar* target = std::copy(folder.begin(), folder.end(), joined.data());
    if (separator)
        *target++ = u'/';
    std::copy(kExtension.begin(), kExtension.end(), std::copy(name.begin(), name.end(), target));
    return joined;
}

} // namespace

QString ProjectFileTypeToText(TQZProjectFileType AType)
{
    // Any type other than qzpftTopic is reported as "baggage".
    return AType == qzpftTopic ? QStringLiteral("topic") : QStringLiteral("baggage");
}

TQZProjectFileItem::TQZProjectFileItem()
    : FBuild(kAllBuilds), FFileMods(std::make_unique<TQZProjectFileModCollection>(this))
{}

TQZProjectFileItem::~TQZProjectFileItem() = default;

void TQZProjectFileItem::Assign(const delphi::TPersistent& Source)
{
    // A source of another type is ignored; the setters are used so that each changed field marks
    // the source modified and an href change reaches the collection's index.
    const auto* source = dynamic_cast<const TQZProjectFileItem*>(&Source);
    if (!source)
        return;
    SetHref(source->FHRef);
    SetFileType(source->FFileType);
    SetBuild(source->FBuild);
    SetUsertag(source->FUserTag);
    FFileMods->Assign(*source->FFileMods);
}

void TQZProjectFileItem::SetXMLSource(TQZXMLSource* Value)
{
    // The override items take the same XML source as their entry.
    TQZCustomCollectionItem::SetXMLSource(Value);
    FFileMods->SetXMLSource(Value);
}

void TQZProjectFileItem::DoChanged(const QString& AFileName)
{
    // With a name, the listing is loaded only when none is cached yet; a loaded cache is kept as
    // it is.
    if (!AFileName.isEmpty())
        LoadFileListToCache(false);
}

void TQZProjectFileItem::SetHref(const QString& Value)
{
    // An unchanged href returns here, so there is no modified mark and no index update.
    if (Value == FHRef)
        return;
    const QString oldHRef = FHRef;
    FHRef = Value;
    // The mask flag follows the new href, and the split parts are marked stale so FileName and
    // FileDir split again on their next call.
    FIsWildcard = HasWildcardChars(Value);
    FPathExtracted = false;
    FNameExtracted = false;
    MarkSourceModified();
    // The owning collection re-keys its href index from the old href to the new one.
    if (TQZProjectFileCollection* files = Files())
        files->HrefChanged(this, oldHRef);
}

void TQZProjectFileItem::SetFileType(TQZProjectFileType Value)
{
    if (Value == FFileType)
        return;
    FFileType = Value;
    MarkSourceModified();
}

void TQZProjectFileItem::SetBuild(const QString& Value)
{
    if (Value == FBuild)
        return;
    FBuild = Value;
    MarkSourceModified();
}

void TQZProjectFileItem::SetUsertag(const QString& Value)
{
    if (Value == FUserTag)
        return;
    FUserTag = Value;
    MarkSourceModified();
}

TQZProjectFileCollection* TQZProjectFileItem::Files() const
{
    // Assumes that the owning collection is a TQZProjectFileCollection; it is null while the item
    // is in no collection.
    return static_cast<TQZProjectFileCollection*>(Collection());
}

IQZProjectHost* TQZProjectFileItem::GetDAL() const
{
    // Null without a collection or before the collection's SetDAL, which makes GetFileItemOfName
    // and GetFileItemOfFileName return null.
    return Files() ? Files()->DAL() : nullptr;
}

void TQZProjectFileItem::SplitHref() const
{
    const qsizetype separator = lastSeparator(FHRef);
    FPath = separator < 0 ? QString() : FHRef.left(separator);
    FFileName = separator < 0 ? FHRef : FHRef.mid(separator + 1);
    FFileExtension = ExtractFileExtEx(FFileName);
    FPathExtracted = true;
    FNameExtracted = true;
}

QString TQZProjectFileItem::FileName() const
{
    if (!FNameExtracted)
        SplitHref();
    return FFileName;
}

const QString& TQZProjectFileItem::FileExtension() const
{
    if (!FNameExtracted)
        SplitHref();
    return FFileExtension;
}

QString TQZProjectFileItem::FileDir() const
{
    if (!FPathExtracted)
        SplitHref();
    return FPath;
}

QString TQZProjectFileItem::ExpandFullFileNameOfFileName(const QString& AFileName) const
{
    return ConcatTrimmedWithSeparator(FileDir(), AFileName, QStringLiteral("/"));
}

bool TQZProjectFileItem::ReadFolderListing(TQZStringList& AList)
{
    // The item's own XML source wins over the collection's; with neither, nothing is read and the
    // result is false.
    TQZXMLSource* source = XMLSource() ? XMLSource() : (Files() ? Files()->XMLSource() : nullptr);
    if (!source)
        return false;
    TQZNotificationParams params;
    // A simple-status notification naming the href goes out before every folder read.
    SafeFormat(QStringLiteral("read directory %s"), {FHRef}, params.MessageText);
    TQZNotificationResult result;
    source->FileAccess().DoNotification(qzntSimpleStatus, params, result);
    return source->FileAccess().AccessReadList(FHRef, AList) == qzrcOk;
}

void TQZProjectFileItem::EnsureFileList()
{
    if (!FFileList)
        LoadFileListToCache(true);
}

int TQZProjectFileItem::LoadFileListToCache(bool DoResetList)
{
    // A single-file entry reports one file and keeps no cached listing.
    if (!FIsWildcard)
        return 1;
    // On the first call an empty sorted list is created and a read forced; if that read fails the
    // empty list stays, so later calls without DoResetList return 0 and read nothing.
    if (!FFileList) {
        FFileList = TQZStringList::CreateSorted();
        DoResetList = true;
    }
    if (DoResetList) {
        auto fresh = std::make_unique<TQZStringList>();
        // A failed read leaves the earlier cache in place; a successful one replaces it and drops
        // the name set.
        if (ReadFolderListing(*fresh)) {
            SortIgnoringDuplicates(*fresh);
            FFileList = std::move(fresh);
            FileListChanged();
        }
    }
    return FFileList->Count();
}

int TQZProjectFileItem::FileCount()
{
    // A mask entry counts its cached listing, read only when none is loaded yet.
    return FIsWildcard ? LoadFileListToCache(false) : 1;
}

const TQZFoldedNameSet& TQZProjectFileItem::ListedNames() const
{
    // Relies on FFileList existing; CachedListContains checks it and NameExistsInFileList loads it
    // first.
    if (FListedNamesValid)
        return FListedNames;
    FListedNames.Clear();
    FListedNames.Reserve(FFileList->Count());
    for (const QString& name : *FFileList)
        FListedNames.Insert(name);
    FListedNamesValid = true;
    return FListedNames;
}

// Only a cache never loaded takes it: a loaded one may hold names added since its read.
void TQZProjectFileItem::CacheFreshListing(std::unique_ptr<TQZStringList> AListing)
{
    if (FFileList)
        return;
    // Sorted and freed of duplicates the same way as a read done by LoadFileListToCache.
    SortIgnoringDuplicates(*AListing);
    FFileList = std::move(AListing);
    FileListChanged();
}

void TQZProjectFileItem::FileListChanged()
{
    // The set is emptied and rebuilt from FFileList on the next ListedNames call.
    FListedNames.Clear();
    FListedNamesValid = false;
}

bool TQZProjectFileItem::CachedListContains(const QString& AFileName) const
{
    // False while nothing is cached, and no read is made; only the bare name is searched, so
    // "other/intro.xml?x" looks for "intro.xml".
    return FFileList && ListedNames().Contains(bareFileName(AFileName));
}

bool TQZProjectFileItem::FileExistsInFileList(const QString& AFileName, bool ForceReloadCache)
{
    // For a single file, bare names are compared ignoring case and the folder is ignored:
    // "x/Intro.xml" matches href "topics/intro.xml".
    if (!FIsWildcard)
        return delphi::SameText(bareFileName(AFileName), bareFileName(FHRef));
    // ForceReloadCache makes the folder be read again before the check.
    LoadFileListToCache(ForceReloadCache);
    return CachedListContains(AFileName);
}

bool TQZProjectFileItem::NameExistsInFileList(const QString& AFileName, bool WithoutExtension)
{
    if (!FIsWildcard) {
        const QString name = bareFileName(FHRef).toString();
        // With WithoutExtension the href's own name loses ".xml": href "topics/intro.xml" then
        // matches "intro".
        return delphi::SameText(AFileName, WithoutExtension ? withoutXmlExtension(name) : name);
    }
    LoadFileListToCache(false);
    return ListedNames().Contains(AFileName, WithoutExtension ? QStringView(FileExtension()) : QStringView());
}

bool TQZProjectFileItem::NameMatches(const QString& AFileName, bool WithoutExtension) const
{
    QString name = bareFileName(FHRef).toString();
    if (WithoutExtension)
        name = withoutXmlExtension(name);
    // A mask entry matches AFileName against the mask name, which without the extension turns
    // "*.xml" into "*".
    return FIsWildcard ? MatchesWildcard(AFileName, name, false) : delphi::SameText(AFileName, name);
}

bool TQZProjectFileItem::FileMatches(const QString& AFileName) const
{
    // A single baggage file is compared by bare file name, a single topic by its whole href.
    if (!FIsWildcard)
        return delphi::SameText(AFileName, FFileType == qzpftBaggage ? FileName() : FHRef);
    const qsizetype separator =
        qMax(AFileName.lastIndexOf(QLatin1Char('/')), AFileName.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0 && !sameFolder(AFileName.left(separator), FileDir()))
        return false;
    return MatchesWildcard(AFileName.mid(separator + 1), FileName(), false);
}

QString TQZProjectFileItem::GetFileNameOfName(const QString& AName)
{
    // A topic name is given without ".xml": when listed it gets the entry's folder, as in
    // "topics/intro.xml", otherwise just "intro.xml". A baggage name forces a folder read and gets
    // the folder only when listed.
    if (FFileType == qzpftTopic)
        return NameExistsInFileList(AName, true) ? ListedTopicFileName(AName)
                                                 : AName + QStringLiteral(".xml");
    return FileExistsInFileList(AName, true) ? ExpandFullFileNameOfFileName(AName) : AName;
}

QString TQZProjectFileItem::ListedTopicFileName(const QString& AName) const
{
    return joinedTopicFileName(FileDir(), AName);
}

QString TQZProjectFileItem::GetFullFileNameOfFileName(const QString& AFileName)
{
    // The listing is read again unless LockRebuildFileList is set, in which case the cached
    // listing answers; an unlisted name gives an empty string.
    if (!FileExistsInFileList(AFileName, !FLockRebuildFileList))
        return QString();
    return ExpandFullFileNameOfFileName(AFileName);
}

IQZFile* TQZProjectFileItem::GetFileItemOfName(const QString& AName)
{
    IQZProjectHost* host = GetDAL();
    return host ? host->FileGet(GetFileNameOfName(AName)) : nullptr;
}

IQZFile* TQZProjectFileItem::GetFileItemOfFileName(const QString& AFileName)
{
    IQZProjectHost* host = GetDAL();
    const QString fileName = GetFullFileNameOfFileName(AFileName);
    // Null when there is no host or when the name is not listed.
    return host && !fileName.isEmpty() ? host->FileGet(fileName) : nullptr;
}

TQZResultCode TQZProjectFileItem::DeleteAllFiles()
{
    IQZProjectHost* host = GetDAL();
    TQZResultCode result = qzrcOk;
    // The files are about to go, so a listing read for them must not become the cache.
    for (const QString& name : CurrentFileNames(TFreshListing::Drop)) {
        IQZFile* file =
            host ? host->FileGet(FIsWildcard ? ExpandFullFileNameOfFileName(name) : FHRef) : nullptr;
        // A missing file or a failed delete makes the result qzrcError, but the loop goes on with
        // the rest; an empty listing returns qzrcOk.
        if (!file || file->DeleteFile() != qzrcOk)
            result = qzrcError;
    }
    return result;
}

void TQZProjectFileItem::CacheChange(const QString& AFileName, TQZCacheOperation AOperation)
{
    // Nothing is done for a single-file entry or while no listing is cached; the next load reads
    // the folder anyway.
    if (!FIsWildcard || !FFileList)
        return;
    // Folder and any "?" part are dropped, as the cache holds bare names.
    const QString name = bareFileName(AFileName).toString();
    if (AOperation == qzcoAdd) {
        FFileList->Add(name);
        // The list ignores a name it holds in another case, and so does the set.
        if (FListedNamesValid)
            FListedNames.Insert(name);
        return;
    }
    // A name that is not in the list is ignored; after a removal the set is dropped and rebuilt on
    // its next search.
    const int index = FFileList->IndexOf(name);
    if (index < 0)
        return;
    FFileList->Delete(index);
    FileListChanged();
}

int TQZProjectFileItem::GetCountOfFiles()
{
    if (!FIsWildcard)
        return 1;
    // A fresh read on every call; the cache is neither used nor filled.
    TQZStringList names;
    ReadFolderListing(names);
    return names.Count();
}

QString TQZProjectFileItem::GetFileNameByIndex(int AIndex)
{
    LoadFileListToCache(false);
    // Loads the listing when none is cached; AIndex must lie within the cached list.
    return FFileList->Strings(AIndex);
}

QString TQZProjectFileItem::GetBuildOfFileName(const QString& AFileName) const
{
    // Most entries give no file a build of its own.
    if (FFileMods->Count() == 0)
        return FBuild;
    // An exact override wins; a withdrawn exact override gives the entry's build without trying
    // the masks.
    if (const TQZProjectFileModItem* exact = FFileMods->FindItem(AFileName))
        return exact->IsDeleted() ? FBuild : exact->Build();
    // Masks are tried only when some override has wildcard characters, and withdrawn ones are
    // skipped: with build "ALL" and override "a*.png" = "WEB", "ab.png" gives "WEB" and "b.png"
    // gives "ALL".
    if (FFileMods->HasWildcards()) {
        if (const TQZProjectFileModItem* matching = FFileMods->FindMatching(AFileName, true))
            return matching->Build();
    }
    return FBuild;
}

void TQZProjectFileItem::SetBuildOfFileName(const QString& AFileName, const QString& NewBuild)
{
    if (NewBuild == kAllBuilds) {
        DeleteBuildOfFileName(AFileName);
        return;
    }
    // A single-file entry keeps no overrides; only its own build changes, and only when AFileName
    // is its file name.
    if (!FIsWildcard) {
        if (delphi::SameText(AFileName, FileName()))
            SetBuild(NewBuild);
        return;
    }
    // Withdrawn overrides are searched too, so setting a build again revives one instead of adding
    // a duplicate.
    if (TQZProjectFileModItem* matching = FFileMods->FindMatching(AFileName, false)) {
        matching->SetBuild(NewBuild);
        matching->SetChanged(true);
        return;
    }
    FFileMods->Add(AFileName)->SetBuild(NewBuild);
}

void TQZProjectFileItem::DeleteBuildOfFileName(const QString& AFileName)
{
    if (!FIsWildcard) {
        if (delphi::SameText(AFileName, FileName()))
            SetBuild(kAllBuilds);
        return;
    }
    // The override is kept with kDeletedFileModBuild as its build, so GetBuildOfFileName falls
    // back to the entry's build for it.
    if (TQZProjectFileModItem* matching = FFileMods->FindMatching(AFileName, false))
        matching->SetBuild(kDeletedFileModBuild);
}

void TQZProjectFileItem::SetFileNameCaseToBuilds(const QString& AFileName)
{
    if (!FIsWildcard)
        return;
    for (int i = 0; i < FFileMods->Count(); ++i) {
        TQZProjectFileModItem* item = FFileMods->GetItem(i);
        // Only hrefs that differ from AFileName in case alone are respelled: given "Intro.xml", an
        // override "intro.xml" becomes "Intro.xml".
        if (item->Href() != AFileName && delphi::SameText(item->Href(), AFileName))
            item->SetHref(AFileName);
    }
}

QStringList TQZProjectFileItem::CurrentFileNames(TFreshListing AFreshListing)
{
    // A single file gives its bare name without any folder read.
    if (!FIsWildcard)
        return {FileName()};
    auto names = std::make_unique<TQZStringList>();
    // The names are returned even when the read reports failure, but only a successful read can
    // become the cache.
    const bool read = ReadFolderListing(*names);
    QStringList result;
    result.reserve(names->Count());
    for (const QString& name : *names)
        result.append(name);
    if (read && AFreshListing == TFreshListing::Cache)
        CacheFreshListing(std::move(names));
    return result;
}

QString TQZProjectFileItem::FileText(const QString& ABareName, bool WithPath) const
{
    // With the path, the entry's folder is joined in front with "/".
    return WithPath ? ExpandFullFileNameOfFileName(ABareName) : ABareName;
}

QString TQZProjectFileItem::NameOf(const QString& ABareName) const
{
    // Topic names lose ".xml" ("intro.xml" gives "intro"); baggage names are kept whole.
    return FFileType == qzpftTopic ? withoutXmlExtension(ABareName) : ABareName;
}

void TQZProjectFileItem::AddFilesTo(TQZUniqueAdder& AAdder, bool WithPath)
{
    const QStringList names = CurrentFileNames();
    AAdder.Reserve(names.size());
    for (const QString& name : names)
        AAdder.Add(FileText(name, WithPath), this);
}

void TQZProjectFileItem::AddFilesAndBuildTo(TQZUniqueAdder& AAdder, bool WithPath)
{
    if (!FIsWildcard) {
        // A single file adds its href alone, with no "=build" part.
        AAdder.Add(FHRef, this);
        return;
    }
    for (const QString& name : CurrentFileNames()) {
        const QString text = FileText(name, WithPath);
        // A name the adder already holds keeps its first entry; otherwise the line reads like
        // "topics/a.xml=WEB".
        if (!AAdder.Contains(text))
            AAdder.Add(text + QLatin1Char('=') + GetBuildOfFileName(name), this);
    }
}

void TQZProjectFileItem::AddNamesTo(TQZUniqueAdder& AAdder)
{
    for (const QString& name : CurrentFileNames())
        AAdder.Add(NameOf(name), this);
}

void TQZProjectFileItem::AddNamesAndBuildTo(TQZUniqueAdder& AAdder)
{
    if (!FIsWildcard) {
        // A single file adds its name without a build.
        AAdder.Add(NameOf(FileName()), this);
        return;
    }
    for (const QString& name : CurrentFileNames()) {
        const QString key = NameOf(name);
        if (!AAdder.Contains(key))
            AAdder.Add(key + QLatin1Char('=') + GetBuildOfFileName(name), this);
    }
}

void TQZProjectFileItem::AddNamesCountTo(TQZStringList& AList, QHash<QString, int>& AIndex)
{
    for (const QString& fileName : CurrentFileNames()) {
        const QString name = NameOf(fileName);
        // Positions in a sorted list move with every insert, so it is searched instead.
        const QString key = name.toCaseFolded();
        const int found = AList.Sorted() ? AList.IndexOf(name) : AIndex.value(key, -1);
        if (found < 0) {
            // The count lives in the object pointer and starts at 1; a second "a.xml" under a
            // topic entry turns the object of "a" into 2.
            const int index = AList.AddObject(name, reinterpret_cast<void*>(quintptr(1)));
            AIndex.insert(key, index);
            continue;
        }
        const quintptr count = reinterpret_cast<quintptr>(AList.Objects(found));
        AList.PutObject(found, reinterpret_cast<void*>(count + 1));
    }
}

void TQZProjectFileItem::AddFilesTo(TQZUniqueAnsiAdder& AAdder, bool WithPath)
{
    for (const QString& name : CurrentFileNames())
        AAdder.Add(UnicodeToAnsi(FileText(name, WithPath)), this);
}

void TQZProjectFileItem::AddNamesTo(TQZUniqueAnsiAdder& AAdder)
{
    for (const QString& name : CurrentFileNames())
        AAdder.Add(UnicodeToAnsi(NameOf(name)), this);
}

void TQZProjectFileItem::AddFilesToList(TAnsiStrings& AList, bool WithPath)
{
    TQZUniqueAnsiAdder adder(AList);
    AddFilesTo(adder, WithPath);
}

void TQZProjectFileItem::AddFilesToList(delphi::TStrings& AList, bool WithPath)
{
    TQZUniqueAdder adder(AList);
    AddFilesTo(adder, WithPath);
}

void TQZProjectFileItem::AddFilesToListW(TQZStringList& AList, bool WithPath)
{
    // The cast picks the delphi::TStrings overload.
    AddFilesToList(static_cast<delphi::TStrings&>(AList), WithPath);
}

void TQZProjectFileItem::AddCachedFilesToList(TQZStringList& AList, bool WithPath)
{
    TQZUniqueAdder adder(AList);
    if (!FIsWildcard) {
        adder.Add(FHRef, this);
        return;
    }
    // Uses the cached listing, read only when none is loaded, instead of the fresh read
    // AddFilesToList makes.
    EnsureFileList();
    for (const QString& name : *FFileList)
        adder.Add(FileText(name, WithPath), this);
}

void TQZProjectFileItem::AddFilesAndBuildToListW(TQZStringList& AList, bool WithPath)
{
    TQZUniqueAdder adder(AList, TQZUniqueAdder::ByName);
    AddFilesAndBuildTo(adder, WithPath);
}

void TQZProjectFileItem::AddNamesToList(TAnsiStrings& AList)
{
    TQZUniqueAnsiAdder adder(AList);
    AddNamesTo(adder);
}

void TQZProjectFileItem::AddNamesToList(delphi::TStrings& AList)
{
    TQZUniqueAdder adder(AList);
    AddNamesTo(adder);
}

void TQZProjectFileItem::AddNamesToListW(TQZStringList& AList)
{
    AddNamesToList(static_cast<delphi::TStrings&>(AList));
}

void TQZProjectFileItem::AddNamesAndBuildToListW(TQZStringList& AList, bool)
{
    TQZUniqueAdder adder(AList, TQZUniqueAdder::ByName);
    AddNamesAndBuildTo(adder);
}

void TQZProjectFileItem::AddNamesToListCount(TQZStringList& AList)
{
    QHash<QString, int> index;
    // The hash is keyed by case-folded name so that counts carry on for names already in AList.
    for (int i = 0; i < AList.Count(); ++i)
        index.insert(AList[i].toCaseFolded(), i);
    AddNamesCountTo(AList, index);
}

void TQZProjectFileItem::AddNamesCounts(QHash<QString, qint32>& ADictionary)
{
    // Each counted name is raised by one in ADictionary through IncrementCount.
    for (const QString& name : CountedNames())
        IncrementCount(ADictionary, name);
}

QStringList TQZProjectFileItem::CountedNames()
{
    // A single file is counted under its whole href, not its bare name.
    return FIsWildcard ? CurrentFileNames() : QStringList{FHRef};
}
