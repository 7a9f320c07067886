#include "equation/atoms/ToggleAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/ToggleEditInfo.h"
#include "equation/atoms/ToggleViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtomsToList.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathWriterSizes.h"

#include <algorithm>

void RegisterToggleAtom()
{
    RegisterMathAtomKind(makToggle, [] { return std::make_unique<TMathToggleAtom>(); });
}

TMathToggleAtom::~TMathToggleAtom()
{
    ClearItems();
}

void TMathToggleAtom::ClearItems()
{
    for (TMathAtom* item : FList)
        delete item;
    FList.clear();
}

void TMathToggleAtom::AddAtom(TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    AAtom->SetOwner(this);
    FList.push_back(AAtom.release());
}

void TMathToggleAtom::InsertAtom(int AIndex, TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    AIndex = std::clamp(AIndex, 0, Count());
    AAtom->SetOwner(this);
    FList.insert(FList.begin() + AIndex, AAtom.release());
}

TMathAtomPtr TMathToggleAtom::RemoveAtom(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    TMathAtomPtr item(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    if (item)
        item->SetOwner(nullptr);
    return item;
}

void TMathToggleAtom::SetSelection(int AValue)
{
    if (AValue == FSelection)
        return;
    AValue = std::min(std::max(AValue, 0), Count() - 1);
    FSelection = AValue;
    FCurrentSelection = AValue;
}

TMathAtom* TMathToggleAtom::CurrentAtom() const
{
    if (FCurrentSelection < 0 || FCurrentSelection >= Count())
        return nullptr;
    return FList[std::size_t(FCurrentSelection)];
}

bool TMathToggleAtom::Toggle()
{
    ++FCurrentSelection;
    // A selection read from outside may lie anywhere; stepping brings it back to the list.
    if (FCurrentSelection < 0 || FCurrentSelection >= Count())
        FCurrentSelection = 0;
    return Count() > 1;
}

TMathAtomPtr TMathToggleAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathToggleAtom>(AOwner);
}

void TMathToggleAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    const auto* source = dynamic_cast<const TMathToggleAtom*>(&ASource);
    if (!source)
        return;
    FSelection = source->FSelection;
    FCurrentSelection = source->FCurrentSelection;
    ClearItems();
    for (const TMathAtom* item : source->FList) {
        TMathAtom* copy = nullptr;
        AssignAtom(copy, item);
        FList.push_back(copy);
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathToggleAtom::CreateViewInfo()
{
    return std::make_unique<TMathToggleViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathToggleAtom::CreateEditInfo()
{
    return std::make_unique<TMathToggleEditInfo>(this);
}

TMathAtomClass TMathToggleAtom::GetSideClass(int ASide) const
{
    const TMathAtom* current = CurrentAtom();
    return current ? current->GetSideClass(ASide) : macOrd;
}

TMathLimitsPosition TMathToggleAtom::GetActualLimits()
{
    TMathAtom* current = CurrentAtom();
    return current && FLimits == mlpDefault ? current->GetActualLimits() : TMathAtom::GetActualLimits();
}

TMathLimitsPosition TMathToggleAtom::GetOwnLimits() const
{
    const TMathAtom* current = CurrentAtom();
    return current && FLimits == mlpDefault ? current->GetOwnLimits() : TMathAtom::GetOwnLimits();
}

void TMathToggleAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* item : FList) {
        if (item)
            item->ResetStyle();
    }
}

bool TMathToggleAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (int i = 0; i < Count(); ++i) {
        if (FList[std::size_t(i)] && FList[std::size_t(i)]->IsOwner(&AAtom)) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathToggleAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    const auto found = std::find(FList.begin(), FList.end(), &AChild);
    APos.Index = found == FList.end() ? -1 : int(found - FList.begin());
    return found != FList.end();
}

TMathAtom* TMathToggleAtom::GetBaseAtom(bool& AOwned) const
{
    AOwned = false;
    return FList.empty() ? nullptr : AtomsToList(FList).release();
}

bool TMathToggleAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == SelectionProperty || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathToggleAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == SelectionProperty)
        ABytes = WriteToBytes(&FSelection, 4);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathToggleAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == SelectionProperty)
        ReadFromBytes(ABytes, &FSelection, 4);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

void TMathToggleAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    if (!ALayoutInfo.EditProperties) {
        if (TMathAtom* current = CurrentAtom())
            current->InitViewInfo(ALayoutInfo, AParams);
        return;
    }
    for (TMathAtom* item : FList) {
        if (item)
            item->InitViewInfo(ALayoutInfo, AParams);
    }
}

void TMathToggleAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TMathAtom* item : FList) {
        if (item)
            item->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathToggleAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* item : FList) {
        if (item)
            item->FreeInfos();
    }
}

void TMathToggleAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    for (TMathAtom*& item : FList)
        item = NormalizeRequiredChild(TMathAtomPtr(item), AFlag).release();
}

bool TMathToggleAtom::IsOperator() const
{
    const TMathAtom* current = CurrentAtom();
    return current && current->IsOperator();
}

void TMathToggleAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    for (TMathAtom* item : FList) {
        if (!item)
            continue;
        AList.push_back(item);
        item->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathToggleAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathToggleAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

quint16 TMathToggleAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    const int selection = ReadAtomInt32(AReader);
    const int count = ReadAtomCount(AReader, 1);
    ClearItems();
    FList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TMathAtomPtr item = LoadAtom(AReader);
        if (item)
            item->SetOwner(this);
        FList.push_back(item.release());
    }
    FSelection = selection;
    FCurrentSelection = selection;
    return version;
}

void TMathToggleAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    AWriter.WriteInteger(qint64(FSelection));
    AWriter.WriteInteger(qint64(FList.size()));
    for (const TMathAtom* item : FList)
        StoreAtom(AWriter, item);
}

int TMathToggleAtom::SizeOfData() const
{
    int size =
        TMathAtom::SizeOfData() + SizeOfWriterInteger(FSelection) + SizeOfWriterInteger(qint32(FList.size()));
    for (const TMathAtom* item : FList)
        size += SizeOfAtom(item);
    return size;
}

bool TMathToggleAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::HaveChild(AChildType, AIndex);
    return AIndex == -1 || GetChild(AChildType, AIndex);
}

TMathAtom* TMathToggleAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::GetChild(AChildType, AIndex);
    return AIndex >= 0 && AIndex < Count() ? FList[std::size_t(AIndex)] : nullptr;
}

void TMathToggleAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    if (AChildType == mctItem)
        InsertAtom(AIndex, std::move(AAtom));
    else
        TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathToggleAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    return AChildType == mctItem ? RemoveAtom(AIndex) : TMathAtom::RemoveChild(AChildType, AIndex);
}

int TMathToggleAtom::GetChildCount(TMathChildType AChildType) const
{
    return AChildType == mctItem ? Count() : TMathAtom::GetChildCount(AChildType);
}

TMathVariant TMathToggleAtom::GetVariant() const
{
    const TMathAtom* current = CurrentAtom();
    return current ? current->GetVariant() : TMathAtom::GetVariant();
}

void TMathToggleAtom::SetVariant(TMathVariant AVariant)
{
    TMathAtom::SetVariant(AVariant);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetVariant(AVariant);
    }
}

void TMathToggleAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    for (TMathAtom* item : FList) {
        if (item)
            item->TrySetVariant(AVariant, ACombine);
    }
}

void TMathToggleAtom::SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    TMathAtom::SetAtomSize(ASize, ASizeEx);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetAtomSize(ASize, ASizeEx);
    }
}

void TMathToggleAtom::TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    TMathAtom::TrySetAtomSize(ASize, ASizeEx);
    for (TMathAtom* item : FList) {
        if (item)
            item->TrySetAtomSize(ASize, ASizeEx);
    }
}

void TMathToggleAtom::SetLineColor(TMathColor AColor)
{
    TMathAtom::SetLineColor(AColor);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetLineColor(AColor);
    }
}

TMathAtomPtr TMathToggleAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    const auto found = std::find(FList.begin(), FList.end(), AAtom);
    if (found == FList.end())
        return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
    TMathAtomPtr old(*found);
    old->SetOwner(nullptr);
    if (ANewAtom)
        ANewAtom->SetOwner(this);
    *found = ANewAtom.release();
    return old;
}
