#pragma once

#include "controls/data/QZProjectBaseInfo.h"
#include "controls/data/QZProjectDataInfos.h"
#include "core/QZViewInterfaces.h"
#include "project/model/QZVersionControlTypes.h"

class IQZFile;
class TQZProjectFileItem;
class TQZTopicInfoCacheEntry;
class TQZXMLSource;

// The files of a project as a data-info tree: a root (all files, topic files or baggage
// files), one folder per project-files entry, one entry per file.
class TQZProjectFilesInfo : public TQZProjectBaseInfo,
                            public IQZVCSFileName,
                            public IQZTopicFileDragDestination,
                            public IQZTopicFileReference,
                            public IQZTopicEvalReadOnlyState
{
public:
    TQZProjectFilesInfo();
    ~TQZProjectFilesInfo() override;

    std::unique_ptr<TQZDataInfo> NewInstance() const override
    {
        return std::make_unique<TQZProjectFilesInfo>();
    }
    bool ClassIncludes(const TQZDataInfo& AOther) const override
    {
        return dynamic_cast<const TQZProjectFilesInfo*>(&AOther) != nullptr;
    }

    const QString& FolderName() const { return FFolderName; }
    void SetFolderName(const QString& Value) { FFolderName = Value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    TQZProjectFilesDisplayType DisplayType() const { return FDisplayType; }
    void SetDisplayType(TQZProjectFilesDisplayType Value);
    TQZProjectFileItem* ProjectFileItem() const { return FProjectFileItem; }
    void SetProjectFileItem(TQZProjectFileItem* Value);
    IQZFile* FileItem() const { return FFileItem; }
    TQZProjectFilesTypeFilter ProjectFileFilter() const { return FProjectFileFilter; }
    void SetProjectFileFilter(TQZProjectFilesTypeFilter Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool BrokenFile() const { return FBrokenFile; }
    const QString& FilterCommand() const { return FFilterCommand; }
    // The filter itself, or for a folder the kind of its entry's files.
    TQZProjectFilesTypeFilter FolderKind() const;
    // Folder and name of a file entry; empty for others.
    QString FullFileName() const;
    // A file entry of a topic entry (the drag-destination interface's IsTopicFile answers
    // for every file).
    bool IsTopicFileEntry() const;

    // Brings the children into the order and number the project has now.
    void RebuildSubDataFromItem(bool ARecursive, bool ADoRefresh);
    void EvalBrokenLink();
    std::unique_ptr<TQZProjectFilesInfo> CreateEntry(const QString& APath, const QString& AFileName,
                                                     TQZProjectFileItem* AItem);
    std::unique_ptr<TQZProjectFilesInfo> CreateFolder(const QString& APath, const QString& AFolderName,
                                                      TQZProjectFileItem* AItem);
    // A copy of the file in another project, "_2", "_3" ... before the extension while the
    // name is taken there; null when the file cannot be read or written.
    std::unique_ptr<TQZProjectFilesInfo> CreateCopySource(TQZDataAbstractionLayer* ADestDAL,
                                                          const QString& ADestPath, TQZXMLSource* ADestSource,
                                                          TQZProjectFileType AFileType);

    TQZSCCQueryStatus GetVCSStatus(bool RefreshStatus);
    bool CanVCSCommand(TQZDataInfoCommand ACommand);
    bool DoVCSCommand(TQZDataInfoCommand ACommand);

    // IQZVCSFileName
    QString GetVCSFileNames() override { return FullFileName(); }
    // IQZTopicFileDragDestination
    QString TopicLink() override;
    QString TopicCaption() override;
    bool IsTopicFile() override;
    // IQZTopicFileReference
    QString TopicName() override;
    IQZFile* TopicFile() override;
    void EvalReadOnlyState() override { UpdatePermissions(); }

    TQZDataInfoType GetDataInfoType() override;
    QString GetDataClassName() override { return QStringLiteral("TQZProjectFilesInfo"); }
    QString GetTreeText() override;
    int GetListHeaderCount() override;
    QString GetListHeaders(int AIndex) override;
    int GetListHeaderWidths(int AIndex) override;
    TQZGroupInfo GetListHeaderGroupInfos(int AIndex) override;
    QString GetListColumns(int AIndex) override;
    delphi::Variant GetListSortColumns(int AIndex) override;
    TQZGroupValues GetListGroupColumnValues(int AIndex) override;
    QString GetMarkText() override;
    int GetSubDataCountPreview() override;
    bool GetSubDataGroupable() override;
    int GetImageIndex() override;
    int GetSelectedIndex() override;
    int GetOverlayIndex() override;
    int GetOverlayIndex2() override;
    void SetTreeDisplayStyles(TQZTreeDisplayRec& AStyles) override;
    QString GetDetailClassName() override;
    bool GetHasStaticEditor() override { return true; }
    QString ExternalBookmark() override;
    QString GetInformation() override;
    void ReloadData() override;
    bool Delete(void* Sender, int AOpenMode) override;
    TQZAcceptMode AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                             TQZDropMode ADropMode) override;
    bool DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                TQZDropMode ADropMode) override;
    TQZDataInfoCommandSet CommandEnumerate() override;
    bool CommandExecute(TQZDataInfoCommand Command) override;
    void BroadcastCMD(TQZDataInfo* ASender, const QString& ACommand, void* AData) override;

protected:
    void UpdateBookmark() override;
    void BuildSubData(bool AReread) override;
    void UpdatePermissions() override;
    void ProjectReleased() override;

private:
    // The expected children of a root or folder: names with the entry that holds them.
    QList<std::pair<QString, TQZProjectFileItem*>> ExpectedChildren();
    bool PassesFileType(const TQZProjectFileItem& AItem) const;
    // The topic info cache's entry of a topic file; null for others.
    TQZTopicInfoCacheEntry* TopicInfo(bool ARefresh = false);
    bool EvaluateFilter(const QString& ACommand);
    void ReleaseEntry();
    QDateTime LastModified();
    TQZAcceptMode AcceptOne(TQZDataInfo* ADragged) const;

    int FTopicIndex;
    int FBaggageIndex;
    int FFolderClosedTopicIndex;
    int FFolderClosedBaggageIndex;
    int FFolderOpenTopicIndex;
    int FFolderOpenBaggageIndex;
    QString FFilterCommand;
    QString FFolderName;
    TQZProjectFilesDisplayType FDisplayType = pdtRoot;
    QString FFileName;
    TQZProjectFileItem* FProjectFileItem = nullptr;
    IQZFile* FFileItem = nullptr;
    TQZProjectFilesTypeFilter FProjectFileFilter = pffAll;
    QString FCaption;
    bool FBrokenFile = false;
};
