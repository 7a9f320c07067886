/*
 * Implements the atom list, an ordered row of owned child atoms. Each item added or inserted gets
 * the list as owner, and TakeItem, ExtractAllAtoms and ReplaceAtom clear that owner when they hand
 * an item out. RegisterAtomList publishes a factory and hooks so other code can build and fill
 * lists through the kind registry. Style and link properties move both ways:
 * CopyPropertiesFromAtom lifts an atom's own values into the list, and PassListStyleTo hands the
 * list's values to an item that inherits them. Layout, edit, traversal and text calls are passed
 * on to every item.
 */
#include "equation/atoms/AtomList.h"

#include "core/delphi/Exceptions.h"
#include "equation/atoms/ListEditInfo.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathBytePacking.h"

#include <algorithm>
#include <utility>

namespace {

TMathAtomList* AtomListOf(TMathAtom& AAtom)
{
    return dynamic_cast<TMathAtomList*>(&AAtom);
}

const TMathAtomList* AtomListOf(const TMathAtom& AAtom)
{
    return dynamic_cast<const TMathAtomList*>(&AAtom);
}

TMathAtomList& RequireAtomList(TMathAtom& AAtom)
{
    TMathAtomList* list = AtomListOf(AAtom);
    // A hook given any other atom fails this assertion instead of adding to it or draining it.
    QZAssert(list != nullptr, QStringLiteral("AtomList"), QStringLiteral("The atom is not an atom list"));
    return *list;
}

} // namespace

void RegisterAtomList()
{
    RegisterMathAtomKind(makAtomList, [] { return std::make_unique<TMathAtomList>(); });
    TMathAtomKindHooks& hooks = MathAtomKindHooks();
    hooks.CreateAtomList = [] {
        return std::make_unique<TMathAtomList>();
    };
    hooks.AddListItem = [](TMathAtom& AList, TMathAtomPtr AAtom) {
        RequireAtomList(AList).AddAtom(std::move(AAtom));
    };
    hooks.ExtractListItems = [](TMathAtom& AList) {
        return RequireAtomList(AList).ExtractAllAtoms(false, false);
    };
    hooks.ListItemCount = [](const TMathAtom& AList) {
        const TMathAtomList* list = AtomListOf(AList);
        // A non-list atom counts as empty.
        return list ? list->Count() : 0;
    };
    hooks.ListContains = [](const TMathAtom& AList, const TMathAtom& AItem) {
        TMathChildPos pos;
        // Only direct items count; an atom nested deeper is not found.
        return AList.GetChildPos(AItem, pos);
    };
}

TMathAtomList::TMathAtomList(TMathAtom* AOwner) : TMathAtom(AOwner) {}

std::unique_ptr<TMathAtomList> TMathAtomList::CreateFromAtom(TMathAtom* AOwner, TMathAtomPtr AAtom)
{
    auto list = std::make_unique<TMathAtomList>(AOwner);
    list->CopyFromAtom(std::move(AAtom));
    return list;
}

TMathAtomPtr TMathAtomList::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathAtomList>(AOwner);
}

void TMathAtomList::Assign(const TMathAtom& ASource)
{
    // Without this guard FList would be cleared before it was cloned from.
    if (&ASource == this)
        return;
    TMathAtom::Assign(ASource);
    const TMathAtomList* source = AtomListOf(ASource);
    // A source that is not a list copies only the shared atom state and leaves the items as they
    // were.
    if (!source)
        return;
    FTransparentSpacing = source->FTransparentSpacing;
    FList.clear();
    FList.reserve(source->FList.size());
    for (const TMathAtomPtr& item : source->FList)
        FList.push_back(CloneAtom(item.get()));
}

void TMathAtomList::CheckIndex(int AIndex, int ALimit) const
{
    // ALimit is inclusive. Inserts pass Count so an append is allowed; extractions pass Count - 1,
    // which makes every index fail on an empty list.
    if (AIndex < 0 || AIndex > ALimit)
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
}

void TMathAtomList::CheckRange(int AIndex, int ACount) const
{
    CheckIndex(AIndex, Count());
    // Example: with 5 items, index 3 allows counts 0 to 2, and a count of 3 throws.
    if (ACount < 0 || ACount > Count() - AIndex)
        throw EQZException(QStringLiteral("List count out of bounds (%1)").arg(ACount));
}

