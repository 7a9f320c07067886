/*
 * Implements the style choice atom: registering its kind, owning its four alternatives, and
 * routing queries and changes to them. Questions about the side class, limits, operator status and
 * variant go to the alternative picked by ActiveAtom from the atom's actual style. When that slot
 * is empty, they fall back to the base atom. Style reset, info setup and freeing, normalisation,
 * traversal and streaming walk every filled slot instead. Slots own raw pointers: AddAlternative
 * deletes the previous occupant, ReplaceAlternative returns it to the caller, and the destructor
 * deletes whatever remains.
 */
#include "equation/atoms/StyleChoiceAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/StyleChoiceViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtomsToList.h"

namespace {

// Cramped and uncramped forms share a slot: display styles give 0, text styles 1, script styles 2,
// and any other style falls to 3. For example, msTextStyleCramped selects FAlternatives[1].
int ChoiceSlotOfStyle(TMathStyle AStyle)
{
    switch (AStyle) {
    case msDisplayStyle:
    case msDisplayStyleCramped:
        return 0;
    case msTextStyle:
    case msTextStyleCramped:
        return 1;
    case msScriptStyle:
    case msScriptStyleCramped:
        return 2;
    default:
        return 3;
    }
}

} // namespace

void RegisterStyleChoiceAtom()
{
    // The factory for makChoice builds an ownerless atom whose four slots are all null.
    RegisterMathAtomKind(makChoice, [] { return std::make_unique<TMathChoiceAtom>(); });
}

TMathChoiceAtom::~TMathChoiceAtom()
{
    // Each slot owns its atom; deleting an empty slot's null pointer does nothing.
    for (TMathAtom* alternative : FAlternatives)
        delete alternative;
}

void TMathChoiceAtom::AddAlternative(int AIndex, TMathAtomPtr AAtom)
{
    // AIndex is not range checked and must be 0 to AlternativeCount - 1.
    TMathAtom*& slot = FAlternatives[size_t(AIndex)];
    // The previous occupant is destroyed, not returned, so no other holder may keep using it. Use
    // ReplaceAlternative to get it back.
    delete slot;
    slot = nullptr;
    if (AAtom)
        AAtom->SetOwner(this);
    // A null AAtom leaves the slot empty.
    slot = AAtom.release();
}

TMathAtomPtr TMathChoiceAtom::ReplaceAlternative(int AIndex, TMathAtomPtr AAtom)
{
    TMathAtom*& slot = FAlternatives[size_t(AIndex)];
    // The old occupant passes to the caller, and its owner link is cleared so it no longer refers
    // to this choice.
    TMathAtomPtr old(slot);
    if (old)
        old->SetOwner(nullptr);
    if (AAtom)
        AAtom->SetOwner(this);
    slot = AAtom.release();
    return old;
}

TMathAtom* TMathChoiceAtom::ActiveAtom() const
{
    // The style is cached on first use, which is why it is asked through a mutable path.
    const TMathStyle style = const_cast<TMathChoiceAtom*>(this)->GetActualStyle();
    // May be null when the slot for the current style was never filled.
    return FAlternatives[size_t(ChoiceSlotOfStyle(style))];
}

TMathAtomPtr TMathChoiceAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathChoiceAtom>(AOwner);
}

void TMathChoiceAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    // Alternatives are deep-copied only when the source is also a choice atom; for any other
    // source only the base part is assigned.
    if (const auto* choice = dynamic_cast<const TMathChoiceAtom*>(&ASource)) {
        for (int i = 0; i < AlternativeCount; ++i)
            AssignAtom(FAlternatives[size_t(i)], choice->FAlternatives[size_t(i)]);
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathChoiceAtom::CreateViewInfo()
{
    return std::make_unique<TMathChoiceViewInfo>(this);
}

TMathAtomClass TMathChoiceAtom::GetSideClass(int ASide) const
{
    const TMathAtom* active = ActiveAtom();
    // An empty active slot makes the choice look like an ordinary atom on either side.
    return active ? active->GetSideClass(ASide) : macOrd;
}

TMathLimitsPosition TMathChoiceAtom::GetActualLimits()
{
    TMathAtom* active = ActiveAtom();
    // A limits setting made on the choice itself wins. Only mlpDefault defers to the active
    // alternative's own answer.
    return active && FLimits == mlpDefault ? active->GetActualLimits() : TMathAtom::GetActualLimits();
}

TMathLimitsPosition TMathChoiceAtom::GetOwnLimits() const
{
    const TMathAtom* active = ActiveAtom();
    return active && FLimits == mlpDefault ? active->GetOwnLimits() : TMathAtom::GetOwnLimits();
}

void TMathChoiceAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            alternative->ResetStyle();
    }
}

