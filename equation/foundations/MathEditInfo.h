#pragma once

#include "equation/foundations/CaretRecords.h"
#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathErrors.h"

#include <QPoint>

class TCustomEquationProperties;
class TMathAtom;
struct TEquationLayoutInfo;

// A stop record that does not belong to the atom asked about.
class EMathEditException : public EMathException
{
public:
    using EMathException::EMathException;
};

// Where a caret may stand in and around one atom. Stops are numbered from 0: the before-item
// stop, the pre-scripts' stops, the body's, the post-scripts', the after-item stop. Only an
// editing front end uses this; the program's layouts never build edit infos.
class TCustomMathEditInfo
{
public:
    explicit TCustomMathEditInfo(TMathAtom* AAtom);
    TCustomMathEditInfo(const TCustomMathEditInfo&) = delete;
    TCustomMathEditInfo& operator=(const TCustomMathEditInfo&) = delete;
    virtual ~TCustomMathEditInfo();

    virtual bool HasInnerStops() const { return false; }
    virtual int CountInnerStops(bool /*ACanUseViewInfo*/, const TCustomEquationProperties* /*AProperties*/)
    {
        return 0;
    }
    virtual int CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
    virtual void CountStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
    virtual int GetInnerStopX(int /*AIndex*/) const { return 0; }
    // Equation coordinates from the view info's offset; the origin without a view info.
    virtual QPoint GetStopPoint(TStopType AStopType, int AIndex) const;
    virtual int GetStopX(TStopType AStopType, int AIndex) const;
    virtual void GetBaseStop(int AValue, TStopProperties& AStop);
    virtual void GetStopByValue(int AValue, TStopProperties& AStop);
    virtual int GetBaseStopValue(const TStopProperties& AStop) const;
    // Raises EMathEditException for a stop outside this atom's subtree.
    virtual int GetStopValue(const TStopProperties& AStop) const;
    // Only the horizontal distance counts; an earlier candidate wins a tie. Scripts take part
    // when both AWithScripts and AScriptsAllowed are set.
    virtual void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                                 bool AWithScripts, bool AScriptsAllowed);
    virtual bool GetLineBoundaryStop(bool /*AStart*/, TMathAtom* /*AChild*/, TStopProperties& /*AStop*/)
    {
        return false;
    }
    // The indexes of the line where AChild starts and of the line it breaks onto.
    virtual bool GetLineBreakInfo(TMathAtom* /*AChild*/, int& /*AFirstLine*/, int& /*ABreakLine*/)
    {
        return false;
    }
    virtual bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY);
    virtual void GetChildLineInfo(TMathAtom* AChild, int& AOffsetY, TLayoutData& ALayout);
    virtual void Initialize(const TEquationLayoutInfo& ALayoutInfo);
    virtual void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
    virtual void Clear() {}

    // Recounts the atom's subtree, then every owner up to the root.
    void UpdateAllStopProperties(const TCustomEquationProperties* AProperties);
    bool FindLineBreakInfo(int& AFirstLine, int& ABreakLine);
    bool GetStopToLine(bool AStart, TStopProperties& AStop);
    bool GetStopVert(bool AUp, const TStopProperties& ACurrentStop, TStopProperties& AStop);
    TLayoutData GetLineInfo(int& AOffsetY);

    TMathAtom* Atom() const { return FAtom; }
    int Stops() const { return FStops; }
    int BaseStops() const { return FBaseStops; }
    bool AfterItemStopInclude() const { return FAfterItemStopInclude; }

protected:
    // Neither scripts nor inner stops: the body's numbers are the atom's.
    bool IsBodyOnly() const;
    // The positions a script adds to its owner's numbering; none without an edit info.
    static int ScriptStops(const TMathAtom* AScript);

    TMathAtom* FAtom = nullptr;
    int FStops = 0;
    int FBaseStops = 0;
    // The after-item stop is counted in FStops, so an owner adds no position for it.
    bool FAfterItemStopInclude = false;
};

// The edit info of a token whose body may have stops between its characters.
class TCustomMathAtomEditInfo : public TCustomMathEditInfo
{
public:
    using TCustomMathEditInfo::TCustomMathEditInfo;

    // The draw info's parts with a view info, else the code points of the atom's text.
    int CountInnerStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    int GetInnerStopX(int AIndex) const override;
    void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
};