TMathAtomPtr TMathAtomList::TakeItem(int AIndex)
{
    // There is no bounds check here; each caller checks the index or takes it from GetChildPos
    // first.
    TMathAtomPtr item = std::move(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    item->SetOwner(nullptr);
    return item;
}

void TMathAtomList::AddAtom(TMathAtomPtr AAtom)
{
    // A null atom is ignored, so AddAtoms and CopyFromAtom accept empty pointers.
    if (!AAtom)
        return;
    AAtom->SetOwner(this);
    FList.push_back(std::move(AAtom));
}

void TMathAtomList::AddAtoms(std::vector<TMathAtomPtr> AAtoms)
{
    for (TMathAtomPtr& atom : AAtoms)
        AddAtom(std::move(atom));
}

void TMathAtomList::InsertAtom(int AIndex, TMathAtomPtr AAtom)
{
    CheckIndex(AIndex, Count());
    if (!AAtom)
        return;
    AAtom->SetOwner(this);
    FList.insert(FList.begin() + AIndex, std::move(AAtom));
}

void TMathAtomList::InsertAtoms(int AIndex, std::vector<TMathAtomPtr> AAtoms)
{
    CheckIndex(AIndex, Count());
    for (TMathAtomPtr& atom : AAtoms) {
        // The index moves only after an insert, so the atoms keep their order and nulls leave no
        // gap.
        if (atom)
            InsertAtom(AIndex++, std::move(atom));
    }
}

void TMathAtomList::PassListStyleTo(TMathAtom& AAtom, bool AExtractListStyle)
{
    // Style, alignment, colours, background, font name and size by their property numbers.
    for (const int index : {0, 1, 2, 3, 4, 5, 6}) {
        // Without AExtractListStyle only property 1, the alignment, is passed on.
        if (index != 1 && !AExtractListStyle)
            continue;
        // Only a property the item takes from its parent is overwritten with the list's value.
        bool itemParent = false;
        AAtom.GetCommonProperty(index, itemParent);
        if (!itemParent)
            continue;
        bool listParent = false;
        const QByteArray value = GetCommonProperty(index, listParent);
        AAtom.SetCommonProperty(index, listParent, 3, value);
    }
    if (!AExtractListStyle)
        return;
    const TMathAtomProperties own = AAtom.Properties();
    if (!own.Contains(mapHyperlink) && FProperties.Contains(mapHyperlink))
        AAtom.SetHyperlink(FHyperlink);
    if (!own.Contains(mapTooltip) && !own.Contains(mapTooltipMath)) {
        // A text tooltip wins over a math one. The math tooltip is moved, not copied, so the list
        // loses it.
        if (FProperties.Contains(mapTooltip) && !FTooltip.isEmpty()) {
            AAtom.SetTooltip(FTooltip);
        } else if (FProperties.Contains(mapTooltipMath) && FTooltipMath) {
            TMathAtomPtr tooltip(FTooltipMath);
            FTooltipMath = nullptr;
            FProperties.Exclude(mapTooltipMath);
            AAtom.AddTooltipMath(std::move(tooltip));
        }
    }
    if (!own.Contains(mapStatusLine) && FProperties.Contains(mapStatusLine))
        AAtom.SetStatusLine(FStatusLine);
}

TMathAtomPtr TMathAtomList::ExtractAtom(int AIndex, bool AExtractListStyle)
{
    CheckIndex(AIndex, Count() - 1);
    // Properties are passed while the item still belongs to the list, and only then is it removed.
    PassListStyleTo(*FList[std::size_t(AIndex)], AExtractListStyle);
    return TakeItem(AIndex);
}

std::vector<TMathAtomPtr> TMathAtomList::ExtractAllAtoms(bool ANormalize, bool AConvertDelimiters)
{
    if (ANormalize)
        Normalize(AConvertDelimiters);
    std::vector<TMathAtomPtr> atoms = std::move(FList);
    // Clearing after the move puts the list in a known empty state.
    FList.clear();
    for (TMathAtomPtr& atom : atoms)
        atom->SetOwner(nullptr);
    return atoms;
}

std::vector<TMathAtom*> TMathAtomList::GetAtoms(int AIndex, int ACount) const
{
    CheckIndex(AIndex, Count());
    std::vector<TMathAtom*> atoms;
    // The count is clipped at the end of the list, and the pointers stay owned by it.
    for (int i = AIndex; i < Count() && i - AIndex < ACount; ++i)
        atoms.push_back(FList[std::size_t(i)].get());
    return atoms;
}

void TMathAtomList::DeleteAtoms(int AIndex, int ACount)
{
    CheckRange(AIndex, ACount);
    // Erased items are destroyed with their pointers.
    FList.erase(FList.begin() + AIndex, FList.begin() + AIndex + ACount);
}

std::vector<TMathAtomPtr> TMathAtomList::RemoveAtoms(int AIndex, int ACount)
{
    CheckRange(AIndex, ACount);
    std::vector<TMathAtomPtr> atoms;
    atoms.reserve(std::size_t(ACount));
    // Each take shifts the rest down, so the same index yields the next item.
    for (int i = 0; i < ACount; ++i)
        atoms.push_back(TakeItem(AIndex));
    return atoms;
}

void TMathAtomList::CopyFromAtom(TMathAtomPtr AAtom)
{
    // The raw pointer is kept because the move empties AAtom; a null atom adds nothing and copies
    // nothing.
    TMathAtom* atom = AAtom.get();
    AddAtom(std::move(AAtom));
    if (atom)
        CopyPropertiesFromAtom(*atom);
}

void TMathAtomList::CopyPropertiesFromAtom(TMathAtom& AAtom)
{
    // Style, alignment, colours, background, font name and size by their property numbers.
    for (const int index : {0, 1, 2, 3, 4, 5, 6}) {
        bool atomParent = false;
        const QByteArray value = AAtom.GetCommonProperty(index, atomParent);
        // A value the atom inherits stays where it is; an own value moves to the list and the atom
        // is set to inherit it.
        if (atomParent)
            continue;
        SetCommonProperty(index, false, 3, value);
        AAtom.SetCommonProperty(index, true, 1, {});
    }
    const TMathAtomProperties links = AAtom.Properties();
    if (links.IsEmpty())
        return;
    // The list's link set is replaced as a whole and the atom's links are cleared after being
    // copied up; the math tooltip is cloned before the atom drops its own.
    FProperties = links;
    FHyperlink = AAtom.Hyperlink();
    FTooltip = AAtom.Tooltip();
    FStatusLine = AAtom.StatusLine();
    AddTooltipMathEx(CloneAtom(AAtom.TooltipMath()));
    AAtom.SetHyperlink({});
    AAtom.SetTooltip({});
    AAtom.SetStatusLine({});
    AAtom.AddTooltipMath(nullptr);
}

void TMathAtomList::PropagatePropertiesToAtoms(std::span<TMathAtom* const> AAtoms) const
{
    for (TMathAtom* atom : AAtoms) {
        if (atom)
            PassPropertiesTo(*atom);
    }
}

TMathAtomClass TMathAtomList::GetSideClass(int ASide) const
{
    // A single item is transparent: the list takes that item's class on both sides.
    if (FList.size() == 1)
        return FList.front()->GetSideClass(ASide);
    // Otherwise a list counts as ordinary unless it has transparent spacing and no scripts. In
    // that case side 1 is the first non-space item's class and side 2 the last's, and any other
    // side, or a list of only spaces, gives macOrd.
    if (!FTransparentSpacing || HaveScripts())
        return macOrd;
    const auto isNotSpace = [](const TMathAtomPtr& AItem) {
        return AItem->GetSideClass(0) != macSpace;
    };
    if (ASide == 1) {
        const auto first = std::find_if(FList.begin(), FList.end(), isNotSpace);
        return first != FList.end() ? (*first)->GetSideClass(1) : macOrd;
    }
    if (ASide == 2) {
        const auto last = std::find_if(FList.rbegin(), FList.rend(), isNotSpace);
        return last != FList.rend() ? (*last)->GetSideClass(2) : macOrd;
    }
    return macOrd;
}

TMathLimitsPosition TMathAtomList::GetActualLimits()
{
    // A single item decides the limits unless the list has its own setting.
    if (FList.size() == 1 && FLimits == mlpDefault)
        return FList.front()->GetActualLimits();
    return TMathAtom::GetActualLimits();
}

TMathLimitsPosition TMathAtomList::GetOwnLimits() const
{
    if (FList.size() == 1 && FLimits == mlpDefault)
        return FList.front()->GetOwnLimits();
    return TMathAtom::GetOwnLimits();
}

void TMathAtomList::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (const TMathAtomPtr& item : FList)
        item->ResetStyle();
}

