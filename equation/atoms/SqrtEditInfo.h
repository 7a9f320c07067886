#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathSqrtAtom;

// The caret stops of a radical: before its base, through the degree, through the radicand,
// after its base.
class TMathSqrtEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathSqrtEditInfo(TMathSqrtAtom* AAtom);

protected:
    std::vector<TMathAtom*> Children() const override;
};
