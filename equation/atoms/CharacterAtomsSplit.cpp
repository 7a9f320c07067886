#include "equation/atoms/CharacterAtoms.h"

#include "equation/atoms/AtomList.h"
#include "equation/foundations/MathAlphanumerics.h"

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
    auto list = std::make_unique<TMathAtomList>(AOwner);
    // The number itself stays as it is; a copy gives up its properties and scripts, so that
    // the digits inherit them from the list.
    TMathNumberAtom source;
    source.Assign(*this);
    list->CopyPropertiesFromAtom(source);
    list->SetScriptsFrom(source);
    list->AddAtoms(source.SplitToAtoms());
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
