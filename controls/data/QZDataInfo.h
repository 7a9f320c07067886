#pragma once

#include "controls/data/QZDataNotify.h"
#include "controls/data/QZDataSystemTypes.h"
#include "core/QZNamedValues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TQZDataInfoStore;
class TQZDataRegistrationList;
class TQZPopupMenu;

using TDataInfoAcceptDragEvent =
    std::function<void(TQZDataInfo* ASender, TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                       TQZDropMode ADropMode, TQZAcceptMode& Accept)>;
using TDataInfoDoDragEvent =
    std::function<void(TQZDataInfo* ASender, TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo,
                       const TShiftState& Shift, TQZDropMode ADropMode, bool& AResult)>;

// One thing a data view can show (a project, a table of contents or one of its entries, a
// folder of project files, a file) with every answer a tree, list or detail view asks of
// it. No form owns a data info: its holders keep notify entries on it, and the
// registration list keeps one data info per bookmark and frees it when the last holder
// has gone and no lock is left. Until the first holder registers it, its creator owns it
// through a unique_ptr.
class TQZDataInfo
{
public:
    TQZDataInfo();
    virtual ~TQZDataInfo();
    TQZDataInfo(const TQZDataInfo&) = delete;
    TQZDataInfo& operator=(const TQZDataInfo&) = delete;

    // A new instance of the same class, with no holders.
    virtual std::unique_ptr<TQZDataInfo> NewInstance() const { return std::make_unique<TQZDataInfo>(); }
    // A new instance of the same class with the identity fields of this one.
    std::unique_ptr<TQZDataInfo> Clone() const;
    // Whether AOther is of this data info's class or of a class derived from it.
    virtual bool ClassIncludes(const TQZDataInfo&) const { return true; }
    virtual void Assign(const TQZDataInfo& Source);

    int DataID() const { return FID; }
    const QString& DataClassName() const { return Extras().DataClassName; }
    void SetDataClassName(const QString& Value) { WritableExtras().DataClassName = Value; }
    const QString& Bookmark() const { return FBookmark; }
    void SetBookmark(const QString& Value);
    void BookmarkChanged() { UpdateBookmark(); }
    bool Registered() const { return FRegistered; }
    bool Destroyed() const { return FDestroyed; }

    TQZDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TQZDisplayMode Value);
    int DisplayTag() const { return FDisplayTag; }
    void SetDisplayTag(int Value) { FDisplayTag = Value; }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    int TempTag() const { return FTempTag; }
    void SetTempTag(int Value) { FTempTag = Value; }
    int AdditionalMode() const { return FAdditionalMode; }
    void SetAdditionalMode(int Value) { FAdditionalMode = Value; }
    const QString& TextTag() const { return Extras().TextTag; }
    void SetTextTag(const QString& Value) { WritableExtras().TextTag = Value; }
    const QString& ReportCaption() const { return Extras().ReportCaption; }
    void SetReportCaption(const QString& Value) { WritableExtras().ReportCaption = Value; }
    const QString& Homepage() const { return Extras().Homepage; }
    void SetHomepage(const QString& Value) { WritableExtras().Homepage = Value; }
    const QString& URL() const { return Extras().URL; }
    void SetURL(const QString& Value) { WritableExtras().URL = Value; }
    const QStringList& Parameters() const { return Extras().Parameters; }
    void SetParameters(const QStringList& Value) { WritableExtras().Parameters = Value; }
    QStringList& TextProperties() { return WritableExtras().TextProperties; }
    bool AutoActivate() const { return FAutoActivate; }
    void SetAutoActivate(bool Value) { FAutoActivate = Value; }
    bool StandardDrag() const { return FStandardDrag; }
    void SetStandardDrag(bool Value) { FStandardDrag = Value; }
    bool ManualSortEnabled() const { return FManualSortEnabled; }
    void SetManualSortEnabled(bool Value) { FManualSortEnabled = Value; }
    const QString& DragGroupName() const { return Extras().DragGroupName; }
    void SetDragGroupName(const QString& Value) { WritableExtras().DragGroupName = Value; }
    TQZPermissions Permissions() const { return FPermissions; }
    void SetPermissions(TQZPermissions Value) { FPermissions = Value; }
    void* DataObject() const { return FDataObject; }
    void SetDataObject(void* Value) { FDataObject = Value; }
    // Made on first use.
    const IQZNamedValues& NamedValues() const;
    const std::function<void(TQZDataInfo*)>& OnPopup() const { return Extras().OnPopup; }
    void SetOnPopup(std::function<void(TQZDataInfo*)> Value) { WritableExtras().OnPopup = std::move(Value); }
    void SetOnAcceptDrag(TDataInfoAcceptDragEvent Value) { WritableExtras().OnAcceptDrag = std::move(Value); }
    void SetOnDoDrag(TDataInfoDoDragEvent Value) { WritableExtras().OnDoDrag = std::move(Value); }
    // A free text for views.
    const QString& DisplayText() const { return Extras().DisplayText; }
    void SetDisplayText(const QString& Value) { WritableExtras().DisplayText = Value; }

    // Lifetime.
    void Lock() { ++FLockCount; }
    // Raises "unlock count exceeds lock count!" below 0; at 0 a data info nobody holds any
    // more is freed.
    void Unlock();
    bool IsLocked() const { return FLockCount > 0; }
    int LockCount() const { return FLockCount; }

    // Notify entries: appended without a duplicate test, removed by method and data.
    void RegisterNotify(TQZDataNotify ANotify);
    void UnRegisterNotify(const TQZDataNotifyEvent& ANotify, const void* AData);
    int GetNotifyCount() const { return int(FNotifyList.size()); }
    TQZDataNotify* GetNotify(int AIndex);

    // Children and parents.
    const QList<TQZDataInfo*>& DataList() const { return FDataList; }
    int Index() const;
    int SubDataIndex(const TQZDataInfo* ADataInfo) const { return int(FDataList.indexOf(ADataInfo)); }
    bool HasParent(const TQZDataInfo* AParentInfo) const { return FParentList.contains(AParentInfo); }
    void AddParent(TQZDataInfo* AParent);
    void RemoveParent(TQZDataInfo* AParent);
    TQZDataInfoArray GetParentArray() const;
    void MoveChild(int CurIndex, int NewIndex, bool DoNotification);
    void MoveMySelf(int CurIndex, int NewIndex, bool DoNotification);

    // Columns 1 and above keep their own images; 0 is the image index.
    int GetListColumnImages(int AIndex);
    void SetListColumnImages(int AIndex, int Value);

    // Runs the click handler of the popup menu's main item.
    void DoMainVerb(TQZViewMode AViewMode, void* Sender, int AOpenMode);

    // The virtual interface views and holders ask.
    virtual bool GetSupportsRefresh() { return true; }
    virtual QByteArray GetDataClass() { return QByteArrayLiteral("undefined"); }
    virtual QString GetDataClassCaption() { return QString(); }
    virtual bool GetVisible() { return true; }
    virtual TQZPopupMenu* GetPopupMenu(TQZViewMode) { return nullptr; }
    virtual TQZViewModes GetViewsAllowed() { return {}; }
    virtual TQZPreferedViewType GetPreferedViewType() { return pvtUndefined; }
    virtual QString GetTreeText() { return FTreeText; }
    virtual void SetTreeText(const QString& Value) { FTreeText = Value; }
    virtual bool GetTreeTextEditingEnabled() { return false; }
    virtual QString GetPreviewText() { return Extras().PreviewText; }
    virtual void SetPreviewText(const QString& Value) { WritableExtras().PreviewText = Value; }
    virtual int GetListHeaderCount() { return 1; }
    virtual QString GetListHeaders(int) { return QString(); }
    virtual int GetListHeaderWidths(int AIndex);
    virtual TQZGroupInfo GetListHeaderGroupInfos(int) { return {}; }
    virtual QString GetListColumns(int) { return GetTreeText(); }
    virtual delphi::Variant GetListSortColumns(int) { return {}; }
    virtual TQZGroupValues GetListGroupColumnValues(int) { return {}; }
    virtual TAlignment GetListColumnAlign(int) { return taLeftJustify; }
    virtual TQZFormatRec GetListColumnFormat(int) { return {}; }
    virtual bool GetListColumnCanEdit(int) { return false; }
    virtual QString GetDetailClassName() { return Extras().DetailClassName; }
    virtual void SetDetailClassName(const QString& Value) { WritableExtras().DetailClassName = Value; }
    virtual QString GetInformation() { return QStringLiteral("Welcome to Quorvel"); }
    virtual QString GetInfoByName(const QString& AName);
    virtual TQZDataInfoType GetDataInfoType() { return ditUndefined; }
    virtual bool GetSubDataGroupable() { return false; }
    virtual int GetDefaultGroupIndex() { return FDefaultGroupIndex; }
    virtual void SetDefaultGroupIndex(int Value) { FDefaultGroupIndex = Value; }
    virtual int GetImageIndex() { return FImageIndex; }
    virtual int GetSelectedIndex() { return FSelectedIndex; }
    virtual int GetOverlayIndex() { return FOverlayIndex; }
    virtual int GetOverlayIndex2() { return FOverlayIndex2; }
    virtual void SetImageIndex(int Value) { FImageIndex = Value; }
    virtual void SetSelectedIndex(int Value) { FSelectedIndex = Value; }
    virtual void SetOverlayIndex(int Value) { FOverlayIndex = Value; }
    virtual void SetOverlayIndex2(int Value) { FOverlayIndex2 = Value; }
    virtual int GetSubDataCountPreview() { return int(FDataList.size()); }
    virtual int GetSubDataCount() { return int(FDataList.size()); }
    virtual TQZDataInfo* GetSubData(int AIndex);
    virtual bool GetCommandAvailable(TQZDataInfoCommand Command)
    {
        return CommandEnumerate().Contains(Command);
    }
    virtual bool GetCommandEnabled(TQZDataInfoCommand) { return false; }
    virtual std::unique_ptr<TQZDataInfo> CreateCopy() { return nullptr; }
    virtual std::unique_ptr<TQZDataInfo> CreateChildCopy() { return nullptr; }
    virtual void DataNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData);
    virtual bool IncrementIndent() { return true; }
    virtual bool AutoExpand() { return false; }
    virtual void ReleaseData() {}
    virtual bool ExistsInfoByName(const QString& AName) { return !GetInfoByName(AName).isEmpty(); }
    virtual void GetParentsList(QList<TQZDataInfo*>& AList) const { AList.append(FParentList); }
    virtual void FillInfoByNameList(QStringList& AList);
    virtual TQZDataInfo* GetFirstParent() const { return FirstParent(); }
    virtual void BroadcastCMD(TQZDataInfo*, const QString&, void*) {}
    virtual QString GetDataClassName() { return QStringLiteral("TQZDataInfo"); }
    virtual bool GetHasStaticEditor() { return false; }
    virtual void SetTreeDisplayStyles(TQZTreeDisplayRec& AStyles) { AStyles.UseDefaultStyle = true; }
    virtual void ReloadData() { RefreshAll(nmChanged, nullptr); }
    virtual void SortSubData(int Column, TQZSortDirection Direction);
    virtual bool Delete(void*, int) { return false; }
    virtual bool Save(void*, int) { return false; }
    virtual bool New(void*, int) { return false; }
    virtual bool Edit(void*, int) { return false; }
    virtual QString ParentDragGroup() const;
    virtual TQZAcceptMode AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                                     TQZDropMode ADropMode);
    virtual bool DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                        TQZDropMode ADropMode);
    virtual bool SourceAcceptDrag(TQZDataInfoStore*, const TShiftState&, TQZDropMode) { return true; }
    virtual QString GetDragDescription(TQZDataInfoStore*, const TShiftState&, TQZDropMode)
    {
        return QString();
    }
    virtual bool CommandExecute(TQZDataInfoCommand) { return false; }
    virtual TQZDataInfoCommandSet CommandEnumerate() { return {}; }
    virtual bool IsActive() { return false; }
    virtual void ReadSubData(void*) {}
    virtual void ReleaseSubData(bool AForceReread) { InternalReleaseSubData(AForceReread); }
    virtual void InternalReleaseSubData(bool ForceRelease);
    virtual TQZDataInfo* FirstParent() const { return FParentList.isEmpty() ? nullptr : FParentList.first(); }
    virtual TQZDataInfo* DataInfoByName(const QString& AName);
    virtual void RemoveAllChildren(bool ARecursive);
    virtual QString GetMarkText() { return QString(); }
    virtual TQZIntegerArray GetAdditionalImages() { return {}; }
    // Holds ADataInfo as a child: the survivor of its registration is appended and returned.
    [[nodiscard]] virtual TQZDataInfo* InternalAddDataInfo(std::unique_ptr<TQZDataInfo> ADataInfo,
                                                           void* AData);
    virtual TQZDataInfo* InternalAddDataInfo(TQZDataInfo* ADataInfo, void* AData);
    virtual void InternalRemoveDataInfo(TQZDataInfo* ADataInfo);
    // A child without a notify entry; its holders keep it alive.
    virtual TQZDataInfo* AddParentedDataInfo(TQZDataInfo* ADataInfo, int AIndex);
    virtual void RemoveParentedDataInfo(TQZDataInfo* ADataInfo);
    virtual void RefreshAll(TQZNotifyMode ANotifyMode, void* AData);
    virtual void RefreshAllParents(TQZNotifyMode ANotifyMode, void* AData);
    virtual void RemoveFromParents(bool DoRefresh);
    virtual void SetColumnValue(const QString&, int) {}
    virtual int GetSpecialImageIndex(bool, bool, bool) { return -1; }

