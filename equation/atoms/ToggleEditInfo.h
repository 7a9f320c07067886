#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathToggleAtom;

// The caret stops of a toggle: before its body, each alternative's stops in turn, after its body.
class TMathToggleEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathToggleEditInfo(TMathToggleAtom* AAtom);

protected:
    std::vector<TMathAtom*> Children() const override;
};
