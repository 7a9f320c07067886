#pragma once

#include "core/QZStringList.h"
#include "core/delphi/FormatSettings.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZBuildEvents.h"
#include "project/model/QZExportTasks.h"
#include "project/model/QZHelpWindows.h"
#include "project/model/QZNamespaceCollection.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/model/QZPropertyItem.h"
#include "project/model/QZRepositoryManager.h"
#include "project/model/QZTOCList.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZFileAccess.h"
#include "project/xml/QZXMLSourceEnvironment.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IQZProjectStore;
class TQZXmlExporter;
class TAnsiStrings;

// The icons of the table-of-contents entries.
using TQZImageList = QList<QImage>;

// The in-memory project a store holds: the XML sources, the file-access hub
// and every model collection. The project reader fills it; it writes itself
// back as project XML.
class TQZProjectDescriptor : public IQZProjectHost, public IQZRepositoryConnector
{
public:
    // AStore may be null when no store owns the descriptor.
    explicit TQZProjectDescriptor(IQZProjectStore* AStore = nullptr);
    ~TQZProjectDescriptor() override;
    TQZProjectDescriptor(const TQZProjectDescriptor&) = delete;
    TQZProjectDescriptor& operator=(const TQZProjectDescriptor&) = delete;

    IQZProjectStore* Store() const { return FStore; }
    TQZFileAccess& FileAccess() { return FFileAccess; }
    TQZXMLSourceEnvironment& Environment() { return *FNSEnv; }
    TQZPropertyItem& Properties() { return *FProperties; }
    TQZStyleClassCollection& Styles() { return *FStyles; }
    TQZStyleClassCollection& TableStyles() { return *FTableStyles; }
    TQZStyleClassCollection& ImageStyles() { return *FImageStyles; }
    TQZVariableCollection& Variables() { return *FVariables; }
    TQZBuildEventCollection& BuildEvents() { return *FBuildEvents; }
    TQZNamespaceCollection& Namespaces() { return *FNamespaces; }
    TQZHelpWindowCollection& HelpWindows() { return *FHelpWindows; }
    TQZExportTaskCollection& ExportTasks() { return *FExportTasks; }
    TQZTopicInfoCacheList& TopicInfoCache() { return FTopicInfoCache; }
    const TQZTOCList& TOCList() const { return FTOCList; }
    const TQZTOCList& CopyOfTOCList() const { return FCopyTOCList; }
    // A further table of contents behind the others; the project owns it.
    TQZTopicRef* AppendTOC(std::unique_ptr<TQZTopicRef> ATOC);
    // Takes a table of contents out of the list; empty when it is none of the project's.
    std::unique_ptr<TQZTopicRef> ExtractTOC(const TQZTopicRef* ATOC);
    TQZTopicRef* CopyOfTableOfContents() const;
    TQZStringList& SearchPath() { return FSearchPath; }
    TQZStringList& Bookmarks() { return FBookmarks; }
    TQZStringList& HelpContexts() { return FHelpContexts; }
    TQZStringList& TopicStatus() { return FTopicStatus; }

    const QString& HelpName() const { return FHelpName; }
    void SetHelpName(const QString& Value) { FHelpName = Value; }
    // The project file where it is now: the store's name, else the help name.
    QString ProjectFileName() const;
    bool InProjectLoad() const { return FInProjectLoad; }
    void SetInProjectLoad(bool Value) { FInProjectLoad = Value; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& Value);
    bool IsSkin() const { return FIsSkin; }
    void SetIsSkin(bool Value);
    bool IsRepository() const { return FIsRepository; }
    void SetIsRepository(bool Value);
    bool Temporary() const { return false; }
    bool HelpContextsChanged() const { return FHelpContextsChanged; }
    const QString& CurrentFilterBuilds() const { return FCurrentFilterBuilds; }
    void SetCurrentFilterBuilds(const QString& Value) { FCurrentFilterBuilds = Value; }
    // A project whose answers take precedence in lookups; none unless a caller sets it.
    IQZProjectStore* OverloadDAL() const { return FOverloadDAL; }
    void SetOverloadDAL(IQZProjectStore* Value) { FOverloadDAL = Value; }
    // The outermost master of a merged child project; the project itself otherwise.
    TQZProjectDescriptor* MasterProject() { return FMasterProject ? FMasterProject : this; }
    void SetMasterProject(TQZProjectDescriptor* Value) { FMasterProject = Value; }

