/*
 * Holds a project's file entries, each a single file or a folder mask with a file type, build and
 * user tag, and answers lookups over them. New files reuse an entry that already matches, or a
 * named entry is appended. Lookups scan the entries in collection order, filtered by type, except
 * href lookups, which go through FHrefIndex; HrefChanged keeps that index current and Notify
 * invalidates it. The Assign methods put the files, names, builds or name counts of the filtered
 * entries into lists, and the processed and changed flags also pass down to each entry's file
 * mods.
 */
#include "project/model/QZProjectFileCollection.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZListHelpers.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// Topics first; within a type, folder masks before single files.
QString sortKey(const TQZProjectFileItem& AItem)
{
    const QString typePart = AItem.FileType() == qzpftTopic ? QStringLiteral("0|") : QStringLiteral("1|");
    if (AItem.IsWildcard())
        return typePart + QStringLiteral("0|") + AItem.Href();
    return typePart + QStringLiteral("1|") + AItem.FileName();
}

} // namespace

TQZProjectFileTypes AllProjectFileTypes()
{
    return {qzpftTopic, qzpftBaggage};
}

TQZProjectFileItem* TQZProjectFileCollection::AddMatchedFile(const QString& AFileName,
                                                             TQZProjectFileType AFileType,
                                                             const QString& DefaultBuild)
{
    // An entry whose pattern covers the file is reused; only when none does is a named entry
    // appended with the type and DefaultBuild.
    TQZProjectFileItem* item = FindMatchingFile(AFileName, {AFileType});
    if (!item) {
        item = AppendNamed(AFileName);
        item->SetFileType(AFileType);
        item->SetBuild(DefaultBuild);
    }
    if (item->IsWildcard()) {
        // A folder mask reloads its file cache and then records the file as added, so the new file
        // appears in its list.
        item->LoadFileListToCache(false);
        item->CacheChange(AFileName, qzcoAdd);
    }
    // Topic files also drop any cached topic info for that file name when FDAL is set.
    if (AFileType == qzpftTopic && FDAL)
        FDAL->ClearTopicInfoByFileName(AFileName);
    return item;
}

TQZProjectFileItem* TQZProjectFileCollection::AddFile(const QString& AFileName, TQZProjectFileType AFileType)
{
    // The lookup spans all types, so a file already listed under another type is returned with its
    // type unchanged.
    if (TQZProjectFileItem* existing = FindExistingFile(AFileName, AllProjectFileTypes()))
        return existing;
    TQZProjectFileItem* item = AppendNamed(AFileName);
    // Unlike AddMatchedFile, this sets no build on the new entry.
    item->SetFileType(AFileType);
    return item;
}

TQZProjectFileItem* TQZProjectFileCollection::AddFileWithPath(const QString& AFileName,
                                                              TQZProjectFileType AFileType,
                                                              bool CreateWildcardedItem,
                                                              const QString& DefaultBuild)
{
    if (!CreateWildcardedItem)
        return AddMatchedFile(AFileName, AFileType, kAllBuilds);
    if (TQZProjectFileItem* existing = FindMatchingFile(AFileName, {AFileType}))
        return existing;
    const QString mask = AFileType == qzpftTopic ? QStringLiteral("*.xml") : QStringLiteral("*.*");
    // A file at the top level gets a bare mask: "/*.xml" would name the root of the file system.
    TQZProjectFileItem* item =
        AppendNamed(ConcatWithSeparator(ExtractFileDirEx(AFileName), mask, QStringLiteral("/")));
    item->SetFileType(AFileType);
    item->SetBuild(DefaultBuild);
    QZAssert(FindMatchingFile(AFileName, {AFileType}) == item, QStringLiteral("QZProjectFiles"),
             QStringLiteral("AddFileWithPath: the new entry does not match \"%1\".").arg(AFileName));
    return item;
}

void TQZProjectFileCollection::HrefChanged(TQZProjectFileItem* AItem, const QString& AOldHRef)
{
    FHrefIndex.HrefChanged(AItem, AOldHRef, AItem->Href());
}

void TQZProjectFileCollection::Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action)
{
    TQZCustomCollection::Notify(Item, Action);
    // Additions leave the href index as it is; every other notification invalidates it.
    if (Action != TCollectionNotification::Added)
        FHrefIndex.Invalidate();
}

TQZProjectFileItem* TQZProjectFileCollection::FindItem(const QString& AHRef) const
{
    return FHrefIndex.Find(*this, AHRef);
}

int TQZProjectFileCollection::FindItemIndex(const QString& AHRef) const
{
    const TQZProjectFileItem* item = FindItem(AHRef);
    return item ? IndexOf(item) : -1;
}

