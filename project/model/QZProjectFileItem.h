#pragma once

#include "core/QZStringList.h"
#include "core/QZSystemEnums.h"
#include "project/model/QZFoldedNameSet.h"
#include "project/model/QZProjectFileMods.h"
#include "project/xml/QZCustomCollection.h"

#include <QHash>
#include <QString>
#include <memory>

class IQZFile;
class IQZProjectHost;
class TAnsiStrings;
class TQZProjectFileCollection;
class TQZUniqueAdder;
class TQZUniqueAnsiAdder;
namespace delphi {
class TStrings;
}

// What happened to a file of a wildcard entry's folder.
enum TQZCacheOperation
{
    qzcoAdd,
    qzcoRemove
};

extern const QString kAllBuilds;

QString ProjectFileTypeToText(TQZProjectFileType AType);

// One entry of "project-files": a single file or a folder with a file mask,
// the build of its files and per-file build overrides.
class TQZProjectFileItem : public TQZCustomCollectionItem
{
public:
    TQZProjectFileItem();
    ~TQZProjectFileItem() override;
    QString ClassName() const override { return QStringLiteral("TQZProjectFileItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    void SetXMLSource(TQZXMLSource* Value) override;
    virtual void DoChanged(const QString& AFileName);

    const QString& Href() const { return FHRef; }
    void SetHref(const QString& Value);
    TQZProjectFileType FileType() const { return FFileType; }
    void SetFileType(TQZProjectFileType Value);
    const QString& Build() const { return FBuild; }
    void SetBuild(const QString& Value);
    const QString& Usertag() const { return FUserTag; }
    void SetUsertag(const QString& Value);
    bool IsWildcard() const { return FIsWildcard; }
    TQZProjectFileModCollection& FileMods() { return *FFileMods; }
    const TQZProjectFileModCollection& FileMods() const { return *FFileMods; }
    bool LockRebuildFileList() const { return FLockRebuildFileList; }
    void SetLockRebuildFileList(bool Value) { FLockRebuildFileList = Value; }
    TQZProjectFileCollection* Files() const;
    IQZProjectHost* GetDAL() const;

    // Names and folders.
    QString FileName() const;
    QString FileDir() const;
    QString ExpandFullFileNameOfFileName(const QString& AFileName) const;
    int LoadFileListToCache(bool DoResetList);
    int FileCount();
    bool FileExistsInFileList(const QString& AFileName, bool ForceReloadCache);
    bool NameExistsInFileList(const QString& AFileName, bool WithoutExtension);
    bool NameMatches(const QString& AFileName, bool WithoutExtension) const;
    bool FileMatches(const QString& AFileName) const;
    // The cached listing holds the bare name; nothing is read.
    bool CachedListContains(const QString& AFileName) const;
    QString GetFileNameOfName(const QString& AName);
    // GetFileNameOfName of a topic name that this topic entry lists, without looking it up again.
    QString ListedTopicFileName(const QString& AName) const;
    QString GetFullFileNameOfFileName(const QString& AFileName);
    IQZFile* GetFileItemOfName(const QString& AName);
    IQZFile* GetFileItemOfFileName(const QString& AFileName);
    TQZResultCode DeleteAllFiles();
    void CacheChange(const QString& AFileName, TQZCacheOperation AOperation);
    int GetCountOfFiles();
    QString GetFileNameByIndex(int AIndex);

    // Builds.
    QString GetBuildOfFileName(const QString& AFileName) const;
    void SetBuildOfFileName(const QString& AFileName, const QString& NewBuild);
    void DeleteBuildOfFileName(const QString& AFileName);
    void SetFileNameCaseToBuilds(const QString& AFileName);

    // Lists; objects are this entry.
    void AddFilesToList(TAnsiStrings& AList, bool WithPath);
    void AddFilesToList(delphi::TStrings& AList, bool WithPath);
    void AddFilesToListW(TQZStringList& AList, bool WithPath);
    void AddCachedFilesToList(TQZStringList& AList, bool WithPath);
    void AddFilesAndBuildToListW(TQZStringList& AList, bool WithPath);
    void AddNamesToList(TAnsiStrings& AList);
    void AddNamesToList(delphi::TStrings& AList);
    void AddNamesToListW(TQZStringList& AList);
    void AddNamesAndBuildToListW(TQZStringList& AList, bool WithPath);
    void AddNamesToListCount(TQZStringList& AList);
    void AddNamesCounts(QHash<QString, qint32>& ADictionary);
    // The names AddNamesCounts counts: the fresh listing of a folder, else the href.
    QStringList CountedNames();

    // The same, adding through the caller's adder so that a list filled from many entries stays linear.
    void AddFilesTo(TQZUniqueAdder& AAdder, bool WithPath);
    void AddFilesTo(TQZUniqueAnsiAdder& AAdder, bool WithPath);
    void AddFilesAndBuildTo(TQZUniqueAdder& AAdder, bool WithPath);
    void AddNamesTo(TQZUniqueAdder& AAdder);
    void AddNamesTo(TQZUniqueAnsiAdder& AAdder);
    void AddNamesAndBuildTo(TQZUniqueAdder& AAdder);
    void AddNamesCountTo(TQZStringList& AList, QHash<QString, int>& AIndex);

private:
    // Status notification and a fresh read of the folder; false when the read fails.
    bool ReadFolderListing(TQZStringList& AList);
    // What becomes of a fresh folder read: the cached listing, when none was loaded yet, or nothing.
    enum class TFreshListing
    {
        Cache,
        Drop
    };
    // The bare file names this entry lists: a fresh folder read or the single file.
    QStringList CurrentFileNames(TFreshListing AFreshListing = TFreshListing::Cache);
    QString FileText(const QString& ABareName, bool WithPath) const;
    QString NameOf(const QString& ABareName) const;
    void SplitHref() const;
    const QString& FileExtension() const;
    void EnsureFileList();
    // The cached listing, searched without regard to case; built on the first search.
    const TQZFoldedNameSet& ListedNames() const;
    void FileListChanged();
    // A fresh read of the folder becomes the cached listing when none was loaded yet,
    // so that the lookups after it read the folder no more.
    void CacheFreshListing(std::unique_ptr<TQZStringList> AListing);

    QString FHRef;
    QString FUserTag;
    TQZProjectFileType FFileType = qzpftTopic;
    QString FBuild;
    std::unique_ptr<TQZProjectFileModCollection> FFileMods;
    bool FLockRebuildFileList = false;
    mutable QString FPath;
    mutable QString FFileName;
    mutable QString FFileExtension;
    mutable bool FPathExtracted = false;
    mutable bool FNameExtracted = false;
    bool FIsWildcard = false;
    std::unique_ptr<TQZStringList> FFileList;
    mutable TQZFoldedNameSet FListedNames;
    mutable bool FListedNamesValid = false;
};
