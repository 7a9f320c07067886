#include "equation/atoms/CharacterAtoms.h"

#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAlphanumerics.h"

namespace {

// The list carries what the number set itself, so that its digits inherit it from there.
void MoveNumberPropertiesToList(TMathAtom& ANumber, TMathAtom& AList)
{
    if (TMathAtom* tooltip = ANumber.TooltipMath()) {
        AList.AddTooltipMath(AList.CloneAtom(tooltip));
        ANumber.AddTooltipMath(nullptr);
    }
    // Style, alignment, the two colours, background, font name, size and the three links.
    constexpr int commonPropertyCount = 10;
    for (int index = 0; index < commonPropertyCount; ++index) {
        bool parent = true;
        const QByteArray value = ANumber.GetCommonProperty(index, parent);
        if (parent)
            continue;
        AList.SetCommonProperty(index, false, 3, value);
        ANumber.SetCommonProperty(index, true, 1, {});
    }
}

} // namespace

bool TMathNumberAtom::NeedsSplit() const
{
    if (FNumber.isEmpty())
        return false;
    int units = 1;
    GetCodePointAt(FNumber, 0, units);
    return FNumber.size() > units;
}

TMathAtomPtr TMathNumberAtom::SplitToList(TMathAtom* AOwner) const
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    if (!hooks.CreateAtomList || !hooks.AddListItem)
        return nullptr;
    TMathAtomPtr list = hooks.CreateAtomList();
    list->SetOwner(AOwner);
    // The number itself stays as it is; a copy gives up its properties and scripts.
    TMathNumberAtom source;
    source.Assign(*this);
    MoveNumberPropertiesToList(source, *list);
    list->SetScriptsFrom(source);
    for (TMathAtomPtr& digit : source.SplitToAtoms()) {
        digit->SetOwner(list.get());
        hooks.AddListItem(*list, std::move(digit));
    }
    return list;
}

std::vector<TMathAtomPtr> TMathNumberAtom::SplitToAtoms() const
{
    std::vector<TMathAtomPtr> atoms;
    for (qsizetype position = 0; position < FNumber.size();) {
        int units = 1;
        GetCodePointAt(FNumber, position, units);
        auto digit = std::make_unique<TMathNumberAtom>();
        digit->Assign(*this);
        digit->FNumber = FNumber.mid(position, units);
        atoms.push_back(std::move(digit));
        position += units;
    }
    return atoms;
}
