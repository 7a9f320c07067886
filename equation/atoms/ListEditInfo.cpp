/*
 * Numbers the caret stops of an atom list and maps between stop numbers, stop descriptions and
 * screen points. Stop numbers run through the items in order, each item contributing the count its
 * own edit info reports. A leading nested list adds one stop before it, and a list that sits in a
 * list without scripts adds one after-item stop at the end. CountStops must run before
 * GetStopByValue and GetStopValue give matching numbers. When SetLines has stored more than one
 * line, point and vertical searches work line by line; otherwise they fall back to
 * TCustomMathEditInfo.
 */
#include "equation/atoms/ListEditInfo.h"

#include "equation/atoms/AtomList.h"
#include "equation/foundations/MathViewInfo.h"

#include <cstdlib>

namespace {

int ListItemStops(const TMathAtom& AItem)
{
    // An item without edit info takes no stops.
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
    // Example: a leading nested list with 3 stops and a second item with 2 give FBaseStops 1 + 3 +
    // 2 = 6, and FStops 7 when the after-item stop is included.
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
    // The before-base stop is the answer for an empty list, or for value 0 when a nested list
    // leads; in other cases the walk below normally replaces it.
    AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
    int rest = AValue;
    if (StartsWithList()) {
        if (rest <= 0)
            return;
        --rest;
    }
    // Each item consumes its stops in turn. Example: item stops 2 and 3, no nested list in front,
    // value 4: 4 > 2 leaves 2 for the second item, whose stop 2 is returned. A value equal to an
    // item's count lands on that item's last stop, not the next item's first, and values past
    // every item end at the list's after-item stop.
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
    // A stop on the list itself counts as 0 for any before type, and as FStops for after-base or
    // after-item.
    if (AStop.Atom == FAtom) {
        const bool after = AStop.StopType == stAfterBase || AStop.StopType == stAfterItem;
        return after ? FStops : 0;
    }
    int value = StartsWithList() ? 1 : 0;
    for (const TMathAtomPtr& item : List().List()) {
        // The inverse of GetStopByValue: the stop counts of the preceding items plus the stop's
        // value inside the owning item.
        if (item->IsOwner(AStop.Atom) && item->EditInfo())
            return value + item->EditInfo()->GetStopValue(AStop);
        value += ListItemStops(*item);
    }
    throw EMathEditException(QStringLiteral("Invalid GetStopValue"));
}

QPoint TMathListEditInfo::Origin() const
{
    // Falls back to (0, 0) when the atom has no view info.
    int x = 0;
    int y = 0;
    if (FAtom->ViewInfo())
        FAtom->ViewInfo()->GetOffset(x, y);
    return {x, y};
}

QPoint TMathListEditInfo::GetStopPoint(TStopType AStopType, int AIndex) const
{
    if (!IsBroken() || AStopType != stAfterBase)
        return TCustomMathEditInfo::GetStopPoint(AStopType, AIndex);
    // IsBroken means FLines holds more than one line, so back() has a line; the point is the right
    // end of that last line at its vertical offset.
    const TLineInfo& last = *FLines->back();
    return Origin() + QPoint(last.OffsetX + last.LineLayout.Width, last.OffsetY);
}

void TMathListEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                        bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    if (!IsBroken()) {
        TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                             AScriptsAllowed);
        return;
    }
    const QPoint origin = Origin();
    const TLineInfo& first = *FLines->front();
    AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
    // Only horizontal distances are compared. The starting candidate is the before-base stop,
    // measured from the first line's left edge, and later candidates replace it only when strictly
    // closer.
    ADistance = std::abs(AX - origin.x() - first.OffsetX);
    const auto offer = [&](const TStopProperties& AStopFound, int ADistanceFound) {
        if (ADistanceFound < ADistance) {
            AStop = AStopFound;
            ADistance = ADistanceFound;
        }
    };
    offer(TStopProperties::Create(FAtom, stAfterBase, 0), std::abs(AX - GetStopPoint(stAfterBase, 0).x()));
    // Only the line whose vertical band holds AY, as found by FindLineBy relative to the origin,
    // is searched.
    const TLineInfo& line = *(*FLines)[std::size_t(FLines->FindLineBy(AY - origin.y()))];
    if (TMathAtom* last = line.GetLastAtom(); last && last->EditInfo())
        offer(TStopProperties::Create(last, stAfterItem, 0),
              std::abs(AX - last->EditInfo()->GetStopX(stAfterItem, 0)));
    for (const TAtomInfo& info : line.LineAtoms) {
        if (info.IsClone || !info.Atom->EditInfo())
            continue;
        TStopProperties stop;
        int distance = 0;
        // Copies made at breaks are skipped, and items are asked without their own after-item
        // stops; the line's last atom got its after-item stop above.
        info.Atom->EditInfo()->FindNearestStop(AX, AY, stop, distance, false, AWithScripts, AScriptsAllowed);
        offer(stop, distance);
    }
}