    TQZXMLSource* StylesXMLSource() const { return FNSEnv->StylesSource(); }
    void SetStylesXMLSource(TQZXMLSource* Value) { FNSEnv->SetStylesSource(Value); }
    TQZXMLSource* ConfigXMLSource() const { return FNSEnv->ConfigSource(); }
    void SetConfigXMLSource(TQZXMLSource* Value) { FNSEnv->SetConfigSource(Value); }
    TQZXMLSource* HelpContextXMLSource() const { return FNSEnv->HelpCTXSource(); }
    void SetHelpContextXMLSource(TQZXMLSource* Value) { FNSEnv->SetHelpCTXSource(Value); }
    TQZXmlExporter* XMLWriter() const;

    // Empties the project before a store creates or reads one.
    void Clear();
    virtual void ClearChangedFlags();
    void ClearProjectXML();
    void CreateProjectXML();
    // Leaves one empty copy of the table of contents for a re-read to fill.
    void ClearCopyOfTOCs();

    // Frees the model collections ahead of the descriptor; nothing but destruction may follow.
    void ReleaseProjectStructure();

    // Preparation after a load; WithNamespaces goes on into the open child projects.
    void PrepareInternalStructure(bool WithNamespaces);
    void PrepareInternalLists(bool WithNamespaces);
    // Opens the store of every child project.
    void PrepareNamespaces(bool WithNamespaces);
    // A property for every registered default below APropSet (the root when null).
    void LoadDefaultProperties(TQZPropertyItem* APropSet);
    void PrepareSearchPath();
    void PrepareStatusList();
    void InternalCheckStyleParentage();
    void InternalClearFileMods();
    // The colour of a topic status; kNoColor when neither the overriding project nor this one knows it.
    qint32 GetColorFromStatus(const QString& AStatus) const;
    static constexpr qint32 kNoColor = 0x1FFFFFFF;
    // The overriding project's classes first, then the own.
    void FillStyleList(delphi::TStrings& AList, bool CopyObjects);
    void FillTableStyleList(delphi::TStrings& AList, bool CopyObjects);
    void FillImageStyleList(delphi::TStrings& AList, bool CopyObjects);

