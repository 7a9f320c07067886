/*
 * Keeps a list of alternative atoms with two indices. FSelection is the alternative shown on
 * opening, and property 24, Assign and the stream carry it. FCurrentSelection is the alternative
 * shown now, and Toggle steps it. Class, limits, operator and variant queries go through
 * CurrentAtom to the shown alternative and fall back to the base answer when none is shown.
 * Loading and SetSelection set both indices, while SetAtomProperty sets only the stored one.
 */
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
    // The stream reader creates makToggle atoms through this creator, without owner.
    RegisterMathAtomKind(makToggle, [] { return std::make_unique<TMathToggleAtom>(); });
}

void TMathToggleAtom::SetSelection(int AValue)
{
    // An unchanged value returns before FCurrentSelection is touched, so an alternative reached by
    // toggling stays shown. Otherwise, with 3 alternatives, 5 becomes 2 and -4 becomes 0.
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
    // With 3 alternatives the index runs 0, 1, 2, then 3 wraps to 0. With none it is set to 0 and
    // CurrentAtom stays null.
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
    AssignItems(*source);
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
    // Only a toggle whose own limits are default takes the shown alternative's limits; set limits
    // win.
    return current && FLimits == mlpDefault ? current->GetActualLimits() : TMathAtom::GetActualLimits();
}

TMathLimitsPosition TMathToggleAtom::GetOwnLimits() const
{
    const TMathAtom* current = CurrentAtom();
    return current && FLimits == mlpDefault ? current->GetOwnLimits() : TMathAtom::GetOwnLimits();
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
    // An edit-properties layout prepares every alternative's view info; otherwise only the shown
    // one is prepared.
    if (!ALayoutInfo.EditProperties) {
        if (TMathAtom* current = CurrentAtom())
            current->InitViewInfo(ALayoutInfo, AParams);
        return;
    }
    InitItemViewInfos(ALayoutInfo, AParams);
}

bool TMathToggleAtom::IsOperator() const
{
    const TMathAtom* current = CurrentAtom();
    return current && current->IsOperator();
}

quint16 TMathToggleAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // The stream holds the selection before the items, in the order StoreData writes them. It is
    // kept in a local and stored in both indices, unclamped, only after the items are read.
    const int selection = ReadAtomInt32(AReader);
    LoadItems(AReader);
    FSelection = selection;
    FCurrentSelection = selection;
    return version;
}

void TMathToggleAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    AWriter.WriteInteger(qint64(FSelection));
    StoreItems(AWriter);
}

int TMathToggleAtom::SizeOfData() const
{
    // Must add the same parts StoreData writes: base, selection, items.
    return TMathAtom::SizeOfData() + SizeOfWriterInteger(FSelection) + SizeOfItems();
}

TMathVariant TMathToggleAtom::GetVariant() const
{
    const TMathAtom* current = CurrentAtom();
    return current ? current->GetVariant() : TMathAtom::GetVariant();
}
