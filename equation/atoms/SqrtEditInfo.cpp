#include "equation/atoms/SqrtEditInfo.h"

#include "equation/atoms/SqrtAtom.h"

TMathSqrtEditInfo::TMathSqrtEditInfo(TMathSqrtAtom* AAtom) : TCustomMathEditInfo(AAtom) {}

const TMathSqrtAtom& TMathSqrtEditInfo::Sqrt() const
{
    return static_cast<const TMathSqrtAtom&>(*FAtom);
}

int TMathSqrtEditInfo::CountBaseStops(bool, const TCustomEquationProperties*)
{
    return 1 + ScriptStops(Sqrt().Degree()) + ScriptStops(Sqrt().Value());
}

void TMathSqrtEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    if (AValue <= 0) {
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
        return;
    }
    int rest = AValue - 1;
    for (TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        const int stops = ScriptStops(child);
        if (rest < stops) {
            child->EditInfo()->GetStopByValue(rest, AStop);
            return;
        }
        rest -= stops;
    }
    AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

int TMathSqrtEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    if (AStop.Atom == FAtom) {
        const bool after = AStop.StopType == stAfterBase || AStop.StopType == stAfterItem;
        return after ? FBaseStops : 0;
    }
    int value = 1;
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (child && child->EditInfo() && child->IsOwner(AStop.Atom))
            return value + child->EditInfo()->GetStopValue(AStop);
        value += ScriptStops(child);
    }
    throw EMathEditException(QStringLiteral("Invalid GetStopValue"));
}

void TMathSqrtEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                        bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    for (const TMathAtom* child : {Sqrt().Value(), Sqrt().Degree()}) {
        TCustomMathEditInfo* info = child ? child->EditInfo() : nullptr;
        if (!info)
            continue;
        TStopProperties stop;
        int distance = 0;
        info->FindNearestStop(AX, AY, stop, distance, true, AWithScripts, AScriptsAllowed);
        if (distance < ADistance) {
            AStop = stop;
            ADistance = distance;
        }
    }
}

void TMathSqrtEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (child && child->EditInfo())
            child->EditInfo()->Clear();
    }
}
