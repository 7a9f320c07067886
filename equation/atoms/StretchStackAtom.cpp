/*
 * Holds a stretchy stack's character and owns its over and under atoms as raw pointers, which the
 * destructor deletes. Every generic child operation, whether by index, by child type or by
 * pointer, is routed to those two slots, and the base class handles anything else. Children()
 * fixes the over-then-under order used for style resets, info creation and freeing, visits and
 * text. LoadData reads the character, then the over atom, then the under atom, in the same order
 * StoreData writes them. SizeOfData must agree with that layout: 4 bytes for the character plus
 * each child.
 */
#include "equation/atoms/StretchStackAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/StretchStackEditInfo.h"
#include "equation/atoms/StretchStackViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// The property id for the character; CanSetAtomProperty, GetAtomProperty and SetAtomProperty test
// it before falling back to the base class.
constexpr int StretchCharProperty = 3;

} // namespace

void RegisterStretchStackAtom()
{
    // The factory makes an empty stack with character 0, which LoadData then fills from the
    // stream.
    RegisterMathAtomKind(makStretchStack, [] { return std::make_unique<TMathStretchStackAtom>(); });
}

TMathStretchStackAtom::~TMathStretchStackAtom()
{
    // Both slots own their atoms; an empty slot is null, and deleting null does nothing.
    delete FOver;
    delete FUnder;
}

void TMathStretchStackAtom::AddOver(TMathAtomPtr AAtom)
{
    PutChild(FOver, std::move(AAtom));
}

void TMathStretchStackAtom::AddUnder(TMathAtomPtr AAtom)
{
    PutChild(FUnder, std::move(AAtom));
}

TMathAtomPtr TMathStretchStackAtom::ReplaceOver(TMathAtomPtr AAtom)
{
    return SwapChild(FOver, std::move(AAtom));
}

TMathAtomPtr TMathStretchStackAtom::ReplaceUnder(TMathAtomPtr AAtom)
{
    return SwapChild(FUnder, std::move(AAtom));
}

TMathAtom* TMathStretchStackAtom::GetSubAtom(int AIndex) const
{
    if (AIndex == 0)
        return FOver;
    return AIndex == 1 ? FUnder : nullptr;
}

TMathAtomPtr TMathStretchStackAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathStretchStackAtom>(AOwner);
}

void TMathStretchStackAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    // A source of another atom kind copies only the base data, and this stack's children and
    // character keep their values.
    if (const auto* stack = dynamic_cast<const TMathStretchStackAtom*>(&ASource)) {
        AssignAtom(FOver, stack->FOver);
        AssignAtom(FUnder, stack->FUnder);
        FStretchChar = stack->FStretchChar;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathStretchStackAtom::CreateViewInfo()
{
    return std::make_unique<TMathStretchStackViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathStretchStackAtom::CreateEditInfo()
{
    return std::make_unique<TMathStretchStackEditInfo>(this);
}

// The over atom is set like a superscript, the under atom like a subscript.
TMathStyle TMathStretchStackAtom::GetChildStyle(const TMathAtom& AChild)
{
    // A child in neither slot gets the base class style. For example, in text style the over atom
    // is set in script style and the under atom in cramped script style. Under a cramped parent
    // both are cramped. Every style not listed ends in cramped script-script style.
    const bool over = &AChild == FOver;
    if (!over && &AChild != FUnder)
        return TMathAtom::GetChildStyle(AChild);
    switch (GetActualStyle()) {
    case msDisplayStyle:
    case msTextStyle:
        return over ? msScriptStyle : msScriptStyleCramped;
    case msDisplayStyleCramped:
    case msTextStyleCramped:
        return msScriptStyleCramped;
    case msScriptStyle:
    case msScriptScriptStyle:
        return over ? msScriptScriptStyle : msScriptScriptStyleCramped;
    default:
        return msScriptScriptStyleCramped;
    }
}

void TMathStretchStackAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* child : Children()) {
        if (child)
            child->ResetStyle();
    }
}

bool TMathStretchStackAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base call fills APos first, and Index is overwritten only when the atom lies inside one
    // of the two children.
    TMathAtom::GetDescendantPos(AAtom, APos);
    if (FOver && FOver->IsOwner(&AAtom))
        APos.Index = 0;
    else if (FUnder && FUnder->IsOwner(&AAtom))
        APos.Index = 1;
    // True only when an index was set, either here or by the base call.
    return APos.Index >= 0;
}