    // IQZProjectHost
    TQZDataAbstractionLayer* DAL() const override;
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsUpdating() const override { return FUpdateCount > 0; }
    TQZXMLSource* MainXMLSource() const override { return FNSEnv->MainXMLSource(); }
    TQZXMLSource* GetTOCXMLSource() override;
    TQZTopicRef* TableOfContents() const override;
    TQZTopicRef* MainTOCOf(TQZResolveKind AKind) const override;
    std::unique_ptr<TQZTopicRef> CreateTOCEntry(const QString& AName, TQZTopicInternalKind AKind) override;
    TQZTopicRef* AddTOCEntry(std::unique_ptr<TQZTopicRef> ARoot, TQZXmlProjectLoadMode ALoadMode) override;
    std::vector<TQZTopicRef*> MergedChildTOCs(TQZResolveKind AKind) override;
    TQZTopicRef* ResolveTopicRef(const QString& AHRef) override;
    TQZTopicRef* ResolveTopicRefEx(const QString& AHRef, TQZResolveKind AResolveKind) override;
    QString TopicIDToFileName(const QString& ATopicID) const override;
    IQZFile* FileGet(const QString& AFileName) override;
    IQZFile* GetTopicFile(const QString& ATopicID) override;
    bool TopicExists(const QString& ATopicID) override { return FindTopic(ATopicID) != nullptr; }
    void AddMatchedFile(const QString& AFileName, TQZProjectFileType AFileType,
                        const QString& ABuild) override;
    std::unique_ptr<TQZReadAheadScope> ReadAhead(const QStringList& AFileNames) override;
    bool VCSManualCheckOut() const override;
    QString ProjectName() const override;
    std::vector<TQZTopicRef*> TOCRoots() const override;
    TQZProjectFileItem* FindTopic(const QString& ATopicID) override;
    TQZProjectFileCollection& ProjectFiles() override { return *FProjectFiles; }
    TQZTopicInfoCacheEntry* GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh) override;
    void ClearTopicInfoByFileName(const QString& AFileName) override;
    bool SupportsVCS() const override;
    TQZSCCQueryStatus VCSStatus(const QString& AFileName) override;
    bool SvnIsOnline() const override;
    TQZSvnFileStatus SvnStatus(const QString& AFileName) override;
    bool TFSIsOnline() const override;
    TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) override;

    // Config values: the property tree by group and name; an empty value is never stored.
    TQZPropertyItem* FindProperty(const QString& AName) const;
    QString ProjectGetPropertyString(const QString& AName) const;
    QString GetAdminKey(const QString& AGroup, const QString& AName, const QString& ADefault) const;
    QString GetAdminKey(const QStringList& AGroups, const QString& AName, const QString& ADefault) const;
    bool AdminKeyExists(const QString& AGroup, const QString& AName) const;
    bool AdminKeyIsReadOnly(const QString& AGroup, const QString& AName) const;
    void SetAdminKey(const QString& AGroup, const QString& AName, const QString& AValue);
    void SetAdminKeyEx(const QString& AGroup, const QString& AName, const QString& AValue, bool AIsCData,
                       bool ATranslate);
    // The name is taken literally, dots included, below the group.
    void SetAdminKeyExFixed(const QString& AGroup, const QString& AName, const QString& AValue, bool AIsCData,
                            bool ATranslate);
    // Values of the current user, kept under "user.<user name>.<group>".
    void SetUserKey(const QString& AGroup, const QString& AName, const QString& AValue);
    QString GetUserKey(const QString& AGroup, const QString& AName, const QString& ADefault) const;
    void FillPropertyList(const QString& AGroup, delphi::TStrings& AList) const;
    QString GetCustomBuilds() const;
    QString GetCustomBuildNames() const;

    // Variables, the built-in ones and "<%name%>" references in a text.
    TQZVariableItem* FindVariable(const QString& AName) const;
    TQZVariableItem* AddVariable(const QString& AName);
    // An empty value removes the variable.
    void SetVariableValue(const QString& AName, const QString& AVarType, const QString& AValue);
    void FillVariableList(delphi::TStrings& AList) const;
    QString GetVariableValue(const QString& AName, const QString& ADefault) const;
    QString GetVariableValue(const QString& AName, const QString& ADefault,
                             const delphi::TFormatSettings& AFormatSettings) const;
    QString DoMergeProjectVariables(const QString& AText, int ALevel) const;
    TQZBuildEventItem* AddBuildEvent(const QString& AName);

    // Help-context numbers of topics and anchors.
    // The overriding project's numbers when it has any, else the own.
    QByteArray GetHelpContextOvl(const QString& ATopicID, const QString& AAnchorID) const;
    void AddHelpContext(const QString& ATopicID, const QString& AAnchorID, quint32 AContextNr);
    void AddHelpContext(const QString& AHRef, quint32 AContextNr);
    // Removes the topic's entries and those of its anchors.
    void DeleteHelpContext(const QString& ATopicID);
    // The numbers in the order they were added, joined by ","; empty when none.
    QByteArray GetHelpContext(const QString& ATopicID, const QString& AAnchorID) const;
    QString GetHelpContextTopic(quint32 AHelpContext) const;
    // The first free number from "project.autohelpstart" by "project.autohelpincrement"; 0 when none.
    quint32 GetNextHelpContext() const;
    qint32 GetHelpContextHash(const QString& ATopicID, const QString& AAnchorID) const;

