#pragma once

#include "controls/data/QZProjectBaseInfo.h"
#include "core/QZViewInterfaces.h"
#include "project/model/QZTopicRefTypes.h"
#include "project/model/QZVersionControlTypes.h"

#include <memory>

class TQZProjectFilesInfo;
class TQZTopicInfoCacheEntry;
class TQZTopicRef;

// One node of a table of contents as a data info: a chapter, a topic entry, an entry for
// a topic of another project, a script or web link, or a navigation reference that stands
// for a table of contents of a merged child project. Its children mirror the node's.
class TQZTOCInfo : public TQZProjectBaseInfo,
                   public IQZTopicRefReference,
                   public IQZXMLSourceContainer,
                   public IQZVCSFileName,
                   public IQZTopicFileDragDestination,
                   public IQZTopicFileReference,
                   public IQZTopicEvalReadOnlyState
{
public:
    TQZTOCInfo();
    ~TQZTOCInfo() override;

    std::unique_ptr<TQZDataInfo> NewInstance() const override { return std::make_unique<TQZTOCInfo>(); }
    bool ClassIncludes(const TQZDataInfo& AOther) const override
    {
        return dynamic_cast<const TQZTOCInfo*>(&AOther) != nullptr;
    }

    TQZTopicRef* TopicRef() const { return FTopicRef; }
    void SetTopicRef(TQZTopicRef* Value);
    // The top node of a whole table of contents.
    bool MainEntry() const { return FMainEntry; }
    void SetMainEntry(bool Value) { FMainEntry = Value; }
    bool IsNavRefConnector() const { return FIsNavRefConnector; }
    bool IsTOCEntry() const;
    const QString& FilterCommand() const { return FFilterCommand; }

    // The navigation connector this entry of a merged child project is shown under.
    TQZTOCInfo* GetParentNavRef() const;
    std::unique_ptr<TQZTOCInfo> CreateEntry(TQZTopicRef* AItem, bool AutoResolveNavRef, int APosition);
    // Brings the children into the order and number of the node's children.
    void RebuildSubDataFromItem(bool Recursive, bool DoRefresh);

    bool CanInsertNew();
    bool CanInsertAfter();
    bool CanInsertChild();
    bool CanMoveUp();
    bool CanMoveLeft();
    bool CanMoveDown();
    bool CanMoveRight();
    bool CanSort(TQZSortOrder ASortOrder);
    void DoMoveUp(void* Sender);
    void DoMoveLeft(void* Sender);
    void DoMoveDown(void* Sender);
    void DoMoveRight(void* Sender);
    void DoSortAscending(void* Sender);
    void DoSortDescending(void* Sender);
    // Drops this entry on the data info of ADestRef in the way AMode says.
    void MoveToReference(TQZTopicRef* ADestRef, TQZDropMode AMode);

    TQZSCCQueryStatus GetVCSStatus(bool RefreshStatus);
    TQZSvnFileStatus GetSvnStatus();
    TQZTFSChangeTypes GetTFSChangeType(bool RefreshStatus);
    bool CanVCSCommand(TQZDataInfoCommand ACommand);
    bool DoVCSCommand(TQZDataInfoCommand ACommand);

    // A copy of the entry with its children and new ids for another project or source;
    // with WithTopicSource the topic files are duplicated too.
    std::unique_ptr<TQZTOCInfo> CreateCopySource(TQZDataAbstractionLayer* ADestDAL, TQZXMLSource* ADestSource,
                                                 bool WithTopicSource);
    std::unique_ptr<TQZDataInfo> CreateCopy() override;
    // Leaves every parent and takes the node out of its owner, keeping it for a new place.
    void UnbindFromParent(void* AData);

    // IQZTopicRefReference
    TQZTopicRef* GetTopicRef() const override { return FTopicRef; }
    // IQZXMLSourceContainer
    TQZXMLSource* GetXMLSource() override;
    // IQZVCSFileName
    QString GetVCSFileNames() override;
    // IQZTopicFileDragDestination
    QString TopicLink() override;
    QString TopicCaption() override;
    bool IsTopicFile() override { return true; }
    // IQZTopicFileReference
    QString TopicName() override;
    IQZFile* TopicFile() override;
    void EvalReadOnlyState() override { UpdatePermissions(); }

    TQZDataInfoType GetDataInfoType() override;
    QString GetDataClassName() override { return QStringLiteral("TQZTOCInfo"); }
    QString GetTreeText() override { return GetListColumns(0); }
    int GetListHeaderCount() override { return 2; }
    QString GetListHeaders(int AIndex) override;
    int GetListHeaderWidths(int AIndex) override;
    QString GetListColumns(int AIndex) override;
    delphi::Variant GetListSortColumns(int AIndex) override { return GetListColumns(AIndex); }
    bool GetListColumnCanEdit(int AIndex) override;
    // Renames the entry; a table of contents takes a new title, refusals are reported to
    // the project's message handlers.
    void SetColumnValue(const QString& AValue, int Column) override;
    QString GetMarkText() override;
    int GetImageIndex() override;
    int GetSelectedIndex() override;
    int GetSpecialImageIndex(bool HasChildren, bool IsSelected, bool IsExpanded) override;
    int GetSubDataCountPreview() override;
    TQZIntegerArray GetAdditionalImages() override;
    int GetOverlayIndex() override;
    int GetOverlayIndex2() override;
    void SetTreeDisplayStyles(TQZTreeDisplayRec& AStyles) override;
    QString GetInformation() override;
    QString GetDetailClassName() override;
    bool GetHasStaticEditor() override { return true; }
    bool AutoExpand() override { return FIsNavRefConnector; }
    bool IncrementIndent() override { return !FIsNavRefConnector; }
    QString ExternalBookmark() override;
    bool GetCommandEnabled(TQZDataInfoCommand Command) override;
    TQZDataInfoCommandSet CommandEnumerate() override;
    bool CommandExecute(TQZDataInfoCommand Command) override;
    bool Delete(void* Sender, int AOpenMode) override;
    TQZAcceptMode AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                             TQZDropMode ADropMode) override;
    bool DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                TQZDropMode ADropMode) override;
    void ReloadData() override;
    void BroadcastCMD(TQZDataInfo* ASender, const QString& ACommand, void* AData) override;

