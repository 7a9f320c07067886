#pragma once

#include "core/QZStringList.h"
#include "core/delphi/FormatSettings.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZBuildEvents.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/model/QZPropertyItem.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZFileAccess.h"
#include "project/xml/QZXMLSourceEnvironment.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IQZProjectStore;
class TQZXmlExporter;

using TQZTOCList = std::vector<std::unique_ptr<TQZTopicRef>>;

// The in-memory project a store holds: the XML sources, the file-access hub
// and every model collection. The project reader fills it; it writes itself
// back as project XML.
class TQZProjectDescriptor : public IQZProjectHost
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
    TQZTopicInfoCacheList& TopicInfoCache() { return FTopicInfoCache; }
    const TQZTOCList& TOCList() const { return FTOCList; }
    const TQZTOCList& CopyOfTOCList() const { return FCopyTOCList; }
    TQZTopicRef* CopyOfTableOfContents() const;
    TQZStringList& SearchPath() { return FSearchPath; }
    TQZStringList& Bookmarks() { return FBookmarks; }
    TQZStringList& HelpContexts() { return FHelpContexts; }
    TQZStringList& TopicStatus() { return FTopicStatus; }

    const QString& HelpName() const { return FHelpName; }
    void SetHelpName(const QString& Value) { FHelpName = Value; }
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

    // Preparation after a load.
    void PrepareInternalStructure(bool WithNamespaces);
    void PrepareInternalLists(bool WithNamespaces);
    void PrepareSearchPath();
    void PrepareStatusList();
    void InternalCheckStyleParentage();
    void InternalClearFileMods();
    // The colour of a topic status; kNoColor when the project does not know it.
    qint32 GetColorFromStatus(const QString& AStatus) const;
    static constexpr qint32 kNoColor = 0x1FFFFFFF;
    void FillStyleList(delphi::TStrings& AList, bool CopyObjects)
    {
        FStyles->FillStyleList(AList, CopyObjects);
    }
    void FillTableStyleList(delphi::TStrings& AList, bool CopyObjects)
    {
        FTableStyles->FillStyleList(AList, CopyObjects);
    }
    void FillImageStyleList(delphi::TStrings& AList, bool CopyObjects)
    {
        FImageStyles->FillStyleList(AList, CopyObjects);
    }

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
    bool VCSManualCheckOut() const override;
    QString ProjectName() const override;
    std::vector<TQZTopicRef*> TOCRoots() const override;
    TQZProjectFileItem* FindTopic(const QString& ATopicID) override;
    TQZProjectFileCollection& ProjectFiles() override { return *FProjectFiles; }
    TQZTopicInfoCacheEntry* GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh) override;
    void ClearTopicInfoByFileName(const QString& AFileName) override;
    bool SupportsVCS() const override { return false; }
    TQZSCCQueryStatus VCSStatus(const QString& AFileName) override;
    bool SvnIsOnline() const override { return false; }
    TQZSvnFileStatus SvnStatus(const QString& AFileName) override;
    bool TFSIsOnline() const override { return false; }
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
    TQZTopicInfoCacheList FTopicInfoCache;
    QString FVersion = QStringLiteral("2.2");
    bool FIsSkin = false;
    bool FIsRepository = false;
    bool FHelpContextsChanged = false;
    QString FCurrentFilterBuilds;
    int FUpdateCount = 0;

    // Stored files by name, topic IDs and their counts.
public:
    IQZFile* FileGetExisting(const QString& AFileName) const;
    // qzrcOk for an existing file, otherwise the store's answer whether it may be written.
    TQZResultCode FileCreate(const QString& AFileName, IQZFile*& AFile);
    QString BaggageFileName(const QString& ABaggageName) const;
    IQZFile* GetBaggageFile(const QString& AFileName);
    TQZProjectFileItem* FindBaggage(const QString& ABaggageFile);
    bool BaggageExists(const QString& ABaggageFile) { return FindBaggage(ABaggageFile) != nullptr; }
    bool ProjectFileExists(const QString& AFileName);
    bool IsBaggageFile(const QString& AFileName);
    // The item takes the new name; a fresh item of the old name is marked deleted for the next commit.
    TQZResultCode FileRename(const QString& AOldFileName, const QString& ANewFileName);
    TQZResultCode FileSetCase(const QString& AFileName);
    // Stops at the first source file that cannot be read; the files copied so far stay.
    TQZResultCode CopyFilesTo(TQZProjectDescriptor& ADest,
                              const std::function<void(int AIndex, int ACount)>& AProgress);
    void ClearDeleteFileEntries();
    // The bare names of the entries of AFilter, sorted, each once.
    void AssignKeyList2W(delphi::TStrings& AList, TQZProjectFileTypes AFilter);
    // The files that all project-files entries hold.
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

private:
    void FillTopicIDDuplicates(TQZStringList& AList);

    QHash<QString, qint32> FTopicIDCounts;
    std::unique_ptr<TQZStringList> FTempTopicIDDuplicates;
};
