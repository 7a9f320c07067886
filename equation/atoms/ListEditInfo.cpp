#include "equation/atoms/ListEditInfo.h"

#include "equation/atoms/AtomList.h"

namespace {

int ListItemStops(const TMathAtom& AItem)
{
    return AItem.EditInfo() ? AItem.EditInfo()->Stops() : 0;
}

} // namespace

TMathListEditInfo::TMathListEditInfo(TMathAtomList* AAtom) : TCustomMathEditInfo(AAtom) {}

TMathListEditInfo::~TMathListEditInfo() = default;

const TMathAtomList& TMathListEditInfo::List() const
{
    return static_cast<const TMathAtomList&>(*FAtom);
}

bool TMathListEditInfo::StartsWithList() const
{
    return !List().List().empty() && List().List().front()->IsAtomList();
}

bool TMathListEditInfo::IncludesAfterItemStop() const
{
    return FAtom->IsInList() && !FAtom->HaveScripts();
}

void TMathListEditInfo::CountStops(bool, const TCustomEquationProperties*)
{
    FBaseStops = StartsWithList() ? 1 : 0;
    for (const TMathAtomPtr& item : List().List())
        FBaseStops += ListItemStops(*item);
    FStops = FBaseStops + (IncludesAfterItemStop() ? 1 : 0);
}

void TMathListEditInfo::UpdateStopProperties(bool ACanUseViewInfo,
                                             const TCustomEquationProperties* AProperties)
{
    TCustomMathEditInfo::UpdateStopProperties(ACanUseViewInfo, AProperties);
    FAfterItemStopInclude = IncludesAfterItemStop();
}

void TMathListEditInfo::GetStopByValue(int AValue, TStopProperties& AStop)
{
    AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
    int rest = AValue;
    if (StartsWithList()) {
        if (rest <= 0)
            return;
        --rest;
    }
    for (const TMathAtomPtr& item : List().List()) {
        const int stops = ListItemStops(*item);
        if (rest <= stops && item->EditInfo()) {
            item->EditInfo()->GetStopByValue(rest, AStop);
            return;
        }
        rest -= stops;
    }
    if (!List().List().empty())
        AStop = TStopProperties::Create(FAtom, stAfterItem, 0);
}

int TMathListEditInfo::GetStopValue(const TStopProperties& AStop) const
{
    if (AStop.Atom == FAtom) {
        const bool after = AStop.StopType == stAfterBase || AStop.StopType == stAfterItem;
        return after ? FStops : 0;
    }
    int value = StartsWithList() ? 1 : 0;
    for (const TMathAtomPtr& item : List().List()) {
        if (item->IsOwner(AStop.Atom) && item->EditInfo())
            return value + item->EditInfo()->GetStopValue(AStop);
        value += ListItemStops(*item);
    }
    throw EMathEditException(QStringLiteral("Invalid GetStopValue"));
}

void TMathListEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    FLines.reset();
}

void TMathListEditInfo::SetLines(std::unique_ptr<TLines> ALines)
{
    FLines = std::move(ALines);
}
