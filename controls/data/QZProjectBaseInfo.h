#pragma once

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataInfoInterfaces.h"
#include "core/QZViewInterfaces.h"

#include <memory>

class TQZProjectDescriptor;

enum TQZNodeVisibleMode
{
    qznvmDefault,
    qznvmOverrideVisible,
    qznvmOverrideHidden
};

// A data info over one open project store: lazy sub data, modified and new flags, update
// nesting, permissions from the store and the requests an editor acts on. When the store
// closes, the data info lets go of it and of everything of its project.
class TQZProjectBaseInfo : public TQZDataInfo, public IQZDALConnector, public IQZEditorBinding
{
public:
    TQZProjectBaseInfo();
    ~TQZProjectBaseInfo() override;

    // A new data info of class T over the store, in the display mode.
    template <class T>
    static std::unique_ptr<T> CreateEx(TQZDataAbstractionLayer* ADAL, TQZDisplayMode ADisplayMode)
    {
        auto info = std::make_unique<T>();
        info->SetDAL(ADAL);
        info->SetDisplayMode(ADisplayMode);
        info->BookmarkChanged();
        return info;
    }

    std::unique_ptr<TQZDataInfo> NewInstance() const override
    {
        return std::make_unique<TQZProjectBaseInfo>();
    }
    bool ClassIncludes(const TQZDataInfo& AOther) const override
    {
        return dynamic_cast<const TQZProjectBaseInfo*>(&AOther) != nullptr;
    }

    // IQZDALConnector
    TQZDataAbstractionLayer* GetDAL() const override { return FDAL; }
    void SetDAL(TQZDataAbstractionLayer* Value) override;
    TQZDataAbstractionLayer* DAL() const { return FDAL; }

    // IQZEditorBinding
    void BeginUpdate() override { ++FUpdateCount; }
    void EndUpdate() override;
    // An editor saves on nmCommand with 1, deletes on 2 and reloads on nmReload.
    void RequestSave() override;
    void RequestDelete() override;
    void RequestReload() override;
    void Modify(bool Value) override { FModified = Value; }
    bool GetIsModified() const override { return FModified; }
    bool GetIsNew() const override { return FNew; }

    void SetToNew() { FNew = true; }
    bool IsSubStructure() const { return FIsSubStructure; }
    void SetIsSubStructure(bool Value) { FIsSubStructure = Value; }
    TQZNodeVisibleMode VisibleMode() const { return FVisibleMode; }
    void SetVisibleMode(TQZNodeVisibleMode Value) { FVisibleMode = Value; }
    void LockChildren() { ++FLockChildren; }
    void UnlockChildren() { --FLockChildren; }

    // Holds a new child (the survivor of its registration) at NewIndex, or moves a child
    // there; an index outside the list appends.
    [[nodiscard]] TQZDataInfo* _AddDI(std::unique_ptr<TQZDataInfo> Value, int NewIndex);
    TQZDataInfo* _AddDI(TQZDataInfo* Value, int NewIndex);
    // Appends and shows the child in an explorer window.
    TQZDataInfo* _AddAndDisplayDI(std::unique_ptr<TQZDataInfo> Value);
    void RereadSubData() { BuildSubData(true); }
    virtual QString GetVCSFileNames() { return QString(); }
    virtual QString ExternalBookmark() { return QStringLiteral("Project"); }

    // Raises the assertion "Internal error: DataAbstractionLayer is not assigned" without a
    // store.
    void ReadSubData(void* AUserData) override;
    void ReleaseSubData(bool AForceReread) override;
    void DataNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData) override;
    void RefreshAll(TQZNotifyMode ANotifyMode, void* AData) override;
    void BroadcastCMD(TQZDataInfo* ASender, const QString& ACommand, void* AData) override;
    bool IsActive() override;

    TQZDataInfoType GetDataInfoType() override { return ditProjectBaseInfo; }
    QString GetDataClassName() override { return QStringLiteral("TQZProjectBaseInfo"); }
    QString GetTreeText() override;
    QString GetListHeaders(int AIndex) override;
    int GetListHeaderWidths(int AIndex) override;
    QString GetListColumns(int AIndex) override;
    int GetImageIndex() override;
    int GetSelectedIndex() override;
    bool GetVisible() override;
    QString GetDetailClassName() override { return QStringLiteral("TfrmProjectEditor"); }
    TQZDataInfoCommandSet CommandEnumerate() override { return {qzcExplore}; }
    bool CommandExecute(TQZDataInfoCommand Command) override;
    TQZAcceptMode AcceptDrag(TQZDataInfoStore*, const TShiftState&, TQZDropMode) override
    {
        return qzamNoDrag;
    }
    bool DoDrag(TQZDataInfoStore*, TQZDataInfo*&, const TShiftState&, TQZDropMode) override { return false; }
    QString GetInformation() override { return QString(); }

protected:
    void UpdateBookmark() override;
    virtual void DALAssigned() {}
    // Creates the children; AReread tells a second build from the first.
    virtual void BuildSubData(bool) {}
    virtual void UpdateEnded() {}
    virtual void UpdatePermissions();
    // The project is gone: references into it are cleared.
    virtual void ProjectReleased() {}
    // The store's project; raises the store assertion without a store.
    TQZProjectDescriptor& Project() const;
    bool ProjectCanModify() const;
    void RequireDAL() const;
    // The width saved for the kind, else ADefault at the screen resolution.
    int SavedOrDefaultWidth(int AIndex, int ADefault);

    bool FDataRead = false;
    bool FVisible = true;
    int FFolderOpen;
    int FFolderClosed;
    int FImageIndex2;
    int FSelectedIndex2;

private:
    friend class TQZStoreBindings;

    TQZDataInfo* ChildTwin(const TQZDataInfo& AInfo) const;
    TQZDataInfo* PlaceNewChild(TQZDataInfo* AHeld, int NewIndex);

    bool FModified = false;
    bool FNew = false;
    int FUpdateCount = 0;
    TQZDataAbstractionLayer* FDAL = nullptr;
    int FLockChildren = 0;
    bool FIsSubStructure = false;
    TQZNodeVisibleMode FVisibleMode = qznvmDefault;
};
