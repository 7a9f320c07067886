#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathBaseAtom;

// The base's caret stops spliced into the atom's own: the stop before the base, the base's
// stops one higher, the stop after the base.
class TMathBaseEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathBaseEditInfo(TMathBaseAtom* AAtom);

protected:
    std::vector<TMathAtom*> Children() const override;
};
