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

    std::unique_ptr<TLines> FLines;
};
