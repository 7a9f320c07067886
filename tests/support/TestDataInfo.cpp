/*
 * Implements the test data info and its hold. Create sets the bookmark before handing the info
 * out, and AddChild holds a child through the base's data list with a parent link each way. A
 * removal notice about a held child drops that child. TTestHold registers an info with its own
 * counting holder and unregisters it on destruction, unless Info was cleared.
 */
#include "tests/support/TestDataInfo.h"

TTestDataInfo::TTestDataInfo(const QString& AName, const QStringList& AColumns)
    : Name(AName), Columns(AColumns)
{}

TTestDataInfo::~TTestDataInfo()
{
    // Lets a test see the destruction through a bool it owns; that bool must outlive this info.
    if (DestroyedFlag)
        *DestroyedFlag = true;
}

std::unique_ptr<TTestDataInfo> TTestDataInfo::Create(const QString& AName, const QStringList& AColumns)
{
    auto info = std::make_unique<TTestDataInfo>(AName, AColumns);
    // Create runs BookmarkChanged before returning; the plain constructor leaves that step out.
    info->BookmarkChanged();
    return info;
}

TTestDataInfo* TTestDataInfo::AddChild(std::unique_ptr<TTestDataInfo> AChild, int AIndex)
{
    TQZDataInfo* held = InternalAddDataInfo(std::move(AChild), this);
    // The child is first held at the end and then moved when AIndex names an earlier slot. With
    // three children, the new one sits at 3 and AIndex 1 moves it to 1. A negative AIndex, or one
    // at or past the last slot, leaves it at the end.
    if (AIndex >= 0 && AIndex < int(DataList().size()) - 1)
        MoveChild(int(DataList().size()) - 1, AIndex, false);
    held->AddParent(this);
    return static_cast<TTestDataInfo*>(held);
}

void TTestDataInfo::DropChild(TQZDataInfo* AChild)
{
    // The parent link goes before the list lets go of the child, the reverse of AddChild.
    AChild->RemoveParent(this);
    InternalRemoveDataInfo(AChild);
}

QString TTestDataInfo::GetListColumns(int AIndex)
{
    // Without columns, column 0 shows the name, matching the header count's minimum of one; any
    // other index out of range gives an empty text.
    if (AIndex == 0 && Columns.isEmpty())
        return Name;
    return AIndex >= 0 && AIndex < Columns.size() ? Columns[AIndex] : QString();
}

TQZGroupValues TTestDataInfo::GetListGroupColumnValues(int AIndex)
{
    TQZGroupValues values;
    // Each explicit group value of the column becomes a group labelled with its text; otherwise
    // the column's text is its single group value.
    if (AIndex >= 0 && AIndex < GroupValues.size()) {
        for (const delphi::Variant& value : GroupValues[AIndex])
            AddGroupValue(values, value, value.toString());
        return values;
    }
    AddGroupValue(values, GetListColumns(AIndex), GetListColumns(AIndex));
    return values;
}

void TTestDataInfo::DataNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData)
{
    TQZDataInfo::DataNotify(ANotifyMode, AData, DataInfo, AUserData);
    // The base handles the notice first; only a child this info holds (SubDataIndex >= 0) is
    // dropped.
    if (ANotifyMode == nmRemoved && SubDataIndex(DataInfo) >= 0)
        DropChild(DataInfo);
}

TTestHold::TTestHold(std::unique_ptr<TQZDataInfo> AInfo)
    : Info(RegisterDataInfoNotify(std::move(AInfo), &Holder, Holder.Handler()))
{}

TTestHold::~TTestHold()
{
    // A null Info means the test let go earlier, so there is nothing to unregister.
    if (Info)
        UnregisterDataInfoNotify(Info, &Holder, Holder.Handler());
}