bool TMathChoiceAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base result is discarded. APos.Index becomes the slot whose alternative's IsOwner check
    // accepts AAtom.
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (int i = 0; i < AlternativeCount; ++i) {
        if (FAlternatives[size_t(i)] && FAlternatives[size_t(i)]->IsOwner(&AAtom)) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathChoiceAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    for (int i = 0; i < AlternativeCount; ++i) {
        // This compares pointers, so only the atom sitting directly in a slot matches. Deeper
        // atoms go through GetDescendantPos.
        if (FAlternatives[size_t(i)] == &AChild) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathChoiceAtom::HasBase() const
{
    // One filled slot is enough for the choice to count as having a base.
    for (const TMathAtom* alternative : FAlternatives) {
        if (alternative)
            return true;
    }
    return false;
}

TMathAtom* TMathChoiceAtom::GetBaseAtom(bool& AOwned) const
{
    // AOwned is reported false on every path.
    AOwned = false;
    std::vector<TMathAtom*> present;
    // Filled slots are collected in slot order (display, text, script, then the last slot) and
    // joined by AtomsToList. If all four are empty, the result is null.
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            present.push_back(alternative);
    }
    return present.empty() ? nullptr : AtomsToList(present).release();
}

void TMathChoiceAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    // Outside property editing only the shown alternative needs view info. While properties are
    // edited, all four are prepared so that any of them can be shown.
    if (!ALayoutInfo.EditProperties) {
        if (TMathAtom* active = ActiveAtom())
            active->InitViewInfo(ALayoutInfo, AParams);
        return;
    }
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            alternative->InitViewInfo(ALayoutInfo, AParams);
    }
}

// Children get their edit info before the choice itself, the reverse of InitViewInfo, where the
// base part goes first.
void TMathChoiceAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            alternative->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathChoiceAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            alternative->FreeInfos();
    }
}

void TMathChoiceAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // Each slot's atom is handed to NormalizeRequiredChild by value, and whatever comes back is
    // stored in the same slot.
    for (TMathAtom*& alternative : FAlternatives)
        alternative = NormalizeRequiredChild(TMathAtomPtr(alternative), AFlag).release();
}

bool TMathChoiceAtom::IsOperator() const
{
    const TMathAtom* active = ActiveAtom();
    return active && active->IsOperator();
}

void TMathChoiceAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Pre-order, in slot order: each alternative, then its descendants, and only after all slots
    // the base's own entries.
    for (TMathAtom* alternative : FAlternatives) {
        if (!alternative)
            continue;
        AList.push_back(alternative);
        alternative->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathChoiceAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The base part is visited before slots 0 to 3. The walk stops at the first visitor call that
    // returns true.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative && alternative->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathChoiceAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // The backward walk puts the slots before the base, but still goes through the slots from 0 up
    // to 3.
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative && alternative->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

TMathVariant TMathChoiceAtom::GetVariant() const
{
    const TMathAtom* active = ActiveAtom();
    return active ? active->GetVariant() : TMathAtom::GetVariant();
}

TMathAtomPtr TMathChoiceAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    // A null target returns null without searching any slot.
    if (!AAtom)
        return nullptr;
    for (int i = 0; i < AlternativeCount; ++i) {
        // A direct alternative is swapped in place, and the displaced atom is returned ownerless.
        // Anything else is left to the base.
        if (FAlternatives[size_t(i)] == AAtom)
            return ReplaceAlternative(i, std::move(ANewAtom));
    }
    return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

quint16 TMathChoiceAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // Stream layout: base data, then one atom record per slot from 0 to 3. Each loaded record
    // replaces and frees the slot's previous atom.
    for (int i = 0; i < AlternativeCount; ++i)
        AddAlternative(i, LoadAtom(AReader));
    return version;
}

void TMathChoiceAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    // Empty slots are written as well, so that the four records always appear. SizeOfData must
    // count every slot the same way.
    for (const TMathAtom* alternative : FAlternatives)
        StoreAtom(AWriter, alternative);
}

int TMathChoiceAtom::SizeOfData() const
{
    int size = TMathAtom::SizeOfData();
    for (const TMathAtom* alternative : FAlternatives)
        size += SizeOfAtom(alternative);
    return size;
}
