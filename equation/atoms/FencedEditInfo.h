#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathFencedAtom;

// The caret stops of a fenced group: before its body, each item's stops in turn, after its body.
class TMathFencedEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathFencedEditInfo(TMathFencedAtom* AAtom);

protected:
    std::vector<TMathAtom*> Children() const override;
};
