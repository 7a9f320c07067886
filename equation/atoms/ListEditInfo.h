#pragma once

#include "equation/atoms/ListViewInfoLines.h"
#include "equation/foundations/MathEditInfo.h"

#include <memory>

class TMathAtomList;

// The caret stops of an atom list; keeps the lines of its last layout so that stops can be
// found line by line.
class TMathListEditInfo : public TCustomMathEditInfo
{
public:
    explicit TMathListEditInfo(TMathAtomList* AAtom);
    ~TMathListEditInfo() override;

    void Clear() override;
    // Takes the lines of the last layout; earlier ones are freed.
    void SetLines(std::unique_ptr<TLines> ALines);
    const TLines* Lines() const { return FLines.get(); }

private:
    std::unique_ptr<TLines> FLines;
};