bool TMathStretchStackAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    // Only a direct child matches, by pointer identity; descendants are handled by
    // GetDescendantPos.
    if (FOver && FOver == &AChild)
        APos.Index = 0;
    else if (FUnder && FUnder == &AChild)
        APos.Index = 1;
    return APos.Index >= 0;
}

bool TMathStretchStackAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == StretchCharProperty || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathStretchStackAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // The four raw bytes of the char32_t value.
    if (AIndex == StretchCharProperty)
        ABytes = WriteToBytes(&FStretchChar, 4);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathStretchStackAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != StretchCharProperty) {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        return;
    }
    // If ReadFromBytes fills nothing, code stays 0, and 0 passes the check below. A code of
    // 0x110000 or one inside 0xD800 to 0xDFFF leaves the current character unchanged.
    quint32 code = 0;
    ReadFromBytes(ABytes, &code, 4);
    // The stream refuses what is no code point, so such a value is never taken on.
    if (code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
        FStretchChar = char32_t(code);
}

void TMathStretchStackAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo,
                                         const TDrawInfoParams& AParams)
{
    // The stack's own view info is made before its children's.
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (TMathAtom* child : Children()) {
        if (child)
            child->InitViewInfo(ALayoutInfo, AParams);
    }
}

void TMathStretchStackAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Here the order is reversed: the children's edit infos exist before the base call makes the
    // stack's own.
    for (TMathAtom* child : Children()) {
        if (child)
            child->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathStretchStackAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* child : Children()) {
        if (child)
            child->FreeInfos();
    }
}

void TMathStretchStackAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // Each slot is wrapped in an owning pointer for NormalizeChild, which may hand back a
    // different atom or null. release() then puts the result back into the raw slot.
    FOver = NormalizeChild(TMathAtomPtr(FOver), AFlag).release();
    FUnder = NormalizeChild(TMathAtomPtr(FUnder), AFlag).release();
}

void TMathStretchStackAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Each child is followed by its descendants, the over subtree before the under subtree, and
    // the base class appends last.
    for (TMathAtom* child : Children()) {
        if (!child)
            continue;
        AList.push_back(child);
        child->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathStretchStackAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The stack itself is visited before the over atom and then the under atom. The walk stops at
    // the first visitor call that returns true.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* child : Children()) {
        if (child && child->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathStretchStackAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // Backward, the children are walked before the stack itself.
    for (TMathAtom* child : Children()) {
        if (child && child->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

bool TMathStretchStackAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType == mctOver)
        return FOver != nullptr;
    if (AChildType == mctUnder)
        return FUnder != nullptr;
    return TMathAtom::HaveChild(AChildType, AIndex);
}

TMathAtom* TMathStretchStackAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType == mctOver)
        return FOver;
    if (AChildType == mctUnder)
        return FUnder;
    return TMathAtom::GetChild(AChildType, AIndex);
}

void TMathStretchStackAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    if (AChildType == mctOver)
        AddOver(std::move(AAtom));
    else if (AChildType == mctUnder)
        AddUnder(std::move(AAtom));
    else
        TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathStretchStackAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    if (AChildType == mctOver)
        return RemoveOver();
    if (AChildType == mctUnder)
        return RemoveUnder();
    return TMathAtom::RemoveChild(AChildType, AIndex);
}

TMathAtomPtr TMathStretchStackAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    // A null pointer returns null and leaves both slots alone; a pointer in neither slot goes to
    // the base class.
    if (!AAtom)
        return nullptr;
    if (AAtom == FOver)
        return ReplaceOver(std::move(ANewAtom));
    if (AAtom == FUnder)
        return ReplaceUnder(std::move(ANewAtom));
    return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

quint16 TMathStretchStackAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // The order here must stay the same as in StoreData: character, over, under.
    FStretchChar = ReadAtomCodePoint(AReader);
    AddOver(LoadAtom(AReader));
    AddUnder(LoadAtom(AReader));
    return version;
}

void TMathStretchStackAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    // The character is written as a signed 32-bit value; values up to 0x10FFFF fit without the
    // sign bit.
    WriteAtomLong(AWriter, qint32(FStretchChar));
    StoreAtom(AWriter, FOver);
    StoreAtom(AWriter, FUnder);
}

int TMathStretchStackAtom::SizeOfData() const
{
    // The 4 is the character written by WriteAtomLong.
    return TMathAtom::SizeOfData() + 4 + SizeOfAtom(FOver) + SizeOfAtom(FUnder);
}
