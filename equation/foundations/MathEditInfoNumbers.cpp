/*
 * Converts between caret stops and a linear stop number. The order is: before-item is 0, then the
 * pre-subscript, the pre-superscript, the body stops 0 to FBaseStops, the subscript, the
 * superscript, and last the after-item. GetStopByValue and GetStopValue walk that same order, so
 * each undoes the other. A body-only atom numbers just its body.
 */
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathEditInfo.h"

// With FBaseStops 3 and inner stops: 0 is before base, 1 and 2 are inside, and 3 or more is after
// base. A non-token atom always gives before base.
void TCustomMathEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    if (!FAtom->IsToken() || AValue == 0)
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
    else if (HasInnerStops() && AValue >= 1 && AValue < FBaseStops)
        AStop = TStopProperties::Create(FAtom, stInsideBase, AValue);
    else
        AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

void TCustomMathEditInfo::GetStopByValue(int AValue, TStopProperties& AStop)
{
    if (IsBodyOnly()) {
        GetBaseStop(AValue, AStop);
        return;
    }
    if (AValue == 0) {
        AStop = TStopProperties::Create(FAtom, stBeforeItem, 0);
        return;
    }
    // rest counts from the first stop after before-item. Each script either takes the stop or
    // subtracts its count. A pre-subscript with 2 stops takes values 1 and 2; with no
    // pre-superscript stops, value 3 leaves rest 0, which is before base.
    int rest = AValue - 1;
    // True when the script holds the stop; otherwise its positions are passed over.
    const auto inScript = [&rest, &AStop](TMathAtom* AScript) {
        const int stops = ScriptStops(AScript);
        if (stops > 0 && stops > rest) {
            AScript->EditInfo()->GetStopByValue(rest, AStop);
            return true;
        }
        rest -= stops;
        return false;
    };
    if (inScript(FAtom->PreSubscript()) || inScript(FAtom->PreSuperscript()))
        return;
    if (rest <= FBaseStops) {
        GetBaseStop(rest, AStop);
        return;
    }
    // The body uses FBaseStops + 1 numbers, 0 to FBaseStops inclusive.
    rest -= FBaseStops + 1;
    if (inScript(FAtom->Subscript()) || inScript(FAtom->Superscript()))
        return;
    AStop = TStopProperties::Create(FAtom, stAfterItem, 0);
}

int TCustomMathEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    if (!FAtom->IsToken())
        return 0;
    switch (AStop.StopType) {
    case stInsideBase:
        // A token without inner stops counts its after-base stop as 1, unless it has no base stops
        // at all, in which case it gives FBaseStops.
        return HasInnerStops() && AStop.Index < FBaseStops ? AStop.Index : 0;
    case stAfterBase:
    case stAfterItem:
        return HasInnerStops() || FBaseStops < 1 ? FBaseStops : 1;
    default:
        return 0;
    }
}

int TCustomMathEditInfo::GetStopValue(const TStopProperties& AStop) const
{
    if (IsBodyOnly())
        return GetBaseStopValue(AStop);
    if (AStop.Atom == FAtom && AStop.StopType == stBeforeItem)
        return 0;
    int count = 1;
    int found = -1;
    const auto inScript = [&count, &found, &AStop](const TMathAtom* AScript) {
        // count is always the number of the current section's first stop. The script that owns the
        // stop's atom adds its own local number to it.
        if (AScript && AScript->EditInfo() && AScript->IsOwner(AStop.Atom)) {
            found = count + AScript->EditInfo()->GetStopValue(AStop);
            return true;
        }
        count += ScriptStops(AScript);
        return false;
    };
    if (inScript(FAtom->PreSubscript()) || inScript(FAtom->PreSuperscript()))
        return found;
    const int bodyFirst = count;
    count += FBaseStops + 1;
    if (inScript(FAtom->Subscript()) || inScript(FAtom->Superscript()))
        return found;
    if (AStop.Atom == FAtom && AStop.StopType == stAfterItem)
        return count;
    // A stop whose atom lies outside this atom has no number here and throws.
    if (!FAtom->IsOwner(AStop.Atom))
        throw EMathEditException(QStringLiteral("Invalid GetStopValue"));
    return bodyFirst + GetBaseStopValue(AStop);
}