template <class Match>
int TQZProjectFileCollection::FindIndex(TQZProjectFileTypes AFilter, Match AMatch) const
{
    // Returns the first entry in collection order whose type is in the filter and that the
    // predicate accepts; -1 when none does.
    for (int i = 0; i < Count(); ++i) {
        TQZProjectFileItem* item = GetItem(i);
        if (AFilter.Contains(item->FileType()) && AMatch(*item))
            return i;
    }
    return -1;
}

int TQZProjectFileCollection::FindExistingFileIndex(const QString& AFileName, TQZProjectFileTypes AFilter)
{
    // Matches entries whose file list holds the file, where the Matching lookups ask FileMatches
    // instead.
    return FindIndex(AFilter,
                     [&](TQZProjectFileItem& item) { return item.FileExistsInFileList(AFileName, true); });
}

TQZProjectFileItem* TQZProjectFileCollection::FindExistingFile(const QString& AFileName,
                                                               TQZProjectFileTypes AFilter)
{
    const int index = FindExistingFileIndex(AFileName, AFilter);
    return index < 0 ? nullptr : GetItem(index);
}

int TQZProjectFileCollection::FindExistingNameIndex(const QString& AName, TQZProjectFileTypes AFilter,
                                                    bool WithoutExtension)
{
    return FindIndex(AFilter, [&](TQZProjectFileItem& item) {
        return item.NameExistsInFileList(AName, WithoutExtension);
    });
}

TQZProjectFileItem* TQZProjectFileCollection::FindExistingName(const QString& AName,
                                                               TQZProjectFileTypes AFilter,
                                                               bool WithoutExtension)
{
    const int index = FindExistingNameIndex(AName, AFilter, WithoutExtension);
    return index < 0 ? nullptr : GetItem(index);
}

int TQZProjectFileCollection::FindMatchingFileIndex(const QString& AFileName,
                                                    TQZProjectFileTypes AFilter) const
{
    return FindIndex(AFilter, [&](const TQZProjectFileItem& item) { return item.FileMatches(AFileName); });
}

TQZProjectFileItem* TQZProjectFileCollection::FindMatchingFile(const QString& AFileName,
                                                               TQZProjectFileTypes AFilter) const
{
    const int index = FindMatchingFileIndex(AFileName, AFilter);
    return index < 0 ? nullptr : GetItem(index);
}

int TQZProjectFileCollection::FindMatchingNameIndex(const QString& AName, TQZProjectFileTypes AFilter,
                                                    bool WithoutExtension) const
{
    return FindIndex(
        AFilter, [&](const TQZProjectFileItem& item) { return item.NameMatches(AName, WithoutExtension); });
}

TQZProjectFileItem* TQZProjectFileCollection::FindMatchingName(const QString& AName,
                                                               TQZProjectFileTypes AFilter,
                                                               bool WithoutExtension) const
{
    const int index = FindMatchingNameIndex(AName, AFilter, WithoutExtension);
    return index < 0 ? nullptr : GetItem(index);
}

QString TQZProjectFileCollection::GetFullFileNameOfFileName(const QString& AFileName, TQZProjectFileTypes)
{
    // The type argument is not used: all types are searched, and a name found in no entry is
    // returned unchanged.
    TQZProjectFileItem* item = FindExistingName(AFileName, AllProjectFileTypes(), false);
    return item ? item->GetFullFileNameOfFileName(AFileName) : AFileName;
}

int TQZProjectFileCollection::ItemCount(TQZProjectFileTypes AFilter) const
{
    int count = 0;
    // Counts entries, not files, so a folder mask counts once.
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            ++count;
    }
    return count;
}

void TQZProjectFileCollection::AssignFileList(TAnsiStrings& AList, TQZProjectFileTypes AFilter, bool WithPath)
{
    // The files of the entries that pass the filter go through one adder for the whole call, in
    // collection order.
    TQZUniqueAnsiAdder adder(AList);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddFilesTo(adder, WithPath);
    }
}

void TQZProjectFileCollection::AssignFileList(delphi::TStrings& AList, TQZProjectFileTypes AFilter,
                                              bool WithPath)
{
    TQZUniqueAdder adder(AList);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddFilesTo(adder, WithPath);
    }
}

void TQZProjectFileCollection::AssignFileListW(TQZStringList& AList, TQZProjectFileTypes AFilter,
                                               bool WithPath)
{
    AssignFileList(static_cast<delphi::TStrings&>(AList), AFilter, WithPath);
}

void TQZProjectFileCollection::AssignFileAndBuildListW(TQZStringList& AList, TQZProjectFileTypes AFilter,
                                                       bool WithPath)
{
    // The adder is built in its ByName mode, as in AssignKeyAndBuildListW.
    TQZUniqueAdder adder(AList, TQZUniqueAdder::ByName);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddFilesAndBuildTo(adder, WithPath);
    }
}