private:
    TQZProjectDescriptor* OverloadProject() const;
    void CreateCollections();
    void BindToStore();
    void BindToMainSource();
    void HelpContextsChanging();
    void MarkMainSourceModified();
    // Built-in variables.
    QString ProjectVersionText() const;
    quint32 ProjectLCID() const;
    // Writing the project XML, by section.
    void WriteRootElement(TQZXmlExporter& AWriter);
    void WriteConfig();
    void WriteStyles(TQZXMLSource* AConfigSource);
    void WriteHelpContexts(TQZXMLSource* AConfigSource);
    void StoreSearchPath();
    void AddBookmarksOf(const TQZPropertyItem& ARoot);

    IQZProjectStore* FStore;
    QString FHelpName;
    bool FInProjectLoad = false;
    std::unique_ptr<TQZXMLSourceEnvironment> FNSEnv;
    TQZFileAccess FFileAccess;
    TQZTOCList FTOCList;
    TQZTOCList FCopyTOCList;
    std::unique_ptr<TQZProjectFileCollection> FProjectFiles;
    std::unique_ptr<TQZStyleClassCollection> FStyles;
    std::unique_ptr<TQZStyleClassCollection> FTableStyles;
    std::unique_ptr<TQZStyleClassCollection> FImageStyles;
    std::unique_ptr<TQZPropertyItem> FProperties;
    TQZStringList FSearchPath;
    TQZStringList FBookmarks;
    TQZStringList FHelpContexts;
    TQZStringList FTopicStatus;
    std::unique_ptr<TQZVariableCollection> FVariables;
    std::unique_ptr<TQZBuildEventCollection> FBuildEvents;
    std::unique_ptr<TQZNamespaceCollection> FNamespaces;
    std::unique_ptr<TQZHelpWindowCollection> FHelpWindows;
    std::unique_ptr<TQZExportTaskCollection> FExportTasks;
    TQZTopicInfoCacheList FTopicInfoCache;
    QString FVersion = QStringLiteral("2.2");
    bool FIsSkin = false;
    bool FIsRepository = false;
    bool FHelpContextsChanged = false;
    QString FCurrentFilterBuilds;
    IQZProjectStore* FOverloadDAL = nullptr;
    TQZProjectDescriptor* FMasterProject = nullptr;
    int FUpdateCount = 0;

    // Stored files by name, topic IDs and their counts.
