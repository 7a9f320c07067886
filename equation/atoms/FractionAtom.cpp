/*
 * Implements the fraction atom, which owns a numerator and a denominator through raw pointers.
 * Children lists them in that order, skipping null ones, and that list drives the style resets,
 * info creation, freeing and atom walks, so each present child is handled once. Child styles come
 * from the fraction's own style and its kind: one step smaller, unless a display kind or a display
 * style that isn't a tiny kind keeps text size. Two byte properties carry the kind and the rule
 * thickness. The stream writes base data, numerator, denominator, thickness and kind byte in that
 * order, and LoadData reads them back in the same order.
 */
#include "equation/atoms/FractionAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/FractionEditInfo.h"
#include "equation/atoms/FractionViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// Property indices handled here; every other index goes to the base atom.
constexpr int FractionTypeProperty = 21;
constexpr int RuleThickProperty = 22;

// Sets bit 0 of the style value; a style that already has the bit set comes back unchanged.
TMathStyle Cramped(TMathStyle AStyle)
{
    return TMathStyle(AStyle | 1);
}

// One style smaller, never below scriptscript.
TMathStyle Smaller(TMathStyle AStyle)
{
    // Display and text both become script, and scriptscript stays itself; the default catches the
    // cramped script and cramped scriptscript styles, which both become cramped scriptscript.
    switch (AStyle) {
    case msDisplayStyle:
    case msTextStyle:
        return msScriptStyle;
    case msDisplayStyleCramped:
    case msTextStyleCramped:
        return msScriptStyleCramped;
    case msScriptStyle:
    case msScriptScriptStyle:
        return msScriptScriptStyle;
    default:
        return msScriptScriptStyleCramped;
    }
}

// Display style becomes text style; the others stay.
TMathStyle AtLeastText(TMathStyle AStyle)
{
    if (AStyle == msDisplayStyle)
        return msTextStyle;
    if (AStyle == msDisplayStyleCramped)
        return msTextStyleCramped;
    return AStyle;
}

} // namespace

void RegisterFractionAtom()
{
    // The factory yields an ownerless fraction of the default kind with no children.
    RegisterMathAtomKind(makFrac, [] { return std::make_unique<TMathFracAtom>(); });
}

TMathFracAtom::TMathFracAtom(TMathAtom* AOwner, TFractionType AFractionType)
    : TMathAtom(AOwner), FFractionType(AFractionType)
{}

// The fraction owns both children and deletes them here; a missing child is null, and deleting
// null does nothing.
TMathFracAtom::~TMathFracAtom()
{
    delete FNominator;
    delete FDenominator;
}

std::vector<TMathAtom*> TMathFracAtom::Children() const
{
    std::vector<TMathAtom*> children;
    // Null children are skipped, so a fraction with only a denominator yields a one-item list and
    // callers never see a gap.
    for (TMathAtom* child : {FNominator, FDenominator}) {
        if (child)
            children.push_back(child);
    }
    return children;
}

TMathAtom* TMathFracAtom::GetSubAtom(int AIndex) const
{
    if (AIndex == 0)
        return FNominator;
    // Index 1 returns the denominator even when it is null; any other index, negative ones
    // included, returns null.
    return AIndex == 1 ? FDenominator : nullptr;
}

TMathAtomPtr TMathFracAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathFracAtom>(AOwner);
}

void TMathFracAtom::Assign(const TMathAtom& ASource)
{
    // The base part is always copied; the children, thickness and kind are copied only when the
    // source is also a fraction.
    TMathAtom::Assign(ASource);
    if (const auto* fraction = dynamic_cast<const TMathFracAtom*>(&ASource)) {
        AssignAtom(FNominator, fraction->FNominator);
        AssignAtom(FDenominator, fraction->FDenominator);
        FRuleThick = fraction->FRuleThick;
        FFractionType = fraction->FFractionType;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathFracAtom::CreateViewInfo()
{
    return std::make_unique<TMathFracViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathFracAtom::CreateEditInfo()
{
    return std::make_unique<TMathFracEditInfo>(this);
}

TMathStyle TMathFracAtom::GetChildStyle(const TMathAtom& AChild)
{
    // Only the two direct children follow the fraction rules; any other atom gets the base style.
    const bool numerator = &AChild == FNominator;
    if (!numerator && &AChild != FDenominator)
        return TMathAtom::GetChildStyle(AChild);
    const TMathStyle style = GetActualStyle();
    const bool display = style == msDisplayStyle || style == msDisplayStyleCramped;
    // E.g. text style gives script children, while display style keeps text. A tiny kind in
    // display style falls back to Smaller and gives script. A display kind only applies
    // AtLeastText, so in script style its children stay script.
    TMathStyle childStyle = Smaller(style);
    if (IsDisplayKind() || (display && !IsTinyKind()))
        childStyle = AtLeastText(style);
    // The linear kind sets its denominator on the baseline, so only it stays uncramped.
    if (numerator || FFractionType == ftLinearFraction)
        return childStyle;
    // Every other denominator is cramped, e.g. text style gives cramped script.
    return Cramped(childStyle);
}

void TMathFracAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    // Resetting recurses into both children, so their cached styles follow a change of kind or
    // style.
    for (TMathAtom* child : Children())
        child->ResetStyle();
}

bool TMathFracAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base call fills APos first. Index is then set to 0 or 1 when AAtom lies under a child,
    // and the result is whether Index ends up non-negative.
    TMathAtom::GetDescendantPos(AAtom, APos);
    if (FNominator && FNominator->IsOwner(&AAtom))
        APos.Index = 0;
    else if (FDenominator && FDenominator->IsOwner(&AAtom))
        APos.Index = 1;
    return APos.Index >= 0;
}

bool TMathFracAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    // Unlike GetDescendantPos, only an exact match with a child pointer sets the index here.
    TMathAtom::GetChildPos(AChild, APos);
    if (FNominator == &AChild)
        APos.Index = 0;
    else if (FDenominator == &AChild)
        APos.Index = 1;
    return APos.Index >= 0;
}

