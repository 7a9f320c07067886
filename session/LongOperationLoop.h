#pragma once

#include "session/NodeType.h"

#include <cstddef>

class TSessionModel;

// Brackets a loop over entries of one side in a cancellable long operation. At the end,
// however the loop ends, the long operation ends, the side's sections of the kinds in
// Reload are read again and the tree is compared.
class TLoopFinish
{
public:
    TLoopFinish(TSessionModel& ASession, int ASide);
    ~TLoopFinish();
    TLoopFinish(const TLoopFinish&) = delete;
    TLoopFinish& operator=(const TLoopFinish&) = delete;

    TNodeTypes Reload;

private:
    TSessionModel& FSession;
    int FSide;
};

// The progress after entry AIndex (counting from 0) of ACount, in whole percent.
int LoopPercent(size_t AIndex, size_t ACount);
