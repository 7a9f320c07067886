#pragma once

#include "equation/atoms/ListViewInfoLines.h"
#include "equation/foundations/MathEditInfo.h"

#include <memory>

class TMathAtomList;

// The caret stops of an atom list: its items' stops one after the other. Keeps the lines of
// its last layout so that stops can be found line by line.
class TMathListEditInfo : public TCustomMathEditInfo
{
public:
    explicit TMathListEditInfo(TMathAtomList* AAtom);
    ~TMathListEditInfo() override;

    void CountStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void GetStopByValue(int AValue, TStopProperties& AStop) override;
    // Raises EMathEditException for a stop outside the list.
    int GetStopValue(const TStopProperties& AStop) const override;
    // The after-base stop of a broken list is the end of its last line.
    QPoint GetStopPoint(TStopType AStopType, int AIndex) const override;
    // On a broken list: the stops of the line under the point.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    bool GetLineBoundaryStop(bool AStart, TMathAtom* AChild, TStopProperties& AStop) override;
    bool GetLineBreakInfo(TMathAtom* AChild, int& AFirstLine, int& ABreakLine) override;
    bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY) override;
    void GetChildLineInfo(TMathAtom* AChild, int& AOffsetY, TLayoutData& ALayout) override;
    void Clear() override;

    int GetTotalStopsCount() const { return FStops; }
    // Takes the lines of the last layout; earlier ones are freed.
    void SetLines(std::unique_ptr<TLines> ALines);
    const TLines* Lines() const { return FLines.get(); }

private:
    const TMathAtomList& List() const;
    // A nested list in front takes a stop of its own before it.
    bool StartsWithList() const;
    bool IncludesAfterItemStop() const;
    bool IsBroken() const { return FLines && FLines->size() > 1; }
    // The list's position: the first line's baseline.
    QPoint Origin() const;

    std::unique_ptr<TLines> FLines;
};