protected:
    void UpdateBookmark() override;
    void BuildSubData(bool AReread) override;
    void UpdatePermissions() override;
    void ProjectReleased() override;

private:
    // The node whose children this entry shows: a navigation reference's target.
    TQZTopicRef* SourceNode() const;
    TQZDataInfo* AddEntry(TQZTopicRef* ANode, int AIndex, TQZDataAbstractionLayer* AStore);
    void ApplyPermissions(bool ACheckTOC);
    // Whether the flag of the default topic changed.
    bool UpdateDefaultTopic();
    bool Modifiable() const;
    TQZTopicInfoCacheEntry* TopicInfo(bool ARefresh = false) const;
    bool EvaluateFilter(const QString& ACommand) const;
    // Puts the node (kept since it left its owner, or still in place) into AOwner at AIndex.
    void BindNodeInto(TQZTopicRef* AOwner, int AIndex, TQZXMLSource* ASource);
    QString ColumnText(int AIndex);
    TQZAcceptMode AcceptDragged(TQZDataInfoStore& ADIStore, const TShiftState& Shift) const;
    bool DropTopicFiles(TQZDataInfoStore& ADIStore, TQZDataInfo*& SelectDataInfo, TQZDropMode ADropMode);
    bool DropEntries(TQZDataInfoStore& ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                     TQZDropMode ADropMode);
    // A new node for a topic file of this project, filled from the file.
    TQZTopicRef* InsertTopicFileNode(TQZTopicRef* AOwner, int AIndex, const QString& ATopicID);
    void TakeTopicFile(TQZProjectFilesInfo& AFile);
    void Progress(int APosition, int AMaximum);

    bool FMainEntry = false;
    TQZTopicRef* FTopicRef = nullptr;
    // The node while no table of contents owns it: a copy not placed yet, or an entry
    // between leaving its owner and being bound into another.
    std::unique_ptr<TQZTopicRef> FDetachedRef;
    int FImageIndex3;
    int FOverlayIndex;
    int FImageIndexConnector;
    int FImageIndexConnectorError;
    int FSelectedIndex3;
    bool FIsNavRefConnector = false;
    QString FFilterCommand;
    bool FTempIsDefault = false;
};