protected:
    virtual void UpdateBookmark() { SetBookmark(QString()); }
    virtual void DoPopup();
    // The held child at AIndex (appended when outside the list), parent link included.
    TQZDataInfo* InsertHeldDataInfo(TQZDataInfo* ADataInfo, int AIndex);

    TQZDisplayMode FDisplayMode = dmData;
    int FTempSortColumn = 0;
    TQZSortDirection FTempSortDirection = qzsdAscending;
    QString FTreeText;

private:
    friend class TQZDataRegistrationList;
    friend int CompareDataInfos(TQZDataInfo* A, TQZDataInfo* B);

    int FID;
    std::vector<TQZDataNotify> FNotifyList;
    QList<TQZDataInfo*> FDataList;
    QList<TQZDataInfo*> FParentList;
    // Data infos that list this one as a parent and drop it when it is freed.
    QList<TQZDataInfo*> FFreeNotifies;
    int FImageIndex = -1;
    int FSelectedIndex = 0;
    int FOverlayIndex = -1;
    int FOverlayIndex2 = -1;
    int FTag = 0;
    int FLockCount = 0;
    bool FStandardDrag = true;
    int FDisplayTag = 0;
    bool FAutoActivate = false;
    QString FBookmark;
    int FAdditionalMode = 0;
    int FTempTag = 0;
    bool FRegistered = false;
    // Set once a holder has taken it over from its creator; only then may the list free it.
    bool FOwnedBySystem = false;
    TQZDataRegistrationList* FRegisterList = nullptr;
    void* FDataObject = nullptr;
    TQZPermissions FPermissions{pmRead, pmWrite, pmDelete};
    int FDefaultGroupIndex = -1;
    bool FManualSortEnabled = false;
    bool FDestroyed = false;
    bool FDestroying = false;
    mutable IQZNamedValues FNamedValues;
    // What few data infos set, kept apart so that the many others stay small.
    struct TExtras
    {
        QString DataClassName = QStringLiteral("unknown");
        QList<int> ColumnImages;
        QString DetailClassName;
        QString TextTag;
        QString Homepage;
        QString URL;
        QStringList Parameters;
        QStringList TextProperties;
        QString ReportCaption;
        std::function<void(TQZDataInfo*)> OnPopup;
        QString DragGroupName;
        TDataInfoAcceptDragEvent OnAcceptDrag;
        TDataInfoDoDragEvent OnDoDrag;
        QString PreviewText;
        QString DisplayText;
    };
    const TExtras& Extras() const;
    TExtras& WritableExtras();
    std::unique_ptr<TExtras> FExtras;
};

// The unit's exception; enabled commands without an action raise it.
class EQZDataSystemException : public EQZException
{
public:
    using EQZException::EQZException;
};