bool TMathAtomList::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (std::size_t i = 0; i < FList.size(); ++i) {
        // The index is that of the first item for which IsOwner(&AAtom) holds.
        if (FList[i]->IsOwner(&AAtom)) {
            APos.Index = int(i);
            return true;
        }
    }
    return false;
}

bool TMathAtomList::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (FList[i].get() == &AChild) {
            APos.Index = int(i);
            return true;
        }
    }
    return false;
}

bool TMathAtomList::CanSetAtomProperty(int AIndex) const
{
    return AIndex == TransparentSpacingProperty || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathAtomList::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // The value is stored as one byte, and any non-zero byte reads back as true.
    if (AIndex == TransparentSpacingProperty)
        ABytes = WriteToBytes(&FTransparentSpacing, 1);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathAtomList::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != TransparentSpacingProperty) {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        return;
    }
    quint8 value = 0;
    ReadFromBytes(ABytes, &value, 1);
    FTransparentSpacing = value != 0;
}

std::unique_ptr<TCustomMathViewInfo> TMathAtomList::CreateViewInfo()
{
    return std::make_unique<TMathListViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathAtomList::CreateEditInfo()
{
    return std::make_unique<TMathListEditInfo>(this);
}

void TMathAtomList::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Items are set up before the list here, while InitViewInfo sets up the list before its items.
    for (const TMathAtomPtr& item : FList)
        item->InitEditInfo(ALayoutInfo);
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathAtomList::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (const TMathAtomPtr& item : FList)
        item->InitViewInfo(ALayoutInfo, AParams);
}

