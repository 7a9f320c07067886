/*
 * Models the radical atom, which owns two optional child atoms (the radicand and the degree) and
 * two shifts that move the degree. The child slots are raw owning pointers. PutChild and SwapChild
 * fill them, and the destructor frees them. The mctDegree child type is routed to its slot, and
 * every other child type goes to the base. Style, info setup and tree walks visit the children
 * before or after the atom as each override shows, mostly degree before radicand. The shifts are
 * kept as TeX sizes. They are exposed as fifteenths of an em, packed as property 23, and streamed
 * after the children.
 */
#include "equation/atoms/SqrtAtom.h"

#include "core/delphi/Rounding.h"
#include "equation/atoms/SqrtEditInfo.h"
#include "equation/atoms/SqrtViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Property id under which both shifts are read and written as one byte block; any other id is
// passed to the base class.
constexpr int ShiftPropertyId = 23;

// The integer form reads an em as 10 points at 72 pixels per inch, an ex as 0.43 em. A stored
// shift may be any double: the steps stop at the ends of the int range, and a NaN is none.
int ShiftToSteps(const TTeXSize& AShift)
{
    // A default shift reads as 0 steps, the same as a zero shift, so the int form cannot tell the
    // two apart.
    if (AShift.IsDefault())
        return 0;
    // Example: a shift of 0.2 em gives 0.2 × 15 = 3 steps; 1 em gives 15.
    const double steps = AShift.GetAsEm(72, 10, 0.43) * TMathSqrtAtom::ShiftStepsPerEm;
    // NaN must be caught before the clamp, because std::clamp passes a NaN through unchanged and
    // converting a NaN to int is undefined.
    if (std::isnan(steps))
        return 0;
    // Out-of-range values are clamped first, so 1e12 steps becomes the int maximum, and the result
    // is then rounded to a whole step.
    return int(delphi::Round(
        std::clamp(steps, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()))));
}

// Inverse of ShiftToSteps that always yields an em size: 3 steps become 0.2 em, and 0 gives a zero
// shift rather than a default one.
TTeXSize StepsToShift(int ASteps)
{
    return TTeXSize::GetSize(double(ASteps) / TMathSqrtAtom::ShiftStepsPerEm, sdEm);
}

// Sets the low style bit that IsCramped reads, so a style that is already cramped comes back
// unchanged.
TMathStyle CrampedStyle(TMathStyle AStyle)
{
    return TMathStyle(AStyle | 1);
}

bool IsCramped(TMathStyle AStyle)
{
    return (AStyle & 1) != 0;
}

} // namespace

// Lets the atom registry build an empty, ownerless radical for the makSqrt kind.
void RegisterSqrtAtom()
{
    RegisterMathAtomKind(makSqrt, [] { return std::make_unique<TMathSqrtAtom>(); });
}

// Both shifts start as zero em, not as default sizes; IsShiftSet treats either form as no shift.
TMathSqrtAtom::TMathSqrtAtom(TMathAtom* AOwner)
    : TMathAtom(AOwner), FLeftShift(TTeXSize::GetSize(0, sdEm)), FUpShift(TTeXSize::GetSize(0, sdEm))
{}

// The atom owns both children through raw pointers, and either may be null.
TMathSqrtAtom::~TMathSqrtAtom()
{
    delete FDegree;
    delete FValue;
}

void TMathSqrtAtom::AddValue(TMathAtomPtr AAtom)
{
    PutChild(FValue, std::move(AAtom));
}

void TMathSqrtAtom::AddDegree(TMathAtomPtr AAtom)
{
    PutChild(FDegree, std::move(AAtom));
}

// SwapChild hands the old radicand back to the caller, who then owns it; passing null empties the
// slot, which is how RemoveDegree works for the degree.
TMathAtomPtr TMathSqrtAtom::ReplaceValue(TMathAtomPtr AAtom)
{
    return SwapChild(FValue, std::move(AAtom));
}

TMathAtomPtr TMathSqrtAtom::ReplaceDegree(TMathAtomPtr AAtom)
{
    return SwapChild(FDegree, std::move(AAtom));
}

int TMathSqrtAtom::LeftShiftInt() const
{
    return ShiftToSteps(FLeftShift);
}

void TMathSqrtAtom::SetLeftShiftInt(int AValue)
{
    FLeftShift = StepsToShift(AValue);
}

int TMathSqrtAtom::UpShiftInt() const
{
    return ShiftToSteps(FUpShift);
}

void TMathSqrtAtom::SetUpShiftInt(int AValue)
{
    FUpShift = StepsToShift(AValue);
}

TMathAtomPtr TMathSqrtAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathSqrtAtom>(AOwner);
}

// The base part is copied first. Children (through AssignAtom) and shifts are copied only when the
// source is also a radical, so assigning from another atom kind leaves them as they were.
void TMathSqrtAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* sqrt = dynamic_cast<const TMathSqrtAtom*>(&ASource)) {
        AssignAtom(FDegree, sqrt->FDegree);
        AssignAtom(FValue, sqrt->FValue);
        FLeftShift = sqrt->FLeftShift;
        FUpShift = sqrt->FUpShift;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathSqrtAtom::CreateViewInfo()
{
    return std::make_unique<TMathSqrtViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathSqrtAtom::CreateEditInfo()
{
    return std::make_unique<TMathSqrtEditInfo>(this);
}

// The radicand takes the cramped form of this atom's style. The degree is always script-script,
// cramped only when this atom is. Any other atom falls back to the base rule.
TMathStyle TMathSqrtAtom::GetChildStyle(const TMathAtom& AChild)
{
    if (&AChild == FValue)
        return CrampedStyle(GetActualStyle());
    if (&AChild == FDegree)
        return IsCramped(GetActualStyle()) ? msScriptScriptStyleCramped : msScriptScriptStyle;
    return TMathAtom::GetChildStyle(AChild);
}

// Base first, then the degree and the radicand, skipping empty slots.
void TMathSqrtAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* child : Children()) {
        if (child)
            child->ResetStyle();
    }
}

