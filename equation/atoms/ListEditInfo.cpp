#include "equation/atoms/ListEditInfo.h"

#include "equation/atoms/AtomList.h"

TMathListEditInfo::TMathListEditInfo(TMathAtomList* AAtom) : TCustomMathEditInfo(AAtom) {}

TMathListEditInfo::~TMathListEditInfo() = default;

void TMathListEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    FLines.reset();
}

void TMathListEditInfo::SetLines(std::unique_ptr<TLines> ALines)
{
    FLines = std::move(ALines);
}