bool TMathFracAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == FractionTypeProperty || AIndex == RuleThickProperty ||
           TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathFracAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == FractionTypeProperty) {
        // The kind travels as a single byte, and the thickness as a fixed-size TeX size record.
        const quint8 type = FFractionType;
        ABytes = WriteToBytes(&type, 1);
    } else if (AIndex == RuleThickProperty) {
        char record[TeXSizeRecordBytes];
        TeXSizeToRecord(FRuleThick, record);
        ABytes = WriteToBytes(record, TeXSizeRecordBytes);
    } else {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
    }
}

void TMathFracAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == FractionTypeProperty) {
        quint8 type = 0;
        ReadFromBytes(ABytes, &type, 1);
        // A byte from outside that names no kind leaves the kind as it is.
        if (type <= ftLinearFraction)
            FFractionType = TFractionType(type);
    } else if (AIndex == RuleThickProperty) {
        char record[TeXSizeRecordBytes];
        ReadFromBytes(ABytes, record, TeXSizeRecordBytes);
        FRuleThick = TeXSizeFromRecord(record);
    } else {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
    }
}

void TMathFracAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    // The fraction's own view info is set up before its children's.
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (TMathAtom* child : Children())
        child->InitViewInfo(ALayoutInfo, AParams);
}

void TMathFracAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Edit infos go the other way: the children first, then the fraction's own.
    for (TMathAtom* child : Children())
        child->InitEditInfo(ALayoutInfo);
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathFracAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* child : Children())
        child->FreeInfos();
}

void TMathFracAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // Each child is handed over as an owning pointer. Whatever atom NormalizeRequiredChild returns
    // becomes the child, and release gives raw ownership back to the field.
    FNominator = NormalizeRequiredChild(TMathAtomPtr(FNominator), AFlag).release();
    FDenominator = NormalizeRequiredChild(TMathAtomPtr(FDenominator), AFlag).release();
}

void TMathFracAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Pre-order per child: each child is listed before its own descendants, and the base's entries
    // come last.
    for (TMathAtom* child : Children()) {
        AList.push_back(child);
        child->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathFracAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The base walk runs first, and a true result from any visitor stops the whole walk at once.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* child : Children()) {
        if (child->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathFracAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // The backward walk visits the children before the base, but still numerator before
    // denominator.
    for (TMathAtom* child : Children()) {
        if (child->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

TMathAtomPtr TMathFracAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    // A null target returns null without reaching the base; a matching child is swapped out and
    // the old one is returned ownerless.
    if (!AAtom)
        return nullptr;
    if (AAtom == FNominator)
        return ReplaceNominator(std::move(ANewAtom));
    if (AAtom == FDenominator)
        return ReplaceDenominator(std::move(ANewAtom));
    return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
}

quint16 TMathFracAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // The read order must match StoreData: children, then thickness, then the kind byte.
    AddNominator(LoadAtom(AReader));
    AddDenominator(LoadAtom(AReader));
    FRuleThick.LoadData(AReader);
    const quint8 type = ReadAtomByte(AReader);
    // A kind byte past the last kind aborts the read, whereas SetAtomProperty just ignores such a
    // byte.
    if (type > ftLinearFraction)
        RaiseMathReadError(meInvalidHeader);
    FFractionType = TFractionType(type);
    return version;
}

void TMathFracAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    StoreAtom(AWriter, FNominator);
    StoreAtom(AWriter, FDenominator);
    FRuleThick.StoreData(AWriter);
    WriteAtomByte(AWriter, FFractionType);
}

int TMathFracAtom::SizeOfData() const
{
    // The trailing 1 counts the kind byte written last by StoreData.
    return TMathAtom::SizeOfData() + SizeOfAtom(FNominator) + SizeOfAtom(FDenominator) +
           FRuleThick.SizeOfData() + 1;
}