// The radicand serves as the base, and AOwned is always set true; the result is null when there is
// no radicand, matching HasBase.
TMathAtom* TMathSqrtAtom::GetBaseAtom(bool& AOwned) const
{
    AOwned = true;
    return FValue;
}

// The base fills APos first. The index is then overwritten with the slot of the child whose
// IsOwner accepts AAtom: 0 for the degree, 1 for the radicand. If no child matches, it returns
// false and APos keeps what the base wrote.
bool TMathSqrtAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    TMathAtom::GetDescendantPos(AAtom, APos);
    const auto children = Children();
    for (int i = 0; i < int(children.size()); ++i) {
        if (children[size_t(i)] && children[size_t(i)]->IsOwner(&AAtom)) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

// Like GetDescendantPos, but it matches only a direct child, by address.
bool TMathSqrtAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    const auto children = Children();
    for (int i = 0; i < int(children.size()); ++i) {
        if (children[size_t(i)] == &AChild) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathSqrtAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == ShiftPropertyId || TMathAtom::CanSetAtomProperty(AIndex);
}

// Writes the two size records back to back, left shift first, packed by WriteToBytes2.
void TMathSqrtAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex != ShiftPropertyId) {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
        return;
    }
    char left[TeXSizeRecordBytes];
    char up[TeXSizeRecordBytes];
    TeXSizeToRecord(FLeftShift, left);
    TeXSizeToRecord(FUpShift, up);
    ABytes = WriteToBytes2(left, up, TeXSizeRecordBytes, TeXSizeRecordBytes);
}

// Both shifts are replaced at once from the two records, so this property cannot set one shift
// alone.
void TMathSqrtAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != ShiftPropertyId) {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        return;
    }
    char left[TeXSizeRecordBytes];
    char up[TeXSizeRecordBytes];
    ReadFromBytes2(ABytes, left, up, TeXSizeRecordBytes, TeXSizeRecordBytes);
    FLeftShift = TeXSizeFromRecord(left);
    FUpShift = TeXSizeFromRecord(up);
}

// The atom's own view info is initialised first, then each present child, degree before radicand.
void TMathSqrtAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (TMathAtom* child : Children()) {
        if (child)
            child->InitViewInfo(ALayoutInfo, AParams);
    }
}

// Unlike InitViewInfo, the children's edit infos are set up before the atom's own.
void TMathSqrtAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TMathAtom* child : Children()) {
        if (child)
            child->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathSqrtAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* child : Children()) {
        if (child)
            child->FreeInfos();
    }
}

// Each raw slot pointer is handed to an owning pointer for the call, and the result is released
// back, so the slot takes ownership of whatever the helper returns. The degree goes through
// NormalizeChild and the radicand through NormalizeRequiredChild.
void TMathSqrtAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    FDegree = NormalizeChild(TMathAtomPtr(FDegree), AFlag).release();
    FValue = NormalizeRequiredChild(TMathAtomPtr(FValue), AFlag).release();
}

// Radicand before degree here, each followed by its own descendants, with the base's atoms last;
// this differs from the degree-first order of Children.
void TMathSqrtAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    for (TMathAtom* child : {FValue, FDegree}) {
        if (!child)
            continue;
        AList.push_back(child);
        child->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

// The atom's own walk comes first, then the degree and the radicand; the first visit returning
// true stops the walk, and true is passed up.
bool TMathSqrtAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* child : Children()) {
        if (child && child->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

// Children first, still degree before radicand, and the atom's own walk last; a true result stops
// the walk at once.
bool TMathSqrtAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    for (TMathAtom* child : Children()) {
        if (child && child->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

bool TMathSqrtAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    // Only the degree slot is handled here; every other child type is answered by the base.
    return AChildType == mctDegree ? FDegree != nullptr : TMathAtom::HaveChild(AChildType, AIndex);
}

TMathAtom* TMathSqrtAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    return AChildType == mctDegree ? FDegree : TMathAtom::GetChild(AChildType, AIndex);
}

void TMathSqrtAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    if (AChildType == mctDegree)
        AddDegree(std::move(AAtom));
    else
        TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathSqrtAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    return AChildType == mctDegree ? RemoveDegree() : TMathAtom::RemoveChild(AChildType, AIndex);
}

// A null target returns null and changes nothing. A target in either slot is swapped and handed
// back, and any other atom is passed to the base.
TMathAtomPtr TMathSqrtAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    if (AAtom == FValue)
        return ReplaceValue(std::move(ANewAtom));
    if (AAtom == FDegree)
        return ReplaceDegree(std::move(ANewAtom));
    return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

// Reads the radicand, the degree, then the left and up shifts, in the same order StoreData writes
// and SizeOfData counts; the version from the base is returned unchanged.
quint16 TMathSqrtAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    AddValue(LoadAtom(AReader));
    AddDegree(LoadAtom(AReader));
    FLeftShift.LoadData(AReader);
    FUpShift.LoadData(AReader);
    return version;
}

void TMathSqrtAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    StoreAtom(AWriter, FValue);
    StoreAtom(AWriter, FDegree);
    FLeftShift.StoreData(AWriter);
    FUpShift.StoreData(AWriter);
}

// Must stay in step with StoreData, with one term for each item written.
int TMathSqrtAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + SizeOfAtom(FValue) + SizeOfAtom(FDegree) + FLeftShift.SizeOfData() +
           FUpShift.SizeOfData();
}