bool TMathListEditInfo::GetLineBoundaryStop(bool AStart, TMathAtom* AChild, TStopProperties& AStop)
{
    int index = -1;
    // The line where AChild first appears decides; false when there are no lines, the child is on
    // none, or that line has no atom at the requested end.
    const int line = FLines ? FLines->FindFirstLine(AChild, index) : -1;
    if (line < 0)
        return false;
    const TLineInfo& info = *(*FLines)[std::size_t(line)];
    TMathAtom* atom = AStart ? info.GetFirstAtom() : info.GetLastAtom();
    if (!atom)
        return false;
    AStop = TStopProperties::Create(atom, AStart ? stBeforeItem : stAfterItem, 0);
    return true;
}

bool TMathListEditInfo::GetLineBreakInfo(TMathAtom* AChild, int& AFirstLine, int& ABreakLine)
{
    int index = -1;
    const int line = FLines ? FLines->FindLine(AChild, index) : -1;
    if (line < 0 || !(*FLines)[std::size_t(line)]->BreakAlignAtom)
        return false;
    // The first line is always reported as 0, and the child's line counts only if its
    // BreakAlignAtom is set.
    AFirstLine = 0;
    ABreakLine = line;
    return true;
}

bool TMathListEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                             int AY)
{
    int index = -1;
    const int line = IsBroken() ? FLines->FindFirstLine(AChild, index) : -1;
    const int target = line + (AUp ? -1 : 1);
    // Moving up from the first line, moving down from the last, or working on an unbroken list
    // goes to the base class. Otherwise the closest stop among the target line's atoms wins, and
    // false comes back with AStop untouched if that line has no atom with edit info.
    if (line < 0 || target < 0 || target >= int(FLines->size()))
        return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
    bool found = false;
    int best = 0;
    for (const TAtomInfo& info : (*FLines)[std::size_t(target)]->LineAtoms) {
        if (info.IsClone || !info.Atom->EditInfo())
            continue;
        TStopProperties stop;
        int distance = 0;
        info.Atom->EditInfo()->FindNearestStop(AX, AY, stop, distance, true, false, false);
        if (!found || distance < best) {
            AStop = stop;
            best = distance;
            found = true;
        }
    }
    return found;
}

void TMathListEditInfo::GetChildLineInfo(TMathAtom* AChild, int& AOffsetY, TLayoutData& ALayout)
{
    int index = -1;
    // There are three cases. A child on a line of a broken list gets that line's offset and box; a
    // list whose owner is missing or lacks edit info reports its own position and layout; anything
    // else goes to the base class.
    const int line = IsBroken() ? FLines->FindLine(AChild, index) : -1;
    if (line >= 0) {
        const TLineInfo& info = *(*FLines)[std::size_t(line)];
        AOffsetY = Origin().y() + info.OffsetY;
        ALayout = info.LineLayout;
        return;
    }
    TMathAtom* owner = FAtom->Owner();
    if (!owner || !owner->EditInfo()) {
        AOffsetY = Origin().y();
        ALayout = FAtom->ViewInfo() ? FAtom->ViewInfo()->LayoutData() : TLayoutData();
        return;
    }
    TCustomMathEditInfo::GetChildLineInfo(AChild, AOffsetY, ALayout);
}

void TMathListEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    // The lines belong to the last layout and are dropped with the rest of the edit data.
    FLines.reset();
}

void TMathListEditInfo::SetLines(std::unique_ptr<TLines> ALines)
{
    FLines = std::move(ALines);
}