void TMathAtomList::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (const TMathAtomPtr& item : FList)
        item->FreeInfos();
}

bool TMathAtomList::IsOperator() const
{
    return FList.size() == 1 ? FList.front()->IsOperator() : TMathAtom::IsOperator();
}

void TMathAtomList::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Depth first: each item, then its descendants, and the list's own atoms from the base class
    // last.
    for (const TMathAtomPtr& item : FList) {
        AList.push_back(item.get());
        item->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathAtomList::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The list's own visit comes first, and a true result from any visitor stops the walk.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (const TMathAtomPtr& item : FList) {
        if (item->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

// The exact reverse of ForEachAtom: the last item first, the list itself last.
bool TMathAtomList::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    for (auto item = FList.rbegin(); item != FList.rend(); ++item) {
        if ((*item)->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

std::vector<TMathAtom*> TMathAtomList::PropertyChildren() const
{
    std::vector<TMathAtom*> items;
    items.reserve(FList.size());
    for (const TMathAtomPtr& item : FList)
        items.push_back(item.get());
    return items;
}

TMathAtomPtr TMathAtomList::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    TMathChildPos pos;
    // An atom that is not a direct item is left to the base class.
    if (!AAtom || !GetChildPos(*AAtom, pos))
        return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
    // A null replacement removes the item and hands it back.
    if (!ANewAtom)
        return TakeItem(pos.Index);
    TMathAtomPtr old = std::exchange(FList[std::size_t(pos.Index)], std::move(ANewAtom));
    // The new item takes the list as owner and the returned one is left without an owner.
    FList[std::size_t(pos.Index)]->SetOwner(this);
    old->SetOwner(nullptr);
    return old;
}

QString TMathAtomList::BodyToText()
{
    QString text;
    // Item texts are joined with no separator.
    for (const TMathAtomPtr& item : FList)
        text += item->ToText();
    return text;
}