public:
    IQZFile* FileGetExisting(const QString& AFileName) const;
    // qzrcOk for an existing file, otherwise the store's answer whether it may be written.
    TQZResultCode FileCreate(const QString& AFileName, IQZFile*& AFile);
    QString BaggageFileName(const QString& ABaggageName) const;
    IQZFile* GetBaggageFile(const QString& AFileName);
    // The overriding project's entry first, then the own.
    TQZProjectFileItem* FindExistingFile(const QString& AFileName, TQZProjectFileTypes AFilter);
    TQZProjectFileItem* FindExistingName(const QString& AName, TQZProjectFileTypes AFilter,
                                         bool WithoutExtension);
    TQZProjectFileItem* FindBaggage(const QString& ABaggageFile);
    bool BaggageExists(const QString& ABaggageFile) { return FindBaggage(ABaggageFile) != nullptr; }
    bool ProjectFileExists(const QString& AFileName);
    bool IsBaggageFile(const QString& AFileName);
    // The store whose project holds the file: the overriding project's, else the own; null when neither.
    IQZProjectStore* EvaluateDALOfFile(const QString& AFileName, TQZProjectFileTypes AFilter);
    // The overriding project, this project, then the open child projects in order.
    TQZProjectFileItem* VFindTopic(const QString& ATopicID);
    bool VTopicExists(const QString& ATopicID) { return VFindTopic(ATopicID) != nullptr; }
    TQZProjectFileItem* VFindBaggage(const QString& ABaggageFile);
    bool VBaggageExists(const QString& ABaggageFile) { return VFindBaggage(ABaggageFile) != nullptr; }
    // ADAL is set only when a project holds the file.
    bool VFindProjectFile(const QString& AFileName, IQZProjectStore*& ADAL);
    // The item takes the new name; a fresh item of the old name is marked deleted for the next commit.
    TQZResultCode FileRename(const QString& AOldFileName, const QString& ANewFileName);
    TQZResultCode FileSetCase(const QString& AFileName);
    // Stops at the first source file that cannot be read; the files copied so far stay.
    TQZResultCode CopyFilesTo(TQZProjectDescriptor& ADest,
                              const std::function<void(int AIndex, int ACount)>& AProgress);
    void ClearDeleteFileEntries();
    // Stored-file names and bare names of the entries of AFilter: the overriding project's first.
    void AssignFileList(TAnsiStrings& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignFileList(delphi::TStrings& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignFileListW(TQZStringList& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignKeyList(TAnsiStrings& AList, TQZProjectFileTypes AFilter);
    void AssignKeyList(delphi::TStrings& AList, TQZProjectFileTypes AFilter);
    void AssignKeyListW(TQZStringList& AList, TQZProjectFileTypes AFilter);
    // The bare names of the entries of AFilter, sorted, each once.
    void AssignKeyList2W(delphi::TStrings& AList, TQZProjectFileTypes AFilter);
    // Own entries only: names with their number of occurrences.
    void AssignKeyListCount(TQZStringList& AList, TQZProjectFileTypes AFilter);
    void AssignTopicIDCounts(QHash<QString, qint32>& ADictionary, TQZProjectFileTypes AFilter);
    // The files that all project-files entries hold, the open child projects' included.
    qint32 GetFileCount();
    // The project's folders, sorted, one a line ended by CR LF; empty without a store.
    QString GetPathList() const;

    QString GetNewTopicID(const QString& Value);
    void InternalLoadDuplicateFileIDCounts();
    // Counts are keyed by the file-name part, ignoring letter case.
    void AddTopicIDForCount(const QString& ATopicID);
    void RemoveTopicIDForCount(const QString& ATopicID);
    void ChangeTopicIDForCount(const QString& AOldTopicID, const QString& ANewTopicID);
    qint32 GetCountOfTopicID(const QString& ATopicID) const;
    bool CanModifyTopicID(const QString& TopicID);
    // Occurrences of a topic name among the topic entries, counted afresh.
    qint32 HasTopicIDDuplicates(const QString& ID);
    // A working copy of those counts for one comparison run.
    void TempBuildTopicIDDuplicates();
    qint32 TempHasTopicIDDuplicates(const QString& ID);
    void TempRemoveTopicIDFromDuplicates(const QString& ID);
    // Logs every topic name that more than one file holds.
    void InternalCheckDuplicateFileIDs();
    TQZTopicInfoCacheEntry* GetTopicInfoByFileName(const QString& AFileName, bool DoRefresh);
    void ClearTopicInfoByTopicID(const QString& ATopicID);
    // The entry of the old ID under the new one; a fresh evaluated entry when there was none.
    TQZTopicInfoCacheEntry* RenameTopicInfoByTopicID(const QString& ATopicID, const QString& ANewTopicID,
                                                     bool DoRefresh);

private:
    void FillTopicIDDuplicates(TQZStringList& AList);

    QHash<QString, qint32> FTopicIDCounts;
    std::unique_ptr<TQZStringList> FTempTopicIDDuplicates;

    // Tables of contents: searches in the main one or in all, the temporary copy and re-reads.
public:
    TQZImageList& TOCImages();
    void AssignTOCImages(const TQZImageList& AImages);
    bool TOCImagesAssigned() const { return FTOCImages && !FTOCImages->isEmpty(); }
    // Nodes of the main table of contents, merged child projects included.
    qint32 GetTOCCount();
    TQZTopicRef* FindTOCEntry(const QString& AID, bool ConsiderAllTOCs);
    bool ExistsTOCEntry(const QString& AID, bool ConsiderAllTOCs)
    {
        return FindTOCEntry(AID, ConsiderAllTOCs) != nullptr;
    }
    TQZTopicRef* FindTOCEntryByTopicID(const QString& ATopicID, TQZTopicDataTypes AFilter,
                                       bool ConsiderAllTOCs);
    bool ExistsTOCEntryByTopicID(const QString& ATopicID, TQZTopicDataTypes AFilter, bool ConsiderAllTOCs)
    {
        return FindTOCEntryByTopicID(ATopicID, AFilter, ConsiderAllTOCs) != nullptr;
    }
    // Null when ATOC is null.
    TQZTopicRef* FindTOCEntryByTopicIDEx(const QString& ATopicID, TQZTopicDataTypes AFilter,
                                         TQZTopicRef* ATOC);
    // One line per table of contents that holds the topic: its title, the node as object.
    void FillTOCEntryListByTopicID(const QString& ATopicID, TQZTopicDataTypes AFilter, bool ConsiderAllTOCs,
                                   delphi::TStrings& ATOCList);
    TQZTopicRefArray GetTOCEntryArrayByTopicID(const QString& ATopicID);
    // Searches of the main table of contents that enter merged child projects.
    TQZTopicRef* VFindTOCEntry(const QString& AID);
    TQZTopicRef* VFindTOCEntryByTopicID(const QString& ATopicID);
    TQZTopicRef* FindFirstNamespaceTOCEntry(const QString& ANamespaceName, bool ConsiderAllTOCs);
    bool ExistsNamespaceTOCEntry(const QString& ANamespaceName, bool ConsiderAllTOCs)
    {
        return FindFirstNamespaceTOCEntry(ANamespaceName, ConsiderAllTOCs) != nullptr;
    }
    // The default topic of AMainRef's table of contents, else the main one's, else "PROJECT.CONTENTS".
    QString GetDefaultTopicID(TQZTopicRef* AMainRef);
    // A full copy of the root with ID AID (the first root when none has it), to compare and merge into.
    TQZTopicRef* TempTOC() const { return FTempTOC.get(); }
    void TempCreateTOCCopy(qint64 AID, bool WithNamespaces);
    void TempFreeCopy(bool WithNamespaces);
    // Carries what the copy list holds as read from disk into the tables of contents; -1 for all.
    void RereadTOC(int ATOCIndex, bool WithNamespaces);
    void ClearTOCIDSets(bool WithNamespaces);
    // Marks the sources of the main table's nodes that a merge flagged as conflicts.
    void EvaluateResettedTOCIDs();
    // The store of the child project a reference "child::path" names, opened on demand.
    IQZProjectStore* ResolveDAL(const QString& AHRef);

private:
    std::vector<TQZTopicRef*> SearchRoots(bool ConsiderAllTOCs) const;
    void RereadOneTOC(int ATOCIndex);
    TQZNamespaceItem* NamespaceOfReference(const QString& AHRef);

    std::unique_ptr<TQZTopicRef> FTempTOC;
    std::unique_ptr<TQZImageList> FTOCImages;

    // Merged child projects.
public:
    // The item of the file, added under a free name when no item refers to it yet.
    TQZNamespaceItem* AddNamespace(const QString& FullFileName);
    // AItem unless it already holds that project: then a new item for the file, opened at once.
    TQZNamespaceItem* ModifyNamespace(TQZNamespaceItem* AItem, const QString& FullFileName);
    // The first match, each item's open child projects searched before the next item.
    TQZNamespaceItem* VFindNamespace(const QString& AName, TQZNamespaceFindMethod AFindMethod);
    TQZNamespaceItem* VFindNamespaceRecursive(const QString& AName, TQZNamespaceFindMethod AFindMethod);
    bool VNamespaceIncluded(const QString& AName, TQZNamespaceFindMethod AFindMethod)
    {
        return VFindNamespace(AName, AFindMethod) != nullptr;
    }
    // The descriptors of the child projects whose stores are open, in collection order.
    std::vector<TQZProjectDescriptor*> OpenChildProjects() const;

private:
    QString NamespaceReference(const QString& AFullFileName) const;
    QString FreeNamespaceName(const QString& AFullFileName);
    TQZNamespaceItem* AddNamespaceItem(const QString& AFullFileName);

    // The repository the project shares style classes, variables and custom builds with.
public:
    TQZRepositoryItem* RepositoryItem() const override { return FRepositoryItem; }
    // Unbinds from the current item's instances and binds to the new one's.
    void SetRepositoryItem(TQZRepositoryItem* Value) override;
    void SetRepositoryItemEx(TQZRepositoryItem* Value, bool MarkAsModified);
    // Empty without a repository.
    QString RepositoryName() const;
    TQZRepositoryStyleMode RepositoryStyleMode() const;
    bool CanContainLockedStyles() const;
    // What an open repository shares: its style classes, variables the project
    // lacks and custom builds the project lacks.
    void ApplyRepository();
    void ApplyRepositoryStyles();
    void ApplyRepositoryVariables();
    void ApplyRepositoryBuildTags();
    void UnbindStylesFromRepository();
    // The bound repository moved: it opens from there and is applied again.
    void RepositoryRebindFileName(const QString& ARepositoryFileName);
    // Leaves only the config values a repository project shares.
    void RemoveNonRepositoryProperties();

private:
    TQZProjectDescriptor* OpenRepositoryProject() const;
    void WriteRepository();

    TQZRepositoryItem* FRepositoryItem = nullptr;
};