void TQZProjectFileCollection::AssignKeyList(TAnsiStrings& AList, TQZProjectFileTypes AFilter)
{
    TQZUniqueAnsiAdder adder(AList);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddNamesTo(adder);
    }
}

void TQZProjectFileCollection::AssignKeyList(delphi::TStrings& AList, TQZProjectFileTypes AFilter)
{
    TQZUniqueAdder adder(AList);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddNamesTo(adder);
    }
}

void TQZProjectFileCollection::AssignKeyListW(TQZStringList& AList, TQZProjectFileTypes AFilter)
{
    AssignKeyList(static_cast<delphi::TStrings&>(AList), AFilter);
}

void TQZProjectFileCollection::AssignKeyAndBuildListW(TQZStringList& AList, TQZProjectFileTypes AFilter)
{
    TQZUniqueAdder adder(AList, TQZUniqueAdder::ByName);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddNamesAndBuildTo(adder);
    }
}

void TQZProjectFileCollection::AssignKeyListCount(TQZStringList& AList, TQZProjectFileTypes AFilter)
{
    // Maps the case-folded text of each entry already in AList to its position, so items can look
    // up an existing name by its folded form, as "Intro" and "INTRO" share "intro".
    QHash<QString, int> index;
    for (int i = 0; i < AList.Count(); ++i)
        index.insert(AList[i].toCaseFolded(), i);
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddNamesCountTo(AList, index);
    }
}

void TQZProjectFileCollection::AssignTopicIDCounts(QHash<QString, qint32>& ADictionary,
                                                   TQZProjectFileTypes AFilter)
{
    // ADictionary is not cleared here, so counts already in it are added to.
    for (int i = 0; i < Count(); ++i) {
        if (AFilter.Contains(GetItem(i)->FileType()))
            GetItem(i)->AddNamesCounts(ADictionary);
    }
}

void TQZProjectFileCollection::LoadFileListToCache()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->LoadFileListToCache(true);
}

void TQZProjectFileCollection::SortFiles()
{
    SortEx([](TQZCustomCollectionItem* Item1, TQZCustomCollectionItem* Item2) {
        // Case-insensitive order of the sort keys: topic entries before the other types, masks
        // before single files within each type.
        return sortKey(*static_cast<TQZProjectFileItem*>(Item1))
            .compare(sortKey(*static_cast<TQZProjectFileItem*>(Item2)), Qt::CaseInsensitive);
    });
}

void TQZProjectFileCollection::MarkAsUnprocessed()
{
    TQZCustomCollection::MarkAsUnprocessed();
    // File mods are marked as well, so the next DeleteUnprocessed can drop them separately.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->FileMods().MarkAsUnprocessed();
}

void TQZProjectFileCollection::DeleteUnprocessed()
{
    for (int i = 0; i < Count(); ++i) {
        TQZProjectFileItem* item = GetItem(i);
        // Entries that changed, or whose file mods changed, have Tag set to 0 before the base
        // deletion runs.
        if (item->Changed() || item->FileMods().Changed())
            item->Tag = 0;
    }
    TQZCustomCollection::DeleteUnprocessed();
    // Runs only after the base deletion, so the file mods of deleted entries are not visited.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->FileMods().DeleteUnprocessed();
}

void TQZProjectFileCollection::ClearChangedFlags()
{
    TQZCustomCollection::ClearChangedFlags();
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->FileMods().ClearChangedFlags();
}

void TQZProjectFileCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    // The collection's own source is used when set; otherwise it writes into the caller's source.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::Helpproject);
    source->XMLWriter()->AddHtmlTagOpen(xe::ProjectFiles, {}, QString());
    for (int i = 0; i < Count(); ++i) {
        TQZProjectFileItem* item = GetItem(i);
        // Each entry may write to a source of its own, linked under the project files element; its
        // file element opens and closes on that source's writer.
        TQZXMLSource* itemSource = item->XMLSource() ? item->XMLSource() : source;
        QZProcessXMLSource(source, itemSource, xe::ProjectFiles);
        TQZXmlExporter* writer = itemSource->XMLWriter();
        writer->AddHtmlTagOpen(xe::File,
                               {MakeAttribute(xa::Href, item->Href()),
                                MakeAttribute(xa::Build, item->Build(), true),
                                MakeAttribute(xa::Filetype, ProjectFileTypeToText(item->FileType())),
                                MakeAttribute(xa::Usertag, item->Usertag())},
                               QString());
        // File mods are written inside the file element, before it is closed.
        item->FileMods().FillXmlNode(itemSource);
        writer->CloseHtmlTag(xe::File);
    }
    // The closing tag goes to the collection's source, where the opening tag was written.
    source->XMLWriter()->CloseHtmlTag(xe::ProjectFiles);
}
