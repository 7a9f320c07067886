#pragma once

#include <QtGlobal>
#include <functional>

class TMathAtom;

enum TStopType : quint8
{
    stBeforeItem,
    stBeforeBase,
    stInsideBase,
    stAfterBase,
    stAfterItem,
};

enum TSelectionType : quint8
{
    stNone,
    stItemsInList,
    stCharsInBase,
    stBase,
    stItem,
};

// What the caret rules ask of atoms; the list kind fills it in.
struct TCaretQueries
{
    // How many stops an atom's edit info offers inside its base; 0 for none. Unset, the
    // atom's own edit info answers.
    std::function<int(const TMathAtom& AAtom)> InnerStopCount;
    std::function<int(const TMathAtom& AList)> ItemCount;
    std::function<TMathAtom*(const TMathAtom& AList, int AIndex)> Item;
};
TCaretQueries& CaretQueries();

// One caret position: before, inside or after an atom or its base.
struct TStopProperties
{
    TMathAtom* Atom = nullptr;
    TStopType StopType = stBeforeItem;
    int Index = 0;

    static TStopProperties Create(TMathAtom* AAtom, TStopType AStopType, int AIndex)
    {
        return {AAtom, AStopType, AIndex};
    }
    bool IsEqual(const TStopProperties& AOther) const
    {
        return Atom == AOther.Atom && StopType == AOther.StopType && Index == AOther.Index;
    }
    void Normalize();
    void EndNormalize();
    bool StartBase() const;
    bool EndBase() const;
    bool StartItem() const;
    bool EndItem() const;
    bool IsInside() const;
    bool StartItemInList(const TMathAtom* AList) const;
    bool EndItemInList(const TMathAtom* AList) const;
};

struct TSelectionProperties
{
    TMathAtom* Atom = nullptr;
    TSelectionType SelectionType = stNone;
    int StartIndex = 0;
    int EndIndex = 0;

    static TSelectionProperties Create(TMathAtom* AAtom, TSelectionType AType, int AStart, int AEnd)
    {
        return {AAtom, AType, AStart, AEnd};
    }
    bool IsEqual(const TSelectionProperties& AOther) const
    {
        return Atom == AOther.Atom && SelectionType == AOther.SelectionType &&
               StartIndex == AOther.StartIndex && EndIndex == AOther.EndIndex;
    }
    bool IsSimpleSelection() const;
};
