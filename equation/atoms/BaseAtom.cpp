/*
 * Implements the base atom, which owns its single child FBase through a raw pointer. Questions
 * about the content, such as side class, limits, operator status, variant and text, are passed on
 * to the base. Without a base, the atom falls back to TMathAtom's answers. AddBase, ReplaceBase
 * and the destructor control the child's lifetime, and each traversal or info setup visits the
 * base in a fixed order relative to the atom's own work.
 */
#include "equation/atoms/BaseAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BaseEditInfo.h"
#include "equation/atoms/BaseViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"

void RegisterBaseAtom()
{
    RegisterMathAtomKind(makBase, [] { return std::make_unique<TMathBaseAtom>(); });
}

TMathBaseAtom::~TMathBaseAtom()
{
    // The atom owns FBase, so the base is freed here; ReplaceBase is the way to take it out
    // without freeing it.
    delete FBase;
}

void TMathBaseAtom::AddBase(TMathAtomPtr AAtom)
{
    PutChild(FBase, std::move(AAtom));
}

TMathAtomPtr TMathBaseAtom::ReplaceBase(TMathAtomPtr AAtom)
{
    return SwapChild(FBase, std::move(AAtom));
}

TMathAtomPtr TMathBaseAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathBaseAtom>(AOwner);
}

void TMathBaseAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* base = dynamic_cast<const TMathBaseAtom*>(&ASource))
        AssignAtom(FBase, base->FBase);
}

std::unique_ptr<TCustomMathViewInfo> TMathBaseAtom::CreateViewInfo()
{
    return std::make_unique<TMathBaseViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathBaseAtom::CreateEditInfo()
{
    return std::make_unique<TMathBaseEditInfo>(this);
}

TMathAtomClass TMathBaseAtom::GetSideClass(int ASide) const
{
    // Without a base the atom counts as an ordinary atom on both sides.
    return FBase ? FBase->GetSideClass(ASide) : macOrd;
}

// Around a big operator the atom keeps the operator's limit placement unless it has its own.
TMathLimitsPosition TMathBaseAtom::GetActualLimits()
{
    // The base's placement is used only when a base exists and the atom's own FLimits is still
    // mlpDefault.
    return FBase && FLimits == mlpDefault ? FBase->GetActualLimits() : TMathAtom::GetActualLimits();
}

TMathLimitsPosition TMathBaseAtom::GetOwnLimits() const
{
    return FBase && FLimits == mlpDefault ? FBase->GetOwnLimits() : TMathAtom::GetOwnLimits();
}

void TMathBaseAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    if (FBase)
        FBase->ResetStyle();
}

TMathAtom* TMathBaseAtom::GetBaseAtom(bool& AOwned) const
{
    // AOwned is set to true even when FBase is null.
    AOwned = true;
    return FBase;
}

void TMathBaseAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    if (FBase)
        FBase->InitViewInfo(ALayoutInfo, AParams);
}

void TMathBaseAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // The base's edit info is set up before the atom's own, which is the opposite of InitViewInfo,
    // where the atom comes first.
    if (FBase)
        FBase->InitEditInfo(ALayoutInfo);
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathBaseAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    if (FBase)
        FBase->FreeInfos();
}

void TMathBaseAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // The base goes in as a TMathAtomPtr and comes back through release(), so FBase ends up
    // holding whatever NormalizeRequiredChild returns.
    FBase = NormalizeRequiredChild(TMathAtomPtr(FBase), AFlag).release();
}

bool TMathBaseAtom::IsOperator() const
{
    return FBase && FBase->IsOperator();
}

void TMathBaseAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    if (FBase) {
        // The base is added before its own descendants, and both come before the atoms TMathAtom
        // adds.
        AList.push_back(FBase);
        FBase->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathBaseAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // Forward visits handle the atom's own part first and then the base, while backward visits
    // handle the base first. Both stop at the first visitor that returns true.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    return FBase && FBase->ForEachAtom(AVisitor);
}

bool TMathBaseAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    if (FBase && FBase->ForEachAtomBackward(AVisitor))
        return true;
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

QString TMathBaseAtom::BodyToText()
{
    return FBase ? FBase->ToText() : QString();
}

TMathVariant TMathBaseAtom::GetVariant() const
{
    return FBase ? FBase->GetVariant() : TMathAtom::GetVariant();
}

TMathAtomPtr TMathBaseAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    // A null AAtom never matches the base and goes to the generic handling.
    if (AAtom && AAtom == FBase)
        return ReplaceBase(std::move(ANewAtom));
    return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

quint16 TMathBaseAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // The base is read after the generic data, the same order StoreData writes them in.
    AddBase(LoadAtom(AReader));
    return version;
}

void TMathBaseAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    StoreAtom(AWriter, FBase);
}

int TMathBaseAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + SizeOfAtom(FBase);
}
