#pragma once

#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathTypes.h"

#include <memory>
#include <vector>

class TCustomEquationProperties;
class TMathAtom;

// One atom of a line: its laid-out box and its x within the line.
struct TAtomInfo
{
    TMathAtom* Atom = nullptr;
    bool IsClone = false;
    TLayoutData Layout;
    int Shift = 0;
};

// One line of a broken atom list. A line that starts the list or follows a forced break is
// a manual one; automatic breaking splits off the others.
class TLineInfo
{
public:
    explicit TLineInfo(bool AManualBreak) : ManualBreak(AManualBreak) {}

    bool ManualBreak = false;
    // The line begins with an operator carried over from the previous line.
    bool HaveOtherAtom = false;
    TMathAtom* BreakAlignAtom = nullptr;
    // The 1-based operator of the first line this line aligns under; 0 for none.
    int BreakAlignAt = 0;
    TLayoutData LineLayout;
    std::vector<TAtomInfo> LineAtoms;
    int OffsetX = 0;
    int OffsetY = 0;

    void AddAtom(TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout);
    void InsertAtom(int AIndex, TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout);
    void SetShift(int AIndex, int AShift);
    int FindBreakShift(int ABreakAlignAt) const;
    int CalculateBreaks() const;
    void OffsetAtoms();
    void RemoveItalicCorrection();
    // Segment widths between break opportunities; AFirstIndent the start of the second.
    std::vector<int> FillWidths(const TCustomEquationProperties& AProperties, int& AFirstIndent) const;
    bool HaveAlignPoint(int& AOffset) const;
    bool SetAlignPoint() const;
    int FindAtom(const TMathAtom* AAtom) const;
    int FindFirstAtomOrClone(const TMathAtom* AAtom) const;
    int FindLastAtomOrClone(const TMathAtom* AAtom) const;
    TMathAtom* GetFirstAtom() const;
    TMathAtom* GetLastAtom() const;
    TRect GetSelectionRect(int AStartIndex, int AEndIndex) const;
};

// The lines of a broken list, in order.
class TLines : public std::vector<std::unique_ptr<TLineInfo>>
{
public:
    int FindLine(const TMathAtom* AAtom, int& AIndex) const;
    int FindFirstLine(const TMathAtom* AAtom, int& AIndex) const;
    int FindLastLine(const TMathAtom* AAtom, int& AIndex) const;
    int FindLineBy(int AY) const;
};

// The break style an atom offers to automatic breaking, lbsAuto resolved; false for none.
bool AtomBreakOpportunity(const TMathAtom& AAtom, const TCustomEquationProperties& AProperties,
                          TLineBreakStyle& AStyle);
