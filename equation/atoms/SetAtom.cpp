/*
 * Manages the set atom's tree of a base and optional over and under children. The set owns both
 * decorations as raw pointers, which the destructor deletes and which `Normalize` passes through
 * owning wrappers and back. Each tree operation runs the base class first or last and then visits
 * the over atom, the under atom or both. Streaming writes the base data, then the over atom, then
 * the under atom, and `LoadData` reads them back in that same order.
 */
#include "equation/atoms/SetAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/SetEditInfo.h"
#include "equation/atoms/SetViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"

namespace {

// Over and under atoms go one script level down; the under atom is always cramped, the over
// atom only when the set is.
TMathStyle DecorationStyle(TMathStyle AStyle, bool AUnder)
{
    // Text style, for example, gives the over atom script style and the under atom cramped script
    // style. A cramped set sends both decorations to the cramped form.
    switch (AStyle) {
    case msDisplayStyle:
    case msTextStyle:
        return AUnder ? msScriptStyleCramped : msScriptStyle;
    case msDisplayStyleCramped:
    case msTextStyleCramped:
        return msScriptStyleCramped;
    case msScriptStyle:
    case msScriptScriptStyle:
        return AUnder ? msScriptScriptStyleCramped : msScriptScriptStyle;
    case msScriptStyleCramped:
    case msScriptScriptStyleCramped:
        return msScriptScriptStyleCramped;
    }
    // Reached only for a style outside the listed cases.
    return msScriptStyle;
}

} // namespace

void RegisterSetAtom()
{
    RegisterMathAtomKind(makSet, [] { return std::make_unique<TMathSetAtom>(); });
}

TMathSetAtom::~TMathSetAtom()
{
    // The set owns both decorations. Deleting a null pointer does nothing.
    delete FOver;
    delete FUnder;
}

std::vector<TMathAtom*> TMathSetAtom::Decorations() const
{
    std::vector<TMathAtom*> children;
    // The order is over first, then under, and absent children are skipped.
    for (TMathAtom* child : {FOver, FUnder}) {
        if (child)
            children.push_back(child);
    }
    return children;
}

TMathAtom* TMathSetAtom::GetSubAtom(int AIndex) const
{
    switch (AIndex) {
    case 0:
        return FOver;
    case 1:
        return Base();
    case 2:
        return FUnder;
    default:
        return nullptr;
    }
}

TMathAtomPtr TMathSetAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathSetAtom>(AOwner);
}

void TMathSetAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // A source that is not a set copies only the base part and leaves this set's decorations as
    // they are.
    if (const auto* set = dynamic_cast<const TMathSetAtom*>(&ASource)) {
        AssignAtom(FOver, set->FOver);
        AssignAtom(FUnder, set->FUnder);
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathSetAtom::CreateViewInfo()
{
    return std::make_unique<TMathSetViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathSetAtom::CreateEditInfo()
{
    return std::make_unique<TMathSetEditInfo>(this);
}

TMathStyle TMathSetAtom::GetChildStyle(const TMathAtom& AChild)
{
    // Children are matched by identity, so only the set's own over and under atoms get the reduced
    // styles.
    if (&AChild == FOver)
        return DecorationStyle(GetActualStyle(), false);
    if (&AChild == FUnder)
        return DecorationStyle(GetActualStyle(), true);
    return TMathBaseAtom::GetChildStyle(AChild);
}

void TMathSetAtom::ResetStyle()
{
    TMathBaseAtom::ResetStyle();
    for (TMathAtom* child : Decorations())
        child->ResetStyle();
}

bool TMathSetAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base class fills `APos` first. The index is then overwritten by whichever child passes
    // `IsOwner`, checked in the order over, base, under, and the result is true only if the index
    // ends up non-negative.
    TMathBaseAtom::GetDescendantPos(AAtom, APos);
    if (FOver && FOver->IsOwner(&AAtom))
        APos.Index = 0;
    else if (Base() && Base()->IsOwner(&AAtom))
        APos.Index = 1;
    else if (FUnder && FUnder->IsOwner(&AAtom))
        APos.Index = 2;
    return APos.Index >= 0;
}

bool TMathSetAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathBaseAtom::GetChildPos(AChild, APos);
    // The index order 0 over, 1 base, 2 under matches `GetSubAtom`.
    if (FOver == &AChild)
        APos.Index = 0;
    else if (Base() == &AChild)
        APos.Index = 1;
    else if (FUnder == &AChild)
        APos.Index = 2;
    return APos.Index >= 0;
}

void TMathSetAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    // The set's own info is made before its decorations' infos.
    TMathBaseAtom::InitViewInfo(ALayoutInfo, AParams);
    for (TMathAtom* child : Decorations())
        child->InitViewInfo(ALayoutInfo, AParams);
}

void TMathSetAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Unlike view infos, the decorations get their edit infos before the set's own.
    for (TMathAtom* child : Decorations())
        child->InitEditInfo(ALayoutInfo);
    TMathBaseAtom::InitEditInfo(ALayoutInfo);
}

void TMathSetAtom::FreeInfos()
{
    TMathBaseAtom::FreeInfos();
    for (TMathAtom* child : Decorations())
        child->FreeInfos();
}

void TMathSetAtom::Normalize(bool AFlag)
{
    TMathBaseAtom::Normalize(AFlag);
    // `NormalizeChild` takes ownership and may hand back a different atom or none. `release`
    // returns whatever comes back to the raw field.
    FOver = NormalizeChild(TMathAtomPtr(FOver), AFlag).release();
    FUnder = NormalizeChild(TMathAtomPtr(FUnder), AFlag).release();
}

void TMathSetAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // The base, over and under atoms are each listed, followed by their descendants, and then the
    // generic atom's own entries are added.
    for (TMathAtom* child : {Base(), FOver, FUnder}) {
        if (child) {
            AList.push_back(child);
            child->GetAllAtoms(AList);
        }
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathSetAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The walk stops as soon as any visitor call returns true, first in the base part and then in
    // over and under.
    if (TMathBaseAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* child : Decorations()) {
        if (child->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathSetAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // The backward walk visits base, over and under before the atom's own generic walk, which is
    // the reverse of where the forward walk puts them.
    for (TMathAtom* child : {Base(), FOver, FUnder}) {
        if (child && child->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

TMathAtom* TMathSetAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType == mctOver)
        return FOver;
    if (AChildType == mctUnder)
        return FUnder;
    return TMathBaseAtom::GetChild(AChildType, AIndex);
}

void TMathSetAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    // Only the over and under child types go to the set's own slots. Every other type is handled
    // by the base class.
    if (AChildType == mctOver)
        AddOver(std::move(AAtom));
    else if (AChildType == mctUnder)
        AddUnder(std::move(AAtom));
    else
        TMathBaseAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathSetAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    if (AChildType == mctOver)
        return RemoveOver();
    if (AChildType == mctUnder)
        return RemoveUnder();
    return TMathBaseAtom::RemoveChild(AChildType, AIndex);
}

std::vector<TMathAtom*> TMathSetAtom::PropertyChildren() const
{
    // The decorations come after the base class's property children, over before under.
    std::vector<TMathAtom*> children = TMathBaseAtom::PropertyChildren();
    const std::vector<TMathAtom*> decorations = Decorations();
    children.insert(children.end(), decorations.begin(), decorations.end());
    return children;
}

TMathAtomPtr TMathSetAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    // The null check keeps a null argument from matching an absent over or under atom.
    if (AAtom && AAtom == FOver)
        return ReplaceOver(std::move(ANewAtom));
    if (AAtom && AAtom == FUnder)
        return ReplaceUnder(std::move(ANewAtom));
    return TMathBaseAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

quint16 TMathSetAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // The reads follow `StoreData`'s order. `AddOver` and `AddUnder` free any decoration that was
    // already there.
    AddOver(LoadAtom(AReader));
    AddUnder(LoadAtom(AReader));
    return version;
}

void TMathSetAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    StoreAtom(AWriter, FOver);
    StoreAtom(AWriter, FUnder);
}

int TMathSetAtom::SizeOfData() const
{
    // The size counts the same three parts that `StoreData` writes.
    return TMathBaseAtom::SizeOfData() + SizeOfAtom(FOver) + SizeOfAtom(FUnder);
}
